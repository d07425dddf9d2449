#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include "app/core/domain/quote.h"

namespace dorvane::app {

// The performance card's ranges, by their stored value.
enum class PerformanceRange { days7 = 0, days30 = 1, months6 = 2 };

// One point of the two curves, each a fraction of the chart's height: the
// quote volume and the accepted volume of one bucket. A bucket that the
// list may hold only part of is not known and not drawn: a sum of part of
// it would pass for its volume.
struct ChartPoint {
    double volume = 0;
    double accepted = 0;
    bool known = true;
    bool operator==(const ChartPoint&) const = default;
};

inline constexpr int kChartBuckets = 7;
inline constexpr double kVolumeLow = 0.08;
inline constexpr double kVolumeHigh = 0.94;
inline constexpr double kAcceptedLow = 0.05;
inline constexpr double kAcceptedHigh = 0.82;

// Where the range starts: 7 or 30 days, or 6 calendar months, before now
// on the calendar of `zone`.
QDateTime rangeStart(PerformanceRange range, const QDateTime& now, const QTimeZone& zone);

// The range from its start to now cut into seven equal buckets; each
// bucket sums the totals of the quotes in `currency` issued in it, and
// those of its accepted quotes. Both curves share one scale, the largest
// known bucket of the volume at the top of its band; with nothing to draw
// both lie flat at the bottom of their bands. `quotes` is the newest
// `listLimit` quotes: when the list is full, a bucket that starts before
// its oldest quote (or with it) is not known.
QList<ChartPoint> performanceSeries(const QList<Quote>& quotes, int listLimit,
                                    PerformanceRange range, const QString& currency,
                                    const QDateTime& now, const QTimeZone& zone);

}  // namespace dorvane::app
