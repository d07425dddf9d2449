/*
 * Measures how long the event loop stalls while some work runs, by noting the time between ticks
 * of a short timer.
 */
#include "tests/support/event_loop_gap.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace dorvane::test {

qint64 longestEventLoopGapMs(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worst = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    ticker.start();
    work();
    ticker.stop();
    // The stretch after the last tick counts too: ticks at 1, 2 and 50 ms with the work ending at
    // 120 ms give 70. Work that never turns the loop yields its whole duration.
    return std::max(worst, clock.elapsed() - last);
}

}  // namespace dorvane::test
