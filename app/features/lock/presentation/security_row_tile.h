#pragma once

#include <QWidget>
#include <functional>

#include "app/features/lock/domain/security_rows.h"

class QLabel;

namespace dorvane::app {

class ToggleSwitch;

// One row of the security settings' lock card: an icon, the title and its
// subtitle, then a switch or a chevron. A row with a chevron opens what it
// names on a click anywhere on it (or Enter or Space); a switch reports the
// position asked for and then shows the row's own value again until the
// lock state changes it.
class SecurityRowTile : public QWidget {
    Q_OBJECT
public:
    SecurityRowTile(const SecurityRow& row, std::function<void(bool)> onChanged,
                    QWidget* parent = nullptr);

    const SecurityRow& row() const { return m_row; }
    ToggleSwitch* toggle() const { return m_switch; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    SecurityRow m_row;
    std::function<void(bool)> m_onChanged;
    ToggleSwitch* m_switch = nullptr;
    bool m_hovered = false;
};

}  // namespace dorvane::app
