/*
 * Draws a row of dots whose fill follows a count of digits and fades from one count to the next.
 * setFilled() keeps the new count and starts one animation shared by the dots; each step works out
 * the fills again and asks for a repaint. setOffset() shifts the row at painting time, so no
 * layout is touched.
 */
#include "app/features/lock/presentation/pin_dots.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

PinDots::PinDots(QWidget* parent) : QWidget(parent), m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("pin-dots"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(200);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double t = value.toDouble();
        for (int i = 0; i < kDots; ++i) {
            const double target = i < m_filled ? 1.0 : 0.0;
            m_fill[i] = m_from[i] + (target - m_from[i]) * t;
        }
        update();
    });
}

void PinDots::setFilled(int count) {
    count = qBound(0, count, kDots);
    if (count == m_filled)
        return;
    m_filled = count;
    // A fade still running would go on blending from the old m_from, over values set directly
    // below.
    m_animation->stop();
    if (!AppPageTransitionsBuilder::animationsEnabled() || !isVisible()) {
        for (int i = 0; i < kDots; ++i)
            m_fill[i] = i < m_filled ? 1.0 : 0.0;
        update();
        return;
    }
    // The fade starts from what is drawn now, so a change in mid-fade does not jump: a dot caught
    // at 0.4 goes on from 0.4.
    m_from = m_fill;
    m_animation->start();
}

void PinDots::setOffset(double offset) {
    // qFuzzyCompare() does not work against 0, the resting offset, hence the 1 added to both
    // sides.
    if (qFuzzyCompare(offset + 1, m_offset + 1))
        return;
    m_offset = offset;
    update();
}

QSize PinDots::sizeHint() const {
    // 4 * 18 + 3 * 20 + 2 * 14 gives a width of 160, and the height is 22.
    return QSize(kDots * kDiameter + (kDots - 1) * kGap + 2 * kShakeRoom, kDiameter + 4);
}

void PinDots::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = AppTheme::current().colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double rowWidth = kDots * kDiameter + (kDots - 1) * kGap;
    const double left = (width() - rowWidth) / 2.0 + m_offset;
    const double top = (height() - kDiameter) / 2.0;
    for (int i = 0; i < kDots; ++i) {
        const QRectF dot(left + i * (kDiameter + kGap), top, kDiameter, kDiameter);
        const QRectF ring =
            dot.adjusted(kBorder / 2.0, kBorder / 2.0, -kBorder / 2.0, -kBorder / 2.0);
        const double fill = m_fill[i];
        painter.setPen(QPen(blend(scheme.outlineVariant, scheme.primary, fill), kBorder));
        painter.setBrush(withOpacity(scheme.primary, fill));
        painter.drawEllipse(ring);
    }
}

}  // namespace dorvane::app
