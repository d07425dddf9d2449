/*
 * Ties the engine's lifetime to the window's content: opening builds a controller, registers the
 * plugins, attaches the view and asks for a frame, whose callback shows the window.
 */
#include "host/engine_view_window.h"

#include <QEvent>

#include "engine/engine.h"
#include "engine/view_controller.h"
#include "host/register_native_plugins.h"

namespace dorvane::host {

EngineViewWindow::EngineViewWindow(const engine::EngineProject& project) : m_project(project) {}

EngineViewWindow::~EngineViewWindow() {
    // Called here because, once the base destructor runs, virtual calls no longer reach this
    // class's destroyContent().
    closeContent();
}

bool EngineViewWindow::createContent() {
    if (!HostWindow::createContent())
        return false;
    const QSize client = size();
    m_viewController =
        std::make_unique<engine::ViewController>(client.width(), client.height(), m_project);
    if (!m_viewController->engine() || !m_viewController->view())
        return false;
    RegisterNativePlugins(m_viewController->engine());
    attachContent(m_viewController->view());
    QPointer<EngineViewWindow> self(this);
    // Set before the redraw is requested, so the frame it brings finds the callback.
    m_viewController->engine()->setNextFrameCallback([self]() {
        if (self)
            self->reveal();
    });
    m_viewController->forceRedraw();
    return true;
}

void EngineViewWindow::destroyContent() {
    if (m_viewController) {
        // Moved out first, so event() finds no controller while the engine shuts down.
        auto controller = std::move(m_viewController);
        controller.reset();
    }
    HostWindow::destroyContent();
}

bool EngineViewWindow::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationFontChange && m_viewController &&
        m_viewController->engine()) {
        m_viewController->engine()->reloadSystemFonts();
    }
    return HostWindow::event(event);
}

}  // namespace dorvane::host
