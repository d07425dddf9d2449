#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct sqlite3;

namespace dorvane::plugins::auth {

struct Account {
    QString uid;
    QString email;        // trimmed, as the user typed it; empty when none
    QString displayName;  // empty when unset
    bool emailVerified = false;
    QStringList providers;  // linked provider ids, in the order they were linked
    bool disabled = false;
    qint64 createdAt = 0;  // microseconds since the epoch
    QString passwordHash;  // Argon2id text form; empty for accounts without a password
};

// A one-time action of a mailed link. Only the SHA-256 of its code is stored.
struct ActionCode {
    QString kind;  // "verifyEmail" or "resetPassword"
    QString uid;
    QString email;
    QString language;
    QString continueUrl;
    qint64 expiresAt = 0;  // microseconds since the epoch
    bool used = false;
};

struct SignInFailures {
    int count = 0;
    qint64 windowStart = 0;  // microseconds
    qint64 lockedUntil = 0;  // microseconds; 0 when not locked
};

// The accounts file (SQLite, WAL, busy time-out so that two processes of the
// program can share it). Used from one thread at a time; every failure of
// the file is raised as std::runtime_error.
class AccountStore {
public:
    explicit AccountStore(const QString& path);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // The lookup key of an e-mail address: trimmed and lower-cased.
    static QString emailKey(const QString& email);

    std::optional<Account> byUid(const QString& uid);
    std::optional<Account> byEmail(const QString& email);
    // Raises AuthError "email-already-in-use" when another account has the
    // e-mail address, also when it was taken by another process meanwhile.
    void insert(const Account& account);
    void update(const Account& account);
    void remove(const QString& uid);

    SignInFailures failures(const QString& emailKey);
    // Keeps the failed sign-ins of an address. Records that count no more at
    // `now` (their window of `windowMicros` and any lock have passed) are
    // dropped, and at most `maxRecords` are kept, locked ones first, then
    // the newest: trying address after address cannot grow the file
    // without bound.
    void recordFailures(const QString& emailKey, const SignInFailures& failures, qint64 now,
                        qint64 windowMicros, int maxRecords);
    void clearFailures(const QString& emailKey);
    int failureRecordCount();

    void insertActionCode(const QString& codeHash, const ActionCode& code);
    std::optional<ActionCode> actionCode(const QString& codeHash);
    // Marks the code used; false when it already was (one use only, also
    // across processes).
    bool consumeActionCode(const QString& codeHash, qint64 now);
    bool hasPendingActionCodes(qint64 now);

    QString sessionUid();
    void setSessionUid(const QString& uid);  // empty: nobody signed in

    QString meta(const QString& key);
    void setMeta(const QString& key, const QString& value);

    // Runs `body` in one write transaction; an exception rolls it back.
    void transaction(const std::function<void()>& body);

private:
    void exec(const char* sql);

    sqlite3* m_db = nullptr;
};

}  // namespace dorvane::plugins::auth
