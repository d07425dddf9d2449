#include "app/features/lock/presentation/app_lock_gate.h"

#include <QDebug>
#include <QEvent>
#include <QStackedLayout>

#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/routing/splash.h"
#include "app/core/services/providers.h"
#include "app/features/lock/application/lock_providers.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

AppLockGate::AppLockGate(std::function<QWidget*()> child, QWidget* parent)
    : QWidget(parent), m_child(std::move(child)), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("AppLockGate"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    attach();
}

AppLockGate::~AppLockGate() = default;

AppLockScreen* AppLockGate::lockScreen() const {
    return m_lockScreen.data();
}

bool AppLockGate::event(QEvent* event) {
    // Usually made before it is placed under the app root; it finds the
    // provider container once it is.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attach();
    return QWidget::event(event);
}

void AppLockGate::attach() {
    if (m_watcher)
        return;
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        return;
    m_away.emplace(container->read(appLockClockProvider));
    if (platform::AppLifecycle* lifecycle = container->read(appLifecycleProvider)) {
        connect(lifecycle, &platform::AppLifecycle::stateChanged, this,
                &AppLockGate::didChangeAppLifecycleState);
    }
    m_watcher = new platform::ProviderWatcher(*container, this, [this] { decide(); });
    m_watcher->rebuild();
}

void AppLockGate::decide() {
    try {
        const AppLockState state = m_watcher->watch(appLockProvider);
        // Until the settings are read nobody knows whether the program is
        // locked: nothing of the content may show meanwhile.
        if (!m_watcher->container().notifier(appLockProvider).isInitialized()) {
            show(View::splash);
            return;
        }
        const bool locked = state.enabled && state.hasPin && !state.isUnlocked;
        show(locked ? View::lock : View::content);
    } catch (...) {
        // The gate keeps what it shows; it never opens on a failure.
        qWarning().noquote() << "App lock gate could not decide:"
                             << errorText(std::current_exception());
    }
}

void AppLockGate::show(View view) {
    if (view == m_view)
        return;
    m_view = view;
    switch (view) {
        case View::none:
            break;
        case View::splash:
            if (!m_splash) {
                m_splash = new Splash(this);
                m_stack->addWidget(m_splash);
            }
            m_stack->setCurrentWidget(m_splash);
            break;
        case View::lock:
            if (m_content)
                AppOverlay::setSuspended(m_content, true);
            m_lockScreen = new AppLockScreen(false, {}, this);
            m_stack->addWidget(m_lockScreen);
            m_stack->setCurrentWidget(m_lockScreen);
            break;
        case View::content:
            if (!m_content) {
                QWidget* built = m_child ? m_child() : nullptr;
                m_content = built ? built : new QWidget;
                m_stack->addWidget(m_content);
            }
            m_stack->setCurrentWidget(m_content);
            AppOverlay::setSuspended(m_content, false);
            break;
    }
    // Each locking gets a lock screen of its own, which asks the device once.
    if (view != View::lock && m_lockScreen) {
        m_stack->removeWidget(m_lockScreen);
        m_lockScreen->hide();
        m_lockScreen->deleteLater();
        m_lockScreen = nullptr;
    }
    if (view != View::splash && m_splash) {
        m_stack->removeWidget(m_splash);
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}

void AppLockGate::didChangeAppLifecycleState(platform::AppLifecycleState state) {
    if (!m_away || !m_watcher)
        return;
    if (m_away->onLifecycleChange(state))
        m_watcher->container().notifier(appLockProvider).lock();
}

}  // namespace dorvane::app
