#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace dorvane::platform {

namespace detail {

template <typename T>
struct CompleterState {
    std::optional<T> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    bool done = false;
};

template <>
struct CompleterState<void> {
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    bool done = false;
};

}  // namespace detail

// An awaitable result that someone else completes later, on the same thread:
// the bridge between callback APIs (channel replies, overlay results, timers)
// and coroutines. Awaited at most once. The waiter resumes inside complete().
template <typename T>
class Future {
public:
    explicit Future(std::shared_ptr<detail::CompleterState<T>> state) : m_state(std::move(state)) {}

    bool await_ready() const noexcept { return m_state->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { m_state->waiter = handle; }
    T await_resume() {
        if (m_state->error)
            std::rethrow_exception(m_state->error);
        if constexpr (!std::is_void_v<T>) {
            return std::move(*m_state->value);
        }
    }

    bool isDone() const { return m_state->done; }

private:
    std::shared_ptr<detail::CompleterState<T>> m_state;
};

// Raised in the waiter when every Completer of its Future is gone without
// completing it, so that no coroutine stays suspended forever.
class BrokenPromise : public std::runtime_error {
public:
    BrokenPromise() : std::runtime_error("The operation was abandoned before it completed.") {}
};

template <typename T>
class Completer {
public:
    Completer()
        : m_state(std::make_shared<detail::CompleterState<T>>()),
          m_owner(std::make_shared<Owner>(m_state)) {}

    Future<T> future() const { return Future<T>(m_state); }
    bool isCompleted() const { return m_state->done; }

    template <typename U = T>
    requires(!std::is_void_v<U>) void complete(U value) const {
        if (m_state->done)
            return;
        m_state->value.emplace(std::move(value));
        finish();
    }

    template <typename U = T>
    requires std::is_void_v<U>
    void complete() const {
        if (m_state->done)
            return;
        finish();
    }

    void completeError(std::exception_ptr error) const {
        if (m_state->done)
            return;
        m_state->error = std::move(error);
        finish();
    }

private:
    void finish() const {
        m_state->done = true;
        if (auto waiter = std::exchange(m_state->waiter, {})) {
            auto keepAlive = m_state;  // the resumed coroutine may drop the last Completer
            waiter.resume();
        }
    }

    // Shared by the copies of one Completer; the last one out breaks the
    // promise if nobody completed it.
    struct Owner {
        explicit Owner(std::shared_ptr<detail::CompleterState<T>> state)
            : state(std::move(state)) {}
        ~Owner() {
            if (state->done)
                return;
            state->error = std::make_exception_ptr(BrokenPromise());
            state->done = true;
            if (auto waiter = std::exchange(state->waiter, {}))
                waiter.resume();
        }
        std::shared_ptr<detail::CompleterState<T>> state;
    };

    std::shared_ptr<detail::CompleterState<T>> m_state;
    std::shared_ptr<Owner> m_owner;
};

}  // namespace dorvane::platform
