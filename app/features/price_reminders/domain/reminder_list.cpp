/*
 * Sorts reminders by completion for the list and its tiles, and gives each priority a colour and a
 * word. The functions keep no state, so the same list and filter give the same result.
 */
#include "app/features/price_reminders/domain/reminder_list.h"

#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

bool passesFilter(const PriceReminder& reminder, ReminderFilter filter) {
    switch (filter) {
        case ReminderFilter::pending:
            return !reminder.completed;
        case ReminderFilter::completed:
            return reminder.completed;
        case ReminderFilter::all:
            return true;
    }
    // Reached only by a value outside the three enumerators; such a filter hides nothing.
    return true;
}

QList<PriceReminder> filterReminders(const QList<PriceReminder>& reminders, ReminderFilter filter) {
    QList<PriceReminder> shown;
    for (const PriceReminder& reminder : reminders) {
        if (passesFilter(reminder, filter))
            shown.append(reminder);
    }
    return shown;
}

ReminderCounts countReminders(const QList<PriceReminder>& reminders) {
    ReminderCounts counts;
    for (const PriceReminder& reminder : reminders) {
        if (reminder.completed) {
            ++counts.completed;
        } else {
            // Urgent is counted within pending, not beside it: three open reminders, one of them
            // urgent, and two completed ones give pending 3, urgent 1, completed 2. Pending and
            // completed together make the list's size.
            ++counts.pending;
            if (reminder.priority == PriceReminderPriority::urgent)
                ++counts.urgent;
        }
    }
    return counts;
}

QColor priorityColor(PriceReminderPriority priority) {
    switch (priority) {
        case PriceReminderPriority::normal:
            return QColor(0x0E7490);
        case PriceReminderPriority::high:
            return QColor(0xB54708);
        case PriceReminderPriority::urgent:
            return QColor(0xB42318);
    }
    // A value outside the enumerators looks like normal, here and in priorityLabel.
    return QColor(0x0E7490);
}

QString priorityLabel(const AppLocalizations& texts, PriceReminderPriority priority) {
    switch (priority) {
        case PriceReminderPriority::normal:
            return texts.priceReminderPriorityNormal();
        case PriceReminderPriority::high:
            return texts.priceReminderPriorityHigh();
        case PriceReminderPriority::urgent:
            return texts.priceReminderPriorityUrgent();
    }
    return texts.priceReminderPriorityNormal();
}

}  // namespace dorvane::app
