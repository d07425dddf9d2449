/*
 * Paints the console's left column: the brand, one button for each section, the operator's name
 * and sign-out. A click on a section does not move the highlight; it is reported through the
 * callback, and the highlight follows when the owner calls setSection(). The buttons and
 * setSection() both rely on the order of kAdminSections, which links an item's index to its
 * section. The items draw themselves, so their hover and focus states are tracked here too.
 */
#include "app/features/admin/presentation/admin_sidebar.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/components/product_logo.h"
#include "app/core/design_system/screen_guard.h"
#include "app/features/admin/presentation/console_style.h"

namespace dorvane::app {

namespace {

// White with the given alpha from 0 to 1, so the sidebar's colour shows through: 0.06 is a faint
// hover tint, 0.72 readable text.
QColor dimmed(double opacity) {
    QColor white(Qt::white);
    white.setAlphaF(static_cast<float>(opacity));
    return white;
}

// The product's mark on a small white tile.
class LogoTile : public QWidget {
public:
    explicit LogoTile(QWidget* parent) : QWidget(parent) {
        setFixedSize(44, 44);
        auto* layout = new QVBoxLayout(this);
        // 44 px less 6 on each side leaves a 32 px square for the logo; the three numbers have to
        // change together.
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addWidget(new ProductLogo(32, 8, this));
    }

protected:
    // Draws the tile alone. Qt paints child widgets after their parent, so the logo ends up on
    // top.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

}  // namespace

SidebarItem::SidebarItem(const QString& icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon) {
    setText(label);
    // The checked state doubles as the selected state: setSelected() writes it and paintEvent()
    // reads it, with no separate flag to keep in step.
    setCheckable(true);
    // Selection comes from the dashboard, not from a click toggling it.
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    setFont(console::font(14, QFont::Medium));
}

void SidebarItem::setSelected(bool selected) {
    setChecked(selected);
    // The weight is part of the widget's font, so paintEvent() measures and elides the text with
    // the same font it draws.
    setFont(console::font(14, selected ? QFont::Bold : QFont::Medium));
    update();
}

// The base class can't know how the row is painted, so the size has to be stated here. At a height
// of 46 the 22 px icon starts at y = 12.
QSize SidebarItem::sizeHint() const {
    return QSize(200, 46);
}

void SidebarItem::enterEvent(QEnterEvent* event) {
    // paintEvent() needs the hover state for its background, so it is remembered here and a
    // repaint requested; leaveEvent() does the reverse.
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarItem::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarItem::focusInEvent(QFocusEvent* event) {
    // The ring is meant for keyboard users. Focus gained by a click has another reason and shows
    // none, though the item still has the focus.
    m_keyboardFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void SidebarItem::focusOutEvent(QFocusEvent* event) {
    m_keyboardFocus = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

void SidebarItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    // One background at a time: selection wins over hover, so the pointer does not change the look
    // of the current section.
    if (selected || m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(selected ? console::kSidebarSelected : dimmed(0.06));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    if (m_keyboardFocus && hasFocus()) {
        painter.setPen(QPen(console::kMint, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The 1.5 px pen reaches 0.75 px to either side of its path, so the 1 px inset keeps the
        // ring inside the widget. The radius shrinks from 12 to 11 to run parallel to the
        // background's corner.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 11, 11);
    }
    constexpr int icon = 22;
    AppIcons::paint(painter, m_icon, QRectF(14, (height() - icon) / 2.0, icon, icon), icon,
                    selected ? console::kMint : dimmed(0.68));
    painter.setFont(font());
    painter.setPen(selected ? QColor(Qt::white) : dimmed(0.72));
    // The text starts at 14 + 22 + 14 = 50 and leaves 8 px on the right, 58 in total, the same
    // number the eliding subtracts. In a 200 px row both give 142 px; if they drift apart, text is
    // cut off or shortened too early.
    painter.drawText(QRect(14 + icon + 14, 0, width() - 14 - icon - 14 - 8, height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - 58));
}

AdminSidebar::AdminSidebar(const QString& displayName, AdminSection section,
                           std::function<void(AdminSection)> onSelect,
                           std::function<void()> onSignOut, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("admin-sidebar"));
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 22, 18, 22);
    column->setSpacing(6);

    auto* brand = new QHBoxLayout;
    brand->setSpacing(12);
    brand->addWidget(new LogoTile(this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(console::label(QStringLiteral("Dorvane"), 18, QFont::Black, Qt::white, this));
    titles->addWidget(
        console::label(QStringLiteral("Control"), 13, QFont::DemiBold, console::kMint, this));
    brand->addLayout(titles, 1);
    column->addLayout(brand);
    column->addSpacing(28);

    // The handlers below share this one copy of the callback, and it lives as long as one of their
    // connections does.
    auto select = std::make_shared<std::function<void(AdminSection)>>(std::move(onSelect));
    for (AdminSection s : kAdminSections) {
        auto* item = new SidebarItem(adminSectionIcon(s), adminSectionTitle(s), this);
        item->setObjectName(QStringLiteral("admin-sidebar-") + adminSectionIcon(s));
        item->setSelected(s == section);
        // A checkable button has already flipped its state when clicked arrives. Flipping it back
        // restores the highlight, so clicking the current section does not switch it off.
        connect(item, &QAbstractButton::clicked, this, [this, item, s, select] {
            // The dashboard decides what is selected.
            item->setChecked(!item->isChecked());
            runAction([&] { (*select)(s); });
        });
        column->addWidget(item);
        m_items << item;
    }
    // Pushes the name and the sign-out button to the bottom edge.
    column->addStretch(1);

    // Starts empty; setDisplayName() at the end fills it, so the fallback for a missing name
    // applies from the start.
    m_name = new ConsoleElidedLabel(QString(), 15, QFont::Bold, Qt::white, this);
    m_name->setObjectName(QStringLiteral("admin-sidebar-name"));
    column->addWidget(m_name);
    column->addWidget(console::label(QStringLiteral("Platform yöneticisi"), 12, QFont::Normal,
                                     dimmed(0.64), this));
    column->addSpacing(14);
    m_signOut = new QPushButton(QStringLiteral("Çıkış yap"), this);
    m_signOut->setObjectName(QStringLiteral("admin-sidebar-sign-out"));
    m_signOut->setCursor(Qt::PointingHandCursor);
    m_signOut->setIcon(AppIcons::icon(QStringLiteral("logout"), Qt::white, 18));
    m_signOut->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: white; min-height: 44px;"
                       " border: 1px solid rgba(255, 255, 255, 90); border-radius: 12px; }"
                       "QPushButton:hover { background: rgba(255, 255, 255, 20); }"));
    connect(m_signOut, &QPushButton::clicked, this,
            [onSignOut = std::move(onSignOut)] { runAction(onSignOut); });
    column->addWidget(m_signOut);
    setDisplayName(displayName);
}

// Visits every item, which clears the old highlight as well as setting the new one. Item i was
// made from kAdminSections[i], so m_items must keep that order.
void AdminSidebar::setSection(AdminSection section) {
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setSelected(kAdminSections[i] == section);
}

void AdminSidebar::setDisplayName(const QString& displayName) {
    // The fallback covers an empty name; one made of spaces is shown as it is.
    m_name->setText(displayName.isEmpty() ? QStringLiteral("Süper Admin") : displayName);
}

QString AdminSidebar::shownName() const {
    // Returns the fallback text when no name was given, not an empty string.
    return m_name->text();
}

// Fills the background itself; the labels and items are painted over it afterwards.
void AdminSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), console::kSidebar);
}

}  // namespace dorvane::app
