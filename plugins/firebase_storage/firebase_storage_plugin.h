#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

#include "engine/event_channel.h"
#include "engine/method_channel.h"
#include "plugins/firebase_storage/upload_job.h"

namespace dorvane::plugins {
class CloudSession;
}

namespace dorvane::plugins::storage {

class StorageBackend;
struct StorageError;

// Stored objects on local files, on the channel "dorvane/firebase_storage"
// (getDownloadURL, getMetadata, getData, delete, refFromURL, cancelTask) and
// uploads on "dorvane/firebase_storage/upload". Calls are checked on the UI
// thread and their work runs on the plugin's workers: nothing here waits on
// disk. Every call is answered, also when its work throws.
//
// An organisation's objects (organizations/{id}/...) are read, written and
// deleted by its active members only, as the document store's memberships
// say; nothing else is open to anybody. The caller is the account the host's
// sign-in plugin has signed in (`session`; none: every such call is refused).
// Download addresses carry a secret token of their own and are served by
// token alone, to other programs too.
class FirebaseStoragePlugin : public QObject {
public:
    explicit FirebaseStoragePlugin(CloudSession* session);
    ~FirebaseStoragePlugin() override;

    void handle(const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result);

    // Starts an upload for a new listener of the upload channel: progress
    // events, then a last event with the stored object's metadata, or an error.
    std::optional<engine::ChannelError> listenUpload(const QCborValue& arguments,
                                                     std::shared_ptr<engine::EventSink> sink);
    void cancelUploadListener(qint64 subscriptionId);

private:
    void dispatch(const engine::MethodCall& call,
                  const std::shared_ptr<engine::MethodResult>& result);
    // Runs an object call once its caller was let through.
    void run(const QString& op, const QString& path, qint64 maxSize,
             const std::shared_ptr<engine::MethodResult>& result,
             const std::function<void(const StorageError&)>& fail);
    // Runs `then` with nothing when the caller may use the object at `path`,
    // or with the refusal.
    void authorize(const QString& path,
                   std::function<void(const std::optional<StorageError>&)> then);

    // Runs `next` after the fault a test queued for `op` (its wait, then its
    // failure instead of `next`); at once in builds without test hooks.
    void afterFault(const QString& op, std::function<void(const StorageError&)> fail,
                    std::function<void()> next);
    // Runs `work` on a worker; what it throws is logged and handed to
    // `failed` as an "unknown" error instead of reaching the thread pool.
    void runOnWorker(const QString& op, std::function<void(StorageBackend&)> work,
                     std::function<void(const StorageError&)> failed);
    void answerOnWorker(const QString& op, const std::shared_ptr<engine::MethodResult>& result,
                        std::function<void(StorageBackend&)> work);

    void startWriting(const std::shared_ptr<UploadJob>& job);
    void failJob(const std::shared_ptr<UploadJob>& job, const StorageError& error);
    bool cancelTask(const QString& taskId);

    QPointer<CloudSession> m_session;
    std::shared_ptr<StorageBackend> m_backend;
    QThreadPool m_pool;
    UploadJobRegistry m_jobs;
};

}  // namespace dorvane::plugins::storage
