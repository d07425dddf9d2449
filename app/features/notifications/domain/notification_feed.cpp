/*
 * Turns three loaded lists and one moment into the feed the sheet draws, and finds the quote
 * behind an approval. Results depend on the arguments alone; nothing is kept between calls.
 */
#include "app/features/notifications/domain/notification_feed.h"

#include <algorithm>

namespace dorvane::app {

bool NotificationFeedBuilder::isExpiringSoon(const Quote& quote, const QDateTime& now) {
    if (!quote.validUntil.isValid())
        return false;
    // Both ends are excluded: a quote ending exactly now gives 0, one ending exactly eight days
    // ahead gives 691200000, and neither counts.
    const qint64 ahead = now.msecsTo(quote.validUntil);
    return ahead > 0 && ahead < kExpiryWindowSeconds * 1000;
}

NotificationFeed NotificationFeedBuilder::build(const QList<QuoteApproval>& approvals,
                                                const QList<PriceReminder>& reminders,
                                                const QList<Quote>& quotes, const QDateTime& now) {
    NotificationFeed feed;
    feed.approvals = approvals;
    feed.shownApprovals = approvals.mid(0, kShownPerKind);

    QList<PriceReminder> open;
    for (const PriceReminder& reminder : reminders) {
        if (!reminder.completed)
            open.append(reminder);
    }
    // Stable: reminders due at the same moment keep the list's order.
    std::stable_sort(open.begin(), open.end(), [](const PriceReminder& a, const PriceReminder& b) {
        return a.dueDate < b.dueDate;
    });
    // Cut only after sorting: open reminders due on days 9, 3, 7, 1 and 5 leave 1, 3, 5 and 7.
    feed.openReminders = open.mid(0, kShownPerKind);

    for (const Quote& quote : quotes) {
        // These are the first four matches in list order, not the four that end soonest.
        if (feed.expiringQuotes.size() >= kShownPerKind)
            break;
        if (isExpiringSoon(quote, now))
            feed.expiringQuotes.append(quote);
    }
    return feed;
}

std::optional<Quote> NotificationFeedBuilder::quoteForApproval(const QuoteApproval& approval,
                                                               const QList<Quote>& quotes) {
    // Without this check an approval with no quote id could match a quote whose own id is empty.
    if (approval.quoteId.isEmpty())
        return std::nullopt;
    const auto it = std::find_if(quotes.cbegin(), quotes.cend(),
                                 [&](const Quote& quote) { return quote.id == approval.quoteId; });
    if (it == quotes.cend())
        return std::nullopt;
    return *it;
}

}  // namespace dorvane::app
