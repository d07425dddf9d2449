/*
 * Turns an address text into image bytes by one of three routes. Inline data is decoded on the
 * spot; an http or https address with a host is offered to the storage first and fetched from the
 * web only when the storage says it is not its own. The size limit is passed to all three routes,
 * while the time bound applies to the storage step and the fetch separately.
 */
#include "app/core/data/image_address_reader.h"

#include <QUrl>
#include <optional>

#include "platform/async/with_timeout.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/http/http_client.h"

namespace dorvane::app {

namespace {

QByteArray decodeDataAddress(const QString& address, qint64 maxBytes) {
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    // Without a comma the whole address is taken as payload; its colon is not a Base64 character,
    // so decoding then fails.
    const QString payload = comma < 0 ? address : address.mid(comma + 1);
    // Four characters carry three bytes, so the size is judged before any decoding. For 20971520
    // bytes the bound is 6990506 * 4 + 4 = 27962028 characters; the last 4 make room for a final
    // partial group.
    if (payload.size() > maxBytes / 3 * 4 + 4)
        throw ImageAddressError(QStringLiteral("inline image is too large"));
    const auto decoded =
        QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text decodes without an error to no bytes, hence the separate test.
    if (!decoded || payload.isEmpty())
        throw ImageAddressError(QStringLiteral("invalid Base64 data"));
    return *decoded;
}

QCoro::Task<QByteArray> fetch(QUrl url, ImageFetchLimits limits) {
    platform::http::HttpClient client({limits.maxBytes});
    platform::http::HttpRequest request;
    request.url = url;
    request.timeout = limits.bound;
    const platform::http::HttpResponse response = co_await client.send(request);
    if (response.status != 200)
        throw ImageAddressError(QStringLiteral("HTTP status %1").arg(response.status));
    co_return response.body;
}

// The object's bytes when the address is one of the storage's own; nothing
// when the storage says it is not.
QCoro::Task<std::optional<QByteArray>> readOwnObject(QString address, qint64 maxBytes,
                                                     cloud::FirebaseStorage storage) {
    // Declared outside the two try blocks because the same code means different things in them: an
    // invalid argument from refFromURL means "not ours", but from getData it is a failed read.
    cloud::Reference reference;
    try {
        reference = co_await storage.refFromURL(address);
    } catch (const cloud::CloudException& e) {
        // Other codes must not end up here: answering nothing would send an address that may be
        // the storage's own out to the web.
        if (e.code() == QLatin1String(cloud::codes::kInvalidArgument))
            co_return std::nullopt;
        throw ImageAddressError(
            QStringLiteral("the storage could not be asked (%1)").arg(e.code()));
    }
    try {
        co_return co_await reference.getData(maxBytes);
    } catch (const cloud::CloudException& e) {
        throw ImageAddressError(
            QStringLiteral("stored image could not be read (%1)").arg(e.code()));
    }
}

QCoro::Task<QByteArray> readWebAddress(QUrl url, QString address, ImageFetchLimits limits,
                                       cloud::FirebaseStorage storage) {
    // Asking the storage is a local call of a few milliseconds; it has the
    // bound too, and a fetch from elsewhere then has the bound of its own.
    std::optional<QByteArray> own = co_await platform::withTimeout(
        readOwnObject(address, limits.maxBytes, storage), limits.bound);
    // Tests whether there is a result, not whether it has bytes: an empty stored object is still
    // the answer.
    if (own)
        co_return std::move(*own);
    co_return co_await fetch(url, limits);
}

}  // namespace

QCoro::Task<QByteArray> readImageAddress(QString address, ImageFetchLimits limits,
                                         cloud::FirebaseStorage storage) {
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(QStringLiteral("data:image")))
        co_return decodeDataAddress(trimmed, limits.maxBytes);
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // StrictMode alone is not enough: "logo.png" is a valid relative URL, but has no scheme and is
    // refused here. The same test stops "data:text" addresses.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        throw ImageAddressError(QStringLiteral("not an http(s) or inline image address"));
    }
    co_return co_await readWebAddress(url, trimmed, limits, storage);
}

QCoro::Task<QByteArray> readImageAddress(QString address, ImageFetchLimits limits) {
    co_return co_await readImageAddress(std::move(address), limits,
                                        cloud::FirebaseStorage::instance());
}

}  // namespace dorvane::app
