#include "tests/support/process_run.h"

#include <QProcess>

namespace dorvane::test {

std::optional<int> finishProcess(QProcess& process, std::chrono::milliseconds timeout) {
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace dorvane::test
