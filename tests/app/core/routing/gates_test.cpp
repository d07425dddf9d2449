/*
 * Runs the app root with its real routes against a test world and checks which gate outcome the
 * user's state leads to, from the splash through onboarding, sign-in, verification and company
 * set-up to the content. A fixture test calls start() first, since that builds the router, the
 * provider container and the window; until then they are null. Helpers then change the account,
 * the preferences or the stored organisation, and the gate follows through its providers, so
 * results are polled for instead of read at once. The app holds plain pointers to the router, the
 * store and the sign-in object, which therefore have to outlive it. One further test checks the
 * verification rule by itself, without an app.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "app/app_routes.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"
#include "app/core/routing/app_gate.h"
#include "app/core/routing/is_effectively_verified.h"
#include "app/core/routing/placeholder_screen.h"
#include "app/core/routing/tenant_guard.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_typography.h"
#include "app/features/auth/presentation/auth_screen.h"
#include "app/features/auth/presentation/desktop_auth_screen.h"
#include "app/features/legal/presentation/legal_screen.h"
#include "app/features/lock/presentation/app_lock_gate.h"
#include "platform/async/completer.h"
#include "platform/firestore/firestore.h"
#include "platform/router/navigation_shell.h"
#include "platform/router/router.h"
#include "platform/state/provider_container.h"
#include "platform/system/platform_brightness.h"
#include "tests/support/auth_outbox.h"
#include "tests/support/custom_token.h"
#include "tests/support/sign_in_world.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Shared by signUp() and the later sign-in with the same account, so the two have to match.
const QString kPassword = QStringLiteral("gizli-sifre-1");

// Preferences that cannot be read.
class UnreadablePreferences : public PreferencesController {
public:
    QCoro::Task<AppPreferences> build(platform::Ref) override {
        throw std::runtime_error("The preferences file cannot be read.");
        // Not reached, but the co_return makes this function a coroutine. Without it the exception
        // would leave the call to build() itself instead of arriving through the returned task, as
        // a failed load does.
        co_return AppPreferences();
    }
};

// Preferences whose loading the test finishes.
class HeldPreferences : public PreferencesController {
public:
    // Static because the override's factory creates the controller without arguments. build()
    // dereferences it unchecked, so a test sets it before start() and keeps the completer alive
    // while the load is pending.
    static inline platform::Completer<AppPreferences>* release = nullptr;
    QCoro::Task<AppPreferences> build(platform::Ref) override {
        co_return co_await release->future();
    }
};

// What a route gave its screen, in the words of the table below.
QString routeDetail(QWidget* page) {
    // The screen types that are built are asked directly; any other page falls through to the
    // label of a placeholder. The page must not be null, since the fallback dereferences it.
    if (auto* auth = qobject_cast<AuthScreen*>(page))
        return auth->isRegisterMode() ? QStringLiteral("Registration mode")
                                      : QStringLiteral("Sign-in mode");
    if (auto* desktop = qobject_cast<DesktopAuthScreen*>(page)) {
        return QStringLiteral("Request id: \"%1\", provider: \"%2\"")
            .arg(desktop->requestId(), desktop->provider());
    }
    if (auto* legal = qobject_cast<LegalScreen*>(page)) {
        return legal->document() == LegalDocument::privacy ? QStringLiteral("Document: privacy")
                                                           : QStringLiteral("Document: terms");
    }
    auto* detail = page->findChild<QLabel*>(QStringLiteral("placeholder-detail"));
    return detail ? detail->text() : QStringLiteral("(no detail)");
}

// Turns an outcome into text for failure messages only; no test compares these strings.
const char* outcomeName(GateOutcome outcome) {
    switch (outcome) {
        case GateOutcome::None:
            return "None";
        case GateOutcome::Splash:
            return "Splash";
        case GateOutcome::Onboarding:
            return "Onboarding";
        case GateOutcome::SignIn:
            return "SignIn";
        case GateOutcome::Verification:
            return "Verification";
        case GateOutcome::CompanySetup:
            return "CompanySetup";
        case GateOutcome::Content:
            return "Content";
    }
    // Reached only by a value outside the listed enumerators.
    return "?";
}

}  // namespace

// The app root with the app's routes over the real providers: the sign-in
// plugin and the document store in a temporary folder, through a real
// messenger.
class GateTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Both settings are static, so they stay in
    // force for the tests that follow in the same process.
    static void SetUpTestSuite() {
        AppTypography::loadFonts(test::binDir() + QStringLiteral("/data/assets"));
        AppPageTransitionsBuilder::setAnimationsEnabled(false);
    }

    // The store talks through the world's messenger, so the world comes first. The app is not
    // built here, which lets a test pass its own overrides to start().
    void SetUp() override {
        world = std::make_unique<test::SignInWorld>();
        db = std::make_unique<cloud::FirebaseFirestore>(world->engine().messenger());
    }

    // Users go before what they use: the app points at the router and, through its overrides, at
    // the store and the sign-in object, and the store uses the world's messenger. Resetting a
    // pointer that a test has already reset does nothing.
    void TearDown() override {
        app.reset();
        router.reset();
        db.reset();
        world.reset();
        // The override sits in a process-wide instance; left set, a dark theme would carry over
        // into the next test.
        platform::PlatformBrightness::instance().setOverride(std::nullopt);
    }

    // Takes extra overrides by value so they can be moved into the list, after the two that bind
    // the store and the sign-in object to this test's world.
    void start(std::vector<platform::Override> more = {}) {
        std::vector<platform::Override> overrides{
            firestoreProvider.overrideWithValue(db.get()),
            firebaseAuthProvider.overrideWithValue(&world->auth())};
        for (auto& o : more)
            overrides.push_back(std::move(o));
        // The assignment destroys an earlier router at once, while an earlier app would still
        // point at it. A second start() in one test therefore needs app.reset() first, as the
        // screenshot test does.
        router = std::make_unique<platform::Router>(appRouterConfig());
        app = std::make_unique<DorvaneApp>(
            std::make_unique<platform::ProviderContainer>(std::move(overrides)), router.get());
        app->resize(1280, 720);
        app->show();
    }

    platform::ProviderContainer& container() { return app->container(); }

    // The gate of the page shown now: the page itself ("/"), or the guard
    // in front of the page's screen.
    GateView* gate() {
        // Null when there is no page or the page has no gate, as on public routes. The page is
        // looked up on every call because navigation replaces it, so a returned pointer should not
        // be kept across a route change.
        QWidget* page = router->view()->currentPage();
        if (auto* own = qobject_cast<GateView*>(page))
            return own;
        return page ? page->findChild<GateView*>() : nullptr;
    }

    // Goes to `location` and waits until its gate has decided on `expected`.
    void expectAt(const QString& location, GateOutcome expected) {
        router->go(location);
        // The outcome depends on providers that load asynchronously, so it is polled, and gate()
        // is asked again on each turn. A miss is recorded without ending the test.
        const bool reached =
            test::waitUntil([&] { return gate() && gate()->outcome() == expected; });
        EXPECT_TRUE(reached) << location.toStdString() << ": expected " << outcomeName(expected)
                             << ", shows " << (gate() ? outcomeName(gate()->outcome()) : "no gate");
        // The content stands behind the app lock, which shows its splash
        // until the lock settings are read.
        if (reached && expected == GateOutcome::Content) {
            // Runs only once the outcome was reached, which is what makes the unchecked gate()
            // valid here. The view is cast anew on each poll, so a view replaced meanwhile is
            // picked up.
            EXPECT_TRUE(test::waitUntil([&] {
                auto* lock = qobject_cast<AppLockGate*>(gate()->currentView());
                return lock && lock->view() == AppLockGate::View::content;
            })) << location.toStdString();
        }
        // The route does not change; the gate reacts in place.
        EXPECT_EQ(router->location(), location);
    }

    QString shownScreen() {
        // Names the innermost screen by trying, in order, the view itself as a placeholder, a
        // visible placeholder inside it, a visible widget whose name ends in "Screen", and last
        // the view's own name. On the signed-in "/" the view is "AppLockGate", yet the result is
        // "DashboardScreen", found inside it. An empty string means no gate or no view yet.
        GateView* g = gate();
        if (!g || !g->currentView())
            return QString();
        // The content's screen sits inside the lock (and the shell).
        QWidget* view = g->currentView();
        if (auto* own = qobject_cast<PlaceholderScreen*>(view))
            return own->screenName();
        for (PlaceholderScreen* screen : view->findChildren<PlaceholderScreen*>()) {
            // Asks whether the widget is hidden anywhere between itself and the view, so screens
            // that the shell keeps but does not show are passed over, whatever the state of the
            // window above.
            if (screen->isVisibleTo(view))
                return screen->screenName();
        }
        // A screen that is built is named by its object name.
        for (QWidget* screen : view->findChildren<QWidget*>()) {
            if (screen->objectName().endsWith(QLatin1String("Screen")) && screen->isVisibleTo(view))
                return screen->objectName();
        }
        // findChildren does not return the view itself, so a view that is the screen, or the
        // splash, gets its name here.
        return view->objectName();
    }

    // The assertion returns from this helper only, not from the test that called it; the failure
    // then also shows up in the caller's next expectation.
    void completeOnboarding() {
        // Offered by the onboarding screen, which shows once they are loaded.
        ASSERT_TRUE(
            test::waitUntil([&] { return container().read(preferencesProvider).hasValue(); }));
        test::await(container().notifier(preferencesProvider).completeOnboarding());
    }

    // Leaves the new account signed in with its address unverified, which is the state that leads
    // to the verification outcome.
    QString signUp(const QString& email) {
        const auto credential =
            test::await(world->auth().createUserWithEmailAndPassword(email, kPassword));
        return credential.user->uid;
    }

    void verifyEmail() {
        // Acts on the signed-in user, so signUp() or another sign-in has to come first. The newest
        // mail is taken from the end of the outbox, and its link is opened over HTTP as a browser
        // would.
        test::await(world->auth().sendEmailVerification());
        const auto mails = test::readOutbox();
        ASSERT_FALSE(mails.isEmpty());
        ASSERT_EQ(test::httpGet(mails.last().link).status, 200);
        // Opening the link changes the account on the server side only; the reload brings the new
        // flag into the user object the app looks at.
        test::await(world->auth().reload());
    }

    QString signInWithGoogle(const QString& uid,
                             const QString& email = QStringLiteral("derya@example.com")) {
        // The test key has to be in place before the token is signed below.
        test::useTestCustomTokenKey();
        test::CustomToken token(uid);
        // The provider in the token makes this count as a Google account without any real Google
        // sign-in. The account's own emailVerified stays false. Calling again with the same uid
        // returns to the same account, so an organisation made for it is found again.
        token.email = email;
        token.name = QStringLiteral("Derya Kaya");
        token.provider = QStringLiteral("google.com");
        const auto credential =
            test::await(world->auth().signInWithCustomToken(test::signCustomToken(token)));
        return credential.user->uid;
    }

    // The organisation, its owner's membership and the user's pointer to it,
    // as creating an organisation writes them.
    void createOrganization(const QString& uid, const QString& orgId) {
        // The three documents are committed together, so a listener cannot see the user's pointer
        // before the organisation and the membership exist.
        auto batch = db->batch();
        batch.set(db->doc(QStringLiteral("organizations/") + orgId),
                  QCborMap{{QStringLiteral("name"), QStringLiteral("Acar Tesisat")},
                           {QStringLiteral("ownerId"), uid}});
        // The membership id joins both ids: organisation "org-google" and user "google-uid-1" give
        // "memberships/org-google_google-uid-1".
        batch.set(db->doc(QStringLiteral("memberships/%1_%2").arg(orgId, uid)),
                  QCborMap{{QStringLiteral("organizationId"), orgId},
                           {QStringLiteral("userId"), uid},
                           {QStringLiteral("role"), QStringLiteral("owner")},
                           {QStringLiteral("status"), QStringLiteral("active")}});
        batch.set(db->doc(QStringLiteral("users/") + uid),
                  QCborMap{{QStringLiteral("activeOrganizationId"), orgId}},
                  cloud::SetOptions{true});
        test::await(batch.commit());
        // As company set-up does: the organisation is followed anew.
        container().invalidate(organizationProvider);
    }

    // Declared in order of dependence. Members are destroyed in reverse, so even without TearDown
    // the app would go before the router, the store and the world.
    std::unique_ptr<test::SignInWorld> world;
    std::unique_ptr<cloud::FirebaseFirestore> db;
    std::unique_ptr<platform::Router> router;
    std::unique_ptr<DorvaneApp> app;
};

// One and the same signed-out state gives two answers: "/" asks for onboarding first, while the
// guarded paths go straight to sign-in. Once onboarding is complete, both agree.
TEST_F(GateTest, SignedOutAFirstStartSeesOnboardingThenSignInWhileGuardsAlwaysShowSignIn) {
    start();
    expectAt(QStringLiteral("/"), GateOutcome::Onboarding);
    EXPECT_EQ(shownScreen(), "OnboardingScreen");
    // The guards never send a signed-out user to the introduction.
    for (const char* guarded :
         {"/quotes/new", "/dashboard", "/company", "/price-reminders", "/settings"}) {
        expectAt(QString::fromLatin1(guarded), GateOutcome::SignIn);
        EXPECT_EQ(shownScreen(), "AuthScreen");
    }
    completeOnboarding();
    expectAt(QStringLiteral("/"), GateOutcome::SignIn);
    EXPECT_EQ(shownScreen(), "AuthScreen");
}

TEST_F(GateTest, OnboardingDoneChangesWhatTheOpenGateShowsWithoutARestart) {
    start();
    expectAt(QStringLiteral("/"), GateOutcome::Onboarding);
    completeOnboarding();
    // There is no navigation between the two checks, so the change can only come from the open
    // gate following the preferences.
    EXPECT_TRUE(test::waitUntil([&] { return gate()->outcome() == GateOutcome::SignIn; }));
}

TEST_F(GateTest, PreferencesThatFailToLoadLeadSignedOutUsersToSignIn) {
    // A failed load counts as settled: the gate neither waits at the splash nor offers onboarding,
    // although nothing says that onboarding was done.
    start({preferencesProvider.overrideWith(
        [] { return std::make_unique<UnreadablePreferences>(); })});
    expectAt(QStringLiteral("/"), GateOutcome::SignIn);
    // The root keeps the desktop's look meanwhile.
    EXPECT_EQ(app->themeMode(), ThemeMode::System);
    // No brightness override is set here, so this relies on the platform reporting light.
    EXPECT_EQ(app->brightness(), Brightness::Light);
}

TEST_F(GateTest, PreferencesStillLoadingShowTheSplashUntilTheyArrive) {
    platform::Completer<AppPreferences> release;
    // Set before start(), because building the preferences reads the pointer.
    HeldPreferences::release = &release;
    start({preferencesProvider.overrideWith([] { return std::make_unique<HeldPreferences>(); })});
    expectAt(QStringLiteral("/"), GateOutcome::Splash);
    EXPECT_EQ(gate()->currentView()->objectName(), "Splash");
    AppPreferences done;
    // With this flag set, the arriving value leads past onboarding, so the gate goes from the
    // splash directly to sign-in.
    done.onboardingComplete = true;
    release.complete(done);
    EXPECT_TRUE(test::waitUntil([&] { return gate()->outcome() == GateOutcome::SignIn; }));
    // The completer is a local of this test; clearing the static keeps it from holding the address
    // after the test returns.
    HeldPreferences::release = nullptr;
}

TEST_F(GateTest, AnUnverifiedPasswordUserIsAskedToVerifyOnEveryGuardedRoute) {
    start();
    completeOnboarding();
    signUp(QStringLiteral("ayse@example.com"));
    // Covers the gate of "/" as well as guarded paths, inside and outside the shell, since both
    // kinds have to apply the verification rule.
    for (const char* location : {"/", "/quotes/new", "/dashboard", "/customers", "/company"}) {
        expectAt(QString::fromLatin1(location), GateOutcome::Verification);
        EXPECT_EQ(shownScreen(), "EmailVerificationScreen");
    }
    // Verified: company set-up, since there is no organisation yet.
    verifyEmail();
    expectAt(QStringLiteral("/"), GateOutcome::CompanySetup);
}

TEST_F(GateTest, AGoogleAccountCountsAsVerified) {
    start();
    const QString uid = signInWithGoogle(QStringLiteral("google-uid-1"));
    // Makes sure the flag is still false, so that getting past verification below can only come
    // from the provider. Onboarding was not completed either, which shows that a signed-in user is
    // not held there.
    ASSERT_FALSE(world->auth().currentUser()->emailVerified);
    for (const char* location : {"/", "/quotes/new"}) {
        expectAt(QString::fromLatin1(location), GateOutcome::CompanySetup);
        EXPECT_EQ(shownScreen(), "CompanySetupScreen");
    }
    createOrganization(uid, QStringLiteral("org-google"));
    expectAt(QStringLiteral("/"), GateOutcome::Content);
}

TEST_F(GateTest, AnOrganisationOpensTheShellAndSignOutFromAnywhereShowsSignIn) {
    start();
    completeOnboarding();
    const QString uid = signUp(QStringLiteral("mehmet@example.com"));
    verifyEmail();
    // Before the organisation exists even "/company" answers with the set-up outcome; after it
    // exists the same path gives the content outcome.
    for (const char* location : {"/", "/company", "/quotes/new", "/quotes"}) {
        expectAt(QString::fromLatin1(location), GateOutcome::CompanySetup);
    }
    createOrganization(uid, QStringLiteral("org-1"));

    // "/" shows the dashboard in a shell of its own, behind the lock.
    expectAt(QStringLiteral("/"), GateOutcome::Content);
    QWidget* content = gate()->currentView();
    EXPECT_EQ(content->objectName(), "AppLockGate");
    ASSERT_NE(content->findChild<QWidget*>(QStringLiteral("AppShellBody")), nullptr);
    EXPECT_EQ(shownScreen(), "DashboardScreen");
    // Choosing a destination there goes to its path in the routed shell,
    // once the shell has laid out what the gate just showed.
    auto* destination = content->findChild<QPushButton*>(QStringLiteral("destination-1"));
    ASSERT_NE(destination, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return destination->height() > 0; }));
    // Checks the mapping by position: the button "destination-1" stands for "/quotes". The content
    // pointer belongs to the page at "/" and is not used after this click.
    QTest::mouseClick(destination, Qt::LeftButton);
    EXPECT_TRUE(test::waitUntil([&] { return router->location() == QLatin1String("/quotes"); }));

    // The routed shell, and "/company" behind the lock too.
    expectAt(QStringLiteral("/dashboard"), GateOutcome::Content);
    EXPECT_NE(gate()->currentView()->findChild<platform::NavigationShell*>(), nullptr);
    EXPECT_EQ(shownScreen(), "DashboardScreen");
    expectAt(QStringLiteral("/company"), GateOutcome::Content);
    // The screen name is the same as under the CompanySetup outcome, so it is the outcome checked
    // just before that tells editing an existing company from first set-up.
    EXPECT_EQ(shownScreen(), "CompanySetupScreen");

    // Signing out: each gate turns to sign-in where it stands.
    for (const char* location : {"/quotes", "/quotes/new", "/"}) {
        router->go(QString::fromLatin1(location));
        ASSERT_TRUE(test::waitUntil([&] {
            return gate() && gate()->outcome() == GateOutcome::Content;
        })) << location;
        test::await(world->auth().signOut());
        EXPECT_TRUE(test::waitUntil([&] { return gate()->outcome() == GateOutcome::SignIn; }))
            << location;
        EXPECT_EQ(router->location(), QString::fromLatin1(location));
        EXPECT_EQ(shownScreen(), "AuthScreen") << location;
        // Signs back in for the next round. The organisation is already stored, so the next
        // location reaches the content without set-up.
        test::await(world->auth().signInWithEmailAndPassword(QStringLiteral("mehmet@example.com"),
                                                             kPassword));
    }
}

TEST_F(GateTest, TheGuardDropsTheScreenWhenTheUserLeavesAndBuildsItAnewForTheNext) {
    start();
    const QString uid = signInWithGoogle(QStringLiteral("google-uid-2"));
    createOrganization(uid, QStringLiteral("org-2"));
    expectAt(QStringLiteral("/quotes/new"), GateOutcome::Content);
    const QString screen = QStringLiteral("QuoteEditorScreen");
    // A QPointer turns null when its widget is deleted, so the wait below proves that the editor
    // is destroyed and not merely hidden with the previous user's input.
    QPointer<QWidget> editor = gate()->currentView()->findChild<QWidget*>(screen);
    ASSERT_TRUE(editor);
    test::await(world->auth().signOut());
    EXPECT_TRUE(test::waitUntil([&] { return editor.isNull(); }));
    // The same account returns and the route was not touched, so the guard has to build a new
    // editor by itself.
    signInWithGoogle(QStringLiteral("google-uid-2"));
    EXPECT_TRUE(test::waitUntil([&] { return gate()->outcome() == GateOutcome::Content; }));
    EXPECT_NE(gate()->currentView()->findChild<QWidget*>(screen), nullptr);
}

TEST_F(GateTest, AnotherAccountSignedInWithoutASignOutGetsItsOwnScreen) {
    start();
    // Waits until the provider, not just the sign-in call, reports this user. It tells apart a
    // state with no value yet, a value that says signed out, and a user with another uid.
    auto signedInAs = [&](const QString& uid) {
        return test::waitUntil([&] {
            const auto state = container().read(authStateProvider);
            const auto& user = state.valueOrNull();
            return user && user->has_value() && (*user)->uid == uid;
        });
    };
    // One case for the gate of "/" and one for a guard, each with uids of its own, so no account
    // is carried from one case into the other.
    const struct {
        const char* location;
        const char* first;
        const char* second;
    } cases[] = {{"/", "google-uid-3", "google-uid-4"},
                 {"/quotes/new", "google-uid-5", "google-uid-6"}};
    for (const auto& c : cases) {
        signInWithGoogle(QString::fromLatin1(c.first),
                         QString::fromLatin1(c.first) + QStringLiteral("@example.com"));
        ASSERT_TRUE(signedInAs(QString::fromLatin1(c.first)));
        expectAt(QString::fromLatin1(c.location), GateOutcome::CompanySetup);
        QPointer<QWidget> first = gate()->currentView();
        ASSERT_TRUE(first);
        // The second account replaces the first at once.
        signInWithGoogle(QString::fromLatin1(c.second),
                         QString::fromLatin1(c.second) + QStringLiteral("@example.com"));
        ASSERT_TRUE(signedInAs(QString::fromLatin1(c.second)));
        // The outcome is CompanySetup before and after the switch, so it cannot show that anything
        // changed. Only the deletion of the first account's view does.
        EXPECT_TRUE(test::waitUntil([&] { return first.isNull(); })) << c.location;
        EXPECT_EQ(gate()->outcome(), GateOutcome::CompanySetup) << c.location;
        EXPECT_EQ(shownScreen(), "CompanySetupScreen") << c.location;
    }
}

// Pictures of every outcome in both themes, for review: build/screenshots.
TEST_F(GateTest, WritesAScreenshotOfEachOutcomeInLightAndDark) {
    const QString folder = test::binDir() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool dark : {false, true}) {
        // Set before start(), so the app comes up in the wanted theme.
        platform::PlatformBrightness::instance().setOverride(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        auto shot = [&](const QString& name) {
            // Lets pending layout and paint events run, so that the picture shows the outcome just
            // reached.
            QCoreApplication::processEvents();
            const QImage image = app->grab().toImage();
            EXPECT_TRUE(image.save(folder + QStringLiteral("/gate-%1-%2.png").arg(name, theme)));
            // The page background of the theme fills the corner.
            EXPECT_EQ(QColor(image.pixel(2, image.height() - 3)),
                      dark ? QColor(0x071A15) : QColor(0xF3F8F6))
                << name.toStdString() << " " << theme.toStdString();
        };
        {
            // Preferences that never arrive hold the gate at the splash.
            platform::Completer<AppPreferences> release;
            HeldPreferences::release = &release;
            start({preferencesProvider.overrideWith(
                [] { return std::make_unique<HeldPreferences>(); })});
            expectAt(QStringLiteral("/"), GateOutcome::Splash);
            shot(QStringLiteral("splash"));
            // The app goes while the completer is still in scope, because its preferences are
            // still waiting on it.
            app.reset();
            router.reset();
            HeldPreferences::release = nullptr;
        }
        db.reset();
        world.reset();  // its folder setting goes before the next one's
        // A new world for each theme: the steps below begin at onboarding again and sign up the
        // same address a second time, which the previous round's accounts and preferences would
        // prevent.
        world = std::make_unique<test::SignInWorld>();
        db = std::make_unique<cloud::FirebaseFirestore>(world->engine().messenger());
        start();
        ASSERT_EQ(app->brightness(), dark ? Brightness::Dark : Brightness::Light);
        expectAt(QStringLiteral("/"), GateOutcome::Onboarding);
        shot(QStringLiteral("onboarding"));
        completeOnboarding();
        expectAt(QStringLiteral("/"), GateOutcome::SignIn);
        shot(QStringLiteral("sign-in"));
        const QString uid = signUp(QStringLiteral("zeynep@example.com"));
        expectAt(QStringLiteral("/"), GateOutcome::Verification);
        shot(QStringLiteral("verification"));
        verifyEmail();
        expectAt(QStringLiteral("/"), GateOutcome::CompanySetup);
        shot(QStringLiteral("company-setup"));
        createOrganization(uid, QStringLiteral("org-shot"));
        expectAt(QStringLiteral("/"), GateOutcome::Content);
        shot(QStringLiteral("shell"));
        // Both are gone before the next round, whose start() would otherwise replace the router
        // under a living app.
        app.reset();
        router.reset();
    }
}

TEST(IsEffectivelyVerifiedTest, AVerifiedAddressOrAGoogleOrAppleAccountCounts) {
    // Gives every provider the same uid and leaves its remaining fields empty, so only the flag
    // and the provider ids differ between the cases.
    auto user = [](bool verified, QStringList providers) {
        cloud::User u;
        u.uid = QStringLiteral("u1");
        u.emailVerified = verified;
        for (const QString& p : providers)
            u.providerData.append(cloud::UserInfo{p, u.uid, {}, {}});
        return u;
    };
    const struct {
        bool verified;
        QStringList providers;
        bool expected;
    } cases[] = {
        {true, {QStringLiteral("password")}, true},
        {false, {QStringLiteral("password")}, false},
        {false, {QStringLiteral("google.com")}, true},
        {false, {QStringLiteral("custom"), QStringLiteral("apple.com")}, true},
        {false, {QStringLiteral("custom")}, false},
        {false, {}, false},
        {false, {QStringLiteral("Google.com")}, false},
    };
    // One accepted provider is enough wherever it stands: "custom" with "apple.com" counts,
    // "custom" alone does not. The id is compared by case, so "Google.com" does not count, and an
    // empty list leaves the decision to the flag.
    for (const auto& c : cases) {
        EXPECT_EQ(isEffectivelyVerified(user(c.verified, c.providers)), c.expected)
            << c.providers.join(',').toStdString();
    }
}

TEST_F(GateTest, EveryRouteOfTheTableShowsItsScreen) {
    start();
    completeOnboarding();
    // These pages are reached signed out and without a gate. A null detail skips the detail check.
    // A query value that is not given shows as empty quotes:
    // "/desktop-auth?id=x&provider=google.com" yields both values, "/desktop-auth" neither.
    const struct {
        const char* location;
        const char* screen;
        const char* detail;
    } open[] = {
        {"/landing", "LandingPage", nullptr},
        {"/onboarding", "OnboardingScreen", nullptr},
        {"/auth", "AuthScreen", "Sign-in mode"},
        {"/login", "AuthScreen", "Sign-in mode"},
        {"/register", "AuthScreen", "Registration mode"},
        {"/desktop-auth?id=AB12CD34", "DesktopAuthScreen",
         "Request id: \"AB12CD34\", provider: \"\""},
        {"/desktop-auth?id=x&provider=google.com", "DesktopAuthScreen",
         "Request id: \"x\", provider: \"google.com\""},
        {"/desktop-auth", "DesktopAuthScreen", "Request id: \"\", provider: \"\""},
        {"/privacy", "LegalScreen", "Document: privacy"},
        {"/terms", "LegalScreen", "Document: terms"},
        {"/super-admin", "SuperAdminScreen", nullptr},
        {"/quotes/edit", "router-error-page", nullptr},  // no record given
        {"/service-forms/detail", "router-error-page", nullptr},
        {"/quotes/unknown", "router-error-page", nullptr},
    };
    for (const auto& c : open) {
        router->go(QString::fromLatin1(c.location));
        // Read directly after go(), without waiting: the page has to be in place when the call
        // returns.
        QWidget* page = router->view()->currentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QString::fromLatin1(c.screen)) << c.location;
        if (c.detail) {
            EXPECT_EQ(routeDetail(page), QString::fromUtf8(c.detail)) << c.location;
        }
    }
    // The guarded routes stand behind the tenant guard, records and all.
    Quote quote;
    quote.id = QStringLiteral("q-1");
    ServiceForm form;
    form.id = QStringLiteral("sf-1");
    // The record travels as std::any, empty where a route needs none. "/quotes/edit" led to the
    // error page above without a record; with a quote it gets as far as the guard.
    const struct {
        const char* location;
        std::any extra;
    } guarded[] = {
        {"/company", {}},
        {"/quotes/new", {}},
        {"/quotes/edit", quote},
        {"/quotes/detail", quote},
        {"/service-forms/new", {}},
        {"/service-forms/edit", form},
        {"/service-forms/detail", form},
        {"/price-reminders", {}},
        {"/dashboard", {}},
        {"/quotes", {}},
        {"/service-forms", {}},
        {"/customers", {}},
        {"/products", {}},
        {"/settings", {}},
    };
    for (const auto& c : guarded) {
        router->go(QString::fromLatin1(c.location), c.extra);
        // Nobody is signed in, so this shows that a guard stands in front of each path, not which
        // screen is behind it.
        EXPECT_TRUE(test::waitUntil([&] {
            return gate() && gate()->outcome() == GateOutcome::SignIn;
        })) << c.location;
        EXPECT_EQ(gate()->objectName(), "TenantGuard") << c.location;
    }
}
