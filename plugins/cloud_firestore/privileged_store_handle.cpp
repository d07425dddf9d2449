#include "plugins/cloud_firestore/privileged_store_handle.h"

#include "engine/binary_messenger.h"
#include "plugins/cloud_firestore/cloud_firestore_plugin.h"

namespace dorvane::plugins::firestore {

PrivilegedStoreHandle::PrivilegedStoreHandle(const QString& storePath,
                                             std::chrono::milliseconds pollInterval)
    : m_messenger(std::make_unique<engine::BinaryMessenger>()),
      m_plugin(new CloudFirestorePlugin(
          m_messenger.get(),
          CloudFirestorePlugin::Options{.storePath = storePath, .pollInterval = pollInterval},
          CloudFirestorePlugin::Privileged{})) {}

// The plugin goes first: it closes the store and lets go of the messenger.
PrivilegedStoreHandle::~PrivilegedStoreHandle() {
    m_plugin.reset();
}

}  // namespace dorvane::plugins::firestore
