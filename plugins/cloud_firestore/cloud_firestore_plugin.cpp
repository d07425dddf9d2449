/*
 * Turns channel messages into jobs for the store's thread. A call or a listen is parsed first, so
 * a malformed request is answered without reaching the store; admit then starts the thread, waits
 * for the caller and posts the work together with that identity. The worker is handed the reply
 * object and answers through it. Cancels, membership questions and caller changes are posted
 * without admission, and a rollback calls the worker directly.
 */
#include "plugins/cloud_firestore/cloud_firestore_plugin.h"

#include <QCborMap>
#include <QThread>
#include <QTimer>

#include "engine/binary_messenger.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"
#include "plugins/cloud_firestore/firestore_error.h"
#include "plugins/cloud_firestore/firestore_request.h"
#include "plugins/cloud_firestore/store_worker.h"
#include "plugins/cloud_session/cloud_session.h"

namespace dorvane::plugins::firestore {

namespace {

// Throws for anything but a map and checks the database before a caller reads other fields, so it
// has to run inside a try block that turns FirestoreError into an answer.
QCborMap argumentsMap(const QCborValue& arguments) {
    if (!arguments.isMap())
        throw FirestoreError::invalidArgument(QStringLiteral("The request must be a map."));
    const QCborMap map = arguments.toMap();
    checkDatabase(map);
    return map;
}

}  // namespace

// Serves only to look up an injected fault in admit; the work closures carry their own parsed
// request.
struct CloudFirestorePlugin::Request {
    QString operation;  // as the test hook names it: get, query, commit, listen
    QStringList paths;  // the documents it reaches; the collection of a query
};

// The event channel shares ownership of this handler, so it may outlive the plugin; the guarded
// pointer turns null then, and both methods test it.
class CloudFirestorePlugin::SnapshotsHandler : public engine::StreamHandler {
public:
    explicit SnapshotsHandler(CloudFirestorePlugin* plugin) : m_plugin(plugin) {}

    // Refuses in two ways: a parse error is returned at once, while a refusal during admission
    // goes through the sink, because this method may have returned by then.
    std::optional<engine::ChannelError> onListen(const QCborValue& arguments,
                                                 std::shared_ptr<engine::EventSink> sink) override {
        if (!m_plugin)
            return engine::ChannelError{
                QStringLiteral("unavailable"), QStringLiteral("The database is closed."), {}};
        ListenTarget target;
        QStringList paths;
        try {
            const QCborMap map = argumentsMap(arguments);
            const QCborValue document = map.value(QStringLiteral("document"));
            // A missing key reads as undefined, so {database, query} takes the query branch. When
            // both keys are present the document wins and the query is not looked at.
            if (!document.isUndefined()) {
                target.document = parseDocumentPath(document);
                paths.append(target.document.full());
            } else {
                target.isQuery = true;
                target.query = parseQuery(map.value(QStringLiteral("query")));
                paths.append(target.query.collection);
            }
        } catch (const FirestoreError& error) {
            return engine::ChannelError{error.code(), error.message(), {}};
        }
        // The worker files the listener under this number, since a cancel brings nothing but a
        // number to find it by.
        const qint64 id = sink->id();
        m_plugin->admit(
            Request{QStringLiteral("listen"), paths},
            [id, target, sink](StoreWorker* worker, const Identity& identity) {
                worker->listen(id, target, identity, sink);
            },
            [sink](const QString& code, const QString& message) { sink->error(code, message); });
        return std::nullopt;
    }

    void onCancel(qint64 subscriptionId) override {
        if (m_plugin)
            m_plugin->post(
                [subscriptionId](StoreWorker* worker) { worker->cancel(subscriptionId); });
    }

private:
    QPointer<CloudFirestorePlugin> m_plugin;
};

CloudFirestorePlugin::CloudFirestorePlugin(engine::BinaryMessenger* messenger)
    : CloudFirestorePlugin(messenger, Options{}) {}

CloudFirestorePlugin::CloudFirestorePlugin(engine::BinaryMessenger* messenger, Options options)
    : CloudFirestorePlugin(messenger, std::move(options), false) {
    // Requests are judged as the account signed in on this host.
    m_session = CloudSession::of(messenger);
    // The delegated constructor has already installed the channel handlers; m_session is set
    // before control returns to the event loop, so a queued message does not find it null and pass
    // for signed out.
    connect(m_session.data(), &CloudSession::callerChanged, this,
            &CloudFirestorePlugin::onCallerChanged);
    // The storage plugin's rules ask the store who belongs to an organisation.
    QPointer<CloudFirestorePlugin> self(this);
    m_session->setMembershipCheck([self](const QString& organizationId, const QString& uid,
                                         std::function<void(bool)> answer) {
        if (!self) {
            answer(false);
            return;
        }
        CloudFirestorePlugin* plugin = self.data();
        // Asks about the given uid, not the signed-in caller, so no identity goes along. Because
        // post starts the thread, such a question can open the store before the first request
        // does.
        plugin->post([plugin, organizationId, uid, answer](StoreWorker* worker) {
            const bool member = worker->isActiveMember(organizationId, uid);
            // The plugin outlives the jobs of its thread (it joins the
            // thread when it goes); Qt drops the answer if it is gone by then.
            QMetaObject::invokeMethod(
                plugin, [answer, member] { answer(member); }, Qt::QueuedConnection);
        });
    });
}

// Leaves m_session null and connects to no caller changes; withIdentity answers from m_privileged
// instead. The private tag type keeps this overload to the class and its friend.
CloudFirestorePlugin::CloudFirestorePlugin(engine::BinaryMessenger* messenger, Options options,
                                           Privileged)
    : CloudFirestorePlugin(messenger, std::move(options), true) {}

CloudFirestorePlugin::CloudFirestorePlugin(engine::BinaryMessenger* messenger, Options options,
                                           bool privileged)
    : m_messenger(messenger),
      m_privileged(privileged),
      m_worker(std::make_unique<StoreWorker>(options.storePath, options.pollInterval)) {
    m_thread.setObjectName(QStringLiteral("cloud_firestore store"));
    engine::MethodChannel(messenger, QString::fromLatin1(kChannel))
        .setMethodCallHandler(
            [this](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                handleCall(call, result);
            });
    engine::EventChannel(messenger, QString::fromLatin1(kSnapshotsChannel))
        .setStreamHandler(std::make_shared<SnapshotsHandler>(this));
}

// The order matters: the membership check and the handlers, which hold this plugin, are removed
// first so that they bring no new work, then the store is closed, then the thread is joined. Only
// after that may the worker be destroyed from this thread.
CloudFirestorePlugin::~CloudFirestorePlugin() {
    if (m_session)
        m_session->setMembershipCheck({});
    if (m_messenger) {
        engine::MethodChannel(m_messenger.data(), QString::fromLatin1(kChannel))
            .setMethodCallHandler({});
        engine::EventChannel(m_messenger.data(), QString::fromLatin1(kSnapshotsChannel))
            .setStreamHandler(nullptr);
    }
    if (m_thread.isRunning()) {
        // Close the store on its own thread, then let the thread end.
        StoreWorker* worker = m_worker.get();
        // Waits until the jobs queued earlier and then the close have run. Called from the store's
        // thread itself, this would deadlock.
        QMetaObject::invokeMethod(
            worker, [worker]() { worker->close(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    // The worker goes with the plugin, dropping requests never run; their
    // callers get an empty answer.
}

// Can be called before every job: once the thread runs it does nothing. The move comes before the
// thread starts because Qt lets an object be moved only from the thread it currently belongs to.
void CloudFirestorePlugin::start() {
    if (m_thread.isRunning())
        return;
    // The thread starts with the first request, so a program that never
    // touches the database never opens the store.
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    StoreWorker* worker = m_worker.get();
    // Queued before post can add its own job, so prepare runs ahead of all other work.
    QMetaObject::invokeMethod(
        worker, [worker]() { worker->prepare(); }, Qt::QueuedConnection);
}

void CloudFirestorePlugin::post(std::function<void(StoreWorker*)> work) {
    start();
    StoreWorker* worker = m_worker.get();
    QMetaObject::invokeMethod(
        worker, [worker, work = std::move(work)]() { work(worker); }, Qt::QueuedConnection);
}

// May run `then` before returning or later, so callers must not count on either. The privileged
// test comes first because that handle has no session and would otherwise be judged as signed out.
void CloudFirestorePlugin::withIdentity(std::function<void(const Identity&)> then) {
    if (m_privileged) {
        then(Identity::privilegedHandle());
        return;
    }
    if (!m_session) {
        then(Identity{});  // the host is going away: nobody is signed in
        return;
    }
    m_session->whenKnown(this, [then = std::move(then)](const CloudSession::Caller& caller) {
        then(Identity{false, caller});
    });
}

// Requests already posted keep the identity captured for them; this one goes to the worker itself.
// Without the early return, post would start the thread just for a sign-in.
void CloudFirestorePlugin::onCallerChanged() {
    // Listeners only exist once the store's thread runs.
    if (!m_thread.isRunning() || !m_session)
        return;
    const Identity identity{false, m_session->caller()};
    post([identity](StoreWorker* worker) { worker->setIdentity(identity); });
}

void CloudFirestorePlugin::admit(const Request& request,
                                 std::function<void(StoreWorker*, const Identity&)> work,
                                 std::function<void(const QString&, const QString&)> refuse) {
    // The store opens on its thread while the caller is found (which may
    // first load the sign-in store), not after: a program's first read
    // waits for the slower of the two instead of both in turn.
    start();
    withIdentity([this, request, work = std::move(work),
                  refuse = std::move(refuse)](const Identity& identity) {
        // Copies the work and the identity, since the job runs after the identity reference passed
        // in may have ended.
        auto run = [work, identity](StoreWorker* worker) { work(worker, identity); };
#ifdef DORVANE_TEST_HOOKS
        // A fault with an empty code only delays: with delayMs 200 the job is posted 200 ms later,
        // and requests made meanwhile can overtake it. With a code, the request is refused after
        // the delay and its job is never posted.
        if (auto fault = m_faults.take(request.operation, request.paths)) {
            auto afterFault = [this, code = fault->code, message = fault->message, run, refuse]() {
                if (code.isEmpty()) {
                    post(run);
                } else {
                    refuse(code, message);
                }
            };
            if (fault->delayMs > 0) {
                // Tied to this plugin, so Qt drops the pending shot when the plugin is destroyed.
                QTimer::singleShot(fault->delayMs, this, afterFault);
            } else {
                afterFault();
            }
            return;
        }
#else
        Q_UNUSED(request);
        Q_UNUSED(refuse);
#endif
        post(run);
    });
}

void CloudFirestorePlugin::handleCall(const engine::MethodCall& call,
                                      const std::shared_ptr<engine::MethodResult>& result) {
    const QString& method = call.method;
    auto refuse = [result](const QString& code, const QString& message) {
        result->error(code, message);
    };
    try {
        if (method == QLatin1String("get")) {
            const QCborMap arguments = argumentsMap(call.arguments);
            const DocumentPath path = parseDocumentPath(arguments.value(QStringLiteral("path")));
            // Zero stands for a read outside a transaction, which is why a rollback rejects it
            // below.
            const qint64 transaction = parseTransactionId(arguments);
            admit(
                Request{method, {path.full()}},
                [path, transaction, result](StoreWorker* worker, const Identity& identity) {
                    worker->get(path, transaction, identity, result);
                },
                refuse);
        } else if (method == QLatin1String("query")) {
            const QueryRequest queryRequest =
                parseQuery(argumentsMap(call.arguments).value(QStringLiteral("query")));
            admit(
                Request{method, {queryRequest.collection}},
                [queryRequest, result](StoreWorker* worker, const Identity& identity) {
                    worker->query(queryRequest, identity, result);
                },
                refuse);
        } else if (method == QLatin1String("commit")) {
            const CommitRequest request = parseCommit(argumentsMap(call.arguments));
            admit(
                Request{method, commitPaths(request)},
                [request, result](StoreWorker* worker, const Identity& identity) {
                    worker->commit(request, identity, result);
                },
                refuse);
        } else if (method == QLatin1String("rollback")) {
            // Touches no document, so it needs no admission; it only ever
            // stops a transaction's own requests.
            const qint64 transaction = parseTransactionId(argumentsMap(call.arguments));
            if (transaction == 0)
                throw FirestoreError::invalidArgument(
                    QStringLiteral("A rollback names its transaction."));
            // Called directly rather than posted: a job would queue behind the very read or commit
            // it is meant to stop.
            m_worker->callOff(transaction);
            result->success();
#ifdef DORVANE_TEST_HOOKS
        } else if (FaultInjector::armed() && method == QLatin1String("injectFault")) {
            // Fault calls skip argumentsMap, so they need not name a database. Unless the injector
            // is armed, these methods fall through to notImplemented.
            if (!call.arguments.isMap())
                throw FirestoreError::invalidArgument(QStringLiteral("A fault must be a map."));
            m_faults.add(Fault::fromCbor(call.arguments.toMap()));
            result->success();
        } else if (FaultInjector::armed() && method == QLatin1String("clearFaults")) {
            m_faults.clear();
            result->success();
#endif
        } else {
            result->notImplemented();
        }
    } catch (const FirestoreError& error) {
        // Catches what parsing throws here; posted work runs later on the store's thread, beyond
        // the reach of this handler.
        result->error(error.code(), error.message());
    }
}

}  // namespace dorvane::plugins::firestore
