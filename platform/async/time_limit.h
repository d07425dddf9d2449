#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace dorvane::platform {

// Starts a time limit: `expire` runs once when `limit` has passed, unless the
// returned handle was released first. The default is a single-shot QTimer;
// tests hand in limits they expire themselves, so that no test waits for one.
using StartTimeLimit = std::function<std::shared_ptr<void>(std::chrono::milliseconds limit,
                                                           std::function<void()> expire)>;

// The default: a precise single-shot QTimer on the calling thread.
std::shared_ptr<void> startTimerLimit(std::chrono::milliseconds limit,
                                      std::function<void()> expire);

}  // namespace dorvane::platform
