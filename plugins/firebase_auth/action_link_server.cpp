#include "plugins/firebase_auth/action_link_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace dorvane::plugins::auth {

namespace {

constexpr qsizetype kMaxHeaderBytes = 16 * 1024;
constexpr qsizetype kMaxBodyBytes = 16 * 1024;
constexpr int kConnectionTimeoutMs = 10000;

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
        default:
            return "Error";
    }
}

void respond(QTcpSocket* socket, const HttpResponse& response) {
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    out += "Content-Type: text/html; charset=utf-8\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    // The address holds a one-time code: keep it out of caches and out of
    // the Referer of the continue link, and keep the page out of frames.
    out += "Cache-Control: no-store\r\n";
    out += "Referrer-Policy: no-referrer\r\n";
    out += "X-Frame-Options: DENY\r\n";
    out += "X-Content-Type-Options: nosniff\r\n";
    out +=
        "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; form-action "
        "'self'; "
        "frame-ancestors 'none'\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.body;
    socket->write(out);
    socket->disconnectFromHost();
}

HttpResponse plainError(int status) {
    return HttpResponse{status,
                        "<!doctype html><title>" + reason(status) + "</title>" + reason(status)};
}

}  // namespace

ActionLinkServer::ActionLinkServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)) {
    connect(&m_server, &QTcpServer::newConnection, this, &ActionLinkServer::accept);
}

bool ActionLinkServer::listen(quint16 preferredPort) {
    if (m_server.isListening())
        return true;
    if (preferredPort != 0 && m_server.listen(QHostAddress::LocalHost, preferredPort))
        return true;
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void ActionLinkServer::accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(kConnectionTimeoutMs, socket, [guard] {
            if (guard)
                guard->abort();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, guard] {
            if (guard)
                serve(guard.data());
        });
    }
}

void ActionLinkServer::serve(QTcpSocket* socket) {
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    auto finish = [socket](const HttpResponse& response) {
        socket->setProperty("answered", true);
        socket->setProperty("buffer", QByteArray());
        respond(socket, response);
    };
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > kMaxHeaderBytes)
            return finish(plainError(413));
        socket->setProperty("buffer", buffer);
        return;
    }
    if (headerEnd > kMaxHeaderBytes)
        return finish(plainError(413));

    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return finish(plainError(400));
    HttpRequest request;
    request.method = requestLine[0];
    request.target = QUrl::fromEncoded(requestLine[1], QUrl::StrictMode);
    if (!request.target.isValid() || !request.target.isRelative() ||
        !requestLine[1].startsWith('/')) {
        return finish(plainError(400));
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return finish(plainError(400));
        request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const QByteArray host = request.headers.value("host");
    const QByteArray port = QByteArray::number(m_server.serverPort());
    if (host != "127.0.0.1:" + port && host != "localhost:" + port)
        return finish(plainError(421));

    bool lengthOk = true;
    const qsizetype length = request.headers.contains("content-length")
                                 ? request.headers.value("content-length").toLongLong(&lengthOk)
                                 : 0;
    if (!lengthOk || length < 0 || request.headers.contains("transfer-encoding")) {
        return finish(plainError(400));
    }
    if (length > kMaxBodyBytes)
        return finish(plainError(413));
    if (buffer.size() - headerEnd - 4 < length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    request.body = buffer.mid(headerEnd + 4, length);
    finish(m_handler(request));
}

}  // namespace dorvane::plugins::auth
