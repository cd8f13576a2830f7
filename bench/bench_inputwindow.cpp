// The input window on the large installation: opening it up to its first
// paint (target 100 ms),
// rebuilding its tree (20 ms) and selecting a combination with its key
// panel (20 ms); opening the address dialog (100 ms), readdressing and
// copy-pasting a device of six addresses (10 ms each).

#include "core/areacodes.h"
#include "core/datastore.h"
#include "core/projectdata.h"
#include "inputs/areatree.h"
#include "inputs/slots/addressselection.h"
#include "inputs/slots/deviceclipboard.h"
#include "inputs/ui/dialog_kombination.h"
#include "inputs/ui/einmask8.h"
#include "support/projectbuilder.h"
#include "windowbenchmain.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace qov;

namespace {

struct Large {
    std::unique_ptr<ProjectData> pd = std::make_unique<ProjectData>();
    CDataStore store;
    Large()
    {
        test::buildProject(*pd, test::ProjectShape::largeEditor(), 19);
        store.SetRootArea(GetAreasFromOldArrays(*pd));
    }
};

void BM_OpenInputWindow(benchmark::State &state)
{
    Large large;
    bench::timeWindowOpening(state, [&] { return std::make_unique<inputs::ui::Einmask8>(*large.pd, large.store); });
}
BENCHMARK(BM_OpenInputWindow)->Unit(benchmark::kMillisecond);

// In the shown window, up to the paint of the new tree.
void BM_RebuildTree(benchmark::State &state)
{
    Large large;
    inputs::ui::Einmask8 window(*large.pd, large.store);
    bench::timeActionUntilPainted(
        state, window, [&] { window.RebuildBuildingTree(); }, [] { return true; });
}
BENCHMARK(BM_RebuildTree)->Unit(benchmark::kMillisecond);

// In the shown window, up to the paint of the next combination with its
// key panel, one after the other.
void BM_SelectCombination(benchmark::State &state)
{
    Large large;
    inputs::ui::Einmask8 window(*large.pd, large.store);
    const int count = std::max(1, inputs::CountCodesInUse(*large.pd));
    int c = 0;
    bench::timeActionUntilPainted(
        state, window,
        [&] {
            c = (c + 1) % count;
            window.SelectCombination(c);
        },
        [] { return true; });
}
BENCHMARK(BM_SelectCombination)->Unit(benchmark::kMillisecond);

void BM_OpenAddressDialog(benchmark::State &state)
{
    Large large;
    large.pd->AddressDialogOldAddress = QStringLiteral("10");
    large.pd->AddressDialogCount = QStringLiteral("2");
    bench::timeWindowOpening(state, [&] { return std::make_unique<inputs::ui::Dialog_Kombination>(*large.pd); });
}
BENCHMARK(BM_OpenAddressDialog)->Unit(benchmark::kMillisecond);

// A device of six addresses (24 input ids) in slot 0 of the last
// combination, made a "Diverse" one.
void putSixAddressDevice(ProjectData &pd, const QString &address)
{
    constexpr int c = 255;
    pd.array_KombiArt[c] = 16;
    for (int s = 0; s < 16; ++s)
        pd.array_TasterTyp[c * 16 + s] = 80;
    pd.array_TasterTyp[c * 16] = 94;
    pd.array_TasterAdresse[c * 16] = address;
    pd.array_AnzahlAdresse[c * 16] = QStringLiteral("6");
    pd.CurrentCombination = c;
    pd.CurrentSlot = 0;
}

void BM_ReaddressSixAddressDevice(benchmark::State &state)
{
    Large large;
    ProjectData &pd = *large.pd;
    putSixAddressDevice(pd, QStringLiteral("200"));
    QString other = QStringLiteral("230");
    for (auto _ : state) {
        inputs::PrepareReaddressing(pd);
        pd.AddressDialogNewAddress = other;
        inputs::ApplyReaddressing(pd);
        other = pd.AddressDialogOldAddress;
    }
}
BENCHMARK(BM_ReaddressSixAddressDevice)->Unit(benchmark::kMillisecond);

void BM_CopyPasteSixAddressDevice(benchmark::State &state)
{
    Large large;
    ProjectData &pd = *large.pd;
    putSixAddressDevice(pd, QStringLiteral("200"));
    for (auto _ : state) {
        pd.CurrentSlot = 0;
        inputs::DeviceClipboard clipboard;
        inputs::CutOrCopyDevice(pd, clipboard, inputs::DeviceClipboard::Copy);
        pd.CurrentSlot = 5;
        inputs::PasteDevice(pd, clipboard, [](ProjectData &) { return QStringLiteral("230"); });
        state.PauseTiming();
        pd.array_TasterTyp[255 * 16 + 5] = 80;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyPasteSixAddressDevice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return qov::bench::runWindowBenchmarks(argc, argv);
}
