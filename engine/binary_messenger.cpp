#include "engine/binary_messenger.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <exception>

#include "engine/method_channel.h"

namespace dorvane::engine {

namespace {

// Holds a caller's reply callback until the handler answers. When the last
// copy of the handler's BinaryReply goes away unanswered, the caller still
// gets an empty reply.
class PendingReply {
public:
    PendingReply(QPointer<BinaryMessenger> messenger, BinaryReply callback)
        : m_messenger(std::move(messenger)), m_callback(std::move(callback)) {}
    ~PendingReply() { answer(QByteArray()); }

    void answer(const QByteArray& bytes) {
        if (m_answered.exchange(true))
            return;
        if (!m_callback || !m_messenger)
            return;
        auto callback = std::move(m_callback);
        QMetaObject::invokeMethod(
            m_messenger.data(), [callback = std::move(callback), bytes]() { callback(bytes); },
            Qt::QueuedConnection);
    }

private:
    QPointer<BinaryMessenger> m_messenger;
    BinaryReply m_callback;
    std::atomic<bool> m_answered{false};
};

}  // namespace

BinaryMessenger::BinaryMessenger(QObject* parent) : QObject(parent) {}

BinaryMessenger::~BinaryMessenger() = default;

void BinaryMessenger::send(const QString& channel, const QByteArray& message, BinaryReply reply) {
    auto pending =
        std::make_shared<PendingReply>(QPointer<BinaryMessenger>(this), std::move(reply));
    BinaryReply answer = [pending](const QByteArray& bytes) { pending->answer(bytes); };
    QMetaObject::invokeMethod(
        this,
        [this, channel, message, answer = std::move(answer)]() mutable {
            deliver(channel, message, std::move(answer));
        },
        Qt::QueuedConnection);
}

void BinaryMessenger::deliver(const QString& channel, const QByteArray& message,
                              BinaryReply reply) {
    auto it = m_handlers.constFind(channel);
    if (it == m_handlers.constEnd()) {
        reply(QByteArray());
        return;
    }
    // Copy: the handler may replace itself while it runs.
    BinaryMessageHandler handler = it.value();
    // Kept so that a handler that throws can still be answered: the failure
    // goes back to the caller as an error reply instead of into the event
    // loop, where it would end the program.
    const BinaryReply answer = reply;
    QString failure;
    try {
        handler(message, std::move(reply));
        return;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    qWarning().noquote() << QStringLiteral("The handler of %1 failed: %2").arg(channel, failure);
    // Does nothing when the handler answered before it threw.
    answer(MethodChannel::encodeError(QString::fromLatin1(channel_errors::kInternal),
                                      QStringLiteral("The call failed: ") + failure, QCborValue()));
}

void BinaryMessenger::setMessageHandler(const QString& channel, BinaryMessageHandler handler) {
    Q_ASSERT(QThread::currentThread() == thread());
    if (handler) {
        m_handlers.insert(channel, std::move(handler));
    } else {
        m_handlers.remove(channel);
    }
}

bool BinaryMessenger::hasMessageHandler(const QString& channel) const {
    return m_handlers.contains(channel);
}

}  // namespace dorvane::engine
