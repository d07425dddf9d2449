/*
 * Drives sign-in by password and by custom token through the auth client, and checks accounts, the
 * stored session, ID tokens and the state streams. The fixture builds a test world and borrows the
 * client from it; a restart keeps the data folder but replaces the client, so the pointer is
 * fetched again. Awaited calls return a result or throw a cloud error, whose code the tests
 * compare. Some tests reach beneath the client, disabling an account in its SQLite file or
 * shifting the clock that token renewal and the cool-down go by.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>

#include "platform/auth/firebase_auth.h"
#include "plugins/firebase_auth/auth_clock.h"
#include "tests/support/cloud_error.h"
#include "tests/support/custom_token.h"
#include "tests/support/sign_in_world.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using cloud::CloudException;
using cloud::FirebaseAuth;
using cloud::User;

namespace {

// The code of the sign-in plugin's error the task fails with.
template <typename T>
QString errorCode(QCoro::Task<T>&& task) {
    // Turns the outcome of a task into one string: the error's code, or "(no error)" when it
    // succeeds. Tables can then list successes and refusals side by side.
    return test::cloudErrorCode(std::move(task), QStringLiteral("firebase_auth"));
}

// What one state stream delivered, as the uid and display name of each
// account ("-" for none).
struct StateRecorder {
    QStringList seen;
    // Held as a member so that it lives as long as the list it fills. The callback captures this,
    // so a recorder must not be moved or copied once it listens.
    platform::Subscription subscription;

    void listen(const platform::Stream<std::optional<User>>& stream) {
        subscription = stream.listen([this](const std::optional<User>& user) {
            seen.append(user ? user->email + QLatin1Char('/') + user->displayName
                             : QStringLiteral("-"));
        });
    }
};

}  // namespace

class FirebaseAuthTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<test::SignInWorld>();
        auth = &world->auth();
    }

    // Recorders are locals of the test body, so their subscriptions are gone before the world is
    // taken down here.
    void TearDown() override { world.reset(); }

    // A fresh engine and client on the same data folder, as after a restart.
    void start() {
        // The pointer held until now belongs to the client before the restart and must not be used
        // afterwards, hence the new fetch.
        world->restart();
        auth = &world->auth();
    }

    // Leaves the new account signed in, which is why tests that need a signed-out start call
    // signOut() right after it. A refused creation throws out of the helper and fails the test.
    cloud::UserCredential signUp(const QString& email = QStringLiteral("ayse@example.com"),
                                 const QString& password = QStringLiteral("gizli-sifre-1")) {
        return test::await(auth->createUserWithEmailAndPassword(email, password));
    }

    void setDisabled(const QString& uid) {
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper only; the calling test would go on with the
        // account still enabled.
        ASSERT_EQ(sqlite3_open(QDir(world->dataDir())
                                   .filePath(QStringLiteral("accounts.sqlite"))
                                   .toUtf8()
                                   .constData(),
                               &db),
                  SQLITE_OK);
        // The engine may have the same file open. SQLite then waits up to five seconds for a lock
        // instead of failing at once.
        sqlite3_busy_timeout(db, 5000);
        const QByteArray sql =
            "UPDATE accounts SET disabled = 1 WHERE uid = '" + uid.toLatin1() + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        // An UPDATE that matches no row still succeeds, so the row count is what proves that the
        // uid was found.
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }

    std::unique_ptr<test::SignInWorld> world;
    // Borrowed from the world, and valid until the next restart or reset.
    FirebaseAuth* auth = nullptr;
};

TEST_F(FirebaseAuthTest, SignUpSignOutAndSignInAgain) {
    EXPECT_FALSE(auth->currentUser());

    // The outer spaces are dropped but the letter case is kept in the account, as the email check
    // below shows.
    const cloud::UserCredential created = signUp(QStringLiteral("  Ayse.Yilmaz@Example.com "));
    ASSERT_TRUE(created.user);
    EXPECT_TRUE(created.isNewUser);
    EXPECT_EQ(created.providerId, QStringLiteral("password"));
    EXPECT_EQ(created.user->email, QStringLiteral("Ayse.Yilmaz@Example.com"));
    EXPECT_EQ(created.user->uid.size(), 28);
    EXPECT_FALSE(created.user->emailVerified);
    ASSERT_EQ(created.user->providerData.size(), 1);
    EXPECT_EQ(created.user->providerData[0].providerId, QStringLiteral("password"));
    ASSERT_TRUE(created.user->creationTime);
    // The distance is taken as an absolute value, so a minute's difference either way is accepted.
    EXPECT_LE(
        qAbs(created.user->creationTime->toDateTime().secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(auth->currentUser(), created.user);

    test::await(auth->signOut());
    EXPECT_FALSE(auth->currentUser());

    // The address is looked up trimmed and without regard to case.
    const cloud::UserCredential again = test::await(auth->signInWithEmailAndPassword(
        QStringLiteral("ayse.yilmaz@EXAMPLE.com "), QStringLiteral("gizli-sifre-1")));
    ASSERT_TRUE(again.user);
    EXPECT_FALSE(again.isNewUser);
    EXPECT_EQ(again.user->uid, created.user->uid);
    EXPECT_EQ(auth->currentUser()->uid, created.user->uid);
}

TEST_F(FirebaseAuthTest, WrongPasswordAndUnknownEmailAreIndistinguishable) {
    signUp();
    test::await(auth->signOut());
    // A wrong password, an empty one and an unknown address must give the same code and the same
    // message, or a caller could learn which addresses have accounts. The last row uses a password
    // that is right for the other address, so the address alone makes it fail.
    const struct {
        const char* email;
        const char* password;
    } cases[] = {
        {"ayse@example.com", "yanlis-sifre"},
        {"ayse@example.com", ""},
        {"kimse@example.com", "gizli-sifre-1"},
    };
    // Two of these rows fail on the same address, which stays below the five failures that start a
    // cool-down and would change the code.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        try {
            test::await(auth->signInWithEmailAndPassword(QString::fromUtf8(c.email),
                                                         QString::fromUtf8(c.password)));
            ADD_FAILURE() << "signed in";
        } catch (const CloudException& e) {
            EXPECT_EQ(e.plugin(), QStringLiteral("firebase_auth"));
            EXPECT_EQ(e.code(), QStringLiteral("invalid-credential"));
            EXPECT_EQ(e.message(), QStringLiteral("The email address or password is incorrect."));
        }
        EXPECT_FALSE(auth->currentUser());
    }
}

TEST_F(FirebaseAuthTest, AccountCreationRefusals) {
    signUp(QStringLiteral("ayse@example.com"));
    test::await(auth->signOut());
    const struct {
        const char* email;
        const char* password;
        const char* code;
    } cases[] = {
        {"AYSE@example.com ", "baska-sifre", "email-already-in-use"},
        {"ayse-at-example.com", "gizli-sifre", "invalid-email"},
        {"ayse@example", "gizli-sifre", "invalid-email"},
        {"ay se@example.com", "gizli-sifre", "invalid-email"},
        {"", "gizli-sifre", "invalid-email"},
        {"mehmet@example.com", "12345", "weak-password"},
        {"mehmet@example.com", "", "weak-password"},
        // Six characters, counted as characters rather than bytes.
        {"mehmet@example.com", "şğüöçı", "(no error)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email + std::string(" / ") + c.password);
        EXPECT_EQ(errorCode(auth->createUserWithEmailAndPassword(QString::fromUtf8(c.email),
                                                                 QString::fromUtf8(c.password))),
                  QString::fromUtf8(c.code));
    }
}

TEST_F(FirebaseAuthTest, StateStreamsReportEachChangeInOrder) {
    StateRecorder users, authState, idTokens;
    users.listen(auth->userChanges());
    authState.listen(auth->authStateChanges());
    idTokens.listen(auth->idTokenChanges());
    // A new listener is first told the present state, "-" here. Waiting for it keeps the sign-up
    // from overtaking that first entry.
    ASSERT_TRUE(
        test::waitUntil([&] { return users.seen.size() == 1 && idTokens.seen.size() == 1; }));

    signUp();
    test::await(auth->updateDisplayName(QStringLiteral("Ayşe Yılmaz")));
    test::await(auth->getIdToken(true));
    test::await(auth->signOut());
    // The user stream reports the most changes, so its fifth entry marks the end of the sequence.
    ASSERT_TRUE(test::waitUntil([&] { return users.seen.size() == 5; }));

    const QString before = QStringLiteral("ayse@example.com/");
    const QString named = QStringLiteral("ayse@example.com/Ayşe Yılmaz");
    // The same four calls give three different logs. The user stream reports the sign-up, the new
    // name, the forced token and the sign-out, so the named account appears twice. The ID token
    // stream leaves out the rename and first shows the name with the new token. The auth state
    // stream reports just the sign-in and the sign-out.
    EXPECT_EQ(users.seen, QStringList({"-", before, named, named, "-"}));
    EXPECT_EQ(authState.seen, QStringList({"-", before, "-"}));
    EXPECT_EQ(idTokens.seen, QStringList({"-", before, named, "-"}));
}

TEST_F(FirebaseAuthTest, SignedInAccountSurvivesARestartAndLateListenersGetItFirst) {
    const cloud::UserCredential created = signUp();
    start();
    // Nothing is awaited after the restart, so the stored account must already be in place when
    // the client is handed out.
    ASSERT_TRUE(auth->currentUser());
    EXPECT_EQ(auth->currentUser()->uid, created.user->uid);

    StateRecorder late;
    late.listen(auth->authStateChanges());
    ASSERT_TRUE(test::waitUntil([&] { return !late.seen.isEmpty(); }));
    // The single entry shows that a late listener gets the signed-in account straight away, with
    // no "-" before it.
    EXPECT_EQ(late.seen, QStringList({"ayse@example.com/"}));

    test::await(auth->signOut());
    // A second restart shows that the sign-out was stored too, and not just applied in memory.
    start();
    EXPECT_FALSE(auth->currentUser());
}

TEST_F(FirebaseAuthTest, IdTokensAreSignedCachedAndRenewedBeforeTheyExpire) {
    const cloud::UserCredential created = signUp();
    StateRecorder idTokens;
    idTokens.listen(auth->idTokenChanges());
    // The first entry must be in before the tokens are fetched, so that the second one can be put
    // down to the renewal.
    ASSERT_TRUE(test::waitUntil([&] { return idTokens.seen.size() == 1; }));

    const QString token = test::await(auth->getIdToken());
    const auto claims = test::verifyIdToken(token);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->value(QStringLiteral("uid")).toString(), created.user->uid);
    EXPECT_EQ(claims->value(QStringLiteral("email")).toString(),
              QStringLiteral("ayse@example.com"));
    // The default of true makes a missing or non-boolean claim fail this check as well.
    EXPECT_FALSE(claims->value(QStringLiteral("email_verified")).toBool(true));
    EXPECT_EQ(claims->value(QStringLiteral("exp")).toInteger() -
                  claims->value(QStringLiteral("iat")).toInteger(),
              3600);
    // A changed signature or claim no longer verifies.
    QString forged = token;
    // The last character of unpadded Base64 can carry unused bits, and changing those might leave
    // the decoded signature as it was, so the one before it is changed. Choosing between A and B
    // makes sure that the character differs.
    forged[forged.size() - 2] =
        forged[forged.size() - 2] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(test::verifyIdToken(forged));

    EXPECT_EQ(test::await(auth->getIdToken()), token);  // cached while fresh

    // 56 minutes later the token is within its last minutes: a new one is
    // issued, announced, and valid past the old one's expiry.
    plugins::auth::setClockOffsetForTesting(56 * 60);
    const QString renewed = test::await(auth->getIdToken());
    EXPECT_NE(renewed, token);
    // Five minutes past the shifted time is 61 minutes after the first token was issued: 3660
    // seconds against a life of 3600, so that one has expired, while the renewed token has about
    // 55 minutes left. The time is passed in because the real clock has not moved.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + 56 * 60;
    EXPECT_FALSE(test::verifyIdToken(token, later + 5 * 60));
    EXPECT_TRUE(test::verifyIdToken(renewed, later + 5 * 60));
    ASSERT_TRUE(test::waitUntil([&] { return idTokens.seen.size() == 2; }));

    const QFileInfo keyFile(QDir(world->dataDir()).filePath(QStringLiteral("id_token.key")));
    ASSERT_TRUE(keyFile.exists());
    // The mask picks out the group and other bits, and an empty result means that none of them is
    // set. The owner's own bits are left out of the comparison.
    EXPECT_EQ(keyFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                       QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(FirebaseAuthTest, RepeatedFailuresStartACoolDownForThatAddress) {
    signUp();
    signUp(QStringLiteral("mehmet@example.com"), QStringLiteral("mehmet-sifre"));
    test::await(auth->signOut());
    // All five wrong attempts still get the ordinary answer; the sixth is turned away although its
    // password is right. Its upper-case spelling shows that failures are counted for the address
    // without regard to case.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(errorCode(auth->signInWithEmailAndPassword(QStringLiteral("ayse@example.com"),
                                                             QStringLiteral("yanlis"))),
                  QStringLiteral("invalid-credential"));
    }
    // Now even the right password waits, but only for this address.
    EXPECT_EQ(errorCode(auth->signInWithEmailAndPassword(QStringLiteral("AYSE@example.com"),
                                                         QStringLiteral("gizli-sifre-1"))),
              QStringLiteral("too-many-requests"));
    EXPECT_EQ(errorCode(auth->signInWithEmailAndPassword(QStringLiteral("mehmet@example.com"),
                                                         QStringLiteral("mehmet-sifre"))),
              QStringLiteral("(no error)"));

    // One second past five minutes the cool-down is over, and the right password works again with
    // no other step.
    plugins::auth::setClockOffsetForTesting(5 * 60 + 1);
    EXPECT_EQ(errorCode(auth->signInWithEmailAndPassword(QStringLiteral("ayse@example.com"),
                                                         QStringLiteral("gizli-sifre-1"))),
              QStringLiteral("(no error)"));
    EXPECT_EQ(auth->currentUser()->email, QStringLiteral("ayse@example.com"));
}

TEST_F(FirebaseAuthTest, DisabledAccountsCannotSignInAndLoseTheirSession) {
    const cloud::UserCredential created = signUp();
    StateRecorder authState;
    authState.listen(auth->authStateChanges());
    ASSERT_TRUE(test::waitUntil([&] { return authState.seen.size() == 1; }));

    // This write goes past the client, which still holds a signed-in user. The renewal below is
    // the first call to meet the change.
    setDisabled(created.user->uid);
    // Passing true asks for a new token instead of the cached one, so the account is looked at
    // again. Finding it disabled fails the call and also ends the session.
    EXPECT_EQ(errorCode(auth->getIdToken(true)), QStringLiteral("user-disabled"));
    EXPECT_FALSE(auth->currentUser());
    ASSERT_TRUE(test::waitUntil([&] { return authState.seen.size() == 2; }));
    EXPECT_EQ(authState.seen.last(), QStringLiteral("-"));

    // The right password is told apart from a wrong one only after it matched.
    EXPECT_EQ(errorCode(auth->signInWithEmailAndPassword(QStringLiteral("ayse@example.com"),
                                                         QStringLiteral("gizli-sifre-1"))),
              QStringLiteral("user-disabled"));
    EXPECT_EQ(errorCode(auth->signInWithEmailAndPassword(QStringLiteral("ayse@example.com"),
                                                         QStringLiteral("yanlis"))),
              QStringLiteral("invalid-credential"));
}

TEST_F(FirebaseAuthTest, AccountOperationsNeedASignedInUser) {
    EXPECT_EQ(errorCode(auth->getIdToken()), QStringLiteral("no-current-user"));
    EXPECT_EQ(errorCode(auth->reload()), QStringLiteral("no-current-user"));
    EXPECT_EQ(errorCode(auth->updateDisplayName(QStringLiteral("X"))),
              QStringLiteral("no-current-user"));
    EXPECT_EQ(errorCode(auth->sendEmailVerification()), QStringLiteral("no-current-user"));
    EXPECT_EQ(errorCode(auth->deleteUser()), QStringLiteral("no-current-user"));
    // Signing out is the exception: with nobody signed in it simply succeeds, so a caller need not
    // ask first.
    EXPECT_EQ(errorCode(auth->signOut()), QStringLiteral("(no error)"));
}

TEST_F(FirebaseAuthTest, DeletedAccountIsSignedOutAndGone) {
    signUp();
    test::await(auth->deleteUser());
    EXPECT_FALSE(auth->currentUser());
    // The answer is the same as for an address that has no account, so the deletion is not
    // revealed.
    EXPECT_EQ(errorCode(auth->signInWithEmailAndPassword(QStringLiteral("ayse@example.com"),
                                                         QStringLiteral("gizli-sifre-1"))),
              QStringLiteral("invalid-credential"));
    // The address is free again.
    EXPECT_EQ(errorCode(auth->createUserWithEmailAndPassword(QStringLiteral("ayse@example.com"),
                                                             QStringLiteral("yeni-sifre"))),
              QStringLiteral("(no error)"));
}

class CustomTokenTest : public FirebaseAuthTest {
protected:
    void SetUp() override {
        // Comes before the base set-up so that the world starts with the signing key already in
        // place.
        test::useTestCustomTokenKey();
        FirebaseAuthTest::SetUp();
    }
};

TEST_F(CustomTokenTest, ACorrectlySignedTokenSignsInAndCreatesTheAccountOnce) {
    // The token's claims supply the uid, address, display name and provider of the new account. No
    // password is involved, so the provider list holds just the one named here.
    test::CustomToken token(QStringLiteral("web-user-123"));
    token.email = QStringLiteral("zeynep@example.com");
    token.name = QStringLiteral("Zeynep Kaya");
    token.provider = QStringLiteral("google.com");
    const cloud::UserCredential first =
        test::await(auth->signInWithCustomToken(test::signCustomToken(token)));
    ASSERT_TRUE(first.user);
    EXPECT_TRUE(first.isNewUser);
    EXPECT_EQ(first.providerId, QStringLiteral("google.com"));
    EXPECT_EQ(first.user->uid, QStringLiteral("web-user-123"));
    EXPECT_EQ(first.user->email, QStringLiteral("zeynep@example.com"));
    EXPECT_EQ(first.user->displayName, QStringLiteral("Zeynep Kaya"));
    ASSERT_EQ(first.user->providerData.size(), 1);
    EXPECT_EQ(first.user->providerData[0].providerId, QStringLiteral("google.com"));

    test::await(auth->signOut());
    // Signed afresh from the same claims. The uid finds the account made the first time, so no
    // second one is created and isNewUser is false.
    const cloud::UserCredential second =
        test::await(auth->signInWithCustomToken(test::signCustomToken(token)));
    EXPECT_FALSE(second.isNewUser);
    EXPECT_EQ(second.user->uid, QStringLiteral("web-user-123"));
    EXPECT_EQ(auth->currentUser()->uid, QStringLiteral("web-user-123"));
}

TEST_F(CustomTokenTest, TamperedExpiredUnsignedAndForeignTokensAreRefused) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Signs with the proper key and sets only the times, so a refusal of such a token comes from
    // its times and not from its signature.
    const auto issued = [](qint64 iat, qint64 lifetime) {
        test::CustomToken token(QStringLiteral("web-user-1"));
        token.issuedAt = iat;
        token.lifetimeSeconds = lifetime;
        return test::signCustomToken(token);
    };
    const QString good = test::signCustomToken(test::CustomToken(QStringLiteral("web-user-1")));
    // The three parts are the header, the claims and the signature, in that order.
    const QList<QByteArray> parts = good.toLatin1().split('.');
    // Token parts use the URL alphabet without padding. Parts made by hand must follow it, or they
    // could be refused for their form before the signature is looked at.
    const auto b64 = [](const char* json) {
        return QByteArray(json).toBase64(QByteArray::Base64UrlEncoding |
                                         QByteArray::OmitTrailingEquals);
    };
    // The claims of another user under the good token's signature.
    const QByteArray otherClaims = b64(QStringLiteral(R"({"uid":"admin","iat":%1,"exp":%2})")
                                           .arg(now)
                                           .arg(now + 600)
                                           .toLatin1()
                                           .constData());
    // The expired token was issued 7200 seconds ago for 3600, so it ended an hour ago. The next
    // one is current and properly signed but asks for 7200 seconds. The unsigned one names "none"
    // as its algorithm and ends in a dot with nothing after it.
    const struct {
        const char* name;
        QString token;
    } cases[] = {
        {"claims swapped", QString::fromLatin1(parts[0] + '.' + otherClaims + '.' + parts[2])},
        {"signature cut", QString::fromLatin1(parts[0] + '.' + parts[1] + '.')},
        {"unsigned",
         QString::fromLatin1(b64(R"({"alg":"none","typ":"JWT"})") + '.' + otherClaims + '.')},
        {"expired", issued(now - 7200, 3600)},
        {"lifetime over an hour", issued(now, 7200)},
        {"other key", test::signCustomToken(test::CustomToken(QStringLiteral("web-user-1")),
                                            QByteArray(32, 'k'))},
        {"no uid", test::signCustomToken(test::CustomToken(QString()))},
        {"not a token", QStringLiteral("hello")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One code covers all these reasons, so the caller is not told which check failed.
        EXPECT_EQ(errorCode(auth->signInWithCustomToken(c.token)),
                  QStringLiteral("invalid-custom-token"));
        EXPECT_FALSE(auth->currentUser());
    }
    // Without a configured key nothing is accepted, not even a good token.
    qputenv("DORVANE_CUSTOM_TOKEN_KEY", "");
    EXPECT_EQ(errorCode(auth->signInWithCustomToken(good)), QStringLiteral("invalid-custom-token"));
}

TEST_F(CustomTokenTest, ATokenForAnAddressOfAnotherAccountIsRefused) {
    signUp(QStringLiteral("ayse@example.com"));
    test::await(auth->signOut());
    // The uid is new but the address belongs to the password account. Accepting the token would
    // mean a second account for that address or entry into the first one, so it is refused even
    // though it is properly signed.
    test::CustomToken token(QStringLiteral("google-ayse"));
    // Differs from the stored address in letter case only, so the clash has to be found without
    // regard to case.
    token.email = QStringLiteral("Ayse@Example.com");
    token.provider = QStringLiteral("google.com");
    EXPECT_EQ(errorCode(auth->signInWithCustomToken(test::signCustomToken(token))),
              QStringLiteral("account-exists-with-different-credential"));
    EXPECT_FALSE(auth->currentUser());
}
