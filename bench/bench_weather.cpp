// How long the installer waits for the weather windows on a large
// installation: opening the weather editor (its enabling-output lists relate
// the 4096 device slots to the 256 input addresses in one pass), refilling
// those lists after the action editor, and opening the weather display.
// Each should stay within 100 ms.

#include "core/projectdata.h"
#include "largeinstallation.h"
#include "support/projectbuilder.h"
#include "weather/ui/wetterdisplay.h"
#include "weather/ui/wetterlogik.h"
#include "weather/weatherfunctions.h"
#include "windowbenchmain.h"

#include <benchmark/benchmark.h>

namespace {

qov::ProjectData &largeInstallation()
{
    return qov::bench::largeInstallation(qov::test::ProjectShape::largeEditor(), 11);
}

void BM_OpenWetterlogik(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::weather::ui::Wetterlogik>(d); });
}
BENCHMARK(BM_OpenWetterlogik)->Unit(benchmark::kMillisecond);

// After the action editor, up to the paint of the shown window, which the
// closing editor uncovers.
void BM_RefillEnableOutputs(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::weather::ui::Wetterlogik window(d);
    qov::bench::timeActionUntilPainted(
        state, window,
        [&] {
            window.FillEnableOutputCombos();
            window.update();
        },
        [] { return true; });
    state.counters["entries"] = double(qov::weather::enableOutputEntries(d).size());
}
BENCHMARK(BM_RefillEnableOutputs)->Unit(benchmark::kMillisecond);

void BM_OpenWetterdisplay(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::weather::ui::Wetterdisplay>(d); });
}
BENCHMARK(BM_OpenWetterdisplay)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runWindowBenchmarks(argc, argv); }
