/*
 * Ranks two reminders by the first key on which they differ.
 */
#include "app/features/price_reminders/domain/price_reminder_repository.h"

namespace dorvane::app {

int compareReminders(const PriceReminder& a, const PriceReminder& b) {
    if (a.completed != b.completed)
        return a.completed ? 1 : -1;
    // Enum values rise with urgency, so urgent (2) against high (1) gives -1.
    if (a.priority != b.priority)
        return a.priority > b.priority ? -1 : 1;
    if (a.dueDate != b.dueDate)
        return a.dueDate < b.dueDate ? -1 : 1;
    return 0;
}

}  // namespace dorvane::app
