// Which single test window a decentral actuator's row opens, and what is
// handed over to it.

#include "core/singletest.h"

#include <QTest>
#include <memory>

using namespace qov;

// Checks the choice of window and channels by singleTestFor(), the writing of that choice into
// ProjectData by handOverSingleTest(), and prepareSingleTest(), which combines both and can copy
// the output names too.
class TestSingleTest : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void handOver();
    void prepare_data();
    void prepare();
};

void TestSingleTest::choice_data()
{
    QTest::addColumn<int>("technology");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Technologies 40 and 41 open one window for both channels, 0 to 1, whichever row was chosen.
    // For 42 the row decides: row 0 gives the switch window with channel 0 only, row 1 the motor
    // window with channel 1 only.
    QTest::newRow("S/S row 1") << 40 << 1 << "Ausgangssimu_Single_Switch" << 0 << 1;
    QTest::newRow("M/M row 0") << 41 << 0 << "Ausgangssimu_Single_Motor" << 0 << 1;
    QTest::newRow("S/M row 0") << 42 << 0 << "Ausgangssimu_Single_Switch" << 0 << 0;
    QTest::newRow("S/M row 1") << 42 << 1 << "Ausgangssimu_Single_Motor" << 1 << 1;
    QTest::newRow("M/M row 1") << 41 << 1 << "Ausgangssimu_Single_Motor" << 0 << 1;
    // An empty window name stands for no request at all; the two channel columns are then not
    // read.
    QTest::newRow("43 has no test window") << 43 << 1 << "" << 0 << 0;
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
    // Dereferenced without a check, which is fine only because technology 42 with row 1 has a
    // window in the table above.
    handOverSingleTest(*data, *singleTestFor(70, true, 42, 1));
    QCOMPARE(data->TestAddress, 70);
    QCOMPARE(data->TestIsOutputAddress, std::int16_t(1));
    QCOMPARE(data->TestTechnology, 42);
    QCOMPARE(data->TestChannelFirst, 1);
    QCOMPARE(data->TestChannelLast, 1);
}

void TestSingleTest::prepare_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("technology");
    QTest::addColumn<bool>("copyNames");
    QTest::addColumn<bool>("window");
    QTest::newRow("push button, names copied") << false << 41 << true << true;
    QTest::newRow("bus coupler, names copied") << true << 40 << true << true;
    QTest::newRow("action editor keeps its renames") << false << 42 << false << true;
    QTest::newRow("no test window, names still copied") << true << 43 << true << false;
}

void TestSingleTest::prepare()
{
    QFETCH(bool, output);
    QFETCH(int, technology);
    QFETCH(bool, copyNames);
    QFETCH(bool, window);
    auto data = std::make_unique<ProjectData>();
    const int address = 70;
    // The two name tables have different strides: address 70 starts at 560 among the switch
    // outputs, with eight per address, and at 140 among the decentral ones, with two.
    const int base = output ? address * 8 : address * 2;
    QString *stored = output ? &data->array_SwitchOutputName[base] : &data->array_DezOutputName[base];
    QString *edit = output ? &data->array_SwitchOutputNameEdit[base] : &data->array_DezOutputNameEdit[base];
    // Three entries are filled although two belong to the actuator; the third shows that the copy
    // stops in time.
    for (int i = 0; i < 3; ++i) {
        stored[i] = QStringLiteral("stored %1").arg(i);
        edit[i] = QStringLiteral("edited");
    }
    // A mark that neither channel number can equal. Technology 43 yields no request, so the 7 must
    // survive there, while address, output flag and technology are written all the same.
    data->TestChannelFirst = 7;
    const auto request = prepareSingleTest(*data, address, output, technology, 1, copyNames);
    QCOMPARE(request.has_value(), window);
    QCOMPARE(edit[0], copyNames ? QStringLiteral("stored 0") : QStringLiteral("edited"));
    QCOMPARE(edit[1], copyNames ? QStringLiteral("stored 1") : QStringLiteral("edited"));
    QCOMPARE(edit[2], QStringLiteral("edited"));  // only outputs 0 and 1
    QCOMPARE(data->TestAddress, address);
    QCOMPARE(data->TestIsOutputAddress, std::int16_t(output ? 1 : 0));
    QCOMPARE(data->TestTechnology, technology);
    QCOMPARE(int(data->TestChannelFirst), window ? request->firstChannel : 7);
}

QTEST_GUILESS_MAIN(TestSingleTest)
#include "tst_singletest.moc"
