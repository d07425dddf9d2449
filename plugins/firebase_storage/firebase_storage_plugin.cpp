/*
 * Serves object storage to the client from a local back end: a method channel for single requests
 * and an event channel for uploads. Calls that name an object have their arguments checked, then
 * pass authorize(), then afterFault(), and finally do file work on a small thread pool, from where
 * the answer is given. An upload takes the same route but is also entered in m_jobs, where
 * cancelTask() and a departing listener can find it. Several sides may try to end an upload at
 * once, so UploadJob's finish(), cancel() and beginCommit() decide who wins, and their result must
 * be checked before anything final is sent.
 */
#include "plugins/firebase_storage/firebase_storage_plugin.h"

#include <QCborArray>
#include <QCborMap>
#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>

#include "engine/event_channel.h"
#include "engine/message_codec.h"
#include "engine/method_channel.h"
#include "plugins/cloud_session/cloud_session.h"
#include "plugins/firebase_storage/firebase_storage_plugin_c_api.h"
#include "plugins/firebase_storage/object_store.h"
#include "plugins/firebase_storage/storage_backend.h"
#include "plugins/firebase_storage/storage_fault_hook.h"
#include "plugins/firebase_storage/storage_paths.h"

namespace dorvane::plugins::storage {

namespace {

constexpr const char* kChannel = "dorvane/firebase_storage";
constexpr const char* kUploadChannel = "dorvane/firebase_storage/upload";

StorageError invalid(const QString& message) {
    return {QString::fromLatin1(codes::kInvalidArgument), message};
}

// The one answer for exceptions. It says nothing about the cause, which goes to the log, so
// internal details such as file paths do not reach the client.
StorageError unexpected() {
    return {QString::fromLatin1(codes::kUnknown),
            QStringLiteral("The storage could not complete the request.")};
}

QCborValue timestamp(qint64 micros) {
    return QCborValue(QCborTag(engine::tags::kTimestamp), QCborValue(micros));
}

// The bucket is passed in because it comes from the store, not from the object's metadata. The
// download token is left out on purpose of this map's content: it is used solely to build the
// address in getDownloadURL. The name is the last path segment, so "organizations/o1/logo.png"
// gives "logo.png".
QCborMap metadataToCbor(const ObjectMetadata& m, const QString& bucket) {
    QCborMap custom;
    for (auto it = m.customMetadata.cbegin(); it != m.customMetadata.cend(); ++it) {
        custom.insert(it.key(), it.value());
    }
    return QCborMap{
        {QStringLiteral("bucket"), bucket},
        {QStringLiteral("fullPath"), m.fullPath},
        {QStringLiteral("name"), m.fullPath.section(QLatin1Char('/'), -1)},
        {QStringLiteral("size"), m.size},
        {QStringLiteral("contentType"), m.contentType},
        {QStringLiteral("cacheControl"), m.cacheControl},
        {QStringLiteral("customMetadata"), custom},
        {QStringLiteral("timeCreated"), timestamp(m.timeCreatedMicros)},
        {QStringLiteral("updated"), timestamp(m.updatedMicros)},
    };
}

// Header-like metadata is served back as HTTP headers: one line of printable
// text only.
bool isHeaderSafe(const QString& value) {
    // Empty text passes, which uploads rely on: a content type or cache control that was not sent
    // arrives here as an empty string. A tab is refused along with line breaks, as both lie below
    // 0x20.
    if (value.size() > 256)
        return false;
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// The object path argument of a call, or why it is refused.
std::optional<QString> pathArgument(const QCborMap& args, StorageError& error) {
    const QCborValue value = args.value(QStringLiteral("path"));
    if (!value.isString()) {
        error = invalid(QStringLiteral("The call needs an object path."));
        return std::nullopt;
    }
    const QString path = value.toString();
    if (std::optional<QString> problem = objectPathProblem(path)) {
        error = invalid(*problem);
        return std::nullopt;
    }
    return path;
}

}  // namespace

// A null session is accepted; authorize() then refuses every object. The listener is started on
// the pool so that construction does not wait for it, and a failure there is logged by
// runOnWorker() without stopping the plugin.
FirebaseStoragePlugin::FirebaseStoragePlugin(CloudSession* session)
    : m_session(session), m_backend(std::make_shared<StorageBackend>()) {
    m_pool.setMaxThreadCount(4);
    m_pool.setObjectName(QStringLiteral("firebase_storage"));
    // Addresses handed out before a restart must answer other programs again.
    runOnWorker(
        QStringLiteral("start"),
        [](StorageBackend& backend) { backend.server().startIfConfigured(); },
        [](const StorageError&) {});
}

FirebaseStoragePlugin::~FirebaseStoragePlugin() {
    for (const std::shared_ptr<UploadJob>& job : m_jobs.takeAll())
        job->cancel();
    // The order matters. Uploads are cancelled first so that the wait need not last until they are
    // fully written, and the server goes down last because queued work may still start the
    // listener; shutting it down earlier could leave it running again.
    m_pool.waitForDone();
    m_backend->server().shutdown();
}

void FirebaseStoragePlugin::handle(const engine::MethodCall& call,
                                   std::shared_ptr<engine::MethodResult> result) {
    try {
        // The result is passed without being moved, since the catch below still needs it. That
        // catch covers what is thrown before dispatch() returns; work handed to the pool has its
        // own in runOnWorker().
        dispatch(call, result);
    } catch (const std::exception& e) {
        qWarning() << "Storage: a call failed:" << e.what();
        result->error(unexpected().code, unexpected().message);
    }
}

void FirebaseStoragePlugin::dispatch(const engine::MethodCall& call,
                                     const std::shared_ptr<engine::MethodResult>& result) {
    const QString& op = call.method;
    // Holds its own reference to the result, because it may run long after this function has
    // returned.
    auto fail = [result](const StorageError& e) { result->error(e.code, e.message); };
    static const QStringList known{QStringLiteral("getDownloadURL"), QStringLiteral("getMetadata"),
                                   QStringLiteral("getData"),        QStringLiteral("delete"),
                                   QStringLiteral("refFromURL"),     QStringLiteral("cancelTask")};
    // Unknown names are sorted out before the arguments are looked at, so they are reported as not
    // implemented and not as badly called. A new operation needs an entry in this list and a
    // branch of its own: run() treats whatever it does not recognise as getDownloadURL.
    if (!known.contains(op)) {
        result->notImplemented();
        return;
    }
    if (!call.arguments.isMap()) {
        fail(invalid(QStringLiteral("The call's arguments must be a map.")));
        return;
    }
    const QCborMap args = call.arguments.toMap();
    StorageError error;

    if (op == QLatin1String("cancelTask")) {
        const QString taskId = args.value(QStringLiteral("taskId")).toString();
        if (taskId.isEmpty())
            return fail(invalid(QStringLiteral("The call needs a task id.")));
        // An unknown or already finished task is no error: the answer is then false.
        afterFault(op, fail, [this, taskId, result]() { result->success(cancelTask(taskId)); });
        return;
    }
    if (op == QLatin1String("refFromURL")) {
        const QString url = args.value(QStringLiteral("url")).toString();
        afterFault(op, fail, [this, op, url, result]() {
            // The store is reached from pool threads throughout this code, even for something as
            // small as asking for its bucket.
            answerOnWorker(op, result, [url, result](StorageBackend& backend) {
                const auto path = objectPathFromUrl(url, backend.store()->bucket());
                if (!path) {
                    result->error(
                        QString::fromLatin1(codes::kInvalidArgument),
                        QStringLiteral("The address does not name an object of this storage."));
                    return;
                }
                result->success(QCborMap{{QStringLiteral("path"), *path}});
            });
        });
        return;
    }

    const std::optional<QString> path = pathArgument(args, error);
    if (!path)
        return fail(error);
    // Stays 0 for the other operations, for which run() does not use it. A floating-point size is
    // refused like a missing one.
    qint64 maxSize = 0;
    if (op == QLatin1String("getData")) {
        const QCborValue max = args.value(QStringLiteral("maxSize"));
        if (!max.isInteger() || max.toInteger() <= 0)
            return fail(invalid(QStringLiteral("The call needs a positive maximum size.")));
        maxSize = max.toInteger();
    }
    authorize(*path, [this, op, fail, path = *path, maxSize,
                      result](const std::optional<StorageError>& refused) {
        // An empty optional means the caller is allowed. Capturing the bare plugin pointer works
        // because authorize() calls back only while the plugin exists.
        if (refused)
            return fail(*refused);
        run(op, path, maxSize, result, fail);
    });
}

void FirebaseStoragePlugin::run(const QString& op, const QString& path, qint64 maxSize,
                                const std::shared_ptr<engine::MethodResult>& result,
                                const std::function<void(const StorageError&)>& fail) {
    afterFault(op, fail, [this, op, path, maxSize, result]() {
        // From here on the code runs on a pool thread, and so do the answers. The lambda holds
        // copies of everything it needs and does not touch the plugin itself.
        answerOnWorker(op, result, [op, path, maxSize, result](StorageBackend& backend) {
            std::shared_ptr<ObjectStore> store = backend.store();
            if (op == QLatin1String("delete")) {
                if (std::optional<StorageError> e = store->remove(path)) {
                    result->error(e->code, e->message);
                } else {
                    result->success();
                }
                return;
            }
            if (op == QLatin1String("getData")) {
                StoreResult<QByteArray> data = store->read(path, maxSize);
                if (!data.ok()) {
                    result->error(data.error.code, data.error.message);
                } else {
                    result->success(*data.value);
                }
                return;
            }
            // Read for getDownloadURL as well: the address needs the object's token, and a failed
            // lookup is reported instead of handing out an address that leads nowhere.
            StoreResult<ObjectMetadata> meta = store->metadata(path);
            if (!meta.ok()) {
                result->error(meta.error.code, meta.error.message);
            } else if (op == QLatin1String("getMetadata")) {
                result->success(metadataToCbor(*meta.value, store->bucket()));
            } else {
                // What remains is getDownloadURL. The address contains the listener's port, so it
                // can be built only once the listener is up; port 0 means that it is not.
                const quint16 port = backend.server().port(true);
                if (port == 0) {
                    result->error(QString::fromLatin1(codes::kUnavailable),
                                  QStringLiteral("The storage listener could not be started."));
                    return;
                }
                result->success(
                    downloadUrl(port, store->bucket(), path, meta.value->downloadToken));
            }
        });
    });
}

// Two ways to fail: an error returned from here refuses the subscription, while anything after the
// job is registered is reported through the sink. All argument checks come before that point, so a
// refused call leaves no entry in m_jobs.
std::optional<engine::ChannelError> FirebaseStoragePlugin::listenUpload(
    const QCborValue& arguments, std::shared_ptr<engine::EventSink> sink) {
    auto refuse = [](const StorageError& e) { return engine::ChannelError{e.code, e.message, {}}; };
    if (!arguments.isMap())
        return refuse(invalid(QStringLiteral("The upload's arguments must be a map.")));
    const QCborMap args = arguments.toMap();
    StorageError error;
    const std::optional<QString> path = pathArgument(args, error);
    if (!path)
        return refuse(error);
    const QString taskId = args.value(QStringLiteral("taskId")).toString();
    const QCborValue data = args.value(QStringLiteral("data"));
    if (taskId.isEmpty() || !data.isByteArray())
        return refuse(invalid(QStringLiteral("The upload needs a task id and the bytes.")));
    auto job = std::make_shared<UploadJob>(taskId, std::move(sink));
    ObjectStore::Upload& upload = job->upload();
    upload.path = *path;
    upload.data = data.toByteArray();
    // Metadata is optional: a missing map reads as empty, and so do its missing fields.
    const QCborMap metadata = args.value(QStringLiteral("metadata")).toMap();
    upload.contentType = metadata.value(QStringLiteral("contentType")).toString();
    upload.cacheControl = metadata.value(QStringLiteral("cacheControl")).toString();
    if (!isHeaderSafe(upload.contentType) || !isHeaderSafe(upload.cacheControl)) {
        return refuse(invalid(QStringLiteral(
            "The content type and cache control must be one line of printable text.")));
    }
    const QCborMap custom = metadata.value(QStringLiteral("customMetadata")).toMap();
    for (auto it = custom.begin(); it != custom.end(); ++it) {
        // An empty value is allowed, an empty key is not. One unsuitable entry refuses the whole
        // upload, so metadata is not dropped silently.
        if (!it.key().isString() || !it.value().isString() || it.key().toString().isEmpty())
            return refuse(invalid(QStringLiteral("Custom metadata maps texts to texts.")));
        upload.customMetadata.insert(it.key().toString(), it.value().toString());
    }
    // Registered before the access check, which may take a while, so that the upload can already
    // be cancelled by its id during that time. Cancelling goes by this id, hence no second running
    // job may share it.
    if (!m_jobs.add(job))
        return refuse(invalid(QStringLiteral("An upload with this task id is running.")));
    // A refusal ends the upload like any other failure, before a byte is written.
    authorize(*path, [this, job](const std::optional<StorageError>& refused) {
        if (refused)
            return failJob(job, *refused);
        afterFault(
            QStringLiteral("putData"), [this, job](const StorageError& e) { failJob(job, e); },
            [this, job]() { startWriting(job); });
    });
    // The stream counts as accepted even if authorize() refused on the spot; in that case the
    // error has already gone out through the sink.
    return std::nullopt;
}

void FirebaseStoragePlugin::cancelUploadListener(qint64 subscriptionId) {
    const std::shared_ptr<UploadJob> found = m_jobs.findBySubscription(subscriptionId);
    // Nobody listens any more: stop writing.
    if (found && found->cancel())
        m_jobs.remove(found->taskId());
}

// The one place where a request's caller is checked against the access
// rules, before any file is touched: organizations/{id}/... belongs to the
// active members of organisation {id}. The answer comes from the document
// store's memberships as they are at the moment of the call.
void FirebaseStoragePlugin::authorize(
    const QString& path, std::function<void(const std::optional<StorageError>&)> then) {
    const StorageError denied{QString::fromLatin1(codes::kPermissionDenied),
                              QStringLiteral("The caller may not use this object.")};
    // Paths are checked already: no empty, "." or ".." segment.
    const QStringList segments = path.split(QLatin1Char('/'));
    // Three segments are the minimum: "organizations/o1/logo.png" can go on to the membership
    // check, while "organizations/o1" names no object below the organisation and is denied.
    // Everything under another first segment is denied as well, and so are all paths when there is
    // no session.
    if (!m_session || segments.size() < 3 || segments.at(0) != QLatin1String("organizations")) {
        then(denied);
        return;
    }
    const QString organizationId = segments.at(1);
    QPointer<FirebaseStoragePlugin> self(this);
    m_session->whenKnown(
        this, [self, organizationId, denied, then](const CloudSession::Caller& caller) {
            // Both answers may arrive after the plugin was destroyed, so each callback checks this
            // before touching it or calling `then`.
            if (!self)
                return;
            // Nobody signed in is answered exactly like a non-member. The session is tested again
            // because time may have passed since the first check.
            if (!caller || caller->uid.isEmpty() || !self->m_session) {
                then(denied);
                return;
            }
            self->m_session->checkMembership(
                organizationId, caller->uid, [self, denied, then](bool member) {
                    if (!self)
                        return;
                    then(member ? std::nullopt : std::optional<StorageError>(denied));
                });
        });
}

void FirebaseStoragePlugin::afterFault(const QString& op,
                                       std::function<void(const StorageError&)> fail,
                                       std::function<void()> next) {
#ifdef DORVANE_TEST_HOOKS
    // A fault without a code merely delays: after its time the call goes on as normal. With a code
    // it takes the caller's failure route and `next` does not run.
    if (std::optional<test_hooks::Fault> fault = test_hooks::takeFault(op)) {
        auto apply = [fail, next, fault = *fault]() {
            if (fault.code.isEmpty())
                return next();
            fail(StorageError{fault.code, fault.message});
        };
        if (fault->delay.count() > 0) {
            // The timer is tied to the plugin, so a delayed step is dropped when the plugin is
            // destroyed first.
            QTimer::singleShot(fault->delay, this, apply);
        } else {
            apply();
        }
        return;
    }
#endif
    Q_UNUSED(op);
    Q_UNUSED(fail);
    next();
}

void FirebaseStoragePlugin::runOnWorker(const QString& op,
                                        std::function<void(StorageBackend&)> work,
                                        std::function<void(const StorageError&)> failed) {
    // The task shares ownership of the back end and thus needs no access to the plugin while it
    // works.
    std::shared_ptr<StorageBackend> backend = m_backend;
    m_pool.start([op, backend, work = std::move(work), failed = std::move(failed)]() {
        try {
#ifdef DORVANE_TEST_HOOKS
            // Thrown inside the try block, so a test failure takes the same way as a real one.
            if (test_hooks::takeThrow(op))
                throw std::runtime_error("An injected failure of the storage's work.");
#endif
            work(*backend);
        } catch (const std::exception& e) {
            qWarning().noquote() << "Storage:" << op << "failed:" << e.what();
            failed(unexpected());
        } catch (...) {
            qWarning().noquote() << "Storage:" << op << "failed.";
            failed(unexpected());
        }
    });
}

void FirebaseStoragePlugin::answerOnWorker(const QString& op,
                                           const std::shared_ptr<engine::MethodResult>& result,
                                           std::function<void(StorageBackend&)> work) {
    // Only exceptions are answered here; `work` has to answer the result itself on each of its
    // normal paths.
    runOnWorker(op, std::move(work),
                [result](const StorageError& e) { result->error(e.code, e.message); });
}

void FirebaseStoragePlugin::failJob(const std::shared_ptr<UploadJob>& job,
                                    const StorageError& error) {
    // False means that another side, such as a cancellation, has ended the upload already; a
    // second final event must not follow.
    if (!job->finish())
        return;
    job->sink().error(error.code, error.message);
    m_jobs.remove(job->taskId());
}

void FirebaseStoragePlugin::startWriting(const std::shared_ptr<UploadJob>& job) {
    if (!job->beginWriting())
        return;  // cancelled while waiting
    QPointer<FirebaseStoragePlugin> self(this);
    // m_jobs is not touched from the pool thread: the removal is queued to the application's
    // thread. The application object receives it, not the plugin, because the plugin may be gone
    // by then, which the check inside covers.
    auto forget = [self, id = job->taskId()]() {
        QMetaObject::invokeMethod(
            qApp,
            [self, id]() {
                if (self)
                    self->m_jobs.remove(id);
            },
            Qt::QueuedConnection);
    };
    runOnWorker(
        QStringLiteral("putData"),
        [job, forget](StorageBackend& backend) {
            ObjectStore::UploadHooks hooks;
            hooks.progress = [job](qint64 written, qint64 total) {
                // A stream that was ended by a cancellation must not receive further progress.
                if (job->isFinished())
                    return;
                job->sink().success(QCborMap{{QStringLiteral("state"), QStringLiteral("running")},
                                             {QStringLiteral("bytesTransferred"), written},
                                             {QStringLiteral("totalBytes"), total}});
            };
            // Lets the store give up a write whose upload has ended in the meantime.
            hooks.keepGoing = [job]() { return !job->isFinished(); };
            // Asked before the object is replaced. It settles the race with cancel(): whichever
            // comes first wins, so a client told "cancelled" does not find its object replaced.
            hooks.beginCommit = [job]() { return job->beginCommit(); };
            std::shared_ptr<ObjectStore> store = backend.store();
            StoreResult<ObjectMetadata> stored = store->write(job->upload(), hooks);
            // If the upload was ended from elsewhere during the write, the store's outcome is
            // dropped, since the listener already had its last event.
            if (job->finish()) {
                if (stored.ok()) {
                    // Both counts are the stored size, so the last event shows a complete
                    // transfer, for example 5 of 5 bytes. Only success is followed by an end of
                    // stream; an error is itself the last event.
                    job->sink().success(
                        QCborMap{{QStringLiteral("state"), QStringLiteral("success")},
                                 {QStringLiteral("bytesTransferred"), stored.value->size},
                                 {QStringLiteral("totalBytes"), stored.value->size},
                                 {QStringLiteral("metadata"),
                                  metadataToCbor(*stored.value, store->bucket())}});
                    job->sink().endOfStream();
                } else {
                    job->sink().error(stored.error.code, stored.error.message);
                }
            }
            forget();
        },
        [job, forget](const StorageError& e) {
            if (job->finish())
                job->sink().error(e.code, e.message);
            forget();
        });
}

// True when the upload was stopped before it started replacing the object.
bool FirebaseStoragePlugin::cancelTask(const QString& taskId) {
    const std::shared_ptr<UploadJob> job = m_jobs.find(taskId);
    // False for an unknown id as well as for an upload that has ended or is already being
    // committed. In the last case the upload runs on and reports its own outcome.
    if (!job || !job->cancel())
        return false;
    job->sink().error(QString::fromLatin1(codes::kCancelled),
                      QStringLiteral("The upload was cancelled."));
    m_jobs.remove(taskId);
    return true;
}

namespace {

// Connects the upload channel to the plugin without keeping it alive. Each call locks the weak
// pointer first, which holds the plugin for the length of that call.
class UploadStreamHandler : public engine::StreamHandler {
public:
    explicit UploadStreamHandler(std::weak_ptr<FirebaseStoragePlugin> plugin)
        : m_plugin(std::move(plugin)) {}

    std::optional<engine::ChannelError> onListen(const QCborValue& arguments,
                                                 std::shared_ptr<engine::EventSink> sink) override {
        auto plugin = m_plugin.lock();
        if (!plugin) {
            return engine::ChannelError{QString::fromLatin1(codes::kUnavailable),
                                        QStringLiteral("Storage is shutting down."),
                                        {}};
        }
        try {
            // Exceptions are turned into a refusal here because this route does not pass through
            // handle(), which does the same for method calls.
            return plugin->listenUpload(arguments, std::move(sink));
        } catch (const std::exception& e) {
            qWarning() << "Storage: an upload could not start:" << e.what();
            return engine::ChannelError{unexpected().code, unexpected().message, {}};
        }
    }
    void onCancel(qint64 subscriptionId) override {
        if (auto plugin = m_plugin.lock())
            plugin->cancelUploadListener(subscriptionId);
    }

private:
    std::weak_ptr<FirebaseStoragePlugin> m_plugin;
};

}  // namespace

}  // namespace dorvane::plugins::storage

void FirebaseStoragePluginCApiRegisterWithRegistrar(DorvanePluginRegistrarRef ref) {
    using namespace dorvane;
    using plugins::storage::FirebaseStoragePlugin;
    engine::PluginRegistrar* registrar = engine::registrarFromRef(ref);
    if (!registrar)
        return;
    auto plugin =
        std::make_shared<FirebaseStoragePlugin>(plugins::CloudSession::of(registrar->messenger()));
    registrar->addPlugin(plugin);
    // Both channels get this weak reference, and the registrar is handed the shared one. Late
    // method calls are answered as not implemented, late uploads as unavailable.
    std::weak_ptr<FirebaseStoragePlugin> weak = plugin;
    engine::MethodChannel(registrar->messenger(), QString::fromLatin1(plugins::storage::kChannel))
        .setMethodCallHandler(
            [weak](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                if (auto self = weak.lock()) {
                    self->handle(call, std::move(result));
                } else {
                    result->notImplemented();
                }
            });
    engine::EventChannel(registrar->messenger(),
                         QString::fromLatin1(plugins::storage::kUploadChannel))
        .setStreamHandler(std::make_shared<plugins::storage::UploadStreamHandler>(weak));
}
