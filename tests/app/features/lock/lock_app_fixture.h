#pragma once

// The app over real parts (the shared AppWorld) with what the lock's tests
// add: the preferences file as an earlier run left it, the lock's clock and
// the program's lifecycle played by the test, and a sign-in client whose
// sign-out fails.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/binary_messenger.h"
#include "platform/state/provider_container.h"
#include "platform/system/app_lifecycle.h"
#include "tests/support/app_world.h"

namespace dorvane::cloud {
class FirebaseAuth;
}

namespace dorvane::app {
class AppLockNotifier;
class AppLockScreen;
}  // namespace dorvane::app

namespace dorvane::test {

// A sign-in client whose calls reach the sign-in plugin through a relay
// that refuses every sign-out, as an unreachable sign-in service would.
class RefusingSignOut {
public:
    explicit RefusingSignOut(engine::BinaryMessenger* plugins);
    ~RefusingSignOut();

    cloud::FirebaseAuth* auth() const { return m_auth.get(); }
    int signOutCalls() const { return m_signOutCalls; }

private:
    engine::BinaryMessenger m_app;
    QPointer<engine::BinaryMessenger> m_plugins;
    std::unique_ptr<cloud::FirebaseAuth> m_auth;
    int m_signOutCalls = 0;
};

class LockAppTest : public ::testing::Test {
protected:
    static constexpr const char* kPin = "2468";

    void SetUp() override;
    void TearDown() override;

    // The preferences file as an earlier run left it; before start().
    void storePreferences(const QJsonObject& values);
    QJsonObject storedPreferences() const;
    QString preferencesPath() const;
    // The lock switched on with kPin, biometrics as given.
    QJsonObject lockedSettings(bool biometrics = false) const;

    // Starts the app at `location` with the test's clock and lifecycle.
    void start(const QString& location = QStringLiteral("/dashboard"),
               std::vector<platform::Override> more = {});
    // Waits until the page's gate shows its lock gate past the splash.
    bool reachContentOrLock();

    app::AppLockNotifier& lock();
    // The visible widget of that type and name (any name when empty).
    template <typename T>
    T* visible(const QString& name = QString()) const {
        return world->visible<T>(name);
    }
    app::AppLockScreen* shownLockScreen() const;
    // Presses the keys of `digits` on the shown lock screen.
    void typeOnKeys(const QString& digits);
    // Away for `away`, then back.
    void goAwayFor(std::chrono::microseconds away);
    // Presses the button named `name` once it shows (in a dialog).
    void answerDialog(const QString& name);
    // The texts of the dialog shown now.
    QStringList dialogTexts() const;
    // build/screenshots/<name>-<light|dark>.png, with `show` run in each theme.
    void screenshots(const QString& name, const std::function<void()>& show = {});

    std::unique_ptr<AppWorld> world;
    // The device's authentication is reached on the default messenger, as
    // the program's entry sets it.
    std::unique_ptr<DefaultMessengerScope> defaultMessenger;
    std::unique_ptr<platform::AppLifecycle> lifecycle;
    std::chrono::microseconds now{1'000'000};
};

}  // namespace dorvane::test
