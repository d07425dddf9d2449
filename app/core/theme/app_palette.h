#pragma once

#include <QColor>

#include "app/core/theme/color_scheme.h"

namespace dorvane::app {

// The product's fixed colours for one brightness.
struct AppPalette {
    QColor seed;        // brand seed, the scheme's source
    QColor surface;     // cards, dialogs, sheets, navigation bar
    QColor background;  // page background
    QColor ink;         // text, app bar foreground
    QColor muted;       // small and label texts, field labels
    QColor hint;        // field hints
    QColor divider;     // dividers, outlined buttons
    QColor fieldFill;   // field fill, chip background
    QColor error;
    QColor snackBarBackground;
    QColor snackBarText;

    static AppPalette of(Brightness brightness);
};

}  // namespace dorvane::app
