/*
 * Applies one rule per form field and gathers the fields that break theirs.
 */
#include "app/features/auth/domain/auth_form_rules.h"

namespace dorvane::app {

bool authFieldPasses(AuthField field, const QString& text) {
    switch (field) {
        case AuthField::email:
            return text.contains(QLatin1Char('@'));
        case AuthField::password:
            // Nothing is trimmed here, so spaces count: eight spaces pass.
            return text.size() >= 8;
        case AuthField::fullName:
            // Trimmed first, so " A " counts as one character and fails.
            return text.trimmed().size() >= 3;
        case AuthField::companyName:
            return text.trimmed().size() >= 2;
    }
    // Reached for a value outside the enumeration, which then counts as failing.
    return false;
}

QList<AuthField> failingAuthFields(const AuthFormInput& input, bool registerMode) {
    QList<AuthField> failing;
    auto check = [&failing](AuthField field, const QString& text) {
        if (!authFieldPasses(field, text))
            failing.append(field);
    };
    if (registerMode) {
        check(AuthField::fullName, input.fullName);
        check(AuthField::companyName, input.companyName);
    }
    check(AuthField::email, input.email);
    check(AuthField::password, input.password);
    return failing;
}

}  // namespace dorvane::app
