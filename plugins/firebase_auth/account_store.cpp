/*
 * Keeps accounts, failed sign-ins, one-time action codes, the current session and small named
 * values in one SQLite file. The constructor prepares the file and its tables, and the methods
 * then share the single connection m_db, running short-lived prepared statements on it. Changes
 * that belong together go through transaction, which takes the write lock up front and rolls back
 * on an exception. Failures of SQLite surface as std::runtime_error, except that a refused insert
 * or update of an account becomes an AuthError.
 */
#include "plugins/firebase_auth/account_store.h"

#include <sqlite3.h>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>
#include <utility>

#include "engine/owner_only_files.h"
#include "plugins/firebase_auth/auth_error.h"

namespace dorvane::plugins::auth {

namespace {

// How long a statement waits for a lock held by another process, here 5 seconds, before it fails
// as busy.
constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// One prepared statement; values are bound by position starting at 1.
class Statement {
public:
    // When preparing fails the destructor does not run, but SQLite has then left m_stmt null, so
    // nothing leaks.
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            fail(db, "Preparing an accounts query failed");
        }
    }
    // Lookups stop after their first row, so finalizing is what ends their read and lets go of its
    // lock.
    ~Statement() { sqlite3_finalize(m_stmt); }

    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this returns. An empty
    // or null QString is stored as empty text, not as NULL; use bindNull for that.
    Statement& bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, qint64 value) {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    Statement& bindNull(int index) {
        sqlite3_bind_null(m_stmt, index);
        return *this;
    }

    // True while a row is available.
    bool step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        m_lastError = rc;
        // The low byte is the primary result code: a UNIQUE violation may arrive as the extended
        // code 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT. It is remembered rather than
        // thrown, so that insert and update can turn it into their own error. False therefore
        // means either finished or refused, which constraintFailed tells apart.
        if ((rc & 0xff) == SQLITE_CONSTRAINT)
            return false;
        fail(m_db, "An accounts query failed");
    }
    bool constraintFailed() const { return (m_lastError & 0xff) == SQLITE_CONSTRAINT; }
    // For writes where a constraint violation has no special meaning: it is raised like other
    // failures instead of passing unnoticed.
    void run() {
        step();
        if (constraintFailed())
            fail(m_db, "An accounts write was refused");
    }

    QString text(int column) const {
        // The text is fetched before its length, because fetching may convert the value and so
        // change the byte count. NULL becomes a null QString, which is how an account without a
        // password reads back with an empty hash.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_lastError = SQLITE_OK;
};

QString providersToText(const QStringList& providers) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(providers)).toJson(QJsonDocument::Compact));
}

QStringList providersFromText(const QString& text) {
    QStringList providers;
    // Text that is not a JSON array yields an empty list, and entries that are not strings are
    // skipped.
    for (const QJsonValue& v : QJsonDocument::fromJson(text.toUtf8()).array()) {
        if (v.isString())
            providers.append(v.toString());
    }
    return providers;
}

// readAccount fetches these by position, so a change in their order or number must be made there
// too.
constexpr const char* kAccountColumns =
    "uid, email, display_name, email_verified, providers, disabled, created_at, password_hash";

Account readAccount(const Statement& s) {
    Account a;
    a.uid = s.text(0);
    a.email = s.text(1);
    a.displayName = s.text(2);
    a.emailVerified = s.integer(3) != 0;
    a.providers = providersFromText(s.text(4));
    a.disabled = s.integer(5) != 0;
    a.createdAt = s.integer(6);
    a.passwordHash = s.text(7);
    return a;
}

}  // namespace

AccountStore::AccountStore(const QString& path) {
    // Both steps come before SQLite opens the path, so a refusal here leaves no connection to
    // clean up.
    engine::createOwnerOnlyDirs(QFileInfo(path).absolutePath());
    if (!engine::ensureOwnerOnlyDatabase(path))
        throw std::runtime_error("The accounts file could not be made owner-only.");
    const QByteArray file = path.toUtf8();
    // NOMUTEX turns off SQLite's own locking of the connection, so an AccountStore must not be
    // used from two threads at once.
    if (sqlite3_open_v2(file.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. It has to be closed, but only
        // after the message, which belongs to it, has been copied.
        sqlite3* db = std::exchange(m_db, nullptr);
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("The accounts file could not be opened: " + message);
    }
    // A constructor that throws gets no destructor call, so the connection is closed here before
    // the exception goes on.
    try {
        // Set first, so that the switch to WAL and the table creation below can already wait for
        // another process.
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        exec("PRAGMA foreign_keys=ON");
        transaction([this] {
            // UNIQUE lets many rows hold NULL in email_key, so accounts without an address do not
            // collide with each other.
            exec(
                "CREATE TABLE IF NOT EXISTS accounts("
                " uid TEXT PRIMARY KEY,"
                " email TEXT NOT NULL DEFAULT '',"
                " email_key TEXT UNIQUE,"
                " display_name TEXT NOT NULL DEFAULT '',"
                " email_verified INTEGER NOT NULL DEFAULT 0,"
                " providers TEXT NOT NULL DEFAULT '[]',"
                " disabled INTEGER NOT NULL DEFAULT 0,"
                " created_at INTEGER NOT NULL,"
                " password_hash TEXT)");
            exec(
                "CREATE TABLE IF NOT EXISTS sign_in_failures("
                " email_key TEXT PRIMARY KEY,"
                " failures INTEGER NOT NULL,"
                " window_start INTEGER NOT NULL,"
                " locked_until INTEGER NOT NULL DEFAULT 0)");
            // used_at stays NULL until the code is consumed; consumeActionCode and
            // hasPendingActionCodes rely on that.
            exec(
                "CREATE TABLE IF NOT EXISTS action_codes("
                " code_hash TEXT PRIMARY KEY,"
                " kind TEXT NOT NULL,"
                " uid TEXT NOT NULL,"
                " email TEXT NOT NULL,"
                " language TEXT NOT NULL,"
                " continue_url TEXT NOT NULL,"
                " expires_at INTEGER NOT NULL,"
                " used_at INTEGER)");
            // The CHECK on the primary key limits the table to one row, so at most one account is
            // signed in.
            exec(
                "CREATE TABLE IF NOT EXISTS session("
                " slot INTEGER PRIMARY KEY CHECK (slot = 1),"
                " uid TEXT NOT NULL)");
            exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        });
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

AccountStore::~AccountStore() {
    sqlite3_close(m_db);
}

// Uniqueness and lookups compare this form: " Ann@X " and "ann@x" both give "ann@x" and so count
// as the same address.
QString AccountStore::emailKey(const QString& email) {
    return email.trimmed().toLower();
}

void AccountStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied and then freed before the throw.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("An accounts statement failed: " + message);
    }
}

void AccountStore::transaction(const std::function<void()>& body) {
    // IMMEDIATE takes the write lock now, so what the body reads cannot be changed by another
    // process before it writes. Transactions do not nest: a body that calls remove or
    // recordFailures, which open their own, would fail at this statement.
    exec("BEGIN IMMEDIATE");
    try {
        body();
        exec("COMMIT");
    } catch (...) {
        // Called directly rather than through exec, whose own exception would replace the one
        // being handled. A failed COMMIT also ends up here.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<Account> AccountStore::byUid(const QString& uid) {
    Statement s(
        m_db, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE uid = ?").c_str());
    s.bind(1, uid);
    if (!s.step())
        return std::nullopt;
    return readAccount(s);
}

std::optional<Account> AccountStore::byEmail(const QString& email) {
    const QString key = emailKey(email);
    if (key.isEmpty())
        return std::nullopt;
    Statement s(
        m_db,
        (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE email_key = ?").c_str());
    s.bind(1, key);
    if (!s.step())
        return std::nullopt;
    return readAccount(s);
}

void AccountStore::insert(const Account& a) {
    Statement s(
        m_db,
        "INSERT INTO accounts(uid, email, email_key, display_name, email_verified, providers,"
        " disabled, created_at, password_hash) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.bind(1, a.uid).bind(2, a.email);
    // Storing NULL instead of an empty key keeps a second account without an address from
    // violating UNIQUE.
    if (a.email.isEmpty()) {
        s.bindNull(3);
    } else {
        s.bind(3, emailKey(a.email));
    }
    s.bind(4, a.displayName).bind(5, qint64(a.emailVerified)).bind(6, providersToText(a.providers));
    s.bind(7, qint64(a.disabled)).bind(8, a.createdAt);
    if (a.passwordHash.isEmpty()) {
        s.bindNull(9);
    } else {
        s.bind(9, a.passwordHash);
    }
    // step rather than run, so that a violated constraint can be reported below as an AuthError.
    s.step();
    if (s.constraintFailed()) {
        throw AuthError(QString::fromLatin1(errors::kEmailAlreadyInUse),
                        QStringLiteral("The email address is already in use by another account."));
    }
}

// Finds the row by uid and leaves created_at alone. An unknown uid changes nothing and raises no
// error.
void AccountStore::update(const Account& a) {
    Statement s(
        m_db,
        "UPDATE accounts SET email = ?, email_key = ?, display_name = ?, email_verified = ?,"
        " providers = ?, disabled = ?, password_hash = ? WHERE uid = ?");
    s.bind(1, a.email);
    if (a.email.isEmpty()) {
        s.bindNull(2);
    } else {
        s.bind(2, emailKey(a.email));
    }
    s.bind(3, a.displayName).bind(4, qint64(a.emailVerified)).bind(5, providersToText(a.providers));
    s.bind(6, qint64(a.disabled));
    if (a.passwordHash.isEmpty()) {
        s.bindNull(7);
    } else {
        s.bind(7, a.passwordHash);
    }
    s.bind(8, a.uid);
    s.step();
    if (s.constraintFailed()) {
        throw AuthError(QString::fromLatin1(errors::kEmailAlreadyInUse),
                        QStringLiteral("The email address is already in use by another account."));
    }
}

void AccountStore::remove(const QString& uid) {
    // The tables declare no foreign keys, so the account's codes and session are deleted by hand,
    // in one transaction with the account itself.
    transaction([&] {
        Statement(m_db, "DELETE FROM accounts WHERE uid = ?").bind(1, uid).run();
        Statement(m_db, "DELETE FROM action_codes WHERE uid = ?").bind(1, uid).run();
        Statement(m_db, "DELETE FROM session WHERE uid = ?").bind(1, uid).run();
    });
}

SignInFailures AccountStore::failures(const QString& key) {
    Statement s(
        m_db,
        "SELECT failures, window_start, locked_until FROM sign_in_failures WHERE email_key = ?");
    s.bind(1, key);
    // An address without a record reads as zero failures and no lock.
    if (!s.step())
        return {};
    return SignInFailures{static_cast<int>(s.integer(0)), s.integer(1), s.integer(2)};
}

void AccountStore::recordFailures(const QString& key, const SignInFailures& f, qint64 now,
                                  qint64 windowMicros, int maxRecords) {
    // Writes the record first and prunes afterwards, in one transaction, so other processes do not
    // see the table between the steps.
    transaction([&] {
        Statement(m_db,
                  "INSERT INTO sign_in_failures(email_key, failures, window_start, locked_until)"
                  " VALUES(?, ?, ?, ?) ON CONFLICT(email_key) DO UPDATE SET"
                  " failures = excluded.failures, window_start = excluded.window_start,"
                  " locked_until = excluded.locked_until")
            .bind(1, key)
            .bind(2, qint64(f.count))
            .bind(3, f.windowStart)
            .bind(4, f.lockedUntil)
            .run();
        // A record goes once both its window and its lock have ended. With a window start of 100
        // and a length of 50, it is dropped at 150 if unlocked, but with a lock until 180 it stays
        // until 180.
        Statement(m_db,
                  "DELETE FROM sign_in_failures WHERE max(window_start + ?, locked_until) <= ?")
            .bind(1, windowMicros)
            .bind(2, now)
            .run();
        // The comparison yields 1 for a record still locked and 0 otherwise, so DESC puts locked
        // ones first; email_key settles ties. OFFSET skips the records to keep and LIMIT -1 takes
        // the rest: with 5 records and maxRecords 3, the last 2 are deleted.
        Statement(m_db,
                  "DELETE FROM sign_in_failures WHERE email_key IN (SELECT email_key FROM"
                  " sign_in_failures ORDER BY locked_until > ? DESC, window_start DESC,"
                  " email_key LIMIT -1 OFFSET ?)")
            .bind(1, now)
            .bind(2, qint64(maxRecords))
            .run();
    });
}

void AccountStore::clearFailures(const QString& key) {
    Statement(m_db, "DELETE FROM sign_in_failures WHERE email_key = ?").bind(1, key).run();
}

int AccountStore::failureRecordCount() {
    Statement s(m_db, "SELECT count(*) FROM sign_in_failures");
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void AccountStore::insertActionCode(const QString& codeHash, const ActionCode& c) {
    // used_at is left out and so starts as NULL, meaning unused. A hash that is already stored is
    // refused with a std::runtime_error.
    Statement(
        m_db,
        "INSERT INTO action_codes(code_hash, kind, uid, email, language, continue_url, expires_at)"
        " VALUES(?, ?, ?, ?, ?, ?, ?)")
        .bind(1, codeHash)
        .bind(2, c.kind)
        .bind(3, c.uid)
        .bind(4, c.email)
        .bind(5, c.language)
        .bind(6, c.continueUrl)
        .bind(7, c.expiresAt)
        .run();
}

std::optional<ActionCode> AccountStore::actionCode(const QString& codeHash) {
    Statement s(m_db,
                "SELECT kind, uid, email, language, continue_url, expires_at, used_at"
                " FROM action_codes WHERE code_hash = ?");
    s.bind(1, codeHash);
    if (!s.step())
        return std::nullopt;
    // Used and expired codes are returned too; the caller has to look at used and expiresAt.
    return ActionCode{s.text(0), s.text(1),    s.text(2),   s.text(3),
                      s.text(4), s.integer(5), !s.isNull(6)};
}

bool AccountStore::consumeActionCode(const QString& codeHash, qint64 now) {
    // Test and mark are one statement, so when two processes try the same code only one of them
    // changes a row.
    Statement(m_db, "UPDATE action_codes SET used_at = ? WHERE code_hash = ? AND used_at IS NULL")
        .bind(1, now)
        .bind(2, codeHash)
        .run();
    // Must directly follow the UPDATE, as a later write on this connection would replace the
    // count. An unknown code also gives 0 and so false.
    return sqlite3_changes(m_db) == 1;
}

bool AccountStore::hasPendingActionCodes(qint64 now) {
    // The row's existence is the answer. A code that expires exactly at `now` no longer counts as
    // pending.
    Statement s(m_db,
                "SELECT 1 FROM action_codes WHERE used_at IS NULL AND expires_at > ? LIMIT 1");
    s.bind(1, now);
    return s.step();
}

QString AccountStore::sessionUid() {
    Statement s(m_db, "SELECT uid FROM session WHERE slot = 1");
    return s.step() ? s.text(0) : QString();
}

void AccountStore::setSessionUid(const QString& uid) {
    // Signing out removes the row, which sessionUid then reports as an empty string.
    if (uid.isEmpty()) {
        Statement(m_db, "DELETE FROM session").run();
    } else {
        Statement(m_db,
                  "INSERT INTO session(slot, uid) VALUES(1, ?)"
                  " ON CONFLICT(slot) DO UPDATE SET uid = excluded.uid")
            .bind(1, uid)
            .run();
    }
}

QString AccountStore::meta(const QString& key) {
    Statement s(m_db, "SELECT value FROM meta WHERE key = ?");
    s.bind(1, key);
    // A key that was never set and one set to an empty value both read as empty.
    return s.step() ? s.text(0) : QString();
}

void AccountStore::setMeta(const QString& key, const QString& value) {
    Statement(m_db,
              "INSERT INTO meta(key, value) VALUES(?, ?)"
              " ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .bind(1, key)
        .bind(2, value)
        .run();
}

}  // namespace dorvane::plugins::auth
