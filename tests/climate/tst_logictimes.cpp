// The wait and repeat times of the logic modules: the time panel's start
// values read from a field and the field text its "OK" writes, which the
// window stores in the dotted form.

#include "climate/logictimes.h"
#include "core/textroutines.h"

#include <QTest>

using namespace qov;
using namespace qov::climate;

// Two table-driven tests, one for each direction: from the shown text to the panel's numbers, and
// from the numbers to the shown and stored texts.
class TestLogicTimes : public QObject {
    Q_OBJECT
private slots:
    void startValues_data();
    void startValues();
    void okText_data();
    void okText();
};

// A text is taken as a whole or not at all. In "00h60m10s" only the minutes are out of range, yet
// the ten seconds are dropped too and the panel starts at zero. The limits are 1 hour, 59 minutes
// and 59 seconds; a single digit is accepted, a missing mark is not.
void TestLogicTimes::startValues_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::newRow("no wait") << QStringLiteral("nicht warten") << 0 << 0 << 0;
    QTest::newRow("no repeat") << QStringLiteral("nicht wiederholen") << 0 << 0 << 0;
    QTest::newRow("a time") << QStringLiteral("00h01m30s") << 0 << 1 << 30;
    QTest::newRow("the longest") << QStringLiteral("01h59m59s") << 1 << 59 << 59;
    QTest::newRow("hours beyond the spinner") << QStringLiteral("02h00m00s") << 0 << 0 << 0;
    QTest::newRow("minutes beyond the spinner") << QStringLiteral("00h60m10s") << 0 << 0 << 0;
    QTest::newRow("seconds beyond the spinner") << QStringLiteral("00h00m75s") << 0 << 0 << 0;
    QTest::newRow("one-digit seconds") << QStringLiteral("00h01m5s") << 0 << 1 << 5;
    QTest::newRow("letters in the hours") << QStringLiteral("xxh01m30s") << 0 << 0 << 0;
    QTest::newRow("no minute mark") << QStringLiteral("00h0130s") << 0 << 0 << 0;
    QTest::newRow("empty") << QString() << 0 << 0 << 0;
}

void TestLogicTimes::startValues()
{
    QFETCH(QString, shown);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    // The parentheses around LogicTime are needed: without them the preprocessor would split the
    // braces at their commas into extra macro arguments.
    QCOMPARE(logicTimeStart(shown), (LogicTime{hours, minutes, seconds}));
}

// The field number decides which words replace a zero time: field 2 is a wait, field 3 a repeat.
// Times other than zero are written as numbers with two digits per part.
void TestLogicTimes::okText_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("five seconds") << 0 << 0 << 5 << 0 << QStringLiteral("00h00m05s") << QStringLiteral("00.00.05");
    QTest::newRow("the longest") << 1 << 59 << 59 << 1 << QStringLiteral("01h59m59s") << QStringLiteral("01.59.59");
    QTest::newRow("zero on a wait") << 0 << 0 << 0 << 2 << QStringLiteral("nicht warten")
                                    << QStringLiteral("nicht warten");
    QTest::newRow("zero on a repeat") << 0 << 0 << 0 << 3 << QStringLiteral("nicht wiederholen")
                                      << QStringLiteral("nicht wiederholen");
}

// Follows one time all the way round: numbers to shown text, to dotted text, back to shown text
// and back to numbers. The words for zero must pass both conversions unchanged and be read as 0,
// 0, 0 again.
void TestLogicTimes::okText()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(logicTimeText({hours, minutes, seconds}, field), text);
    QCOMPARE(hmsToWaitTime(text), stored);
    // Shown again, the panel opens where it was left.
    QCOMPARE(waitTimeToHms(stored), text);
    QCOMPARE(logicTimeStart(text), (LogicTime{hours, minutes, seconds}));
}

QTEST_GUILESS_MAIN(TestLogicTimes)
#include "tst_logictimes.moc"
