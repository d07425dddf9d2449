/*
 * Carries streams of events over a messenger, with method calls to start and stop them. The
 * listener side takes a fresh id, files its callbacks under it in a dispatcher and then sends
 * "listen" with that id. The plugin side makes a sink for the id, and the sink's messages come
 * back on the events name, where the dispatcher finds the callbacks again by id. For id 7 that is
 * "listen" [7, args], then events as [7, 0, event] and an end as [7, 2]. Destroying the
 * subscription removes the callbacks and sends "cancel" [7].
 */
#include "engine/event_channel.h"

#include <QCborArray>
#include <QHash>
#include <QMutex>
#include <QPointer>

#include "engine/binary_messenger.h"
#include "engine/message_codec.h"

namespace dorvane::engine {

namespace {

// One counter for the whole process, so two subscriptions never share an id, even on the same
// channel.
std::atomic<qint64> g_nextSubscriptionId{1};

struct Listener {
    EventChannel::EventCallback onEvent;
    EventChannel::ErrorCallback onError;
    EventChannel::EndCallback onEnd;
};

// Routes the events of one channel on one messenger to its listeners by id.
// Lives as a child of the messenger, so it goes away with it.
class EventDispatcher : public QObject {
public:
    // Finds the dispatcher by object name among the messenger's direct children and makes it on
    // first use. Listeners of one channel therefore share one dispatcher, and the events handler
    // is set once, in its constructor.
    static EventDispatcher* of(BinaryMessenger* messenger, const QString& channel) {
        const QString key = QStringLiteral("dorvane-events:") + channel;
        if (auto* existing =
                messenger->findChild<EventDispatcher*>(key, Qt::FindDirectChildrenOnly)) {
            return existing;
        }
        auto* dispatcher = new EventDispatcher(messenger, channel);
        dispatcher->setObjectName(key);
        return dispatcher;
    }

    void add(qint64 id, Listener listener) { m_listeners.insert(id, std::move(listener)); }
    void remove(qint64 id) { m_listeners.remove(id); }

    // Ends a subscription with an error, both for a refused "listen" and for an error event.
    // onError runs before onEnd, and an id that is no longer listed is ignored.
    void dispatchRefusal(qint64 id, const ChannelError& error) {
        auto it = m_listeners.find(id);
        if (it == m_listeners.end())
            return;
        // Copied out and erased before the callbacks run: they may destroy the subscription or
        // listen again, which changes the hash under the iterator.
        Listener listener = *it;
        m_listeners.erase(it);
        if (listener.onError)
            listener.onError(error);
        if (listener.onEnd)
            listener.onEnd();
    }

private:
    EventDispatcher(BinaryMessenger* messenger, const QString& channel) : QObject(messenger) {
        QPointer<EventDispatcher> self(this);
        messenger->setMessageHandler(EventChannel::eventsChannelName(channel),
                                     [self](const QByteArray& message, BinaryReply reply) {
                                         // Answered before dispatching, so the sender's reply does
                                         // not wait for the listener's callback.
                                         reply(QByteArray());
                                         // The messenger can still hold this handler when the
                                         // dispatcher is gone; the QPointer is null then.
                                         if (self)
                                             self->dispatch(message);
                                     });
    }

    void dispatch(const QByteArray& message) {
        auto decoded = MessageCodec::decode(message);
        if (!decoded || !decoded->isArray())
            return;
        const QCborArray a = decoded->toArray();
        // The id and the kind must both be there; what follows them depends on the kind.
        if (a.size() < 2 || !a.at(0).isInteger() || !a.at(1).isInteger())
            return;
        const qint64 id = a.at(0).toInteger();
        auto it = m_listeners.find(id);
        // An event that was already on its way when the listener cancelled finds no entry and is
        // dropped.
        if (it == m_listeners.end())
            return;
        switch (a.at(1).toInteger()) {
            case 0:
                if (a.size() == 3 && it->onEvent) {
                    auto callback = it->onEvent;  // the callback may cancel itself
                    callback(a.at(2));
                }
                break;
            case 1:
                dispatchRefusal(id, ChannelError{a.at(2).toString(), a.at(3).toString(), a.at(4)});
                break;
            case 2: {
                // Taken out first, as in dispatchRefusal, so the entry is gone by the time onEnd
                // runs and later events for this id are ignored.
                Listener listener = *it;
                m_listeners.erase(it);
                if (listener.onEnd)
                    listener.onEnd();
                break;
            }
            default:
                break;
        }
    }

    QHash<qint64, Listener> m_listeners;
};

class ChannelSubscription final : public EventSubscription {
public:
    ChannelSubscription(BinaryMessenger* messenger, QString channel, qint64 id)
        : m_messenger(messenger), m_channel(std::move(channel)), m_id(id) {}

    ~ChannelSubscription() override {
        // The subscription may outlive the messenger; there is then nobody left to tell.
        if (!m_messenger)
            return;
        if (auto* dispatcher = m_messenger->findChild<EventDispatcher*>(
                QStringLiteral("dorvane-events:") + m_channel, Qt::FindDirectChildrenOnly)) {
            // Removed before "cancel" is sent, so events the plugin still sends until it handles
            // the call reach no callback.
            dispatcher->remove(m_id);
        }
        MethodChannel(m_messenger.data(), m_channel)
            .invokeMethod(QStringLiteral("cancel"), QCborArray{m_id});
    }

private:
    QPointer<BinaryMessenger> m_messenger;
    QString m_channel;
    qint64 m_id;
};

}  // namespace

EventSink::EventSink(BinaryMessenger* messenger, QString eventsChannel, qint64 id)
    : m_messenger(messenger), m_eventsChannel(std::move(eventsChannel)), m_id(id) {}

void EventSink::success(const QCborValue& event) {
    if (!m_active.load())
        return;
    m_messenger->send(m_eventsChannel, MessageCodec::encode(QCborArray{m_id, 0, event}));
}

void EventSink::error(const QString& code, const QString& message, const QCborValue& details) {
    // The exchange lets one caller through, so a stream ends once even when error() and
    // endOfStream() race. No [id, 2] follows an error, since the listener's side runs onEnd for it
    // too.
    if (!m_active.exchange(false))
        return;
    m_messenger->send(m_eventsChannel,
                      MessageCodec::encode(QCborArray{m_id, 1, code, message, details}));
}

void EventSink::endOfStream() {
    if (!m_active.exchange(false))
        return;
    m_messenger->send(m_eventsChannel, MessageCodec::encode(QCborArray{m_id, 2}));
}

EventChannel::EventChannel(BinaryMessenger* messenger, QString name)
    : m_messenger(messenger), m_name(std::move(name)) {}

std::unique_ptr<EventSubscription> EventChannel::listen(const QCborValue& arguments,
                                                        EventCallback onEvent,
                                                        ErrorCallback onError,
                                                        EndCallback onEnd) const {
    const qint64 id = g_nextSubscriptionId.fetch_add(1);
    EventDispatcher* dispatcher = EventDispatcher::of(m_messenger, m_name);
    // Added before "listen" is sent, because the plugin may send events from within onListen,
    // ahead of the reply. onError and onEnd are kept here as well, so a refusal can find them by
    // id.
    dispatcher->add(id, Listener{std::move(onEvent), onError, onEnd});
    QPointer<EventDispatcher> weak(dispatcher);
    MethodChannel(m_messenger, m_name)
        .invokeMethod(QStringLiteral("listen"), QCborArray{id, arguments},
                      [weak, id](const MethodResponse& response) {
                          // An unanswered call counts as a refusal too: with no stream handler
                          // set, the listener gets "not-implemented" as its error and then the
                          // end.
                          if (response.isSuccess() || !weak)
                              return;
                          // Refused: report it as the stream's error, then end,
                          // unless the listener is already gone.
                          weak->dispatchRefusal(id, response.error);
                      });
    return std::make_unique<ChannelSubscription>(m_messenger, m_name, id);
}

void EventChannel::setStreamHandler(std::shared_ptr<StreamHandler> handler) const {
    MethodChannel channel(m_messenger, m_name);
    if (!handler) {
        channel.setMethodCallHandler({});
        return;
    }
    // Shared by the copies of the handler below and kept alive by them; it maps each subscription
    // id to its sink so that "cancel" can find it.
    auto sinks = std::make_shared<QHash<qint64, std::shared_ptr<EventSink>>>();
    BinaryMessenger* messenger = m_messenger;
    const QString eventsChannel = eventsChannelName(m_name);
    channel.setMethodCallHandler([handler, sinks, messenger, eventsChannel](
                                     const MethodCall& call, std::shared_ptr<MethodResult> result) {
        // Arguments that are no array become an empty one, which fails the size checks below and
        // ends up as a malformed request.
        const QCborArray args = call.arguments.toArray();
        if (call.method == QLatin1String("listen") && args.size() == 2 && args.at(0).isInteger()) {
            const qint64 id = args.at(0).toInteger();
            auto sink = std::make_shared<EventSink>(messenger, eventsChannel, id);
            sinks->insert(id, sink);
            // The sink is already active and listed here, so the plugin may use it inside
            // onListen.
            if (auto refused = handler->onListen(args.at(1), sink)) {
                sinks->remove(id);
                // The plugin may have kept the sink; deactivated, it sends nothing after the
                // refusal.
                sink->deactivate();
                result->error(refused->code, refused->message, refused->details);
                return;
            }
            result->success();
        } else if (call.method == QLatin1String("cancel") && args.size() == 1 &&
                   args.at(0).isInteger()) {
            const qint64 id = args.at(0).toInteger();
            // take() gives null for an unknown id, such as a refused one or a second cancel, and
            // the call still succeeds. A sink that ended its stream stays listed until now, so
            // onCancel runs for it as well.
            if (auto sink = sinks->take(id)) {
                sink->deactivate();
                handler->onCancel(id);
            }
            result->success();
        } else if (call.method == QLatin1String("listen") ||
                   call.method == QLatin1String("cancel")) {
            result->error(QString::fromLatin1(channel_errors::kMalformedMessage),
                          QStringLiteral("Malformed subscription request."));
        } else {
            result->notImplemented();
        }
    });
}

}  // namespace dorvane::engine
