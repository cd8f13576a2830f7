#pragma once
// The main of every benchmark program. A plain run repeats each benchmark
// five times and reports only the statistics of the five (mean, median,
// deviation, variation): single runs of these benchmarks, on a machine that
// does anything else, vary more than the differences worth seeing, and the
// median is the figure to compare. Flags on the command line come after
// these defaults and win over them (--benchmark_repetitions=1 for a quick
// look).

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace qov::bench {

constexpr int kRepetitions = 5;

// Application is the Qt application the benchmarks need: the core one for
// the logic (the logger finds its file beside the program through it), a
// widget one for windows.
template <class Application = QCoreApplication>
int runBenchmarks(int argc, char **argv)
{
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(kRepetitions);
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    std::vector<char *> args{argv[0], repetitions.data(), aggregatesOnly.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    int count = int(args.size()) - 1;
    Application app(count, args.data());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace qov::bench
