#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "plugins/cloud_firestore/firestore_request.h"

struct sqlite3;

namespace dorvane::plugins::firestore {

class FirestoreError;
class QueryShapeIndex;
struct CommitDocument;
class StatementCache;

// The documents in one SQLite file, shared safely by every process of the
// program that opens it (WAL, busy time-out) and kept whole across a crash
// (every commit is one SQLite transaction). Used from one thread only.
// Queries run on the indexes of their shapes (see query_shape_index.h).
class SqliteStore {
public:
    // Opens (and on first use creates) the store. Throws FirestoreError
    // "data-loss" when the file is damaged (found by SQLite's quick check
    // before anything is written to it), "failed-precondition" when the file
    // or its folder cannot be made or opened, may not be written or was made
    // by another version, and "unavailable" when another process kept it
    // busy past the busy time-out or the disk was full or failed (both worth
    // opening again later). A file or folder that cannot be made or opened
    // (FirestoreError::isOpenFailure) is worth opening again too: the disk
    // may have room, or the folder be writable, by then.
    explicit SqliteStore(const QString& filePath);
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    struct Document {
        bool exists = false;
        QByteArray data;     // the fields, one CBOR map
        qint64 version = 0;  // changes with every write of the document; 0 when missing
    };
    // Asked while a transaction's request waits for the database: true when
    // the transaction was called off, and the request should give up.
    using CalledOff = std::function<bool()>;

    Document get(const DocumentPath& path);
    // The same, read once no other connection is in the middle of a commit:
    // a transaction's read, which is checked again at its commit, should not
    // be stale the moment it is taken. Throws FirestoreError "aborted" when
    // `calledOff` says so while it waits.
    Document getLatest(const DocumentPath& path, const CalledOff& calledOff = {});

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
    // Judges a commit's documents as they were and as the commit leaves them,
    // inside its write transaction (so what it reads with get() is what the
    // commit builds on); throws FirestoreError to refuse the whole commit.
    using CommitCheck = std::function<void(const std::vector<CommitDocument>& documents)>;

    // Checks the reads' versions (FirestoreError "aborted" when one changed),
    // applies the writes in order, lets `check` judge them, and commits them
    // together, or nothing. `calledOff` is asked while it waits for the
    // database and right before the commit; when it says so, nothing is
    // written and the commit fails "aborted". A write to a file that was
    // moved or deleted since it was opened fails "unavailable".
    Changes commit(const CommitRequest& request, qint64 commitMicros,
                   const CalledOff& calledOff = {}, const CommitCheck& check = {});

    // Whether another connection (another process, or another store object
    // on the same file) committed since the last call.
    bool changedElsewhere();

    // The largest document the store keeps, in encoded bytes.
    static constexpr qsizetype kMaxDocumentBytes = 1024 * 1024;

    // The codes of a store that cannot be used: its file is damaged (also
    // when SQLite finds damage later), or it cannot be made or opened, may
    // not be written or was made by another version. Only the failure to
    // make or open it may pass while the program runs.
    static constexpr const char* kDamaged = "data-loss";
    static constexpr const char* kUnusable = "failed-precondition";

private:
    // A document a commit writes: as stored before it and as it will be.
    struct Touched;

    class Waiting;

    // SQLite's busy handler: waits for another connection's lock in short
    // naps, up to the busy time-out, unless the request was called off.
    static int onBusy(void* store, int count);
    void checkCalledOff() const;
    static FirestoreError unusable(const QString& filePath, const QString& why);
    static FirestoreError cannotOpen(const QString& filePath, const QString& why);
    // Whether the file system of `folder` has no block or file entry left.
    static bool diskIsFull(const QString& folder);
    void checkIntegrity(const QString& filePath);
    // The steps after the file is open: the integrity check, WAL, the schema.
    void prepareOpened(const QString& filePath);
    void createSchema();
    // The steps of a commit, inside its write transaction.
    void checkReads(const std::vector<ReadCheck>& reads);
    std::vector<Touched> applyWrites(const std::vector<Write>& writes, qint64 commitMicros);
    void storeDocument(Touched& entry, qint64 version);
    void setCommitCount(qint64 version);
    // Throws FirestoreError "unavailable" when the open file is no longer
    // the one at its path.
    void checkNotMoved();
    qint64 commitCount();

    sqlite3* m_db = nullptr;
    std::unique_ptr<StatementCache> m_statements;
    std::unique_ptr<QueryShapeIndex> m_shapes;
    qint64 m_dataVersion = -1;
    QueryStats m_lastQueryStats;
    const CalledOff* m_calledOff = nullptr;  // of the request under way, if any
    QElapsedTimer m_busySince;
    bool m_gaveUpWaiting = false;  // the busy time-out passed at least once
};

}  // namespace dorvane::plugins::firestore
