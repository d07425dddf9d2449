/*
 * Wraps a parentless QTimer in a cancel function. The timer queues its own deletion when it fires
 * or is cancelled, and the cancel function watches it through a QPointer, so calling it after the
 * deletion does nothing.
 */
#include "app/core/services/one_shot_timer.h"

#include <QPointer>
#include <QTimer>

namespace dorvane::app {

std::function<void()> startEventLoopTimer(std::chrono::milliseconds delay,
                                          std::function<void()> onFire) {
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, onFire = std::move(onFire)] {
        // deleteLater only queues the deletion, so the timer and the callback captured in its
        // connection are still there for the call below.
        timer->deleteLater();
        onFire();
    });
    timer->start(delay);
    QPointer<QTimer> guard(timer);
    return [guard] {
        // Stopped at once: a deleteLater alone could still let it fire.
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
}

const platform::Provider<OneShotTimer> oneShotTimerProvider(QStringLiteral("oneShotTimerProvider"),
                                                            [](platform::Ref) {
                                                                return OneShotTimer(
                                                                    startEventLoopTimer);
                                                            });

}  // namespace dorvane::app
