/*
 * Checks the conditions for the guarded screen in order and stops at the first one that is not
 * met: sign-in, verification, then the organisation. The choice starts over from the top whenever
 * a watched provider changes.
 */
#include "app/core/routing/tenant_guard.h"

#include "app/core/routing/is_effectively_verified.h"
#include "app/core/services/providers.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

TenantGuard::TenantGuard(GateScreens screens, std::function<QWidget*()> child, QWidget* parent)
    : GateView(std::move(screens), parent), m_child(std::move(child)) {
    setObjectName(QStringLiteral("TenantGuard"));
}

void TenantGuard::decide(platform::ProviderWatcher& watcher) {
    const auto auth = watcher.watch(authStateProvider);
    // The previous view stays while the sign-in state reloads or refreshes.
    platform::WhenOptions keepPrevious;
    keepPrevious.skipLoadingOnReload = true;
    std::optional<cloud::User> user;
    // Only a signed-in value fills `user`; the other paths, an error included, show their screen
    // right here. An empty `user` afterwards therefore means that the choice is already made.
    auth.when(
        [&](const std::optional<cloud::User>& value) {
            if (value) {
                user = value;
            } else {
                showSignIn();
            }
        },
        [&](std::exception_ptr) { showSignIn(); }, [&] { showSplash(); }, keepPrevious);
    if (!user)
        return;
    if (!isEffectivelyVerified(*user)) {
        showVerification(user->uid);
        return;
    }
    // The factory owns copies of the lock and the child builder and holds no pointer to this
    // guard. The child builder is handed to the lock uncalled.
    decideOrganization(watcher, user->uid,
                       [lock = screens().appLock, child = m_child] { return lock(child); });
}

}  // namespace dorvane::app
