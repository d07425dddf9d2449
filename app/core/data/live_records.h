#pragma once

#include <QList>

#include "platform/async/stream.h"
#include "engine/binary_messenger.h"  // completes the client's messenger pointer
#include "platform/firestore/firestore.h"

namespace dorvane::app {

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

}  // namespace dorvane::app
