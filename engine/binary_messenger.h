#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

#include "engine/engine_export.h"

namespace dorvane::engine {

// Answers one message. Calling it more than once does nothing after the first
// call; dropping it unanswered answers with an empty reply ("not handled"), so
// a caller never waits forever on a handler that forgot to reply. It may be
// called from any thread: the answer is delivered on the messenger's thread.
using BinaryReply = std::function<void(const QByteArray& reply)>;
using BinaryMessageHandler = std::function<void(const QByteArray& message, BinaryReply reply)>;

// Named channels between the app library and the plugins. Delivery is always
// asynchronous, through the messenger's event loop, in both directions: a
// sender never runs inside the handler's stack and vice versa.
class DORVANE_ENGINE_EXPORT BinaryMessenger : public QObject {
    Q_OBJECT
public:
    explicit BinaryMessenger(QObject* parent = nullptr);
    ~BinaryMessenger() override;

    // Sends a message; the reply (empty when no handler is set or the handler
    // did not answer) arrives later on this messenger's thread. Thread-safe.
    void send(const QString& channel, const QByteArray& message, BinaryReply reply = {});

    // Sets or, with an empty handler, removes the handler of a channel.
    // Handlers run on the messenger's thread.
    void setMessageHandler(const QString& channel, BinaryMessageHandler handler);
    bool hasMessageHandler(const QString& channel) const;

private:
    void deliver(const QString& channel, const QByteArray& message, BinaryReply reply);

    QHash<QString, BinaryMessageHandler> m_handlers;
};

}  // namespace dorvane::engine
