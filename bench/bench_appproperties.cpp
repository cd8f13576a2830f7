// The automatic app properties of every labelled key of a large generated
// installation, which the installer waits for behind the warning frame.
// Target: within 100 ms; it writes at most 1024 records.

#include "benchmain.h"
#include "core/projectdata.h"
#include "inputs/appproperties.h"
#include "support/projectbuilder.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

qov::ProjectData &largeProject()
{
    static std::unique_ptr<qov::ProjectData> pd = [] {
        auto d = std::make_unique<qov::ProjectData>();
        qov::test::buildProject(*d, qov::test::ProjectShape::largeEditor(), 7);
        return d;
    }();
    return *pd;
}

void BM_AutoGenerateAllAppProperties(benchmark::State &state)
{
    qov::ProjectData &pd = largeProject();
    int written = 0;
    for (auto _ : state) {
        written = qov::inputs::AutoGenerateAllAppProperties(pd);
        benchmark::DoNotOptimize(written);
    }
    state.counters["records"] = written;
}

}  // namespace

BENCHMARK(BM_AutoGenerateAllAppProperties)->Unit(benchmark::kMillisecond);
int main(int argc, char **argv) { return qov::bench::runBenchmarks(argc, argv); }
