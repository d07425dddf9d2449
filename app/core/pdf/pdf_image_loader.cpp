#include "app/core/pdf/pdf_image_loader.h"

#include <QUrl>

#include "platform/http/http_client.h"

namespace dorvane::app {

namespace {

class ImageLoadFailure : public std::runtime_error {
public:
    explicit ImageLoadFailure(const QString& why) : std::runtime_error(why.toStdString()) {}
};

QByteArray decodeDataAddress(const QString& address, qint64 maxBytes) {
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    const QString payload = comma < 0 ? address : address.mid(comma + 1);
    if (payload.size() > maxBytes / 3 * 4 + 4)
        throw ImageLoadFailure(QStringLiteral("inline image is too large"));
    const auto decoded =
        QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || payload.isEmpty())
        throw ImageLoadFailure(QStringLiteral("invalid Base64 data"));
    return *decoded;
}

QCoro::Task<QByteArray> fetch(QUrl url, PdfImageFetchLimits limits) {
    platform::http::HttpClient client({limits.maxBytes});
    platform::http::HttpRequest request;
    request.url = url;
    request.timeout = limits.bound;
    const platform::http::HttpResponse response = co_await client.send(request);
    // Stored download addresses may carry access tokens: the reason names
    // the status only, never the address.
    if (response.status != 200)
        throw ImageLoadFailure(QStringLiteral("HTTP status %1").arg(response.status));
    co_return response.body;
}

}  // namespace

QCoro::Task<std::optional<platform::pdf::PdfImage>> loadPdfImage(QString address,
                                                                 QString failurePrefix,
                                                                 PdfImageFetchLimits limits) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        co_return std::nullopt;
    QString failure;
    try {
        QByteArray bytes;
        if (trimmed.startsWith(QStringLiteral("data:image"))) {
            bytes = decodeDataAddress(trimmed, limits.maxBytes);
        } else {
            const QUrl url(trimmed, QUrl::StrictMode);
            const QString scheme = url.scheme().toLower();
            if (!url.isValid() ||
                (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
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
