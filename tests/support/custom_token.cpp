/*
 * Plays the web service's side of the token exchange: it signs custom tokens for the sign-in
 * plugin and checks the ID tokens the plugin issues. Both directions use the form
 * header.claims.signature, with an HMAC-SHA-256 over the first two encoded parts. Signing uses the
 * test key by default, while checking reads the key file of a data folder.
 */
#include "tests/support/custom_token.h"

#include <sodium.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include "engine/app_support_dir.h"

namespace dorvane::test {

namespace {

// Written apart from the plugin's own token code on purpose: the stand-in
// plays the web service, which signs and checks tokens on its own.
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
// One constant serves both sides: customTokenTestKey decodes it for signing, and the environment
// variable carries the hex text itself.
constexpr const char* kTestKeyHex =
    "5d0f2c7a9e41b38d6a27c5f0e18b4d93a6c2e7f1b05d8a3c4e9f2b7d1a6c3e08";

// The init, update and final calls take a key of any length; the result is the raw 32 bytes, which
// the callers encode.
QByteArray hmac(const QByteArray& key, const QByteArray& data) {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.constData()),
                                static_cast<size_t>(key.size()));
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(data.constData()),
                                  static_cast<unsigned long long>(data.size()));
    crypto_auth_hmacsha256_final(&state, mac);
    return QByteArray(reinterpret_cast<const char*>(mac), sizeof mac);
}

QByteArray part(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(kBase64Url);
}

}  // namespace

QByteArray customTokenTestKey() {
    return QByteArray::fromHex(kTestKeyHex);
}

void useTestCustomTokenKey() {
    qputenv("DORVANE_CUSTOM_TOKEN_KEY", kTestKeyHex);
}

QString signCustomToken(const CustomToken& token, const QByteArray& key) {
    if (sodium_init() < 0)
        return {};
    // exp counts from iat, not from the clock: issuedAt 1000 with a lifetime of 60 expires at
    // 1060.
    const qint64 iat = token.issuedAt != 0 ? token.issuedAt : QDateTime::currentSecsSinceEpoch();
    QJsonObject claims{{QStringLiteral("uid"), token.uid},
                       {QStringLiteral("iat"), iat},
                       {QStringLiteral("exp"), iat + token.lifetimeSeconds}};
    if (!token.email.isEmpty())
        claims.insert(QStringLiteral("email"), token.email);
    if (!token.name.isEmpty())
        claims.insert(QStringLiteral("name"), token.name);
    if (!token.provider.isEmpty())
        claims.insert(QStringLiteral("provider"), token.provider);
    const QByteArray input = part(QJsonObject{{QStringLiteral("alg"), QStringLiteral("HS256")},
                                              {QStringLiteral("typ"), QStringLiteral("JWT")}}) +
                             '.' + part(claims);
    return QString::fromLatin1(input + '.' + hmac(key, input).toBase64(kBase64Url));
}

std::optional<QJsonObject> verifyIdToken(const QString& token, qint64 nowSeconds) {
    return verifyIdTokenOf(engine::appSupportDir(), token, nowSeconds);
}

std::optional<QJsonObject> verifyIdTokenOf(const QString& dataDir, const QString& token,
                                           qint64 nowSeconds) {
    if (sodium_init() < 0)
        return std::nullopt;
    QFile keyFile(QDir(dataDir).filePath(QStringLiteral("id_token.key")));
    if (!keyFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = keyFile.readAll();
    const QList<QByteArray> parts = token.toLatin1().split('.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto header =
        QJsonDocument::fromJson(QByteArray::fromBase64(parts[0], kBase64Url)).object();
    // A token that names another algorithm is refused before its signature is looked at.
    if (header.value(QStringLiteral("alg")).toString() != QLatin1String("HS256"))
        return std::nullopt;
    // Computed over the parts as received, since encoding the parsed JSON anew could give other
    // bytes.
    const QByteArray expected = hmac(key, parts[0] + '.' + parts[1]).toBase64(kBase64Url);
    // sodium_memcmp reads the same count of bytes from both sides, so the lengths must match
    // first.
    if (expected.size() != parts[2].size() ||
        sodium_memcmp(expected.constData(), parts[2].constData(),
                      static_cast<size_t>(expected.size())) != 0) {
        return std::nullopt;
    }
    const QJsonObject claims =
        QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], kBase64Url)).object();
    const qint64 now = nowSeconds != 0 ? nowSeconds : QDateTime::currentSecsSinceEpoch();
    // A missing exp reads as 0 and so counts as expired at any positive time; an exp equal to now
    // is expired too.
    if (claims.value(QStringLiteral("exp")).toInteger() <= now)
        return std::nullopt;
    return claims;
}

}  // namespace dorvane::test
