/*
 * Draws icons as text in an icon font, for three uses: a pixmap, a QIcon with a disabled look, and
 * a label widget. All of them end in AppIcons::paint, so the font settings live in one place. The
 * label keeps an optional theme colour and settles the actual colour at each paint.
 */
#include "app/core/design_system/app_icons.h"

#include <QGuiApplication>
#include <QPainter>

#include "app/core/theme/app_typography.h"

namespace dorvane::app {

QPixmap AppIcons::pixmap(const QString& name, int size, const QColor& color,
                         qreal devicePixelRatio) {
    // A ratio of 0 or less means the application's own, which needs a running QGuiApplication.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : qApp->devicePixelRatio();
    // An icon of 24 at a ratio of 1.5 gets 36 x 36 real pixels. The ratio is set before the
    // painter starts, so drawing still counts in 24 units; the fill is needed because a new
    // pixmap's contents are undefined.
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, name, QRectF(0, 0, size, size), size, color);
    return pixmap;
}

QIcon AppIcons::icon(const QString& name, const QColor& color, int size) {
    QIcon icon;
    icon.addPixmap(pixmap(name, size, color), QIcon::Normal);
    QColor disabled = color;
    // This replaces the colour's own alpha rather than scaling it.
    disabled.setAlphaF(0.38f);
    icon.addPixmap(pixmap(name, size, disabled), QIcon::Disabled);
    return icon;
}

void AppIcons::paint(QPainter& painter, const QString& name, const QRectF& rect, int size,
                     const QColor& color) {
    // The font turns the icon's name into its glyph (a ligature).
    QFont font(QString::fromLatin1(AppTypography::kIconFontFamily));
    font.setPixelSize(size);
    // Keeps Qt from taking glyphs out of other fonts when the icon font lacks them.
    font.setStyleStrategy(QFont::NoFontMerging);
    // Font, pen and render hint are put back afterwards, so a caller can go on with its own
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, name);
    painter.restore();
}

AppIconLabel::AppIconLabel(const QString& name, int size, QWidget* parent)
    : QLabel(parent), m_name(name), m_size(size) {
    setFixedSize(size, size);
    setAccessibleName(name);
}

void AppIconLabel::setIconName(const QString& name) {
    m_name = name;
    update();
}

void AppIconLabel::setColor(const QColor& color) {
    // An invalid colour clears the choice, and paintEvent then falls back to the palette.
    if (color.isValid())
        m_color = ThemeColor::fixed(color);
    else
        m_color.reset();
    update();
}

void AppIconLabel::setColor(const ThemeColor& color) {
    // The ThemeColor itself is kept and not its present value, so a later paint picks up a changed
    // theme.
    m_color = color;
    update();
}

QColor AppIconLabel::color() const {
    return m_color ? m_color->now() : QColor();
}

void AppIconLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = m_color ? m_color->now() : palette().color(foregroundRole());
    AppIcons::paint(painter, m_name, rect(), m_size, color);
}

}  // namespace dorvane::app
