#pragma once

#include <qcorofuture.h>
#include <qcorotask.h>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>
#include <utility>
#include <variant>

namespace dorvane::platform {

// Runs `work` on a worker of Qt's global thread pool and resumes the caller on
// its own thread with the result. Whatever `work` throws reaches the awaiting
// caller unchanged (QtConcurrent alone would only carry QException types).
// `work` must own everything it touches: it runs while the caller goes on.
template <typename F, typename R = std::invoke_result_t<F>>
requires(!std::is_void_v<R>) QCoro::Task<R> runInBackground(F work) {
    using Outcome = std::variant<std::exception_ptr, R>;
    QFuture<Outcome> future = QtConcurrent::run([work = std::move(work)]() mutable -> Outcome {
        try {
            return Outcome(std::in_place_index<1>, work());
        } catch (...) {
            return Outcome(std::in_place_index<0>, std::current_exception());
        }
    });
    Outcome outcome = co_await qCoro(future).waitForFinished();
    if (outcome.index() == 0)
        std::rethrow_exception(std::get<0>(outcome));
    co_return std::move(std::get<1>(outcome));
}

}  // namespace dorvane::platform
