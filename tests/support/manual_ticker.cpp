/*
 * Stands in for a periodic timer: starter() hands out a function that records each timer in shared
 * state, and tick() calls the recorded callbacks on the caller's thread. Stopped timers stay in
 * the list, so started() counts them as well.
 */
#include "tests/support/manual_ticker.h"

namespace dorvane::test {

ManualTicker::ManualTicker() : m_state(std::make_shared<State>()) {}

app::PeriodicTimer ManualTicker::starter() const {
    // Held weakly so the starter may outlive the ticker; timers started after that are not
    // recorded and never tick.
    std::weak_ptr<State> weak = m_state;
    return [weak](QObject* context, std::chrono::milliseconds interval,
                  std::function<void()> onTick) -> std::function<void()> {
        auto timer = std::make_shared<Timer>(Timer{context, interval, std::move(onTick)});
        if (auto state = weak.lock())
            state->timers.append(timer);
        return [timer] { timer->stopped = true; };
    };
}

int ManualTicker::running() const {
    int count = 0;
    for (const auto& timer : m_state->timers)
        count += timer->isRunning() ? 1 : 0;
    return count;
}

int ManualTicker::started() const {
    return static_cast<int>(m_state->timers.size());
}

std::chrono::milliseconds ManualTicker::latestInterval() const {
    return m_state->timers.isEmpty() ? std::chrono::milliseconds(0)
                                     : m_state->timers.last()->interval;
}

void ManualTicker::tick(int count) {
    for (int i = 0; i < count; ++i) {
        // A tick may start or stop timers: go over the ones there are now.
        const auto timers = m_state->timers;
        for (const auto& timer : timers) {
            // Checked just before each call, as an earlier callback in this round may have stopped
            // this timer.
            if (timer->isRunning())
                timer->onTick();
        }
    }
}

}  // namespace dorvane::test
