#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <functional>

#include "platform/state/provider.h"

namespace dorvane::app {

// Where screens take the current time and the time zone of local dates
// from, so that due dates, "today" and default dates can be tested on a
// fixed instant and zone.
struct AppClock {
    std::function<QDateTime()> now;  // the current instant
    QTimeZone timeZone;              // the zone whose calendar days count

    // The current instant, in the clock's zone.
    QDateTime currentTime() const;
    // The calendar day of `instant` in the clock's zone.
    QDate localDate(const QDateTime& instant) const;

    // The machine's clock and zone.
    static AppClock system();
    // A clock that stands still at `instant` in `zone`.
    static AppClock fixed(const QDateTime& instant, const QTimeZone& zone);
};

extern const platform::Provider<AppClock> clockProvider;

}  // namespace dorvane::app
