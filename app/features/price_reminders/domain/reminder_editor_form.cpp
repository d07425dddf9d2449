/*
 * Turns a reminder into the editor's field values when the form opens and turns the values back
 * into a reminder on Save. In between, ReminderCustomerLink keeps the chosen customer's id and
 * gives it up when the name text no longer fits that customer. The date functions take the clock
 * as an argument, so the picker's range, its first day and the picked day all follow one zone.
 */
#include "app/features/price_reminders/domain/reminder_editor_form.h"

#include <algorithm>

namespace dorvane::app {

namespace {
constexpr qint64 kHour = 3600;
}  // namespace

ReminderEditorValues initialEditorValues(const std::optional<PriceReminder>& reminder,
                                         const QList<Customer>& customers, const QDateTime& now) {
    ReminderEditorValues values;
    if (!reminder) {
        values.dueDate = now.addSecs(72 * kHour);
        return values;
    }
    values.title = reminder->title;
    values.customerName = reminder->customerName;
    values.notes = reminder->notes;
    values.dueDate = reminder->dueDate;
    values.priority = reminder->priority;
    // An id that is not in the list becomes empty, but the stored customer name stays in its field
    // as free text.
    const bool offered = !reminder->customerId.isEmpty() &&
                         std::any_of(customers.cbegin(), customers.cend(), [&](const Customer& c) {
                             return c.id == reminder->customerId;
                         });
    values.customerId = offered ? reminder->customerId : QString();
    return values;
}

QList<Customer> sortCustomersByName(QList<Customer> customers) {
    // Stable, so names that differ only in case, such as "Anna" and "ANNA", keep the order they
    // came in.
    std::stable_sort(customers.begin(), customers.end(), [](const Customer& a, const Customer& b) {
        // QString::toLower is the language-independent mapping.
        return a.name.toLower() < b.name.toLower();
    });
    return customers;
}

ReminderCustomerLink::ReminderCustomerLink(QList<Customer> customers, QString customerId)
    : m_customers(std::move(customers)), m_customerId(std::move(customerId)) {}

const Customer* ReminderCustomerLink::find(const QString& id) const {
    if (id.isEmpty())
        return nullptr;
    for (const Customer& customer : m_customers) {
        if (customer.id == id)
            return &customer;
    }
    return nullptr;
}

std::optional<QString> ReminderCustomerLink::choose(const QString& customerId) {
    m_customerId = customerId;
    if (customerId.isEmpty())
        return std::nullopt;
    // An unknown id stays set but gives no name; the next nameChanged then drops it whatever the
    // text is.
    const Customer* customer = find(customerId);
    if (!customer)
        return std::nullopt;
    return customer->name;
}

bool ReminderCustomerLink::nameChanged(const QString& text) {
    if (m_customerId.isEmpty())
        return false;
    const Customer* customer = find(m_customerId);
    // A stored name may carry blanks around it; the field's text is compared
    // the same way, so choosing such a customer keeps it chosen.
    if (customer && customer->name.trimmed() == text.trimmed())
        return false;
    m_customerId.clear();
    return true;
}

ReminderDateRange reminderDueDateRange(const AppClock& clock) {
    const QDateTime now = clock.currentTime();
    return ReminderDateRange{clock.localDate(now.addSecs(-24 * kHour)),
                             clock.localDate(now.addSecs(730 * 24 * kHour))};
}

QDate pickerStartDate(const QDateTime& dueDate, const ReminderDateRange& range,
                      const AppClock& clock) {
    // std::clamp needs first <= last, which reminderDueDateRange provides. A due date ten days
    // back opens the picker at range.first.
    return std::clamp(clock.localDate(dueDate), range.first, range.last);
}

QDateTime pickedDueDate(const QDate& day, const AppClock& clock) {
    // Where a clock change skips midnight, startOfDay gives the first moment that day has.
    return day.startOfDay(clock.timeZone);
}

bool isReminderTitleValid(const QString& title) {
    return !title.trimmed().isEmpty();
}

PriceReminder buildReminder(const std::optional<PriceReminder>& edited,
                            const ReminderEditorValues& values) {
    PriceReminder reminder;
    // These four are not form fields, so without this copy an edit would save as a new reminder
    // with no id.
    if (edited) {
        reminder.id = edited->id;
        reminder.organizationId = edited->organizationId;
        reminder.completed = edited->completed;
        reminder.createdAt = edited->createdAt;
    }
    reminder.title = values.title.trimmed();
    reminder.customerId = values.customerId;
    reminder.customerName = values.customerName.trimmed();
    reminder.notes = values.notes.trimmed();
    reminder.dueDate = values.dueDate;
    reminder.priority = values.priority;
    return reminder;
}

}  // namespace dorvane::app
