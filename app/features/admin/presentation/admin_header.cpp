/*
 * Shows the current section's icon, title and subtitle beside the buttons, and turns the two
 * blocks from a row into a column when the header gets narrow. It decides nothing itself: clicks
 * and menu choices go out through the callbacks in m_actions, and the shown section changes when
 * the owner calls setSection(). The menu is built afresh at each opening, so its highlight follows
 * m_section at that moment.
 */
#include "app/features/admin/presentation/admin_header.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/screen_guard.h"
#include "app/features/admin/presentation/console_style.h"

namespace dorvane::app {

AdminHeader::AdminHeader(AdminSection section, Actions actions, QWidget* parent)
    : QWidget(parent), m_section(section), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("admin-header"));

    m_titleBlock = new QWidget(this);
    auto* titleRow = new QHBoxLayout(m_titleBlock);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(14);
    m_icon = new IconTile(adminSectionIcon(section), console::kAccent, 48, 26, m_titleBlock);
    titleRow->addWidget(m_icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    // Both labels start empty; setSection() at the end of the constructor writes their texts,
    // which keeps that in one place.
    m_title = console::label(QString(), 26, QFont::Black, console::kDisplay, m_titleBlock);
    m_title->setObjectName(QStringLiteral("admin-header-title"));
    titles->addWidget(m_title);
    m_subtitle = console::label(QString(), 14, QFont::Normal, console::kMuted, m_titleBlock);
    m_subtitle->setObjectName(QStringLiteral("admin-header-subtitle"));
    m_subtitle->setWordWrap(true);
    titles->addWidget(m_subtitle);
    titleRow->addLayout(titles, 1);

    m_buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(m_buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(8);
    m_refresh = new QPushButton(m_buttons);
    m_refresh->setObjectName(QStringLiteral("admin-refresh"));
    m_refresh->setProperty("variant", "tonal");
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setIcon(AppIcons::icon(QStringLiteral("refresh"), console::kDisplay, 18));
    connect(m_refresh, &QPushButton::clicked, this, [this] { choose(m_actions.refresh); });
    buttonRow->addWidget(m_refresh);
    m_menuButton = new QToolButton(m_buttons);
    m_menuButton->setObjectName(QStringLiteral("admin-menu"));
    m_menuButton->setToolTip(QStringLiteral("Menü"));
    m_menuButton->setAccessibleName(QStringLiteral("Menü"));
    m_menuButton->setCursor(Qt::PointingHandCursor);
    m_menuButton->setIconSize(QSize(24, 24));
    m_menuButton->setIcon(AppIcons::icon(QStringLiteral("more_vert"), console::kInk, 24));
    connect(m_menuButton, &QToolButton::clicked, this,
            [this] { runAction([this] { openMenu(); }); });
    buttonRow->addWidget(m_menuButton);

    // Starts without the two blocks. arrange() puts them in, so the order and alignment for each
    // width live there.
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setSection(section);
    // Places the blocks before the first resize event, which then corrects the choice if the
    // header is narrow.
    arrange(false);
}

// An open menu keeps the colours it was built with; the new section is marked at the next opening.
void AdminHeader::setSection(AdminSection section) {
    m_section = section;
    m_icon->setIconName(adminSectionIcon(section));
    m_title->setText(adminSectionTitle(section));
    m_subtitle->setText(adminSectionSubtitle(section));
}

void AdminHeader::setMenuShown(bool shown) {
    m_menuButton->setVisible(shown);
}

QString AdminHeader::title() const {
    return m_title->text();
}

QString AdminHeader::subtitle() const {
    return m_subtitle->text();
}

void AdminHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // This is the header's own width, already reduced by the page's padding and by the sidebar
    // where there is one. At 699 the blocks are stacked, at 700 they stand side by side.
    arrange(event->size().width() < kNarrowBelow);
}

// Does nothing while the width stays on the same side of the limit, so dragging the window edge
// does not rebuild the layout at every step. m_arranged lets the first call through: m_narrow
// starts false, so arrange(false) would otherwise look already done.
void AdminHeader::arrange(bool narrow) {
    if (m_arranged && narrow == m_narrow)
        return;
    m_arranged = true;
    m_narrow = narrow;
    m_refresh->setText(narrow ? QStringLiteral("Yenile") : QStringLiteral("Verileri yenile"));
    // takeAt() hands over the layout item, which must be deleted here. The widget inside is not
    // deleted with it; it remains a child of the header and is added again below.
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    if (narrow) {
        m_layout->setDirection(QBoxLayout::TopToBottom);
        m_layout->setSpacing(14);
        m_layout->addWidget(m_titleBlock);
        m_layout->addWidget(m_buttons, 0, Qt::AlignRight);
    } else {
        m_layout->setDirection(QBoxLayout::LeftToRight);
        m_layout->setSpacing(20);
        // The stretch gives the title block the spare width, which keeps the buttons at the right
        // edge.
        m_layout->addWidget(m_titleBlock, 1);
        m_layout->addWidget(m_buttons, 0, Qt::AlignTop);
    }
}

// Calling an empty std::function throws std::bad_function_call, so a callback the owner left out
// is skipped.
void AdminHeader::choose(const std::function<void()>& action) {
    if (action)
        runAction(action);
}

void AdminHeader::openMenu() {
    // m_menu is a QPointer: it turns null by itself when WA_DeleteOnClose destroys the closed
    // menu. Until then a second call changes nothing.
    if (m_menu)
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("admin-menu-popup"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(
        QStringLiteral("QMenu::item { min-height: 40px; padding: 0px 24px 0px 12px; }"));
    for (AdminSection section : kAdminSections) {
        const QColor color = section == m_section ? console::kAccent : console::kMuted;
        QAction* action = menu->addAction(AppIcons::icon(adminSectionIcon(section), color, 22),
                                          adminSectionTitle(section));
        // Named after the icon, not the title, so the name does not depend on the displayed
        // language.
        action->setObjectName(QStringLiteral("admin-menu-") + adminSectionIcon(section));
        // The section is captured by value because the loop variable is gone by the time an item
        // is chosen.
        connect(action, &QAction::triggered, this, [this, section] {
            if (m_actions.select)
                runAction([&] { m_actions.select(section); });
        });
    }
    menu->addSeparator();
    QAction* back = menu->addAction(AppIcons::icon(QStringLiteral("apps"), console::kMuted, 22),
                                    QStringLiteral("Uygulamaya dön"));
    back->setObjectName(QStringLiteral("admin-menu-back"));
    connect(back, &QAction::triggered, this, [this] { choose(m_actions.backToApp); });
    QAction* signOut = menu->addAction(
        AppIcons::icon(QStringLiteral("logout"), console::kMuted, 22), QStringLiteral("Çıkış yap"));
    signOut->setObjectName(QStringLiteral("admin-menu-sign-out"));
    connect(signOut, &QAction::triggered, this, [this] { choose(m_actions.signOut); });
    // The position below is the button's lower left corner, so the menu opens directly under it.
    m_menu = menu;
    // popup() returns at once; the choice arrives through triggered.
    menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

}  // namespace dorvane::app
