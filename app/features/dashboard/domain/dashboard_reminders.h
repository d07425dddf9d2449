#pragma once

#include <QList>

#include "app/features/price_reminders/domain/price_reminder.h"

namespace dorvane::app {

// The reminders the dashboard's card shows: the first three that are not
// completed, in the order of the list.
QList<PriceReminder> dashboardReminders(const QList<PriceReminder>& reminders);

}  // namespace dorvane::app
