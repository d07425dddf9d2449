#pragma once

#include <memory>
#include <mutex>

#include "plugins/firebase_storage/loopback_server.h"

namespace dorvane::plugins::storage {

class ObjectStore;

// The storage root under the data folder and its listener: the root is
// opened on first use (from a worker, as it touches the disk), the listener
// when something asks for its port. Thread-safe.
class StorageBackend {
public:
    StorageBackend();
    ~StorageBackend();
    StorageBackend(const StorageBackend&) = delete;
    StorageBackend& operator=(const StorageBackend&) = delete;

    std::shared_ptr<ObjectStore> store();
    LoopbackServer& server() { return m_server; }

private:
    std::once_flag m_opened;
    std::shared_ptr<ObjectStore> m_store;
    LoopbackServer m_server;
};

}  // namespace dorvane::plugins::storage
