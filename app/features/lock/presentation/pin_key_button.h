#pragma once

#include <QAbstractButton>

namespace dorvane::app {

// A key of the PIN pad, 72 by 72: a digit on a round, half-transparent
// surface, or an icon (28) without a background. Keys take no keyboard
// focus: the lock screen reads the keyboard itself.
class PinKeyButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 72;
    static constexpr int kIconSize = 28;

    static PinKeyButton* digit(int digit, QWidget* parent = nullptr);
    static PinKeyButton* icon(const QString& iconName, QWidget* parent = nullptr);

    const QString& iconName() const { return m_icon; }
    void setIconName(const QString& name);

    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    explicit PinKeyButton(QWidget* parent);

    QString m_icon;  // empty for a digit key
    bool m_hovered = false;
};

}  // namespace dorvane::app
