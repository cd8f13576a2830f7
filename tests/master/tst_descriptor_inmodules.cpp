// The In section: which input addresses become modules, in which order, and
// what each module says about its keys, LEDs, thermostats and built-in
// actuator.

#include "master/descriptor/generator.h"
#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "support/projectbuilder.h"
#include "descriptor_test_support.h"

#include <QXmlStreamReader>
#include <QtTest>

using namespace qov;
using namespace qov::descriptor;
using qov::test::line;
using qov::test::wellFormed;

namespace {

// Expected texts of the whole section start with this banner, and it ends in CR LF like the lines
// that follow it.
QByteArray banner() { return test::banner("<!-- masterInModule +++++++++++++++++++++++++++++ -->\r\n"); }

// The text of module `index` of the section, from its start tag to its end
// tag; empty when there is none.
QByteArray moduleText(const QByteArray &section, int index)
{
    // The closing quote after the number belongs to the search text, so asking for index 2 does
    // not find a module with index 20 or 25.
    const QByteArray start = "<module class=\"masterInModule\" index=\"" + QByteArray::number(index) + "\"";
    const qsizetype from = section.indexOf(start);
    // An absent module gives an empty array, which lets tests check for absence with isEmpty() as
    // well as for presence.
    if (from < 0)
        return {};
    const qsizetype to = section.indexOf("</module>", from);
    // The cut starts 4 characters before the tag to keep the indentation of the start line, and
    // runs 11 past the start of the end tag: 9 characters of "</module>" plus CR LF. Tests that
    // compare the first or last lines of a module with line(1, ...) depend on both.
    return section.mid(from - 4, to + 11 - (from - 4));
}
}  // namespace

class TstDescriptorInModules : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unusedAddressCountsButWritesNothing();
    void wholeModule();
    void combinationWithoutAreaName();
    void twoAddressDevice();
    void weatherStationEndsTheCombination();
    void modulesInScanOrder();
    void useTest_data();
    void useTest();
    void typeCodes_data();
    void typeCodes();
    void channelLed_data();
    void channelLed();
    void colourRule_data();
    void colourRule();
    void labelsOfMultiInputDevices();
    void roomSensorThermoFlag();
    void thermostatSignals();
    void weatherIndoorSensorMatchesTheWholeAddress();
    void selfHeatingCompensationPerCombination();
    void pushButtonWithActuator();
    void inModuleMk2SetupAndSensor();
    void addressesPastTheTableAreSkipped();
    void keyEntriesPastTheTableAreSkipped();
    void msaKeyModule();
    void projectTextsAreEscaped();
    void generatedSectionsAreWellFormed();
    void wholeDocumentIsWellFormed();

private:
    // Runs the In section alone on a new DescriptorRun over the current m_data, so a test can
    // change the project and call this again to see the new text. The result is dereferenced at
    // once, which presumes that the generator delivers a text.
    QByteArray section()
    {
        DescriptorRun run(*m_data, m_progress);
        return *generateInModules(run);
    }
    // A device in slot s of combination c, with `count` addresses from
    // `address`; its keys' LEDs stay at "always off" and nothing acts, so
    // it is not in use until a test gives it something.
    void device(int c, int s, const QString &address, int count = 1, int type = 80)
    {
        // The three name texts belong to the combination, so devices placed in the same
        // combination share them; the other tables go by slot. Together the texts give the module
        // name "EG - Wohnen - Tür" that several tests expect.
        const int slot = slotIndex(c, s);
        m_data->array_EGOGText[c] = QStringLiteral("EG");
        m_data->array_ZimmerText[c] = QStringLiteral("Wohnen");
        m_data->array_Kombination[c] = QStringLiteral("Tür");
        m_data->array_TasterAdresse[slot] = address;
        m_data->array_AnzahlAdresse[slot] = QString::number(count);
        // The default type 80 has no type code of its own and is expected as 30000, "Diverse
        // Eingänge nicht näher spezifiziert", as long as the slot's generation is 0.
        m_data->array_TasterTyp[slot] = std::int16_t(type);
    }
    // Puts input address a in use by an LED feedback on key 0.
    void lit(int c, int s, int n = 0) { m_data->array_LedFeedback[c * 128 + s * 8 + 4 * n] = 5; }

};

// Qt Test calls this before each test function and each data row, and cleanup() afterwards, so no
// row sees the project of the one before.
void TstDescriptorInModules::init() { setUpProject(); }

void TstDescriptorInModules::cleanup() { tearDownProject(); }

void TstDescriptorInModules::unusedAddressCountsButWritesNothing()
{
    device(0, 0, QStringLiteral("20"));
    // The list element is written even when it has no module in it.
    QCOMPARE(section(), banner() + line(0, "<moduleList class=\"masterInModule\">") + line(0, "</moduleList>"));
    // Counter and progress follow the addresses visited, not the modules written: one address
    // gives a count of 1 and a single "x".
    QCOMPARE(m_data->DescriptorModuleCounter, 1);
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
}

// Compares the complete text of one module byte by byte, with a different LED setting on each key.
// A change to the order, the indentation or a default of the writer shows up here first.
void TstDescriptorInModules::wholeModule()
{
    device(2, 1, QStringLiteral("20"));
    // First key entry of the slot: 2 * 128 + 1 * 8 = 264. Keys 0 to 3 of address 20 are entries
    // 264 to 267.
    const int e = 2 * 128 + 1 * 8;
    m_data->array_TasterText[e] = QStringLiteral("Licht");
    m_data->array_TasterText[e + 3] = QStringLiteral("Aus");
    // Three kinds of feedback give three presets: 5 on key 0 becomes "no", 1857 on key 2 becomes
    // "on", and keys 1 and 3 stay at always off and become "off".
    m_data->array_LedFeedback[e] = 5;
    m_data->array_LedFeedback[e + 2] = 1857;
    // Brightness steps are written times 16, so 2 becomes b="32" in the off state of key 1. The
    // untouched on state shows 240, which is step 15.
    m_data->array_LedBrightOff[e + 1] = 2;
    m_data->array_LedBlinkOn[e + 3] = 1;
    m_data->array_LedInvert[e + 3] = 1;
    // Key 0 switches REG module 3 channel 0 on.
    m_data->array_matrix_Tasten_Switch.at(80, 24, 0) = 2;
    // Just the on time is set; the off time must still appear with its default of 250.
    m_data->array_LedBlinkOnTime[slotIndex(2, 1)] = 300;

    QByteArray expected = banner() + line(0, "<moduleList class=\"masterInModule\">");
    expected += line(1, "<module class=\"masterInModule\" index=\"20\" urn=\"urn:teravin-lan:qovnet:30000:X\">");
    expected += line(2, "<moduleName>EG - Wohnen - T\xC3\xBCr</moduleName>");
    // The umlauts are spelled as UTF-8 bytes because the section is compared as bytes. The hex
    // escape ends at the following n, which is no hex digit.
    expected += line(2, "<moduleDescription>Diverse Eing\xC3\xA4nge nicht n\xC3\xA4her spezifiziert</moduleDescription>");
    expected += line(2, "<channelLEDFlashing onStateTime=\"300\" offStateTime=\"250\" />");
    expected += line(2, "<channel index=\"0\" thermo=\"no\" >");
    expected += line(3, "<channelName>Licht</channelName>");
    expected += line(3, "<channelLED preset=\"no\" polarity=\"normal\" />");
    expected += line(3, "<channelLEDIntensity state=\"on\" b=\"240\" flashing=\"no\" />");
    expected += line(3, "<channelLEDIntensity state=\"off\" b=\"0\" flashing=\"no\" />");
    expected += line(3, "<assignmentList>");
    // The matrix goes by input address and not by slot: row 80 is 4 * 20 + key 0. Column 24 is 8 *
    // 3 + channel 0, which gives moduleIndex 3.
    expected += line(4, "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"3\" mask=\"00000002\" />");
    expected += line(3, "</assignmentList>");
    expected += line(2, "</channel>");
    expected += line(2, "<channel index=\"1\" thermo=\"no\" >");
    // A key without a label still writes an empty name element, and a key without an action leaves
    // out the whole assignment list.
    expected += line(3, "<channelName></channelName>");
    expected += line(3, "<channelLED preset=\"off\" polarity=\"normal\" />");
    expected += line(3, "<channelLEDIntensity state=\"on\" b=\"240\" flashing=\"no\" />");
    expected += line(3, "<channelLEDIntensity state=\"off\" b=\"32\" flashing=\"no\" />");
    expected += line(2, "</channel>");
    expected += line(2, "<channel index=\"2\" thermo=\"no\" >");
    expected += line(3, "<channelName></channelName>");
    expected += line(3, "<channelLED preset=\"on\" polarity=\"normal\" />");
    expected += line(3, "<channelLEDIntensity state=\"on\" b=\"240\" flashing=\"no\" />");
    expected += line(3, "<channelLEDIntensity state=\"off\" b=\"0\" flashing=\"no\" />");
    expected += line(2, "</channel>");
    expected += line(2, "<channel index=\"3\" thermo=\"no\" >");
    expected += line(3, "<channelName>Aus</channelName>");
    expected += line(3, "<channelLED preset=\"off\" polarity=\"inverse\" />");
    // LedBlinkOn affects the on state alone; the off state of the same key stays at flashing="no".
    expected += line(3, "<channelLEDIntensity state=\"on\" b=\"240\" flashing=\"yes\" />");
    expected += line(3, "<channelLEDIntensity state=\"off\" b=\"0\" flashing=\"no\" />");
    expected += line(2, "</channel>");
    expected += line(1, "</module>");
    expected += line(0, "</moduleList>");
    QCOMPARE(section(), expected);
    QCOMPARE(m_data->DescriptorModuleCounter, 1);
}

// Without an area name the whole combination is passed over. Unlike an unused address, its device
// neither counts nor moves the progress.
void TstDescriptorInModules::combinationWithoutAreaName()
{
    device(4, 0, QStringLiteral("9"));
    lit(4, 0);
    // Has to come after device(), which fills in the area name. The key is lit, so the missing
    // module can't be put down to an unused address.
    m_data->array_EGOGText[4].clear();
    // The space after "<module" matters: without it the text would also match the "<moduleList"
    // tag, which is there in any case.
    QVERIFY(!section().contains("<module "));
    QCOMPARE(m_data->DescriptorModuleCounter, 0);
    QVERIFY(m_progress.text().isEmpty());
}

// A device with two addresses becomes two modules, 20 and 21. They share the name and description,
// and the eight key entries are split four and four.
void TstDescriptorInModules::twoAddressDevice()
{
    device(1, 3, QStringLiteral("20"), 2);
    const int e = 1 * 128 + 3 * 8;
    for (int j = 0; j < 8; ++j)
        m_data->array_TasterText[e + j] = QStringLiteral("K%1").arg(j);
    // Use is decided per address, so both need a lit key of their own to be written.
    lit(1, 3, 0);
    lit(1, 3, 1);
    const QByteArray text = section();
    const QByteArray first = moduleText(text, 20);
    const QByteArray second = moduleText(text, 21);
    QVERIFY(!first.isEmpty());
    QVERIFY(!second.isEmpty());
    QVERIFY(text.indexOf(first) < text.indexOf(second));
    QVERIFY(second.contains(line(2, "<moduleName>EG - Wohnen - T\xC3\xBCr</moduleName>")));
    // The 150 bytes cover the name, the description and the start of the flashing line. They end
    // well before the first key label, where the two modules must differ.
    QCOMPARE(first.mid(first.indexOf("<moduleName>"), 150), second.mid(second.indexOf("<moduleName>"), 150));
    // Key k of the second address reads entry 4 + k, so module 20 shows K0 to K3 and module 21
    // shows K4 to K7.
    for (int k = 0; k < 4; ++k) {
        QVERIFY(first.contains("<channelName>K" + QByteArray::number(k) + "</channelName>"));
        QVERIFY(second.contains("<channelName>K" + QByteArray::number(k + 4) + "</channelName>"));
    }
    QCOMPARE(m_data->DescriptorModuleCounter, 2);
}

// A device of type 75 stops the scan of its combination: neither it nor the slots behind it are
// written or counted. The scan goes on with the next combination.
void TstDescriptorInModules::weatherStationEndsTheCombination()
{
    device(0, 0, QStringLiteral("1"));
    device(0, 1, QStringLiteral("2"));
    device(0, 2, QStringLiteral("3"));
    device(0, 3, QStringLiteral("4"), 1, 75);
    device(0, 4, QStringLiteral("5"));
    device(1, 0, QStringLiteral("6"));
    // All five slots are lit, including the weather station and the one after it, so the absence
    // of addresses 4 and 5 comes from the device type and not from lack of use.
    for (int s = 0; s <= 4; ++s)
        lit(0, s);
    lit(1, 0);
    const QByteArray text = section();
    for (int a : {1, 2, 3, 6})
        QVERIFY2(!moduleText(text, a).isEmpty(), QByteArray::number(a).constData());
    QVERIFY(moduleText(text, 4).isEmpty());
    QVERIFY(moduleText(text, 5).isEmpty());
    // Addresses 1, 2, 3 and 6. Slots 3 and 4 of combination 0 don't reach the counter.
    QCOMPARE(m_data->DescriptorModuleCounter, 4);
}

void TstDescriptorInModules::modulesInScanOrder()
{
    // Combination, slot and address offset decide the order, not the
    // module index.
    device(0, 5, QStringLiteral("40"));
    // The later places get the smaller addresses, 40, then 3, then 1, so output sorted by module
    // index would fail.
    device(0, 9, QStringLiteral("3"));
    device(7, 0, QStringLiteral("1"));
    lit(0, 5);
    lit(0, 9);
    lit(7, 0);
    const QByteArray text = section();
    const qsizetype a40 = text.indexOf("masterInModule\" index=\"40\"");
    const qsizetype a3 = text.indexOf("masterInModule\" index=\"3\"");
    const qsizetype a1 = text.indexOf("masterInModule\" index=\"1\"");
    // indexOf gives -1 for a missing module. Since the first position must be above 0 and the
    // others above it, the chain also proves that all three were found.
    QVERIFY(a40 > 0 && a40 < a3 && a3 < a1);
}

// One row for each single reason that puts an address in use. The first column steers the branches
// in useTest(), so its strings must match the ones compared there.
void TstDescriptorInModules::useTest_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("inUse");
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("LED feedback of key 3") << "led" << true;
    QTest::newRow("action of key 2") << "action" << true;
    QTest::newRow("clock-selection key module") << "msa" << true;
    QTest::newRow("thermostat") << "thermostat" << true;
    QTest::newRow("generation 3 at the first address") << "actuator" << true;
    // An actuator puts just the first address of its device in use. This row therefore looks at
    // address 12, the second one of the device at 11.
    QTest::newRow("generation 3 at a further address") << "actuator at n=1" << false;
}

void TstDescriptorInModules::useTest()
{
    QFETCH(QString, reason);
    QFETCH(bool, inUse);
    device(3, 2, QStringLiteral("11"), 2);
    const int address = reason == u"actuator at n=1" ? 12 : 11;
    // One branch at most applies, and "nothing" falls through them all. Mind the two index
    // schemes: the LED table goes by slot, 3 * 128 + 2 * 8 + 3 = 403, while the action matrix goes
    // by address, 4 * 11 + 2 = 46 for key 2.
    if (reason == u"led")
        m_data->array_LedFeedback[3 * 128 + 2 * 8 + 3] = 1344;
    else if (reason == u"action")
        m_data->array_matrix_Tasten_Timer.at(4 * 11 + 2, 0) = 9;
    else if (reason == u"msa")
        m_data->MsaKeyModule2 = 11;
    else if (reason == u"thermostat")
        m_data->array_ThermoAddress[90] = QStringLiteral("11");
    else if (reason.startsWith(u"actuator"))
        m_data->array_KeyGeneration[slotIndex(3, 2)] = 3;
    const QByteArray text = section();
    QCOMPARE(!moduleText(text, address).isEmpty(), inUse);
    // Both addresses of the device count in every row, whether or not they are in use.
    QCOMPARE(m_data->DescriptorModuleCounter, 2);
}

// An empty technology leaves the project's value untouched, and an empty typeCode marks a row for
// which no module may be written.
void TstDescriptorInModules::typeCodes_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("technology");
    QTest::addColumn<QByteArray>("typeCode");
    QTest::addColumn<QByteArray>("description");
    QTest::newRow("Ein 04 KS") << 0 << 68 << "" << QByteArray("30050") << QByteArray("TERAVIN Ein 04 KS");
    QTest::newRow("Ein 04 KS edge") << 0 << 69 << "" << QByteArray("30050") << QByteArray("TERAVIN Ein 04 KS");
    QTest::newRow("F40") << 0 << 116 << "" << QByteArray("33000") << QByteArray("JUNG Serie F40");
    QTest::newRow("F50") << 0 << 122 << "" << QByteArray("33010") << QByteArray("JUNG Serie F50");
    QTest::newRow("Ein 04 KS Mk2") << 0 << 139 << "" << QByteArray("30051") << QByteArray("TERAVIN Ein 04 KS Mk2");
    // Type 118 stands for the types without an entry of their own, which fall back to the general
    // code 30000.
    QTest::newRow("other") << 0 << 118 << "" << QByteArray("30000")
                           << QByteArray("Diverse Eing\xC3\xA4nge nicht n\xC3\xA4her spezifiziert");
    // From generation 1 on the generation decides and the type is ignored: 68 and 139 would give
    // 30050 and 30051 at generation 0, but give the RGB codes here.
    QTest::newRow("RGB Mk1") << 1 << 68 << "" << QByteArray("30060") << QByteArray("TERAVIN Taster RGB Mk1");
    QTest::newRow("RGB Mk2") << 2 << 139 << "" << QByteArray("30070") << QByteArray("TERAVIN Taster RGB Mk2");
    // With generation 3 the technology of the built-in actuator adds a second code after a colon,
    // and the description gets a matching ending.
    QTest::newRow("RGB Mk2 S/S") << 3 << 80 << "40Schaltaktor DEZ S/S" << QByteArray("30070:43000")
                                 << QByteArray("TERAVIN Taster RGB Mk2 mit Aktor DEZ S/S");
    QTest::newRow("RGB Mk2 M/M") << 3 << 80 << "41Schaltaktor DEZ M/M" << QByteArray("30070:43010")
                                 << QByteArray("TERAVIN Taster RGB Mk2 mit Aktor DEZ M/M");
    QTest::newRow("RGB Mk2 S/M") << 3 << 80 << "42Schaltaktor DEZ S/M" << QByteArray("30070:43020")
                                 << QByteArray("TERAVIN Taster RGB Mk2 mit Aktor DEZ S/M");
    QTest::newRow("generation 3 without actuator: left out") << 3 << 80 << "00Relais 8" << QByteArray() << QByteArray();
    QTest::newRow("generation 4: left out") << 4 << 80 << "" << QByteArray() << QByteArray();
}

void TstDescriptorInModules::typeCodes()
{
    QFETCH(int, generation);
    QFETCH(int, type);
    QFETCH(QString, technology);
    QFETCH(QByteArray, typeCode);
    QFETCH(QByteArray, description);
    device(0, 0, QStringLiteral("17"), 1, type);
    lit(0, 0);
    m_data->array_KeyGeneration[0] = std::int16_t(generation);
    // The technology is stored under the input address, 17, whereas the generation above it is
    // stored under the slot, 0.
    if (!technology.isEmpty())
        m_data->array_DezModuleTechnology[17] = technology;
    const QByteArray text = section();
    if (typeCode.isEmpty()) {
        QVERIFY(!text.contains("<module "));
    } else {
        QVERIFY(text.contains(line(1, "<module class=\"masterInModule\" index=\"17\" urn=\"urn:teravin-lan:qovnet:" +
                                          typeCode + ":X\">")));
        QVERIFY(text.contains(line(2, "<moduleDescription>" + description + "</moduleDescription>")));
    }
    // An address left out for its generation or technology still counts, just as an unused one
    // does.
    QCOMPARE(m_data->DescriptorModuleCounter, 1);
}

// Rows for values outside the plain 0 and 1 and for the clock-selection key module. intensityOn is
// the on state line that must follow the LED line directly.
void TstDescriptorInModules::channelLed_data()
{
    QTest::addColumn<int>("feedback");
    QTest::addColumn<int>("invert");
    QTest::addColumn<int>("blinkOn");
    QTest::addColumn<bool>("msa");
    QTest::addColumn<QByteArray>("led");
    QTest::addColumn<QByteArray>("intensityOn");
    // Polarity knows 0 for normal and 1 for inverse. With another value the attribute is dropped
    // and the rest of the line stays.
    QTest::newRow("invert 2: no polarity") << 1856 << 2 << 0 << false << QByteArray("<channelLED preset=\"off\" />")
                                           << QByteArray("<channelLEDIntensity state=\"on\" b=\"240\" flashing=\"no\" />");
    // The same holds for flashing: 1 gives "yes", 0 gives "no", and 2 leaves the attribute out.
    QTest::newRow("blink 2: no flashing")
        << 1857 << 0 << 2 << false << QByteArray("<channelLED preset=\"on\" polarity=\"normal\" />")
        << QByteArray("<channelLEDIntensity state=\"on\" b=\"240\" />");
    // At a clock-selection key module the presets for always on and always off both turn into
    // "no". Polarity and flashing are still taken from the tables.
    QTest::newRow("always on at a clock-selection key module")
        << 1857 << 1 << 1 << true << QByteArray("<channelLED preset=\"no\" polarity=\"inverse\" />")
        << QByteArray("<channelLEDIntensity state=\"on\" b=\"240\" flashing=\"yes\" />");
    QTest::newRow("always off at a clock-selection key module")
        << 1856 << 0 << 0 << true << QByteArray("<channelLED preset=\"no\" polarity=\"normal\" />")
        << QByteArray("<channelLEDIntensity state=\"on\" b=\"240\" flashing=\"no\" />");
}

void TstDescriptorInModules::channelLed()
{
    QFETCH(int, feedback);
    QFETCH(int, invert);
    QFETCH(int, blinkOn);
    QFETCH(bool, msa);
    QFETCH(QByteArray, led);
    QFETCH(QByteArray, intensityOn);
    device(0, 0, QStringLiteral("8"));
    // The settings under test are those of key 1. Its label is the one non-empty label of the
    // device, so the three joined lines in the final check can't match another key.
    m_data->array_TasterText[1] = QStringLiteral("Taste");
    m_data->array_LedFeedback[0] = 1344;  // puts the address in use
    m_data->array_LedFeedback[1] = std::int16_t(feedback);
    m_data->array_LedInvert[1] = std::int16_t(invert);
    m_data->array_LedBlinkOn[1] = std::int16_t(blinkOn);
    // The match is by input address: 8 is the address given to the device above.
    if (msa)
        m_data->MsaKeyModule1 = 8;
    QVERIFY(section().contains(line(3, "<channelName>Taste</channelName>") + line(3, led) + line(3, intensityOn)));
}

// The text column holds the red, green and blue corrections, each followed by "&"; they are added
// to the stored colour. The attributes column is what must stand between the state and the
// flashing attribute.
void TstDescriptorInModules::colourRule_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("attributes");
    // Generation 0 has a blue LED only: r and g are not written, the colour is ignored, and step
    // 15 gives 15 * 16 = 240.
    QTest::newRow("blue LED") << 0 << 15 << 0 << "0&0&0&" << QByteArray("b=\"240\" ");
    QTest::newRow("blue LED dark") << 0 << 0 << 0 << "0&0&0&" << QByteArray("b=\"0\" ");
    QTest::newRow("RGB full, text only") << 1 << 15 << 0 << "10&20&30&" << QByteArray("r=\"10\" g=\"20\" b=\"30\" ");
    // At brightness 0 the correction does not lift the colour either: all three parts are 0.
    QTest::newRow("RGB dark") << 2 << 0 << 0 << "10&20&30&" << QByteArray("r=\"0\" g=\"0\" b=\"0\" ");
    // Colour and correction add up part by part: 1 + 10, 2 + 20 and 3 + 30.
    QTest::newRow("RGB colour and correction")
        << 3 << 15 << int(rgbColour(1, 2, 3)) << "10&20&30&" << QByteArray("r=\"11\" g=\"22\" b=\"33\" ");
    // f = 7 / 30 + 49 / 450 = 0.3422...
    QTest::newRow("RGB brightness 7") << 1 << 7 << int(rgbColour(100, 200, 255)) << "0&0&0&"
                                      << QByteArray("r=\"34\" g=\"68\" b=\"87\" ");
    // The sums are 310, -20 and 260, and they end up as 255, 0 and 255.
    QTest::newRow("correction clamped to the byte")
        << 1 << 15 << int(rgbColour(10, 0, 10)) << "300&-20&250&" << QByteArray("r=\"255\" g=\"0\" b=\"255\" ");
    QTest::newRow("generation 4 has no colour") << 4 << 15 << 0 << "0&0&0&" << QByteArray();
}

void TstDescriptorInModules::colourRule()
{
    QFETCH(int, generation);
    QFETCH(int, brightness);
    QFETCH(int, colour);
    QFETCH(QString, text);
    QFETCH(QByteArray, attributes);
    device(0, 0, QStringLiteral("30"));
    lit(0, 0);
    m_data->array_KeyGeneration[0] = std::int16_t(generation);
    // The generation 3 row needs an actuator technology, or its address would be left out and
    // there would be no colour to check.
    m_data->array_DezModuleTechnology[30] = QStringLiteral("42Schaltaktor DEZ S/M");
    m_data->array_LedBrightOn[2] = std::int16_t(brightness);
    m_data->array_RgbOnColour[2] = colour;
    m_data->array_RgbOnText[2] = text;
    m_data->array_RgbOffColour[2] = 0;
    // The editors never store a generation above 3; such an address
    // writes no module at all.
    const QByteArray section = this->section();
    if (generation > 3) {
        QVERIFY(!section.contains("<module "));
        return;
    }
    // Cuts off channels 0 and 1 so that their intensity lines can't satisfy the check meant for
    // key 2.
    const QByteArray channel2 = section.mid(section.indexOf("<channel index=\"2\""));
    QVERIFY(channel2.contains(line(3, "<channelLEDIntensity state=\"on\" " + attributes + "flashing=\"no\" />")));
}

void TstDescriptorInModules::labelsOfMultiInputDevices()
{
    // An 8-input module (type 72) of six addresses in slot 2: key 2 of the
    // second address (j = 6) shows entry b + 3, key 1 of the fifth (j = 17)
    // entry b + 1.
    device(0, 2, QStringLiteral("100"), 6, 72);
    // Key entries of slot 2 start at 16. In the rest of this test j counts the keys across the
    // device's addresses, j = 4 * n + k.
    const int b = 2 * 8;
    // All 24 entries get different labels, reaching past the 8 of the slot, so a key that read
    // entry b + j directly would show the wrong text.
    for (int j = 0; j < 24; ++j)
        m_data->array_TasterText[b + j] = QStringLiteral("T%1").arg(j);
    for (int n = 0; n < 6; ++n)
        lit(0, 2, n);
    QByteArray text = section();
    const QByteArray second = moduleText(text, 101);
    QVERIFY(second.contains("<channel index=\"2\" thermo=\"no\" >\r\n" + QByteArray(8, ' ') +
                            "<channelName>T3</channelName>"));
    const QByteArray fifth = moduleText(text, 104);
    QVERIFY(fifth.contains("<channel index=\"1\" thermo=\"no\" >\r\n" + QByteArray(8, ' ') +
                           "<channelName>T1</channelName>"));
    QCOMPARE(moduleText(text, 105).count("<channelName>"), 4);  // j = 20 to 23: b + 4 to b + 7

    // A motion detector (type 45) of three addresses: the third has no
    // label lines (j >= 8).
    m_data = std::make_unique<ProjectData>();
    // The second half starts from a new, reset project, so neither the six-address device nor its
    // labels remain. This works because section() builds its run from m_data on each call.
    ResetProjectData(*m_data);
    device(0, 0, QStringLiteral("50"), 3, 45);
    for (int j = 0; j < 12; ++j)
        m_data->array_TasterText[j] = QStringLiteral("M%1").arg(j);
    for (int n = 0; n < 3; ++n)
        lit(0, 0, n);
    text = section();
    // The detector's labels are found at half of j here: key 3 of the first address (j = 3) shows
    // M1, and key 2 of the second (j = 6) shows M3.
    QVERIFY(moduleText(text, 50).contains("<channel index=\"3\" thermo=\"no\" >\r\n" + QByteArray(8, ' ') +
                                          "<channelName>M1</channelName>"));
    QVERIFY(moduleText(text, 51).contains("<channel index=\"2\" thermo=\"no\" >\r\n" + QByteArray(8, ' ') +
                                          "<channelName>M3</channelName>"));
    QCOMPARE(moduleText(text, 52).count("<channelName>"), 0);
    // The channels themselves are still written, just without names. The space in the search text
    // keeps "<channelName>" and "<channelLED " from being counted.
    QCOMPARE(moduleText(text, 52).count("<channel "), 4);
}

// The flag needs three things together: device type 39, key 0, and an action in column 700 of the
// switch matrix.
void TstDescriptorInModules::roomSensorThermoFlag()
{
    device(0, 0, QStringLiteral("60"), 1, 39);
    m_data->array_matrix_Tasten_Switch.at(4 * 60, 700, 0) = 7;
    // Key 1 gets the same action as key 0 (rows 240 and 241) and must still say "no", which shows
    // that the flag is tied to the first key.
    m_data->array_matrix_Tasten_Switch.at(4 * 60 + 1, 700, 0) = 7;
    const QByteArray text = section();
    QVERIFY(text.contains("<channel index=\"0\" thermo=\"yes\" >"));
    for (int k = 1; k < 4; ++k)
        QVERIFY(text.contains("<channel index=\"" + QByteArray::number(k) + "\" thermo=\"no\" >"));

    // Another device type never carries the flag.
    m_data->array_TasterTyp[0] = 41;
    QVERIFY(!section().contains("thermo=\"yes\""));
}

// An address can serve several thermostats: each one gives a signal of its own, listing that
// thermostat and then the ones that use the address as second sensor.
void TstDescriptorInModules::thermostatSignals()
{
    device(0, 0, QStringLiteral("20"), 1, 40);
    m_data->array_ThermoAddress[9] = QStringLiteral("20");
    m_data->array_ThermoTitle[9] = QStringLiteral("Bad");
    // Thermostat 2 is entered after 9 but expected first, because the signals follow the
    // thermostat number.
    m_data->array_ThermoAddress[2] = QStringLiteral("20");
    m_data->array_ThermoTitle[2] = QStringLiteral("Dusche");
    // Thermostat 3 sits at the neighbouring address 21 and must not turn up in module 20.
    m_data->array_ThermoAddress[3] = QStringLiteral("21");
    // Address 20 is the second sensor of thermostat 7, not of 8 (i200).
    m_data->array_ThermoSens2[7] = QStringLiteral("i20: Bad");
    m_data->array_ThermoSens2[8] = QStringLiteral("i200: Keller");
    // Both signals carry index 0. The thermostat's own assignment has mask 00000008, and the
    // second-sensor one, for thermostat 7, has 00000080 and is repeated in both signals.
    const QByteArray signalLines =
        line(2, "<signal index=\"0\">") + line(3, "<signalName>Dusche</signalName>") + line(3, "<assignmentList>") +
        line(4, "<assignment moduleClass=\"masterRoomClimateModule\" moduleIndex=\"2\" mask=\"00000008\" />") +
        line(4, "<assignment moduleClass=\"masterRoomClimateModule\" moduleIndex=\"7\" mask=\"00000080\" />") +
        line(3, "</assignmentList>") + line(2, "</signal>") + line(2, "<signal index=\"0\">") +
        line(3, "<signalName>Bad</signalName>") + line(3, "<assignmentList>") +
        line(4, "<assignment moduleClass=\"masterRoomClimateModule\" moduleIndex=\"9\" mask=\"00000008\" />") +
        line(4, "<assignment moduleClass=\"masterRoomClimateModule\" moduleIndex=\"7\" mask=\"00000080\" />") +
        line(3, "</assignmentList>") + line(2, "</signal>") +
        line(2, "<channelLEDFlashing onStateTime=\"250\" offStateTime=\"250\" />");
    const QByteArray text = section();
    // The joined text also fixes the place of the signals: right after the description and right
    // before the flashing line.
    QVERIFY2(text.contains(line(2, "<moduleDescription>Diverse Eing\xC3\xA4nge nicht n\xC3\xA4her spezifiziert</moduleDescription>") +
                           signalLines),
             text.constData());
}

void TstDescriptorInModules::weatherIndoorSensorMatchesTheWholeAddress()
{
    // Addresses 2 and 25 share their first digit, so a comparison that stopped after a partial
    // match of "i25" would add the weather line to module 2 as well.
    device(0, 0, QStringLiteral("2"));
    device(0, 1, QStringLiteral("25"));
    m_data->array_ThermoAddress[0] = QStringLiteral("2");
    m_data->array_ThermoAddress[1] = QStringLiteral("25");
    // Thermostat set 0's first sensor is empty (the reset's value): the
    // weather function still names its indoor sensor.
    QVERIFY(m_data->array_ThermoSens1[0].isEmpty());
    m_data->array_WeatherActive[4] = QStringLiteral("1");
    m_data->array_WeatherTestIndoorTemp[4] = 1;
    m_data->array_WeatherIndoorSensor[4] = QStringLiteral("Thermo-Adresse i25: Wohnen");
    m_data->array_WeatherActive[6] = QStringLiteral("1");
    m_data->array_WeatherTestIndoorTemp[6] = 0;  // indoor temperature not tested
    m_data->array_WeatherIndoorSensor[6] = QStringLiteral("Thermo-Adresse i25: Wohnen");
    // The module index of the assignment is the number of the weather function, here 4.
    const QByteArray weatherLine =
        line(4, "<assignment moduleClass=\"masterLogicModule\" moduleIndex=\"4\" mask=\"00800000000\" />");
    const QByteArray text = section();
    QVERIFY(!moduleText(text, 2).contains("masterLogicModule"));
    QVERIFY(moduleText(text, 25).contains(weatherLine));
    // Function 6 names the same sensor but does not test the indoor temperature, so a single
    // assignment remains.
    QCOMPARE(moduleText(text, 25).count("masterLogicModule"), 1);
}

// The compensation line appears for a room sensor that follows a generation 2 push-button in the
// same combination. Slot 2 raises the flag and slot 5 makes use of it, so the slot order matters.
void TstDescriptorInModules::selfHeatingCompensationPerCombination()
{
    device(0, 2, QStringLiteral("10"));
    lit(0, 2);
    m_data->array_KeyGeneration[slotIndex(0, 2)] = 2;
    device(0, 5, QStringLiteral("11"), 1, 39);
    m_data->array_ThermoAddress[0] = QStringLiteral("11");
    m_data->array_ThermoSelfHeatingCompensation[0] = QStringLiteral("0.750");
    device(1, 0, QStringLiteral("12"), 1, 39);
    m_data->array_ThermoAddress[1] = QStringLiteral("12");
    const QByteArray text = section();
    // The weight is copied as text, keeping the trailing zero of "0.750", and the line stands
    // directly before the first signal.
    QVERIFY(moduleText(text, 11).contains(line(2, "<selfHeatingCompensation applicationSpecificWeight=\"0.750\" />") +
                                          line(2, "<signal index=\"0\">")));
    // The next combination starts without the flag.
    QVERIFY(!moduleText(text, 12).contains("selfHeatingCompensation"));
    QVERIFY(moduleText(text, 12).contains("<signal index=\"0\">"));
}

void TstDescriptorInModules::pushButtonWithActuator()
{
    device(0, 0, QStringLiteral("17"), 2);
    m_data->array_KeyGeneration[0] = 3;
    m_data->array_DezModuleTechnology[17] = QStringLiteral("41Schaltaktor DEZ M/M");
    // Output names are stored in pairs by input address: 2 * 17 = 34 and 35 are the two outputs of
    // the actuator at address 17.
    m_data->array_DezOutputName[34] = QStringLiteral("Links");
    m_data->array_DezOutputName[35] = QStringLiteral("Rechts");
    // Lights the second address alone; the first is in use through its generation 3 actuator.
    lit(0, 0, 1);
    const QByteArray text = section();
    const QByteArray module = moduleText(text, 17);
    QVERIFY(module.startsWith(
        line(1, "<module class=\"masterInModule\" index=\"17\" urn=\"urn:teravin-lan:qovnet:30070:43010:X\">")));
    const qsizetype list = module.indexOf(line(2, "<physicalOutputChannelList>"));
    // The output channels close with the same tag one level deeper. The leading CR LF pins the
    // indentation to level 2, so this finds the last key channel and shows that the output list
    // comes after all of them.
    QVERIFY(list > module.lastIndexOf("\r\n" + line(2, "</channel>")));
    // An M/M actuator lists both outputs as blinds.
    QVERIFY(module.indexOf(line(3, "<channel index=\"0\" channelClass=\"masterBlindModule\">")) > list);
    QVERIFY(module.indexOf(line(3, "<channel index=\"1\" channelClass=\"masterBlindModule\">")) > list);
    QVERIFY(module.endsWith(line(3, "</channel>") + line(2, "</physicalOutputChannelList>") + line(1, "</module>")));
    // The push-button's second address carries no actuator.
    QVERIFY(!moduleText(text, 18).contains("physicalOutputChannelList"));
    QVERIFY(wellFormed(text.mid(text.indexOf("<moduleList"))));
}

// The setup set is found by the device's first address and its editor texts are translated:
// "Flanke" to edge, "Kurz = 4ms" to 4ms, "Aus" to off, "Ein" to on and "NTC 10kOhm" to ntc10kOhm.
void TstDescriptorInModules::inModuleMk2SetupAndSensor()
{
    device(0, 0, QStringLiteral("20"), 2, 139);
    lit(0, 0, 0);
    lit(0, 0, 1);
    m_data->array_InModuleAddress[5] = QStringLiteral("20");
    m_data->array_InModuleInputMode[5] = QStringLiteral("Flanke");
    m_data->array_InModuleFilter[5] = QStringLiteral("Kurz = 4ms");
    m_data->array_InModuleRepeat[5] = QStringLiteral("Aus");
    m_data->array_InModuleSensorType[5] = QStringLiteral("NTC 10kOhm");
    m_data->array_InModuleLedTest[5] = QStringLiteral("Ein");
    // A set under 19 belongs to another device and is never borrowed.
    m_data->array_InModuleAddress[0] = QStringLiteral("19");
    const QByteArray setupLines =
        line(2, "<moduleDescription>TERAVIN Ein 04 KS Mk2</moduleDescription>") +
        line(2, "<moduleSetup autoSendRoomClimateData=\"yes\" mode=\"edge\" inputDebounce=\"4ms\" "
                "inputStateRepetition=\"off\" ledTest=\"on\" />") +
        line(2, "<tSensorSetup enabled=\"yes\" type=\"ntc10kOhm\" />") +
        line(2, "<channelLEDFlashing onStateTime=\"250\" offStateTime=\"250\" />");
    QByteArray text = section();
    QVERIFY(moduleText(text, 20).contains(setupLines));
    // Set 5 names address 20 alone, yet the second address of the device repeats the same setup
    // and sensor lines.
    QVERIFY(moduleText(text, 21).contains(setupLines));

    // Now no set belongs to the device. The module is still written, with the flashing line
    // directly after the description and no setup or sensor line between them.
    m_data->array_InModuleAddress[5] = QStringLiteral("22");
    text = section();
    QVERIFY(moduleText(text, 20).contains(line(2, "<moduleDescription>TERAVIN Ein 04 KS Mk2</moduleDescription>") +
                                          line(2, "<channelLEDFlashing onStateTime=\"250\" offStateTime=\"250\" />")));
}

// Input addresses run from 0 to 255. The range is checked per address and not per device, so a
// device that crosses either end keeps the addresses inside it.
void TstDescriptorInModules::addressesPastTheTableAreSkipped()
{
    device(0, 0, QStringLiteral("254"), 4);
    for (int n = 0; n < 4; ++n)
        lit(0, 0, n);
    // Of the device at 254 the addresses 254 and 255 stay while 256 and 257 drop out; 300 drops
    // out entirely; of the one at -1 only address 0 is left.
    device(0, 1, QStringLiteral("300"));
    lit(0, 1);
    device(0, 2, QStringLiteral("-1"), 2);
    lit(0, 2, 0);
    lit(0, 2, 1);
    const QByteArray text = section();
    QCOMPARE(text.count("<module "), 3);
    QVERIFY(!moduleText(text, 254).isEmpty());
    QVERIFY(!moduleText(text, 255).isEmpty());
    QVERIFY(!moduleText(text, 0).isEmpty());
    // An address outside the table is not counted, unlike an unused one inside it.
    QCOMPARE(m_data->DescriptorModuleCounter, 3);
}

void TstDescriptorInModules::keyEntriesPastTheTableAreSkipped()
{
    // An 8-input module in the very last slot would read key entries
    // beyond the key tables from its third address on.
    device(255, 15, QStringLiteral("200"), 6, 72);
    // The slot's entries start at 255 * 128 + 15 * 8 = 32760, so two addresses use up the last 8,
    // to 32767. Lighting a third one would itself write past the end of the table.
    lit(255, 15, 0);
    lit(255, 15, 1);
    const QByteArray text = section();
    QVERIFY(!moduleText(text, 200).isEmpty());
    QVERIFY(!moduleText(text, 201).isEmpty());
    QCOMPARE(text.count("<module "), 2);
    // The four addresses whose key entries would lie beyond the tables are not counted either.
    QCOMPARE(m_data->DescriptorModuleCounter, 2);
}

// Being the clock-selection key module is enough to put the address in use: no key is lit here.
// Key k acts on time switch module k, and all four LEDs have the preset "no".
void TstDescriptorInModules::msaKeyModule()
{
    device(0, 0, QStringLiteral("33"));
    m_data->MsaKeyModule1 = 33;
    const QByteArray module = moduleText(section(), 33);
    QCOMPARE(module.count("<channelLED preset=\"no\" "), 4);
    for (int k = 0; k < 4; ++k)
        QVERIFY(module.contains(line(3, "<assignmentList>") +
                                line(4, "<assignment moduleClass=\"masterTimeSwitchModule\" moduleIndex=\"" +
                                            QByteArray::number(k) + "\" mask=\"00000003\" />") +
                                line(3, "</assignmentList>")));
}

void TstDescriptorInModules::projectTextsAreEscaped()
{
    device(0, 0, QStringLiteral("1"));
    lit(0, 0);
    m_data->array_EGOGText[0] = QStringLiteral("<EG>");
    m_data->array_ZimmerText[0] = QStringLiteral("Bad & WC");
    // Quotes and apostrophes are escaped as well, while the double hyphen has to come through
    // unchanged.
    m_data->array_Kombination[0] = QStringLiteral("\"Tür\" -- 'Süd'");
    m_data->array_TasterText[0] = QStringLiteral("Licht <an>");
    m_data->array_ThermoAddress[0] = QStringLiteral("1");
    m_data->array_ThermoTitle[0] = QStringLiteral("Bad & Co");
    const QByteArray text = section();
    // The literal is split after \xBC because the next letter, d, is a hex digit and would
    // otherwise be read as part of the escape.
    QVERIFY(text.contains("<moduleName>&lt;EG&gt; - Bad &amp; WC - &quot;T\xC3\xBCr&quot; -- &apos;S\xC3\xBC" "d&apos;</moduleName>"));
    QString error;
    // The thermostat title and the key label have no literal comparison here; this parse is what
    // would catch an unescaped "&" or "<" in them.
    QVERIFY2(wellFormed(text.mid(text.indexOf("<moduleList")), &error), qPrintable(error));
}

void TstDescriptorInModules::generatedSectionsAreWellFormed()
{
    test::buildProject(*m_data, test::ProjectShape::large(), 11);
    // The dimmer setup stores a technology entry with its two-digit code.
    for (int m = 0; m < model::DimmerModules; ++m)
        m_data->array_DimmerModuleTechnology[m] = m_data->array_ModuleTechnologyNames[20 + m % 7];
    m_data->array_RadioReceiverEnabled[0] = 1;
    m_data->array_RadioReceiverEnabled[3] = 1;
    // All four writers share one run and are called in the order of the list.
    DescriptorRun run(*m_data, m_progress);
    for (SectionWriter writer : {generateInModules, generateDimModules, generateRoomClimateModules,
                                 generateZephyrModules}) {
        const QByteArray text = *writer(run);
        QString error;
        QVERIFY2(wellFormed(text, &error), qPrintable(error));
        // Asks for at least two modules per section, since an empty list would be well-formed too
        // and prove nothing.
        QVERIFY2(text.count("<module ") > 1, text.left(300).constData());
    }
}

void TstDescriptorInModules::wholeDocumentIsWellFormed()
{
    test::buildProject(*m_data, test::ProjectShape::large(), 5);
    m_data->array_RadioReceiverEnabled[1] = 1;
    // The builder writes only what the editors write: no section may find
    // anything to report as damaged.
    DescriptorGenerator generator(*m_data);
    QVERIFY(generator.generateControlDescriptor());
    // A report about damaged data would show up as a prompt, so an empty list means that no
    // section raised one.
    QVERIFY(m_prompts->shown().isEmpty());
    const QByteArray document = m_data->DescriptorXmlText;
    QXmlStreamReader reader(document);
    // atEnd() also turns true when the reader meets an error, so the loop ends on a broken
    // document and the check after it can report the line.
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber())));
    for (Section s : {Section::In, Section::Dim, Section::RoomClimate, Section::Zephyr}) {
        // Comes before the contains() check because an empty text is contained in any document.
        QVERIFY(!generator.sectionText(s).isEmpty());
        QVERIFY(document.contains(generator.sectionText(s)));
    }
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstDescriptorInModules)
#include "tst_descriptor_inmodules.moc"
