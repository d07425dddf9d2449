#pragma once

#include <QColor>
#include <functional>

#include "app/core/theme/app_palette.h"
#include "app/core/theme/color_scheme.h"

namespace dorvane::app {

struct AppThemeData;

// A colour by its part in the theme (the scheme's primary, the palette's
// muted ink, ...), read from the theme shown at the moment it is drawn: what
// is painted with it takes the new colours when the theme turns light or
// dark, without being built again. A fixed colour stays as given.
class ThemeColor {
public:
    using Pick = std::function<QColor(const AppThemeData&)>;

    // Implicit, so that a role is written where a colour goes:
    // icon->setColor(&ColorScheme::primary).
    ThemeColor(QColor ColorScheme::*role);
    ThemeColor(QColor AppPalette::*role);
    explicit ThemeColor(Pick pick) : m_pick(std::move(pick)) {}
    static ThemeColor fixed(const QColor& color);

    // The colour in the theme shown now.
    QColor now() const;

private:
    Pick m_pick;
};

}  // namespace dorvane::app
