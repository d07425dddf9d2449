/*
 * Builds the running app for the lock tests and acts on it as a user and the system would. SetUp
 * makes the world, points the default messenger at its plugins and creates the lifecycle; a test
 * then stores its preferences and calls start(), which hands the app the test's clock and
 * lifecycle. From there the helpers press real buttons and report lifecycle states, while `now` is
 * the time the lock measures with. RefusingSignOut is a separate relay that a test can put between
 * the app and the sign-in plugin.
 */
#include "tests/app/features/lock/lock_app_fixture.h"

#include <QCborArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include "app/app.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/security/app_lock_service.h"
#include "app/core/services/providers.h"
#include "app/features/lock/application/lock_providers.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "app/features/lock/presentation/pin_key_button.h"
#include "build_settings.h"
#include "engine/message_codec.h"
#include "engine/method_channel.h"
#include "platform/auth/firebase_auth.h"
#include "platform/preferences/preferences_store.h"
#include "plugins/local_auth/local_auth_test_hooks.h"

namespace dorvane::test {

using namespace dorvane::app;

namespace {

const QString kAuthCalls = QStringLiteral("dorvane/firebase_auth");
const QString kAuthState = QStringLiteral("dorvane/firebase_auth/auth_state");

}  // namespace

// The relay is a messenger of its own: the client talks to m_app, and the handlers answer or pass
// the message on. Both are installed before the client is made, so anything it sends while being
// built already finds them.
RefusingSignOut::RefusingSignOut(engine::BinaryMessenger* plugins) : m_plugins(plugins) {
    m_app.setMessageHandler(
        kAuthCalls, [this](const QByteArray& message, engine::BinaryReply reply) {
            // A message that cannot be decoded becomes an empty array. Its first element then
            // reads as an empty string, so the message is passed on like any other call.
            const QCborArray call =
                engine::MessageCodec::decode(message).value_or(QCborValue()).toArray();
            if (call.at(0).toString() == QLatin1String("signOut")) {
                ++m_signOutCalls;
                // Answered here without telling the plugin, so the account behind it really stays
                // signed in.
                reply(engine::MethodChannel::encodeError(
                    QStringLiteral("network-request-failed"),
                    QStringLiteral("The sign-in service cannot be reached."), QCborValue()));
                return;
            }
            // The QPointer is null once the plugins' messenger has been destroyed, which keeps a
            // late call from using a dead object.
            if (m_plugins)
                m_plugins->send(kAuthCalls, message, reply);
        });
    // The app follows the account through its own client; this one only
    // calls, so its listening is answered and never fed.
    m_app.setMessageHandler(kAuthState, [](const QByteArray&, engine::BinaryReply reply) {
        reply(engine::MethodChannel::encodeSuccess(QCborValue()));
    });
    m_auth = std::make_unique<cloud::FirebaseAuth>(&m_app);
}

// Defined here because the header only declares FirebaseAuth, and unique_ptr needs the complete
// type to delete it.
RefusingSignOut::~RefusingSignOut() = default;

// The world comes first, since the default messenger is taken from its engine.
void LockAppTest::SetUp() {
    world = std::make_unique<AppWorld>();
    defaultMessenger =
        std::make_unique<DefaultMessengerScope>(world->signIn().engine().messenger());
    lifecycle = std::make_unique<platform::AppLifecycle>();
}

// The app is stopped while all it uses still exists. The lifecycle goes after the world, because
// the app was given a bare pointer to it. The device script and the recorded prompts outlive a
// fixture, so they are cleared for the next test.
void LockAppTest::TearDown() {
    world->stop();
    defaultMessenger.reset();
    world.reset();
    lifecycle.reset();
    plugins::local_auth::test_hooks::scriptDevice(std::nullopt);
    plugins::local_auth::test_hooks::takePromptRequests();
}

QString LockAppTest::preferencesPath() const {
    return QDir(world->dataDir()).filePath(platform::PreferencesStore::fileName());
}

// Replaces the whole file, so keys from an earlier call do not remain.
void LockAppTest::storePreferences(const QJsonObject& values) {
    QFile file(preferencesPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(values).toJson());
}

// Read from disk on each call, so it shows what the app has really saved. A missing file gives an
// empty object.
QJsonObject LockAppTest::storedPreferences() const {
    QFile file(preferencesPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject LockAppTest::lockedSettings(bool biometrics) const {
    // Someone who has set a lock has long finished the introduction.
    return {{"onboardingComplete", true},
            {"app_lock_enabled", true},
            {"app_lock_biometrics_enabled", biometrics},
            {"app_lock_pin_hash",
             pinDigest(QString::fromLatin1(kPin), QString::fromUtf8(build::kPinSalt))}};
}

void LockAppTest::start(const QString& location, std::vector<platform::Override> more) {
    std::vector<platform::Override> overrides{
        appLockClockProvider.overrideWithValue(MonotonicClock([this] { return now; })),
        appLifecycleProvider.overrideWithValue(lifecycle.get())};
    for (auto& o : more)
        overrides.push_back(std::move(o));
    world->start(location, std::move(overrides));
}

bool LockAppTest::reachContentOrLock() {
    return waitUntil([&] {
        const QWidget* gate = visible<QWidget>(QStringLiteral("AppLockGate"));
        // A visible lock screen settles it at once; otherwise the splash must be gone, which
        // leaves the content. Callers still have to check which of the two it was.
        return gate && (visible<AppLockScreen>() || !visible<QWidget>(QStringLiteral("Splash")));
    });
}

AppLockNotifier& LockAppTest::lock() {
    return world->container().notifier(appLockProvider);
}

AppLockScreen* LockAppTest::shownLockScreen() const {
    return visible<AppLockScreen>();
}

// The screen is looked up once for all the digits, so they should belong to one entry. The digit
// 2, for example, presses "pin-key-2".
void LockAppTest::typeOnKeys(const QString& digits) {
    AppLockScreen* screen = shownLockScreen();
    ASSERT_NE(screen, nullptr);
    for (const QChar digit : digits) {
        auto* key = screen->findChild<PinKeyButton*>(QStringLiteral("pin-key-") + digit);
        ASSERT_NE(key, nullptr) << digit.toLatin1();
        QTest::mouseClick(key, Qt::LeftButton);
    }
}

void LockAppTest::goAwayFor(std::chrono::microseconds away) {
    lifecycle->report(platform::AppLifecycleState::inactive);
    lifecycle->report(platform::AppLifecycleState::hidden);
    // Time moves between going hidden and coming back, so the app measures exactly `away`:
    // 1'900'000 takes `now` from 1'000'000 to 2'900'000.
    now += away;
    lifecycle->report(platform::AppLifecycleState::inactive);
    lifecycle->report(platform::AppLifecycleState::resumed);
}

void LockAppTest::answerDialog(const QString& name) {
    auto* button = world->waitFor<QPushButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList LockAppTest::dialogTexts() const {
    QStringList texts;
    // With no dialog visible the list stays empty.
    if (AppDialog* dialog = visible<AppDialog>()) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
    }
    return texts;
}

void LockAppTest::screenshots(const QString& name, const std::function<void()>& show) {
    world->screenshots(name, [&] {
        if (show)
            show();
        // The picture shows the dots at rest.
        for (AppLockScreen* screen : world->app().findChildren<AppLockScreen*>()) {
            QVariantAnimation* shake = screen->shakeController();
            // Jumping to the end puts the dots at their final place without waiting for the shake,
            // so pictures do not depend on timing.
            if (shake->state() == QAbstractAnimation::Running)
                shake->setCurrentTime(shake->duration());
        }
    });
}

}  // namespace dorvane::test
