// The input window on the large installation: opening it (target 100 ms),
// rebuilding its tree (20 ms) and selecting a combination with its key
// panel (20 ms).

#include "core/areacodes.h"
#include "core/datastore.h"
#include "core/projectdata.h"
#include "inputs/areatree.h"
#include "inputs/ui/einmask8.h"
#include "support/projectbuilder.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace qov;

namespace {

struct Large {
    std::unique_ptr<ProjectData> pd = std::make_unique<ProjectData>();
    CDataStore store;
    Large()
    {
        test::buildProject(*pd, test::ProjectShape::largeEditor(), 19);
        store.SetRootArea(GetAreasFromOldArrays(*pd));
    }
};

void BM_OpenInputWindow(benchmark::State &state)
{
    Large large;
    for (auto _ : state) {
        inputs::ui::Einmask8 window(*large.pd, large.store);
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_OpenInputWindow)->Unit(benchmark::kMillisecond);

void BM_RebuildTree(benchmark::State &state)
{
    Large large;
    inputs::ui::Einmask8 window(*large.pd, large.store);
    for (auto _ : state)
        window.RebuildBuildingTree();
}
BENCHMARK(BM_RebuildTree)->Unit(benchmark::kMillisecond);

void BM_SelectCombination(benchmark::State &state)
{
    Large large;
    inputs::ui::Einmask8 window(*large.pd, large.store);
    const int count = std::max(1, inputs::CountCodesInUse(*large.pd));
    int c = 0;
    for (auto _ : state) {
        window.SelectCombination(c);
        c = (c + 1) % count;
    }
}
BENCHMARK(BM_SelectCombination)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
