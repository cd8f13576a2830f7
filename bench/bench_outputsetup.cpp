// How long the installer waits for the output setup window on a large
// installation: opening it up to its first paint, switching between its
// pages, showing a module, and "Bearbeiten ..." of a motor channel up to
// the paint of its frame. Each should stay within 100 ms. The push-button
// actuators of the decentral page are found in one pass over the 4096
// device slots.

#include "core/projectdata.h"
#include "outputs/decentralpage.h"
#include "outputs/modulelists.h"
#include "outputs/motorparams.h"
#include "outputs/ui/actmask_init.h"
#include "outputs/ui/motorframe.h"
#include "support/projectbuilder.h"
#include "windowbenchmain.h"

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
    qov::bench::timeWindowOpening(state, [&] {
        auto window = std::make_unique<qov::outputs::ui::Actmask_init>(d);
        benchmark::DoNotOptimize(window->load());
        return window;
    });
}
BENCHMARK(BM_OpenOutputSetup)->Unit(benchmark::kMillisecond);

// One page switch in the shown window, up to the paint of the new page;
// the argument is the tab (0 switch, 1 decentral, 2 dimmer), switched to
// from the switch page (to it, from the dimmer page).
void BM_OutputSetupPageSwitch(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::outputs::ui::Actmask_init window(d);
    window.load();
    auto *tabs = window.findChild<QTabBar *>(QStringLiteral("TabStrip1"));
    const int tab = int(state.range(0));
    const int from = tab == 0 ? 2 : 0;
    tabs->setCurrentIndex(from);
    qov::bench::timeActionUntilPainted(
        state, window, [&] { tabs->setCurrentIndex(tab); },
        [&] {
            tabs->setCurrentIndex(from);
            return tabs->currentIndex() == from;
        });
}
BENCHMARK(BM_OutputSetupPageSwitch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Showing a module of the dimmer page (argument 2) or an actuator of the
// decentral page (argument 1) after a click in the module list, up to the
// paint of the shown window; alternately the first and the second row.
void BM_OutputSetupShowModule(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::outputs::ui::Actmask_init window(d);
    window.load();
    const int tab = int(state.range(0));
    window.findChild<QTabBar *>(QStringLiteral("TabStrip1"))->setCurrentIndex(tab);
    window.ListView1_ItemClick(0);
    int row = 0;
    qov::bench::timeActionUntilPainted(
        state, window,
        [&] {
            row = row == 0 ? 1 : 0;
            window.ListView1_ItemClick(row);
        },
        [] { return true; });
}
BENCHMARK(BM_OutputSetupShowModule)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The link report of a decentral output that every input and timer acts on.
void BM_DecentralLinkReport(benchmark::State &state)
{
    static qov::ProjectData *d = [] {
        auto *data = new qov::ProjectData;
        qov::test::buildProject(*data, qov::test::ProjectShape::large(), 7);
        for (int id = 0; id < data->array_matrix_Tasten_TASwitch.sources(); ++id)
            data->array_matrix_Tasten_TASwitch.at(id, 201, 0) = 1;
        for (int t = 0; t < data->array_matrix_Timer_TASwitch.sources(); ++t)
            data->array_matrix_Timer_TASwitch.at(t, 201, 0) = 1;
        for (int k = 0; k < 2000; ++k)
            data->array_LedFeedback[k] = std::int16_t(1344 + 201);
        return data;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(qov::outputs::dezLinkReport(*d, qov::outputs::DezKind::PushButton, 100, {0, 1}));
}
BENCHMARK(BM_DecentralLinkReport)->Unit(benchmark::kMillisecond);

void BM_PushButtonActuatorAddresses(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    for (auto _ : state)
        benchmark::DoNotOptimize(qov::outputs::pushButtonActuatorAddresses(d));
}
BENCHMARK(BM_PushButtonActuatorAddresses)->Unit(benchmark::kMicrosecond);

// The lock contact lists of the motor frame: named switch outputs, the
// push-button actuators found in one pass over the device slots, dimmers.
void BM_MotorLockContactEntries(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    for (auto _ : state)
        benchmark::DoNotOptimize(qov::outputs::motorLockContactEntries(d));
}
BENCHMARK(BM_MotorLockContactEntries)->Unit(benchmark::kMillisecond);

// "Bearbeiten ..." of a motor channel in the shown window: the motor frame
// filled with the channel's record and shown over the module page, up to
// the end of the window's paint with the frame on it. Closing the frame
// again, which stores the record and shows the module page anew, is not
// timed.
void BM_OutputSetupEditMotorChannel(benchmark::State &state)
{
    static qov::ProjectData *d = [] {
        auto *data = new qov::ProjectData;
        qov::test::buildProject(*data, qov::test::ProjectShape::large(), 7);
        data->array_SwitchModuleTechnology[3] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
        qov::outputs::SetMotorDefaults(*data, qov::outputs::MotorFamily::Reg, 24, 27);
        data->PreselectedDezAddress = QStringLiteral("9999");
        data->MsaFeedbackModule = -1;
        return data;
    }();
    qov::outputs::ui::Actmask_init window(*d);
    window.load();
    d->CurrentSwitchModule = 3;
    window.ShowSwitchModule();
    qov::outputs::ui::MotorFrame &frame = window.motorEditor();
    qov::bench::timeActionUntilPainted(
        state, window, [&] { frame.Command20_Click(0); },
        [&] {
            frame.Command18_Click();
            return !frame.isOpen();
        });
}
BENCHMARK(BM_OutputSetupEditMotorChannel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return qov::bench::runOffscreenBenchmarks(argc, argv);
}
