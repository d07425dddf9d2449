#pragma once

// The sign-in screens' providers. The sign-in state itself is shared by
// every part and lives with the cross-cutting providers (core/services).

#include "platform/state/provider.h"

namespace dorvane::app {

// Whether the sign-in screen shows the Apple button, and whether Apple
// sign-in may be started from it (exactly when it is shown).
extern const platform::Provider<bool> appleSignInVisibleProvider;
extern const platform::Provider<bool> appleSignInAvailableProvider;

}  // namespace dorvane::app
