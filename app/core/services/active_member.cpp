/*
 * Takes a one-time snapshot of user and organisation from the providers, throwing on the first one
 * that is missing.
 */
#include "app/core/services/active_member.h"

#include "app/core/errors/app_errors.h"
#include "app/core/services/providers.h"
#include "platform/state/provider_container.h"

namespace dorvane::app {

ActiveMember currentActiveMember(platform::ProviderContainer* container) {
    if (!container)
        throw StateError(QStringLiteral("No provider scope."));
    // Two layers can be empty: the outer when the provider has no value, the inner when that value
    // says nobody is signed in.
    const auto user = container->read(authStateProvider).valueOrNull();
    if (!user || !*user)
        throw StateError(QStringLiteral("No signed-in user."));
    const auto organization = container->read(organizationProvider).valueOrNull();
    if (!organization || !*organization)
        throw StateError(QStringLiteral("No active organisation."));
    return ActiveMember{**organization, (*user)->uid};
}

}  // namespace dorvane::app
