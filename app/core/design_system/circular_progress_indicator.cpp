/*
 * Draws a ring that shows a share when a value is set and a turning arc when there is none. An
 * endless animation moves m_phase from 0 to 1 and repaints at each step. updateAnimation decides
 * whether it runs, and is asked again when the value changes or the widget is shown; hiding stops
 * it, so an unseen indicator costs no ticks. The static paint takes its whole state as arguments
 * and works without a widget.
 */
#include "app/core/design_system/circular_progress_indicator.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

CircularProgressIndicator::CircularProgressIndicator(int size, double strokeWidth, QWidget* parent)
    : QWidget(parent), m_strokeWidth(strokeWidth), m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("circular-progress"));
    setFixedSize(size, size);
    // Clicks go through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kTurnMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_phase = v.toDouble();
        update();
    });
}

void CircularProgressIndicator::setValue(std::optional<double> value) {
    m_value = value;
    updateAnimation();
    update();
}

void CircularProgressIndicator::setColor(const QColor& color) {
    m_color = color;
    update();
}

bool CircularProgressIndicator::isAnimating() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

void CircularProgressIndicator::paint(QPainter& painter, const QRectF& rect, double strokeWidth,
                                      const QColor& color, double phase,
                                      std::optional<double> value) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half the stroke is taken off each side to keep the ring
    // inside the rect.
    const QRectF arcRect =
        rect.adjusted(strokeWidth / 2, strokeWidth / 2, -strokeWidth / 2, -strokeWidth / 2);
    QPen pen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    if (value) {
        const double share = std::clamp(*value, 0.0, 1.0);
        // Angles count in sixteenths of a degree, 90 is the top and negative runs clockwise: 0.25
        // gives -1440, a quarter from the top to the right.
        painter.drawArc(arcRect, 90 * 16, -static_cast<int>(share * 360 * 16));
    } else {
        // The arc grows and shrinks while the whole turns.
        const double sweep = 20 + 250 * (0.5 - 0.5 * std::cos(phase * 2 * M_PI));
        // The sweep goes from 20 degrees at phase 0 to 270 at 0.5 and back. The start makes two
        // whole turns per phase, so the loop begins again without a jump.
        const double start = 90 - phase * 720;
        painter.drawArc(arcRect, static_cast<int>(start * 16), -static_cast<int>(sweep * 16));
    }
    painter.restore();
}

void CircularProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a colour of its own it reads the theme at each paint, so a theme change shows at the
    // next one.
    paint(painter, rect(), m_strokeWidth,
          m_color.isValid() ? m_color : AppTheme::current().colorScheme.primary, m_phase, m_value);
}

void CircularProgressIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateAnimation();
}

void CircularProgressIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_animation->stop();
}

void CircularProgressIndicator::updateAnimation() {
    // With animations switched off the arc is still drawn but stands still.
    const bool run = !m_value && isVisible() && AppPageTransitionsBuilder::animationsEnabled();
    if (run && !isAnimating())
        m_animation->start();
    if (!run)
        m_animation->stop();
}

}  // namespace dorvane::app
