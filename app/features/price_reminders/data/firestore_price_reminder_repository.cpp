/*
 * Maps the repository's calls onto documents of one collection. Reading turns a live query into
 * sorted lists; save merges a full set of fields, while setCompleted and remove update a few keys
 * of one document. Removal only sets a mark, which save clears again.
 */
#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"

#include <algorithm>

#include "app/core/data/live_records.h"
#include "app/core/data/stored_value.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

namespace {
using cloud::FieldValue::serverTimestamp;
const QString kPriceReminders = QStringLiteral("priceReminders");
}  // namespace

FirestorePriceReminderRepository::FirestorePriceReminderRepository(
    const cloud::FirebaseFirestore& db)
    : m_db(&db) {}

platform::Stream<QList<PriceReminder>> FirestorePriceReminderRepository::watchAll(
    QString organizationId) const {
    return liveRecords<PriceReminder>(undeletedOf(*m_db, kPriceReminders, organizationId))
        .map([](QList<PriceReminder> reminders) {
            // A stable sort keeps reminders that agree on all sort keys in the order they arrived.
            std::stable_sort(reminders.begin(), reminders.end(),
                             [](const PriceReminder& a, const PriceReminder& b) {
                                 // The sort needs a strict less-than, so a result of 0 must give
                                 // false.
                                 return compareReminders(a, b) < 0;
                             });
            return reminders;
        });
}

// Parameters are taken by value because the coroutine can suspend and outlive the caller's
// arguments.
QCoro::Task<void> FirestorePriceReminderRepository::save(PriceReminder reminder,
                                                         QString userId) const {
    // The null "deletedAt" is written on each save, which is what brings a removed reminder back.
    const QCborMap document{
        {QStringLiteral("organizationId"), reminder.organizationId},
        {QStringLiteral("title"), reminder.title},
        {QStringLiteral("customerId"), reminder.customerId},
        {QStringLiteral("customerName"), reminder.customerName},
        {QStringLiteral("notes"), reminder.notes},
        {QStringLiteral("dueDate"), stored::timestamp(reminder.dueDate)},
        {QStringLiteral("priority"), priceReminderPriorityName(reminder.priority)},
        {QStringLiteral("completed"), reminder.completed},
        {QStringLiteral("deletedAt"), QCborValue(nullptr)},
        {QStringLiteral("updatedAt"), serverTimestamp()},
        {QStringLiteral("updatedBy"), userId},
    };
    co_await saveMerged(m_db->collection(kPriceReminders), reminder.id, document, userId);
}

QCoro::Task<void> FirestorePriceReminderRepository::setCompleted(QString reminderId,
                                                                 bool completed) const {
    // Reopening writes an explicit null: an update leaves keys it does not name alone, so omitting
    // "completedAt" would keep the old time.
    const QCborMap changes{
        {QStringLiteral("completed"), completed},
        {QStringLiteral("completedAt"), completed ? serverTimestamp() : QCborValue(nullptr)},
        {QStringLiteral("updatedAt"), serverTimestamp()}};
    co_await m_db->collection(kPriceReminders).doc(reminderId).update(changes);
}

QCoro::Task<void> FirestorePriceReminderRepository::remove(QString reminderId) const {
    const QCborMap changes{{QStringLiteral("deletedAt"), serverTimestamp()}};
    co_await m_db->collection(kPriceReminders).doc(reminderId).update(changes);
}

}  // namespace dorvane::app
