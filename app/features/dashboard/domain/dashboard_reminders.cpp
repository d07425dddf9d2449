/*
 * Copies the reminders that are still open in list order and stops at the third, so a shorter or
 * empty result is normal.
 */
#include "app/features/dashboard/domain/dashboard_reminders.h"

namespace dorvane::app {

QList<PriceReminder> dashboardReminders(const QList<PriceReminder>& reminders) {
    constexpr int kShown = 3;
    QList<PriceReminder> shown;
    for (const PriceReminder& reminder : reminders) {
        if (shown.size() == kShown)
            break;
        if (!reminder.completed)
            shown << reminder;
    }
    return shown;
}

}  // namespace dorvane::app
