#pragma once

#include <QColor>
#include <QList>

#include "app/features/price_reminders/domain/price_reminder.h"

namespace dorvane::app {

class AppLocalizations;

// Which reminders the list shows.
enum class ReminderFilter { pending, completed, all };

bool passesFilter(const PriceReminder& reminder, ReminderFilter filter);
// The reminders that pass, in the order they came in.
QList<PriceReminder> filterReminders(const QList<PriceReminder>& reminders, ReminderFilter filter);

// The counts of the list's tiles, always over the whole list.
struct ReminderCounts {
    int pending = 0;    // not completed
    int completed = 0;  // completed
    int urgent = 0;     // not completed and urgent
    bool operator==(const ReminderCounts&) const = default;
};
ReminderCounts countReminders(const QList<PriceReminder>& reminders);

// The colour of a priority's badge and bar, the same in both themes; the
// badge draws its text in it on the colour at 10 %.
QColor priorityColor(PriceReminderPriority priority);
// The priority's word in the current language.
QString priorityLabel(const AppLocalizations& texts, PriceReminderPriority priority);

}  // namespace dorvane::app
