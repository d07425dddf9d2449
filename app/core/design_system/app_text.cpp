/*
 * Turns a role of the type scale into a finished label. Both factories create their label first
 * and then pass it to applyTextRole, which finds the font through textStyle in the theme current
 * at that moment and leaves a mark on the label from which the style sheet picks the colour.
 */
#include "app/core/design_system/app_text.h"

#include "app/core/design_system/app_label.h"
#include "app/core/design_system/wrapping_label.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

const TextStyle& textStyle(const AppTextTheme& t, TextRole role) {
    switch (role) {
        case TextRole::displayLarge:
            return t.displayLarge;
        case TextRole::displayMedium:
            return t.displayMedium;
        case TextRole::displaySmall:
            return t.displaySmall;
        case TextRole::headlineLarge:
            return t.headlineLarge;
        case TextRole::headlineMedium:
            return t.headlineMedium;
        case TextRole::headlineSmall:
            return t.headlineSmall;
        case TextRole::titleLarge:
            return t.titleLarge;
        case TextRole::titleMedium:
            return t.titleMedium;
        case TextRole::titleSmall:
            return t.titleSmall;
        case TextRole::bodyLarge:
            return t.bodyLarge;
        case TextRole::bodyMedium:
            return t.bodyMedium;
        case TextRole::bodySmall:
            return t.bodySmall;
        case TextRole::labelLarge:
            return t.labelLarge;
        case TextRole::labelMedium:
            return t.labelMedium;
        case TextRole::labelSmall:
            return t.labelSmall;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can still warn when a new role is left out.
    return t.bodyMedium;
}

// The mark is written for every role, false included, so a label moved from bodySmall to bodyLarge
// does not keep it.
void applyTextRole(QLabel* label, TextRole role) {
    label->setFont(textStyle(AppTheme::current().textTheme, role).font());
    // The colour comes from the style sheet by this mark, so it follows the theme.
    label->setProperty("muted", role == TextRole::bodySmall || role == TextRole::labelSmall);
}

QLabel* makeLabel(const QString& text, TextRole role, QWidget* parent) {
    auto* label = new AppLabel(parent);
    // Set before the text, since a label's default format guesses: "<b>5</b>" would otherwise be
    // taken for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    applyTextRole(label, role);
    return label;
}

QLabel* makeWrappingLabel(const QString& text, TextRole role, QWidget* parent) {
    auto* label = new WrappingLabel(text, parent);
    applyTextRole(label, role);
    return label;
}

}  // namespace dorvane::app
