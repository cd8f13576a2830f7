// The clock sequencer window offscreen: what each mode shows, the mode
// question, the midnight and restart warnings, dates through the calendar,
// deleting and sorting rows, Escape and cancel, and OK with its checks,
// which write nothing until all have passed.

#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"
#include "timeprograms/ui/setup_uhr_2.h"
#include "sequencersnapshot.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::timeprograms;
using namespace qov::timeprograms::ui;
using platform::MsgAnswer;
using test::child;

namespace {

// The fixed clock reports this moment, so the calendar opens on 17.12.2026 for an empty row and
// 18.12.2026 counts as a future date.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0));

QComboBox *modeBox(const QWidget &w, int c) { return child<QComboBox>(w, QStringLiteral("Combo_BetrArt_%1").arg(c)); }
// The control's name has the row first, in two digits, and the clock last, the reverse of the
// parameters: clock 1 and row 3 give "Combo_Seq03_1".
QComboBox *rowBox(const QWidget &w, int c, int r)
{
    return child<QComboBox>(w, QStringLiteral("Combo_Seq%1_%2").arg(r, 2, 10, QLatin1Char('0')).arg(c));
}
QComboBox *midnightBox(const QWidget &w, int c) { return child<QComboBox>(w, QStringLiteral("Combo_MiNa_%1").arg(c)); }
QComboBox *restartBox(const QWidget &w, int c) { return child<QComboBox>(w, QStringLiteral("Combo_NeuSta_%1").arg(c)); }
// The kind is the whole front part of the name, so "Check5_Switch" and clock 1 give
// "Check5_Switch_1".
QCheckBox *catchUp(const QWidget &w, const char *kind, int c)
{
    return child<QCheckBox>(w, QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(c));
}
QLineEdit *dateBox(const QWidget &w, int r) { return child<QLineEdit>(w, QStringLiteral("Text_dat_%1").arg(r)); }

// The installer picks an entry of a box.
void pick(QComboBox *box, int index) { test::chooseEntry(box, index); }

}  // namespace

// The tests drive the real window through its controls, found by name, and compare three places:
// what the boxes show, the window's working copy, and the project. The working copy may change
// freely, while the project must not follow before an accepted OK, apart from the values written
// on opening.
class TestSetupUhr2 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newProjectShowsOnlyModes();
    void openingShowsStoredValues();
    void modeChangeAsksFirst();
    void midnightRestartWarnings();
    void dateThroughTheCalendar();
    void dateBoxesTakeNoTyping_data();
    void dateBoxesTakeNoTyping();
    void escapeClosesTheCalendarFirst();
    void deleteRowSortsWhateverTheAnswer();
    void sortButtonOrdersByDate();
    void refusedOkWritesNothing_data();
    void refusedOkWritesNothing();
    void okStoresClockSelection();
    void spinnersShowTheirValues();
    void futureDateQuestion();
    void pictureButton();
    void screenshot();

private:
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::FixedClock> m_clock;
    int m_statusUpdates = 0;
};

void TestSetupUhr2::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
    // Cleared after the reset, so that a test can see the window's opening set it to 1.
    m_d->ProjectModified = 0;
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_clock = std::make_unique<test::FixedClock>(kNow);
    m_statusUpdates = 0;
    MainStatusBar::setUpdater([this] { ++m_statusUpdates; });
    // A window registered by an earlier test may hold references to that test's local variables,
    // as the one in pictureButton does, so it must be gone before the next test starts.
    qov::ui::clearRegisteredWindows();
}

void TestSetupUhr2::cleanup()
{
    MainStatusBar::setUpdater({});
    // Fails the test if a scripted answer was not used up, which means that a question the test
    // counted on was not asked.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
    m_clock.reset();
}

void TestSetupUhr2::newProjectShowsOnlyModes()
{
    // A stored timer catch-up that opening has to clear; without it that write would leave no
    // trace in the snapshot.
    m_d->array_SequencerCatchUpTimer[1] = 1;
    const QStringList before = test::sequencerSnapshot(*m_d);
    {
        Setup_Uhr_2 window(*m_d);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Schaltuhr-Sequenzer"));
        // Whole-number division: 856 by 685 pixels.
        QCOMPARE(window.size(), QSize(12850 / 15, 10275 / 15));
        QCOMPARE(int(m_d->ProjectModified), 1);
        QCOMPARE(int(m_d->array_SequencerCatchUpTimer[1]), 0);
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(modeBox(window, c)->currentText(), QStringLiteral("Dauernd aus"));
            QCOMPARE(modeBox(window, c)->count(), 5);
            QVERIFY(!rowBox(window, c, 0)->isVisible());
            QVERIFY(!midnightBox(window, c)->isVisible());
            QVERIFY(!catchUp(window, "Check5_Switch", c)->isVisible());
        }
        QCOMPARE(dateBox(window, 0)->text(), QString());
        // The timer catch-up written on opening doesn't count as a change by the user, so cancel
        // closes the window below without a question.
        QVERIFY(!window.sequencerChanged());
        child<QPushButton>(window, QStringLiteral("abbrechen_button"))->click();
        QVERIFY(m_prompts->shown().isEmpty());
        QVERIFY(!window.isVisible());
    }
    // Cancel writes nothing but the opening's timer catch-up.
    QStringList expected = before;
    // Element 83 is the timer catch-up of clock 1. The index follows the order in which
    // sequencerSnapshot lists its values and has to change with it.
    expected[12 * 6 + 6 + 5] = QStringLiteral("0");
    QCOMPARE(test::sequencerSnapshot(*m_d), expected);
    Setup_Uhr_2 window(*m_d);
    window.show();
    // Taken after the second opening, so the comparison covers just OK. Storing an unchanged
    // working copy must give back the same values.
    const QStringList opened = test::sequencerSnapshot(*m_d);
    child<QPushButton>(window, QStringLiteral("ok_button"))->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(test::sequencerSnapshot(*m_d), opened);
    // The one update comes from OK; the cancelled window before it caused none.
    QCOMPARE(m_statusUpdates, 1);
}

void TestSetupUhr2::openingShowsStoredValues()
{
    m_d->array_SequencerMode[1] = 2;
    // The first index is the row and the second the clock, so this belongs to the date in row 3
    // below.
    m_d->array_SequencerRowState(3, 1) = 2;
    m_d->array_SequencerDate[3] = QStringLiteral("01.04.2026");
    m_d->array_SequencerEveryYear[3] = 1;
    m_d->array_SequencerCatchUpSwitch[1] = 1;
    m_d->array_SequencerMode[2] = 3;
    m_d->array_SequencerAtMidnight[2] = 1;
    m_d->array_SequencerAtRestart[2] = 2;
    m_d->array_SequencerMode[3] = 4;
    m_d->array_SequencerAtRestart[3] = 2;  // no such entry in "Datum + manuell"
    m_d->array_SequencerMode[0] = 7;      // no such mode
    m_d->array_SequencerCatchUpTimer[2] = 1;
    Setup_Uhr_2 window(*m_d);
    window.show();
    QVERIFY(!window.sequencerChanged());
    QVERIFY(rowBox(window, 1, 3)->isVisible());
    QCOMPARE(rowBox(window, 1, 3)->currentText(), QStringLiteral("Ein"));
    QCOMPARE(rowBox(window, 1, 0)->currentText(), QStringLiteral("---"));
    QVERIFY(!midnightBox(window, 1)->isVisible());
    QVERIFY(catchUp(window, "Check5_Switch", 1)->isChecked());
    QVERIFY(!catchUp(window, "Check6_Dimmer", 1)->isChecked());
    // Timer commands can't be caught up, so the box is disabled, and the stored 1 has already been
    // cleared by opening.
    QVERIFY(!catchUp(window, "Check7_Timer", 2)->isEnabled());
    QVERIFY(!catchUp(window, "Check7_Timer", 2)->isChecked());
    QCOMPARE(dateBox(window, 3)->text(), QStringLiteral("01.04.2026"));
    QVERIFY(child<QCheckBox>(window, QStringLiteral("Check4_3"))->isChecked());
    QCOMPARE(midnightBox(window, 2)->currentText(), QStringLiteral("Aus"));
    QCOMPARE(restartBox(window, 2)->currentText(), QStringLiteral("Ein"));
    QVERIFY(!rowBox(window, 2, 3)->isVisible());
    // In this mode the restart box offers two entries, while mode 3 offers three. The stored code
    // 2 has no entry here, so the box falls back to its first one.
    QCOMPARE(restartBox(window, 3)->count(), 2);
    QCOMPARE(restartBox(window, 3)->currentText(), QStringLiteral("Manuell belassen"));
    // Filling the box must not write the fallback into the working copy, or merely opening the
    // window and pressing OK would change the stored code.
    QCOMPARE(int(window.work().atRestart[3]), 2);
    // An unknown mode selects nothing and hides the clock's other boxes, but the 7 itself is kept
    // for OK.
    QCOMPARE(modeBox(window, 0)->currentIndex(), -1);
    QVERIFY(!rowBox(window, 0, 0)->isVisible());
    QCOMPARE(modeBox(window, 0)->toolTip(), QStringLiteral("Grundsätzliche Betriebsart der Schaltuhr auswählen"));
    QCOMPARE(catchUp(window, "Check7_Timer", 0)->toolTip(),
             QStringLiteral("Timerbefehle können nicht nachgeholt werden"));
    // OK writes the codes the boxes could not show back unchanged.
    window.ok_button_Click();
    QVERIFY(!window.isVisible());
    QCOMPARE(int(m_d->array_SequencerAtRestart[3]), 2);
    QCOMPARE(int(m_d->array_SequencerMode[0]), 7);
    QCOMPARE(int(m_d->array_SequencerCatchUpTimer[2]), 0);
    // OK sorts before it checks. The date from row 3 moves to the top together with its code, and
    // so fulfils the demand of mode 4 for a valid first date. It lies before the fixed today, so
    // no question follows.
    QCOMPARE(m_d->array_SequencerDate[0], QStringLiteral("01.04.2026"));
    QCOMPARE(int(m_d->array_SequencerRowState(0, 1)), 2);
}

void TestSetupUhr2::modeChangeAsksFirst()
{
    m_d->array_SequencerMode[1] = 2;
    m_d->array_SequencerRowState(0, 1) = 1;
    m_d->array_SequencerDate[0] = QStringLiteral("01.01.2026");
    m_d->array_SequencerCatchUpDimmer[1] = 1;
    Setup_Uhr_2 window(*m_d);
    window.show();
    // Both ways of declining must put the old entry back and leave the row codes and catch-up
    // flags alone.
    for (MsgAnswer declined : {MsgAnswer::No, MsgAnswer::Cancel}) {
        m_prompts->queueAnswer(declined);
        pick(modeBox(window, 1), 3);
        QCOMPARE(modeBox(window, 1)->currentText(), QStringLiteral("Nur Datum"));
        QVERIFY(rowBox(window, 1, 0)->isVisible());
        QCOMPARE(rowBox(window, 1, 0)->currentText(), QStringLiteral("Aus"));
        QVERIFY(catchUp(window, "Check6_Dimmer", 1)->isChecked());
    }
    const platform::MessageRequest &asked = m_prompts->shown().last();
    QCOMPARE(asked.title, QStringLiteral("Betriebsart ändern?"));
    QCOMPARE(asked.defaultButton, 2);
    QCOMPARE(asked.helpFile, QStringLiteral("DEMO.HLP"));
    QVERIFY(asked.text.startsWith(QStringLiteral("Wenn Sie die Betriebsart ändern, gehen hier alle Angaben")));
    QVERIFY(asked.text.endsWith(QStringLiteral("\r\nWollen Sie dennoch fortfahren?\r\n")));
    // Two declined changes, two beeps: putting the old entry back in the box must not raise the
    // question a second time.
    QCOMPARE(m_prompts->beeps(), 2);
    m_prompts->queueAnswer(MsgAnswer::Yes);
    pick(modeBox(window, 1), 3);
    QVERIFY(!rowBox(window, 1, 0)->isVisible());
    QVERIFY(midnightBox(window, 1)->isVisible());
    QCOMPARE(midnightBox(window, 1)->currentText(), QStringLiteral("Manuell belassen"));
    QCOMPARE(restartBox(window, 1)->count(), 3);
    QVERIFY(!catchUp(window, "Check6_Dimmer", 1)->isChecked());
    // The row code is hidden in the new mode, not erased, and OK stores it below. The catch-up
    // flag, in contrast, is cleared by the change.
    QCOMPARE(int(window.work().rowState[0][1]), 1);
    QCOMPARE(int(window.work().catchUpDimmer[1]), 0);
    window.ok_button_Click();
    QVERIFY(!window.isVisible());
    QCOMPARE(int(m_d->array_SequencerMode[1]), 3);
    QCOMPARE(int(m_d->array_SequencerRowState(0, 1)), 1);
    QCOMPARE(int(m_d->array_SequencerCatchUpDimmer[1]), 0);
}

void TestSetupUhr2::midnightRestartWarnings()
{
    // Clock 0 gets the mode whose midnight and restart actions are checked against each other,
    // clock 3 the one without such warnings.
    m_d->array_SequencerMode[0] = 3;
    m_d->array_SequencerMode[3] = 4;
    Setup_Uhr_2 window(*m_d);
    window.show();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    pick(midnightBox(window, 0), 1);  // "Aus" with "Manuell belassen": B
    QVERIFY(m_prompts->shown().last().text.startsWith(QStringLiteral("Die Schaltuhr nimmt um Mitternacht")));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    pick(restartBox(window, 0), 2);  // "Aus" with "Ein": C
    QVERIFY(m_prompts->shown().last().text.contains(QStringLiteral("anders als um Mitternacht")));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Information"));
    // A warning only informs. The choice that caused it is kept in the working copy.
    QCOMPARE(int(window.work().atMidnight[0]), 1);
    QCOMPARE(int(window.work().atRestart[0]), 2);
    // "Datum + manuell" never warns.
    pick(midnightBox(window, 3), 1);
    pick(restartBox(window, 3), 1);
    // Still the two messages of clock 0. The same midnight choice that warned there passes
    // silently for clock 3, yet is taken over.
    QCOMPARE(m_prompts->shown().size(), 2);
    QCOMPARE(int(window.work().atMidnight[3]), 1);
}

void TestSetupUhr2::dateThroughTheCalendar()
{
    m_d->array_SequencerDate[0] = QStringLiteral("03.05.2026");
    Setup_Uhr_2 window(*m_d);
    window.show();
    QTest::mouseClick(dateBox(window, 1), Qt::LeftButton);
    QVERIFY(window.calendarShown());
    // Opening the calendar already counts as a change, even before a date is picked, so a later
    // cancel asks.
    QVERIFY(window.sequencerChanged());
    QCOMPARE(window.calendarRow(), 1);
    auto *calendar = child<QCalendarWidget>(window, QStringLiteral("Kalender"));
    // Row 1 has no date, so the calendar starts at the clock's current day.
    QCOMPARE(calendar->selectedDate(), kNow.date());
    // Yellow marks the row that the calendar will fill; the mark goes away when the date has been
    // picked.
    QCOMPARE(dateBox(window, 1)->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Calls the window's handler directly, since a real click would depend on where the calendar
    // draws that day.
    window.Kalender_DateClick(QDate(2026, 2, 1));
    QVERIFY(!window.calendarShown());
    QCOMPARE(dateBox(window, 1)->text(), QStringLiteral("01.02.2026"));
    QCOMPARE(window.work().date[1], QStringLiteral("01.02.2026"));
    QVERIFY(dateBox(window, 1)->palette().color(QPalette::Base) != QColor(255, 255, 0));
    // Not sorted until asked; the row's own date opens the calendar.
    QCOMPARE(dateBox(window, 0)->text(), QStringLiteral("03.05.2026"));
    QTest::mouseClick(dateBox(window, 0), Qt::LeftButton);
    QCOMPARE(calendar->selectedDate(), QDate(2026, 5, 3));
    // Typing is not taken over: the next sort shows the working copy.
    window.FreeArea_Click();
    QVERIFY(!window.calendarShown());
    // setText gets round the lock against typing and puts a text into the box that the working
    // copy knows nothing about. The sort then fills all boxes from the working copy, and row 5 is
    // empty again.
    dateBox(window, 5)->setText(QStringLiteral("24.12.2026"));
    child<QPushButton>(window, QStringLiteral("SortButton"))->click();
    QCOMPARE(dateBox(window, 0)->text(), QStringLiteral("01.02.2026"));
    QCOMPARE(dateBox(window, 1)->text(), QStringLiteral("03.05.2026"));
    QCOMPARE(dateBox(window, 5)->text(), QString());
    m_prompts->queueAnswer(MsgAnswer::Yes);
    window.abbrechen_button_Click();
    QVERIFY(!window.isVisible());
    // The picked date had been in row 0 and the May date in row 1 of the working copy; after the
    // cancel the project still has nothing in row 1.
    QCOMPARE(m_d->array_SequencerDate[1], QString());
}

void TestSetupUhr2::dateBoxesTakeNoTyping_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QTestEventList>("keys");
    QTestEventList text;
    text.addKeyClicks(QStringLiteral("25:00 <&>\"x"));
    QTestEventList date;
    date.addKeyClick(Qt::Key_End);
    // Ten times, once for each character of "03.05.2026", so a box that took keys would be empty
    // before the new date is typed.
    for (int i = 0; i < 10; ++i)
        date.addKeyClick(Qt::Key_Backspace);
    date.addKeyClicks(QStringLiteral("24.12.2026"));
    QTestEventList cut;
    cut.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    cut.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    QTestEventList erase;
    erase.addKeyClick(Qt::Key_Home);
    erase.addKeyClick(Qt::Key_Delete);
    erase.addKeyClick(Qt::Key_Delete);
    // Row 1 has no date and the other cases use row 0, which holds one: typing must neither fill
    // an empty box nor alter a filled one.
    QTest::newRow("any text into an empty row") << 1 << text;
    QTest::newRow("a date over a picked one") << 0 << date;
    QTest::newRow("cutting a picked date") << 0 << cut;
    QTest::newRow("deleting from a picked date") << 0 << erase;
}

// Only the calendar sets a date: a box that took typing would show a date
// that OK and the sort then drop without a word.
void TestSetupUhr2::dateBoxesTakeNoTyping()
{
    QFETCH(int, row);
    QFETCH(QTestEventList, keys);
    m_d->array_SequencerDate[0] = QStringLiteral("03.05.2026");
    Setup_Uhr_2 window(*m_d);
    window.show();
    // The window must really be on the screen before a box can take the focus and the keys.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit *box = dateBox(window, row);
    const QString shown = box->text();
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(window.calendarShown());
    // The click has opened the calendar, so the focus is set on the box again to give the keys
    // every chance to arrive.
    box->setFocus();
    keys.simulate(box);
    QCOMPARE(box->text(), shown);
    // Sorting redraws the boxes from the working copy. A typed text that had got in there would
    // now show up in rows 0 or 1.
    child<QPushButton>(window, QStringLiteral("SortButton"))->click();
    QCOMPARE(dateBox(window, 0)->text(), QStringLiteral("03.05.2026"));
    QCOMPARE(dateBox(window, 1)->text(), QString());
    QCOMPARE(window.work().date[std::size_t(row)], shown);
    QVERIFY(m_prompts->shown().isEmpty());
    // Needed although no date was changed, because opening the calendar counts as a change.
    m_prompts->queueAnswer(MsgAnswer::Yes);
    window.abbrechen_button_Click();
}

void TestSetupUhr2::escapeClosesTheCalendarFirst()
{
    Setup_Uhr_2 window(*m_d);
    window.show();
    QTest::mouseClick(dateBox(window, 4), Qt::LeftButton);
    // The first Escape is used up by the calendar: no question, and the window stays.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.calendarShown());
    QVERIFY(window.isVisible());
    QVERIFY(m_prompts->shown().isEmpty());
    // The calendar was opened without picking a date, yet the second Escape asks, since the window
    // counts as changed.
    m_prompts->queueAnswer(MsgAnswer::No);
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Abbrechen?"));
    QCOMPARE(m_prompts->shown().last().defaultButton, 2);
    QVERIFY(window.isVisible());
    m_prompts->queueAnswer(MsgAnswer::Yes);
    // Closing the window directly takes the same path as cancel. The Yes must be used up here, or
    // cleanup() fails.
    window.close();
    QVERIFY(!window.isVisible());
}

void TestSetupUhr2::deleteRowSortsWhateverTheAnswer()
{
    m_d->array_SequencerMode[0] = 2;
    m_d->array_SequencerDate[1] = QStringLiteral("05.05.2026");
    m_d->array_SequencerRowState(1, 0) = 2;
    m_d->array_SequencerDate[2] = QStringLiteral("01.01.2026");
    m_d->array_SequencerEveryYear[2] = 1;
    m_d->array_SequencerRowState(2, 3) = 1;
    Setup_Uhr_2 window(*m_d);
    window.show();
    // Row 5 is empty and the deletion is declined, so any movement of the rows afterwards can only
    // come from the sort.
    m_prompts->queueAnswer(MsgAnswer::No);
    child<QPushButton>(window, QStringLiteral("Command1_5"))->click();
    const platform::MessageRequest &asked = m_prompts->shown().last();
    QCOMPARE(asked.title, QStringLiteral("Warnung vor dem Löschen"));
    QCOMPARE(asked.icon, platform::MsgIcon::Critical);
    QCOMPARE(asked.defaultButton, 2);
    QVERIFY(asked.text.startsWith(QStringLiteral("Die Schaltuhr wird aus der Sequenz gelöscht. Alle programmieren "
                                                 "Zeiten und Funktionen bleiben aber in der Schaltuhr selber")));
    // January was in row 2 behind an empty row and May in row 1. The rows are sorted despite the
    // No.
    QCOMPARE(dateBox(window, 0)->text(), QStringLiteral("01.01.2026"));
    QCOMPARE(dateBox(window, 1)->text(), QStringLiteral("05.05.2026"));
    QCOMPARE(rowBox(window, 0, 1)->currentText(), QStringLiteral("Ein"));
    m_prompts->queueAnswer(MsgAnswer::Yes);
    // After that sort row 0 is January, so it is January that goes and May that moves up.
    child<QPushButton>(window, QStringLiteral("Command1_0"))->click();
    QCOMPARE(dateBox(window, 0)->text(), QStringLiteral("05.05.2026"));
    QCOMPARE(dateBox(window, 1)->text(), QString());
    QVERIFY(!child<QCheckBox>(window, QStringLiteral("Check4_0"))->isChecked());
    // January had a code for clock 3 and the yearly flag. Deleting has to clear the whole row and
    // not just the date, or these would remain in the emptied row 1.
    QCOMPARE(int(window.work().rowState[1][3]), 0);
    QCOMPARE(int(window.work().everyYear[1]), 0);
}

void TestSetupUhr2::sortButtonOrdersByDate()
{
    m_d->array_SequencerMode[2] = 2;
    const QStringList dates = {"01.12.2026", "01.06.2026", "15.01.2027", "", "01.01.2100", "31.12.2099"};
    for (int r = 0; r < dates.size(); ++r) {
        m_d->array_SequencerDate[r] = dates[r];
        // Gives the rows the codes 0, 1, 2, 0, 1, 2, so that it can be seen which code went with
        // which date.
        m_d->array_SequencerRowState(r, 2) = std::int16_t(r % 3);
    }
    Setup_Uhr_2 window(*m_d);
    window.show();
    child<QPushButton>(window, QStringLiteral("SortButton"))->click();
    const QStringList sorted = {"01.06.2026", "01.12.2026", "15.01.2027", "31.12.2099", "01.01.2100", ""};
    // The expected codes follow the dates: 01.06.2026 came from row 1 with code 1, 31.12.2099 from
    // row 5 with 5 % 3 = 2, and the empty row 3 brings its 0 to the end.
    const QList<int> codes = {1, 0, 2, 2, 1, 0};
    for (int r = 0; r < sorted.size(); ++r) {
        QCOMPARE(dateBox(window, r)->text(), sorted[r]);
        QCOMPARE(rowBox(window, 2, r)->currentIndex(), codes[r]);
    }
    QVERIFY(window.sequencerChanged());
}

void TestSetupUhr2::refusedOkWritesNothing_data()
{
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("key2");
    QTest::addColumn<int>("feedback");
    QTest::addColumn<QString>("starts");
    QTest::newRow("key modules 12 and 12") << 12 << 12 << -1 << "Beide MSA-Klone haben die gleiche Adresse";
    QTest::newRow("feedback module 5 with output 46 named") << -1 << -1 << 5 << "Diese Switch-Baugruppe";
}

void TestSetupUhr2::refusedOkWritesNothing()
{
    QFETCH(int, key1);
    QFETCH(int, key2);
    QFETCH(int, feedback);
    QFETCH(QString, starts);
    // Output 46 is output 6 of module 5. It matters in the second case alone, as the first one
    // chooses no feedback module.
    m_d->array_SwitchOutputName[46] = QStringLiteral("Garage");
    // A valid date before the fixed today, so that neither the date check nor the question about a
    // future start can be the reason for the refusal.
    m_d->array_SequencerDate[0] = QStringLiteral("01.01.2026");
    Setup_Uhr_2 window(*m_d);
    window.show();
    // Taken with the window already open, so what opening writes is not held against OK.
    const QStringList before = test::sequencerSnapshot(*m_d);
    // Answers the question of the mode change; the Ok queued later answers the refusal.
    m_prompts->queueAnswer(MsgAnswer::Yes);
    pick(modeBox(window, 0), 4);
    pick(rowBox(window, 0, 0), 2);
    child<QSpinBox>(window, QStringLiteral("UpDown1"))->setValue(key1);
    child<QSpinBox>(window, QStringLiteral("UpDown2"))->setValue(key2);
    child<QSpinBox>(window, QStringLiteral("UpDown3"))->setValue(feedback);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    child<QPushButton>(window, QStringLiteral("ok_button"))->click();
    QVERIFY(m_prompts->shown().last().text.startsWith(starts));
    // After a refusal the window stays open with its input, so the user can correct it.
    QVERIFY(window.isVisible());
    QCOMPARE(test::sequencerSnapshot(*m_d), before);
    QCOMPARE(m_statusUpdates, 0);
    // Cancelling afterwards leaves it so.
    m_prompts->queueAnswer(MsgAnswer::Yes);
    window.abbrechen_button_Click();
    QVERIFY(!window.isVisible());
    QCOMPARE(test::sequencerSnapshot(*m_d), before);
}

void TestSetupUhr2::okStoresClockSelection()
{
    m_d->MsaFeedbackModule = 5;
    m_d->array_SwitchOutputName[40] = QStringLiteral("S1: Wochenschaltuhr");
    Setup_Uhr_2 window(*m_d);
    window.show();
    // From module 5 to module 7: the clock names leave outputs 40 to 43 and appear at 56 to 59.
    // Module 7 has no names yet, so nothing is refused.
    child<QSpinBox>(window, QStringLiteral("UpDown3"))->setValue(7);
    child<QSpinBox>(window, QStringLiteral("UpDown1"))->setValue(12);
    QVERIFY(window.sequencerChanged());
    window.ok_button_Click();
    QVERIFY(!window.isVisible());
    QCOMPARE(m_d->array_SwitchOutputName[40], QString());
    QCOMPARE(m_d->array_SwitchOutputName[56], QStringLiteral("S1: Wochenschaltuhr"));
    QCOMPARE(m_d->array_SwitchOutputName[59], QStringLiteral("S4: Tagesschaltuhr"));
    QCOMPARE(m_d->MsaFeedbackModule, 7);
    QCOMPARE(m_d->MsaKeyModule1, 12);
    // The second spinner wasn't touched and stays at -1, no module.
    QCOMPARE(m_d->MsaKeyModule2, -1);
    QCOMPARE(m_statusUpdates, 1);
}

void TestSetupUhr2::spinnersShowTheirValues()
{
    m_d->MsaKeyModule1 = 300;  // outside the spinner: clamped
    m_d->MsaKeyModule2 = 4;
    Setup_Uhr_2 window(*m_d);
    window.show();
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("TB_MSA_In_1"))->text(), QStringLiteral("255"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("TB_MSA_In_2"))->text(), QStringLiteral("4"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("TB_MSA_Switch"))->text(), QStringLiteral("---"));
    QCOMPARE(child<QSpinBox>(window, QStringLiteral("UpDown3"))->maximum(), 63);
    // Bringing 300 down to 255 on opening is not a change by the user.
    QVERIFY(!window.sequencerChanged());
    child<QSpinBox>(window, QStringLiteral("UpDown2"))->stepDown();
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("TB_MSA_In_2"))->text(), QStringLiteral("3"));
    QCOMPARE(window.msaWork().keyModule2, 3);
    // The lowest value stands for no module and is shown as dashes, not as a number.
    child<QSpinBox>(window, QStringLiteral("UpDown2"))->setValue(-1);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("TB_MSA_In_2"))->text(), QStringLiteral("---"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("TB_MSA_In_1"))->palette().color(QPalette::Base),
             QColor(224, 224, 224));
    m_prompts->queueAnswer(MsgAnswer::Yes);
    window.abbrechen_button_Click();
    // The working copy had gone to 3 and then to -1; cancelling leaves the stored 4.
    QCOMPARE(m_d->MsaKeyModule2, 4);
}

void TestSetupUhr2::futureDateQuestion()
{
    m_d->array_SequencerMode[3] = 4;
    // One day after the fixed clock's date, with clock 3 in a mode that uses dates.
    m_d->array_SequencerDate[0] = QStringLiteral("18.12.2026");
    Setup_Uhr_2 window(*m_d);
    window.show();
    // Yes means going back to adjust the settings, so the window has to stay open.
    m_prompts->queueAnswer(MsgAnswer::Yes);
    window.ok_button_Click();
    QVERIFY(window.isVisible());
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Verhalten überprüfen"));
    // The question isn't remembered as answered: the second OK asks again, and No lets it store.
    m_prompts->queueAnswer(MsgAnswer::No);
    window.ok_button_Click();
    QVERIFY(!window.isVisible());
    QCOMPARE(m_statusUpdates, 1);
}

void TestSetupUhr2::pictureButton()
{
    int shown = -1;
    // Stands in for the picture window and notes the index at the moment it is opened, which shows
    // that the button sets the index before it opens the window.
    qov::ui::registerWindow(QStringLiteral("Fotos"), [&](QWidget *) { shown = m_d->PictureIndex; });
    // A value other than 0, so that the button's own 0 can be told apart from one left over.
    m_d->PictureIndex = 3;
    Setup_Uhr_2 window(*m_d);
    window.show();
    QTest::mouseClick(dateBox(window, 2), Qt::LeftButton);
    child<QPushButton>(window, QStringLiteral("Command20"))->click();
    QCOMPARE(shown, 0);
    // The button also closes a calendar that is still open.
    QVERIFY(!window.calendarShown());
}

void TestSetupUhr2::screenshot()
{
    // The picture is made on request only; without the variable the test is skipped and doesn't
    // fail.
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("QOV_SCREENSHOT_DIR not set");
    m_d->array_SequencerMode[0] = 2;
    m_d->array_SequencerMode[1] = 4;
    m_d->array_SequencerMode[2] = 3;
    m_d->array_SequencerMode[3] = 1;
    m_d->array_SequencerDate[0] = QStringLiteral("01.04.2026");
    m_d->array_SequencerDate[1] = QStringLiteral("01.10.2026");
    m_d->array_SequencerEveryYear[0] = 1;
    m_d->array_SequencerRowState(0, 0) = 2;
    m_d->array_SequencerRowState(1, 0) = 1;
    m_d->array_SequencerRowState(0, 1) = 2;
    m_d->array_SequencerCatchUpSwitch[0] = 1;
    m_d->array_SequencerAtRestart[1] = 1;
    m_d->MsaKeyModule1 = 12;
    m_d->MsaFeedbackModule = 5;
    Setup_Uhr_2 window(*m_d);
    window.show();
    // Opens the calendar so that the picture shows it over the rows.
    QTest::mouseClick(dateBox(window, 2), Qt::LeftButton);
    // save() reports false if the file can't be written, for example because the directory doesn't
    // exist, and the test then fails.
    QVERIFY(window.grab().save(dir + QStringLiteral("/setup_uhr_2.png")));
}

QTEST_MAIN(TestSetupUhr2)
#include "tst_setup_uhr_2.moc"
