#pragma once

#include <exception>
#include <optional>
#include <utility>

namespace dorvane::platform {

// How a screen wants a loading state shown that follows an earlier result.
struct WhenOptions {
    // After an invalidation (a retry, a timed re-run): keep the previous result.
    bool skipLoadingOnRefresh = true;
    // After a watched provider changed: show loading (the default) or keep it.
    bool skipLoadingOnReload = false;
    // With previous data, show that data instead of the error.
    bool skipError = false;
};

// The state of a live or future provider: loading, data or error. A loading
// state that follows a result keeps that result (data and/or error), and says
// whether it came from an invalidation (refreshing) or from a change of what
// the provider watches (reloading). An error keeps the data before it.
template <typename T>
class AsyncValue {
public:
    enum class Status { Loading, Data, Error };

    AsyncValue() = default;  // loading, with nothing before it

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.m_status = Status::Data;
        v.m_value.emplace(std::move(value));
        return v;
    }
    static AsyncValue error(std::exception_ptr error) {
        AsyncValue v;
        v.m_status = Status::Error;
        v.m_error = std::move(error);
        return v;
    }

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Status::Loading; }
    bool hasValue() const { return m_value.has_value(); }
    bool hasError() const { return static_cast<bool>(m_error); }
    // The error of the error state, or the one kept through a loading state.
    std::exception_ptr error() const { return m_error; }

    bool isRefreshing() const { return isLoading() && hasPrevious() && !m_reloading; }
    bool isReloading() const { return isLoading() && hasPrevious() && m_reloading; }

    // The data; while loading, the previous data or nothing; in the error
    // state the previous data, or else the error raised again. This is how a
    // failure travels to whoever reads the value.
    std::optional<T> value() const {
        if (m_status == Status::Error && !m_value)
            std::rethrow_exception(m_error);
        return m_value;
    }
    // The data or the previous data, never raising.
    const std::optional<T>& valueOrNull() const { return m_value; }

    // A loading state that keeps this one's result: `reloading` when a
    // watched provider changed, else (an invalidation) refreshing.
    AsyncValue toLoading(bool reloading) const {
        AsyncValue v;
        v.m_value = m_value;
        v.m_error = m_status == Status::Data ? std::exception_ptr() : m_error;
        v.m_reloading = reloading;
        return v;
    }
    // This error state carrying the data of `previous`, if it had some.
    AsyncValue withPreviousData(const AsyncValue& previous) const {
        AsyncValue v = *this;
        if (m_status == Status::Error && !v.m_value)
            v.m_value = previous.m_value;
        return v;
    }

    // Picks what to show. A loading state that follows a result shows that
    // result instead when `options` say to skip it.
    template <typename OnData, typename OnError, typename OnLoading>
    auto when(OnData&& onData, OnError&& onError, OnLoading&& onLoading,
              WhenOptions options = {}) const {
        if (isLoading()) {
            bool skip = false;
            if (isRefreshing())
                skip = options.skipLoadingOnRefresh;
            if (isReloading())
                skip = options.skipLoadingOnReload;
            if (!skip)
                return onLoading();
        }
        if (hasError() && (!hasValue() || !options.skipError))
            return onError(m_error);
        return onData(*m_value);
    }

private:
    bool hasPrevious() const { return m_value.has_value() || static_cast<bool>(m_error); }

    Status m_status = Status::Loading;
    std::optional<T> m_value;
    std::exception_ptr m_error;
    bool m_reloading = false;
};

}  // namespace dorvane::platform
