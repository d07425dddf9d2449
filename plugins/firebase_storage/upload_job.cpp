/*
 * Moves an upload through its stages and keeps a table of uploads by task id. Each transition
 * tests and sets the stage under the job's mutex, so when cancelling and committing race, exactly
 * one of them succeeds. The table has a mutex of its own, which guards the entries but not the
 * stages of the jobs.
 */
#include "plugins/firebase_storage/upload_job.h"

namespace dorvane::plugins::storage {

UploadJob::UploadJob(QString taskId, std::shared_ptr<engine::EventSink> sink)
    : m_taskId(std::move(taskId)), m_sink(std::move(sink)) {}

bool UploadJob::beginWriting() {
    std::lock_guard lock(m_mutex);
    if (m_stage != Stage::Waiting)
        return false;
    m_stage = Stage::Writing;
    return true;
}

bool UploadJob::beginCommit() {
    std::lock_guard lock(m_mutex);
    if (m_stage != Stage::Writing)
        return false;
    m_stage = Stage::Committing;
    return true;
}

// Succeeds from any stage but Finished, so a second call, or one after a successful cancel(), gets
// false and the job ends once.
bool UploadJob::finish() {
    std::lock_guard lock(m_mutex);
    if (m_stage == Stage::Finished)
        return false;
    m_stage = Stage::Finished;
    return true;
}

bool UploadJob::cancel() {
    std::lock_guard lock(m_mutex);
    // From Committing on, the object may already be changing, so cancelling is refused and just
    // finish() can end the job.
    if (m_stage != Stage::Waiting && m_stage != Stage::Writing)
        return false;
    m_stage = Stage::Finished;
    return true;
}

bool UploadJob::isFinished() const {
    std::lock_guard lock(m_mutex);
    return m_stage == Stage::Finished;
}

bool UploadJobRegistry::add(const std::shared_ptr<UploadJob>& job) {
    std::lock_guard lock(m_mutex);
    // Inserting under an existing key would replace the job stored there, so a duplicate id is
    // turned away first.
    if (m_jobs.contains(job->taskId()))
        return false;
    m_jobs.insert(job->taskId(), job);
    return true;
}

std::shared_ptr<UploadJob> UploadJobRegistry::find(const QString& taskId) const {
    std::lock_guard lock(m_mutex);
    // An unknown id gives a null pointer.
    return m_jobs.value(taskId);
}

std::shared_ptr<UploadJob> UploadJobRegistry::findBySubscription(qint64 subscriptionId) const {
    std::lock_guard lock(m_mutex);
    // The table is keyed by task id, so a subscription is found by walking the jobs.
    for (const auto& job : m_jobs) {
        if (job->sink().id() == subscriptionId)
            return job;
    }
    return nullptr;
}

void UploadJobRegistry::remove(const QString& taskId) {
    std::lock_guard lock(m_mutex);
    m_jobs.remove(taskId);
}

QList<std::shared_ptr<UploadJob>> UploadJobRegistry::takeAll() {
    std::lock_guard lock(m_mutex);
    // The list shares ownership of the jobs, so they outlive the clearing and the caller can work
    // on them without holding this lock.
    QList<std::shared_ptr<UploadJob>> jobs = m_jobs.values();
    m_jobs.clear();
    return jobs;
}

}  // namespace dorvane::plugins::storage
