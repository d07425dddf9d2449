/*
 * Builds queries step by step as values and runs them either once or as a live stream. Each
 * refining method returns a changed copy, toCbor turns the collected state into the plugin's map,
 * and get and snapshots send that map and decode the answer with queryFromEvent. A collection is a
 * query without filters that can also create references to its documents.
 */
#include "platform/firestore/query.h"

#include "platform/firestore/document_reference.h"
#include "platform/firestore/firebase_firestore.h"
#include "platform/firestore/firestore_protocol.h"

namespace dorvane::cloud {

using namespace protocol;

Query::Query(const FirebaseFirestore* db, QString collectionPath)
    : m_db(db), m_path(std::move(collectionPath)) {}

// The original stays unchanged, so one base query can serve several refinements. Filters add up
// over repeated calls.
Query Query::where(const QString& field, const QCborValue& isEqualTo) const {
    Query query = *this;
    query.m_filters.append(QCborArray{field, isEqualTo});
    return query;
}

Query Query::orderBy(const QString& field, bool descending) const {
    Query query = *this;
    query.m_orders.append(QCborArray{field, descending});
    return query;
}

// Replaces an earlier limit instead of adding to it.
Query Query::limit(int count) const {
    Query query = *this;
    query.m_limit = count;
    return query;
}

QCborMap Query::toCbor() const {
    QCborMap map{{QStringLiteral("path"), m_path},
                 {QStringLiteral("filters"), m_filters},
                 {QStringLiteral("orders"), m_orders}};
    // Tests whether a limit was set, not its value, so 0 is sent too.
    if (m_limit)
        map.insert(QStringLiteral("limit"), *m_limit);
    return map;
}

QCoro::Task<QuerySnapshot> Query::get() const {
    // Copied before the first suspension: the query object may be gone by the
    // time the answer arrives.
    const FirebaseFirestore* db = m_db;
    const QString path = m_path;
    const QCborValue reply = co_await db->call(kQuery, argument(kQuery, toCbor()));
    co_return queryFromEvent(db, path, reply);
}

platform::Stream<QuerySnapshot> Query::snapshots() const {
    // Copied for the lambda, which may run long after this query object is gone.
    const FirebaseFirestore* db = m_db;
    const QString path = m_path;
    return snapshotEvents(db, QCborMap{{QStringLiteral("query"), toCbor()}})
        .map([db, path](const QCborValue& event) { return queryFromEvent(db, path, event); });
}

// ---------------------------------------------------------------------------

CollectionReference::CollectionReference(const FirebaseFirestore* db, QString path)
    : Query(db, std::move(path)) {}

QString CollectionReference::id() const {
    return lastSegment(m_path);
}

DocumentReference CollectionReference::doc() const {
    return doc(autoId());
}

DocumentReference CollectionReference::doc(const QString& id) const {
    return DocumentReference(m_db, m_path + QLatin1Char('/') + id);
}

// Returns the reference only once the write has succeeded; a failure is thrown from co_await.
QCoro::Task<DocumentReference> CollectionReference::add(const QCborMap& data) const {
    const DocumentReference ref = doc();
    co_await ref.set(data);
    co_return ref;
}

}  // namespace dorvane::cloud
