#pragma once

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/features/admin/domain/admin_section.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace dorvane::app {

class IconTile;

// The head of the console's page: the section's icon, title and subtitle,
// the refresh button, and, while there is no sidebar, a menu of the
// sections, the way back to the program and sign-out. Below 700 px of its
// own width the title stands above the buttons.
class AdminHeader : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(AdminSection)> select;
        std::function<void()> refresh;
        std::function<void()> backToApp;
        std::function<void()> signOut;
    };

    AdminHeader(AdminSection section, Actions actions, QWidget* parent = nullptr);

    void setSection(AdminSection section);
    void setMenuShown(bool shown);

    QString title() const;
    QString subtitle() const;
    bool isNarrow() const { return m_narrow; }
    QPushButton* refreshButton() const { return m_refresh; }
    QToolButton* menuButton() const { return m_menuButton; }
    // The menu while it is open.
    QMenu* menu() const { return m_menu.data(); }
    void openMenu();

    static constexpr int kNarrowBelow = 700;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool narrow);
    void choose(const std::function<void()>& action);

    AdminSection m_section;
    Actions m_actions;
    IconTile* m_icon;
    QLabel* m_title;
    QLabel* m_subtitle;
    QWidget* m_titleBlock;
    QWidget* m_buttons;
    QPushButton* m_refresh;
    QToolButton* m_menuButton;
    QPointer<QMenu> m_menu;
    QBoxLayout* m_layout;
    bool m_narrow = false;
    bool m_arranged = false;
};

}  // namespace dorvane::app
