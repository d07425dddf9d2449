#pragma once

#include <QDateTime>
#include <QString>

#include "app/core/services/clock.h"

namespace dorvane::app {

class AppLocalizations;

// How soon a due date comes, by calendar days in the clock's zone.
enum class ReminderDue { overdue, today, tomorrow, later };

// Calendar days from today to the due date's day: 0 for any time today,
// negative for days gone. Counted on the calendar, not in 24-hour steps, so
// a day of 23 or 25 hours (a clock change) still counts as one.
int dueInDays(const QDateTime& dueDate, const AppClock& clock);
ReminderDue reminderDue(const QDateTime& dueDate, const AppClock& clock);

// The due text of a reminder: "Overdue", "Today", "Tomorrow", else the date
// as abbreviated month and day ("MMMd") for the locale tag.
QString dueLabel(const AppLocalizations& texts, const QDateTime& dueDate, const AppClock& clock,
                 const QString& localeTag);

}  // namespace dorvane::app
