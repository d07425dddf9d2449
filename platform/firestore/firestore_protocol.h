#pragma once

// The document database plugin's channel protocol as the client classes
// speak it: the channel names, the write maps, and the decoding of the
// documents the plugin sends. Internal to platform/firestore.

#include <qcorotask.h>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>

#include "platform/async/stream.h"
#include "platform/firestore/document_reference.h"
#include "platform/firestore/snapshots.h"

namespace dorvane::cloud {
class FirebaseFirestore;
}

namespace dorvane::cloud::protocol {

extern const QString kPlugin;
extern const QString kChannel;
extern const QString kSnapshotsChannel;

// Names used inside coroutines, where GCC 12 cannot compile QStringLiteral.
extern const QString kGet;
extern const QString kQuery;
extern const QString kCommit;
extern const QString kPath;
extern const QString kWrites;
extern const QString kReads;
extern const QString kVersion;
extern const QString kTransaction;
extern const QString kDatabase;
extern const QString kRollback;

QString lastSegment(const QString& path);
QString parentPath(const QString& path);

// Automatic document ids: 20 characters of A-Z a-z 0-9.
QString autoId();

QCborMap setWrite(const QString& path, const QCborMap& data, SetOptions options);
QCborMap updateWrite(const QString& path, const QCborMap& data);
QCborMap deleteWrite(const QString& path);

// A one-entry argument map. (Coroutines build their maps through this: GCC 12
// miscompiles brace-initialised maps inside a coroutine.)
QCborMap argument(const QString& key, const QCborValue& value);

// `transaction`: the id of the transaction whose writes these are; 0: none.
QCoro::Task<void> commitWrites(const FirebaseFirestore* db, QCborArray writes,
                               QCborArray reads = {}, qint64 transaction = 0);

DocumentSnapshot documentFromEvent(const FirebaseFirestore* db, const QString& path,
                                   const QCborValue& event);
QuerySnapshot queryFromEvent(const FirebaseFirestore* db, const QString& collectionPath,
                             const QCborValue& event);

// The live snapshots the plugin sends for one subscription; its errors arrive
// as CloudException and end the stream.
platform::Stream<QCborValue> snapshotEvents(const FirebaseFirestore* db, QCborMap arguments);

}  // namespace dorvane::cloud::protocol
