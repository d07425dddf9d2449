/*
 * Checks a time limit placed around a coroutine, and a function run on another thread, with
 * results and exceptions carried back to the awaiting test. Two small coroutines that sleep on the
 * event loop play the tasks that answer or fail after a delay.
 */
#include <gtest/gtest.h>

#include <qcorotimer.h>
#include <QCoreApplication>
#include <QThread>
#include <stdexcept>

#include "platform/async/background.h"
#include "platform/async/with_timeout.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace std::chrono_literals;

namespace {

QCoro::Task<int> answerAfter(std::chrono::milliseconds delay, int value) {
    co_await QCoro::sleepFor(delay);
    co_return value;
}

QCoro::Task<int> failAfter(std::chrono::milliseconds delay) {
    // Suspends before throwing, so the error arises on a later turn of the loop, while the limit
    // is already running.
    co_await QCoro::sleepFor(delay);
    throw std::logic_error("broken");
}

}  // namespace

TEST(WithTimeout, PassesOnAResultOrAFailureThatComesInTime) {
    EXPECT_EQ(test::await(platform::withTimeout(answerAfter(10ms, 42), 1000ms)), 42);
    EXPECT_THROW(test::await(platform::withTimeout(failAfter(10ms), 1000ms)), std::logic_error);
}

TEST(WithTimeout, GivesUpAtTheLimitWhileTheTaskRunsOn) {
    // The time-out is raised at all only when it came before the answer.
    QElapsedTimer clock;
    // Started before the task, so waiting for 450 ms on this clock leaves about 50 ms beyond the
    // task's own 400 ms.
    clock.start();
    try {
        test::await(platform::withTimeout(answerAfter(400ms, 1), 50ms));
        FAIL() << "no time-out";
    } catch (const platform::TimeoutException& e) {
        EXPECT_EQ(e.limit(), 50ms);
    }
    // The abandoned task finishes later without touching anything gone.
    test::waitUntil([&]() { return clock.elapsed() > 450; });
}

TEST(RunInBackground, RunsOffTheCallingThreadAndCarriesAnyException) {
    QThread* caller = QThread::currentThread();
    QThread* worker =
        test::await(platform::runInBackground([]() { return QThread::currentThread(); }));
    // The worker pointer is compared but not dereferenced, as its thread may be gone by now.
    EXPECT_NE(worker, caller);

    // Not derived from std::exception, so a helper that caught only that type would lose it.
    struct PlainError {
        int code;
    };
    try {
        test::await(platform::runInBackground([]() -> int { throw PlainError{7}; }));
        FAIL() << "no exception";
    } catch (const PlainError& e) {
        EXPECT_EQ(e.code, 7);
    }
}
