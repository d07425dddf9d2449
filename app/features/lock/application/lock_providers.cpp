/*
 * Defines two providers: one hands out a steady clock function, the other a pointer to the shared
 * lifecycle instance, which its readers do not own.
 */
#include "app/features/lock/application/lock_providers.h"

#include "platform/system/app_lifecycle.h"

namespace dorvane::app {

using platform::Ref;

const platform::Provider<MonotonicClock> appLockClockProvider(
    QStringLiteral("appLockClockProvider"), [](Ref) { return steadyClock(); });

const platform::Provider<platform::AppLifecycle*> appLifecycleProvider(
    QStringLiteral("appLifecycleProvider"),
    [](Ref) { return &platform::AppLifecycle::instance(); });

}  // namespace dorvane::app
