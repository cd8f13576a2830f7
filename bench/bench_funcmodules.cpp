// How long the installer waits for a module change in the function-module
// window on a large installation: the shown module is stored, the four
// input lists are refilled (one shared entry list, the device slots related
// to the input addresses in one pass) and the next module is shown with
// its seven captions. Should stay within 100 ms; opening the window too.

#include "climate/ui/funktionsmodule.h"
#include "core/projectdata.h"
#include "largeinstallation.h"
#include "support/projectbuilder.h"
#include "windowbenchmain.h"

#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {

qov::ProjectData &largeInstallation()
{
    return qov::bench::largeInstallation(qov::test::ProjectShape::largeEditor(), 11);
}

void BM_OpenFunktionsmodule(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::climate::ui::Funktionsmodule>(d); });
}
BENCHMARK(BM_OpenFunktionsmodule)->Unit(benchmark::kMillisecond);

// In the shown window, up to the paint of the next module, alternately
// the second and the third.
void BM_FunctionModuleChange(benchmark::State &state)
{
    qov::ProjectData &d = largeInstallation();
    qov::climate::ui::Funktionsmodule window(d);
    auto *list = window.findChild<QListWidget *>(QStringLiteral("List1"));
    int row = 0;
    qov::bench::timeActionUntilPainted(
        state, window,
        [&] {
            row = row == 1 ? 2 : 1;
            list->setCurrentRow(row);
            benchmark::DoNotOptimize(window.currentModule());
        },
        [] { return true; });
}
BENCHMARK(BM_FunctionModuleChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runWindowBenchmarks(argc, argv); }
