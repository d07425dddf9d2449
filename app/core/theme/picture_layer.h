#pragma once

#include <QEasingCurve>
#include <QWidget>
#include <functional>

class QPainter;
class QVariantAnimation;

namespace dorvane::app {

// A purely visual layer over part of a window for the length of one
// animation: it paints pictures by the animation's progress (0..1, through
// its easing curve), lets every click through, and goes away at the end.
// Page transitions and theme changes are drawn with it.
class PictureLayer : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter& painter, double progress)>;

    PictureLayer(QWidget* parent, const QRect& geometry, int durationMs, QEasingCurve::Type curve,
                 Painter paint, const QString& objectName);

    QVariantAnimation* animation() const { return m_animation; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter m_paint;
    QVariantAnimation* m_animation;
    double m_progress = 0;
};

}  // namespace dorvane::app
