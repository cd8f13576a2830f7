// The moduleSetup and tSensorSetup lines of the second-generation 4-input
// module, from the parameter set stored under its address.

#include "master/descriptor/inputs.h"
#include "descriptor_test_support.h"

#include <QtTest>

using namespace qov;
using namespace qov::descriptor;

// Checks the two XML lines that getInModuleSetup and getTemperatureInput build for an input
// module. Each test writes parameter sets into m_data through storeSet and then asks for a line by
// bus address, so the set index and the address are independent. The data-driven tests pin how the
// stored German texts become attribute values. The remaining tests pin which set is chosen: that
// of the device's first address, nothing when there is none, and the lowest index on a duplicate.
class TstDescriptorInSetup : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test function and every data row, so a set
    // stored by one row cannot satisfy the next.
    void init();
    void cleanup();

    void setupLine_data();
    void setupLine();
    void sensorLine_data();
    void sensorLine();
    void secondAddressUsesTheDevicesSet();
    void neverTakesAnotherDevicesSet();
    void noSetGivesNothing();
    void lowerSetIndexWins();

private:
    // Addresses are kept as text while the functions under test take numbers. Only the six cells
    // written here change; the other cells of the set keep what setUpProject left.
    void storeSet(int set, const QString &address, const QString &mode, const QString &filter,
                  const QString &repeat, const QString &sensor, const QString &ledTest)
    {
        m_data->array_InModuleAddress[set] = address;
        m_data->array_InModuleInputMode[set] = mode;
        m_data->array_InModuleFilter[set] = filter;
        m_data->array_InModuleRepeat[set] = repeat;
        m_data->array_InModuleSensorType[set] = sensor;
        m_data->array_InModuleLedTest[set] = ledTest;
    }
};

void TstDescriptorInSetup::init() { setUpProject(); }

void TstDescriptorInSetup::cleanup() { tearDownProject(); }

void TstDescriptorInSetup::setupLine_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QString>("ledTest");
    QTest::addColumn<QByteArray>("expected");
    // The sensor text does not appear by name in this line. It only decides
    // autoSendRoomClimateData, which is "yes" for the generic and both NTC sensors.
    QTest::newRow("edge, 4ms, off, NTC 10k, on")
        << "Flanke" << "Kurz = 4ms" << "Aus" << "NTC 10kOhm" << "Ein"
        << QByteArray("<moduleSetup autoSendRoomClimateData=\"yes\" mode=\"edge\" inputDebounce=\"4ms\" "
                      "inputStateRepetition=\"off\" ledTest=\"on\" />\r\n");
    QTest::newRow("static, 2ms, 10s, generic, off")
        << "Statisch" << "Minimal = 2ms" << "10s" << "Generisch" << "Aus"
        << QByteArray("<moduleSetup autoSendRoomClimateData=\"yes\" mode=\"normal\" inputDebounce=\"2ms\" "
                      "inputStateRepetition=\"10s\" ledTest=\"off\" />\r\n");
    QTest::newRow("8ms, 100s, NTC 5k")
        << "Statisch" << "Lang = 8ms" << "100s" << "NTC 5kOhm" << "Ein"
        << QByteArray("<moduleSetup autoSendRoomClimateData=\"yes\" mode=\"normal\" inputDebounce=\"8ms\" "
                      "inputStateRepetition=\"100s\" ledTest=\"on\" />\r\n");
    // Matching is exact and case-sensitive: "flanke", "aus" and "Kurz" without "= 4ms" all become
    // "unknown", as does an empty LED text. The line is still written in full rather than dropped.
    QTest::newRow("no sensor needed, unknown texts")
        << "flanke" << "Kurz" << "aus" << "Wird nicht benötigt" << ""
        << QByteArray("<moduleSetup autoSendRoomClimateData=\"no\" mode=\"unknown\" inputDebounce=\"unknown\" "
                      "inputStateRepetition=\"unknown\" ledTest=\"unknown\" />\r\n");
}

void TstDescriptorInSetup::setupLine()
{
    QFETCH(QString, mode);
    QFETCH(QString, filter);
    QFETCH(QString, repeat);
    QFETCH(QString, sensor);
    QFETCH(QString, ledTest);
    QFETCH(QByteArray, expected);
    // Set index 4 differs from address 17, so the line can only be found by searching the stored
    // addresses, not by using the address as an index.
    storeSet(4, QStringLiteral("17"), mode, filter, repeat, sensor, ledTest);
    QCOMPARE(getInModuleSetup(*m_data, 17), expected);
}

void TstDescriptorInSetup::sensorLine_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("generic") << "Generisch" << QByteArray("<tSensorSetup enabled=\"yes\" type=\"generic\" />\r\n");
    QTest::newRow("NTC 5k") << "NTC 5kOhm" << QByteArray("<tSensorSetup enabled=\"yes\" type=\"ntc5kOhm\" />\r\n");
    QTest::newRow("NTC 10k") << "NTC 10kOhm" << QByteArray("<tSensorSetup enabled=\"yes\" type=\"ntc10kOhm\" />\r\n");
    QTest::newRow("not needed") << "Wird nicht benötigt" << QByteArray("<tSensorSetup enabled=\"no\" />\r\n");
    // A sensor text that differs only in case falls back to the disabled line without a type
    // attribute, the same result as "not needed".
    QTest::newRow("other") << "ntc 10kOhm" << QByteArray("<tSensorSetup enabled=\"no\" />\r\n");
}

void TstDescriptorInSetup::sensorLine()
{
    QFETCH(QString, sensor);
    QFETCH(QByteArray, expected);
    // Filter, repeat and LED text stay empty because the sensor line must depend on the sensor
    // text alone.
    storeSet(0, QStringLiteral("3"), QStringLiteral("Statisch"), QString(), QString(), sensor, QString());
    QCOMPARE(getTemperatureInput(*m_data, 3), expected);
}

void TstDescriptorInSetup::secondAddressUsesTheDevicesSet()
{
    storeSet(7, QStringLiteral("20"), QStringLiteral("Flanke"), QStringLiteral("Kurz = 4ms"), QStringLiteral("Aus"),
             QStringLiteral("NTC 10kOhm"), QStringLiteral("Ein"));
    const QByteArray setup = getInModuleSetup(*m_data, 20, 20);
    const QByteArray sensor = getTemperatureInput(*m_data, 20, 20);
    // Without this check, two empty results would compare equal below and the test would pass
    // although no set was found.
    QVERIFY(!setup.isEmpty());
    // The last argument is the device's first address. Address 21 has no set of its own, so
    // equality shows that the set of 20 was used.
    QCOMPARE(getInModuleSetup(*m_data, 21, 20), setup);
    QCOMPARE(getTemperatureInput(*m_data, 21, 20), sensor);
    // A device reaching further still finds the set of its first address.
    QCOMPARE(getInModuleSetup(*m_data, 25, 20), setup);
}

void TstDescriptorInSetup::neverTakesAnotherDevicesSet()
{
    // Module at 25 has a set; the module at 30 has none and must not
    // borrow the neighbour's parameters, alone or as a device from 28.
    storeSet(0, QStringLiteral("25"), QStringLiteral("Flanke"), QStringLiteral("Kurz = 4ms"), QStringLiteral("Aus"),
             QStringLiteral("Generisch"), QStringLiteral("Ein"));
    QCOMPARE(getInModuleSetup(*m_data, 30), QByteArray());
    QCOMPARE(getTemperatureInput(*m_data, 30), QByteArray());
    QCOMPARE(getInModuleSetup(*m_data, 30, 28), QByteArray());
    // The counterpart to the refusals above: with first address 25 the stored set belongs to the
    // device and is used. The 12 bytes compared are exactly the length of "<moduleSetup".
    QCOMPARE(getInModuleSetup(*m_data, 30, 25).left(12), QByteArray("<moduleSetup"));
}

void TstDescriptorInSetup::noSetGivesNothing()
{
    // Address 0 is the delicate case, since QString::toInt also returns 0 for text that is no
    // number; an unfilled set must not be taken for address 0. The next check repeats this for a
    // device starting at 0 and asked for at 255.
    QCOMPARE(getInModuleSetup(*m_data, 0), QByteArray());
    QCOMPARE(getTemperatureInput(*m_data, 255, 0), QByteArray());
}

void TstDescriptorInSetup::lowerSetIndexWins()
{
    // The higher index is stored first, so the result cannot come from the order of writing. Set 9
    // would give mode "normal", set 3 gives "edge".
    storeSet(9, QStringLiteral("12"), QStringLiteral("Statisch"), QString(), QString(), QString(), QString());
    storeSet(3, QStringLiteral("12"), QStringLiteral("Flanke"), QString(), QString(), QString(), QString());
    QVERIFY(getInModuleSetup(*m_data, 12).contains(" mode=\"edge\" "));
}

QTEST_GUILESS_MAIN(TstDescriptorInSetup)
#include "tst_descriptor_insetup.moc"
