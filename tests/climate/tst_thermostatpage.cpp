// What the thermostat window shows of a set without its widgets: the
// caption, the sensor texts of the selected device, the sensor-2 list, the
// texts a virtual thermostat takes from its keys, the list of thermostats,
// deleting with the weather functions that read the sensor, the spinner
// positions of stored texts and the help texts.

#include "climate/thermostatpage.h"
#include "core/projectdata.h"
#include "core/projectreset.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::climate;

// Qt Test calls init() before every test function and every data row, so each run starts from a
// reset project and a test writes only the fields it depends on. A slot ending in _data fills the
// table for the slot of the same name; QFETCH looks columns up by name and type, so both must
// change together.
class TestThermostatPage : public QObject {
    Q_OBJECT
private slots:
    void init();

    void caption_data();
    void caption();
    void selectedDeviceTexts();
    void keyFeedbackInput_data();
    void keyFeedbackInput();
    void sensorTwoList_data();
    void sensorTwoList();
    void listedThermostats();
    void deleteUntiesWeatherFunctions();
    void deleteOfUnusedSetAsksNothingMore();
    void spinnerPosition_data();
    void spinnerPosition();
    void lowHysteresisRaised_data();
    void lowHysteresisRaised();
    void helpTexts();

private:
    // Replaced as a whole by init(), so no reference into the project may be kept from one row to
    // the next.
    std::unique_ptr<ProjectData> m_d;
};

// The reset is part of the expectations: listedThermostats() and
// deleteOfUnusedSetAsksNothingMore() count on no set being in use until they mark one.
void TestThermostatPage::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

void TestThermostatPage::caption_data()
{
    QTest::addColumn<int>("thermostat");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("caption");
    // Both numbers are padded to three digits, so set 5 gives TH005 and address 12 gives i012.
    QTest::newRow("bound") << 5 << "12" << "Thermostatenmodul TH005, Adresse i012";
    // An empty address shows three question marks instead of being read as zero.
    QTest::newRow("free") << 0 << "" << "Thermostatenmodul TH000, Adresse i???";
    QTest::newRow("three digits") << 127 << "255" << "Thermostatenmodul TH127, Adresse i255";
    QTest::newRow("leading zero read as number") << 7 << "007" << "Thermostatenmodul TH007, Adresse i007";
    // Text that does not parse as a number follows the i unchanged and unpadded.
    QTest::newRow("not a number") << 9 << "x1" << "Thermostatenmodul TH009, Adresse ix1";
}

void TestThermostatPage::caption()
{
    QFETCH(int, thermostat);
    QFETCH(QString, address);
    QFETCH(QString, caption);
    m_d->array_ThermoAddress[thermostat] = address;
    QCOMPARE(thermostatCaption(*m_d, thermostat), caption);
}

void TestThermostatPage::selectedDeviceTexts()
{
    m_d->array_EGOGText[3] = QStringLiteral("EG");
    m_d->array_ZimmerText[3] = QStringLiteral("Bad");
    m_d->array_Kombination[3] = QStringLiteral("Tür");
    // Each combination owns 16 addresses, one per slot, so combination 3 and slot 2 give index 50.
    m_d->array_TasterAdresse[3 * 16 + 2] = QStringLiteral("12");
    // Key texts take 128 entries per combination and 8 per slot. The index 3 * 128 + 2 * 8 = 400
    // is the first key of the selected slot, the one convertedTitle() appends.
    m_d->array_TasterText[3 * 128 + 2 * 8] = QStringLiteral("Licht");
    m_d->CurrentCombination = 3;
    m_d->CurrentSlot = 2;
    QCOMPARE(selectedDeviceText(*m_d), QStringLiteral("EG // Bad // Tür"));
    // Here the address appears as stored, i12, and not padded to i012 as in the caption. Stored
    // sensor references are compared with this form, so padding it would break the matches.
    QCOMPARE(selectedSensorText(*m_d), QStringLiteral("Thermo-Adresse i12: EG // Bad // Tür"));
    QCOMPARE(convertedTitle(*m_d), QStringLiteral("EG // Bad // Tür // Licht"));
    // A selection outside the project names no device rather than failing.
    m_d->CurrentCombination = 300;
    QCOMPARE(selectedSensorText(*m_d), QStringLiteral("Thermo-Adresse i: "));
}

void TestThermostatPage::keyFeedbackInput_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("input");
    QTest::newRow("switch output") << 17 << "17";
    QTest::newRow("decentral output") << 1369 << "1369";
    // Codes 1856 and 1857 both become 9999, so the text no longer tells them apart; the ordinary
    // codes above pass through as plain decimal numbers.
    QTest::newRow("always off") << 1856 << "9999";
    QTest::newRow("always on") << 1857 << "9999";
}

void TestThermostatPage::keyFeedbackInput()
{
    QFETCH(int, code);
    QFETCH(QString, input);
    m_d->CurrentCombination = 1;
    m_d->CurrentSlot = 4;
    // Entry 1 * 128 + 4 * 8 + 1 = 161 is key 1 of slot 4 in combination 1. The key number is the
    // argument below, while combination and slot come from the current selection.
    m_d->array_LedFeedback[1 * 128 + 4 * 8 + 1] = std::int16_t(code);
    // The namespace is needed because the test slot has the same name and would be found first
    // inside the class. The same holds for sensorTwoList() and spinnerPosition() below.
    QCOMPARE(climate::keyFeedbackInput(*m_d, 1), input);
}

void TestThermostatPage::sensorTwoList_data()
{
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    const QString none = NoSensorTwo;
    // The stored key names an existing slot, yet a set not in use gets only the closing entry, at
    // index 0.
    QTest::newRow("not in use lists no slot") << "0" << "Thermo-Adresse i12:" << 0 << none;
    // Entries follow the address array: 0 is i12 of combination 0, 1 is i012 and 2 is i12 of
    // combination 9, 3 is the none entry. The key fits 0 and 2, and the later one is selected.
    QTest::newRow("12 is not 012, the last wins") << "1" << "Thermo-Adresse i12:" << 2
                                                  << "Thermo-Adresse i12: OG // Büro // Fenster";
    QTest::newRow("012 only its own") << "1" << "Thermo-Adresse i012:" << 1
                                      << "Thermo-Adresse i012: OG // Büro // Fenster";
    QTest::newRow("nothing named") << "1" << "0" << 3 << none;
    QTest::newRow("empty") << "1" << "" << 3 << none;
    // A stored key ends at the colon. This text equals entry 0 in full and still selects none.
    QTest::newRow("whole text is no key") << "1" << "Thermo-Adresse i12: EG // Bad // Tür" << 3 << none;
}

void TestThermostatPage::sensorTwoList()
{
    QFETCH(QString, used);
    QFETCH(QString, stored);
    QFETCH(int, selected);
    QFETCH(QString, text);
    m_d->array_EGOGText[0] = QStringLiteral("EG");
    m_d->array_ZimmerText[0] = QStringLiteral("Bad");
    m_d->array_Kombination[0] = QStringLiteral("Tür");
    m_d->array_EGOGText[9] = QStringLiteral("OG");
    m_d->array_ZimmerText[9] = QStringLiteral("Büro");
    m_d->array_Kombination[9] = QStringLiteral("Fenster");
    m_d->array_TasterAdresse[0 * 16 + 3] = QStringLiteral("12");
    m_d->array_TasterAdresse[9 * 16 + 0] = QStringLiteral("012");
    m_d->array_TasterAdresse[9 * 16 + 5] = QStringLiteral("12");
    m_d->array_ThermoUsed[4] = used;
    m_d->array_ThermoSens2[4] = stored;
    const SensorTwoList list = climate::sensorTwoList(*m_d, 4);
    // Three slots have an address, and the none entry makes four; slots with an empty address are
    // left out.
    QCOMPARE(list.entries.size(), used == QLatin1String("1") ? 4 : 1);
    QCOMPARE(list.entries.last(), NoSensorTwo);
    QCOMPARE(list.selected, selected);
    QCOMPARE(list.entries.at(selected), text);
    // The way back from a chosen entry: it is cut to the key ending at the colon, and the none
    // entry is stored as empty text.
    QCOMPARE(sensorTwoStoredText(text), text == NoSensorTwo ? QString() : stored);
}

void TestThermostatPage::listedThermostats()
{
    // With no set in use the result is 0, not -1, so TH0 can still be listed.
    QCOMPARE(lastListedThermostat(*m_d), 0);
    QCOMPARE(thermostatListText(*m_d, 0), QStringLiteral("TH0: "));
    m_d->array_ThermoUsed[3] = QStringLiteral("1");
    m_d->array_ThermoUsed[41] = QStringLiteral("1");
    m_d->array_ThermoTitle[41] = QStringLiteral("Bad");
    // The highest used index counts; the unused sets between 3 and 41 do not end the list.
    QCOMPARE(lastListedThermostat(*m_d), 41);
    QCOMPARE(thermostatListText(*m_d, 41), QStringLiteral("TH41: Bad"));
}

void TestThermostatPage::deleteUntiesWeatherFunctions()
{
    const int t = 5;
    m_d->array_ThermoAddress[t] = QStringLiteral("12");
    m_d->array_ThermoUsed[t] = QStringLiteral("1");
    m_d->array_ThermoTitle[t] = QStringLiteral("Bad");
    m_d->array_ThermoSens1[t] = QStringLiteral("Thermo-Adresse i12: EG // Bad // Tür");
    // Each thermostat has two matrix rows, 2 * t and 2 * t + 1, here 10 and 11. One cell is set in
    // each matrix, in different rows, to show that deletion reaches both.
    m_d->array_matrix_Thermo_Switch.at(2 * t, 40) = 1;
    m_d->array_matrix_Thermo_TASwitch.at(2 * t + 1, 3) = 1;
    // The room name differs from the sensor text of the set, so this function is found only if the
    // comparison stops at the colon.
    m_d->array_WeatherIndoorSensor[7] = QStringLiteral("Thermo-Adresse i12: alter Name");
    m_d->array_WeatherText[7] = QStringLiteral("Hitze");
    m_d->array_WeatherIndoorSensor[2] = QStringLiteral("Thermo-Adresse i12: EG // Bad // Tür");
    m_d->array_WeatherText[2] = QStringLiteral("Kälte");
    // i120 begins with i12, so the colon has to take part in the comparison; otherwise this
    // function would be untied too.
    m_d->array_WeatherIndoorSensor[3] = QStringLiteral("Thermo-Adresse i120: EG");
    const QList<int> functions = weatherFunctionsOfThermostat(*m_d, t);
    // Ascending by function number, although 7 was filled in before 2.
    QCOMPARE(functions, (QList<int>{2, 7}));
    QCOMPARE(deleteWeatherQuestion(*m_d, t, functions),
             QStringLiteral("Der Temperatursensor \"Thermo-Adresse i12: EG // Bad // Tür (Bad)\" ist mit folgenden "
                            "Wetterfunktionen verknüpft.\r\nDiese Verknüpfungen werden getrennt. Trotzdem "
                            "löschen?\r\n\r\nWetterfunktion 2: Kälte\r\nWetterfunktion 7: Hitze\r\n"));
    // Cleared so that the 1 checked at the end can only come from the deletion.
    m_d->ProjectModified = 0;
    // The functions must be collected before this call: it sets the used flag to 0, and a set not
    // in use reports no functions.
    deleteThermostat(*m_d, t, functions);
    QCOMPARE(m_d->array_WeatherIndoorSensor[2], QStringLiteral("---"));
    QCOMPARE(m_d->array_WeatherIndoorSensor[7], QStringLiteral("---"));
    QCOMPARE(m_d->array_WeatherIndoorSensor[3], QStringLiteral("Thermo-Adresse i120: EG"));
    QVERIFY(m_d->array_ThermoAddress[t].isEmpty());
    QCOMPARE(m_d->array_ThermoUsed[t], QStringLiteral("0"));
    QVERIFY(m_d->array_ThermoTitle[t].isEmpty());
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(2 * t, 40), std::int16_t(0));
    QCOMPARE(m_d->array_matrix_Thermo_TASwitch.at(2 * t + 1, 3), std::int16_t(0));
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
}

void TestThermostatPage::deleteOfUnusedSetAsksNothingMore()
{
    m_d->array_ThermoSens1[1] = QStringLiteral("Thermo-Adresse i4: EG");
    m_d->array_WeatherIndoorSensor[0] = QStringLiteral("Thermo-Adresse i4: EG");
    // The sensor texts match, but the set is not in use, so nothing is reported. Function 0 is a
    // valid result, so only an empty list means none.
    QVERIFY(weatherFunctionsOfThermostat(*m_d, 1).isEmpty());
    m_d->array_ThermoUsed[1] = QStringLiteral("1");
    QCOMPARE(weatherFunctionsOfThermostat(*m_d, 1), QList<int>{0});
}

void TestThermostatPage::spinnerPosition_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    // Positions are tenths of the stored value, 21.0 becoming 210, and the limits are given in
    // tenths as well: 10 to 600 stands for 1.0 to 60.0.
    QTest::newRow("set temperature") << "21.0" << 10 << 600 << 210;
    QTest::newRow("shortest form") << "21.5" << 10 << 600 << 215;
    QTest::newRow("weight") << "0.7" << 1 << 10 << 7;
    // 75 would be position 750 and is held at the maximum of 600.
    QTest::newRow("above the range") << "75" << 10 << 600 << 600;
    QTest::newRow("below the range") << "0.2" << 4 << 20 << 4;
    QTest::newRow("not a number") << "warm" << 10 << 600 << 123;
    QTest::newRow("empty") << "" << 30 << 300 << 123;
    // Only the decimal point is understood. A comma makes the text unreadable, which gives the
    // fallback position and not 215.
    QTest::newRow("decimal comma") << "21,5" << 10 << 600 << 123;
}

void TestThermostatPage::spinnerPosition()
{
    QFETCH(QString, stored);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    // 123 is the fallback for unreadable text. No readable row results in it, so the fallback
    // cannot be mistaken for a converted value.
    QCOMPARE(climate::spinnerPosition(stored, minimum, maximum, 123), position);
}

void TestThermostatPage::lowHysteresisRaised_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0.3") << "0.3" << "0.4";
    QTest::newRow("0") << "0" << "0.4";
    // The limit itself is allowed; only values below 0.4 are replaced.
    QTest::newRow("0.4 stays") << "0.4" << "0.4";
    QTest::newRow("default stays") << "0.6" << "0.6";
    QTest::newRow("not a number stays") << "x" << "x";
}

void TestThermostatPage::lowHysteresisRaised()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    m_d->array_ThermoHyst[2] = stored;
    // The return value tells whether the text was changed. The call rewrites the stored text in
    // place, so it has to run before the comparison below.
    QCOMPARE(raiseLowHysteresis(*m_d, 2), stored != shown);
    QCOMPARE(m_d->array_ThermoHyst[2], shown);
}

void TestThermostatPage::helpTexts()
{
    for (int i = 0; i < HelpPanels; ++i) {
        QVERIFY(!helpCaption(i).isEmpty());
        QVERIFY(!helpText(i).isEmpty());
    }
    QCOMPARE(helpCaption(2), QStringLiteral("Eingang «Heizen/Kühlen»"));
    QCOMPARE(helpText(2), QStringLiteral("Aktiviert den Kühlbetrieb, wenn der Eingang «Ein» ist. Dieser bleibt "
                                         "solange aktiviert, wie der Eingang aktiviert ist (zustandsgetriggert). Die "
                                         "Information kommt meistens von einer Wärmepumpe über eine TERAVIN "
                                         "Ein-Baugruppe."));
    // Panel 15 shares the text of panel 1 but has its own caption.
    QCOMPARE(helpText(15), helpText(1));
    QCOMPARE(helpCaption(15), QStringLiteral("Gewichtung Sensor 1 / Sensor 2"));
    QVERIFY(helpText(9).contains(QStringLiteral("20,3°C.\n\nÄussere Einflüsse")));
    QVERIFY(helpText(12).endsWith(QStringLiteral("(gilt auch umgekehrt).\n\nWenn als Wochentag -- steht, ist diese "
                                                 "Funktion ausgeschaltet.")));
    QCOMPARE(helpText(16), QStringLiteral("Ein Häkchen bewirkt, dass der angegebene Temperaturwert in der Web-App "
                                          "nicht verstellt werden kann (wird dort mit «Schloss-Symbol» angezeigt). "
                                          "Ohne Häkchen hat der Temperaturwert keine Bedeutung."));
    // Indexes outside the panels, above or below, give empty text instead of failing.
    QVERIFY(helpCaption(17).isEmpty());
    QVERIFY(helpText(-1).isEmpty());
}

// Starts without a GUI application, so the functions tested here must not create widgets. The
// include that follows supplies the meta-object code, needed because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(TestThermostatPage)
#include "tst_thermostatpage.moc"
