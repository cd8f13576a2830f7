// The reset the installer waits for at start-up, for a new project and
// before every open, against a plain zero-fill of the same matrix bytes;
// and the memory one reset model keeps resident.

#include "benchmain.h"
#include "core/projectreset.h"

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

void BM_ResetProjectData(benchmark::State &state)
{
    auto data = std::make_unique<ProjectData>();
    ResetProjectData(*data);
    for (auto _ : state) {
        ResetProjectData(*data);
        benchmark::DoNotOptimize(data->array_matrix_Tasten_Switch.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResetProjectData)->Unit(benchmark::kMillisecond);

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
