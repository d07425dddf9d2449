/*
 * Turns loopback requests into calls of one handler and its answers into HTML responses.
 * Connection threads enter serve, which checks the target, the host and the headers, queues the
 * handler on the thread that built the server, then sleeps until an answer, a shutdown or a
 * timeout. The mutex in the shared Handoff guards both the stopping flag and the answers. The
 * building thread has to get back to its event loop after listen, or queued requests end in 503.
 */
#include "plugins/firebase_auth/action_link_server.h"

#include <QDebug>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "plugins/loopback_http/loopback_http_server.h"

namespace dorvane::plugins::auth {

namespace {

constexpr qint64 kMaxBodyBytes = 16 * 1024;
// How long a request waits for the service, which may be busy with a call.
constexpr std::chrono::seconds kServiceWait{30};

QByteArray reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Payload Too Large";
        case 421:
            return "Misdirected Request";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

HttpResponse plainError(int status) {
    return HttpResponse{status,
                        "<!doctype html><title>" + reason(status) + "</title>" + reason(status)};
}

// Every return in serve goes through here, so refusals carry the same headers as real pages.
LoopbackResponse page(const HttpResponse& response) {
    LoopbackResponse out;
    out.status = response.status;
    out.contentType = "text/html; charset=utf-8";
    out.body = response.body;
    // The address holds a one-time code: keep it out of caches and out of
    // the Referer of the continue link, and keep the page out of frames.
    out.headers = {
        {"Cache-Control", "no-store"},
        {"Referrer-Policy", "no-referrer"},
        {"X-Frame-Options", "DENY"},
        {"X-Content-Type-Options", "nosniff"},
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; "
         "frame-ancestors 'none'"},
    };
    return out;
}

}  // namespace

// Requests handed from the connection threads to the handler's thread, and
// their answers back.
struct ActionLinkServer::Handoff {
    std::mutex mutex;
    std::condition_variable answered;
    bool stopping = false;
};

// The empty QObject belongs to the thread running this constructor, and calls queued on it run
// there. That is what moves the handler off the connection threads.
ActionLinkServer::ActionLinkServer(Handler handler)
    : m_handler(std::move(handler)),
      m_handlerThread(std::make_unique<QObject>()),
      m_handoff(std::make_shared<Handoff>()) {}

ActionLinkServer::~ActionLinkServer() {
    {
        // With the flag set under the mutex, a request has either queued its job before this point
        // or sees the flag and answers 503, so nothing is posted to m_handlerThread once it is
        // about to go.
        std::lock_guard lock(m_handoff->mutex);
        m_handoff->stopping = true;
    }
    m_handoff->answered.notify_all();
    if (m_http)
        m_http->stop();
    // m_handlerThread goes last: with it go the requests posted to it and not
    // yet run, on the thread that would have run them.
}

bool ActionLinkServer::listen(quint16 preferredPort) {
    if (isListening())
        return true;
    auto make = [this] {
        LoopbackServerOptions options;
        options.maxBodyBytes = kMaxBodyBytes;
        options.postPaths = {"/auth/action"};
        return std::make_unique<LoopbackHttpServer>(
            [this](const LoopbackRequest& request) { return serve(request); }, options);
    };
    if (preferredPort != 0) {
        m_http = make();
        if (m_http->listen(preferredPort))
            return true;
    }
    m_http = make();
    if (m_http->listen(0))
        return true;
    m_http.reset();
    return false;
}

bool ActionLinkServer::isListening() const {
    return m_http && m_http->isListening();
}

quint16 ActionLinkServer::port() const {
    return m_http ? m_http->port() : 0;
}

LoopbackResponse ActionLinkServer::serve(const LoopbackRequest& in) {
    if (!in.target.startsWith('/'))
        return page(plainError(400));
    HttpRequest request;
    request.method = in.method;
    // Strict parsing turns down malformed percent-escapes instead of repairing them, and a target
    // with a scheme fails isRelative.
    request.target = QUrl::fromEncoded(in.target, QUrl::StrictMode);
    if (!request.target.isValid() || !request.target.isRelative())
        return page(plainError(400));
    if (!in.isForThisListener({"localhost"}))
        return page(plainError(421));
    // Lower-casing comes first so that the transfer-encoding test below catches any spelling. Of
    // two headers with the same name the later one stays.
    for (const auto& [name, value] : in.headers)
        request.headers.insert(name.toLower(), value);
    if (request.headers.contains("transfer-encoding"))
        return page(plainError(400));
    request.body = in.body;

    // The service answers on its own thread; this connection's thread waits.
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    // The job and this thread share answer and handoff by pointer, because a job that starts after
    // the timeout still writes its answer when nobody waits for it.
    std::shared_ptr<Handoff> handoff = m_handoff;
    {
        std::lock_guard lock(handoff->mutex);
        if (handoff->stopping)
            return page(plainError(503));
        QMetaObject::invokeMethod(
            m_handlerThread.get(),
            [handler = m_handler, request, answer, handoff] {
                HttpResponse response;
                try {
                    response = handler(request);
                } catch (const std::exception& e) {
                    qWarning() << "An action link failed:" << e.what();
                    // 500 has no entry in reason, so the page reads "Error".
                    response = plainError(500);
                }
                std::lock_guard lock(handoff->mutex);
                *answer = std::move(response);
                handoff->answered.notify_all();
            },
            Qt::QueuedConnection);
    }
    std::unique_lock lock(handoff->mutex);
    // The predicate also covers an answer given before the wait began and spurious wake-ups. An
    // answer that is present wins over stopping, since only its absence leads to 503.
    handoff->answered.wait_for(lock, kServiceWait,
                               [&] { return answer->has_value() || handoff->stopping; });
    if (!answer->has_value())
        return page(plainError(503));
    return page(**answer);
}

}  // namespace dorvane::plugins::auth
