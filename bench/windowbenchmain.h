#pragma once
// The main of a benchmark that builds windows: they need an application,
// not a screen, so they run on the offscreen platform.

#include <QApplication>
#include <benchmark/benchmark.h>

namespace qov::bench {

inline int runBenchmarksInApplication(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Offscreen unless the caller chose a platform.
inline int runWindowBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarksInApplication(argc, argv);
}

// Offscreen always, whatever the caller chose.
inline int runOffscreenBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarksInApplication(argc, argv);
}

}  // namespace qov::bench
