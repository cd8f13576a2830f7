// What the motor sliders show: the travel-time text, the position and slat
// sketches and the direction hint.

#include "core/motorsketch.h"

#include <QTest>

using namespace qov;

// Table-driven checks of free functions that turn a drive, a percentage or a travel time into
// display values. No state is shared, so rows can be added or reordered freely.
class TestMotorSketch : public QObject {
    Q_OBJECT
private slots:
    void valueText_data();
    void valueText();
    void positionSketch_data();
    void positionSketch();
    void slatLine_data();
    void slatLine();
    void directionHint_data();
    void directionHint();
};

void TestMotorSketch::valueText_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("text");
    // 1m05s is 65 s, and 40 % of that is 26 s.
    QTest::newRow("1m05s at 40") << 40 << "01m05s.000" << "40 %\r\n00m26s.000";
    QTest::newRow("1m05s at 100") << 100 << "01m05s.000" << "100 %\r\n01m05s.000";
    QTest::newRow("10m at 25") << 25 << "10m00s.000" << "25 %\r\n02m30s.000";
    // Half of 5 ms is 2.5 ms, which goes to the even 2; half of 7 ms is 3.5 ms, which goes to the
    // even 4.
    QTest::newRow("5 ms at 50: half to even") << 50 << "00m00s.005" << "50 %\r\n00m00s.002";
    QTest::newRow("7 ms at 50: half to even") << 50 << "00m00s.007" << "50 %\r\n00m00s.004";
    QTest::newRow("0 %") << 0 << "02m00s.000" << "0 %\r\n00m00s.000";
    // A time that cannot be read counts as zero, while the percentage is still shown.
    QTest::newRow("not a time") << 40 << "kaputt" << "40 %\r\n00m00s.000";
    QTest::newRow("empty") << 40 << "" << "40 %\r\n00m00s.000";
    QTest::newRow("letters in the seconds") << 40 << "01mx5s.000" << "40 %\r\n00m00s.000";
}

void TestMotorSketch::valueText()
{
    QFETCH(int, percent);
    QFETCH(QString, time);
    QFETCH(QString, text);
    QCOMPARE(motorValueText(percent, time), text);
}

void TestMotorSketch::positionSketch_data()
{
    QTest::addColumn<int>("drive");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("moving");
    QTest::addColumn<int>("second");
    // The moving edge is 40 % of the frame's 500, so 200, and the second value stays at 500.
    QTest::newRow("slat drive 40") << 0 << 40 << true << 200 << 500;
    QTest::newRow("screen 100") << 5 << 100 << true << 500 << 500;
    // Two halves part from the middle: 40 % of 250 is 100, giving 260 - 100 = 160 and 250 + 100 =
    // 350.
    QTest::newRow("window 40") << 6 << 40 << true << 160 << 350;
    QTest::newRow("window 1: 2.5 to even 2") << 6 << 1 << true << 258 << 252;
    // 3 % of 250 is 7.5, rounded to 8 before it is used on both sides: 260 - 8 = 252 and 250 + 8 =
    // 258.
    QTest::newRow("pool 3: 7.5 to even 8") << 11 << 3 << true << 252 << 258;
    // Drives outside the known codes give no sketch; the two zeros are placeholders that are not
    // compared.
    QTest::newRow("drive 12") << 12 << 40 << false << 0 << 0;
    QTest::newRow("drive -1") << -1 << 40 << false << 0 << 0;
}

void TestMotorSketch::positionSketch()
{
    QFETCH(int, drive);
    QFETCH(int, percent);
    QFETCH(bool, drawn);
    QFETCH(int, moving);
    QFETCH(int, second);
    const auto sketch = motorPositionSketch(drive, percent);
    QCOMPARE(sketch.has_value(), drawn);
    if (drawn) {
        QCOMPARE(sketch->frame, 500);
        QCOMPARE(sketch->moving, moving);
        QCOMPARE(sketch->second, second);
    }
}

void TestMotorSketch::slatLine_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("0: horizontal") << 0 << 1180 << 200;
    // The line is 180 long and turns 0.8 degrees per percent. At 40 degrees that adds 180 * cos =
    // 138 to x and 180 * sin = 116 to y.
    QTest::newRow("50: 40 degrees") << 50 << 1138 << 316;
    QTest::newRow("100: 80 degrees") << 100 << 1031 << 377;
}

void TestMotorSketch::slatLine()
{
    QFETCH(int, percent);
    QFETCH(int, x);
    QFETCH(int, y);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(motorSlatLineEnd(1000, 200, percent), (TwipPoint{x, y}));
}

void TestMotorSketch::directionHint_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Rolladen") << "02Rolladen" << "Rolladen\r\n<- Auf                   Ab ->";
    QTest::newRow("Fenster") << "06Fenster" << "Fenster\r\n<- Schliessen    Öffnen ->";
    QTest::newRow("Poolabdeckung") << "11Poolabdeckung" << "Poolabdeckung\r\n<- Schliessen    Öffnen ->";
    // The two leading digits pick the hint, so an unknown code or a name without digits gives
    // none.
    QTest::newRow("code 12") << "12Neu" << QString();
    QTest::newRow("no code") << "Rolladen" << QString();
}

void TestMotorSketch::directionHint()
{
    QFETCH(QString, drive);
    QFETCH(QString, hint);
    QCOMPARE(motorDirectionHint(drive).value_or(QString()), hint);
}

QTEST_GUILESS_MAIN(TestMotorSketch)
#include "tst_motorsketch.moc"
