#pragma once

// What the quote list shows for a search text and a status filter: plain
// functions over the live list, in its order.

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "app/core/domain/quote.h"

namespace dorvane::app {

// The chips of the list's status filter, in their order: all (none), then
// the four statuses a user filters by. Viewed, expired and cancelled quotes
// are seen only under "all".
inline constexpr std::array<std::optional<QuoteStatus>, 5> kQuoteStatusFilters = {
    std::nullopt, QuoteStatus::draft, QuoteStatus::sent, QuoteStatus::accepted,
    QuoteStatus::rejected};

// The search text as the list compares it: trimmed and lower-cased, the same
// in every language.
QString quoteListQuery(const QString& text);

// Whether the quote is listed: the filter is none or its status, and the
// query is empty or found in the lower-cased number, customer name or title.
bool quoteMatches(const Quote& quote, const QString& query,
                  const std::optional<QuoteStatus>& filter);

// The quotes that match, in the list's order.
QList<Quote> filterQuotes(const QList<Quote>& quotes, const QString& query,
                          const std::optional<QuoteStatus>& filter);

// What the list area shows for a loaded list.
enum class QuoteListContent {
    tiles,      // at least one quote matches
    noQuotes,   // the organisation has none
    noMatches,  // only the search or the filter emptied it
};
QuoteListContent quoteListContent(const QList<Quote>& quotes, const QList<Quote>& shown);

}  // namespace dorvane::app
