#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "app/core/services/one_shot_timer.h"
#include "tests/support/test_support.h"

using namespace dorvane;

TEST(OneShotTimerTest, FiresOnceAfterItsDelayAndNeverOnceCancelled) {
    int fired = 0;
    app::startEventLoopTimer(std::chrono::milliseconds(5), [&] { ++fired; });
    ASSERT_TRUE(test::waitUntil([&] { return fired == 1; }));

    // Cancelled before the event loop turned: a timer only marked for
    // deletion would still fire here, where deferred deletions wait.
    int cancelledFired = 0;
    const std::function<void()> cancel =
        app::startEventLoopTimer(std::chrono::milliseconds(0), [&] { ++cancelledFired; });
    cancel();
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 50) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_EQ(cancelledFired, 0);
    EXPECT_EQ(fired, 1);
    // Cancelling after it fired does nothing.
    cancel();
}
