#pragma once

#include <qcorotask.h>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>
#include <optional>

#include "platform/async/stream.h"
#include "platform/firestore/snapshots.h"

namespace dorvane::cloud {

class DocumentReference;
class FirebaseFirestore;

// A query over one collection: equality filters (a null value matches a
// stored null only, not a missing field), orderings (documents without an
// ordered field are left out; values order across types as the database
// does; ties by document id), and a limit applied last.
class Query {
public:
    Query(const FirebaseFirestore* db, QString collectionPath);

    Query where(const QString& field, const QCborValue& isEqualTo) const;
    Query orderBy(const QString& field, bool descending = false) const;
    Query limit(int count) const;

    QCoro::Task<QuerySnapshot> get() const;
    // A first snapshot (possibly empty), then one per commit that changes the
    // result, also commits of other processes on the same store. Errors end
    // the stream.
    platform::Stream<QuerySnapshot> snapshots() const;

    const QString& collectionPath() const { return m_path; }
    // The query as the plugin receives it.
    QCborMap toCbor() const;

protected:
    const FirebaseFirestore* m_db;
    QString m_path;
    QCborArray m_filters;  // [[field, value], ...]
    QCborArray m_orders;   // [[field, descending], ...]
    std::optional<int> m_limit;
};

// A collection: a query of all its documents, and the way to its documents.
class CollectionReference : public Query {
public:
    CollectionReference(const FirebaseFirestore* db, QString path);

    QString id() const;
    const QString& path() const { return m_path; }
    // A new document with an automatic id (20 characters of A-Z a-z 0-9).
    DocumentReference doc() const;
    DocumentReference doc(const QString& id) const;
    QCoro::Task<DocumentReference> add(const QCborMap& data) const;
};

}  // namespace dorvane::cloud
