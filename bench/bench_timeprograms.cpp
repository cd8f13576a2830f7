// How long the installer waits in the time programs on a large
// installation: the switching-time dialog opening with its first day view
// and one slider step with its redraw, and the sun info window opening and
// listing a year. Each should stay within 100 ms.

#include "core/projectdata.h"
#include "support/projectbuilder.h"
#include "timeprograms/ui/uhr_astro.h"
#include "timeprograms/ui/uhr_astro_rechner.h"
#include "windowbenchmain.h"

#include <QCoreApplication>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSunsetEntry = 200;

qov::ProjectData &largeEditor()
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

void BM_UhrAstroOpen(benchmark::State &state)
{
    qov::ProjectData &d = largeEditor();
    for (auto _ : state) {
        qov::timeprograms::ui::Uhr_Astro window(d);
        window.show();
        QCoreApplication::processEvents();  // the first day view
        benchmark::DoNotOptimize(window.redraws());
    }
}
BENCHMARK(BM_UhrAstroOpen)->Unit(benchmark::kMillisecond);

void BM_UhrAstroSliderStep(benchmark::State &state)
{
    qov::ProjectData &d = largeEditor();
    qov::timeprograms::ui::Uhr_Astro window(d);
    window.show();
    QCoreApplication::processEvents();
    auto *slider = window.findChild<QSlider *>(QStringLiteral("Slider1"));
    for (auto _ : state) {
        slider->setValue(slider->value() % 366 + 1);
        window.repaint();
    }
}
BENCHMARK(BM_UhrAstroSliderStep)->Unit(benchmark::kMillisecond);

void BM_SunInfoOpen(benchmark::State &state)
{
    qov::ProjectData &d = largeEditor();
    for (auto _ : state) {
        qov::timeprograms::ui::Uhr_Astro_Rechner window(d);
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SunInfoOpen)->Unit(benchmark::kMillisecond);

// "&Zeiten auflisten" in the open window, shown.
void BM_SunInfoYearList(benchmark::State &state)
{
    qov::ProjectData &d = largeEditor();
    qov::timeprograms::ui::Uhr_Astro_Rechner window(d);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.listYear();
        window.repaint();
    }
}
BENCHMARK(BM_SunInfoYearList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return qov::bench::runOffscreenBenchmarks(argc, argv);
}
