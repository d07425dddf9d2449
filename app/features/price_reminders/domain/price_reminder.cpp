#include "app/features/price_reminders/domain/price_reminder.h"

#include "app/core/data/stored_value.h"
#include "platform/cloud/timestamp.h"

namespace dorvane::app {

namespace {

// Nothing for an absent or null value and for a date that does not convert;
// the local time of a timestamp; a stored date and time as it is.
std::optional<QDateTime> readDate(const QCborMap& map, const char* key) {
    const QCborValue value = map.value(QLatin1String(key));
    if (stored::isMissing(value))
        return std::nullopt;
    if (const auto stamp = cloud::Timestamp::fromCbor(value))
        return stamp->toDateTime().toLocalTime();
    if (value.isDateTime()) {
        const QDateTime dateTime = value.toDateTime();
        if (dateTime.isValid())
            return dateTime;
        return std::nullopt;
    }
    stored::failKind(key, "a date", value);
}

}  // namespace

QString priceReminderPriorityName(PriceReminderPriority priority) {
    return stored::enumName(kPriceReminderPriorityNames, priority);
}

PriceReminder PriceReminder::fromMap(const QString& id, const QCborMap& map) {
    PriceReminder reminder;
    reminder.id = id;
    reminder.organizationId = stored::text(map, "organizationId");
    reminder.title = stored::text(map, "title");
    reminder.customerId = stored::text(map, "customerId");
    reminder.customerName = stored::text(map, "customerName");
    reminder.notes = stored::text(map, "notes");
    reminder.dueDate = readDate(map, "dueDate").value_or(QDateTime::currentDateTime());
    // Names compare exactly; anything else (another word, other capitals, a
    // foreign kind) is an ordinary reminder.
    const QCborValue priority = map.value(QLatin1String("priority"));
    reminder.priority = (priority.isString() ? stored::enumFromName<PriceReminderPriority>(
                                                   kPriceReminderPriorityNames, priority.toString())
                                             : std::nullopt)
                            .value_or(PriceReminderPriority::normal);
    reminder.completed = stored::flag(map, "completed", false);
    if (!stored::isMissing(map.value(QLatin1String("createdAt")))) {
        reminder.createdAt = readDate(map, "createdAt").value_or(QDateTime::currentDateTime());
    }
    return reminder;
}

PriceReminder PriceReminder::copyWith(const QString& organizationId) const {
    PriceReminder copy = *this;
    copy.organizationId = organizationId;
    return copy;
}

}  // namespace dorvane::app
