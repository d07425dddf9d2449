#pragma once

#include <chrono>
#include <optional>

class QProcess;

namespace dorvane::test {

// Waits for a started `process` to end, killing it once `timeout` has
// passed. Answers its exit code (-1 when it crashed), or nothing when it had
// to be killed.
std::optional<int> finishProcess(QProcess& process,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace dorvane::test
