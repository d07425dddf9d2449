#include "tests/support/process_run.h"

#include <QProcess>

namespace dorvane::test {

std::optional<int> finishProcess(QProcess& process, std::chrono::milliseconds timeout) {
    if (process.error() == QProcess::FailedToStart)
        return std::nullopt;
    // A process whose end was already seen (by an earlier wait) is finished:
    // waitForFinished() answers false for it.
    if (process.state() != QProcess::NotRunning &&
        !process.waitForFinished(static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace dorvane::test
