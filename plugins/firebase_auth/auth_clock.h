#pragma once

#include <QtGlobal>

namespace dorvane::plugins::auth {

// Wall-clock time of the sign-in service in microseconds since the Unix
// epoch. Expiry of tokens, codes and cool-downs is measured on it.
qint64 nowMicros();
inline qint64 nowSeconds() {
    return nowMicros() / 1000000;
}

#ifdef DORVANE_TEST_HOOKS
// Moves the service's clock by `seconds` from the real time, so that tests
// reach expiry without waiting. Thread-safe.
void setClockOffsetForTesting(qint64 seconds);
#endif

}  // namespace dorvane::plugins::auth
