#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/features/admin/domain/admin_section.h"

class QPushButton;

namespace dorvane::app {

class ConsoleElidedLabel;

// One section of the sidebar: its icon and label in a row. Selected, it
// stands on a lighter green with a mint icon and bold white text. It is a
// checkable button, so assistive tools announce it with its state.
class SidebarItem : public QAbstractButton {
    Q_OBJECT
public:
    SidebarItem(const QString& icon, const QString& label, QWidget* parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_icon;
    bool m_hovered = false;
    // A ring only for focus that came by the keyboard.
    bool m_keyboardFocus = false;
};

// The console's dark green column on wide windows: the product's mark,
// the four sections, and the operator with the sign-out button.
class AdminSidebar : public QWidget {
    Q_OBJECT
public:
    AdminSidebar(const QString& displayName, AdminSection section,
                 std::function<void(AdminSection)> onSelect, std::function<void()> onSignOut,
                 QWidget* parent = nullptr);

    void setSection(AdminSection section);
    // "Süper Admin" when it is empty.
    void setDisplayName(const QString& displayName);
    QString shownName() const;
    const QList<SidebarItem*>& items() const { return m_items; }
    QPushButton* signOutButton() const { return m_signOut; }

    static constexpr int kWidth = 248;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<SidebarItem*> m_items;
    ConsoleElidedLabel* m_name;
    QPushButton* m_signOut;
};

}  // namespace dorvane::app
