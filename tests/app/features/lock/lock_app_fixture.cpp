#include "tests/app/features/lock/lock_app_fixture.h"

#include <QCborArray>
#include <QCborMap>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include "app/app_routes.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/routing/gate_view.h"
#include "app/core/security/app_lock_service.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_typography.h"
#include "app/features/lock/application/lock_providers.h"
#include "app/features/lock/presentation/app_lock_gate.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "app/features/lock/presentation/pin_key_button.h"
#include "build_settings.h"
#include "engine/event_channel.h"
#include "engine/message_codec.h"
#include "engine/method_channel.h"
#include "platform/auth/firebase_auth.h"
#include "platform/firestore/firestore.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/provider_container.h"
#include "platform/system/platform_brightness.h"
#include "plugins/firebase_auth/auth_clock.h"
#include "plugins/local_auth/local_auth_test_hooks.h"
#include "tests/support/custom_token.h"

namespace dorvane::test {

using namespace dorvane::app;

namespace {

const QString kAuthCalls = QStringLiteral("dorvane/firebase_auth");
const QString kAuthState = QStringLiteral("dorvane/firebase_auth/auth_state");

}  // namespace

SignInRelay::SignInRelay(engine::BinaryMessenger* plugins) : m_plugins(plugins) {
    m_app.setMessageHandler(
        kAuthCalls, [this](const QByteArray& message, engine::BinaryReply reply) {
            const QCborArray call =
                engine::MessageCodec::decode(message).value_or(QCborValue()).toArray();
            if (call.at(0).toString() == QLatin1String("signOut")) {
                ++m_signOutCalls;
                if (m_signOutFails) {
                    reply(engine::MethodChannel::encodeError(
                        QStringLiteral("network-request-failed"),
                        QStringLiteral("The sign-in service cannot be reached."), QCborValue()));
                    return;
                }
            }
            if (m_plugins)
                m_plugins->send(kAuthCalls, message, reply);
        });
    m_app.setMessageHandler(kAuthState,
                            [this](const QByteArray& message, engine::BinaryReply reply) {
                                if (m_plugins)
                                    m_plugins->send(kAuthState, message, reply);
                            });
    const QString events = engine::EventChannel::eventsChannelName(kAuthState);
    plugins->setMessageHandler(
        events, [this, events](const QByteArray& message, engine::BinaryReply reply) {
            reply(QByteArray());
            m_app.send(events, message);
        });
}

SignInRelay::~SignInRelay() {
    if (m_plugins)
        m_plugins->setMessageHandler(engine::EventChannel::eventsChannelName(kAuthState), {});
}

LockAppTest::LockAppTest() = default;
LockAppTest::~LockAppTest() = default;

void LockAppTest::SetUpTestSuite() {
    AppTypography::loadFonts(binDir() + QStringLiteral("/data/assets"));
    AppPageTransitionsBuilder::setAnimationsEnabled(false);
}

void LockAppTest::SetUp() {
    engine = std::make_unique<TestEngine>();
    // The device's authentication is reached on the default messenger.
    defaultMessenger = std::make_unique<DefaultMessengerScope>(engine->messenger());
    relay = std::make_unique<SignInRelay>(engine->messenger());
    auth = std::make_unique<cloud::FirebaseAuth>(relay->messenger());
    await(auth->initialize());
    db = std::make_unique<cloud::FirebaseFirestore>(engine->messenger());
    lifecycle = std::make_unique<platform::AppLifecycle>();
}

void LockAppTest::TearDown() {
    stopApp();
    lifecycle.reset();
    db.reset();
    auth.reset();
    relay.reset();
    defaultMessenger.reset();
    engine.reset();
    plugins::local_auth::test_hooks::scriptDevice(std::nullopt);
    plugins::local_auth::test_hooks::takePromptRequests();
    plugins::auth::setClockOffsetForTesting(0);
    qunsetenv("DORVANE_CUSTOM_TOKEN_KEY");
    platform::PlatformBrightness::instance().setOverride(std::nullopt);
}

QString LockAppTest::preferencesPath() const {
    return QDir(m_dataDir.path()).filePath(platform::PreferencesStore::fileName());
}

void LockAppTest::storePreferences(const QJsonObject& values) {
    QFile file(preferencesPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(values).toJson());
}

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

void LockAppTest::start(std::optional<platform::RouterConfig> config,
                        std::vector<platform::Override> more) {
    std::vector<platform::Override> overrides{
        firestoreProvider.overrideWithValue(db.get()),
        firebaseAuthProvider.overrideWithValue(auth.get()),
        appLockClockProvider.overrideWithValue(MonotonicClock([this] { return now; })),
        appLifecycleProvider.overrideWithValue(lifecycle.get())};
    for (auto& o : more)
        overrides.push_back(std::move(o));
    router = std::make_unique<platform::Router>(config ? std::move(*config) : appRouterConfig());
    app = std::make_unique<DorvaneApp>(
        std::make_unique<platform::ProviderContainer>(std::move(overrides)), router.get());
    app->resize(1280, 720);
    app->show();
}

void LockAppTest::stopApp() {
    app.reset();
    router.reset();
}

QString LockAppTest::signInMember(const QString& uid) {
    useTestCustomTokenKey();
    CustomToken token(uid);
    token.email = uid + QStringLiteral("@example.com");
    token.name = QStringLiteral("Derya Kaya");
    token.provider = QStringLiteral("google.com");
    await(auth->signInWithCustomToken(signCustomToken(token)));
    // The organisation, its owner's membership and the user's pointer to
    // it, as creating an organisation writes them.
    const QString orgId = QStringLiteral("org-") + uid;
    auto batch = db->batch();
    batch.set(db->doc(QStringLiteral("organizations/") + orgId),
              QCborMap{{QStringLiteral("name"), QStringLiteral("Acar Tesisat")},
                       {QStringLiteral("ownerId"), uid}});
    batch.set(db->doc(QStringLiteral("memberships/%1_%2").arg(orgId, uid)),
              QCborMap{{QStringLiteral("organizationId"), orgId},
                       {QStringLiteral("userId"), uid},
                       {QStringLiteral("role"), QStringLiteral("owner")},
                       {QStringLiteral("status"), QStringLiteral("active")}});
    batch.set(db->doc(QStringLiteral("users/") + uid),
              QCborMap{{QStringLiteral("activeOrganizationId"), orgId}}, cloud::SetOptions{true});
    await(batch.commit());
    return uid;
}

bool LockAppTest::reachHome() {
    return waitUntil([&] {
        auto* gate = qobject_cast<GateView*>(router->view()->currentPage());
        auto* lockGate = gate ? qobject_cast<AppLockGate*>(gate->currentView()) : nullptr;
        return lockGate && (lockGate->view() == AppLockGate::View::lock ||
                            lockGate->view() == AppLockGate::View::content);
    });
}

AppLockNotifier& LockAppTest::lock() {
    return app->container().notifier(appLockProvider);
}

AppLockScreen* LockAppTest::shownLockScreen() const {
    return visible<AppLockScreen>();
}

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
    now += away;
    lifecycle->report(platform::AppLifecycleState::inactive);
    lifecycle->report(platform::AppLifecycleState::resumed);
}

void LockAppTest::answerDialog(const QString& name) {
    QPushButton* button = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        button = visible<QPushButton>(name);
        return button != nullptr;
    })) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void LockAppTest::screenshot(const QString& name, bool dark) {
    const QString folder = binDir() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The picture shows the dots at rest.
    for (AppLockScreen* screen : app->findChildren<AppLockScreen*>()) {
        QVariantAnimation* shake = screen->shakeController();
        if (shake->state() == QAbstractAnimation::Running)
            shake->setCurrentTime(shake->duration());
    }
    QCoreApplication::processEvents();
    const QImage image = app->grab().toImage();
    EXPECT_TRUE(image.save(
        folder + QStringLiteral("/lock-%1-%2.png")
                     .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"))));
}

}  // namespace dorvane::test
