#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>

#include "plugins/cloud_firestore/access_rules.h"
#include "plugins/cloud_firestore/fault_injector.h"

namespace dorvane::engine {
class BinaryMessenger;
class EventSink;
class MethodResult;
struct MethodCall;
}  // namespace dorvane::engine

namespace dorvane::plugins {
class CloudSession;
}

namespace dorvane::plugins::firestore {

class PrivilegedStoreHandle;
class StoreWorker;

// The document database plugin: answers the app's client on its channels and
// hands every request, once parsed, to the store's own thread together with
// its caller: the account the host's sign-in plugin has signed in at that
// moment (see CloudSession), which the access rules there judge it by.
//
// Channel "dorvane/cloud_firestore", arguments and results are CBOR maps:
//   get    {database, path, transaction?} -> {exists, data, version}
//   query  {database, query}           -> {docs: [[id, data], ...]}
//   commit {database, writes, reads?, transaction?} -> null
//   rollback {database, transaction}   -> null: the transaction's read or
//                                         commit waiting for the database
//                                         gives up, later ones are refused
// Event channel "dorvane/cloud_firestore/snapshots", listen arguments
// {database, document: path} or {database, query}: events {exists, data} or
// {docs: [[id, data], ...]}. Stored documents (each data, and the docs list
// as a whole) arrive as embedded CBOR (tag 24 around their encoding).
class CloudFirestorePlugin : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kChannel = "dorvane/cloud_firestore";
    static constexpr const char* kSnapshotsChannel = "dorvane/cloud_firestore/snapshots";

    struct Options {
        // The store file; empty: "cloud_firestore.sqlite" in the application-
        // support folder (DORVANE_DATA_DIR when set), found at first use.
        QString storePath;
        // How often the store is checked for other processes' commits while
        // somebody listens, besides when its files change.
        std::chrono::milliseconds pollInterval{100};
    };

    explicit CloudFirestorePlugin(engine::BinaryMessenger* messenger);
    CloudFirestorePlugin(engine::BinaryMessenger* messenger, Options options);
    ~CloudFirestorePlugin() override;

private:
    friend class PrivilegedStoreHandle;
    struct Privileged {};
    // The privileged handle's plugin: no caller, no access rules.
    CloudFirestorePlugin(engine::BinaryMessenger* messenger, Options options, Privileged);
    CloudFirestorePlugin(engine::BinaryMessenger* messenger, Options options, bool privileged);

    class SnapshotsHandler;
    struct Request;

    void handleCall(const engine::MethodCall& call,
                    const std::shared_ptr<engine::MethodResult>& result);
    // Admits a parsed request (its caller, then the test hook) and runs
    // `work` on the store's thread, or answers `refuse` with the reason it
    // may not run.
    void admit(const Request& request, std::function<void(StoreWorker*, const Identity&)> work,
               std::function<void(const QString& code, const QString& message)> refuse);
    // Runs `then` with the caller of a request made now, once it is known.
    void withIdentity(std::function<void(const Identity&)> then);
    // Starts the store's thread, if it does not run yet, and opens the store
    // on it.
    void start();
    void post(std::function<void(StoreWorker*)> work);
    void onCallerChanged();

    QPointer<engine::BinaryMessenger> m_messenger;
    const bool m_privileged;
    QPointer<CloudSession> m_session;  // none for the privileged handle
#ifdef DORVANE_TEST_HOOKS
    FaultInjector m_faults;
#endif
    // The store's thread, started with the first request and joined when the
    // plugin goes; the worker lives on it.
    QThread m_thread;
    std::unique_ptr<StoreWorker> m_worker;
};

}  // namespace dorvane::plugins::firestore
