#pragma once

#include <QWidget>
#include <array>

class QVariantAnimation;

namespace dorvane::app {

// The row of four PIN dots: those of the digits entered are filled with the
// primary colour, the others are empty rings. The row can be moved sideways
// (the shake after an error) without moving anything around it.
class PinDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDots = 4;
    static constexpr int kDiameter = 18;
    static constexpr int kBorder = 2;
    static constexpr int kGap = 20;
    // Room on each side for the shake.
    static constexpr int kShakeRoom = 14;

    explicit PinDots(QWidget* parent = nullptr);

    int filled() const { return m_filled; }
    // Fills the first `count` dots; the change fades over 200 ms.
    void setFilled(int count);
    double offset() const { return m_offset; }
    void setOffset(double offset);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_filled = 0;
    std::array<double, kDots> m_fill{};  // 0 empty .. 1 filled, as drawn now
    std::array<double, kDots> m_from{};
    QVariantAnimation* m_animation;
    double m_offset = 0;
};

}  // namespace dorvane::app
