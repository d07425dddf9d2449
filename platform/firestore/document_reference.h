#pragma once

#include <qcorotask.h>
#include <QCborMap>
#include <QString>

#include "platform/async/stream.h"
#include "platform/firestore/snapshots.h"

namespace dorvane::cloud {

class CollectionReference;
class FirebaseFirestore;

struct SetOptions {
    // Merge: the data is merged into the stored document, nested maps field
    // by field; fields the data does not name stay as they are.
    bool merge = false;
};

// The address of one document, with its reads and single writes.
class DocumentReference {
public:
    DocumentReference() = default;
    DocumentReference(const FirebaseFirestore* db, QString path);

    QString id() const;
    const QString& path() const { return m_path; }
    CollectionReference parent() const;
    CollectionReference collection(const QString& subPath) const;
    const FirebaseFirestore* firestore() const { return m_db; }

    QCoro::Task<DocumentSnapshot> get() const;
    // A first snapshot (possibly of a missing document), then one per change.
    platform::Stream<DocumentSnapshot> snapshots() const;

    QCoro::Task<void> set(const QCborMap& data, SetOptions options = {}) const;
    // Dotted keys address nested fields; fails "not-found" when the document
    // does not exist.
    QCoro::Task<void> update(const QCborMap& data) const;
    QCoro::Task<void> remove() const;

private:
    const FirebaseFirestore* m_db = nullptr;
    QString m_path;
};

}  // namespace dorvane::cloud
