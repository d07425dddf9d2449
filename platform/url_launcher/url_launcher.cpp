/*
 * Sends the fully encoded address to the launcher channel and reports success only for a reply of
 * true; any other kind of reply counts as not opened.
 */
#include "platform/url_launcher/url_launcher.h"

#include <QCborMap>

#include "platform/channels/channel_client.h"

namespace dorvane::platform {

QCoro::Task<bool> launchUrl(engine::BinaryMessenger* messenger, QUrl url) {
    QCborMap arguments;
    arguments.insert(QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
    const QCborValue reply = co_await invokeMethod(
        messenger, QStringLiteral("dorvane/url_launcher"), QStringLiteral("launch"), arguments);
    co_return reply.isTrue();
}

}  // namespace dorvane::platform
