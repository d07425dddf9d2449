#pragma once

// The app's client of the document database plugin. This is the only code on
// the app side that speaks the plugin's channel protocol; repositories use
// these types and nothing below them.
//
// Documents are QCborMap values: integers and doubles stay apart, timestamps
// are cloud::Timestamp values (tagged), and writes may hold the FieldValue
// sentinels. QCborMap keeps insertion order, which is the order keys are
// written in.

#include <qcorotask.h>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/async/stream.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/timestamp.h"

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::cloud {

class CollectionReference;
class DocumentReference;
class FirebaseFirestore;
class Transaction;

struct SetOptions {
    bool merge = false;  // merge: only the given top-level keys are replaced
};

// Client settings. The embedded store always keeps its documents on disk, so
// local persistence is on whatever is asked; the settings are kept as given.
struct Settings {
    bool persistenceEnabled = true;
};

class DocumentSnapshot {
public:
    DocumentSnapshot() = default;
    DocumentSnapshot(const FirebaseFirestore* db, QString path, bool exists, QCborMap data);

    QString id() const;
    const QString& path() const { return m_path; }
    DocumentReference reference() const;
    bool exists() const { return m_exists; }
    // The fields; empty when the document does not exist.
    const QCborMap& data() const { return m_data; }
    // A field by dotted path ("a.b"); undefined when absent.
    QCborValue get(const QString& fieldPath) const;

private:
    const FirebaseFirestore* m_db = nullptr;
    QString m_path;
    bool m_exists = false;
    QCborMap m_data;
};

class QuerySnapshot {
public:
    QuerySnapshot() = default;
    explicit QuerySnapshot(QList<DocumentSnapshot> docs) : m_docs(std::move(docs)) {}

    // In query order, each with its id.
    const QList<DocumentSnapshot>& docs() const { return m_docs; }
    qsizetype size() const { return m_docs.size(); }
    bool empty() const { return m_docs.isEmpty(); }

private:
    QList<DocumentSnapshot> m_docs;
};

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
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
};

class FirebaseFirestore {
public:
    // The instance of the running app. It speaks over the default messenger
    // of the moment (platform::defaultMessenger()), so it follows an engine
    // that is replaced, as tests do.
    static FirebaseFirestore& instance();

    explicit FirebaseFirestore(engine::BinaryMessenger* messenger,
                               QString databaseId = QStringLiteral("(default)"));

    CollectionReference collection(const QString& path) const;
    DocumentReference doc(const QString& path) const;
    WriteBatch batch() const;

    // Runs `handler` in a transaction and returns what it returns. The body
    // runs again when the commit collides with another writer, at most
    // `maxAttempts` times within `timeout`; an exception from the body ends
    // the transaction at once with nothing written and reaches the caller.
    //
    // Beware of GCC 12: a lambda with by-value captures written inside a
    // co_await expression is destroyed twice (heap corruption). Name the
    // handler first and pass the variable:
    //     std::function<QCoro::Task<QString>(Transaction&)> body = [this, id](Transaction& t) ...;
    //     const QString number = co_await db.runTransaction(body);
    template <typename T>
    QCoro::Task<T> runTransaction(std::function<QCoro::Task<T>(Transaction&)> handler,
                                  TransactionOptions options = {}) const {
        auto result = std::make_shared<std::optional<T>>();
        std::function<QCoro::Task<void>(Transaction&)> body =
            [handler, result](Transaction& transaction) -> QCoro::Task<void> {
            result->emplace(co_await handler(transaction));
        };
        co_await runTransactionBody(std::move(body), options);
        co_return std::move(**result);
    }
    QCoro::Task<void> runTransactionBody(std::function<QCoro::Task<void>(Transaction&)> body,
                                         TransactionOptions options = {}) const;

    engine::BinaryMessenger* messenger() const;
    const QString& databaseId() const { return m_databaseId; }

    void setSettings(const Settings& settings) { m_settings = settings; }
    const Settings& settings() const { return m_settings; }

    // Sends one request of the plugin's protocol and awaits its answer; a
    // failure arrives as CloudException with the database's code.
    QCoro::Task<QCborValue> call(const QString& method, QCborMap arguments) const;

private:
    struct FollowDefaultMessenger {};
    explicit FirebaseFirestore(FollowDefaultMessenger);

    QPointer<engine::BinaryMessenger> m_messenger;
    bool m_followsDefault = false;
    QString m_databaseId;
    Settings m_settings;
};

}  // namespace dorvane::cloud
