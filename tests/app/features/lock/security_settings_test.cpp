/*
 * Drives the security settings through the running program: clicks and typed PINs go in, and the
 * results are read from the widgets, the lock state and the stored preferences. The fixture's
 * open() stores settings, signs in, starts the program, unlocks it if needed and pushes the
 * settings screen, so a scripted biometric device has to be in place before that call. Storing and
 * page changes finish later than the click that causes them, which is why the tests wait for a
 * condition before they read results. Switching on leads through the set-up page, where the PIN is
 * typed twice; switching off leads through a confirmation dialog.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/design_system/toggle_switch.h"
#include "app/core/security/app_lock_notifier.h"
#include "app/core/security/app_lock_service.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "app/features/lock/presentation/security_row_tile.h"
#include "app/features/lock/presentation/security_settings_screen.h"
#include "app/routes/route_screens.h"
#include "build_settings.h"
#include "platform/preferences/preferences_store.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "plugins/local_auth/local_auth_test_hooks.h"
#include "tests/app/features/lock/lock_app_fixture.h"
#include "tests/support/debug_log.h"

using namespace dorvane;
using namespace dorvane::app;
using test::LockAppTest;
namespace hooks = plugins::local_auth::test_hooks;

namespace {

// Builds the expected digest with the program's own function and the build's salt, so the checks
// stay right when the salt changes.
QString digestOf(const char* pin) {
    return pinDigest(QString::fromLatin1(pin), QString::fromUtf8(build::kPinSalt));
}

// A device that supports biometrics and has the given kinds enrolled. In these tests "face" leads
// to the label Face ID and "fingerprint" to Parmak İzi.
hooks::DeviceScript biometricDevice(QStringList kinds) {
    return hooks::DeviceScript{
        .deviceSupported = true, .canCheckBiometrics = true, .enrolledKinds = std::move(kinds)};
}

}  // namespace

// The security settings pushed on the root navigator over the signed-in
// shell, as the settings push them.
class SecuritySettingsTest : public LockAppTest {
protected:
    // Starts signed in at "/" and opens the security settings, unlocking
    // first when the stored settings lock the program.
    void open(const QJsonObject& stored = {}) {
        // With nothing passed in, just the finished onboarding is stored, so the program starts
        // without a lock.
        storePreferences(stored.isEmpty() ? QJsonObject{{"onboardingComplete", true}} : stored);
        world->signInMember();
        start();
        // The ASSERT macros return from the function they stand in, so a helper that uses them has
        // to return void.
        ASSERT_TRUE(reachContentOrLock());
        // A locked start shows the lock screen first, and the settings can be pushed only after
        // the PIN has been accepted. The stored digest must therefore belong to kPin.
        if (shownLockScreen()) {
            typeOnKeys(QString::fromLatin1(kPin));
            ASSERT_TRUE(test::waitUntil([&] { return shownLockScreen() == nullptr; }));
        }
        world->router().view()->push(buildSecuritySettingsScreen());
        // The pushed screen is not taken as visible at once; later helpers such as rowTitles() use
        // it without a null check.
        ASSERT_TRUE(test::waitUntil([&] { return screen() != nullptr; }));
    }

    SecuritySettingsScreen* screen() const { return visible<SecuritySettingsScreen>(); }

    // The titles of the lock card's rows, top to bottom.
    QStringList rowTitles() const {
        // Needs a visible settings screen, which rowsAre() checks before it calls this.
        QStringList titles;
        QList<SecurityRowTile*> tiles;
        for (SecurityRowTile* tile : screen()->findChildren<SecurityRowTile*>()) {
            if (tile->isVisible())
                tiles << tile;
        }
        // findChildren follows the object tree, not the layout, so the tiles are put in order by
        // their vertical position. That position is relative to the parent, so it compares tiles
        // within the same parent.
        std::sort(tiles.begin(), tiles.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        for (SecurityRowTile* tile : tiles)
            titles << tile->row().title;
        return titles;
    }
    bool rowsAre(const QStringList& titles) {
        // Polls until the whole list matches in text and order, because the rows change only after
        // the new state has been stored. A false result means the wait ran out.
        return test::waitUntil([&] { return screen() && rowTitles() == titles; });
    }
    ToggleSwitch* lockSwitch() const {
        // Looked up again on each call, so no test holds on to a switch across a change of the
        // rows.
        return visible<ToggleSwitch>(QStringLiteral("security-switch-app-lock"));
    }

    // The set-up page pushed over the settings.
    AppLockScreen* setupPage() const {
        // The same screen class serves unlocking and set-up. A lock screen that asks for the
        // existing PIN gives null here, so a test cannot take one for the other.
        AppLockScreen* shown = shownLockScreen();
        return shown && shown->setupMode() ? shown : nullptr;
    }
    QString setupTitle() const {
        // Call this only while the set-up page is shown, for example after typePin(), which waits
        // for it.
        return setupPage()->findChild<QLabel*>(QStringLiteral("lock-title"))->text();
    }
    void typePin(const char* pin) {
        // The page opens some time after the click, and keys typed earlier would be lost. For the
        // second entry the page is already there and the wait ends at once.
        ASSERT_TRUE(test::waitUntil([&] { return setupPage() != nullptr; }));
        typeOnKeys(QString::fromLatin1(pin));
    }
    bool backOnSettings() {
        // Both conditions count: set-up has gone and the settings can be seen again.
        return test::waitUntil([&] { return setupPage() == nullptr && screen() != nullptr; });
    }

    static const inline QStringList kOff{"PIN ile Uygulama Kilidi"};
    static const inline QStringList kOn{"PIN ile Uygulama Kilidi", "PIN Kodunu Değiştir"};
};

TEST_F(SecuritySettingsTest, TurningTheLockOnTakesThePinTwiceAndStoresOnlyItsDigest) {
    open();
    EXPECT_EQ(visible<QLabel>(QStringLiteral("security-app-bar-title"))->text(),
              "Güvenlik & Kilit");
    EXPECT_TRUE(visible<QWidget>(QStringLiteral("security-back")) != nullptr);
    ASSERT_TRUE(rowsAre(kOff));
    EXPECT_FALSE(lockSwitch()->isChecked());

    // The click opens set-up; the lock itself stays off until the PIN has been confirmed and
    // stored.
    QTest::mouseClick(lockSwitch(), Qt::LeftButton);
    typePin("1357");
    EXPECT_EQ(setupTitle(), "PIN Kodunu Onaylayın");
    // Another PIN the second time: refused, and the first entry again.
    typePin("1358");
    // The set-up page stays open after a mismatch, so it can be read inside the wait.
    ASSERT_TRUE(test::waitUntil([&] {
        return setupPage()->findChild<QLabel*>(QStringLiteral("lock-error"))->text() ==
               "PIN kodları eşleşmedi. Tekrar deneyin.";
    }));
    EXPECT_EQ(setupTitle(), "Yeni PIN Kodu Belirleyin");
    // Neither of the two entries has reached the store or the lock state.
    EXPECT_FALSE(storedPreferences().contains("app_lock_pin_hash"));
    EXPECT_FALSE(lock().state().enabled);

    // Typed twice again, because the mismatch also dropped the first 1357; a single entry would
    // just lead to the confirmation step.
    typePin("1357");
    typePin("1357");
    ASSERT_TRUE(backOnSettings());
    ASSERT_TRUE(rowsAre(kOn));
    EXPECT_TRUE(lockSwitch()->isChecked());
    // No biometrics on this computer: nothing was asked.
    EXPECT_EQ(visible<AppDialog>(), nullptr);
    const AppLockState state = lock().state();
    EXPECT_TRUE(state.enabled && state.hasPin && state.isUnlocked && !state.biometricsEnabled);

    // Only the digest, in a file for the owner alone.
    const QJsonObject stored = storedPreferences();
    EXPECT_EQ(stored.value("app_lock_pin_hash"), QJsonValue(digestOf("1357")));
    EXPECT_EQ(stored.value("app_lock_enabled"), QJsonValue(true));
    // Written as false, not left out, although no question about biometrics was asked.
    EXPECT_EQ(stored.value("app_lock_biometrics_enabled"), QJsonValue(false));
    QFile file(preferencesPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw file, so the PIN would be found under any key.
    EXPECT_FALSE(file.readAll().contains("1357"));
    // Qt reports the rights of the current user beside those of the owner. The user bits are
    // masked out, and what remains must be reading and writing for the owner alone: a bit for the
    // group, for others or for execution fails the comparison.
    EXPECT_EQ(QFile::permissions(preferencesPath()) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);

    // A fresh store reads the file back, and the next start is locked.
    auto reread = test::await(platform::PreferencesStore::open(preferencesPath()));
    EXPECT_EQ(reread->getString("app_lock_pin_hash"), digestOf("1357"));
    EXPECT_EQ(reread->getBool("app_lock_enabled"), true);
    // Starts the program again with the file written above, and the new PIN has to open it.
    start();
    ASSERT_TRUE(reachContentOrLock());
    ASSERT_TRUE(test::waitUntil([&] { return shownLockScreen() != nullptr; }));
    typeOnKeys(QStringLiteral("1357"));
    EXPECT_TRUE(test::waitUntil([&] { return shownLockScreen() == nullptr; }));
}

TEST_F(SecuritySettingsTest, CancellingTheNewPinStoresNothing) {
    open();
    ASSERT_TRUE(rowsAre(kOff));
    QTest::mouseClick(lockSwitch(), Qt::LeftButton);
    // Two digits leave the entry unfinished, so set-up ends through the cancel button alone.
    typePin("13");
    QTest::mouseClick(visible<QPushButton>(QStringLiteral("lock-cancel")), Qt::LeftButton);
    ASSERT_TRUE(backOnSettings());
    EXPECT_TRUE(rowsAre(kOff));
    EXPECT_FALSE(lockSwitch()->isChecked());
    EXPECT_FALSE(lock().state().enabled);
    const QJsonObject stored = storedPreferences();
    // The keys must be missing altogether. That differs from switching a lock off, which leaves
    // the enabled key in place as false.
    EXPECT_FALSE(stored.contains("app_lock_pin_hash"));
    EXPECT_FALSE(stored.contains("app_lock_enabled"));
}

TEST_F(SecuritySettingsTest, TurningTheLockOffAsksFirstAndThenForgetsThePin) {
    open(lockedSettings());
    ASSERT_TRUE(rowsAre(kOn));

    QTest::mouseClick(lockSwitch(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return visible<AppDialog>() != nullptr; }));
    const QStringList texts = dialogTexts();
    EXPECT_TRUE(texts.contains("Uygulama Kilidi Kaldırılsın mı?")) << texts.join('|').toStdString();
    EXPECT_TRUE(
        texts.contains("Uygulama kilidini devre dışı bıraktığınızda PIN kodunuz silinecek "
                       "ve uygulama doğrudan açılacaktır."));
    EXPECT_EQ(visible<QPushButton>(QStringLiteral("disable-lock-confirm"))->text(),
              "Devre Dışı Bırak");
    // "Vazgeç": on, with the same PIN.
    answerDialog(QStringLiteral("disable-lock-cancel"));
    // The rows already match before the answer, so the next check would pass at once; waiting for
    // the dialog to close makes sure the answer has been handled.
    ASSERT_TRUE(test::waitUntil([&] { return visible<AppDialog>() == nullptr; }));
    EXPECT_TRUE(rowsAre(kOn));
    EXPECT_TRUE(lockSwitch()->isChecked());
    EXPECT_EQ(storedPreferences().value("app_lock_pin_hash"), QJsonValue(digestOf(kPin)));

    QTest::mouseClick(lockSwitch(), Qt::LeftButton);
    answerDialog(QStringLiteral("disable-lock-confirm"));
    ASSERT_TRUE(rowsAre(kOff));
    EXPECT_FALSE(lockSwitch()->isChecked());
    const QJsonObject stored = storedPreferences();
    // The digest is removed, while both switches remain stored as false.
    EXPECT_FALSE(stored.contains("app_lock_pin_hash"));
    EXPECT_EQ(stored.value("app_lock_enabled"), QJsonValue(false));
    EXPECT_EQ(stored.value("app_lock_biometrics_enabled"), QJsonValue(false));
}

TEST_F(SecuritySettingsTest, ChangingThePinKeepsBiometricsAndConfirmsInGreen) {
    // Set before the start, so the biometric row is there when the settings open.
    hooks::scriptDevice(biometricDevice({"fingerprint"}));
    open(lockedSettings(true));
    ASSERT_TRUE(rowsAre({"PIN ile Uygulama Kilidi", "Parmak İzi ile Aç", "PIN Kodunu Değiştir"}));

    QTest::mouseClick(visible<QWidget>(QStringLiteral("security-row-change-pin")), Qt::LeftButton);
    // The new PIN is typed twice straight away; the old one is not asked for on this path.
    typePin("9753");
    typePin("9753");
    ASSERT_TRUE(backOnSettings());
    SnackBar* bar = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        // The message appears after the change has been stored, so the wait keeps the pointer once
        // there is one.
        bar = SnackBarMessenger::of(&world->app())->current();
        return bar != nullptr;
    }));
    EXPECT_EQ(bar->objectName(), "pin-changed-snack-bar");
    EXPECT_EQ(bar->message(), "PIN kodunuz başarıyla güncellendi.");
    EXPECT_TRUE(bar->isTimed());
    EXPECT_EQ(bar->timedDuration(), std::chrono::milliseconds(4000));
    const QColor green = bar->backgroundColor();
    // Tests for a clearly green colour instead of one exact shade. A grey of 120, 120, 120 fails,
    // since 120 is not more than 240; 40, 130, 60 passes, since 130 is more than 80 and 120.
    EXPECT_GT(green.green(), 2 * green.red());
    EXPECT_GT(green.green(), 2 * green.blue());
    // Never asked: the biometrics stay as they were.
    EXPECT_EQ(visible<AppDialog>(), nullptr);
    EXPECT_TRUE(lock().state().biometricsEnabled);
    EXPECT_EQ(storedPreferences().value("app_lock_biometrics_enabled"), QJsonValue(true));
    EXPECT_EQ(storedPreferences().value("app_lock_pin_hash"), QJsonValue(digestOf("9753")));

    // The old PIN no longer opens the lock; the new one does.
    lock().lock();
    // The old PIN is tried first, while the program is still locked; after a successful unlock its
    // refusal would say less.
    EXPECT_FALSE(test::await(lock().verifyAndUnlockWithPin(QString::fromLatin1(kPin))));
    EXPECT_TRUE(test::await(lock().verifyAndUnlockWithPin(QStringLiteral("9753"))));
}

TEST_F(SecuritySettingsTest, WithBiometricsTheNewLockAsksWhetherToUseThem) {
    hooks::scriptDevice(biometricDevice({"face"}));
    open();
    const struct {
        const char* answer;
        bool biometrics;
    } cases[] = {{"biometrics-pin-only", false}, {"biometrics-enable", true}};
    // Both answers run in the same program. Each pass ends by switching the lock off, which gives
    // the next one the rows it expects at its start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(rowsAre(kOff));
        QTest::mouseClick(lockSwitch(), Qt::LeftButton);
        typePin("1470");
        typePin("1470");
        ASSERT_TRUE(test::waitUntil([&] { return visible<AppDialog>() != nullptr; }));
        const QStringList texts = dialogTexts();
        EXPECT_TRUE(texts.contains("Face ID Etkinleştirilsin mi?"))
            << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(
            "Uygulama kilidini PIN yerine Face ID ile daha hızlı açmak ister misiniz?"));
        EXPECT_EQ(visible<QPushButton>(QStringLiteral("biometrics-pin-only"))->text(),
                  "Yalnızca PIN");
        EXPECT_EQ(visible<QPushButton>(QStringLiteral("biometrics-enable"))->text(),
                  "Evet, Etkinleştir");
        answerDialog(QString::fromLatin1(c.answer));
        // The biometric row appears after either answer, because the device can use it; the answer
        // decides just the position of its switch.
        ASSERT_TRUE(rowsAre({"PIN ile Uygulama Kilidi", "Face ID ile Aç", "PIN Kodunu Değiştir"}));
        auto* biometrics = visible<ToggleSwitch>(QStringLiteral("security-switch-biometrics"));
        EXPECT_EQ(biometrics->isChecked(), c.biometrics);
        EXPECT_EQ(storedPreferences().value("app_lock_biometrics_enabled"),
                  QJsonValue(c.biometrics));
        EXPECT_EQ(storedPreferences().value("app_lock_pin_hash"), QJsonValue(digestOf("1470")));

        // The switch stores the other choice.
        QTest::mouseClick(biometrics, Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] {
            return storedPreferences().value("app_lock_biometrics_enabled") ==
                   QJsonValue(!c.biometrics);
        }));
        // The stored value and the visible switch may change at different moments, so each gets
        // its own wait. The switch is looked up again here, and a missing one counts as not ready
        // yet.
        EXPECT_TRUE(test::waitUntil([&] {
            auto* now = visible<ToggleSwitch>(QStringLiteral("security-switch-biometrics"));
            return now && now->isChecked() == !c.biometrics;
        }));

        // Puts the lock back to off for the next answer.
        QTest::mouseClick(lockSwitch(), Qt::LeftButton);
        answerDialog(QStringLiteral("disable-lock-confirm"));
    }
}

TEST_F(SecuritySettingsTest, AFailingStoreLeavesTheSwitchesAsTheyWere) {
    open();
    ASSERT_TRUE(rowsAre(kOff));
    // The next write cannot land: a folder has taken the file's place.
    ASSERT_TRUE(QFile::remove(preferencesPath()));
    // The extra subfolder makes the path a folder that is not empty, which can neither be opened
    // for writing as a file nor be replaced by one. This comes after open(), so the start itself
    // still reads a normal file.
    ASSERT_TRUE(QDir().mkpath(preferencesPath() + QStringLiteral("/occupied")));
    // Capturing starts before the click, so the failure message cannot be missed.
    test::DebugLogCapture debug;

    QTest::mouseClick(lockSwitch(), Qt::LeftButton);
    typePin("1357");
    typePin("1357");
    ASSERT_TRUE(backOnSettings());
    // The log line shows that the failed write has been handled. Without this wait the checks
    // below could pass merely because nothing had happened yet.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !debug.linesStartingWith("App lock could not be switched on: ").isEmpty(); }));
    EXPECT_TRUE(rowsAre(kOff));
    EXPECT_FALSE(lockSwitch()->isChecked());
    EXPECT_FALSE(lock().state().enabled);
    // Nothing shown on the page.
    EXPECT_EQ(SnackBarMessenger::of(&world->app())->current(), nullptr);
}

// Pictures of the security settings and the new-PIN page, for review:
// build/screenshots.
TEST_F(SecuritySettingsTest, WritesScreenshotsInLightAndDark) {
    hooks::scriptDevice(biometricDevice({"face"}));
    open(lockedSettings(true));
    ASSERT_TRUE(rowsAre({"PIN ile Uygulama Kilidi", "Face ID ile Aç", "PIN Kodunu Değiştir"}));
    screenshots(QStringLiteral("lock-security-settings"));
    QTest::mouseClick(visible<QWidget>(QStringLiteral("security-row-change-pin")), Qt::LeftButton);
    // Typed once, which leaves the page at the confirmation step for the picture.
    typePin("1357");
    screenshots(QStringLiteral("lock-setup-confirm"));
}
