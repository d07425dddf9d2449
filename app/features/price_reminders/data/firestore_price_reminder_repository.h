#pragma once

#include "app/features/price_reminders/domain/price_reminder_repository.h"

namespace dorvane::cloud {
class FirebaseFirestore;
}

namespace dorvane::app {

// Price reminders in the document database (`priceReminders`).
class FirestorePriceReminderRepository : public PriceReminderRepository {
public:
    explicit FirestorePriceReminderRepository(const cloud::FirebaseFirestore& db);

    // Every reminder of the organisation that is not deleted (no limit),
    // sorted by compareReminders. A snapshot with a document that cannot be
    // read arrives as an error in place of its list.
    platform::Stream<QList<PriceReminder>> watchAll(QString organizationId) const override;
    // Merged, with "deletedAt" null; a new reminder (empty id) gets an
    // automatic id and its creation keys. The record's createdAt is never
    // written.
    QCoro::Task<void> save(PriceReminder reminder, QString userId) const override;
    // "completedAt" is the server time when done and null when open again.
    QCoro::Task<void> setCompleted(QString reminderId, bool completed) const override;
    QCoro::Task<void> remove(QString reminderId) const override;

private:
    const cloud::FirebaseFirestore* m_db;
};

}  // namespace dorvane::app
