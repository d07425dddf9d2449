/*
 * Moves a service form between its record and the editor's typed state. forNewForm or of starts a
 * draft, and toForm turns it back into a record, reading the typed amount and working out the
 * totals. of does not carry over the id, number, currency or status, so toForm needs the same
 * edited form again to keep them.
 */
#include "app/features/service_forms/domain/service_form_draft.h"

#include "app/core/errors/app_errors.h"
#include "app/core/numbers/typed_number.h"
#include "app/features/quotes/domain/quote_calculator.h"

namespace dorvane::app {

ServiceFormDraft ServiceFormDraft::forNewForm(const std::optional<Organization>& organization,
                                              const QDateTime& now) {
    ServiceFormDraft draft;
    if (organization)
        draft.technicianName = organization->contactName;
    draft.serviceDate = now;
    return draft;
}

ServiceFormDraft ServiceFormDraft::of(const ServiceForm& form) {
    ServiceFormDraft draft;
    draft.title = form.title;
    draft.technicianName = form.technicianName;
    draft.equipment = form.equipment;
    draft.faultDescription = form.faultDescription;
    draft.workPerformed = form.workPerformed;
    draft.notes = form.notes;
    draft.customerApprovalName = form.customerApprovalName;
    // Kept as text while it is edited, so this format must stay one that readTypedUnits in toForm
    // can read back.
    draft.receivedAmount = formatMinorPlain(form.receivedAmountMinor);
    draft.lines = form.items;
    draft.serviceDate = form.serviceDate;
    return draft;
}

ServiceForm ServiceFormDraft::toForm(const std::optional<ServiceForm>& edited,
                                     const Organization& organization, const Customer& customer,
                                     const QString& number) const {
    // Read first, so an unreadable amount throws before any of the form is built. The scale of 100
    // gives minor units: 12 becomes 1200.
    const std::optional<qint64> received = readTypedUnits(receivedAmount, 100);
    if (!received)
        throw FormatError(QStringLiteral("Invalid amount: \"%1\"").arg(receivedAmount));
    ServiceForm form;
    // Empty for a new form; the repository's create picks the document id.
    form.id = edited ? edited->id : QString();
    form.organizationId = organization.id;
    form.number = edited ? edited->number : number;
    form.customerId = customer.id;
    form.customerName = customer.name;
    form.serviceDate = serviceDate;
    form.title = title.trimmed();
    // A blank name stays empty here; the repository puts in the placeholder when it writes.
    form.technicianName = technicianName.trimmed();
    form.equipment = equipment.trimmed();
    form.faultDescription = faultDescription.trimmed();
    form.workPerformed = workPerformed.trimmed();
    form.items = lines;
    form.currency = edited ? edited->currency : organization.currency;
    // Worked out afresh from the lines at each call, so an edited form's old totals are not
    // carried along.
    form.totals = QuoteCalculator::calculate(lines);
    form.receivedAmountMinor = *received;
    form.notes = notes.trimmed();
    form.customerApprovalName = customerApprovalName.trimmed();
    form.status = edited ? edited->status : ServiceFormStatus::completed;
    return form;
}

// Follows the same choice as toForm, so the editor shows amounts in the currency that will be
// saved: an edited form keeps its own even when the organisation now uses another.
QString editorCurrency(const std::optional<ServiceForm>& edited,
                       const std::optional<Organization>& organization) {
    if (edited)
        return edited->currency;
    if (organization)
        return organization->currency;
    return QStringLiteral("TRY");
}

}  // namespace dorvane::app
