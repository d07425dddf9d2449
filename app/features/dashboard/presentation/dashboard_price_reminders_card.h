#pragma once

#include <qcorotask.h>
#include <QList>
#include <QStringList>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "app/core/services/clock.h"
#include "app/features/price_reminders/domain/price_reminder.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace dorvane::app {

class AppBadge;
class AppIconLabel;
class ClampedLabel;
class ControlledCheckBox;

// One open reminder on the dashboard: an unticked check box, the
// priority's bar, the title over the customer and the due badge.
class ReminderRow : public QWidget {
    Q_OBJECT
public:
    ReminderRow(const PriceReminder& reminder, const AppClock& clock,
                std::function<void(bool)> onToggle, QWidget* parent = nullptr);

    const PriceReminder& reminder() const { return m_reminder; }
    ControlledCheckBox* checkBox() const { return m_check; }
    ClampedLabel* titleLabel() const { return m_title; }
    ClampedLabel* customerLabel() const { return m_customer; }
    AppBadge* dueBadge() const { return m_due; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PriceReminder m_reminder;
    std::function<void(bool)> m_onToggle;
    ControlledCheckBox* m_check;
    ClampedLabel* m_title;
    ClampedLabel* m_customer;
    AppBadge* m_due;
};

// The dashboard's card of jobs still to be priced: the first three open
// reminders of the list, a button to add one and one to open the list.
// It holds no state: the dashboard hands it the list and the actions.
class DashboardPriceRemindersCard : public QWidget {
    Q_OBJECT
public:
    using ToggleCompleted = std::function<QCoro::Task<void>(PriceReminder, bool)>;

    DashboardPriceRemindersCard(std::function<void()> onOpen, std::function<void()> onAdd,
                                ToggleCompleted onToggleCompleted, QWidget* parent = nullptr);

    // Shows the list, in its order; due dates count on `clock`'s calendar.
    void setReminders(const QList<PriceReminder>& reminders, const AppClock& clock);

    QList<ReminderRow*> rows() const;
    QWidget* noneLine() const { return m_none; }
    QToolButton* addButton() const { return m_add; }
    QPushButton* openButton() const { return m_open; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    void toggle(const PriceReminder& reminder, bool completed);

    std::function<void()> m_onOpen;
    std::function<void()> m_onAdd;
    ToggleCompleted m_onToggleCompleted;
    QList<PriceReminder> m_shown;
    QStringList m_shownLabels;
    QWidget* m_mark;
    QToolButton* m_add;
    QWidget* m_rowArea;
    QVBoxLayout* m_rowLayout;
    QWidget* m_none;
    AppIconLabel* m_noneIcon;
    QPushButton* m_open;
};

}  // namespace dorvane::app
