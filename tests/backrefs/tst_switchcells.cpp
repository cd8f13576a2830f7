// The uniform access to the switch matrices of both output families, the
// errors of its misuse, the channel labels and the move and reset of an
// output's own settings.

#include "backrefs/switchcells.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::backrefs;

// Checks that one set of functions, addressed by source kind, source, output, letter and plane,
// reaches the right cell of the right matrix: letter "o" leads to the Switch matrices and "i" to
// the TASwitch ones. The tests go from single cells over misuse and channel labels to the
// functions that move or clear whole outputs. Results are read back directly from the project
// arrays, so a getter and setter that shared the same mistake would still be caught. Each case
// starts from a freshly reset project.
class TestSwitchCells : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cells_data();
    void cells();
    void errors_data();
    void errors();
    void labels_data();
    void labels();
    void moveAndClearColumns();
    void moveAndResetSettings_data();
    void moveAndResetSettings();

private:
    QTemporaryDir m_logDir;
    std::unique_ptr<ProjectData> m_pd;
};

void TestSwitchCells::initTestCase()
{
    // An empty log.txt is put in place before the logger is pointed at this folder. The folder is
    // a member, so it lasts as long as the test object and is then removed.
    QFile log(m_logDir.filePath("log.txt"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    SetLoggerFolder(m_logDir.path());
}

// The reset leaves the matrices at zero, which the error test relies on when it looks for stray
// writes.
void TestSwitchCells::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
}

void TestSwitchCells::cleanup() { m_pd.reset(); }

void TestSwitchCells::cells_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("matrix");
    QTest::addColumn<int>("plane");

    // Several rows use the last valid index of a range, such as source 1023 with output 1023 here,
    // or output 511 for letter "i" below, so that a range cut short by one shows up.
    QTest::newRow("keys o") << 0 << 1023 << 1023 << "o" << "array_matrix_Tasten_Switch" << 2;
    QTest::newRow("keys i") << 0 << 5 << 511 << "i" << "array_matrix_Tasten_TASwitch" << 1;
    QTest::newRow("timers") << 1 << 319 << 7 << "o" << "array_matrix_Timer_Switch" << 0;
    QTest::newRow("clocks") << 2 << 255 << 7 << "i" << "array_matrix_Schaltuhren_TASwitch" << 2;
    QTest::newRow("cameras") << 3 << 63 << 512 << "o" << "array_matrix_WebCam_Switch" << 1;
    QTest::newRow("weather") << 4 << 63 << 3 << "i" << "array_matrix_Wetter_TASwitch" << 0;
    QTest::newRow("logic") << 5 << 1 << 3 << "o" << "array_matrix_Logic_Switch" << 2;
    // Thermostat matrices have one plane, and each plane asked for must lead to that same cell.
    QTest::newRow("thermostats, plane 2 is the one cell") << 6 << 255 << 9 << "i" << "array_matrix_Thermo_TASwitch" << 2;
    QTest::newRow("function modules") << 7 << 447 << 9 << "o" << "array_matrix_Template_Switch" << 1;
}

void TestSwitchCells::cells()
{
    QFETCH(int, kind);
    QFETCH(int, source);
    QFETCH(int, output);
    QFETCH(QString, letter);
    QFETCH(QString, matrix);
    QFETCH(int, plane);
    ActionMatrix *m = nullptr;
    // Finds the matrix by its name, independently of the functions under test; a name that matches
    // nothing stops the test at the check below instead of leading to a null pointer.
    for (ActionMatrix *candidate : m_pd->allMatrices())
        if (QLatin1String(candidate->name()) == matrix)
            m = candidate;
    QVERIFY(m);
    // A negative value that differs from the reset zero shows both that the cell was written and
    // that the sign survives.
    setSwitchMatrixParameter(*m_pd, kind, source, output, letter, plane, -77);
    QCOMPARE(m->at(source, output, m->planes() == 1 ? 0 : plane), std::int16_t(-77));
    QCOMPARE(getSwitchMatrixParameter(*m_pd, kind, source, output, letter, plane), std::int16_t(-77));
    // No other family's letter reaches the cell; a capital letter is none.
    const QString other = letter == QLatin1String("o") ? QStringLiteral("i") : QStringLiteral("o");
    // Outputs from 512 on raise an error with letter "i", so the rows with 1023 and 512 skip this
    // comparison.
    if (output < 512)
        QCOMPARE(getSwitchMatrixParameter(*m_pd, kind, source, output, other, plane), std::int16_t(0));
    QCOMPARE(getSwitchMatrixParameter(*m_pd, kind, source, output, letter.toUpper(), plane), std::int16_t(0));
    // Writing with an unknown letter is ignored without an error, so the 5 must not arrive.
    setSwitchMatrixParameter(*m_pd, kind, source, output, letter.toUpper(), plane, 5);
    QCOMPARE(m->at(source, output, m->planes() == 1 ? 0 : plane), std::int16_t(-77));
}

void TestSwitchCells::errors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");

    // The two letters have different limits: "i" ends at output 511 and "o" at 1023, and each has
    // its own text.
    QTest::newRow("512 with i") << 0 << 0 << 512 << "i" << 0 << 42 << "TA SwitchChannelIndex out of bounds";
    QTest::newRow("1024 with o") << 0 << 0 << 1024 << "o" << 0 << 42 << "SwitchChannelIndex out of bounds";
    QTest::newRow("negative output") << 0 << 0 << -1 << "o" << 0 << 9 << "";
    // Planes run from 0 to 2, so 3 is the first one outside.
    QTest::newRow("plane 3") << 7 << 0 << 0 << "i" << 3 << 9 << "";
    // Weather sources end at 63, as the matching row of the cell test shows.
    QTest::newRow("source past the family") << 4 << 64 << 0 << "o" << 0 << 9 << "";
    QTest::newRow("kind 8") << 8 << 0 << 0 << "o" << 0 << 42 << "unsupported array type";
    // The kind is judged before the letter: with a valid kind the letter "x" would be ignored,
    // here it must still raise the error.
    QTest::newRow("kind 8, other letter") << 8 << 0 << 0 << "x" << 0 << 42 << "unsupported array type";
    QTest::newRow("kind -1") << -1 << 0 << 0 << "i" << 0 << 42 << "unsupported array type";
}

void TestSwitchCells::errors()
{
    QFETCH(int, kind);
    QFETCH(int, source);
    QFETCH(int, output);
    QFETCH(QString, letter);
    QFETCH(int, plane);
    QFETCH(int, number);
    QFETCH(QString, description);
    // Both functions must fail in the same way, and the error must name the function that was
    // called; the name also selects the call through its first letter.
    for (const QString &routine : {QStringLiteral("getSwitchMatrixParameter"), QStringLiteral("setSwitchMatrixParameter")}) {
        try {
            if (routine.startsWith(QLatin1Char('g')))
                getSwitchMatrixParameter(*m_pd, kind, source, output, letter, plane);
            else
                setSwitchMatrixParameter(*m_pd, kind, source, output, letter, plane, 1);
            QFAIL("no error");
        } catch (const QovError &e) {
            QCOMPARE(e.number(), number);
            QCOMPARE(e.source(), routine);
            // Only a part of the text is compared, so the message may say more than the row does.
            QVERIFY2(e.description().contains(description), qPrintable(e.description()));
        }
    }
    // Nothing was written anywhere.
    for (ActionMatrix *m : m_pd->allMatrices())
        QVERIFY2(std::all_of(m->data(), m->data() + m->cellCount(), [](std::int16_t v) { return v == 0; }), m->name());
}

void TestSwitchCells::labels_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("technology");
    QTest::addColumn<QString>("label");

    // Output 7 with "i" is the second output of module 3, as 7 / 2 = 3 with remainder 1, and code
    // 41 makes that the motor on channels 2/3.
    QTest::newRow("7 i 41") << "i" << 7 << "41Schaltaktor DEZ M/M" << "2/3";
    // Code 42 is mixed: its first output is the single channel 0, its second one the motor on 2/3,
    // as the next row shows.
    QTest::newRow("6 i 42") << "i" << 6 << "42Schaltaktor DEZ S/M" << "0";
    QTest::newRow("7 i 42") << "i" << 7 << "42Schaltaktor DEZ S/M" << "2/3";
    QTest::newRow("5 i 40") << "i" << 5 << "40Schaltaktor DEZ S/S" << "1";
    QTest::newRow("9 o 40") << "o" << 9 << "40Schaltaktor DEZ S/S" << "1";
    // With "o" the module is output / 8: 513 is channel 1 of module 64.
    QTest::newRow("513 o 41") << "o" << 513 << "41Schaltaktor DEZ M/M" << "2/3";
    QTest::newRow("empty technology") << "i" << 7 << "" << "";
    // Technologies other than the decentral ones have no such label and give an empty text.
    QTest::newRow("switch module") << "o" << 9 << "00Relais 8" << "";
}

void TestSwitchCells::labels()
{
    QFETCH(QString, letter);
    QFETCH(int, output);
    QFETCH(QString, technology);
    QFETCH(QString, label);
    // The technology must be stored where the function looks for it: two outputs per module for
    // "i", eight for "o".
    if (letter == QLatin1String("i"))
        m_pd->array_DezModuleTechnology[output / 2] = technology;
    else
        m_pd->array_SwitchModuleTechnology[output / 8] = technology;
    QCOMPARE(getChannelNumberFromArrayNbr(*m_pd, letter, output), label);
}

void TestSwitchCells::moveAndClearColumns()
{
    ProjectData &pd = *m_pd;
    // Origin planes 5, 0, -2; the destination's old values are replaced,
    // the zero too.
    pd.array_matrix_Tasten_TASwitch.at(12, 4, 0) = 5;
    pd.array_matrix_Tasten_TASwitch.at(12, 4, 2) = -2;
    // Plane 1 is zero at the origin, so this 99 only disappears if the move copies zeros as well
    // and does not skip them.
    pd.array_matrix_Tasten_TASwitch.at(12, 10, 1) = 99;
    moveSwitchMatrixColumns(pd, sourcekind::Keys, 12, 4, QStringLiteral("i"), 10);
    QCOMPARE(pd.array_matrix_Tasten_TASwitch.at(12, 10, 0), std::int16_t(5));
    QCOMPARE(pd.array_matrix_Tasten_TASwitch.at(12, 10, 1), std::int16_t(0));
    QCOMPARE(pd.array_matrix_Tasten_TASwitch.at(12, 10, 2), std::int16_t(-2));
    for (int plane = 0; plane < 3; ++plane)
        QCOMPARE(pd.array_matrix_Tasten_TASwitch.at(12, 4, plane), std::int16_t(0));

    // All planes lead to one cell here. A move that copied and cleared plane by plane would
    // overwrite the moved 1 with the zero it had just left at the origin.
    pd.array_matrix_Thermo_Switch.at(3, 700) = 1;
    moveSwitchMatrixColumns(pd, sourcekind::Thermostats, 3, 700, QStringLiteral("o"), 701);
    QCOMPARE(pd.array_matrix_Thermo_Switch.at(3, 701), std::int16_t(1));
    QCOMPARE(pd.array_matrix_Thermo_Switch.at(3, 700), std::int16_t(0));

    pd.array_matrix_Logic_Switch.at(7, 20, 1) = 3;
    // An unknown letter clears nothing and raises no error; the same call with "o" then does clear
    // the cell.
    clearSwitchMatrixColumns(pd, sourcekind::Logic, 7, 20, QStringLiteral("x"));
    QCOMPARE(pd.array_matrix_Logic_Switch.at(7, 20, 1), std::int16_t(3));
    clearSwitchMatrixColumns(pd, sourcekind::Logic, 7, 20, QStringLiteral("o"));
    QCOMPARE(pd.array_matrix_Logic_Switch.at(7, 20, 1), std::int16_t(0));
}

void TestSwitchCells::moveAndResetSettings_data()
{
    QTest::addColumn<QString>("letter");
    QTest::newRow("decentral") << "i";
    QTest::newRow("switch outputs") << "o";
}

void TestSwitchCells::moveAndResetSettings()
{
    QFETCH(QString, letter);
    ProjectData &pd = *m_pd;
    const bool dez = letter == QLatin1String("i");
    // The accessors let one set of checks serve both families. The written return type is needed:
    // without the reference they would return copies, and the assignments below would not reach
    // the project.
    auto names = [&](int o) -> QString & { return dez ? pd.array_DezOutputName[o] : pd.array_SwitchOutputName[o]; };
    auto restart = [&](int o) -> std::int16_t & {
        return dez ? pd.array_DezOutputRestart[o] : pd.array_SwitchOutputRestart[o];
    };
    auto colour = [&](int o) -> Colour & { return dez ? pd.array_DezOutputColour[o] : pd.array_SwitchOutputColour[o]; };
    auto tag = [&](int o) -> QString & { return dez ? pd.array_DezOutputTag[o] : pd.array_SwitchOutputTag[o]; };
    auto eco = [&](int o) -> QString & { return dez ? pd.array_DezOutputRelayEco[o] : pd.array_SwitchOutputRelayEco[o]; };
    names(4) = QStringLiteral("Flur");
    restart(4) = 2;
    colour(4) = 0x00FF00;
    tag(4) = QStringLiteral("#3");
    eco(4) = QStringLiteral("1");
    pd.array_MotDez_tGesamt[4] = QStringLiteral("01m30s.000");

    // Moves all five settings and then puts the origin back to its defaults, which are not simply
    // empty or zero: the colour becomes the window background, the tag "-" and the relay setting
    // "0".
    moveDezChannelRecord(pd, 4, 10, letter);
    QCOMPARE(names(10), QStringLiteral("Flur"));
    QCOMPARE(restart(10), std::int16_t(2));
    QCOMPARE(colour(10), Colour(0x00FF00));
    QCOMPARE(tag(10), QStringLiteral("#3"));
    QCOMPARE(eco(10), QStringLiteral("1"));
    QCOMPARE(names(4), QString());
    QCOMPARE(restart(4), std::int16_t(0));
    QCOMPARE(colour(4), SystemColourWindowBackground);
    QCOMPARE(tag(4), QStringLiteral("-"));
    QCOMPARE(eco(4), QStringLiteral("0"));
    // The drive parameters wait for the input window's own copy.
    QCOMPARE(pd.array_MotDez_tGesamt[4], QStringLiteral("01m30s.000"));

    names(10) = QStringLiteral("Bad");
    // The move left the drive time at output 4, so output 10 gets its own value here to show what
    // clearing does with it.
    pd.array_MotDez_tGesamt[10] = QStringLiteral("01m30s.000");
    clearDezChannelRecord(pd, 10, letter);
    QCOMPARE(names(10), QString());
    QCOMPARE(tag(10), QStringLiteral("-"));
    // Clearing also resets the drive time to two minutes, but only for "i": array_MotDez_tGesamt
    // belongs to the decentral outputs, so clearing output 10 of the "o" family must leave it
    // alone.
    QCOMPARE(pd.array_MotDez_tGesamt[10], dez ? QStringLiteral("02m00s.000") : QStringLiteral("01m30s.000"));
}

QTEST_GUILESS_MAIN(TestSwitchCells)
#include "tst_switchcells.moc"
