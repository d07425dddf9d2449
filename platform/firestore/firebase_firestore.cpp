#include "platform/firestore/firebase_firestore.h"

#include <qcorotimer.h>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>

#include "engine/binary_messenger.h"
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
    QElapsedTimer clock;
    clock.start();
    for (int attempt = 1;; ++attempt) {
        Transaction transaction(db, g_nextTransactionId.fetch_add(1));
        // An exception of the body ends the transaction here: nothing was
        // sent, so nothing is written.
        co_await body(transaction);

        try {
            co_await commitWrites(db, transaction.writes(), transaction.reads());
            co_return;
        } catch (const CloudException& e) {
            // Only a collision with another writer is worth another attempt.
            if (e.code() != QLatin1String(codes::kAborted) || attempt >= options.maxAttempts)
                throw;
        }
        const auto pause = backoff(attempt);
        if (clock.elapsed() + pause.count() >= options.timeout.count()) {
            throw CloudException(
                kPlugin, QString::fromLatin1(codes::kDeadlineExceeded),
                QString::fromLatin1("The transaction did not complete within its time limit."));
        }
        co_await QCoro::sleepFor(pause);
    }
}

}  // namespace dorvane::cloud
