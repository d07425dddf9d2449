/*
 * Paints a rounded block whose opacity is driven by a looping animation. Each animation value is
 * stored in m_opacity and triggers a repaint, and paintEvent() reads it back. The animation runs
 * only between show and hide, so hidden blocks cost no repaints.
 */
#include "app/core/design_system/components/app_skeleton.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

AppSkeleton::AppSkeleton(int height, QWidget* parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("app-skeleton"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // 0.45 -> 0.8 -> 0.45, linear, again and again.
    m_animation->setDuration(2 * kHalfCycleMs);
    m_animation->setStartValue(0.45);
    // The peak lies halfway through the 2200 ms loop; at 550 ms the opacity is 0.625. Equal first
    // and last values let the loop restart without a jump.
    m_animation->setKeyValueAt(0.5, 0.8);
    m_animation->setEndValue(0.45);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_opacity = v.toDouble();
        update();
    });
}

bool AppSkeleton::isAnimating() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

void AppSkeleton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // With animations disabled the block stays at its last opacity, 0.45 at first.
    if (AppPageTransitionsBuilder::animationsEnabled())
        m_animation->start();
}

void AppSkeleton::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_animation->stop();
}

void AppSkeleton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(m_opacity);
    painter.setBrush(AppTheme::current().colorScheme.surfaceContainerHighest);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
}

}  // namespace dorvane::app
