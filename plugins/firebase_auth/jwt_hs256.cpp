/*
 * Creates and checks compact JWTs signed with HMAC-SHA256. encodeHs256Token() joins the encoded
 * header, claims and signature with dots; decodeHs256Token() takes them apart and returns the
 * claims only if the signature matches. Neither looks at expiry or other claims, which is left to
 * the caller.
 */
#include "plugins/firebase_auth/jwt_hs256.h"

#include <sodium.h>
#include <QJsonDocument>
#include <QList>

namespace dorvane::plugins::auth {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray base64Url(const QByteArray& bytes) {
    return bytes.toBase64(kBase64Url);
}

// Without the abort flag Qt skips illegal characters, so different texts could decode to the same
// bytes. An empty part counts as malformed.
std::optional<QByteArray> fromBase64Url(const QByteArray& text) {
    if (text.isEmpty())
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(
        text, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

// An array is valid JSON too, but gives nothing here because callers look up values by name.
std::optional<QJsonObject> jsonObject(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

}  // namespace

// Uses libsodium's init/update/final calls because they take a key of any length; the one-shot
// function expects a fixed size.
QByteArray hmacSha256(const QByteArray& key, const QByteArray& data) {
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.constData()),
                                static_cast<size_t>(key.size()));
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(data.constData()),
                                  static_cast<unsigned long long>(data.size()));
    QByteArray mac(crypto_auth_hmacsha256_BYTES, Qt::Uninitialized);
    crypto_auth_hmacsha256_final(&state, reinterpret_cast<unsigned char*>(mac.data()));
    // The state is derived from the key, so it is wiped before the stack memory is reused.
    sodium_memzero(&state, sizeof state);
    return mac;
}

QByteArray encodeHs256Token(const QJsonObject& claims, const QByteArray& key) {
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("HS256")},
                             {QStringLiteral("typ"), QStringLiteral("JWT")}};
    // The signature covers this encoded text, dot included, and not the JSON behind it.
    const QByteArray signingInput =
        base64Url(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.' +
        base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return signingInput + '.' + base64Url(hmacSha256(key, signingInput));
}

std::optional<QJsonObject> decodeHs256Token(const QByteArray& token, const QByteArray& key) {
    // An HMAC can be computed with an empty key, so anyone could sign a matching token if this
    // were let through.
    if (key.isEmpty())
        return std::nullopt;
    // split() keeps empty parts: "a..b" gives three, and fromBase64Url() then refuses the empty
    // one.
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto headerBytes = fromBase64Url(parts[0]);
    const auto claimBytes = fromBase64Url(parts[1]);
    const auto signature = fromBase64Url(parts[2]);
    if (!headerBytes || !claimBytes || !signature)
        return std::nullopt;
    const auto header = jsonObject(*headerBytes);
    // The token does not get to choose its algorithm; a header saying "none" ends here.
    if (!header || header->value(QStringLiteral("alg")).toString() != QLatin1String("HS256")) {
        return std::nullopt;
    }
    // Computed over the text as received. Encoding the parsed JSON again could change spacing or
    // key order and break a valid signature.
    const QByteArray expected = hmacSha256(key, parts[0] + '.' + parts[1]);
    // The sizes must match first, as sodium_memcmp() reads the same number of bytes from both
    // sides. It takes equally long wherever the first difference lies.
    if (signature->size() != expected.size() ||
        sodium_memcmp(signature->constData(), expected.constData(),
                      static_cast<size_t>(expected.size())) != 0) {
        return std::nullopt;
    }
    // Reached only with a matching signature; claims that are not a JSON object still give
    // nothing.
    return jsonObject(*claimBytes);
}

}  // namespace dorvane::plugins::auth
