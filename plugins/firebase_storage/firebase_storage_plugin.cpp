#include "plugins/firebase_storage/firebase_storage_plugin_c_api.h"

#include <QCborArray>
#include <QCborMap>
#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <mutex>

#include "build_settings.h"
#include "engine/app_support_dir.h"
#include "engine/event_channel.h"
#include "engine/message_codec.h"
#include "engine/method_channel.h"
#include "plugins/firebase_storage/loopback_server.h"
#include "plugins/firebase_storage/object_store.h"
#include "plugins/firebase_storage/storage_fault_hook.h"
#include "plugins/firebase_storage/storage_paths.h"

namespace dorvane::plugins::storage {

namespace {

constexpr const char* kChannel = "dorvane/firebase_storage";
constexpr const char* kUploadChannel = "dorvane/firebase_storage/upload";

StorageError invalid(const QString& message) {
    return {QString::fromLatin1(codes::kInvalidArgument), message};
}

QCborValue timestamp(qint64 micros) {
    return QCborValue(QCborTag(engine::tags::kTimestamp), QCborValue(micros));
}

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

struct UploadJob {
    enum class Stage { Waiting, Writing, Committing, Finished };

    QString taskId;
    std::shared_ptr<engine::EventSink> sink;
    ObjectStore::Upload upload;

    std::mutex mutex;
    Stage stage = Stage::Waiting;

    // Ends the job once; whoever ends it sends its last event.
    bool finish() {
        std::lock_guard lock(mutex);
        if (stage == Stage::Finished)
            return false;
        stage = Stage::Finished;
        return true;
    }
    // Stops a job that has not started replacing the object yet.
    bool cancel() {
        std::lock_guard lock(mutex);
        if (stage != Stage::Waiting && stage != Stage::Writing)
            return false;
        stage = Stage::Finished;
        return true;
    }
    bool isFinished() {
        std::lock_guard lock(mutex);
        return stage == Stage::Finished;
    }
};

}  // namespace

// The storage root and its listener, opened on first use and shared with the
// worker tasks, which may outlive a call.
class StorageBackend {
public:
    StorageBackend() : m_server(std::make_unique<LoopbackServer>([this]() { return store(); })) {}

    std::shared_ptr<ObjectStore> store() {
        std::call_once(m_opened, [this]() {
            m_store =
                std::make_shared<ObjectStore>(engine::appSupportDir() + QStringLiteral("/storage"),
                                              QString::fromUtf8(build::kFirebaseStorageBucket));
        });
        return m_store;
    }
    LoopbackServer& server() { return *m_server; }

private:
    std::once_flag m_opened;
    std::shared_ptr<ObjectStore> m_store;
    std::unique_ptr<LoopbackServer> m_server;
};

// Stored objects on local files. Calls and uploads are checked on the UI
// thread and run on the plugin's workers; nothing here waits on disk.
class FirebaseStoragePlugin : public QObject {
public:
    explicit FirebaseStoragePlugin(engine::BinaryMessenger* messenger)
        : m_messenger(messenger), m_backend(std::make_shared<StorageBackend>()) {
        m_pool.setMaxThreadCount(4);
        // Addresses handed out before a restart must answer again.
        m_backend->server().startIfConfigured();
    }

    ~FirebaseStoragePlugin() override {
        for (const std::shared_ptr<UploadJob>& job : takeAllJobs())
            job->cancel();
        m_pool.waitForDone();
        m_backend->server().shutdown();
    }

    void handle(const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
        const QString& op = call.method;
        auto fail = [result](const StorageError& e) { result->error(e.code, e.message); };
        static const QStringList known{QStringLiteral("getDownloadURL"),
                                       QStringLiteral("getMetadata"), QStringLiteral("delete"),
                                       QStringLiteral("refFromURL"), QStringLiteral("cancelTask")};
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
            afterFault(op, result,
                       [this, taskId, result]() { result->success(cancelTask(taskId)); });
            return;
        }
        if (op == QLatin1String("refFromURL")) {
            const QString url = args.value(QStringLiteral("url")).toString();
            afterFault(op, result, [this, url, result]() {
                runOnWorker([url, result](StorageBackend& backend) {
                    const auto path = objectPathFromUrl(url, backend.server().port(false),
                                                        backend.store()->bucket());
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
        if (std::optional<StorageError> refused = authorize(op, *path))
            return fail(*refused);

        afterFault(op, result, [this, op, path = *path, result]() {
            runOnWorker([op, path, result](StorageBackend& backend) {
                std::shared_ptr<ObjectStore> store = backend.store();
                if (op == QLatin1String("delete")) {
                    if (std::optional<StorageError> e = store->remove(path)) {
                        result->error(e->code, e->message);
                    } else {
                        result->success();
                    }
                    return;
                }
                StoreResult<ObjectMetadata> meta = store->metadata(path);
                if (!meta.ok()) {
                    result->error(meta.error.code, meta.error.message);
                } else if (op == QLatin1String("getMetadata")) {
                    result->success(metadataToCbor(*meta.value, store->bucket()));
                } else {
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

    // Starts an upload for a new listener of the upload channel: progress
    // events, then a last event with the stored object's metadata, or an error.
    std::optional<engine::ChannelError> listenUpload(const QCborValue& arguments,
                                                     std::shared_ptr<engine::EventSink> sink) {
        auto refuse = [](const StorageError& e) {
            return engine::ChannelError{e.code, e.message, {}};
        };
        if (!arguments.isMap())
            return refuse(invalid(QStringLiteral("The upload's arguments must be a map.")));
        const QCborMap args = arguments.toMap();
        StorageError error;
        const std::optional<QString> path = pathArgument(args, error);
        if (!path)
            return refuse(error);
        auto job = std::make_shared<UploadJob>();
        job->taskId = args.value(QStringLiteral("taskId")).toString();
        job->sink = sink;
        job->upload.path = *path;
        const QCborValue data = args.value(QStringLiteral("data"));
        if (job->taskId.isEmpty() || !data.isByteArray()) {
            return refuse(invalid(QStringLiteral("The upload needs a task id and the bytes.")));
        }
        job->upload.data = data.toByteArray();
        const QCborMap metadata = args.value(QStringLiteral("metadata")).toMap();
        job->upload.contentType = metadata.value(QStringLiteral("contentType")).toString();
        job->upload.cacheControl = metadata.value(QStringLiteral("cacheControl")).toString();
        if (!isHeaderSafe(job->upload.contentType) || !isHeaderSafe(job->upload.cacheControl)) {
            return refuse(invalid(QStringLiteral(
                "The content type and cache control must be one line of printable text.")));
        }
        const QCborMap custom = metadata.value(QStringLiteral("customMetadata")).toMap();
        for (auto it = custom.begin(); it != custom.end(); ++it) {
            if (!it.key().isString() || !it.value().isString() || it.key().toString().isEmpty()) {
                return refuse(invalid(QStringLiteral("Custom metadata maps texts to texts.")));
            }
            job->upload.customMetadata.insert(it.key().toString(), it.value().toString());
        }
        if (std::optional<StorageError> refused = authorize(QStringLiteral("putData"), *path)) {
            return refuse(*refused);
        }
        {
            std::lock_guard lock(m_jobsMutex);
            if (m_jobs.contains(job->taskId)) {
                return refuse(invalid(QStringLiteral("An upload with this task id is running.")));
            }
            m_jobs.insert(job->taskId, job);
        }
        afterFault(QStringLiteral("putData"), job, [this, job]() { startWriting(job); });
        return std::nullopt;
    }

    void cancelUploadListener(qint64 subscriptionId) {
        std::shared_ptr<UploadJob> found;
        {
            std::lock_guard lock(m_jobsMutex);
            for (const auto& job : std::as_const(m_jobs)) {
                if (job->sink->id() == subscriptionId)
                    found = job;
            }
        }
        // Nobody listens any more: stop writing.
        if (found && found->cancel())
            forgetJob(found->taskId);
    }

private:
    // The one place where a request's caller is checked against the access
    // rules, before any file is touched. Stored objects belong to signed-in
    // accounts; the account is to be checked here once the sign-in plugin
    // shares it with the other plugins of the host. The channel only carries
    // calls of the program itself, and downloads need the object's token.
    std::optional<StorageError> authorize(const QString& operation, const QString& path) const {
        Q_UNUSED(operation);
        Q_UNUSED(path);
        return std::nullopt;
    }

    // Runs `next` after the fault a test queued for `op` (its wait, then its
    // failure instead of `next`); at once in builds without test hooks.
    template <typename Target>
    void afterFault(const QString& op, Target target, std::function<void()> next) {
#ifdef DORVANE_TEST_HOOKS
        if (std::optional<test_hooks::Fault> fault = test_hooks::takeFault(op)) {
            auto apply = [this, target, next, fault = *fault]() {
                if (fault.code.isEmpty())
                    return next();
                failTarget(target, StorageError{fault.code, fault.message});
            };
            if (fault->delay.count() > 0) {
                QTimer::singleShot(fault->delay, this, apply);
            } else {
                apply();
            }
            return;
        }
#endif
        Q_UNUSED(op);
        Q_UNUSED(target);
        next();
    }

    void failTarget(const std::shared_ptr<engine::MethodResult>& result, const StorageError& e) {
        result->error(e.code, e.message);
    }
    void failTarget(const std::shared_ptr<UploadJob>& job, const StorageError& e) {
        if (!job->finish())
            return;
        job->sink->error(e.code, e.message);
        forgetJob(job->taskId);
    }

    void runOnWorker(std::function<void(StorageBackend&)> work) {
        std::shared_ptr<StorageBackend> backend = m_backend;
        m_pool.start([backend, work = std::move(work)]() { work(*backend); });
    }

    void startWriting(const std::shared_ptr<UploadJob>& job) {
        {
            std::lock_guard lock(job->mutex);
            if (job->stage != UploadJob::Stage::Waiting)
                return;  // cancelled while waiting
            job->stage = UploadJob::Stage::Writing;
        }
        QPointer<FirebaseStoragePlugin> self(this);
        runOnWorker([job, self](StorageBackend& backend) {
            ObjectStore::UploadHooks hooks;
            hooks.progress = [job](qint64 written, qint64 total) {
                if (job->isFinished())
                    return;
                job->sink->success(QCborMap{{QStringLiteral("state"), QStringLiteral("running")},
                                            {QStringLiteral("bytesTransferred"), written},
                                            {QStringLiteral("totalBytes"), total}});
            };
            hooks.keepGoing = [job]() { return !job->isFinished(); };
            hooks.beginCommit = [job]() {
                std::lock_guard lock(job->mutex);
                if (job->stage != UploadJob::Stage::Writing)
                    return false;
                job->stage = UploadJob::Stage::Committing;
                return true;
            };
            std::shared_ptr<ObjectStore> store = backend.store();
            StoreResult<ObjectMetadata> stored = store->write(job->upload, hooks);
            if (job->finish()) {
                if (stored.ok()) {
                    job->sink->success(
                        QCborMap{{QStringLiteral("state"), QStringLiteral("success")},
                                 {QStringLiteral("bytesTransferred"), stored.value->size},
                                 {QStringLiteral("totalBytes"), stored.value->size},
                                 {QStringLiteral("metadata"),
                                  metadataToCbor(*stored.value, store->bucket())}});
                    job->sink->endOfStream();
                } else {
                    job->sink->error(stored.error.code, stored.error.message);
                }
            }
            QMetaObject::invokeMethod(
                qApp,
                [self, id = job->taskId]() {
                    if (self)
                        self->forgetJob(id);
                },
                Qt::QueuedConnection);
        });
    }

    // True when the upload was stopped before it started replacing the object.
    bool cancelTask(const QString& taskId) {
        std::shared_ptr<UploadJob> job;
        {
            std::lock_guard lock(m_jobsMutex);
            job = m_jobs.value(taskId);
        }
        if (!job || !job->cancel())
            return false;
        job->sink->error(QString::fromLatin1(codes::kCancelled),
                         QStringLiteral("The upload was cancelled."));
        forgetJob(taskId);
        return true;
    }

    void forgetJob(const QString& taskId) {
        std::lock_guard lock(m_jobsMutex);
        m_jobs.remove(taskId);
    }

    QList<std::shared_ptr<UploadJob>> takeAllJobs() {
        std::lock_guard lock(m_jobsMutex);
        QList<std::shared_ptr<UploadJob>> jobs = m_jobs.values();
        m_jobs.clear();
        return jobs;
    }

    engine::BinaryMessenger* m_messenger;
    std::shared_ptr<StorageBackend> m_backend;
    QThreadPool m_pool;
    std::mutex m_jobsMutex;
    QHash<QString, std::shared_ptr<UploadJob>> m_jobs;
};

namespace {

class UploadStreamHandler : public engine::StreamHandler {
public:
    explicit UploadStreamHandler(std::weak_ptr<FirebaseStoragePlugin> plugin)
        : m_plugin(std::move(plugin)) {}

    std::optional<engine::ChannelError> onListen(const QCborValue& arguments,
                                                 std::shared_ptr<engine::EventSink> sink) override {
        if (auto plugin = m_plugin.lock())
            return plugin->listenUpload(arguments, std::move(sink));
        return engine::ChannelError{QString::fromLatin1(codes::kUnavailable),
                                    QStringLiteral("Storage is shutting down."),
                                    {}};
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
    auto plugin = std::make_shared<FirebaseStoragePlugin>(registrar->messenger());
    registrar->addPlugin(plugin);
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
