// The threshold sliders: each slider's range of values from its mouse
// limits, the push of the partner in test modes 1 and 2, the buttons that
// move nothing, the captions and the arrow's position.

#include "weather/thresholdsliders.h"

#include <QTest>

using namespace qov::weather;

namespace {

// Drives ThresholdSliders with plain mouse positions and compares the values, captions and arrow
// positions it reports. The two drag helpers each stand for one drag: they pass a position with
// button 1 and read back the resulting value. Where a test wants a certain value, positionOf turns
// it into a position, so the scale need not be known here. Each test builds its own sliders
// object. setStationType and setMode come before the drags they are meant to affect, since both
// change what a drag does.
int dragUpper(ThresholdSliders &s, int sensor, float x)
{
    s.setGreaterEqual(sensor, 1, x);
    return s.upper(sensor).value;
}

// x is a copy, so the limited position that setLessEqual writes back is lost here;
// limitedPositionIsHandedBack looks at it instead.
int dragLower(ThresholdSliders &s, int sensor, float x)
{
    s.setLessEqual(sensor, 1, x);
    return s.lower(sensor).value;
}

}  // namespace

class TestThresholdSliders : public QObject {
    Q_OBJECT
private slots:
    void ranges_data();
    void ranges();
    void pushInModes1And2_data();
    void pushInModes1And2();
    void mode0PushesNothing();
    void onlyTheLeftButtonAloneMoves();
    void limitedPositionIsHandedBack();
    void captionsAndBoxes();
    void arrowAndSegments();
};

void TestThresholdSliders::ranges_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<int>("stationType");
    QTest::addColumn<int>("upperLow");
    QTest::addColumn<int>("upperHigh");
    QTest::addColumn<int>("lowerLow");
    QTest::addColumn<int>("lowerHigh");
    // The two ranges are shifted against each other: 1 to 95 above and 0 to 94 below leave the
    // lower value one below the upper at both ends.
    QTest::newRow("sun east") << 0 << 0 << 1 << 95 << 0 << 94;
    QTest::newRow("sun west") << 2 << 0 << 1 << 95 << 0 << 94;
    QTest::newRow("daylight 249") << 3 << 0 << 1 << 249 << 0 << 248;
    // Daylight's range depends on the station type: at type 3 it ends at 999 instead of 249, and
    // the two ranges lie 3 apart at both ends.
    QTest::newRow("daylight 999") << 3 << 3 << 3 << 999 << 0 << 996;
    QTest::newRow("outdoor") << 4 << 0 << -19 << 50 << -20 << 49;
    QTest::newRow("indoor") << 5 << 0 << 1 << 70 << 0 << 69;
    // Wind is uneven: the ranges start 1 apart but end 2 apart, at 100 and 98.
    QTest::newRow("wind") << 6 << 0 << 1 << 100 << 0 << 98;
}

void TestThresholdSliders::ranges()
{
    QFETCH(int, sensor);
    QFETCH(int, stationType);
    QFETCH(int, upperLow);
    QFETCH(int, upperHigh);
    QFETCH(int, lowerLow);
    QFETCH(int, lowerHigh);
    ThresholdSliders s;
    s.setStationType(stationType);
    // -500 and 9000 lie beyond the ends of the scale, so each drag stops at the limit of its
    // slider.
    QCOMPARE(dragUpper(s, sensor, -500), upperLow);
    QCOMPARE(dragUpper(s, sensor, 9000), upperHigh);
    QCOMPARE(dragLower(s, sensor, -500), lowerLow);
    QCOMPARE(dragLower(s, sensor, 9000), lowerHigh);
}

void TestThresholdSliders::pushInModes1And2_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("dragUpperSlider");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    // The sliders start at 30 and 20. Moving the upper one to 20 would make them equal, so the
    // lower one gives way to 19.
    QTest::newRow("upper down to 20") << 1 << true << 20 << 20 << 19;
    QTest::newRow("lower up to 31") << 1 << false << 31 << 32 << 31;
    // 200 is beyond the scale: the lower slider stops at 94 and pushes the upper one from 30 to
    // 95.
    QTest::newRow("lower to its end") << 2 << false << 200 << 95 << 94;
    QTest::newRow("upper to its bottom") << 2 << true << 0 << 1 << 0;
}

void TestThresholdSliders::pushInModes1And2()
{
    QFETCH(int, mode);
    QFETCH(bool, dragUpperSlider);
    QFETCH(int, to);
    QFETCH(int, upper);
    QFETCH(int, lower);
    ThresholdSliders s;
    s.setMode(1, mode);
    dragUpper(s, 1, s.positionOf(1, 30));
    dragLower(s, 1, s.positionOf(1, 20));
    QCOMPARE(s.upper(1).value, 30);
    QCOMPARE(s.lower(1).value, 20);
    if (dragUpperSlider)
        dragUpper(s, 1, s.positionOf(1, to));
    else
        dragLower(s, 1, s.positionOf(1, to));
    QCOMPARE(s.upper(1).value, upper);
    QCOMPARE(s.lower(1).value, lower);
    // The pushed slider is drawn and written as well.
    QCOMPARE(s.upper(1).box, QString::number(upper));
    QCOMPARE(s.lower(1).box, QString::number(lower));
    // The guard must be down again after a push, not only after a drag that leaves the partner
    // alone.
    QVERIFY(!s.guard());
}

// Without a call of setMode the sliders may cross: the lower one goes to 60 past the upper at 30,
// and neither pulls the other along.
void TestThresholdSliders::mode0PushesNothing()
{
    ThresholdSliders s;
    dragUpper(s, 6, s.positionOf(6, 30));
    dragLower(s, 6, s.positionOf(6, 60));
    QCOMPARE(s.upper(6).value, 30);
    QCOMPARE(s.lower(6).value, 60);
    dragUpper(s, 6, s.positionOf(6, 10));
    QCOMPARE(s.lower(6).value, 60);
}

void TestThresholdSliders::onlyTheLeftButtonAloneMoves()
{
    ThresholdSliders s;
    s.setMode(0, 1);
    dragUpper(s, 0, s.positionOf(0, 40));
    // 3 is the left button's 1 together with 2, so a check of the left bit alone would wrongly
    // move the slider here.
    for (int button : {0, 2, 3, 4}) {
        float x = 100;
        s.setGreaterEqual(0, button, x);
        s.setLessEqual(0, button, x);
        QCOMPARE(x, 100.0f);
    }
    QCOMPARE(s.upper(0).value, 40);
    QCOMPARE(s.lower(0).value, 0);
}

void TestThresholdSliders::limitedPositionIsHandedBack()
{
    ThresholdSliders s;
    float x = 7000;
    s.setGreaterEqual(0, 1, x);
    QCOMPARE(x, 6001.0f);
    x = -3;
    s.setLessEqual(4, 1, x);
    QCOMPARE(x, 0.0f);
}

void TestThresholdSliders::captionsAndBoxes()
{
    ThresholdSliders s;
    // Sun east writes its captions only in modes 1 and 2.
    s.upperState(0).caption = QStringLiteral("30 kLux");
    dragUpper(s, 0, s.positionOf(0, 45));
    QCOMPARE(s.upper(0).caption, QStringLiteral("30 kLux"));
    QCOMPARE(s.upper(0).box, QStringLiteral("45"));
    s.setMode(0, 2);
    // The same position is dragged again, so the value stays 45 and the mode is what differs from
    // the first drag.
    dragUpper(s, 0, s.positionOf(0, 45));
    QCOMPARE(s.upper(0).caption, QStringLiteral(">= 45 kLux"));
    // Every other row always.
    dragLower(s, 4, 0);
    QCOMPARE(s.lower(4).box, QStringLiteral("-20"));
    QCOMPARE(s.lower(4).caption, QStringLiteral("<= -20 °C"));
    s.setStationType(3);
    dragUpper(s, 3, 9000);
    QCOMPARE(s.upper(3).caption, QStringLiteral(">= 999 Lux"));
    dragUpper(s, 6, 9000);
    QCOMPARE(s.upper(6).caption, QStringLiteral(">= 100 km/h"));
}

void TestThresholdSliders::arrowAndSegments()
{
    ThresholdSliders s;
    dragUpper(s, 6, 9000);  // 100: p = 6135
    QCOMPARE(s.upper(6).split, 6135.0);
    // The arrow does not follow the split at the upper end: 6135 - 50 would be 6085, but it stays
    // at 5960.
    QCOMPARE(s.upper(6).arrowLeft, 5960);
    dragLower(s, 6, -10);  // 0: p = 0, the arrow's tip at the scale's start
    QCOMPARE(s.lower(6).split, 0.0);
    QCOMPARE(s.lower(6).arrowLeft, -50);
    dragUpper(s, 6, s.positionOf(6, 50));  // p = 3067.5
    QCOMPARE(s.upper(6).split, 3067.5);
    // 3067.5 - 50 is 3017.5, which is rounded to 3018 and not cut off.
    QCOMPARE(s.upper(6).arrowLeft, 3018);
}

// No application object is created, so a test that needs widgets or an event loop cannot be added
// under this macro.
QTEST_APPLESS_MAIN(TestThresholdSliders)
#include "tst_thresholdsliders.moc"
