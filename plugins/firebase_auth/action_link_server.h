#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

namespace dorvane::plugins {
class LoopbackHttpServer;
struct LoopbackRequest;
struct LoopbackResponse;
}  // namespace dorvane::plugins

namespace dorvane::plugins::auth {

struct HttpRequest {
    QByteArray method;
    QUrl target;                            // path and query
    QHash<QByteArray, QByteArray> headers;  // names lower-cased
    QByteArray body;
};

struct HttpResponse {
    int status = 200;
    QByteArray body;  // UTF-8 HTML
};

// The HTTP listener on 127.0.0.1 for the action links of the sign-in mails,
// on the shared loopback listener (one request per connection, bounded in
// size and in the time a client has to send it). Requests naming another
// host are refused, so a web page cannot reach it under a name of its own.
// The handler runs on the thread that made the server (the sign-in
// service's, which must run an event loop), one request at a time, like
// every other call of the service.
class ActionLinkServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit ActionLinkServer(Handler handler);
    // On the thread that made it; requests still waiting get 503.
    ~ActionLinkServer();
    ActionLinkServer(const ActionLinkServer&) = delete;
    ActionLinkServer& operator=(const ActionLinkServer&) = delete;

    // Listens on `preferredPort` when it is free, else on any free port.
    bool listen(quint16 preferredPort);
    bool isListening() const;
    quint16 port() const;

private:
    struct Handoff;
    LoopbackResponse serve(const LoopbackRequest& request);

    const Handler m_handler;
    const std::unique_ptr<QObject> m_handlerThread;  // lives on the handler's thread
    const std::shared_ptr<Handoff> m_handoff;
    std::unique_ptr<LoopbackHttpServer> m_http;
};

}  // namespace dorvane::plugins::auth
