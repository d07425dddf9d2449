#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace dorvane::test {

// A custom sign-in token as the product's web service issues it after a
// browser sign-in: HS256-signed, header {"alg":"HS256","typ":"JWT"}, claims
// uid, iat, exp and, when not empty, email, name and provider.
struct CustomToken {
    explicit CustomToken(QString uid) : uid(std::move(uid)) {}

    QString uid;
    QString email;
    QString name;
    QString provider;     // such as "google.com"
    qint64 issuedAt = 0;  // seconds since the epoch; 0: now
    qint64 lifetimeSeconds = 3600;
};

// The key the tests' web-service stand-in signs with.
QByteArray customTokenTestKey();
// Makes the sign-in plugin of this test process accept tokens signed with
// the test key (the environment override of builds with test hooks).
void useTestCustomTokenKey();

QString signCustomToken(const CustomToken& token, const QByteArray& key = customTokenTestKey());

// The claims of an ID token the sign-in plugin issued, when its signature
// matches the installation's key (the key file in the data folder) and it
// has not expired at `nowSeconds` (0: the real time). This is how the web
// service checks the bearer tokens it receives.
std::optional<QJsonObject> verifyIdToken(const QString& token, qint64 nowSeconds = 0);
// The same check with the key of the installation in `dataDir`.
std::optional<QJsonObject> verifyIdTokenOf(const QString& dataDir, const QString& token,
                                           qint64 nowSeconds = 0);

}  // namespace dorvane::test
