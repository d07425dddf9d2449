#pragma once

#include <QPointer>
#include <memory>

#include "engine/engine_export.h"
#include "engine/engine_project.h"

class QLibrary;
class QWidget;

namespace dorvane::engine {

class Engine;

// Starts the engine on a project: loads the app library, runs its entry with
// the project's arguments and gives it the view to build into. When anything
// fails there is no engine and no view, and "Failed to create view
// controller." goes to the standard error stream.
//
// The entry runs inside the constructor. Whatever the app sends on a channel
// then is delivered through the event loop, so plugins registered right after
// construction (before control returns to the loop) receive it.
class DORVANE_ENGINE_EXPORT ViewController {
public:
    ViewController(int width, int height, const EngineProject& project);
    ~ViewController();

    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    Engine* engine() const { return m_engine.get(); }
    QWidget* view() const { return m_view.data(); }

    // Draws a frame now even if nothing else asks for one; the engine's
    // next-frame callbacks run after it. While the app defers its first
    // frame, that frame comes once the app allows it.
    void forceRedraw();

private:
    void fail(const QString& why);

    std::unique_ptr<Engine> m_engine;
    QPointer<QWidget> m_view;
    std::unique_ptr<QLibrary> m_library;
};

}  // namespace dorvane::engine
