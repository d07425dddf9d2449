/*
 * Reads the mails that lie as .eml files in the outbox folder and makes the HTTP requests that
 * follow their links. readOutbox splits each file at its first blank line and takes the address
 * and subject from the headers and the action link from the body. httpGet and httpPostForm send
 * through one shared network manager, and finish waits for the reply and turns it into a plain
 * result.
 */
#include "tests/support/auth_outbox.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <algorithm>

#include "engine/app_support_dir.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

namespace {

// The bytes of all encoded words are joined before the UTF-8 decoding, so a character split over
// two words comes out whole. "=?UTF-8?B?QWNhcg==?=" gives "Acar"; a value without encoded words is
// read as plain UTF-8.
QString decodeHeader(const QByteArray& value) {
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    QByteArray decoded;
    bool any = false;
    auto it = word.globalMatch(QString::fromLatin1(value));
    while (it.hasNext()) {
        decoded += QByteArray::fromBase64(it.next().captured(1).toLatin1());
        any = true;
    }
    return any ? QString::fromUtf8(decoded) : QString::fromUtf8(value);
}

// Takes over the reply and frees it through the event loop. Without an HTTP answer the status
// attribute is invalid, and toInt makes it 0.
HttpResult finish(QNetworkReply* reply) {
    waitUntil([reply] { return reply->isFinished(); });
    HttpResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    return result;
}

// Made on first use and never deleted, so no destructor runs at exit once the application object
// is gone.
QNetworkAccessManager& network() {
    static QNetworkAccessManager* manager = [] {
        auto* m = new QNetworkAccessManager;
        m->setProxy(QNetworkProxy::NoProxy);
        return m;
    }();
    return *manager;
}

}  // namespace

QList<OutboxMail> readOutbox() {
    QDir outbox(QDir(engine::appSupportDir()).filePath(QStringLiteral("outbox")));
    QFileInfoList files = outbox.entryInfoList({QStringLiteral("*.eml")}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    QList<OutboxMail> mails;
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const qsizetype split = bytes.indexOf("\r\n\r\n");
        OutboxMail mail;
        mail.path = info.filePath();
        QByteArray headers = bytes.left(split);
        headers.replace("\r\n ", " ");  // unfold
        for (const QByteArray& line : headers.split('\n')) {
            // Splitting at "\n" leaves the "\r" of each line end, which trimmed removes.
            const QByteArray trimmed = line.trimmed();
            if (trimmed.startsWith("To:")) {
                mail.to = QString::fromUtf8(trimmed.mid(3).trimmed())
                              .remove(QLatin1Char('<'))
                              .remove(QLatin1Char('>'));
            } else if (trimmed.startsWith("Subject:")) {
                mail.subject = decodeHeader(trimmed.mid(8).trimmed().replace("?= =?", "?==?"));
            }
        }
        mail.body = QString::fromUtf8(bytes.mid(split + 4))
                        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        static const QRegularExpression link(
            QStringLiteral("http://127\\.0\\.0\\.1:\\d+/auth/action\\?\\S+"));
        mail.link = link.match(mail.body).captured(0);
        mails.append(mail);
    }
    return mails;
}

HttpResult httpGet(const QString& url, const QByteArray& hostHeader) {
    QNetworkRequest request{QUrl(url)};
    if (!hostHeader.isEmpty())
        request.setRawHeader("Host", hostHeader);
    return finish(network().get(request));
}

HttpResult httpPostForm(const QString& url, const QList<QPair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // A plus sign in the value is already "%2B" here, so each "+" put in stands for a space:
        // "a b+c" becomes "a+b%2Bc".
        body += QUrl::toPercentEncoding(name) + '=' +
                QUrl::toPercentEncoding(value).replace("%20", "+");
    }
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    return finish(network().post(request, body));
}

}  // namespace dorvane::test
