/*
 * Gives the notifications feature a function for the current UTC time, so each call yields a fresh
 * moment.
 */
#include "app/features/notifications/application/notifications_providers.h"

namespace dorvane::app {

const platform::Provider<NotificationsClock> notificationsClockProvider(
    QStringLiteral("notificationsClockProvider"), [](platform::Ref) -> NotificationsClock {
        return [] { return QDateTime::currentDateTimeUtc(); };
    });

}  // namespace dorvane::app
