// Opening large project files of versions 12, 11, 10 and 9.20, each beside
// the one floor of every version (openfloor.h) on the same file. The 9.20
// file has every combination in use, flags on most keys and clock entries
// and every old timer event.

#include "benchmain.h"
#include "openfloor.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "projectfile/reader_10.h"
#include "projectfile/reader_11_12.h"
#include "projectfile/reader_8_9.h"
#include "support/oldfilebuilder.h"
#include "support/oldfilebuilder8.h"
#include "support/oldfilebuilder10.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Answers the conversion question with No: the reading is measured, not
// the backup.
class AnswerNo final : public qov::platform::Prompts {
public:
    // Every question gets the same answer at once, so no run stops to wait for a click.
    qov::platform::MsgAnswer message(const qov::platform::MessageRequest &) override
    {
        return qov::platform::MsgAnswer::No;
    }
    void beep() override {}
    QString openFileName(const qov::platform::FileRequest &) override { return QString(); }
    QString saveFileName(const qov::platform::FileRequest &) override { return QString(); }
    // Progress reports are dropped, so drawing them adds nothing to the measured reading.
    void progress(const QString &, int, int) override {}
    void progressDone() override {}
};

// Holds what every benchmark here shares: the folder, the two services and the paths of the
// written files. Members are destroyed in reverse order, so the folder goes last, after the
// settings store whose file lies in it.
struct Fixture {
    QTemporaryDir dir;
    AnswerNo prompts;
    std::unique_ptr<qov::platform::QSettingsStore> settings;
    QString base12;
    QString base11;
    QString base920;

    // Both services are installed before any reader can run. The settings go to a file in the
    // temporary folder, which keeps the runs apart from the user's own settings.
    Fixture()
    {
        qov::platform::setPrompts(&prompts);
        settings = std::make_unique<qov::platform::QSettingsStore>(dir.filePath(QStringLiteral("s.ini")));
        qov::platform::setSettings(settings.get());
        // The base paths carry no extension, because openOld hands the path and ".qov" to the
        // model as two separate fields. Whoever needs the file itself appends ".qov".
        base12 = dir.filePath(QStringLiteral("large12"));
        base11 = dir.filePath(QStringLiteral("large11"));
        if (!qov::test::OldFile::large(12109).write(base12 + QStringLiteral(".qov"))
            || !qov::test::OldFile::large(11150).write(base11 + QStringLiteral(".qov")))
            qFatal("the large files could not be written");
        base920 = dir.filePath(QStringLiteral("large920"));
        if (!qov::test::OldFile8::large().write(base920 + QStringLiteral(".qov")))
            qFatal("the large file of version 9.20 could not be written");
    }
    ~Fixture()
    {
        // The destructor body runs before the members are destroyed, so the global pointers are
        // cleared while the store and the prompts they point to still exist.
        qov::platform::setSettings(nullptr);
        qov::platform::setPrompts(nullptr);
    }
};

// Built on the first call and kept until the program ends, so the files are written once however
// often the library calls a benchmark function again.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Shared body of the version benchmarks: the first lambda prepares the model for an open, the
// second runs the given reader and tells whether it loaded the file. One model serves all
// iterations, so each open has to start from a reset.
void openOld(benchmark::State &state, const QString &base, const QString &version,
             qov::OpenOutcome (*reader)(qov::ProjectData &))
{
    auto pd = std::make_unique<qov::ProjectData>();
    qov::bench::timeReader(
        state,
        [&] {
            // The reset comes first, so that it cannot undo the fields set after it.
            qov::ResetProjectData(*pd);
            pd->ProjectPath = base;
            pd->ProjectExtension = QStringLiteral(".qov");
            pd->FileVersionText = version;
            pd->FileVersionNumber = version;
            pd->WindSpeedFactor = 1.0f;
            pd->ShowLoadProgress = 2;
        },
        [&] { return reader(*pd) == qov::OpenOutcome::Loaded; });
}

void BM_OpenVersion12Large(benchmark::State &state)
{
    // The version text repeats the number the file was built with, 12109, and has to change
    // together with it and with the reader.
    openOld(state, fixture().base12, QStringLiteral("12109"), &qov::open_12_00);
}
BENCHMARK(BM_OpenVersion12Large)->Unit(benchmark::kMillisecond);

void BM_OpenVersion11Large(benchmark::State &state)
{
    openOld(state, fixture().base11, QStringLiteral("11150"), &qov::open_11_00);
}
BENCHMARK(BM_OpenVersion11Large)->Unit(benchmark::kMillisecond);

void BM_OpenVersion920Large(benchmark::State &state)
{
    openOld(state, fixture().base920, QStringLiteral("920"), &qov::open_8_00_to_9_20);
}
BENCHMARK(BM_OpenVersion920Large)->Unit(benchmark::kMillisecond);

void BM_OpenFloor12_ReadBytesFindLineEnds(benchmark::State &state)
{
    // The floor takes the full file name, unlike openOld, so the extension is appended here.
    qov::bench::openFloor(state, fixture().base12 + QStringLiteral(".qov"));
}
BENCHMARK(BM_OpenFloor12_ReadBytesFindLineEnds)->Unit(benchmark::kMillisecond);

void BM_OpenFloor11_ReadBytesFindLineEnds(benchmark::State &state)
{
    qov::bench::openFloor(state, fixture().base11 + QStringLiteral(".qov"));
}
BENCHMARK(BM_OpenFloor11_ReadBytesFindLineEnds)->Unit(benchmark::kMillisecond);

void BM_OpenFloor920_ReadBytesFindLineEnds(benchmark::State &state)
{
    qov::bench::openFloor(state, fixture().base920 + QStringLiteral(".qov"));
}
BENCHMARK(BM_OpenFloor920_ReadBytesFindLineEnds)->Unit(benchmark::kMillisecond);

// The large version-10 file (every combination in use, flags on most keys,
// clock entries and timer events, every reserve line present with
// Motor-Mk2 modules; about two million lines), written on first use.
const QString &large10()
{
    // The lambda runs only on the first call, so a run that leaves out version 10 never writes
    // this file. It calls fixture() first, which makes the folder exist before the path is formed.
    static const QString base = [] {
        const QString b = fixture().dir.filePath(QStringLiteral("large10"));
        if (!qov::test::OldFile10::large().write(b + QStringLiteral(".qov")))
            qFatal("the large version-10 file could not be written");
        return b;
    }();
    return base;
}

void BM_OpenVersion10Large(benchmark::State &state)
{
    // The arguments are evaluated before openOld starts, so writing the file on first use stays
    // outside the timing.
    openOld(state, large10(), QStringLiteral("10520"), &qov::open_10_00);
}
BENCHMARK(BM_OpenVersion10Large)->Unit(benchmark::kMillisecond);

void BM_OpenFloor10_ReadBytesFindLineEnds(benchmark::State &state)
{
    qov::bench::openFloor(state, large10() + QStringLiteral(".qov"));
}
BENCHMARK(BM_OpenFloor10_ReadBytesFindLineEnds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runBenchmarks(argc, argv); }
