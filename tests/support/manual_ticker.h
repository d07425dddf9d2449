#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

#include "app/features/auth/application/auth_providers.h"

namespace dorvane::test {

// Periodic timers that tick only when the test says so: hand `starter()` to
// the screen that counts (the e-mail verification's cool-down) and tick
// instead of waiting.
class ManualTicker {
public:
    ManualTicker();

    app::PeriodicTimer starter() const;

    // Timers started and neither stopped nor gone with their owner.
    int running() const;
    int started() const;
    std::chrono::milliseconds latestInterval() const;
    // Ticks every running timer once, `count` times over.
    void tick(int count = 1);

private:
    struct Timer {
        QPointer<QObject> context;
        std::chrono::milliseconds interval;
        std::function<void()> onTick;
        bool stopped = false;
        bool isRunning() const { return !stopped && context; }
    };
    struct State {
        QList<std::shared_ptr<Timer>> timers;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace dorvane::test
