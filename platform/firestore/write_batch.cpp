/*
 * Queues writes in call order without sending them, until commit() hands the whole list to
 * commitWrites(). m_committed makes a batch good for one commit.
 */
#include "platform/firestore/write_batch.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/firestore/firestore_protocol.h"

namespace dorvane::cloud {

using namespace protocol;

WriteBatch::WriteBatch(const FirebaseFirestore* db) : m_db(db) {}

WriteBatch& WriteBatch::set(const DocumentReference& ref, const QCborMap& data,
                            SetOptions options) {
    m_writes.append(setWrite(ref.path(), data, options));
    return *this;
}

WriteBatch& WriteBatch::update(const DocumentReference& ref, const QCborMap& data) {
    m_writes.append(updateWrite(ref.path(), data));
    return *this;
}

WriteBatch& WriteBatch::remove(const DocumentReference& ref) {
    m_writes.append(deleteWrite(ref.path()));
    return *this;
}

// A plain function that returns a task, not a coroutine: a second commit throws in the call
// itself, before there is anything to await.
QCoro::Task<void> WriteBatch::commit() {
    if (m_committed) {
        throw CloudException(
            kPlugin, QString::fromLatin1(codes::kFailedPrecondition),
            QStringLiteral("A write batch can no longer be used after commit() has been called."));
    }
    // Set before the writes are sent, so a commit that fails uses up the batch too.
    m_committed = true;
    return commitWrites(m_db, m_writes);
}

}  // namespace dorvane::cloud
