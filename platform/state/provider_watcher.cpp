/*
 * Runs a build function, keeps a subscription for each provider it watches, and turns their
 * changes into one rebuild after the container's pass.
 */
#include "platform/state/provider_watcher.h"

namespace dorvane::platform {

ProviderWatcher::ProviderWatcher(ProviderContainer& container, QObject* owner,
                                 std::function<void()> build)
    : QObject(owner), m_container(container), m_build(std::move(build)) {}

void ProviderWatcher::rebuild() {
    m_rebuildScheduled = false;
    if (m_building)
        return;
    m_building = true;
    // watch() sets the mark again for what this build uses; entries left unmarked are unsubscribed
    // at the end.
    for (auto& [provider, watched] : m_subscriptions)
        watched.used = false;
    // The build may delete this object, so members are touched afterwards only while the pointer
    // holds.
    QPointer<ProviderWatcher> self(this);
    try {
        m_build();
    } catch (...) {
        if (self)
            m_building = false;
        throw;
    }
    if (!self)
        return;  // the build closed the screen
    m_building = false;
    std::erase_if(m_subscriptions, [](const auto& entry) { return !entry.second.used; });
}

void ProviderWatcher::scheduleRebuild() {
    if (m_rebuildScheduled || m_building)
        return;
    m_rebuildScheduled = true;
    QPointer<ProviderWatcher> self(this);
    m_container.afterPass([self] {
        // A direct rebuild() in the meantime clears the flag, and this callback then does nothing.
        if (self && self->m_rebuildScheduled)
            self->rebuild();
    });
}

}  // namespace dorvane::platform
