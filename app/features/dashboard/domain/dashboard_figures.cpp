/*
 * Computes the dashboard's numbers from a quote list without keeping any state; the moment and,
 * where a calendar matters, the time zone come in as arguments. computeMonthFigures() sorts the
 * quotes into months in one pass and then leaves sums, rate and trend to the small functions above
 * it. Money stays in whole minor units and rounding is done in integers, so no floating point
 * error gets in. The two list functions at the end keep the order they are given.
 */
#include "app/features/dashboard/domain/dashboard_figures.h"

#include <algorithm>

namespace dorvane::app {

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
constexpr int kExpiringWithinDays = 14;
constexpr int kExpirationsShown = 3;
constexpr int kRecentShown = 5;

}  // namespace

QString dashboardCurrency(const std::optional<Organization>& organization) {
    return organization ? organization->currency : QStringLiteral("USD");
}

// A list below the limit was not cut, so 80 quotes with a limit of 100 answer true at once. A full
// list needs one quote dated before the start as proof. The search covers the whole list and does
// not lean on its order, and quotes without a valid issue date prove nothing.
bool holdsEveryQuoteFrom(const QList<Quote>& quotes, int listLimit, const QDateTime& start) {
    if (quotes.size() < listLimit)
        return true;
    return std::any_of(quotes.cbegin(), quotes.cend(), [&](const Quote& quote) {
        return quote.issueDate.isValid() && quote.issueDate < start;
    });
}

// Both moments are moved to the zone before their dates are taken: 23:30 UTC on 31 January is
// already February at UTC+1. The year is compared too, so January of two years does not match.
bool isInMonthOf(const QDateTime& instant, const QDateTime& now, const QTimeZone& zone) {
    const QDate day = instant.toTimeZone(zone).date();
    const QDate today = now.toTimeZone(zone).date();
    return day.year() == today.year() && day.month() == today.month();
}

bool isPendingStatus(QuoteStatus status) {
    return status == QuoteStatus::draft || status == QuoteStatus::sent ||
           status == QuoteStatus::viewed;
}

qint64 sumInCurrency(const QList<Quote>& quotes, const QString& currency) {
    qint64 sum = 0;
    for (const Quote& quote : quotes) {
        if (quote.currency == currency)
            sum += quote.totals.totalMinor;
    }
    return sum;
}

// For 1 of 8 this gives (200 + 8) / 16 = 13, from 12.5; for 1 of 3 it gives 203 / 6 = 33.
int acceptanceRate(int accepted, int total) {
    if (total <= 0)
        return 0;
    // round(100 a / n) with halves up, in whole numbers.
    return static_cast<int>((200LL * accepted + total) / (2LL * total));
}

// A day is a fixed 24 hours here, not a calendar day. 36 hours ahead gives 1, and 25 hours ago
// gives -1.
qint64 daysLeft(const Quote& quote, const QDateTime& now) {
    return now.msecsTo(quote.validUntil) / kDayMs;
}

bool expiresSoon(const Quote& quote, const QDateTime& now) {
    const qint64 days = daysLeft(quote, now);
    // Since the fraction is dropped, 14 days and 23 hours still count as 14 and pass.
    return days >= 0 && days <= kExpiringWithinDays;
}

std::optional<qint64> changeTenths(qint64 currentMinor, qint64 previousMinor) {
    if (previousMinor <= 0)
        return std::nullopt;
    // Wide enough for any pair of stored amounts times 1000.
    const __int128 numerator = static_cast<__int128>(currentMinor - previousMinor) * 1000;
    const __int128 denominator = previousMinor;
    __int128 tenths = numerator / denominator;
    const __int128 rest = numerator % denominator;
    // The remainder has the numerator's sign, so its size is compared, and the sign for the step
    // comes from the numerator because tenths may be 0. From 2000 to 2001 the quotient is 0 and
    // the rest 1000, which rounds to 1; from 2000 to 1999 it rounds to -1.
    if (2 * (rest < 0 ? -rest : rest) >= denominator)
        tenths += numerator < 0 ? -1 : 1;
    return static_cast<qint64>(tenths);
}

MonthFigures computeMonthFigures(const QList<Quote>& quotes, int listLimit, const QString& currency,
                                 const QDateTime& now, const QTimeZone& zone) {
    MonthFigures figures;
    figures.currency = currency;
    const QDate today = now.toTimeZone(zone).date();
    const QDate firstOfMonth(today.year(), today.month(), 1);
    // The month is stepped back as a date, so January leads to December of the year before. Only
    // then is it turned into the day's first moment in the zone.
    const QDateTime lastMonthStart = firstOfMonth.addMonths(-1).startOfDay(zone);
    QList<Quote> previousMonth;
    QList<Quote> accepted;
    QList<Quote> pending;
    for (const Quote& quote : quotes) {
        // Counted before the split by month, because a quote issued long ago can still be about to
        // expire.
        if (expiresSoon(quote, now))
            ++figures.expiringSoonCount;
        if (isInMonthOf(quote.issueDate, lastMonthStart, zone)) {
            previousMonth << quote;
            continue;
        }
        if (!isInMonthOf(quote.issueDate, now, zone))
            continue;
        // Quotes of other statuses stay in this list alone. They add to the volume and to the
        // total behind the acceptance rate, but to neither of the two counts.
        figures.monthQuotes << quote;
        if (quote.status == QuoteStatus::accepted)
            accepted << quote;
        else if (isPendingStatus(quote.status))
            pending << quote;
    }
    figures.acceptedCount = static_cast<int>(accepted.size());
    figures.pendingCount = static_cast<int>(pending.size());
    figures.volumeMinor = sumInCurrency(figures.monthQuotes, currency);
    figures.acceptedMinor = sumInCurrency(accepted, currency);
    figures.pendingMinor = sumInCurrency(pending, currency);
    figures.acceptanceRate =
        acceptanceRate(figures.acceptedCount, static_cast<int>(figures.monthQuotes.size()));
    // Part of last month would make a change that was never there: no
    // trend, as when there is nothing to compare with.
    if (holdsEveryQuoteFrom(quotes, listLimit, lastMonthStart)) {
        figures.trendTenths =
            changeTenths(figures.volumeMinor, sumInCurrency(previousMonth, currency));
    }
    return figures;
}

QList<Quote> upcomingExpirations(const QList<Quote>& quotes, const QDateTime& now) {
    QList<Quote> kept;
    for (const Quote& quote : quotes) {
        // Stops at the third hit, so the result is the first three in list order, not the three
        // that end soonest.
        if (kept.size() == kExpirationsShown)
            break;
        if (quote.status == QuoteStatus::accepted || quote.status == QuoteStatus::rejected)
            continue;
        if (expiresSoon(quote, now))
            kept << quote;
    }
    return kept;
}

QList<Quote> recentQuotes(const QList<Quote>& quotes) {
    // mid() stops at the end of the list, so a shorter list comes back whole and an empty one
    // stays empty.
    return quotes.mid(0, kRecentShown);
}

}  // namespace dorvane::app
