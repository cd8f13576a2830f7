// What installers wait for when they save or open a large installation,
// each measured beside its floor in the same run: saving against writing
// the same bytes, opening against the floor of opening any version
// (openfloor.h: reading the bytes and finding the line ends), with the
// model reset before every open reported beside the opening.

#include "benchmain.h"
#include "openfloor.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "platform/ansi.h"
#include "platform/settings.h"
#include "projectfile/projectfile.h"
#include "support/projectbuilder.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<qov::platform::QSettingsStore> settings;
    std::unique_ptr<qov::ProjectData> pd = std::make_unique<qov::ProjectData>();
    QString path;
    QByteArray bytes;

    Fixture()
    {
        // The recent-files list goes to a throw-away store.
        settings = std::make_unique<qov::platform::QSettingsStore>(dir.filePath(QStringLiteral("s.ini")));
        qov::platform::setSettings(settings.get());
        qov::test::buildProject(*pd, qov::test::ProjectShape::large(), 1);
        path = dir.filePath(QStringLiteral("large.qovnet"));
        if (!qov::generate_SetupFile_2(*pd))
            qFatal("the large installation could not be built");
        qov::writeProjectFile(path, pd->ProjectFileText);
        bytes = qov::platform::toAnsi(pd->ProjectFileText) + "\r\n";
    }
    ~Fixture() { qov::platform::setSettings(nullptr); }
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
    const qsizetype dot = f.path.lastIndexOf(QLatin1Char('.'));
    qov::bench::timeReader(
        state,
        [&] {
            qov::ResetProjectData(pd);
            pd.ProjectPath = f.path.left(dot);
            pd.ProjectExtension = f.path.mid(dot);
            pd.FileVersionNumber = QString::number(qov::GetFactory().AppVersion().toInt());
            pd.WindSpeedFactor = 1.0f;
            pd.ShowLoadProgress = 2;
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
