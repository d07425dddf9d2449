/*
 * Declares a fixed-height loading block that owns its pulse animation.
 */
#pragma once

#include <QWidget>

class QVariantAnimation;

namespace dorvane::app {

// A placeholder block that pulses while content loads.
class AppSkeleton : public QWidget {
    Q_OBJECT
public:
    // Time from the faintest to the strongest opacity; a whole pulse takes twice as long.
    static constexpr int kHalfCycleMs = 1100;

    explicit AppSkeleton(int height, QWidget* parent = nullptr);

    double currentOpacity() const { return m_opacity; }
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* m_animation;
    // Equals the animation's start value, so the first frame does not jump.
    double m_opacity = 0.45;
};

}  // namespace dorvane::app
