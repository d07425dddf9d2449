#pragma once

#include <QByteArray>
#include <QString>

namespace dorvane::plugins::auth {

// The pages the action links open, in the mail's language ("tr", "de",
// anything else English).
enum class PageText {
    EmailVerified,
    LinkInvalid,
    LinkExpired,
    PasswordChanged,
};

QByteArray messagePage(const QString& language, PageText text, const QString& continueUrl = {});
// The form that sets a new password; `error` shows above the field.
QByteArray resetFormPage(const QString& language, const QString& code, const QString& email,
                         bool weakPasswordError);

}  // namespace dorvane::plugins::auth
