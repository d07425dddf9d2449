#pragma once

#include <QList>
#include <QString>

#include "app/core/domain/quote.h"
#include "app/core/money/money.h"

namespace dorvane::app {

// What a customer's page tells of its quotes, from the quotes at hand (the
// organisation's newest, newest first).
struct CustomerQuoteFigures {
    static constexpr int kRecentCount = 4;

    QList<Quote> quotes;  // the customer's, in the order given
    int count = 0;
    int accepted = 0;  // status accepted only
    // Every quote's grand total whatever its status, in the currency of the
    // newest one ("TRY" without quotes); other currencies are added as they are.
    Money total{0, QStringLiteral("TRY")};

    // The newest few, for the page's list.
    QList<Quote> recent() const { return quotes.mid(0, kRecentCount); }

    bool operator==(const CustomerQuoteFigures&) const = default;
};

CustomerQuoteFigures customerQuoteFigures(const QString& customerId, const QList<Quote>& quotes);

}  // namespace dorvane::app
