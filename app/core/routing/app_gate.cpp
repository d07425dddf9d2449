#include "app/core/routing/app_gate.h"

#include "app/core/routing/is_effectively_verified.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

AppGate::AppGate(GateScreens screens, QWidget* parent) : GateView(std::move(screens), parent) {
    setObjectName(QStringLiteral("AppGate"));
}

void AppGate::decide(platform::ProviderWatcher& watcher) {
    const auto auth = watcher.watch(authStateProvider);
    // Loading, also while it reloads: the splash.
    if (auth.isLoading()) {
        showSplash();
        return;
    }
    using AuthStatus = platform::AsyncValue<std::optional<cloud::User>>::Status;
    // A sign-in error counts as signed out.
    if (auth.status() == AuthStatus::Error || !auth.valueOrNull()->has_value()) {
        const auto preferences = watcher.watch(preferencesProvider);
        using Status = platform::AsyncValue<AppPreferences>::Status;
        switch (preferences.status()) {
            case Status::Data:
                if (preferences.valueOrNull()->onboardingComplete) {
                    showSignIn();
                } else {
                    showOutcome(GateOutcome::Onboarding, screens().onboarding);
                }
                break;
            case Status::Error:
                // Without the onboarding flag a first start cannot be told
                // apart; sign-in leads back to the introduction from there.
                showSignIn();
                break;
            case Status::Loading:
                showSplash();
                break;
        }
        return;
    }
    const cloud::User user = **auth.valueOrNull();
    if (!isEffectivelyVerified(user)) {
        showVerification(user.uid);
        return;
    }
    decideOrganization(watcher, user.uid,
                       [lock = screens().appLock, home = screens().home] { return lock(home); });
}

}  // namespace dorvane::app
