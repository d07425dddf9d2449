#include "app/core/pdf/pdf_image_loader.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>
#include <qcoronetworkreply.h>

namespace dorvane::app {

namespace {

class ImageLoadFailure : public std::runtime_error {
public:
    explicit ImageLoadFailure(const QString& why) : std::runtime_error(why.toStdString()) {}
};

QByteArray decodeDataAddress(const QString& address, qint64 maxBytes) {
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    const QString payload = comma < 0 ? address : address.mid(comma + 1);
    if (payload.size() > maxBytes / 3 * 4 + 4) throw ImageLoadFailure(QStringLiteral("inline image is too large"));
    const auto decoded =
        QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || payload.isEmpty()) throw ImageLoadFailure(QStringLiteral("invalid Base64 data"));
    return *decoded;
}

// Stored download addresses may carry access tokens: the reason given for a
// failure names the host and path only.
QString describe(const QUrl& url) {
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QCoro::Task<QByteArray> fetch(QUrl url, PdfImageFetchLimits limits) {
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&tooLarge, raw = reply.get(), max = limits.maxBytes](qint64 received, qint64 total) {
                         if (received > max || total > max) {
                             tooLarge = true;
                             raw->abort();
                         }
                     });
    const bool finished = co_await qCoro(reply.get()).waitForFinished(limits.bound);
    if (!finished) {
        reply->abort();
        throw ImageLoadFailure(QStringLiteral("no complete answer from %1 within %2 ms")
                                   .arg(describe(url))
                                   .arg(limits.bound.count()));
    }
    if (tooLarge) throw ImageLoadFailure(QStringLiteral("the image from %1 is too large").arg(describe(url)));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        throw ImageLoadFailure(QStringLiteral("HTTP status %1 from %2").arg(status.toInt()).arg(describe(url)));
    if (reply->error() != QNetworkReply::NoError) {
        const char* code = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
        throw ImageLoadFailure(QStringLiteral("%1 from %2").arg(QString::fromLatin1(code ? code : "network error"),
                                                             describe(url)));
    }
    if (!status.isValid()) throw ImageLoadFailure(QStringLiteral("no HTTP status from %1").arg(describe(url)));
    co_return reply->readAll();
}

}  // namespace

QCoro::Task<std::optional<platform::pdf::PdfImage>> loadPdfImage(QString address, QString failurePrefix,
                                                                 PdfImageFetchLimits limits) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) co_return std::nullopt;
    QString failure;
    try {
        QByteArray bytes;
        if (trimmed.startsWith(QStringLiteral("data:image"))) {
            bytes = decodeDataAddress(trimmed, limits.maxBytes);
        } else {
            const QUrl url(trimmed, QUrl::StrictMode);
            const QString scheme = url.scheme().toLower();
            if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
                url.host().isEmpty())
                throw ImageLoadFailure(QStringLiteral("not an http(s) or inline image address"));
            bytes = co_await fetch(url, limits);
        }
        co_return platform::pdf::PdfImage::fromEncoded(bytes);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    qDebug().noquote() << failurePrefix + failure;
    co_return std::nullopt;
}

}  // namespace dorvane::app
