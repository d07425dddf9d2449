#pragma once

#include <QCborMap>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

#include "app/core/domain/quote_item.h"

namespace dorvane::app {

// Where a quote stands; stored by name. The app writes draft, sent and
// accepted; the others come from other writers and are only shown.
enum class QuoteStatus { draft, sent, viewed, accepted, rejected, expired, cancelled };
inline constexpr std::array<const char*, 7> kQuoteStatusNames = {
    "draft", "sent", "viewed", "accepted", "rejected", "expired", "cancelled"};

QString quoteStatusName(QuoteStatus status);

// A quote: a numbered offer of prices to one customer (a document of
// `quotes`). The repository's bookkeeping keys (revision, times, author,
// deletion) are not part of the record.
struct Quote {
    QString id;
    QString organizationId;
    QString number;
    QString customerId;
    QString customerName;  // as it was when the quote was saved
    QString title;
    QString currency = QStringLiteral("USD");  // of every amount of the quote
    QDateTime issueDate;
    QDateTime validUntil;
    QList<QuoteItem> items;
    QuoteTotals totals;  // as stored; not computed again on reading
    QuoteStatus status = QuoteStatus::draft;
    QString notes;
    QString paymentTerms;

    // Reads a stored quote document. Texts are empty when absent or null
    // ("currency": "USD"), the status draft, the items none and the totals 0;
    // the two dates are required timestamps. A value of the wrong kind, a
    // missing date or required item key, or an unknown status or discount
    // name fails with TypeError or ArgumentError.
    static Quote fromMap(const QString& id, const QCborMap& map);

    bool operator==(const Quote&) const = default;
};

}  // namespace dorvane::app
