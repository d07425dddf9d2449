#pragma once

#include <QPalette>
#include <QString>

#include "app/core/theme/app_palette.h"
#include "app/core/theme/app_typography.h"
#include "app/core/theme/color_scheme.h"

namespace dorvane::app {

// One complete look: the colour scheme, the product's palette, the type scale
// and the shapes of the controls, turned into a Qt palette and one style
// sheet for the whole application.
struct AppThemeData {
    Brightness brightness = Brightness::Light;
    ColorScheme colorScheme;
    AppPalette palette;
    AppTextTheme textTheme;

    static constexpr int kCardRadius = 16;
    static constexpr int kDialogRadius = 16;
    static constexpr int kControlRadius = 12;  // fields, buttons, chips, snack bars
    static constexpr int kSheetTopRadius = 24;
    static constexpr int kFieldPadding = 16;
    static constexpr int kButtonMinWidth = 64;
    static constexpr int kButtonMinHeight = 52;
    static constexpr int kNavigationBarHeight = 72;

    bool isDark() const { return brightness == Brightness::Dark; }
    QPalette qPalette() const;
    QString styleSheet() const;
};

class AppTheme {
public:
    static AppThemeData light() { return build(Brightness::Light); }
    static AppThemeData dark() { return build(Brightness::Dark); }
    static AppThemeData build(Brightness brightness);

    // The look the application shows now; light until one is applied.
    static const AppThemeData& current();
    // Makes `theme` the application's: its palette, style sheet and current().
    static void apply(const AppThemeData& theme);
};

// The primary colour of the light theme: the fill of surfaces that carry
// white text in both themes.
QColor brandPrimary();

// "rgba(r, g, b, a)" for style sheets.
QString cssColor(const QColor& color);

}  // namespace dorvane::app
