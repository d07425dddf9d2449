#pragma once

// Where screens take the time from: the clock and one-shot timers, as
// providers, so that tests put a fixed instant or a timer they fire
// themselves in their place (debounces, ranges of date pickers).

#include <QDateTime>
#include <chrono>
#include <functional>

#include "platform/state/provider.h"

namespace dorvane::app {

// The current local date and time.
using Clock = std::function<QDateTime()>;
extern const platform::Provider<Clock> clockProvider;

// Starts a one-shot timer: `onFire` runs once after `delay` unless the
// returned function, which cancels it, ran first.
using OneShotTimer = std::function<std::function<void()>(std::chrono::milliseconds delay,
                                                         std::function<void()> onFire)>;
extern const platform::Provider<OneShotTimer> oneShotTimerProvider;

// The event loop's timer behind oneShotTimerProvider.
std::function<void()> startEventLoopTimer(std::chrono::milliseconds delay,
                                          std::function<void()> onFire);

}  // namespace dorvane::app
