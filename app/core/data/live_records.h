#pragma once

#include <qcorotask.h>
#include <QCborMap>
#include <QList>
#include <QString>

#include "platform/async/stream.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

// The organisation's documents of a collection that are not soft-deleted
// ("deletedAt" stored as null; a document without the key is not matched).
cloud::Query undeletedOf(const cloud::FirebaseFirestore& db, const QString& collection,
                         const QString& organizationId);

// A live query read into records, one list per snapshot in query order. A
// document that T::fromMap cannot read turns that snapshot into an error of
// the stream, which goes on: the next readable snapshot brings a list again.
template <typename T>
platform::Stream<QList<T>> liveRecords(const cloud::Query& query) {
    return query.snapshots().map([](const cloud::QuerySnapshot& snapshot) {
        QList<T> records;
        records.reserve(snapshot.size());
        for (const cloud::DocumentSnapshot& doc : snapshot.docs()) {
            records.append(T::fromMap(doc.id(), doc.data()));
        }
        return records;
    });
}

// Sets `document` merged into collection/{id}, so keys it does not carry
// stay. An empty id means a new record: it gets an automatic id, and
// "createdAt" (server time) and "createdBy" are appended. Answers the id.
QCoro::Task<QString> saveMerged(cloud::CollectionReference collection, QString id,
                                QCborMap document, QString userId);

}  // namespace dorvane::app
