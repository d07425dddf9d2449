#pragma once

#include <memory>

#include "engine/engine_project.h"
#include "host/host_window.h"

namespace dorvane::engine {
class ViewController;
}

namespace dorvane::host {

// The main window with the engine's view as its content. It starts the engine
// on its project, registers the plugins, and becomes visible with the engine's
// first drawn frame, so it is never shown empty.
class EngineViewWindow : public HostWindow {
    Q_OBJECT
public:
    explicit EngineViewWindow(const engine::EngineProject& project);
    ~EngineViewWindow() override;

    engine::ViewController* viewController() const { return m_viewController.get(); }

protected:
    bool createContent() override;
    void destroyContent() override;
    bool event(QEvent* event) override;

private:
    engine::EngineProject m_project;
    std::unique_ptr<engine::ViewController> m_viewController;
};

}  // namespace dorvane::host
