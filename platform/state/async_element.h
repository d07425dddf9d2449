#pragma once

#include "platform/state/async_value.h"
#include "platform/state/provider_container.h"

namespace dorvane::platform::detail {

// The element of a provider whose state is an AsyncValue: live streams,
// futures and asynchronous notifiers.
template <typename T>
class AsyncElement : public ElementBase {
public:
    using ElementBase::ElementBase;

    const AsyncValue<T>& state() const { return m_state; }

    // Every new state counts as a change, also an equal value again: a
    // stream's each event is news to its watchers.
    void setState(AsyncValue<T> state) {
        m_state = std::move(state);
        stateChanged();
    }
    void setError(std::exception_ptr error) {
        setState(AsyncValue<T>::error(std::move(error)).withPreviousData(m_state));
    }

protected:
    void setLoading(Reason reason) {
        setState(reason == Reason::First ? AsyncValue<T>::loading()
                                         : m_state.toLoading(reason == Reason::Reload));
    }

private:
    AsyncValue<T> m_state;
};

}  // namespace dorvane::platform::detail
