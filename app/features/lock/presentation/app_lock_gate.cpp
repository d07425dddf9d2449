#include "app/features/lock/presentation/app_lock_gate.h"

#include <QDebug>
#include <QStackedLayout>

#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/routing/splash.h"
#include "app/core/services/providers.h"
#include "app/features/lock/application/lock_providers.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

AppLockGate::AppLockGate(std::function<QWidget*()> child, QWidget* parent)
    : QWidget(parent), m_child(std::move(child)), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("AppLockGate"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Usually made before it is placed under the app root; it decides once
    // it is.
    m_watch = new platform::PlacedWatcher(
        this, [this](platform::ProviderWatcher& watcher) { decide(watcher); });
}

AppLockGate::~AppLockGate() = default;

AppLockScreen* AppLockGate::lockScreen() const {
    return m_lockScreen.data();
}

void AppLockGate::decide(platform::ProviderWatcher& watcher) {
    try {
        if (!m_away) {
            m_away.emplace(watcher.read(appLockClockProvider));
            if (platform::AppLifecycle* lifecycle = watcher.read(appLifecycleProvider)) {
                connect(lifecycle, &platform::AppLifecycle::stateChanged, this,
                        &AppLockGate::didChangeAppLifecycleState);
            }
        }
        const AppLockState state = watcher.watch(appLockProvider);
        // Until the settings are read nobody knows whether the program is
        // locked: nothing of the content may show meanwhile.
        if (!watcher.container().notifier(appLockProvider).isInitialized()) {
            showView(View::splash);
            return;
        }
        const bool locked = state.enabled && state.hasPin && !state.isUnlocked;
        showView(locked ? View::lock : View::content);
    } catch (...) {
        // The gate keeps what it shows; it never opens on a failure.
        qWarning().noquote() << "App lock gate could not decide:"
                             << errorText(std::current_exception());
    }
}

void AppLockGate::showView(View view) {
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
            // What the content was saying goes with it: none of its messages
            // stays readable, or its action usable, over the lock screen.
            if (SnackBarMessenger* messenger = SnackBarMessenger::of(this))
                messenger->clear();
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
            // What the content said while it was locked comes now, after
            // the dialogs it left open.
            SnackBarMessenger::releaseHeld(m_content);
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
    if (!m_away || !m_watch->container())
        return;
    if (m_away->onLifecycleChange(state))
        m_watch->container()->notifier(appLockProvider).lock();
}

}  // namespace dorvane::app
