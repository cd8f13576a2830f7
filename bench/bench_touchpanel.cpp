// What the installer waits for around the input window, on a large
// generated installation: the touch-panel address report opening (its
// report built and shown in both text boxes, up to the window's first
// paint), beside the report built
// alone. The window should open within 100 ms.

#include "core/areacodes.h"
#include "core/datastore.h"
#include "core/projectdata.h"
#include "inputs/touchpanel.h"
#include "inputs/ui/touchpanel_referenz.h"
#include "support/projectbuilder.h"
#include "windowbenchmain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Fixture {
    std::unique_ptr<qov::ProjectData> pd = std::make_unique<qov::ProjectData>();
    qov::CDataStore store;

    Fixture()
    {
        qov::test::buildProject(*pd, qov::test::ProjectShape::large(), 1);
        store.SetRootArea(qov::GetAreasFromOldArrays(*pd));
        store.SetCombinations(qov::Open_11_00_GetCombinationsFromOldArrays(*pd, store));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenTouchpanelReferenzLarge(benchmark::State &state)
{
    Fixture &f = fixture();
    qov::bench::timeWindowOpening(state,
                                  [&] { return std::make_unique<qov::inputs::ui::Touchpanel_Referenz>(*f.pd, f.store); });
}

void BM_BuildTouchpanelReferenceLarge(benchmark::State &state)
{
    Fixture &f = fixture();
    qsizetype characters = 0;
    for (auto _ : state) {
        const qov::inputs::TouchpanelReference report = qov::inputs::BuildTouchpanelReference(*f.pd, f.store);
        characters = report.inputs.size() + report.outputs.size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["characters"] = double(characters);
}

}  // namespace

BENCHMARK(BM_OpenTouchpanelReferenzLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTouchpanelReferenceLarge)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return qov::bench::runWindowBenchmarks(argc, argv);
}
