#include "host/windows/qt_engine_view_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "engine/engine.h"
#include "host/register_native_plugins.h"

namespace dorvane::host::win32 {

QtEngineViewController::QtEngineViewController(int width, int height, HWND host,
                                               const engine::EngineProject& project)
    : m_controller(width, height, project) {
    QWidget* view = m_controller.view();
    if (view == nullptr || m_controller.engine() == nullptr)
        return;
    // The view lives inside a window that Qt did not make: it gets a native
    // child window of its own, without a frame, that the main window then
    // adopts (SetParent) and keeps over its client area.
    view->setProperty("_q_embedded_native_parent_handle",
                      QVariant::fromValue(reinterpret_cast<WId>(host)));
    view->setWindowFlags(Qt::FramelessWindowHint);
    m_viewWindow = reinterpret_cast<HWND>(view->winId());
    ::SetWindowLongPtrW(m_viewWindow, GWL_STYLE, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    QEvent embedding(QEvent::EmbeddingControl);
    QCoreApplication::sendEvent(view, &embedding);
}

QtEngineViewController::~QtEngineViewController() = default;

bool QtEngineViewController::HasEngine() const {
    return m_controller.engine() != nullptr;
}

void QtEngineViewController::RegisterPlugins() {
    RegisterNativePlugins(m_controller.engine());
}

void QtEngineViewController::SetNextFrameCallback(std::function<void()> callback) {
    QPointer<QWidget> view = m_controller.view();
    // The first frame is drawn off screen while the main window is hidden;
    // the view's window is shown together with the main window, so the
    // first thing on screen is that finished frame.
    m_controller.engine()->setNextFrameCallback([view, callback = std::move(callback)]() {
        if (view && !view->isVisible())
            view->show();
        callback();
    });
}

void QtEngineViewController::ForceRedraw() {
    m_controller.forceRedraw();
}

std::optional<LRESULT> QtEngineViewController::HandleTopLevelWindowProc(HWND, UINT, WPARAM,
                                                                        LPARAM) {
    // Qt handles the messages of its own view window; none of the main
    // window's needs the engine's answer.
    return std::nullopt;
}

void QtEngineViewController::ReloadSystemFonts() {
    if (engine::Engine* engine = m_controller.engine())
        engine->reloadSystemFonts();
}

EngineViewFactory QtEngineViewController::Factory(const engine::EngineProject& project) {
    return [project](int width, int height, HWND host) -> std::unique_ptr<EngineViewController> {
        return std::make_unique<QtEngineViewController>(width, height, host, project);
    };
}

}  // namespace dorvane::host::win32
