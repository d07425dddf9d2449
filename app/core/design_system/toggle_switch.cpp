/*
 * Draws a two-state button by hand and moves its thumb with an animation. A flip by mouse or key
 * ends in the toggled signal, whose handler drives m_position towards 0 or 1; each change of
 * m_position asks for a repaint. paintEvent takes the colours from isChecked() and the thumb's
 * place and size from m_position, so the colours change at once while the thumb is still on its
 * way.
 */
#include "app/core/design_system/toggle_switch.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent), m_animation(new QVariantAnimation(this)) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(150);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_position = v.toDouble();
        update();
    });
    // Following toggled rather than the click keeps the thumb right when code calls setChecked()
    // too.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        m_animation->stop();
        // A switch that is not on screen, or runs with animations off, jumps to its end state, so
        // a form filled before it is shown does not open with sliding thumbs.
        if (!AppPageTransitionsBuilder::animationsEnabled() || !isVisible()) {
            m_position = on ? 1 : 0;
            update();
            return;
        }
        // Starts from where the thumb is now: a switch flipped back at 0.6 runs from 0.6 to 0
        // without a jump.
        m_animation->setStartValue(m_position);
        m_animation->setEndValue(on ? 1.0 : 0.0);
        m_animation->start();
    });
}

QSize ToggleSwitch::sizeHint() const {
    return QSize(52, 32);
}

bool ToggleSwitch::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void ToggleSwitch::keyPressEvent(QKeyEvent* event) {
    // Handled here and not passed on, so that Enter flips the switch and does not also reach a
    // dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    const ColorScheme& s = AppTheme::current().colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    const bool on = isChecked();
    const double opacity = isEnabled() ? 1.0 : 0.38;
    painter.setOpacity(opacity);
    // Track: primary when on, outlined when off.
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.primary);
    } else {
        painter.setPen(QPen(s.outline, 2));
        painter.setBrush(s.surfaceContainerHighest);
    }
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    if (hasFocus()) {
        painter.setPen(QPen(s.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, -0.5, -0.5), radius, radius);
    }
    // Thumb: small and outline-coloured off, large and on-primary on.
    const double thumb = 16 + 8 * m_position;
    const double left = track.left() + radius;
    const double right = track.right() - radius;
    const QPointF centre(left + (right - left) * m_position, track.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? s.onPrimary : s.outline);
    painter.drawEllipse(centre, thumb / 2, thumb / 2);
}

}  // namespace dorvane::app
