#pragma once

// The main of every benchmark program: a home of its own for the run, the
// offscreen platform unless the environment says otherwise, one QApplication.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace dorvane::bench {

inline int runBenchmarks(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace dorvane::bench
