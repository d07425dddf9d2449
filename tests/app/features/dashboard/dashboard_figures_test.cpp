#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/localization/app_localizations.h"
#include "app/features/dashboard/domain/dashboard_figures.h"
#include "app/features/dashboard/domain/dashboard_texts.h"
#include "tests/app/features/dashboard/dashboard_fixture.h"

using namespace dorvane;
using namespace dorvane::app;
using test::at;
using test::kBerlin;
using test::kIstanbul;
using test::kListLimit;
using test::quote;
using S = QuoteStatus;

namespace {

QStringList ids(const QList<Quote>& quotes) {
    QStringList out;
    for (const Quote& q : quotes)
        out << q.id;
    return out;
}

}  // namespace

// The month of a quote is read on the zone's calendar: the first minutes of
// the 1st belong to it, the last hour of the month before does not. In
// Berlin the month turns at 22:00 UTC in summer time, in Istanbul at 21:00.
TEST(DashboardMonth, QuotesBelongToTheMonthOfTheirLocalDay) {
    const struct {
        const char* name;
        QTimeZone zone;
        QDateTime now;
    } zones[] = {{"Istanbul", kIstanbul, at(kIstanbul, 2025, 4, 15, 10)},
                 {"Berlin", kBerlin, at(kBerlin, 2025, 4, 15, 10)}};
    for (const auto& z : zones) {
        SCOPED_TRACE(z.name);
        const QList<Quote> quotes = {
            quote("first", at(z.zone, 2025, 4, 1, 0, 30), 100),
            quote("last-of-march", at(z.zone, 2025, 3, 31, 23, 30), 200),
            quote("end", at(z.zone, 2025, 4, 30, 23, 59), 300),
            quote("may", at(z.zone, 2025, 5, 1, 0, 0), 400),
            quote("last-year", at(z.zone, 2024, 4, 10), 500),
        };
        const MonthFigures figures = computeMonthFigures(quotes, kListLimit, "TRY", z.now, z.zone);
        EXPECT_EQ(ids(figures.monthQuotes), (QStringList{"first", "end"}));
        EXPECT_EQ(figures.volumeMinor, 400);
    }
    // The same instant in UTC would still be March: the zone decides.
    const QDateTime firstMinutes = at(kBerlin, 2025, 4, 1, 0, 30);
    EXPECT_TRUE(isInMonthOf(firstMinutes, at(kBerlin, 2025, 4, 15), kBerlin));
    EXPECT_FALSE(isInMonthOf(firstMinutes, at(kBerlin, 2025, 4, 15), QTimeZone::utc()));
}

TEST(DashboardMonth, CountsSumsAndRateOfTheMonth) {
    const QDateTime now = at(kIstanbul, 2025, 6, 20, 9);
    const QList<Quote> quotes = {
        quote("a", at(kIstanbul, 2025, 6, 2), 10000, S::accepted),
        quote("b", at(kIstanbul, 2025, 6, 3), 2500, S::draft),
        quote("c", at(kIstanbul, 2025, 6, 4), 4000, S::sent),
        quote("d", at(kIstanbul, 2025, 6, 5), 1500, S::viewed),
        quote("e", at(kIstanbul, 2025, 6, 6), 700, S::rejected),
        quote("f", at(kIstanbul, 2025, 6, 7), 800, S::expired),
        quote("g", at(kIstanbul, 2025, 6, 8), 900, S::cancelled),
        // Another currency counts, but is not added to a TRY sum.
        quote("h", at(kIstanbul, 2025, 6, 9), 99999, S::accepted, "EUR"),
        quote("old", at(kIstanbul, 2025, 4, 9), 5000, S::accepted),
    };
    const MonthFigures f = computeMonthFigures(quotes, kListLimit, "TRY", now, kIstanbul);
    EXPECT_EQ(f.monthQuotes.size(), 8);
    EXPECT_EQ(f.acceptedCount, 2);
    EXPECT_EQ(f.pendingCount, 3);
    EXPECT_EQ(f.volumeMinor, 10000 + 2500 + 4000 + 1500 + 700 + 800 + 900);
    EXPECT_EQ(f.acceptedMinor, 10000);
    EXPECT_EQ(f.pendingMinor, 2500 + 4000 + 1500);
    EXPECT_EQ(f.acceptanceRate, 25);
    EXPECT_EQ(f.currency, "TRY");

    // Shown in EUR, only the EUR quote is added, to every sum it belongs to.
    const MonthFigures eur = computeMonthFigures(quotes, kListLimit, "EUR", now, kIstanbul);
    EXPECT_EQ(eur.volumeMinor, 99999);
    EXPECT_EQ(eur.acceptedMinor, 99999);
    EXPECT_EQ(eur.pendingMinor, 0);
    EXPECT_EQ(eur.acceptedCount, 2);

    // A month with one draft only: one pending quote, its total pending.
    const MonthFigures draft = computeMonthFigures(
        {quote("x", at(kIstanbul, 2025, 6, 1), 1234, S::draft)}, kListLimit, "TRY", now, kIstanbul);
    EXPECT_EQ(draft.pendingCount, 1);
    EXPECT_EQ(draft.pendingMinor, 1234);
    EXPECT_EQ(draft.acceptanceRate, 0);

    // Without an organisation the sums are in US dollars.
    Organization organization;
    organization.currency = QStringLiteral("EUR");
    EXPECT_EQ(dashboardCurrency(organization), "EUR");
    EXPECT_EQ(dashboardCurrency(std::nullopt), "USD");

    // No quote at all: zeros.
    const MonthFigures none = computeMonthFigures({}, kListLimit, "TRY", now, kIstanbul);
    EXPECT_EQ(none.monthQuotes.size(), 0);
    EXPECT_EQ(none.volumeMinor, 0);
    EXPECT_EQ(none.acceptanceRate, 0);
    EXPECT_EQ(none.expiringSoonCount, 0);
    EXPECT_FALSE(none.trendTenths.has_value());
}

TEST(DashboardMonth, TheAcceptanceRateRoundsHalvesUp) {
    const struct {
        int accepted, total, rate;
    } cases[] = {{1, 8, 13}, {2, 3, 67}, {0, 5, 0},   {0, 0, 0},   {1, 3, 33},
                 {1, 2, 50}, {3, 8, 38}, {5, 5, 100}, {1, 200, 1}, {1, 201, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(acceptanceRate(c.accepted, c.total), c.rate) << c.accepted << "/" << c.total;
}

// Days left are whole days of elapsed time, cut toward zero; the zone and
// its clock changes play no part.
TEST(DashboardMonth, DaysLeftAndWhatExpiresSoon) {
    const struct {
        const char* name;
        QDateTime now;
        qint64 offsetMinutes;
        qint64 days;
        bool soon;
    } cases[] = {
        {"ended 10 h ago", at(kIstanbul, 2025, 6, 20, 9), -10 * 60, 0, true},
        {"ended 25 h ago", at(kIstanbul, 2025, 6, 20, 9), -25 * 60, -1, false},
        {"ends now", at(kIstanbul, 2025, 6, 20, 9), 0, 0, true},
        {"one day", at(kIstanbul, 2025, 6, 20, 9), 24 * 60, 1, true},
        {"14 d 23 h", at(kIstanbul, 2025, 6, 20, 9), (14 * 24 + 23) * 60, 14, true},
        {"15 d", at(kIstanbul, 2025, 6, 20, 9), 15 * 24 * 60, 15, false},
        // Over Berlin's spring change: the same clock time 14 days on is
        // 14 days less one hour away.
        {"Berlin, across spring", at(kBerlin, 2025, 3, 25, 10), 14 * 24 * 60 - 60, 13, true},
        {"Berlin, across autumn", at(kBerlin, 2025, 10, 20, 10), 15 * 24 * 60 + 60, 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quote q = quote("q", c.now.addDays(-3), 100);
        q.validUntil = c.now.addSecs(c.offsetMinutes * 60);
        EXPECT_EQ(daysLeft(q, c.now), c.days);
        EXPECT_EQ(expiresSoon(q, c.now), c.soon);
    }
    // The same wall clock times in Berlin across the spring change.
    Quote spring = quote("s", at(kBerlin, 2025, 3, 1), 100);
    spring.validUntil = at(kBerlin, 2025, 4, 8, 10);
    EXPECT_EQ(daysLeft(spring, at(kBerlin, 2025, 3, 25, 10)), 13);
}

TEST(DashboardMonth, TheExpiringCountTakesEveryQuoteAndTheSectionOnlyOpenOnes) {
    const QDateTime now = at(kIstanbul, 2025, 6, 20, 9);
    auto expiring = [&](const char* id, qint64 hours, S status, QDateTime issued = {}) {
        return quote(id, issued.isValid() ? issued : at(kIstanbul, 2025, 6, 1), 100, status, "TRY",
                     now.addSecs(hours * 3600));
    };
    const QList<Quote> quotes = {
        expiring("accepted", 72, S::accepted),
        expiring("d1", 48, S::draft),
        expiring("rejected", 72, S::rejected),
        expiring("far", 24 * 20, S::draft),
        expiring("expired", -5, S::expired),
        expiring("cancelled", 100, S::cancelled),
        // From an earlier month, still counted and listed.
        expiring("old", 200, S::sent, at(kIstanbul, 2025, 3, 1)),
        expiring("gone", -30, S::draft),
    };
    const MonthFigures f = computeMonthFigures(quotes, kListLimit, "TRY", now, kIstanbul);
    EXPECT_EQ(f.expiringSoonCount, 6);
    // In list order, the first three open ones.
    EXPECT_EQ(ids(upcomingExpirations(quotes, now)), (QStringList{"d1", "expired", "cancelled"}));
    EXPECT_EQ(ids(upcomingExpirations(quotes.mid(4), now)),
              (QStringList{"expired", "cancelled", "old"}));
    EXPECT_TRUE(upcomingExpirations({expiring("a", 10, S::accepted)}, now).isEmpty());
}

TEST(DashboardMonth, RecentQuotesAreTheFirstFiveOfTheList) {
    QList<Quote> quotes;
    for (int i = 0; i < 7; ++i)
        quotes << quote(QString::number(i), at(kIstanbul, 2025, 6, 20 - i), 100);
    EXPECT_EQ(ids(recentQuotes(quotes)), (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(ids(recentQuotes(quotes.mid(0, 2))), (QStringList{"0", "1"}));
    EXPECT_TRUE(recentQuotes({}).isEmpty());
}

// The trend compares this month's volume with last month's, both in the
// shown currency, from the same list.
TEST(DashboardTrend, TheChangeFromLastMonthInTenthsOfAPercent) {
    const struct {
        qint64 current, previous;
        std::optional<qint64> tenths;
    } cases[] = {{1184, 1000, 184},  {500, 1000, -500},      {1000, 1000, 0},     {0, 1000, -1000},
                 {3000, 1000, 2000}, {1, 3, -667},           {10005, 10000, 1},   {9995, 10000, -1},
                 {10004, 10000, 0},  {500, 0, std::nullopt}, {0, 0, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(changeTenths(c.current, c.previous), c.tenths) << c.current << " " << c.previous;

    const QDateTime now = at(kBerlin, 2025, 4, 15);
    const QList<Quote> quotes = {
        quote("april", at(kBerlin, 2025, 4, 1, 0, 30), 1184),
        quote("march", at(kBerlin, 2025, 3, 31, 23, 30), 1000),
        quote("march-eur", at(kBerlin, 2025, 3, 10), 5000, S::draft, "EUR"),
        quote("february", at(kBerlin, 2025, 2, 10), 9000),
    };
    EXPECT_EQ(computeMonthFigures(quotes, kListLimit, "TRY", now, kBerlin).trendTenths, 184);
    // In EUR: no EUR volume this month, 5000 last month.
    EXPECT_EQ(computeMonthFigures(quotes, kListLimit, "EUR", now, kBerlin).trendTenths, -1000);
    // Last month without volume: no trend.
    EXPECT_FALSE(
        computeMonthFigures(quotes.mid(0, 1), kListLimit, "TRY", now, kBerlin).trendTenths);
    // January compares with December of the year before.
    const QList<Quote> turn = {quote("jan", at(kIstanbul, 2025, 1, 5), 1500),
                               quote("dec", at(kIstanbul, 2024, 12, 28), 1000)};
    EXPECT_EQ(computeMonthFigures(turn, kListLimit, "TRY", at(kIstanbul, 2025, 1, 20), kIstanbul)
                  .trendTenths,
              500);
}

namespace {

// `count` quotes of 100.00 issued in the given month in Istanbul, at 09:00
// on its first days.
QList<Quote> issuedIn(const char* prefix, int year, int month, int count) {
    QList<Quote> out;
    for (int i = 0; i < count; ++i)
        out << quote(prefix + QString::number(i), at(kIstanbul, year, month, 1 + i % 28, 9), 10000);
    return out;
}

// What the store hands the dashboard: the newest kListLimit quotes by issue
// date, newest first.
QList<Quote> asListed(QList<Quote> quotes) {
    std::stable_sort(quotes.begin(), quotes.end(),
                     [](const Quote& a, const Quote& b) { return a.issueDate > b.issueDate; });
    return quotes.mid(0, kListLimit);
}

}  // namespace

// The list holds only the newest quotes. A change worked out from part of
// last month is a figure that was never there, so the trend needs all of
// last month in the list: the list is not full, or it reaches back before
// last month began (on the local calendar).
TEST(DashboardTrend, OnlyWhenTheListHoldsAllOfLastMonth) {
    const QDateTime now = at(kIstanbul, 2025, 6, 20, 10);
    const QList<Quote> june = issuedIn("jun", 2025, 6, 20);
    const QList<Quote> may29 = issuedIn("may", 2025, 5, 29);
    const auto oldest = [](const QDateTime& issued) {
        return QList<Quote>{quote("oldest", issued, 10000)};
    };
    // 20 quotes in June against 29 in May: -31.0 %.
    const std::optional<qint64> juneOnMay = -310;
    const struct {
        const char* name;
        QList<Quote> stored;
        std::optional<qint64> tenths;
        qsizetype monthCount = 20;
    } cases[] = {
        // 20 in June and 60 in May: the newest 50 hold 30 of May's, which
        // would say -33.3 % where the change is -66.7 %.
        {"a full list that starts inside last month", june + issuedIn("may", 2025, 5, 60),
         std::nullopt},
        {"a list that is not full", june + may29, juneOnMay},
        {"a full list that reaches into the month before",
         june + may29 + oldest(at(kIstanbul, 2025, 4, 30, 23, 59)), juneOnMay},
        {"a full list whose oldest quote is last month's", june + may29 + issuedIn("m", 2025, 5, 1),
         std::nullopt},
        // Others issued at the same instant may have been cut off with it.
        {"a full list whose oldest quote opens last month",
         june + may29 + oldest(at(kIstanbul, 2025, 5, 1, 0, 0)), std::nullopt},
        // 22:30 UTC on 30 April is already 1 May in Istanbul; 20:30 is not.
        {"the zone decides where last month begins",
         june + may29 + oldest(QDateTime(QDate(2025, 4, 30), QTime(22, 30), QTimeZone::utc())),
         std::nullopt},
        {"an instant before last month in the zone",
         june + may29 + oldest(QDateTime(QDate(2025, 4, 30), QTime(20, 30), QTimeZone::utc())),
         juneOnMay},
        {"a full list of this month only", issuedIn("jun", 2025, 6, kListLimit), std::nullopt,
         kListLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Quote> listed = asListed(c.stored);
        const MonthFigures figures = computeMonthFigures(listed, kListLimit, "TRY", now, kIstanbul);
        EXPECT_EQ(figures.trendTenths, c.tenths);
        // The month's own figures are those of the list, whatever the trend.
        EXPECT_EQ(figures.monthQuotes.size(), c.monthCount);
    }
}

TEST(DashboardTrend, ItsTextInEachLanguage) {
    const AppLocalizationsTr tr;
    const AppLocalizationsEn en;
    const AppLocalizationsDe de;
    EXPECT_EQ(trendText(tr, 184, "tr"), "Geçen aya göre +%18,4");
    EXPECT_EQ(trendText(en, 184, "en"), "+18.4% from last month");
    EXPECT_EQ(trendText(de, 184, "de"), "+18,4 % zum Vormonat");
    EXPECT_EQ(trendText(en, -500, "en"), "-50.0% from last month");
    EXPECT_EQ(trendText(tr, -5, "tr"), "Geçen aya göre -%0,5");
    EXPECT_EQ(trendText(de, 0, "de"), "+0,0 % zum Vormonat");
    EXPECT_EQ(trendText(en, 123456, "en"), "+12,345.6% from last month");
}

TEST(DashboardTexts, TheStatusSentenceAndTheRateTexts) {
    const AppLocalizationsEn en;
    const AppLocalizationsTr tr;
    const QDateTime now = at(kIstanbul, 2025, 6, 20);
    const auto figures = [&](const QList<Quote>& quotes) {
        return computeMonthFigures(quotes, kListLimit, "TRY", now, kIstanbul);
    };
    const QList<Quote> threePending = {quote("a", now, 1, S::draft), quote("b", now, 1, S::sent),
                                       quote("c", now, 1, S::viewed),
                                       quote("d", now, 1, S::accepted)};
    EXPECT_EQ(statusSentence(en, figures(threePending)),
              "3 of your quotes are waiting for a customer response.");
    EXPECT_EQ(statusSentence(tr, figures(threePending)),
              "3 teklifiniz müşterilerinizden yanıt bekliyor.");
    EXPECT_EQ(statusSentence(en, figures({quote("a", now, 1, S::accepted)})),
              "Great! You have no quotes waiting for a response.");
    EXPECT_EQ(statusSentence(en, figures({quote("old", now.addMonths(-2), 1)})),
              "You're ready to create your first quote.");
    EXPECT_EQ(rateTileText(67), "%67");
    EXPECT_EQ(rateInsightText(67), "67%");
    EXPECT_EQ(rateTileText(0), "%0");
}

TEST(DashboardTexts, TheDateLabelIsDayMonthAndWeekdayOnTheLocalCalendar) {
    // 23:30 UTC on Sunday 13 April 2025 is already Monday the 14th in both zones.
    const QDateTime instant(QDate(2025, 4, 13), QTime(23, 30), QTimeZone::utc());
    EXPECT_EQ(dashboardDateLabel(instant, kBerlin, "en"), "14 April Monday");
    EXPECT_EQ(dashboardDateLabel(instant, kIstanbul, "tr"), "14 Nisan Pazartesi");
    EXPECT_EQ(dashboardDateLabel(instant, kBerlin, "de"), "14 April Montag");
    EXPECT_EQ(dashboardDateLabel(instant, QTimeZone::utc(), "en"), "13 April Sunday");
}
