#pragma once

// The app root over the real document store, sign-in plugin and
// preferences file in a temporary folder, with a signed-in, verified member
// of an organisation; the lock's clock and the program's lifecycle are
// played by the test, and a sign-out can be made to fail on its way to the
// sign-in plugin.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>

#include "app/app.h"
#include "app/features/lock/domain/away_time_rule.h"
#include "engine/binary_messenger.h"
#include "platform/router/router.h"
#include "platform/state/provider_container.h"
#include "platform/system/app_lifecycle.h"
#include "tests/support/scoped_data_dir.h"
#include "tests/support/test_support.h"

namespace dorvane::cloud {
class FirebaseAuth;
class FirebaseFirestore;
}  // namespace dorvane::cloud

namespace dorvane::app {
class AppLockNotifier;
class AppLockScreen;
}  // namespace dorvane::app

namespace dorvane::test {

// The sign-in plugin's calls and state events between the app's client and
// the plugin, passed through as they are, except a sign-out while it is
// made to fail.
class SignInRelay {
public:
    explicit SignInRelay(engine::BinaryMessenger* plugins);
    ~SignInRelay();

    engine::BinaryMessenger* messenger() { return &m_app; }
    void setSignOutFails(bool fails) { m_signOutFails = fails; }
    int signOutCalls() const { return m_signOutCalls; }

private:
    engine::BinaryMessenger m_app;
    QPointer<engine::BinaryMessenger> m_plugins;
    bool m_signOutFails = false;
    int m_signOutCalls = 0;
};

class LockAppTest : public ::testing::Test {
protected:
    static constexpr const char* kPin = "2468";

    LockAppTest();
    ~LockAppTest() override;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The preferences file as an earlier run left it.
    void storePreferences(const QJsonObject& values);
    QJsonObject storedPreferences() const;
    QString preferencesPath() const;
    // The lock switched on with kPin, biometrics as given.
    QJsonObject lockedSettings(bool biometrics = false) const;

    // Starts the app root with the app's routes (or `config`).
    void start(std::optional<platform::RouterConfig> config = std::nullopt,
               std::vector<platform::Override> more = {});
    void stopApp();
    // A verified (Google) account with an organisation, signed in.
    QString signInMember(const QString& uid = QStringLiteral("member-1"));
    // Waits until "/" shows the signed-in content's lock gate, past its splash.
    bool reachHome();

    app::AppLockNotifier& lock();
    // The visible widget of that type and name (any name when empty).
    template <typename T>
    T* visible(const QString& name = QString()) const {
        for (T* widget : app->findChildren<T*>(name)) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }
    app::AppLockScreen* shownLockScreen() const;
    // Presses the keys of `digits` on the shown lock screen.
    void typeOnKeys(const QString& digits);
    // Away for `away`, then back.
    void goAwayFor(std::chrono::microseconds away);
    // Presses the button named `name` in the dialog on top.
    void answerDialog(const QString& name);
    // Writes the window's picture to build/screenshots/lock-<name>-<theme>.png.
    void screenshot(const QString& name, bool dark);

    ScopedDataDir m_dataDir;
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<DefaultMessengerScope> defaultMessenger;
    std::unique_ptr<SignInRelay> relay;
    std::unique_ptr<cloud::FirebaseAuth> auth;
    std::unique_ptr<cloud::FirebaseFirestore> db;
    std::unique_ptr<platform::AppLifecycle> lifecycle;
    std::chrono::microseconds now{1'000'000};
    std::unique_ptr<platform::Router> router;
    std::unique_ptr<app::DorvaneApp> app;
};

}  // namespace dorvane::test
