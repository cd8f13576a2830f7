// The back-reference reports: the exact lines of every section, the device
// groups of the key-input scan, the filters on sources in use, the seven
// kinds of report, the removal of what controls a switch output and damaged
// project texts.

#include "backrefs/reports.h"
#include "core/projectdata.h"
#include "core/projectreset.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::backrefs;

namespace {

// Reports end with this text and no line break after it, so it is the last element that linesOf()
// returns. workedExample() also pins its length at 96.
const QString End = QStringLiteral("-------- Listenende ----------------------------------------------------------------------------");

// Splitting at CR LF turns a blank line into an empty string, which is what the two helpers below
// look for as the end of a section.
QStringList linesOf(const QString &report) { return report.split(QStringLiteral("\r\n")); }

// The lines between the header (and restart line) and the blank line that
// closes the event sections.
QStringList eventLines(const QString &report, int skip = 1)
{
    // skip is 1 for reports that have just a header above their events, and 2 for those of switch
    // and dimmer outputs, where the restart line follows the header. Passing 1 for these returns
    // the restart line as the first event, which removal() makes use of.
    const QStringList lines = linesOf(report);
    QStringList events;
    for (int i = skip; i < lines.size() && !lines[i].isEmpty(); ++i)
        events << lines[i];
    return events;
}

// The lines after the acts-on heading, up to the blank line before the end.
QStringList actsOnLines(const QString &report)
{
    const QStringList lines = linesOf(report);
    QStringList result;
    int i = 0;
    // The heading is found by its ending, because it begins with the number and name of the
    // output. If there is no such heading, i runs past the end and the result is empty, just as
    // for a section without lines.
    while (i < lines.size() && !lines[i].endsWith(QStringLiteral("wirkt auf folgende aktiven Module:")))
        ++i;
    for (++i; i < lines.size() && !lines[i].isEmpty(); ++i)
        result << lines[i];
    return result;
}

}  // namespace

// Each test fills a few cells of a freshly reset project, asks for a report and compares its
// lines. Qt Test calls init() and cleanup() around every data row, so no row sees the cells of
// another. The matrices are addressed by source row first and target second; the expected lines
// show how a row number breaks down into module and input.
class TestBackrefReports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void workedExample();
    void keyInputDevices_data();
    void keyInputDevices();
    void eventFilters_data();
    void eventFilters();
    void actsOnFilters_data();
    void actsOnFilters();
    void reportKinds_data();
    void reportKinds();
    void clockOrder();
    void dimmerCells();
    void removal();
    void joinedReports();
    void damagedTexts_data();
    void damagedTexts();
    void pastTheTables();
    void temperatureSensor_data();
    void temperatureSensor();

private:
    // Places a device in a slot of combination 0 (area EG, room Küche,
    // combination Tür) with key texts "K0" to "K7".
    void place(int slot, int type, const QString &address, const QString &count = QStringLiteral("1"));

    std::unique_ptr<ProjectData> m_pd;
};

void TestBackrefReports::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // Area, room and combination share the index of the combination. A combination holds 16 slots,
    // so slots 0 to 15 all print as "EG - Küche - Tür".
    m_pd->array_EGOGText[0] = QStringLiteral("EG");
    m_pd->array_ZimmerText[0] = QStringLiteral("Küche");
    m_pd->array_Kombination[0] = QStringLiteral("Tür");
}

void TestBackrefReports::cleanup() { m_pd.reset(); }

void TestBackrefReports::place(int slot, int type, const QString &address, const QString &count)
{
    m_pd->array_TasterAdresse[slot] = address;
    m_pd->array_TasterTyp[slot] = std::int16_t(type);
    m_pd->array_AnzahlAdresse[slot] = count;
    // A slot owns eight consecutive key texts: slot 3 fills entries 24 to 31. The LED feedback
    // table is indexed in the same way.
    for (int k = 0; k < 8; ++k)
        m_pd->array_TasterText[slot * 8 + k] = QStringLiteral("K%1").arg(k);
}

void TestBackrefReports::workedExample()
{
    ProjectData &pd = *m_pd;
    // Output 43 prints as o05-3, with eight outputs to a module: 5 * 8 + 3.
    pd.array_SwitchOutputName[43] = QStringLiteral("Küche Decke");
    pd.array_SwitchOutputRestart[43] = 1;
    place(0, 45, QStringLiteral("12"));
    pd.array_TasterText[0] = QStringLiteral("Bewegung");
    pd.array_TasterText[1] = QStringLiteral("Licht");
    // Input ids run four to an address, so 48 is the first id of address 12. For this detector
    // type it stands for the positive edge of function 1, which takes key text 0.
    pd.array_matrix_Tasten_Switch.at(48, 43, 0) = 1;
    // Sixteen entries make up a day: 17 = 1 * 16 + 1, the second day and time U01.
    pd.array_matrix_Schaltuhren_Switch.at(17, 43, 0) = 1;
    pd.array_ClockEntryText[17] = QStringLiteral("Morgen");
    pd.array_ClockEntryTime[17] = QStringLiteral("06.30.00");
    // A timer has five rows, and the report counts them from 1 here: row 10 = 2 * 5 + 0 is printed
    // as T02-1.
    pd.array_matrix_Timer_Switch.at(10, 43, 0) = 1;
    pd.array_TimerText[2] = QStringLiteral("Treppe");
    // Entry 1 is the second key of slot 0, hence LED i012-2 with the text "Licht". LED lines
    // belong to what the output acts on, not to its events.
    pd.array_LedFeedback[1] = 43;

    const QString expected = QStringLiteral(
        "Schaltausgang o05-3: «Küche Decke» wird von folgenden Ereignissen gesteuert:\r\n"
        "- Zustand bei Neustart: Einschalten\r\n"
        "- Eingang i012: EG - Küche - Tür - Bewegung (Funktion 1: positive Flanke)\r\n"
        "- Schaltuhr S1, Dienstag, Zeit U01: Morgen - 06.30.00\r\n"
        "- Timer T02-1: Treppe\r\n"
        "\r\n"
        "Schaltausgang o05-3: «Küche Decke» wirkt auf folgende aktiven Module:\r\n"
        "- Tasten-LED i012-2: EG - Küche - Tür - Licht\r\n"
        "\r\n") + End;
    const QString report = listSwitchOutputReferences(pd, 43);
    QCOMPARE(report, expected);
    QCOMPARE(linesOf(report).last().size(), 96);
}

void TestBackrefReports::keyInputDevices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QList<int>>("inputIds");
    QTest::addColumn<QStringList>("expected");

    // Address 10 throughout: input ids 40 and up.
    const QString t = QStringLiteral("- Eingang i010: EG - Küche - Tür - ");
    // A detector uses four ids: positive and negative edge of function 1, then of function 2. Ids
    // 42 and 43 are offsets 2 and 3. The expected lines follow the device's own order, not the
    // order in which the cells are set.
    QTest::newRow("detector function 2") << 45 << "1" << QList<int>{43, 42}
                                         << QStringList{t + "K1 (Funktion 2: positive Flanke)",
                                                        t + "K1 (Funktion 2: negative Flanke)"};
    // A count of 2 would stretch over ids 40 to 47, but the detector stops after its four, so
    // offsets 4 and 7 yield nothing.
    QTest::newRow("detector inputs beyond 4 unseen") << 118 << "2" << QList<int>{44, 47} << QStringList{};
    QTest::newRow("radio detector") << 103 << "1" << QList<int>{41} << QStringList{t + "K0 (Funktion 1: negative Flanke)"};
    // Two ids to a terminal: offset 0 is the positive edge of T1, and offset 7 = 3 * 2 + 1 the
    // negative edge of T4.
    QTest::newRow("four-terminal T4") << 69 << "2" << QList<int>{47, 40}
                                      << QStringList{t + "K0 (Klemme T1: positive Flanke)",
                                                     t + "K3 (Klemme T4: negative Flanke)"};
    // The edges of terminal t are at offsets 2t and 2t + 1, its static state at 16 + t. Id 56 is
    // therefore terminal 0 static, and id 43 terminal 1 negative. Lines are grouped by terminal,
    // which puts 56 ahead of 43.
    QTest::newRow("eight-terminal order") << 72 << "6" << QList<int>{43, 56, 40, 41}
                                          << QStringList{t + "K0 (Klemme 0: positive Flanke)",
                                                         t + "K0 (Klemme 0: negative Flanke)",
                                                         t + "K0 (Klemme 0: statisch)",
                                                         t + "K1 (Klemme 1: negative Flanke)"};
    // 59 = 40 + 16 + 3, the static state of terminal 3.
    QTest::newRow("eight-terminal static of terminal 3") << 94 << "6" << QList<int>{59}
                                                         << QStringList{t + "K3 (Klemme 3: statisch)"};
    // 54 = 40 + 2 * 7, the positive edge of terminal 7.
    QTest::newRow("eight-terminal 230 V") << 76 << "6" << QList<int>{54} << QStringList{t + "K7 (Klemme 7: positive Flanke)"};
    const QString g = QStringLiteral("- Eingang i010-");
    // A general device has one input per id and numbers them from 1. Two addresses give ids 40 to
    // 47, that is inputs 1 to 8.
    QTest::newRow("general two addresses") << 3 << "2" << QList<int>{47, 40}
                                           << QStringList{g + "1: EG - Küche - Tür - K0", g + "8: EG - Küche - Tür - K7"};
    // With one address the device ends at id 43, so a cell at 44 belongs to no input of it.
    QTest::newRow("general stops at its count") << 3 << "1" << QList<int>{44} << QStringList{};
    QTest::newRow("general count 0") << 3 << "0" << QList<int>{40} << QStringList{};
}

void TestBackrefReports::keyInputDevices()
{
    QFETCH(int, type);
    QFETCH(QString, count);
    QFETCH(QList<int>, inputIds);
    QFETCH(QStringList, expected);
    // Slot 3 rather than 0, so the key texts have to be looked up from entry 24 on.
    place(3, type, QStringLiteral("10"), count);
    // The key texts of a device with more than two addresses run on into
    // the following slot.
    for (int k = 8; k < 16; ++k)
        m_pd->array_TasterText[3 * 8 + k] = QStringLiteral("K%1").arg(k);
    for (int id : inputIds)
        m_pd->array_matrix_Tasten_Switch.at(id, 700, 0) = 2;
    // The skip of 2 passes over header and restart line. Comparing the whole list also catches
    // lines that should not be there.
    QCOMPARE(eventLines(listSwitchOutputReferences(*m_pd, 700), 2), expected);
}

void TestBackrefReports::eventFilters_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("expected");

    // Id 83 = 20 * 4 + 3 is input 4 with key text K3. The line also names a weather function:
    // offset 3 gives W01 with the condition not met, two offsets to a function.
    QTest::newRow("weather station input 4")
        << "station" << QStringList{"- Eingang i020-4: EG - Küche - Tür - K3 Wetterfunktion W01 - Prüfbedingung nicht erfüllt"};
    // Weather rows come in pairs, condition met and not met: rows 6 and 7 belong to W03. The
    // differing cell values 1 and 4 make no difference to the lines.
    QTest::newRow("weather function in use") << "weather on"
                                             << QStringList{"- Wetterfunktion W03: Sturm - Prüfbedingung erfüllt",
                                                            "- Wetterfunktion W03: Sturm - Prüfbedingung nicht erfüllt"};
    QTest::newRow("weather function out of use") << "weather off" << QStringList{};
    // Eight rows to a camera: 21 = 2 * 8 + 5, camera 2 and function 5.
    QTest::newRow("camera in use") << "camera on" << QStringList{"- Web-Cam 2: Tor, Funktion: 5"};
    QTest::newRow("camera out of use") << "camera off" << QStringList{};
    // Row 15 = 7 * 2 + 1 is L07 with the condition not met.
    QTest::newRow("logic with description") << "logic on"
                                            << QStringList{"- Logikmodul L07: Dämmerung - Prüfbedingung nicht erfüllt"};
    QTest::newRow("logic without description") << "logic off" << QStringList{};
    // Row 201 = 100 * 2 + 1 is the second output of TH100, and row 447 = 63 * 7 + 6 belongs to
    // F63. Neither module has a text, so nothing follows the colon.
    QTest::newRow("thermostat, function module listed whatever their state")
        << "unused" << QStringList{"- TH100-2 Alarmausgang: ", "- Funktionsmodul F63-6: "};
    // The cell at input id 0 is set, which an empty address read as 0 would reach. No line may
    // come of it.
    QTest::newRow("slot without address") << "no address" << QStringList{};
    // Row 319 = 63 * 5 + 4 is the fifth row of the last timer. Any value other than 0 counts as a
    // reference, negative ones included.
    QTest::newRow("negative cell counts") << "negative" << QStringList{"- Timer T63-5: Lüfter"};
    // For a switch output a key cell counts in plane 0 alone; a value in plane 1 gives no line.
    QTest::newRow("plane 1 alone") << "plane 1" << QStringList{};
}

void TestBackrefReports::eventFilters()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, expected);
    ProjectData &pd = *m_pd;
    const int out = 9;
    if (setup == QLatin1String("station")) {
        place(1, 75, QStringLiteral("20"), QStringLiteral("4"));
        pd.array_matrix_Tasten_Switch.at(83, out, 0) = 1;
    } else if (setup.startsWith(QLatin1String("weather"))) {
        pd.array_WeatherActive[3] = setup.endsWith(QLatin1String("on")) ? QStringLiteral("1") : QStringLiteral("0");
        pd.array_WeatherText[3] = QStringLiteral("Sturm");
        pd.array_matrix_Wetter_Switch.at(6, out, 0) = 1;
        pd.array_matrix_Wetter_Switch.at(7, out, 0) = 4;
    } else if (setup.startsWith(QLatin1String("camera"))) {
        pd.array_CamActive[2] = setup.endsWith(QLatin1String("on")) ? QStringLiteral("1") : QStringLiteral("0");
        pd.array_CamName[2] = QStringLiteral("Tor");
        pd.array_matrix_WebCam_Switch.at(21, out, 0) = 1;
    } else if (setup.startsWith(QLatin1String("logic"))) {
        // The in-use flag is not what decides here, the description is.
        pd.array_LogicActive[7] = setup.endsWith(QLatin1String("on")) ? QStringLiteral("0") : QStringLiteral("1");
        pd.array_LogicText[7] = setup.endsWith(QLatin1String("on")) ? QStringLiteral("Dämmerung") : QString();
        pd.array_matrix_Logic_Switch.at(15, out, 0) = 1;
    } else if (setup == QLatin1String("unused")) {
        pd.array_matrix_Thermo_Switch.at(201, out) = 1;
        pd.array_matrix_Template_Switch.at(447, out, 0) = 1;
    } else if (setup == QLatin1String("no address")) {
        place(2, 45, QString());
        pd.array_matrix_Tasten_Switch.at(0, out, 0) = 1;
    } else if (setup == QLatin1String("negative")) {
        pd.array_TimerText[63] = QStringLiteral("Lüfter");
        pd.array_matrix_Timer_Switch.at(319, out, 0) = -3;
    } else if (setup == QLatin1String("plane 1")) {
        place(1, 3, QStringLiteral("0"));
        pd.array_matrix_Tasten_Switch.at(0, out, 1) = 5;
    }
    QCOMPARE(eventLines(listSwitchOutputReferences(pd, out), 2), expected);
}

void TestBackrefReports::actsOnFilters_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("expected");

    // The link value decides how many enable outputs are looked at: 2 takes A and B, 1 takes A, 0
    // neither. Both outputs name the target in every row.
    QTest::newRow("weather enable A and B") << "enable 2"
                                            << QStringList{"- Wetterfunktion W04 - Wind: Freigabeeingang 0",
                                                           "- Wetterfunktion W04 - Wind: Freigabeeingang 1"};
    QTest::newRow("weather enable link 1 ignores B") << "enable 1" << QStringList{"- Wetterfunktion W04 - Wind: Freigabeeingang 0"};
    QTest::newRow("weather enable link 0") << "enable 0" << QStringList{};
    // The link is set to 2 here, so the in-use flag alone is what suppresses the two lines.
    QTest::newRow("weather out of use") << "enable off" << QStringList{};
    // The count is the index of the last input read, not a number of inputs: 2 reads inputs 0 to
    // 2. Input 1 holds output 26 and so stays out of the list. With a count of 1, input 2 is no
    // longer read.
    QTest::newRow("logic count 2") << "logic 2"
                                   << QStringList{"- Logikmodul L01 - Und: Logikeingang 0", "- Logikmodul L01 - Und: Logikeingang 2"};
    QTest::newRow("logic count 1, target in input 2") << "logic 1" << QStringList{"- Logikmodul L01 - Und: Logikeingang 0"};
    QTest::newRow("logic out of use") << "logic off" << QStringList{};
    // The type decides on the select inputs and the mode on the enable inputs. Types 15 and 16
    // list both selects, type 3 none; mode 0 lists no enable input, mode 1 the first and mode 3
    // both.
    QTest::newRow("function module type 15, mode 0") << "template 15/0"
                                                     << QStringList{"- Funktionsmodul F02 - Szene: Selecteingang 0",
                                                                    "- Funktionsmodul F02 - Szene: Selecteingang 1"};
    QTest::newRow("function module type 3, mode 3") << "template 3/3"
                                                    << QStringList{"- Funktionsmodul F02 - Szene: Freigabeeingang 0",
                                                                   "- Funktionsmodul F02 - Szene: Freigabeeingang 1"};
    QTest::newRow("function module mode 1") << "template 16/1"
                                            << QStringList{"- Funktionsmodul F02 - Szene: Freigabeeingang 0",
                                                           "- Funktionsmodul F02 - Szene: Selecteingang 0",
                                                           "- Funktionsmodul F02 - Szene: Selecteingang 1"};
    QTest::newRow("thermostat inputs, 9999 never") << "thermo"
                                                   << QStringList{"- Thermostatenmodul TH005 - Bad: Heizen/Kühlen",
                                                                  "- Thermostatenmodul TH005 - Bad: Ventiltest"};
    // The first digit of a lock code is a flag and the rest is the output. "025" has flag 0 and
    // "124" names output 24, so both drop out, while "125" matches output 25.
    QTest::newRow("locks: flag 0 no, flag 1 yes") << "locks"
                                                  << QStringList{"- Motor Mk2 o03-4/5 Rollo Süd: Reinigungsperre",
                                                                 "- Motor Mk2 o03-4/5 Rollo Süd: Aussperrschutz",
                                                                 "- TA Motor i007-2/3 Markise: Fahrwegbegrenzung"};
    // The lock codes are the same as in the row above; the technology text alone keeps them out of
    // the list.
    QTest::newRow("locks of other technologies unseen") << "locks other" << QStringList{};
}

void TestBackrefReports::actsOnFilters()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, expected);
    ProjectData &pd = *m_pd;
    const int out = 25;
    const QString code = QStringLiteral("25");
    if (setup.startsWith(QLatin1String("enable"))) {
        pd.array_WeatherActive[4] = setup == QLatin1String("enable off") ? QStringLiteral("0") : QStringLiteral("1");
        pd.array_WeatherText[4] = QStringLiteral("Wind");
        // The link value is the last character of the row's setup: "enable 2" gives 2.
        pd.array_WeatherEnableLink[4] = std::int16_t(setup == QLatin1String("enable off") ? 2 : setup.back().digitValue());
        pd.array_WeatherEnableOutputA[4] = out;
        pd.array_WeatherEnableOutputB[4] = out;
    } else if (setup.startsWith(QLatin1String("logic"))) {
        pd.array_LogicActive[1] = setup == QLatin1String("logic off") ? QStringLiteral("0") : QStringLiteral("1");
        pd.array_LogicText[1] = QStringLiteral("Und");
        pd.array_LogicInputCount[1] = setup == QLatin1String("logic 1") ? QStringLiteral("1") : QStringLiteral("2");
        pd.array_LogicInput0[1] = code;
        pd.array_LogicInput1[1] = QStringLiteral("26");
        pd.array_LogicInput2[1] = code;
    } else if (setup.startsWith(QLatin1String("template"))) {
        // mid(9) cuts off "template " with its blank, so "template 15/0" leaves type "15" and mode
        // "0".
        const QStringList typeMode = setup.mid(9).split(QLatin1Char('/'));
        pd.array_TemplateActive[2] = QStringLiteral("1");
        pd.array_TemplateText[2] = QStringLiteral("Szene");
        pd.array_TemplateType[2] = typeMode[0];
        pd.array_TemplateEnableMode[2] = typeMode[1];
        // All four inputs name the output, so type and mode alone decide which lines appear.
        pd.array_TemplateEnable0[2] = code;
        pd.array_TemplateEnable1[2] = code;
        pd.array_TemplateSelect0[2] = code;
        pd.array_TemplateSelect1[2] = code;
        // Out of use: never listed.
        pd.array_TemplateActive[3] = QStringLiteral("0");
        pd.array_TemplateEnableMode[3] = QStringLiteral("1");
        pd.array_TemplateEnable0[3] = code;
    } else if (setup == QLatin1String("thermo")) {
        pd.array_ThermoTitle[5] = QStringLiteral("Bad");
        pd.array_ThermoHeizKuehl[5] = code;
        pd.array_ThermoVentiltest[5] = code;
        pd.array_ThermoBoost[6] = QStringLiteral("9999");
    } else if (setup.startsWith(QLatin1String("locks"))) {
        const bool other = setup == QLatin1String("locks other");
        pd.array_SwitchModuleTechnology[3] = other ? QStringLiteral("07Motor") : QStringLiteral("05Motor Mk2");
        // Motor settings sit at the module's first output plus the number of the motor. Motor 2 of
        // module 3 is entry 26 and prints as the pair o03-4/5.
        pd.array_SwitchOutputName[3 * 8 + 2] = QStringLiteral("Rollo Süd");
        pd.array_Mot_virtSoftUnten[3 * 8 + 2] = QStringLiteral("025");
        pd.array_Mot_virtReinigungssperre[3 * 8 + 2] = QStringLiteral("125");
        pd.array_Mot_virtWettersperre[3 * 8 + 2] = QStringLiteral("124");
        pd.array_Mot_virtAussperrsperre[3 * 8 + 2] = QStringLiteral("125");
        pd.array_DezModuleTechnology[7] = other ? QStringLiteral("39Motor") : QStringLiteral("41TA Motor");
        // Here a module has two motors: entry 15 = 7 * 2 + 1 is the second one of module 7,
        // printed as i007-2/3.
        pd.array_DezOutputName[15] = QStringLiteral("Markise");
        pd.array_MotDez_virtSoftUnten[15] = QStringLiteral("125");
    }
    QCOMPARE(actsOnLines(listSwitchOutputReferences(pd, std::int16_t(out))), expected);
}

void TestBackrefReports::reportKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("expected");

    // Adds the blank line and the closing line that the reports share, since this test compares
    // whole reports.
    auto end = [](QStringList lines) { return lines << QString() << End; };
    // 1023 = 127 * 8 + 7. The restart value 7 set below yields no restart line, so the events
    // follow the header directly. The acts-on heading is printed even with nothing beneath it.
    QTest::newRow("switch, no restart line")
        << 0 << 1023 << end({"Schaltausgang o127-7: «» wird von folgenden Ereignissen gesteuert:", "- TH001-1 Ventilausgang: ",
                             "", "Schaltausgang o127-7: «» wirkt auf folgende aktiven Module:"});
    // Dimmers come four to a module: 22 = 5 * 4 + 2 gives d05-2. A restart level of 2 is printed
    // as a percentage.
    QTest::newRow("dimmer")
        << 1 << 22 << end({"Dimmerausgang d05-2: «Flur» wird von folgenden Ereignissen gesteuert:",
                           "- Zustand bei Neustart: Einschalten mit 2 %", "- Eingang i010-1: EG - Küche - Tür - K0", "",
                           "Dimmerausgang d05-2: «Flur» wirkt auf folgende aktiven Module:",
                           "- Tasten-LED i010-3: EG - Küche - Tür - K2"});
    // A timer that nothing refers to still gets header, blank line and closing line. Timer reports
    // have neither a restart line nor an acts-on section.
    QTest::newRow("timer unreferenced") << 2 << 63 << end({"Timer T63: «» wird von folgenden Ereignissen gesteuert:"});
    QTest::newRow("timer")
        << 2 << 4 << end({"Timer T04: «Licht» wird von folgenden Ereignissen gesteuert:", "- Eingang i010-1: EG - Küche - Tür - K0",
                          "- Funktionsmodul F01-6: Szene"});
    // Timer rows 15 and 19 are the first and last of timer 3 and print as T03-1 and T03-5, counted
    // from 1.
    QTest::newRow("audio device")
        << 3 << 31 << end({"Audiogerät A31: «Radio» wird von folgenden Ereignissen gesteuert:",
                           "- Eingang i010-1: EG - Küche - Tür - K0", "- Timer T03-1: Licht", "- Timer T03-5: Licht"});
    // The same timer rows 15 and 19 are counted from 0 in this report: T03-0 and T03-4.
    QTest::newRow("function module")
        << 4 << 5 << end({"Funktionsmodul F05: «Szene» wird von folgenden Ereignissen gesteuert:",
                          "- Eingang i010-1: EG - Küche - Tür - K0", "- Timer T03-0: Licht", "- Timer T03-4: Licht"});
    // Clock selections are counted from 1 in the report, so target 1 is S2.
    QTest::newRow("clock selection")
        << 5 << 1 << end({"Schaltuhrauswahl S2: «Ferien» wird von folgenden Ereignissen gesteuert:",
                          "- Eingang i010-1: EG - Küche - Tür - K0"});
}

void TestBackrefReports::reportKinds()
{
    QFETCH(int, kind);
    QFETCH(int, target);
    QFETCH(QStringList, expected);
    ProjectData &pd = *m_pd;
    place(0, 3, QStringLiteral("10"));
    pd.array_TimerText[3] = QStringLiteral("Licht");
    pd.array_TimerText[4] = QStringLiteral("Licht");
    pd.array_TemplateText[1] = QStringLiteral("Szene");
    pd.array_TemplateText[5] = QStringLiteral("Szene");
    // Every kind's own matrices hold a key cell of input id 40; the sources
    // a kind has no section for are set too and must not show.
    QString report;
    switch (kind) {
    case 0:
        pd.array_SwitchOutputRestart[1023] = 7;
        pd.array_matrix_Thermo_Switch.at(2, 1023) = 1;
        report = listSwitchOutputReferences(pd, std::int16_t(target));
        break;
    case 1:
        pd.array_DimmerOutputName[22] = QStringLiteral("Flur");
        pd.array_DimmerRestartLevel[22] = 2;
        pd.array_matrix_Tasten_Dimmer.at(40, 22, 3) = 1;
        // LED targets share one number range. Dimmer 22 is stored as 1024 + 22, whereas a plain 22
        // stands for switch output 22 and must not appear in the dimmer's report.
        pd.array_LedFeedback[2] = 1024 + 22;
        pd.array_LedFeedback[3] = 22;
        report = listDimmerOutputReferences(pd, std::int16_t(target));
        break;
    case 2:
        if (target == 4) {
            pd.array_matrix_Tasten_Timer.at(40, 4) = 1;
            pd.array_matrix_Template_Timer.at(13, 4) = 1;
        }
        report = listTimerReferences(pd, std::int16_t(target));
        break;
    case 3:
        pd.array_UpnpName[31] = QStringLiteral("Radio");
        // Negative values count here as well.
        pd.array_matrix_Tasten_Upnp.at(40, 31) = -1;
        pd.array_matrix_Timer_Upnp.at(15, 31) = 1;
        pd.array_matrix_Timer_Upnp.at(19, 31) = 1;
        // A volume without a matching matrix cell is no reference, and the LED set in the next
        // line but one does not show either, as the report has no section for it.
        pd.array_volume_Wetter_Upnp.at(0, 31) = 50;
        pd.array_LedFeedback[2] = 1152 + 31;
        report = listAudioDeviceReferences(pd, std::int16_t(target));
        break;
    case 4:
        pd.array_matrix_Tasten_Template.at(40, 5) = 1;
        pd.array_matrix_Timer_Template.at(15, 5) = 1;
        pd.array_matrix_Timer_Template.at(19, 5) = 1;
        report = listFunctionModuleReferences(pd, std::int16_t(target));
        break;
    case 5:
        pd.array_ClockName[1] = QStringLiteral("Ferien");
        pd.array_matrix_Tasten_MSA.at(40, 1) = 1;
        // Belongs to selection 0 and shows that cells of a neighbouring target are not picked up.
        pd.array_matrix_Tasten_MSA.at(41, 0) = 1;
        pd.array_matrix_Wetter_MSA.at(0, 1) = 1;
        pd.array_matrix_Timer_MSA.at(0, 1) = 1;
        report = listClockSelectionReferences(pd, std::int16_t(target));
        break;
    }
    // Comparing the complete report means that an extra line, section or restart line fails the
    // row too.
    QCOMPARE(linesOf(report), expected);
}

void TestBackrefReports::clockOrder()
{
    ProjectData &pd = *m_pd;
    // Entries 0 to 127 serve S1 and S3, 128 to 255 serve S2 and S4. In each half the first 112 are
    // seven days of sixteen times, the last 16 the daily ones: 111 = 6 * 16 + 15 is Sunday U15,
    // and 240 = 128 + 112 is the first daily entry of S4. The report goes by clock, so 128 comes
    // before 112.
    for (int entry : {240, 128, 112, 0, 111}) {
        pd.array_matrix_Schaltuhren_Switch.at(entry, 3, 0) = 1;
        pd.array_ClockEntryText[entry] = QStringLiteral("E%1").arg(entry);
        pd.array_ClockEntryTime[entry] = QStringLiteral("12.00.00");
    }
    QCOMPARE(eventLines(listSwitchOutputReferences(pd, 3), 2),
             (QStringList{"- Schaltuhr S1, Montag, Zeit U00: E0 - 12.00.00", "- Schaltuhr S1, Sonntag, Zeit U15: E111 - 12.00.00",
                          "- Schaltuhr S2, Montag, Zeit U00: E128 - 12.00.00", "- Schaltuhr S3, Täglich, Zeit U00: E112 - 12.00.00",
                          "- Schaltuhr S4, Täglich, Zeit U00: E240 - 12.00.00"}));
}

void TestBackrefReports::dimmerCells()
{
    ProjectData &pd = *m_pd;
    place(0, 3, QStringLiteral("0"), QStringLiteral("1"));
    // The four planes of a dimmer cell are looked at together: input id 1 is set in all of them
    // and still gives a single line.
    for (int plane = 0; plane < 4; ++plane)
        pd.array_matrix_Tasten_Dimmer.at(1, 5, plane) = 1;
    // A value in one plane is enough, whichever plane it is and whatever its sign.
    pd.array_matrix_Tasten_Dimmer.at(2, 5, 2) = -9;
    pd.array_matrix_Tasten_Dimmer.at(3, 6, 0) = 1;
    pd.array_LogicActive[0] = QStringLiteral("1");
    pd.array_LogicInputCount[0] = QStringLiteral("2");
    // A plain 5 is not the code of dimmer 5, so this thermostat input gives no line in the
    // dimmer's report.
    pd.array_ThermoBoost[0] = QStringLiteral("5");
    // Flag 1 followed by 1029 = 1024 + 5, which is dimmer 5 in the shared number range. It is the
    // one acts-on line expected below.
    pd.array_Mot_virtWettersperre[0] = QStringLiteral("11029");
    pd.array_SwitchModuleTechnology[0] = QStringLiteral("06Motor");
    const QString report = listDimmerOutputReferences(pd, 5);
    QCOMPARE(eventLines(report, 2),
             (QStringList{"- Eingang i000-2: EG - Küche - Tür - K1", "- Eingang i000-3: EG - Küche - Tür - K2"}));
    QCOMPARE(actsOnLines(report), QStringList{"- Motor o00-0/1 : Wettersperre"});
    // After the reset the level is not set and reads as switching off. Level 1 means "as before",
    // not 1 percent, while reportKinds() shows 2 as a percentage.
    QCOMPARE(linesOf(report)[1], QStringLiteral("- Zustand bei Neustart: Ausschalten"));
    pd.array_DimmerRestartLevel[5] = 1;
    QCOMPARE(linesOf(listDimmerOutputReferences(pd, 5))[1], QStringLiteral("- Zustand bei Neustart: Wie vorher"));
}

void TestBackrefReports::removal()
{
    ProjectData &pd = *m_pd;
    place(0, 3, QStringLiteral("4"));
    pd.array_SwitchOutputName[12] = QStringLiteral("Garage");
    pd.array_SwitchOutputRestart[12] = 2;
    // Planes 0 to 2 of the same cell get different values, so the checks further down can tell
    // which of them the removal touches.
    pd.array_matrix_Tasten_Switch.at(16, 12, 0) = 15;
    pd.array_matrix_Tasten_Switch.at(16, 12, 1) = 400;
    pd.array_matrix_Tasten_Switch.at(16, 12, 2) = 300;
    pd.array_matrix_Tasten_Switch.at(16, 13, 0) = 1;
    pd.array_matrix_Thermo_Switch.at(255, 12) = 1;
    pd.array_matrix_Logic_Switch.at(63, 12, 0) = 1;
    pd.array_LogicText[31] = QStringLiteral("Tor");
    pd.array_LedFeedback[0] = 12;
    pd.array_ThermoFenster[3] = QStringLiteral("12");
    // Taken before the removal, for comparison. The two lines come from the LED and the window
    // input of the thermostat, which the output acts on.
    const QStringList actsOnBefore = actsOnLines(listSwitchOutputReferences(pd, 12));
    QCOMPARE(actsOnBefore.size(), 2);

    QVERIFY(removeSwitchOutputReferences(pd, 12));
    const QString report = listSwitchOutputReferences(pd, 12);
    // With a skip of 1 the restart line is the sole line left: the events are gone and the restart
    // setting, 2 before, is back to switching off.
    QCOMPARE(eventLines(report), QStringList{"- Zustand bei Neustart: Ausschalten"});
    // Removal works in one direction: what controls the output is cleared, what the output itself
    // controls stays.
    QCOMPARE(actsOnLines(report), actsOnBefore);
    // Planes 1 and 2 keep their values even though the reference in plane 0 has been removed. The
    // cell of output 13 and the output's name are left alone as well.
    QCOMPARE(pd.array_matrix_Tasten_Switch.at(16, 12, 1), std::int16_t(400));
    QCOMPARE(pd.array_matrix_Tasten_Switch.at(16, 12, 2), std::int16_t(300));
    QCOMPARE(pd.array_matrix_Tasten_Switch.at(16, 13, 0), std::int16_t(1));
    QCOMPARE(pd.array_matrix_Thermo_Switch.at(255, 12), std::int16_t(0));
    QCOMPARE(pd.array_SwitchOutputName[12], QStringLiteral("Garage"));
}

void TestBackrefReports::joinedReports()
{
    ProjectData &pd = *m_pd;
    const QString a = listSwitchOutputReferences(pd, 0);
    const QString b = listSwitchOutputReferences(pd, 1);
    const QString joined = joinedSwitchOutputReferences(pd, {0, 1});
    // Two line breaks follow every report, the last one included. As a report ends without a line
    // break, the first closes its final line and the second makes the blank line in between.
    // Joining nothing gives an empty text.
    QCOMPARE(joined, a + "\r\n\r\n" + b + "\r\n\r\n");
    QVERIFY(joined.contains(End + "\r\n\r\nSchaltausgang o00-1: «»"));
    QCOMPARE(joinReports({}), QString());
}

void TestBackrefReports::damagedTexts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("lines");

    // The sound project gives three lines: the general device's key input
    // and LED and the motor lock. A damaged text takes its source's lines
    // away, with no message and no error; the detector adds one line.
    QTest::newRow("address sound") << "address" << "10" << 4;
    QTest::newRow("address x") << "address" << "x" << 3;
    // Without a valid count the general device loses both its key input and its LED line, which
    // leaves the motor lock.
    QTest::newRow("count -3") << "count" << "-3" << 1;
    QTest::newRow("count empty") << "count" << "" << 1;
    // An empty technology removes the lock line, whereas "06Motor" counts as a motor just as the
    // usual "05Motor" does.
    QTest::newRow("technology empty") << "technology" << "" << 2;
    QTest::newRow("technology sound") << "technology" << "06Motor" << 3;
    // "12a" is not read as 12, so the logic module adds nothing. The sound "12" adds a fourth
    // line, although the input count is 0, since input 0 is still read.
    QTest::newRow("logic input 12a") << "logic" << "12a" << 3;
    QTest::newRow("logic input 12") << "logic" << "12" << 4;
    // The flag digit is fine but what follows is no number, so the lock line goes and key input
    // and LED stay.
    QTest::newRow("lock 1abc") << "lock" << "1abc" << 2;
}

void TestBackrefReports::damagedTexts()
{
    QFETCH(QString, table);
    QFETCH(QString, value);
    QFETCH(int, lines);
    ProjectData &pd = *m_pd;
    // A detector (its inputs need no count) and a general device, both at 10;
    // a general device's LED lines need the count too.
    place(0, 45, table == QLatin1String("address") ? value : QStringLiteral("10"));
    place(1, 3, QStringLiteral("10"), table == QLatin1String("count") ? value : QStringLiteral("1"));
    pd.array_matrix_Tasten_Switch.at(40, 12, 0) = 1;
    // Entry 8 is the first key of slot 1, the general device.
    pd.array_LedFeedback[8] = 12;
    if (table != QLatin1String("address")) {
        // Keep the slot-0 detector out of the counts below.
        pd.array_TasterAdresse[0] = QString();
    }
    pd.array_LogicActive[0] = QStringLiteral("1");
    pd.array_LogicInputCount[0] = QStringLiteral("0");
    // The other rows use output 0 here, which gives no line in the report on output 12.
    pd.array_LogicInput0[0] = table == QLatin1String("logic") ? value : QStringLiteral("0");
    pd.array_SwitchModuleTechnology[1] = table == QLatin1String("technology") ? value : QStringLiteral("05Motor");
    // Entry 8 is the first motor of module 1, whose technology is set above. "112" is flag 1 and
    // output 12.
    pd.array_Mot_virtAussperrsperre[8] = table == QLatin1String("lock") ? value : QStringLiteral("112");
    const QString report = listSwitchOutputReferences(pd, 12);
    // Events and acts-on lines are added up, so a row tells how many lines are lost but not which.
    QCOMPARE(int(eventLines(report, 2).size() + actsOnLines(report).size()), lines);
}

void TestBackrefReports::pastTheTables()
{
    ProjectData &pd = *m_pd;
    // Combination 255, slot 15: a general device with three addresses at
    // 254 reaches input ids 1016 to 1027 and key entries up to 32775.
    const int slot = 255 * 16 + 15;
    pd.array_EGOGText[255] = QStringLiteral("DG");
    pd.array_ZimmerText[255] = QStringLiteral("Speicher");
    pd.array_Kombination[255] = QStringLiteral("Ecke");
    pd.array_TasterAdresse[slot] = QStringLiteral("254");
    pd.array_TasterTyp[slot] = 3;
    pd.array_AnzahlAdresse[slot] = QStringLiteral("3");
    pd.array_TasterText[32767] = QStringLiteral("Letzte");
    pd.array_LedFeedback[32767] = 7;
    // Id 1023 = 254 * 4 + 7 is input 8 of the device, and its key text 4095 * 8 + 7 = 32767 is the
    // last entry of the table.
    pd.array_matrix_Tasten_Switch.at(1023, 7, 0) = 1;
    const QString report = listSwitchOutputReferences(pd, 7);
    QCOMPARE(eventLines(report, 2),
             (QStringList{"- Eingang i254-8: DG - Speicher - Ecke - Letzte"}));
    QCOMPARE(actsOnLines(report), QStringList{"- Tasten-LED i254-8: DG - Speicher - Ecke - Letzte"});

    // At address 253 input id 1023 is the device's input 12, whose key
    // entry lies past the table: the line has no key text.
    pd.array_TasterAdresse[slot] = QStringLiteral("253");
    const QString second = listSwitchOutputReferences(pd, 7);
    QCOMPARE(eventLines(second, 2), QStringList{"- Eingang i253-12: DG - Speicher - Ecke - "});
    QCOMPARE(actsOnLines(second), QStringList{"- Tasten-LED i253-8: DG - Speicher - Ecke - Letzte"});
}

void TestBackrefReports::temperatureSensor_data()
{
    QTest::addColumn<QString>("used");
    QTest::addColumn<QStringList>("expected");

    // The thermostats appear twice because the first sensors of all modules are gone through
    // before the second ones; weather functions come last. The chosen thermostat is listed among
    // its own users.
    const QStringList users{"- Thermostatenmodul TH002: Bad", "- Thermostatenmodul TH009: Flur",
                            "- Thermostatenmodul TH002: Bad", "- Thermostatenmodul TH009: Flur",
                            "- Wetterfunktion W31: Lüften"};
    QTest::newRow("in use") << "1" << users;
    // The users are listed even while the chosen thermostat is switched off.
    QTest::newRow("out of use") << "0" << users;
}

void TestBackrefReports::temperatureSensor()
{
    QFETCH(QString, used);
    QFETCH(QStringList, expected);
    ProjectData &pd = *m_pd;
    // Matching goes by the text up to and including the colon. What follows it, the room, may
    // differ or be missing altogether.
    const QString sensor = QStringLiteral("Thermo-Adresse i12: EG // Bad // Tür");
    pd.array_ThermoSens1[2] = sensor;
    pd.array_ThermoUsed[2] = used;
    pd.array_ThermoTitle[2] = QStringLiteral("Bad");
    // The same sensor after another room text.
    pd.array_ThermoSens1[9] = QStringLiteral("Thermo-Adresse i12: OG // Flur");
    pd.array_ThermoSens2[9] = QStringLiteral("Thermo-Adresse i12:");
    pd.array_ThermoSens2[2] = QStringLiteral("Thermo-Adresse i12:");
    pd.array_ThermoTitle[9] = QStringLiteral("Flur");
    // These two must not match: one differs in upper and lower case, the other is address i1,
    // which is merely the beginning of i12.
    pd.array_ThermoSens1[10] = QStringLiteral("thermo-adresse i12: EG");
    pd.array_ThermoSens1[11] = QStringLiteral("Thermo-Adresse i1: EG");
    pd.array_WeatherIndoorSensor[31] = QStringLiteral("Thermo-Adresse i12: Bad");
    pd.array_WeatherText[31] = QStringLiteral("Lüften");
    pd.array_WeatherIndoorSensor[0] = QStringLiteral("---");
    const QString report = listTemperatureSensorReferences(pd, 2);
    const QStringList lines = linesOf(report);
    // The header numbers the sensor by its thermostat, i002, and not by the address i12 that
    // stands in the quoted text.
    QCOMPARE(lines.first(), QStringLiteral("Temperatursensor i002: «") + sensor +
                                QStringLiteral("» wird von folgenden Ereignissen gesteuert:"));
    // This report has no restart line, so the default skip of 1 is right here.
    QCOMPARE(eventLines(report), expected);
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{QString(), End}));
}

// The reports work on project data and text alone, so a plain QCoreApplication is enough and the
// test needs no display.
QTEST_GUILESS_MAIN(TestBackrefReports)
#include "tst_backrefreports.moc"
