/*
 * Registers an account and its company as one coroutine: servicesOf gathers shared pointers from
 * the container, and run then uses them one step after another without returning to it.
 */
#include "app/features/auth/application/registration_flow.h"

#include "app/core/data/auth_repository.h"
#include "app/core/data/organization_repository.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/providers.h"
#include "app/features/auth/domain/registration_requests.h"
#include "platform/state/provider_container.h"

namespace dorvane::app {

RegistrationFlow::Services RegistrationFlow::servicesOf(platform::ProviderContainer& container) {
    return Services{container.read(authRepositoryProvider),
                    container.read(organizationRepositoryProvider),
                    container.read(analyticsServiceProvider)};
}

// Both parameters are taken by value, so the coroutine keeps its own copies across every
// suspension; references could dangle once the caller has gone.
QCoro::Task<void> RegistrationFlow::run(Services services, AuthFormInput input) {
    const cloud::UserCredential credential =
        co_await services.auth->signUp(input.email.trimmed(), input.password, input.fullName);
    // Ends quietly without a user: the later requests need its id, and the caller sees a normal
    // finish, not an error.
    if (!credential.user)
        co_return;
    const QString userId = credential.user->uid;
    // Taken from the created account and not from the form, so the profile and the organisation
    // carry the address the service returned.
    const QString email = credential.user->email;
    co_await services.organizations->saveRegistrationProfile(
        registrationProfileRequest(input, userId, email));
    co_await services.organizations->create(registrationOrganizationRequest(input, userId, email));
    co_await services.auth->sendVerificationEmail();
    // Reached only when every awaited step has succeeded, so a partial registration is not
    // reported as completed.
    reportEvent(services.analytics, QStringLiteral("registration_completed"),
                AnalyticsParameters{{QStringLiteral("method"), QStringLiteral("email")}});
}

}  // namespace dorvane::app
