#include <gtest/gtest.h>

#include "app/features/dashboard/domain/performance_series.h"
#include "tests/app/features/dashboard/dashboard_fixture.h"

using namespace dorvane;
using namespace dorvane::app;
using test::at;
using test::kBerlin;
using test::kIstanbul;
using test::kListLimit;
using test::quote;
using R = PerformanceRange;
using S = QuoteStatus;

namespace {

QList<ChartPoint> flat() {
    return QList<ChartPoint>(kChartBuckets, ChartPoint{kVolumeLow, kAcceptedLow});
}

void expectPoints(const QList<ChartPoint>& actual, const QList<ChartPoint>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].volume, expected[i].volume, 1e-9) << "bucket " << i;
        EXPECT_NEAR(actual[i].accepted, expected[i].accepted, 1e-9) << "bucket " << i;
    }
}

// The band value of `part` of the largest bucket.
double volumeAt(double part) {
    return kVolumeLow + (kVolumeHigh - kVolumeLow) * part;
}
double acceptedAt(double part) {
    return kAcceptedLow + (kAcceptedHigh - kAcceptedLow) * part;
}

}  // namespace

TEST(DashboardChart, NoQuotesLieFlatAtTheBottomOfBothBandsInEveryRange) {
    const QDateTime now = at(kIstanbul, 2025, 6, 20, 12);
    for (R range : {R::days7, R::days30, R::months6})
        expectPoints(performanceSeries({}, kListLimit, range, "TRY", now, kIstanbul), flat());
    // Quotes that fall outside the range, in the future or in another
    // currency draw nothing either.
    const QList<Quote> outside = {quote("old", now.addDays(-8), 500),
                                  quote("later", now.addSecs(3600), 500),
                                  quote("eur", now.addDays(-1), 500, S::accepted, "EUR")};
    expectPoints(performanceSeries(outside, kListLimit, R::days7, "TRY", now, kIstanbul), flat());
}

// Seven equal buckets from the range's start to now; each curve takes its
// band from the bottom to the largest volume bucket.
TEST(DashboardChart, SevenBucketsOfVolumeAndAcceptedVolume) {
    const QDateTime now = at(kIstanbul, 2025, 6, 20, 12);
    // 7 days: one bucket a day.
    const QList<Quote> quotes = {
        quote("a", now.addDays(-7).addSecs(60), 400, S::accepted),  // bucket 0
        quote("b", now.addDays(-4).addSecs(-60), 200, S::draft),    // bucket 2
        quote("c", now.addDays(-4).addSecs(60), 800, S::accepted),  // bucket 3
        quote("d", now.addDays(-4).addSecs(120), 200, S::sent),     // bucket 3
        quote("e", now, 500, S::rejected),                          // the end: bucket 6
        quote("f", now.addDays(-1), 250, S::accepted, "EUR"),       // not TRY
    };
    expectPoints(performanceSeries(quotes, kListLimit, R::days7, "TRY", now, kIstanbul),
                 {{volumeAt(0.4), acceptedAt(0.4)},
                  {kVolumeLow, kAcceptedLow},
                  {volumeAt(0.2), kAcceptedLow},
                  {kVolumeHigh, acceptedAt(0.8)},
                  {kVolumeLow, kAcceptedLow},
                  {kVolumeLow, kAcceptedLow},
                  {volumeAt(0.5), kAcceptedLow}});

    // The same quotes over 30 days fall into the last two buckets (about
    // 4.3 days each), so the curves change while the quotes stay.
    const double largest = 200 + 800 + 200 + 500;
    const QList<ChartPoint> month =
        performanceSeries(quotes, kListLimit, R::days30, "TRY", now, kIstanbul);
    expectPoints(month, {{kVolumeLow, kAcceptedLow},
                         {kVolumeLow, kAcceptedLow},
                         {kVolumeLow, kAcceptedLow},
                         {kVolumeLow, kAcceptedLow},
                         {kVolumeLow, kAcceptedLow},
                         {volumeAt(400 / largest), acceptedAt(400 / largest)},
                         {kVolumeHigh, acceptedAt(800 / largest)}});
    // The EUR quote alone, in EUR.
    const QList<ChartPoint> eur =
        performanceSeries(quotes, kListLimit, R::days7, "EUR", now, kIstanbul);
    EXPECT_NEAR(eur[6].volume, kVolumeHigh, 1e-9);
    EXPECT_NEAR(eur[6].accepted, kAcceptedHigh, 1e-9);
}

// Six months reach back to the same local time six calendar months ago;
// in Berlin that span holds the spring clock change.
TEST(DashboardChart, SixMonthsStartOnTheLocalCalendar) {
    const QDateTime now = at(kBerlin, 2025, 7, 31, 12);
    EXPECT_EQ(rangeStart(R::months6, now, kBerlin), at(kBerlin, 2025, 1, 31, 12));
    EXPECT_EQ(rangeStart(R::days7, now, kBerlin), at(kBerlin, 2025, 7, 24, 12));
    EXPECT_EQ(rangeStart(R::days30, at(kBerlin, 2025, 4, 10, 12), kBerlin),
              at(kBerlin, 2025, 3, 11, 12));
    const QList<Quote> quotes = {quote("january", at(kBerlin, 2025, 1, 31, 12, 30), 700),
                                 quote("before", at(kBerlin, 2025, 1, 31, 11, 30), 900),
                                 quote("july", at(kBerlin, 2025, 7, 30), 350, S::accepted)};
    const QList<ChartPoint> points =
        performanceSeries(quotes, kListLimit, R::months6, "TRY", now, kBerlin);
    EXPECT_NEAR(points[0].volume, kVolumeHigh, 1e-9);
    EXPECT_NEAR(points[6].volume, volumeAt(0.5), 1e-9);
    EXPECT_NEAR(points[6].accepted, acceptedAt(0.5), 1e-9);
    for (int i = 1; i < 6; ++i)
        EXPECT_NEAR(points[i].volume, kVolumeLow, 1e-9);
}

TEST(DashboardChart, EveryPointStaysInsideItsBand) {
    const QDateTime now = at(kIstanbul, 2025, 6, 20, 12);
    // A negative total (a stored oddity) must not push a curve out of the chart.
    const QList<Quote> quotes = {quote("neg", now.addDays(-1), -900, S::accepted),
                                 quote("pos", now.addDays(-3), 100, S::accepted)};
    for (const ChartPoint& p :
         performanceSeries(quotes, kListLimit, R::days7, "TRY", now, kIstanbul)) {
        EXPECT_GE(p.volume, kVolumeLow);
        EXPECT_LE(p.volume, kVolumeHigh);
        EXPECT_GE(p.accepted, kAcceptedLow);
        EXPECT_LE(p.accepted, kAcceptedHigh);
    }
}

// A full list is only the newest quotes: a bucket that begins before its
// oldest quote (or at that very instant, where others may have been cut
// off) may hold more than the list shows. Such a bucket is not known and
// not drawn, and the scale comes from the known ones; a list that is not
// full knows every bucket.
TEST(DashboardChart, OnlyBucketsTheListHoldsWhollyAreKnown) {
    const QDateTime now = at(kIstanbul, 2025, 6, 20, 12);
    const QDateTime start = now.addDays(-7);  // 7 days: a bucket a day
    // 24 accepted quotes of 100 on day 5 and 25 drafts on day 6: 49 quotes.
    QList<Quote> recent;
    for (int i = 0; i < 25; ++i)
        recent << quote(QStringLiteral("d6-%1").arg(i), start.addDays(6).addSecs(60 * (i + 1)),
                        100);
    for (int i = 0; i < 24; ++i) {
        recent << quote(QStringLiteral("d5-%1").arg(i), start.addDays(5).addSecs(60 * (i + 1)), 100,
                        S::accepted);
    }
    const auto withOldest = [&](const QDateTime& issued) {
        return recent + QList<Quote>{quote("oldest", issued, 5000)};
    };
    const ChartPoint unknown{kVolumeLow, kAcceptedLow, false};
    const ChartPoint fifth{volumeAt(24.0 / 25), acceptedAt(24.0 / 25)};
    const ChartPoint sixth{kVolumeHigh, kAcceptedLow};
    const ChartPoint empty{kVolumeLow, kAcceptedLow};
    const struct {
        const char* name;
        QList<Quote> quotes;
        QList<ChartPoint> points;
    } cases[] = {
        // The list's oldest quote is an hour into day 4: days 0 to 4 may
        // hold more than it shows (its 50.00 does not set the scale).
        {"full, from an hour into day 4",
         withOldest(start.addDays(4).addSecs(3600)),
         {unknown, unknown, unknown, unknown, unknown, fifth, sixth}},
        {"full, from the first instant of day 4",
         withOldest(start.addDays(4)),
         {unknown, unknown, unknown, unknown, unknown, fifth, sixth}},
        {"full, from the last instant of day 3",
         withOldest(start.addDays(4).addMSecs(-1)),
         {unknown, unknown, unknown, unknown, ChartPoint{volumeAt(0), kAcceptedLow}, fifth, sixth}},
        {"full, from before the range",
         withOldest(start.addSecs(-1)),
         {empty, empty, empty, empty, empty, fifth, sixth}},
        {"not full", recent, {empty, empty, empty, empty, empty, fifth, sixth}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ChartPoint> points =
            performanceSeries(c.quotes, kListLimit, R::days7, "TRY", now, kIstanbul);
        expectPoints(points, c.points);
        for (qsizetype i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].known, c.points[i].known) << "bucket " << i;
    }

    // Six months make buckets of 26 days: a full list of the last four
    // days knows none of them, one that reaches back to 1 May (the last
    // bucket starts on 25 May) knows the last.
    for (const ChartPoint& point : performanceSeries(withOldest(start.addDays(4)), kListLimit,
                                                     R::months6, "TRY", now, kIstanbul))
        EXPECT_FALSE(point.known);
    const QList<ChartPoint> halfYear = performanceSeries(
        withOldest(at(kIstanbul, 2025, 5, 1)), kListLimit, R::months6, "TRY", now, kIstanbul);
    for (int i = 0; i < kChartBuckets; ++i)
        EXPECT_EQ(halfYear[i].known, i == 6) << "bucket " << i;
    EXPECT_NEAR(halfYear[6].volume, kVolumeHigh, 1e-9);
}
