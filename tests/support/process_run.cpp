#include "tests/support/process_run.h"

#include <QProcess>

namespace dorvane::test {

std::optional<int> finishProcess(QProcess& process, std::chrono::milliseconds timeout) {
    if (process.error() == QProcess::FailedToStart)
        return std::nullopt;
    // waitForFinished() answers false for a process that has already ended
    // (a quick program, or one whose end a watcher saw first).
    if (process.state() != QProcess::NotRunning &&
        !process.waitForFinished(static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace dorvane::test
