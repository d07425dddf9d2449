/*
 * Picks one customer's quotes out of a list and sums them up in a single pass.
 */
#include "app/features/customers/domain/customer_quote_figures.h"

namespace dorvane::app {

CustomerQuoteFigures customerQuoteFigures(const QString& customerId, const QList<Quote>& quotes) {
    CustomerQuoteFigures figures;
    for (const Quote& quote : quotes) {
        if (quote.customerId != customerId)
            continue;
        figures.quotes.append(quote);
        if (quote.status == QuoteStatus::accepted)
            ++figures.accepted;
        // Added for every status: an accepted quote of 1000 and a draft of 500 give count 2,
        // accepted 1 and total 1500.
        figures.total.minor += quote.totals.totalMinor;
    }
    figures.count = static_cast<int>(figures.quotes.size());
    if (!figures.quotes.isEmpty())
        figures.total.currency = figures.quotes.first().currency;
    return figures;
}

}  // namespace dorvane::app
