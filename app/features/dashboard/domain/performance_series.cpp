/*
 * Turns a quote list into the points of the performance chart. performanceSeries takes the start
 * from rangeStart, sums the matching quotes into buckets by issue date and then asks for each
 * bucket whether the list covers it. Scaling comes last, because the common scale needs every sum
 * and every known flag first.
 */
#include "app/features/dashboard/domain/performance_series.h"

#include <algorithm>
#include <array>

#include "app/features/dashboard/domain/dashboard_figures.h"

namespace dorvane::app {

QDateTime rangeStart(PerformanceRange range, const QDateTime& now, const QTimeZone& zone) {
    const QDateTime local = now.toTimeZone(zone);
    switch (range) {
        case PerformanceRange::days7:
            return local.addDays(-7);
        case PerformanceRange::days30:
            return local.addDays(-30);
        case PerformanceRange::months6:
            break;
    }
    return local.addMonths(-6);
}

QList<ChartPoint> performanceSeries(const QList<Quote>& quotes, int listLimit,
                                    PerformanceRange range, const QString& currency,
                                    const QDateTime& now, const QTimeZone& zone) {
    const QDateTime start = rangeStart(range, now, zone);
    const qint64 span = start.msecsTo(now);
    std::array<qint64, kChartBuckets> volume{};
    std::array<qint64, kChartBuckets> accepted{};
    for (const Quote& quote : quotes) {
        if (quote.currency != currency || span <= 0)
            continue;
        const qint64 offset = start.msecsTo(quote.issueDate);
        // Both ends of the range count. With a span of 700, offset 99 falls in bucket 0 and 100 in
        // bucket 1; 700 would give 7, which the minimum below brings back to 6.
        if (offset < 0 || offset > span)
            continue;
        // The end of the range belongs to the last bucket.
        const auto bucket = static_cast<size_t>(std::min<qint64>(
            kChartBuckets - 1, static_cast<__int128>(offset) * kChartBuckets / span));
        volume[bucket] += quote.totals.totalMinor;
        if (quote.status == QuoteStatus::accepted)
            accepted[bucket] += quote.totals.totalMinor;
    }
    std::array<bool, kChartBuckets> known{};
    qint64 largest = 0;
    for (int i = 0; i < kChartBuckets; ++i) {
        // The first instant that falls in bucket i by the rule above.
        const qint64 first = span > 0 ? (i * span + kChartBuckets - 1) / kChartBuckets : 0;
        // The start is rounded up to agree with the rounding down above: with a span of 100,
        // bucket 1 starts at 15, since 14 * 7 / 100 still gives 0.
        known[i] = holdsEveryQuoteFrom(quotes, listLimit, start.addMSecs(first));
        // A partial sum must not set the scale for the buckets that are drawn.
        if (known[i])
            largest = std::max(largest, volume[i]);
    }
    QList<ChartPoint> points;
    for (int i = 0; i < kChartBuckets; ++i) {
        ChartPoint point{kVolumeLow, kAcceptedLow, known[i]};
        // Also keeps the divisions below from dividing by zero.
        if (known[i] && largest > 0) {
            // With a largest volume of 200, a volume of 100 gives 0.08 + 0.86 * 0.5 = 0.51.
            const double v = static_cast<double>(volume[i]) / static_cast<double>(largest);
            const double a = static_cast<double>(accepted[i]) / static_cast<double>(largest);
            point.volume =
                std::clamp(kVolumeLow + (kVolumeHigh - kVolumeLow) * v, kVolumeLow, kVolumeHigh);
            point.accepted = std::clamp(kAcceptedLow + (kAcceptedHigh - kAcceptedLow) * a,
                                        kAcceptedLow, kAcceptedHigh);
        }
        points << point;
    }
    return points;
}

}  // namespace dorvane::app
