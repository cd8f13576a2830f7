// The sun info of a chosen day and the year list with its tables.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "timeprograms/suninfo.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::timeprograms;

// Checks the sun information of single days and the text list of a whole year against fixed German
// texts. Each test works on its own freshly reset project data. sunInfoFor needs just a date,
// while sunYearList returns its text and also writes the times into the sunrise and sunset tables
// of the project data it is given. The year tests therefore compare both the text and the tables.
class TestSunInfo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void dayInfo_data();
    void dayInfo();
    void leapYearList();
    void commonYearList();

private:
    std::unique_ptr<ProjectData> m_pd;
};

void TestSunInfo::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
}

void TestSunInfo::dayInfo_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QStringList>("expected");  // sunrise, sunset, season, spring, autumn
    QTest::newRow("01.01.2024") << QDate(2024, 1, 1)
                                << QStringList{"08:13:29", "16:47:01", "Winterzeit", "31.03.2024", "27.10.2024"};
    // The change days count as a whole: 31 March is already summer time and 27 October already
    // winter time.
    QTest::newRow("March change day") << QDate(2024, 3, 31)
                                      << QStringList{"07:03:59", "19:54:40", "Sommerzeit", "31.03.2024",
                                                     "27.10.2024"};
    QTest::newRow("October change day") << QDate(2024, 10, 27)
                                        << QStringList{"07:09:51", "17:09:00", "Winterzeit", "31.03.2024",
                                                       "27.10.2024"};
    // Sunrise and sunset come from sunInfoFor itself here, so this row pins the season and the
    // change days of 2023, not the times.
    QTest::newRow("another year") << QDate(2023, 7, 1)
                                  << QStringList{sunInfoFor(QDate(2023, 7, 1)).sunrise,
                                                 sunInfoFor(QDate(2023, 7, 1)).sunset, "Sommerzeit", "26.03.2023",
                                                 "29.10.2023"};
}

void TestSunInfo::dayInfo()
{
    QFETCH(QDate, day);
    QFETCH(QStringList, expected);
    const SunInfo info = sunInfoFor(day);
    QCOMPARE((QStringList{info.sunrise, info.sunset, info.season, info.springChange, info.autumnChange}), expected);
}

void TestSunInfo::leapYearList()
{
    const QString list = sunYearList(*m_pd, 2024);
    const QStringList lines = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("Sonnenauf- und -untergang"));
    QCOMPARE(lines.at(1), QStringLiteral("Januar 2024"));
    QCOMPARE(lines.at(2), QStringLiteral("01.01.2024   A: 08:13:29   U: 16:47:01"));
    int days = 0;
    for (const QString &line : lines)
        days += line.contains(QStringLiteral("   A: ")) ? 1 : 0;
    QCOMPARE(days, 366);
    // One heading, twelve month lines and 366 days make 379 lines; empty lines were dropped by the
    // split.
    QCOMPARE(lines.size(), 1 + 12 + 366);
    // The leading line break ties the match to the start of a line.
    QVERIFY(list.contains(QStringLiteral("\n29.02.2024   A: ")));
    QVERIFY(list.contains(QStringLiteral("\nMärz 2024\n01.03.2024")));
    QVERIFY(list.contains(QStringLiteral("\nDezember 2024\n01.12.2024   A: ")));
    QVERIFY(list.endsWith(QStringLiteral("\n")));
    // The tables are indexed by month and day, both counted from 1, and hold the same text as the
    // list.
    QCOMPARE(m_pd->array_SunriseTable(1, 1), QStringLiteral("08:13:29"));
    QCOMPARE(m_pd->array_SunsetTable(1, 1), QStringLiteral("16:47:01"));
    QCOMPARE(m_pd->array_SunriseTable(6, 21), QStringLiteral("05:29:13"));
}

void TestSunInfo::commonYearList()
{
    // Set before the list is built, so that a write to 31 April would show.
    m_pd->array_SunriseTable(4, 31) = QStringLiteral("untouched");
    const QString list = sunYearList(*m_pd, 2023);
    const QStringList lines = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 12 + 365);
    QVERIFY(!list.contains(QStringLiteral("29.02.2023")));
    QVERIFY(list.contains(QStringLiteral("\n28.02.2023   A: ")));
    // The line of 28 February must end with the sunset from the table and be followed directly by
    // the March heading, with no line for the 29th between them.
    QVERIFY(list.contains(QStringLiteral("U: ") + m_pd->array_SunsetTable(2, 28) + QStringLiteral("\nMärz 2023\n")));
    // 29 February holds 1 March; a day no month has stays as it was.
    QCOMPARE(m_pd->array_SunriseTable(2, 29), m_pd->array_SunriseTable(3, 1));
    QCOMPARE(m_pd->array_SunsetTable(2, 29), m_pd->array_SunsetTable(3, 1));
    QCOMPARE(m_pd->array_SunriseTable(4, 31), QStringLiteral("untouched"));
}

QTEST_APPLESS_MAIN(TestSunInfo)
#include "tst_suninfo.moc"
