/*
 * Packs a share request into one CBOR map, sends it through the channel client and reduces the
 * reply to a bool. An exception raised while awaiting the reply passes on to the caller.
 */
#include "platform/share/share_sheet.h"

#include <QCborArray>
#include <QCborMap>

#include "platform/channels/channel_client.h"

namespace dorvane::platform {

namespace {
// Built outside the coroutine: gcc 12 cannot keep string literals in a
// coroutine frame.
QCoro::Task<QCborValue> call(engine::BinaryMessenger* messenger, const ShareRequest& request) {
    // An empty file list still sends an empty array, so the key is present in each call.
    QCborArray files;
    for (const ShareFile& file : request.files)
        files.append(QCborMap{{QStringLiteral("name"), file.name},
                              {QStringLiteral("bytes"), file.bytes},
                              {QStringLiteral("mimeType"), file.mimeType}});
    // The origin travels as a flat array in the order x, y, width, height: a 300 by 40 rectangle
    // at (10, 20) becomes [10, 20, 300, 40].
    const QCborMap arguments{
        {QStringLiteral("files"), files},
        {QStringLiteral("subject"), request.subject},
        {QStringLiteral("text"), request.text},
        {QStringLiteral("title"), request.title},
        {QStringLiteral("origin"), QCborArray{request.origin.x(), request.origin.y(),
                                              request.origin.width(), request.origin.height()}},
    };
    return invokeMethod(messenger, QStringLiteral("dorvane/share"), QStringLiteral("shareFiles"),
                        arguments);
}
}  // namespace

QCoro::Task<bool> shareFiles(engine::BinaryMessenger* messenger, ShareRequest request) {
    const QCborValue answer = co_await call(messenger, request);
    // A reply that is not a CBOR boolean, such as null or the number 1, counts as false.
    co_return answer.toBool(false);
}

}  // namespace dorvane::platform
