#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/features/admin/domain/admin_records.h"
#include "platform/auth/firebase_auth.h"
#include "platform/state/async_value.h"

namespace dorvane::app {

// What the console's gate shows.
enum class AdminGateView { signIn, verification, waiting, denied, console };

struct AdminGateDecision {
    AdminGateView view = AdminGateView::signIn;
    // The signed-in account, from the verification step on.
    QString uid;
    // The record that opened the console.
    std::optional<PlatformAdminAccess> access;
};

using AuthState = platform::AsyncValue<std::optional<cloud::User>>;
using AccessState = platform::AsyncValue<std::optional<PlatformAdminAccess>>;

// The gate's steps, in order: nobody signed in (also before the sign-in
// state is known, and when it failed) gives the sign-in form; an address
// not verified (by its own flag: a Google or Apple account is not taken as
// verified here) the verification screen; then the access record decides,
// and `access` is asked for only then: while it is read, the waiting
// screen; a failed read, no record, or one that does not open the console,
// the refusal; else the console. While the sign-in state reloads, the
// account it had still counts, so what is shown stays.
AdminGateDecision decideAdminGate(const AuthState& auth,
                                  const std::function<AccessState()>& access);

// The typed sign-in as it is sent: the e-mail trimmed, the password exactly
// as typed. None when either is empty, and then nothing is sent.
struct AdminSignIn {
    QString email;
    QString password;
};
std::optional<AdminSignIn> adminSignInRequest(const QString& email, const QString& password);

}  // namespace dorvane::app
