#pragma once

#include <QMenu>
#include <QPointer>
#include <QTimeZone>
#include <functional>

#include "app/core/design_system/components/app_card.h"
#include "app/features/price_reminders/domain/price_reminder.h"

class QLabel;
class QToolButton;

namespace dorvane::app {

class AppBadge;
class ClampedLabel;
class ControlledCheckBox;

// One reminder of the list: its completion check box (showing the stored
// value; a click asks for the other one through onToggle), its title,
// customer, notes, priority and due date, and a menu to edit or delete it.
// Tapping the card elsewhere does nothing.
class ReminderCard : public AppCard {
    Q_OBJECT
public:
    // Due dates are written on the calendar of `zone`.
    ReminderCard(const PriceReminder& reminder, const QTimeZone& zone,
                 std::function<void(bool)> onToggle, std::function<void()> onEdit,
                 std::function<void()> onDelete, QWidget* parent = nullptr);

    const PriceReminder& reminder() const { return m_reminder; }
    // Shows another state of the same reminder (a new snapshot).
    void setReminder(const PriceReminder& reminder);

    ControlledCheckBox* checkBox() const { return m_check; }
    QToolButton* menuButton() const { return m_menuButton; }
    // The open menu, if any.
    QMenu* menu() const { return m_menu; }
    // What choosing a menu entry does: "edit" edits, any other value deletes.
    void chooseMenuEntry(const QString& value);

    QLabel* titleLabel() const { return m_title; }
    QLabel* customerLabel() const { return m_customer; }
    ClampedLabel* notesLabel() const { return m_notes; }
    AppBadge* priorityBadge() const { return m_priorityBadge; }
    AppBadge* dueBadge() const { return m_dueBadge; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void openMenu();
    void refresh();

    PriceReminder m_reminder;
    QTimeZone m_zone;
    std::function<void(bool)> m_onToggle;
    std::function<void()> m_onEdit;
    std::function<void()> m_onDelete;
    ControlledCheckBox* m_check;
    QLabel* m_title;
    QLabel* m_customer;
    ClampedLabel* m_notes;
    QWidget* m_badges;
    AppBadge* m_priorityBadge;
    AppBadge* m_dueBadge;
    QToolButton* m_menuButton;
    QPointer<QMenu> m_menu;
};

}  // namespace dorvane::app
