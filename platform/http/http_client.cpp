/*
 * Builds HTTP requests and turns each one into an awaitable reply. send() creates a shared Call,
 * starts its time limit, hands the transfer to the worker pool and waits on the Call's completer.
 * The pool's outcome and the time limit both arrive on the UI thread and race to Call::end(),
 * where the first one wins; as only that thread touches the Call, it has no lock.
 */
#include "platform/http/http_client.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/async/completer.h"
#include "platform/http/http_exception.h"
#include "platform/http/http_transfer.h"
#include "platform/http/http_transfer_pool.h"
#include "platform/http/json.h"
#include "platform/http/multipart_form.h"

namespace dorvane::platform::http {

namespace {

std::shared_ptr<void> startQTimer(std::chrono::milliseconds limit, std::function<void()> expire) {
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    // A coarse timer may be off by 5 percent, which is 1.5 s on a limit of 30 s.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(expire));
    timer->start(limit);
    // Released from inside its own timeout as often as not: delete it later.
    return std::shared_ptr<void>(timer, [](void* p) {
        auto* t = static_cast<QTimer*>(p);
        // deleteLater() acts only on a later turn of the event loop; without the stop, the limit
        // could still expire after its release.
        t->stop();
        t->deleteLater();
    });
}

QString megabytes(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'g', 3);
}

// One call in flight, on the UI thread: its time limit and how it ends.
struct Call {
    Completer<HttpResponse> completer;
    std::shared_ptr<HttpTransfer> transfer;
    std::shared_ptr<void> timeLimit;
    bool ended = false;

    // Ends the call once. The waiting coroutine resumes on a later turn of the
    // event loop, outside the timer or worker callback that ended it.
    void end(std::function<void(Completer<HttpResponse>&)> deliver,
             const std::shared_ptr<Call>& self) {
        // A reply and a passed limit can both get here; the later one is dropped, as the completer
        // must be completed once.
        if (ended)
            return;
        ended = true;
        timeLimit.reset();
        // Capturing self keeps the Call and its completer alive until the queued delivery has run.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, deliver = std::move(deliver)] { deliver(self->completer); },
            Qt::QueuedConnection);
    }
};

}  // namespace

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    // Replaces rather than adds, whatever the case of the name, so setting a second kind of body
    // leaves one Content-Type. The first spelling of the name stays.
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}

void HttpRequest::setBearerToken(const QString& token) {
    setHeader("Authorization", "Bearer " + token.toUtf8());
}

void HttpRequest::setJsonBody(const QCborMap& map) {
    setHeader("Content-Type", "application/json");
    body = writeJson(QCborValue(map));
}

void HttpRequest::setMultipartBody(const MultipartForm& form) {
    // Type and body must come from the same encode(): a multipart Content-Type names the boundary
    // that separates the parts of that body.
    MultipartForm::Encoded encoded = form.encode();
    setHeader("Content-Type", encoded.contentType);
    body = std::move(encoded.body);
}

HttpClient::HttpClient(HttpOptions options) : m_options(std::move(options)) {
    if (!m_options.startTimeLimit)
        m_options.startTimeLimit = startQTimer;
}

HttpClient::~HttpClient() = default;

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) const {
    // Copies, so the call survives the client that started it.
    const HttpOptions options = m_options;
    // The limits are read here because the request is moved into the transfer below.
    const std::chrono::milliseconds limit = request.timeout;
    const std::optional<std::chrono::milliseconds> bodyLimit = request.bodyTimeout;
    const qint64 maxBytes = options.maxReplyBytes;

    auto call = std::make_shared<Call>();
    call->transfer =
        std::make_shared<HttpTransfer>(std::move(request), maxBytes, options.headersArrived);
    // The time limit's callbacks hold the Call weakly. The Call owns its time limit, so a strong
    // pointer in them would make a cycle that keeps both alive.
    std::weak_ptr<Call> weakCall = call;
    const auto timeOut = [weakCall](const HttpTimeoutException& timeout) {
        auto self = weakCall.lock();
        if (!self || self->ended)
            return;
        // The worker will then report Cancelled, or a reply that came just too late; neither
        // changes how the call ends.
        self->transfer->cancel();
        auto error = std::make_exception_ptr(timeout);
        self->end([error](Completer<HttpResponse>& c) { c.completeError(error); }, self);
    };
    // The limit starts before the transfer is queued, so time spent waiting for a free worker
    // counts too.
    call->timeLimit = options.startTimeLimit(
        limit, [weakCall, limit, bodyLimit, timeOut, start = options.startTimeLimit] {
            auto self = weakCall.lock();
            if (!self || self->ended)
                return;
            if (!bodyLimit || !self->transfer->headersArrived()) {
                timeOut(HttpTimeoutException(limit));
                return;
            }
            // The status is in: the service has done what was asked. The rest
            // of the reply gets a limit of its own.
            const std::chrono::milliseconds whole = limit + *bodyLimit;
            // Replacing the handle releases the first limit from inside its own callback, which is
            // why startQTimer() deletes its timer later.
            self->timeLimit = start(*bodyLimit, [timeOut, whole] {
                timeOut(HttpTimeoutException(
                    whole, QStringLiteral("The web service's reply did not arrive in full "
                                          "within %1 s.")
                               .arg(static_cast<double>(whole.count()) / 1000.0)));
            });
        });

    // The strong pointer captured here keeps the Call alive while the pool holds the callback.
    HttpTransferPool::start(call->transfer, [call, maxBytes](TransferOutcome outcome) {
        switch (outcome.kind) {
            case TransferOutcome::Kind::Response: {
                HttpResponse response{outcome.status, std::move(outcome.body)};
                call->end([response](Completer<HttpResponse>& c) { c.complete(response); }, call);
                return;
            }
            case TransferOutcome::Kind::TooLarge: {
                auto error = std::make_exception_ptr(
                    HttpException(HttpFailure::TooLarge,
                                  QStringLiteral("The web service's reply is larger than %1 MiB.")
                                      .arg(megabytes(maxBytes))));
                call->end([error](Completer<HttpResponse>& c) { c.completeError(error); }, call);
                return;
            }
            case TransferOutcome::Kind::Failed: {
                auto error =
                    std::make_exception_ptr(HttpException(outcome.failureKind, outcome.failure));
                call->end([error](Completer<HttpResponse>& c) { c.completeError(error); }, call);
                return;
            }
            case TransferOutcome::Kind::Cancelled:
                return;  // the time limit has answered the call already
        }
    });

    co_return co_await call->completer.future();
}

}  // namespace dorvane::platform::http
