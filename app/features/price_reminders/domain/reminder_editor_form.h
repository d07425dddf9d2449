#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/services/clock.h"
#include "app/features/price_reminders/domain/price_reminder.h"

namespace dorvane::app {

// What the reminder editor's fields hold.
struct ReminderEditorValues {
    QString title;
    QString customerName;
    QString notes;
    QDateTime dueDate;
    PriceReminderPriority priority = PriceReminderPriority::normal;
    QString customerId;  // empty for none

    bool operator==(const ReminderEditorValues&) const = default;
};

// The fields when the editor opens at `now`: the edited reminder's values
// (its customer id only while that customer is still offered), or for a new
// one an empty form due exactly 72 hours from now.
ReminderEditorValues initialEditorValues(const std::optional<PriceReminder>& reminder,
                                         const QList<Customer>& customers, const QDateTime& now);

// The customers as the editor offers them: by name, compared in lower case
// (code-unit order of the lower-cased names).
QList<Customer> sortCustomersByName(QList<Customer> customers);

// The link between the chosen customer and the free customer-name field.
class ReminderCustomerLink {
public:
    ReminderCustomerLink(QList<Customer> customers, QString customerId);

    const QString& customerId() const { return m_customerId; }
    const QList<Customer>& customers() const { return m_customers; }

    // A dropdown entry was chosen (its value: a customer id, or empty for
    // none). Answers the name to put into the name field, or nothing to
    // leave the field as it is. The id is set first, so that the field's
    // change that follows keeps the link.
    std::optional<QString> choose(const QString& customerId);
    // The name field changed: a text that is not the chosen customer's name
    // (both without surrounding blanks) drops the link. Answers whether it
    // did.
    bool nameChanged(const QString& text);

private:
    const Customer* find(const QString& id) const;

    QList<Customer> m_customers;
    QString m_customerId;
};

// The days the due-date picker offers: from the day 24 hours before now to
// the day 730 × 24 hours after now, in the clock's zone.
struct ReminderDateRange {
    QDate first;
    QDate last;
    bool contains(const QDate& date) const { return date >= first && date <= last; }
};
ReminderDateRange reminderDueDateRange(const AppClock& clock);
// The picker's first shown day for a due date, kept inside the range.
QDate pickerStartDate(const QDateTime& dueDate, const ReminderDateRange& range,
                      const AppClock& clock);
// The due date of a picked day: the start of that day in the clock's zone.
QDateTime pickedDueDate(const QDate& day, const AppClock& clock);

// The only rule of the form: a job title with more than blanks.
bool isReminderTitleValid(const QString& title);

// The reminder that Save hands on: texts trimmed; id, organisation, completed
// state and creation time kept from the edited reminder (empty, false and
// none for a new one).
PriceReminder buildReminder(const std::optional<PriceReminder>& edited,
                            const ReminderEditorValues& values);

}  // namespace dorvane::app
