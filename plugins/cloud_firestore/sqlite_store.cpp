#include "plugins/cloud_firestore/sqlite_store.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include "engine/owner_only_files.h"
#include "plugins/cloud_firestore/access_rules.h"
#include "plugins/cloud_firestore/document_write.h"
#include "plugins/cloud_firestore/field_tree.h"
#include "plugins/cloud_firestore/firestore_error.h"
#include "plugins/cloud_firestore/query_shape_index.h"
#include "plugins/cloud_firestore/sort_key.h"
#include "plugins/cloud_firestore/sqlite_statement.h"

namespace dorvane::plugins::firestore {

namespace {

// How long a writer waits for another process's write to finish before the
// request fails as "unavailable".
constexpr int kBusyTimeoutMs = 10000;
// The naps between looks at a lock held elsewhere: short, so that a request
// that was called off, or a lock let go, is noticed within milliseconds.
constexpr int kBusyNapMs = 2;

// The layout this code reads and writes (PRAGMA user_version).
constexpr int kSchemaVersion = 1;

const char* const kSchema[] = {
    // rid stays the row's id for its whole life, so index rows can point at it.
    "CREATE TABLE documents ("
    " rid INTEGER PRIMARY KEY,"
    " collection TEXT NOT NULL,"
    " id TEXT NOT NULL,"
    " data BLOB NOT NULL,"
    " version INTEGER NOT NULL,"
    " UNIQUE (collection, id))",
    "CREATE TABLE query_shapes ("
    " id INTEGER PRIMARY KEY,"
    " collection TEXT NOT NULL,"
    " shape BLOB NOT NULL,"
    " UNIQUE (collection, shape))",
    "CREATE TABLE query_index ("
    " shape INTEGER NOT NULL,"
    " eq BLOB NOT NULL,"
    " ord BLOB NOT NULL,"
    " id TEXT NOT NULL,"
    " doc INTEGER NOT NULL,"
    " PRIMARY KEY (shape, eq, ord, id)) WITHOUT ROWID",
    // seq: commits so far, the source of document versions; shapes: changes
    // to query_shapes, so every process notices a shape another one added.
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID",
    "INSERT INTO meta (key, value) VALUES ('seq', 0), ('shapes', 0)",
    "PRAGMA user_version = 1",
};

QCborMap decode(const QByteArray& bytes) {
    return QCborValue::fromCbor(bytes).toMap();
}

}  // namespace

// ---------------------------------------------------------------------------

// Makes `calledOff` the one the busy handler asks, for as long as it lives.
class SqliteStore::Waiting {
public:
    Waiting(SqliteStore* store, const CalledOff& calledOff) : m_store(store) {
        if (calledOff)
            m_store->m_calledOff = &calledOff;
    }
    ~Waiting() { m_store->m_calledOff = nullptr; }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    SqliteStore* m_store;
};

struct SqliteStore::Touched {
    DocumentPath path;
    qint64 rid = 0;  // 0: not stored yet
    std::optional<QCborMap> before;
    std::optional<FieldTree> after;
};

SqliteStore::SqliteStore(const QString& filePath) {
    engine::createOwnerOnlyDirs(QFileInfo(filePath).absolutePath());
    if (!QFileInfo(QFileInfo(filePath).absolutePath()).isDir())
        throw cannotOpen(filePath, QStringLiteral("its folder cannot be made"));
    engine::ensureOwnerOnlyDatabase(filePath);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw cannotOpen(filePath, why);
    }
    m_statements = std::make_unique<StatementCache>(m_db);
    m_shapes = std::make_unique<QueryShapeIndex>(*m_statements);
    try {
        // SQLite falls back to reading a file it may not write.
        if (sqlite3_db_readonly(m_db, "main") == 1)
            throw unusable(filePath, QStringLiteral("the file may not be written"));
        sqlite3_busy_handler(m_db, &SqliteStore::onBusy, this);
        // Another process opening the same file at this moment (making it a
        // WAL file, recovering its log, creating the tables) can answer busy
        // without SQLite calling the busy handler: that is waited out as any
        // held lock is, up to the same time-out.
        QElapsedTimer openingSince;
        openingSince.start();
        for (;;) {
            try {
                prepareOpened(filePath);
                break;
            } catch (const FirestoreError& error) {
                if (!error.isBusy() || m_gaveUpWaiting || openingSince.elapsed() >= kBusyTimeoutMs)
                    throw;
                QThread::msleep(kBusyNapMs);
            }
        }
    } catch (const FirestoreError& error) {
        m_shapes.reset();
        m_statements.reset();
        sqlite3_close(m_db);
        m_db = nullptr;
        // Waiting out another process, or a disk that was full or failed a
        // read or write, is worth another try on the next request, and so
        // is a log or shared-memory file that could not be made beside the
        // store; anything else at open (another version's file, one that
        // may not be written) means the store cannot be used.
        if (m_gaveUpWaiting || error.isBusy() || error.isDiskFailure() ||
            error.code() == QLatin1String(kUnusable) || error.code() == QLatin1String(kDamaged)) {
            throw;
        }
        if (error.isOpenFailure())
            throw cannotOpen(filePath, error.message());
        throw unusable(filePath, error.message());
    } catch (...) {
        m_shapes.reset();
        m_statements.reset();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

void SqliteStore::prepareOpened(const QString& filePath) {
    // A damaged file is found before anything is written to it.
    checkIntegrity(filePath);
    execSql(m_db, "PRAGMA journal_mode = WAL");
    // A commit is acknowledged only once it is on disk.
    execSql(m_db, "PRAGMA synchronous = FULL");
    createSchema();
    changedElsewhere();  // the starting point for noticing other writers
}

FirestoreError SqliteStore::unusable(const QString& filePath, const QString& why) {
    return FirestoreError(QString::fromLatin1(kUnusable),
                          QStringLiteral("The local database %1 cannot be used: %2")
                              .arg(QDir::toNativeSeparators(filePath), why));
}

// Making a file, even an empty one, fails on a disk without a free block or
// file entry left: that is the full disk's answer, "unavailable". Anything
// else (a file where the folder should be, a folder that may not be
// written) cannot be used as it is. Neither says anything about the store's
// contents, so the next request tries to open it again.
FirestoreError SqliteStore::cannotOpen(const QString& filePath, const QString& why) {
    if (diskIsFull(QFileInfo(filePath).absolutePath()))
        return FirestoreError::openFailure(FirestoreError::diskFailure(why));
    return FirestoreError::openFailure(unusable(filePath, why));
}

bool SqliteStore::diskIsFull(const QString& folder) {
    // The folder may be missing yet: its nearest existing one tells.
    QString at = folder;
    while (!QFileInfo::exists(at) && QFileInfo(at).path() != at)
        at = QFileInfo(at).path();
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(at).constData(), &disk) != 0)
        return false;
    // Some file systems have no count of file entries (f_files 0).
    return disk.f_bavail == 0 || (disk.f_files != 0 && disk.f_favail == 0);
}

// SQLite's quick check reads every page and checks its structure (not the
// indexes' contents), so a damaged file is found before it is used.
void SqliteStore::checkIntegrity(const QString& filePath) {
    QStringList problems;
    {
        StatementRun rows = m_statements->use("PRAGMA quick_check(5)");
        while (rows.next()) {
            const QString row = rows.text(0);
            if (row != QLatin1String("ok"))
                problems.append(row);
        }
    }
    if (!problems.isEmpty()) {
        throw FirestoreError(
            QString::fromLatin1(kDamaged),
            QStringLiteral("The local database file %1 is damaged: %2")
                .arg(QDir::toNativeSeparators(filePath), problems.join(QStringLiteral("; "))));
    }
}

SqliteStore::~SqliteStore() {
    // Statements first: a connection with statements left does not close.
    m_shapes.reset();
    m_statements.reset();
    sqlite3_close(m_db);
}

int SqliteStore::onBusy(void* store, int count) {
    auto* self = static_cast<SqliteStore*>(store);
    if (self->m_calledOff && (*self->m_calledOff)())
        return 0;
    if (count == 0)
        self->m_busySince.start();
    if (self->m_busySince.elapsed() >= kBusyTimeoutMs) {
        self->m_gaveUpWaiting = true;
        return 0;
    }
    QThread::msleep(kBusyNapMs);
    return 1;
}

void SqliteStore::checkCalledOff() const {
    if (m_calledOff && (*m_calledOff)()) {
        throw FirestoreError(QStringLiteral("aborted"),
                             QStringLiteral("The transaction was called off."));
    }
}

void SqliteStore::createSchema() {
    WriteTransaction transaction(m_db);
    qint64 stored = 0;
    {
        StatementRun pragma = m_statements->use("PRAGMA user_version");
        if (pragma.next())
            stored = pragma.integer(0);
    }
    if (stored == 0) {
        for (const char* sql : kSchema)
            execSql(m_db, sql);
    } else if (stored != kSchemaVersion) {
        throw FirestoreError(
            QStringLiteral("unavailable"),
            QStringLiteral("The local database was made by another version of the program."));
    }
    transaction.commit();
}

SqliteStore::Document SqliteStore::get(const DocumentPath& path) {
    StatementRun row =
        m_statements->use("SELECT data, version FROM documents WHERE collection = ?1 AND id = ?2");
    row.bind(1, path.collection).bind(2, path.id);
    Document document;
    if (row.next()) {
        document.exists = true;
        document.data = row.blob(0);
        document.version = row.integer(1);
    }
    return document;
}

SqliteStore::Document SqliteStore::getLatest(const DocumentPath& path, const CalledOff& calledOff) {
    const Waiting waiting(this, calledOff);
    checkCalledOff();
    try {
        // Taking the write lock waits out a commit in progress; nothing is
        // written, and the lock is let go at once.
        WriteTransaction transaction(m_db);
        Document document = get(path);
        transaction.commit();
        return document;
    } catch (const FirestoreError&) {
        checkCalledOff();  // gave up waiting because it was called off
        throw;
    }
}

std::vector<SqliteStore::Row> SqliteStore::query(const QueryRequest& queryRequest) {
    std::vector<Row> rows;
    m_lastQueryStats = {};
    if (queryRequest.contradictory)
        return rows;
    if (queryRequest.equals.empty() && queryRequest.orders.empty()) {
        // Every document of the collection, by id: the table's own index.
        StatementRun result = m_statements->use(
            "SELECT id, data FROM documents WHERE collection = ?1 ORDER BY id LIMIT ?2");
        result.bind(1, queryRequest.collection).bind(2, queryRequest.limit);
        while (result.next())
            rows.push_back({result.text(0), result.blob(1)});
        m_lastQueryStats = {result.status(SQLITE_STMTSTATUS_FULLSCAN_STEP),
                            result.status(SQLITE_STMTSTATUS_SORT)};
        return rows;
    }
    const qint64 shape = m_shapes->shapeFor(queryRequest);
    QByteArray eq;
    for (const auto& [field, value] : queryRequest.equals)
        appendSortKey(eq, value);
    StatementRun result = m_statements->use(
        "SELECT d.id, d.data FROM query_index AS q CROSS JOIN documents AS d ON d.rid = q.doc"
        " WHERE q.shape = ?1 AND q.eq = ?2 ORDER BY q.ord, q.id LIMIT ?3");
    result.bind(1, shape).bind(2, eq).bind(3, queryRequest.limit);
    while (result.next())
        rows.push_back({result.text(0), result.blob(1)});
    m_lastQueryStats = {result.status(SQLITE_STMTSTATUS_FULLSCAN_STEP),
                        result.status(SQLITE_STMTSTATUS_SORT)};
    return rows;
}

SqliteStore::Changes SqliteStore::commit(const CommitRequest& request, qint64 commitMicros,
                                         const CalledOff& calledOff, const CommitCheck& check) {
    const Waiting waiting(this, calledOff);
    checkCalledOff();
    Changes changes;
    if (request.writes.empty() && request.reads.empty())
        return changes;

    std::optional<WriteTransaction> transaction;
    try {
        transaction.emplace(m_db);
    } catch (const FirestoreError&) {
        checkCalledOff();  // gave up waiting because it was called off
        throw;
    }
    checkReads(request.reads);
    if (!request.writes.empty()) {
        m_shapes->refresh();
        const qint64 version = commitCount() + 1;
        std::vector<Touched> touched = applyWrites(request.writes, commitMicros);
        if (check) {
            std::vector<CommitDocument> documents;
            documents.reserve(touched.size());
            for (Touched& entry : touched)
                documents.push_back(
                    {&entry.path, &entry.before, entry.after ? &*entry.after : nullptr});
            check(documents);
        }
        for (Touched& entry : touched) {
            if (!entry.before && !entry.after)
                continue;
            storeDocument(entry, version);
            changes.collections.insert(entry.path.collection);
            changes.documents.insert(entry.path.full());
        }
        setCommitCount(version);
        checkNotMoved();
    }
    // The last moment to stop: past it, the commit stands.
    checkCalledOff();
    transaction->commit();
    return changes;
}

// A store file deleted, moved or replaced while the program runs still takes
// commits through its open handle, and they are lost with it: such a commit
// is refused, and keeps being refused until the file is back where it was.
// What was read from it stays readable meanwhile; a new empty store is not
// made in its place under the user.
void SqliteStore::checkNotMoved() {
    int moved = 0;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        throw FirestoreError(
            QStringLiteral("unavailable"),
            QStringLiteral("The local database file was moved or deleted while the program was "
                           "running, so nothing can be saved to it."));
    }
}

// A transaction's reads must still be what it saw: any write since (or the
// creation of a document it saw missing) sends it back to run again.
void SqliteStore::checkReads(const std::vector<ReadCheck>& reads) {
    for (const ReadCheck& read : reads) {
        qint64 version = 0;
        StatementRun row =
            m_statements->use("SELECT version FROM documents WHERE collection = ?1 AND id = ?2");
        row.bind(1, read.path.collection).bind(2, read.path.id);
        if (row.next())
            version = row.integer(0);
        if (version != read.version) {
            throw FirestoreError(
                QStringLiteral("aborted"),
                QStringLiteral("The transaction was not committed: %1 changed after it was read.")
                    .arg(read.path.full()));
        }
    }
}

// Each document the writes touch, read once and taken through its writes in
// order, so several writes to one document in a batch build on each other.
std::vector<SqliteStore::Touched> SqliteStore::applyWrites(const std::vector<Write>& writes,
                                                           qint64 commitMicros) {
    std::vector<Touched> touched;
    QHash<QString, size_t> byPath;
    for (const Write& write : writes) {
        const QString full = write.path.full();
        auto found = byPath.constFind(full);
        if (found == byPath.constEnd()) {
            Touched entry;
            entry.path = write.path;
            StatementRun row = m_statements->use(
                "SELECT rid, data FROM documents WHERE collection = ?1 AND id = ?2");
            row.bind(1, write.path.collection).bind(2, write.path.id);
            if (row.next()) {
                entry.rid = row.integer(0);
                entry.before = decode(row.blob(1));
                entry.after.emplace(*entry.before);
            }
            touched.push_back(std::move(entry));
            found = byPath.insert(full, touched.size() - 1);
        }
        applyWrite(touched[*found].after, write, commitMicros);
    }
    return touched;
}

// Writes the document's row (or deletes it) and moves its index rows.
void SqliteStore::storeDocument(Touched& entry, qint64 version) {
    const auto shapes = m_shapes->shapesOf(entry.path.collection);
    if (entry.before) {
        for (const auto& shape : shapes)
            m_shapes->indexDocument(*shape, entry.rid, entry.path.id, *entry.before, false);
    }
    if (!entry.after) {
        StatementRun remove = m_statements->use("DELETE FROM documents WHERE rid = ?1");
        remove.bind(1, entry.rid).run();
        return;
    }
    const QByteArray data = entry.after->toCbor();
    if (data.size() > kMaxDocumentBytes) {
        throw FirestoreError::invalidArgument(
            QStringLiteral("Document %1 cannot be written: its size (%2 bytes) exceeds the maximum "
                           "of %3 bytes.")
                .arg(entry.path.full(), QString::number(data.size()),
                     QLocale(QLocale::English).toString(kMaxDocumentBytes)));
    }
    if (entry.rid) {
        StatementRun update =
            m_statements->use("UPDATE documents SET data = ?1, version = ?2 WHERE rid = ?3");
        update.bind(1, data).bind(2, version).bind(3, entry.rid).run();
    } else {
        StatementRun insert = m_statements->use(
            "INSERT INTO documents (collection, id, data, version) VALUES (?1, ?2, ?3, ?4)");
        insert.bind(1, entry.path.collection)
            .bind(2, entry.path.id)
            .bind(3, data)
            .bind(4, version)
            .run();
        entry.rid = sqlite3_last_insert_rowid(m_db);
    }
    if (!shapes.empty()) {
        const QCborMap after = decode(data);
        for (const auto& shape : shapes)
            m_shapes->indexDocument(*shape, entry.rid, entry.path.id, after, true);
    }
}

// The number of commits so far, the source of document versions.
qint64 SqliteStore::commitCount() {
    StatementRun row = m_statements->use("SELECT value FROM meta WHERE key = 'seq'");
    return row.next() ? row.integer(0) : 0;
}

void SqliteStore::setCommitCount(qint64 version) {
    StatementRun bump = m_statements->use("UPDATE meta SET value = ?1 WHERE key = 'seq'");
    bump.bind(1, version).run();
}

bool SqliteStore::changedElsewhere() {
    StatementRun row = m_statements->use("PRAGMA data_version");
    const qint64 version = row.next() ? row.integer(0) : 0;
    const bool changed = m_dataVersion != -1 && version != m_dataVersion;
    m_dataVersion = version;
    return changed;
}

}  // namespace dorvane::plugins::firestore
