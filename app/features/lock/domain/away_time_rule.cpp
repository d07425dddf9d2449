/*
 * Measures an absence between two lifecycle reports: going away stores the clock's reading, coming
 * back subtracts it and forgets it. The clock is passed in, so the rule itself reads no system
 * time.
 */
#include "app/features/lock/domain/away_time_rule.h"

namespace dorvane::app {

using platform::AppLifecycleState;

MonotonicClock steadyClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
}

AwayTimeRule::AwayTimeRule(MonotonicClock clock) : m_clock(std::move(clock)) {}

bool AwayTimeRule::onLifecycleChange(AppLifecycleState state) {
    switch (state) {
        case AppLifecycleState::hidden:
        case AppLifecycleState::paused:
            // A later report while still away moves the start.
            m_awaySince = m_clock();
            return false;
        case AppLifecycleState::resumed: {
            // Back without having been away, as after a mere loss of focus.
            if (!m_awaySince)
                return false;
            const std::chrono::microseconds away = m_clock() - *m_awaySince;
            // Forgotten at once, so a second resumed report in a row does not lock again.
            m_awaySince.reset();
            // Whole seconds, truncated: 1.999 s away is one second.
            return away.count() / 1'000'000 >= kLockAfter.count();
        }
        case AppLifecycleState::inactive:
        case AppLifecycleState::detached:
            return false;
    }
    return false;
}

}  // namespace dorvane::app
