/*
 * Checks how analytics reports travel over the method channel, with handlers set on a test
 * engine's messenger in place of a real plugin. Awaiting event() brings a failure to the caller as
 * an exception, while reportEvent goes on at once and turns a failure into a debug line. The no-op
 * service needs no channel at all.
 */
#include <gtest/gtest.h>

#include "app/core/services/analytics_service.h"
#include "engine/method_channel.h"
#include "platform/channels/platform_exception.h"
#include "tests/support/debug_log.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using app::AnalyticsParameters;
using app::FirebaseAnalyticsService;
using app::NoopAnalyticsService;

TEST(AnalyticsServiceTest, ReportsGoToTheAnalyticsClientWithTheirParametersKeptByKind) {
    test::TestEngine engine;
    QList<engine::MethodCall> calls;
    engine::MethodChannel(engine.messenger(), cloud::FirebaseAnalytics::channelName())
        .setMethodCallHandler(
            [&](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                // Awaiting each event below keeps the calls in the order they were made, so
                // calls[0] and calls[1] can be told apart by index.
                calls.append(call);
                result->success();
            });
    FirebaseAnalyticsService analytics{cloud::FirebaseAnalytics(engine.messenger())};

    test::await(analytics.event(
        "quote_pdf_generated",
        AnalyticsParameters{{"share_method", QString("pdf")}, {"is_first", qint64(1)}}));
    test::await(analytics.event("voice_quote_failed"));

    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].method, "logEvent");
    const QCborMap first = calls[0].arguments.toMap();
    EXPECT_EQ(first.value(QStringLiteral("name")).toString(), "quote_pdf_generated");
    const QCborMap parameters = first.value(QStringLiteral("parameters")).toMap();
    EXPECT_EQ(parameters.value(QStringLiteral("share_method")), QCborValue("pdf"));
    // The qint64 has to arrive as an integer, not as a boolean, a double or text. The kind is
    // checked apart from the value because toInteger would also convert a double.
    EXPECT_TRUE(parameters.value(QStringLiteral("is_first")).isInteger());
    EXPECT_EQ(parameters.value(QStringLiteral("is_first")).toInteger(), 1);
    EXPECT_FALSE(calls[1].arguments.toMap().contains(QStringLiteral("parameters")))
        << "no parameters given: none handed on";
}

TEST(AnalyticsServiceTest, OnTheDesktopAReportFailsForNoPluginAnswers) {
    test::TestEngine engine;  // the ten plugins; none of them is analytics
    // No handler is set on the analytics channel here, so the call finds nobody to answer it.
    FirebaseAnalyticsService analytics{cloud::FirebaseAnalytics(engine.messenger())};
    EXPECT_THROW(test::await(analytics.event("quote_created")), platform::PlatformException);
}

TEST(AnalyticsServiceTest, ReportingStartsWithoutWaitingAndDropsAFailure) {
    test::TestEngine engine;
    int received = 0;
    engine::MethodChannel(engine.messenger(), cloud::FirebaseAnalytics::channelName())
        .setMethodCallHandler(
            [&](const engine::MethodCall&, std::shared_ptr<engine::MethodResult> result) {
                ++received;
                result->error("invalid-argument", "rejected name");
            });
    auto analytics =
        std::make_shared<FirebaseAnalyticsService>(cloud::FirebaseAnalytics(engine.messenger()));

    test::DebugLogCapture debug;
    EXPECT_NO_THROW(
        app::reportEvent(analytics, "quote_created", AnalyticsParameters{{"is_first", qint64(0)}}));
    // The handler runs only once the event loop turns, which happens in waitUntil below. A count
    // of 1 here would mean that reporting had held up its caller.
    EXPECT_EQ(received, 0) << "the caller went on before the report was even delivered";
    ASSERT_TRUE(test::waitUntil([&] { return received == 1; }));
    // The rejection comes back and is dropped with a debug line; nothing
    // reaches the caller.
    EXPECT_TRUE(test::waitUntil([&] {
        return !debug.linesStartingWith("Analytics event dropped: rejected name").isEmpty();
    }));
}

TEST(AnalyticsServiceTest, TheNoopServiceTakesEveryReportAtOnce) {
    auto noop = NoopAnalyticsService::instance();
    EXPECT_EQ(noop, NoopAnalyticsService::instance());
    auto report = noop->event("service_form_created");
    // Ready without any turn of the event loop, so awaiting it costs the caller nothing.
    EXPECT_TRUE(report.isReady());
}
