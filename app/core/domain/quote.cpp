/*
 * Reads a stored quote, its lines included, and gives the stored name of a status. The lines go
 * through QuoteItem::fromMap in their stored order, and an error from one of them leaves no quote
 * at all.
 */
#include "app/core/domain/quote.h"

#include "app/core/data/stored_value.h"

namespace dorvane::app {

QString quoteStatusName(QuoteStatus status) {
    return stored::enumName(kQuoteStatusNames, status);
}

Quote Quote::fromMap(const QString& id, const QCborMap& map) {
    Quote quote;
    quote.id = id;
    quote.organizationId = stored::text(map, "organizationId");
    quote.number = stored::text(map, "number");
    quote.customerId = stored::text(map, "customerId");
    quote.customerName = stored::text(map, "customerName");
    quote.title = stored::text(map, "title");
    quote.currency = stored::text(map, "currency", QStringLiteral("USD"));
    // The dates have no fallback, unlike the texts around them.
    quote.issueDate = stored::requiredTimestamp(map, "issueDate");
    quote.validUntil = stored::requiredTimestamp(map, "validUntil");
    // kQuoteStatusNames lists the names in the order of the enumerators; a new status needs its
    // place in both.
    quote.status =
        stored::enumValue(map, "status", kQuoteStatusNames, QuoteStatus::draft, "quote status");
    for (const QCborMap& itemMap : stored::mapList(map, "items")) {
        quote.items.append(QuoteItem::fromMap(itemMap));
    }
    // Taken from the quote's own keys, not added up from the items just read.
    quote.totals.subtotalMinor = stored::integer(map, "subtotalMinor", 0);
    quote.totals.discountMinor = stored::integer(map, "discountMinor", 0);
    quote.totals.taxMinor = stored::integer(map, "taxMinor", 0);
    quote.totals.totalMinor = stored::integer(map, "totalMinor", 0);
    quote.notes = stored::text(map, "notes");
    quote.paymentTerms = stored::text(map, "paymentTerms");
    return quote;
}

}  // namespace dorvane::app
