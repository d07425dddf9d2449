#pragma once

// What the notifications sheet needs besides the shared lists: the moment
// it counts from.

#include <QDateTime>
#include <functional>

#include "platform/state/provider.h"

namespace dorvane::app {

// The current time; tests put a fixed one in place.
using NotificationsClock = std::function<QDateTime()>;
extern const platform::Provider<NotificationsClock> notificationsClockProvider;

}  // namespace dorvane::app
