/*
 * Shows a temporary child widget that starts its own animation on construction, repaints through
 * the given callback at each new value, and deletes itself at the end.
 */
#include "app/core/theme/picture_layer.h"

#include <QPainter>
#include <QVariantAnimation>

namespace dorvane::app {

PictureLayer::PictureLayer(QWidget* parent, const QRect& geometry, int durationMs,
                           QEasingCurve::Type curve, Painter paint, const QString& objectName)
    : QWidget(parent), m_paint(std::move(paint)), m_animation(new QVariantAnimation(this)) {
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(geometry);
    raise();
    show();
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        update();
    });
    // Deletion waits for the event loop, so a finish signalled inside start() cannot destroy the
    // object during construction. Pointers to the layer or its animation dangle afterwards.
    connect(m_animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
    m_animation->start();
}

void PictureLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_paint(painter, m_progress);
}

}  // namespace dorvane::app
