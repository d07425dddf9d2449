/*
 * Stores each colour as a function of the theme rather than as a value, so now() looks the role up
 * afresh and a caller that caches its result misses theme changes.
 */
#include "app/core/theme/theme_color.h"

#include "app/core/theme/app_theme.h"

namespace dorvane::app {

ThemeColor::ThemeColor(QColor ColorScheme::*role)
    : m_pick([role](const AppThemeData& theme) { return theme.colorScheme.*role; }) {}

ThemeColor::ThemeColor(QColor AppPalette::*role)
    : m_pick([role](const AppThemeData& theme) { return theme.palette.*role; }) {}

ThemeColor ThemeColor::fixed(const QColor& color) {
    return ThemeColor([color](const AppThemeData&) { return color; });
}

QColor ThemeColor::now() const {
    return m_pick(AppTheme::current());
}

}  // namespace dorvane::app
