/*
 * Derives neighbouring references from a document's path and carries out its reads and single
 * writes. Replies and snapshot events both pass through documentFromEvent, so a one-time read and
 * a stream yield the same kind of snapshot. Each write is sent as a commit holding one entry.
 */
#include "platform/firestore/document_reference.h"

#include "platform/firestore/firebase_firestore.h"
#include "platform/firestore/firestore_protocol.h"
#include "platform/firestore/query.h"

namespace dorvane::cloud {

using namespace protocol;

// The database is kept as a plain pointer, so it must outlive this reference and the reads started
// from it.
DocumentReference::DocumentReference(const FirebaseFirestore* db, QString path)
    : m_db(db), m_path(std::move(path)) {}

QString DocumentReference::id() const {
    return lastSegment(m_path);
}

CollectionReference DocumentReference::parent() const {
    return CollectionReference(m_db, parentPath(m_path));
}

CollectionReference DocumentReference::collection(const QString& subPath) const {
    return CollectionReference(m_db, m_path + QLatin1Char('/') + subPath);
}

QCoro::Task<DocumentSnapshot> DocumentReference::get() const {
    // Copied into the coroutine because the reference may be a temporary that is gone when the
    // reply resumes it.
    const FirebaseFirestore* db = m_db;
    const QString path = m_path;
    const QCborValue reply = co_await db->call(kGet, argument(kPath, path));
    co_return documentFromEvent(db, path, reply);
}

platform::Stream<DocumentSnapshot> DocumentReference::snapshots() const {
    const FirebaseFirestore* db = m_db;
    const QString path = m_path;
    return snapshotEvents(db, QCborMap{{QStringLiteral("document"), path}})
        .map([db, path](const QCborValue& event) { return documentFromEvent(db, path, event); });
}

QCoro::Task<void> DocumentReference::set(const QCborMap& data, SetOptions options) const {
    // The write is built before the task is returned, so `data` need not outlive this call.
    return commitWrites(m_db, QCborArray{setWrite(m_path, data, options)});
}

QCoro::Task<void> DocumentReference::update(const QCborMap& data) const {
    return commitWrites(m_db, QCborArray{updateWrite(m_path, data)});
}

QCoro::Task<void> DocumentReference::remove() const {
    return commitWrites(m_db, QCborArray{deleteWrite(m_path)});
}

}  // namespace dorvane::cloud
