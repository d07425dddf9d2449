#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "engine/engine_export.h"
#include "engine/engine_project.h"

namespace dorvane::engine {

class BinaryMessenger;
class PluginRegistrar;

// The running engine: its messenger, the plugin registrars it hands out and
// the frame callbacks. A headless engine (no view) serves tests and tools.
class DORVANE_ENGINE_EXPORT Engine : public QObject {
    Q_OBJECT
public:
    explicit Engine(EngineProject project, QObject* parent = nullptr);
    ~Engine() override;

    const EngineProject& project() const { return m_project; }
    BinaryMessenger* messenger() const { return m_messenger; }

    // The registrar for a registration name, made on first request; the same
    // name always gives the same registrar.
    PluginRegistrar* registrarForPlugin(const QString& name);
    // The names asked for, in the order of the first request of each.
    const QStringList& registrationOrder() const { return m_registrationOrder; }

    // Runs once after the next frame has been drawn.
    void setNextFrameCallback(std::function<void()> callback);
    void notifyFrameDrawn();

    // The app holds the first frame back until what it shows is complete
    // (its root, in its theme), so the window never appears blank or in
    // another look. Each defer is matched by one allow; the first frame is
    // drawn once none is left.
    void deferFirstFrame();
    void allowFirstFrame();
    bool isFirstFrameDeferred() const { return m_firstFrameDeferrals > 0; }

    // Fonts were installed or removed while the program runs.
    void reloadSystemFonts();

signals:
    void frameDrawn();
    void systemFontsReloaded();
    // The last deferral of the first frame was lifted.
    void firstFrameAllowed();

private:
    EngineProject m_project;
    BinaryMessenger* m_messenger;
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
    QStringList m_registrationOrder;
    std::vector<std::function<void()>> m_nextFrameCallbacks;
    int m_firstFrameDeferrals = 0;
};

}  // namespace dorvane::engine
