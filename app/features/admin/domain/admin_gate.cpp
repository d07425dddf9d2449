/*
 * Decides which screen the console's gate shows, and prepares the typed sign-in for sending.
 * decideAdminGate is a chain of early returns that fills the decision step by step, so a result
 * carries just what was established up to that point.
 */
#include "app/features/admin/domain/admin_gate.h"

namespace dorvane::app {

AdminGateDecision decideAdminGate(const AuthState& auth,
                                  const std::function<AccessState()>& access) {
    AdminGateDecision decision;
    // valueOrNull yields a pointer to an optional, hence two tests: a null pointer means no known
    // state, an empty optional means nobody is signed in.
    if (auth.status() == AuthState::Status::Error || !auth.valueOrNull() ||
        !auth.valueOrNull()->has_value()) {
        return decision;
    }
    const cloud::User& user = **auth.valueOrNull();
    decision.uid = user.uid;
    if (!user.emailVerified) {
        decision.view = AdminGateView::verification;
        return decision;
    }
    const AccessState record = access();
    switch (record.status()) {
        case AccessState::Status::Loading:
            decision.view = AdminGateView::waiting;
            return decision;
        case AccessState::Status::Error:
            decision.view = AdminGateView::denied;
            return decision;
        case AccessState::Status::Data:
            break;
    }
    const std::optional<PlatformAdminAccess>& found = *record.valueOrNull();
    if (!found || !found->canOpenConsole()) {
        decision.view = AdminGateView::denied;
        return decision;
    }
    decision.view = AdminGateView::console;
    decision.access = found;
    return decision;
}

std::optional<AdminSignIn> adminSignInRequest(const QString& email, const QString& password) {
    const QString trimmed = email.trimmed();
    // The password is tested untrimmed, so one made of spaces alone still counts as typed.
    if (trimmed.isEmpty() || password.isEmpty())
        return std::nullopt;
    return AdminSignIn{trimmed, password};
}

}  // namespace dorvane::app
