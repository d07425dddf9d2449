/*
 * Makes HTTP exchanges that return once the answer is in or the wait is over, through Qt's network
 * client or over a bare socket.
 */
#include "tests/support/storage_test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>

#include "tests/support/test_support.h"

namespace dorvane::test {

HttpResponse httpGet(const QString& url) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
    waitUntil([reply]() { return reply->isFinished(); });
    HttpResponse response;
    // Without an answer the attribute is missing and converts to 0.
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.insert(name.toLower(), value);
    delete reply;
    return response;
}

int rawHttpStatus(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!waitUntil([&]() { return socket.state() == QAbstractSocket::ConnectedState; }))
        return 0;
    socket.write(request);
    QByteArray answer;
    waitUntil([&]() {
        // Read before the state is checked, so bytes that came just before the server closed are
        // kept.
        answer += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState || answer.contains("\r\n\r\n");
    });
    // `HTTP/1.1 404 Not Found` splits into four parts, of which the second gives 404; an empty
    // answer gives 0.
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    return statusLine.size() >= 2 ? statusLine[1].toInt() : 0;
}

}  // namespace dorvane::test
