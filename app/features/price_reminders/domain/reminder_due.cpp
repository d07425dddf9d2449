/*
 * Turns a due date into a day count, the count into a class and the class into a label, each
 * function building on the one before.
 */
#include "app/features/price_reminders/domain/reminder_due.h"

#include "app/core/localization/app_localizations.h"
#include "app/core/localization/date_formats.h"

namespace dorvane::app {

int dueInDays(const QDateTime& dueDate, const AppClock& clock) {
    // Both moments become dates before subtracting: at 23:50, something due at 00:10 is 20 minutes
    // away but counts as 1 day.
    const QDate today = clock.localDate(clock.currentTime());
    return static_cast<int>(today.daysTo(clock.localDate(dueDate)));
}

ReminderDue reminderDue(const QDateTime& dueDate, const AppClock& clock) {
    const int days = dueInDays(dueDate, clock);
    if (days < 0)
        return ReminderDue::overdue;
    if (days == 0)
        return ReminderDue::today;
    if (days == 1)
        return ReminderDue::tomorrow;
    return ReminderDue::later;
}

QString dueLabel(const AppLocalizations& texts, const QDateTime& dueDate, const AppClock& clock,
                 const QString& localeTag) {
    switch (reminderDue(dueDate, clock)) {
        case ReminderDue::overdue:
            return texts.priceReminderDueOverdue();
        case ReminderDue::today:
            return texts.priceReminderDueToday();
        case ReminderDue::tomorrow:
            return texts.priceReminderDueTomorrow();
        case ReminderDue::later:
            break;
    }
    // Formatted in the clock's zone, so the printed day is the one that was counted.
    return formatDateSkeleton(dueDate, QStringLiteral("MMMd"), localeTag, clock.timeZone);
}

}  // namespace dorvane::app
