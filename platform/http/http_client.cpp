#include "platform/http/http_client.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "platform/async/completer.h"
#include "platform/http/http_exception.h"
#include "platform/http/json.h"
#include "platform/http/multipart_form.h"

namespace dorvane::platform::http {

namespace {

std::shared_ptr<void> startQTimer(std::chrono::milliseconds limit, std::function<void()> expire) {
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(expire));
    timer->start(limit);
    // Released from inside its own timeout as often as not: delete it later.
    return std::shared_ptr<void>(timer, [](void* p) {
        auto* t = static_cast<QTimer*>(p);
        t->stop();
        t->deleteLater();
    });
}

QString megabytes(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'g', 3);
}

// One call in flight: what has arrived, and how it ends.
struct Call {
    Completer<HttpResponse> completer;
    QPointer<QNetworkReply> reply;
    std::shared_ptr<void> timeLimit;
    QByteArray body;
    std::exception_ptr failure;  // set when the call was ended on purpose
    bool ended = false;

    // Hands the outcome to the waiting coroutine on the next turn of the event
    // loop, outside the reply's signal: the coroutine may then release the
    // network manager, which owns the reply.
    void end(std::function<void(Call&)> deliver, std::shared_ptr<Call> self) {
        if (ended)
            return;
        ended = true;
        timeLimit.reset();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, deliver = std::move(deliver)] { deliver(*self); },
            Qt::QueuedConnection);
    }

    void fail(std::exception_ptr error) {
        if (ended || failure)
            return;
        failure = error;
        // Stop reading; the abort's own "finished" then ends the call.
        if (reply)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }
};

// Qt reports most HTTP error statuses as reply errors too; only these mean
// that the reply itself did not arrive whole (the connection failed or broke,
// a proxy failed, the reply could not be read).
bool isTransportError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 1 && code <= 199) || error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ProtocolFailure;
}

}  // namespace

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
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
    MultipartForm::Encoded encoded = form.encode();
    setHeader("Content-Type", encoded.contentType);
    body = std::move(encoded.body);
}

HttpClient::HttpClient(HttpOptions options)
    : m_manager(std::make_shared<QNetworkAccessManager>()), m_options(std::move(options)) {
    if (!m_options.startTimeLimit)
        m_options.startTimeLimit = startQTimer;
}

HttpClient::~HttpClient() = default;

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) const {
    // Copies, so the call survives the client that started it.
    std::shared_ptr<QNetworkAccessManager> manager = m_manager;
    const HttpOptions options = m_options;

    QNetworkRequest networkRequest(request.url);
    bool carriesToken = false;
    for (const auto& [name, value] : request.headers) {
        networkRequest.setRawHeader(name, value);
        if (name.compare("Authorization", Qt::CaseInsensitive) == 0)
            carriesToken = true;
    }
    if (carriesToken) {
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::ManualRedirectPolicy);
    }

    auto call = std::make_shared<Call>();
    QNetworkReply* reply =
        request.method == "GET" && request.body.isEmpty()
            ? manager->get(networkRequest)
            : manager->sendCustomRequest(networkRequest, request.method, request.body);
    call->reply = reply;
    const qint64 maxBytes = options.maxReplyBytes;
    const std::chrono::milliseconds limit = request.timeout;
    std::weak_ptr<Call> weakCall = call;

    call->timeLimit = options.startTimeLimit(limit, [weakCall, limit] {
        if (auto self = weakCall.lock())
            self->fail(std::make_exception_ptr(HttpTimeoutException(limit)));
    });

    auto tooLarge = [maxBytes] {
        return std::make_exception_ptr(
            HttpException(QStringLiteral("The web service's reply is larger than %1 MiB.")
                              .arg(megabytes(maxBytes))));
    };

    QObject::connect(
        reply, &QNetworkReply::metaDataChanged, reply, [weakCall, reply, maxBytes, tooLarge] {
            auto self = weakCall.lock();
            if (!self)
                return;
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maxBytes)
                self->fail(tooLarge());
        });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [weakCall, reply, maxBytes, tooLarge] {
                         auto self = weakCall.lock();
                         if (!self || self->failure || self->ended) {
                             reply->readAll();  // drain; the call is ending
                             return;
                         }
                         self->body.append(reply->readAll());
                         if (self->body.size() > maxBytes) {
                             self->body.clear();
                             self->fail(tooLarge());
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply, [call, reply, maxBytes, tooLarge] {
        reply->deleteLater();
        if (call->ended)
            return;
        if (!call->failure) {
            call->body.append(reply->readAll());
            if (call->body.size() > maxBytes)
                call->failure = tooLarge();
        }
        if (call->failure) {
            call->end([](Call& c) { c.completer.completeError(c.failure); }, call);
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || isTransportError(reply->error())) {
            // Named by the failure and the host alone: Qt's own text may quote
            // the whole address, and an address may carry an access token.
            const char* failure =
                QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
            auto error = std::make_exception_ptr(
                HttpException(QStringLiteral("%1 could not be reached (%2).")
                                  .arg(reply->url().host(),
                                       QString::fromLatin1(failure ? failure : "no reply"))));
            call->end([error](Call& c) { c.completer.completeError(error); }, call);
            return;
        }
        HttpResponse response{status.toInt(), std::move(call->body)};
        call->end([response](Call& c) { c.completer.complete(response); }, call);
    });

    co_return co_await call->completer.future();
}

}  // namespace dorvane::platform::http
