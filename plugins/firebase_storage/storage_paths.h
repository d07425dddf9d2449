#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace dorvane::plugins::storage {

// Why an object path is refused, or nothing when it is acceptable: relative,
// '/'-separated, no empty, "." or ".." segment, no backslash, no drive letter,
// no control character, at most 1024 bytes in UTF-8. Objects are kept under
// names derived from their path, so a path never reaches the file system;
// refusing these forms keeps every path meaning one object of one root.
std::optional<QString> objectPathProblem(const QString& path);

// The download address of an object: served by this plugin's loopback
// listener, valid while the object is not replaced or deleted, and readable
// with an ordinary HTTP GET.
QString downloadUrl(quint16 port, const QString& bucket, const QString& path, const QString& token);

// The request path of an object's content on the listener, before the query.
QByteArray objectRequestPrefix(const QString& bucket);

// The object path that the percent-encoded request path names, when it
// names an acceptable object of `bucket`.
std::optional<QString> objectPathFromRequestPath(const QByteArray& encodedPath,
                                                 const QString& bucket);

// The object path a download address of this root names: http, host
// 127.0.0.1, any port (the listener's port may have changed since the
// address was handed out), the bucket's object prefix. Anything else
// (another host, bucket or scheme, a path with "..") gives nothing.
std::optional<QString> objectPathFromUrl(const QString& url, const QString& bucket);

}  // namespace dorvane::plugins::storage
