#pragma once

#include <QAbstractButton>

namespace dorvane::app {

// A check box that shows the value it is given, not the one clicked: a
// click or Space asks for the other value through toggleRequested and the
// box stays as it is until its owner sets the new value (for a stored flag:
// when the store reports the change). With `compact` it has no room around
// its box.
class ControlledCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit ControlledCheckBox(bool compact = false, QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    // The value a click asks for.
    void toggleRequested(bool value);

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    bool m_compact;
};

}  // namespace dorvane::app
