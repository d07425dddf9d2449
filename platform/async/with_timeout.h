#pragma once

#include <qcorotask.h>
#include <QTimer>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/async/completer.h"

namespace dorvane::platform {

// Raised when an awaited operation did not finish within its limit.
class TimeoutException : public std::runtime_error {
public:
    explicit TimeoutException(std::chrono::milliseconds limit);
    std::chrono::milliseconds limit() const { return m_limit; }

private:
    std::chrono::milliseconds m_limit;
};

namespace detail {
template <typename T>
QCoro::Task<void> forwardOutcome(QCoro::Task<T> task, Completer<T> completer) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            completer.complete();
        } else {
            completer.complete(co_await std::move(task));
        }
    } catch (...) {
        completer.completeError(std::current_exception());
    }
}
}  // namespace detail

// Awaits `task` for at most `limit`, then raises TimeoutException. A coroutine
// cannot be stopped from outside: the task runs on to its end and its late
// outcome is dropped, so callers stop the underlying work themselves where it
// matters (an upload is cancelled, for example). UI thread only.
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit) {
    Completer<T> completer;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [completer, limit]() {
        completer.completeError(std::make_exception_ptr(TimeoutException(limit)));
    });
    timer.start(limit);
    // Detached on purpose: it lives until the task ends, after we may be gone.
    auto forwarder = detail::forwardOutcome<T>(std::move(task), completer);
    co_return co_await completer.future();
}

}  // namespace dorvane::platform
