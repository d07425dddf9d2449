#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/service_form.h"

namespace dorvane::app {

// What the service form editor holds while the user types: its texts as
// typed, the lines and the service date.
struct ServiceFormDraft {
    QString title;
    QString technicianName;
    QString equipment;
    QString faultDescription;
    QString workPerformed;
    QString notes;
    QString customerApprovalName;
    QString receivedAmount;
    QList<QuoteItem> lines;
    QDateTime serviceDate;

    // The editor's starting values: empty for a new form (with the
    // organisation's contact name as technician and `now` as service date),
    // else the form's own, its received amount with two decimals.
    static ServiceFormDraft forNewForm(const std::optional<Organization>& organization,
                                       const QDateTime& now);
    static ServiceFormDraft of(const ServiceForm& form);

    // The form to store. A changed form keeps its id, number, currency and
    // status; a new one takes `number`, the organisation's currency and
    // `completed`. The customer's name is taken afresh, texts are trimmed,
    // the totals computed from the lines and the received amount read as
    // typed. Fails with FormatError for an unreadable received amount and
    // with ArgumentError for lines too large to total.
    ServiceForm toForm(const std::optional<ServiceForm>& edited, const Organization& organization,
                       const Customer& customer, const QString& number) const;
};

// The currency the editor shows and stores: the edited form's, else the
// organisation's, else "TRY" while no organisation is loaded.
QString editorCurrency(const std::optional<ServiceForm>& edited,
                       const std::optional<Organization>& organization);

}  // namespace dorvane::app
