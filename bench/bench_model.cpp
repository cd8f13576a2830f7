// The reset the installer waits for at start-up, for a new project and
// before every open, against a plain zero-fill of the same matrix bytes;
// and the memory one reset model keeps resident.

#include "benchmain.h"
#include "largeprojectfile.h"
#include "core/projectreset.h"
#include "projectfile/projectfile.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

using namespace qov;

namespace {

// Resident set size of this process in KiB, from /proc/self/status.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double g_modelResidentMiB = -1;
double g_matrixMiB = 0;

void measureResidentModel()
{
    const long before = residentKiB();
    auto data = std::make_unique<ProjectData>();
    ResetProjectData(*data);
    const long after = residentKiB();
    g_modelResidentMiB = double(after - before) / 1024.0;
    std::size_t bytes = 0;
    for (ActionMatrix *m : data->allMatrices())
        bytes += m->byteCount();
    g_matrixMiB = double(bytes) / (1024.0 * 1024.0);
}

const bench::LargeProjectFile &largeProjectFile()
{
    static const bench::LargeProjectFile file;
    return file;
}

// The reset of a model that holds nothing (loaded:0), as at start-up, and
// the reset that frees a loaded project (loaded:1), as for a new project
// and before every open: the large installation is opened from its file
// before each reset, untimed.
void BM_ResetProjectData(benchmark::State &state)
{
    const bool loaded = state.range(0) == 1;
    const bench::LargeProjectFile *file = loaded ? &largeProjectFile() : nullptr;
    auto data = std::make_unique<ProjectData>();
    ResetProjectData(*data);
    for (auto _ : state) {
        if (loaded) {
            state.PauseTiming();
            file->prepareOpen(*data);
            const bool opened = open_14_00(*data) == OpenOutcome::Loaded;
            state.ResumeTiming();
            if (!opened) {
                state.SkipWithError("the large installation did not open");
                break;
            }
        }
        ResetProjectData(*data);
        benchmark::DoNotOptimize(data->array_matrix_Tasten_Switch.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResetProjectData)->ArgName("loaded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ZeroFillMatrixBytes(benchmark::State &state)
{
    auto data = std::make_unique<ProjectData>();
    ResetProjectData(*data);
    const auto matrices = data->allMatrices();
    for (auto _ : state) {
        for (ActionMatrix *m : matrices)
            std::memset(m->data(), 0, m->byteCount());
        benchmark::DoNotOptimize(data->array_matrix_Tasten_Switch.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ZeroFillMatrixBytes)->Unit(benchmark::kMillisecond);

// Publishes the resident memory measured before any benchmark ran.
void BM_ResidentMemoryOfResetModel(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_modelResidentMiB);
    state.counters["model_rss_MiB"] = g_modelResidentMiB;
    state.counters["matrix_MiB"] = g_matrixMiB;
}
BENCHMARK(BM_ResidentMemoryOfResetModel)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    measureResidentModel();
    return qov::bench::runBenchmarks(argc, argv);
}
