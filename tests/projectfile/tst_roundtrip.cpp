// The whole project file through the real writer and reader: generated
// installations from empty to large come back byte for byte, the matrix
// sections stand in their order with their titles, hand-written matrix
// lines are read as the format says, and damaged or unwritable matrices are
// reported instead of being half read or written.

#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "projectfile/frame.h"
#include "projectfile/projectfile.h"
#include "support/projectbuilder.h"
#include "support/scriptedprompts.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace qov;
using namespace qov::projectfile;
using qov::test::ProjectShape;

// Builds projects in memory, turns them into file text, reads that text back into a second project
// and compares texts and matrix cells. The save and open helpers carry this path: save runs the
// writer and returns the text, open puts a text into a file in the temporary folder and runs the
// reader on it. Between the two a test may exchange the content line of a section, to feed the
// reader lines the writer would not produce. Scripted prompts record the message boxes, and an
// answer must be queued before a call that is expected to show one.
Q_DECLARE_METATYPE(qov::test::ProjectShape)

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The titles of sections 46 to 106 as the file must carry them.
const QStringList kMatrixTitles = {
    QStringLiteral("Thermo ----> Switch-Matrix (REG)"),
    QStringLiteral("Thermo ----> Switch-Matrix (DEZ)"),
    QStringLiteral("Tasten ---> Switch-Matrix (REG)"),
    QStringLiteral("Tasten ---> Switch-Matrix (DEZ)"),
    QStringLiteral("Tasten ---> Dimmer-Matrix (REG)"),
    QStringLiteral("Tasten ---> Dimmer-Matrix (DEZ)"),
    QStringLiteral("Tasten ---> Timer-Matrix"),
    QStringLiteral("Tasten ---> Template-Matrix"),
    QStringLiteral("Tasten ---> UPnP-Matrix"),
    QStringLiteral("Tasten ---> UPnP-Volume"),
    QStringLiteral("Tasten ---> MSA-Matrix"),
    QStringLiteral("Timer ---> Switch-Matrix (REG)"),
    QStringLiteral("Timer ---> Switch-Matrix (DEZ)"),
    QStringLiteral("Timer ---> Dimmer-Matrix (REG)"),
    QStringLiteral("Timer ---> Dimmer-Matrix (DEZ)"),
    QStringLiteral("Timer ---> Template-Matrix"),
    QStringLiteral("Timer ---> UPnP-Matrix"),
    QStringLiteral("Timer ---> UPnP-Volume"),
    QStringLiteral("Timer ---> MSA-Matrix"),
    QStringLiteral("Schaltuhren ---> Switch-Matrix (REG)"),
    QStringLiteral("Schaltuhren ---> Switch-Matrix (DEZ)"),
    QStringLiteral("Schaltuhren ---> Dimmer-Matrix (REG)"),
    QStringLiteral("Schaltuhren ---> Dimmer-Matrix (DEZ)"),
    QStringLiteral("Schaltuhren ---> Timer-Matrix"),
    QStringLiteral("Schaltuhren ---> Template-Matrix"),
    QStringLiteral("Schaltuhren ---> UPnP-Matrix"),
    QStringLiteral("Schaltuhren ---> UPnP-Volume"),
    QStringLiteral("WebCam ---> Switch-Matrix (REG)"),
    QStringLiteral("WebCam ---> Switch-Matrix (DEZ)"),
    QStringLiteral("WebCam ---> Dimmer-Matrix (REG)"),
    QStringLiteral("WebCam ---> Dimmer-Matrix (DEZ)"),
    QStringLiteral("WebCam ---> Timer-Matrix"),
    QStringLiteral("WebCam ---> Template-Matrix"),
    QStringLiteral("WebCam ---> UPnP-Matrix"),
    QStringLiteral("WebCam ---> UPnP-Volume"),
    QStringLiteral("Wetter ---> Switch-Matrix (REG)"),
    QStringLiteral("Wetter ---> Switch-Matrix (DEZ)"),
    QStringLiteral("Wetter ---> Dimmer-Matrix (REG)"),
    QStringLiteral("Wetter ---> Dimmer-Matrix (DEZ)"),
    QStringLiteral("Wetter ---> Timer-Matrix"),
    QStringLiteral("Wetter ---> Template-Matrix"),
    QStringLiteral("Wetter ---> UPnP-Matrix"),
    QStringLiteral("Wetter ---> UPnP-Volume"),
    QStringLiteral("Wetter ---> MSA-Matrix"),
    QStringLiteral("Logic ---> Switch-Matrix (REG)"),
    QStringLiteral("Logic ---> Switch-Matrix (DEZ)"),
    QStringLiteral("Logic ---> Dimmer-Matrix (REG)"),
    QStringLiteral("Logic ---> Dimmer-Matrix (DEZ)"),
    QStringLiteral("Logic ---> Timer-Matrix"),
    QStringLiteral("Logic ---> Template-Matrix"),
    QStringLiteral("Logic ---> UPnP-Matrix"),
    QStringLiteral("Logic ---> UPnP-Volume"),
    QStringLiteral("Logic ---> MSA-Matrix"),
    QStringLiteral("Template ---> Switch-Matrix (REG) alle Parameter"),
    QStringLiteral("Template ---> Switch-Matrix (DEZ) alle Parameter"),
    QStringLiteral("Template ---> Dimmer-Matrix (REG)"),
    QStringLiteral("Template ---> Dimmer-Matrix (DEZ)"),
    QStringLiteral("Template ---> Timer-Matrix"),
    QStringLiteral("Template ---> UPnP-Matrix"),
    QStringLiteral("Template ---> UPnP-Volume"),
    QStringLiteral("Template ---> MSA-Matrix"),
};

// Each zero brings its own separator, zeros(3) being "0-0-0-", so the result can be joined
// directly with further items.
QString zeros(int count) { return QStringLiteral("0-").repeated(count); }

// Index of the content line of a section in the file's lines.
qsizetype contentLineIndex(const QStringList &lines, int section)
{
    // The whole title line must match. The content is taken to be the one line directly below it,
    // which holds because rows inside a section end in a lone CR and not in CR LF.
    const qsizetype title = lines.indexOf(sectionTitleLine(section));
    return title < 0 ? -1 : title + 1;
}

// A missing section gives a marker text instead of an empty string, because an empty content line
// is the normal form of an empty matrix and the two must not be confused.
QString contentLine(const QString &fileText, int section)
{
    const QStringList lines = fileText.split(kCrLf);
    const qsizetype i = contentLineIndex(lines, section);
    return i < 0 ? QStringLiteral("<no section %1>").arg(section) : lines[i];
}

void replaceContentLine(QString &fileText, int section, const QString &line)
{
    QStringList lines = fileText.split(kCrLf);
    const qsizetype i = contentLineIndex(lines, section);
    // A found title gives at least 1, a missing one -1. On failure QVERIFY leaves only this
    // helper, with the text unchanged; the calling test is marked as failed but goes on.
    QVERIFY(i > 0);
    lines[i] = line;
    fileText = lines.join(kCrLf);
}

// The line where two file texts first differ, for a readable failure.
QString firstDifference(const QString &a, const QString &b)
{
    const QStringList la = a.split(kCrLf);
    const QStringList lb = b.split(kCrLf);
    // Compares only as far as the shorter text reaches; if all those lines agree, the line counts
    // are reported below. The excerpts stop at 120 characters because a thermostat row alone can
    // be 2048 digits long.
    for (qsizetype i = 0; i < std::min(la.size(), lb.size()); ++i)
        if (la[i] != lb[i])
            return QStringLiteral("line %1: \"%2\" became \"%3\"")
                .arg(i + 1)
                .arg(la[i].left(120), lb[i].left(120));
    return QStringLiteral("%1 lines became %2").arg(la.size()).arg(lb.size());
}

}  // namespace

// The temporary folder lasts for the whole run, while the prompts and settings are replaced before
// every test and every data row. The tests that expect exactly one message box rely on this, as
// they count all boxes shown since init.
class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sameBytesAfterOpening_data();
    void sameBytesAfterOpening();
    void matrixSectionsStandInOrder();
    void workedExamplesComeOutExactly();
    void planesWithoutPlaneZeroAreNotWritten();
    void thermostatSections();
    void thermostatAddressOfControlCharactersIsFree();
    void readsHandWrittenLines();
    void damagedMatrixLinesAreReported_data();
    void damagedMatrixLinesAreReported();
    void unwritableCellsAreReported_data();
    void unwritableCellsAreReported();

private:
    QString save(ProjectData &pd);
    OpenOutcome open(ProjectData &pd, const QString &fileText);

    QTemporaryDir m_dir;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::TempSettings> m_settings;
};

void TestRoundTrip::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Must follow the check above, since the log goes into the same temporary folder as the
    // project files.
    SetLoggerFolder(m_dir.path());
}

void TestRoundTrip::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_settings = std::make_unique<test::TempSettings>();
}

void TestRoundTrip::cleanup()
{
    // An answer still queued means that a message box the test expected never appeared, so the
    // test fails here even if its own checks passed.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
    m_settings.reset();
}

QString TestRoundTrip::save(ProjectData &pd)
{
    // Remembers how many boxes were there before, so that only those of this call count. A box
    // shown although the writer succeeded causes a warning, but the text is still returned; only a
    // failed write gives an empty string.
    const int boxes = int(m_prompts->shown().size());
    const bool ok = generate_SetupFile_2(pd);
    if (!ok || m_prompts->shown().size() != boxes)
        qWarning() << "writing failed:" << (m_prompts->shown().isEmpty() ? QString() : m_prompts->shown().last().text);
    return ok ? pd.ProjectFileText : QString();
}

// Opens a file text as the open dispatcher does: reset, path and header
// values set, then the reader of the current versions.
OpenOutcome TestRoundTrip::open(ProjectData &pd, const QString &fileText)
{
    // Every call uses the same file name and overwrites the previous file. The path goes into the
    // project without its extension, which is kept in a field of its own.
    const QString base = m_dir.filePath(QStringLiteral("projekt"));
    const platform::FileResult written = writeProjectFile(base + QStringLiteral(".qovnet"), fileText);
    // The function returns a value, so QVERIFY, which returns without one, cannot be used here;
    // qFatal ends the whole run instead.
    if (!written.ok)
        qFatal("cannot write the test file: %s", qPrintable(written.error));
    ResetProjectData(pd);
    pd.ProjectPath = base;
    pd.ProjectExtension = QStringLiteral(".qovnet");
    pd.FileVersionNumber = QString::number(GetFactory().AppVersion().toInt());
    pd.FileVersionText = GetFactory().AppVersion().toString();
    pd.WindSpeedFactor = 1.0f;
    pd.ShowLoadProgress = 1;
    return open_14_00(pd);
}

void TestRoundTrip::sameBytesAfterOpening_data()
{
    QTest::addColumn<ProjectShape>("shape");
    QTest::addColumn<int>("seed");
    QTest::newRow("empty") << ProjectShape::empty() << 1;
    QTest::newRow("small") << ProjectShape::small() << 2;
    QTest::newRow("large") << ProjectShape::large() << 3;
    QTest::newRow("large editor") << ProjectShape::largeEditor() << 4;
    // The seed selects the random shape and also fills the project, and it stands in the row's
    // name. A failing row among the seeds 100 to 111 can therefore be repeated exactly.
    for (int seed = 100; seed < 112; ++seed)
        QTest::addRow("random %d", seed) << ProjectShape::random(std::uint64_t(seed)) << seed;
}

void TestRoundTrip::sameBytesAfterOpening()
{
    QFETCH(ProjectShape, shape);
    QFETCH(int, seed);
    auto original = std::make_unique<ProjectData>();
    test::buildProject(*original, shape, std::uint64_t(seed));
    const QString first = save(*original);
    QVERIFY(!first.isEmpty());

    auto reopened = std::make_unique<ProjectData>();
    QCOMPARE(open(*reopened, first), OpenOutcome::Loaded);
    const QString second = save(*reopened);
    QVERIFY2(second == first, qPrintable(firstDifference(first, second)));

    // Beyond the bytes: every cell of every matrix came back (the builder
    // only sets cells the file can carry).
    const auto a = original->allMatrices();
    const auto b = reopened->allMatrices();
    // Equal texts alone would not reveal a cell that the writer leaves out both times; comparing
    // the memory does. Both arrays list the matrices in the same order, so one index names the
    // same matrix with the same size on both sides.
    for (std::size_t i = 0; i < a.size(); ++i)
        QVERIFY2(std::memcmp(a[i]->data(), b[i]->data(), a[i]->byteCount()) == 0, a[i]->name());
}

void TestRoundTrip::matrixSectionsStandInOrder()
{
    auto pd = std::make_unique<ProjectData>();
    test::buildProject(*pd, ProjectShape::small(), 7);
    const QStringList lines = save(*pd).split(kCrLf);
    // The title is spelled out here and in the table above instead of being taken from
    // sectionTitleLine, so a changed title in the program makes this test fail.
    const qsizetype first = lines.indexOf(QStringLiteral("----- Thermo ----> Switch-Matrix (REG) -----"));
    QVERIFY(first > 0);
    // Each section takes two lines, title and content, so the title of section 45 stands two lines
    // up. By the same count, title i is expected at first + 2 * i, and the data store follows the
    // 61 titles at first + 122.
    QCOMPARE(lines[first - 2], sectionTitleLine(45));
    for (qsizetype i = 0; i < kMatrixTitles.size(); ++i) {
        const QString &title = kMatrixTitles[i];
        QCOMPARE(lines[first + 2 * i], QStringLiteral("----- ") + title + QStringLiteral(" -----"));
        // The Dimmer sections for DEZ carry a fixed word instead of cells. Any other content line
        // may hold anything, even nothing, as long as it is not already the next title.
        if (title.endsWith(QLatin1String("Dimmer-Matrix (DEZ)")))
            QCOMPARE(lines[first + 2 * i + 1], QStringLiteral("Reserviert"));
        else
            QVERIFY(!lines[first + 2 * i + 1].startsWith(QLatin1String("-----")));
    }
    QCOMPARE(lines[first + 2 * kMatrixTitles.size()], QStringLiteral("----- JSON Data Store -----"));
}

void TestRoundTrip::workedExamplesComeOutExactly()
{
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    // Column 17 is output 1 of module 2, at eight outputs per module, and the last index is the
    // plane. The line holds 24 items for the module, plane after plane: the 2 stands at item 0 * 8
    // + 1 = 1, the 40 at item 1 * 8 + 1 = 9.
    pd->array_matrix_Tasten_Switch.at(5, 2 * 8 + 1, 0) = 2;
    pd->array_matrix_Tasten_Switch.at(5, 2 * 8 + 1, 1) = 40;
    // Matrices without planes are written sparsely, as pairs of column and value. Row 12 gives
    // "0#3-" and "17#1-" behind one "12>", and the CR ends the row.
    pd->array_matrix_Tasten_Timer.at(12, 0) = 3;
    pd->array_matrix_Tasten_Timer.at(12, 17) = 1;
    const QString text = save(*pd);
    QCOMPARE(contentLine(text, 48), QStringLiteral("5>2#0-2-0-0-0-0-0-0-0-40-0-0-0-0-0-0-0-0-0-0-0-0-0-0-\r"));
    QCOMPARE(contentLine(text, 52), QStringLiteral("12>0#3-17#1-\r"));
    // Every other matrix of the project is empty.
    QCOMPARE(contentLine(text, 49), QString());
    QCOMPARE(contentLine(text, 46), QString());
}

void TestRoundTrip::planesWithoutPlaneZeroAreNotWritten()
{
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    // Columns 8 and 9 belong to module 1 and have no value in plane 0, so the module is left out
    // altogether. Column 16 is output 0 of module 2: its 14 becomes item 0 and its 250 item 8,
    // with seven zeros between them and fifteen behind.
    pd->array_matrix_Logic_Switch.at(3, 8, 1) = 500;
    pd->array_matrix_Logic_Switch.at(3, 9, 2) = 700;
    pd->array_matrix_Logic_Switch.at(3, 16, 0) = 14;
    pd->array_matrix_Logic_Switch.at(3, 16, 1) = 250;
    const QString text = save(*pd);
    QCOMPARE(contentLine(text, 90), QStringLiteral("3>2#14-") + zeros(7) + QStringLiteral("250-") + zeros(15)
                                        + QStringLiteral("\r"));
    auto back = std::make_unique<ProjectData>();
    QCOMPARE(open(*back, text), OpenOutcome::Loaded);
    QCOMPARE(back->array_matrix_Logic_Switch.at(3, 8, 1), std::int16_t(0));
    QCOMPARE(back->array_matrix_Logic_Switch.at(3, 9, 2), std::int16_t(0));
    QCOMPARE(back->array_matrix_Logic_Switch.at(3, 16, 1), std::int16_t(250));
}

void TestRoundTrip::thermostatSections()
{
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    // Thermostat t owns two matrix rows, 2t for the valve and 2t + 1 for the alarm. Only
    // thermostats with an address are written, here 0 and 5.
    pd->array_ThermoAddress[0] = QStringLiteral("40");
    pd->array_ThermoAddress[5] = QStringLiteral("41");
    ActionMatrix &reg = pd->array_matrix_Thermo_Switch;
    ActionMatrix &dez = pd->array_matrix_Thermo_TASwitch;
    reg.at(10, 1) = 2;   // thermostat 5, valve
    reg.at(11, 2) = 2;   // thermostat 5, alarm
    reg.at(1, 1023) = 1; // thermostat 0, alarm, last output
    dez.at(10, 0) = 2;
    dez.at(11, 511) = 2;
    reg.at(2, 7) = 1;    // thermostat 1 has no address: not written
    dez.at(3, 7) = 1;

    const QString text = save(*pd);
    // A row alternates valve and alarm digits, so output n stands at 2n and 2n + 1. The alarm of
    // output 1023 is digit 2047, the valve of output 1 is digit 2 and the alarm of output 2 is
    // digit 5.
    const QString reg0 = QString(2047, QLatin1Char('0')) + QLatin1Char('1');
    QString reg5(2048, QLatin1Char('0'));
    reg5[2] = QLatin1Char('2');
    reg5[5] = QLatin1Char('2');
    // The rows carry no thermostat number. They follow one another in the order of the thermostats
    // that have an address, so the second row belongs to thermostat 5 only because 1 to 4 have
    // none.
    QCOMPARE(contentLine(text, 46), reg0 + QLatin1Char('\r') + reg5 + QLatin1Char('\r'));
    QString dez5(1024, QLatin1Char('0'));
    dez5[0] = QLatin1Char('2');
    dez5[1023] = QLatin1Char('2');
    QCOMPARE(contentLine(text, 47), QString(1024, QLatin1Char('0')) + QLatin1Char('\r') + dez5 + QLatin1Char('\r'));

    auto back = std::make_unique<ProjectData>();
    QCOMPARE(open(*back, text), OpenOutcome::Loaded);
    QCOMPARE(back->array_matrix_Thermo_Switch.at(10, 1), std::int16_t(2));  // a valve keeps its 2
    QCOMPARE(back->array_matrix_Thermo_Switch.at(11, 2), std::int16_t(1));  // a REG alarm 2 reads as 1
    QCOMPARE(back->array_matrix_Thermo_Switch.at(1, 1023), std::int16_t(1));
    QCOMPARE(back->array_matrix_Thermo_TASwitch.at(10, 0), std::int16_t(2));
    QCOMPARE(back->array_matrix_Thermo_TASwitch.at(11, 511), std::int16_t(2));  // a DEZ alarm keeps it
    QCOMPARE(back->array_matrix_Thermo_Switch.at(2, 7), std::int16_t(0));
    QCOMPARE(back->array_matrix_Thermo_TASwitch.at(3, 7), std::int16_t(0));
}

void TestRoundTrip::thermostatAddressOfControlCharactersIsFree()
{
    // The address is written without its control characters, so a text of
    // nothing else is an empty item: neither side may give it a row.
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    pd->array_ThermoAddress[3] = QStringLiteral("\t");
    pd->array_ThermoAddress[4] = QStringLiteral("12");
    pd->array_matrix_Thermo_Switch.at(6, 0) = 1;
    pd->array_matrix_Thermo_Switch.at(8, 1) = 1;
    const QString text = save(*pd);
    // Only thermostat 4 gets a row. If the reader counted thermostat 3 as well, it would give that
    // row to the wrong thermostat and then miss one.
    QCOMPARE(contentLine(text, 46).count(QLatin1Char('\r')), 1);
    auto back = std::make_unique<ProjectData>();
    QCOMPARE(open(*back, text), OpenOutcome::Loaded);
    QCOMPARE(back->array_matrix_Thermo_Switch.at(8, 1), std::int16_t(1));
    QCOMPARE(back->array_matrix_Thermo_Switch.at(6, 0), std::int16_t(0));
}

void TestRoundTrip::readsHandWrittenLines()
{
    auto empty = std::make_unique<ProjectData>();
    ResetProjectData(*empty);
    QString text = save(*empty);
    replaceContentLine(text, 48, QStringLiteral("5>2#0-2-0-0-0-0-0-0-0-40-0-0-0-0-0-0-0-0-0-0-0-0-0-0-\r"));
    // A DEZ group holds two outputs in three planes, six items. Under address 255, item 0 is
    // column 510 in plane 0 and item 5 is column 511 in plane 2. Row 2 after row 9 shows that the
    // rows need not ascend.
    replaceContentLine(text, 49, QStringLiteral("9>255#1-0-0-0-0-999-\r2>0#3-0-0-0-0-0-\r"));
    // A dimmer group holds four outputs in four planes. Item 15 of module 31 is therefore column
    // 31 * 4 + 3 = 127 in plane 3.
    replaceContentLine(text, 50, QStringLiteral("1023>31#") + zeros(15) + QStringLiteral("6-\r"));
    replaceContentLine(text, 51, QStringLiteral("5>x#\r"));  // a reserved line is never decoded
    replaceContentLine(text, 55, QStringLiteral("0>31#336-\r"));
    // The same cell is given three times, twice in one row and once more in a repeated row. The
    // last value counts, so 3 is expected.
    replaceContentLine(text, 61, QStringLiteral("4>6#1-6#2-\r4>6#3-\r"));
    replaceContentLine(text, 89, QStringLiteral("1023>3#2-\r"));
    replaceContentLine(text, 98, QStringLiteral("319>0#1-\r"));
    replaceContentLine(text, 102, QString());

    auto pd = std::make_unique<ProjectData>();
    QCOMPARE(open(*pd, text), OpenOutcome::Loaded);
    QCOMPARE(pd->array_matrix_Tasten_Switch.at(5, 17, 0), std::int16_t(2));
    QCOMPARE(pd->array_matrix_Tasten_Switch.at(5, 17, 1), std::int16_t(40));
    QCOMPARE(pd->array_matrix_Tasten_TASwitch.at(9, 510, 0), std::int16_t(1));
    QCOMPARE(pd->array_matrix_Tasten_TASwitch.at(9, 511, 2), std::int16_t(999));
    QCOMPARE(pd->array_matrix_Tasten_TASwitch.at(2, 0, 0), std::int16_t(3));
    QCOMPARE(pd->array_matrix_Tasten_Dimmer.at(1023, 127, 3), std::int16_t(6));
    QCOMPARE(pd->array_volume_Tasten_Upnp.at(0, 31), std::int16_t(336));
    QCOMPARE(pd->array_matrix_Timer_Template.at(4, 6), std::int16_t(3));
    QCOMPARE(pd->array_matrix_Wetter_MSA.at(1023, 3), std::int16_t(2));
    QCOMPARE(pd->array_matrix_Logic_MSA.at(319, 0), std::int16_t(1));

    // Rows of the clock-selection matrices beyond the family are not
    // written again.
    const QString again = save(*pd);
    QCOMPARE(contentLine(again, 89), QString());
    QCOMPARE(contentLine(again, 98), QString());
    QCOMPARE(contentLine(again, 51), QStringLiteral("Reserviert"));
}

void TestRoundTrip::damagedMatrixLinesAreReported_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("line");
    // Module 128 would begin at column 128 * 8 = 1024, one past the last output. The 24 items are
    // complete, so only the module number is wrong.
    QTest::newRow("REG module 128") << 48 << QStringLiteral("0>128#") + zeros(24) + QStringLiteral("\r");
    // Address 256 would begin at column 256 * 2 = 512, one past the last DEZ output.
    QTest::newRow("DEZ address 256") << 58 << QStringLiteral("0>256#0-0-0-0-0-0-\r");
    QTest::newRow("row end missing") << 52 << QStringLiteral("0>0#5-");
    QTest::newRow("key source 1024") << 56 << QStringLiteral("1024>0#1-\r");
    QTest::newRow("weather selection source 1024") << 89 << QStringLiteral("1024>0#1-\r");
    QTest::newRow("negative value") << 103 << QStringLiteral("1>0#-3-\r");
    // The cells are 16-bit signed numbers with 32767 as their largest value, so 40000 does not
    // fit.
    QTest::newRow("value too large") << 63 << QStringLiteral("1>0#40000-\r");
    QTest::newRow("thermostat row short") << 46 << QString(2047, QLatin1Char('0')) + QLatin1Char('\r');
    // The test gives thermostat 2 an address, so the section must hold one row; without that
    // address an empty line would be correct.
    QTest::newRow("thermostat row missing") << 47 << QString();
    // With the x the row has its full 1024 characters, so it is the character that is refused and
    // not the length.
    QTest::newRow("thermostat digit") << 47 << QString(1023, QLatin1Char('0')) + QStringLiteral("x\r");
}

void TestRoundTrip::damagedMatrixLinesAreReported()
{
    QFETCH(int, section);
    QFETCH(QString, line);
    auto original = std::make_unique<ProjectData>();
    ResetProjectData(*original);
    original->array_ThermoAddress[2] = QStringLiteral("30");
    // A cell in section 48, which stands ahead of the damaged line in the rows for sections 52 to
    // 103. Finding it at 0 afterwards shows that what was already read has been cleared too.
    original->array_matrix_Tasten_Switch.at(0, 0, 0) = 1;
    QString text = save(*original);
    replaceContentLine(text, section, line);

    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    auto pd = std::make_unique<ProjectData>();
    QCOMPARE(open(*pd, text), OpenOutcome::Damaged);
    QCOMPARE(m_prompts->shown().size(), 1);
    const QString message = m_prompts->shown().first().text;
    QVERIFY2(message.contains(sectionTitle(section)), qPrintable(message));
    // Nothing half read stays behind.
    QCOMPARE(pd->ProjectPath, QStringLiteral("Namenlos"));
    QCOMPARE(pd->array_matrix_Tasten_Switch.at(0, 0, 0), std::int16_t(0));
    QVERIFY(pd->array_ThermoAddress[2].isEmpty());
}

void TestRoundTrip::unwritableCellsAreReported_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("kind");
    QTest::newRow("negative switch code") << 57 << 0;
    QTest::newRow("negative motor position") << 100 << 1;
    QTest::newRow("negative volume") << 88 << 2;
    QTest::newRow("thermostat cell 10") << 47 << 3;
}

void TestRoundTrip::unwritableCellsAreReported()
{
    QFETCH(int, section);
    QFETCH(int, kind);
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    switch (kind) {
    case 0:
        pd->array_matrix_Timer_Switch.at(7, 3, 0) = -2;
        break;
    case 1:
        pd->array_matrix_Template_TASwitch.at(7, 3, 0) = 14;
        // The 14 in plane 0 is needed: a module with nothing in plane 0 is not written, and the -1
        // would then be left out without a report.
        pd->array_matrix_Template_TASwitch.at(7, 3, 1) = -1;
        break;
    case 2:
        // The low byte of -256 is zero, so a check that looked at that byte alone would take the
        // cell for empty.
        pd->array_volume_Wetter_Upnp.at(63, 31) = -256;
        break;
    default:
        // Row 19 is the alarm of thermostat 9, which needs an address to be written at all. A cell
        // has room for a single digit, and 10 is the smallest value that needs two.
        pd->array_ThermoAddress[9] = QStringLiteral("9");
        pd->array_matrix_Thermo_TASwitch.at(19, 4) = 10;
        break;
    }
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    // Calls the writer directly because failure is the expected result here, and save would log a
    // warning for it.
    QVERIFY(!generate_SetupFile_2(*pd));
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY2(m_prompts->shown().first().text.endsWith(sectionTitleLine(section)),
             qPrintable(m_prompts->shown().first().text));
}

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
