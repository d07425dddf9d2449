#include <gtest/gtest.h>

#include <QUrl>

#include "app/core/data/auth_repository.h"
#include "app/core/data/desktop_auth_service.h"
#include "app/core/errors/app_errors.h"
#include "build_settings.h"
#include "platform/auth/firebase_auth.h"
#include "tests/support/auth_outbox.h"
#include "tests/support/custom_token.h"
#include "tests/support/sign_in_world.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

using namespace dorvane;
using app::AuthRepository;

namespace {

const QString kEmail = QStringLiteral("ayse@example.com");
const QString kPassword = QStringLiteral("gizli-sifre-1");

// Taking the token by value matters in a coroutine: the copy lives in the coroutine's frame, so it
// stays valid however late the task is awaited.
QCoro::Task<QString> answer(QString token) {
    co_return token;
}

QCoro::Task<QString> refuse(QString message) {
    throw app::StateError(message);
    // Never reached, yet needed: co_return makes this function a coroutine, so the exception is
    // kept in the task and rethrown when it is awaited. Without it the throw would leave the call
    // itself, before any task existed.
    co_return QString();
}

QCoro::Task<bool> accepted(bool value) {
    co_return value;
}

// Fails when awaited, in the same way as refuse(), but with the bool task that a deletion call
// returns.
QCoro::Task<bool> refusedDeletion() {
    throw app::StateError(
        QStringLiteral("Hesap silme başlatılamadı. Lütfen tekrar giriş yapıp deneyin."));
    co_return false;
}

}  // namespace

// The repository against the real sign-in plugin in a temporary folder. The
// browser hand-off and the web service's deletion call are the web clients'
// business; here they are stand-ins that answer as those clients do.
class AuthRepositoryTest : public ::testing::Test {
protected:
    // Both lambdas capture the fixture and look up the answer functions when they are called, so a
    // test may set or replace handOffAnswer and deletionAnswer after this has run.
    void SetUp() override {
        test::useTestCustomTokenKey();
        world = std::make_unique<test::SignInWorld>();
        auth = &world->auth();
        repository = std::make_unique<AuthRepository>(
            *auth,
            [this](QString providerId, AuthRepository::CancellationTest isCancelled,
                   AuthRepository::CodeReceiver onCode) {
                handOffProviders.append(providerId);
                onCode(QStringLiteral("A1B2C3D4"));
                if (cancelDuringHandOff)
                    cancelled = true;
                return handOffAnswer ? handOffAnswer() : answer(QString());
            },
            [this] {
                ++deletionCalls;
                return deletionAnswer ? deletionAnswer() : accepted(true);
            });
    }

    // The repository was built on a reference into the world, so it has to go first.
    void TearDown() override {
        repository.reset();
        world.reset();
    }

    std::unique_ptr<test::SignInWorld> world;
    // Not owned: points into world and is valid as long as world is.
    cloud::FirebaseAuth* auth = nullptr;
    std::unique_ptr<AuthRepository> repository;

    QStringList handOffProviders;
    // When left unset, the hand-off answers with an empty token.
    std::function<QCoro::Task<QString>()> handOffAnswer;
    bool cancelDuringHandOff = false;
    bool cancelled = false;
    int deletionCalls = 0;
    // When left unset, the deletion call answers true, meaning accepted.
    std::function<QCoro::Task<bool>()> deletionAnswer;
};

// The name is checked in the returned credential and in the current user, because sign-up has to
// update both. Three spaces trim to nothing and so end up like the empty name.
TEST_F(AuthRepositoryTest, SignUpSetsTheTrimmedDisplayNameUnlessItIsBlank) {
    const struct {
        const char* email;
        const char* name;
        const char* stored;
    } cases[] = {
        {"ayse@example.com", "  Ayşe Yılmaz  ", "Ayşe Yılmaz"},
        {"mehmet@example.com", "   ", ""},
        {"zeynep@example.com", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        const cloud::UserCredential credential = test::await(
            repository->signUp(QString::fromUtf8(c.email), kPassword, QString::fromUtf8(c.name)));
        ASSERT_TRUE(credential.user);
        EXPECT_EQ(credential.user->displayName, QString::fromUtf8(c.stored));
        EXPECT_EQ(repository->currentUser()->displayName, QString::fromUtf8(c.stored));
        // Each pass starts signed out. The final sign-in below reads the first account's name back
        // after two other accounts have been in use.
        test::await(repository->signOut());
    }
    // The name was stored, not only reported.
    const cloud::UserCredential again = test::await(repository->signIn(kEmail, kPassword));
    EXPECT_EQ(again.user->displayName, QStringLiteral("Ayşe Yılmaz"));
}

TEST_F(AuthRepositoryTest, ClientErrorsReachTheCallerWithTheirCodes) {
    test::await(repository->signUp(kEmail, kPassword, QString()));
    test::await(repository->signOut());
    // The lambda is a coroutine called on the spot: it awaits the sign-in and drops the
    // credential, which leaves a task without a value for cloudErrorCode to run. The other two
    // checks use the same wrapping.
    EXPECT_EQ(test::cloudErrorCode([&]() -> QCoro::Task<void> {
                  co_await repository->signIn(kEmail, QStringLiteral("yanlis"));
              }()),
              QStringLiteral("invalid-credential"));
    EXPECT_EQ(test::cloudErrorCode([&]() -> QCoro::Task<void> {
                  co_await repository->signUp(kEmail, kPassword, QString());
              }()),
              QStringLiteral("email-already-in-use"));
    EXPECT_EQ(test::cloudErrorCode([&]() -> QCoro::Task<void> {
                  co_await repository->signUp(QStringLiteral("yeni@example.com"),
                                              QStringLiteral("kisa"), QString());
              }()),
              QStringLiteral("weak-password"));
    // None of the three failures may leave a user behind, including the refused sign-ups.
    EXPECT_FALSE(repository->currentUser());
}

TEST_F(AuthRepositoryTest, VerificationMailGoesOnlyToAnUnverifiedSignedInAccount) {
    test::await(repository->sendVerificationEmail());  // nobody signed in
    EXPECT_TRUE(test::readOutbox().isEmpty());

    test::await(repository->signUp(kEmail, kPassword, QStringLiteral("Ayşe")));
    EXPECT_FALSE(test::await(repository->reloadVerificationStatus()));
    test::await(repository->sendVerificationEmail());
    const QList<test::OutboxMail> mails = test::readOutbox();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].to, kEmail);
    EXPECT_EQ(mails[0].subject,
              QStringLiteral("Dorvane için e-posta adresinizi doğrulayın"));  // always Turkish
    EXPECT_TRUE(mails[0].body.startsWith(QStringLiteral("Merhaba Ayşe,")));

    // Fetching the mailed link is the step that verifies the address. The same reload call that
    // gave false before it gives true after it, and the current user and the token follow.
    const test::HttpResult page = test::httpGet(mails[0].link);
    EXPECT_EQ(page.status, 200);
    // The page continues to the product's web site.
    EXPECT_TRUE(page.body.contains(QStringLiteral("href=\"https://dorvane.com\"")))
        << page.body.toStdString();

    EXPECT_TRUE(test::await(repository->reloadVerificationStatus()));
    EXPECT_TRUE(repository->currentUser()->emailVerified);
    // The freshly issued token carries the new state.
    const auto claims = test::verifyIdToken(test::await(auth->getIdToken()));
    ASSERT_TRUE(claims);
    EXPECT_TRUE(claims->value(QStringLiteral("email_verified")).toBool());

    test::await(repository->sendVerificationEmail());  // verified: nothing more
    EXPECT_EQ(test::readOutbox().size(), 1);

    test::await(repository->signOut());
    // The account is verified by now, but with nobody signed in the answer is false again.
    EXPECT_FALSE(test::await(repository->reloadVerificationStatus()));
}

// The reset is requested while signed out, so it works from the address alone and needs no current
// user.
TEST_F(AuthRepositoryTest, ResetPasswordMailsTheAccount) {
    test::await(repository->signUp(kEmail, kPassword, QString()));
    test::await(repository->signOut());
    test::await(repository->resetPassword(kEmail));
    const QList<test::OutboxMail> mails = test::readOutbox();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].to, kEmail);
    EXPECT_TRUE(mails[0].link.contains(QStringLiteral("mode=resetPassword")));
}

TEST_F(AuthRepositoryTest, DisplayNameChangesAreTrimmedAndReported) {
    test::await(repository->updateDisplayName(
        QStringLiteral("Kimse")));  // nobody signed in: nothing happens
    test::await(repository->signUp(kEmail, kPassword, QString()));

    // Declared before the subscription, so it is destroyed after it and the listener never writes
    // to a dead list.
    QStringList seen;
    platform::Subscription subscription =
        repository->authStateChanges().listen([&](const std::optional<cloud::User>& user) {
            seen.append(user ? user->displayName : QStringLiteral("-"));
        });
    // The first event reports the user as it is on listening, still without a name. Waiting for it
    // before the rename keeps the two states apart in the list.
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 1; }));

    test::await(repository->updateDisplayName(QStringLiteral("  Ayşe Kaya ")));
    EXPECT_EQ(repository->currentUser()->displayName, QStringLiteral("Ayşe Kaya"));
    test::await(repository->signOut());
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 3; }));
    // One entry for each state: the empty name on listening, the trimmed name after the update,
    // and the dash for the missing user after signing out.
    EXPECT_EQ(seen, QStringList({"", "Ayşe Kaya", "-"}));
}

TEST_F(AuthRepositoryTest, SocialSignInGoesThroughTheHandOffAndSignsInWithItsToken) {
    test::CustomToken token(QStringLiteral("google-uid-1"));
    token.email = QStringLiteral("zeynep@example.com");
    token.name = QStringLiteral("Zeynep Kaya");
    token.provider = QStringLiteral("google.com");
    // The token is signed when the hand-off runs, so it carries the email, name and provider set
    // above.
    handOffAnswer = [&] { return answer(test::signCustomToken(token)); };
    QString shownCode;

    const auto credential = test::await(repository->signInWithSocial(
        QStringLiteral("google.com"), [] { return false; },
        [&](const QString& code) { shownCode = code; }));
    ASSERT_TRUE(credential && credential->user);
    EXPECT_EQ(credential->user->uid, QStringLiteral("google-uid-1"));
    EXPECT_EQ(shownCode, QStringLiteral("A1B2C3D4"));
    EXPECT_EQ(handOffProviders, QStringList({"google.com"}));
    EXPECT_EQ(repository->currentUser()->email, QStringLiteral("zeynep@example.com"));
}

TEST_F(AuthRepositoryTest, SocialSignInCancelledAfterTheTokenArrivedDoesNotSignIn) {
    handOffAnswer = [] {
        return answer(test::signCustomToken(test::CustomToken(QStringLiteral("apple-uid"))));
    };
    cancelDuringHandOff = true;
    // The test's cancellation check reads the flag that the hand-off flips. It is false at the
    // start, so the hand-off runs, and true once the token is there. The repository must therefore
    // ask again before signing in, and it reports the cancellation as an empty result instead of
    // an exception.
    const auto credential = test::await(repository->signInWithSocial(
        QStringLiteral("apple.com"), [&] { return cancelled; }, [](const QString&) {}));
    EXPECT_FALSE(credential);
    EXPECT_FALSE(repository->currentUser());
}

TEST_F(AuthRepositoryTest, SocialSignInRefusesOtherProvidersBeforeAnythingElse) {
    // The last entry differs from the accepted google.com just in its capital letter, so matching
    // is case-sensitive. The empty id is refused too, and its message shows an empty pair of
    // quotes.
    for (const char* provider : {"facebook.com", "password", "", "Google.com"}) {
        SCOPED_TRACE(provider);
        try {
            test::await(repository->signInWithSocial(
                QString::fromUtf8(provider), [] { return false; }, [](const QString&) {}));
            ADD_FAILURE() << "accepted";
        } catch (const app::ArgumentError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("provider")));
            EXPECT_TRUE(e.message().contains(QLatin1Char('"') + QString::fromUtf8(provider) +
                                             QLatin1Char('"')));
        }
    }
    // The hand-off records each provider it is given, so an empty list proves that the refusal
    // came before it was started.
    EXPECT_TRUE(handOffProviders.isEmpty());
}

TEST_F(AuthRepositoryTest, HandOffFailuresAndTheBrowserOnlyPathsReachTheCaller) {
    handOffAnswer = [] {
        return refuse(QStringLiteral("Giriş iptal edildi veya süresi doldu. Tekrar deneyin."));
    };
    try {
        test::await(repository->signInWithSocial(
            QStringLiteral("google.com"), [] { return false; }, [](const QString&) {}));
        ADD_FAILURE() << "signed in";
    } catch (const app::StateError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Giriş iptal edildi veya süresi doldu. Tekrar deneyin."));
    }
    // This repository was built without a windowed sign-in function, so the direct Google and
    // Apple calls fail with a code instead of falling back to the hand-off.
    EXPECT_EQ(test::cloudErrorCode(
                  [&]() -> QCoro::Task<void> { co_await repository->signInWithGoogle(); }()),
              QStringLiteral("operation-not-allowed"));
    EXPECT_EQ(test::cloudErrorCode(
                  [&]() -> QCoro::Task<void> { co_await repository->signInWithApple(); }()),
              QStringLiteral("operation-not-allowed"));
    EXPECT_FALSE(repository->currentUser());
}

// The counter separates "not asked" from "asked and refused": it stays 0 without a user, is 1
// after the refusal, which keeps the user signed in, and 2 after the acceptance, which signs out.
TEST_F(AuthRepositoryTest, DeleteAccountSignsOutOnlyWhenTheServiceAccepted) {
    test::await(repository->deleteAccount());  // nobody signed in: nothing is asked
    EXPECT_EQ(deletionCalls, 0);

    test::await(repository->signUp(kEmail, kPassword, QString()));
    deletionAnswer = [] { return refusedDeletion(); };
    EXPECT_THROW(test::await(repository->deleteAccount()), app::StateError);
    EXPECT_EQ(deletionCalls, 1);
    EXPECT_TRUE(repository->currentUser());

    deletionAnswer = [] { return accepted(true); };
    test::await(repository->deleteAccount());
    EXPECT_EQ(deletionCalls, 2);
    EXPECT_FALSE(repository->currentUser());
}

// The account comes from a token that names apple.com as its provider. Unlike the password account
// in the test before, its deletion fails inside the repository: the counter stays 0 and the user
// remains signed in.
TEST_F(AuthRepositoryTest, AppleLinkedAccountStopsBeforeTheServiceIsCalled) {
    test::CustomToken token(QStringLiteral("apple-uid-2"));
    token.provider = QStringLiteral("apple.com");
    handOffAnswer = [&] { return answer(test::signCustomToken(token)); };
    test::await(repository->signInWithSocial(
        QStringLiteral("apple.com"), [] { return false; }, [](const QString&) {}));
    ASSERT_TRUE(repository->currentUser());

    EXPECT_EQ(test::cloudErrorCode(repository->deleteAccount()),
              QStringLiteral("operation-not-allowed"));
    EXPECT_EQ(deletionCalls, 0);
    EXPECT_TRUE(repository->currentUser());
}

TEST_F(AuthRepositoryTest, AWindowedSignInOfTheBrowserBuildAnswersForGoogleAndApple) {
    // The browser build shows Google's and Apple's own windows; here a
    // custom-token sign-in stands in for what they end in.
    QStringList asked;
    // Captured by reference, so changing it later alters what the same repository's window
    // answers.
    bool personClosesIt = false;
    // The hand-off and the deletion call are left empty, since this test uses neither; the fourth
    // argument supplies the windowed sign-in.
    AuthRepository browser(
        *auth, {}, {},
        [&](QString providerId) -> QCoro::Task<std::optional<cloud::UserCredential>> {
            asked.append(providerId);
            if (personClosesIt)
                co_return std::nullopt;
            test::CustomToken token(QStringLiteral("web-uid-1"));
            token.provider = providerId;
            co_return co_await auth->signInWithCustomToken(test::signCustomToken(token));
        });

    const auto google = test::await(browser.signInWithGoogle());
    ASSERT_TRUE(google && google->user);
    EXPECT_EQ(google->user->uid, QStringLiteral("web-uid-1"));
    const auto apple = test::await(browser.signInWithApple());
    // Google's result is an optional holding a credential, while Apple's is the credential itself.
    // Apple therefore has no empty value to return and must throw when the window is closed.
    ASSERT_TRUE(apple.user);

    // Closing the window: none from Google, Apple's cancellation error.
    personClosesIt = true;
    EXPECT_FALSE(test::await(browser.signInWithGoogle()));
    try {
        test::await(browser.signInWithApple());
        ADD_FAILURE() << "Apple answered a credential";
    } catch (const cloud::CloudException&) {
        ADD_FAILURE() << "Apple's cancellation is not the sign-in service's error";
    } catch (const platform::PlatformException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("canceled"));
    }
    // Closed windows are recorded as well, which gives two requests for each provider in calling
    // order.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("google.com"), QStringLiteral("apple.com"),
                                  QStringLiteral("google.com"), QStringLiteral("apple.com")}));
}

// The repository as the program builds it, with the web clients pointed at
// the web-service stand-in.
class AuthRepositoryWebTest : public ::testing::Test {
protected:
    // The world and the server are members and already exist when this body runs; the key is in
    // place before the test itself starts.
    AuthRepositoryWebTest() { test::useTestCustomTokenKey(); }

    app::WebService web() {
        return app::WebService(&world.auth(), platform::http::HttpClient(), server.baseUrl());
    }

    test::SignInWorld world;
    test::WebServiceStandIn server;
};

TEST_F(AuthRepositoryWebTest, DeleteAccountAsksTheServiceAndSignsOutOnlyOn202) {
    AuthRepository repository(world.auth(), web());
    // Kept because the current user is gone after the deletion, and its uid is still needed to
    // check who sent the request.
    const cloud::UserCredential created =
        test::await(repository.signUp(kEmail, kPassword, QString()));

    // The two replies are used in order, one for each deletion attempt. A 200 is a success in HTTP
    // terms but still counts as a refusal here, and its message becomes the error text.
    server.respond(QStringLiteral("account/delete"),
                   {test::StandInReply::json(200, R"({"message":"Onay ifadesi eksik."})"),
                    test::StandInReply::json(202, "{}")});
    try {
        test::await(repository.deleteAccount());
        ADD_FAILURE() << "a 200 reply was taken as accepted";
    } catch (const app::StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Onay ifadesi eksik."));
    }
    EXPECT_TRUE(repository.currentUser());

    test::await(repository.deleteAccount());
    EXPECT_FALSE(repository.currentUser());
    const QList<test::RecordedRequest> calls = server.requests(QStringLiteral("account/delete"));
    ASSERT_EQ(calls.size(), 2);
    // The second call is the accepted one; it must carry the user's token and the confirmation
    // phrase.
    EXPECT_EQ(calls[1].bearerUid, created.user->uid);
    EXPECT_EQ(calls[1].json().value(QStringLiteral("confirmation")).toString(),
              QString::fromUtf8(build::kAccountDeletePhrase));
}

TEST_F(AuthRepositoryWebTest, SocialSignInRunsTheBrowserHandOffToASignedInAccount) {
    // The program's hand-off client against the stand-in; the browser is a
    // recorder and the stand-in's page approves as soon as it was opened.
    QList<QUrl> opened;
    const app::WebService service = web();
    AuthRepository repository(
        world.auth(),
        [&](QString providerId, AuthRepository::CancellationTest isCancelled,
            AuthRepository::CodeReceiver onCode) {
            // Plays both the browser and the person: it notes the address, then approves the
            // newest hand-off before reporting that the page was opened. The approval is thus
            // already in place when the client goes on to ask for the result.
            auto open = [&](QUrl url) -> QCoro::Task<bool> {
                opened.append(url);
                server.approve(server.handOffs().last().id, QStringLiteral("google-uid-42"));
                co_return true;
            };
            // Finishes at once, so the client's pauses take no real time.
            auto noWait = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
            return app::DesktopAuthService(service, open, {}, noWait)
                .signIn(std::move(providerId), std::move(isCancelled), std::move(onCode));
        },
        [] { return accepted(false); });

    QString shownCode;
    const auto credential = test::await(repository.signInWithSocial(
        QStringLiteral("google.com"), [] { return false; },
        [&](const QString& code) { shownCode = code; }));
    ASSERT_TRUE(credential && credential->user);
    EXPECT_EQ(credential->user->uid, QStringLiteral("google-uid-42"));
    EXPECT_EQ(repository.currentUser()->uid, QStringLiteral("google-uid-42"));
    ASSERT_EQ(server.handOffs().size(), 1);
    // The code shown to the user must be the one the server issued for this hand-off, so that both
    // sides can be compared.
    EXPECT_EQ(shownCode, server.handOffs()[0].code);
    EXPECT_EQ(opened.size(), 1);
}
