/*
 * Wraps one SQLite connection so that failures come out as FirestoreError and statements are
 * reused. StatementCache::use prepares a text once and lends it out as a StatementRun, which is
 * bound, stepped, read and then reset by its destructor. Runs of the same SQL share one
 * sqlite3_stmt, so one must end before the next begins. The cache has to be destroyed before the
 * connection is closed, and WriteTransaction rolls back when it goes out of scope uncommitted.
 */
#include "plugins/cloud_firestore/sqlite_statement.h"

#include <sqlite3.h>

#include "plugins/cloud_firestore/firestore_error.h"

namespace dorvane::plugins::firestore {

void throwSqliteError(sqlite3* db, int rc) {
    // Fetched first, because a later call on the connection can replace the message.
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    // The low byte is the primary code, so extended codes fall into the same cases:
    // SQLITE_IOERR_WRITE, 778, becomes 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw FirestoreError::busy();
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            throw FirestoreError(QStringLiteral("data-loss"),
                                 QStringLiteral("The local database file is damaged: %1").arg(why));
        case SQLITE_FULL:
        case SQLITE_IOERR:
            throw FirestoreError::diskFailure(why);
        case SQLITE_CANTOPEN:
            throw FirestoreError::openFailure(FirestoreError(
                QStringLiteral("unavailable"),
                QStringLiteral("The local database could not be opened: %1").arg(why)));
        case SQLITE_READONLY:
        case SQLITE_PERM:
            throw FirestoreError(
                QStringLiteral("unavailable"),
                QStringLiteral("The local database could not be written: %1").arg(why));
        default:
            throw FirestoreError(QStringLiteral("unknown"),
                                 QStringLiteral("The local database failed: %1").arg(why));
    }
}

void execSql(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc);
}

// ---------------------------------------------------------------------------

StatementRun::~StatementRun() {
    // Its result is ignored because it only repeats a failure that next() has already thrown.
    // Resetting keeps the bindings, hence the separate clearing, so that no value leaks into the
    // next run.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

StatementRun& StatementRun::bind(int index, qint64 value) {
    check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

StatementRun& StatementRun::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as `utf8` is gone when this returns.
    // Parameters count from 1, while result columns count from 0.
    check(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

StatementRun& StatementRun::bind(int index, const QByteArray& value) {
    // A zero-length blob must stay a blob, not become NULL.
    check(value.isEmpty() ? sqlite3_bind_zeroblob(m_stmt, index, 0)
                          : sqlite3_bind_blob(m_stmt, index, value.constData(), int(value.size()),
                                              SQLITE_TRANSIENT));
    return *this;
}

// Once this has returned false, the run is over: another step would start the statement again.
bool StatementRun::next() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwSqliteError(m_db, rc);
}

void StatementRun::run() {
    while (next()) {
    }
}

qint64 StatementRun::status(int counter) {
    // The final 1 sets the counter back to zero, so each read covers only the work since the
    // previous one.
    return sqlite3_stmt_status(m_stmt, counter, 1);
}

qint64 StatementRun::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

QString StatementRun::text(int column) const {
    // The text is fetched before its length, since fetching may convert the value and change its
    // size. The result is a copy because SQLite's pointer lasts only until the next step or reset.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column));
}

QByteArray StatementRun::blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    return QByteArray(bytes, sqlite3_column_bytes(m_stmt, column));
}

void StatementRun::check(int rc) {
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc);
}

// ---------------------------------------------------------------------------

// Owns one prepared statement.
struct StatementCache::Prepared {
    sqlite3_stmt* stmt = nullptr;
    // Finalizing a null pointer does nothing, so this also holds when preparing failed.
    ~Prepared() { sqlite3_finalize(stmt); }
};

StatementCache::StatementCache(sqlite3* db) : m_db(db) {}

StatementCache::~StatementCache() = default;

StatementRun StatementCache::use(const char* sql) {
    // The lookup compares addresses, not characters, so `sql` must be a literal or otherwise
    // outlive the cache unchanged; a reused buffer would find the statement of its former text.
    sqlite3_stmt* stmt = m_bySql.value(sql);
    if (!stmt) {
        auto prepared = std::make_unique<Prepared>();
        const int rc =
            sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared->stmt, nullptr);
        if (rc != SQLITE_OK)
            throwSqliteError(m_db, rc);
        stmt = prepared->stmt;
        m_statements.push_back(std::move(prepared));
        m_bySql.insert(sql, stmt);
    }
    return StatementRun(m_db, stmt);
}

// ---------------------------------------------------------------------------

WriteTransaction::WriteTransaction(sqlite3* db) : m_db(db) {
    // Fails if the connection is already in a transaction, so these objects cannot be nested.
    execSql(m_db, "BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
    // The result is dropped because a destructor must not throw, often while another error is
    // already on its way.
    if (!m_done)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::commit() {
    execSql(m_db, "COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
    m_done = true;
}

}  // namespace dorvane::plugins::firestore
