#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dorvane::plugins::firestore {

// Turns a failed SQLite call into the FirestoreError the caller sees: a busy
// file is "unavailable" (try again), a damaged one "data-loss", a file that
// cannot be read or written "unavailable" with SQLite's reason.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc);

// Runs SQL without results; throws as above.
void execSql(sqlite3* db, const char* sql);

// One run of a prepared statement: binds, steps, reads columns, and resets
// the statement when it goes. Every SQL text is a constant with ? parameters;
// names and values only ever travel as bound parameters.
class StatementRun {
public:
    StatementRun(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    ~StatementRun();
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    StatementRun& bind(int index, qint64 value);
    StatementRun& bind(int index, const QString& value);
    StatementRun& bind(int index, const QByteArray& value);

    // Steps once: true while there is a row.
    bool next();
    void run();

    // A counter of sqlite3_stmt_status, read and reset.
    qint64 status(int counter);

    qint64 integer(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;

private:
    void check(int rc);

    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
};

// The prepared statements of one connection, each prepared once on first use
// and kept by the address of its (constant) SQL text.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    StatementRun use(const char* sql);
    sqlite3* db() const { return m_db; }

private:
    struct Prepared;

    sqlite3* m_db;
    std::vector<std::unique_ptr<Prepared>> m_statements;
    QHash<const char*, sqlite3_stmt*> m_bySql;
};

// BEGIN IMMEDIATE takes the write lock at once (waiting out other writers up
// to the busy time-out), so the checks made inside see the latest commit and
// nobody can commit between them and our own commit. Rolled back unless
// committed.
class WriteTransaction {
public:
    explicit WriteTransaction(sqlite3* db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit();

private:
    sqlite3* m_db;
    bool m_done = false;
};

}  // namespace dorvane::plugins::firestore
