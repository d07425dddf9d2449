#include "app/features/quotes/domain/search_debounce.h"

#include "app/features/quotes/domain/quote_list_rules.h"

namespace dorvane::app {

SearchDebounce::SearchDebounce(TimerStarter start, std::function<void(const QString&)> onQuery)
    : m_start(std::move(start)), m_onQuery(std::move(onQuery)) {}

SearchDebounce::~SearchDebounce() {
    if (m_state->cancel)
        m_state->cancel();
}

void SearchDebounce::input(const QString& text) {
    if (m_state->cancel)
        std::exchange(m_state->cancel, {})();
    const quint64 generation = ++m_state->generation;
    const std::weak_ptr<State> weak = m_state;
    auto onQuery = m_onQuery;
    // A timer that fires after it was cancelled, or after the debounce has
    // gone, finds its generation passed or no state and does nothing.
    std::function<void()> cancel = m_start(kDelay, [weak, generation, text, onQuery] {
        const std::shared_ptr<State> state = weak.lock();
        if (!state || state->generation != generation)
            return;
        state->cancel = {};
        state->fired = generation;
        state->query = quoteListQuery(text);
        if (onQuery)
            onQuery(state->query);
    });
    // A timer that fired at once has nothing left to cancel.
    if (m_state->fired != generation)
        m_state->cancel = std::move(cancel);
}

}  // namespace dorvane::app
