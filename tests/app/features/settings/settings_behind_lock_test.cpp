// The settings page behind the app lock: what the page says (a save's
// outcome) is never readable over the lock screen, whether it was shown
// before the program locked or arrives while it is locked.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <chrono>

#include "app/core/design_system/snack_bar.h"
#include "app/core/security/app_lock_notifier.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "platform/firestore/firestore.h"
#include "tests/app/features/settings/settings_world.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;
using namespace std::chrono_literals;
using test::SettingsTest;

namespace {

const QString kSaved = QStringLiteral("Değişiklikler kaydedildi.");
const QString kPin = QStringLiteral("2468");

class SettingsBehindLockTest : public SettingsTest {
protected:
    AppLockNotifier& lock() { return world->container().notifier(appLockProvider); }
    // Opens the page with the lock on and a PIN stored.
    void openWithLock() {
        ASSERT_NE(open(), nullptr);
        test::await(lock().setPinAndEnable(kPin, false));
    }
    // The tax form saved with `percent`, its write held by the store for
    // `hold` (none: at once).
    void saveTaxRate(const QString& percent, std::chrono::milliseconds hold = 0ms) {
        clearSnacks();
        tap(QStringLiteral("settings-row-taxes"));
        ASSERT_NE(overlay(QStringLiteral("settings-form-dialog")), nullptr);
        fill(QStringLiteral("defaultTaxBasisPoints"), percent);
        if (hold.count() > 0)
            test::injectFirestoreFault(world->signIn().engine().messenger(),
                                       {.operation = QStringLiteral("commit"), .delay = hold});
        press(QStringLiteral("settings-form-save"));
    }
    qint64 storedTax() {
        return organizationDocument().value(QStringLiteral("defaultTaxBasisPoints")).toInteger(-1);
    }
    AppLockScreen* shownLockScreen() const { return world->visible<AppLockScreen>(QString()); }
    // The snack bar on the window now, if any.
    SnackBar* shownSnack() const {
        SnackBar* current = snack();
        return current && current->isVisible() ? current : nullptr;
    }
    std::string describe(SnackBar* bar) const {
        return bar ? bar->message().toStdString() : std::string();
    }
};

}  // namespace

TEST_F(SettingsBehindLockTest, ASaveThatEndsWhileTheProgramIsLockedSaysNothingOverTheLockScreen) {
    openWithLock();
    saveTaxRate(QStringLiteral("10"), 1500ms);
    // The program locks before the write is back.
    lock().lock();
    ASSERT_TRUE(test::waitUntil([&] { return shownLockScreen() != nullptr; }));
    // The write's last step: the save has ended (and said what it would)
    // once the preference holds the new rate.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto preferences = world->container().read(preferencesProvider).valueOrNull();
            return preferences && preferences->defaultTaxBasisPoints == 1000;
        },
        10s));
    EXPECT_EQ(storedTax(), 1000);

    ASSERT_NE(shownLockScreen(), nullptr);
    world->screenshot(QStringLiteral("settings-save-ended-while-locked"));
    EXPECT_EQ(shownSnack(), nullptr) << "over the lock screen: " << describe(shownSnack());

    // Once open again the page speaks as before.
    ASSERT_TRUE(test::await(lock().verifyAndUnlockWithPin(kPin)));
    ASSERT_TRUE(test::waitUntil([&] { return shownLockScreen() == nullptr; }));
    saveTaxRate(QStringLiteral("18"));
    EXPECT_TRUE(snackShows(kSaved));
    EXPECT_EQ(storedTax(), 1800);
}

TEST_F(SettingsBehindLockTest, AMessageOfTheContentDoesNotStayReadableOverTheLockScreen) {
    openWithLock();
    saveTaxRate(QStringLiteral("10"));
    ASSERT_TRUE(snackShows(kSaved));

    lock().lock();
    ASSERT_TRUE(test::waitUntil([&] { return shownLockScreen() != nullptr; }));
    QTest::qWait(100);
    EXPECT_EQ(shownSnack(), nullptr) << "over the lock screen: " << describe(shownSnack());
    // The lock screen's own way out is there to be used.
    EXPECT_NE(world->visible<QPushButton>(QStringLiteral("lock-forgot-pin")), nullptr);
}
