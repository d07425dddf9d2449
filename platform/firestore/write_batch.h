#pragma once

#include <qcorotask.h>
#include <QCborArray>
#include <QCborMap>

#include "platform/firestore/document_reference.h"

namespace dorvane::cloud {

class FirebaseFirestore;

// Writes committed together or not at all.
class WriteBatch {
public:
    explicit WriteBatch(const FirebaseFirestore* db);

    WriteBatch& set(const DocumentReference& ref, const QCborMap& data, SetOptions options = {});
    WriteBatch& update(const DocumentReference& ref, const QCborMap& data);
    WriteBatch& remove(const DocumentReference& ref);
    QCoro::Task<void> commit();

    // The writes as the plugin receives them.
    const QCborArray& writes() const { return m_writes; }

private:
    const FirebaseFirestore* m_db;
    QCborArray m_writes;
    bool m_committed = false;
};

}  // namespace dorvane::cloud
