// The key-LED lists the installer waits for whenever the input window opens
// or the filter changes: the entries of the eight lists with the filter off
// and the selection of eight stored codes on the large installation, as
// logic and with the widgets sharing one entry model, these up to the
// window's next paint. Target: within 100 ms.

#include "core/projectdata.h"
#include "inputs/keypanel/keypanelengine.h"
#include "inputs/leds/keyleds.h"
#include "inputs/ui/keyledrows.h"
#include "inputs/ui/keypanel.h"
#include "support/projectbuilder.h"
#include "quietkeypanelhost.h"
#include "windowbenchmain.h"

#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

using namespace qov;
using namespace qov::inputs;

namespace {

ProjectData &largeProject()
{
    static std::unique_ptr<ProjectData> pd = [] {
        auto d = std::make_unique<ProjectData>();
        test::buildProject(*d, test::ProjectShape::largeEditor(), 7);
        // A device with eight LED rows whose codes lie late in the lists.
        d->CurrentCombination = 3;
        d->CurrentSlot = 0;
        d->array_TasterTyp[3 * 16] = 1;
        for (int r = 0; r < 8; ++r)
            d->array_LedFeedback[3 * 128 + r] = std::int16_t(1340 - r);
        return d;
    }();
    return *pd;
}

void BM_LedListsLogic(benchmark::State &state)
{
    ProjectData &pd = largeProject();
    bench::QuietKeyPanelHost host;
    KeyPanelEngine engine(pd, host);
    KeyLeds leds(pd, engine, engine.state());
    leds.onlyNamedEntries = false;
    for (auto _ : state) {
        leds.FillLedFeedbackLists();
        leds.ledListFilling() = 1;
        for (int r = 0; r < 8; ++r)
            leds.combo_led_Setzen(r, pd.array_LedFeedback[3 * 128 + r]);
        leds.ledListFilling() = 0;
        benchmark::DoNotOptimize(engine.state().Combo_LED[7].listIndex);
    }
    state.counters["entries"] = double(leds.entries().size());
}

void BM_LedListsWidgets(benchmark::State &state)
{
    ProjectData &pd = largeProject();
    bench::QuietKeyPanelHost host;
    QWidget window;
    auto *panel = new ui::KeyPanel(pd, host, &window);
    auto *rows = new ui::KeyLedRows(pd, *panel, &window);
    rows->leds().onlyNamedEntries = false;
    bench::timeActionUntilPainted(
        state, window,
        [&] {
            rows->FillLedFeedbackLists();
            panel->ShowDeviceKeyPanel(0);
            window.update();
        },
        [] { return true; });
    state.counters["entries"] = double(rows->leds().entries().size());
    delete rows;
}

}  // namespace

BENCHMARK(BM_LedListsLogic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedListsWidgets)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return qov::bench::runWindowBenchmarks(argc, argv);
}
