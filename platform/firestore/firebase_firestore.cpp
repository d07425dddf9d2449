#include "platform/firestore/firebase_firestore.h"

#include <qcorotimer.h>
#include <QDebug>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>

#include "engine/binary_messenger.h"
#include "platform/async/completer.h"
#include "platform/channels/channel_client.h"
#include "platform/cloud/cloud_call.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/firestore/firestore_protocol.h"

namespace dorvane::cloud {

using namespace protocol;

namespace {

std::atomic<qint64> g_nextTransactionId{1};

// Waits a random, growing while before another attempt, so that two writers
// that collided do not collide again in step.
std::chrono::milliseconds backoff(int attempt) {
    const int ceiling = std::min(200, 4 << std::min(attempt, 6));
    return std::chrono::milliseconds(QRandomGenerator::global()->bounded(ceiling + 1));
}

std::exception_ptr deadlineExceeded() {
    return std::make_exception_ptr(CloudException(
        kPlugin, QString::fromLatin1(codes::kDeadlineExceeded),
        QString::fromLatin1("The transaction did not complete within its time limit.")));
}

// One run of a transaction, shared by its attempts and its time limit.
struct TransactionRun {
    platform::Completer<void> outcome;
    qint64 transactionId = 0;  // of the attempt under way
    bool expired = false;
    bool committing = false;
};

// Tells the store that a transaction is over, so that a read or a commit of
// it still waiting for the database gives up. Nothing waits for the answer.
QCoro::Task<void> callOff(const FirebaseFirestore* db, qint64 transactionId) {
    try {
        co_await db->call(kRollback, argument(kTransaction, transactionId));
    } catch (const std::exception& e) {
        // The transaction's own request answers for it either way.
        qDebug() << "Calling off a transaction failed:" << e.what();
    }
}

QCoro::Task<void> runAttempts(const FirebaseFirestore* db,
                              std::function<QCoro::Task<void>(Transaction&)> body, int maxAttempts,
                              std::shared_ptr<TransactionRun> run) {
    try {
        for (int attempt = 1;; ++attempt) {
            Transaction transaction(db, g_nextTransactionId.fetch_add(1));
            run->transactionId = transaction.id();
            // An exception of the body ends the transaction here: nothing was
            // sent, so nothing is written.
            co_await body(transaction);
            if (run->expired)
                co_return;  // the caller has had its answer; the writes are dropped

            run->committing = true;
            try {
                co_await commitWrites(db, transaction.writes(), transaction.reads(),
                                      transaction.id());
                run->committing = false;
                run->outcome.complete();
                co_return;
            } catch (const CloudException& e) {
                run->committing = false;
                // A commit called off at the time limit wrote nothing.
                if (run->expired) {
                    run->outcome.completeError(deadlineExceeded());
                    co_return;
                }
                // Only a collision with another writer is worth another attempt.
                if (e.code() != QLatin1String(codes::kAborted) || attempt >= maxAttempts)
                    throw;
            }
            co_await QCoro::sleepFor(backoff(attempt));
            if (run->expired)
                co_return;
        }
    } catch (...) {
        run->outcome.completeError(std::current_exception());
    }
}

}  // namespace

FirebaseFirestore& FirebaseFirestore::instance() {
    static FirebaseFirestore instance{FollowDefaultMessenger{}};
    return instance;
}

FirebaseFirestore::FirebaseFirestore(engine::BinaryMessenger* messenger, QString databaseId)
    : m_messenger(messenger), m_databaseId(std::move(databaseId)) {}

FirebaseFirestore::FirebaseFirestore(FollowDefaultMessenger)
    : m_followsDefault(true), m_databaseId(QStringLiteral("(default)")) {}

engine::BinaryMessenger* FirebaseFirestore::messenger() const {
    return m_followsDefault ? platform::defaultMessenger() : m_messenger.data();
}

CollectionReference FirebaseFirestore::collection(const QString& path) const {
    return CollectionReference(this, path);
}

DocumentReference FirebaseFirestore::doc(const QString& path) const {
    return DocumentReference(this, path);
}

WriteBatch FirebaseFirestore::batch() const {
    return WriteBatch(this);
}

QCoro::Task<QCborValue> FirebaseFirestore::call(const QString& method, QCborMap arguments) const {
    arguments.insert(kDatabase, m_databaseId);
    return invokeCloudMethod(messenger(), kPlugin, kChannel, method, std::move(arguments));
}

QCoro::Task<void> FirebaseFirestore::runTransactionBody(
    std::function<QCoro::Task<void>(Transaction&)> body, TransactionOptions options) const {
    const FirebaseFirestore* db = this;
    auto run = std::make_shared<TransactionRun>();
    const platform::StartTimeLimit start =
        options.startTimeLimit ? options.startTimeLimit
                               : platform::StartTimeLimit(&platform::startTimerLimit);
    const std::weak_ptr<TransactionRun> weakRun = run;
    const std::shared_ptr<void> limit = start(options.timeout, [weakRun, db] {
        const std::shared_ptr<TransactionRun> run = weakRun.lock();
        if (!run || run->outcome.isCompleted())
            return;
        run->expired = true;
        auto calledOff = callOff(db, run->transactionId);
        // A commit under way answers for itself, at once now.
        if (!run->committing)
            run->outcome.completeError(deadlineExceeded());
    });
    // The attempts run on their own, so that the limit can answer while a
    // step of theirs still waits.
    auto attempts = runAttempts(db, std::move(body), options.maxAttempts, run);
    co_await run->outcome.future();
}

}  // namespace dorvane::cloud
