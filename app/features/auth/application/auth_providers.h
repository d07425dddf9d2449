#pragma once

// The sign-in screens' providers. The sign-in state itself is shared by
// every part and lives with the cross-cutting providers (core/services).

#include <QObject>
#include <chrono>
#include <functional>

#include "platform/state/provider.h"

namespace dorvane::app {

class DesktopAuthService;

// Whether the sign-in screen shows the Apple button, and whether Apple
// sign-in may be started from it (exactly when it is shown).
extern const platform::Provider<bool> appleSignInVisibleProvider;
extern const platform::Provider<bool> appleSignInAvailableProvider;

// Makes the client of the desktop sign-in hand-off that the approval page
// sends its approval with: a new one for each use, at the build's web
// service, with the signed-in account's sign-in client.
using DesktopAuthServiceFactory = std::function<DesktopAuthService()>;
extern const platform::Provider<DesktopAuthServiceFactory> desktopAuthServiceProvider;

// Starts a timer owned by `context` that calls `onTick` every `interval`
// until the returned function stops it or the context goes. The e-mail
// verification screen's one-second cool-down; tests put their own in place.
using PeriodicTimer = std::function<std::function<void()>(
    QObject* context, std::chrono::milliseconds interval, std::function<void()> onTick)>;
extern const platform::Provider<PeriodicTimer> verificationCooldownTimerProvider;

}  // namespace dorvane::app
