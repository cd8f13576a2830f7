// The RoomClimate section: thermostat parameters, locked set temperatures
// and the valve and alarm signals.

#include "master/descriptor/climatevalues.h"
#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "descriptor_test_support.h"

#include <QtTest>

using namespace qov;
using namespace qov::descriptor;
using qov::test::line;
using qov::test::wellFormed;

// Tests the small converters for thermostat values on their own and then the text of the whole
// section. A thermostat is written when it has an address: first its parameters, then the set
// temperatures that are locked, then a valve and an alarm signal with their assignments. The
// section is generated from the fixture's project data as it stands at the call, so fields must be
// set before it, and a test may change them and generate again.
class TstDescriptorRoomClimate : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hysteresis_data();
    void hysteresis();
    void valveDeblock_data();
    void valveDeblock();
    void meanWeight2_data();
    void meanWeight2();
    void lockMask_data();
    void lockMask();

    void resetThermostatWholeSection();
    void freeSetWritesNothing();
    void lockedSetTemperaturesInTableOrder();
    void signalsCarryTheirAssignments();
    void projectTextsAreEscaped();

private:
    QByteArray section()
    {
        DescriptorRun run(*m_data, m_progress);
        return *generateRoomClimateModules(run);
    }
};

void TstDescriptorRoomClimate::init() { setUpProject(); }

void TstDescriptorRoomClimate::cleanup() { tearDownProject(); }

// The result is half the stored value, so 0.5 gives 0.25. It has to stay a short plain decimal:
// 0.1 gives 0.05 without trailing rounding digits, and 0.0000002 gives 0.0000001 without an
// exponent.
void TstDescriptorRoomClimate::hysteresis_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.6") << "0.6" << "0.3";
    QTest::newRow("1") << "1" << "0.5";
    QTest::newRow("0.5") << "0.5" << "0.25";
    QTest::newRow("0.1 in single precision") << "0.1" << "0.05";
    QTest::newRow("0.3") << "0.3" << "0.15";
    QTest::newRow("small, no exponent") << "0.0000002" << "0.0000001";
}

void TstDescriptorRoomClimate::hysteresis()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(thermostatHysteresisText(stored), expected);
}

// The day becomes a number counted from Monday as 0, so Mi is 2 and So is 6. A dot and the time
// follow, and the word Uhr is dropped.
void TstDescriptorRoomClimate::valveDeblock_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Sunday") << "So 20:00:00 Uhr" << "6.20:00:00";
    QTest::newRow("Monday") << "Mo 06:30:00 Uhr" << "0.06:30:00";
    QTest::newRow("Wednesday") << "Mi 12:00:05 Uhr" << "2.12:00:05";
    // Leading dashes mean off even with text behind them, and an unknown day gives off as well.
    QTest::newRow("off") << "--" << "off";
    QTest::newRow("off with text") << "-- keine" << "off";
    QTest::newRow("unknown day") << "Xx 20:00:00 Uhr" << "off";
}

void TstDescriptorRoomClimate::valveDeblock()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(valveDeblockText(stored, 0), expected);
}

// The result is 1 minus the stored value, exact in decimal: 0.7 gives 0.3, where double arithmetic
// would give 0.30000000000000004. It is not limited to the range 0 to 1, so 1.25 gives -0.25.
void TstDescriptorRoomClimate::meanWeight2_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.7") << "0.7" << "0.3";
    QTest::newRow("1") << "1" << "0";
    QTest::newRow("0.35") << "0.35" << "0.65";
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("1.0") << "1.0" << "0";
    QTest::newRow("1.25") << "1.25" << "-0.25";
    QTest::newRow("0.001") << "0.001" << "0.999";
    QTest::newRow(".5") << ".5" << "0.5";
}

void TstDescriptorRoomClimate::meanWeight2()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(decimalOneMinus(stored), expected);
}

// The mask has six bits, 0 to 63. Values outside lock nothing and are not cut down to their low
// bits: 100 would leave 36 and -1 would leave 63, but both must give 0.
void TstDescriptorRoomClimate::lockMask_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("5") << "5" << 5;
    QTest::newRow("63") << "63" << 63;
    QTest::newRow("32") << "32" << 32;
    QTest::newRow("64 locks none") << "64" << 0;
    QTest::newRow("100 locks none") << "100" << 0;
    QTest::newRow("negative") << "-1" << 0;
}

void TstDescriptorRoomClimate::lockMask()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QCOMPARE(thermostatLockMask(stored), expected);
}

void TstDescriptorRoomClimate::resetThermostatWholeSection()
{
    // The address puts the thermostat into use, but the module index is the slot number 3 and not
    // the address 5. Apart from the title the other values stay as set up.
    m_data->array_ThermoAddress[3] = QStringLiteral("5");
    m_data->array_ThermoTitle[3] = QStringLiteral("Wohnen");
    const int before = m_data->DescriptorModuleCounter;
    QByteArray expected = test::banner("<!-- masterRoomClimateModule ++++++++++++++++++++ -->\r\n");
    expected += line(1, "<moduleList class=\"masterRoomClimateModule\">");
    expected += line(2, "<module class=\"masterRoomClimateModule\" index=\"3\" urn=\"urn:teravin-lan:qovnet:E5000:X\">");
    expected += line(3, "<moduleName>Wohnen</moduleName>");
    // The comparison is exact down to the blank before the end of this tag. The deblock time
    // 6.20:00:00 is Sunday at 20:00.
    expected += line(3, "<thermostat hystheresis=\"0.3\" valvePolarity=\"nc\" valveFailState=\"open\" "
                        "valveDeblock=\"6.20:00:00\" absenceSetbackTimeout=\"0.00:00:00\" heatUpTimeout=\"1.00:00:00\" >");
    expected += line(4, "<temperature meanWeight1=\"1\" meanWeight2=\"0\" alarmLowerLimit=\"6.0\" "
                        "alarmUpperLimit=\"45.0\" setRangeBottom=\"16.0\" setRangeTop=\"28.0\" "
                        "setbackRangeBottom=\"6.0\" setbackRangeTop=\"28.0\" />");
    expected += line(3, "</thermostat>");
    // Both signals are written even without actions; they then carry a name and no assignmentList.
    expected += line(3, "<signal index=\"0\">");
    expected += line(4, "<signalName>Thermostat Valve</signalName>");
    expected += line(3, "</signal>");
    expected += line(3, "<signal index=\"1\">");
    expected += line(4, "<signalName>Thermostat Alarm</signalName>");
    expected += line(3, "</signal>");
    expected += line(2, "</module>");
    expected += line(1, "</moduleList>");
    QCOMPARE(section(), expected);
    QCOMPARE(m_data->DescriptorModuleCounter, before + 1);
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
}

void TstDescriptorRoomClimate::freeSetWritesNothing()
{
    // A title and a switch action are set but no address, and without one the set is neither
    // written nor counted.
    m_data->array_ThermoTitle[0] = QStringLiteral("ohne Adresse");
    m_data->array_matrix_Thermo_Switch.at(0, 0) = 1;
    const QByteArray text = section();
    QVERIFY(!text.contains("<module "));
    QCOMPARE(m_data->DescriptorModuleCounter, 0);
}

void TstDescriptorRoomClimate::lockedSetTemperaturesInTableOrder()
{
    m_data->array_ThermoAddress[0] = QStringLiteral("1");
    // 5 has bits 0 and 2 set, which lock the heating set temperature and the heating night
    // setback.
    m_data->array_ThermoSperr[0] = QStringLiteral("5");
    QByteArray text = section();
    QVERIFY(text.contains(line(4, "<temperature meanWeight1=\"1\" meanWeight2=\"0\" alarmLowerLimit=\"6.0\" "
                                  "alarmUpperLimit=\"45.0\" setRangeBottom=\"16.0\" setRangeTop=\"28.0\" "
                                  "setbackRangeBottom=\"6.0\" setbackRangeTop=\"28.0\" />") +
                          line(4, "<setTemperatureHeating value=\"21.0\" lock=\"yes\" />") +
                          line(4, "<nightSetbackTemperatureHeating value=\"18.0\" lock=\"yes\" />") +
                          line(3, "</thermostat>")));

    // 63 sets the six bits and shows the full order: set, night setback and absence setback, each
    // with heating before cooling.
    m_data->array_ThermoSperr[0] = QStringLiteral("63");
    text = section();
    QVERIFY(text.contains(line(4, "<setTemperatureHeating value=\"21.0\" lock=\"yes\" />") +
                          line(4, "<setTemperatureCooling value=\"24.0\" lock=\"yes\" />") +
                          line(4, "<nightSetbackTemperatureHeating value=\"18.0\" lock=\"yes\" />") +
                          line(4, "<nightSetbackTemperatureCooling value=\"22.0\" lock=\"yes\" />") +
                          line(4, "<absenceSetbackTemperatureHeating value=\"16.0\" lock=\"yes\" />") +
                          line(4, "<absenceSetbackTemperatureCooling value=\"24.0\" lock=\"yes\" />") +
                          line(3, "</thermostat>")));
}

void TstDescriptorRoomClimate::signalsCarryTheirAssignments()
{
    m_data->array_ThermoAddress[2] = QStringLiteral("9");
    // Valve: code 1 on REG output 10 (module 1, channel 2) follows the
    // valve's state; alarm: code 2 on decentral output 7 (address 3,
    // channel 1) switches on.
    m_data->array_matrix_Thermo_Switch.at(thermoEventIndex(2, 0), 10) = 1;
    // The second argument of thermoEventIndex() is the signal: 0 for the valve, 1 for the alarm.
    m_data->array_matrix_Thermo_TASwitch.at(thermoEventIndex(2, 1), 7) = 2;
    const QByteArray text = section();
    // Output 10 is 1 × 8 + 2, so its code lands in the third hex digit from the right. Following
    // the state is digit 7, which gives 00000700.
    QVERIFY(text.contains(line(3, "<signal index=\"0\">") + line(4, "<signalName>Thermostat Valve</signalName>") +
                          line(4, "<assignmentList>") +
                          line(5, "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"1\" mask=\"00000700\" />") +
                          line(4, "</assignmentList>") + line(3, "</signal>")));
    // Output 7 is 3 × 2 + 1. Switching on is written as a switch element with a command, not as a
    // mask.
    QVERIFY(text.contains(line(3, "<signal index=\"1\">") + line(4, "<signalName>Thermostat Alarm</signalName>") +
                          line(4, "<assignmentList>") +
                          line(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"3\">") +
                          line(6, "<switch channelIndex=\"1\" command=\"on\" />") + line(5, "</assignment>") +
                          line(4, "</assignmentList>") + line(3, "</signal>")));
}

void TstDescriptorRoomClimate::projectTextsAreEscaped()
{
    m_data->array_ThermoAddress[0] = QStringLiteral("1");
    m_data->array_ThermoTitle[0] = QStringLiteral("Bad <oben> & \"Küche\"");
    m_data->array_ThermoAlarmUnten[0] = QStringLiteral("6\"0");
    m_data->array_ThermoSetTemp0[0] = QStringLiteral("<21>");
    // Set temperatures appear in the text only when locked. Bit 0 brings in the heating one, so
    // that it is part of the text parsed at the end.
    m_data->array_ThermoSperr[0] = QStringLiteral("1");
    const QByteArray text = section();
    QVERIFY(text.contains("<moduleName>Bad &lt;oben&gt; &amp; &quot;K\xC3\xBC" "che&quot;</moduleName>"));
    QVERIFY(text.contains("alarmLowerLimit=\"6&quot;0\""));
    // The banner stands before the moduleList, so the text is cut there to parse the element
    // alone.
    QVERIFY(wellFormed(text.mid(text.indexOf("<moduleList"))));
}

QTEST_GUILESS_MAIN(TstDescriptorRoomClimate)
#include "tst_descriptor_roomclimate.moc"
