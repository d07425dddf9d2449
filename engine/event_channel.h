#pragma once

#include <QCborValue>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "engine/engine_export.h"
#include "engine/method_channel.h"

namespace dorvane::engine {

class BinaryMessenger;

// The plugin's side of one subscription. Thread-safe; after endOfStream() or
// once the listener cancelled, further calls do nothing.
class DORVANE_ENGINE_EXPORT EventSink {
public:
    EventSink(BinaryMessenger* messenger, QString eventsChannel, qint64 id);

    qint64 id() const { return m_id; }
    bool isActive() const { return m_active.load(); }

    void success(const QCborValue& event);
    void error(const QString& code, const QString& message,
               const QCborValue& details = QCborValue());
    void endOfStream();

    // Called by the channel when the listener cancels.
    void deactivate() { m_active.store(false); }

private:
    BinaryMessenger* m_messenger;
    QString m_eventsChannel;
    qint64 m_id;
    std::atomic<bool> m_active{true};
};

// What a plugin implements to serve an event channel. Every listen() is its
// own subscription with its own sink and id.
class DORVANE_ENGINE_EXPORT StreamHandler {
public:
    virtual ~StreamHandler() = default;
    // Returns an error to refuse the subscription (the listener gets it as its
    // error and the stream ends).
    virtual std::optional<ChannelError> onListen(const QCborValue& arguments,
                                                 std::shared_ptr<EventSink> sink) = 0;
    virtual void onCancel(qint64 subscriptionId) = 0;
};

// The listener's handle; destroying it cancels the subscription at once: no
// callback runs after that, and the plugin is told.
class DORVANE_ENGINE_EXPORT EventSubscription {
public:
    virtual ~EventSubscription() = default;
};

// A named stream channel. Listening is the method call "listen" [id, args] and
// cancelling "cancel" [id] on the channel's name; events travel on
// name + "#events" as [id, 0, event], [id, 1, code, message, details] or [id, 2].
class DORVANE_ENGINE_EXPORT EventChannel {
public:
    EventChannel(BinaryMessenger* messenger, QString name);

    const QString& name() const { return m_name; }

    using EventCallback = std::function<void(const QCborValue& event)>;
    using ErrorCallback = std::function<void(const ChannelError& error)>;
    using EndCallback = std::function<void()>;

    // Listener side.
    std::unique_ptr<EventSubscription> listen(const QCborValue& arguments, EventCallback onEvent,
                                              ErrorCallback onError = {},
                                              EndCallback onEnd = {}) const;

    // Plugin side; an empty handler removes it.
    void setStreamHandler(std::shared_ptr<StreamHandler> handler) const;

    static QString eventsChannelName(const QString& name) {
        return name + QStringLiteral("#events");
    }

private:
    BinaryMessenger* m_messenger;
    QString m_name;
};

}  // namespace dorvane::engine
