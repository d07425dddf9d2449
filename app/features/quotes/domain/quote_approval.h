#pragma once

#include <QCborMap>
#include <QString>

namespace dorvane::app {

// A customer's approval of a sent quote, as the web service reports it.
struct QuoteApproval {
    QString approvalId;
    QString quoteId;
    QString quoteNumber;
    QString customerName;

    // Reads one entry of the approvals reply: the four texts are empty when
    // absent or null and fail with TypeError when of another kind;
    // "approvedAt" must be an ISO-8601 date and time (TypeError when it is
    // missing or not text, FormatError when it does not read as one). The
    // time is checked, not kept.
    static QuoteApproval fromJson(const QCborMap& json);

    bool operator==(const QuoteApproval&) const = default;
};

}  // namespace dorvane::app
