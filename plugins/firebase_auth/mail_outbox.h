#pragma once

#include <QString>

namespace dorvane::plugins::auth {

// A mail of the sign-in service, in the language it was asked for.
struct OutgoingMail {
    QString kind;  // "verify-email" or "reset-password"; part of the file name
    QString to;
    QString subject;
    QString body;  // plain text, lines separated by "\n"
};

// The verification and password-reset mails. `language` is the client's
// chosen language ("tr", "de"; anything else gets English).
OutgoingMail verificationMail(const QString& language, const QString& to,
                              const QString& displayName, const QString& link);
OutgoingMail passwordResetMail(const QString& language, const QString& to, const QString& link);

// The mail as a standard message file (RFC 5322, UTF-8 plain text).
QByteArray composeEml(const OutgoingMail& mail);

// Writes the mail to `outboxDir` as an .eml file that only the owner can
// read (its link is a one-time secret) and returns the file's path.
QString writeToOutbox(const QString& outboxDir, const OutgoingMail& mail);

}  // namespace dorvane::plugins::auth
