#pragma once

#include <qcorotask.h>
#include <memory>

#include "app/features/auth/domain/auth_form_rules.h"

namespace dorvane::platform {
class ProviderContainer;
}

namespace dorvane::app {

class AnalyticsService;
class AuthRepository;
class OrganizationRepository;

// Registration of a new account with its company. It runs to its end on its
// own: the gate at "/" replaces the sign-in screen as soon as the account
// exists, and the profile, the organisation and the verification mail must
// still follow. So it holds its services itself and nothing of the screen.
class RegistrationFlow {
public:
    struct Services {
        std::shared_ptr<AuthRepository> auth;
        std::shared_ptr<OrganizationRepository> organizations;
        std::shared_ptr<AnalyticsService> analytics;
    };

    // The services of the provider graph, read now.
    static Services servicesOf(platform::ProviderContainer& container);

    // Creates the account (trimmed e-mail, password and full name as typed);
    // then, when the answer carries a user: the profile, the organisation,
    // the verification mail, and the "registration_completed" report, which
    // is not waited for. Each step is awaited; the first failure ends the
    // flow and reaches the caller, and the account stays signed in.
    static QCoro::Task<void> run(Services services, AuthFormInput input);
};

}  // namespace dorvane::app
