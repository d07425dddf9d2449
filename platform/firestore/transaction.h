#pragma once

#include <qcorotask.h>
#include <QCborArray>
#include <QCborMap>
#include <chrono>

#include "platform/async/time_limit.h"
#include "platform/firestore/document_reference.h"
#include "platform/firestore/snapshots.h"

namespace dorvane::cloud {

class FirebaseFirestore;

// Reads inside a transaction see the store as of the read; the writes are
// made at commit, which fails (and the body runs again) when a document read
// changed meanwhile.
class Transaction {
public:
    Transaction(const FirebaseFirestore* db, qint64 transactionId);

    QCoro::Task<DocumentSnapshot> get(const DocumentReference& ref);
    Transaction& set(const DocumentReference& ref, const QCborMap& data, SetOptions options = {});
    Transaction& update(const DocumentReference& ref, const QCborMap& data);
    Transaction& remove(const DocumentReference& ref);

    qint64 id() const { return m_id; }
    const QCborArray& writes() const { return m_writes; }
    const QCborArray& reads() const { return m_reads; }  // [[path, version], ...]

private:
    const FirebaseFirestore* m_db;
    qint64 m_id;
    QCborArray m_writes;
    QCborArray m_reads;
};

struct TransactionOptions {
    int maxAttempts = 5;
    // The whole transaction, every attempt and every step of one.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    // Starts the time limit; empty: a timer. (Tests pass limits they expire
    // themselves.)
    platform::StartTimeLimit startTimeLimit;
};

}  // namespace dorvane::cloud
