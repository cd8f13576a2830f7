// What installers wait for when they save or open a large installation,
// each measured beside its floor in the same run: saving against writing
// the same bytes, opening against the floor of opening any version
// (openfloor.h: reading the bytes and finding the line ends), with the
// model reset before every open reported beside the opening; and the
// refusal of a file with no header, whose time must not grow with the
// file's size.

#include "benchmain.h"
#include "largeprojectfile.h"
#include "openfloor.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "platform/ansi.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectfile.h"

#include <QFile>
#include <QTemporaryDir>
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

// Files with no CR LF anywhere, of text or of NUL bytes, 1 and 64 MiB
// large, written on first use.
struct NoHeaderFiles {
    QTemporaryDir dir;

    QString path(int mebibytes, bool zeros)
    {
        const QString name = dir.filePath(QStringLiteral("%1_%2.qovnet").arg(mebibytes).arg(zeros ? "nul" : "text"));
        if (!QFile::exists(name)) {
            QFile f(name);
            const QByteArray block(1 << 20, zeros ? '\0' : 'x');
            if (!f.open(QIODevice::WriteOnly))
                qFatal("the file without a header could not be written");
            for (int i = 0; i < mebibytes; ++i)
                f.write(block);
        }
        return name;
    }
};

// The open up to its box (the quiet prompt service answers it): the header
// read on a file that has none, with the open project kept.
void BM_OpenRefusesFileWithoutHeader(benchmark::State &state)
{
    static NoHeaderFiles files;
    const QString path = files.path(int(state.range(0)), state.range(1) != 0);
    qov::ProjectData pd;
    qov::ResetProjectData(pd);
    bool refused = true;
    for (auto _ : state) {
        pd.PreviousProjectPath = QStringLiteral("haus");
        pd.ProjectPath = path;
        refused = qov::open_file(pd) == qov::OpenResult::NotAProjectFile && refused;
    }
    if (!refused)
        state.SkipWithError("the file was not refused as no project file");
    state.counters["file_bytes"] = double(state.range(0) << 20);
}
BENCHMARK(BM_OpenRefusesFileWithoutHeader)
    ->ArgNames({"mib", "nul"})
    ->Args({1, 0})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runBenchmarks(argc, argv); }
