/*
 * Sends fault requests to the database plugin over its method channel, so a test can make chosen
 * operations fail or wait. Both calls arm the plugin's hook first and return only once the request
 * has been answered, so the change is in place for the next operation. Arming is compiled in only
 * with DORVANE_TEST_HOOKS.
 */
#include "tests/support/firestore_faults.h"

#include <QCborMap>

#include "platform/channels/channel_client.h"
#include "plugins/cloud_firestore/fault_injector.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

namespace {

const QString kChannel = QStringLiteral("dorvane/cloud_firestore");

// The plugin answers the hook's requests only once a test has armed it.
void armHooks() {
#ifdef DORVANE_TEST_HOOKS
    plugins::firestore::FaultInjector::setArmed(true);
#endif
}

}  // namespace

void injectFirestoreFault(engine::BinaryMessenger* messenger, const FirestoreFault& fault) {
    armHooks();
    // Every field is sent, even those left empty. The delay travels as a plain count of
    // milliseconds: 300ms becomes 300.
    const QCborMap arguments{{QStringLiteral("operation"), fault.operation},
                             {QStringLiteral("path"), fault.path},
                             {QStringLiteral("code"), fault.code},
                             {QStringLiteral("message"), fault.message},
                             {QStringLiteral("delayMs"), qint64(fault.delay.count())},
                             {QStringLiteral("times"), fault.times}};
    await(platform::invokeMethod(messenger, kChannel, QStringLiteral("injectFault"), arguments));
}

void clearFirestoreFaults(engine::BinaryMessenger* messenger) {
    armHooks();
    await(platform::invokeMethod(messenger, kChannel, QStringLiteral("clearFaults"), QCborMap()));
}

}  // namespace dorvane::test
