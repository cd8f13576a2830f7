// The day view's scene: positions in twips, season colours and texts, the
// verdicts on the switching time and the random markers, the slider's
// dates, the fixed-time modes and days without sun events.

#include "core/textroutines.h"
#include "timeprograms/astroday.h"

#include <QTest>

using namespace qov;
using namespace qov::timeprograms;

namespace {

// The starting form of most tests, which then change single fields. Mode 4 is sunset without
// random times. Offset kind 0 means no offset, 1 earlier than the sun event, 2 later.
AstroForm sunset(int offsetKind = 0, const QString &offset = QString())
{
    AstroForm f;
    f.mode = 4;
    f.time = QStringLiteral("Untergang");
    f.offsetKind = offsetKind;
    f.offset = offset;
    return f;
}

// Draws into a new scene. Tests about what a second drawing replaces or leaves standing keep their
// own scene and call drawAstroDay on it again.
AstroDayScene drawn(const AstroForm &form, const QDate &date)
{
    AstroDayScene scene;
    drawAstroDay(scene, form, date);
    return scene;
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot whose name ends in _data fills the
// table for the test of the same name, which then runs once for each row.
class TestAstroDay : public QObject {
    Q_OBJECT
private slots:
    void fixedElements();
    void seasons_data();
    void seasons();
    void sunriseModeWithEarlierOffset();
    void lateLimit_data();
    void lateLimit();
    void equalToLimitIsOk();
    void earlyLimitTextWins();
    void randomMarkers();
    void laterRandomPastMidnight();
    void sliderDates();
    void fixedTimeModesDrawOnlyMarkers();
    void noSunEventsNoMarkers();
};

void TestAstroDay::fixedElements()
{
    // Nothing is drawn into this scene: axis, ticks and hour labels must already be placed by its
    // construction.
    const AstroDayScene scene;
    QCOMPARE(scene.axis.x1, 500.0);
    QCOMPARE(scene.axis.x2, 10100.0);
    // The axis spans 9600 twips for 24 hours, so an hour is 400 twips and one twip is 9 seconds.
    // Tick 12 lies at 500 + 12 * 400 = 5300. Hour label 7 starts at 420 + 2800 = 3220, 80 twips
    // left of its tick.
    QCOMPARE(scene.ticks[12].x1, 5300.0);
    QCOMPARE(scene.hours[24].text, QStringLiteral("24"));
    QCOMPARE(scene.hours[7].left, 420.0 + 2800);
    QCOMPARE(dayX(86400), 10100.0);
}

void TestAstroDay::seasons_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("summer");
    QTest::newRow("15 January") << QDate(2025, 1, 15) << false;
    QTest::newRow("15 July") << QDate(2025, 7, 15) << true;
}

void TestAstroDay::seasons()
{
    QFETCH(QDate, date);
    QFETCH(bool, summer);
    const AstroDayScene scene = drawn(sunset(), date);
    QCOMPARE(scene.season.text, summer ? QStringLiteral("Sommerzeit") : QStringLiteral("Winterzeit"));
    QCOMPARE(scene.sunrise.colour, summer ? kSummerColour : kWinterColour);
    QCOMPARE(scene.sunset.colour, summer ? kSummerColour : kWinterColour);
    // Winter time shows the model's times one hour earlier.
    const int rise = daySeconds(*GetSunrise(AstroLongitude, AstroLatitude, date) - (summer ? 0.0 : 1.0 / 24));
    // The model counts in days, so 1.0 / 24 is one hour. The expected times are built from the
    // model here and not taken from shownSunTimes, so that a wrong season shift cannot cancel
    // itself out.
    const int set = daySeconds(*GetSunset(AstroLongitude, AstroLatitude, date) - (summer ? 0.0 : 1.0 / 24));
    QCOMPARE(scene.sunriseTime.text, secondsText(rise, QLatin1Char('.')));
    QCOMPARE(scene.sunsetTime.text, secondsText(set, QLatin1Char('.')));
    QCOMPARE(scene.sunrise.x1, dayX(rise));
    QCOMPARE(scene.sunrisePicture.left, dayX(rise) - 270);
    QCOMPARE(scene.sunriseTime.left, dayX(rise) - 370);
    QCOMPARE(scene.sunset.x1, dayX(set));
    QCOMPARE(scene.sunsetPicture.left, dayX(set) - 270);
    QVERIFY(scene.sunrise.visible && scene.sunset.visible && scene.sunrisePicture.visible);
    // Without offset the switching time is the sunset.
    QCOMPARE(scene.switching.x1, dayX(set));
    QCOMPARE(scene.switchingLabel.left, dayX(set) - 500);
    QCOMPARE(scene.switchingLabel.text, QStringLiteral("Schaltzeit ok"));
    QVERIFY(!scene.switching.dotted);
}

void TestAstroDay::sunriseModeWithEarlierOffset()
{
    AstroForm f = sunset(1, QStringLiteral("00.30.00"));
    // The form still carries the text "Untergang", yet the result below follows the sunrise: the
    // mode decides which sun event counts, not the time text.
    f.mode = 2;
    const AstroDayScene scene = drawn(f, QDate(2024, 1, 1));
    // 01.01.2024 shows sunrise 08:13:29.
    QCOMPARE(scene.sunriseTime.text, QStringLiteral("08.13.29"));
    // 08:13:29 less 00:30:00 is 07:43:29, or 27809 seconds.
    QCOMPARE(scene.switching.x1, dayX(TimeTextToSeconds(QStringLiteral("07.43.29"))));
    QCOMPARE(scene.date.text, QStringLiteral("Datum: Montag 01.01.2024"));
}

void TestAstroDay::lateLimit_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("verdict");
    // The action changes only the text of the verdict: 1 drops the switching, 0 moves it to the
    // limit. Marker and limit line are expected to be the same in both rows.
    QTest::newRow("do not switch") << 1 << "Schaltzeit unterdrückt";
    QTest::newRow("switch at the limit") << 0 << "Schaltzeit bei Limite";
}

void TestAstroDay::lateLimit()
{
    QFETCH(int, action);
    QFETCH(QString, verdict);
    // Sunset after 19:00 plus two hours lies after 21:00.
    AstroForm f = sunset(2, QStringLiteral("02.00.00"));
    f.lateLimit = true;
    f.latest = QStringLiteral("21.00.00");
    f.lateAction = action;
    const QDate day(2024, 6, 21);
    // Secures the premise of the test: only a sunset after 19:00 passes the 21:00 limit with two
    // hours added.
    QVERIFY(*shownSunTimes(day).sunset > 19 * 3600);
    const AstroDayScene scene = drawn(f, day);
    QVERIFY(scene.switching.dotted);
    QCOMPARE(scene.switchingLabel.text, verdict);
    QVERIFY(scene.lateLimit.visible);
    // 21:00 is 75600 seconds, which puts the limit line at 500 + 75600 / 9 = 8900 twips.
    QCOMPARE(scene.lateLimit.x1, dayX(21 * 3600));
    QVERIFY(!scene.earlyLimit.visible);
    // The marker stays at the computed time.
    QCOMPARE(scene.switching.x1, dayX(*shownSunTimes(day).sunset + 7200));
}

void TestAstroDay::equalToLimitIsOk()
{
    // 31.03.2024: sunset 19:54:40; 01:05:20 later is exactly 21:00:00.
    const QDate day(2024, 3, 31);
    // The sunset is pinned to the second because the offset is fitted to it: 71680 + 3920 = 75600
    // seconds. If the sun model changes, this line fails first and shows that the offsets below
    // need new values.
    QCOMPARE(secondsText(*shownSunTimes(day).sunset), QStringLiteral("19:54:40"));
    AstroForm f = sunset(2, QStringLiteral("01.05.20"));
    f.lateLimit = true;
    f.latest = QStringLiteral("21.00.00");
    f.lateAction = 1;
    AstroDayScene scene = drawn(f, day);
    QCOMPARE(scene.switchingLabel.text, QStringLiteral("Schaltzeit ok"));
    QVERIFY(!scene.switching.dotted);
    // One second later it is suppressed; an early limit equal to it is ok.
    f.offset = QStringLiteral("01.05.21");
    // The scene is used again, so each drawing must replace the verdict of the one before. The
    // last drawing also has to show a solid line after a suppressed time.
    drawAstroDay(scene, f, day);
    QCOMPARE(scene.switchingLabel.text, QStringLiteral("Schaltzeit unterdrückt"));
    f.lateLimit = false;
    f.earlyLimit = true;
    // With the offset now 01.05.21 the switching time is 21:00:01, the very value of this limit.
    // Both limits therefore compare strictly: only a time beyond them counts as a breach.
    f.earliest = QStringLiteral("21.00.01");
    drawAstroDay(scene, f, day);
    QCOMPARE(scene.switchingLabel.text, QStringLiteral("Schaltzeit ok"));
    QVERIFY(!scene.switching.dotted);
}

void TestAstroDay::earlyLimitTextWins()
{
    // A limit pair in the wrong order: the time is both too late and too
    // early, and the early limit's text stands.
    AstroForm f = sunset();
    f.lateLimit = true;
    f.latest = QStringLiteral("13.00.00");
    // The two actions differ on purpose. The late limit alone would give "Schaltzeit unterdrückt",
    // the early one gives "Schaltzeit bei Limite", so the label tells which of them wrote last.
    f.lateAction = 1;
    f.earlyLimit = true;
    f.earliest = QStringLiteral("22.00.00");
    f.earlyAction = 0;
    const AstroDayScene scene = drawn(f, QDate(2024, 6, 21));
    QCOMPARE(scene.switchingLabel.text, QStringLiteral("Schaltzeit bei Limite"));
    QVERIFY(scene.switching.dotted);
}

void TestAstroDay::randomMarkers()
{
    AstroForm f = sunset();
    // Mode 5 is sunset with random times.
    f.mode = 5;
    f.randomEarlier = true;
    f.randomEarlierText = QStringLiteral("00.30.00");
    f.randomLater = true;
    f.randomLaterText = QStringLiteral("00.15.00");
    f.earlyLimit = true;
    f.earliest = QStringLiteral("16.30.00");
    const QDate day(2024, 12, 21);  // sunset 16:38:21
    const AstroDayScene scene = drawn(f, day);
    const double x = dayX(*shownSunTimes(day).sunset);
    // At 9 seconds to the twip, 30 minutes are 200 twips and 15 minutes are 100.
    QCOMPARE(scene.randomEarlier.x1, x - 200);
    QCOMPARE(scene.randomLater.x1, x + 100);
    QVERIFY(scene.randomEarlier.visible && scene.randomLater.visible);
    // 16:08:21 lies before the early limit; the switching time does not.
    QVERIFY(scene.randomEarlier.dotted);
    // Each marker is judged by its own time: the later one stands at 16:53:21, after the early
    // limit, and no late limit is set.
    QVERIFY(!scene.randomLater.dotted);
    QCOMPARE(scene.switchingLabel.text, QStringLiteral("Schaltzeit ok"));
    QCOMPARE(scene.randomEarlier.colour, kRandomEarlierColour);
    QCOMPARE(scene.randomLater.colour, kRandomLaterColour);
}

void TestAstroDay::laterRandomPastMidnight()
{
    // Beyond 24:00 the later marker is dotted even without limits (the
    // values here lie beyond what the dialog's bounds let through).
    AstroForm f = sunset(2, QStringLiteral("02.00.00"));
    f.mode = 5;
    f.randomLater = true;
    f.randomLaterText = QStringLiteral("00.40.00");
    const AstroDayScene scene = drawn(f, QDate(2024, 6, 21));
    // The axis ends at 10100, and the marker runs past it without being clamped or wrapped to the
    // next morning. With 02:40:00 added, this needs a sunset after 21:20, so another date may not
    // serve.
    QVERIFY(scene.randomLater.x1 > 10100);
    QVERIFY(scene.randomLater.dotted);
    QVERIFY(!scene.switching.dotted);
    QCOMPARE(scene.switchingLabel.text, QStringLiteral("Schaltzeit ok"));
}

void TestAstroDay::sliderDates()
{
    QCOMPARE(astroSliderDate(2023, 1), QDate(2023, 1, 1));
    // The slider counts days from 1 and reaches 366 in every year. In a year of 365 days the last
    // value runs over into 1 January of the next year; in a leap year it is 31 December.
    QCOMPARE(astroSliderDate(2023, 366), QDate(2024, 1, 1));
    QCOMPARE(astroSliderDate(2024, 366), QDate(2024, 12, 31));
    QCOMPARE(astroSliderValue(QDate(2024, 12, 31)), 366);
    // The way back is not the exact inverse: value 366 of 2023 gives 1 January 2024, and that date
    // gives 1.
    QCOMPARE(astroSliderValue(QDate(2024, 1, 1)), 1);
    const AstroDayScene scene = drawn(sunset(), astroSliderDate(2023, 366));
    QCOMPARE(scene.date.text, QStringLiteral("Datum: Montag 01.01.2024"));
    QCOMPARE(scene.sunsetTime.text, QStringLiteral("16.47.01"));
}

void TestAstroDay::fixedTimeModesDrawOnlyMarkers()
{
    // A June scene is drawn first so that leftovers can be seen. The mode 1 drawing further down
    // is given a January date, and a sunset text or season taken from it would differ from the
    // June ones.
    AstroDayScene scene = drawn(sunset(), QDate(2024, 6, 21));
    const QString before = scene.sunsetTime.text;
    AstroForm f;
    f.mode = 1;
    f.time = QStringLiteral("06.45.00");
    f.randomEarlier = true;
    f.randomEarlierText = QStringLiteral("00.10.00");
    drawAstroDay(scene, f, QDate(2024, 1, 1));
    QVERIFY(scene.randomEarlier.visible);
    QVERIFY(!scene.randomLater.visible);
    QVERIFY(!scene.lateLimit.visible);
    QCOMPARE(scene.sunsetTime.text, before);
    // January would read "Winterzeit". The June text still standing shows that a fixed-time mode
    // leaves the season alone.
    QCOMPARE(scene.season.text, QStringLiteral("Sommerzeit"));
}

void TestAstroDay::noSunEventsNoMarkers()
{
    AstroForm f = sunset();
    f.mode = 5;
    f.randomLater = true;
    f.randomLaterText = QStringLiteral("00.10.00");
    AstroDayScene scene;
    // Longitude comes before latitude. At 80 degrees north the sun does not set in June, so the
    // day has neither sunrise nor sunset.
    drawAstroDay(scene, f, QDate(2024, 6, 21), AstroLongitude, 80);
    QVERIFY(!scene.sunrise.visible && !scene.sunset.visible);
    QVERIFY(!scene.sunrisePicture.visible && !scene.sunsetTime.visible);
    // Switching time and random marker are reckoned from the sunset, so without one they have no
    // place and must be hidden, although the form asks for a random time.
    QVERIFY(!scene.switching.visible && !scene.switchingLabel.visible && !scene.randomLater.visible);
    // The season depends on the date alone and is shown even without sun events.
    QCOMPARE(scene.season.text, QStringLiteral("Sommerzeit"));
}

// Runs the tests without an application object, so a test added here must not need widgets or an
// event loop.
QTEST_APPLESS_MAIN(TestAstroDay)
#include "tst_astroday.moc"
