/*
 * Reads one approval entry of the web service's reply into a QuoteApproval, checking its time
 * without keeping it.
 */
#include "app/features/quotes/domain/quote_approval.h"

#include <QDateTime>

#include "app/core/data/stored_value.h"
#include "app/core/errors/app_errors.h"

namespace dorvane::app {

QuoteApproval QuoteApproval::fromJson(const QCborMap& json) {
    QuoteApproval approval;
    approval.approvalId = stored::text(json, "approvalId");
    approval.quoteId = stored::text(json, "quoteId");
    approval.quoteNumber = stored::text(json, "quoteNumber");
    approval.customerName = stored::text(json, "customerName");

    const QString approvedAt = stored::requiredText(json, "approvedAt");
    // Text that looks like a date but names none, such as 2025-02-30T10:00:00Z, is rejected here
    // too.
    if (!QDateTime::fromString(approvedAt, Qt::ISODateWithMs).isValid())
        throw FormatError(QStringLiteral("Invalid date format: \"%1\"").arg(approvedAt));
    return approval;
}

}  // namespace dorvane::app
