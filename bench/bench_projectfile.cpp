// What installers wait for when they save or open a large installation,
// each measured beside its floor in the same run: saving against writing
// the same bytes, opening against the floor of opening any version
// (openfloor.h: reading the bytes and finding the line ends), with the
// model reset before every open reported beside the opening.

#include "benchmain.h"
#include "largeprojectfile.h"
#include "openfloor.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "platform/ansi.h"
#include "projectfile/projectfile.h"

#include <benchmark/benchmark.h>

namespace {

struct Fixture : qov::bench::LargeProjectFile {
    QByteArray bytes = qov::platform::toAnsi(pd->ProjectFileText) + "\r\n";
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_SaveLarge(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        qov::generate_SetupFile_2(*f.pd);
        qov::writeProjectFile(f.path, f.pd->ProjectFileText);
    }
    state.counters["file_bytes"] = double(f.bytes.size());
}
BENCHMARK(BM_SaveLarge)->Unit(benchmark::kMillisecond);

void BM_SaveFloor_WriteSameBytes(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        qov::platform::writeFileAtomic(f.path, f.bytes);
}
BENCHMARK(BM_SaveFloor_WriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_OpenLarge(benchmark::State &state)
{
    Fixture &f = fixture();
    qov::ProjectData pd;
    qov::bench::timeReader(
        state,
        [&] {
            qov::ResetProjectData(pd);
            f.prepareOpen(pd);
        },
        [&] { return qov::open_14_00(pd) == qov::OpenOutcome::Loaded; });
}
BENCHMARK(BM_OpenLarge)->Unit(benchmark::kMillisecond);

void BM_OpenFloor_ReadBytesFindLineEnds(benchmark::State &state)
{
    qov::bench::openFloor(state, fixture().path);
}
BENCHMARK(BM_OpenFloor_ReadBytesFindLineEnds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runBenchmarks(argc, argv); }
