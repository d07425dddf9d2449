// Start-up as the person sees it: the time from starting the program to the
// first frame drawn in its window (the gate's first screen), against the
// same for a bare Qt Widgets window, both on one Xvfb display and watched
// from outside through the display server. The runs alternate, so a busy
// machine slows both alike; the medians and their ratio are reported.
//
//   make bench   (or build-bench/bench/bench_startup)
//   DORVANE_STARTUP_RUNS=41 sets the number of runs of each (21 by default).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <vector>

#include "bench/bench_main.h"
#include "tests/support/first_frame_watch.h"
#include "tests/support/test_support.h"
#include "tests/support/xvfb.h"

using namespace dorvane;

namespace {

// Inside both windows, which stand at (10, 10).
constexpr QPoint kWatched(400, 300);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Milliseconds from the start to the first frame; negative when none came.
double firstFrameMs(const QString& program, const QString& display, const QString& dataDir) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("DORVANE_DATA_DIR"), dataDir);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    const auto frame = test::startAndWatchFirstFrame(process, program, {}, display, kWatched);
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    // A client that connects right after another one left waits on the
    // display server's clean-up (a bare window then took 150 ms instead of
    // 50): the next run starts on a settled server.
    QThread::msleep(500);
    return frame ? frame->sinceStart.count() / 1000.0 : -1.0;
}

void BM_FirstFrameAgainstABareWindow(benchmark::State& state) {
    test::Xvfb xvfb(171);
    if (xvfb.display().isEmpty()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    const QString dorvane = test::binDir() + QStringLiteral("/dorvane");
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window");
    QTemporaryDir dataDir;
    // Untimed: the stores are made and the files are in the page cache.
    firstFrameMs(bare, xvfb.display(), dataDir.path());
    firstFrameMs(dorvane, xvfb.display(), dataDir.path());

    std::vector<double> bareMs;
    std::vector<double> dorvaneMs;
    for (auto _ : state) {
        const double b = firstFrameMs(bare, xvfb.display(), dataDir.path());
        const double d = firstFrameMs(dorvane, xvfb.display(), dataDir.path());
        if (b < 0 || d < 0) {
            state.SkipWithError("a program drew no frame");
            return;
        }
        bareMs.push_back(b);
        dorvaneMs.push_back(d);
        state.SetIterationTime(d / 1000.0);
    }
    state.counters["bare_window_ms"] = median(bareMs);
    state.counters["dorvane_ms"] = median(dorvaneMs);
    state.counters["ratio"] = median(dorvaneMs) / median(bareMs);
}

int runs() {
    const int wanted = qEnvironmentVariableIntValue("DORVANE_STARTUP_RUNS");
    return wanted > 0 ? wanted : 21;
}

BENCHMARK(BM_FirstFrameAgainstABareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(runs());

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
