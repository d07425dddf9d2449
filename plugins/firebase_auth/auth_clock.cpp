/*
 * Derives the service clock from the system's milliseconds plus a process-wide offset in seconds,
 * atomic because several threads may use it.
 */
#include "plugins/firebase_auth/auth_clock.h"

#include <QDateTime>
#include <atomic>

namespace dorvane::plugins::auth {

namespace {
std::atomic<qint64> g_offsetSeconds{0};
}

qint64 nowMicros() {
    return QDateTime::currentMSecsSinceEpoch() * 1000 + g_offsetSeconds.load() * 1000000;
}

#ifdef DORVANE_TEST_HOOKS
void setClockOffsetForTesting(qint64 seconds) {
    g_offsetSeconds.store(seconds);
}
#endif

}  // namespace dorvane::plugins::auth
