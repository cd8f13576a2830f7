// "Sonnen-Info": the opening on today, the calendar, the change dates of
// the chosen year, the year list and closing by Esc.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"
#include "timeprograms/ui/uhr_astro_rechner.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace qov;
using qov::test::child;
using qov::timeprograms::ui::Uhr_Astro_Rechner;

namespace {

// The result of the lookup is used at once, so the name must belong to a QLineEdit inside the
// window.
QString text(const QWidget &w, const char *name) { return child<QLineEdit>(w, QString::fromLatin1(name))->text(); }

}  // namespace

// Qt Test runs init() before each test function and again before each row of its data table. So
// every run starts with fresh project data, an empty prompt script and the clock back on 1 January
// 2024, and no test depends on the order of the others.
class TestUhrAstroRechner : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensOnToday_data();
    void opensOnToday();
    void calendarChoosesTheDay();
    void yearList();
    void escapeCloses();
    void grab();

private:
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::FixedClock> m_clock;
};

void TestUhrAstroRechner::init()
{
    // Assignment alone would build the new object while the old one still lives and destroy the
    // old one afterwards. The reset makes sure the two never overlap; the clock below is handled
    // the same way.
    m_prompts.reset();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_clock.reset();
    // Tests that leave the clock alone rely on this date: yearList() expects the leap year 2024
    // with its 366 days.
    m_clock = std::make_unique<test::FixedClock>(QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

void TestUhrAstroRechner::opensOnToday_data()
{
    QTest::addColumn<QDate>("today");
    // The order must match the list built in opensOnToday(), which is compared as a whole.
    QTest::addColumn<QStringList>("shown");  // Text1, Text4, Text5, Text8, Text6, Text7
    QTest::newRow("01.01.2024") << QDate(2024, 1, 1)
                                << QStringList{"01.01.2024", "08:13:29", "16:47:01", "Winterzeit", "31.03.2024",
                                               "27.10.2024"};
    // Both change days already count wholly as the new period: 31 March shows Sommerzeit and 27
    // October Winterzeit, whatever the hour.
    QTest::newRow("March change day") << QDate(2024, 3, 31)
                                      << QStringList{"31.03.2024", "07:03:59", "19:54:40", "Sommerzeit",
                                                     "31.03.2024", "27.10.2024"};
    QTest::newRow("October change day") << QDate(2024, 10, 27)
                                        << QStringList{"27.10.2024", "07:09:51", "17:09:00", "Winterzeit",
                                                       "31.03.2024", "27.10.2024"};
}

void TestUhrAstroRechner::opensOnToday()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, shown);
    // The clock is set before the window exists, because the window opens on the clock's day. One
    // minute before midnight shows that a late hour does not push the date on to the next day.
    m_clock->set(QDateTime(today, QTime(23, 59)));
    Uhr_Astro_Rechner w(*m_d);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Sonnen-Info"));
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE((QStringList{text(w, "Text1"), text(w, "Text4"), text(w, "Text5"), text(w, "Text8"), text(w, "Text6"),
                          text(w, "Text7")}),
             shown);
    // This says something only after show(): in a hidden window every child reports itself as not
    // visible.
    QVERIFY(!child<QCalendarWidget>(w, QStringLiteral("Kalender"))->isVisible());
    QVERIFY(child<QLineEdit>(w, QStringLiteral("Text4"))->isReadOnly());
    QVERIFY(child<QPlainTextEdit>(w, QStringLiteral("Text9"))
                ->toPlainText()
                .startsWith(QStringLiteral("Listet alle Schaltzeiten des ausgewählten Jahres auf (inkl. "
                                           "Schalttage in den Schaltjahren).\n\nZum Ausdrucken: rechte Maustaste")));
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestUhrAstroRechner::calendarChoosesTheDay()
{
    Uhr_Astro_Rechner w(*m_d);
    w.show();
    auto *calendar = child<QCalendarWidget>(w, QStringLiteral("Kalender"));
    child<QPushButton>(w, QStringLiteral("Command1"))->click();
    QVERIFY(calendar->isVisible());
    // A click on the window hides it again, as does one on the date box
    // show it.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(w.width() - 5, w.height() - 5));
    QVERIFY(!calendar->isVisible());
    QTest::mouseClick(child<QLineEdit>(w, QStringLiteral("Text1")), Qt::LeftButton);
    QVERIFY(calendar->isVisible());
    // The change dates follow the chosen day's year.
    emit calendar->clicked(QDate(2023, 7, 1));
    // Emitting the signal by hand passes the date but leaves the calendar's own selection alone,
    // so the window has to take the day from the signal's argument.
    QVERIFY(!calendar->isVisible());
    QCOMPARE(w.chosenDay(), QDate(2023, 7, 1));
    QCOMPARE(text(w, "Text1"), QStringLiteral("01.07.2023"));
    // These are the last Sundays of March and October 2023; 1 July lies between them, hence
    // Sommerzeit below.
    QCOMPARE(text(w, "Text6"), QStringLiteral("26.03.2023"));
    QCOMPARE(text(w, "Text7"), QStringLiteral("29.10.2023"));
    QCOMPARE(text(w, "Text8"), QStringLiteral("Sommerzeit"));
}

void TestUhrAstroRechner::yearList()
{
    Uhr_Astro_Rechner w(*m_d);
    w.show();
    child<QPushButton>(w, QStringLiteral("Command2"))->click();
    auto *list = child<QPlainTextEdit>(w, QStringLiteral("Text9"));
    // Blank lines are dropped, so the indexes and counts below cover only lines with text.
    const QStringList lines = list->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.at(0), QStringLiteral("Sonnenauf- und -untergang"));
    QCOMPARE(lines.at(1), QStringLiteral("Januar 2024"));
    QCOMPARE(lines.at(2), QStringLiteral("01.01.2024   A: 08:13:29   U: 16:47:01"));
    // One title, twelve month headings and one line per day make 379 lines for the leap year.
    QCOMPARE(lines.size(), 1 + 12 + 366);
    QVERIFY(lines.contains(QStringLiteral("Februar 2024")));
    // The text can be selected and copied.
    QVERIFY(list->isReadOnly());
    QVERIFY(list->textInteractionFlags() & Qt::TextSelectableByMouse);
    list->selectAll();
    // Only the lengths are compared, since selectedText() gives a paragraph separator character
    // where toPlainText() gives a newline. Each is one character, so the sizes agree although the
    // strings differ.
    QCOMPARE(list->textCursor().selectedText().size(), list->toPlainText().size());
    QCOMPARE(m_d->array_SunsetTable(1, 1), QStringLiteral("16:47:01"));

    emit child<QCalendarWidget>(w, QStringLiteral("Kalender"))->clicked(QDate(2023, 5, 5));
    child<QPushButton>(w, QStringLiteral("Command2"))->click();
    // A count of 378 also shows that the second run replaces the first list; appending would leave
    // both years in the box.
    QCOMPARE(list->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 1 + 12 + 365);
}

void TestUhrAstroRechner::escapeCloses()
{
    Uhr_Astro_Rechner w(*m_d);
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    // The first window is already closed, so the button needs one of its own.
    Uhr_Astro_Rechner again(*m_d);
    again.show();
    child<QPushButton>(again, QStringLiteral("Command3"))->click();
    QVERIFY(!again.isVisible());
}

void TestUhrAstroRechner::grab()
{
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOT_DIR");
    // An unset variable reads as empty too, so normal runs skip the pictures.
    if (dir.isEmpty())
        QSKIP("QOV_SCREENSHOT_DIR not set");
    QDir().mkpath(dir);
    m_clock->set(QDateTime(QDate(2024, 6, 21), QTime(9, 0)));
    Uhr_Astro_Rechner w(*m_d);
    w.show();
    child<QPushButton>(w, QStringLiteral("Command2"))->click();
    QVERIFY(w.grab().save(dir + QStringLiteral("/uhr_astro_rechner.png")));
    // The calendar is opened after the list is filled, so the second picture shows both.
    child<QPushButton>(w, QStringLiteral("Command1"))->click();
    QVERIFY(w.grab().save(dir + QStringLiteral("/uhr_astro_rechner_kalender.png")));
}

// Widgets need the full QApplication that this macro creates. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestUhrAstroRechner)
#include "tst_uhr_astro_rechner.moc"
