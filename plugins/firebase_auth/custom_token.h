#pragma once

#include <QByteArray>
#include <QString>

namespace dorvane::plugins::auth {

// What a custom token issued by the product's web service says.
struct CustomTokenClaims {
    QString uid;
    QString email;     // optional
    QString name;      // optional
    QString provider;  // optional: the provider the web service signed the user in with
    qint64 issuedAt = 0;
    qint64 expiresAt = 0;
};

// The key custom tokens are verified with: the build setting (hex), or, in
// builds with test hooks, DORVANE_CUSTOM_TOKEN_KEY from the environment.
// Empty when none is configured, and then every custom token is refused.
QByteArray customTokenKey();

// The claims of a token signed with `key` that has not expired at `now`
// (seconds); raises AuthError "invalid-custom-token" for anything else.
CustomTokenClaims verifyCustomToken(const QByteArray& token, const QByteArray& key, qint64 now);

}  // namespace dorvane::plugins::auth
