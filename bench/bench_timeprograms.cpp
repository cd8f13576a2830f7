// How long the installer waits in the time programs on a large
// installation: opening the clock window, switching its page, opening the
// clock sequencer; opening the timer manager, its tab change and the refresh
// after the action editor; the switching-time dialog opening with its first
// day view and one slider step with its redraw; the sun info window opening
// and listing a year. Each should stay within 100 ms.

#include "core/projectdata.h"
#include "support/projectbuilder.h"
#include "timeprograms/ui/setup_uhr_2.h"
#include "timeprograms/ui/timer_trepp.h"
#include "timeprograms/ui/uhr.h"
#include "timeprograms/ui/uhr_astro.h"
#include "timeprograms/ui/uhr_astro_rechner.h"
#include "windowbenchmain.h"

#include <QSlider>
#include <QTabBar>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSunsetEntry = 200;

qov::ProjectData &largeInstallation()
{
    static qov::ProjectData *data = [] {
        auto *d = new qov::ProjectData;
        qov::test::buildProject(*d, qov::test::ProjectShape::largeEditor(), 11);
        // A sunset entry with everything the day view draws.
        d->array_ClockEntryAstroMode[kSunsetEntry] = 5;
        d->array_ClockEntryOffsetKind[kSunsetEntry] = 2;
        d->array_ClockEntryOffset[kSunsetEntry] = QStringLiteral("01.00.00");
        d->array_ClockEntryEarliest[kSunsetEntry] = QStringLiteral("17.00.00");
        d->array_ClockEntryLatest[kSunsetEntry] = QStringLiteral("22.00.00");
        d->array_ClockEntryRandomEarlier[kSunsetEntry] = QStringLiteral("00.15.00");
        d->array_ClockEntryRandomLater[kSunsetEntry] = QStringLiteral("00.15.00");
        d->CurrentClockEntry = kSunsetEntry;
        d->ClockTimeText = QStringLiteral("Untergang + Zufall");
        d->ActionEditorCaption = QStringLiteral("Aussenlicht");
        return d;
    }();
    return *data;
}

void BM_UhrOpen(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::timeprograms::ui::Uhr>(d); });
}
BENCHMARK(BM_UhrOpen)->Unit(benchmark::kMillisecond);

// One page switch in the shown window, up to the paint of the new page:
// from S1 Monday to S2 Monday (argument 1), to S3 (argument 2) or to S1
// Tuesday (argument 0, the day tabs).
void BM_UhrPageSwitch(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::timeprograms::ui::Uhr window(d);
    auto *clocks = window.findChild<QTabBar *>(QStringLiteral("TabStrip1"));
    auto *days = window.findChild<QTabBar *>(QStringLiteral("TabStrip2"));
    const int target = int(state.range(0));
    qov::bench::timeActionUntilPainted(
        state, window,
        [&] {
            if (target == 0)
                days->setCurrentIndex(1);
            else
                clocks->setCurrentIndex(target);
        },
        [&] {
            clocks->setCurrentIndex(0);
            days->setCurrentIndex(0);
            return clocks->currentIndex() == 0 && days->currentIndex() == 0;
        });
}
BENCHMARK(BM_UhrPageSwitch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SetupUhr2Open(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::timeprograms::ui::Setup_Uhr_2>(d); });
}
BENCHMARK(BM_SetupUhr2Open)->Unit(benchmark::kMillisecond);

void BM_TimerTreppOpen(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::timeprograms::ui::Timer_trepp>(d); });
}
BENCHMARK(BM_TimerTreppOpen)->Unit(benchmark::kMillisecond);

// In the shown window, up to the paint of the next of its four pages.
void BM_TimerTreppTabChange(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::timeprograms::ui::Timer_trepp window(d);
    auto *tabs = window.findChild<QTabBar *>(QStringLiteral("TabStrip1"));
    int page = 0;
    qov::bench::timeActionUntilPainted(
        state, window,
        [&] {
            page = (page + 1) % 4;
            tabs->setCurrentIndex(page);
        },
        [] { return true; });
}
BENCHMARK(BM_TimerTreppTabChange)->Unit(benchmark::kMillisecond);

// What follows the action editor: the summaries of the page's 80
// functions, up to the paint of the shown window, which the closing editor
// uncovers.
void BM_TimerTreppRefresh(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::timeprograms::ui::Timer_trepp window(d);
    qov::bench::timeActionUntilPainted(
        state, window,
        [&] {
            window.RefreshTimerPage();
            window.update();
        },
        [] { return true; });
}
BENCHMARK(BM_TimerTreppRefresh)->Unit(benchmark::kMillisecond);

void BM_UhrAstroOpen(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::timeprograms::ui::Uhr_Astro>(d); });
}
BENCHMARK(BM_UhrAstroOpen)->Unit(benchmark::kMillisecond);

void BM_UhrAstroSliderStep(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::timeprograms::ui::Uhr_Astro window(d);
    if (!qov::bench::showBeforeTiming(window)) {
        state.SkipWithError("the window did not paint");
        return;
    }
    auto *slider = window.findChild<QSlider *>(QStringLiteral("Slider1"));
    for (auto _ : state) {
        slider->setValue(slider->value() % 366 + 1);
        window.repaint();
    }
}
BENCHMARK(BM_UhrAstroSliderStep)->Unit(benchmark::kMillisecond);

void BM_SunInfoOpen(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state,
                                  [&] { return std::make_unique<qov::timeprograms::ui::Uhr_Astro_Rechner>(d); });
}
BENCHMARK(BM_SunInfoOpen)->Unit(benchmark::kMillisecond);

// "&Zeiten auflisten" in the open window, shown.
void BM_SunInfoYearList(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::timeprograms::ui::Uhr_Astro_Rechner window(d);
    if (!qov::bench::showBeforeTiming(window)) {
        state.SkipWithError("the window did not paint");
        return;
    }
    for (auto _ : state) {
        window.listYear();
        window.repaint();
    }
}
BENCHMARK(BM_SunInfoYearList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runWindowBenchmarks(argc, argv); }
