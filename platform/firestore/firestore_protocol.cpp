/*
 * Builds the argument maps and write maps for the document database plugin and decodes what comes
 * back into snapshots. Outgoing writes are collected in an array and handed to commitWrites, which
 * passes them to FirebaseFirestore::call. Incoming replies and live events share the same
 * decoders, documentFromEvent and queryFromEvent, so a one-time read and a listener yield the same
 * kind of snapshot. Live events come from snapshotEvents, which the caller maps through one of
 * those decoders. The functions keep no state between calls.
 */
#include "platform/firestore/firestore_protocol.h"

#include <QRandomGenerator>

#include "platform/channels/channel_client.h"
#include "platform/cloud/cloud_call.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/firestore/firebase_firestore.h"

namespace dorvane::cloud::protocol {

const QString kPlugin = QStringLiteral("cloud_firestore");
const QString kChannel = QStringLiteral("dorvane/cloud_firestore");
const QString kSnapshotsChannel = QStringLiteral("dorvane/cloud_firestore/snapshots");

const QString kGet = QStringLiteral("get");
const QString kQuery = QStringLiteral("query");
const QString kCommit = QStringLiteral("commit");
const QString kPath = QStringLiteral("path");
const QString kWrites = QStringLiteral("writes");
const QString kReads = QStringLiteral("reads");
const QString kVersion = QStringLiteral("version");
const QString kTransaction = QStringLiteral("transaction");
const QString kDatabase = QStringLiteral("database");
const QString kRollback = QStringLiteral("rollback");

// Returns the whole path if it contains no slash.
QString lastSegment(const QString& path) {
    return path.section(QLatin1Char('/'), -1);
}

// For "users/u1" this is "users"; for a path of one segment it is empty.
QString parentPath(const QString& path) {
    return path.section(QLatin1Char('/'), 0, -2);
}

// From the system's random source, without modulo bias.
QString autoId() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int kLength = 20;
    QString id;
    id.reserve(kLength);
    while (id.size() < kLength) {
        // Each draw is split into four bytes, lowest first, and the loop header stops as soon as
        // the id is full.
        quint32 bits = QRandomGenerator::system()->generate();
        for (int i = 0; i < 4 && id.size() < kLength; ++i, bits >>= 8) {
            const quint32 byte = bits & 0xff;
            // 256 is not a multiple of 62, so the top eight byte values are rejected. The last
            // accepted one, 247, maps to index 61, the '9', which completes the fourth full pass
            // over the alphabet.
            if (byte < 248)
                id.append(QLatin1Char(kAlphabet[byte % 62]));  // 248 = 4 * 62
        }
    }
    return id;
}

QCborMap setWrite(const QString& path, const QCborMap& data, SetOptions options) {
    return QCborMap{{QStringLiteral("op"), QStringLiteral("set")},
                    {QStringLiteral("path"), path},
                    {QStringLiteral("data"), data},
                    {QStringLiteral("merge"), options.merge}};
}

QCborMap updateWrite(const QString& path, const QCborMap& data) {
    return QCborMap{{QStringLiteral("op"), QStringLiteral("update")},
                    {QStringLiteral("path"), path},
                    {QStringLiteral("data"), data}};
}

QCborMap deleteWrite(const QString& path) {
    return QCborMap{{QStringLiteral("op"), QStringLiteral("delete")},
                    {QStringLiteral("path"), path}};
}

QCborMap argument(const QString& key, const QCborValue& value) {
    QCborMap map;
    map.insert(key, value);
    return map;
}

// Taking the arrays by value puts them in the coroutine frame, where they outlast temporaries of
// the caller.
QCoro::Task<void> commitWrites(const FirebaseFirestore* db, QCborArray writes, QCborArray reads,
                               qint64 transaction) {
    QCborMap arguments = argument(kWrites, writes);
    if (!reads.isEmpty())
        arguments.insert(kReads, reads);
    // 0 stands for no transaction, so a real transaction id must not be 0. Like empty reads, it is
    // left out of the map and not sent.
    if (transaction != 0)
        arguments.insert(kTransaction, transaction);
    co_await db->call(kCommit, arguments);
}

namespace {

// The plugin sends stored documents as embedded CBOR (their stored encoding
// in a byte string), decoded here once.
QCborValue unwrap(const QCborValue& value) {
    // Anything without the tag is returned as it is, so both encoded and plain values are
    // accepted.
    if (value.isTag() && value.tag() == QCborTag(QCborKnownTags::EncodedCbor)) {
        return QCborValue::fromCbor(value.taggedValue().toByteArray());
    }
    return value;
}

}  // namespace

DocumentSnapshot documentFromEvent(const FirebaseFirestore* db, const QString& path,
                                   const QCborValue& event) {
    const QCborMap map = event.toMap();
    // Defaults to false if the key is missing, which gives a snapshot without fields.
    const bool exists = map.value(QStringLiteral("exists")).toBool();
    return DocumentSnapshot(
        db, path, exists, exists ? unwrap(map.value(QStringLiteral("data"))).toMap() : QCborMap());
}

QuerySnapshot queryFromEvent(const FirebaseFirestore* db, const QString& collectionPath,
                             const QCborValue& event) {
    QList<DocumentSnapshot> docs;
    // Unwrapped once for the whole list; a value that is not an array becomes an empty one and so
    // an empty result.
    const QCborArray rows = unwrap(event.toMap().value(QStringLiteral("docs"))).toArray();
    docs.reserve(rows.size());
    for (const QCborValue& row : rows) {
        const QCborArray pair = row.toArray();
        // The row holds only the document's id and fields, so its full path is rebuilt from the
        // collection: "users" and "u1" give "users/u1".
        docs.append(DocumentSnapshot(db, collectionPath + QLatin1Char('/') + pair.at(0).toString(),
                                     true, pair.at(1).toMap()));
    }
    return QuerySnapshot(std::move(docs));
}

platform::Stream<QCborValue> snapshotEvents(const FirebaseFirestore* db, QCborMap arguments) {
    // Added here because a subscription bypasses FirebaseFirestore::call, which does this for
    // one-shot requests.
    arguments.insert(QStringLiteral("database"), db->databaseId());
    const platform::Stream<QCborValue> events =
        platform::eventStream(db->messenger(), kSnapshotsChannel, arguments);
    return platform::Stream<QCborValue>(
        [events](platform::StreamSink<QCborValue> sink) -> platform::Stream<QCborValue>::Teardown {
            // Forwards events unchanged and converts errors with asCloudError. The subscription is
            // held by shared pointer so that the teardown below can keep it and cancel it later.
            auto subscription = std::make_shared<platform::Subscription>(events.listen(
                [sink](const QCborValue& event) { sink.add(event); },
                [sink](std::exception_ptr error) { sink.addError(asCloudError(kPlugin, error)); },
                [sink]() { sink.close(); }));
            return [subscription]() { subscription->cancel(); };
        });
}

}  // namespace dorvane::cloud::protocol
