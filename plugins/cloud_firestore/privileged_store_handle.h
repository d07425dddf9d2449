#pragma once

#include <QString>
#include <chrono>
#include <memory>

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::plugins::firestore {

class CloudFirestorePlugin;

// The document store without its access rules, for what no client may write:
// operator records (platformAdmins) and the audit log (adminAuditLogs), made
// by a provisioning tool, and the data test fixtures set up. It is a plugin of
// its own on a messenger of its own, which no engine registers: nothing the
// app sends can reach it. It works on the same store file as the program, as
// another process would, and the program's listeners see its commits.
class PrivilegedStoreHandle {
public:
    // `storePath` empty: the program's store file in the application-support
    // folder (DORVANE_DATA_DIR when set). `pollInterval`: how often its
    // listeners look for other processes' commits besides the file notices.
    explicit PrivilegedStoreHandle(
        const QString& storePath = {},
        std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));
    ~PrivilegedStoreHandle();
    PrivilegedStoreHandle(const PrivilegedStoreHandle&) = delete;
    PrivilegedStoreHandle& operator=(const PrivilegedStoreHandle&) = delete;

    // Speaks the document database's channel protocol (the app's client
    // classes work on it).
    engine::BinaryMessenger* messenger() const { return m_messenger.get(); }

private:
    std::unique_ptr<engine::BinaryMessenger> m_messenger;
    std::unique_ptr<CloudFirestorePlugin> m_plugin;
};

}  // namespace dorvane::plugins::firestore
