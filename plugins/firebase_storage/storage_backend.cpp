/*
 * Opens the object store once, on the first call that needs it, and hands that same instance to
 * other callers and to the listener, which fetches it through a callback.
 */
#include "plugins/firebase_storage/storage_backend.h"

#include "build_settings.h"
#include "engine/app_support_dir.h"
#include "plugins/firebase_storage/object_store.h"

namespace dorvane::plugins::storage {

StorageBackend::StorageBackend() : m_server([this]() { return store(); }) {}

StorageBackend::~StorageBackend() {
    m_server.shutdown();
}

std::shared_ptr<ObjectStore> StorageBackend::store() {
    // Concurrent first callers wait here until the store is built; if building it throws, the flag
    // stays unset and the next call tries again.
    std::call_once(m_opened, [this]() {
        m_store =
            std::make_shared<ObjectStore>(engine::appSupportDir() + QStringLiteral("/storage"),
                                          QString::fromUtf8(build::kFirebaseStorageBucket));
    });
    return m_store;
}

}  // namespace dorvane::plugins::storage
