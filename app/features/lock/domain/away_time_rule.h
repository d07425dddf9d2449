#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/system/app_lifecycle.h"

namespace dorvane::app {

// A clock that only moves forward, whatever is done to the system's date
// and time: the time since some fixed moment of this process.
using MonotonicClock = std::function<std::chrono::microseconds()>;

// The steady clock of this machine.
MonotonicClock steadyClock();

// When the program locks again after being away: it remembers when it went
// away (hidden, or paused) and, on coming back to the foreground, answers
// whether two or more whole seconds have passed since. Losing the focus
// alone is not being away.
class AwayTimeRule {
public:
    static constexpr std::chrono::seconds kLockAfter{2};

    explicit AwayTimeRule(MonotonicClock clock = steadyClock());

    // Takes the new lifecycle state; answers whether the lock is due now.
    bool onLifecycleChange(platform::AppLifecycleState state);

    // When the program went away last, if it is away now.
    std::optional<std::chrono::microseconds> awaySince() const { return m_awaySince; }

private:
    MonotonicClock m_clock;
    std::optional<std::chrono::microseconds> m_awaySince;
};

}  // namespace dorvane::app
