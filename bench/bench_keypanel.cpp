// The key panel the installer waits for at every click on a slot: one
// showing of each device type, as logic and with the widget, and the
// drawing of every device picture. Targets: a showing within 10 ms, all
// pictures within 100 ms.

#include "core/projectreset.h"
#include "inputs/catalogue/devicecatalogue.h"
#include "inputs/keypanel/keypanelengine.h"
#include "inputs/ui/keypanel.h"
#include "inputs/ui/keypanelpictures.h"
#include "quietkeypanelhost.h"
#include "windowbenchmain.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace qov;
using namespace qov::inputs;

namespace {

// A device of the type in slot 0 of combination 7 at address 100, its six
// addresses' keys without actions: the marking reads every cell.
std::unique_ptr<ProjectData> projectWith(int type)
{
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    pd->CurrentCombination = 7;
    pd->array_TasterTyp[7 * 16] = std::int16_t(type);
    pd->array_TasterAdresse[7 * 16] = QStringLiteral("100");
    pd->array_AnzahlAdresse[7 * 16] = QStringLiteral("6");
    return pd;
}

void BM_ShowDeviceKeyPanel(benchmark::State &state)
{
    const auto pd = projectWith(int(state.range(0)));
    bench::QuietKeyPanelHost host;
    KeyPanelEngine panel(*pd, host);
    for (auto _ : state) {
        pd->array_AnzahlAdresse[7 * 16] = QStringLiteral("6");
        panel.ShowDeviceKeyPanel(0);
        benchmark::DoNotOptimize(panel.state().TTxt[0].bold);
    }
}
BENCHMARK(BM_ShowDeviceKeyPanel)->DenseRange(FirstDeviceType, LastDeviceType)->Unit(benchmark::kMillisecond);

void BM_ShowDeviceKeyPanelWidget(benchmark::State &state)
{
    const auto pd = projectWith(int(state.range(0)));
    bench::QuietKeyPanelHost host;
    ui::KeyPanel panel(*pd, host);
    for (auto _ : state) {
        pd->array_AnzahlAdresse[7 * 16] = QStringLiteral("6");
        panel.ShowDeviceKeyPanel(0);
        benchmark::DoNotOptimize(panel.state().TTxt[0].bold);
    }
}
BENCHMARK(BM_ShowDeviceKeyPanelWidget)->DenseRange(FirstDeviceType, LastDeviceType)->Unit(benchmark::kMillisecond);

void BM_DrawAllPictures(benchmark::State &state)
{
    for (auto _ : state) {
        for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
            benchmark::DoNotOptimize(ui::KeyPanelPictures::drawLarge(type).constBits());
            benchmark::DoNotOptimize(ui::KeyPanelPictures::drawSmall(type).constBits());
        }
        benchmark::DoNotOptimize(ui::KeyPanelPictures::drawInvertGlyph(0).constBits());
        benchmark::DoNotOptimize(ui::KeyPanelPictures::drawInvertGlyph(1).constBits());
    }
}
BENCHMARK(BM_DrawAllPictures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return qov::bench::runWindowBenchmarks(argc, argv);
}
