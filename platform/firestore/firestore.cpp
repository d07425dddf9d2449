/*
 * Turns references, queries, batches and transactions into CBOR argument maps, sends them to the
 * document database plugin, and decodes the replies into snapshots. One-shot requests go through
 * FirebaseFirestore::call, which adds the database id; live listeners go through snapshotEvents,
 * which adds it itself and opens an event stream. Single writes, batches and transactions alike
 * end in commitWrites, as an array of maps told apart by their "op" key. A transaction gathers its
 * reads and writes locally, and runTransactionBody commits them together, running the body again
 * after a collision. References and snapshots hold a plain pointer to their FirebaseFirestore,
 * which must outlive their use.
 */
#include "platform/firestore/firestore.h"

#include <qcorotimer.h>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>

#include "engine/binary_messenger.h"
#include "platform/channels/channel_client.h"
#include "platform/cloud/cloud_call.h"

namespace dorvane::cloud {

namespace {

const QString kPlugin = QStringLiteral("cloud_firestore");
const QString kChannel = QStringLiteral("dorvane/cloud_firestore");
const QString kSnapshotsChannel = QStringLiteral("dorvane/cloud_firestore/snapshots");

// Names used inside coroutines, where GCC 12 cannot compile QStringLiteral.
const QString kGet = QStringLiteral("get");
const QString kQuery = QStringLiteral("query");
const QString kCommit = QStringLiteral("commit");
const QString kPath = QStringLiteral("path");
const QString kWrites = QStringLiteral("writes");
const QString kReads = QStringLiteral("reads");
const QString kVersion = QStringLiteral("version");
const QString kTransaction = QStringLiteral("transaction");
const QString kDatabase = QStringLiteral("database");

// Gives "u1" for "users/u1"; a path without a slash comes back whole.
QString lastSegment(const QString& path) {
    return path.section(QLatin1Char('/'), -1);
}

// Drops the last segment, so "users/u1/posts/p1" gives "users/u1/posts". A path of one segment
// gives an empty string.
QString parentPath(const QString& path) {
    return path.section(QLatin1Char('/'), 0, -2);
}

// Automatic document ids: 20 characters of A-Z a-z 0-9 from the system's
// random source, without modulo bias.
QString autoId() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int kLength = 20;
    QString id;
    id.reserve(kLength);
    while (id.size() < kLength) {
        // One 32-bit draw supplies up to four candidate bytes, lowest first. The length test in
        // the loop header stops the id at exactly 20 characters even in the middle of a draw.
        quint32 bits = QRandomGenerator::system()->generate();
        for (int i = 0; i < 4 && id.size() < kLength; ++i, bits >>= 8) {
            const quint32 byte = bits & 0xff;
            // Dropping 248 to 255 leaves four byte values for each character: 'A' comes from 0,
            // 62, 124 and 186. Accepting 248 as well would give 'A' a fifth. A dropped byte can
            // only cost a further draw, since the outer loop runs until the id is full.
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

// A one-entry argument map. (Coroutines build their maps through this: GCC 12
// miscompiles brace-initialised maps inside a coroutine.)
QCborMap argument(const QString& key, const QCborValue& value) {
    QCborMap map;
    map.insert(key, value);
    return map;
}

// The arrays are taken by value because this is a coroutine: its frame owns them, so callers can
// pass temporaries, as DocumentReference::set does.
QCoro::Task<void> commitWrites(const FirebaseFirestore* db, QCborArray writes,
                               QCborArray reads = {}) {
    QCborMap arguments = argument(kWrites, writes);
    // Without reads the key is left out, not sent as an empty array. This is the case for single
    // writes and batches.
    if (!reads.isEmpty())
        arguments.insert(kReads, reads);
    co_await db->call(kCommit, arguments);
}

// The plugin sends stored documents as embedded CBOR (their stored encoding
// in a byte string), decoded here once.
QCborValue unwrap(const QCborValue& value) {
    // A value without this tag passes through unchanged, so callers need not know which form they
    // were sent.
    if (value.isTag() && value.tag() == QCborTag(QCborKnownTags::EncodedCbor)) {
        return QCborValue::fromCbor(value.taggedValue().toByteArray());
    }
    return value;
}

DocumentSnapshot documentFromEvent(const FirebaseFirestore* db, const QString& path,
                                   const QCborValue& event) {
    const QCborMap map = event.toMap();
    // A missing or non-boolean "exists" reads as false, and the snapshot then has no fields
    // whatever "data" holds.
    const bool exists = map.value(QStringLiteral("exists")).toBool();
    return DocumentSnapshot(
        db, path, exists, exists ? unwrap(map.value(QStringLiteral("data"))).toMap() : QCborMap());
}

QuerySnapshot queryFromEvent(const FirebaseFirestore* db, const QString& collectionPath,
                             const QCborValue& event) {
    QList<DocumentSnapshot> docs;
    // The rows may arrive as one encoded blob, which is unwrapped here as a whole; the fields
    // inside each row are not unwrapped again.
    const QCborArray rows = unwrap(event.toMap().value(QStringLiteral("docs"))).toArray();
    docs.reserve(rows.size());
    for (const QCborValue& row : rows) {
        // Each row is [document id, fields]. For the collection "users", the row ["u1", {...}]
        // becomes a snapshot with path "users/u1". Rows carry no "exists" flag, so the snapshot is
        // marked as existing.
        const QCborArray pair = row.toArray();
        docs.append(DocumentSnapshot(db, collectionPath + QLatin1Char('/') + pair.at(0).toString(),
                                     true, pair.at(1).toMap()));
    }
    return QuerySnapshot(std::move(docs));
}

// The live snapshots the plugin sends for one subscription; its errors arrive
// as CloudException and end the stream.
platform::Stream<QCborValue> snapshotEvents(const FirebaseFirestore* db, QCborMap arguments) {
    // Listening does not pass through FirebaseFirestore::call, so the database id has to be added
    // here.
    arguments.insert(QStringLiteral("database"), db->databaseId());
    const platform::Stream<QCborValue> events =
        platform::eventStream(db->messenger(), kSnapshotsChannel, arguments);
    // The inner stream is wrapped so that its errors can be converted on the way out; events and
    // the closing signal are forwarded as they are. The inner stream is listened to only when this
    // function runs for a listener.
    return platform::Stream<QCborValue>(
        [events](platform::StreamSink<QCborValue> sink) -> platform::Stream<QCborValue>::Teardown {
            auto subscription = std::make_shared<platform::Subscription>(events.listen(
                [sink](const QCborValue& event) { sink.add(event); },
                [sink](std::exception_ptr error) { sink.addError(asCloudError(kPlugin, error)); },
                [sink]() { sink.close(); }));
            // The shared pointer captured here keeps the inner subscription reachable after the
            // setup function has returned, so that teardown can cancel it.
            return [subscription]() { subscription->cancel(); };
        });
}

// Shared by all FirebaseFirestore objects in the process, so two transactions never get the same
// id, even when started from different threads or for different databases.
std::atomic<qint64> g_nextTransactionId{1};

// Waits a random, growing while before another attempt, so that two writers
// that collided do not collide again in step.
std::chrono::milliseconds backoff(int attempt) {
    // The ceiling doubles from 8 ms on attempt 1 to 128 ms on attempt 5; attempt 6 would give 256
    // and is cut to 200. Capping the shift at 6 keeps it from overflowing on high attempt numbers.
    const int ceiling = std::min(200, 4 << std::min(attempt, 6));
    // bounded() excludes its argument, so the + 1 makes the ceiling itself possible. The pause may
    // also be 0.
    return std::chrono::milliseconds(QRandomGenerator::global()->bounded(ceiling + 1));
}

}  // namespace

// ---------------------------------------------------------------------------

DocumentSnapshot::DocumentSnapshot(const FirebaseFirestore* db, QString path, bool exists,
                                   QCborMap data)
    : m_db(db), m_path(std::move(path)), m_exists(exists), m_data(std::move(data)) {}

QString DocumentSnapshot::id() const {
    return lastSegment(m_path);
}

DocumentReference DocumentSnapshot::reference() const {
    return DocumentReference(m_db, m_path);
}

// Walks one map level per segment: "a.b" on {a: {b: 1}} gives 1. A missing key yields undefined,
// which is not a map, so any further segment ends the walk. Arrays cannot be indexed, and a key
// that itself contains a dot cannot be reached.
QCborValue DocumentSnapshot::get(const QString& fieldPath) const {
    QCborValue current(m_data);
    for (const QString& segment : fieldPath.split(QLatin1Char('.'))) {
        if (!current.isMap())
            return QCborValue(QCborValue::Undefined);
        current = current.toMap().value(segment);
    }
    return current;
}

// ---------------------------------------------------------------------------

Query::Query(const FirebaseFirestore* db, QString collectionPath)
    : m_db(db), m_path(std::move(collectionPath)) {}

// Works on a copy, as orderBy and limit do, so a shared base query can be refined in several ways
// without the results affecting each other. Repeated calls add filters.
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

// A later call replaces the earlier limit, unlike filters and orderings, which accumulate.
Query Query::limit(int count) const {
    Query query = *this;
    query.m_limit = count;
    return query;
}

QCborMap Query::toCbor() const {
    QCborMap map{{QStringLiteral("path"), m_path},
                 {QStringLiteral("filters"), m_filters},
                 {QStringLiteral("orders"), m_orders}};
    // The key is present only if limit() was called; a limit of 0 is still sent, because the test
    // is for a set value and not for a non-zero one.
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

// The lambda captures copies of the pointer and path rather than this, since the stream may go on
// delivering after the query object is gone.
platform::Stream<QuerySnapshot> Query::snapshots() const {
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

// The id is chosen on this side, so the reference exists before the write is sent. If the write
// fails, the exception leaves through co_await and the caller gets no reference.
QCoro::Task<DocumentReference> CollectionReference::add(const QCborMap& data) const {
    const DocumentReference ref = doc();
    co_await ref.set(data);
    co_return ref;
}

// ---------------------------------------------------------------------------

DocumentReference::DocumentReference(const FirebaseFirestore* db, QString path)
    : m_db(db), m_path(std::move(path)) {}

QString DocumentReference::id() const {
    return lastSegment(m_path);
}

CollectionReference DocumentReference::parent() const {
    return CollectionReference(m_db, parentPath(m_path));
}

CollectionReference DocumentReference::collection(const QString& subPath) const {
    return CollectionReference(m_db, m_path + QLatin1Char('/') + subPath);
}

QCoro::Task<DocumentSnapshot> DocumentReference::get() const {
    const FirebaseFirestore* db = m_db;
    const QString path = m_path;
    const QCborValue reply = co_await db->call(kGet, argument(kPath, path));
    co_return documentFromEvent(db, path, reply);
}

platform::Stream<DocumentSnapshot> DocumentReference::snapshots() const {
    const FirebaseFirestore* db = m_db;
    const QString path = m_path;
    return snapshotEvents(db, QCborMap{{QStringLiteral("document"), path}})
        .map([db, path](const QCborValue& event) { return documentFromEvent(db, path, event); });
}

// Not a coroutine itself: the write map is built from the path and data before commitWrites is
// entered, so the task does not depend on this reference staying alive. The same holds for update
// and remove.
QCoro::Task<void> DocumentReference::set(const QCborMap& data, SetOptions options) const {
    return commitWrites(m_db, QCborArray{setWrite(m_path, data, options)});
}

QCoro::Task<void> DocumentReference::update(const QCborMap& data) const {
    return commitWrites(m_db, QCborArray{updateWrite(m_path, data)});
}

QCoro::Task<void> DocumentReference::remove() const {
    return commitWrites(m_db, QCborArray{deleteWrite(m_path)});
}

// ---------------------------------------------------------------------------

WriteBatch::WriteBatch(const FirebaseFirestore* db) : m_db(db) {}

// Only queues the write; nothing is sent before commit(). Writes keep the order of the calls.
WriteBatch& WriteBatch::set(const DocumentReference& ref, const QCborMap& data,
                            SetOptions options) {
    m_writes.append(setWrite(ref.path(), data, options));
    return *this;
}

WriteBatch& WriteBatch::update(const DocumentReference& ref, const QCborMap& data) {
    m_writes.append(updateWrite(ref.path(), data));
    return *this;
}

WriteBatch& WriteBatch::remove(const DocumentReference& ref) {
    m_writes.append(deleteWrite(ref.path()));
    return *this;
}

// As a plain function returning a task, this throws the misuse error directly from the call, not
// when the task is awaited.
QCoro::Task<void> WriteBatch::commit() {
    if (m_committed) {
        throw CloudException(
            kPlugin, QString::fromLatin1(codes::kFailedPrecondition),
            QStringLiteral("A write batch can no longer be used after commit() has been called."));
    }
    // Set before sending, so a batch whose commit fails counts as used too and a retry needs a new
    // batch.
    m_committed = true;
    return commitWrites(m_db, m_writes);
}

// ---------------------------------------------------------------------------

Transaction::Transaction(const FirebaseFirestore* db, qint64 transactionId)
    : m_db(db), m_id(transactionId) {}

// The path is copied before the suspension, so ref may go away meanwhile. The transaction itself
// may not: m_reads is extended after the reply arrives.
QCoro::Task<DocumentSnapshot> Transaction::get(const DocumentReference& ref) {
    const FirebaseFirestore* db = m_db;
    const QString path = ref.path();
    QCborMap arguments = argument(kPath, path);
    arguments.insert(kTransaction, m_id);
    const QCborValue reply = co_await db->call(kGet, arguments);
    // The version read is checked again at commit.
    QCborArray read;
    read.append(path);
    // A reply without a version records 0. Reading the same document twice adds two entries.
    read.append(reply.toMap().value(kVersion).toInteger());
    m_reads.append(read);
    co_return documentFromEvent(db, path, reply);
}

// Queued until runTransactionBody commits, so get() sends the plugin nothing about the writes made
// so far in the body.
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

// ---------------------------------------------------------------------------

FirebaseFirestore& FirebaseFirestore::instance() {
    // Built on first use; the language guarantees that concurrent first calls construct it once.
    static FirebaseFirestore instance{FollowDefaultMessenger{}};
    return instance;
}

FirebaseFirestore::FirebaseFirestore(engine::BinaryMessenger* messenger, QString databaseId)
    : m_messenger(messenger), m_databaseId(std::move(databaseId)) {}

FirebaseFirestore::FirebaseFirestore(FollowDefaultMessenger)
    : m_followsDefault(true), m_databaseId(QStringLiteral("(default)")) {}

// The default messenger is looked up at each call and not stored, so a request uses whichever one
// is current when it is made.
engine::BinaryMessenger* FirebaseFirestore::messenger() const {
    return m_followsDefault ? platform::defaultMessenger() : m_messenger.data();
}

CollectionReference FirebaseFirestore::collection(const QString& path) const {
    return CollectionReference(this, path);
}

DocumentReference FirebaseFirestore::doc(const QString& path) const {
    return DocumentReference(this, path);
}

WriteBatch FirebaseFirestore::batch() const {
    return WriteBatch(this);
}

QCoro::Task<QCborValue> FirebaseFirestore::call(const QString& method, QCborMap arguments) const {
    // Every one-shot request gets its database id here; a "database" entry already in the map
    // would be replaced.
    arguments.insert(kDatabase, m_databaseId);
    return invokeCloudMethod(messenger(), kPlugin, kChannel, method, std::move(arguments));
}

// Since the body may run several times, effects it has outside the transaction can be repeated.
QCoro::Task<void> FirebaseFirestore::runTransactionBody(
    std::function<QCoro::Task<void>(Transaction&)> body, TransactionOptions options) const {
    const FirebaseFirestore* db = this;
    QElapsedTimer clock;
    clock.start();
    for (int attempt = 1;; ++attempt) {
        // A fresh object for each attempt discards the reads and writes of the failed one; stale
        // versions carried over would be sent again with the next commit.
        Transaction transaction(db, g_nextTransactionId.fetch_add(1));
        // An exception of the body ends the transaction here: nothing was
        // sent, so nothing is written.
        co_await body(transaction);

        // Only the commit is inside the try block, so a kAborted error thrown by the body itself
        // is not retried.
        try {
            co_await commitWrites(db, transaction.writes(), transaction.reads());
            co_return;
        } catch (const CloudException& e) {
            // Only a collision with another writer is worth another attempt.
            if (e.code() != QLatin1String(codes::kAborted) || attempt >= options.maxAttempts)
                throw;
        }
        // The pause is handled after the handler because co_await is not allowed inside a catch
        // block.
        const auto pause = backoff(attempt);
        // Gives up at once if the pause would use up the time left: with a limit of 1000 ms, 950
        // elapsed and a pause of 60, it throws instead of sleeping. The clock is read only here,
        // so it does not interrupt a running body or commit.
        if (clock.elapsed() + pause.count() >= options.timeout.count()) {
            throw CloudException(
                kPlugin, QString::fromLatin1(codes::kDeadlineExceeded),
                QString::fromLatin1("The transaction did not complete within its time limit."));
        }
        co_await QCoro::sleepFor(pause);
    }
}

}  // namespace dorvane::cloud
