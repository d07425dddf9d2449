/*
 * Stateless helpers that the dashboard's widgets share for measuring and painting, so that
 * gradient, font and height rules stay the same between them.
 */
#include "app/features/dashboard/presentation/dashboard_style.h"

#include <QPainter>
#include <QPainterPath>

#include "app/core/theme/app_typography.h"

namespace dorvane::app {

QLinearGradient brandGradient(const QRectF& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, dashboard_colors::brandStart);
    gradient.setColorAt(1, dashboard_colors::brandEnd);
    return gradient;
}

int heightAt(const QWidget* widget, int width) {
    // isHidden() rather than !isVisible(): a child whose parent is not on screen yet still gets
    // its height, while one hidden explicitly takes none.
    if (!widget || widget->isHidden())
        return 0;
    if (widget->hasHeightForWidth())
        return widget->heightForWidth(width);
    return widget->sizeHint().height();
}

void paintBrandBox(QWidget* widget, qreal radius) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brandGradient(QRectF(widget->rect())));
    painter.drawRoundedRect(QRectF(widget->rect()), radius, radius);
}

QFont dashboardFont(double pixelSize, int weight) {
    QFont font(QString::fromLatin1(AppTypography::kFontFamily));
    // Pixel sizes are whole numbers, so 12.5 becomes 13.
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

}  // namespace dorvane::app
