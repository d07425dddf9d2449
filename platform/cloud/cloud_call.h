#pragma once

#include <qcorotask.h>
#include <QCborValue>
#include <QString>

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::cloud {

// Calls a method of a cloud plugin, raising its failures as CloudException.
QCoro::Task<QCborValue> invokeCloudMethod(engine::BinaryMessenger* messenger, QString plugin,
                                          QString channel, QString method,
                                          QCborValue arguments = QCborValue());

}  // namespace dorvane::cloud
