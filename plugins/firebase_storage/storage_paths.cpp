/*
 * Checks object paths and converts between them and loopback download addresses. Building and
 * parsing share one prefix function, so both directions encode the bucket alike. An address is
 * first checked for scheme, host and port; its path, still encoded, then goes through the same
 * parser as a request path, which decodes it and applies the path check last.
 */
#include "plugins/firebase_storage/storage_paths.h"

#include <QUrl>

namespace dorvane::plugins::storage {

std::optional<QString> objectPathProblem(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("The object path is empty.");
    // The limit counts UTF-8 bytes, not UTF-16 units: 400 characters of three bytes each make 1200
    // bytes and are refused, although size() is 400.
    if (path.toUtf8().size() > 1024)
        return QStringLiteral("The object path is longer than 1024 bytes.");
    if (path.startsWith(QLatin1Char('/')))
        return QStringLiteral("The object path must be relative.");
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return QStringLiteral("The object path contains a control character.");
        }
        if (c == QLatin1Char('\\'))
            return QStringLiteral("The object path contains a backslash.");
    }
    // The split keeps empty parts, so "a//b" and "a/" both yield an empty segment and are refused
    // below.
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty())
            return QStringLiteral("The object path has an empty segment.");
        if (segment == QLatin1String(".") || segment == QLatin1String("..")) {
            return QStringLiteral("The object path contains \".\" or \"..\".");
        }
    }
    const QString& first = segments.first();
    if (first.size() == 2 && first.at(1) == QLatin1Char(':') && first.at(0).isLetter()) {
        return QStringLiteral("The object path must be relative.");
    }
    return std::nullopt;
}

QByteArray objectRequestPrefix(const QString& bucket) {
    return "/v0/b/" + QUrl::toPercentEncoding(bucket) + "/o/";
}

QString downloadUrl(quint16 port, const QString& bucket, const QString& path,
                    const QString& token) {
    // Percent-encoding turns the slashes of the object path into %2F, so "a/b.txt" travels as
    // "a%2Fb.txt", the single segment that objectPathFromRequestPath() requires.
    return QStringLiteral("http://127.0.0.1:%1").arg(port) +
           QString::fromLatin1(objectRequestPrefix(bucket) + QUrl::toPercentEncoding(path) +
                               "?alt=media&token=" + QUrl::toPercentEncoding(token));
}

std::optional<QString> objectPathFromRequestPath(const QByteArray& encodedPath,
                                                 const QString& bucket) {
    const QByteArray prefix = objectRequestPrefix(bucket);
    if (!encodedPath.startsWith(prefix))
        return std::nullopt;
    const QByteArray encodedObject = encodedPath.mid(prefix.size());
    // An object path travels as one encoded segment; a raw '/' is something else.
    if (encodedObject.isEmpty() || encodedObject.contains('/'))
        return std::nullopt;
    const QByteArray raw = QByteArray::fromPercentEncoding(encodedObject);
    const QString path = QString::fromUtf8(raw);
    // Decoding replaces malformed bytes with U+FFFD, so they do not survive the round trip: a lone
    // byte FF comes back as EF BF BD and differs.
    if (path.toUtf8() != raw)
        return std::nullopt;  // not valid UTF-8
    if (objectPathProblem(path))
        return std::nullopt;
    return path;
}

std::optional<QString> objectPathFromUrl(const QString& url, const QString& bucket) {
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    // port() is -1 when the address names none, so an address without an explicit port is refused.
    if (!parsed.isValid() || parsed.scheme() != QLatin1String("http") ||
        parsed.host() != QLatin1String("127.0.0.1") || parsed.port() <= 0 ||
        !parsed.userInfo().isEmpty()) {
        return std::nullopt;
    }
    // The path must stay encoded here: decoded, a %2F would become a raw '/' and the parser would
    // reject every nested object path.
    return objectPathFromRequestPath(parsed.path(QUrl::FullyEncoded).toLatin1(), bucket);
}

}  // namespace dorvane::plugins::storage
