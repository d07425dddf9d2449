/*
 * Answers time questions in one chosen zone, from either the machine's clock or a frozen instant.
 */
#include "app/core/services/clock.h"

namespace dorvane::app {

QDateTime AppClock::currentTime() const {
    // An empty now falls back to the machine's clock.
    return (now ? now() : QDateTime::currentDateTime()).toTimeZone(timeZone);
}

// The zone decides the day: 22:30 UTC on 1 May is already 2 May in a UTC+3 zone.
QDate AppClock::localDate(const QDateTime& instant) const {
    return instant.toTimeZone(timeZone).date();
}

AppClock AppClock::system() {
    return AppClock{[] { return QDateTime::currentDateTime(); }, QTimeZone::systemTimeZone()};
}

AppClock AppClock::fixed(const QDateTime& instant, const QTimeZone& zone) {
    return AppClock{[instant] { return instant; }, zone};
}

const platform::Provider<AppClock> clockProvider(QStringLiteral("clockProvider"),
                                                 [](platform::Ref) { return AppClock::system(); });

}  // namespace dorvane::app
