#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "plugins/cloud_firestore/access_rules.h"
#include "plugins/cloud_firestore/firestore_error.h"
#include "plugins/cloud_firestore/firestore_request.h"
#include "plugins/cloud_firestore/sqlite_store.h"

class QFileSystemWatcher;
class QTimer;

namespace dorvane::engine {
class EventSink;
class MethodResult;
}  // namespace dorvane::engine

namespace dorvane::plugins::firestore {

// What a live listener follows: one document or one query.
struct ListenTarget {
    bool isQuery = false;
    DocumentPath document;
    QueryRequest query;
};

// The store's own thread: opens the store on the first request, judges every
// read and commit by the access rules and runs it, and keeps the live
// listeners up to date: after each commit of this process, and when another
// process committed, which a change of the store's files announces (a poll of
// the file catches what it misses). A listener's access is judged again with
// every snapshot, whenever memberships or operator records change, and when
// its caller signs in or out; once refused it gets "permission-denied" and
// ends. Replies and events go out through the thread-safe result and sink
// objects, which deliver them on the messenger's thread.
class StoreWorker : public QObject {
    Q_OBJECT
public:
    // `filePath` empty: the store file in the application-support folder,
    // resolved when the store is first opened.
    explicit StoreWorker(QString filePath,
                         std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));
    ~StoreWorker() override;

    // `transaction`: the transaction whose read this is (see
    // SqliteStore::getLatest); 0: a plain read.
    // Each request is judged as `identity`, the caller when it was made.
    void get(const DocumentPath& path, qint64 transaction, const Identity& identity,
             const std::shared_ptr<engine::MethodResult>& result);
    void query(const QueryRequest& queryRequest, const Identity& identity,
               const std::shared_ptr<engine::MethodResult>& result);
    void commit(const CommitRequest& request, const Identity& identity,
                const std::shared_ptr<engine::MethodResult>& result);
    void listen(qint64 id, const ListenTarget& target, const Identity& identity,
                const std::shared_ptr<engine::EventSink>& sink);
    void cancel(qint64 id);
    // The caller signed in or out: every listener is judged again as it.
    void setIdentity(const Identity& identity);
    // Whether `uid` is an active member of the organisation (false when the
    // store cannot tell): the storage plugin's access check.
    bool isActiveMember(const QString& organizationId, const QString& uid);
    // Opens the store ahead of the first request. A failure is kept for that
    // request to report (or tried again by it), as when it opens the store.
    void prepare();
    // Drops the listeners and closes the store; called on this thread last.
    void close();

    // Calls a transaction off: a read or commit of it that waits for the
    // database gives up, and later ones are refused, with "aborted". Safe
    // from any thread: the request it stops is under way on this one.
    void callOff(qint64 transaction);

    // The store file used when none is given.
    static QString defaultFilePath();

private:
    struct Snapshot {
        QCborValue event;
        QByteArray signature;  // equal exactly when the result is the same
    };
    struct Listener {
        ListenTarget target;
        Identity identity;
        std::shared_ptr<engine::EventSink> sink;
        QByteArray last;  // the signature of the last snapshot sent
    };

    // The open store; throws FirestoreError when it cannot be opened.
    SqliteStore& store();
    // Closes the store for good when `error` says it cannot be used.
    void noteFailure(const FirestoreError& error);
    SqliteStore::CalledOff calledOffCheck(qint64 transaction);
    bool isCalledOff(qint64 transaction) const;
    AccessRules rules(const Identity& identity);
    // The target's snapshot, once the rules allow it to `identity`.
    Snapshot snapshot(const ListenTarget& target, const Identity& identity);
    // Sends each listener's snapshot if it changed; `changes` limits the
    // listeners to those the commit can affect (all when null).
    void refresh(const SqliteStore::Changes* changes);
    // Judges the listener again and sends its snapshot if it changed; a
    // refusal or failure ends it.
    void update(qint64 id);
    // Other processes' commits: noticed through a change of the store's
    // files, and by a poll in case such a notice never comes.
    void startWatching();
    void stopWatching();
    void watchFiles();
    void onFileChanged();
    void followUp();
    void poll();
    // Refreshes the listeners when another process committed; answers
    // whether it did.
    bool lookForOtherWriters();

    QString m_filePath;
    std::chrono::milliseconds m_pollInterval;
    std::unique_ptr<SqliteStore> m_store;
    std::optional<FirestoreError> m_unusable;  // why the store cannot be used
    QHash<qint64, Listener> m_listeners;
    QTimer* m_pollTimer = nullptr;
    QTimer* m_followUpTimer = nullptr;
    int m_followUps = 0;
    std::unique_ptr<QFileSystemWatcher> m_watcher;

    // Transactions called off, the latest few hundred: a transaction's
    // requests follow each other closely, so older ones have no request left.
    mutable QMutex m_calledOffMutex;
    std::deque<qint64> m_calledOff;
};

}  // namespace dorvane::plugins::firestore
