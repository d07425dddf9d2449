#include "platform/cloud/cloud_call.h"

#include "platform/channels/channel_client.h"
#include "platform/cloud/cloud_exception.h"

namespace dorvane::cloud {

QCoro::Task<QCborValue> invokeCloudMethod(engine::BinaryMessenger* messenger, QString plugin,
                                          QString channel, QString method, QCborValue arguments) {
    // The failure is converted outside the handler: a co_await cannot sit in
    // a catch block, and rethrowing there would lose the plugin's name.
    std::exception_ptr failure;
    try {
        co_return co_await platform::invokeMethod(messenger, std::move(channel), std::move(method),
                                                  std::move(arguments));
    } catch (...) {
        failure = asCloudError(plugin, std::current_exception());
    }
    std::rethrow_exception(failure);
}

}  // namespace dorvane::cloud
