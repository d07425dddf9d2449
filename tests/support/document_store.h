#pragma once

#include <QCborMap>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "platform/async/stream.h"
#include "platform/auth/firebase_auth.h"
#include "platform/firestore/firestore.h"
#include "tests/support/cloud_error.h"
#include "tests/support/privileged_store.h"
#include "tests/support/scoped_data_dir.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

// The real document store in a fresh temporary folder (DORVANE_DATA_DIR),
// reached through the plugin on a real messenger, as the app reaches it, with
// its access rules: db() speaks as a signed-in account with a verified
// address, by default "u1", an active member of "org1" and "org2". The
// fixture's own reads and writes (put, merge, read, exists, count) go through
// the privileged handle, which the rules do not apply to.
class DocumentStore {
public:
    struct Member {
        QString uid = QStringLiteral("u1");
        QStringList organizations{QStringLiteral("org1"), QStringLiteral("org2")};
    };

    DocumentStore();
    explicit DocumentStore(const Member& member);

    // The app's client, as the signed-in account.
    cloud::FirebaseFirestore& db() { return *m_db; }
    cloud::FirebaseAuth& auth() { return *m_auth; }
    PrivilegedStore& privileged() { return *m_privileged; }
    QString path() const { return m_dataDir.path(); }

    // Direct reads and writes of one document through the privileged handle,
    // waited for.
    void put(const QString& documentPath, const QCborMap& data);
    void merge(const QString& documentPath, const QCborMap& data);
    QCborMap read(const QString& documentPath);  // empty when missing
    bool exists(const QString& documentPath);
    int count(const QString& collectionPath);

    // Makes the signed-in account an active member of the organisation.
    void join(const QString& organizationId);
    // Signs db() in as another account (made on first use); no memberships
    // come with it.
    void signInAs(const QString& uid, bool verified = true);
    void signOut();

    // Another client of the same store with its own engine and plugin, as a
    // second copy of the program would be: signed in as the same account,
    // which its sign-in plugin finds in the data folder.
    class Client {
    public:
        Client();
        cloud::FirebaseFirestore& db() { return *m_db; }

    private:
        TestEngine m_engine;
        std::unique_ptr<cloud::FirebaseFirestore> m_db;
    };
    std::unique_ptr<Client> openClient() const;

private:
    // Declared first: the folder outlives the engine that has files open in it.
    ScopedDataDir m_dataDir;
    std::unique_ptr<TestEngine> m_engine;
    std::unique_ptr<cloud::FirebaseAuth> m_auth;
    std::unique_ptr<cloud::FirebaseFirestore> m_db;
    std::unique_ptr<PrivilegedStore> m_privileged;
};

// The keys of a stored map in their stored order.
QStringList keysOf(const QCborMap& map);

// The text of an exception, for checks and failure messages.
QString errorText(std::exception_ptr error);

// Everything a stream delivers, in order: values, and errors as their text.
template <typename T>
class StreamRecorder {
public:
    struct Event {
        std::optional<T> value;
        QString error;
        bool isError() const { return !value.has_value(); }
    };

    explicit StreamRecorder(const platform::Stream<T>& stream)
        : m_subscription(stream.listen(
              [this](const T& value) {
                  events.push_back(Event{value, {}});
              },
              [this](std::exception_ptr error) {
                  events.push_back(Event{std::nullopt, errorText(error)});
              },
              [this] { done = true; })) {}

    // Waits until `count` events have arrived in all.
    bool waitForEvents(std::size_t count) {
        return waitUntil([&] { return events.size() >= count; });
    }
    // Waits for the next event after those seen so far and answers it.
    const Event& next() {
        const std::size_t seen = m_consumed;
        if (!waitForEvents(seen + 1)) {
            static const Event timedOut{std::nullopt, QStringLiteral("(no event arrived)")};
            return timedOut;
        }
        m_consumed = seen + 1;
        return events[seen];
    }
    // Waits until the latest value satisfies `predicate`.
    template <typename P>
    bool waitForValue(P predicate) {
        return waitUntil([&] {
            return !events.empty() && events.back().value && predicate(*events.back().value);
        });
    }
    // Marks everything so far as seen, so next() answers what comes after.
    void skipSeen() { m_consumed = events.size(); }

    std::vector<Event> events;
    bool done = false;

private:
    platform::Subscription m_subscription;
    std::size_t m_consumed = 0;
};

}  // namespace dorvane::test
