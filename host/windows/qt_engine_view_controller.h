#pragma once

// The engine's view controller behind the main window's Win32 interface. The
// engine is Qt-based; this is the one place where the Win32 window meets it.

#include "engine/engine_project.h"
#include "engine/view_controller.h"
#include "host/windows/engine_view_controller.h"

namespace dorvane::host::win32 {

class QtEngineViewController final : public EngineViewController {
public:
    // Starts the engine on `project` with a view of `width` x `height`
    // physical pixels, made ready to live as a child of `host`.
    QtEngineViewController(int width, int height, HWND host, const engine::EngineProject& project);
    ~QtEngineViewController() override;

    bool HasEngine() const override;
    HWND ViewWindow() const override { return m_viewWindow; }
    void RegisterPlugins() override;
    void SetNextFrameCallback(std::function<void()> callback) override;
    void ForceRedraw() override;
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                    LPARAM lparam) override;
    void ReloadSystemFonts() override;

    // A factory for EngineViewWindow that starts the engine on a copy of `project`.
    static EngineViewFactory Factory(const engine::EngineProject& project);

private:
    engine::ViewController m_controller;
    HWND m_viewWindow = nullptr;
};

}  // namespace dorvane::host::win32
