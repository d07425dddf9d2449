#pragma once

// What the app lock's screens take from outside, as providers so that tests
// can put their own in place: the clock that measures the time away and the
// program's lifecycle.

#include "app/features/lock/domain/away_time_rule.h"
#include "platform/state/provider.h"

namespace dorvane::platform {
class AppLifecycle;
}

namespace dorvane::app {

// The machine's steady clock.
extern const platform::Provider<MonotonicClock> appLockClockProvider;
// The program's windows as the desktop shows them.
extern const platform::Provider<platform::AppLifecycle*> appLifecycleProvider;

}  // namespace dorvane::app
