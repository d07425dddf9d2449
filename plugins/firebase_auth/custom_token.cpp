/*
 * Decides whether a custom token is accepted and turns its claims into a CustomTokenClaims.
 * customTokenKey() supplies the key, and verifyCustomToken() checks the signature with it before
 * it reads uid, times and the optional texts. Each refusal is an AuthError with the same code and
 * its own message.
 */
#include "plugins/firebase_auth/custom_token.h"

#include <QJsonObject>
#include <QRegularExpression>

#include "build_settings.h"
#include "plugins/firebase_auth/auth_error.h"
#include "plugins/firebase_auth/jwt_hs256.h"

namespace dorvane::plugins::auth {

namespace {

// A token may be used at most this long after it was issued, and a little
// clock difference between the web service and this machine is tolerated.
constexpr qint64 kMaxLifetimeSeconds = 3600;
// Applied to the issue time only; expiry is compared exactly.
constexpr qint64 kClockSkewSeconds = 300;
constexpr qsizetype kMaxUidLength = 128;

[[noreturn]] void refuse(const char* why) {
    throw AuthError(QString::fromLatin1(errors::kInvalidCustomToken), QString::fromLatin1(why));
}

// Accepts a JSON number without a fraction: 1700000000 passes, while 1700000000.5 and the text
// "1700000000" give nothing.
std::optional<qint64> wholeSeconds(const QJsonValue& v) {
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != static_cast<double>(static_cast<qint64>(d)))
        return std::nullopt;
    return static_cast<qint64>(d);
}

// A missing claim and a null one both read as empty; any other non-text value refuses the token.
QString optionalText(const QJsonObject& claims, const char* key) {
    const QJsonValue v = claims.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isString())
        refuse("The custom token's claims are malformed.");
    return v.toString();
}

}  // namespace

QByteArray customTokenKey() {
    QByteArray hex(build::kCustomTokenKeyHex);
#ifdef DORVANE_TEST_HOOKS
    // A variable that is set wins even when it is empty, which leaves no key.
    if (qEnvironmentVariableIsSet("DORVANE_CUSTOM_TOKEN_KEY")) {
        hex = qgetenv("DORVANE_CUSTOM_TOKEN_KEY");
    }
#endif
    hex = hex.trimmed();
    static const QRegularExpression hexPattern(QStringLiteral("^(?:[0-9A-Fa-f]{2})+$"));
    // QByteArray::fromHex() skips characters that are not hex digits, so a mistyped key would
    // silently become a different one. An odd number of digits is refused too.
    if (!hexPattern.match(QString::fromLatin1(hex)).hasMatch())
        return {};
    return QByteArray::fromHex(hex);
}

CustomTokenClaims verifyCustomToken(const QByteArray& token, const QByteArray& key, qint64 now) {
    if (key.isEmpty())
        refuse("Custom tokens are not accepted by this installation.");
    const auto claims = decodeHs256Token(token.trimmed(), key);
    if (!claims)
        refuse("The custom token is malformed or its signature does not verify.");

    CustomTokenClaims c;
    const QJsonValue uid = claims->value(QStringLiteral("uid"));
    const auto iat = wholeSeconds(claims->value(QStringLiteral("iat")));
    const auto exp = wholeSeconds(claims->value(QStringLiteral("exp")));
    if (!uid.isString() || uid.toString().isEmpty() || uid.toString().size() > kMaxUidLength ||
        !iat || !exp) {
        refuse("The custom token's claims are malformed.");
    }
    c.uid = uid.toString();
    c.issuedAt = *iat;
    c.expiresAt = *exp;
    // Tested before the other time rules so that an old token gets the plain "expired" message.
    if (c.expiresAt <= now)
        refuse("The custom token has expired.");
    // With now at 1000, an issue time of 1300 still passes and 1301 does not. Issued at 900, the
    // token may expire at 4500 at the latest.
    if (c.issuedAt > now + kClockSkewSeconds || c.expiresAt <= c.issuedAt ||
        c.expiresAt - c.issuedAt > kMaxLifetimeSeconds) {
        refuse("The custom token's validity period is invalid.");
    }
    c.email = optionalText(*claims, "email").trimmed();
    c.name = optionalText(*claims, "name");
    c.provider = optionalText(*claims, "provider");
    static const QRegularExpression providerPattern(QStringLiteral("^[a-z0-9.-]{1,64}$"));
    // "password" fits the pattern but is the id AuthService gives to password accounts, so a token
    // may not claim it.
    if (!c.provider.isEmpty() && (!providerPattern.match(c.provider).hasMatch() ||
                                  c.provider == QLatin1String("password"))) {
        refuse("The custom token names an unknown provider.");
    }
    return c;
}

}  // namespace dorvane::plugins::auth
