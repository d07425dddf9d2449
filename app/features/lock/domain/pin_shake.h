#pragma once

#include <chrono>

namespace dorvane::app {

// The sideways shake of the PIN dots after an error.
struct PinShake {
    static constexpr std::chrono::milliseconds kDuration{400};

    // The offset of the dots in logical pixels at `progress` (0 to 1) of the
    // shake: eased in and out, then left, right, left, right and back to
    // rest (0, -12, 12, -8, 8, 0), the first and last steps half as long as
    // the others.
    static double offsetAt(double progress);
};

}  // namespace dorvane::app
