/*
 * Tests who gets past the console's gate and what the gate shows otherwise: login form, e-mail
 * verification, waiting page, refusal or dashboard. The gate screen stays open while the tests
 * change the account through auth and the platformAdmins record through the privileged store, and
 * shows() waits until the view inside it has followed. Tests that hold a dashboard or form across
 * such a change use a QPointer, which turns null when the widget is deleted, to tell a replaced
 * view from a kept one. Fault tests inject before open, so that the first read of the record
 * already meets the fault.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/providers.h"
#include "app/features/admin/application/admin_providers.h"
#include "app/features/admin/presentation/admin_dashboard.h"
#include "app/features/admin/presentation/admin_header.h"
#include "app/features/admin/presentation/admin_login.h"
#include "app/features/admin/presentation/admin_sidebar.h"
#include "app/features/admin/presentation/admin_status_screens.h"
#include "app/features/admin/presentation/organization_table_card.h"
#include "app/features/admin/presentation/super_admin_screen.h"
#include "app/features/auth/presentation/email_verification_screen.h"
#include "platform/router/router.h"
#include "tests/app/features/admin/presentation/console_fixture.h"
#include "tests/app/features/auth/screen_driver.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/test_accounts.h"

using namespace dorvane;
using namespace dorvane::app;
using test::ConsoleTest;

namespace {

// One text for a wrong password and for an unknown address, so the form does not give away which
// accounts exist.
const QString kRefused = QStringLiteral("Yönetici girişi doğrulanamadı.");

// Views are told apart by object name. A null gate, or one with no view yet, gives an empty name,
// so shows() keeps polling and fails at its time limit instead of crashing.
QString viewName(SuperAdminScreen* gate) {
    return gate && gate->currentView() ? gate->currentView()->objectName() : QString();
}

bool shows(SuperAdminScreen* gate, const QString& name) {
    return test::waitUntil([&] { return viewName(gate) == name; });
}

}  // namespace

// Three conditions are added one after another on the same open gate: an account, a verified
// address, an accepted record. The record is written before the address is verified, to show that
// it does not open the console by itself.
TEST_F(ConsoleTest, TheGateOpensOnlyForAVerifiedAccountWithAnActiveSuperAdminRecord) {
    // Signed out: the console's own form.
    SuperAdminScreen* gate = open();
    ASSERT_TRUE(gate);
    EXPECT_TRUE(shows(gate, "AdminLogin"));

    // Signed in, address not verified, although it has a record.
    const auto credential = test::await(
        world->auth().createUserWithEmailAndPassword("deniz@dorvane.com", test::kAppWorldPassword));
    const QString uid = credential.user->uid;
    // Written while the address is still unverified; the gate must go to the verification screen
    // and not to the dashboard.
    world->privileged().makeOperator(uid, "Deniz");
    EXPECT_TRUE(shows(gate, "EmailVerificationScreen"));

    // Verified: the record decides, as it changes.
    test::verifyEmail(world->auth());
    EXPECT_TRUE(shows(gate, "AdminDashboard"));
    const QString record = QStringLiteral("platformAdmins/") + uid;
    // Acceptance is strict: `active` has to be the boolean true, since the text "true" is refused,
    // and `role` has to match super_admin letter for letter, case included.
    const struct {
        const char* name;
        QCborMap stored;  // empty: the record is deleted
        const char* view;
    } cases[] = {
        {"active stored as text", {{"active", "true"}, {"role", "super_admin"}}, "AccessDenied"},
        {"operator again", {{"active", true}, {"role", "super_admin"}}, "AdminDashboard"},
        {"another role", {{"active", true}, {"role", "admin"}}, "AccessDenied"},
        {"role in other letters", {{"active", true}, {"role", "Super_Admin"}}, "AccessDenied"},
        {"inactive", {{"active", false}, {"role", "super_admin"}}, "AccessDenied"},
        {"operator", {{"active", true}, {"role", "super_admin"}}, "AdminDashboard"},
    };
    // The last case leaves an accepted record. The removal after the loop therefore has to move
    // the gate from AdminDashboard to AccessDenied for its check to pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->privileged().put(record, c.stored);
        EXPECT_TRUE(shows(gate, QString::fromLatin1(c.view))) << viewName(gate).toStdString();
    }

    // No record at all: refused. "Farklı hesapla giriş yap" signs out.
    test::await(world->privileged().db().doc(record).remove());
    ASSERT_TRUE(shows(gate, "AccessDenied"));
    // currentView() is a general widget; the cast also proves that the view is of the class its
    // object name says.
    auto* denied = qobject_cast<AccessDenied*>(gate->currentView());
    ASSERT_TRUE(denied);
    EXPECT_EQ(test::labelText(denied, "admin-denied-title"), "Yönetici yetkisi bulunamadı");
    test::click(denied, "admin-denied-other-account");
    EXPECT_TRUE(shows(gate, "AdminLogin"));
    // The form alone would not prove a sign-out, so the auth state is checked as well.
    EXPECT_FALSE(world->auth().currentUser());
}

// The record itself is valid here, so the refusal can come from the failed read alone. A record
// that may not be read counts as no access.
TEST_F(ConsoleTest, ARefusedReadOfTheRecordIsARefusalNotAnError) {
    signInOperator();
    // Repeated 100 times, so that listening again does not get through while the test runs. The
    // fixture's destructor clears what is left.
    test::injectFirestoreFault(world->signIn().engine().messenger(), {.operation = "listen",
                                                                      .path = "platformAdmins",
                                                                      .code = "permission-denied",
                                                                      .times = 100});
    SuperAdminScreen* gate = open();
    EXPECT_TRUE(shows(gate, "AccessDenied"));
    // The provider has to agree with the screen: it must not report the console as open while the
    // gate refuses.
    EXPECT_FALSE(world->container().read(adminConsoleOpenProvider));
}

TEST_F(ConsoleTest, TheWaitingPageStandsWhileTheRecordIsRead) {
    signInOperator();
    // The delay holds the answer back for 400 ms, long enough for polling to catch the waiting
    // page. Without it the record could arrive before the first look at the gate.
    test::injectFirestoreFault(
        world->signIn().engine().messenger(),
        {.operation = "listen", .path = "platformAdmins", .delay = std::chrono::milliseconds(400)});
    SuperAdminScreen* gate = open();
    EXPECT_TRUE(shows(gate, "AdminSplash"));
    EXPECT_TRUE(shows(gate, "AdminDashboard"));
}

// The second sign-in happens without a sign-out between, so the gate goes from one accepted
// operator straight to another. Keying the dashboard on access alone would keep the first one's
// state.
TEST_F(ConsoleTest, AnotherOperatorSignedInGetsAConsoleOfTheirOwn) {
    const QString other = world->signUpVerified("ece@dorvane.com");
    world->privileged().makeOperator(other, "Ece Kara");
    // Signed in last, so this account is the current one when the app opens.
    signInOperator("Deniz Yılmaz");
    SuperAdminScreen* gate = open();
    QPointer<AdminDashboard> first = dashboard();
    ASSERT_TRUE(showsContent(first));
    // Moves away from the overview, so that a section carried over to the second operator would be
    // noticed below.
    first->setSection(AdminSection::audit);

    test::await(
        world->auth().signInWithEmailAndPassword("ece@dorvane.com", test::kAppWorldPassword));
    // This wait must come before the next dashboard() call, which could otherwise find the first
    // operator's dashboard again.
    EXPECT_TRUE(test::waitUntil([&] { return first.isNull(); })) << "nothing of the first stays";
    AdminDashboard* second = dashboard();
    ASSERT_TRUE(showsContent(second));
    EXPECT_EQ(gate->currentView(), second);
    EXPECT_EQ(second->section(), AdminSection::overview);
    EXPECT_EQ(second->sidebar()->shownName(), "Ece Kara");
}

// The organisation is there so that the empty list at the end means something: the document is
// still in the store, and the provider no longer holds it.
TEST_F(ConsoleTest, RevokingTheRecordWhileTheConsoleIsShownReplacesIt) {
    signInOperator();
    world->privileged().put("organizations/o1", {{"name", "Acar Yapı"}, {"createdAt", march(2)}});
    SuperAdminScreen* gate = open();
    QPointer<AdminDashboard> console = dashboard();
    ASSERT_TRUE(showsContent(console));

    // Only `active` changes; the role stays super_admin, so the refusal comes from that one field.
    world->privileged().merge(QStringLiteral("platformAdmins/") + operatorUid, {{"active", false}});
    EXPECT_TRUE(shows(gate, "AccessDenied"));
    // Waits for deletion, not just for another view on top: a hidden console would still hold the
    // platform's data.
    EXPECT_TRUE(test::waitUntil([&] { return console.isNull(); })) << "the console is gone";
    // Its lists closed with the access: nothing of the platform is held.
    EXPECT_TRUE(world->container().read(adminOrganizationsProvider).valueOrNull()->isEmpty());
}

// The counterpart of the operator change: as long as the account is the same, neither a new token
// nor an edited record may rebuild the dashboard, or the section and search would be lost.
TEST_F(ConsoleTest, TheSameOperatorKeepsTheSameConsoleAcrossATokenRefresh) {
    signInOperator("Deniz Yılmaz");
    world->privileged().put("organizations/o1", {{"name", "Acar Yapı"}, {"createdAt", march(2)}});
    SuperAdminScreen* gate = open();
    QPointer<AdminDashboard> console = dashboard();
    ASSERT_TRUE(showsContent(console));
    console->setSection(AdminSection::organizations);
    test::typeInto(console, "admin-organization-search", "acar");
    int changes = 0;
    // Connected after the dashboard is shown, so the views passed through while opening are not
    // counted.
    QObject::connect(gate, &SuperAdminScreen::viewChanged, gate, [&] { ++changes; });

    test::await(world->auth().getIdToken(true));
    // A renamed operator is shown in place.
    world->privileged().merge(QStringLiteral("platformAdmins/") + operatorUid,
                              {{"displayName", "Deniz Y."}});
    // The new name doubles as the signal that the record change has come through. Checking the
    // counter earlier could miss a rebuild still on its way.
    ASSERT_TRUE(
        test::waitUntil([&] { return console && console->sidebar()->shownName() == "Deniz Y."; }));
    EXPECT_EQ(changes, 0);
    // Same widget, not just the same kind: a rebuilt dashboard would have another address.
    EXPECT_EQ(gate->currentView(), console.data());
    EXPECT_EQ(console->section(), AdminSection::organizations);
    EXPECT_EQ(console->searchText(), "acar");
}

// The address is trimmed and the password is not, since spaces can be part of a password. The
// account is signed out again after it is set up, so the gate starts at the form.
TEST_F(ConsoleTest, SignInSendsTheTrimmedEmailAndThePasswordAsTypedAndRefusesInOneVoice) {
    // An account whose password begins and ends with spaces.
    const QString password = QStringLiteral("  gizli şifre 1 ");
    operatorUid = world->signUpVerified("deniz@dorvane.com", password);
    world->privileged().makeOperator(operatorUid, "Deniz");
    test::await(world->auth().signOut());
    SuperAdminScreen* gate = open();
    ASSERT_TRUE(shows(gate, "AdminLogin"));
    auto* form = qobject_cast<AdminLogin*>(gate->currentView());
    ASSERT_TRUE(form);
    // Taken while the form exists. The last check still asks it after the form is deleted, to see
    // whether a late message was posted.
    SnackBarMessenger* messenger = SnackBarMessenger::of(form);

    // Nothing to send: no busy state, no message.
    const struct {
        const char* email;
        const char* password;
    } nothing[] = {{"   ", "gizli"}, {"deniz@dorvane.com", ""}};
    for (const auto& n : nothing) {
        test::typeInto(form, "admin-login-email", QString::fromUtf8(n.email));
        test::typeInto(form, "admin-login-password", QString::fromUtf8(n.password));
        test::click(form, "admin-login-submit");
        // Checked right after the click: a form that had started an attempt would be busy here.
        EXPECT_FALSE(form->isBusy());
        EXPECT_EQ(messenger->current(), nullptr);
    }

    // A wrong password and an unknown address read the same; what was
    // typed stays. Two quick submits make one attempt.
    for (const char* email : {"deniz@dorvane.com", "nobody@dorvane.com"}) {
        // Clears the message of the previous round. Its text is the same, so waitForSnackBar could
        // otherwise find the old one and pass too early.
        test::clearSnackBars(form);
        test::typeInto(form, "admin-login-email", QString::fromLatin1(email));
        test::typeInto(form, "admin-login-password", "yanlis-sifre");
        form->login();
        EXPECT_TRUE(form->isBusy());
        EXPECT_FALSE(form->submitButton()->isEnabled());
        // Pressed while the first attempt is running. The busy form must ignore it; a second
        // attempt would end in a second message.
        QTest::keyClick(form->passwordField(), Qt::Key_Return);
        SnackBar* bar = test::waitForSnackBar(form, kRefused);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->timedDuration(), std::chrono::milliseconds(4000));
        EXPECT_TRUE(test::waitUntil([&] { return !form->isBusy(); }));
        QCoreApplication::processEvents();
        // The one message is current, so none may be waiting behind it. The events processed just
        // before give a second one the chance to show up.
        EXPECT_EQ(messenger->waiting(), 0) << "one attempt, one message";
        EXPECT_EQ(form->emailField()->text(), QString::fromLatin1(email));
        EXPECT_EQ(form->passwordField()->text(), "yanlis-sifre");
        EXPECT_TRUE(form->submitButton()->isEnabled());
    }

    // The right one, with spaces around the address: the gate moves on.
    test::clearSnackBars(form);
    // The QPointer tells when the form is deleted; the plain `form` pointer must not be used after
    // the gate moves on.
    QPointer<AdminLogin> shown = form;
    test::typeInto(form, "admin-login-email", "  deniz@dorvane.com  ");
    test::typeInto(form, "admin-login-password", password);
    // Submits by the Return key from the password field, the other way in besides the button.
    QTest::keyClick(form->passwordField(), Qt::Key_Return);
    EXPECT_TRUE(shows(gate, "AdminDashboard"));
    EXPECT_TRUE(test::waitUntil([&] { return shown.isNull(); }));
    EXPECT_EQ(messenger->current(), nullptr) << "no message once the form is gone";
}

// The toggle changes three things together: the echo mode, the tool tip, which names the next
// action and not the current state, and isObscured().
TEST_F(ConsoleTest, ThePasswordEyeShowsAndHidesItAndTheHomeButtonLeaves) {
    SuperAdminScreen* gate = open();
    ASSERT_TRUE(shows(gate, "AdminLogin"));
    auto* form = qobject_cast<AdminLogin*>(gate->currentView());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->visibilityToggle()->toolTip(), "Şifreyi göster");
    form->visibilityToggle()->trigger();
    EXPECT_EQ(form->passwordField()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(form->visibilityToggle()->toolTip(), "Şifreyi gizle");
    form->visibilityToggle()->trigger();
    EXPECT_TRUE(form->isObscured());

    test::click(form, "admin-login-home");
    EXPECT_TRUE(test::waitUntil([&] { return world->router().location() == "/"; }));
}

// Both ways out have to end at the login form, with the gate following the auth state by itself.
TEST_F(ConsoleTest, SigningOutFromTheSidebarOrTheMenuShowsTheFormAgain) {
    signInOperator();
    SuperAdminScreen* gate = open();
    AdminDashboard* console = dashboard();
    ASSERT_TRUE(showsContent(console));
    test::click(console->sidebar(), "admin-sidebar-sign-out");
    EXPECT_TRUE(shows(gate, "AdminLogin"));

    // Narrow: the header's menu signs out.
    test::await(
        world->auth().signInWithEmailAndPassword("deniz@dorvane.com", test::kAppWorldPassword));
    // Below 1080 the sidebar is gone, so sign-out is reached through the header's menu.
    world->app().resize(900, 800);
    // Fetched again: the console from before the sign-out gave way to the login form, and this
    // sign-in builds a new one. The operator record outlived the sign-out, so it need not be
    // written again.
    console = dashboard();
    ASSERT_TRUE(showsContent(console));
    console->header()->openMenu();
    QMenu* menu = console->header()->menu();
    ASSERT_TRUE(menu);
    menu->findChild<QAction*>("admin-menu-sign-out")->trigger();
    EXPECT_TRUE(shows(gate, "AdminLogin"));
}
