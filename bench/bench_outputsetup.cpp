// How long the installer waits for the output setup window: opening it on a
// large installation and switching between its pages. Each should stay
// within 100 ms. The push-button actuators of the decentral page are found
// in one pass over the 4096 device slots.

#include "core/projectdata.h"
#include "outputs/modulelists.h"
#include "outputs/ui/actmask_init.h"
#include "support/projectbuilder.h"

#include <QApplication>
#include <QTabBar>
#include <benchmark/benchmark.h>

namespace {

qov::ProjectData &largeInstallation()
{
    static qov::ProjectData *data = [] {
        auto *d = new qov::ProjectData;
        qov::test::buildProject(*d, qov::test::ProjectShape::large(), 7);
        // Every second slot a push button with built-in actuator, so the
        // decentral page lists many addresses.
        for (int slot = 0; slot < qov::model::DeviceSlots; slot += 2) {
            d->array_KeyGeneration[slot] = 3;
            d->array_TasterAdresse[slot] = QString::number(slot % qov::model::InputAddresses);
        }
        d->PreselectedDezAddress = QStringLiteral("9999");
        return d;
    }();
    return *data;
}

void BM_OpenOutputSetup(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    for (auto _ : state) {
        qov::outputs::ui::Actmask_init window(d);
        benchmark::DoNotOptimize(window.load());
    }
}
BENCHMARK(BM_OpenOutputSetup)->Unit(benchmark::kMillisecond);

// One page switch; the argument is the tab (0 switch, 1 decentral, 2 dimmer).
void BM_OutputSetupPageSwitch(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::outputs::ui::Actmask_init window(d);
    window.load();
    auto *tabs = window.findChild<QTabBar *>(QStringLiteral("TabStrip1"));
    const int tab = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        tabs->setCurrentIndex(tab == 0 ? 2 : 0);
        state.ResumeTiming();
        tabs->setCurrentIndex(tab);
    }
}
BENCHMARK(BM_OutputSetupPageSwitch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PushButtonActuatorAddresses(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    for (auto _ : state)
        benchmark::DoNotOptimize(qov::outputs::pushButtonActuatorAddresses(d));
}
BENCHMARK(BM_PushButtonActuatorAddresses)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
