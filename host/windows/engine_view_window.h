#pragma once

#include <memory>

#include "host/windows/engine_view_controller.h"
#include "host/windows/win32_window.h"

namespace dorvane::host::win32 {

// The main window with the engine's view as its content. It starts the
// engine, registers the plugins, becomes visible with the engine's first
// drawn frame (so it is never shown blank), lets the engine see every window
// message first and releases the view when the window is destroyed.
class EngineViewWindow : public Win32Window {
public:
    // `createController` holds the engine project; it runs each time the
    // window makes its content.
    explicit EngineViewWindow(EngineViewFactory createController);
    ~EngineViewWindow() override;

    EngineViewController* ViewController() const { return m_viewController.get(); }

protected:
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool CreateContent() override;
    void DestroyContent() override;

private:
    EngineViewFactory m_createController;
    std::unique_ptr<EngineViewController> m_viewController;
};

}  // namespace dorvane::host::win32
