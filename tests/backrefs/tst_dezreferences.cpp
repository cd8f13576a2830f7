// The references of a decentral switch output listed, moved and cleared,
// and the check and clearing of an input module's key actions.

#include "backrefs/dezreferences.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/outputlookups.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::backrefs;

namespace {

// Mode words passed to backrefSchaltaktorDEZ(). Show leaves the project as it is, Move redirects
// references to the destination output, and Clear removes them.
const QString Show = QStringLiteral("Show");
const QString Move = QStringLiteral("Move");
const QString Clear = QStringLiteral("Clear");
// Number spaces of the outputs: "i" runs from 0 to 511 with two outputs per address, "o" from 0 to
// 1023 with eight per module.
const QString I = QStringLiteral("i");
const QString O = QStringLiteral("o");
// Last line of a report, padded so that both forms are 97 characters long. Tests that care only
// about whether references were found compare just this ending.
const QString EndNone = QStringLiteral("-------- Listenende, aktive Verknüpfungen = keine -----------------------------------------------");
const QString EndFound = QStringLiteral("-------- Listenende, aktive Verknüpfungen = ja --------------------------------------------------");

// Reports have no line end after the last line, so the split yields no empty string at the end.
QStringList linesOf(const QString &text) { return text.split(QStringLiteral("\r\n")); }

}  // namespace

// Checks the functions that list, move and clear the references of one decentral output, then
// those that look at an input module. Tests write straight into the tables, call a function and
// compare both its text and the tables. Two numberings recur. A matrix is indexed by source,
// target output and plane, with a nonzero plane 0 marking an action of an output. Feedback fields
// instead store codes: "i" outputs count from 1344, so output 4 is 1348 and output 10 is 1354,
// while "o" outputs use their bare number.
class TestDezReferences : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unreferenced();
    void refused_data();
    void refused();
    void showLines();
    void showOfBusCoupler();
    void moveOutput();
    void moveKeepsDriveParametersForTheirCopy();
    void clearOutput();
    void clearReachesSourcesOutOfUse();
    void overflowLogged();
    void joinedForms();
    void inputModuleCheck_data();
    void inputModuleCheck();
    void inputModuleClearing();

private:
    // Reads the whole log so far; a test notes the length beforehand and looks only at what came
    // after.
    QString log() const { return test::readLogFile(m_logDir.filePath("log.txt")); }

    // The folder and its log are deleted with the test object.
    QTemporaryDir m_logDir;
    std::unique_ptr<ProjectData> m_pd;
};

// Points the logger at a private folder holding an empty log.txt. refused() and overflowLogged()
// read their warnings from there, and a failure here keeps the test functions from running at all.
void TestDezReferences::initTestCase()
{
    QFile log(m_logDir.filePath("log.txt"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    SetLoggerFolder(m_logDir.path());
    QVERIFY(GetLogger().isOpen());
}

void TestDezReferences::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // Floor, room and place text 0 are what the listed inputs show as "EG - Flur - Eingang".
    m_pd->array_EGOGText[0] = QStringLiteral("EG");
    m_pd->array_ZimmerText[0] = QStringLiteral("Flur");
    m_pd->array_Kombination[0] = QStringLiteral("Eingang");
}

void TestDezReferences::cleanup() { m_pd.reset(); }

void TestDezReferences::unreferenced()
{
    // Output 5 is address 2, channel 1 (2 * 2 + 1), printed as i002-1. Restart value 2 reads "Wie
    // vorher"; 0 and 1 appear in other tests as "Ausschalten" and "Einschalten".
    m_pd->array_DezOutputName[5] = QStringLiteral("Licht");
    m_pd->array_DezOutputRestart[5] = 2;
    const QString text = backrefSchaltaktorDEZ(*m_pd, 5, 0, Show, I);
    // The bare frame of a report is six lines: header, restart state, blank, second header, blank
    // and end line. clearReachesSourcesOutOfUse() relies on that count.
    QCOMPARE(linesOf(text), (QStringList{"Schaltausgang i002-1: «Licht» wird von folgenden Ereignissen gesteuert:",
                                         "- Zustand bei Neustart: Wie vorher", "",
                                         "Schaltausgang i002-1: «Licht» wirkt auf folgende aktiven Module:", "", EndNone}));
    QCOMPARE(EndNone.size(), 97);
    QCOMPARE(EndFound.size(), 97);
}

// Calls that must return an empty text and change nothing. Numbers out of range and a move onto
// itself are refused silently; only an unknown letter is logged, and the letter is case-sensitive.
void TestDezReferences::refused_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("warned");

    QTest::newRow("i above 511") << 512 << 0 << "Show" << "i" << false;
    QTest::newRow("destination above 511") << 4 << 512 << "Move" << "i" << false;
    QTest::newRow("o above 1023") << 1024 << 0 << "Clear" << "o" << false;
    QTest::newRow("negative output") << -1 << 0 << "Clear" << "i" << false;
    QTest::newRow("negative destination") << 4 << -4 << "Move" << "i" << false;
    // Moving resets the old output after copying it, so source and destination must differ.
    QTest::newRow("move onto itself") << 4 << 4 << "Move" << "i" << false;
    QTest::newRow("letter x") << 4 << 0 << "Clear" << "x" << true;
    QTest::newRow("letter I") << 4 << 0 << "Clear" << "I" << true;
}

void TestDezReferences::refused()
{
    QFETCH(int, output);
    QFETCH(int, destination);
    QFETCH(QString, mode);
    QFETCH(QString, letter);
    QFETCH(bool, warned);
    // Output 4 gets a name, an LED code and a key action, one trace for each way a refused call
    // could still do damage.
    m_pd->array_DezOutputName[4] = QStringLiteral("Licht");
    m_pd->array_LedFeedback[0] = 1348;
    m_pd->array_matrix_Tasten_TASwitch.at(0, 4, 0) = 1;
    const QString before = log();
    QCOMPARE(backrefSchaltaktorDEZ(*m_pd, std::int16_t(output), std::int16_t(destination), mode, letter), QString());
    QCOMPARE(m_pd->array_DezOutputName[4], QStringLiteral("Licht"));
    QCOMPARE(m_pd->array_LedFeedback[0], std::int16_t(1348));
    QCOMPARE(m_pd->array_matrix_Tasten_TASwitch.at(0, 4, 0), std::int16_t(1));
    // Only text logged by this row counts, since the log grows across rows.
    QCOMPARE(log().mid(before.size()).contains(QStringLiteral("backrefSchaltaktorDEZ address Range not valid: ") + letter),
             warned);
}

void TestDezReferences::showLines()
{
    ProjectData &pd = *m_pd;
    // Output 3 is address 1, channel 1. Under this technology its header names the terminal pair
    // 2/3 instead of a single channel.
    pd.array_DezModuleTechnology[1] = QStringLiteral("42Schaltaktor DEZ S/M");
    // A four-terminal device at address 10: input id 45 is terminal T3's
    // negative edge, listed in its group's own words.
    pd.array_TasterAdresse[0] = QStringLiteral("10");
    pd.array_TasterTyp[0] = 69;
    // Two addresses give the device eight input ids, 40 to 47, so id 45 still belongs to it
    // although address 11 would start at 44.
    pd.array_AnzahlAdresse[0] = QStringLiteral("2");
    pd.array_TasterText[2] = QStringLiteral("Tor");
    pd.array_matrix_Tasten_TASwitch.at(45, 3, 0) = 1;
    // Clock S3 (entry 112) comes before S2 (entry 128).
    pd.array_matrix_Schaltuhren_TASwitch.at(128, 3, 0) = 1;
    pd.array_matrix_Schaltuhren_TASwitch.at(112, 3, 0) = 1;
    pd.array_ClockEntryText[112] = QStringLiteral("Abend");
    pd.array_ClockEntryTime[112] = QStringLiteral("20.00.00");
    pd.array_ClockEntryText[128] = QStringLiteral("Morgen");
    pd.array_ClockEntryTime[128] = QStringLiteral("06.00.00");
    // LED codes of the decentral range match; the bare number does not.
    pd.array_LedFeedback[1] = 1347;
    pd.array_LedFeedback[3] = 3;
    const QStringList lines = linesOf(backrefSchaltaktorDEZ(pd, 3, 0, Show, I));
    QCOMPARE(lines, (QStringList{"Schaltausgang i001-2/3: «» wird von folgenden Ereignissen gesteuert:",
                                 "- Zustand bei Neustart: Ausschalten",
                                 "- Eingang i010: EG - Flur - Eingang - Tor (Klemme T3: negative Flanke)",
                                 "- Schaltuhr S3, Täglich, Zeit U00: Abend - 20.00.00",
                                 "- Schaltuhr S2, Montag, Zeit U00: Morgen - 06.00.00", "",
                                 "Schaltausgang i001-2/3: «» wirkt auf folgende aktiven Module:",
                                 "- Tasten-LED i010-2: EG - Flur - Eingang - ", "", EndFound}));
}

// With the letter "o" the same function reads the other set of tables: the name comes from
// array_SwitchOutputName, the action from a _Switch matrix, and the LED holds the bare number 513.
// That is module 64, channel 1, shown as 2/3 under this technology.
void TestDezReferences::showOfBusCoupler()
{
    ProjectData &pd = *m_pd;
    pd.array_SwitchModuleTechnology[64] = QStringLiteral("41Schaltaktor DEZ M/M");
    pd.array_SwitchOutputName[513] = QStringLiteral("Markise");
    pd.array_LedFeedback[0] = 513;
    pd.array_TasterAdresse[0] = QStringLiteral("0");
    pd.array_TasterTyp[0] = 1;
    pd.array_AnzahlAdresse[0] = QStringLiteral("1");
    pd.array_matrix_Timer_Switch.at(0, 513, 0) = 4;
    pd.array_TimerText[0] = QStringLiteral("Wind");
    const QStringList lines = linesOf(backrefSchaltaktorDEZ(pd, 513, 0, Show, O));
    QCOMPARE(lines[0], QStringLiteral("Schaltausgang o064-2/3: «Markise» wird von folgenden Ereignissen gesteuert:"));
    QCOMPARE(lines[2], QStringLiteral("- Timer T00-1: Wind"));
    QCOMPARE(lines[5], QStringLiteral("- Tasten-LED i000-1: EG - Flur - Eingang - "));
}

void TestDezReferences::moveOutput()
{
    ProjectData &pd = *m_pd;
    pd.array_DezOutputName[4] = QStringLiteral("Licht");
    pd.array_DezOutputRestart[4] = 1;
    pd.array_DezOutputColour[4] = 255;
    pd.array_DezOutputTag[4] = QStringLiteral("#1");
    pd.array_DezOutputRelayEco[4] = QStringLiteral("1");
    pd.array_matrix_Tasten_TASwitch.at(7, 4, 0) = 15;
    // Planes 1 and 2 carry the parameters of the action in plane 0 and have to travel with it.
    pd.array_matrix_Tasten_TASwitch.at(7, 4, 1) = 300;
    pd.array_matrix_Tasten_TASwitch.at(7, 4, 2) = 600;
    pd.array_matrix_Template_TASwitch.at(440, 4, 0) = 2;
    // Plane 0 empty: this source is no action and stays.
    pd.array_matrix_Timer_TASwitch.at(3, 4, 1) = 9;
    // Sources out of use move too: nothing may stay aimed at the old output.
    pd.array_matrix_Wetter_TASwitch.at(1, 4, 0) = 1;
    pd.array_LedFeedback[100] = 1348;
    // The bare 4 belongs to the "o" range and must survive the move unchanged.
    pd.array_LedFeedback[101] = 4;
    pd.array_WeatherEnableOutputB[3] = 1348;
    pd.array_LogicInput2[5] = QStringLiteral("1348");
    pd.array_TemplateSelect1[6] = QStringLiteral("1348");
    pd.array_ThermoFenster[7] = QStringLiteral("1348");
    // Here a leading digit stands before the four-digit code. With 1 the code is rewritten and the
    // digit kept, giving 11354; with 0 in front the field does not count as a reference and stays.
    pd.array_MotDez_virtWettersperre[9] = QStringLiteral("11348");
    pd.array_Mot_virtSoftUnten[9] = QStringLiteral("01348");

    const QString text = backrefSchaltaktorDEZ(pd, 4, 10, Move, I);
    // The header shows the state before the move.
    QCOMPARE(linesOf(text), (QStringList{"Schaltausgang i002-0: «Licht» wird von folgenden Ereignissen gesteuert:",
                                         "- Zustand bei Neustart: Einschalten", "",
                                         "Schaltausgang i002-0: «Licht» wirkt auf folgende aktiven Module:", "", EndFound}));
    QCOMPARE(pd.array_DezOutputName[10], QStringLiteral("Licht"));
    QCOMPARE(pd.array_DezOutputRestart[10], std::int16_t(1));
    QCOMPARE(pd.array_DezOutputColour[10], Colour(255));
    QCOMPARE(pd.array_DezOutputTag[10], QStringLiteral("#1"));
    QCOMPARE(pd.array_DezOutputRelayEco[10], QStringLiteral("1"));
    QCOMPARE(pd.array_DezOutputName[4], QString());
    // The old output goes back to its defaults, which for the colour is the window background and
    // not 0.
    QCOMPARE(pd.array_DezOutputColour[4], SystemColourWindowBackground);
    for (int plane = 0; plane < 3; ++plane)
        QCOMPARE(pd.array_matrix_Tasten_TASwitch.at(7, 10, plane), std::int16_t(plane == 0 ? 15 : plane * 300));
    QCOMPARE(pd.array_matrix_Tasten_TASwitch.at(7, 4, 1), std::int16_t(0));
    QCOMPARE(pd.array_matrix_Template_TASwitch.at(440, 10, 0), std::int16_t(2));
    QCOMPARE(pd.array_matrix_Timer_TASwitch.at(3, 4, 1), std::int16_t(9));
    QCOMPARE(pd.array_matrix_Wetter_TASwitch.at(1, 10, 0), std::int16_t(1));
    QCOMPARE(pd.array_LedFeedback[100], std::int16_t(1354));
    QCOMPARE(pd.array_LedFeedback[101], std::int16_t(4));
    QCOMPARE(pd.array_WeatherEnableOutputB[3], std::int16_t(1354));
    QCOMPARE(pd.array_LogicInput2[5], QStringLiteral("1354"));
    QCOMPARE(pd.array_TemplateSelect1[6], QStringLiteral("1354"));
    QCOMPARE(pd.array_ThermoFenster[7], QStringLiteral("1354"));
    QCOMPARE(pd.array_MotDez_virtWettersperre[9], QStringLiteral("11354"));
    QCOMPARE(pd.array_Mot_virtSoftUnten[9], QStringLiteral("01348"));
    // The leftover in plane 1 of the timer matrix does not count, because its plane 0 is empty.
    QVERIFY(backrefSchaltaktorDEZ(pd, 4, 0, Show, I).endsWith(EndNone));
}

// Moving the references must leave the drive parameters at the old output. If Move reset them, the
// copy that follows would carry defaults to the new address.
void TestDezReferences::moveKeepsDriveParametersForTheirCopy()
{
    ProjectData &pd = *m_pd;
    // A push button with a motor actuator moves from address 2 to 5: the
    // references move first, then the input window copies the drives.
    pd.array_MotDez_tGesamt[4] = QStringLiteral("01m10s.000");
    pd.array_MotDez_nWippen[5] = QStringLiteral("3");
    // Address 2 owns outputs 4 and 5, address 5 owns 10 and 11, so both channels shift by six.
    for (int channel = 0; channel < 2; ++channel)
        backrefSchaltaktorDEZ(pd, std::int16_t(4 + channel), std::int16_t(10 + channel), Move, I);
    for (int channel = 0; channel < 2; ++channel)
        copyMotorMk2ParamsDez(pd, 4 + channel, 10 + channel);
    QCOMPARE(pd.array_MotDez_tGesamt[10], QStringLiteral("01m10s.000"));
    QCOMPARE(pd.array_MotDez_nWippen[11], QStringLiteral("3"));
    // The copy itself puts the source back to the default running time.
    QCOMPARE(pd.array_MotDez_tGesamt[4], QStringLiteral("02m00s.000"));
}

// Unlike Move, Clear also resets the drive parameters, since no later copy needs them.
void TestDezReferences::clearOutput()
{
    ProjectData &pd = *m_pd;
    pd.array_DezOutputName[4] = QStringLiteral("Licht");
    pd.array_MotDez_tGesamt[4] = QStringLiteral("01m10s.000");
    pd.array_matrix_Thermo_TASwitch.at(9, 4) = 1;
    pd.array_matrix_Logic_TASwitch.at(2, 4, 0) = 1;
    pd.array_matrix_Logic_TASwitch.at(2, 4, 2) = 8;
    pd.array_LedFeedback[0] = 1348;
    pd.array_ThermoBoost[1] = QStringLiteral("1348");
    pd.array_MotDez_virtSoftUnten[3] = QStringLiteral("11348");
    pd.array_WeatherEnableOutputA[0] = 1348;
    // The end line tells what was found before clearing; the Show call at the end of the test
    // confirms that nothing is left.
    QVERIFY(backrefSchaltaktorDEZ(pd, 4, 0, Clear, I).endsWith(EndFound));
    QCOMPARE(pd.array_DezOutputName[4], QString());
    QCOMPARE(pd.array_MotDez_tGesamt[4], QStringLiteral("02m00s.000"));
    QCOMPARE(pd.array_matrix_Thermo_TASwitch.at(9, 4), std::int16_t(0));
    // Clearing an action empties its parameter planes as well, not just plane 0.
    QCOMPARE(pd.array_matrix_Logic_TASwitch.at(2, 4, 2), std::int16_t(0));
    // 1856 is 1344 + 512, one past the last "i" output, and so stands for no output. Text fields
    // get the same code, and the leading digit of 11348 is kept, giving 11856.
    QCOMPARE(pd.array_LedFeedback[0], std::int16_t(1856));
    QCOMPARE(pd.array_ThermoBoost[1], QStringLiteral("1856"));
    QCOMPARE(pd.array_MotDez_virtSoftUnten[3], QStringLiteral("11856"));
    QCOMPARE(pd.array_WeatherEnableOutputA[0], std::int16_t(1856));
    QVERIFY(backrefSchaltaktorDEZ(pd, 4, 0, Show, I).endsWith(EndNone));
}

void TestDezReferences::clearReachesSourcesOutOfUse()
{
    ProjectData &pd = *m_pd;
    // A camera and a logic module out of use, an unplaced input.
    pd.array_matrix_WebCam_TASwitch.at(9, 6, 0) = 1;
    pd.array_matrix_Logic_TASwitch.at(63, 6, 0) = 1;
    pd.array_matrix_Tasten_TASwitch.at(1023, 6, 0) = 1;
    pd.array_LogicInput0[4] = QStringLiteral("1350");
    // Six lines are the bare frame, so Show prints no line for these sources.
    QCOMPARE(linesOf(backrefSchaltaktorDEZ(pd, 6, 0, Show, I)).size(), 6);
    // An unknown mode word is not refused: the sources out of use are found and reported, but the
    // tables stay untouched.
    QVERIFY(backrefSchaltaktorDEZ(pd, 6, 0, QStringLiteral("Other"), I).endsWith(EndFound));
    QCOMPARE(pd.array_matrix_WebCam_TASwitch.at(9, 6, 0), std::int16_t(1));
    backrefSchaltaktorDEZ(pd, 6, 0, Clear, I);
    QCOMPARE(pd.array_matrix_WebCam_TASwitch.at(9, 6, 0), std::int16_t(0));
    QCOMPARE(pd.array_matrix_Logic_TASwitch.at(63, 6, 0), std::int16_t(0));
    QCOMPARE(pd.array_matrix_Tasten_TASwitch.at(1023, 6, 0), std::int16_t(0));
    QCOMPARE(pd.array_LogicInput0[4], QStringLiteral("1856"));
}

// The first input id would be 300 * 4 = 1200, beyond the last row 1023. The bad device is logged
// and the move must still run to its end for the other references.
void TestDezReferences::overflowLogged()
{
    ProjectData &pd = *m_pd;
    // A detector at address 300 (only a damaged file holds one).
    pd.array_TasterAdresse[0] = QStringLiteral("300");
    pd.array_TasterTyp[0] = 45;
    pd.array_AnzahlAdresse[0] = QStringLiteral("1");
    pd.array_matrix_Tasten_TASwitch.at(3, 4, 0) = 1;
    pd.array_LedFeedback[5] = 1348;
    const QString before = log();
    backrefSchaltaktorDEZ(pd, 4, 10, Move, I);
    QVERIFY(log().mid(before.size()).contains(QStringLiteral("backrefSchaltaktorDEZ EventNbr overflow: 1200")));
    // Nothing is left half done.
    QCOMPARE(pd.array_matrix_Tasten_TASwitch.at(3, 10, 0), std::int16_t(1));
    QCOMPARE(pd.array_LedFeedback[5], std::int16_t(1354));
}

// Address 7 owns outputs 14 and 15. One function puts a blank line between the two reports, the
// other puts it after each report, the last included.
void TestDezReferences::joinedForms()
{
    ProjectData &pd = *m_pd;
    const QString first = backrefSchaltaktorDEZ(pd, 14, 0, Show, I);
    const QString second = backrefSchaltaktorDEZ(pd, 15, 0, Show, I);
    QCOMPARE(pushButtonActuatorReferences(pd, 7), first + "\r\n\r\n" + second);
    QCOMPARE(joinedDezOutputReferences(pd, {14, 15}), first + "\r\n\r\n" + second + "\r\n\r\n");
}

// Rows place one value in a matrix and tell whether the module at address 10 must notice it.
// Targets such as 31, 511 and 1023 lie far up the row, so a search that stops early would fail.
void TestDezReferences::inputModuleCheck_data()
{
    QTest::addColumn<QString>("matrix");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("inputId");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("referenced");

    // The module at address 10: input ids 40 to 43, or 40 to 47 in edge mode.
    QTest::newRow("volume only") << "array_volume_Tasten_Upnp" << 31 << 0 << 43 << 4 << true;
    QTest::newRow("clock selection only") << "array_matrix_Tasten_MSA" << 3 << 0 << 40 << 4 << true;
    // Here a value in a later plane counts even with plane 0 empty, unlike in
    // backrefSchaltaktorDEZ().
    QTest::newRow("switch plane 2 alone") << "array_matrix_Tasten_Switch" << 1023 << 2 << 41 << 4 << true;
    QTest::newRow("dimmer plane 3 alone") << "array_matrix_Tasten_Dimmer" << 0 << 3 << 42 << 4 << true;
    QTest::newRow("decentral") << "array_matrix_Tasten_TASwitch" << 511 << 1 << 47 << 8 << true;
    // Id 44 is the first one of address 11, which belongs to the module only when the count is 8.
    QTest::newRow("second address in static mode") << "array_matrix_Tasten_Timer" << 0 << 0 << 44 << 4 << false;
    QTest::newRow("row before") << "array_matrix_Tasten_Template" << 0 << 0 << 39 << 8 << false;
    // A count of zero or less covers no input id, so nothing is found and nothing is cleared.
    QTest::newRow("count 0") << "array_matrix_Tasten_Upnp" << 0 << 0 << 40 << 0 << false;
    QTest::newRow("negative count") << "array_matrix_Tasten_Upnp" << 0 << 0 << 40 << -3 << false;
    // Row 40 of this matrix is a timer and not an input id, so it must be left alone.
    QTest::newRow("other family") << "array_matrix_Timer_Switch" << 0 << 0 << 40 << 8 << false;
}

void TestDezReferences::inputModuleCheck()
{
    QFETCH(QString, matrix);
    QFETCH(int, target);
    QFETCH(int, plane);
    QFETCH(int, inputId);
    QFETCH(int, count);
    QFETCH(bool, referenced);
    ActionMatrix *m = nullptr;
    for (ActionMatrix *candidate : m_pd->allMatrices())
        if (QLatin1String(candidate->name()) == matrix)
            m = candidate;
    QVERIFY(m);
    // A negative value shows that the check looks for nonzero and not for greater than zero.
    m->at(inputId, target, plane) = -5;
    QCOMPARE(isInputModuleReferenced(*m_pd, 10, std::int16_t(count)), referenced);
    // Checking and clearing must agree on the range: what the check does not see has to keep its
    // -5.
    clearInputModuleReferences(*m_pd, 10, std::int16_t(count));
    QCOMPARE(m->at(inputId, target, plane), std::int16_t(referenced ? 0 : -5));
}

void TestDezReferences::inputModuleClearing()
{
    ProjectData &pd = *m_pd;
    // Count 8 at address 20 clears address 21 too, not 19 or 22.
    for (int id : {79, 80, 87, 88})
        pd.array_matrix_Tasten_Switch.at(id, 5, 0) = 1;
    clearInputModuleReferences(pd, 20, 8);
    QCOMPARE(pd.array_matrix_Tasten_Switch.at(79, 5, 0), std::int16_t(1));
    QCOMPARE(pd.array_matrix_Tasten_Switch.at(80, 5, 0), std::int16_t(0));
    QCOMPARE(pd.array_matrix_Tasten_Switch.at(87, 5, 0), std::int16_t(0));
    QCOMPARE(pd.array_matrix_Tasten_Switch.at(88, 5, 0), std::int16_t(1));
    // A run past input id 1023 is cut there.
    pd.array_matrix_Tasten_MSA.at(1023, 0) = 1;
    // Address 255 starts at 1020 and would run to 1027, four ids past the end of the matrix. Id
    // 1023 is the last one that has to be reached.
    QVERIFY(isInputModuleReferenced(pd, 255, 8));
    clearInputModuleReferences(pd, 255, 8);
    QCOMPARE(pd.array_matrix_Tasten_MSA.at(1023, 0), std::int16_t(0));
}

// Nothing here needs a window, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestDezReferences)
#include "tst_dezreferences.moc"
