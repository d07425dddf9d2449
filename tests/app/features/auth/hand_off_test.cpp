#include <gtest/gtest.h>

#include <QPushButton>
#include <QRegularExpression>
#include <deque>
#include <mutex>

#include "app/app.h"
#include "app/app_routes.h"
#include "app/core/data/auth_repository.h"
#include "app/core/data/desktop_auth_service.h"
#include "app/core/services/providers.h"
#include "app/core/web/web_service.h"
#include "app/features/auth/application/auth_providers.h"
#include "app/features/auth/presentation/auth_screen.h"
#include "app/features/auth/presentation/desktop_auth_screen.h"
#include "platform/async/completer.h"
#include "platform/firestore/firestore.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "plugins/url_launcher/url_opener.h"
#include "tests/app/features/auth/screen_driver.h"
#include "tests/support/app_world.h"
#include "tests/support/custom_token.h"
#include "tests/support/debug_log.h"

using namespace dorvane;
using namespace dorvane::app;
using test::click;

namespace {

const QString kQuickSignInFailed = QStringLiteral(
    "Hızlı giriş tamamlanamadı. E-posta ile giriş yapabilir veya tekrar deneyebilirsiniz.");
const QString kGoogleUid = QStringLiteral("google-derya");

// The hand-off's 2 s waits and its clock, moved by the test: a wait ends
// when the test releases it, and the clock moves by the time waited.
struct PollTime {
    // Stands still unless a test adds to it or a wait is released, so the real time a test takes
    // never counts towards the hand-off's limit.
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    // Oldest first: wait pushes at the back and releaseWait takes from the front.
    std::deque<platform::Completer<void>> waiting;
    // Counts the waits begun over the whole test and never goes down. After a release, waiting may
    // be empty both before and after the hand-off has gone on; a higher count here is what tells a
    // new wait from the old one.
    int started = 0;
};

// The custom tokens the stand-in handed out (it makes them on its thread).
struct IssuedTokens {
    std::mutex mutex;
    QStringList tokens;
};

}  // namespace

class HandOffTest : public ::testing::Test {
protected:
    // messenger is built from world, which works because world is declared before it and members
    // are initialised in the order of their declaration. pollTime and issued are declared earlier
    // still, so the body can hand them out.
    HandOffTest() : messenger(world.signIn().engine().messenger()) {
        test::useTestCustomTokenKey();
        // Records the address instead of opening it and answers before returning. browserOpens is
        // read at each call, so a test can change the answer between two attempts.
        plugins::setUrlOpener([this](const QUrl& url, plugins::UrlOpenerDone done) {
            launched.append(url);
            done(browserOpens);
        });
        world.webService().trustIdTokensOf(world.dataDir());
        // The maker holds its own reference to the token list rather than this, so the list lives
        // as long as the maker does. The signed token is both kept here and returned, which lets a
        // test search the debug output for the very string the desktop received.
        world.webService().setCustomTokenMaker([issued = issued](const test::HandOff& handOff) {
            test::CustomToken token(handOff.approvedUid.value_or(QString()));
            token.provider = handOff.provider;
            token.email = QStringLiteral("derya@example.com");
            const QString signed_ = test::signCustomToken(token);
            std::lock_guard lock(issued->mutex);
            issued->tokens.append(signed_);
            return signed_;
        });
    }
    // The program is stopped while the opener is still in place; the opener is then replaced
    // because it captures this and would otherwise point to a destroyed fixture in the next test.
    ~HandOffTest() override {
        world.stop();
        plugins::setUrlOpener({});
    }

    // The program's repository with this test's clock and waits.
    platform::Override desktopHandOff() {
        cloud::FirebaseAuth* auth = &world.auth();
        const WebService web(auth, platform::http::HttpClient(), world.webService().baseUrl());
        // A copy of the shared pointer, so the clock and the waits do not depend on the fixture
        // for their state.
        std::shared_ptr<PollTime> time = pollTime;
        auto clock = [time] { return time->now; };
        auto wait = [time](std::chrono::milliseconds duration) -> QCoro::Task<void> {
            // The completer is queued and its future taken in one step, before the coroutine
            // suspends. The queue holds a copy, so releaseWait relies on a completed copy ending
            // the future taken from the original.
            platform::Future<void> released = [&] {
                platform::Completer<void> completer;
                time->waiting.push_back(completer);
                ++time->started;
                return completer.future();
            }();
            co_await released;
            // Runs after the release, so the hand-off finds the clock already moved when it goes
            // on. A wait of 2 s begun at 1 h 0 s ends at 1 h 2 s, however long the test really
            // took.
            time->now += duration;
        };
        // Every attempt builds its own service from the captured copies, but all of them share one
        // PollTime. That is why the counts go on from one attempt to the next.
        AuthRepository::DesktopHandOff handOff =
            [web, clock, wait](QString providerId, AuthRepository::CancellationTest isCancelled,
                               AuthRepository::CodeReceiver onCode) {
                return DesktopAuthService(web, {}, clock, wait)
                    .signIn(std::move(providerId), std::move(isCancelled), std::move(onCode));
            };
        // Uses the world's own auth object, so a finished hand-off shows up in world.auth() and in
        // the router that depends on it.
        return authRepositoryProvider.overrideWithValue(
            std::make_shared<AuthRepository>(*auth, handOff, AuthRepository::AccountDeletion()));
    }

    // Ends the oldest wait of the hand-off.
    void releaseWait() {
        // The hand-off reaches its wait asynchronously, so this first waits for one to appear. A
        // failed assertion leaves this helper only; the calling test goes on.
        ASSERT_TRUE(test::waitUntil([&] { return !pollTime->waiting.empty(); }))
            << "the hand-off is not waiting";
        // Copied and removed before it is completed: completing may let the hand-off go on and
        // queue its next wait, and that one must not be mistaken for this one.
        platform::Completer<void> next = pollTime->waiting.front();
        pollTime->waiting.pop_front();
        next.complete();
    }

    // Looked up anew at each call, because a screen that was left is deleted and a kept pointer
    // would dangle.
    AuthScreen* screen() { return world.waitFor<AuthScreen>(QStringLiteral("AuthScreen")); }

    // Google's button pressed; answers the code once the screen shows it.
    QString startGoogle() {
        // The code appears after the start request is answered, hence the wait. If none is shown
        // the test is marked failed and the answer is an empty string or whatever the label holds.
        click(screen(), QStringLiteral("auth-google"));
        EXPECT_TRUE(test::waitUntil([&] { return screen()->handOffCode().has_value(); }))
            << "no code shown";
        return test::labelText(screen(), QStringLiteral("desktop-auth-code"));
    }

    // Counts the requests of the whole test, so a test with several attempts compares with a
    // running total.
    int polls() const { return world.webService().count(QStringLiteral("auth/desktop/poll")); }

    // A Google account of the desktop's store with its company, as a
    // returning user has it.
    void returningGoogleUser() {
        // The uid is the one the browser signs in with later, so the hand-off ends in an account
        // that already has a company and can go straight to the dashboard. The organisation is
        // created while this user is signed in, and the sign-out comes last so that the program
        // starts at the login page.
        test::CustomToken token(kGoogleUid);
        token.provider = QStringLiteral("google.com");
        token.email = QStringLiteral("derya@example.com");
        test::await(world.auth().signInWithCustomToken(test::signCustomToken(token)));
        OrganizationRepository::NewOrganization details;
        details.userId = kGoogleUid;
        details.name = QStringLiteral("Kaya Elektrik");
        details.contactName = QStringLiteral("Derya Kaya");
        details.countryCode = QStringLiteral("TR");
        details.currency = QStringLiteral("TRY");
        world.createOrganization(details);
        test::await(world.auth().signOut());
    }

    // Nothing of a secret in the debug output.
    void expectNoSecretIn(const QStringList& lines, const QStringList& secrets) {
        for (const QString& secret : secrets) {
            // Every string contains the empty one, so an empty secret would match each line and
            // blame the output for a value the test failed to collect.
            ASSERT_FALSE(secret.isEmpty());
            for (const QString& line : lines)
                EXPECT_FALSE(line.contains(secret)) << "a secret in: " << line.toStdString();
        }
    }

    std::shared_ptr<PollTime> pollTime = std::make_shared<PollTime>();
    std::shared_ptr<IssuedTokens> issued = std::make_shared<IssuedTokens>();
    // Must stay above messenger, whose constructor argument comes from it.
    test::AppWorld world;
    test::DefaultMessengerScope messenger;
    QList<QUrl> launched;
    bool browserOpens = true;
};

// The whole hand-off: the desktop starts it, a second sign-in client in its
// own folder plays the browser, opens the approval page at the launched
// address's route, signs in with Google there and approves with the code
// typed in lower case; the desktop's next poll signs it in.
TEST_F(HandOffTest, TheBrowserApprovesWithTheShownCodeAndTheDesktopReachesTheDashboard) {
    // Done before the capture begins, so the lines searched at the end come from the hand-off and
    // not from this preparation.
    returningGoogleUser();
    test::DebugLogCapture log;
    world.start(QStringLiteral("/login"), {desktopHandOff()});
    const QString code = startGoogle();
    // Eight upper-case hexadecimal digits and nothing else: "0A1B2C3D" passes, "0a1b2c3d" does
    // not. \z, unlike $, also refuses a line break at the end.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A[0-9A-F]{8}\\z")).match(code).hasMatch())
        << code.toStdString();
    // While the hand-off waits, a second start is blocked but the way out stays open.
    EXPECT_TRUE(screen()->isBusy());
    EXPECT_FALSE(test::child<QPushButton>(screen(), QStringLiteral("auth-google"))->isEnabled());
    EXPECT_TRUE(
        test::child<QPushButton>(screen(), QStringLiteral("auth-cancel-hand-off"))->isEnabled());
    // The address is expected to have been launched by the time the first wait begins, so this
    // wait comes before the check of launched.
    ASSERT_TRUE(test::waitUntil([&] { return pollTime->started == 1; }));
    ASSERT_EQ(launched.size(), 1);

    // Declared outside the block because the browser is gone when the debug output is searched.
    QString idToken;
    {
        // The browser: its own data folder, engine and sign-in client.
        test::SignInWorld browser;
        cloud::FirebaseFirestore browserDb(browser.engine().messenger());
        // The approval carries an ID token of the browser's client, which keeps its accounts in
        // another folder than the desktop's, so the service has to accept that folder too.
        world.webService().trustIdTokensOf(browser.dataDir());
        cloud::FirebaseAuth* browserAuth = &browser.auth();
        // Google's own window, which the browser shows, ends in this account.
        auto googleWindow =
            [browserAuth](QString providerId) -> QCoro::Task<std::optional<cloud::UserCredential>> {
            test::CustomToken token(kGoogleUid);
            token.provider = providerId;
            token.email = QStringLiteral("derya@example.com");
            co_return co_await browserAuth->signInWithCustomToken(test::signCustomToken(token));
        };
        const QString base = world.webService().baseUrl();
        // The browser's program gets its own database and auth but the same web service address;
        // that service is the one thing through which the two programs meet. Its repository has an
        // empty desktop hand-off and signs in through googleWindow instead.
        std::vector<platform::Override> overrides{
            firestoreProvider.overrideWithValue(&browserDb),
            firebaseAuthProvider.overrideWithValue(browserAuth),
            authRepositoryProvider.overrideWithValue(
                std::make_shared<AuthRepository>(*browserAuth, AuthRepository::DesktopHandOff(),
                                                 AuthRepository::AccountDeletion(), googleWindow)),
            desktopAuthServiceProvider.overrideWithValue(
                DesktopAuthServiceFactory([browserAuth, base] {
                    return DesktopAuthService(
                        WebService(browserAuth, platform::http::HttpClient(), base));
                })),
        };
        // Declared before the app that points to it, and after the engine's objects, so the block
        // tears down the app first, then the router, then the client.
        platform::Router browserRouter(appRouterConfig());
        DorvaneApp browserApp(std::make_unique<platform::ProviderContainer>(std::move(overrides)),
                              &browserRouter);
        browserApp.resize(1000, 720);
        browserApp.show();
        ASSERT_TRUE(test::waitUntil([&] { return browserApp.isSettled(); }));

        // The route travels in the fragment, as in "#/desktop-auth?id=...". It is passed on fully
        // encoded so that escaped characters in the query reach the router as they were launched.
        const QUrl address = launched[0];
        ASSERT_TRUE(address.fragment().startsWith(QStringLiteral("/desktop-auth?id=")));
        browserRouter.go(address.fragment(QUrl::FullyEncoded));
        // Lets the router build the page before currentPage is read.
        QCoreApplication::processEvents();
        auto* page = qobject_cast<DesktopAuthScreen*>(browserRouter.view()->currentPage());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(world.webService().handOffs().size(), 1);
        EXPECT_EQ(page->requestId(), world.webService().handOffs()[0].id);
        EXPECT_EQ(page->provider(), QStringLiteral("google.com"));
        ASSERT_TRUE(page->isLinkValid());

        test::typeInto(page, QStringLiteral("desktop-auth-code-input"), code.toLower());
        click(page, QStringLiteral("desktop-auth-approve"));
        ASSERT_TRUE(test::waitUntil([&] { return page->isApproved(); }))
            << page->shownError().toStdString();
        EXPECT_EQ(test::labelText(page, QStringLiteral("desktop-auth-headline")),
                  QStringLiteral("Bağlantı onaylandı. Dorvane uygulamasına dönebilirsiniz."));
        EXPECT_FALSE(test::child<QWidget>(page, QStringLiteral("desktop-auth-form"))->isVisible());

        const auto approvals = world.webService().requests(QStringLiteral("auth/desktop/approve"));
        ASSERT_EQ(approvals.size(), 1);
        // Typed in lower case, sent as shown: the page has to restore the upper case before it
        // posts the code.
        EXPECT_EQ(approvals[0].json().value(QStringLiteral("code")).toString(), code);
        EXPECT_EQ(approvals[0].bearerUid, kGoogleUid);
        // Cuts off "Bearer ", seven characters, so "Bearer abc" leaves "abc".
        idToken = QString::fromLatin1(approvals[0].header("Authorization").mid(7));

        // The desktop's next poll collects the token.
        releaseWait();
        ASSERT_TRUE(test::waitUntil(
            [&] { return world.router().location() == QLatin1String("/dashboard"); }));
    }
    ASSERT_TRUE(world.auth().currentUser());
    EXPECT_EQ(world.auth().currentUser()->uid, kGoogleUid);
    EXPECT_NE(world.waitFor(QStringLiteral("AppLockGate")), nullptr);
    // One wait was released, so one poll was made, and it collected the token at the first try.
    EXPECT_EQ(polls(), 1);
    EXPECT_TRUE(world.webService().handOffs()[0].collected);

    // Neither the verifier, the custom token, the ID token nor the typed
    // code reached the debug output.
    const QStringList secrets{world.webService()
                                  .requests(QStringLiteral("auth/desktop/poll"))[0]
                                  .json()
                                  .value(QStringLiteral("verifier"))
                                  .toString(),
                              issued->tokens.value(0), idToken, code, code.toLower()};
    expectNoSecretIn(log.lines(), secrets);
}

TEST_F(HandOffTest, CancellingOrLeavingTheScreenEndsTheWaitWithoutAnotherPoll) {
    world.start(QStringLiteral("/login"), {desktopHandOff()});

    // "Girişi iptal et": the wait ends at its next check, silently.
    startGoogle();
    ASSERT_TRUE(test::waitUntil([&] { return pollTime->started == 1; }));
    click(screen(), QStringLiteral("auth-cancel-hand-off"));
    EXPECT_TRUE(screen()->isBusy()) << "busy until the hand-off checks";
    releaseWait();
    ASSERT_TRUE(test::waitUntil([&] { return !screen()->isBusy(); }));
    EXPECT_FALSE(screen()->handOffCode());
    EXPECT_FALSE(test::child<QWidget>(screen(), QStringLiteral("auth-hand-off"))->isVisible());
    EXPECT_EQ(test::currentSnackBar(screen()), nullptr);
    // The cancellation is looked at after the wait but before the poll: releasing led to neither a
    // request nor a second wait.
    EXPECT_EQ(polls(), 0);
    EXPECT_EQ(pollTime->started, 1);

    // A new attempt is not cancelled by the last one's flag; leaving the
    // screen while it waits stops it.
    startGoogle();
    // The count goes on from the first attempt, so this attempt's first wait is number 2.
    ASSERT_TRUE(test::waitUntil([&] { return pollTime->started == 2; }));
    releaseWait();
    // The request is not approved yet, so the poll brings no token and the hand-off goes back to
    // waiting, now for the third time.
    ASSERT_TRUE(test::waitUntil([&] { return polls() == 1 && pollTime->started == 3; }));
    // Turns null when the screen is deleted, which shows that the page is really gone before the
    // wait is released.
    QPointer<AuthScreen> leaving = screen();
    world.go(QStringLiteral("/privacy"));
    // The page left goes as the event loop would delete it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(test::waitUntil([&] { return leaving.isNull(); }));
    // The third wait outlived the screen. Ending it now makes the hand-off go on without its
    // screen, where it must stop before polling again.
    releaseWait();
    // An absence cannot be waited for, so the pending events are run once before the counts are
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(polls(), 1);
    EXPECT_EQ(pollTime->started, 3);
    EXPECT_TRUE(pollTime->waiting.empty());
    EXPECT_FALSE(world.auth().currentUser());
}

TEST_F(HandOffTest, AFailedHandOffShowsOneMessageAndEndsTheWait) {
    test::DebugLogCapture log;
    world.start(QStringLiteral("/login"), {desktopHandOff()});
    // The cases share one program and one screen. arrange runs before the click and sets up the
    // failure; drive runs after it, for the case that needs time to pass.
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> drive;
    } cases[] = {
        {"the browser cannot be opened", [&] { browserOpens = false; }, [] {}},
        {"start answers 500",
         [&] {
             world.webService().respond(QStringLiteral("auth/desktop/start"),
                                        test::StandInReply::json(500, R"({"message":"boom"})"));
         },
         [] {}},
        {"nobody approves in 300 s", [] {},
         [&] {
             ASSERT_TRUE(test::waitUntil([&] { return !pollTime->waiting.empty(); }));
             // The release adds its own 2 s, so the hand-off goes on 302 s after it began to wait,
             // beyond the limit of 300 s.
             pollTime->now += std::chrono::seconds(300);
             releaseWait();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        browserOpens = true;
        // An empty list takes back the 500 of the case before; the time limit case needs a start
        // that succeeds.
        world.webService().respond(QStringLiteral("auth/desktop/start"),
                                   QList<test::StandInReply>{});
        // The cases expect the same text, so a bar left from the last one would satisfy the wait
        // below too early.
        test::clearSnackBars(screen());
        c.arrange();
        click(screen(), QStringLiteral("auth-google"));
        c.drive();
        test::waitForSnackBar(screen(), kQuickSignInFailed);
        EXPECT_TRUE(test::waitUntil([&] { return !screen()->isBusy(); }));
        EXPECT_FALSE(screen()->handOffCode());
        EXPECT_TRUE(test::child<QPushButton>(screen(), QStringLiteral("auth-google"))->isEnabled());
    }
    EXPECT_FALSE(world.auth().currentUser());
    // The limit case polled once before the time was up.
    EXPECT_EQ(polls(), 1);
    // The count above guarantees one poll, and so one verifier; with an empty list the search
    // would pass without looking at anything.
    QStringList verifiers;
    for (const auto& poll : world.webService().requests(QStringLiteral("auth/desktop/poll")))
        verifiers << poll.json().value(QStringLiteral("verifier")).toString();
    expectNoSecretIn(log.lines(), verifiers);
}

// Takes pictures without comparing them. The cancel and the release at the end let the hand-off
// finish before the fixture stops the program.
TEST_F(HandOffTest, WritesScreenshotsOfTheWaitingCodeInLightAndDark) {
    world.start(QStringLiteral("/login"), {desktopHandOff()});
    startGoogle();
    world.screenshots(QStringLiteral("auth-hand-off-code"));
    click(screen(), QStringLiteral("auth-cancel-hand-off"));
    releaseWait();
    EXPECT_TRUE(test::waitUntil([&] { return !screen()->isBusy(); }));
}
