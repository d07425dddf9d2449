/*
 * Stores a container in a child object of the root and finds it again by climbing from a widget
 * through its parents.
 */
#include "platform/state/provider_scope.h"

namespace dorvane::platform {

ProviderScope::ProviderScope(ProviderContainer& container, QObject* root)
    : QObject(root), m_container(&container) {}

ProviderContainer* ProviderScope::containerOf(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent()) {
        // Direct children only, or a scope deeper in a neighbouring branch could be taken.
        if (auto* scope = o->findChild<ProviderScope*>(QString(), Qt::FindDirectChildrenOnly)) {
            return scope->m_container;
        }
    }
    return nullptr;
}

}  // namespace dorvane::platform
