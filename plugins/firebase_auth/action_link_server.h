#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <functional>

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

// A minimal HTTP/1.1 listener on 127.0.0.1 for the action links of the
// sign-in mails: one request per connection, bounded in size and time,
// answered by the handler. Requests naming another host are refused, so a
// web page cannot reach it under a name of its own.
class ActionLinkServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit ActionLinkServer(Handler handler, QObject* parent = nullptr);

    // Listens on `preferredPort` when it is free, else on any free port.
    bool listen(quint16 preferredPort);
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept();
    void serve(class QTcpSocket* socket);

    Handler m_handler;
    QTcpServer m_server;
};

}  // namespace dorvane::plugins::auth
