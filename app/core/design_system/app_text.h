#pragma once

#include <QLabel>
#include <QString>

#include "app/core/theme/app_typography.h"

namespace dorvane::app {

// The styles of the type scale, for labels.
enum class TextRole {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};

const TextStyle& textStyle(const AppTextTheme& theme, TextRole role);

// Gives `label` the role's font and its colour (ink, or muted for the
// small styles), following the theme when it changes.
void applyTextRole(QLabel* label, TextRole role);

// A plain-text label: text from records or servers is never read as markup.
QLabel* makeLabel(const QString& text, TextRole role, QWidget* parent = nullptr);

// The same for a text that may hold a run without blanks wider than its
// line (an address, a link, a server's words): it wraps inside such a run.
QLabel* makeWrappingLabel(const QString& text, TextRole role, QWidget* parent = nullptr);

}  // namespace dorvane::app
