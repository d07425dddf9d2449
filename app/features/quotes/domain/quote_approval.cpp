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

    const QCborValue approvedAt = json.value(QStringLiteral("approvedAt"));
    if (!approvedAt.isString()) stored::failKind("approvedAt", "text", approvedAt);
    if (!QDateTime::fromString(approvedAt.toString(), Qt::ISODateWithMs).isValid())
        throw FormatError(QStringLiteral("Invalid date format: \"%1\"").arg(approvedAt.toString()));
    return approval;
}

}  // namespace dorvane::app
