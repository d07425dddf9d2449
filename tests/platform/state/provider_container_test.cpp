/*
 * Builds small provider graphs and checks when values are recomputed, which state they show and
 * who is told. A change enters at the root, through Source or LiveSource, passes through provider
 * lambdas that count or log their runs, and is observed through container reads, listen callbacks
 * or widget builds. Many tests keep the Subscription from listen in a local, because a listened-to
 * provider follows a change at once while an unwatched one waits for its next read. Providers and
 * the locals they capture are declared before the container that runs them, so they outlive it.
 */
#include <gtest/gtest.h>

#include <qcorotask.h>
#include <QWidget>

#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "platform/state/future_provider.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"
#include "platform/state/stream_provider.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using platform::AsyncValue;
using platform::Completer;
using platform::FutureProvider;
using platform::Notifier;
using platform::NotifierProvider;
using platform::Provider;
using platform::ProviderContainer;
using platform::Ref;
using platform::Stream;
using platform::StreamController;
using platform::StreamProvider;
using platform::StreamSink;
using platform::Subscription;

namespace {

// A value the test sets by hand: the root of the graphs below.
class Source : public Notifier<int> {
public:
    explicit Source(int initial = 0) : Notifier<int>(initial) {}
    // Passes straight on to setState, so a test can change the root from outside with
    // container.notifier(a).set(2).
    void set(int value) { setState(value); }
};

// A live source whose subscriptions the test can see open and close, and
// feed with values and errors.
class LiveSource {
public:
    // The log is borrowed and may be null, in which case only the counters move; a log that is
    // given must outlive the streams.
    explicit LiveSource(std::vector<QString>* log = nullptr) : m_log(log) {}

    // The lambda runs when the stream is opened and returns the teardown that closes it. Both
    // capture this, so the LiveSource has to outlive the container holding the subscription.
    Stream<int> stream(const QString& label) {
        return Stream<int>([this, label](StreamSink<int> sink) -> Stream<int>::Teardown {
            ++m_opened;
            ++m_live;
            if (m_log)
                m_log->push_back("open " + label);
            // The teardown shares ownership of the inner subscription, so values keep flowing
            // after this lambda has returned, until the teardown cancels it.
            auto inner = std::make_shared<Subscription>(
                m_controller.stream().listen([sink](const int& v) { sink.add(v); },
                                             [sink](std::exception_ptr e) { sink.addError(e); }));
            return [this, label, inner] {
                --m_live;
                if (m_log)
                    m_log->push_back("close " + label);
                inner->cancel();
            };
        });
    }
    // One controller feeds the streams whatever their label: with "w1" and "u1" both open, add(1)
    // reaches both.
    void add(int value) { m_controller.add(value); }
    void fail(const char* message) {
        m_controller.addError(std::make_exception_ptr(std::runtime_error(message)));
    }
    int live() const { return m_live; }
    int opened() const { return m_opened; }

private:
    StreamController<int> m_controller;
    std::vector<QString>* m_log;
    // Goes up on opening and down on teardown, so 1 after a restart means the old stream was
    // closed and not merely forgotten.
    int m_live = 0;
    int m_opened = 0;
};

// An exception_ptr cannot be inspected directly, so it is rethrown and caught. The pointer must
// not be null, and an exception not derived from std::exception passes through to the caller.
QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

}  // namespace

TEST(ProviderContainerTest, AChangeReachesADiamondInDependencyOrderComputingEachOnce) {
    std::vector<QString> order;
    NotifierProvider<Source, int> a("a", [](Ref) { return std::make_unique<Source>(1); });
    Provider<int> b("b", [&](Ref ref) {
        order.push_back("b");
        return ref.watch(a) * 10;
    });
    Provider<int> c("c", [&](Ref ref) {
        order.push_back("c");
        return ref.watch(a) + 1;
    });
    // d watches b before c, and c directly as well as through e.
    Provider<int> e("e", [&](Ref ref) {
        order.push_back("e");
        return ref.watch(c) * 2;
    });
    Provider<int> d("d", [&](Ref ref) {
        order.push_back("d");
        return ref.watch(b) + ref.watch(e) + ref.watch(c);
    });

    ProviderContainer container;
    int heard = 0;
    auto subscription = container.listen(d, [&] { ++heard; });
    // With a at 1: b is 10, c is 2, e is 2 * 2 = 4, and d adds up to 16.
    EXPECT_EQ(container.read(d), 10 + 4 + 2);
    // Drops the runs of the first computation, so that the log holds only what the change causes.
    order.clear();

    container.notifier(a).set(2);

    // With a at 2: b is 20, c is 3, e is 6, so d is 29. Had d run before e was renewed, it would
    // have added the old 4.
    EXPECT_EQ(container.read(d), 20 + 6 + 3);
    // Stops the test on a wrong count, since back() below needs an entry to look at.
    ASSERT_EQ(order.size(), 4u) << "each provider computes once for one change";
    EXPECT_EQ(order.back(), "d");
    auto position = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    // Only c before e is checked here: b depends on neither, so its place among them is left open.
    EXPECT_LT(position("c"), position("e"));
    EXPECT_EQ(heard, 1);
}

TEST(ProviderContainerTest, APlainProviderWithAnUnchangedValueDoesNotWakeItsDependents) {
    NotifierProvider<Source, int> number("number", [](Ref) { return std::make_unique<Source>(1); });
    int parityRuns = 0;
    Provider<bool> isOdd("isOdd", [&](Ref ref) {
        ++parityRuns;
        return ref.watch(number) % 2 != 0;
    });
    int labelRuns = 0;
    Provider<QString> label("label", [&](Ref ref) {
        ++labelRuns;
        return ref.watch(isOdd) ? QStringLiteral("odd") : QStringLiteral("even");
    });

    ProviderContainer container;
    int heard = 0;
    auto subscription = container.listen(label, [&] { ++heard; });
    ASSERT_EQ(container.read(label), "odd");

    // From 1 to 3 the parity has to be computed again to find that it is still true; the wave
    // stops there, before label and its listener.
    container.notifier(number).set(3);
    EXPECT_EQ(parityRuns, 2);
    EXPECT_EQ(labelRuns, 1) << "odd stayed odd: the label must not compute";
    EXPECT_EQ(heard, 0);

    // From 3 to 4 the parity turns false, so this time label computes and the listener hears its
    // first change.
    container.notifier(number).set(4);
    EXPECT_EQ(labelRuns, 2);
    EXPECT_EQ(container.read(label), "even");
    EXPECT_EQ(heard, 1);
}

TEST(ProviderContainerTest, AFailureWithoutEarlierDataTravelsToEveryReaderOfTheValue) {
    LiveSource source;
    StreamProvider<int> live("live", [&](Ref) { return source.stream("live"); });
    // While loading, value() is an empty optional and value_or gives 0. After a failure with no
    // earlier data value() throws, so the fallback is never reached and the error leaves this
    // lambda.
    Provider<int> reader("reader", [&](Ref ref) { return ref.watch(live).value().value_or(0); });
    StreamProvider<int> streamReader(
        "streamReader", [&](Ref ref) { return Stream<int>::value(ref.watch(reader)); });
    ProviderContainer container;
    auto subscription = container.listen(streamReader, [] {});
    EXPECT_EQ(container.read(reader), 0) << "loading without data reads as nothing";

    source.fail("sign-in state failed");

    EXPECT_THROW(container.read(reader), std::runtime_error);
    // Reading the plain provider throws, but reading a stream provider returns a state: the error
    // thrown by its watch of reader is held in there instead.
    const auto state = container.read(streamReader);
    ASSERT_EQ(state.status(), AsyncValue<int>::Status::Error);
    EXPECT_EQ(messageOf(state.error()), "sign-in state failed");
    EXPECT_THROW(state.value(), std::runtime_error);
}

TEST(ProviderContainerTest, AnErrorAfterDataKeepsTheDataForReaders) {
    LiveSource source;
    StreamProvider<int> live("live", [&](Ref) { return source.stream("live"); });
    Provider<int> reader("reader", [&](Ref ref) { return ref.watch(live).value().value_or(-1); });
    ProviderContainer container;
    auto subscription = container.listen(reader, [] {});
    // The data has to arrive before the failure; without it value() would throw, as in the test
    // above.
    source.add(5);
    ASSERT_EQ(container.read(reader), 5);

    source.fail("lost");
    const auto state = container.read(live);
    EXPECT_EQ(state.status(), AsyncValue<int>::Status::Error);
    // The state carries the error and the last data together, and value() prefers the data, so
    // reader gives 5 and not its fallback of -1.
    EXPECT_EQ(state.value(), std::optional<int>(5));
    EXPECT_EQ(container.read(reader), 5);
}

TEST(ProviderContainerTest, RefreshingKeepsThePreviousDataAndReloadingMarksLoading) {
    NotifierProvider<Source, int> key("key", [](Ref) { return std::make_unique<Source>(1); });
    LiveSource source;
    StreamProvider<int> live(
        "live", [&](Ref ref) { return source.stream(QString::number(ref.watch(key))); });
    ProviderContainer container;
    auto subscription = container.listen(live, [] {});
    source.add(7);
    ASSERT_EQ(container.read(live).value(), std::optional<int>(7));

    // Nothing the provider watches has changed, so running it again counts as a refresh, and the 7
    // stays readable meanwhile.
    container.invalidate(live);
    auto refreshing = container.read(live);
    EXPECT_TRUE(refreshing.isLoading());
    EXPECT_TRUE(refreshing.isRefreshing());
    EXPECT_FALSE(refreshing.isReloading());
    EXPECT_EQ(refreshing.value(), std::optional<int>(7));
    // A screen keeps showing the data during a refresh by default...
    EXPECT_EQ(refreshing.when([](int v) { return QString::number(v); },
                              [](std::exception_ptr) { return QStringLiteral("error"); },
                              [] { return QStringLiteral("loading"); }),
              "7");

    // Ends the refresh with new data, so the reload below starts from a settled state and has 8 to
    // carry over.
    source.add(8);
    // The provider watches key, so this restart comes from a changed input and counts as a reload:
    // the old 8 may belong to another key.
    container.notifier(key).set(2);
    auto reloading = container.read(live);
    EXPECT_TRUE(reloading.isReloading());
    EXPECT_FALSE(reloading.isRefreshing());
    EXPECT_EQ(reloading.value(), std::optional<int>(8));
    // ...and shows loading during a reload unless it asked to skip it.
    auto show = [&](platform::WhenOptions options) {
        return reloading.when([](int v) { return QString::number(v); },
                              [](std::exception_ptr) { return QStringLiteral("error"); },
                              [] { return QStringLiteral("loading"); }, options);
    };
    // The same state gives two answers: the data is there in both cases, and only the option
    // decides whether loading hides it.
    EXPECT_EQ(show({}), "loading");
    EXPECT_EQ(show({.skipLoadingOnReload = true}), "8");

    source.add(9);
    EXPECT_EQ(container.read(live).status(), AsyncValue<int>::Status::Data);
    EXPECT_EQ(container.read(live).value(), std::optional<int>(9));
}

TEST(ProviderContainerTest, InvalidationClosesTheOldSubscriptionBeforeOpeningTheNew) {
    std::vector<QString> log;
    LiveSource source(&log);
    int runs = 0;
    // Numbers each run, so the log tells the first stream from its successor.
    StreamProvider<int> live("live", [&](Ref) { return source.stream(QString::number(++runs)); });
    ProviderContainer container;
    auto subscription = container.listen(live, [] {});
    EXPECT_EQ(source.live(), 1);

    container.invalidate(live);
    // The whole order matters: with "open 2" before "close 1" two subscriptions would be live for
    // a moment, which the count of 1 below could not show.
    EXPECT_EQ(log, (std::vector<QString>{"open 1", "close 1", "open 2"}));
    EXPECT_EQ(source.live(), 1);

    source.add(3);
    EXPECT_EQ(container.read(live).value(), std::optional<int>(3));
}

TEST(ProviderContainerTest,
     AWatchedChangeClosesTheOldStreamAndAnUnwatchedProviderWaitsForItsNextRead) {
    std::vector<QString> log;
    NotifierProvider<Source, int> user("user", [](Ref) { return std::make_unique<Source>(1); });
    LiveSource source(&log);
    StreamProvider<int> watched(
        "watched", [&](Ref ref) { return source.stream("w" + QString::number(ref.watch(user))); });
    StreamProvider<int> unwatched("unwatched", [&](Ref ref) {
        return source.stream("u" + QString::number(ref.watch(user)));
    });
    ProviderContainer container;
    auto subscription = container.listen(watched, [] {});
    container.read(unwatched);  // a one-off read keeps it subscribed, but nobody watches it
    // Gives both streams data before the user changes, so the later read of the unwatched one has
    // something to reload from.
    source.add(1);
    log.clear();

    container.notifier(user).set(2);
    // The watched one follows at once; the other one's query closes now and
    // opens again only when it is read.
    EXPECT_EQ(log, (std::vector<QString>{"close w1", "open w2", "close u1"}));

    log.clear();
    // This read is what opens the stream again, so the log is checked after it.
    EXPECT_TRUE(container.read(unwatched).isReloading());
    EXPECT_EQ(log, (std::vector<QString>{"open u2"}));
}

TEST(ProviderContainerTest, AFutureRunsAgainOnInvalidationAndADiscardedRunIsIgnored) {
    std::vector<Completer<int>> pending;
    int disposed = 0;
    FutureProvider<int> slow("slow", [&](Ref ref) -> QCoro::Task<int> {
        Completer<int> completer;
        // The stored copy and the local one share a result: completing pending[0] from the test
        // resumes the coroutine waiting on its own completer.
        pending.push_back(completer);
        // Registered before the first co_await, so a run discarded while it waits is still
        // counted.
        ref.onDispose([&] { ++disposed; });
        co_return co_await completer.future();
    });

    ProviderContainer container;
    auto subscription = container.listen(slow, [] {});
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(container.read(slow).isLoading());
    pending[0].complete(1);
    EXPECT_EQ(container.read(slow).value(), std::optional<int>(1));

    container.invalidate(slow);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(disposed, 1);
    EXPECT_TRUE(container.read(slow).isRefreshing());

    container.invalidate(slow);  // discards run 2 while it waits
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(disposed, 2);
    // The current run finishes first and the discarded one after it. If late results were
    // accepted, the value would end up as 2.
    pending[2].complete(3);
    pending[1].complete(2);  // the discarded run ends later: its result is ignored
    EXPECT_EQ(container.read(slow).value(), std::optional<int>(3));
}

TEST(ProviderContainerTest, ARunThatOutlivesItsContainerCannotReachIt) {
    Provider<int> other("other", [](Ref) { return 1; });
    std::vector<Completer<int>> webCalls;
    std::optional<QString> failure;
    FutureProvider<int> slow("slow", [&](Ref ref) -> QCoro::Task<int> {
        Completer<int> call;
        webCalls.push_back(call);
        // The run is suspended here when its container goes away. What it touches afterwards
        // (other, failure, webCalls) is declared outside the inner block, so it is still alive on
        // resuming.
        const int answer = co_await call.future();
        try {
            // The ref outlives the container, but reading through it then throws
            // ProviderStateError instead of reaching freed state.
            co_return answer + ref.read(other);
        } catch (const platform::ProviderStateError& e) {
            failure = QString::fromUtf8(e.what());
        }
        co_return 0;
    });
    {
        ProviderContainer container;
        auto watching = container.listen(slow, [] {});
        container.invalidate(slow);  // the first run is discarded and goes on waiting
    }
    ASSERT_EQ(webCalls.size(), 2u);
    webCalls[0].complete(1);  // resumes the discarded run after its container is gone
    EXPECT_EQ(failure, "The provider container is gone.");
}

TEST(ProviderContainerTest, AwaitingAProviderGivesItsDataOrWaitsForTheFirstOrRaisesItsError) {
    LiveSource source;
    StreamProvider<int> live("live", [&](Ref) { return source.stream("live"); });
    ProviderContainer container;

    // The timer fires once the event loop runs, which happens inside the await, so the value comes
    // while the future is already waiting.
    QTimer::singleShot(0, [&] { source.add(4); });
    EXPECT_EQ(test::await(container.future(live)), 4);
    // No further value is sent: this one is answered from the data the container already holds.
    EXPECT_EQ(test::await(container.future(live)), 4);

    // State belongs to a container, so the same provider starts here without data and the failure
    // is raised instead of giving 4.
    ProviderContainer other;
    QTimer::singleShot(0, [&] { source.fail("down"); });
    EXPECT_THROW(test::await(other.future(live)), std::runtime_error);
}

TEST(ProviderContainerTest, AProviderThatWatchesItselfFailsInsteadOfHanging) {
    // Filled in only after both providers exist, because the circle needs each to name the other:
    // first calls loop, loop watches second, second watches first.
    std::function<int(Ref)> loop;
    Provider<int> first("first", [&](Ref ref) { return loop(ref); });
    Provider<int> second("second", [&](Ref ref) { return ref.watch(first) + 1; });
    loop = [&](Ref ref) { return ref.watch(second) + 1; };
    ProviderContainer container;
    EXPECT_THROW(container.read(first), platform::ProviderStateError);
}

TEST(ProviderContainerTest, OverridesReplaceAProviderForOneContainer) {
    Provider<QString> endpoint("endpoint", [](Ref) { return QStringLiteral("https://real"); });
    Provider<QString> client("client", [&](Ref ref) { return "client of " + ref.watch(endpoint); });
    ProviderContainer real;
    // Only endpoint is replaced. The client is computed anew in each container, and its watch
    // finds the endpoint of the container it runs in.
    ProviderContainer test({endpoint.overrideWithValue(QStringLiteral("http://127.0.0.1"))});
    EXPECT_EQ(real.read(client), "client of https://real");
    EXPECT_EQ(test.read(client), "client of http://127.0.0.1");
}

namespace {

// A screen that shows the sum of what it watches; `showSecond` decides
// whether it watches the second source at all.
class SumScreen : public QWidget {
public:
    // Keeps references to both providers, so they must outlive the screen.
    SumScreen(ProviderContainer& container, const NotifierProvider<Source, int>& first,
              const NotifierProvider<Source, int>& second)
        : m_first(first), m_second(second) {
        m_watcher = new platform::ProviderWatcher(container, this, [this] { build(); });
        // The first build is started separately because build() uses m_watcher, which is set only
        // once the constructor call above has returned.
        m_watcher->rebuild();
    }

    // Setting this does not rebuild the screen; it takes effect at the next build.
    bool showSecond = true;
    int builds = 0;
    int shown = 0;

private:
    void build() {
        ++builds;
        // What is watched follows from the last build: when the flag is off, the second watch call
        // is not made and that dependency falls away.
        shown = m_watcher->watch(m_first) + (showSecond ? m_watcher->watch(m_second) : 0);
    }

    const NotifierProvider<Source, int>& m_first;
    const NotifierProvider<Source, int>& m_second;
    platform::ProviderWatcher* m_watcher;
};

}  // namespace

TEST(ProviderWatcherTest, AScreenRebuildsOncePerChangeAndOnlyForWhatItStillWatches) {
    NotifierProvider<Source, int> first("first", [](Ref) { return std::make_unique<Source>(1); });
    NotifierProvider<Source, int> second("second",
                                         [](Ref) { return std::make_unique<Source>(10); });
    ProviderContainer container;
    SumScreen screen(container, first, second);
    ASSERT_EQ(screen.shown, 11);
    ASSERT_EQ(screen.builds, 1);

    container.notifier(second).set(20);
    EXPECT_EQ(screen.shown, 21);
    EXPECT_EQ(screen.builds, 2);

    screen.showSecond = false;
    // The flag alone changed nothing, so the second source is dropped by this rebuild, which shows
    // 2 and not 22.
    container.notifier(first).set(2);
    EXPECT_EQ(screen.builds, 3);
    EXPECT_EQ(screen.shown, 2);
    container.notifier(second).set(30);
    EXPECT_EQ(screen.builds, 3) << "the screen no longer watches the second source";

    // Made on the heap so that it can be deleted before the change it would otherwise have
    // followed.
    auto* deleted = new SumScreen(container, first, second);
    delete deleted;
    container.notifier(first).set(3);  // a gone screen is not called
    EXPECT_EQ(screen.shown, 3);
}

TEST(ProviderWatcherTest, WidgetsBelowAScopeFindItsContainer) {
    ProviderContainer container;
    QWidget root;
    new platform::ProviderScope(container, &root);
    auto* page = new QWidget(&root);
    // The field sits two levels below the root, so the lookup has to climb past the page to reach
    // the scope.
    auto* field = new QWidget(page);
    QWidget outside;
    EXPECT_EQ(platform::ProviderScope::containerOf(field), &container);
    EXPECT_EQ(platform::ProviderScope::containerOf(&outside), nullptr);
}

TEST(ProviderWatcherTest, AWidgetMadeBeforeItIsPlacedWatchesOnceItIs) {
    NotifierProvider<Source, int> value("value", [](Ref) { return std::make_unique<Source>(1); });
    ProviderContainer container;
    QWidget root;
    new platform::ProviderScope(container, &root);

    std::vector<int> built;
    // Has no parent yet, so there is no scope above it and the watcher has no container to watch
    // through.
    auto* page = new QWidget;
    auto* watch = new platform::PlacedWatcher(
        page, [&](platform::ProviderWatcher& watcher) { built.push_back(watcher.watch(value)); });
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(watch->watcher(), nullptr);
    EXPECT_EQ(watch->container(), nullptr);

    // Placing the page under the scope triggers the first build at once, without a turn of the
    // event loop.
    page->setParent(&root);
    EXPECT_EQ(built, std::vector<int>{1});
    EXPECT_EQ(watch->container(), &container);
    container.notifier(value).set(2);
    EXPECT_EQ(built, (std::vector<int>{1, 2}));

    // Placed at once: it builds straight away; gone with its widget.
    std::vector<int> placed;
    auto* child = new QWidget(&root);
    new platform::PlacedWatcher(
        child, [&](platform::ProviderWatcher& watcher) { placed.push_back(watcher.watch(value)); });
    // The value is already 2 when the child is made, so its first build sees 2.
    EXPECT_EQ(placed, std::vector<int>{2});
    // Deleting the widget ends its watching: the change to 3 reaches the page but leaves the list
    // at {2}.
    delete child;
    container.notifier(value).set(3);
    EXPECT_EQ(placed, std::vector<int>{2});
    EXPECT_EQ(built, (std::vector<int>{1, 2, 3}));
}
