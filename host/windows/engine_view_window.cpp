#include "host/windows/engine_view_window.h"

#include <utility>

namespace dorvane::host::win32 {

EngineViewWindow::EngineViewWindow(EngineViewFactory createController)
    : m_createController(std::move(createController)) {}

EngineViewWindow::~EngineViewWindow() {
    // The base destructor closes the window with its own (empty) content
    // hooks, so the view goes here.
    m_viewController.reset();
}

bool EngineViewWindow::CreateContent() {
    if (!Win32Window::CreateContent())
        return false;
    const RECT frame = ContentRect();
    std::unique_ptr<EngineViewController> controller;
    if (m_createController) {
        controller =
            m_createController(frame.right - frame.left, frame.bottom - frame.top, GetHandle());
    }
    m_viewController = std::move(controller);
    if (!m_viewController || !m_viewController->HasEngine() ||
        m_viewController->ViewWindow() == nullptr) {
        return false;
    }
    m_viewController->RegisterPlugins();
    AttachContent(m_viewController->ViewWindow());
    // The callback belongs to the engine, which goes before this window does.
    m_viewController->SetNextFrameCallback([this]() { (void)Reveal(); });
    // The first frame (and with it the window) comes without waiting for
    // another cause to draw.
    m_viewController->ForceRedraw();
    return true;
}

void EngineViewWindow::DestroyContent() {
    if (m_viewController) {
        // Cleared before the engine shuts down, so nothing reaches a
        // half-destroyed controller through this window meanwhile.
        std::unique_ptr<EngineViewController> controller = std::move(m_viewController);
        controller.reset();
    }
    Win32Window::DestroyContent();
}

LRESULT EngineViewWindow::HandleWindowMessage(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    if (m_viewController) {
        if (const std::optional<LRESULT> result =
                m_viewController->HandleTopLevelWindowProc(window, message, wparam, lparam)) {
            return *result;
        }
    }
    if (message == WM_FONTCHANGE && m_viewController)
        m_viewController->ReloadSystemFonts();
    return Win32Window::HandleWindowMessage(window, message, wparam, lparam);
}

}  // namespace dorvane::host::win32
