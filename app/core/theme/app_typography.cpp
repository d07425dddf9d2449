#include "app/core/theme/app_typography.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMutex>
#include <QSet>

#include "app/core/theme/app_palette.h"

namespace dorvane::app {

QFont TextStyle::font() const {
    QFont f(QString::fromLatin1(AppTypography::kFontFamily));
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

AppTextTheme AppTypography::textTheme(Brightness brightness) {
    const AppPalette palette = AppPalette::of(brightness);
    const QColor ink = palette.ink;
    const QColor muted = palette.muted;
    // Styles outside the product's scale keep the design system's defaults.
    const QColor onSurface = ColorScheme::fromSeed(palette.seed, brightness).onSurface;
    AppTextTheme t;
    t.displayLarge = {48, 700, -1.4, 1.05, ink};
    t.displayMedium = {45, 400, 0, 1.16, onSurface};
    t.displaySmall = {36, 400, 0, 1.22, onSurface};
    t.headlineLarge = {32, 700, -0.7, 1.15, ink};
    t.headlineMedium = {28, 700, -0.5, 1.2, ink};
    t.headlineSmall = {24, 600, 0, 1.25, ink};
    t.titleLarge = {20, 600, 0, 1.3, ink};
    t.titleMedium = {16, 600, 0, 1.4, ink};
    t.titleSmall = {14, 500, 0.1, 1.43, onSurface};
    t.bodyLarge = {16, 400, 0, 1.5, ink};
    t.bodyMedium = {14, 400, 0, 1.45, ink};
    t.bodySmall = {12, 400, 0, 1.4, muted};
    t.labelLarge = {14, 600, 0, 1.2, ink};
    t.labelMedium = {12, 500, 0.5, 1.33, onSurface};
    t.labelSmall = {11, 600, 0.3, 1.2, muted};
    return t;
}

AppTypography::FontFiles AppTypography::readFontFiles(const QString& assetsPath) {
    FontFiles files;
    for (const char* name : {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf",
                             "MaterialIcons-Regular.ttf"}) {
        const QString path = assetsPath + QStringLiteral("/fonts/") + QString::fromLatin1(name);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.append({path, file.readAll()});
    }
    return files;
}

void AppTypography::registerFonts(const FontFiles& files) {
    // The system's fonts are listed first: of two fonts of one family and
    // style the one registered last is used, and the system may carry its
    // own copies of ours (the icon font also as WOFF2, which is unpacked
    // each time it is opened and made the first screen tens of ms slower).
    (void)QFontDatabase::families();
    static QMutex mutex;
    static QSet<QString> loaded;
    const QMutexLocker lock(&mutex);
    for (const auto& [path, data] : files) {
        if (loaded.contains(path))
            continue;
        if (QFontDatabase::addApplicationFontFromData(data) >= 0)
            loaded.insert(path);
    }
}

void AppTypography::useAppFont() {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(14);
    QApplication::setFont(font);
}

void AppTypography::loadFonts(const QString& assetsPath) {
    registerFonts(readFontFiles(assetsPath));
    useAppFont();
}

}  // namespace dorvane::app
