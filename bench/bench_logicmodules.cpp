// How long the installer waits in the logic-module window on a large
// installation: opening it, and changing the shown module, which stores the
// old one, refills the three input lists (one pass over the outputs and the
// 4096 device slots, shared by the lists) and shows the new one. Each
// should stay within 100 ms.

#include "climate/logicmodules.h"
#include "climate/ui/logic_fenster.h"
#include "core/projectdata.h"
#include "largeinstallation.h"
#include "support/projectbuilder.h"
#include "windowbenchmain.h"

#include <benchmark/benchmark.h>

namespace {

qov::ProjectData &largeInstallation()
{
    return qov::bench::largeInstallation(qov::test::ProjectShape::largeEditor(), 52);
}

void BM_OpenLogicFenster(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::climate::ui::Logic_Fenster>(d); });
}
BENCHMARK(BM_OpenLogicFenster)->Unit(benchmark::kMillisecond);

// In the shown window, up to the paint of the next module, one after the
// other.
void BM_LogicModuleChange(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::climate::ui::Logic_Fenster window(d);
    int next = 1;
    qov::bench::timeActionUntilPainted(
        state, window,
        [&] {
            window.List1_Click(next);
            next = (next + 1) % qov::model::LogicModules;
        },
        [] { return true; });
    state.counters["entries"] = double(qov::climate::logicInputEntries(d).size());
}
BENCHMARK(BM_LogicModuleChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runWindowBenchmarks(argc, argv); }
