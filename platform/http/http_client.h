#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QCborMap>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace dorvane::platform::http {

class MultipartForm;

// Starts the time limit of one call: `expire` runs once when `limit` has
// passed, unless the returned handle was released first. The default is a
// single-shot QTimer; tests hand in limits they expire themselves.
using StartTimeLimit = std::function<std::shared_ptr<void>(std::chrono::milliseconds limit,
                                                           std::function<void()> expire)>;

struct HttpOptions {
    // A reply body larger than this fails the call: the web service's replies
    // are small, and nothing outside may make the program hold an unbounded one.
    // It counts the body as it decodes (a compressed reply by what it unpacks
    // to); reading stops as soon as it is passed.
    qint64 maxReplyBytes = 4 * 1024 * 1024;
    StartTimeLimit startTimeLimit;  // empty: a QTimer
    // Told, on the worker that runs the call, when the status and headers of
    // the reply that answers a call are in: from then on a call with a
    // `bodyTimeout` counts as answered. May be empty.
    std::function<void()> headersArrived;
};

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The whole call, from sending to the last byte of the reply; with
    // `bodyTimeout` set, only until the reply's status and headers are in.
    std::chrono::milliseconds timeout{30000};
    // For a call whose reply counts once its status is in (a delivery the
    // service has taken): `timeout` then ends the call only while the status
    // and headers are still awaited. A body still coming when it passes is
    // read for this much longer, so that one that stalls still ends the call.
    std::optional<std::chrono::milliseconds> bodyTimeout;

    void setHeader(const QByteArray& name, const QByteArray& value);
    // "Authorization: Bearer <token>". A call that carries it never follows a
    // redirect, so the token cannot be handed on to another address.
    void setBearerToken(const QString& token);
    // "Content-Type: application/json" and the map, keys in their order.
    void setJsonBody(const QCborMap& body);
    void setMultipartBody(const MultipartForm& form);
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

// Makes HTTP calls for the UI thread: each call runs on a worker of the
// client's transfers and is awaited there without blocking. A reply with any
// HTTP status is a response; a failed or broken connection, a reply larger
// than the limit and a passed time limit raise HttpException
// (HttpTimeoutException for the time limit). A call outlives the client that
// started it; each call has a connection of its own. Redirects are followed,
// never from https to http and never for a call that carries a bearer token.
class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();

    QCoro::Task<HttpResponse> send(HttpRequest request) const;

    const HttpOptions& options() const { return m_options; }

private:
    HttpOptions m_options;
};

}  // namespace dorvane::platform::http
