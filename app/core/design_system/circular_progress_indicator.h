#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QPainter;
class QVariantAnimation;

namespace dorvane::app {

// A spinning arc while something loads, or a filled share of a circle when
// the progress is known. The animation runs only while it is shown.
class CircularProgressIndicator : public QWidget {
    Q_OBJECT
public:
    explicit CircularProgressIndicator(int size = 36, double strokeWidth = 4,
                                       QWidget* parent = nullptr);

    // Known progress 0..1; nothing spins.
    void setValue(std::optional<double> value);
    // A fixed colour; by default the theme's primary.
    void setColor(const QColor& color);
    bool isAnimating() const;

    // The indicator's look at `phase` (0..1 of one turn), for other painters.
    static void paint(QPainter& painter, const QRectF& rect, double strokeWidth,
                      const QColor& color, double phase,
                      std::optional<double> value = std::nullopt);
    static constexpr int kTurnMs = 1400;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateAnimation();

    double m_strokeWidth;
    std::optional<double> m_value;
    QColor m_color;
    QVariantAnimation* m_animation;
    double m_phase = 0.15;
};

}  // namespace dorvane::app
