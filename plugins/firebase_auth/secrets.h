#pragma once

#include <QByteArray>
#include <QString>

namespace dorvane::plugins::auth {

// Argon2id hash of a password in libsodium's self-describing text form, with
// the interactive limits. Slow on purpose: never call it on the UI thread.
QString hashPassword(const QString& password);
// Whether `password` matches `hash`; a malformed hash matches nothing.
bool verifyPassword(const QString& hash, const QString& password);

// `length` characters drawn uniformly from `alphabet` with the system's
// secure random source.
QString randomText(int length, QLatin1StringView alphabet);
// `bytes` secure random bytes, Base64url without padding.
QString randomToken(int bytes);
// SHA-256 of the UTF-8 text, lower-case hex.
QString sha256Hex(const QString& text);

// Writes `bytes` to a new file at `path` that only its owner may read or
// write. False, leaving nothing behind, when the file exists already or
// cannot be written whole.
bool writeNewPrivateFile(const QString& path, const QByteArray& bytes);

// The key in `path`: made of `size` random bytes on first use, in a file that
// only its owner may read or write. A file of the wrong size is replaced.
// Copies of the program starting at once all end with the same key.
QByteArray readOrCreateKeyFile(const QString& path, int size);

}  // namespace dorvane::plugins::auth
