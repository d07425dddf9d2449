#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "plugins/cloud_firestore/firestore_request.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dorvane::plugins::firestore {

// The documents in one SQLite file, shared safely by every process of the
// program that opens it (WAL, busy time-out) and kept whole across a crash
// (every commit is one SQLite transaction). Used from one thread only.
//
// Queries run on indexes made per query shape: the first query of a shape
// (its collection, equality fields and orders) creates an index of that
// shape, filled once from the collection; from then on every commit keeps the
// index of each shape of the collection it writes. An index row holds the
// sort keys of the document's equality values and of its order values (see
// sort_key.h) and its id, so a query reads exactly its result rows, in order,
// and stops at its limit.
class SqliteStore {
public:
    // Opens (and on first use creates) the store; throws FirestoreError
    // "unavailable" when the file cannot be opened.
    explicit SqliteStore(const QString& filePath);
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    struct Document {
        bool exists = false;
        QByteArray data;     // the fields, one CBOR map
        qint64 version = 0;  // changes with every write of the document; 0 when missing
    };
    Document get(const DocumentPath& path);
    // The same, read once no other connection is in the middle of a commit:
    // a transaction's read, which is checked again at its commit, should not
    // be stale the moment it is taken.
    Document getLatest(const DocumentPath& path);

    struct Row {
        QString id;
        QByteArray data;
    };
    std::vector<Row> query(const QueryRequest& queryRequest);

    // What the last query cost SQLite: rows stepped through in full-table
    // scans and sorts it had to make. Both stay 0 for a query on an index.
    struct QueryStats {
        qint64 fullScanSteps = 0;
        qint64 sorts = 0;
    };
    const QueryStats& lastQueryStats() const { return m_lastQueryStats; }

    // What a commit changed, for the listeners.
    struct Changes {
        QSet<QString> collections;
        QSet<QString> documents;  // full paths
    };
    // Checks the reads' versions (FirestoreError "aborted" when one changed),
    // applies the writes in order and commits them together, or nothing.
    Changes commit(const CommitRequest& request, qint64 commitMicros);

    // Whether another connection (another process, or another store object
    // on the same file) committed since the last call.
    bool changedElsewhere();

    // The largest document the store keeps, in encoded bytes.
    static constexpr qsizetype kMaxDocumentBytes = 1024 * 1024;

private:
    class Statement;
    class Use;
    class WriteTransaction;
    struct Shape;

    Use use(const char* sql);
    void exec(const char* sql);
    [[noreturn]] void fail(int rc);
    void createSchema();
    qint64 meta(const char* key);
    void refreshShapes();
    qint64 shapeFor(const QueryRequest& queryRequest);
    void indexDocument(const Shape& shape, qint64 rid, const QString& id, const QCborMap& data,
                       bool add);

    sqlite3* m_db = nullptr;
    std::vector<std::unique_ptr<Statement>> m_statements;
    QHash<const char*, Statement*> m_statementBySql;
    qint64 m_shapesVersion = -1;
    QHash<QString, std::vector<std::shared_ptr<Shape>>> m_shapesByCollection;
    QHash<QString, qint64> m_shapeIds;  // collection + '\0' + shape -> id
    qint64 m_dataVersion = -1;
    QueryStats m_lastQueryStats;
};

}  // namespace dorvane::plugins::firestore
