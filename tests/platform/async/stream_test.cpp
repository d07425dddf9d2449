/*
 * Checks streams that deliver values to listeners, the operators on them, and the future a
 * completer resolves. Recorder logs what a listener receives; Source wraps a controller in a
 * stream that counts its live subscriptions, which shows whether a cancel reached the far end. A
 * value added to a controller reaches present listeners inside add(), while a single-value stream
 * and a replayed value are awaited on the loop. Recorders and sources are declared before the
 * subscription, because the callbacks point back to them.
 */
#include <gtest/gtest.h>

#include <qcorotask.h>

#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using platform::Stream;
using platform::StreamController;
using platform::StreamSink;
using platform::Subscription;

namespace {

struct Recorder {
    std::vector<int> values;
    std::vector<QString> errors;
    bool done = false;

    // The callbacks capture this, so the recorder must stay where it is while the subscription is
    // live.
    Subscription listen(const Stream<int>& stream) {
        return stream.listen([this](const int& v) { values.push_back(v); },
                             [this](std::exception_ptr e) {
                                 // An exception_ptr can be read only by rethrowing it. The text is
                                 // kept so that tests can compare it.
                                 try {
                                     std::rethrow_exception(e);
                                 } catch (const std::exception& ex) {
                                     errors.push_back(QString::fromUtf8(ex.what()));
                                 }
                             },
                             [this] { done = true; });
    }
};

// A stream whose values are pushed by the test, counting live subscriptions.
struct Source {
    StreamController<int> controller;
    int live = 0;
    Stream<int> stream() {
        // The setup counts one subscription and forwards the controller's values into the sink;
        // the teardown it returns undoes both.
        return Stream<int>([this](StreamSink<int> sink) -> Stream<int>::Teardown {
            ++live;
            // Shared ownership lets the teardown lambda keep the inner subscription and still be
            // copyable.
            auto inner = std::make_shared<Subscription>(
                controller.stream().listen([sink](const int& v) { sink.add(v); }));
            return [this, inner] {
                --live;
                inner->cancel();
            };
        });
    }
};

}  // namespace

TEST(StreamTest, ValueArrivesOnTheNextTurnThenEnds) {
    Recorder r;
    auto sub = r.listen(Stream<int>::value(7));
    EXPECT_TRUE(r.values.empty());
    ASSERT_TRUE(test::waitUntil([&] { return r.done; }));
    EXPECT_EQ(r.values, std::vector<int>{7});
}

TEST(StreamTest, CancellingStopsDeliveryAndRunsTheTeardown) {
    Source source;
    Recorder r;
    {
        auto sub = r.listen(source.stream());
        EXPECT_EQ(source.live, 1);
        source.controller.add(1);
        // The teardown runs inside cancel(), with no turn of the loop in between, so the 2 added
        // next has no way to the recorder.
        sub.cancel();
        EXPECT_EQ(source.live, 0);
        source.controller.add(2);
    }
    EXPECT_EQ(r.values, std::vector<int>{1});
}

TEST(StreamTest, MapTurnsAThrowIntoAnErrorAndGoesOn) {
    Source source;
    Recorder r;
    // 1 and 3 come out as 10 and 30. The throw on 2 goes to the error callback and leaves the
    // subscription running.
    auto sub = r.listen(source.stream().map([](const int& v) {
        if (v == 2)
            throw std::runtime_error("two");
        return v * 10;
    }));
    for (int v : {1, 2, 3})
        source.controller.add(v);
    EXPECT_EQ(r.values, (std::vector<int>{10, 30}));
    EXPECT_EQ(r.errors, std::vector<QString>{QStringLiteral("two")});
}

TEST(StreamTest, SwitchMapFollowsOnlyTheLatestInnerStream) {
    Source outer;
    std::map<int, std::unique_ptr<Source>> inners;
    Recorder r;
    auto sub = r.listen(outer.stream().switchMap([&](const int& key) {
        auto& inner = inners[key];
        if (!inner)
            inner = std::make_unique<Source>();
        // The key marks which inner stream a value came through: key 1 with value 1 gives 101, key
        // 2 with value 3 gives 203.
        return inner->stream().map([key](const int& v) { return key * 100 + v; });
    }));
    outer.controller.add(1);
    inners[1]->controller.add(1);
    outer.controller.add(2);
    EXPECT_EQ(inners[1]->live, 0);  // the first inner was dropped
    // Pushed into the dropped inner stream; it would show up as 102 if the old subscription still
    // lived.
    inners[1]->controller.add(2);
    inners[2]->controller.add(3);
    EXPECT_EQ(r.values, (std::vector<int>{101, 203}));
    sub.cancel();
    // One cancel from outside has to release the outer stream and the current inner one.
    EXPECT_EQ(outer.live, 0);
    EXPECT_EQ(inners[2]->live, 0);
}

TEST(StreamTest, AsyncExpandKeepsFollowingAnEndlessInnerStream) {
    Source outer;
    std::map<int, std::unique_ptr<Source>> inners;
    Recorder r;
    auto sub = r.listen(outer.stream().asyncExpand([&](const int& key) {
        auto& inner = inners[key];
        if (!inner)
            inner = std::make_unique<Source>();
        return inner->stream();
    }));
    outer.controller.add(1);
    outer.controller.add(2);  // waits: the first inner never ends
    // The mapper creates the entry when it runs, so a missing key shows that it has not been
    // called for 2. Indexing with [] here would insert the entry itself.
    EXPECT_EQ(inners.count(2), 0u);
    inners[1]->controller.add(5);
    EXPECT_EQ(r.values, std::vector<int>{5});
}

TEST(StreamTest, BroadcastReplaysTheLatestValueToNewListeners) {
    StreamController<int> controller(/*replayLatest=*/true);
    // Added before anyone listens, so 4 can reach the recorder only by replay. The later 5 is
    // delivered at once and needs no wait.
    controller.add(4);
    Recorder r;
    auto sub = r.listen(controller.stream());
    ASSERT_TRUE(test::waitUntil([&] { return !r.values.empty(); }));
    controller.add(5);
    EXPECT_EQ(r.values, (std::vector<int>{4, 5}));
}

namespace {
QCoro::Task<int> awaitFuture(platform::Future<int> future) {
    // The added one shows that the coroutine went on past its co_await: 41 becomes 42.
    co_return co_await future + 1;
}
}  // namespace

TEST(CompleterTest, ResumesTheWaiterWithTheValueOrTheError) {
    {
        platform::Completer<int> completer;
        // The timer fires only once the loop turns, so the wait has begun by then. The captured
        // copy completes the same future as the original.
        QTimer::singleShot(0, [completer] { completer.complete(41); });
        EXPECT_EQ(test::await(awaitFuture(completer.future())), 42);
    }
    {
        platform::Completer<int> completer;
        QTimer::singleShot(0, [completer] {
            completer.completeError(std::make_exception_ptr(std::runtime_error("boom")));
        });
        EXPECT_THROW(test::await(awaitFuture(completer.future())), std::runtime_error);
    }
    {
        // Abandoned: the waiter is not left hanging.
        auto completer = std::make_unique<platform::Completer<int>>();
        // Taken beforehand, since the future has to outlive the completer. The reset destroys the
        // sole completer while the waiter is suspended, and that alone must fail the wait.
        auto future = completer->future();
        QTimer::singleShot(0, [&completer] { completer.reset(); });
        EXPECT_THROW(test::await(awaitFuture(future)), platform::BrokenPromise);
    }
}
