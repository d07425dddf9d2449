#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <utility>

#include "app/core/theme/color_scheme.h"

class QWidget;

namespace dorvane::app {

// One text style of the type scale. Sizes are logical pixels.
struct TextStyle {
    double size = 14;
    int weight = 400;          // 100..900
    double letterSpacing = 0;  // pixels, 0 = the font's own
    double lineHeight = 1.0;   // a multiple of the size
    QColor color;

    QFont font() const;
    TextStyle withColor(const QColor& c) const {
        TextStyle s = *this;
        s.color = c;
        return s;
    }
    TextStyle withWeight(int w) const {
        TextStyle s = *this;
        s.weight = w;
        return s;
    }
};

struct AppTextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;
};

class AppTypography {
public:
    static constexpr const char* kFontFamily = "Roboto";
    static constexpr const char* kIconFontFamily = "Material Icons";

    static AppTextTheme textTheme(Brightness brightness);

    // The font files of the assets folder (Roboto and the icon font) as
    // path and contents; a file that cannot be read is left out. Touches no
    // toolkit state, so it may run on a worker thread.
    using FontFiles = QList<std::pair<QString, QByteArray>>;
    static FontFiles readFontFiles(const QString& assetsPath);
    // Registers the fonts read by readFontFiles() with the font database,
    // after the system's own (reading those is the longest step before the
    // first frame). The font database is thread-safe, so this may run on a
    // worker; a file already registered is skipped.
    static void registerFonts(const FontFiles& files);
    // Makes Roboto, once registered, the application's font. On the UI
    // thread.
    static void useAppFont();
    // Both at once, on the calling thread.
    static void loadFonts(const QString& assetsPath);
};

}  // namespace dorvane::app
