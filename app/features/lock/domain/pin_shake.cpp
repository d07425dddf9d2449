/*
 * Turns the progress of the shake into a sideways offset: the progress is eased first, then
 * located in a row of weighted segments and interpolated linearly within the one it falls in.
 */
#include "app/features/lock/domain/pin_shake.h"

#include <QEasingCurve>
#include <QPointF>
#include <QtGlobal>
#include <array>

namespace dorvane::app {

namespace {

struct Segment {
    double from;
    double to;
    int weight;
};

constexpr std::array<Segment, 5> kSegments{{
    {0, -12, 1},
    {-12, 12, 2},
    {12, -8, 2},
    {-8, 8, 2},
    {8, 0, 1},
}};

const QEasingCurve& easeInOut() {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve;
}

}  // namespace

double PinShake::offsetAt(double progress) {
    const double t = easeInOut().valueForProgress(qBound(0.0, progress, 1.0));
    int total = 0;
    for (const Segment& s : kSegments)
        total += s.weight;
    // The weights add up to 8, so the segments end at 0.125, 0.375, 0.625, 0.875 and 1. Progress
    // 0.5 eases to 0.5, halfway through the third, and gives 12 - 20 * 0.5 = 2.
    double start = 0;
    for (const Segment& s : kSegments) {
        const double end = start + double(s.weight) / total;
        // The last segment also takes a value that rounding leaves just past its end.
        if (t <= end || &s == &kSegments.back()) {
            const double local = end > start ? qBound(0.0, (t - start) / (end - start), 1.0) : 1.0;
            return s.from + (s.to - s.from) * local;
        }
        start = end;
    }
    return 0;
}

}  // namespace dorvane::app
