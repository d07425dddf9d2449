// Start-up as the person sees it: the time from starting the program to the
// first frame drawn in its window (the gate's first screen), against the
// same for a bare Qt Widgets window, both on one Xvfb display and watched
// from outside through the display server. The runs alternate, so a busy
// machine slows both alike; the medians and their ratio are reported, and
// the median of the ratios of each pair of runs. So is the processor time
// each had used by its first frame (all threads, and the UI thread alone),
// which a busy machine disturbs much less.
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

struct Run {
    double wallMs = -1;  // negative: no frame came
    double cpuMs = 0;
    double mainThreadCpuMs = 0;
};

// From the start to the first frame.
Run firstFrame(const QString& program, const QString& display, const QString& dataDir) {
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
    if (!frame)
        return Run{};
    return Run{frame->sinceStart.count() / 1000.0, frame->processCpu.count() / 1000.0,
               frame->mainThreadCpu.count() / 1000.0};
}

// Each run's figures, kept to take their medians at the end.
struct Samples {
    std::vector<double> wall, cpu, mainThreadCpu;
    void add(const Run& run) {
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
        mainThreadCpu.push_back(run.mainThreadCpuMs);
    }
};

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
    firstFrame(bare, xvfb.display(), dataDir.path());
    firstFrame(dorvane, xvfb.display(), dataDir.path());

    Samples bareRuns;
    Samples dorvaneRuns;
    // Each run of the program against the bare window's run just before it:
    // a change in the machine's load between runs then moves both.
    std::vector<double> pairedRatios;
    for (auto _ : state) {
        const Run b = firstFrame(bare, xvfb.display(), dataDir.path());
        const Run d = firstFrame(dorvane, xvfb.display(), dataDir.path());
        if (b.wallMs < 0 || d.wallMs < 0) {
            state.SkipWithError("a program drew no frame");
            return;
        }
        bareRuns.add(b);
        dorvaneRuns.add(d);
        pairedRatios.push_back(d.wallMs / b.wallMs);
        state.SetIterationTime(d.wallMs / 1000.0);
    }
    state.counters["bare_window_ms"] = median(bareRuns.wall);
    state.counters["dorvane_ms"] = median(dorvaneRuns.wall);
    state.counters["ratio"] = median(dorvaneRuns.wall) / median(bareRuns.wall);
    state.counters["paired_ratio"] = median(pairedRatios);
    state.counters["bare_cpu_ms"] = median(bareRuns.cpu);
    state.counters["dorvane_cpu_ms"] = median(dorvaneRuns.cpu);
    // The processor time reads zero where the kernel's statistics could not
    // be read: no ratio then, rather than an infinite one.
    const double bareCpu = median(bareRuns.cpu);
    if (bareCpu > 0)
        state.counters["cpu_ratio"] = median(dorvaneRuns.cpu) / bareCpu;
    state.counters["bare_ui_cpu_ms"] = median(bareRuns.mainThreadCpu);
    state.counters["dorvane_ui_cpu_ms"] = median(dorvaneRuns.mainThreadCpu);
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
