#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace dorvane::app {

// Starts a one-shot timer: `onFire` runs once after `delay` unless the
// returned function, which cancels it, ran first.
using TimerStarter = std::function<std::function<void()>(std::chrono::milliseconds delay,
                                                         std::function<void()> onFire)>;

// A search text that takes effect once the typing pauses: every input
// cancels the pending timer and starts another; when one fires, the query
// becomes the last input trimmed and lower-cased and `onQuery` hears it.
// Nothing fires once the debounce is gone.
class SearchDebounce {
public:
    static constexpr std::chrono::milliseconds kDelay{300};

    SearchDebounce(TimerStarter start, std::function<void(const QString& query)> onQuery);
    ~SearchDebounce();
    SearchDebounce(const SearchDebounce&) = delete;
    SearchDebounce& operator=(const SearchDebounce&) = delete;

    void input(const QString& text);

    // The query in effect ("" at first).
    const QString& query() const { return m_state->query; }
    bool isPending() const { return static_cast<bool>(m_state->cancel); }

private:
    struct State {
        QString query;
        std::function<void()> cancel;  // of the pending timer; empty when none
        quint64 generation = 0;        // of the input a firing timer belongs to
        quint64 fired = 0;             // the generation whose timer fired last
    };

    TimerStarter m_start;
    std::function<void(const QString&)> m_onQuery;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace dorvane::app
