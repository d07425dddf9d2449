/*
 * Paints a square mark of fixed size from a vertical gradient and one centred letter, with no
 * image file.
 */
#include "app/core/design_system/components/product_logo.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/core/theme/app_typography.h"

namespace dorvane::app {

ProductLogo::ProductLogo(int size, int radius, QWidget* parent)
    : QWidget(parent), m_radius(radius) {
    setFixedSize(size, size);
    // The letter is only painted, so assistive tools need this name.
    setAccessibleName(QStringLiteral("Dorvane"));
}

void ProductLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, QColor(0x149C76));
    fill.setColorAt(1, QColor(0x0B6A50));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, m_radius, m_radius);
    QFont font(QString::fromLatin1(AppTypography::kFontFamily));
    // Sized in pixels to follow the square: 48 gives 27.84, rounded to 28.
    font.setPixelSize(qRound(area.height() * 0.58));
    font.setWeight(QFont::Black);
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off above to leave the square without an
    // outline.
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("D"));
}

}  // namespace dorvane::app
