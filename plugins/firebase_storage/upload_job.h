#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <mutex>

#include "engine/event_channel.h"
#include "plugins/firebase_storage/object_store.h"

namespace dorvane::plugins::storage {

// One upload of the upload channel: its listener, its bytes and how far it
// has come. Its stage is changed from the UI thread (cancellation) and the
// worker (writing) alike, under its own lock.
class UploadJob {
public:
    enum class Stage { Waiting, Writing, Committing, Finished };

    UploadJob(QString taskId, std::shared_ptr<engine::EventSink> sink);

    const QString& taskId() const { return m_taskId; }
    engine::EventSink& sink() const { return *m_sink; }
    ObjectStore::Upload& upload() { return m_upload; }

    // Waiting -> Writing; false when it was cancelled meanwhile.
    bool beginWriting();
    // Writing -> Committing, right before the object is replaced; false when
    // it was cancelled meanwhile.
    bool beginCommit();
    // Ends the job once; whoever ends it sends its last event.
    bool finish();
    // Stops a job that has not started replacing the object yet.
    bool cancel();
    bool isFinished() const;

private:
    const QString m_taskId;
    const std::shared_ptr<engine::EventSink> m_sink;
    ObjectStore::Upload m_upload;
    mutable std::mutex m_mutex;
    Stage m_stage = Stage::Waiting;
};

// The uploads that run, by task id. Thread-safe.
class UploadJobRegistry {
public:
    // False when an upload with the same task id runs already.
    bool add(const std::shared_ptr<UploadJob>& job);
    std::shared_ptr<UploadJob> find(const QString& taskId) const;
    std::shared_ptr<UploadJob> findBySubscription(qint64 subscriptionId) const;
    void remove(const QString& taskId);
    QList<std::shared_ptr<UploadJob>> takeAll();

private:
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<UploadJob>> m_jobs;
};

}  // namespace dorvane::plugins::storage
