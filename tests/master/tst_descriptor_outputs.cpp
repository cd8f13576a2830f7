// The output channels of the input-side sections: the two channels of a
// push-button's built-in decentral actuator, and the dimmer modules.

#include "core/errors.h"
#include "master/descriptor/inputs.h"
#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "descriptor_test_support.h"

#include <QtTest>

using namespace qov;
using namespace qov::descriptor;
using qov::test::line;
using qov::test::wellFormed;

// Checks the channel text of a push-button's built-in actuator and the complete dimmer section
// against expected lines. Outputs lie in flat arrays, two to a push-button address and four to a
// dimmer module, so a test works out the flat index, names that output and sets the codes it is
// about. The name matters because an output without one is not written. Each helper call reads the
// current project data through a new DescriptorRun, so a test can change fields and generate
// again.
class TstDescriptorOutputs : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dezSwitchChannel();
    void dezSwitchPresetAndEco_data();
    void dezSwitchPresetAndEco();
    void dezBlindChannelDefaults();
    void dezBlindParameters_data();
    void dezBlindParameters();
    void dezUnnamedOrUnknownKind();
    void dezDamagedDurationStops();

    void dimModule();
    void dimPreset_data();
    void dimPreset();
    void dimModuleWithoutNamesIsLeftOut();
    void dimTypeCodes_data();
    void dimTypeCodes();
    void dimPowerLimiting();
    void dimLeavesThermostatsOut();

private:
    // Returns one channel element without a module around it. The kind selects its form: switch
    // and blind are known, and other words give an empty result.
    QByteArray dez(int address, int channel, QByteArrayView kind)
    {
        DescriptorRun run(*m_data, m_progress);
        return generateDezActorChannels(run, address, channel, kind);
    }
    QByteArray dim()
    {
        DescriptorRun run(*m_data, m_progress);
        return *generateDimModules(run);
    }
};

void TstDescriptorOutputs::init() { setUpProject(); }

void TstDescriptorOutputs::cleanup() { tearDownProject(); }

void TstDescriptorOutputs::dezSwitchChannel()
{
    // Address 5, channel 1: output 11, state code 1355. Key 2 of input
    // address 3 shows it; thermostat 4's window contact follows it.
    m_data->array_DezOutputName[11] = QStringLiteral("Licht Süd");
    // Restart code 2 becomes preset asBefore, and eco flag 1 becomes relayDriveEco on.
    // dezSwitchPresetAndEco_data() has the other codes.
    m_data->array_DezOutputRestart[11] = 2;
    m_data->array_DezOutputRelayEco[11] = QStringLiteral("1");
    // Feedback is stored four keys to an input address. Key 2 owns the third hex digit from the
    // right in that module's mask, which gives 00000700.
    m_data->array_InputLedFeedback[3 * 4 + 2] = 1355;
    m_data->array_ThermoAddress[4] = QStringLiteral("30");
    m_data->array_ThermoFenster[4] = QStringLiteral("1355");
    // The name goes out in UTF-8. Its literal is split before the d, which would otherwise be read
    // as part of the hex escape. Input modules are listed before thermostats, whose mask has
    // sixteen digits.
    const QByteArray expected =
        line(3, "<channel index=\"1\" channelClass=\"masterOutModule\" preset=\"asBefore\" relayDriveEco=\"on\">") +
        line(4, "<channelName>Licht S\xC3\xBC" "d</channelName>") +
        line(4, "<channelDescription>Schaltaktor DEZ: Switch</channelDescription>") + line(4, "<assignmentList>") +
        line(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"3\" mask=\"00000700\" />") +
        line(5, "<assignment moduleClass=\"masterRoomClimateModule\" moduleIndex=\"4\" mask=\"0000000070000000\" />") +
        line(4, "</assignmentList>") + line(3, "</channel>");
    QCOMPARE(dez(5, 1, "switch"), expected);
    // The channel belongs to a module written elsewhere, so it must not raise the module counter
    // or add a progress mark.
    QCOMPARE(m_data->DescriptorModuleCounter, 0);
    QVERIFY(m_progress.text().isEmpty());
}

// Restart 1 is on, while 0 and 3 are both off. An eco value of 2 is neither on nor off and drops
// the relayDriveEco attribute.
void TstDescriptorOutputs::dezSwitchPresetAndEco_data()
{
    QTest::addColumn<int>("restart");
    QTest::addColumn<QString>("eco");
    QTest::addColumn<QByteArray>("startTag");
    QTest::newRow("on, eco off") << 1 << "0"
                                 << QByteArray("<channel index=\"0\" channelClass=\"masterOutModule\" preset=\"on\" "
                                               "relayDriveEco=\"off\">");
    QTest::newRow("0 is off, eco 2 gives none")
        << 0 << "2" << QByteArray("<channel index=\"0\" channelClass=\"masterOutModule\" preset=\"off\">");
    QTest::newRow("3 is off") << 3 << "1"
                              << QByteArray("<channel index=\"0\" channelClass=\"masterOutModule\" preset=\"off\" "
                                            "relayDriveEco=\"on\">");
}

void TstDescriptorOutputs::dezSwitchPresetAndEco()
{
    QFETCH(int, restart);
    QFETCH(QString, eco);
    QFETCH(QByteArray, startTag);
    m_data->array_DezOutputName[40] = QStringLiteral("Pumpe");
    m_data->array_DezOutputRestart[40] = std::int16_t(restart);
    m_data->array_DezOutputRelayEco[40] = eco;
    QVERIFY(dez(20, 0, "switch").startsWith(line(3, startTag)));
}

void TstDescriptorOutputs::dezBlindChannelDefaults()
{
    // Output 35 is address 17, channel 1. Nothing but the name is set, so the expected numbers
    // follow from a newly set up project; times are in milliseconds, and 120000 is a run of two
    // minutes.
    m_data->array_DezOutputName[35] = QStringLiteral("Raffstore");
    const QByteArray expected =
        line(3, "<channel index=\"1\" channelClass=\"masterBlindModule\">") +
        line(4, "<channelName>Raffstore</channelName>") +
        line(4, "<channelDescription>Schaltaktor DEZ, Motor Mk2: Lamellenstore 90&#176;/0&#176;</channelDescription>") +
        line(4, "<blind type=\"0\" length=\"120000\" tiltRange=\"2000\" stepTimeUp=\"300\" stepTimeDown=\"300\" "
                "stepPause=\"300\" stepCount=\"6\" directionChangePause=\"500\" responseTimeUp=\"100\" "
                "responseTimeDown=\"100\" lowerLimit=\"-1\" />") +
        line(4, "<behavior manualControl=\"tactileMode\" />") + line(3, "</channel>");
    QCOMPARE(dez(17, 1, "blind"), expected);
}

// Run times are minutes, seconds and thousandths, so 01m05s.250 is 65 × 1000 + 250 = 65250, and an
// empty one counts as 1000. The slat drive has a tilt range of 2000, the roller shutter and pool
// cover 0.
void TstDescriptorOutputs::dezBlindParameters_data()
{
    QTest::addColumn<QString>("driveType");
    QTest::addColumn<QString>("runTime");
    QTest::addColumn<QString>("lowerLimit");
    QTest::addColumn<QString>("keyFunction");
    QTest::addColumn<QString>("cleaning");
    QTest::addColumn<QString>("weather");
    QTest::addColumn<QByteArray>("blindPart");
    QTest::addColumn<QByteArray>("behavior");
    QTest::newRow("roller shutter, empty run time, limit on")
        << "02Rolladen" << "" << "1123" << "2" << "2" << "2"
        << QByteArray("length=\"1000\" tiltRange=\"0\" ")
        << QByteArray("<behavior manualControl=\"pressMode\" cleaningLock=\"lockOverridable\" "
                      "weatherLock=\"lockAndRestore\" />");
    QTest::newRow("45 degree slats, step mode, other limit flag")
        << "01Lamellenstore 45°/0°" << "01m05s.250" << "x" << "1" << "3" << "1"
        << QByteArray("length=\"65250\" tiltRange=\"2000\" ")
        << QByteArray("<behavior manualControl=\"tactileMode\" cleaningLock=\"lockOverridableAndRestore\" "
                      "weatherLock=\"lock\" />");
    // Key function 7 and weather option 0 leave their attributes out altogether. Cleaning options
    // 1, 2 and 3 give lock, lockOverridable and lockOverridableAndRestore.
    QTest::newRow("unknown key function, cleaning lock")
        << "11Poolabdeckung" << "02m00s.000" << "0" << "7" << "1" << "0"
        << QByteArray("length=\"120000\" tiltRange=\"0\" ") << QByteArray("<behavior cleaningLock=\"lock\" />");
}

void TstDescriptorOutputs::dezBlindParameters()
{
    QFETCH(QString, driveType);
    QFETCH(QString, runTime);
    QFETCH(QString, lowerLimit);
    QFETCH(QString, keyFunction);
    QFETCH(QString, cleaning);
    QFETCH(QString, weather);
    QFETCH(QByteArray, blindPart);
    QFETCH(QByteArray, behavior);
    const int n = 2 * 8 + 0;
    m_data->array_DezOutputName[n] = QStringLiteral("Motor");
    m_data->array_MotDez_Typ[n] = driveType;
    m_data->array_MotDez_tGesamt[n] = runTime;
    m_data->array_MotDez_virtSoftUnten[n] = lowerLimit;
    m_data->array_MotDez_tSoftEndAb[n] = QStringLiteral("850");
    m_data->array_MotDez_Tastenfunktion[n] = keyFunction;
    m_data->array_MotDez_ReinigungOption[n] = cleaning;
    m_data->array_MotDez_WetterOption[n] = weather;
    const QByteArray text = dez(8, 0, "blind");
    // The type stays 0 for the three drives although their stored numbers 02, 01 and 11 differ.
    QVERIFY2(text.contains("<blind type=\"0\" " + blindPart), text.constData());
    QVERIFY(text.contains(line(4, behavior)));
    // The first character of the flag decides: 1123 counts as on and brings in the stored 850,
    // while x leaves the attribute out.
    if (lowerLimit.startsWith(QLatin1Char('1')))
        QVERIFY(text.contains(" lowerLimit=\"850\" />"));
    else if (!lowerLimit.startsWith(QLatin1Char('0')))
        QVERIFY(!text.contains("lowerLimit"));
    QVERIFY(wellFormed(text));
}

void TstDescriptorOutputs::dezUnnamedOrUnknownKind()
{
    QCOMPARE(dez(3, 0, "switch"), QByteArray());
    QCOMPARE(dez(3, 1, "blind"), QByteArray());
    // Output 6 is address 3, channel 0. It has a name from here on, so the empty results below are
    // due to the kind alone.
    m_data->array_DezOutputName[6] = QStringLiteral("Licht");
    QCOMPARE(dez(3, 0, "dimmer"), QByteArray());
    QCOMPARE(dez(3, 0, ""), QByteArray());
}

// A run time that cannot be read ends the generation with a QovError and is not replaced by a
// default. An empty one is accepted, as dezBlindParameters_data() shows.
void TstDescriptorOutputs::dezDamagedDurationStops()
{
    m_data->array_DezOutputName[0] = QStringLiteral("Markise");
    m_data->array_MotDez_tGesamt[0] = QStringLiteral("zwei Minuten");
    QVERIFY_THROWS_EXCEPTION(QovError, dez(0, 0, "blind"));
}

void TstDescriptorOutputs::dimModule()
{
    // Channel 1 of module 1 (t = 5, state code 1029), shown by key 1 of
    // input address 3.
    m_data->array_DimmerModuleLocation[1] = QStringLiteral("Decke");
    m_data->array_DimmerOutputName[5] = QStringLiteral("Spots");
    // Key 1 owns the second hex digit from the right, hence mask 00000070.
    m_data->array_InputLedFeedback[3 * 4 + 1] = 1029;
    // One named output is enough to bring in its module, and the three unnamed channels beside it
    // are left out. The location ends up in moduleName, the technology text in moduleDescription.
    const QByteArray expected =
        test::banner("<!-- masterDimModule ++++++++++++++++++++++++++++ -->\r\n") +
        line(1, "<moduleList class=\"masterDimModule\">") +
        line(2, "<module class=\"masterDimModule\" index=\"1\" urn=\"urn:teravin-lan:qovnet:42000:X\">") +
        line(3, "<moduleName>Standort: Decke</moduleName>") +
        line(3, "<moduleDescription>Baugruppe: Licht 4 x 300 VA</moduleDescription>") +
        line(3, "<channel index=\"1\" preset=\"0\" manualDimSpeed=\"1\">") + line(4, "<channelName>Spots</channelName>") +
        line(4, "<powerLimiting method=\"cutFront\" curve=\"basic\" manualDimSpeed=\"1\" valueRangeMinimum=\"2\" "
                "valueRangeMaximum=\"100\" />") +
        line(4, "<assignmentList>") +
        line(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"3\" mask=\"00000070\" />") +
        line(4, "</assignmentList>") + line(3, "</channel>") + line(2, "</module>") + line(1, "</moduleList>");
    QCOMPARE(dim(), expected);
    QCOMPARE(m_data->DescriptorModuleCounter, 1);
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
}

// Level 1 is the code for asBefore and not one percent; 0 and 60 are written as numbers.
void TstDescriptorOutputs::dimPreset_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("preset");
    QTest::newRow("0") << 0 << QByteArray("preset=\"0\"");
    QTest::newRow("1 as before") << 1 << QByteArray("preset=\"asBefore\"");
    QTest::newRow("60") << 60 << QByteArray("preset=\"60\"");
}

void TstDescriptorOutputs::dimPreset()
{
    QFETCH(int, level);
    QFETCH(QByteArray, preset);
    m_data->array_DimmerOutputName[126] = QStringLiteral("Wand");
    m_data->array_DimmerRestartLevel[126] = std::int16_t(level);
    QVERIFY(dim().contains(line(3, "<channel index=\"2\" " + preset + " manualDimSpeed=\"1\">")));
}

void TstDescriptorOutputs::dimModuleWithoutNamesIsLeftOut()
{
    // Module 4 has a location and a technology but no named output, so it is neither written nor
    // counted.
    m_data->array_DimmerModuleLocation[4] = QStringLiteral("Keller");
    m_data->array_DimmerModuleTechnology[4] = m_data->array_ModuleTechnologyNames[24];
    m_data->array_DimmerOutputName[0] = QStringLiteral("A");
    m_data->array_DimmerOutputName[3] = QStringLiteral("D");
    const QByteArray text = dim();
    QCOMPARE(text.count("<module "), 1);
    QVERIFY(text.contains(line(3, "<channel index=\"0\" preset=\"0\" manualDimSpeed=\"1\">")));
    QVERIFY(text.contains(line(3, "<channel index=\"3\" preset=\"0\" manualDimSpeed=\"1\">")));
    // Channel indices are positions in the module and are not closed up: outputs 0 and 3 keep the
    // indices 0 and 3.
    QVERIFY(!text.contains("<channel index=\"1\""));
    QVERIFY(!text.contains("Keller"));
    QCOMPARE(m_data->DescriptorModuleCounter, 1);
}

// The first two characters of the technology pick the type code in the urn, and the rest becomes
// the description. Several may share a code: 22, 23 and 26 give 42200.
void TstDescriptorOutputs::dimTypeCodes_data()
{
    QTest::addColumn<QString>("technology");
    QTest::addColumn<QByteArray>("typeCode");
    QTest::newRow("20") << "20Licht 4 x 300 VA" << QByteArray("42000");
    QTest::newRow("21") << "21Licht 4 x 600 VA" << QByteArray("42010");
    QTest::newRow("22") << "22Licht 4 x DALI Broadcast" << QByteArray("42200");
    QTest::newRow("23") << "23Licht 4 x DALI Gateway" << QByteArray("42200");
    QTest::newRow("24") << "24Licht 4 x 1-10 Volt" << QByteArray("42100");
    QTest::newRow("25") << "25Licht 4 x PWM" << QByteArray("42300");
    QTest::newRow("26") << "26Licht 0207.3 (alt)" << QByteArray("42200");
    QTest::newRow("unknown: left out") << "99Irgendwas" << QByteArray();
    QTest::newRow("none: left out") << "" << QByteArray();
}

void TstDescriptorOutputs::dimTypeCodes()
{
    QFETCH(QString, technology);
    QFETCH(QByteArray, typeCode);
    m_data->array_DimmerModuleTechnology[31] = technology;
    // Output 124 is channel 0 of module 31. It is named in each row, so a module left out is
    // missing because of its technology.
    m_data->array_DimmerOutputName[124] = QStringLiteral("Licht");
    const QByteArray text = dim();
    if (typeCode.isEmpty()) {
        QVERIFY(!text.contains("<module "));
        QCOMPARE(m_data->DescriptorModuleCounter, 0);
    } else {
        QVERIFY(text.contains(line(2, "<module class=\"masterDimModule\" index=\"31\" urn=\"urn:teravin-lan:qovnet:" +
                                          typeCode + ":X\">")));
        QVERIFY(text.contains("<moduleDescription>Baugruppe: " + technology.mid(2).toLatin1() + "</moduleDescription>"));
    }
}

void TstDescriptorOutputs::dimPowerLimiting()
{
    m_data->array_DimmerOutputName[8] = QStringLiteral("Licht");
    // Betriebsart 2 gives cutBack and 0 gives cutFront; Kurve 2 gives basic and 1 gives linear.
    // Output 8 is module 2, channel 0.
    m_data->array_iniDim_Betriebsart[8] = 2;
    m_data->array_iniDim_Kurve[8] = QStringLiteral("2");
    QVERIFY(dim().contains("<powerLimiting method=\"cutBack\" curve=\"basic\" "));
    m_data->array_iniDim_Betriebsart[8] = 0;
    m_data->array_iniDim_Kurve[8] = QStringLiteral("1");
    m_data->array_iniDim_minWert[8] = QStringLiteral("10");
    m_data->array_iniDim_maxWert[8] = QStringLiteral("90");
    m_data->array_iniDim_dimSpeed[8] = QStringLiteral("4");
    const QByteArray text = dim();
    // The stored speed 4 must appear twice, in the channel tag here and again in powerLimiting.
    QVERIFY(text.contains(line(3, "<channel index=\"0\" preset=\"0\" manualDimSpeed=\"4\">")));
    QVERIFY(text.contains(line(4, "<powerLimiting method=\"cutFront\" curve=\"linear\" manualDimSpeed=\"4\" "
                                  "valueRangeMinimum=\"10\" valueRangeMaximum=\"90\" />")));
}

void TstDescriptorOutputs::dimLeavesThermostatsOut()
{
    m_data->array_DimmerOutputName[0] = QStringLiteral("Licht");
    m_data->array_ThermoAddress[0] = QStringLiteral("1");
    // 1024 is the state code of dimmer output 0, as 1029 is that of output 5. The thermostat
    // points at this output, yet the dimmer channel lists no assignment for it, whereas a
    // push-button output does list the thermostat whose window contact follows it.
    m_data->array_ThermoBoost[0] = QStringLiteral("1024");
    QVERIFY(!dim().contains("assignment"));
}

QTEST_GUILESS_MAIN(TstDescriptorOutputs)
#include "tst_descriptor_outputs.moc"
