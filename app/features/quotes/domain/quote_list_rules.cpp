/*
 * Narrows the live quotes to those the list shows: the search text is normalised once, each quote
 * is tested against it and the status filter, and the full and filtered lists together decide
 * between tiles and the two empty states.
 */
#include "app/features/quotes/domain/quote_list_rules.h"

#include "app/features/quotes/domain/quote_pickers.h"

namespace dorvane::app {

QString quoteListQuery(const QString& text) {
    // The pickers' rule: one way of reading a search text in the feature.
    return pickerQuery(text);
}

bool quoteMatches(const Quote& quote, const QString& query,
                  const std::optional<QuoteStatus>& filter) {
    if (filter && *filter != quote.status)
        return false;
    if (query.isEmpty())
        return true;
    // Only the quote's side is lower-cased here, so `query` has to come from quoteListQuery; a raw
    // "Abc" could never match.
    return quote.number.toLower().contains(query) || quote.customerName.toLower().contains(query) ||
           quote.title.toLower().contains(query);
}

QList<Quote> filterQuotes(const QList<Quote>& quotes, const QString& query,
                          const std::optional<QuoteStatus>& filter) {
    QList<Quote> shown;
    for (const Quote& quote : quotes) {
        if (quoteMatches(quote, query, filter))
            shown.append(quote);
    }
    return shown;
}

QuoteListContent quoteListContent(const QList<Quote>& quotes, const QList<Quote>& shown) {
    if (!shown.isEmpty())
        return QuoteListContent::tiles;
    return quotes.isEmpty() ? QuoteListContent::noQuotes : QuoteListContent::noMatches;
}

}  // namespace dorvane::app
