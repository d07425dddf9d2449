#pragma once

#include <qcorotask.h>
#include <QCborMap>
#include <QCborValue>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/firestore/document_reference.h"
#include "platform/firestore/query.h"
#include "platform/firestore/transaction.h"
#include "platform/firestore/write_batch.h"

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::cloud {

// Client settings. The embedded store always keeps its documents on disk, so
// local persistence is on whatever is asked; the settings are kept as given.
struct Settings {
    bool persistenceEnabled = true;
};

class FirebaseFirestore {
public:
    // The instance of the running app. It speaks over the default messenger
    // of the moment (platform::defaultMessenger()), so it follows an engine
    // that is replaced, as tests do.
    static FirebaseFirestore& instance();

    explicit FirebaseFirestore(engine::BinaryMessenger* messenger,
                               QString databaseId = QStringLiteral("(default)"));

    CollectionReference collection(const QString& path) const;
    DocumentReference doc(const QString& path) const;
    WriteBatch batch() const;

    // Runs `handler` in a transaction and returns what it returns. The body
    // runs again when the commit collides with another writer, at most
    // `maxAttempts` times within `timeout`; an exception from the body ends
    // the transaction at once with nothing written and reaches the caller.
    //
    // The time limit ends the transaction with "deadline-exceeded" whatever
    // step it is in, with nothing written: a body still waiting (on a read,
    // say) is left to run on, its writes dropped, so it must own what it
    // captures; a commit under way is called off at the store, which answers
    // at once. (A commit the store finished just before the call-off stands,
    // and is reported as done.)
    //
    // Beware of GCC 12: a lambda with by-value captures, or any aggregate
    // made with braces (`Holder{bytes}`, designated initialisers) that holds
    // a Qt value, written inside a co_await expression is destroyed twice
    // (heap corruption). Name the handler or the value first and pass the
    // variable:
    //     std::function<QCoro::Task<QString>(Transaction&)> body = [this, id](Transaction& t) ...;
    //     const QString number = co_await db.runTransaction(body);
    template <typename T>
    QCoro::Task<T> runTransaction(std::function<QCoro::Task<T>(Transaction&)> handler,
                                  TransactionOptions options = {}) const {
        auto result = std::make_shared<std::optional<T>>();
        std::function<QCoro::Task<void>(Transaction&)> body =
            [handler, result](Transaction& transaction) -> QCoro::Task<void> {
            result->emplace(co_await handler(transaction));
        };
        co_await runTransactionBody(std::move(body), options);
        co_return std::move(**result);
    }
    QCoro::Task<void> runTransactionBody(std::function<QCoro::Task<void>(Transaction&)> body,
                                         TransactionOptions options = {}) const;

    engine::BinaryMessenger* messenger() const;
    const QString& databaseId() const { return m_databaseId; }

    void setSettings(const Settings& settings) { m_settings = settings; }
    const Settings& settings() const { return m_settings; }

    // Sends one request of the plugin's protocol and awaits its answer; a
    // failure arrives as CloudException with the database's code.
    QCoro::Task<QCborValue> call(const QString& method, QCborMap arguments) const;

private:
    struct FollowDefaultMessenger {};
    explicit FirebaseFirestore(FollowDefaultMessenger);

    QPointer<engine::BinaryMessenger> m_messenger;
    bool m_followsDefault = false;
    QString m_databaseId;
    Settings m_settings;
};

}  // namespace dorvane::cloud
