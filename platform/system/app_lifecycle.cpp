#include "platform/system/app_lifecycle.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace dorvane::platform {

AppLifecycle::AppLifecycle(AppLifecycleState initial, QObject* parent)
    : QObject(parent), m_state(initial) {}

AppLifecycle& AppLifecycle::instance() {
    static AppLifecycle* lifecycle = [] {
        auto* made = new AppLifecycle(AppLifecycleState::resumed, qApp);
        made->followDesktop();
        return made;
    }();
    return *lifecycle;
}

void AppLifecycle::report(AppLifecycleState state) {
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

AppLifecycleState AppLifecycle::fromDesktop(bool shown, Qt::ApplicationState applicationState) {
    if (!shown)
        return AppLifecycleState::hidden;
    return applicationState == Qt::ApplicationActive ? AppLifecycleState::resumed
                                                     : AppLifecycleState::inactive;
}

void AppLifecycle::followDesktop() {
    // Minimising, restoring, hiding and showing reach the window widgets as
    // events; the focus moving to another program as the application state.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { readDesktop(); });
    readDesktop();
}

bool AppLifecycle::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                // The widget's visibility is settled once its event is handled.
                QTimer::singleShot(0, this, [this] { readDesktop(); });
            }
            break;
        default:
            break;
    }
    return false;
}

void AppLifecycle::readDesktop() {
    bool shown = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Pop-ups and tool tips come and go with the main window; they say
        // nothing of their own about it.
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
            continue;
        if (window->isVisible() && !window->isMinimized()) {
            shown = true;
            break;
        }
    }
    report(fromDesktop(shown, QGuiApplication::applicationState()));
}

}  // namespace dorvane::platform
