// Sun times and summer time at the site: the worked table to the second,
// an astronomical ephemeris, the change days, the rounding with carry and
// days without sunrise.

#include "timeprograms/suntimes.h"

#include <QTest>
#include <cmath>

using namespace qov::timeprograms;

class TestSunTimes : public QObject {
    Q_OBJECT
private slots:
    void workedTable_data();
    void workedTable();
    void ephemeris_data();
    void ephemeris();
    void summerTime_data();
    void summerTime();
    void changeDays();
    void dayOfYearAndHalfDay();
    void roundingCarries_data();
    void roundingCarries();
    void noSunriseGivesNoTime();
};

void TestSunTimes::workedTable_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("riseComputed");
    QTest::addColumn<QString>("setComputed");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("riseShown");
    QTest::addColumn<QString>("setShown");
    QTest::addColumn<QString>("westRise");
    QTest::addColumn<QString>("westSet");
    QTest::newRow("01.01.2024") << QDate(2024, 1, 1) << "09:13:29" << "17:47:01" << 0 << "08:13:29" << "16:47:01"
                                << "09:21:43" << "17:55:15";
    QTest::newRow("30.03.2024") << QDate(2024, 3, 30) << "07:06:02" << "19:53:13" << 0 << "06:06:02" << "18:53:13"
                                << "07:14:16" << "20:01:27";
    QTest::newRow("31.03.2024") << QDate(2024, 3, 31) << "07:03:59" << "19:54:40" << 1 << "07:03:59" << "19:54:40"
                                << "07:12:13" << "20:02:54";
    QTest::newRow("21.06.2024") << QDate(2024, 6, 21) << "05:29:13" << "21:26:26" << 1 << "05:29:13" << "21:26:26"
                                << "05:37:28" << "21:34:40";
    QTest::newRow("27.10.2024") << QDate(2024, 10, 27) << "08:09:51" << "18:09:00" << 0 << "07:09:51" << "17:09:00"
                                << "08:18:05" << "18:17:15";
    QTest::newRow("21.12.2024") << QDate(2024, 12, 21) << "09:11:10" << "17:38:21" << 0 << "08:11:10" << "16:38:21"
                                << "09:19:24" << "17:46:36";
}

void TestSunTimes::workedTable()
{
    QFETCH(QDate, date);
    QFETCH(QString, riseComputed);
    QFETCH(QString, setComputed);
    QFETCH(int, flag);
    QFETCH(QString, riseShown);
    QFETCH(QString, setShown);
    const auto rise = GetSunrise(AstroLongitude, AstroLatitude, date);
    const auto set = GetSunset(AstroLongitude, AstroLatitude, date);
    QVERIFY(rise && set);
    QCOMPARE(secondsText(daySeconds(*rise)), riseComputed);
    QCOMPARE(secondsText(daySeconds(*set)), setComputed);
    QCOMPARE(IsDaylightSavingTime(date), flag);
    const ShownSunTimes shown = shownSunTimes(date);
    QCOMPARE(shown.summer, flag == 1);
    QCOMPARE(secondsText(*shown.sunrise), riseShown);
    QCOMPARE(secondsText(*shown.sunset), setShown);
    // The site lies east of Greenwich: the times come 8 min 14.4 s before
    // those a west longitude gave, which no longer come out.
    QFETCH(QString, westRise);
    QFETCH(QString, westSet);
    QVERIFY(secondsText(daySeconds(*rise)) != westRise);
    const double shift = (2 * 8.53 * 4 / 60 - 1) / 24;
    QCOMPARE(secondsText(daySeconds(*rise + shift)), westRise);
    QCOMPARE(secondsText(daySeconds(*set + shift)), westSet);
}

void TestSunTimes::ephemeris_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("sunrise");  // minutes of the day, clock time
    QTest::addColumn<int>("sunset");
    QTest::newRow("21.06.2024 summer") << QDate(2024, 6, 21) << 5 * 60 + 29 << 21 * 60 + 26;
    QTest::newRow("21.12.2024 winter") << QDate(2024, 12, 21) << 8 * 60 + 10 << 16 * 60 + 38;
}

// The site lies east of Greenwich: its sun rises before the zone's, and
// the shown times lie within two minutes of an ephemeris's.
void TestSunTimes::ephemeris()
{
    QFETCH(QDate, date);
    QFETCH(int, sunrise);
    QFETCH(int, sunset);
    const ShownSunTimes shown = shownSunTimes(date);
    QVERIFY(std::abs(*shown.sunrise - sunrise * 60) <= 120);
    QVERIFY(std::abs(*shown.sunset - sunset * 60) <= 120);
}

void TestSunTimes::summerTime_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("flag");
    QTest::newRow("30.03.2024 00:00") << QDate(2024, 3, 30) << 0 << 0;
    QTest::newRow("31.03.2024 00:00") << QDate(2024, 3, 31) << 0 << 1;
    QTest::newRow("26.10.2024 00:00") << QDate(2024, 10, 26) << 0 << 1;
    QTest::newRow("27.10.2024 00:00") << QDate(2024, 10, 27) << 0 << 0;
    QTest::newRow("30.03.2024 23:30") << QDate(2024, 3, 30) << 23 * 3600 + 1800 << 0;
    QTest::newRow("26.10.2024 23:59") << QDate(2024, 10, 26) << 23 * 3600 + 59 * 60 << 1;
    QTest::newRow("31.12.2024 23:30") << QDate(2024, 12, 31) << 23 * 3600 + 1800 << 0;
    QTest::newRow("15.07.2025") << QDate(2025, 7, 15) << 0 << 1;
    QTest::newRow("15.01.2025") << QDate(2025, 1, 15) << 0 << 0;
    // 2023: change days 26 March and 29 October.
    QTest::newRow("26.03.2023") << QDate(2023, 3, 26) << 0 << 1;
    QTest::newRow("25.03.2023 22:59") << QDate(2023, 3, 25) << 22 * 3600 + 59 * 60 << 0;
    QTest::newRow("28.10.2023 23:00") << QDate(2023, 10, 28) << 23 * 3600 << 1;
    QTest::newRow("29.10.2023 00:00") << QDate(2023, 10, 29) << 0 << 0;
}

void TestSunTimes::summerTime()
{
    QFETCH(QDate, date);
    QFETCH(int, seconds);
    QFETCH(int, flag);
    QCOMPARE(IsDaylightSavingTime(date, seconds), flag);
}

void TestSunTimes::changeDays()
{
    QCOMPARE(lastSundayOf(2024, 3), QDate(2024, 3, 31));
    QCOMPARE(lastSundayOf(2024, 10), QDate(2024, 10, 27));
    QCOMPARE(lastSundayOf(2023, 3), QDate(2023, 3, 26));
    QCOMPARE(lastSundayOf(2023, 10), QDate(2023, 10, 29));
    QCOMPARE(lastSundayOf(2026, 3), QDate(2026, 3, 29));
}

void TestSunTimes::dayOfYearAndHalfDay()
{
    // Sunrise and sunset differ by twice the half-day length; both move
    // alike, so their mean is the site's noon plus the zone terms.
    const QDate date(2024, 12, 31);
    const double rise = *GetSunrise(AstroLongitude, AstroLatitude, date);
    const double set = *GetSunset(AstroLongitude, AstroLatitude, date);
    const double doy = 366;
    const double equation =
        -0.1752 * std::sin(0.03343 * doy + 0.5474) - 0.134 * std::sin(0.018234 * doy - 0.1939);
    QVERIFY(std::fabs((rise + set) / 2 * 24 - (12 - equation + (15 - 8.53) * 4 / 60 + 1)) < 1e-9);
    // A time of day enters as a fraction of the day of the year.
    QVERIFY(*GetSunrise(AstroLongitude, AstroLatitude, QDate(2024, 1, 1), 1.0) ==
            *GetSunrise(AstroLongitude, AstroLatitude, QDate(2024, 1, 2)));
}

void TestSunTimes::roundingCarries_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("carry into the hour") << 8 * 3600 + 59 * 60 + 59.6 << "09:00:00";
    QTest::newRow("up") << 7 * 3600 + 10.51 << "07:00:11";
    QTest::newRow("down") << 7 * 3600 + 0.4 << "07:00:00";
}

void TestSunTimes::roundingCarries()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(secondsText(daySeconds(seconds / 86400)), text);
}

void TestSunTimes::noSunriseGivesNoTime()
{
    // Far north in midsummer and midwinter the sun does not cross the
    // horizon: no time, never a number made from NaN.
    QVERIFY(!GetSunrise(AstroLongitude, 80, QDate(2024, 6, 21)));
    QVERIFY(!GetSunset(AstroLongitude, 80, QDate(2024, 12, 21)));
    const ShownSunTimes shown = shownSunTimes(QDate(2024, 6, 21), AstroLongitude, 80);
    QVERIFY(!shown.sunrise && !shown.sunset);
    QVERIFY(shown.summer);
}

QTEST_APPLESS_MAIN(TestSunTimes)
#include "tst_suntimes.moc"
