#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace dorvane::app {

// An on/off switch: a rounded track with a thumb that slides to the side of
// its state. Space, Enter or a click flips it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QVariantAnimation* m_animation;
    double m_position = 0;  // 0 off .. 1 on
};

}  // namespace dorvane::app
