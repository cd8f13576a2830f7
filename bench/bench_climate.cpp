// How long the installer waits for the room-climate windows on a large
// installation. The thermostat window: opening it on all sets (its seven
// input lists share one pass over the outputs and slots) and a click in
// its list of thermostats, which stores the shown set and shows another.
// Each should stay within 100 ms.

#include "climate/ui/thermologik.h"
#include "core/projectdata.h"
#include "largeinstallation.h"
#include "support/projectbuilder.h"
#include "windowbenchmain.h"

#include <benchmark/benchmark.h>

namespace {

qov::ProjectData &largeInstallation()
{
    return qov::bench::largeInstallation(qov::test::ProjectShape::largeEditor(), 51);
}

void BM_OpenThermologik(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state, [&] {
        d.CurrentThermostat = 0;
        d.ThermoOpenMode = 1;
        return std::make_unique<qov::climate::ui::Thermologik>(d);
    });
}
BENCHMARK(BM_OpenThermologik)->Unit(benchmark::kMillisecond);

void BM_ThermologikListClick(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    d.ThermoOpenMode = 1;
    // Between two sets in use, which list every device slot as a second
    // sensor.
    QList<int> used;
    for (int t = 0; t < qov::model::Thermostats && used.size() < 2; ++t)
        if (d.array_ThermoUsed[t] == QLatin1String("1"))
            used << t;
    if (used.size() < 2) {
        state.SkipWithError("fewer than two thermostats in use");
        return;
    }
    d.CurrentThermostat = std::int16_t(used[0]);
    qov::climate::ui::Thermologik window(d);
    int next = 1;
    // In the shown window, up to the paint of the other set.
    qov::bench::timeActionUntilPainted(
        state, window,
        [&] {
            window.TreeView2_NodeClick(used[next]);
            next = 1 - next;
        },
        [] { return true; });
}
BENCHMARK(BM_ThermologikListClick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runWindowBenchmarks(argc, argv); }
