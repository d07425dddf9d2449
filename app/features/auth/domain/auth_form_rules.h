#pragma once

#include <QList>
#include <QString>

namespace dorvane::app {

// The fields of the sign-in and registration form that are checked.
enum class AuthField { fullName, companyName, email, password };

// What the form holds, as typed.
struct AuthFormInput {
    QString email;
    QString password;
    QString fullName;
    QString companyName;
    QString phone;
    QString address;
};

// Whether the text passes the field's rule: the e-mail holds an "@"
// (nothing else is asked of it), the password has at least 8 characters as
// typed, the trimmed full name at least 3 and the trimmed company name at
// least 2.
bool authFieldPasses(AuthField field, const QString& text);

// The fields that fail, in the order of the form. Sign-in checks the e-mail
// and the password; registration also the full name and the company name.
QList<AuthField> failingAuthFields(const AuthFormInput& input, bool registerMode);

}  // namespace dorvane::app
