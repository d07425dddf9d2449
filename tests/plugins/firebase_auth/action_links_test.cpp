/*
 * Exercises the mailed account links end to end: the client asks for a mail, the test reads it
 * from the outbox folder, takes out the link and requests it over HTTP as a browser would. The
 * outcome is then checked from the client's side, by reloading the account or signing in again.
 * The fixture gives each of its tests a fresh world holding the engine, the data folder and the
 * signed-in state. Expiry is tested by moving the plugin's clock forward after the mail was sent,
 * never by waiting. The last test leaves the world out and works on the account store directly,
 * passing in its own times.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include "platform/auth/firebase_auth.h"
#include "platform/channels/channel_client.h"
#include "plugins/firebase_auth/account_store.h"
#include "plugins/firebase_auth/auth_clock.h"
#include "tests/support/auth_outbox.h"
#include "tests/support/custom_token.h"
#include "tests/support/loopback_load.h"
#include "tests/support/sign_in_world.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using cloud::CloudException;
using cloud::FirebaseAuth;

namespace {

const QString kEmail = QStringLiteral("ayse@example.com");
const QString kPassword = QStringLiteral("gizli-sifre-1");

}  // namespace

class ActionLinkTest : public ::testing::Test {
protected:
    // `auth` is borrowed from `world`, so it is set only once the world exists and must not be
    // used after `TearDown` has reset it.
    void SetUp() override {
        world = std::make_unique<test::SignInWorld>();
        auth = &world->auth();
    }

    void TearDown() override { world.reset(); }

    void signUp() { test::await(auth->createUserWithEmailAndPassword(kEmail, kPassword)); }

    // `value(0)` yields a default-constructed mail when the outbox is empty, so a missing mail
    // shows up as failed expectations and not as an out-of-range access. The count is checked too:
    // a test that sends a second mail cannot use this helper.
    test::OutboxMail onlyMail() {
        const QList<test::OutboxMail> mails = test::readOutbox();
        EXPECT_EQ(mails.size(), 1);
        return mails.value(0);
    }

    // Any refusal returns false, but one with a code other than "invalid-credential" also fails
    // the test, so a broken sign-in cannot pass for a wrong password. It is a real attempt:
    // success changes the signed-in user, and a refusal adds to the failure records counted
    // further down.
    bool canSignIn(const QString& password) {
        try {
            test::await(auth->signInWithEmailAndPassword(kEmail, password));
            return true;
        } catch (const CloudException& e) {
            EXPECT_EQ(e.code(), QStringLiteral("invalid-credential"));
            return false;
        }
    }

    std::unique_ptr<test::SignInWorld> world;
    FirebaseAuth* auth = nullptr;
};

TEST_F(ActionLinkTest, VerificationLinkVerifiesOnceAndReloadShowsIt) {
    signUp();
    // Has to precede the send: the mail is written in the language chosen by then, and the page
    // behind the link answers in Turkish as well.
    test::await(auth->setLanguageCode(QStringLiteral("tr")));
    test::await(auth->sendEmailVerification(
        cloud::ActionCodeSettings{QStringLiteral("https://dorvane.com"), false}));

    const test::OutboxMail mail = onlyMail();
    EXPECT_EQ(mail.to, kEmail);
    EXPECT_EQ(mail.subject, QStringLiteral("Dorvane için e-posta adresinizi doğrulayın"));
    EXPECT_TRUE(mail.body.contains(QStringLiteral("3 gün geçerlidir"))) << mail.body.toStdString();
    ASSERT_FALSE(mail.link.isEmpty()) << mail.body.toStdString();
    // Masks out all but the read bits of group and others; an empty result means that only the
    // owner can read a mail, which carries a working link.
    EXPECT_EQ(
        QFileInfo(mail.path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
        QFileDevice::Permissions());

    const test::HttpResult first = test::httpGet(mail.link);
    EXPECT_EQ(first.status, 200);
    EXPECT_TRUE(first.body.contains(QStringLiteral("E-posta adresiniz doğrulandı.")))
        << first.body.toStdString();
    EXPECT_TRUE(first.body.contains(QStringLiteral("href=\"https://dorvane.com\"")));

    // Nothing changes in the client until it reloads the account.
    EXPECT_FALSE(auth->currentUser()->emailVerified);
    test::await(auth->reload());
    EXPECT_TRUE(auth->currentUser()->emailVerified);

    // The same link again: the first request used up its code, so this one is refused although the
    // account is already verified.
    const test::HttpResult second = test::httpGet(mail.link);
    EXPECT_EQ(second.status, 400);
    EXPECT_TRUE(
        second.body.contains(QStringLiteral("Bu bağlantı geçersiz veya daha önce kullanılmış.")));
}

TEST_F(ActionLinkTest, ExpiredOrUnknownCodesChangeNothing) {
    signUp();
    test::await(auth->sendEmailVerification());
    const QString link = onlyMail().link;
    ASSERT_FALSE(link.isEmpty());

    // Only the code is swapped and the rest of the link stays as mailed, so the 400 is down to the
    // code and not to a missing or malformed parameter.
    QUrl forged(link);
    QUrlQuery query(forged);
    query.removeQueryItem(QStringLiteral("oobCode"));
    query.addQueryItem(QStringLiteral("oobCode"), QStringLiteral("not-a-code"));
    forged.setQuery(query);
    EXPECT_EQ(test::httpGet(forged.toString()).status, 400);

    // 3 * 24 * 3600 + 1 = 259201 seconds, one second past the three days a verification link
    // lasts. The link itself has not been used yet, so age is the only reason left to refuse it.
    plugins::auth::setClockOffsetForTesting(3 * 24 * 3600 + 1);
    const test::HttpResult expired = test::httpGet(link);
    EXPECT_EQ(expired.status, 400);
    EXPECT_TRUE(expired.body.contains(QStringLiteral("This link has expired.")))
        << expired.body.toStdString();
    // The client keeps its old copy of the account until it reloads; without this the check below
    // would hold even if a link had verified the address.
    test::await(auth->reload());
    EXPECT_FALSE(auth->currentUser()->emailVerified);
}

TEST_F(ActionLinkTest, ResetLinkSetsANewPasswordUnderTheSameRules) {
    signUp();
    test::await(auth->signOut());
    test::await(auth->setLanguageCode(QStringLiteral("de")));
    // The leading space and the capitals are deliberate: the account must still be found, and the
    // mail goes to the address as it was signed up.
    test::await(auth->sendPasswordResetEmail(QStringLiteral(" AYSE@example.com")));
    const test::OutboxMail mail = onlyMail();
    EXPECT_EQ(mail.to, kEmail);
    EXPECT_EQ(mail.subject, QStringLiteral("Setzen Sie Ihr Dorvane-Passwort zurück"));
    ASSERT_FALSE(mail.link.isEmpty());

    const test::HttpResult form = test::httpGet(mail.link);
    ASSERT_EQ(form.status, 200);
    EXPECT_TRUE(form.body.contains(QStringLiteral("Neues Passwort festlegen")));
    EXPECT_TRUE(form.body.contains(QStringLiteral("method=\"post\"")));

    const QString code = QUrlQuery(QUrl(mail.link)).queryItemValue(QStringLiteral("oobCode"));
    // The form is posted to the link's address without its query; mode and code travel in the body
    // instead.
    const QString actionUrl = QUrl(mail.link).adjusted(QUrl::RemoveQuery).toString();
    auto submit = [&](const QString& password) {
        return test::httpPostForm(actionUrl,
                                  {{QStringLiteral("mode"), QStringLiteral("resetPassword")},
                                   {QStringLiteral("oobCode"), code},
                                   {QStringLiteral("newPassword"), password}});
    };
    // "kurz" has four characters, under the minimum of six. The refusal must leave the code
    // usable, since the next submission succeeds with the same one.
    const test::HttpResult weak = submit(QStringLiteral("kurz"));
    EXPECT_EQ(weak.status, 400);
    EXPECT_TRUE(weak.body.contains(QStringLiteral("mindestens 6 Zeichen")));

    // Spaces and "+" in the new password survive the form encoding.
    const QString newPassword = QStringLiteral("neu + sicher 2");
    const test::HttpResult done = submit(newPassword);
    EXPECT_EQ(done.status, 200);
    EXPECT_TRUE(done.body.contains(QStringLiteral("Ihr Passwort wurde geändert.")));
    EXPECT_EQ(submit(QStringLiteral("noch-einmal")).status, 400);  // one use only

    // Checked after the refused third submission, so the password that works must be the one from
    // the second.
    EXPECT_FALSE(canSignIn(kPassword));
    EXPECT_TRUE(canSignIn(newPassword));
}

TEST_F(ActionLinkTest, ResetMailsAreSentOnlyToKnownAccountsAndExpireAfterAnHour) {
    signUp();
    // An unknown but well-formed address completes without an error and without a mail; only a
    // malformed one, as below, is answered with a failure.
    test::await(auth->sendPasswordResetEmail(QStringLiteral("kimse@example.com")));
    EXPECT_TRUE(test::readOutbox().isEmpty());
    try {
        test::await(auth->sendPasswordResetEmail(QStringLiteral("kimse")));
        ADD_FAILURE() << "a malformed address was accepted";
    } catch (const CloudException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("invalid-email"));
    }

    test::await(auth->sendPasswordResetEmail(kEmail));
    const test::OutboxMail mail = onlyMail();
    EXPECT_EQ(mail.subject,
              QStringLiteral("Reset your Dorvane password"));  // no language chosen: English
    // 3601 seconds, one past the hour. Opening the form is already refused, before any password is
    // sent.
    plugins::auth::setClockOffsetForTesting(3600 + 1);
    EXPECT_EQ(test::httpGet(mail.link).status, 400);
}

TEST_F(ActionLinkTest, ListenerAnswersOnlyItsOwnHostAndPath) {
    signUp();
    test::await(auth->sendEmailVerification());
    const QUrl link(onlyMail().link);
    const QByteArray port = QByteArray::number(link.port());
    // The first case uses the complete, valid link and changes only the host, so its 421 must come
    // before the code is looked at. The checks after the loop confirm this: the address is still
    // unverified, and the same link then works under "localhost".
    const struct {
        const char* name;
        QString url;
        QByteArray host;
        int status;
    } cases[] = {
        // A page of another site that resolves its own name to 127.0.0.1.
        {"foreign host name", link.toString(), "evil.example:" + port, 421},
        {"unknown path", link.resolved(QUrl(QStringLiteral("/other"))).toString(), {}, 404},
        {"no mode", link.adjusted(QUrl::RemoveQuery).toString(), {}, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::httpGet(c.url, c.host).status, c.status);
    }
    test::await(auth->reload());
    EXPECT_FALSE(auth->currentUser()->emailVerified);
    EXPECT_EQ(test::httpGet(link.toString(), "localhost:" + port).status, 200);
}

TEST_F(ActionLinkTest, StoredFilesHoldNoPasswordTokenOrCodeInTheClear) {
    test::useTestCustomTokenKey();
    signUp();
    const QString idToken = test::await(auth->getIdToken());
    test::await(auth->sendEmailVerification());
    const QString code = QUrlQuery(QUrl(onlyMail().link)).queryItemValue(QStringLiteral("oobCode"));
    ASSERT_FALSE(code.isEmpty());
    const QString customToken =
        test::signCustomToken(test::CustomToken(QStringLiteral("web-user-9")));
    test::await(auth->signInWithCustomToken(customToken));
    // Close the store so that everything is in the files.
    world->stop();

    // The last two entries are the third dot-separated parts of the tokens, in case a token was
    // stored in pieces. Should a token have no third part, `value(2)` is empty, and as every file
    // contains the empty string the test would fail, not pass unnoticed.
    const QList<QByteArray> secrets = {kPassword.toUtf8(),
                                       idToken.toUtf8(),
                                       customToken.toUtf8(),
                                       code.toUtf8(),
                                       customToken.toUtf8().split('.').value(2),
                                       idToken.toUtf8().split('.').value(2)};
    int filesRead = 0;
    // The folder is still there because the world was stopped, not destroyed. Hidden files and
    // subfolders are searched too.
    QDirIterator it(world->dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/outbox/")))
            continue;  // the mail carries its own link
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        for (const QByteArray& secret : secrets) {
            EXPECT_FALSE(bytes.contains(secret))
                << path.toStdString() << " holds " << secret.toStdString();
        }
        // A counter-check: finding the hash shows that the account data really is in the bytes
        // searched, without which finding no secret would prove nothing.
        if (path.endsWith(QStringLiteral("accounts.sqlite"))) {
            EXPECT_TRUE(bytes.contains("$argon2id$"))
                << "the password hash is where the test looks";
        }
        ++filesRead;
    }
    EXPECT_GE(filesRead, 2);  // the accounts file and the key at least
}

TEST_F(ActionLinkTest, MalformedCallsGetAnErrorReply) {
    const struct {
        const char* method;
        QCborValue arguments;
        const char* code;
    } cases[] = {
        {"signInWithEmailAndPassword", QCborMap{{QStringLiteral("email"), kEmail}},
         "invalid-argument"},
        {"createUserWithEmailAndPassword", QCborValue(42), "invalid-argument"},
        {"signInWithCustomToken", QCborMap{{QStringLiteral("token"), 7}}, "invalid-argument"},
        {"noSuchMethod", QCborValue(), "not-implemented"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        try {
            // Goes straight to the channel, since the client's typed methods could not send a
            // missing password, a bare number or an unknown method name.
            test::await(platform::invokeMethod(world->engine().messenger(),
                                               QStringLiteral("dorvane/firebase_auth"),
                                               QString::fromLatin1(c.method), c.arguments));
            ADD_FAILURE() << "answered";
        } catch (const platform::PlatformException& e) {
            EXPECT_EQ(e.code(), QString::fromLatin1(c.code));
        }
    }
}

TEST_F(ActionLinkTest, IdleConnectionsDoNotKeepTheLinksFromTheBrowser) {
    signUp();
    test::await(auth->sendPasswordResetEmail(kEmail));
    const QUrl link(onlyMail().link);
    ASSERT_TRUE(link.isValid());
    const quint16 port = quint16(link.port());
    // The target as it stands in a request line. Fully encoded URL parts are plain ASCII, so
    // `toLatin1` loses nothing.
    const QByteArray target =
        link.path(QUrl::FullyEncoded).toLatin1() + '?' + link.query(QUrl::FullyEncoded).toLatin1();
    test::IdleConnections idle(port, 200);
    ASSERT_EQ(idle.established(), 200);
    // The reset form is shown again for every request until it is sent.
    EXPECT_GE(test::answeredRequests(port, target, 200, 200), 198);
}

TEST_F(ActionLinkTest, FailedSignInsOfUnknownAddressesDoNotPileUp) {
    // Counts the rows through a read-only connection of its own while the world is running. If the
    // query fails it returns -1, which matches neither expected count.
    auto records = [this] {
        sqlite3* db = nullptr;
        const QByteArray path = QDir(world->dataDir()).filePath("accounts.sqlite").toUtf8();
        EXPECT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM sign_in_failures", -1, &statement, nullptr);
        const int count =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    };
    for (const char* unknown : {"a@example.com", "b@example.com", "c@example.com"}) {
        EXPECT_THROW(test::await(auth->signInWithEmailAndPassword(QString::fromLatin1(unknown),
                                                                  QStringLiteral("wrong-1"))),
                     CloudException);
    }
    EXPECT_EQ(records(), 3);
    // Once their window has passed they count no more, and the next failure
    // takes them away.
    plugins::auth::setClockOffsetForTesting(16 * 60);
    // A wrong password for the signed-up address is that next failure; the one record left
    // afterwards is its own.
    EXPECT_FALSE(canSignIn(QStringLiteral("wrong-2")));
    EXPECT_EQ(records(), 1);
}

TEST(AccountStoreFailures, AtMostTheLimitIsKeptLockedOnesFirstThenTheNewest) {
    QTemporaryDir dir;
    plugins::auth::AccountStore store(dir.filePath(QStringLiteral("accounts.sqlite")));
    constexpr qint64 kWindow = 1000;
    const qint64 now = 50000;
    // One locked early on, then thirty more, each a little later.
    store.recordFailures(QStringLiteral("locked"), {5, now - 900, now + 5000}, now - 900, kWindow,
                         10);
    for (int i = 0; i < 30; ++i) {
        store.recordFailures(QStringLiteral("k%1").arg(i), {1, now - 800 + i, 0}, now - 800 + i,
                             kWindow, 10);
    }
    // The records span only 49100 to 49229, well inside the window of 1000, so nothing has expired
    // and the limit alone decides. The ten kept are "locked", though it is the oldest, and the
    // nine newest, k21 to k29; k20 is the first to go.
    EXPECT_EQ(store.failureRecordCount(), 10);
    EXPECT_EQ(store.failures(QStringLiteral("locked")).count, 5);
    EXPECT_EQ(store.failures(QStringLiteral("k29")).count, 1);
    EXPECT_EQ(store.failures(QStringLiteral("k21")).count, 1);
    EXPECT_EQ(store.failures(QStringLiteral("k20")).count, 0);  // dropped: gone

    // Past every window and lock, one new failure leaves only itself.
    store.recordFailures(QStringLiteral("late"), {1, now + 10000, 0}, now + 10000, kWindow, 10);
    // At 60000 the lock has ended (55000) and so has the newest old window (49229 + 1000 = 50229),
    // so being locked once no longer protects a record.
    EXPECT_EQ(store.failureRecordCount(), 1);
}
