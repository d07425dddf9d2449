/*
 * Draws everything in proportion to a square of 44 units, so the corners and the icon keep their
 * relation at any size, and gives the painter back in the state it came in.
 */
#include "app/core/design_system/brand_mark.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/core/design_system/app_icons.h"

namespace dorvane::app {

void paintBrandMark(QPainter& painter, const QRectF& square) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(square.topLeft(), square.topRight());
    gradient.setColorAt(0, QColor(0x064E3B));
    gradient.setColorAt(1, QColor(0x0F9F75));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // A square 88 wide gets a radius of 28 and an icon of 48.
    const double radius = square.width() * 14.0 / 44.0;
    painter.drawRoundedRect(square, radius, radius);
    AppIcons::paint(painter, QStringLiteral("request_quote"), square,
                    qRound(square.width() * 24.0 / 44.0), Qt::white);
    painter.restore();
}

}  // namespace dorvane::app
