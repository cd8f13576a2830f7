// What the installer waits for in the action editor of a large
// installation: copying a dense key row out and back, opening the window
// up to its first paint,
// each tab change, and the thermostat check of OK over every signal.

#include "actions/ui/actmask_universal.h"
#include "actions/workingcopy.h"
#include "core/projectdata.h"
#include "support/projectbuilder.h"
#include "windowbenchmain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qov;
using namespace qov::actions;

struct Fixture {
    std::unique_ptr<ProjectData> pd = std::make_unique<ProjectData>();

    Fixture()
    {
        test::buildProject(*pd, test::ProjectShape::large(), 1);
        // Key 0 acts on every REG and DEZ output and every dimmer channel.
        for (int o = 0; o < model::RegOutputs; ++o)
            pd->array_matrix_Tasten_Switch.at(0, o, 0) = 2;
        for (int d = 0; d < model::DezOutputs; ++d)
            pd->array_matrix_Tasten_TASwitch.at(0, d, 0) = 1;
        for (int c = 0; c < model::DimmerChannels; ++c)
            pd->array_matrix_Tasten_Dimmer.at(0, c, 2) = 500;
        pd->EventSourceKind = QStringLiteral("tasten");
        pd->CurrentInputId = 0;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_LoadStoreDenseKeyRow(benchmark::State &state)
{
    Fixture &f = fixture();
    auto copy = std::make_unique<WorkingCopy>();
    for (auto _ : state) {
        LoadWorkingCopy(*f.pd, SourceKind::Keys, 0, *copy);
        StoreWorkingCopy(*f.pd, SourceKind::Keys, 0, *copy);
    }
}
BENCHMARK(BM_LoadStoreDenseKeyRow)->Unit(benchmark::kMillisecond);

void BM_OpenEditor(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::timeWindowOpening(state, [&] {
        auto window = std::make_unique<actions::ui::Actmask_universal>(*f.pd);
        benchmark::DoNotOptimize(window->load());
        return window;
    });
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

// One tab change in the shown window, up to the paint of the new tab: to
// the tab of the argument, from the first tab (to the first, from the
// second).
void BM_TabChange(benchmark::State &state)
{
    Fixture &f = fixture();
    actions::ui::Actmask_universal window(*f.pd);
    window.load();
    const Family family = tabOrder[std::size_t(state.range(0))];
    const Family from = family == tabOrder[0] ? tabOrder[1] : tabOrder[0];
    window.selectFamily(from);
    bench::timeActionUntilPainted(
        state, window, [&] { window.selectFamily(family); },
        [&] {
            window.selectFamily(from);
            return true;
        });
}
BENCHMARK(BM_TabChange)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_ThermostatCheck(benchmark::State &state)
{
    Fixture &f = fixture();
    auto copy = std::make_unique<WorkingCopy>();
    LoadWorkingCopy(*f.pd, SourceKind::Thermo, 0, *copy);
    for (auto &cell : copy->SwitchRowEdit)
        cell.value = 0;  // nothing to find: every column and output is looked at
    for (auto _ : state)
        benchmark::DoNotOptimize(thermoConflictColumn(*f.pd, 0, *copy));
}
BENCHMARK(BM_ThermostatCheck)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return qov::bench::runOffscreenBenchmarks(argc, argv);
}
