/*
 * Packs an event into a CBOR map and sends it over the messenger as a method call.
 */
#include "platform/analytics/firebase_analytics.h"

#include "engine/binary_messenger.h"
#include "platform/channels/channel_client.h"

namespace dorvane::cloud {

FirebaseAnalytics::FirebaseAnalytics(engine::BinaryMessenger* messenger) : m_messenger(messenger) {}

// Both arguments are taken by value, so the coroutine keeps its own copies while suspended.
QCoro::Task<void> FirebaseAnalytics::logEvent(QString name,
                                              std::optional<QCborMap> parameters) const {
    QCborMap arguments{{QStringLiteral("name"), name}};
    // An empty map is still sent; only nullopt leaves the key out.
    if (parameters)
        arguments.insert(QStringLiteral("parameters"), *parameters);
    co_await platform::invokeMethod(m_messenger.data(), channelName(), QStringLiteral("logEvent"),
                                    arguments);
}

}  // namespace dorvane::cloud
