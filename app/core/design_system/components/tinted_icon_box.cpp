/*
 * Draws an icon over a filled rounded square of fixed size, settling both colours anew on each
 * paint.
 */
#include "app/core/design_system/components/tinted_icon_box.h"

#include <QPainter>

#include "app/core/design_system/app_icons.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

TintedIconBox::TintedIconBox(const QString& icon, const Look& look, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_look(look) {
    setFixedSize(look.side, look.side);
}

void TintedIconBox::paintEvent(QPaintEvent*) {
    const QColor color = m_look.color.value_or(AppTheme::current().colorScheme.primary);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The tint applies only to the fallback fill; a given background is painted with its own
    // alpha, and m_look.tint then has no effect.
    painter.setBrush(m_look.background.value_or(withOpacity(color, m_look.tint)));
    painter.drawRoundedRect(QRectF(rect()), m_look.radius, m_look.radius);
    AppIcons::paint(painter, m_icon, QRectF(rect()), m_look.iconSize, color);
}

}  // namespace dorvane::app
