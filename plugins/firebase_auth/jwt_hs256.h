#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

namespace dorvane::plugins::auth {

// Compact tokens of the form header.claims.signature, each part Base64url
// without padding, the signature an HMAC-SHA-256 over "header.claims".
// Both the service's own ID tokens and the web service's custom tokens use it.
QByteArray encodeHs256Token(const QJsonObject& claims, const QByteArray& key);

// The claims of a token whose header names HS256 and whose signature matches
// `key` (compared in constant time); nothing for anything else, including an
// unsigned ("none") token and an empty key.
std::optional<QJsonObject> decodeHs256Token(const QByteArray& token, const QByteArray& key);

// HMAC-SHA-256 of `data` with a key of any length.
QByteArray hmacSha256(const QByteArray& key, const QByteArray& data);

}  // namespace dorvane::plugins::auth
