#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

#include "platform/state/provider_container.h"

namespace dorvane::platform {

// The screen side of the container: a screen builds its content in one
// function and, while doing so, watches the providers it shows. When any of
// them changes, the function runs again, once per change however many of
// them changed, after the whole graph is current. What it watches is
// collected anew on every run, so a provider it stopped watching no longer
// wakes it. Child of the screen: it goes with it.
class ProviderWatcher : public QObject {
public:
    ProviderWatcher(ProviderContainer& container, QObject* owner, std::function<void()> build);

    ProviderContainer& container() const { return m_container; }

    // Runs the build function now.
    void rebuild();

    // The provider's state; inside the build function, it also marks the
    // provider as one whose change runs the build again.
    template <typename P>
    typename P::Value watch(const P& provider) {
        auto& subscription = m_subscriptions[&provider];
        subscription.used = true;
        if (!subscription.handle.isActive()) {
            subscription.handle = m_container.listen(provider, [this] { scheduleRebuild(); });
        }
        return m_container.read(provider);
    }
    template <typename P>
    typename P::Value read(const P& provider) {
        return m_container.read(provider);
    }

private:
    struct Watched {
        ProviderSubscription handle;
        bool used = false;
    };

    void scheduleRebuild();

    ProviderContainer& m_container;
    std::function<void()> m_build;
    std::map<const ProviderBase*, Watched> m_subscriptions;
    bool m_rebuildScheduled = false;
    bool m_building = false;
};

}  // namespace dorvane::platform
