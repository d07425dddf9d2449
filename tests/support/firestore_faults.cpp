#include "tests/support/firestore_faults.h"

#include <QCborMap>

#include "platform/channels/channel_client.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

namespace {
const QString kChannel = QStringLiteral("dorvane/cloud_firestore");
}

void injectFirestoreFault(engine::BinaryMessenger* messenger, const FirestoreFault& fault) {
    const QCborMap arguments{{QStringLiteral("operation"), fault.operation},
                             {QStringLiteral("path"), fault.path},
                             {QStringLiteral("code"), fault.code},
                             {QStringLiteral("message"), fault.message},
                             {QStringLiteral("delayMs"), qint64(fault.delay.count())},
                             {QStringLiteral("times"), fault.times}};
    await(platform::invokeMethod(messenger, kChannel, QStringLiteral("injectFault"), arguments));
}

void clearFirestoreFaults(engine::BinaryMessenger* messenger) {
    await(platform::invokeMethod(messenger, kChannel, QStringLiteral("clearFaults"), QCborMap()));
}

}  // namespace dorvane::test
