// Writing and reading whole project files: round trips, the header and the
// titles, sections 1 to 24 from hand-written lines, the version gate with
// its backup copy, damaged files and the writer's failure report.

#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "platform/ansi.h"
#include "projectfile/frame.h"
#include "projectfile/projectfile.h"
#include "projectfile/recentfiles.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::projectfile;
using platform::MsgAnswer;

namespace {

// CR and LF together end a line of the file. A CR alone ends an item inside a list line, so code
// that splits the file must look for the pair.
const QByteArray kCrLf("\r\n");

// An unreadable file and an empty one both give an empty array, so a test that cares about the
// difference has to check QFile::exists as well.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Returns void because QVERIFY expands to a plain return. A failed check leaves this helper and
// marks the test as failed, but the caller runs on. The QFile closes at the end of the function,
// so the bytes are on disk before a caller opens the file.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Items of a list line as the file holds them: each followed by CR.
QByteArray items(const QList<QByteArray> &list)
{
    // The last item gets its CR too: {"a", "b"} becomes "a\rb\r". The number of CRs therefore
    // equals the number of items, which the tests use for counting, and an empty item is a single
    // CR.
    QByteArray out;
    for (const QByteArray &item : list)
        out += item + '\r';
    return out;
}

// Builds a list line of equal rows: 1024 times a row of three gives 3072 items. The row is encoded
// once and then appended, without a line end.
QByteArray repeated(int count, const QList<QByteArray> &row)
{
    QByteArray one = items(row);
    QByteArray out;
    out.reserve(one.size() * count);
    for (int i = 0; i < count; ++i)
        out += one;
    return out;
}

// A file as its CR LF lines, to put hand-written lines in place.
class FileLines {
public:
    // Splits without loss: the pieces between the CR LF pairs become lines and whatever follows
    // the last pair goes to m_tail, so join() gives back the same bytes when nothing was changed.
    // "a\r\nb\r\n" gives the lines "a" and "b" and an empty tail.
    explicit FileLines(const QByteArray &bytes)
    {
        qsizetype start = 0;
        for (;;) {
            // A list line ends with the CR of its last item and then CR LF. In "x\r\r\n" the pair
            // is found at the second CR, so the line keeps its "x\r".
            const qsizetype at = bytes.indexOf(kCrLf, start);
            if (at < 0)
                break;
            m_lines.append(bytes.mid(start, at - start));
            // Steps over both bytes of the line end; the next line starts behind the LF.
            start = at + 2;
        }
        m_tail = bytes.mid(start);
    }
    // Index of the title line of a section.
    int title(int section) const
    {
        // The lines are raw file bytes, so the title has to be converted to ANSI before it can
        // match one.
        const QByteArray line = platform::toAnsi(sectionTitleLine(section));
        // The whole line must be equal, and the first match counts. Once a test has overwritten a
        // title, that section can no longer be found.
        const int at = int(m_lines.indexOf(line));
        // Stops the program, because an index made from -1 would let the test change an unrelated
        // line and fail somewhere else.
        if (at < 0)
            qFatal("section %d not found", section);
        return at;
    }
    QByteArray &line(int section, int valueLine) { return m_lines[title(section) + valueLine]; }
    // The way to the header lines, which stand before the first section and so have no title to
    // count from.
    QList<QByteArray> &lines() { return m_lines; }
    QByteArray join() const
    {
        QByteArray out;
        for (const QByteArray &l : m_lines)
            out += l + kCrLf;
        return out + m_tail;
    }

private:
    QList<QByteArray> m_lines;
    QByteArray m_tail;
};

// Records every progress value besides answering boxes from the queue.
class ProgressRecorder final : public platform::Prompts {
public:
    // Puts itself in place of the scripted prompts for its own lifetime. The inner prompts must
    // outlive it, because the calls for boxes, beeps and file names go on to them and the
    // destructor installs them again.
    explicit ProgressRecorder(test::ScriptedPrompts &inner) : m_inner(inner) { platform::setPrompts(this); }
    ~ProgressRecorder() override { platform::setPrompts(&m_inner); }
    MsgAnswer message(const platform::MessageRequest &r) override { return m_inner.message(r); }
    void beep() override { m_inner.beep(); }
    QString openFileName(const platform::FileRequest &r) override { return m_inner.openFileName(r); }
    QString saveFileName(const platform::FileRequest &r) override { return m_inner.saveFileName(r); }
    // Keeps the value before checking the maximum, so a wrong maximum still leaves the full
    // sequence for the later comparison. The label is ignored.
    void progress(const QString &, int value, int maximum) override
    {
        values.append(value);
        QCOMPARE(maximum, kProgressMaximum);
    }
    void progressDone() override { ++done; }
    QList<int> values;
    int done = 0;

private:
    test::ScriptedPrompts &m_inner;
};

}  // namespace

// The usual path through a test is resetModel(), save() to get real file bytes, FileLines to
// change them, then openLines() or open() and a look at the model. The model lives as long as the
// test object, while prompts, settings and directory are made anew for every test function by
// init().
class tst_projectfile : public QObject {
    Q_OBJECT

public:
    // One model serves all the tests, so values of an earlier test are still in it when the next
    // one starts. A test has to begin with a reset, directly or through resetFile() or open().
    tst_projectfile() : m_pd(std::make_unique<ProjectData>()) {}

private:
    ProjectData &pd() { return *m_pd; }
    // Valid between init() and cleanup() only, since the temporary directory exists just that
    // long.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    static QString programVersion() { return GetFactory().AppVersion().toString(); }

    void resetModel(ProjectData &data)
    {
        // The reset has to come before the three assignments, and before anything a test sets
        // itself. "Namenlos" and ".qovnet" are the names of the untitled project, which later
        // checks look for after a failed opening.
        ResetProjectData(data);
        data.ProgramTitle = QStringLiteral("<<TERAVIN Setup Rondell ") + programVersion() + QStringLiteral(">>");
        data.ProjectPath = QStringLiteral("Namenlos");
        data.ProjectExtension = QStringLiteral(".qovnet");
    }

    // Saves the model under the name and returns the stored bytes.
    QByteArray save(ProjectData &data, const QString &name)
    {
        // The writer works in two steps: this call builds the text in data.ProjectFileText, and
        // writeProjectFile() puts it on disk. If either fails the result is empty, which no
        // complete project file is.
        const bool built = generate_SetupFile_2(data);
        if (!built)
            return {};
        const platform::FileResult r = writeProjectFile(path(name), data.ProjectFileText);
        if (!r.ok)
            return {};
        // Read back from disk instead of converted here, so that the comparison sees the bytes as
        // they are really stored.
        return readBytes(path(name));
    }

    // What the open dispatcher does before the reader: reset, split the
    // name, take the header values.
    OpenOutcome open(ProjectData &data, const QString &name, int showLoadProgress = 1)
    {
        // Must come first: resetModel() sets path and extension to the untitled project and would
        // wipe out the values assigned below.
        resetModel(data);
        const QString full = path(name);
        // The last dot is taken, as directory names may hold dots as well. For "p.qovnet" the path
        // ends in "p" and the extension is ".qovnet" with its dot. The name must have an
        // extension.
        const qsizetype dot = full.lastIndexOf(QLatin1Char('.'));
        data.ProjectPath = full.left(dot);
        data.ProjectExtension = full.mid(dot);
        // The first 400 bytes are enough for the few short header lines. value() gives an empty
        // string for a line that is not there, so a short file causes no index error here.
        const QStringList header = platform::splitCrLfLines(platform::fromAnsi(readBytes(full).left(400)));
        data.FileVersionText = header.value(1);
        data.EtbMarker = header.value(2);
        data.FileVersionNumber = header.value(3);
        // With the factor 1, windThresholds() can expect a threshold of "12" in the file to be
        // stored as "12".
        data.WindSpeedFactor = 1.0f;
        data.ShowLoadProgress = std::int16_t(showLoadProgress);
        return open_14_00(data);
    }

    // A saved reset project as lines, for hand-written changes.
    FileLines resetFile()
    {
        // Leaves base.qovnet in the test's directory as a side effect, and
        // sameVersionAsksNothing() opens that file. If saving fails, the result has no lines and
        // the first search for a title stops the program.
        resetModel(pd());
        return FileLines(save(pd(), QStringLiteral("base.qovnet")));
    }

    // Writes the lines as the file and opens it.
    OpenOutcome openLines(const FileLines &lines, const QString &name = QStringLiteral("hand.qovnet"))
    {
        // Replaces an earlier file of the same name, so a test can open several variants one after
        // the other. The shared model is the target.
        writeBytes(path(name), lines.join());
        return open(pd(), name);
    }

    static void setVersion(FileLines &lines, const QByteArray &text, const QByteArray &number)
    {
        lines.lines()[1] = text;
        lines.lines()[3] = number;
    }

    void fillSections01to24(ProjectData &data);
    // Also compares ProjectNotes, which fillSections01to24() leaves alone; the caller sets the
    // notes.
    void compareSections01to24(const ProjectData &a, const ProjectData &b);

    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    // Fresh settings for each test keep the list of recent files apart from the user's and from
    // other tests. Checks for "---" as the first entry depend on this.
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init();
    void cleanup();

    void resetProjectRoundTrip();
    void headerAndTitles();
    void fullProjectRoundTrip();
    void notesCoding();
    void longNotes();
    void overLongTextsAreCutAndNoted_data();
    void overLongTextsAreCutAndNoted();

    void generalValuesFromHandWrittenLines();
    void windThresholds_data();
    void windThresholds();
    void combinationsInUseOnly();
    void relayCurrentReduction();
    void motorParametersOfChannels0To3();
    void clockSectionsFromHandWrittenLines();
    void titlesAreNotCompared();

    void sameVersionAsksNothing();
    void olderVersionAsks_data();
    void olderVersionAsks();
    void backupReplacesOldCopy();
    void backupNeverOntoItself();
    void newerVersionRefused();
    void missingFile();

    void damagedFile_data();
    void damagedFile();
    void writerFailure_data();
    void writerFailure();
    void progressSteps();
};

void tst_projectfile::init()
{
    // Replaces what a failed cleanup() may have left behind, so each test starts with an empty
    // queue of answers and no boxes shown.
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_settings = std::make_unique<test::TempSettings>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Clears the forced write failure. writerFailure() sets one and would leave it set if its
    // check stopped the test before the line that clears it, and then later saves would fail too.
    testing::failWritingAt(-1);
}

void tst_projectfile::cleanup()
{
    // An answer left in the queue means that an expected box did not appear. After a failed test
    // the question makes no sense: the test stopped early, and its unused answers would only add a
    // second message.
    if (!QTest::currentTestFailed())
        QCOMPARE(m_prompts->pendingAnswers(), 0);
    // Taken down in the reverse order of init(), so the prompts are the last to go.
    m_dir.reset();
    m_settings.reset();
    m_prompts.reset();
}

// Pins the exact shape of a file saved from a reset project, then shows that reading and saving it
// again changes no byte.
void tst_projectfile::resetProjectRoundTrip()
{
    resetModel(pd());
    const QByteArray first = save(pd(), QStringLiteral("reset.qovnet"));
    QVERIFY(!first.isEmpty());

    // 260 lines and the one empty line of the store.
    QVERIFY(first.endsWith("----- End Of File -----\r\n\r\n"));
    // 260 lines and the empty one make 261 line ends. The file stops right behind the last of
    // them, so FileLines finds 261 lines and has an empty tail.
    QCOMPARE(first.count(kCrLf), 261);
    FileLines lines(first);
    QCOMPARE(lines.lines().size(), 261);
    QCOMPARE(lines.lines().last(), QByteArray());
    // A reset project: no combination in use, 512 empty tree items.
    QCOMPARE(lines.line(7, 2), QByteArray());
    // An empty item still has its CR, so 512 empty items are 512 CRs and not an empty line.
    QCOMPARE(lines.line(8, 1), QByteArray(512, '\r'));
    QCOMPARE(lines.line(17, 1), QByteArray("Dummy"));
    QCOMPARE(lines.line(3, 8), QByteArray("120"));
    // Outputs 328 to 359 carry the weather flags' names from the reset.
    QByteArray section9 = repeated(328, {"", "-2147483643", "-"});
    // The 32 named outputs follow the 328 unnamed ones, and the 664 rows added below complete 1024
    // rows of three items.
    for (int n = 0; n < 32; ++n)
        section9 += items({"Flag Wetterfunktion " + QByteArray::number(n), "-2147483643", "-"});
    // Behind the rows the same line holds 1024 single flags, one for each output. The line has
    // 3072 + 1024 = 4096 items in total.
    section9 += repeated(1024 - 360, {"", "-2147483643", "-"}) + repeated(1024, {"0"});
    QCOMPARE(lines.line(9, 1), section9);
    // One channel has 23 items, which take 156 bytes with their CRs. The 150 bytes compared
    // therefore lie within the row of channel 0, and the text after it does not matter here.
    QCOMPARE(lines.line(11, 1).left(150),
             items({"00Lamellenstore 90\xB0/0\xB0", "02m00s.000", "00m02s.000", "6", "00m00s.300", "00m00s.300",
                    "00m00s.300", "00m00s.500", "00m00s.100", "00m00s.100", "00m02s.000", "0", "1000", "00", "00",
                    "00", "00", "00", "0", "0", "0", "0", "0", "00Lamellenstore"})
                 .left(150));
    QCOMPARE(lines.line(19, 1), QByteArray(512, '\r'));
    QCOMPARE(lines.line(22, 2).count('\r'), 1280);

    QCOMPARE(open(pd(), QStringLiteral("reset.qovnet")), OpenOutcome::Loaded);
    // A value the reader lost, rounded or put in the wrong place would change the second file,
    // even where no check above names the field.
    QCOMPARE(save(pd(), QStringLiteral("again.qovnet")), first);
}

void tst_projectfile::headerAndTitles()
{
    resetModel(pd());
    pd().FileVersionText = QStringLiteral("13.050");  // kept as the project's version text
    FileLines lines(save(pd(), QStringLiteral("titles.qovnet")));
    const CAppVersion &v = GetFactory().AppVersion();
    // The header is six lines: program title, version text, marker, version number, commit hash
    // and an empty line. The version text is the project's own "13.050", while the number below it
    // is the program's.
    QCOMPARE(lines.lines().mid(0, 6),
             QList<QByteArray>({"<<TERAVIN Setup Rondell " + v.toString().toLatin1() + ">>", "13.050", "ETB",
                                QByteArray::number(v.toInt()), v.CommitHash().toLatin1(), ""}));

    // Every title line in order, byte for byte, against a hand-made list.
    const QByteArray fixture = readBytes(QStringLiteral(QOV_TEST_DATA_DIR "/projectfile/section_titles.txt"));
    // Splitting at LF alone leaves the CR on every expected line. That is why the titles collected
    // below get a CR appended before the comparison.
    const QList<QByteArray> expected = fixture.split('\n');
    QList<QByteArray> titles;
    for (const QByteArray &line : lines.lines())
        if (line.startsWith("----- ") && line.endsWith(" -----"))
            titles.append(line + '\r');
    // Checked before the loop, since titles.at(i) needs all 108 entries.
    QCOMPARE(titles.size(), 108);
    for (int i = 0; i < 108; ++i)
        QCOMPARE(titles.at(i), expected.at(i));
}

// Fills the model with values that depend on table and index, so a shifted row or a swapped column
// shows up in compareSections01to24(). The values must be ones the file can carry: what the writer
// leaves out would come back as the reset value and count as a difference.
void tst_projectfile::fillSections01to24(ProjectData &d)
{
    // Umlauts and the euro sign test the conversion to ANSI and back. The euro sign is missing in
    // Latin-1, so a plain Latin-1 conversion would be noticed.
    auto text = [](const char *tag, int i) { return QStringLiteral("%1 %2 äöüß Ä€").arg(QLatin1String(tag)).arg(i); };
    // Spreads the values over the whole signed 16-bit range. For i = 0 and salt = 1 the product is
    // 104729, the remainder by 65536 is 39193, and less 32768 that gives 6425.
    auto word = [](int i, int salt) { return std::int16_t((i * 7919 + salt * 104729) % 65536 - 32768); };
    d.MasterAddress = QStringLiteral("master.örtlich");
    d.MasterIp = QStringLiteral("10.0.0.7");
    // Above 32767, so the port would not survive in a signed 16-bit field. The run time of 100000
    // further down does the same for its field.
    d.MasterPort = 65000;
    d.ProjectId = QStringLiteral("0A1B2C3D4E5F6071");
    d.LegacyCatchUpSwitch = -3;
    // This value and the next are the two ends of the signed 16-bit range; both must be read
    // without an overflow error.
    d.LegacyCatchUpDimmer = 32767;
    d.LegacyCatchUpTimer = -32768;
    d.LegacySequencerMode = 1;
    d.LegacySequencerAtMidnight = 0;
    d.LegacySequencerAtRestart = 1;
    d.BlindRunTime = 100000;
    d.BlindTipUpTime = 90;
    d.BlindTipDownTime = 80;
    d.BlindTipPause = 250;
    d.BlindTipCount = 3;
    for (int i = 0; i < model::WeatherFunctions; ++i) {
        for (auto *t : {&d.array_WeatherActive, &d.array_WeatherText, &d.array_WeatherUpperSunEast,
                        &d.array_WeatherUpperSunSouth, &d.array_WeatherUpperSunWest, &d.array_WeatherUpperDaylight,
                        &d.array_WeatherUpperOutdoorTemp, &d.array_WeatherUpperIndoorTemp,
                        &d.array_WeatherWindDirectionText, &d.array_WeatherPrecipitationText,
                        &d.array_WeatherSpareText, &d.array_WeatherWaitFulfilled, &d.array_WeatherRepeatFulfilled,
                        &d.array_WeatherWaitNotFulfilled, &d.array_WeatherRepeatNotFulfilled,
                        &d.array_WeatherLowerSunEast, &d.array_WeatherLowerSunSouth, &d.array_WeatherLowerSunWest,
                        &d.array_WeatherLowerDaylight, &d.array_WeatherLowerOutdoorTemp,
                        &d.array_WeatherLowerIndoorTemp, &d.array_WeatherIndoorSensor})
            (*t)[i] = text(t->name(), i);
        // The wind thresholds need numeric text, because the reader converts them and refuses
        // anything else. They are therefore kept out of the list of free texts above. Function 5
        // gets "15" and "-5".
        d.array_WeatherUpperWind[i] = QString::number(i * 3);
        d.array_WeatherLowerWind[i] = QString::number(-i);
        // Starts again for each function, so a table has the same salt at every index: 1 for the
        // first in the list, 16 for the last.
        int salt = 0;
        for (auto *t : {&d.array_WeatherLink, &d.array_WeatherTestSunEast, &d.array_WeatherTestSunSouth,
                        &d.array_WeatherTestSunWest, &d.array_WeatherTestDaylight, &d.array_WeatherTestOutdoorTemp,
                        &d.array_WeatherTestIndoorTemp, &d.array_WeatherTestWind, &d.array_WeatherTestWindDirection,
                        &d.array_WeatherTestPrecipitation, &d.array_WeatherOnDataError, &d.array_WeatherSpareWord,
                        &d.array_WeatherStartMode, &d.array_WeatherEnableOutputA, &d.array_WeatherEnableOutputB,
                        &d.array_WeatherEnableLink})
            (*t)[i] = word(i, ++salt);
    }
    d.WeatherStationType = 3;
    // Every third combination in use, the others empty.
    for (int c = 0; c < model::Combinations; ++c) {
        // Code and name are set for unused combinations as well, since they are compared for all
        // of them. Combination 4 gets "a5b2c5".
        d.array_Code[c] = QStringLiteral("a%1b%2c%3").arg(c % 5 + 1).arg(c % 3 + 1).arg(c + 1);
        d.array_Kombination[c] = text("Kombi", c);
        // The writer drops the details of a combination with an empty area. If they were filled in
        // here, they would be missing after reading and the comparison would fail.
        if (c % 3 != 0)
            continue;
        d.array_EGOGText[c] = text("Etage", c);
        d.array_ZimmerText[c] = text("Zimmer", c);
        d.array_KombiNummer[c] = 1;
        d.array_KombiArt[c] = std::int16_t(c % 17);
        // Slots of all combinations share one array, 16 to a combination: combination 3 has the
        // slots 48 to 63.
        for (int s = 16 * c; s < 16 * c + 16; ++s) {
            d.array_TasterTyp[s] = std::int16_t(s % 139 + 1);
            d.array_TasterAdresse[s] = QString::number(s % 256);
            d.array_AnzahlAdresse[s] = QString::number(s % 4 + 1);
        }
        // The keys are stored the same way with 128 to a combination, so combination 3 has the
        // keys 384 to 511.
        for (int k = 128 * c; k < 128 * c + 128; ++k) {
            d.array_TasterText[k] = text("Taste", k);
            d.array_LedFeedback[k] = word(k, 1);
        }
    }
    for (int i = 0; i < model::RegOutputs; ++i) {
        d.array_SwitchOutputName[i] = text("Ausgang", i);
        // Alternates between a negative colour value and large positive ones, so both signs pass
        // through the file.
        d.array_SwitchOutputColour[i] = i % 2 ? -2147483643 : 16777215 - i;
        d.array_SwitchOutputTag[i] = text("Tag", i);
        d.array_SwitchOutputRelayEco[i] = QString::number(i % 2);
        d.array_SwitchOutputRestart[i] = std::int16_t(i % 3);
    }
    int salt = 0;
    // The file holds motor parameters for the channels 0 to 3 of each module of eight. Channels 4
    // to 7 keep the reset values here, just as they will after reading. The text names column and
    // index: the first column has "1m8" for channel 0 of module 1.
    for (auto *column : d.motorColumnsReg()) {
        ++salt;
        for (int m = 0; m < model::RegModules; ++m)
            for (int k = 0; k < 4; ++k)
                (*column)[8 * m + k] = QStringLiteral("%1m%2").arg(salt).arg(8 * m + k);
    }
    for (int m = 0; m < model::RegModules; ++m) {
        // The leading blank and the double blank in the middle must come back, so neither writer
        // nor reader may trim the text.
        d.array_SwitchModuleLocation[m] = text(" Ort mit Leerzeichen ", m);
        d.array_SwitchModuleTechnology[m] = m < 64 ? QStringLiteral("07Relais 8 Mk2") : QStringLiteral("41Schaltaktor DEZ M/M");
    }
    for (int i = 0; i < model::DimmerChannels; ++i) {
        d.array_DimmerOutputName[i] = text("Dimmer", i);
        // 65793 is 65536 + 256 + 1, so the three lower bytes of the colour are equal and all
        // change from one channel to the next.
        d.array_DimmerOutputColour[i] = i * 65793;
        d.array_DimmerOutputTag[i] = text("DTag", i);
        d.array_DimmerRestartLevel[i] = std::int16_t(i);
        d.array_iniDim_Betriebsart[i] = std::int16_t(i % 4);
        d.array_iniDim_Kurve[i] = QString::number(i % 3);
        // The minimum runs from 0 to 9 and the maximum from 91 to 100, so the pair stays in a
        // sensible order for each channel.
        d.array_iniDim_minWert[i] = QString::number(i % 10);
        d.array_iniDim_maxWert[i] = QString::number(100 - i % 10);
        d.array_iniDim_dimSpeed[i] = QString::number(i % 5);
    }
    for (int m = 0; m < model::DimmerModules; ++m) {
        d.array_DimmerModuleLocation[m] = text("Keller", m);
        d.array_DimmerModuleTechnology[m] = QStringLiteral("24Licht 4 x 1-10 Volt");
    }
    for (int k = 0; k < model::Clocks; ++k)
        d.array_ClockName[k] = text("Uhr", k);
    for (int i = 0; i < 4; ++i)
        d.array_ReserveText[i] = text("Reserve", i);
    for (int e = 0; e < model::ClockEntries; ++e) {
        d.array_ClockEntryText[e] = text("Eintrag", e);
        // Two digits with leading zeros: entry 25 gets "01.25.00".
        d.array_ClockEntryTime[e] = QStringLiteral("%1.%2.00").arg(e % 24, 2, 10, QLatin1Char('0')).arg(e % 60, 2, 10, QLatin1Char('0'));
        // Both spellings must survive unchanged, as the field is text and "01" is not turned into
        // "1".
        d.array_ClockEntryEnabled[e] = e % 2 ? QStringLiteral("1") : QStringLiteral("01");
        d.array_ClockEntryAstroMode[e] = std::int16_t(e % 3);
        d.array_ClockEntryOffsetKind[e] = std::int16_t(e % 3);
        d.array_ClockEntryEarlyAction[e] = std::int16_t(e % 2);
        d.array_ClockEntryLateAction[e] = std::int16_t(9);
        // The digit lands behind the fixed 1: entry 5 gets "00.15.00".
        d.array_ClockEntryOffset[e] = QStringLiteral("00.1%1.00").arg(e % 10);
        d.array_ClockEntryEarliest[e] = QStringLiteral("06.00.00");
        d.array_ClockEntryLatest[e] = QStringLiteral("22.00.00");
        d.array_ClockEntryRandomEarlier[e] = QStringLiteral("00.05.00");
        d.array_ClockEntryRandomLater[e] = text("spät", e);
    }
    d.MsaReserved = -7;
    d.MsaKeyModule1 = 12;
    // Does not fit in 16 bits; together with the negative values beside it, this shows that the
    // field keeps its full width and its sign.
    d.MsaKeyModule2 = 70000;
    d.MsaFeedbackModule = -1;
    d.ClockSyncMode = 7;
    for (int r = 0; r < model::SequencerRows; ++r) {
        d.array_SequencerDate[r] = QStringLiteral("%1.12.").arg(r + 1);
        d.array_SequencerEveryYear[r] = std::int16_t(r % 2);
        // Row and clock can be read back from the number: row 11 and clock 3 give 113. Exchanged
        // indices would be noticed.
        for (int k = 0; k < model::Clocks; ++k)
            d.array_SequencerRowState(r, k) = std::int16_t(10 * r + k);
    }
    for (int k = 0; k < model::Clocks; ++k) {
        d.array_SequencerMode[k] = std::int16_t(-1 - k);
        d.array_SequencerAtMidnight[k] = std::int16_t(k % 2);
        d.array_SequencerAtRestart[k] = 1;
        d.array_SequencerCatchUpSwitch[k] = std::int16_t(k);
        d.array_SequencerCatchUpDimmer[k] = std::int16_t(k + 1);
        d.array_SequencerCatchUpTimer[k] = std::int16_t(k + 2);
    }
    for (int r = 0; r < model::LegacySequencerRows; ++r) {
        d.array_LegacySequencerRowKind[r] = std::int16_t(r);
        d.array_LegacySequencerRowFlagA[r] = std::int16_t(r % 2);
        // The opposite of flag A in each row, so that two exchanged columns do not look alike.
        d.array_LegacySequencerRowFlagB[r] = std::int16_t(1 - r % 2);
    }
}

// Reports the name of the table and the first index that differs, which a plain comparison of
// elements would not tell. It expects the models to be called a and b, and QFAIL returns from the
// function around it, which therefore has to be void.
#define SAME(name)                                                                                     \
    do {                                                                                               \
        for (int i_ = 0; i_ < a.name.size(); ++i_)                                                     \
            if (!(a.name[i_] == b.name[i_]))                                                           \
                QFAIL(qPrintable(QStringLiteral(#name "[%1] differs").arg(i_)));                       \
    } while (0)

// Model a holds the expected values and b the ones read. The first difference ends this function
// but not the test, so the caller has to ask QTest::currentTestFailed() before it goes on.
void tst_projectfile::compareSections01to24(const ProjectData &a, const ProjectData &b)
{
    QCOMPARE(b.MasterAddress, a.MasterAddress);
    QCOMPARE(b.MasterIp, a.MasterIp);
    QCOMPARE(b.MasterPort, a.MasterPort);
    QCOMPARE(b.ProjectNotes, a.ProjectNotes);
    QCOMPARE(b.ProjectId, a.ProjectId);
    QCOMPARE(b.LegacyCatchUpSwitch, a.LegacyCatchUpSwitch);
    QCOMPARE(b.LegacyCatchUpDimmer, a.LegacyCatchUpDimmer);
    QCOMPARE(b.LegacyCatchUpTimer, a.LegacyCatchUpTimer);
    QCOMPARE(b.LegacySequencerMode, a.LegacySequencerMode);
    QCOMPARE(b.LegacySequencerAtMidnight, a.LegacySequencerAtMidnight);
    QCOMPARE(b.LegacySequencerAtRestart, a.LegacySequencerAtRestart);
    QCOMPARE(b.BlindRunTime, a.BlindRunTime);
    QCOMPARE(b.BlindTipUpTime, a.BlindTipUpTime);
    QCOMPARE(b.BlindTipDownTime, a.BlindTipDownTime);
    QCOMPARE(b.BlindTipPause, a.BlindTipPause);
    QCOMPARE(b.BlindTipCount, a.BlindTipCount);
    SAME(array_WeatherActive); SAME(array_WeatherText); SAME(array_WeatherUpperSunEast);
    SAME(array_WeatherUpperSunSouth); SAME(array_WeatherUpperSunWest); SAME(array_WeatherUpperDaylight);
    SAME(array_WeatherUpperOutdoorTemp); SAME(array_WeatherUpperIndoorTemp); SAME(array_WeatherUpperWind);
    SAME(array_WeatherWindDirectionText); SAME(array_WeatherPrecipitationText); SAME(array_WeatherSpareText);
    SAME(array_WeatherWaitFulfilled); SAME(array_WeatherRepeatFulfilled); SAME(array_WeatherWaitNotFulfilled);
    SAME(array_WeatherRepeatNotFulfilled); SAME(array_WeatherLink); SAME(array_WeatherTestSunEast);
    SAME(array_WeatherTestSunSouth); SAME(array_WeatherTestSunWest); SAME(array_WeatherTestDaylight);
    SAME(array_WeatherTestOutdoorTemp); SAME(array_WeatherTestIndoorTemp); SAME(array_WeatherTestWind);
    SAME(array_WeatherTestWindDirection); SAME(array_WeatherTestPrecipitation); SAME(array_WeatherOnDataError);
    SAME(array_WeatherSpareWord); SAME(array_WeatherStartMode); SAME(array_WeatherEnableOutputA);
    SAME(array_WeatherEnableOutputB); SAME(array_WeatherEnableLink); SAME(array_WeatherLowerSunEast);
    SAME(array_WeatherLowerSunSouth); SAME(array_WeatherLowerSunWest); SAME(array_WeatherLowerDaylight);
    SAME(array_WeatherLowerOutdoorTemp); SAME(array_WeatherLowerIndoorTemp); SAME(array_WeatherLowerWind);
    SAME(array_WeatherIndoorSensor);
    QCOMPARE(b.WeatherStationType, a.WeatherStationType);
    SAME(array_EGOGText); SAME(array_ZimmerText); SAME(array_KombiNummer); SAME(array_KombiArt);
    SAME(array_TasterTyp); SAME(array_TasterAdresse); SAME(array_AnzahlAdresse); SAME(array_TasterText);
    SAME(array_LedFeedback); SAME(array_Code); SAME(array_Kombination);
    SAME(array_SwitchOutputName); SAME(array_SwitchOutputColour); SAME(array_SwitchOutputTag);
    SAME(array_SwitchOutputRelayEco); SAME(array_SwitchOutputRestart);
    SAME(array_SwitchModuleLocation); SAME(array_SwitchModuleTechnology);
    // The casts are there only to call motorColumnsReg() on the two models; the columns are read
    // and not changed.
    auto &ma = const_cast<ProjectData &>(a);
    auto &mb = const_cast<ProjectData &>(b);
    // Runs over all channels, including 4 to 7, which the file does not hold. These are equal
    // because both models went through the same reset.
    for (int c = 0; c < model::MotorParameterCount; ++c)
        for (int i = 0; i < model::RegOutputs; ++i)
            QCOMPARE((*mb.motorColumnsReg()[c])[i], (*ma.motorColumnsReg()[c])[i]);
    SAME(array_DimmerOutputName); SAME(array_DimmerOutputColour); SAME(array_DimmerOutputTag);
    SAME(array_DimmerRestartLevel); SAME(array_iniDim_Betriebsart); SAME(array_iniDim_Kurve);
    SAME(array_iniDim_minWert); SAME(array_iniDim_maxWert); SAME(array_iniDim_dimSpeed);
    SAME(array_DimmerModuleLocation); SAME(array_DimmerModuleTechnology);
    SAME(array_ClockName); SAME(array_ReserveText); SAME(array_ClockEntryText); SAME(array_ClockEntryTime);
    SAME(array_ClockEntryEnabled); SAME(array_ClockEntryAstroMode); SAME(array_ClockEntryOffsetKind);
    SAME(array_ClockEntryEarlyAction); SAME(array_ClockEntryLateAction); SAME(array_ClockEntryOffset);
    SAME(array_ClockEntryEarliest); SAME(array_ClockEntryLatest); SAME(array_ClockEntryRandomEarlier);
    SAME(array_ClockEntryRandomLater);
    QCOMPARE(b.MsaReserved, a.MsaReserved);
    QCOMPARE(b.MsaKeyModule1, a.MsaKeyModule1);
    QCOMPARE(b.MsaKeyModule2, a.MsaKeyModule2);
    QCOMPARE(b.MsaFeedbackModule, a.MsaFeedbackModule);
    QCOMPARE(b.ClockSyncMode, a.ClockSyncMode);
    SAME(array_SequencerDate); SAME(array_SequencerEveryYear);
    for (int r = 0; r < model::SequencerRows; ++r)
        for (int k = 0; k < model::Clocks; ++k)
            QCOMPARE(b.array_SequencerRowState(r, k), a.array_SequencerRowState(r, k));
    SAME(array_SequencerMode); SAME(array_SequencerAtMidnight); SAME(array_SequencerAtRestart);
    SAME(array_SequencerCatchUpSwitch); SAME(array_SequencerCatchUpDimmer); SAME(array_SequencerCatchUpTimer);
    SAME(array_LegacySequencerRowKind); SAME(array_LegacySequencerRowFlagA); SAME(array_LegacySequencerRowFlagB);
}

void tst_projectfile::fullProjectRoundTrip()
{
    // A separate model, so that the values compared later can only have come from the file and not
    // from what was left in the shared one.
    ProjectData original;
    resetModel(original);
    fillSections01to24(original);
    // An empty line, a tab and an ending without a line break are the places where the coding of
    // the notes could lose something.
    original.ProjectNotes = QStringLiteral("Erste Zeile\r\nZweite Zeile mit Umlauten äöü\r\n\r\nEnde\tmit Tab");
    const QByteArray first = save(original, QStringLiteral("full.qovnet"));
    QVERIFY(!first.isEmpty());

    QCOMPARE(open(pd(), QStringLiteral("full.qovnet")), OpenOutcome::Loaded);
    compareSections01to24(original, pd());
    // The comparison ran in a helper, whose failure does not end this function by itself.
    if (QTest::currentTestFailed())
        return;
    // A freshly loaded project counts as unchanged, although the reader has just filled its
    // fields.
    QCOMPARE(pd().ProjectModified, std::int16_t(0));
    QCOMPARE(pd().FileVersionText, programVersion());
    QCOMPARE(recentFiles().first(), path(QStringLiteral("full.qovnet")));
    QCOMPARE(save(pd(), QStringLiteral("full2.qovnet")), first);
}

void tst_projectfile::notesCoding()
{
    resetModel(pd());
    pd().ProjectNotes = QStringLiteral("a\r\nb\rc\nd");
    FileLines lines(save(pd(), QStringLiteral("notes.qovnet")));
    // The notes have to fit on one line of the file, so CR is stored as byte 0xFD and LF as 0xFA.
    // The literal is split before b, c and d because these letters would otherwise be taken as
    // further digits of the hex escape.
    QCOMPARE(lines.line(2, 1), QByteArray("a\xFD\xFA" "b\xFD" "c\xFA" "d"));

    // Characters 253 and 250 typed into the notes come back as breaks, and
    // a lone CR inside the notes line stays in the notes.
    lines.line(2, 1) = QByteArray("x\xFDy\xFAz\rq");
    QCOMPARE(openLines(lines), OpenOutcome::Loaded);
    QCOMPARE(pd().ProjectNotes, QStringLiteral("x\ry\nz\rq"));
}

// Notes of 50000 characters exceed the 32767 at which other texts are cut, and still have to come
// back whole.
void tst_projectfile::longNotes()
{
    resetModel(pd());
    QString notes;
    for (int i = 0; notes.size() < 50000; ++i)
        notes += QStringLiteral("Zeile %1 äöü\r\n").arg(i);
    pd().ProjectNotes = notes;
    save(pd(), QStringLiteral("long.qovnet"));
    QCOMPARE(open(pd(), QStringLiteral("long.qovnet")), OpenOutcome::Loaded);
    // The lengths come first, so a cut text is reported as two numbers.
    QCOMPARE(pd().ProjectNotes.size(), notes.size());
    QCOMPARE(pd().ProjectNotes, notes);
}

// The column "kept" is the length expected after reading. Where it equals "length" nothing is cut
// and no message may appear.
void tst_projectfile::overLongTextsAreCutAndNoted_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    const int longest = int(kLongestText);
    QTest::newRow("thermostat title of 10 MB") << QStringList{"thermostat"} << 10 * 1024 * 1024 << longest;
    QTest::newRow("function module text") << QStringList{"template"} << 40000 << longest;
    // One character over the limit is the smallest case that gets cut. The last row has exactly
    // the limit and must stay whole.
    QTest::newRow("Master address line") << QStringList{"master"} << longest + 1 << longest;
    QTest::newRow("Web-App camera name") << QStringList{"camera"} << 10 * 1024 * 1024 << longest;
    QTest::newRow("camera title of the old app") << QStringList{"old camera"} << longest + 1 << longest;
    QTest::newRow("area title in the data store") << QStringList{"area"} << 10 * 1024 * 1024 << longest;
    QTest::newRow("two texts") << QStringList{"thermostat", "camera"} << 40000 << longest;
    QTest::newRow("longest a field holds") << QStringList{"thermostat", "camera", "area"} << longest << longest;
}

// A text far longer than any field holds is damage: the file still opens,
// the text keeps its start, and the main window says so.
void tst_projectfile::overLongTextsAreCutAndNoted()
{
    QFETCH(QStringList, fields);
    QFETCH(int, length);
    QFETCH(int, kept);
    resetModel(pd());
    // The two letters at the start tell a text cut at its end from one cut at its beginning. They
    // are part of the requested length, hence the -2.
    const QString text = QStringLiteral("Ab") + QString(length - 2, QLatin1Char('x'));
    pd().array_ThermoAddress[0] = QStringLiteral("1");
    pd().array_ThermoAddress[1] = QStringLiteral("2");
    // The short neighbours are checked after loading: cutting one item must not shift or shorten
    // the ones near it.
    pd().array_ThermoTitle[1] = QStringLiteral("Bad");
    pd().array_CamName[3] = QStringLiteral("Hof");
    // Gives a reference into the model, so the same function serves to set the text and later to
    // read it. A name not listed here means the Master address.
    auto stored = [&](const QString &field) -> QString & {
        if (field == QLatin1String("thermostat"))
            return pd().array_ThermoTitle[0];
        if (field == QLatin1String("template"))
            return pd().array_TemplateText[3];
        if (field == QLatin1String("camera"))
            return pd().array_CamName[2];
        if (field == QLatin1String("old camera"))
            return pd().array_OldCamTitle[1];
        return pd().MasterAddress;
    };
    // The area titles belong to the data store of the factory and not to ProjectData, so they need
    // their own way in and out.
    CDataStore &store = GetFactory().DataStore();
    const AreaPtr house = store.RootArea()->AddNew(QStringLiteral("Haus"), 1, NewGuid());
    // Looks the area up in the tree at each call, because the pointer in house dates from before
    // the file was opened.
    auto areaTitle = [&] { return store.RootArea()->Children().Item(1)->Title(); };
    for (const QString &field : fields) {
        if (field == QLatin1String("area"))
            house->SetTitle(text);
        else
            stored(field) = text;
    }
    save(pd(), QStringLiteral("long.qovnet"));
    // Removes an older message, which could otherwise pass for the one expected from this opening.
    MessageText::setText(QString());
    QCOMPARE(open(pd(), QStringLiteral("long.qovnet")), OpenOutcome::Loaded);
    for (const QString &field : fields) {
        const QString read = field == QLatin1String("area") ? areaTitle() : stored(field);
        QCOMPARE(read.size(), kept);
        // Compared with QVERIFY, so a failure does not print texts of thousands of characters.
        QVERIFY(read == text.left(kept));
    }
    QCOMPARE(pd().array_ThermoTitle[1], QStringLiteral("Bad"));
    QCOMPARE(pd().array_CamName[3], QStringLiteral("Hof"));
    // Three wordings are possible: no message when nothing was cut, the singular for one text and
    // the plural with the count for more. Just the start is compared, as the line number behind it
    // depends on the layout of the file.
    if (kept == length)
        QCOMPARE(MessageText::text(), QString());
    else if (fields.size() == 1)
        QVERIFY2(MessageText::text().startsWith(QStringLiteral(
                     "Datei öffnen: 1 Text war länger als 32767 Zeichen und wurde gekürzt; er steht in Zeile ")),
                 qPrintable(MessageText::text()));
    else
        QVERIFY2(MessageText::text().startsWith(QStringLiteral("Datei öffnen: %1 Texte waren länger als 32767 "
                                                               "Zeichen und wurden gekürzt; der erste in Zeile ")
                                                    .arg(fields.size())),
                 qPrintable(MessageText::text()));
}

void tst_projectfile::generalValuesFromHandWrittenLines()
{
    FileLines lines = resetFile();
    lines.line(1, 1) = "host.example";
    lines.line(1, 2) = "192.168.1.2";
    lines.line(1, 3) = "8080";
    // The twelve values of section 3 in file order: project id, three catch-up values, three
    // sequencer values, then five blind values. The last seven lines take the empty or odd forms.
    QList<QByteArray> diverses{"PROJ", "1", "-2", "3", "1", "01", "", "", "", "", "", ""};
    for (int i = 0; i < diverses.size(); ++i)
        lines.line(3, i + 1) = diverses.at(i);
    QCOMPARE(openLines(lines), OpenOutcome::Loaded);
    QCOMPARE(pd().MasterAddress, QStringLiteral("host.example"));
    QCOMPARE(pd().MasterIp, QStringLiteral("192.168.1.2"));
    QCOMPARE(pd().MasterPort, 8080);
    QCOMPARE(pd().ProjectId, QStringLiteral("PROJ"));
    QCOMPARE(pd().LegacyCatchUpDimmer, std::int16_t(-2));
    QCOMPARE(pd().LegacySequencerMode, std::int16_t(1));
    QCOMPARE(pd().LegacySequencerAtMidnight, std::int16_t(0));  // "01" is not "1"
    QCOMPARE(pd().LegacySequencerAtRestart, std::int16_t(0));
    // Empty blind values are replaced by defaults, here 120, 110, 110, 300 and 6. An empty
    // catch-up value in the same section is an error instead, as damagedFile_data() shows.
    QCOMPARE(pd().BlindRunTime, 120);
    QCOMPARE(pd().BlindTipUpTime, std::int16_t(110));
    QCOMPARE(pd().BlindTipDownTime, std::int16_t(110));
    QCOMPARE(pd().BlindTipPause, std::int16_t(300));
    QCOMPARE(pd().BlindTipCount, std::int16_t(6));
}

// The thresholds are read as numbers and stored as text again, so leading zeros and blanks vanish.
// 12.5 lies halfway between 12 and 13 and goes to the even 12.
void tst_projectfile::windThresholds_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << QByteArray("12") << QStringLiteral("12");
    QTest::newRow("leading zero") << QByteArray("012") << QStringLiteral("12");
    QTest::newRow("blank") << QByteArray(" 7") << QStringLiteral("7");
    QTest::newRow("negative") << QByteArray("-3") << QStringLiteral("-3");
    QTest::newRow("fraction to the even neighbour") << QByteArray("12.5") << QStringLiteral("12");
}

void tst_projectfile::windThresholds()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, stored);
    FileLines lines = resetFile();
    // Function 1 of section 4: item 9 of its row of 29; its row in
    // section 6: item 7 of 16, the eight placeholders passed over whatever
    // they hold.
    QList<QByteArray> row4(29, "0");
    for (int i = 0; i < 16; ++i)
        row4[i] = "t";
    row4[8] = item;
    const QList<QByteArray> zeros4(29, "0");
    // One row for function 0, the row under test and 30 more give the 32 rows the reader expects.
    // They hold "0" because an empty threshold would be refused.
    lines.line(4, 1) = repeated(1, zeros4) + items(row4) + repeated(30, zeros4);
    QList<QByteArray> row6{"a", "b", "c", "d", "e", "f", item, "Sensor", "x", "", "y", "", "", "", "", "z"};
    const QList<QByteArray> zeros6(16, "0");
    lines.line(6, 1) = repeated(1, zeros6) + items(row6) + repeated(30, zeros6);
    QCOMPARE(openLines(lines), OpenOutcome::Loaded);
    QCOMPARE(pd().array_WeatherUpperWind[1], stored);
    QCOMPARE(pd().array_WeatherText[1], QStringLiteral("t"));
    QCOMPARE(pd().array_WeatherLink[1], std::int16_t(0));
    QCOMPARE(pd().array_WeatherLowerWind[1], stored);
    QCOMPARE(pd().array_WeatherIndoorSensor[1], QStringLiteral("Sensor"));
    // The first item of the next function is correct only if the reader took exactly 16 items for
    // function 1.
    QCOMPARE(pd().array_WeatherLowerSunEast[2], QStringLiteral("0"));
}

void tst_projectfile::combinationsInUseOnly()
{
    // Combinations 0 and 5 in use (the area of 5 is a blank, which counts),
    // all their slots occupied; the later sections that follow the
    // combinations are written from this model, section 7 by hand.
    resetModel(pd());
    pd().array_EGOGText[0] = QStringLiteral("EG");
    pd().array_EGOGText[5] = QStringLiteral(" ");
    for (int s = 0; s < 16; ++s) {
        pd().array_TasterTyp[s] = 12;
        pd().array_TasterTyp[5 * 16 + s] = 39;
    }
    FileLines lines(save(pd(), QStringLiteral("base.qovnet")));
    QList<QByteArray> areas(256, "");
    areas[0] = "EG";
    areas[5] = " ";
    lines.line(7, 1) = items(areas);
    // Builds the line part of one combination: 3 leading items, 16 slots of 3 and 128 keys of 2
    // make 3 + 48 + 256 = 307 items. Two combinations give the 614 counted below.
    auto row = [](const QByteArray &room, const QByteArray &type, const QByteArray &key) {
        QList<QByteArray> r{"1", room, "4"};
        for (int s = 0; s < 16; ++s)
            r += QList<QByteArray>{type, QByteArray::number(s), "2"};
        for (int k = 0; k < 128; ++k)
            r += QList<QByteArray>{key + QByteArray::number(k), QByteArray::number(k)};
        return items(r);
    };
    // There are two rows for 256 areas, without any number to say whose they are. The reader
    // assigns them in order to the combinations whose area is not empty, here 0 and 5. The split
    // in the literal keeps the c out of the hex escape.
    lines.line(7, 2) = row("K\xFC" "che", "12", "Licht ") + row("Bad", "39", "Taste ");
    QCOMPARE(lines.line(7, 2).count('\r'), 614);
    QCOMPARE(openLines(lines), OpenOutcome::Loaded);
    QCOMPARE(pd().array_EGOGText[5], QStringLiteral(" "));
    QCOMPARE(pd().array_ZimmerText[0], QStringLiteral("Küche"));
    QCOMPARE(pd().array_ZimmerText[5], QStringLiteral("Bad"));
    QCOMPARE(pd().array_KombiArt[5], std::int16_t(4));
    // Index 95, the last slot of combination 5. With the last key at 767 it proves that the second
    // row was read to its end.
    QCOMPARE(pd().array_TasterTyp[5 * 16 + 15], std::int16_t(39));
    QCOMPARE(pd().array_TasterAdresse[5 * 16 + 15], QStringLiteral("15"));
    QCOMPARE(pd().array_TasterText[5 * 128 + 127], QStringLiteral("Taste 127"));
    QCOMPARE(pd().array_LedFeedback[5 * 128 + 127], std::int16_t(127));
    // Combinations 1 to 4 keep the reset's values.
    QCOMPARE(pd().array_KombiNummer[3], std::int16_t(0));
    QCOMPARE(pd().array_TasterTyp[3 * 16], std::int16_t(80));
    QCOMPARE(pd().array_TasterText[3 * 128], QString());

    // The writer skips a combination whose area is empty even when its keys
    // have texts, and one whose area holds nothing but control characters.
    pd().array_EGOGText[0] = QStringLiteral("\t");
    pd().array_TasterText[5] = QStringLiteral("vergessen");
    FileLines again(save(pd(), QStringLiteral("combis.qovnet")));
    QCOMPARE(again.line(7, 2), row("Bad", "39", "Taste "));
    // The single row left belongs to combination 5. Reading it back there shows that writer and
    // reader agree on which areas count as used.
    QCOMPARE(open(pd(), QStringLiteral("combis.qovnet")), OpenOutcome::Loaded);
    QCOMPARE(pd().array_ZimmerText[5], QStringLiteral("Bad"));
}

void tst_projectfile::relayCurrentReduction()
{
    // A file with the three columns only: every flag keeps "0".
    FileLines lines = resetFile();
    QList<QByteArray> row{"Licht", "255", "Info"};
    // 3072 items and nothing behind them. The missing column of flags is accepted, unlike a
    // missing item in other list lines.
    lines.line(9, 1) = repeated(1024, row);
    QCOMPARE(openLines(lines), OpenOutcome::Loaded);
    QCOMPARE(pd().array_SwitchOutputName[1023], QStringLiteral("Licht"));
    QCOMPARE(pd().array_SwitchOutputColour[1023], 255);
    QCOMPARE(pd().array_SwitchOutputRelayEco[7], QStringLiteral("0"));

    // Saved flags come back.
    pd().array_SwitchOutputRelayEco[7] = QStringLiteral("1");
    pd().array_SwitchOutputRelayEco[1023] = QStringLiteral("1");
    save(pd(), QStringLiteral("eco.qovnet"));
    QCOMPARE(open(pd(), QStringLiteral("eco.qovnet")), OpenOutcome::Loaded);
    QCOMPARE(pd().array_SwitchOutputRelayEco[7], QStringLiteral("1"));
    QCOMPARE(pd().array_SwitchOutputRelayEco[1023], QStringLiteral("1"));
    // The neighbour of a set flag stays "0", so the flags were not shifted by one.
    QCOMPARE(pd().array_SwitchOutputRelayEco[8], QStringLiteral("0"));
}

void tst_projectfile::motorParametersOfChannels0To3()
{
    FileLines lines = resetFile();
    // Each item says where it belongs, as module/channel/column. 128 modules with 4 channels and
    // 23 columns make 11776 items.
    QByteArray line;
    for (int m = 0; m < 128; ++m)
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 23; ++c)
                line += QByteArray::number(m) + '/' + QByteArray::number(k) + '/' + QByteArray::number(c) + '\r';
    // One item more than needed; the reader must pass over it without an error.
    line += "surplus\r";
    lines.line(11, 1) = line;
    QCOMPARE(openLines(lines), OpenOutcome::Loaded);
    // The model counts eight channels to a module, the file just four. The fifth row of the file
    // therefore lands at index 8, and the last one at 8 * 127 + 3 = 1019.
    QCOMPARE(pd().array_Mot_Typ[8], QStringLiteral("1/0/0"));
    QCOMPARE(pd().array_Mot_Reserve4[1019], QStringLiteral("127/3/22"));
    QCOMPARE(pd().array_Mot_tGesamt[1019], QStringLiteral("127/3/1"));
    // Index 1020 is channel 4 of the last module. It is not in the file and must keep the reset
    // value.
    QCOMPARE(pd().array_Mot_Typ[1020], QStringLiteral("00Lamellenstore 90°/0°"));
    QCOMPARE(pd().array_Mot_tGesamt[1020], QStringLiteral("02m00s.000"));
}

void tst_projectfile::clockSectionsFromHandWrittenLines()
{
    FileLines lines = resetFile();
    lines.line(17, 1) = "";  // not "Dummy": discarded all the same
    lines.line(17, 2) = "S1";
    lines.line(17, 5) = "S4";
    lines.line(20, 4) = "-1";
    lines.line(20, 5) = "2";
    // The last entry alone differs, so a list read one item too short or too far would be noticed.
    QList<QByteArray> enabled(256, "0");
    enabled[255] = "01";
    lines.line(21, 1) = items(enabled);
    QList<QByteArray> seq;
    // A row has six items: date, yearly flag and the states of four clocks. The state of the first
    // clock is the row number, which lets row 11 be recognised.
    for (int r = 0; r < 12; ++r)
        seq += QList<QByteArray>{"D" + QByteArray::number(r), "1", QByteArray::number(r), "1", "2", "3"};
    lines.line(23, 1) = items(seq);
    // Five rows of zeros place the values under test in the sixth and last row, index 5.
    lines.line(24, 1) = repeated(5, {"0", "0", "0"}) + items({"7", "1", "-1"});
    QCOMPARE(openLines(lines), OpenOutcome::Loaded);
    QCOMPARE(pd().array_ClockName[0], QStringLiteral("S1"));
    QCOMPARE(pd().array_ClockName[3], QStringLiteral("S4"));
    QCOMPARE(pd().MsaFeedbackModule, -1);
    QCOMPARE(pd().ClockSyncMode, std::int16_t(2));
    QCOMPARE(pd().array_ClockEntryEnabled[255], QStringLiteral("01"));
    QCOMPARE(pd().array_SequencerDate[11], QStringLiteral("D11"));
    QCOMPARE(pd().array_SequencerRowState(11, 0), std::int16_t(11));
    QCOMPARE(pd().array_SequencerRowState(11, 3), std::int16_t(3));
    QCOMPARE(pd().array_LegacySequencerRowKind[5], std::int16_t(7));
    QCOMPARE(pd().array_LegacySequencerRowFlagB[5], std::int16_t(-1));
}

void tst_projectfile::titlesAreNotCompared()
{
    FileLines lines = resetFile();
    // Has to come before the title is replaced, since line() finds the section by its title.
    lines.line(20, 3) = "99";
    lines.line(20, 0) = "----- Irgendwas -----";
    lines.line(1, 0) = "";
    QCOMPARE(openLines(lines), OpenOutcome::Loaded);
    QCOMPARE(pd().MsaKeyModule2, 99);
}

void tst_projectfile::sameVersionAsksNothing()
{
    // Called for the file it writes; the returned lines are not needed.
    resetFile();
    QCOMPARE(open(pd(), QStringLiteral("base.qovnet")), OpenOutcome::Loaded);
    QCOMPARE(m_prompts->shown().size(), 0);
    QVERIFY(!QFile::exists(path(QStringLiteral("base.qovxxx"))));
}

// Covers the three answers. "Yes" loads and leaves a copy, "No" loads without one, and "Cancel"
// does neither.
void tst_projectfile::olderVersionAsks_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("backup");
    QTest::newRow("14000 yes") << QByteArray("14000") << int(MsgAnswer::Yes) << int(OpenOutcome::Loaded) << true;
    QTest::newRow("14000 no") << QByteArray("14000") << int(MsgAnswer::No) << int(OpenOutcome::Loaded) << false;
    QTest::newRow("14000 cancel") << QByteArray("14000") << int(MsgAnswer::Cancel) << int(OpenOutcome::Cancelled)
                                  << false;
    QTest::newRow("13119 yes") << QByteArray("13119") << int(MsgAnswer::Yes) << int(OpenOutcome::Loaded) << true;
    QTest::newRow("13000 no") << QByteArray("13000") << int(MsgAnswer::No) << int(OpenOutcome::Loaded) << false;
}

void tst_projectfile::olderVersionAsks()
{
    QFETCH(QByteArray, version);
    QFETCH(int, answer);
    QFETCH(int, outcome);
    QFETCH(bool, backup);
    FileLines lines = resetFile();
    // Makes the text form from the number: "13119" becomes "13.119".
    const QByteArray text = version.left(2) + '.' + version.mid(2);
    setVersion(lines, text, version);
    // A mark to tell the two outcomes apart: it is in the model after loading, while a cancelled
    // opening shows the address of a reset project.
    lines.line(1, 1) = "alt.example";
    writeBytes(path(QStringLiteral("old.qovnet")), lines.join());
    const QByteArray original = lines.join();

    // Must be queued before open(), because the box appears and is answered inside that call.
    m_prompts->queueAnswer(MsgAnswer(answer));
    QCOMPARE(int(open(pd(), QStringLiteral("old.qovnet"))), outcome);
    QCOMPARE(m_prompts->beeps(), 1);
    QCOMPARE(m_prompts->shown().size(), 1);
    const platform::MessageRequest &box = m_prompts->shown().first();
    QCOMPARE(box.title, QStringLiteral("Datei sichern mit Erweiterung .qovxxx?"));
    QCOMPARE(box.text,
             QStringLiteral("Diese Datei wurde mit TERAVIN Setup ") + QString::fromLatin1(text)
                 + QStringLiteral(" erstellt und wird jetzt auf Version <<TERAVIN Setup Rondell ") + programVersion()
                 + QStringLiteral(">> konvertiert.\r\n\r\n"
                                  "ACHTUNG: Die Firmware-Version des TERAVIN Zuraza 3 muss 1.10.0 oder höher sein.\r\n\r\n"
                                  "Wählen Sie nach dem Laden 'Speichern unter' und geben Sie der Datei einen neuen "
                                  "Namen.\r\n\r\n"
                                  "'Ja': Empfohlen - es wird vor dem Laden eine Kopie mit der Erweiterung .qovxxx "
                                  "gespeichert.\r\n\r\n"
                                  "'Nein': Laden ohne eine Kopie zu erstellen.\r\n\r\n"));
    QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
    QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
    // The third button is Cancel, so a hasty Enter neither loads nor copies.
    QCOMPARE(box.defaultButton, 3);
    QCOMPARE(box.helpFile, QStringLiteral("DEMO.HLP"));
    QCOMPARE(box.helpContext, 1000);

    QCOMPARE(QFile::exists(path(QStringLiteral("old.qovxxx"))), backup);
    // The copy must hold the bytes of the old file, so it has to be made before anything is
    // converted.
    if (backup)
        QCOMPARE(readBytes(path(QStringLiteral("old.qovxxx"))), original);
    QCOMPARE(readBytes(path(QStringLiteral("old.qovnet"))), original);
    if (OpenOutcome(outcome) == OpenOutcome::Loaded) {
        QCOMPARE(pd().MasterAddress, QStringLiteral("alt.example"));
        QCOMPARE(pd().FileVersionText, programVersion());
        QCOMPARE(pd().ProjectModified, std::int16_t(0));
        QCOMPARE(recentFiles().first(), path(QStringLiteral("old.qovnet")));
    } else {
        // open() had put the real file name into the model. After "Cancel" the reader itself must
        // have gone back to the untitled project.
        QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
        QCOMPARE(pd().ProjectExtension, QStringLiteral(".qovnet"));
        QCOMPARE(pd().MasterAddress, QStringLiteral("192.168.000.000"));
        QCOMPARE(recentFiles().first(), QStringLiteral("---"));
    }
}

void tst_projectfile::backupReplacesOldCopy()
{
    FileLines lines = resetFile();
    setVersion(lines, "14.000", "14000");
    writeBytes(path(QStringLiteral("p.qovnet")), lines.join());
    // A copy from an earlier opening is replaced without a further question: one answer is queued,
    // and it is for the version box.
    writeBytes(path(QStringLiteral("p.qovxxx")), "old backup");
    m_prompts->queueAnswer(MsgAnswer::Yes);
    QCOMPARE(open(pd(), QStringLiteral("p.qovnet")), OpenOutcome::Loaded);
    QCOMPARE(readBytes(path(QStringLiteral("p.qovxxx"))), lines.join());
}

void tst_projectfile::backupNeverOntoItself()
{
    FileLines lines = resetFile();
    setVersion(lines, "13.050", "13050");
    // The file already has the extension of the copy, so source and target of the copying would be
    // the same file.
    writeBytes(path(QStringLiteral("p.qovxxx")), lines.join());
    m_prompts->queueAnswer(MsgAnswer::Yes);
    // Two boxes follow each other here: the question about the copy and then the report that
    // copying failed.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(open(pd(), QStringLiteral("p.qovxxx")), OpenOutcome::CopyFailed);
    QCOMPARE(m_prompts->shown().size(), 2);
    const platform::MessageRequest &box = m_prompts->shown().at(1);
    QCOMPARE(box.icon, platform::MsgIcon::Critical);
    QCOMPARE(box.title, QStringLiteral("FileCopy: Fehler 75"));
    QVERIFY(box.text.endsWith(QStringLiteral(". Es wurden keine Daten geladen.\r\n\r\n"
                                             "Möglicherweise existiert die Sicherungsdatei .qovxxx bereits und ist "
                                             "schreibgeschützt. Heben Sie bitte den Schreibschutz auf oder sichern "
                                             "Sie die Datei manuell.")));
    QCOMPARE(readBytes(path(QStringLiteral("p.qovxxx"))), lines.join());
    QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
    // The path returns to the untitled name while the extension stays that of the file, unlike
    // after a cancelled or refused opening.
    QCOMPARE(pd().ProjectExtension, QStringLiteral(".qovxxx"));
}

void tst_projectfile::newerVersionRefused()
{
    FileLines lines = resetFile();
    // The number has to lie above the program's own version for the refusal to be reached. The
    // older cases use "14000" and need a program version above that.
    setVersion(lines, "14.050", "14050");
    lines.line(1, 1) = "neu.example";
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(openLines(lines), OpenOutcome::TooNew);
    QCOMPARE(m_prompts->shown().size(), 1);
    const platform::MessageRequest &box = m_prompts->shown().first();
    QCOMPARE(box.title, QStringLiteral("Information"));
    QCOMPARE(box.icon, platform::MsgIcon::Information);
    QCOMPARE(box.text, QStringLiteral("Öffnen nicht möglich: diese Datei wurde mit einer neueren Version "
                                      "<<TERAVIN Setup Rondell (14050)>> erstellt und gespeichert.\r\n"
                                      "Installieren Sie die Version <<TERAVIN Setup Rondell (14050)>>\r\n"));
    QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
    QCOMPARE(pd().ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(pd().FileVersionText, programVersion());
    QCOMPARE(pd().MasterAddress, QStringLiteral("192.168.000.000"));
    QCOMPARE(recentFiles().first(), QStringLiteral("---"));
}

void tst_projectfile::missingFile()
{
    resetModel(pd());
    // Sets the fields by hand, as open() takes the header from an existing file.
    pd().ProjectPath = path(QStringLiteral("fehlt"));
    pd().ProjectExtension = QStringLiteral(".qovnet");
    // The program's own number lets the call pass the version check without a question and get as
    // far as opening the file.
    pd().FileVersionNumber = QString::number(GetFactory().AppVersion().toInt());
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(open_14_00(pd()), OpenOutcome::OpenFailed);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("open_14_00: Fehler 53"));
    QCOMPARE(m_prompts->shown().first().icon, platform::MsgIcon::Critical);
    QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
    // This failure leaves ".qov", whereas a damaged file leaves ".qovnet".
    QCOMPARE(pd().ProjectExtension, QStringLiteral(".qov"));
}

// Each row names the section to damage, the new content and the error number expected in the
// title. Error 62 stands for data that ends too early, 13 for text that is not a number, and 6 for
// a number out of range, such as 40000 in a 16-bit field.
void tst_projectfile::damagedFile_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("valueLine");  // -1: cut the file in the middle of that line
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("where");
    QTest::newRow("cut inside section 9") << 9 << -1 << QByteArray() << 62 << QStringLiteral("Abschnitt 9 ");
    QTest::newRow("cut inside section 22") << 22 << -1 << QByteArray() << 62 << QStringLiteral("Abschnitt 22 ");
    QTest::newRow("port not a number") << 1 << 3 << QByteArray("50x1") << 13 << QStringLiteral("Abschnitt 1 ");
    QTest::newRow("empty catch-up") << 3 << 2 << QByteArray() << 13 << QStringLiteral("Abschnitt 3 ");
    QTest::newRow("restart out of range") << 10 << 1 << repeated(1024, {"40000"}) << 6
                                          << QStringLiteral("Abschnitt 10 ");
    // 255 items where 256 are expected. The reader must not carry on into the next line to find
    // the missing one.
    QTest::newRow("list line too short") << 21 << 1 << repeated(255, {"0"}) << 62 << QStringLiteral("Abschnitt 21 ");
    QTest::newRow("empty wind threshold") << 4 << 1 << repeated(32, QList<QByteArray>(29, "")) << 13
                                          << QStringLiteral("Abschnitt 4 ");
    QTest::newRow("colour not a number") << 13 << 1 << repeated(128, {"n", "rot", "-"}) << 13
                                         << QStringLiteral("Abschnitt 13 ");
    // The 0 means that the number in the title is not checked. The place named in the text still
    // is.
    QTest::newRow("data store refuses") << 107 << 1 << QByteArray("kein JSON") << 0
                                        << QStringLiteral("Abschnitt 107 ");
    // Section 0 stands for the header, and the value line is then the index counted from the top
    // of the file.
    QTest::newRow("version not a number") << 0 << 3 << QByteArray("14x") << 13 << QStringLiteral("Kopfzeilen");
}

void tst_projectfile::damagedFile()
{
    QFETCH(int, section);
    QFETCH(int, valueLine);
    QFETCH(QByteArray, content);
    QFETCH(int, error);
    QFETCH(QString, where);
    FileLines lines = resetFile();
    lines.line(1, 1) = "vorher.example";  // read before the damage, then dropped
    QByteArray bytes;
    if (valueLine < 0) {
        // The first value line below the title, which for the sections used here is a long list
        // line.
        const int at = lines.title(section) + 1;
        bytes = lines.join();
        qsizetype offset = 0;
        // Walks over one line end for each line before the target, which leaves the offset of its
        // first byte. With the lines "ab" and "c" before it, the offset goes from 0 to 4 and then
        // to 7.
        for (int i = 0; i < at; ++i)
            offset = bytes.indexOf(kCrLf, offset) + 2;
        // Keeps half of the line, so the file ends in the middle of a list and without a line end.
        bytes.truncate(offset + lines.lines().at(at).size() / 2);
    } else {
        // The header has no title to search for, so its lines are reached by their index.
        if (section == 0)
            lines.lines()[valueLine] = content;
        else
            lines.line(section, valueLine) = content;
        bytes = lines.join();
    }
    writeBytes(path(QStringLiteral("damaged.qovnet")), bytes);

    m_prompts->queueAnswer(MsgAnswer::Ok);
    resetModel(pd());
    pd().ProjectPath = path(QStringLiteral("damaged"));
    // Not taken from the file as open() would do. With the valid number here the version check
    // passes, and the damaged number in the header is met by the reader itself.
    pd().FileVersionNumber = QString::number(GetFactory().AppVersion().toInt());
    pd().WindSpeedFactor = 1.0f;
    pd().ShowLoadProgress = 1;
    QCOMPARE(open_14_00(pd()), OpenOutcome::Damaged);

    QCOMPARE(m_prompts->shown().size(), 1);
    const platform::MessageRequest &box = m_prompts->shown().first();
    QCOMPARE(box.icon, platform::MsgIcon::Critical);
    if (error != 0)
        QCOMPARE(box.title, QStringLiteral("open_14_00: Fehler %1").arg(error));
    QVERIFY2(box.text.contains(where), qPrintable(box.text));
    QVERIFY(box.text.startsWith(QStringLiteral("Die Projektdatei \"") + path(QStringLiteral("damaged.qovnet"))
                                + QStringLiteral("\" ist beschädigt und kann nicht geladen werden.")));
    // The empty untitled project, not a half-read one.
    QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
    QCOMPARE(pd().ProjectExtension, QStringLiteral(".qovnet"));
    QCOMPARE(pd().MasterAddress, QStringLiteral("192.168.000.000"));
    QCOMPARE(pd().ProjectModified, std::int16_t(0));
    QCOMPARE(recentFiles().first(), QStringLiteral("---"));
}

void tst_projectfile::writerFailure_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("ending");
    // A failure in the header happens before the first title, so the message ends behind the
    // colon.
    QTest::newRow("header") << 0 << QString();
    QTest::newRow("section 9") << 9 << QStringLiteral("----- Schaltaktoren REG: Text, Farbe und Tag -----");
    QTest::newRow("data store") << 107 << QStringLiteral("----- JSON Data Store -----");
}

void tst_projectfile::writerFailure()
{
    QFETCH(int, section);
    QFETCH(QString, ending);
    resetModel(pd());
    // An older file on disk must survive. generate_SetupFile_2() builds its text in memory, and
    // since it fails, nothing is written.
    writeBytes(path(QStringLiteral("keep.qovnet")), "old file");
    testing::failWritingAt(section);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QVERIFY(!generate_SetupFile_2(pd()));
    testing::failWritingAt(-1);
    const platform::MessageRequest &box = m_prompts->shown().first();
    QCOMPARE(box.text,
             QStringLiteral("Fehler beim Generieren der Daten für die Speicherung \"generate_SetupFile_2\": ") + ending);
    QCOMPARE(box.icon, platform::MsgIcon::None);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.title, QString());
    // Without the end mark an unfinished text cannot be mistaken for a complete file.
    QVERIFY(!pd().ProjectFileText.contains(QStringLiteral("End Of File")));
    QCOMPARE(readBytes(path(QStringLiteral("keep.qovnet"))), QByteArray("old file"));
}

void tst_projectfile::progressSteps()
{
    resetModel(pd());
    {
        // Lives inside its own block, so the scripted prompts are back in place before the next
        // recorder is installed.
        ProgressRecorder rec(*m_prompts);
        QVERIFY(generate_SetupFile_2(pd()));
        QList<int> expected;
        for (int i = 0; i <= 58; ++i)
            expected.append(i);
        // The writer reports 0 to 59 without a gap or a repeat, 60 values in all.
        expected.append(59);
        QCOMPARE(rec.values, expected);
        QCOMPARE(rec.done, 1);
    }
    // Uses the text that the call in the block above left in the model. It must be written before
    // open() resets that model.
    writeProjectFile(path(QStringLiteral("steps.qovnet")), pd().ProjectFileText);
    // Reading reports 0 to 57. With the value 0 for ShowLoadProgress a final 59 is added, with 1
    // the sequence stops at 57.
    for (int window : {0, 1}) {
        ProgressRecorder rec(*m_prompts);
        QCOMPARE(open(pd(), QStringLiteral("steps.qovnet"), window), OpenOutcome::Loaded);
        QList<int> expected;
        for (int i = 0; i <= 57; ++i)
            expected.append(i);
        if (window == 0)
            expected.append(59);  // the start window's bar ends full
        QCOMPARE(rec.values, expected);
        QCOMPARE(rec.done, 1);
    }
}

// Runs without a GUI application object, so no real window can open; the boxes end up in the
// scripted prompts.
QTEST_GUILESS_MAIN(tst_projectfile)
#include "tst_projectfile.moc"
