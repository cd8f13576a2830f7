// The weather functions' logic: the enabling outputs on offer, the indoor
// sensors and their matching, the close check, the daylight threshold's
// end, the time entry's texts, the actions of a weather event and deleting
// a function.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/textroutines.h"
#include "weather/weatherfunctions.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::weather;

// Checks the weather functions' logic on a project held in memory, without any window. Each test
// writes names, technologies, addresses or actions straight into the arrays of ProjectData, calls
// one of the free functions and compares the list, text or array cells that come out. The arrays
// are flat, so the tests work out an index from module and channel, and the same sums return in
// the expected codes. Actions lie in rows of their own: function f uses row 2 * f for the
// fulfilled event and 2 * f + 1 for the other one. Every test starts from a freshly reset project,
// whose defaults many expected counts include.
class TestWeatherFunctions : public QObject {
    Q_OBJECT
private slots:
    void init();

    void newProjectOffersTheFlagOutputs();
    void motorModulesOfferNothing_data();
    void motorModulesOfferNothing();
    void builtInActuatorsByTechnology();
    void badAddressAndTechnologyTextsAreSkipped();
    void familiesInOrderWithTheirCodes();
    void indoorSensorsUpToTheHighestUsed();
    void indoorSensorMatching_data();
    void indoorSensorMatching();
    void closeCheckReportsTheFirstActiveWithoutText();
    void daylightEndIsStoredOneBelow_data();
    void daylightEndIsStoredOneBelow();
    void timeEntryStart_data();
    void timeEntryStart();
    void timeEntryText_data();
    void timeEntryText();
    void summaryLetters();
    void pasteReplacesZerosIncluded();
    void deleteResetsOneFunction();

private:
    // Owned by the test object and replaced before each test, so no reference into the project may
    // be kept from one test to the next.
    std::unique_ptr<ProjectData> m_d;
};

// Qt Test calls this before every test function and again before every data row, so what one row
// writes cannot reach the next.
void TestWeatherFunctions::init()
{
    m_d = std::make_unique<ProjectData>();
    // The reset supplies the defaults the tests build on, among them the 32 flag outputs that
    // appear in every list of enabling outputs.
    ResetProjectData(*m_d);
}

void TestWeatherFunctions::newProjectOffersTheFlagOutputs()
{
    const QList<CodedEntry> entries = enableOutputEntries(*m_d);
    QCOMPARE(entries.size(), 32);
    QCOMPARE(entries.first().text, QStringLiteral("o41-0: Flag Wetterfunktion 0"));
    // The code is module * 8 + output: 41 * 8 + 0 = 328 for the first flag and 44 * 8 + 7 = 359
    // for the last.
    QCOMPARE(entries.first().code, 328);
    QCOMPARE(entries[5].text, QStringLiteral("o41-5: Flag Wetterfunktion 5"));
    QCOMPARE(entries.last().text, QStringLiteral("o44-7: Flag Wetterfunktion 31"));
    QCOMPARE(entries.last().code, 359);
    for (int f = 0; f < 32; ++f) {
        // In a new project function f is enabled by its own flag, through both output A and output
        // B.
        QCOMPARE(m_d->array_WeatherEnableOutputA[f], std::int16_t(328 + f));
        QCOMPARE(m_d->array_WeatherEnableOutputB[f], std::int16_t(328 + f));
    }
}

void TestWeatherFunctions::motorModulesOfferNothing_data()
{
    QTest::addColumn<QString>("technology");
    QTest::addColumn<bool>("listed");
    // The text starts with a two-digit technology number. The rows with 01, 02, 05 and 06 expect
    // that named outputs of such a module are left out.
    QTest::newRow("switch 00") << "00Schaltmodul" << true;
    QTest::newRow("motor 01") << "01Motor" << false;
    QTest::newRow("motor 02") << "02Motor" << false;
    QTest::newRow("in/out 03") << "03Ein/Aus" << true;
    QTest::newRow("virtual 04") << "04Virtuell" << true;
    QTest::newRow("motor 05") << "05Motor" << false;
    QTest::newRow("motor 06") << "06Motor" << false;
    QTest::newRow("switch 07") << "07Schalt" << true;
}

void TestWeatherFunctions::motorModulesOfferNothing()
{
    QFETCH(QString, technology);
    QFETCH(bool, listed);
    // Module 2 gets the technology and two named outputs. Their indexes 2 * 8 + 3 = 19 and 2 * 8 +
    // 7 = 23 are also the codes expected below.
    m_d->array_SwitchModuleTechnology[2] = technology;
    m_d->array_SwitchOutputName[2 * 8 + 3] = QStringLiteral("Licht");
    m_d->array_SwitchOutputName[2 * 8 + 7] = QStringLiteral("Pumpe");
    const QList<CodedEntry> entries = enableOutputEntries(*m_d);
    QCOMPARE(entries.contains(CodedEntry{QStringLiteral("o02-3: Licht"), 19}), listed);
    QCOMPARE(entries.contains(CodedEntry{QStringLiteral("o02-7: Pumpe"), 23}), listed);
    // The 32 flags stay in the list whatever the technology of module 2 is; its unnamed outputs
    // add nothing.
    QCOMPARE(entries.size(), 32 + (listed ? 2 : 0));
}

void TestWeatherFunctions::builtInActuatorsByTechnology()
{
    // Address 7: technology 40, held by two slots of generation 3.
    for (int slot : {17, 300}) {
        // Two slots share the address, yet each channel may appear only once in the list. No
        // technology is written for address 7, so the one from the reset applies.
        m_d->array_TasterAdresse[slot] = QStringLiteral("7");
        m_d->array_KeyGeneration[slot] = 3;
    }
    // Built-in outputs are stored two per address: 7 * 2 + 0 = 14 and 7 * 2 + 1 = 15.
    m_d->array_DezOutputName[14] = QStringLiteral("Kanal A");
    m_d->array_DezOutputName[15] = QStringLiteral("Kanal B");
    // Address 9: technology 42, channel 0 only.
    m_d->array_TasterAdresse[40] = QStringLiteral("9");
    m_d->array_KeyGeneration[40] = 3;
    m_d->array_DezModuleTechnology[9] = QStringLiteral("42Schaltaktor DEZ S/M");
    m_d->array_DezOutputName[18] = QStringLiteral("Schalter");
    // Channel 1 of address 9 has a name as well, so it is the technology and not a missing name
    // that keeps it out.
    m_d->array_DezOutputName[19] = QStringLiteral("Motor");
    // Address 11: technology 41, nothing.
    m_d->array_TasterAdresse[41] = QStringLiteral("11");
    m_d->array_KeyGeneration[41] = 3;
    m_d->array_DezModuleTechnology[11] = QStringLiteral("41Schaltaktor DEZ M/M");
    m_d->array_DezOutputName[22] = QStringLiteral("Storen");
    // Address 12: named, but only a slot of generation 2 holds it.
    m_d->array_TasterAdresse[42] = QStringLiteral("12");
    // The generation is the only thing that bars address 12, as its output has a name.
    m_d->array_KeyGeneration[42] = 2;
    m_d->array_DezOutputName[24] = QStringLiteral("Alt");

    QList<CodedEntry> dez;
    // The flags, with codes up to 359, fall below this limit, which leaves the built-in actuators
    // to compare.
    for (const CodedEntry &e : enableOutputEntries(*m_d))
        if (e.code >= FirstDezFeedbackCode)
            dez.append(e);
    // The code is 1344 + address * 2 + channel, so channel 0 of address 9 gives 1344 + 18. The
    // order is by address.
    const QList<CodedEntry> expected = {{QStringLiteral("i007-0: Kanal A"), 1344 + 14},
                                        {QStringLiteral("i007-1: Kanal B"), 1344 + 15},
                                        {QStringLiteral("i009-0: Schalter"), 1344 + 18}};
    QCOMPARE(dez, expected);
}

void TestWeatherFunctions::badAddressAndTechnologyTextsAreSkipped()
{
    // Three texts that hold no number: an address, the technology of address 3 and that of switch
    // module 1. Each must drop its own outputs without ending the search.
    m_d->array_TasterAdresse[5] = QStringLiteral("abc");
    m_d->array_KeyGeneration[5] = 3;
    m_d->array_TasterAdresse[6] = QStringLiteral("3");
    m_d->array_KeyGeneration[6] = 3;
    m_d->array_DezModuleTechnology[3] = QStringLiteral("xxkaputt");
    // Index 6 is channel 0 of address 3, and index 8 further down is output 0 of module 1. Both
    // are named, so only the unreadable technology can keep them out.
    m_d->array_DezOutputName[6] = QStringLiteral("Kanal");
    m_d->array_SwitchModuleTechnology[1] = QStringLiteral("?");
    m_d->array_SwitchOutputName[8] = QStringLiteral("Ausgang");
    m_d->array_DimmerOutputName[0] = QStringLiteral("Dimmer");
    const QList<CodedEntry> entries = enableOutputEntries(*m_d);
    // The 32 flags and the dimmer. The dimmer in last place shows that the list is carried on
    // after the bad texts.
    QCOMPARE(entries.size(), 33);
    QCOMPARE(entries.last().text, QStringLiteral("d00-0: Dimmer"));
}

void TestWeatherFunctions::familiesInOrderWithTheirCodes()
{
    // The dimmer is written first but expected last, so the order cannot come from the order of
    // writing.
    m_d->array_DimmerOutputName[4 * 3 + 2] = QStringLiteral("Spots");
    m_d->array_SwitchOutputName[0] = QStringLiteral("Eingang");
    m_d->array_TasterAdresse[3] = QStringLiteral("200");
    m_d->array_KeyGeneration[3] = 3;
    m_d->array_DezOutputName[401] = QStringLiteral("Aussen");
    const QList<CodedEntry> entries = enableOutputEntries(*m_d);
    QCOMPARE(entries.size(), 35);
    // Switch outputs come first, from module 0 on; the 32 flags follow at positions 1 to 32, as
    // they are switch outputs too.
    QCOMPARE(entries.first(), (CodedEntry{QStringLiteral("o00-0: Eingang"), 0}));
    QCOMPARE(entries[33], (CodedEntry{QStringLiteral("i200-1: Aussen"), 1344 + 401}));
    // The list is not sorted by code: the dimmer's 1024 + 3 * 4 + 2 = 1038 stands behind the
    // built-in actuator's 1745.
    QCOMPARE(entries[34], (CodedEntry{QStringLiteral("d03-2: Spots"), 1024 + 14}));
}

void TestWeatherFunctions::indoorSensorsUpToTheHighestUsed()
{
    // Even with no sensor in use the list has one empty line before the closing "---".
    QCOMPARE(indoorSensorEntries(*m_d), (QStringList{QString(), QStringLiteral("---")}));
    m_d->array_ThermoSens1[0] = QStringLiteral("Thermo-Adresse i4: Bad");
    m_d->array_ThermoSens1[2] = QStringLiteral("Thermo-Adresse i7: Küche");
    // Marking index 2 as used brings in everything from 0 to 2. The empty text at index 1 keeps
    // its place, so a position in the list remains the sensor's index.
    m_d->array_ThermoUsed[2] = QStringLiteral("1");
    QCOMPARE(indoorSensorEntries(*m_d), (QStringList{QStringLiteral("Thermo-Adresse i4: Bad"), QString(),
                                                     QStringLiteral("Thermo-Adresse i7: Küche"), QStringLiteral("---")}));
}

void TestWeatherFunctions::indoorSensorMatching_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("same text") << "Thermo-Adresse i4: Bad" << 0;
    // Only the part before the colon counts, so a sensor that was renamed later is still found.
    QTest::newRow("other name after the colon") << "Thermo-Adresse i4: Bad alt" << 0;
    // Entries 1 and 2 both begin with "Thermo-Adresse i7"; the later one is returned.
    QTest::newRow("last match wins") << "Thermo-Adresse i7: irgendwas" << 2;
    // A stored text without a colon matches nothing, although its words equal the start of entry
    // 0. It falls back to the last entry, "---", like an unknown sensor.
    QTest::newRow("no colon") << "Thermo-Adresse i4" << 3;
    QTest::newRow("none") << "---" << 3;
    QTest::newRow("unknown") << "Thermo-Adresse i9: Keller" << 3;
}

void TestWeatherFunctions::indoorSensorMatching()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    const QStringList entries = {QStringLiteral("Thermo-Adresse i4: Bad"), QStringLiteral("Thermo-Adresse i7: Küche"),
                                 QStringLiteral("Thermo-Adresse i7: Flur"), QStringLiteral("---")};
    QCOMPARE(indoorSensorIndex(entries, stored), index);
}

void TestWeatherFunctions::closeCheckReportsTheFirstActiveWithoutText()
{
    QCOMPARE(firstActiveWithoutDescription(*m_d), -1);
    // The functions are activated out of order, so that the result 3 can only mean the lowest
    // number. Function 1 is lower still but has a description.
    m_d->array_WeatherActive[10] = QStringLiteral("1");
    m_d->array_WeatherActive[3] = QStringLiteral("1");
    m_d->array_WeatherActive[1] = QStringLiteral("1");
    m_d->array_WeatherText[1] = QStringLiteral("Sonnenschutz");
    QCOMPARE(firstActiveWithoutDescription(*m_d), 3);
    QCOMPARE(missingDescriptionText(3), QStringLiteral("Wetterfunktion W03: Das Feld «Beschreibung:» darf nicht leer sein!"));
    m_d->array_WeatherText[3] = QStringLiteral("Wind");
    // Once W03 has its text, the search goes on to the next active function without one.
    QCOMPARE(firstActiveWithoutDescription(*m_d), 10);
}

void TestWeatherFunctions::daylightEndIsStoredOneBelow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stationType");
    QTest::addColumn<QString>("stored");
    // Only the end of the scale is lowered, and that end depends on the station type: 249 becomes
    // 248 at type 0 but stays 249 at type 3, where the end is 999.
    QTest::newRow("249 at type 0") << "249" << 0 << "248";
    QTest::newRow("999 at type 3") << "999" << 3 << "998";
    QTest::newRow("249 at type 3") << "249" << 3 << "249";
    QTest::newRow("248 at type 0") << "248" << 0 << "248";
    // An empty text stays empty and does not become a number.
    QTest::newRow("empty") << "" << 0 << "";
}

void TestWeatherFunctions::daylightEndIsStoredOneBelow()
{
    QFETCH(QString, text);
    QFETCH(int, stationType);
    QFETCH(QString, stored);
    QCOMPARE(storedDaylightThreshold(text, stationType), stored);
}

void TestWeatherFunctions::timeEntryStart_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::newRow("no wait") << "nicht warten" << 0 << 0 << 0;
    QTest::newRow("no repeat") << "nicht wiederholen" << 0 << 0 << 0;
    QTest::newRow("time") << "01h30m05s" << 1 << 30 << 5;
    // Each part is limited by itself: 5 hours become 1, 70 minutes 59 and 99 seconds 59, with no
    // carry from one part to the next.
    QTest::newRow("beyond the spinners") << "05h70m99s" << 1 << 59 << 59;
    QTest::newRow("unreadable") << "0xhyymzzs" << 0 << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
}

void TestWeatherFunctions::timeEntryStart()
{
    QFETCH(QString, shown);
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    // The namespace is needed: inside the class the plain name finds the test method, which hides
    // the free function.
    const Hms start = weather::timeEntryStart(shown);
    QCOMPARE(start.hours, h);
    QCOMPARE(start.minutes, m);
    QCOMPARE(start.seconds, s);
}

void TestWeatherFunctions::timeEntryText_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // For a time of zero the box number picks the words: 2 gives the text for waiting, 3 the one
    // for repeating.
    QTest::newRow("zero wait") << 0 << 0 << 0 << 2 << "nicht warten" << "nicht warten";
    QTest::newRow("zero repeat") << 0 << 0 << 0 << 3 << "nicht wiederholen" << "nicht wiederholen";
    QTest::newRow("1 h 30 min") << 1 << 30 << 0 << 0 << "01h30m00s" << "01.30.00";
    QTest::newRow("largest") << 1 << 59 << 59 << 1 << "01h59m59s" << "01.59.59";
}

void TestWeatherFunctions::timeEntryText()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(weather::timeEntryText({h, m, s}, box), text);
    // This converts the expected text, which the line before has shown to equal the real one. The
    // words pass through unchanged, while 01h30m00s becomes 01.30.00.
    QCOMPARE(hmsToWaitTime(text), stored);
}

void TestWeatherFunctions::summaryLetters()
{
    QCOMPARE(eventSummary(*m_d, 4, 0).text, QStringLiteral("Funktion leer"));
    // Row 8 is 2 * 4, the fulfilled event of W04. A switch action adds the letter O and an MSA
    // action the letter U.
    m_d->array_matrix_Wetter_Switch.at(8, 100, 0) = 1;
    m_d->array_matrix_Wetter_MSA.at(8, 2, 0) = 3;
    const SummaryCaption fulfilled = eventSummary(*m_d, 4, 0);
    QCOMPARE(fulfilled.text, QStringLiteral("Verwendet: OU"));
    QVERIFY(fulfilled.bold);
    // A volume alone is no action.
    m_d->array_volume_Wetter_Upnp.at(9, 5, 0) = 40;
    QCOMPARE(eventSummary(*m_d, 4, 1).text, QStringLiteral("Funktion leer"));
    QVERIFY(!eventSummary(*m_d, 4, 1).bold);
}

void TestWeatherFunctions::pasteReplacesZerosIncluded()
{
    m_d->array_matrix_Wetter_Switch.at(4, 10, 0) = 1;
    m_d->array_matrix_Wetter_Dimmer.at(4, 3, 2) = 50;
    // 300 does not fit into one byte, so a copy through a narrower type would show.
    m_d->array_volume_Wetter_Upnp.at(4, 31, 0) = 300;
    m_d->array_matrix_Wetter_Timer.at(15, 7, 0) = 2;  // W07 "nicht erfüllt" before the paste
    // Row 4 is the fulfilled event of W02. The copy is taken as a whole, its zeros included, and
    // these must overwrite the timer action already in row 15.
    const WeatherActions copied = readWeatherActions(*m_d, 4);
    writeWeatherActions(*m_d, 15, copied);
    QCOMPARE(m_d->array_matrix_Wetter_Switch.at(15, 10, 0), std::int16_t(1));
    QCOMPARE(m_d->array_matrix_Wetter_Dimmer.at(15, 3, 2), std::int16_t(50));
    QCOMPARE(m_d->array_volume_Wetter_Upnp.at(15, 31, 0), std::int16_t(300));
    QCOMPARE(m_d->array_matrix_Wetter_Timer.at(15, 7, 0), std::int16_t(0));
    QCOMPARE(eventSummary(*m_d, 7, 1).text, eventSummary(*m_d, 2, 0).text);
    // The source is unchanged.
    QCOMPARE(m_d->array_matrix_Wetter_Switch.at(4, 10, 0), std::int16_t(1));
    // Clearing comes last because the checks above still compare with the source row.
    clearWeatherActions(*m_d, 4);
    QCOMPARE(eventSummary(*m_d, 2, 0).text, QStringLiteral("Funktion leer"));
}

void TestWeatherFunctions::deleteResetsOneFunction()
{
    // W03 and W04 get the same contents, so whatever the deletion of W04 changes in W03 shows up
    // at the end.
    for (int f : {3, 4}) {
        m_d->array_WeatherActive[f] = QStringLiteral("1");
        m_d->array_WeatherText[f] = QStringLiteral("Regen");
        m_d->array_WeatherWaitFulfilled[f] = QStringLiteral("00.05.00");
        m_d->array_WeatherEnableOutputA[f] = 7;
        m_d->array_WeatherEnableLink[f] = 2;
        m_d->array_WeatherUpperWind[f] = QStringLiteral("40");
        m_d->array_matrix_Wetter_Switch.at(2 * f, 1, 0) = 1;
        m_d->array_matrix_Wetter_MSA.at(2 * f + 1, 0, 0) = 1;
    }
    deleteWeatherFunction(*m_d, 4);
    QCOMPARE(m_d->array_WeatherActive[4], QStringLiteral("0"));
    QVERIFY(m_d->array_WeatherText[4].isEmpty());
    QCOMPARE(m_d->array_WeatherWaitFulfilled[4], QStringLiteral("nicht warten"));
    // Deleting brings back the defaults of a new project, not zeros: the enabling output returns
    // to the function's own flag, 328 + 4 = 332.
    QCOMPARE(m_d->array_WeatherEnableOutputA[4], std::int16_t(332));
    QCOMPARE(m_d->array_WeatherEnableLink[4], std::int16_t(0));
    QCOMPARE(m_d->array_WeatherUpperWind[4], QStringLiteral("1"));
    // Both events of W04 must be emptied, row 8 for fulfilled and row 9 for not fulfilled.
    QCOMPARE(m_d->array_matrix_Wetter_Switch.at(8, 1, 0), std::int16_t(0));
    QCOMPARE(m_d->array_matrix_Wetter_MSA.at(9, 0, 0), std::int16_t(0));
    // W03 keeps everything.
    QCOMPARE(m_d->array_WeatherText[3], QStringLiteral("Regen"));
    QCOMPARE(m_d->array_matrix_Wetter_Switch.at(6, 1, 0), std::int16_t(1));
}

// A core application without a GUI is enough here; a test that creates a widget would need
// QTEST_MAIN.
QTEST_GUILESS_MAIN(TestWeatherFunctions)
#include "tst_weatherfunctions.moc"
