#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

#include "app/core/domain/quote.h"
#include "app/features/price_reminders/domain/price_reminder.h"
#include "app/features/quotes/domain/quote_approval.h"

namespace dorvane::app {

// What the notifications sheet shows, worked out from the three lists the
// app already holds at one moment.
struct NotificationFeed {
    // Every approval of the list: all of them count as listed (and are
    // reported as read on close), also those beyond the shown ones.
    QList<QuoteApproval> approvals;
    QList<QuoteApproval> shownApprovals;
    // Open reminders, earliest due date first.
    QList<PriceReminder> openReminders;
    // Quotes whose validity ends within the window, in the list's order.
    QList<Quote> expiringQuotes;

    bool isEmpty() const {
        return approvals.isEmpty() && openReminders.isEmpty() && expiringQuotes.isEmpty();
    }
    bool hasFollowUps() const { return !openReminders.isEmpty() || !expiringQuotes.isEmpty(); }
};

class NotificationFeedBuilder {
public:
    // At most this many entries of each kind are shown.
    static constexpr int kShownPerKind = 4;
    // A quote is about to expire when its validity ends after now and less
    // than eight whole days after now.
    static constexpr qint64 kExpiryWindowSeconds = 8 * 24 * 60 * 60;

    static NotificationFeed build(const QList<QuoteApproval>& approvals,
                                  const QList<PriceReminder>& reminders, const QList<Quote>& quotes,
                                  const QDateTime& now);

    static bool isExpiringSoon(const Quote& quote, const QDateTime& now);

    // The quote an approval names, among the loaded quotes.
    static std::optional<Quote> quoteForApproval(const QuoteApproval& approval,
                                                 const QList<Quote>& quotes);
};

}  // namespace dorvane::app
