/*
 * Runs the whole app and checks the gate that puts a PIN screen in front of a page's content. A
 * test writes the preferences file, signs a member in and starts the app, because the lock must
 * already be set when the settings are first read. It then acts through the visible widgets, and
 * compares what the gate shows with the lock's state and the file on disk. Time away comes from
 * the fixture's own clock, and the device's biometric answers come from a script set through the
 * hooks. Most checks wait for a condition, since reads, dialogs and sign-outs finish later on the
 * event loop.
 */
#include <gtest/gtest.h>

#include <QCborValue>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QVariantAnimation>

#include "app/app.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/routing/gate_view.h"
#include "app/core/routing/placeholder_screen.h"
#include "app/core/security/app_lock_service.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/lock/presentation/app_lock_gate.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "app/features/lock/presentation/pin_dots.h"
#include "app/features/lock/presentation/pin_key_button.h"
#include "build_settings.h"
#include "platform/auth/firebase_auth.h"
#include "platform/local_auth/local_authentication.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/state/provider_container.h"
#include "plugins/local_auth/local_auth_test_hooks.h"
#include "tests/app/features/lock/lock_app_fixture.h"
#include "tests/support/debug_log.h"
#include "tests/support/narrow_layout_check.h"

using namespace dorvane;
using namespace dorvane::app;
using namespace std::chrono_literals;
using test::LockAppTest;
namespace hooks = plugins::local_auth::test_hooks;

namespace {

// A device with one enrolled face. `promptPassed` is the answer its prompt gives, so false stands
// for a prompt that was cancelled or not matched. A test may script the device again midway to
// change the answer.
hooks::DeviceScript faceDevice(bool promptPassed) {
    return hooks::DeviceScript{.deviceSupported = true,
                               .canCheckBiometrics = true,
                               .enrolledKinds = {"face"},
                               .promptPassed = promptPassed};
}

}  // namespace

// The helpers look their widgets up afresh on each call, since gates and lock screens come and go
// as pages open and the lock closes. errorLine() and dotsFilled() use the shown lock screen
// without a null check, so call them once showsLock() has held.
class AppLockGateTest : public LockAppTest {
protected:
    // The guard of the page shown now.
    GateView* pageGate() const { return visible<GateView>(QStringLiteral("TenantGuard")); }
    AppLockGate* lockGate() const {
        // The top page's, when pages stand over one another.
        AppLockGate* found = nullptr;
        // The loop runs to the end instead of stopping at the first hit, so with several visible
        // gates the last one in child order wins. With none visible the result is null, which the
        // waiting helpers below check for.
        for (AppLockGate* gate : world->app().findChildren<AppLockGate*>()) {
            if (gate->isVisible())
                found = gate;
        }
        return found;
    }
    // Asks for two separate facts: the gate's own state says content, and no lock screen is
    // visible anywhere. It returns false when they do not come together in time.
    bool showsContent() {
        return test::waitUntil([&] {
            return lockGate() && lockGate()->view() == AppLockGate::View::content &&
                   !shownLockScreen();
        });
    }
    bool showsLock() {
        return test::waitUntil([&] {
            return lockGate() && lockGate()->view() == AppLockGate::View::lock && shownLockScreen();
        });
    }
    QString errorLine() {
        auto* label = shownLockScreen()->findChild<QLabel*>(QStringLiteral("lock-error"));
        return label ? label->text() : QStringLiteral("<none>");
    }
    int dotsFilled() { return shownLockScreen()->findChild<PinDots*>()->filled(); }
    // Locked at start with kPin, signed in as a member.
    void startLocked(bool biometrics = false, std::vector<platform::Override> more = {},
                     const QString& location = QStringLiteral("/dashboard")) {
        // The file and the account must be in place before start(): the lock is decided from the
        // stored settings, and a guest would get the sign-in view instead of the page.
        storePreferences(lockedSettings(biometrics));
        world->signInMember();
        start(location, std::move(more));
        // First waits for the splash to end, whichever way it ends, then insists that it ended in
        // the lock. A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(reachContentOrLock());
        ASSERT_TRUE(showsLock());
    }
};

// What the program shows at start, from the stored settings.
struct StartCase {
    // Also becomes part of the test's name, so it must stay unique once its spaces are replaced.
    const char* name;
    // Written as the whole preferences file; an empty object gives a file without any keys.
    QJsonObject stored;
    bool locked;
};

// Adds the parameter through WithParamInterface, because the fixture already derives from
// testing::Test and TestWithParam would bring that base in a second time.
class AppLockGateStartTest : public AppLockGateTest,
                             public ::testing::WithParamInterface<StartCase> {};

// The wait accepts either outcome, so the branch below is what tells a wrong lock from a missing
// one.
TEST_P(AppLockGateStartTest, ShowsTheLockExactlyWhenItIsOnWithAPin) {
    const StartCase& c = GetParam();
    storePreferences(c.stored);
    world->signInMember();
    start();
    ASSERT_TRUE(reachContentOrLock());
    if (c.locked) {
        ASSERT_TRUE(showsLock());
        // The content is not made while the program is locked.
        EXPECT_EQ(lockGate()->content(), nullptr);
        // Searches the whole widget tree, hidden widgets included. A dashboard that was built and
        // merely covered would be found here and fail the test.
        EXPECT_EQ(world->app().findChild<QWidget*>(QStringLiteral("DashboardScreen")), nullptr);
        auto* title = shownLockScreen()->findChild<QLabel*>(QStringLiteral("lock-title"));
        EXPECT_EQ(title->text(), "Uygulama Kilidi");
        EXPECT_EQ(shownLockScreen()->findChild<QLabel*>(QStringLiteral("lock-subtitle"))->text(),
                  "Teklif ve müşteri verilerinize erişmek için PIN kodunuzu girin");
        EXPECT_EQ(visible<QPushButton>(QStringLiteral("lock-forgot-pin"))->text(),
                  "PIN Kodunu Unuttum · Çıkış Yap");
    } else {
        ASSERT_TRUE(showsContent());
        EXPECT_NE(visible<QWidget>(QStringLiteral("DashboardScreen")), nullptr);
    }
}

// The rows cover the four pairings of the switch and the PIN digest, with a missing switch
// standing for off in the first. Only the row with both present locks. The digest is made from the
// same digits and salt as in lockedSettings().
INSTANTIATE_TEST_SUITE_P(
    StoredSettings, AppLockGateStartTest,
    ::testing::Values(
        StartCase{"nothing stored", {}, false},
        StartCase{"on with a PIN",
                  {{"app_lock_enabled", true},
                   {"app_lock_pin_hash", pinDigest("2468", QString::fromUtf8(build::kPinSalt))}},
                  true},
        StartCase{"on without a PIN", {{"app_lock_enabled", true}}, false},
        StartCase{"off with a PIN",
                  {{"app_lock_enabled", false},
                   {"app_lock_pin_hash", pinDigest("2468", QString::fromUtf8(build::kPinSalt))}},
                  false}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so "on
        // with a PIN" becomes "on_with_a_PIN".
        QString name = QString::fromLatin1(info.param.name);
        name.replace(' ', '_');
        return name.toStdString();
    });

// Follows one lock screen through a refused entry, a corrected one and an accepted one, checking
// that nothing of an earlier entry leaks into the next.
TEST_F(AppLockGateTest, AWrongPinIsRefusedAndClearedAndTheRightOneOpens) {
    startLocked();

    // Typed in two parts so that three filled dots can be seen; the fourth digit completes 1357,
    // which is checked at once and emptied again.
    typeOnKeys("135");
    EXPECT_EQ(dotsFilled(), 3);
    typeOnKeys("7");
    // The verdict is awaited. Once the message stands, the entry must be empty and the shake still
    // running, so those checks follow directly.
    ASSERT_TRUE(test::waitUntil([&] { return errorLine() == "Hatalı PIN kodu"; }));
    EXPECT_TRUE(shownLockScreen()->entry().digits().isEmpty());
    EXPECT_EQ(dotsFilled(), 0);
    EXPECT_EQ(shownLockScreen()->shakeController()->state(), QAbstractAnimation::Running);
    EXPECT_FALSE(lock().state().isUnlocked);

    // The next digit clears the message; deleting it leaves nothing.
    typeOnKeys("2");
    EXPECT_EQ(errorLine(), "");
    QTest::mouseClick(shownLockScreen()->findChild<PinKeyButton*>(QStringLiteral("pin-key-delete")),
                      Qt::LeftButton);
    EXPECT_EQ(dotsFilled(), 0);

    // The keyboard types as the keys do.
    QTest::keyClicks(shownLockScreen(), QStringLiteral("24"));
    // "24" less its last digit is "2", and "468" then makes 2468, which is kPin. This works only
    // if the digit deleted above really left the entry empty.
    QTest::keyClick(shownLockScreen(), Qt::Key_Backspace);
    QTest::keyClicks(shownLockScreen(), QStringLiteral("468"));
    ASSERT_TRUE(showsContent());
    EXPECT_TRUE(lock().state().isUnlocked);
    EXPECT_NE(visible<QWidget>(QStringLiteral("DashboardScreen")), nullptr);
}

// Tries both sides of the limit: 1.9 seconds away keeps the content, exactly 2.0 seconds locks, so
// the limit itself counts as away. The fixture's clock is moved by hand, so no real time is spent.
TEST_F(AppLockGateTest, LocksAgainOnlyAfterTwoWholeSecondsAway) {
    startLocked();
    typeOnKeys(QString::fromLatin1(kPin));
    ASSERT_TRUE(showsContent());
    // A QPointer turns null when its widget is deleted, which lets the checks after the lock tell
    // a hidden page from a destroyed one.
    QPointer<QWidget> content = lockGate()->content();

    goAwayFor(1'900'000us);
    EXPECT_TRUE(showsContent());
    // Another program with the focus is not being away.
    lifecycle->report(platform::AppLifecycleState::inactive);
    // Sixty seconds is far past the limit, yet the `hidden` state was not reported, so this time
    // must not count.
    now += 60s;
    lifecycle->report(platform::AppLifecycleState::resumed);
    EXPECT_TRUE(showsContent());

    goAwayFor(2'000'000us);
    ASSERT_TRUE(showsLock());
    EXPECT_FALSE(lock().state().isUnlocked);
    // Hidden, not dropped.
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->isVisible());

    typeOnKeys(QString::fromLatin1(kPin));
    ASSERT_TRUE(showsContent());
    // The very same widget comes back. A rebuilt page would have lost whatever the user had
    // entered in it.
    EXPECT_EQ(lockGate()->content(), content.data());

    // With the lock off, no time away locks.
    test::await(lock().disableAppLock());
    // Five times the limit, so only the switched-off lock can explain that the content stays. The
    // switch is awaited first so that it is in force by then.
    goAwayFor(10s);
    EXPECT_TRUE(showsContent());
}

// Follows a half-typed field, a shortcut and two dialogs through one lock and unlock: one dialog
// is open before the lock, the other is opened behind it.
TEST_F(AppLockGateTest, WhatIsTypedAndTheDialogsOpenStayHiddenBehindTheLock) {
    startLocked();
    // A page of its own over the shell, made while the program is locked.
    QPointer<QLineEdit> field;
    // The gate is given a builder instead of a finished widget. `field` staying null below
    // therefore shows that the builder has not run before the first unlock.
    world->router().view()->push(new AppLockGate([&] {
        field = new QLineEdit;
        field->setObjectName(QStringLiteral("draft"));
        return field.data();
    }));
    ASSERT_TRUE(showsLock());
    EXPECT_TRUE(field.isNull());
    typeOnKeys(QString::fromLatin1(kPin));
    ASSERT_TRUE(showsContent());
    ASSERT_TRUE(field);
    QTest::keyClicks(field, QStringLiteral("Yarim kalan teklif"));
    // A shortcut of the content, as the shell's command palette has one.
    int shortcutRuns = 0;
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), field);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcutRuns; });
    // Qt runs a window shortcut only in the active window. Without this step the count of zero
    // behind the lock would prove nothing.
    world->app().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&world->app()));
    QPointer<AppDialog> before = showAlertDialog(field, QStringLiteral("Açık soru"), QString(),
                                                 {DialogAction{QStringLiteral("Tamam"), true}});
    ASSERT_TRUE(test::waitUntil([&] { return before->isVisible(); }));

    goAwayFor(3s);
    ASSERT_TRUE(showsLock());
    EXPECT_FALSE(field->isVisible());
    EXPECT_FALSE(before->isVisible());
    // A dialog the content opens meanwhile stays hidden too; the lock
    // screen's own question shows.
    QPointer<AppDialog> meanwhile = showAlertDialog(field, QStringLiteral("Sonuç"), QString(),
                                                    {DialogAction{QStringLiteral("Tamam"), true}});
    // Lets a show that was queued for the event loop happen now, so that the check sees it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(meanwhile->isVisible());
    // Nothing behind the lock answers the keyboard.
    QTest::keyClick(shownLockScreen(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(shortcutRuns, 0);
    QTest::mouseClick(visible<QPushButton>(QStringLiteral("lock-forgot-pin")), Qt::LeftButton);
    // Waits for the question's button, which proves that a dialog of the lock screen does show.
    // Cancelling keeps the account and the lock for the steps that follow.
    answerDialog(QStringLiteral("sign-out-cancel"));

    typeOnKeys(QString::fromLatin1(kPin));
    ASSERT_TRUE(showsContent());
    EXPECT_EQ(field->text(), "Yarim kalan teklif");
    // Both dialogs return by themselves on unlocking, the one from before the lock and the one
    // opened behind it.
    EXPECT_TRUE(test::waitUntil([&] { return before->isVisible() && meanwhile->isVisible(); }));
    // The order of opening is kept, so the later dialog lies on top; they are then closed from the
    // top down.
    EXPECT_EQ(AppOverlay::topmost(), meanwhile.data());
    meanwhile->close();
    before->close();
    ASSERT_EQ(AppOverlay::topmost(), nullptr);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    // The same keys work once the content is back, so the zero counted earlier came from the lock
    // and not from a dead shortcut.
    EXPECT_EQ(shortcutRuns, 1);
}

// Stops the start-up between the first frame and the read settings, a state that otherwise passes
// too quickly to examine.
TEST_F(AppLockGateTest, NothingOfTheContentShowsWhileTheSettingsAreRead) {
    storePreferences(lockedSettings());
    world->signInMember();
    // The device's answers are held, so the settings stay unread.
    engine::BinaryMessenger held;
    // Each question to the device is kept with its reply callback. The asker goes on waiting until
    // that callback is run.
    std::vector<std::pair<QByteArray, engine::BinaryReply>> waiting;
    held.setMessageHandler(platform::LocalAuthentication::channelName(),
                           [&](const QByteArray& message, engine::BinaryReply reply) {
                               waiting.emplace_back(message, std::move(reply));
                           });
    start(QStringLiteral("/dashboard"),
          {appLockServiceProvider.overrideWithValue(
              std::make_shared<AppLockService>(platform::LocalAuthentication(&held)))});
    // A waiting message proves that the read has reached the device and is stuck there, so the
    // splash seen next is the state under test and not a passing moment.
    ASSERT_TRUE(test::waitUntil([&] { return lockGate() != nullptr && !waiting.empty(); }));
    EXPECT_EQ(lockGate()->view(), AppLockGate::View::splash);
    EXPECT_NE(lockGate()->findChild<QWidget*>(QStringLiteral("Splash")), nullptr);
    EXPECT_EQ(lockGate()->content(), nullptr);
    // Not even a hidden lock screen may exist yet, since it is still unknown whether there is a
    // lock.
    EXPECT_EQ(world->app().findChild<AppLockScreen*>(), nullptr);

    // Released: the lock, and still no content.
    engine::BinaryMessenger* plugins = world->signIn().engine().messenger();
    // One answer may lead to another question, which the handler above queues again, so each poll
    // passes on whatever has gathered. std::exchange empties the list first, so a question
    // arriving during the loop goes into the new list and does not disturb the one being walked.
    EXPECT_TRUE(test::waitUntil([&] {
        for (auto& [message, reply] : std::exchange(waiting, {}))
            plugins->send(platform::LocalAuthentication::channelName(), message, reply);
        return lock().isInitialized();
    }));
    ASSERT_TRUE(showsLock());
    EXPECT_EQ(lockGate()->content(), nullptr);
}

// Goes through the question twice, first cancelled and then confirmed, and afterwards signs in
// again to see that the lock is really gone.
TEST_F(AppLockGateTest, ForgotPinSignsOutFirstThenSwitchesTheLockOff) {
    startLocked();

    // "Vazgeç" changes nothing.
    QTest::mouseClick(visible<QPushButton>(QStringLiteral("lock-forgot-pin")), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return visible<AppDialog>() != nullptr; }));
    const QStringList texts = dialogTexts();
    EXPECT_TRUE(texts.contains("Çıkış Yapılsın mı?")) << texts.join('|').toStdString();
    EXPECT_TRUE(
        texts.contains("PIN kodunuzu unuttuysanız hesabınızdan çıkış yapıp e-posta ve "
                       "şifrenizle tekrar giriş yapabilirsiniz."));
    EXPECT_EQ(visible<QPushButton>(QStringLiteral("sign-out-cancel"))->text(), "Vazgeç");
    EXPECT_EQ(visible<QPushButton>(QStringLiteral("sign-out-confirm"))->text(), "Çıkış Yap");
    answerDialog(QStringLiteral("sign-out-cancel"));
    // The dialog must be gone before the state is read; checked earlier, an unchanged account
    // could simply mean that the answer was not handled yet.
    ASSERT_TRUE(test::waitUntil([&] { return visible<AppDialog>() == nullptr; }));
    EXPECT_TRUE(world->auth().currentUser().has_value());
    EXPECT_TRUE(storedPreferences().contains("app_lock_pin_hash"));
    EXPECT_NE(shownLockScreen(), nullptr);

    QTest::mouseClick(visible<QPushButton>(QStringLiteral("lock-forgot-pin")), Qt::LeftButton);
    answerDialog(QStringLiteral("sign-out-confirm"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return pageGate() && pageGate()->outcome() == GateOutcome::SignIn; }));
    // The guard shows its sign-in view in place: the location stays the same, so signing in again
    // leads back to this page.
    EXPECT_EQ(world->router().location(), "/dashboard");
    EXPECT_FALSE(world->auth().currentUser().has_value());
    // Waited for on its own, because the lock is switched off after the sign-out and may still be
    // on when the sign-in view appears.
    ASSERT_TRUE(test::waitUntil([&] { return !lock().state().enabled; }));
    const QJsonObject stored = storedPreferences();
    EXPECT_FALSE(stored.contains("app_lock_pin_hash"));
    // The digest is removed, while both switches are kept and written as false. A missing key
    // would give an undefined value, which does not equal QJsonValue(false).
    EXPECT_EQ(stored.value("app_lock_enabled"), QJsonValue(false));
    EXPECT_EQ(stored.value("app_lock_biometrics_enabled"), QJsonValue(false));

    // Signed in again later: no lock.
    test::await(world->auth().signInWithEmailAndPassword(QStringLiteral("ayse@example.com"),
                                                         test::kAppWorldPassword));
    ASSERT_TRUE(reachContentOrLock());
    EXPECT_TRUE(showsContent());
}

// The order matters most here: were the lock dropped before the sign-out succeeded, a failed
// sign-out would leave the account open with no PIN in front of it.
TEST_F(AppLockGateTest, ForgotPinWithAFailingSignOutKeepsTheLockAndSaysSo) {
    test::RefusingSignOut refusing(world->signIn().engine().messenger());
    // Replaces only the client that the app calls. world->auth() is not replaced, so it can tell
    // below whether the account is still signed in.
    startLocked(false, {firebaseAuthProvider.overrideWithValue(refusing.auth())});
    test::DebugLogCapture debug;

    QTest::mouseClick(visible<QPushButton>(QStringLiteral("lock-forgot-pin")), Qt::LeftButton);
    answerDialog(QStringLiteral("sign-out-confirm"));
    ASSERT_TRUE(test::waitUntil([&] {
        SnackBar* bar = SnackBarMessenger::of(&world->app())->current();
        return bar && bar->message() == "Çıkış yapılamadı. Tekrar deneyin.";
    }));
    // One press makes one call, and the failure is logged once; there is no silent retry.
    EXPECT_EQ(refusing.signOutCalls(), 1);
    EXPECT_EQ(debug.linesStartingWith("App lock sign-out failed: ").size(), 1)
        << debug.lines().join('\n').toStdString();
    // Still signed in, still locked, the PIN still stored.
    EXPECT_TRUE(world->auth().currentUser().has_value());
    EXPECT_NE(shownLockScreen(), nullptr);
    EXPECT_FALSE(lock().state().isUnlocked);
    EXPECT_TRUE(lock().state().enabled);
    EXPECT_EQ(storedPreferences().value("app_lock_enabled"), QJsonValue(true));
    EXPECT_TRUE(storedPreferences().contains("app_lock_pin_hash"));
    EXPECT_EQ(lockGate()->content(), nullptr);
}

// Counts prompts over two stacked pages, each with a gate of its own. Taking the requests empties
// the record, so each take reports only the prompts since the last one.
TEST_F(AppLockGateTest, OnlyTheShownLockScreenAsksTheDeviceOncePerShowing) {
    // The prompt fails, so the lock stays closed and the number of prompts can be counted.
    hooks::scriptDevice(faceDevice(false));
    // Where the program starts: "/", with no other page shown before.
    startLocked(true, {}, QStringLiteral("/"));
    auto* key = shownLockScreen()->findChild<PinKeyButton*>(QStringLiteral("pin-key-biometric"));
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->isVisible());
    EXPECT_EQ(key->iconName(), "face");

    // One prompt on showing; cancelled: still locked, no message.
    ASSERT_TRUE(test::waitUntil([&] { return !hooks::takePromptRequests().isEmpty(); }));
    // Gives a second prompt the chance to come up before the record is found empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(hooks::takePromptRequests().isEmpty());
    EXPECT_NE(shownLockScreen(), nullptr);
    EXPECT_EQ(errorLine(), "");
    // The key asks again.
    QTest::mouseClick(key, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        const auto prompts = hooks::takePromptRequests();
        return prompts.size() == 1 &&
               prompts[0].reason == "Dorvane kilidini açmak için Face ID kullanın";
    }));

    // A page over "/", then away: both pages lock, and only the one shown
    // asks.
    typeOnKeys(QString::fromLatin1(kPin));
    ASSERT_TRUE(showsContent());
    world->router().push(QStringLiteral("/quotes/new"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return world->router().location() == QLatin1String("/quotes/new"); }));
    ASSERT_TRUE(showsContent());
    goAwayFor(5s);
    ASSERT_TRUE(showsLock());
    int lockedGates = 0;
    const platform::Navigator* pages = world->router().view();
    // Goes through the navigator's pages because lockGate() sees only visible gates, and the page
    // underneath is hidden. A gate counts when it is in the lock view and has made its lock
    // screen.
    for (int i = 0; i < pages->depth(); ++i) {
        for (AppLockGate* gate : pages->pageAt(i)->findChildren<AppLockGate*>())
            lockedGates += gate->view() == AppLockGate::View::lock && gate->lockScreen() ? 1 : 0;
    }
    EXPECT_EQ(pages->depth(), 2);
    EXPECT_EQ(lockedGates, 2);
    QList<hooks::PromptRequest> prompts;
    ASSERT_TRUE(test::waitUntil([&] {
        prompts += hooks::takePromptRequests();
        return !prompts.isEmpty();
    }));
    // A condition that is never true makes this a plain pause of 200 ms. The first prompt has come
    // by then, so a late one from the covered page would be added to it and make two.
    test::waitUntil([&] { return false; }, 200ms);
    prompts += hooks::takePromptRequests();
    EXPECT_EQ(prompts.size(), 1);

    // Back to "/": its lock screen shows now, and asks once.
    world->router().pop();
    // The covered page has been locked since the time away but kept quiet; becoming the shown page
    // is what makes it ask.
    ASSERT_TRUE(test::waitUntil([&] { return !hooks::takePromptRequests().isEmpty(); }));

    // A prompt that passes opens the lock.
    hooks::scriptDevice(faceDevice(true));
    // The new script must be set before the key is pressed, as it decides how this prompt ends.
    QTest::mouseClick(
        shownLockScreen()->findChild<PinKeyButton*>(QStringLiteral("pin-key-biometric")),
        Qt::LeftButton);
    EXPECT_TRUE(showsContent());
}

// The device could recognise a face and would pass, so the stored setting alone has to account for
// the missing key and prompt.
TEST_F(AppLockGateTest, WithBiometricsOffThereIsNoKeyAndNoPrompt) {
    hooks::scriptDevice(faceDevice(true));
    startLocked(false);
    auto* key = shownLockScreen()->findChild<PinKeyButton*>(QStringLiteral("pin-key-biometric"));
    // The key is made in either case and merely hidden, which is why it can be found here.
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->isVisible());
    // Its place stays, so the 0 key stands in the middle.
    EXPECT_TRUE(key->sizePolicy().retainSizeWhenHidden());
    auto* zero = shownLockScreen()->findChild<PinKeyButton*>(QStringLiteral("pin-key-0"));
    auto* eight = shownLockScreen()->findChild<PinKeyButton*>(QStringLiteral("pin-key-8"));
    // Equal left edges, both measured from the lock screen, mean that 0 stands in the same column
    // as 8.
    EXPECT_EQ(zero->mapTo(shownLockScreen(), QPoint()).x(),
              eight->mapTo(shownLockScreen(), QPoint()).x());
    // A fixed pause, since a prompt that should not come gives nothing to wait for.
    test::waitUntil([&] { return false; }, 200ms);
    EXPECT_TRUE(hooks::takePromptRequests().isEmpty());
}

// Pictures of the lock screen for review: build/screenshots.
TEST_F(AppLockGateTest, WritesScreenshotsOfTheLockScreenInLightAndDark) {
    // Biometrics are on so that the key appears in the picture, and the failing prompt keeps the
    // lock from opening while it is taken.
    hooks::scriptDevice(faceDevice(false));
    startLocked(true);
    // Two of the four dots are filled in the first picture. The next two digits complete 1234,
    // which is wrong, for the second.
    typeOnKeys("12");
    screenshots(QStringLiteral("lock-screen"));
    typeOnKeys("34");
    ASSERT_TRUE(test::waitUntil([&] { return errorLine() == "Hatalı PIN kodu"; }));
    screenshots(QStringLiteral("lock-screen-wrong-pin"), [&] {
        // The error is drawn in the theme's error colour.
        auto* error = shownLockScreen()->findChild<QLabel*>(QStringLiteral("lock-error"));
        EXPECT_EQ(error->palette().color(QPalette::WindowText),
                  AppTheme::current().colorScheme.error);
    });
}

// On a window lower than the lock screen, narrow ones too (where the
// subtitle takes two lines), its parts stay apart in their order, none is
// cut, and each can be scrolled into view; a tall window shows them all at
// once.
TEST_F(AppLockGateTest, AtItsLowestWindowTheLockScreenPartsDoNotOverlap) {
    startLocked();
    // From top to bottom, with one key for each row of the keypad: 1, 4 and 7 lead their rows, and
    // 0 stands for the last.
    const QStringList order{QStringLiteral("lock-badge"),     QStringLiteral("lock-title"),
                            QStringLiteral("lock-subtitle"),  QStringLiteral("lock-error"),
                            QStringLiteral("pin-key-1"),      QStringLiteral("pin-key-4"),
                            QStringLiteral("pin-key-7"),      QStringLiteral("pin-key-0"),
                            QStringLiteral("lock-forgot-pin")};
    // A height of 900 holds every part without scrolling; 600 does not at any of the widths. The
    // narrow widths close to one another look for the point where text starts to wrap.
    const struct {
        QSize window;
        bool scrolls;
    } cases[] = {{QSize(1280, 900), false},
                 {QSize(1280, 600), true},
                 {QSize(440, 600), true},
                 {QSize(420, 600), true},
                 {QSize(400, 600), true}};
    for (const auto& c : cases) {
        const QString size = QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height());
        SCOPED_TRACE(size.toStdString());
        world->app().resize(c.window);
        // Positions read straight after a resize may still be the old ones, so the layout has to
        // settle first.
        test::settleLayout(&world->app());
        AppLockScreen* screen = shownLockScreen();
        ASSERT_NE(screen, nullptr);
        world->screenshot(QStringLiteral("lock-screen-") + size);
        // Each part wholly below the one before.
        int bottom = -1;
        for (const QString& name : order) {
            QWidget* part = screen->findChild<QWidget*>(name);
            ASSERT_NE(part, nullptr) << name.toStdString();
            // The parts may have different parents, so all are mapped to the lock screen before
            // their edges are compared.
            const QRect r(part->mapTo(screen, QPoint(0, 0)), part->size());
            EXPECT_GE(r.top(), bottom) << name.toStdString() << " overlaps the part above";
            // QRect::bottom() is the last row inside the rectangle, hence the one added: a part at
            // 10 with a height of 20 has its bottom at 29, and the next may start at 30.
            bottom = r.bottom() + 1;
        }
        // None cut, and each wholly in view once scrolled to.
        auto* scroll = screen->findChild<QScrollArea*>();
        // Recorded as a failure without ending the test, so that the other window sizes are still
        // tried.
        if (!scroll) {
            ADD_FAILURE() << "the lock screen does not scroll";
            continue;
        }
        // The scroll bar's maximum is above zero exactly when the page is taller than the
        // viewport.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, c.scrolls);
        EXPECT_EQ(test::cutOnPage(scroll), QStringList());
        for (const QString& name : order) {
            QWidget* part = screen->findChild<QWidget*>(name);
            // With margins of zero it scrolls just as far as needed, so the part must fit the
            // viewport completely for the next check to hold.
            scroll->ensureWidgetVisible(part, 0, 0);
            const QRect shown(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
                << name.toStdString() << " out of reach";
        }
        // The loop ended on the last part, so this picture shows the lower end of the page.
        if (c.scrolls)
            world->screenshot(QStringLiteral("lock-screen-") + size + QStringLiteral("-scrolled"));
        // The next size starts from the top again. Left scrolled, the badge could lie above the
        // screen's upper edge and fail the first comparison with -1.
        scroll->verticalScrollBar()->setValue(0);
    }
}
