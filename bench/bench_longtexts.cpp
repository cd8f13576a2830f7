// The editors opened on a project whose texts all stand at the longest a
// field holds (32,767 characters, what the project file's readers leave of
// a longer text): every thermostat title, function- and logic-module
// description, camera name, clock-entry and timer text and weather text.
// Each should open within the time it takes with short texts (the other
// window benchmarks), and never above a second.

#include "climate/ui/funktionsmodule.h"
#include "climate/ui/logic_fenster.h"
#include "climate/ui/thermologik.h"
#include "core/constants.h"
#include "core/projectdata.h"
#include "largeinstallation.h"
#include "support/projectbuilder.h"
#include "timeprograms/ui/timer_trepp.h"
#include "timeprograms/ui/uhr.h"
#include "weather/ui/wetterlogik.h"
#include "webapp/ui/ip_webapp_kameras.h"
#include "windowbenchmain.h"

#include <benchmark/benchmark.h>

namespace {

template <class Table>
void fillLongest(Table &table)
{
    for (int i = 0; i < int(table.size()); ++i)
        table[i] = QStringLiteral("T%1 ").arg(i) + QString(qov::kLongestText - 5, QLatin1Char('x'));
}

qov::ProjectData &longTexts()
{
    static qov::ProjectData *d = [] {
        qov::ProjectData &pd = qov::bench::largeInstallation(qov::test::ProjectShape::largeEditor(), 51);
        fillLongest(pd.array_ThermoTitle);
        fillLongest(pd.array_TemplateText);
        fillLongest(pd.array_LogicText);
        fillLongest(pd.array_CamName);
        fillLongest(pd.array_ClockEntryText);
        fillLongest(pd.array_ClockName);
        fillLongest(pd.array_TimerText);
        fillLongest(pd.array_WeatherText);
        return &pd;
    }();
    return *d;
}

// From the window's construction to its first paint.
template <class Window>
void BM_OpenWithLongTexts(benchmark::State &state)
{
    qov::ProjectData &d = longTexts();
    qov::bench::timeWindowOpening(state, [&] {
        // The thermostat window on all sets, as the menu opens it.
        d.CurrentThermostat = 0;
        d.ThermoOpenMode = 1;
        return std::make_unique<Window>(d);
    });
}
BENCHMARK_TEMPLATE(BM_OpenWithLongTexts, qov::climate::ui::Thermologik)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenWithLongTexts, qov::climate::ui::Funktionsmodule)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenWithLongTexts, qov::climate::ui::Logic_Fenster)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenWithLongTexts, qov::webapp::ui::IP_WebApp_Kameras)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenWithLongTexts, qov::timeprograms::ui::Uhr)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenWithLongTexts, qov::timeprograms::ui::Timer_trepp)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenWithLongTexts, qov::weather::ui::Wetterlogik)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runWindowBenchmarks(argc, argv); }
