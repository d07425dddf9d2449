/*
 * Checks which screen the admin console shows and what its sign-in form sends. decideAdminGate
 * looks at the sign-in state first and asks for the access record, through a callback, only once
 * there is a verified account. Its decision names a view and, for the console alone, carries the
 * record with it. adminSignInRequest either returns the e-mail and password to send or nothing.
 */
#include <gtest/gtest.h>

#include "app/features/admin/domain/admin_gate.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// The provider can be changed because the check goes by the verified flag alone: a Google account
// without it is sent to verification too.
cloud::User user(bool verified, const QString& provider = QStringLiteral("password")) {
    cloud::User u;
    u.uid = "op1";
    u.email = "op@example.com";
    u.emailVerified = verified;
    u.providerData = {cloud::UserInfo{provider, "op1", u.email, {}}};
    return u;
}

// A record that was read successfully. A missing one is written in the table as data holding no
// value, which is different from loading or an error.
AccessState record(bool active, const char* role, const char* name = "") {
    return AccessState::data(PlatformAdminAccess{active, role, name});
}

}  // namespace

TEST(AdminGateTest, TheStepsTakeTheSignInStateThenTheAccessRecord) {
    // Serves for both a failed sign-in state and a refused read. The first leads back to the
    // sign-in, the second to the denied view.
    const auto failed = std::make_exception_ptr(std::runtime_error("permission-denied"));
    const AuthState signedIn = AuthState::data(user(true));
    const struct {
        const char* name;
        AuthState auth;
        std::optional<AccessState> access;  // none: must not be asked for
        AdminGateView view;
    } cases[] = {
        {"sign-in state not known yet", AuthState::loading(), std::nullopt, AdminGateView::signIn},
        {"signed out", AuthState::data(std::nullopt), std::nullopt, AdminGateView::signIn},
        {"sign-in state failed", AuthState::error(failed), std::nullopt, AdminGateView::signIn},
        {"unverified", AuthState::data(user(false)), std::nullopt, AdminGateView::verification},
        {"google without the flag", AuthState::data(user(false, "google.com")), std::nullopt,
         AdminGateView::verification},
        {"record loading", signedIn, AccessState::loading(), AdminGateView::waiting},
        {"record reloading", signedIn, record(true, "super_admin").toLoading(true),
         AdminGateView::waiting},
        {"read refused", signedIn, AccessState::error(failed), AdminGateView::denied},
        {"no record", signedIn, AccessState::data(std::nullopt), AdminGateView::denied},
        {"inactive", signedIn, record(false, "super_admin"), AdminGateView::denied},
        {"other role", signedIn, record(true, "admin"), AdminGateView::denied},
        {"role in other case", signedIn, record(true, "Super_Admin"), AdminGateView::denied},
        {"operator", signedIn, record(true, "super_admin", "Deniz"), AdminGateView::console},
        // A reload of the sign-in state keeps the account it had.
        {"sign-in reloading", signedIn.toLoading(true), record(true, "super_admin"),
         AdminGateView::console},
    };
    // The two reloads differ. A sign-in state that reloads keeps the console open, but an access
    // record that reloads gives the waiting view, even if its earlier value was that of an
    // operator.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records whether the callback ran. Asking too early would try to read a record before
        // there is a verified account to read it for.
        bool asked = false;
        const AdminGateDecision decision = decideAdminGate(c.auth, [&] {
            asked = true;
            // If the callback runs in a case that has no record, it still gets a valid state back,
            // and the check of asked below reports the mistake.
            return c.access.value_or(AccessState::loading());
        });
        EXPECT_EQ(decision.view, c.view);
        EXPECT_EQ(asked, c.access.has_value());
        if (c.view == AdminGateView::console) {
            // Asserted, as the lines after it read through the optional.
            ASSERT_TRUE(decision.access);
            EXPECT_EQ(decision.uid, "op1");
            // There are two layers to open: the state has a value, and that value is itself an
            // optional record.
            EXPECT_EQ(decision.access->displayName, c.access->valueOrNull()->value().displayName);
        } else {
            EXPECT_FALSE(decision.access);
        }
    }
}

// Nothing is sent if the trimmed e-mail or the untrimmed password is empty.
TEST(AdminGateTest, TheSignInSendsATrimmedEmailAndThePasswordAsTyped) {
    const struct {
        const char* email;
        const char* password;
        bool sent;
        const char* sentEmail;
    } cases[] = {
        {"op@example.com", "gizli", true, "op@example.com"},
        {"  op@example.com \t", " gizli ", true, "op@example.com"},
        {"   ", "gizli", false, ""},
        {"", "gizli", false, ""},
        {"op@example.com", "", false, ""},
        {"op@example.com", "   ", true, "op@example.com"},  // the password is not trimmed
    };
    for (const auto& c : cases) {
        const auto request = adminSignInRequest(c.email, c.password);
        // Ends the test on a mismatch, so that the request is only read where one was expected.
        ASSERT_EQ(request.has_value(), c.sent) << c.email << "/" << c.password;
        if (request) {
            EXPECT_EQ(request->email, QString::fromLatin1(c.sentEmail));
            EXPECT_EQ(request->password, QString::fromLatin1(c.password));
        }
    }
}
