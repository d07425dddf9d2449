/*
 * Signs accounts in with a custom token signed on the spot, and verifies an address by fetching
 * the link in the mail. signInAs calls verifyEmail when the account still needs it; signInAsMember
 * runs signInAs on a client of its own and then writes the memberships.
 */
#include "tests/support/test_accounts.h"

#include <gtest/gtest.h>

#include "platform/auth/firebase_auth.h"
#include "tests/support/auth_outbox.h"
#include "tests/support/custom_token.h"
#include "tests/support/privileged_store.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

namespace {

// The custom-token key of the tests, for as long as it lives; what was set
// before comes back after.
class TestKeyScope {
public:
    // Both members are read before the body replaces the variable; m_had tells a variable set to
    // nothing from one not set.
    TestKeyScope() : m_had(qEnvironmentVariableIsSet(kName)), m_before(qgetenv(kName)) {
        useTestCustomTokenKey();
    }
    ~TestKeyScope() {
        if (m_had) {
            qputenv(kName, m_before);
        } else {
            qunsetenv(kName);
        }
    }

private:
    static constexpr const char* kName = "DORVANE_CUSTOM_TOKEN_KEY";
    bool m_had;
    QByteArray m_before;
};

}  // namespace

QString signInAs(cloud::FirebaseAuth& auth, const QString& uid, bool verified,
                 const QString& email) {
    {
        // Covers the signing and the awaited sign-in, and is gone before verifyEmail runs.
        const TestKeyScope key;
        CustomToken token(uid);
        token.email = email.isEmpty() ? uid.toLower() + QStringLiteral("@example.com") : email;
        await(auth.signInWithCustomToken(signCustomToken(token)));
    }
    // An account verified at an earlier sign-in is sent no second mail.
    if (verified && !auth.currentUser()->emailVerified)
        verifyEmail(auth);
    return uid;
}

void signInAsMember(engine::BinaryMessenger* messenger, const QString& uid,
                    const QStringList& organizations) {
    cloud::FirebaseAuth auth(messenger);
    await(auth.initialize());
    signInAs(auth, uid);
    PrivilegedStore privileged;
    for (const QString& organization : organizations)
        privileged.setMembership(organization, uid);
}

void verifyEmail(cloud::FirebaseAuth& auth) {
    await(auth.sendEmailVerification());
    const QList<OutboxMail> mails = readOutbox();
    ASSERT_FALSE(mails.isEmpty()) << "no verification mail was written";
    // The last mail is taken, since the outbox may still hold earlier ones.
    ASSERT_EQ(httpGet(mails.last().link).status, 200);
    await(auth.reload());
    EXPECT_TRUE(auth.currentUser()->emailVerified);
}

}  // namespace dorvane::test
