// The Zephyr section: enabled radio receivers 0 to 7 and the senders taught
// to each.

#include "master/descriptor/climatevalues.h"
#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "descriptor_test_support.h"

#include <QtTest>

using namespace qov;
using namespace qov::descriptor;
using qov::test::line;

// QObject has to stay the first base, since moc expects it there. The fixture supplies the project
// in m_data and the progress sink m_progress, which init and cleanup set up and take down around
// each test.
class TstDescriptorZephyr : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void threshold_data();
    void threshold();
    void noReceiverGivesAnEmptyList();
    void receiverWithSendersInSlotOrder();
    void onlyReceiversZeroToSevenAndEightCharacterIds();
    void receiverWithoutSenders();

private:
    // Generates the section from whatever m_data holds at the time of the call, so a test fills
    // the arrays first and reads the module counter and the progress text afterwards.
    QByteArray section()
    {
        DescriptorRun run(*m_data, m_progress);
        return *generateZephyrModules(run);
    }
};

void TstDescriptorZephyr::init() { setUpProject(); }

void TstDescriptorZephyr::cleanup() { tearDownProject(); }

// The threshold is written as the hexadecimal digits of its 16-bit two's complement, in capitals
// and without leading zeros: 100 is 6 * 16 + 4 and gives 64, while -1 gives FFFF.
void TstDescriptorZephyr::threshold_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("100") << 100 << QByteArray("64");
    QTest::newRow("0") << 0 << QByteArray("0");
    QTest::newRow("255") << 255 << QByteArray("FF");
    QTest::newRow("-1") << -1 << QByteArray("FFFF");
    QTest::newRow("-32768") << -32768 << QByteArray("8000");
    QTest::newRow("32767") << 32767 << QByteArray("7FFF");
}

void TstDescriptorZephyr::threshold()
{
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(radioThresholdText(std::int16_t(value)), expected);
}

void TstDescriptorZephyr::noReceiverGivesAnEmptyList()
{
    // Even with no module the banner and both list tags are written. This comparison covers the
    // whole text, banner included; the other tests look only at parts of it.
    QCOMPARE(section(), test::banner("<!-- masterZephyrModule ++++++++++++++++++++++++++++ -->\r\n") +
                            line(1, "<moduleList class=\"masterZephyrModule\">") + line(1, "</moduleList>"));
    QCOMPARE(m_data->DescriptorModuleCounter, 0);
}

void TstDescriptorZephyr::receiverWithSendersInSlotOrder()
{
    m_data->array_RadioReceiverEnabled[2] = 1;
    m_data->array_RadioReceiverName[2] = QStringLiteral("Garage");
    // Slots 37 and 5 both point at receiver 2. The expected order is 5 before 37, which an order
    // by sender id would turn round, because 0180A1B2 sorts before FFEE0001.
    m_data->array_RadioSenderId[37] = QStringLiteral("0180A1B2");
    m_data->array_RadioReceiver[37] = 2;
    m_data->array_TasterAdresse[37] = QStringLiteral("40");
    m_data->array_RadioLuxThreshold[37] = 100;
    m_data->array_RadioSenderId[5] = QStringLiteral("FFEE0001");
    m_data->array_RadioReceiver[5] = 2;
    m_data->array_TasterAdresse[5] = QStringLiteral("12");
    m_data->array_RadioLuxThreshold[5] = -1;
    const QByteArray text = section();
    // The two escaped bytes are the UTF-8 form of the umlaut. The n after them is no hexadecimal
    // digit, so the escape ends where it should.
    const QByteArray expected =
        line(1, "<moduleList class=\"masterZephyrModule\">") +
        line(2, "<module class=\"masterZephyrModule\" index=\"2\" urn=\"urn:teravin-lan:qovnet:60000:X\">") +
        line(3, "<moduleName>TERAVIN Zephyr Empf\xC3\xA4nger 2: Garage</moduleName>") +
        line(3, "<allocationTable type=\"enoceanRx\">") +
        line(4, "<allocation enoceanRxId=\"FFEE0001\" moduleIndex=\"12\" thresholdBrightness=\"FFFF\" />") +
        line(4, "<allocation enoceanRxId=\"0180A1B2\" moduleIndex=\"40\" thresholdBrightness=\"64\" />") +
        line(3, "</allocationTable>") + line(2, "</module>") + line(1, "</moduleList>");
    QVERIFY(text.endsWith(expected));
    QCOMPARE(m_data->DescriptorModuleCounter, 1);
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
}

void TstDescriptorZephyr::onlyReceiversZeroToSevenAndEightCharacterIds()
{
    // Receiver 9 has a sender with a valid id but lies outside the range, so neither appears.
    // Receiver 0 is written, but its seven-character id is dropped.
    m_data->array_RadioReceiverEnabled[9] = 1;
    m_data->array_RadioSenderId[1] = QStringLiteral("01234567");
    m_data->array_RadioReceiver[1] = 9;
    m_data->array_RadioReceiverEnabled[0] = 1;
    m_data->array_RadioSenderId[2] = QStringLiteral("0123456");  // seven characters
    m_data->array_RadioReceiver[2] = 0;
    const QByteArray text = section();
    QVERIFY(!text.contains("index=\"9\""));
    // The blank after the tag name matters: without it the search would also hit allocationTable
    // here, and moduleList and moduleName in the count below.
    QVERIFY(!text.contains("<allocation "));
    QCOMPARE(text.count("<module "), 1);
    QCOMPARE(m_data->DescriptorModuleCounter, 1);
}

void TstDescriptorZephyr::receiverWithoutSenders()
{
    // Receiver 7 is the upper end of the range. Joining the lines into one search text shows that
    // the table is written empty, with nothing between its tags, and that the ampersand in the
    // name is escaped.
    m_data->array_RadioReceiverEnabled[7] = 1;
    m_data->array_RadioReceiverName[7] = QStringLiteral("Flur & Treppe");
    const QByteArray text = section();
    QVERIFY(text.contains(line(3, "<moduleName>TERAVIN Zephyr Empf\xC3\xA4nger 7: Flur &amp; Treppe</moduleName>") +
                          line(3, "<allocationTable type=\"enoceanRx\">") + line(3, "</allocationTable>") +
                          line(2, "</module>")));
}

QTEST_GUILESS_MAIN(TstDescriptorZephyr)
#include "tst_descriptor_zephyr.moc"
