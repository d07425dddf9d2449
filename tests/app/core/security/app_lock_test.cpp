/*
 * Runs the app lock against real preference files and a scripted device. Each test puts settings
 * as JSON into a temporary folder, points DORVANE_DATA_DIR at it, builds a ProviderContainer and
 * then checks the notifier's state, the file and the recorded biometric prompts. The folder
 * variable, the default messenger and the device script are shared by the whole process, so they
 * are set before a container first reads the lock and are reset after each fixture test. A second
 * container on the same folder plays the next start of the program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/core/security/app_lock_notifier.h"
#include "app/core/security/app_lock_service.h"
#include "app/core/services/providers.h"
#include "build_settings.h"
#include "platform/channels/channel_client.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/provider_container.h"
#include "plugins/local_auth/local_auth_test_hooks.h"
#include "tests/support/debug_log.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using app::AppLockNotifier;
using app::appLockProvider;
using app::AppLockService;
using app::appLockServiceProvider;
using app::AppLockState;
using platform::ProviderContainer;
namespace hooks = plugins::local_auth::test_hooks;

namespace dorvane::app {
// GoogleTest finds this through argument-dependent lookup, so it has to stand in the namespace of
// AppLockState and not in the unnamed one below. The label goes through toStdString because a
// std::ostream cannot print a QString.
static void PrintTo(const AppLockState& s, std::ostream* out) {
    *out << "{enabled " << s.enabled << ", biometricsEnabled " << s.biometricsEnabled << ", hasPin "
         << s.hasPin << ", isUnlocked " << s.isUnlocked << ", canUseBiometrics "
         << s.canUseBiometrics << ", label \"" << s.biometricLabel.toStdString() << "\"}";
}
}  // namespace dorvane::app

namespace {

// Digests that the tests store by hand must use this salt, the one the service hashes with; with
// another salt the right PIN would not match them.
const QString kBuildSalt = QString::fromUtf8(build::kPinSalt);

// A device that supports device authentication and has these kinds enrolled.
hooks::DeviceScript biometricDevice(QStringList kinds, bool promptPassed = true) {
    // With promptPassed false the prompt is still shown but does not succeed, as when the user
    // cancels it. Cases that need a failing call or an error code spell out their own script.
    return hooks::DeviceScript{.deviceSupported = true,
                               .canCheckBiometrics = true,
                               .enrolledKinds = std::move(kinds),
                               .promptPassed = promptPassed};
}

// Every test runs on a data folder of its own (so on a preferences store of
// its own), with the host's plugins behind the default messenger, as the
// program has them.
class AppLockTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no test goes on without a temporary folder to
    // work in. The variable is set before the body builds a service or container that looks for
    // its store.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        qputenv("DORVANE_DATA_DIR", m_folder.path().toUtf8());
        platform::setDefaultMessenger(m_engine.messenger());
    }
    // Runs while m_engine still exists, so the default messenger is cleared before the engine
    // behind it is destroyed. The device script and the recorded prompts are global too:
    // takePromptRequests is called only to empty the list, and what stayed in it would be counted
    // by the next test.
    void TearDown() override {
        platform::setDefaultMessenger(nullptr);
        hooks::scriptDevice(std::nullopt);
        hooks::takePromptRequests();
        qunsetenv("DORVANE_DATA_DIR");
    }

    // Follows m_folder and not the environment variable, so it is of use only to tests that keep
    // to the fixture's folder. Tests that call storeIn with a folder of their own must build the
    // path from that one.
    QString filePath() const { return m_folder.filePath(platform::PreferencesStore::fileName()); }

    // Points the program at `folder`, with the preferences file there as an
    // earlier run of the program left it.
    static void storeIn(const QTemporaryDir& folder, const QJsonObject& values) {
        // The variable stays on this folder after the call, so the folder must outlive every
        // container that is meant to read it.
        qputenv("DORVANE_DATA_DIR", folder.path().toUtf8());
        QFile file(folder.filePath(platform::PreferencesStore::fileName()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The data reaches the disk when `file` is destroyed at the end of this function, before
        // the caller can build a container.
        file.write(QJsonDocument(values).toJson());
    }
    void storeBeforeStart(const QJsonObject& values) { storeIn(m_folder, values); }
    // A file that is missing or holds no JSON object gives an empty object. Looking up a key then
    // gives an undefined value, which equals neither true nor false, so a comparison with
    // QJsonValue(false) fails for a key that was never written.
    QJsonObject storedJson() const {
        QFile file(filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // The next write of the file cannot land: a folder has taken its place.
    void breakTheFile() {
        // The file must exist already, so a test has to store something first. The inner folder
        // keeps the new one from being empty, which means that a plain removal of an empty folder
        // cannot clear the way for a write either.
        ASSERT_TRUE(QFile::remove(filePath()));
        ASSERT_TRUE(QDir().mkpath(filePath() + "/occupied"));
    }

    // The lock's notifier once it has read the stored settings.
    AppLockNotifier& started(ProviderContainer& container) {
        // Asking for the notifier sets off the read of the store, which ends later, so a state
        // looked at without this wait could still be the initial one. EXPECT is used since ASSERT
        // cannot stand in a function that returns a value. The reference belongs to the container
        // and must not outlive it.
        AppLockNotifier& notifier = container.notifier(appLockProvider);
        EXPECT_TRUE(test::waitUntil([&] { return notifier.isInitialized(); }));
        return notifier;
    }

    // The lock on, biometrics on and PIN 2468 stored: a start that is locked and can be opened in
    // both ways. Tests that use it unlock with that PIN.
    QJsonObject lockedWithBiometrics() const {
        return {{"app_lock_enabled", true},
                {"app_lock_biometrics_enabled", true},
                {"app_lock_pin_hash", app::pinDigest("2468", kBuildSalt)}};
    }

    QTemporaryDir m_folder;
    test::TestEngine m_engine;
};

}  // namespace

// Fixed digests pin down the stored format: a change of order, separator, encoding or letter case
// would make the digests already in users' files useless. PIN 1234 appears with two salts and
// gives two digests. An empty PIN has a digest like any other, so hashing alone does not refuse
// it.
TEST(PinDigestTest, IsTheSha256OfPinColonSaltInLowercaseHex) {
    // Expected values from `printf '<pin>:<salt>' | sha256sum`.
    const struct {
        QString pin;
        const char* salt;
        const char* digest;
    } cases[] = {
        {"1234", "quimbalor_hidden_peps_9147",
         "995f04d950e2d39f8eda8ce702f99330a0c42cddc6c036a81c711fcfc824e0b7"},
        {"0000", "quimbalor_hidden_peps_9147",
         "de2b9a4dc4386b92a09b59385a2efde40cd2f5b515337155a42c445c769125d0"},
        {"1234", "dorvane_local_pinsalt_4821",
         "999f61e035eb4e3ccc097dfebd9067c09e61dad3f9a1ee34e895e5e2ac4d0f0f"},
        {QStringLiteral("12ş4"), "quimbalor_hidden_peps_9147",
         "48f956d4283849cbf335df7e461837ea88a2468e532c0f00de35e9dc20ecb5b1"},  // hashed as UTF-8
        {"", "quimbalor_hidden_peps_9147",
         "d2d0f8e3e33caea1906e1856ca1e68d7a7e56ef2d08602036f8b48d1e080160a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::pinDigest(c.pin, QString::fromUtf8(c.salt)), c.digest)
            << c.pin.toStdString();
    }

    // The build's salt is three lower-case words and four digits joined by "_",
    // and the service digests with it.
    EXPECT_EQ(kBuildSalt.size(), 26) << kBuildSalt.toStdString();
    // The anchors rule out anything before or after the pattern. Of the 26 characters, three
    // underscores and four digits leave 19 letters for the three words.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z]+_[a-z]+_[a-z]+_[0-9]{4}$"))
                    .match(kBuildSalt)
                    .hasMatch())
        << kBuildSalt.toStdString();
    const AppLockService service;
    EXPECT_EQ(service.hashPin("1234"), app::pinDigest("1234", kBuildSalt));
    // Hashing must give the same result each time, with nothing random mixed in, or a digest
    // stored in one run could not be matched in the next. 1243 has the digits of 1234 in another
    // order, so the order has to count.
    EXPECT_EQ(service.hashPin("1234"), service.hashPin("1234"));
    EXPECT_NE(service.hashPin("1234"), service.hashPin("1243"));
}

// The start is locked only if the switch is on and there is a PIN. The switch alone must leave the
// lock open, since no PIN could open it again.
TEST_F(AppLockTest, StartsLockedExactlyWhenTheLockIsOnAndAPinIsStored) {
    const struct {
        const char* name;
        QJsonObject stored;
        bool enabled;
        bool hasPin;
    } cases[] = {
        {"nothing stored", {}, false, false},
        {"on with a PIN",
         {{"app_lock_enabled", true}, {"app_lock_pin_hash", app::pinDigest("1234", kBuildSalt)}},
         true,
         true},
        {"on without a PIN", {{"app_lock_enabled", true}}, true, false},
        {"on with an empty digest",
         {{"app_lock_enabled", true}, {"app_lock_pin_hash", ""}},
         true,
         false},
        {"off with a PIN",
         {{"app_lock_enabled", false}, {"app_lock_pin_hash", app::pinDigest("1234", kBuildSalt)}},
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;  // a fresh store per case
        storeIn(folder, c.stored);

        // Declared after `folder`, so it is destroyed first and its store's folder still exists
        // while it shuts down.
        ProviderContainer container;
        AppLockNotifier& notifier = started(container);
        // For "on with an empty digest" enabled is true but hasPin is false, so locked is false
        // and the state below must have isUnlocked true.
        const bool locked = c.enabled && c.hasPin;
        // No device is scripted in this test, which is why each case expects no biometric support
        // and the general label.
        EXPECT_EQ(notifier.state(), (AppLockState{.enabled = c.enabled,
                                                  .biometricsEnabled = false,
                                                  .hasPin = c.hasPin,
                                                  .isUnlocked = !locked,
                                                  .canUseBiometrics = false,
                                                  .biometricLabel = "Biyometrik"}));

        // Opened, then locked again: only a lock with a PIN closes.
        notifier.unlock();
        EXPECT_TRUE(notifier.state().isUnlocked);
        notifier.lock();
        EXPECT_EQ(notifier.state().isUnlocked, !locked);

        // A stored empty digest is no PIN: nothing matches it, not even an empty PIN.
        if (!c.hasPin) {
            // This service is built outside the container and finds the same store through the
            // environment variable, so the answers come from the stored data and not from the
            // notifier's state.
            const AppLockService service;
            EXPECT_FALSE(test::await(service.hasPin()));
            EXPECT_FALSE(test::await(service.verifyPin("")));
            EXPECT_FALSE(test::await(service.verifyPin("1234")));
        }
    }
}

// The label goes by rank and not by the order of the kinds: the first case lists fingerprint
// before face and still gives "Face ID". "strong" counts as a fingerprint, while "weak", "iris" or
// nothing enrolled gives the general word.
TEST_F(AppLockTest, BiometricLabelAndSupportFollowTheDevice) {
    const struct {
        hooks::DeviceScript device;
        const char* label;
        // True needs both deviceSupported and canCheckBiometrics. The enrolled kinds do not enter
        // into it: an empty list still gives true, and an enrolled face gives its label but false
        // where canCheckBiometrics is false.
        bool canUse;
    } cases[] = {
        {biometricDevice({"fingerprint", "face"}), "Face ID", true},
        {biometricDevice({"fingerprint"}), "Parmak İzi", true},
        {biometricDevice({"strong"}), "Parmak İzi", true},
        {biometricDevice({"weak", "iris"}), "Biyometrik", true},
        {biometricDevice({}), "Biyometrik", true},
        {hooks::DeviceScript{
             .deviceSupported = true, .canCheckBiometrics = false, .enrolledKinds = {"face"}},
         "Face ID", false},
        {hooks::DeviceScript{.deviceSupported = false, .canCheckBiometrics = true}, "Biyometrik",
         false},
        // Failures of the device never reach the caller.
        {hooks::DeviceScript{.deviceSupported = true,
                             .canCheckBiometrics = true,
                             .enrolledKinds = {"face"},
                             .failingMethods = {"getEnrolledBiometrics", "canCheckBiometrics"}},
         "Biyometrik", false},
        {hooks::DeviceScript{.deviceSupported = true,
                             .canCheckBiometrics = true,
                             .failingMethods = {"isDeviceSupported"}},
         "Biyometrik", false},
    };
    // One service goes through all the cases, so it has to ask the device again on each call; an
    // answer remembered from the first case would fail the later ones.
    const AppLockService service;
    for (const auto& c : cases) {
        hooks::scriptDevice(c.device);
        SCOPED_TRACE(c.device.enrolledKinds.join(",").toStdString());
        // A new capture for each case, made before the calls, so the check on its lines works both
        // ways: a device that answers must log nothing, and a failing one must log something.
        test::DebugLogCapture debug;
        EXPECT_EQ(test::await(service.getBiometricLabel()), QString::fromUtf8(c.label));
        EXPECT_EQ(test::await(service.canCheckBiometrics()), c.canUse);
        // A failure of the device is answered safely, never silently.
        EXPECT_EQ(debug.lines().isEmpty(), c.device.failingMethods.isEmpty())
            << debug.lines().join('\n').toStdString();
    }

    // This computer as it is: no biometrics at all.
    hooks::scriptDevice(std::nullopt);
    EXPECT_EQ(test::await(service.getBiometricLabel()), "Biyometrik");
    EXPECT_FALSE(test::await(service.canCheckBiometrics()));
    // Without support the answer is a plain false, not an exception.
    EXPECT_FALSE(test::await(service.authenticateWithBiometrics("Kilidi açın")));
}

// Two containers share m_folder. The inner block destroys the first before the second is built, so
// what the second knows can only come from the file.
TEST_F(AppLockTest, SettingAPinStoresItsDigestAndTheNextStartIsLocked) {
    hooks::scriptDevice(biometricDevice({"fingerprint"}));
    {
        ProviderContainer container;
        AppLockNotifier& notifier = started(container);
        // The second argument is the biometrics switch, which is stored together with the PIN's
        // digest and the lock's own switch.
        test::await(notifier.setPinAndEnable("4821", true));
        // Setting a PIN leaves the lock open: whoever has just chosen it is not shut out. Only the
        // next start, or a call of lock(), closes it.
        EXPECT_EQ(notifier.state(), (AppLockState{.enabled = true,
                                                  .biometricsEnabled = true,
                                                  .hasPin = true,
                                                  .isUnlocked = true,
                                                  .canUseBiometrics = true,
                                                  .biometricLabel = "Parmak İzi"}));
        const QJsonObject stored = storedJson();
        EXPECT_EQ(stored.value("app_lock_pin_hash"),
                  QJsonValue(app::pinDigest("4821", kBuildSalt)));
        EXPECT_EQ(stored.value("app_lock_enabled"), QJsonValue(true));
        EXPECT_EQ(stored.value("app_lock_biometrics_enabled"), QJsonValue(true));

        // The change is written before the awaited call ends, so the file can be checked right
        // after it. It must leave the PIN alone, as the second start below still needs it.
        test::await(notifier.updateBiometricsEnabled(false));
        EXPECT_FALSE(notifier.state().biometricsEnabled);
        EXPECT_EQ(storedJson().value("app_lock_biometrics_enabled"), QJsonValue(false));
    }

    // The next start of the program.
    ProviderContainer container;
    AppLockNotifier& notifier = started(container);
    EXPECT_FALSE(notifier.state().isUnlocked);
    // One digit off, nothing, a leading blank and one digit too many: input is neither trimmed nor
    // compared by its beginning. Four wrong tries in a row do not keep the right PIN from working
    // afterwards.
    for (const char* wrong : {"4822", "", " 4821", "48211"}) {
        EXPECT_FALSE(test::await(notifier.verifyAndUnlockWithPin(wrong))) << wrong;
        EXPECT_FALSE(notifier.state().isUnlocked) << wrong;
    }
    EXPECT_TRUE(test::await(notifier.verifyAndUnlockWithPin("4821")));
    EXPECT_TRUE(notifier.state().isUnlocked);
}

// The PIN's key is removed from the file, not blanked, while the two switches stay in it as false.
TEST_F(AppLockTest, DisablingForgetsThePinAndStoresBothSwitchesOff) {
    hooks::scriptDevice(biometricDevice({"face"}));
    storeBeforeStart(lockedWithBiometrics());
    ProviderContainer container;
    AppLockNotifier& notifier = started(container);
    // The test has to begin locked, or isUnlocked being true afterwards would not show that
    // disabling opened the lock.
    ASSERT_FALSE(notifier.state().isUnlocked);

    test::await(notifier.disableAppLock());
    // canUseBiometrics and the label describe the device and not the settings, so they keep their
    // values when the lock goes off.
    EXPECT_EQ(notifier.state(), (AppLockState{.enabled = false,
                                              .biometricsEnabled = false,
                                              .hasPin = false,
                                              .isUnlocked = true,
                                              .canUseBiometrics = true,
                                              .biometricLabel = "Face ID"}));
    const QJsonObject stored = storedJson();
    EXPECT_FALSE(stored.contains("app_lock_pin_hash"));
    EXPECT_EQ(stored.value("app_lock_enabled"), QJsonValue(false));
    EXPECT_EQ(stored.value("app_lock_biometrics_enabled"), QJsonValue(false));

    // A new service reads the store for itself, which shows that the PIN is gone there and not
    // just from the notifier's state.
    const AppLockService service;
    EXPECT_FALSE(test::await(service.hasPin()));
    EXPECT_FALSE(test::await(service.verifyPin("2468")));
    notifier.lock();
    EXPECT_TRUE(notifier.state().isUnlocked) << "no lock to close any more";
}

// A prompt takes a lock that is on, the biometrics switch on and a device with support. A
// cancelled prompt and one that ends in an error both give false and leave the lock closed,
// without an exception. The reason shown carries the device's label, so face and fingerprint
// together ask for Face ID, and no enrolled kind asks for "Biyometrik".
TEST_F(AppLockTest, BiometricUnlockPromptsOnlyWhenEverythingAllowsIt) {
    const QJsonObject biometricsOff{{"app_lock_enabled", true},
                                    {"app_lock_biometrics_enabled", false},
                                    {"app_lock_pin_hash", app::pinDigest("2468", kBuildSalt)}};
    const struct {
        const char* name;
        QJsonObject stored;
        // Without a value the computer is taken as it is, with no biometrics.
        std::optional<hooks::DeviceScript> device;
        bool unlocked;
        const char* prompt;  // the reason shown; nullptr: no prompt at all
    } cases[] = {
        {"face passes", lockedWithBiometrics(), biometricDevice({"face", "fingerprint"}), true,
         "Dorvane kilidini açmak için Face ID kullanın"},
        {"fingerprint, cancelled", lockedWithBiometrics(), biometricDevice({"fingerprint"}, false),
         false, "Dorvane kilidini açmak için Parmak İzi kullanın"},
        {"prompt fails", lockedWithBiometrics(),
         hooks::DeviceScript{
             .deviceSupported = true, .canCheckBiometrics = true, .promptErrorCode = "LockedOut"},
         false, "Dorvane kilidini açmak için Biyometrik kullanın"},
        {"biometrics switched off", biometricsOff, biometricDevice({"face"}), false, nullptr},
        {"this computer, no support", lockedWithBiometrics(), std::nullopt, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        storeIn(folder, c.stored);
        // Set before the container is built, because the notifier takes the device's support and
        // label into its state while it starts.
        hooks::scriptDevice(c.device);

        ProviderContainer container;
        AppLockNotifier& notifier = started(container);
        ASSERT_FALSE(notifier.state().isUnlocked);
        // Empties the list, so that the count below covers this one attempt and nothing recorded
        // earlier.
        hooks::takePromptRequests();

        EXPECT_EQ(test::await(notifier.tryBiometricUnlock()), c.unlocked);
        EXPECT_EQ(notifier.state().isUnlocked, c.unlocked);
        const QList<hooks::PromptRequest> prompts = hooks::takePromptRequests();
        if (!c.prompt) {
            EXPECT_TRUE(prompts.isEmpty());
            continue;
        }
        // Stops the test here if no prompt was recorded, since prompts[0] would then be out of
        // range.
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_EQ(prompts[0].reason, QString::fromUtf8(c.prompt));
        // Survives the background, accepts the device's own credential, uses
        // the platform's dialogs, marked sensitive.
        EXPECT_EQ(prompts[0].options, (QCborMap{{QStringLiteral("stickyAuth"), true},
                                                {QStringLiteral("biometricOnly"), false},
                                                {QStringLiteral("useErrorDialogs"), true},
                                                {QStringLiteral("sensitiveTransaction"), true}}));
    }

    // With the lock off, not even a device that could is asked.
    QTemporaryDir folder;
    // Nothing is written into this folder, so the program finds no settings and starts with the
    // lock off.
    qputenv("DORVANE_DATA_DIR", folder.path().toUtf8());
    hooks::scriptDevice(biometricDevice({"face"}));
    ProviderContainer container;
    AppLockNotifier& notifier = started(container);
    EXPECT_FALSE(test::await(notifier.tryBiometricUnlock()));
    EXPECT_TRUE(hooks::takePromptRequests().isEmpty());
}

// Each change has to reach the file before the state is replaced. If the state came first, a
// failed write would leave the screen showing settings that the next start does not have.
TEST_F(AppLockTest, AFailingStoreReachesTheCallerAndLeavesTheStateAsItWas) {
    hooks::scriptDevice(biometricDevice({"face"}));
    storeBeforeStart(lockedWithBiometrics());
    ProviderContainer container;
    AppLockNotifier& notifier = started(container);
    // Opened first, so that the comparisons below would also notice a failed call that closes the
    // lock.
    notifier.unlock();
    const AppLockState before = notifier.state();
    ASSERT_TRUE(before.enabled && before.hasPin && before.isUnlocked);

    // Broken only after the start, so the settings are already read and only the writes fail.
    breakTheFile();
    EXPECT_THROW(test::await(notifier.setPinAndEnable("1357", false)), platform::PreferencesError);
    // The whole state is compared: the failed call asked for biometrics off as well, and no part
    // of it may show.
    EXPECT_EQ(notifier.state(), before);
    EXPECT_THROW(test::await(notifier.updateBiometricsEnabled(false)), platform::PreferencesError);
    EXPECT_EQ(notifier.state(), before);
    EXPECT_THROW(test::await(notifier.disableAppLock()), platform::PreferencesError);
    EXPECT_EQ(notifier.state(), before);

    // The PIN in memory is still the one that opens the lock.
    notifier.lock();
    // A folder stands where the file was, so this can succeed only with the digest read at the
    // start.
    EXPECT_TRUE(test::await(notifier.verifyAndUnlockWithPin("2468")));
}

TEST_F(AppLockTest, AnUnreadableStoreLeavesTheInitialStateAndSaysWhy) {
    // A folder in the file's place from the beginning makes the first read fail, where the test
    // above let it succeed.
    ASSERT_TRUE(QDir().mkpath(filePath()));
    test::DebugLogCapture debug;
    ProviderContainer container;
    // isInitialized must turn true after a failed read as well, or the wait inside started() would
    // run out and fail the test.
    AppLockNotifier& notifier = started(container);
    EXPECT_EQ(notifier.state(), AppLockState());
    EXPECT_EQ(debug.linesStartingWith("App lock settings could not be read: ").size(), 1);
    // A PIN that cannot be checked raises the store's error. Returning false would make it look
    // like a wrong PIN.
    EXPECT_THROW(test::await(notifier.verifyAndUnlockWithPin("1234")), platform::PreferencesError);
}

TEST_F(AppLockTest, ProvidersThroughTheRootContainer) {
    storeBeforeStart(lockedWithBiometrics());
    ProviderContainer container;

    // One service for the whole container.
    EXPECT_EQ(container.read(appLockServiceProvider), container.read(appLockServiceProvider));

    // The first read gives the initial state (the lock off, so the gate lets
    // the content through) and starts reading the stored settings.
    int changes = 0;
    platform::ProviderSubscription subscription =
        container.listen(appLockProvider, [&] { ++changes; });
    // This read returns at once with the default state, before the file has been looked at, and
    // does not count as a change.
    EXPECT_EQ(container.read(appLockProvider), AppLockState());
    AppLockNotifier& notifier = started(container);
    EXPECT_FALSE(container.read(appLockProvider).isUnlocked);
    EXPECT_TRUE(container.read(appLockProvider).enabled);
    // The stored settings arrive as one replacement and not one for each key. The count goes from
    // 0 to 1 here, to 2 with the unlock and to 3 with lock().
    EXPECT_EQ(changes, 1);

    // Watchers hear of every replacement.
    EXPECT_TRUE(test::await(notifier.verifyAndUnlockWithPin("2468")));
    EXPECT_TRUE(container.read(appLockProvider).isUnlocked);
    notifier.lock();
    EXPECT_FALSE(container.read(appLockProvider).isUnlocked);
    EXPECT_EQ(changes, 3);
}

// The listener must be called exactly once for the start, after a good read and after a failed one
// alike.
TEST_F(AppLockTest, WatchersHearOnceTheReadIsOverWhetherItWorkedOrNot) {
    const struct {
        const char* name;
        bool unreadable;
        bool locked;
    } cases[] = {{"read", false, true}, {"unreadable", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        storeIn(folder, lockedWithBiometrics());
        if (c.unreadable) {
            const QString path = folder.filePath(platform::PreferencesStore::fileName());
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QDir().mkpath(path));
        }
        test::DebugLogCapture debug;
        ProviderContainer container;
        // Holds what isInitialized said at the moment of each call. A state replaced before the
        // flag was set would record false, and a second call would add another entry; both differ
        // from the expected single true.
        std::vector<bool> initializedWhenHeard;
        platform::ProviderSubscription subscription = container.listen(appLockProvider, [&] {
            initializedWhenHeard.push_back(container.notifier(appLockProvider).isInitialized());
        });
        ASSERT_TRUE(test::waitUntil([&] { return !initializedWhenHeard.empty(); }));
        // The lock gate waits for this: it must never hear a state it cannot
        // trust yet, and must hear of a failed read.
        EXPECT_EQ(initializedWhenHeard, std::vector<bool>{true});
        const AppLockState state = container.read(appLockProvider);
        // After the failed read the state is still the initial one, with the lock off, so the
        // expression is false in that case.
        EXPECT_EQ(state.enabled && state.hasPin && !state.isUnlocked, c.locked);
    }
}

TEST(PinDigestTest, DigestsMatchOnlyWhenTheyAreTheSame) {
    const QString digest = app::pinDigest("1234", kBuildSalt);
    QString lastDiffers = digest;
    // A SHA-256 digest has 64 hex digits, so index 63 is the last. An 'a' becomes 'b' and anything
    // else becomes 'a', so the copy is sure to differ, and only at the very end, where a
    // comparison that stops early would miss it.
    lastDiffers[63] = lastDiffers[63] == 'a' ? 'b' : 'a';
    EXPECT_TRUE(app::digestsMatch(digest, digest));
    EXPECT_FALSE(app::digestsMatch(digest, lastDiffers));
    // The first 63 digits are the same, so a match on the shorter length would wrongly pass.
    EXPECT_FALSE(app::digestsMatch(digest, digest.left(63)));
    // Upper and lower case count as different; pinDigest writes lower case.
    EXPECT_FALSE(app::digestsMatch(digest.toUpper(), digest));
    EXPECT_FALSE(app::digestsMatch(QString(), digest));
}
