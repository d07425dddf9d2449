#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"

namespace dorvane::app {

// The month's figures of the dashboard, computed from the quote list and
// one moment "now" on the calendar of one time zone. Counts take every
// quote; money sums take only the quotes in the currency they are shown in,
// since minor units of two currencies cannot be added.
struct MonthFigures {
    QList<Quote> monthQuotes;  // issued in now's calendar month, in list order
    int acceptedCount = 0;     // of them, accepted
    int pendingCount = 0;      // of them, draft, sent or viewed
    QString currency;          // of the three sums
    qint64 volumeMinor = 0;
    qint64 acceptedMinor = 0;
    qint64 pendingMinor = 0;
    int acceptanceRate = 0;  // whole percent
    int expiringSoonCount = 0;
    // This month's volume against last month's in tenths of a percent
    // (184 = +18.4 %); none when last month has no volume to compare with,
    // or when the list may not hold all of last month.
    std::optional<qint64> trendTenths;
};

// The currency the dashboard shows sums in: the organisation's, "USD"
// without one.
QString dashboardCurrency(const std::optional<Organization>& organization);

// Whether a list of at most `listLimit` quotes, the newest by issue date,
// holds every quote issued at or after `start`: it is not full, or it
// reaches back before `start`. (Quotes issued at the very instant of the
// oldest one may have been cut off with it.)
bool holdsEveryQuoteFrom(const QList<Quote>& quotes, int listLimit, const QDateTime& start);

// Whether `instant` falls in the calendar month of `now` in `zone`.
bool isInMonthOf(const QDateTime& instant, const QDateTime& now, const QTimeZone& zone);
bool isPendingStatus(QuoteStatus status);

// The sum of the totals of the quotes in `currency`; others are left out.
qint64 sumInCurrency(const QList<Quote>& quotes, const QString& currency);

// Accepted of all as a whole percent, halves rounded up; 0 for no quote.
int acceptanceRate(int accepted, int total);

// Whole days from now to the quote's validUntil, the fraction dropped
// toward zero: a validity that ended under 24 hours ago still has 0 left.
qint64 daysLeft(const Quote& quote, const QDateTime& now);
// 0 to 14 days left, whatever the status.
bool expiresSoon(const Quote& quote, const QDateTime& now);

// The change from `previousMinor` to `currentMinor` in tenths of a percent,
// halves away from zero; none when there is nothing to compare with.
std::optional<qint64> changeTenths(qint64 currentMinor, qint64 previousMinor);

// `quotes` is the newest `listLimit` quotes (or all of them, when fewer).
MonthFigures computeMonthFigures(const QList<Quote>& quotes, int listLimit, const QString& currency,
                                 const QDateTime& now, const QTimeZone& zone);

// The first three quotes of the list, in list order, that expire soon and
// are neither accepted nor rejected.
QList<Quote> upcomingExpirations(const QList<Quote>& quotes, const QDateTime& now);
// The first five quotes of the list.
QList<Quote> recentQuotes(const QList<Quote>& quotes);

}  // namespace dorvane::app
