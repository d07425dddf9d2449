/*
 * Sends method calls, raw messages and event streams through a real messenger and checks what
 * comes back to the caller. The fixture puts a handler on one channel whose answer depends on the
 * method name, and call() turns the asynchronous reply into a return value by waiting for it.
 * Tests that need other behaviour register handlers on further channels of the same messenger.
 * Replies and events arrive through the event loop, so a test has to wait before it looks at them.
 */
#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <limits>

#include "engine/binary_messenger.h"
#include "engine/event_channel.h"
#include "engine/message_codec.h"
#include "engine/method_channel.h"
#include "platform/channels/channel_client.h"
#include "tests/support/cbor_equal.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using engine::MethodResponse;

namespace {

// Sends a call through the real messenger and waits for the reply.
MethodResponse call(engine::BinaryMessenger& messenger, const QString& channel,
                    const QString& method, const QCborValue& args) {
    // Empty means that no reply has come yet, which keeps that state apart from an error or a
    // not-implemented reply.
    std::optional<MethodResponse> response;
    // The channel object is a temporary that is gone after this statement, while the reply comes
    // later, so a pending call must not depend on it.
    engine::MethodChannel(&messenger, channel)
        .invokeMethod(method, args, [&](const MethodResponse& r) { response = r; });
    // A missing reply is recorded as a failure here, and the default response below lets the
    // calling test run on to its own checks.
    EXPECT_TRUE(test::waitUntil([&] { return response.has_value(); }));
    return response.value_or(MethodResponse{});
}

// One value to send and the name that a failure message shows for it.
struct RoundTripCase {
    const char* name;
    QCborValue value;
};

}  // namespace

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler has to outlive this temporary channel object: it is the messenger that keeps
        // it under the channel's name for the tests to call.
        engine::MethodChannel(&messenger, QStringLiteral("test/echo"))
            .setMethodCallHandler([](const engine::MethodCall& call,
                                     std::shared_ptr<engine::MethodResult> result) {
                if (call.method == QLatin1String("echo")) {
                    // Hands back the arguments as they were decoded, so a difference seen by the
                    // caller arose on the way there or back.
                    result->success(call.arguments);
                } else if (call.method == QLatin1String("fail")) {
                    result->error(QStringLiteral("permission-denied"), QStringLiteral("Erişim yok"),
                                  QCborMap{{QStringLiteral("path"), QStringLiteral("quotes/1")}});
                } else if (call.method == QLatin1String("forget")) {
                    // Drops the result without answering.
                } else {
                    result->notImplemented();
                }
            });
    }

    // Each test has a fixture of its own, so handlers registered in one test are not there in the
    // next.
    engine::BinaryMessenger messenger;
};

TEST_F(MessengerTest, ValuesSurviveTheRoundTripWithTheirTypes) {
    // The length is given because the data starts with a zero byte: taken as a C string it would
    // end there and be empty. The three escapes, the space and the six letters make 10.
    const QByteArray bytes("\x00\xff\x10 binary", 10);
    // The cases sit where a type is easily lost: the 64-bit limits do not fit exactly in a double,
    // 1500 and 1500.0 stand side by side in one map, and the tagged values must keep their tag as
    // well as their content.
    const RoundTripCase cases[] = {
        {"null", QCborValue(nullptr)},
        {"true", QCborValue(true)},
        {"false", QCborValue(false)},
        {"int64 max", QCborValue(std::numeric_limits<qint64>::max())},
        {"int64 min", QCborValue(std::numeric_limits<qint64>::min())},
        {"zero", QCborValue(0)},
        {"double stays double", QCborValue(1500.0)},
        {"fraction", QCborValue(-0.125)},
        {"turkish text", QCborValue(QStringLiteral("Işık Ğüşöç İstanbul ₺ 12,50"))},
        {"empty text", QCborValue(QString())},
        {"bytes", QCborValue(bytes)},
        {"nested", QCborValue(QCborMap{{QStringLiteral("items"),
                                        QCborArray{QCborMap{{QStringLiteral("quantityMilli"), 1500},
                                                            {QStringLiteral("price"), 1500.0}},
                                                   QCborArray{1, 2.0, QStringLiteral("x")}}},
                                       {QStringLiteral("deletedAt"), QCborValue(nullptr)}})},
        {"timestamp", QCborValue(QCborTag(engine::tags::kTimestamp), 1734400000123456LL)},
        {"server time", QCborValue(QCborTag(engine::tags::kServerTimestamp), QCborValue(nullptr))},
        {"increment", QCborValue(QCborTag(engine::tags::kIncrement), 1)},
        {"delete field", QCborValue(QCborTag(engine::tags::kDeleteField), QCborValue(nullptr))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodResponse r =
            call(messenger, QStringLiteral("test/echo"), QStringLiteral("echo"), c.value);
        // Stops at the first case without a successful reply, since there would be no result to
        // compare.
        ASSERT_EQ(r.kind, MethodResponse::Kind::Success);
        EXPECT_TRUE(test::sameCbor(r.result, c.value))
            << r.result.toDiagnosticNotation().toStdString();
    }
    // The double is still a double, not the integer 1500.
    const MethodResponse r =
        call(messenger, QStringLiteral("test/echo"), QStringLiteral("echo"), QCborValue(1500.0));
    // Asks the value for its type directly, so that this point does not rest on the comparison
    // helper.
    EXPECT_TRUE(r.result.isDouble());
    EXPECT_FALSE(r.result.isInteger());
}

TEST_F(MessengerTest, ErrorReplyReachesTheCallerWithCodeMessageAndDetails) {
    const MethodResponse r =
        call(messenger, QStringLiteral("test/echo"), QStringLiteral("fail"), {});
    ASSERT_EQ(r.kind, MethodResponse::Kind::Error);
    EXPECT_EQ(r.error.code, QStringLiteral("permission-denied"));
    EXPECT_EQ(r.error.message, QStringLiteral("Erişim yok"));
    // The details arrive as a structured value, not as text: the map the handler built can still
    // be read by key.
    EXPECT_EQ(r.error.details.toMap().value(QStringLiteral("path")).toString(),
              QStringLiteral("quotes/1"));
}

TEST_F(MessengerTest, UnknownMethodsChannelsAndForgottenRepliesAnswerNotImplemented) {
    // Three ways to the same answer: here the handler itself declines the method, next nobody
    // listens on the channel, and last the handler lets go of the result.
    EXPECT_EQ(call(messenger, QStringLiteral("test/echo"), QStringLiteral("nope"), {}).kind,
              MethodResponse::Kind::NotImplemented);
    EXPECT_EQ(call(messenger, QStringLiteral("test/nobody"), QStringLiteral("echo"), {}).kind,
              MethodResponse::Kind::NotImplemented);
    // The handler keeps no copy of the result, so the last reference goes when it returns. The
    // caller must still get a reply then, or it would wait without end.
    const MethodResponse forgotten =
        call(messenger, QStringLiteral("test/echo"), QStringLiteral("forget"), {});
    EXPECT_EQ(forgotten.kind, MethodResponse::Kind::NotImplemented);
    EXPECT_EQ(forgotten.error.code, QStringLiteral("not-implemented"));
}

TEST_F(MessengerTest, MalformedMessagesGetAnErrorReplyAndNeverReachTheHandler) {
    // A proper call is an array that starts with the method name as text. The last entry is such a
    // call with one byte too many, so decoding the front part correctly is not enough; the whole
    // message has to be used up.
    const QByteArray malformed[] = {
        QByteArray(),                                    // empty
        QByteArray("\xff\xff\xff", 3),                   // not CBOR
        QByteArray("\x82\x65", 2),                       // truncated array
        engine::MessageCodec::encode(QCborValue(42)),    // not a call
        engine::MessageCodec::encode(QCborArray{7, 1}),  // method is not text
        engine::MessageCodec::encode(QCborArray{QStringLiteral("echo"), 1}) + "x",  // trailing
    };
    int handled = 0;
    // Would answer with success, so a malformed message that got through would show twice: in the
    // counter and in the kind of the reply.
    engine::MethodChannel(&messenger, QStringLiteral("test/strict"))
        .setMethodCallHandler(
            [&](const engine::MethodCall&, std::shared_ptr<engine::MethodResult> r) {
                ++handled;
                r->success();
            });
    for (const QByteArray& bytes : malformed) {
        std::optional<QByteArray> reply;
        // Uses the messenger directly, because invokeMethod encodes the call itself and could not
        // produce these bytes.
        messenger.send(QStringLiteral("test/strict"), bytes,
                       [&](const QByteArray& b) { reply = b; });
        ASSERT_TRUE(test::waitUntil([&] { return reply.has_value(); }));
        // Decodes the raw reply by hand, as no method channel took part in sending.
        const MethodResponse r = engine::MethodChannel::decodeResponse(*reply);
        EXPECT_EQ(r.kind, MethodResponse::Kind::Error);
        EXPECT_EQ(r.error.code, QStringLiteral("malformed-message"));
    }
    EXPECT_EQ(handled, 0);
}

TEST_F(MessengerTest, AHandlerThatThrowsAnswersWithAnErrorAndTheMessengerGoesOn) {
    engine::MethodChannel(&messenger, QStringLiteral("test/throwing"))
        .setMethodCallHandler(
            [](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                if (call.method == QLatin1String("std"))
                    throw std::runtime_error("disk on fire");
                // An int has no what() to take a message from, hence the "unknown error" expected
                // below.
                if (call.method == QLatin1String("other"))
                    throw 42;
                if (call.method == QLatin1String("answeredFirst")) {
                    // The result is used up by this answer, so the exception that follows must not
                    // replace it or send a second one.
                    result->success(QStringLiteral("kept"));
                    throw std::runtime_error("after the answer");
                }
                result->notImplemented();
            });
    // Registered below the method channel layer: the handler gets undecoded bytes and throws
    // without touching its reply, and the caller must still be answered.
    messenger.setMessageHandler(QStringLiteral("test/raw"),
                                [](const QByteArray&, engine::BinaryReply) {
                                    throw std::logic_error("raw handler broke");
                                });

    struct Case {
        const char* channel;
        const char* method;
        const char* message;
    };
    // The expected text is a fixed prefix followed by what the exception says. The raw handler
    // ignores its input, so the method name "any" has no meaning.
    const Case cases[] = {
        {"test/throwing", "std", "The call failed: disk on fire"},
        {"test/throwing", "other", "The call failed: unknown error"},
        {"test/raw", "any", "The call failed: raw handler broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const MethodResponse r =
            call(messenger, QString::fromLatin1(c.channel), QString::fromLatin1(c.method), {});
        ASSERT_EQ(r.kind, MethodResponse::Kind::Error);
        EXPECT_EQ(r.error.code, QStringLiteral("internal"));
        EXPECT_EQ(r.error.message, QString::fromLatin1(c.message));
    }
    // An answer given before the throw is the one the caller gets.
    const MethodResponse answered =
        call(messenger, QStringLiteral("test/throwing"), QStringLiteral("answeredFirst"), {});
    ASSERT_TRUE(answered.isSuccess());
    EXPECT_EQ(answered.result.toString(), QStringLiteral("kept"));
    // The loop survived: other channels still answer.
    EXPECT_TRUE(
        call(messenger, QStringLiteral("test/echo"), QStringLiteral("echo"), 5).isSuccess());
}

TEST_F(MessengerTest, RepliesAreNeverDeliveredInsideTheSendersCall) {
    bool replied = false;
    engine::MethodChannel(&messenger, QStringLiteral("test/echo"))
        .invokeMethod(QStringLiteral("echo"), 1, [&](const MethodResponse&) { replied = true; });
    // Nothing has run the event loop since the call, so a reply seen here could only have come
    // from inside invokeMethod. Callers can therefore finish their own setup before the callback
    // runs.
    EXPECT_FALSE(replied);
    EXPECT_TRUE(test::waitUntil([&] { return replied; }));
}

TEST_F(MessengerTest, PlatformInvokeRaisesTheChannelErrorAsException) {
    EXPECT_EQ(test::await(platform::invokeMethod(&messenger, QStringLiteral("test/echo"),
                                                 QStringLiteral("echo"), 7))
                  .toInteger(),
              7);
    try {
        test::await(platform::invokeMethod(&messenger, QStringLiteral("test/echo"),
                                           QStringLiteral("fail")));
        // Reached only if the failed call returned normally. FAIL() records the failure and leaves
        // the test without throwing, so the catch below does not hide it.
        FAIL() << "expected an exception";
    } catch (const platform::PlatformException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("permission-denied"));
        EXPECT_EQ(e.message(), QStringLiteral("Erişim yok"));
    }
}

namespace {

// Emits the numbers 1..n on listen, then ends; refuses a negative n.
class CountingHandler : public engine::StreamHandler {
public:
    // Returning an error refuses the subscription, returning nothing accepts it. Events are
    // already sent before this returns and must reach the listener all the same.
    std::optional<engine::ChannelError> onListen(const QCborValue& args,
                                                 std::shared_ptr<engine::EventSink> sink) override {
        const qint64 n = args.toInteger();
        if (n < 0)
            return engine::ChannelError{
                QStringLiteral("invalid-argument"), QStringLiteral("negative"), {}};
        // Kept so that the test can send events later and ask for the id. A refused listen returns
        // earlier and leaves no entry.
        sinks.push_back(sink);
        for (qint64 i = 1; i <= n; ++i)
            sink->success(i);
        // With 3 the stream sends 1, 2, 3 and ends; with 0 it sends nothing and stays open, which
        // the cancel test needs.
        if (n > 0)
            sink->endOfStream();
        return std::nullopt;
    }
    void onCancel(qint64 id) override { cancelled.push_back(id); }

    std::vector<std::shared_ptr<engine::EventSink>> sinks;
    std::vector<qint64> cancelled;
};

}  // namespace

TEST_F(MessengerTest, EventChannelDeliversEventsEndsAndCancels) {
    // The test shares ownership with the channel, so it can look at the recorded sinks and
    // cancelled ids while the channel uses them.
    auto handler = std::make_shared<CountingHandler>();
    engine::EventChannel channel(&messenger, QStringLiteral("test/events"));
    channel.setStreamHandler(handler);

    std::vector<qint64> events;
    bool ended = false;
    // The returned subscription is held in a variable because letting go of it cancels the stream.
    auto finite = channel.listen(
        3, [&](const QCborValue& v) { events.push_back(v.toInteger()); }, {},
        [&] { ended = true; });
    ASSERT_TRUE(test::waitUntil([&] { return ended; }));
    EXPECT_EQ(events, (std::vector<qint64>{1, 2, 3}));

    // An open subscription: cancelling stops delivery and tells the plugin.
    events.clear();
    auto open = channel.listen(0, [&](const QCborValue& v) { events.push_back(v.toInteger()); });
    // The first sink belongs to the finished stream, so a count of two means that the handler has
    // now seen this listen as well.
    ASSERT_TRUE(test::waitUntil([&] { return handler->sinks.size() == 2; }));
    handler->sinks.back()->success(10);
    ASSERT_TRUE(test::waitUntil([&] { return events.size() == 1; }));
    // Taken before the reset, to compare with the id that the handler is told about.
    const qint64 openId = handler->sinks.back()->id();
    open.reset();
    // Sent right after the cancel, before the event loop has run again. The event must be dropped,
    // so the list still holds just 10 at the end.
    handler->sinks.back()->success(11);
    ASSERT_TRUE(test::waitUntil([&] { return !handler->cancelled.empty(); }));
    EXPECT_EQ(handler->cancelled.back(), openId);
    EXPECT_FALSE(handler->sinks.back()->isActive());
    EXPECT_EQ(events, (std::vector<qint64>{10}));

    // A refused subscription reports the error, then ends.
    std::optional<engine::ChannelError> error;
    ended = false;
    auto refused = channel.listen(
        -1, [](const QCborValue&) {}, [&](const engine::ChannelError& e) { error = e; },
        [&] { ended = true; });
    // Waits for the end and not for the error: the error has to be there by then, which checks the
    // order of the two.
    ASSERT_TRUE(test::waitUntil([&] { return ended; }));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, QStringLiteral("invalid-argument"));
}
