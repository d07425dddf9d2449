/*
 * Stands in for the clock behind HTTP time limits. starter() records each limit in shared state
 * and returns a handle; a limit ends when its handle is released or expireLatest() fires it.
 * options() adds a counter for arrived headers.
 */
#include "tests/support/manual_time_limits.h"

namespace dorvane::test {

ManualTimeLimits::ManualTimeLimits() : m_state(std::make_shared<State>()) {}

platform::http::StartTimeLimit ManualTimeLimits::starter() const {
    std::weak_ptr<State> weak = m_state;
    return [weak](std::chrono::milliseconds limit,
                  std::function<void()> expire) -> std::shared_ptr<void> {
        auto entry = std::make_shared<Limit>(Limit{limit, std::move(expire)});
        // The deleter runs when the last copy of the handle goes, even though the pointer it holds
        // is null.
        if (auto state = weak.lock())
            state->limits.append(entry);
        // Releasing the handle ends the limit, as stopping a timer does.
        return std::shared_ptr<void>(nullptr, [entry](void*) { entry->done = true; });
    };
}

platform::http::HttpOptions ManualTimeLimits::options() const {
    platform::http::HttpOptions options;
    options.startTimeLimit = starter();
    std::weak_ptr<State> weak = m_state;
    options.headersArrived = [weak] {
        if (auto state = weak.lock())
            ++state->headersArrived;
    };
    return options;
}

QList<std::chrono::milliseconds> ManualTimeLimits::started() const {
    QList<std::chrono::milliseconds> limits;
    for (const auto& entry : m_state->limits)
        limits.append(entry->limit);
    return limits;
}

int ManualTimeLimits::running() const {
    int n = 0;
    for (const auto& entry : m_state->limits)
        n += entry->done ? 0 : 1;
    return n;
}

int ManualTimeLimits::headersArrived() const {
    return m_state->headersArrived.load();
}

bool ManualTimeLimits::expireLatest() {
    // Searched from the newest back, skipping limits already done.
    for (auto it = m_state->limits.rbegin(); it != m_state->limits.rend(); ++it) {
        if ((*it)->done)
            continue;
        (*it)->done = true;
        // The copy keeps the callback alive should its entry go while it runs. `it` is not used
        // after the call, since a limit started there may move the list.
        auto expire = (*it)->expire;
        expire();
        return true;
    }
    return false;
}

}  // namespace dorvane::test
