#include "platform/async/time_limit.h"

#include <QTimer>

namespace dorvane::platform {

std::shared_ptr<void> startTimerLimit(std::chrono::milliseconds limit,
                                      std::function<void()> expire) {
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(expire));
    timer->start(limit);
    // Released from inside its own timeout as often as not: delete it later.
    return std::shared_ptr<void>(timer, [](void* p) {
        auto* t = static_cast<QTimer*>(p);
        t->stop();
        t->deleteLater();
    });
}

}  // namespace dorvane::platform
