// Which single test window a decentral actuator's row opens, and what is
// handed over to it.

#include "core/singletest.h"

#include <QTest>
#include <memory>

using namespace qov;

class TestSingleTest : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void handOver();
};

void TestSingleTest::choice_data()
{
    QTest::addColumn<int>("technology");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("S/S row 1") << 40 << 1 << "Ausgangssimu_Single_Switch" << 0 << 1;
    QTest::newRow("M/M row 0") << 41 << 0 << "Ausgangssimu_Single_Motor" << 0 << 1;
    QTest::newRow("S/M row 0") << 42 << 0 << "Ausgangssimu_Single_Switch" << 0 << 0;
    QTest::newRow("S/M row 1") << 42 << 1 << "Ausgangssimu_Single_Motor" << 1 << 1;
    QTest::newRow("REG relay") << 0 << 0 << "" << 0 << 0;
    QTest::newRow("none") << -1 << 1 << "" << 0 << 0;
}

void TestSingleTest::choice()
{
    QFETCH(int, technology);
    QFETCH(int, row);
    QFETCH(QString, window);
    QFETCH(int, first);
    QFETCH(int, last);
    const auto request = singleTestFor(17, false, technology, row);
    QCOMPARE(request.has_value(), !window.isEmpty());
    if (!request)
        return;
    QCOMPARE(request->window, window);
    QCOMPARE(request->firstChannel, first);
    QCOMPARE(request->lastChannel, last);
    QCOMPARE(request->address, 17);
    QCOMPARE(request->technology, technology);
}

void TestSingleTest::handOver()
{
    auto data = std::make_unique<ProjectData>();
    handOverSingleTest(*data, *singleTestFor(70, true, 42, 1));
    QCOMPARE(data->TestAddress, 70);
    QCOMPARE(data->TestIsOutputAddress, std::int16_t(1));
    QCOMPARE(data->TestTechnology, 42);
    QCOMPARE(data->TestChannelFirst, 1);
    QCOMPARE(data->TestChannelLast, 1);
}

QTEST_GUILESS_MAIN(TestSingleTest)
#include "tst_singletest.moc"
