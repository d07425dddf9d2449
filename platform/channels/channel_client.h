#pragma once

#include <qcorotask.h>
#include <QCborValue>
#include <QString>

#include "engine/event_channel.h"
#include "engine/method_channel.h"
#include "platform/async/stream.h"
#include "platform/channels/platform_exception.h"

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::platform {

// The messenger of the running engine, set once by the app library's entry
// (tests set their own). Clients made without an explicit messenger use it.
void setDefaultMessenger(engine::BinaryMessenger* messenger);
engine::BinaryMessenger* defaultMessenger();

// Calls a method and awaits its reply. A plugin's error, "not implemented"
// and a malformed reply are raised as PlatformException with their code.
QCoro::Task<QCborValue> invokeMethod(engine::BinaryMessenger* messenger, QString channel,
                                     QString method, QCborValue arguments = QCborValue());

// The events of one subscription of an event channel as a Stream; the
// channel's error arrives as a PlatformException and ends the stream.
Stream<QCborValue> eventStream(engine::BinaryMessenger* messenger, QString channel,
                               QCborValue arguments = QCborValue());

}  // namespace dorvane::platform
