/*
 * Gathers a transaction's work in two lists. A read goes to the store at once and leaves its path
 * and version in m_reads; the writes send nothing and only join m_writes in call order, for the
 * commit to take both.
 */
#include "platform/firestore/transaction.h"

#include "platform/firestore/firebase_firestore.h"
#include "platform/firestore/firestore_protocol.h"

namespace dorvane::cloud {

using namespace protocol;

Transaction::Transaction(const FirebaseFirestore* db, qint64 transactionId)
    : m_db(db), m_id(transactionId) {}

QCoro::Task<DocumentSnapshot> Transaction::get(const DocumentReference& ref) {
    const FirebaseFirestore* db = m_db;
    // Taken before the coroutine first suspends: the caller's reference may be gone when it
    // resumes.
    const QString path = ref.path();
    QCborMap arguments = argument(kPath, path);
    arguments.insert(kTransaction, m_id);
    const QCborValue reply = co_await db->call(kGet, arguments);
    // The version read is checked again at commit.
    QCborArray read;
    read.append(path);
    read.append(reply.toMap().value(kVersion).toInteger());
    // The transaction must still exist when the reply comes. A call that throws never gets here,
    // so it records no read.
    m_reads.append(read);
    co_return documentFromEvent(db, path, reply);
}

Transaction& Transaction::set(const DocumentReference& ref, const QCborMap& data,
                              SetOptions options) {
    m_writes.append(setWrite(ref.path(), data, options));
    return *this;
}

Transaction& Transaction::update(const DocumentReference& ref, const QCborMap& data) {
    m_writes.append(updateWrite(ref.path(), data));
    return *this;
}

Transaction& Transaction::remove(const DocumentReference& ref) {
    m_writes.append(deleteWrite(ref.path()));
    return *this;
}

}  // namespace dorvane::cloud
