#pragma once

#include <qcorotask.h>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <exception>
#include <optional>
#include <utility>
#include <variant>

#include "platform/async/completer.h"

namespace dorvane::open_file_dialog {

// One answer from a worker thread to the thread that waits for it. The
// worker owns the port (move-only) and sends at most one message or error;
// the waiting side awaits the first of them on its own event loop. A port
// that goes away unanswered, with its worker, closes the wait with no
// message, so the waiting side is never left waiting for ever.
template <typename T>
class ReplyPort {
public:
    using Outcome = std::variant<std::exception_ptr, T>;

    // The waiting side's end of a new port.
    class Receiver {
    public:
        // The first message; nothing when the port closed without one. An
        // error sent on the port is raised here.
        QCoro::Task<std::optional<T>> firstMessage() const { return awaitFirst(m_future); }

    private:
        friend class ReplyPort;
        explicit Receiver(QFuture<Outcome> future) : m_future(std::move(future)) {}

        static QCoro::Task<std::optional<T>> awaitFirst(QFuture<Outcome> future) {
            if (!future.isFinished()) {
                QFutureWatcher<Outcome> watcher;
                platform::Completer<void> finished;
                QObject::connect(&watcher, &QFutureWatcherBase::finished,
                                 [finished] { finished.complete(); });
                watcher.setFuture(future);
                co_await finished.future();
            }
            if (future.isCanceled() || future.resultCount() == 0)
                co_return std::nullopt;
            Outcome outcome = future.resultAt(0);
            if (outcome.index() == 0)
                std::rethrow_exception(std::get<0>(outcome));
            co_return std::move(std::get<1>(outcome));
        }

        QFuture<Outcome> m_future;
    };

    ReplyPort() { m_promise.start(); }
    ReplyPort(ReplyPort&&) = default;
    ReplyPort& operator=(ReplyPort&&) = default;

    Receiver receiver() { return Receiver(m_promise.future()); }

    // From any thread; only the first message or error counts.
    void send(T message) { deliver(Outcome(std::in_place_index<1>, std::move(message))); }
    void sendError(std::exception_ptr error) {
        deliver(Outcome(std::in_place_index<0>, std::move(error)));
    }

private:
    void deliver(Outcome outcome) {
        if (m_sent)
            return;
        m_sent = true;
        m_promise.addResult(std::move(outcome));
        m_promise.finish();
    }

    QPromise<Outcome> m_promise;
    bool m_sent = false;
};

}  // namespace dorvane::open_file_dialog
