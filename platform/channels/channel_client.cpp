/*
 * Turns the engine's callback-based channels into awaitable calls and streams. A method call gives
 * its reply handler a completer and waits on that completer's future, while an event subscription
 * forwards events, errors and the end of the channel into a stream's sink. Both report a missing
 * messenger as a PlatformException with the code "unavailable": the call throws it, and the stream
 * delivers it through the sink and then closes.
 */
#include "platform/channels/channel_client.h"

#include <QPointer>

#include "engine/binary_messenger.h"
#include "platform/async/completer.h"

namespace dorvane::platform {

namespace {
// Not owned. QPointer clears itself when the messenger is destroyed, so defaultMessenger() then
// returns null rather than a dangling pointer.
QPointer<engine::BinaryMessenger> g_defaultMessenger;
}

void setDefaultMessenger(engine::BinaryMessenger* messenger) {
    g_defaultMessenger = messenger;
}

engine::BinaryMessenger* defaultMessenger() {
    return g_defaultMessenger.data();
}

QCoro::Task<QCborValue> invokeMethod(engine::BinaryMessenger* messenger, QString channel,
                                     QString method, QCborValue arguments) {
    // Thrown inside a coroutine, this exception is kept in the task and surfaces at the caller's
    // co_await, not at the call.
    if (!messenger) {
        throw PlatformException(QStringLiteral("unavailable"),
                                QStringLiteral("The engine's messenger is not running."));
    }
    Completer<QCborValue> completer;
    engine::MethodChannel(messenger, channel)
        .invokeMethod(method, arguments, [completer](const engine::MethodResponse& response) {
            if (response.isSuccess()) {
                completer.complete(response.result);
            } else {
                completer.completeError(std::make_exception_ptr(PlatformException(
                    response.error.code, response.error.message, response.error.details)));
            }
        });
    co_return co_await completer.future();
}

Stream<QCborValue> eventStream(engine::BinaryMessenger* messenger, QString channel,
                               QCborValue arguments) {
    // The stream's function can run after the messenger has gone, so it captures a weak pointer
    // and checks it when it runs.
    QPointer<engine::BinaryMessenger> weak(messenger);
    return Stream<QCborValue>(
        [weak, channel, arguments](StreamSink<QCborValue> sink) -> Stream<QCborValue>::Teardown {
            if (!weak) {
                sink.addError(std::make_exception_ptr(
                    PlatformException(QStringLiteral("unavailable"),
                                      QStringLiteral("The engine's messenger is not running."))));
                sink.close();
                return {};
            }
            std::shared_ptr<engine::EventSubscription> subscription =
                engine::EventChannel(weak.data(), channel)
                    .listen(
                        arguments, [sink](const QCborValue& event) { sink.add(event); },
                        [sink](const engine::ChannelError& error) {
                            sink.addError(std::make_exception_ptr(
                                PlatformException(error.code, error.message, error.details)));
                        },
                        [sink]() { sink.close(); });
            // The teardown holds the subscription, so it lasts as long as the teardown does or
            // until this reset.
            return [subscription]() mutable { subscription.reset(); };
        });
}

}  // namespace dorvane::platform
