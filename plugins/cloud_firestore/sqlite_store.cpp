#include "plugins/cloud_firestore/sqlite_store.h"

#include <sqlite3.h>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "engine/owner_only_files.h"
#include "plugins/cloud_firestore/document_write.h"
#include "plugins/cloud_firestore/firestore_error.h"
#include "plugins/cloud_firestore/sort_key.h"

namespace dorvane::plugins::firestore {

namespace {

// How long a writer waits for another process's write to finish before the
// request fails as "unavailable".
constexpr int kBusyTimeoutMs = 10000;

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

QByteArray encode(const QCborMap& map) {
    return QCborValue(map).toCbor();
}

QCborMap decode(const QByteArray& bytes) {
    return QCborValue::fromCbor(bytes).toMap();
}

FieldPath splitField(const QString& dotted) {
    return dotted.split(QLatin1Char('.'));
}

}  // namespace

// ---------------------------------------------------------------------------
// Statements: every SQL text is a constant with ? parameters; names and values
// only ever travel as bound parameters.

class SqliteStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// One run of a statement; resets it when done.
class SqliteStore::Use {
public:
    Use(SqliteStore* store, sqlite3_stmt* stmt) : m_store(store), m_stmt(stmt) {}
    ~Use() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Use& bind(int index, qint64 value) {
        check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    Use& bind(int index, const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        check(
            sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Use& bind(int index, const QByteArray& value) {
        // A zero-length blob must stay a blob, not become NULL.
        check(value.isEmpty() ? sqlite3_bind_zeroblob(m_stmt, index, 0)
                              : sqlite3_bind_blob(m_stmt, index, value.constData(),
                                                  int(value.size()), SQLITE_TRANSIENT));
        return *this;
    }

    // Steps once: true while there is a row.
    bool next() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        m_store->fail(rc);
    }
    void run() {
        while (next()) {
        }
    }

    // A counter of sqlite3_stmt_status, read and reset.
    qint64 status(int counter) { return sqlite3_stmt_status(m_stmt, counter, 1); }

    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column));
    }
    QByteArray blob(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(bytes, sqlite3_column_bytes(m_stmt, column));
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK)
            m_store->fail(rc);
    }

    SqliteStore* m_store;
    sqlite3_stmt* m_stmt;
};

// BEGIN IMMEDIATE takes the write lock at once (waiting out other writers up
// to the busy time-out), so the checks made inside see the latest commit and
// nobody can commit between them and our own commit.
class SqliteStore::WriteTransaction {
public:
    explicit WriteTransaction(SqliteStore* store) : m_store(store) {
        m_store->exec("BEGIN IMMEDIATE");
    }
    ~WriteTransaction() {
        if (!m_done)
            sqlite3_exec(m_store->m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        m_store->exec("COMMIT");
        m_done = true;
    }

private:
    SqliteStore* m_store;
    bool m_done = false;
};

struct SqliteStore::Shape {
    qint64 id = 0;
    std::vector<FieldPath> equals;
    std::vector<std::pair<FieldPath, bool>> orders;

    // The document's index row of this shape: its equality key and order key,
    // or nothing when it lacks a field of the shape (such a document matches
    // no equality filter and is left out of orderings).
    std::optional<std::pair<QByteArray, QByteArray>> entry(const QCborMap& data) const {
        QByteArray eq;
        for (const FieldPath& field : equals) {
            const QCborValue value = valueAt(data, field);
            if (value.isUndefined())
                return std::nullopt;
            appendSortKey(eq, value);
        }
        QByteArray ord;
        for (const auto& [field, descending] : orders) {
            const QCborValue value = valueAt(data, field);
            if (value.isUndefined())
                return std::nullopt;
            if (descending) {
                appendInvertedSortKey(ord, value);
            } else {
                appendSortKey(ord, value);
            }
        }
        return std::make_pair(eq, ord);
    }
};

// ---------------------------------------------------------------------------

SqliteStore::SqliteStore(const QString& filePath) {
    engine::createOwnerOnlyDirs(QFileInfo(filePath).absolutePath());
    engine::ensureOwnerOnlyDatabase(filePath);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw FirestoreError(QStringLiteral("unavailable"),
                             QStringLiteral("The local database could not be opened: %1").arg(why));
    }
    try {
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        exec("PRAGMA journal_mode = WAL");
        // A commit is acknowledged only once it is on disk.
        exec("PRAGMA synchronous = FULL");
        createSchema();
        changedElsewhere();  // the starting point for noticing other writers
    } catch (...) {
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteStore::~SqliteStore() {
    m_statements.clear();
    sqlite3_close(m_db);
}

void SqliteStore::fail(int rc) {
    const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        throw FirestoreError(QStringLiteral("unavailable"),
                             QStringLiteral("The local database is busy; try again."));
    }
    if (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
        primary == SQLITE_READONLY) {
        throw FirestoreError(
            QStringLiteral("unavailable"),
            QStringLiteral("The local database could not be written: %1").arg(why));
    }
    throw FirestoreError(QStringLiteral("unknown"),
                         QStringLiteral("The local database failed: %1").arg(why));
}

SqliteStore::Use SqliteStore::use(const char* sql) {
    Statement* statement = m_statementBySql.value(sql);
    if (!statement) {
        auto prepared = std::make_unique<Statement>(m_db, sql);
        if (!prepared->get())
            fail(sqlite3_errcode(m_db));
        statement = prepared.get();
        m_statements.push_back(std::move(prepared));
        m_statementBySql.insert(sql, statement);
    }
    return Use(this, statement->get());
}

void SqliteStore::exec(const char* sql) {
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteStore::createSchema() {
    WriteTransaction transaction(this);
    qint64 stored = 0;
    {
        Use pragma = use("PRAGMA user_version");
        if (pragma.next())
            stored = pragma.integer(0);
    }
    if (stored == 0) {
        for (const char* sql : kSchema)
            exec(sql);
    } else if (stored != kSchemaVersion) {
        throw FirestoreError(
            QStringLiteral("unavailable"),
            QStringLiteral("The local database was made by another version of the program."));
    }
    transaction.commit();
}

qint64 SqliteStore::meta(const char* key) {
    Use row = use("SELECT value FROM meta WHERE key = ?1");
    row.bind(1, QString::fromLatin1(key));
    return row.next() ? row.integer(0) : 0;
}

void SqliteStore::refreshShapes() {
    const qint64 version = meta("shapes");
    if (version == m_shapesVersion)
        return;
    m_shapesByCollection.clear();
    m_shapeIds.clear();
    Use rows = use("SELECT id, collection, shape FROM query_shapes");
    while (rows.next()) {
        auto shape = std::make_shared<Shape>();
        shape->id = rows.integer(0);
        const QString collection = rows.text(1);
        const QByteArray bytes = rows.blob(2);
        const QCborArray parts = QCborValue::fromCbor(bytes).toArray();
        for (const QCborValue& field : parts.at(0).toArray())
            shape->equals.push_back(splitField(field.toString()));
        for (const QCborValue& order : parts.at(1).toArray()) {
            const QCborArray pair = order.toArray();
            shape->orders.emplace_back(splitField(pair.at(0).toString()), pair.at(1).toBool());
        }
        m_shapesByCollection[collection].push_back(shape);
        m_shapeIds.insert(collection + QChar(0) + QString::fromLatin1(bytes.toHex()), shape->id);
    }
    m_shapesVersion = version;
}

qint64 SqliteStore::shapeFor(const QueryRequest& queryRequest) {
    const QByteArray shapeBytes = queryRequest.shape();
    const QString key =
        queryRequest.collection + QChar(0) + QString::fromLatin1(shapeBytes.toHex());
    if (auto it = m_shapeIds.constFind(key); it != m_shapeIds.constEnd())
        return *it;
    refreshShapes();  // another process may have made it
    if (auto it = m_shapeIds.constFind(key); it != m_shapeIds.constEnd())
        return *it;

    // First query of this shape on this store: make its index from the
    // collection once; commits keep it from now on.
    WriteTransaction transaction(this);
    refreshShapes();
    if (auto it = m_shapeIds.constFind(key); it != m_shapeIds.constEnd())
        return *it;
    {
        Use insert = use("INSERT INTO query_shapes (collection, shape) VALUES (?1, ?2)");
        insert.bind(1, queryRequest.collection).bind(2, shapeBytes).run();
    }
    Shape shape;
    shape.id = sqlite3_last_insert_rowid(m_db);
    for (const auto& [field, value] : queryRequest.equals)
        shape.equals.push_back(field);
    shape.orders = queryRequest.orders;
    {
        Use rows = use("SELECT rid, id, data FROM documents WHERE collection = ?1");
        rows.bind(1, queryRequest.collection);
        while (rows.next())
            indexDocument(shape, rows.integer(0), rows.text(1), decode(rows.blob(2)), true);
    }
    use("UPDATE meta SET value = value + 1 WHERE key = 'shapes'").run();
    transaction.commit();
    m_shapesVersion = -1;  // reload with the new shape on next use
    refreshShapes();
    return shape.id;
}

void SqliteStore::indexDocument(const Shape& shape, qint64 rid, const QString& id,
                                const QCborMap& data, bool add) {
    const auto entry = shape.entry(data);
    if (!entry)
        return;
    if (add) {
        Use insert =
            use("INSERT INTO query_index (shape, eq, ord, id, doc) VALUES (?1, ?2, ?3, ?4, ?5)");
        insert.bind(1, shape.id)
            .bind(2, entry->first)
            .bind(3, entry->second)
            .bind(4, id)
            .bind(5, rid)
            .run();
    } else {
        Use remove =
            use("DELETE FROM query_index WHERE shape = ?1 AND eq = ?2 AND ord = ?3 AND id = ?4");
        remove.bind(1, shape.id).bind(2, entry->first).bind(3, entry->second).bind(4, id).run();
    }
}

SqliteStore::Document SqliteStore::get(const DocumentPath& path) {
    Use row = use("SELECT data, version FROM documents WHERE collection = ?1 AND id = ?2");
    row.bind(1, path.collection).bind(2, path.id);
    Document document;
    if (row.next()) {
        document.exists = true;
        document.data = row.blob(0);
        document.version = row.integer(1);
    }
    return document;
}

SqliteStore::Document SqliteStore::getLatest(const DocumentPath& path) {
    // Taking the write lock waits out a commit in progress; nothing is
    // written, and the lock is let go at once.
    WriteTransaction transaction(this);
    Document document = get(path);
    transaction.commit();
    return document;
}

std::vector<SqliteStore::Row> SqliteStore::query(const QueryRequest& queryRequest) {
    std::vector<Row> rows;
    m_lastQueryStats = {};
    if (queryRequest.contradictory)
        return rows;
    if (queryRequest.equals.empty() && queryRequest.orders.empty()) {
        // Every document of the collection, by id: the table's own index.
        Use result =
            use("SELECT id, data FROM documents WHERE collection = ?1 ORDER BY id LIMIT ?2");
        result.bind(1, queryRequest.collection).bind(2, queryRequest.limit);
        while (result.next())
            rows.push_back({result.text(0), result.blob(1)});
        m_lastQueryStats = {result.status(SQLITE_STMTSTATUS_FULLSCAN_STEP),
                            result.status(SQLITE_STMTSTATUS_SORT)};
        return rows;
    }
    const qint64 shape = shapeFor(queryRequest);
    QByteArray eq;
    for (const auto& [field, value] : queryRequest.equals)
        appendSortKey(eq, value);
    Use result =
        use("SELECT d.id, d.data FROM query_index AS q CROSS JOIN documents AS d ON d.rid = q.doc"
            " WHERE q.shape = ?1 AND q.eq = ?2 ORDER BY q.ord, q.id LIMIT ?3");
    result.bind(1, shape).bind(2, eq).bind(3, queryRequest.limit);
    while (result.next())
        rows.push_back({result.text(0), result.blob(1)});
    m_lastQueryStats = {result.status(SQLITE_STMTSTATUS_FULLSCAN_STEP),
                        result.status(SQLITE_STMTSTATUS_SORT)};
    return rows;
}

SqliteStore::Changes SqliteStore::commit(const CommitRequest& request, qint64 commitMicros) {
    Changes changes;
    if (request.writes.empty() && request.reads.empty())
        return changes;

    WriteTransaction transaction(this);
    for (const ReadCheck& read : request.reads) {
        qint64 version = 0;
        Use row = use("SELECT version FROM documents WHERE collection = ?1 AND id = ?2");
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
    if (request.writes.empty()) {
        transaction.commit();
        return changes;
    }

    refreshShapes();
    const qint64 version = meta("seq") + 1;

    struct Touched {
        DocumentPath path;
        qint64 rid = 0;
        std::optional<QCborMap> before;
        std::optional<QCborMap> after;
    };
    std::vector<Touched> touched;
    QHash<QString, size_t> byPath;
    for (const Write& write : request.writes) {
        const QString full = write.path.full();
        auto found = byPath.constFind(full);
        if (found == byPath.constEnd()) {
            Touched entry;
            entry.path = write.path;
            Use row = use("SELECT rid, data FROM documents WHERE collection = ?1 AND id = ?2");
            row.bind(1, write.path.collection).bind(2, write.path.id);
            if (row.next()) {
                entry.rid = row.integer(0);
                entry.before = decode(row.blob(1));
            }
            entry.after = entry.before;
            touched.push_back(std::move(entry));
            found = byPath.insert(full, touched.size() - 1);
        }
        Touched& entry = touched[*found];
        entry.after = applyWrite(entry.after, write, commitMicros);
    }

    for (Touched& entry : touched) {
        if (!entry.before && !entry.after)
            continue;
        const auto& shapes = m_shapesByCollection.value(entry.path.collection);
        if (entry.before) {
            for (const auto& shape : shapes)
                indexDocument(*shape, entry.rid, entry.path.id, *entry.before, false);
        }
        if (entry.after) {
            const QByteArray data = encode(*entry.after);
            if (data.size() > kMaxDocumentBytes) {
                throw FirestoreError::invalidArgument(
                    QStringLiteral(
                        "Document %1 cannot be written: its size (%2 bytes) exceeds the maximum "
                        "of 1,048,576 bytes.")
                        .arg(entry.path.full())
                        .arg(data.size()));
            }
            if (entry.rid) {
                Use update = use("UPDATE documents SET data = ?1, version = ?2 WHERE rid = ?3");
                update.bind(1, data).bind(2, version).bind(3, entry.rid).run();
            } else {
                Use insert =
                    use("INSERT INTO documents (collection, id, data, version) VALUES (?1, ?2, ?3, "
                        "?4)");
                insert.bind(1, entry.path.collection)
                    .bind(2, entry.path.id)
                    .bind(3, data)
                    .bind(4, version)
                    .run();
                entry.rid = sqlite3_last_insert_rowid(m_db);
            }
            for (const auto& shape : shapes)
                indexDocument(*shape, entry.rid, entry.path.id, *entry.after, true);
        } else {
            Use remove = use("DELETE FROM documents WHERE rid = ?1");
            remove.bind(1, entry.rid).run();
        }
        changes.collections.insert(entry.path.collection);
        changes.documents.insert(entry.path.full());
    }
    {
        Use bump = use("UPDATE meta SET value = ?1 WHERE key = 'seq'");
        bump.bind(1, version).run();
    }
    transaction.commit();
    return changes;
}

bool SqliteStore::changedElsewhere() {
    Use row = use("PRAGMA data_version");
    const qint64 version = row.next() ? row.integer(0) : 0;
    const bool changed = m_dataVersion != -1 && version != m_dataVersion;
    m_dataVersion = version;
    return changed;
}

}  // namespace dorvane::plugins::firestore
