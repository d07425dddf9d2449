#pragma once

#include <QCborMap>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace dorvane::app {

// How pressing a reminder is; later values are more urgent. Stored by name.
enum class PriceReminderPriority { normal, high, urgent };
inline constexpr std::array<const char*, 3> kPriceReminderPriorityNames = {"normal", "high",
                                                                           "urgent"};

QString priceReminderPriorityName(PriceReminderPriority priority);

// A note that a price still has to be prepared (a document of
// `priceReminders`).
struct PriceReminder {
    QString id;  // empty for a reminder not yet stored
    QString organizationId;
    QString title;
    QString customerId;  // empty when no customer is linked
    QString customerName;
    QString notes;
    QDateTime dueDate;
    PriceReminderPriority priority = PriceReminderPriority::normal;
    bool completed = false;
    std::optional<QDateTime> createdAt;

    // Reads a stored reminder; a missing key never fails. Texts are empty
    // when absent or null; "dueDate" takes a stored date unchanged and a
    // timestamp as local time, and reads as the time of reading when absent,
    // null or not a valid date; the priority is the value of that exact name,
    // else normal; "completed" is no when absent; "createdAt" is read like
    // the due date when present. A text, number or other foreign kind where
    // a text, yes/no or date belongs fails with TypeError.
    static PriceReminder fromMap(const QString& id, const QCborMap& map);

    // A copy for another organisation: the editor makes reminders without
    // one and the list fills it in before saving.
    PriceReminder copyWith(const QString& organizationId) const;

    bool operator==(const PriceReminder&) const = default;
};

}  // namespace dorvane::app
