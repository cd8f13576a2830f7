// The back-reference reports the installer waits for: the event search's
// report of one output and the joined reports shown before a technology
// change, on the large installation in the editors' forms.

#include "benchmain.h"
#include "backrefs/dezreferences.h"
#include "backrefs/eventsearch.h"
#include "backrefs/reports.h"
#include "core/projectdata.h"
#include "support/projectbuilder.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace qov;

namespace {

ProjectData &largeProject()
{
    static std::unique_ptr<ProjectData> data = [] {
        auto d = std::make_unique<ProjectData>();
        test::buildProject(*d, test::ProjectShape::largeEditor(), 7);
        return d;
    }();
    return *data;
}

// The REG output most sources act on.
std::int16_t mostReferencedOutput(const ProjectData &pd)
{
    int best = 0, bestCount = -1;
    for (int o = 0; o < model::RegOutputs; ++o) {
        int count = 0;
        for (const ActionMatrix *m : {&pd.array_matrix_Tasten_Switch, &pd.array_matrix_Wetter_Switch,
                                      &pd.array_matrix_Schaltuhren_Switch, &pd.array_matrix_Timer_Switch,
                                      &pd.array_matrix_Template_Switch, &pd.array_matrix_WebCam_Switch,
                                      &pd.array_matrix_Logic_Switch})
            for (int s = 0; s < m->sources(); ++s)
                count += m->cell(s, o, 0) != 0;
        if (count > bestCount) {
            best = o;
            bestCount = count;
        }
    }
    return std::int16_t(best);
}

void BM_SwitchOutputReport(benchmark::State &state)
{
    const ProjectData &pd = largeProject();
    const std::int16_t output = mostReferencedOutput(pd);
    qsizetype lines = 0;
    for (auto _ : state) {
        const QString report = backrefs::listSwitchOutputReferences(pd, output);
        lines = report.count(QStringLiteral("\r\n"));
        benchmark::DoNotOptimize(report);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_SwitchOutputReport)->Unit(benchmark::kMicrosecond);

void BM_DimmerOutputReport(benchmark::State &state)
{
    const ProjectData &pd = largeProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(backrefs::listDimmerOutputReferences(pd, 37));
}
BENCHMARK(BM_DimmerOutputReport)->Unit(benchmark::kMicrosecond);

// The eight outputs of one module, as the setup window shows them before
// its technology changes.
void BM_JoinedModuleReports(benchmark::State &state)
{
    const ProjectData &pd = largeProject();
    const int module = mostReferencedOutput(pd) / 8;
    QList<std::int16_t> outputs;
    for (int ch = 0; ch < 8; ++ch)
        outputs << std::int16_t(module * 8 + ch);
    for (auto _ : state)
        benchmark::DoNotOptimize(backrefs::joinedSwitchOutputReferences(pd, outputs));
}
BENCHMARK(BM_JoinedModuleReports)->Unit(benchmark::kMicrosecond);

// The fine lists the event search fills when a kind is chosen.
void BM_FineList(benchmark::State &state)
{
    const ProjectData &pd = largeProject();
    const int kind = int(state.range(0));
    qsizetype entries = 0;
    for (auto _ : state) {
        const QList<backrefs::FineEntry> list = backrefs::fineEntries(pd, kind);
        entries = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_FineList)->Arg(backrefs::targetkind::SwitchOutputs)->Arg(backrefs::targetkind::DezOutputs)
    ->Unit(benchmark::kMicrosecond);

// The report of the decentral output built into a push button that most
// sources act on.
void BM_DezOutputShow(benchmark::State &state)
{
    ProjectData &pd = largeProject();
    int best = 0, bestCount = -1;
    for (int o = 0; o < model::DezOutputs; ++o) {
        int count = 0;
        for (int s = 0; s < model::InputIds; ++s)
            count += pd.array_matrix_Tasten_TASwitch.cell(s, o, 0) != 0;
        if (count > bestCount) {
            best = o;
            bestCount = count;
        }
    }
    const QString show = QStringLiteral("Show"), letter = QStringLiteral("i");
    for (auto _ : state)
        benchmark::DoNotOptimize(backrefs::backrefSchaltaktorDEZ(pd, std::int16_t(best), 0, show, letter));
}
BENCHMARK(BM_DezOutputShow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runBenchmarks(argc, argv); }
