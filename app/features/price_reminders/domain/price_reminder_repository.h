#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>

#include "app/features/price_reminders/domain/price_reminder.h"
#include "platform/async/stream.h"

namespace dorvane::app {

// Where price reminders are kept. The provider graph hands the document
// database's implementation out as this interface.
class PriceReminderRepository {
public:
    virtual ~PriceReminderRepository() = default;

    // The organisation's reminders that are not deleted, live, in the order
    // of compareReminders.
    virtual platform::Stream<QList<PriceReminder>> watchAll(QString organizationId) const = 0;
    // Creates (empty id) or rewrites a reminder; saving a deleted reminder's
    // record brings it back.
    virtual QCoro::Task<void> save(PriceReminder reminder, QString userId) const = 0;
    virtual QCoro::Task<void> setCompleted(QString reminderId, bool completed) const = 0;
    // Marks the reminder deleted; the document stays. (`delete` is taken by
    // the language.)
    virtual QCoro::Task<void> remove(QString reminderId) const = 0;
};

// The list order of reminders: open before completed, then the more urgent
// priority, then the earlier due date. Negative when `a` comes first, positive
// when `b` does, 0 when they agree on all three.
int compareReminders(const PriceReminder& a, const PriceReminder& b);

}  // namespace dorvane::app
