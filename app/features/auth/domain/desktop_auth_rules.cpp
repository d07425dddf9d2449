/*
 * Checks the link and the typed code of a desktop sign-in against patterns that are built once, on
 * first use.
 */
#include "app/features/auth/domain/desktop_auth_rules.h"

#include <QRegularExpression>

namespace dorvane::app {

namespace {

bool matchesWhole(const QRegularExpression& pattern, const QString& text) {
    return pattern.match(text).hasMatch();
}

}  // namespace

bool isValidDesktopAuthLink(const QString& id, const QString& provider) {
    static const QRegularExpression idPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{43}")));
    // The comparison heeds case: "Google.com" fails.
    return matchesWhole(idPattern, id) &&
           (provider == QLatin1String("google.com") || provider == QLatin1String("apple.com"));
}

std::optional<QString> acceptableApprovalCode(const QString& typed) {
    static const QRegularExpression codePattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-F0-9]{8}")));
    // Normalised before the match, so " ab12cd34 " is accepted and returned as "AB12CD34", while
    // seven characters give none.
    const QString code = typed.trimmed().toUpper();
    if (!matchesWhole(codePattern, code))
        return std::nullopt;
    return code;
}

}  // namespace dorvane::app
