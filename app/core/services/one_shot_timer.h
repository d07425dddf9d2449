#pragma once

// One-shot timers as a provider, so that tests put timers they fire
// themselves in place of the event loop's (debounces, periodic checks).

#include <chrono>
#include <functional>

#include "platform/state/provider.h"

namespace dorvane::app {

// Starts a one-shot timer: `onFire` runs once after `delay` unless the
// returned function, which cancels it, ran first.
using OneShotTimer = std::function<std::function<void()>(std::chrono::milliseconds delay,
                                                         std::function<void()> onFire)>;
extern const platform::Provider<OneShotTimer> oneShotTimerProvider;

// The event loop's timer behind oneShotTimerProvider.
std::function<void()> startEventLoopTimer(std::chrono::milliseconds delay,
                                          std::function<void()> onFire);

}  // namespace dorvane::app
