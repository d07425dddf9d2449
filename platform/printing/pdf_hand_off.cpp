#include "platform/printing/pdf_hand_off.h"

#include <QCborMap>

#include "platform/channels/channel_client.h"

namespace dorvane::platform {

namespace {
// Built outside the coroutine: gcc 12 cannot keep string literals in a
// coroutine frame.
QCoro::Task<QCborValue> call(engine::BinaryMessenger* messenger, const QByteArray& bytes,
                             const QString& fileName) {
    return invokeMethod(
        messenger, QStringLiteral("dorvane/printing"), QStringLiteral("sharePdf"),
        QCborMap{{QStringLiteral("bytes"), bytes}, {QStringLiteral("name"), fileName}});
}
}  // namespace

QCoro::Task<bool> handOffPdf(engine::BinaryMessenger* messenger, QByteArray bytes,
                             QString fileName) {
    const QCborValue answer = co_await call(messenger, bytes, fileName);
    co_return answer.toBool(false);
}

}  // namespace dorvane::platform
