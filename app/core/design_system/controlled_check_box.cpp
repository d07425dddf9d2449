/*
 * Turns a click into a request rather than a change of state. QAbstractButton calls
 * nextCheckState() on a click, the override only emits toggleRequested, and the box looks
 * different once the owner calls setChecked().
 */
#include "app/core/design_system/controlled_check_box.h"

#include <QPainter>
#include <QPainterPath>

#include "app/core/theme/app_theme.h"

namespace dorvane::app {

ControlledCheckBox::ControlledCheckBox(bool compact, QWidget* parent)
    : QAbstractButton(parent), m_compact(compact) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ControlledCheckBox::sizeHint() const {
    return m_compact ? QSize(24, 24) : QSize(40, 40);
}

bool ControlledCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

// The base version would flip the checked state here. clicked() still follows, with the old value
// unless a slot has already set the new one.
void ControlledCheckBox::nextCheckState() {
    // The shown value stays; the owner decides.
    emit toggleRequested(!isChecked());
}

void ControlledCheckBox::paintEvent(QPaintEvent*) {
    const ColorScheme& s = AppTheme::current().colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.38);
    const QPointF centre = QRectF(rect()).center();
    if (hasFocus() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            withOpacity(isChecked() ? s.primary : s.onSurface, hasFocus() ? 0.12 : 0.08));
        const double halo = qMin(width(), height()) / 2.0;
        painter.drawEllipse(centre, halo, halo);
    }
    // At the 40-pixel size the centre is 20, so the box runs from 11 to 29 and the tick goes (15,
    // 20.5), (18.5, 24.5), (25.5, 16).
    const QRectF box(centre.x() - 9, centre.y() - 9, 18, 18);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.primary);
        painter.drawRoundedRect(box, 2, 2);
        QPainterPath tick;
        tick.moveTo(box.left() + 4, box.center().y() + 0.5);
        tick.lineTo(box.left() + 7.5, box.bottom() - 4.5);
        tick.lineTo(box.right() - 3.5, box.top() + 5);
        painter.setPen(QPen(s.onPrimary, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(s.onSurfaceVariant, 2));
        painter.setBrush(Qt::NoBrush);
        // A 2-pixel pen straddles its path, so the inset of 1 keeps the outline within the same 18
        // pixels as the filled box.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
}

}  // namespace dorvane::app
