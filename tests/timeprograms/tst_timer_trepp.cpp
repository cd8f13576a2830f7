// The timer manager offscreen: pages, names, the time entry, a function's
// way to the action editor (a registered stub reads the hand-over values),
// deleting a timer, the event search and the function clipboard.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "support/controls.h"
#include "support/longtext.h"
#include "support/scriptedprompts.h"
#include "timeprograms/timers.h"
#include "timeprograms/ui/timer_trepp.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::timeprograms;
using namespace qov::timeprograms::ui;
using platform::MsgAnswer;
using test::child;

namespace {

// Opens the timer window on fresh project data, works its controls by object name and compares
// what the window shows with what the data holds. Controls are numbered within the shown page, the
// data across the pages: a page has 16 timers with 4 times and 5 functions each, so on page p time
// cell c is entry 64 * p + c and function cell c is entry 80 * p + c. Mouse events go either
// through the native window or straight to a control. Answers to messages are queued before the
// step that asks, and windows opened from here are functions registered beforehand.
QLineEdit *timeCell(const QWidget &w, int cell) { return child<QLineEdit>(w, QStringLiteral("Ttime_%1").arg(cell)); }
// The cell is 5 * row + step within the shown page: cell 17 is step 2 of row 3.
QPushButton *functionCell(const QWidget &w, int cell)
{
    return child<QPushButton>(w, QStringLiteral("Tevent_%1").arg(cell));
}
QSpinBox *spinner(const QWidget &w, const char *name) { return child<QSpinBox>(w, QString::fromLatin1(name)); }

// Sets hours, minutes, seconds and tenths in an open time entry. Nothing reaches the project data
// until Command1 is clicked.
void setEntry(const QWidget &w, int h, int m, int s, int t)
{
    spinner(w, "UpDown_Std")->setValue(h);
    spinner(w, "UpDown_Min")->setValue(m);
    spinner(w, "UpDown_Sek")->setValue(s);
    spinner(w, "UpDown_ms")->setValue(t);
}

// Sends just the release, without a press before it; for the right button that is enough to open
// the function menu.
void releaseOn(QPushButton *button, Qt::MouseButton mouse)
{
    // No button is given as still held, because the one released here was the last.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), mouse,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

// A click as the installer makes it: through the window, so the press also
// brings the context-menu event and disabled controls are hit as on screen.
void clickThroughWindow(QWidget &window, QWidget *target, Qt::MouseButton mouse)
{
    // The window must have been shown before, since a widget has no window handle until its native
    // window exists. The centre of the target is converted to window coordinates, and Qt then
    // finds the control at that point.
    QTest::mouseClick(window.windowHandle(), mouse, Qt::NoModifier,
                      target->mapTo(&window, target->rect().center()));
}

// The same straight to the control, for clicks on cells the open time
// entry may cover: the events a click brings, in their order.
void clickOnControl(QWidget *target, Qt::MouseButton mouse)
{
    QTest::mousePress(target, mouse);
    if (mouse == Qt::RightButton) {
        // A press sent straight to a widget does not make Qt add the context-menu event, so it is
        // sent by hand between press and release.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, target->rect().center(),
                               target->mapToGlobal(target->rect().center()));
        QApplication::sendEvent(target, &menu);
    }
    QTest::mouseRelease(target, mouse);
}

// Keyboard focus needs an active window; tests that type through the window handle or check the
// focus widget start here.
void showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Opens the function menu on a cell of the shown page and triggers the entry with the given object
// name. The entry must be enabled. If it asks a question, the answer has to be queued before this
// call.
void functionMenu(Timer_trepp &w, int cell, const char *entry)
{
    releaseOn(functionCell(w, cell), Qt::RightButton);
    QVERIFY(w.functionMenu()->isVisible());
    QAction *a = w.functionMenu()->findChild<QAction *>(QString::fromLatin1(entry));
    QVERIFY(a->isEnabled());
    a->trigger();
    // Triggering an action from code does not close its menu. Left open, it would make the
    // visibility check of the next call pass without the menu having been opened.
    w.functionMenu()->hide();
}

}  // namespace

class TestTimerTrepp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openingAndClosing();
    void pagesShowTimers();
    void timeEntry_data();
    void timeEntry();
    void olderTimeShownButKept();
    void zeroAndCancel();
    void rightButtonOnATime();
    void rightButtonOnATimeLeavesTheNameBoxFree();
    void longestNameWholeWhileTheInstallerIsAtIt_data();
    void longestNameWholeWhileTheInstallerIsAtIt();
    void greyedCellsDuringTimeEntry_data();
    void greyedCellsDuringTimeEntry();
    void functionOpensTheActionEditor();
    void deleteWholeTimer();
    void eventSearch();
    void clipboardAcrossPages();
    void deleteDisablesPaste();
    void screenshot();

private:
    // Created anew for each test function and each data row; the windows are locals of the tests
    // and work directly on this object.
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

// Qt runs this before each test function and each data row, so neither project data nor queued
// answers carry over.
void TestTimerTrepp::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
    // Starts from 0 so that a test can see the window set the mark.
    m_d->ProjectModified = 0;
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    // The registry is shared by the whole program, so entries of an earlier test are dropped
    // first. The action editor then gets a function that does nothing; a test that wants to look
    // at the hand-over registers its own.
    qov::ui::clearRegisteredWindows();
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [](QWidget *) {});
}

void TestTimerTrepp::cleanup()
{
    // An answer left in the queue means that a message the test expected never appeared.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
    // Registered functions may refer to locals of the test that has just ended, so they must not
    // stay callable.
    qov::ui::clearRegisteredWindows();
}

void TestTimerTrepp::openingAndClosing()
{
    Timer_trepp window(*m_d);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Timer-Manager"));
    // The divisions give 1045 by 632 pixels.
    QCOMPARE(window.size(), QSize(15675 / 15, 9480 / 15));
    // Opening the window is enough to mark the project as modified, without any edit.
    QCOMPARE(int(m_d->ProjectModified), 1);
    QVERIFY(!window.pasteEnabled());
    QVERIFY(!window.timeEntryOpen());
    QCOMPARE(child<QGroupBox>(window, QStringLiteral("Frame1"))->title(), QStringLiteral("Timer 00...15"));
    // Escape leaves the window open; the OK button then closes it without a message.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    child<QPushButton>(window, QStringLiteral("OK"))->click();
    QVERIFY(!window.isVisible());
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(int(m_d->ProjectModified), 1);
}

void TestTimerTrepp::pagesShowTimers()
{
    m_d->array_TimerText[63] = QStringLiteral("Letzter");
    // Entry 4 * 63 + 3 = 255 is the last time of the last timer, shown on page 3 as cell 255 - 192
    // = 63.
    m_d->array_TimerTimes[4 * 63 + 3] = QStringLiteral("00h00m10s.0");
    // Function 5 * 63 + 2 = 317 appears on page 3 as cell 317 - 240 = 77. It gets a value in two
    // matrices, so its button must show both letters, DU.
    m_d->array_matrix_Timer_Dimmer.at(5 * 63 + 2, 1, 0) = 1;
    m_d->array_matrix_Timer_MSA.at(5 * 63 + 2, 0) = 1;
    Timer_trepp window(*m_d);
    window.show();
    child<QTabBar>(window, QStringLiteral("TabStrip1"))->setCurrentIndex(3);
    QCOMPARE(window.timerPage(), 3);
    QCOMPARE(child<QGroupBox>(window, QStringLiteral("Frame1"))->title(), QStringLiteral("Timer 48...63"));
    QCOMPARE(child<QLabel>(window, QStringLiteral("Tnr_15"))->text(), QStringLiteral("T63"));
    auto *name = child<QLineEdit>(window, QStringLiteral("Txtbox_timerbez_15"));
    QCOMPARE(name->text(), QStringLiteral("Letzter"));
    // A timer with a function has its name in bold and its number on a coloured ground; timer 62
    // in the row above has no function and stays plain.
    QVERIFY(name->font().bold());
    QCOMPARE(child<QLabel>(window, QStringLiteral("Tnr_15"))->palette().color(QPalette::Window),
             QColor(255, 192, 192));
    QCOMPARE(timeCell(window, 63)->text(), QStringLiteral("00h00m10s.0"));
    QCOMPARE(functionCell(window, 77)->text(), QStringLiteral("DU"));
    QVERIFY(!child<QLineEdit>(window, QStringLiteral("Txtbox_timerbez_14"))->font().bold());
    // After the page change the focus rests on this button and not in a name box.
    QCOMPARE(window.focusWidget(), child<QPushButton>(window, QStringLiteral("Button_Dummy")));
    // A name is stored on every change.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Flur"));
    QCOMPARE(m_d->array_TimerText[63], QStringLiteral("Flur"));
}

// The values are hours, minutes, seconds and tenths. A time of zero is stored as an empty text,
// not as 00h00m00s.0.
void TestTimerTrepp::timeEntry_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("stored");
    QTest::newRow("largest") << QList<int>{23, 59, 59, 9} << "23h59m59s.9";
    QTest::newRow("one tenth") << QList<int>{0, 0, 0, 1} << "00h00m00s.1";
    QTest::newRow("all zero") << QList<int>{0, 0, 0, 0} << "";
}

void TestTimerTrepp::timeEntry()
{
    QFETCH(QList<int>, values);
    QFETCH(QString, stored);
    // Entry 64 + 6 belongs to page 1, cell 6: timer 17, its third time.
    m_d->array_TimerTimes[64 + 6] = QStringLiteral("00h05m00s.0");
    Timer_trepp window(*m_d);
    window.show();
    child<QTabBar>(window, QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    QTest::mousePress(timeCell(window, 6), Qt::LeftButton);
    QVERIFY(window.timeEntryOpen());
    // Cells and page tabs are locked while the entry is open, so the cell it writes to cannot
    // change underneath it.
    QVERIFY(!child<QGroupBox>(window, QStringLiteral("Frame1"))->isEnabled());
    QVERIFY(!child<QTabBar>(window, QStringLiteral("TabStrip1"))->isEnabled());
    // The spinners start from the stored time, here 5 minutes.
    QCOMPARE(spinner(window, "UpDown_Min")->value(), 5);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("TextBox_Min"))->text(), QStringLiteral("5"));
    setEntry(window, values[0], values[1], values[2], values[3]);
    child<QPushButton>(window, QStringLiteral("Command1"))->click();
    QVERIFY(!window.timeEntryOpen());
    QVERIFY(child<QGroupBox>(window, QStringLiteral("Frame1"))->isEnabled());
    QCOMPARE(timeCell(window, 6)->text(), stored);
    QCOMPARE(m_d->array_TimerTimes[64 + 6], stored);
}

void TestTimerTrepp::olderTimeShownButKept()
{
    // The first time lacks the leading zeros but can be read, so it is shown padded. The second
    // has no seconds and is shown just as it is stored.
    m_d->array_TimerTimes[9] = QStringLiteral("1h2m3s.0");
    m_d->array_TimerTimes[10] = QStringLiteral("1h2m");
    Timer_trepp window(*m_d);
    window.show();
    QCOMPARE(timeCell(window, 9)->text(), QStringLiteral("01h02m03s.0"));
    QCOMPARE(timeCell(window, 10)->text(), QStringLiteral("1h2m"));
    QTest::mousePress(timeCell(window, 9), Qt::LeftButton);
    QCOMPARE(spinner(window, "UpDown_Std")->value(), 1);
    QCOMPARE(spinner(window, "UpDown_Min")->value(), 2);
    QCOMPARE(spinner(window, "UpDown_Sek")->value(), 3);
    QCOMPARE(spinner(window, "UpDown_ms")->value(), 0);
    // Showing the time and opening the entry must not rewrite the stored text; accepting it does,
    // even with the spinners unchanged.
    QCOMPARE(m_d->array_TimerTimes[9], QStringLiteral("1h2m3s.0"));
    child<QPushButton>(window, QStringLiteral("Command1"))->click();
    QCOMPARE(m_d->array_TimerTimes[9], QStringLiteral("01h02m03s.0"));
    // An unreadable time opens with every spinner at 0.
    QTest::mousePress(timeCell(window, 10), Qt::LeftButton);
    QCOMPARE(spinner(window, "UpDown_Std")->value(), 0);
    QCOMPARE(spinner(window, "UpDown_Min")->value(), 0);
    // Command2 closes the entry without storing, so the unreadable text survives although the
    // spinners stood at 0.
    child<QPushButton>(window, QStringLiteral("Command2"))->click();
    QCOMPARE(m_d->array_TimerTimes[10], QStringLiteral("1h2m"));
}

void TestTimerTrepp::zeroAndCancel()
{
    m_d->array_TimerTimes[0] = QStringLiteral("00h01m30s.0");
    Timer_trepp window(*m_d);
    window.show();
    QTest::mousePress(timeCell(window, 0), Qt::LeftButton);
    // These values must be lost, because Command2 follows and not Command1.
    setEntry(window, 5, 5, 5, 5);
    child<QPushButton>(window, QStringLiteral("Command2"))->click();
    QCOMPARE(m_d->array_TimerTimes[0], QStringLiteral("00h01m30s.0"));
    QCOMPARE(timeCell(window, 0)->text(), QStringLiteral("00h01m30s.0"));
    QTest::mousePress(timeCell(window, 0), Qt::LeftButton);
    // Command3 sets the spinners to 0 and keeps the entry open. The stored time changes when
    // Command1 accepts it, and then becomes empty.
    child<QPushButton>(window, QStringLiteral("Command3"))->click();
    QVERIFY(window.timeEntryOpen());
    QCOMPARE(spinner(window, "UpDown_Sek")->value(), 0);
    QCOMPARE(spinner(window, "UpDown_Sek")->maximum(), 59);
    child<QPushButton>(window, QStringLiteral("Command1"))->click();
    QCOMPARE(m_d->array_TimerTimes[0], QString());
}

void TestTimerTrepp::rightButtonOnATime()
{
    Timer_trepp window(*m_d);
    window.show();
    // The message comes up during the press, so its answer has to be waiting already.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mousePress(timeCell(window, 3), Qt::RightButton);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Information"));
    QVERIFY(!window.timeEntryOpen());
}

// The time cell's own edit menu must not open behind the message and take
// the installer's next click.
void TestTimerTrepp::rightButtonOnATimeLeavesTheNameBoxFree()
{
    Timer_trepp window(*m_d);
    showActive(window);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // Through the window, so that the context-menu event arrives as well; the press alone would
    // not show whether the edit menu of the cell opens.
    clickThroughWindow(window, timeCell(window, 3), Qt::RightButton);
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY(!QApplication::activePopupWidget());
    auto *name = child<QLineEdit>(window, QStringLiteral("Txtbox_timerbez_1"));
    clickThroughWindow(window, name, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), name);
    // The keys go to the window and reach whichever control has the focus, so the name arrives
    // only if the click before really got to the name box.
    for (char c : {'F', 'l', 'u', 'r'})
        QTest::keyClick(window.windowHandle(), c);
    QCOMPARE(m_d->array_TimerText[1], QStringLiteral("Flur"));
    QVERIFY(!window.timeEntryOpen());
}

// The shared cases supply the columns clicked and edited that the test fetches.
void TestTimerTrepp::longestNameWholeWhileTheInstallerIsAtIt_data() { test::addLongestTextCases(); }

// A name at the longest a field holds shows its start in its row, sixteen
// of them at full length would hold the page; it is whole while the
// installer is at it, and only an edit changes what is stored.
void TestTimerTrepp::longestNameWholeWhileTheInstallerIsAtIt()
{
    QFETCH(bool, clicked);
    QFETCH(bool, edited);
    const QString stored = test::longestText(QStringLiteral("Treppe"), 't');
    const QString expected = test::longestTextAfterwards(stored);
    m_d->array_TimerText[1] = stored;
    Timer_trepp window(*m_d);
    showActive(window);
    auto *name = child<QLineEdit>(window, QStringLiteral("Txtbox_timerbez_1"));
    // Without the focus the box shows a shortened text, while the project data keeps the full
    // name.
    QVERIFY(test::showsStartOf(name->text(), QString(), stored));
    // With the focus, as the installer clicks and types.
    if (clicked) {
        clickThroughWindow(window, name, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY(name->text() == stored);
    }
    if (edited) {
        // Home and Delete take off the first character, a small edit that must not cost the rest
        // of the long name.
        QTest::keyClick(window.windowHandle(), Qt::Key_Home);
        QTest::keyClick(window.windowHandle(), Qt::Key_Delete);
    }
    // The focus leaves; another page and back.
    clickThroughWindow(window, child<QLineEdit>(window, QStringLiteral("Txtbox_timerbez_2")), Qt::LeftButton);
    QVERIFY(test::showsStartOf(name->text(), QString(), expected));
    auto *pages = child<QTabBar>(window, QStringLiteral("TabStrip1"));
    // Changing the page fills the same sixteen rows with other timers; coming back must show the
    // name from the project data again.
    pages->setCurrentIndex(1);
    pages->setCurrentIndex(0);
    QVERIFY(test::showsStartOf(name->text(), QString(), expected));
    QVERIFY(m_d->array_TimerText[1] == expected);
    clickThroughWindow(window, name, Qt::LeftButton);
    QVERIFY(name->text() == expected);
    // The box still has the focus here, so closing the window must leave the full name stored and
    // not a shortened one.
    child<QPushButton>(window, QStringLiteral("OK"))->click();
    QVERIFY(m_d->array_TimerText[1] == expected);
}

void TestTimerTrepp::greyedCellsDuringTimeEntry_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("opened");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<bool>("throughWindow");
    // The names of the 80 function cells and 64 time cells of a page.
    QStringList everyCell;
    for (int c = 0; c < kTimerRowsPerPage * kTimerSteps; ++c)
        everyCell << QStringLiteral("Tevent_%1").arg(c);
    for (int c = 0; c < kTimerRowsPerPage * kTimerTimesPerTimer; ++c)
        everyCell << QStringLiteral("Ttime_%1").arg(c);
    // Past the sixteen rows of times.
    QTest::newRow("end function of T13") << 0 << 0 << Qt::RightButton << QStringList{"Tevent_69"} << true;
    // In range, but another timer's time.
    QTest::newRow("function of T04") << 0 << 1 << Qt::LeftButton << QStringList{"Tevent_20"} << true;
    QTest::newRow("another time") << 0 << 1 << Qt::LeftButton << QStringList{"Ttime_33"} << true;
    for (int page = 0; page < 4; ++page) {
        // Gives cells 9, 22, 35 and 48 on pages 0 to 3, which lie in different rows and cover each
        // of the four time columns once.
        const int opened = 9 + 13 * page;
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QStringList clicked = everyCell;
            // The cell whose time is being entered is left out; the other 143 are clicked.
            clicked.removeAll(QStringLiteral("Ttime_%1").arg(opened));
            QTest::addRow("every cell, page %d, %s", page, button == Qt::LeftButton ? "left" : "right")
                << page << opened << button << clicked << false;
        }
    }
}

// While a time entry is open, clicks on the other cells must do nothing: no message, no menu, no
// move of the entry and no change of its target. Accepting at the end must change one time and
// nothing else.
void TestTimerTrepp::greyedCellsDuringTimeEntry()
{
    QFETCH(int, page);
    QFETCH(int, opened);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QStringList, clicked);
    QFETCH(bool, throughWindow);
    // Fills every third time, so that filled and empty cells alternate; entry 63, for example,
    // becomes 00h00m03s.0.
    for (int t = 0; t < 64 * 4; t += 3)
        m_d->array_TimerTimes[t] = QStringLiteral("00h00m%1s.0").arg(t % 60, 2, 10, QLatin1Char('0'));
    // Gives the last function of row 13 a value on the page under test; on page 0 that is function
    // 69.
    m_d->array_matrix_Timer_Switch.at(5 * (16 * page + 13) + 4, 0, 0) = 1;
    Timer_trepp window(*m_d);
    showActive(window);
    child<QTabBar>(window, QStringLiteral("TabStrip1"))->setCurrentIndex(page);
    const QStringList before(m_d->array_TimerTimes.begin(), m_d->array_TimerTimes.end());
    QStringList shownBefore;
    for (int c = 0; c < 16 * 5; ++c)
        shownBefore << functionCell(window, c)->text();
    // Counts openings, so a menu that came up and closed again between two clicks is noticed too.
    QSignalSpy menus(window.functionMenu(), &QMenu::aboutToShow);

    clickThroughWindow(window, timeCell(window, opened), Qt::LeftButton);
    QVERIFY(window.timeEntryOpen());
    // The place of the entry is kept to show that a click on a greyed cell does not move it to
    // that cell.
    const QPoint entryAt = child<QGroupBox>(window, QStringLiteral("Frame2"))->pos();
    for (const QString &name : clicked) {
        if (throughWindow)
            clickThroughWindow(window, child<QWidget>(window, name), button);
        else
            clickOnControl(child<QWidget>(window, name), button);
    }
    // Escape must not close the entry either.
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(menus.count(), 0);
    QVERIFY(window.timeEntryOpen());
    QCOMPARE(child<QGroupBox>(window, QStringLiteral("Frame2"))->pos(), entryAt);
    setEntry(window, 1, 2, 3, 4);
    clickThroughWindow(window, child<QPushButton>(window, QStringLiteral("Command1")), Qt::LeftButton);

    QVERIFY(!window.timeEntryOpen());
    QStringList expected = before;
    // The time goes to the cell the entry was opened for, on page 1 to entry 64 + 22 = 86.
    expected[64 * page + opened] = QStringLiteral("01h02m03s.4");
    QCOMPARE(QStringList(m_d->array_TimerTimes.begin(), m_d->array_TimerTimes.end()), expected);
    for (int c = 0; c < 16 * 4; ++c)
        QCOMPARE(timeCell(window, c)->text(), shownTimerTime(expected[64 * page + c]));
    for (int c = 0; c < 16 * 5; ++c)
        QCOMPARE(functionCell(window, c)->text(), shownBefore[c]);
}

void TestTimerTrepp::functionOpensTheActionEditor()
{
    QString kind;
    QString caption;
    int event = -1;
    bool disabledMeanwhile = false;
    // The registered function needs the window, which is built only later, so it reaches it
    // through this pointer.
    Timer_trepp *shown = nullptr;
    // Runs during the click in place of the action editor and keeps the values handed over at that
    // moment.
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [&](QWidget *) {
        kind = m_d->EventSourceKind;
        caption = m_d->ActionEditorCaption;
        event = m_d->CurrentTimerEvent;
        // The clicked cell is locked for as long as the editor is open and is free again
        // afterwards.
        disabledMeanwhile = !functionCell(*shown, 17)->isEnabled();
        // Stores a function as the editor would. Back in the window, the cell must show F and the
        // name of its timer must turn bold without a page change.
        m_d->array_matrix_Timer_Template.at(event, 4) = 1;
    });
    m_d->array_TimerText[3] = QStringLiteral("Treppe");
    Timer_trepp window(*m_d);
    shown = &window;
    window.show();
    // Cell 17 on page 0 is 5 * 3 + 2, so the caption must name timer 3.
    functionCell(window, 17)->click();
    QCOMPARE(kind, QStringLiteral("timer"));
    QCOMPARE(event, 17);
    QCOMPARE(caption, QStringLiteral("Timer 3: Treppe"));
    QVERIFY(disabledMeanwhile);
    QVERIFY(functionCell(window, 17)->isEnabled());
    QCOMPARE(functionCell(window, 17)->text(), QStringLiteral("F"));
    QVERIFY(child<QLineEdit>(window, QStringLiteral("Txtbox_timerbez_3"))->font().bold());
    QVERIFY(child<QLabel>(window, QStringLiteral("Label2"))->isVisible());
}

void TestTimerTrepp::deleteWholeTimer()
{
    m_d->array_TimerText[37] = QStringLiteral("Garten");
    // Timer 37 is row 5 of page 2. Its time 4 * 37 + 2 = 150 is shown in cell 22, its function 5 *
    // 37 + 2 = 187 in cell 27.
    m_d->array_TimerTimes[150] = QStringLiteral("00h10m00s.0");
    m_d->array_matrix_Timer_Switch.at(187, 5, 0) = 1;
    // The next timer shows that the deletion stops at its own row.
    m_d->array_TimerText[38] = QStringLiteral("bleibt");
    Timer_trepp window(*m_d);
    window.show();
    child<QTabBar>(window, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    // The question is first cancelled and then accepted. Each round opens the row menu through its
    // button, and the answer is queued before the action that asks.
    for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Yes}) {
        m_prompts->queueAnswer(answer);
        child<QPushButton>(window, QStringLiteral("Command5_5"))->click();
        window.rowMenu()->findChild<QAction *>(QStringLiteral("mnuZeileLoeschen"))->trigger();
        window.rowMenu()->hide();
    }
    const platform::MessageRequest &asked = m_prompts->shown().last();
    QCOMPARE(asked.text, QStringLiteral("Ganze Zeile löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"));
    QCOMPARE(asked.title, QStringLiteral("Löschen"));
    QCOMPARE(asked.defaultButton, 3);
    QCOMPARE(m_d->array_TimerText[37], QString());
    QCOMPARE(m_d->array_TimerTimes[150], QString());
    QCOMPARE(int(m_d->array_matrix_Timer_Switch.at(187, 5, 0)), 0);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("Txtbox_timerbez_5"))->text(), QString());
    QCOMPARE(timeCell(window, 22)->text(), QString());
    QCOMPARE(functionCell(window, 27)->text(), QString());
    QCOMPARE(m_d->array_TimerText[38], QStringLiteral("bleibt"));
}

void TestTimerTrepp::eventSearch()
{
    {
        // No event search is registered at this point, so the entry is greyed and its tool tip
        // gives the reason. The window is gone before the registration below.
        Timer_trepp window(*m_d);
        auto *search = window.rowMenu()->findChild<QAction *>(QStringLiteral("mnuEreignissuche"));
        QVERIFY(!search->isEnabled());
        QCOMPARE(search->toolTip(), qov::ui::notAvailableToolTip(QStringLiteral("Ereignissuche")));
    }
    int kind = -1;
    int item = -1;
    // The event search takes its preselection from the run's model.
    qov::ui::registerWindow(QStringLiteral("Backref"), [&](QWidget *) {
        kind = projectData().BackrefPreselectKind;
        item = projectData().BackrefPreselectItem;
    });
    Timer_trepp window(*m_d);
    window.show();
    // Row 7 on page 0 is timer 7, the item the search must find preselected.
    child<QPushButton>(window, QStringLiteral("Command5_7"))->click();
    window.rowMenu()->findChild<QAction *>(QStringLiteral("mnuEreignissuche"))->trigger();
    window.rowMenu()->hide();
    QCOMPARE(kind, 3);
    QCOMPARE(item, 7);
}

void TestTimerTrepp::clipboardAcrossPages()
{
    m_d->array_matrix_Timer_Dimmer.at(2, 7, 1) = 40;
    // 260 does not fit into one byte, so the volume must be carried over in full width.
    m_d->array_volume_Timer_Upnp.at(2, 3) = 260;
    // The target already holds a switch function; pasting must replace it, not add to it.
    m_d->array_matrix_Timer_Switch.at(5 * 60 + 1, 0, 0) = 1;
    Timer_trepp window(*m_d);
    window.show();
    functionMenu(window, 2, "mnuKopieren");
    QVERIFY(window.pasteEnabled());
    // The selected cell is counted across the pages: 2 here, and 240 + 61 = 301 after the paste on
    // page 3.
    QCOMPARE(window.selectedCell(), 2);
    child<QTabBar>(window, QStringLiteral("TabStrip1"))->setCurrentIndex(3);
    functionMenu(window, 5 * 12 + 1, "mnuEinfuegen");
    QCOMPARE(window.selectedCell(), 5 * 60 + 1);
    QCOMPARE(functionCell(window, 61)->text(), QStringLiteral("D"));
    QCOMPARE(int(m_d->array_volume_Timer_Upnp.at(301, 3)), 260);
    QCOMPARE(int(m_d->array_matrix_Timer_Switch.at(301, 0, 0)), 0);
    // An empty function copied and pasted clears the target.
    functionMenu(window, 0, "mnuKopieren");
    functionMenu(window, 61, "mnuEinfuegen");
    QCOMPARE(functionCell(window, 61)->text(), QString());
    QCOMPARE(int(m_d->array_volume_Timer_Upnp.at(301, 3)), 0);
    // Cut: the source is empty, its row no longer marked.
    child<QTabBar>(window, QStringLiteral("TabStrip1"))->setCurrentIndex(0);
    functionMenu(window, 2, "mnuAusschneiden");
    QCOMPARE(functionCell(window, 2)->text(), QString());
    QVERIFY(!child<QLineEdit>(window, QStringLiteral("Txtbox_timerbez_0"))->font().bold());
    QCOMPARE(int(m_d->array_volume_Timer_Upnp.at(2, 3)), 0);
}

void TestTimerTrepp::deleteDisablesPaste()
{
    // Function 10 is the first step of timer 2.
    m_d->array_matrix_Timer_Upnp.at(10, 1) = 4;
    {
        Timer_trepp window(*m_d);
        window.show();
        functionMenu(window, 10, "mnuKopieren");
        // Answering No keeps the function and also leaves pasting possible.
        m_prompts->queueAnswer(MsgAnswer::No);
        functionMenu(window, 10, "mnuLoeschen");
        QCOMPARE(m_prompts->shown().last().text,
                 QStringLiteral("Alle Funktionen löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"));
        QCOMPARE(functionCell(window, 10)->text(), QStringLiteral("A"));
        QVERIFY(window.pasteEnabled());
        // A confirmed deletion also disables pasting, although the copy was made before it. The
        // next copy enables it again, even from the empty cell 11.
        m_prompts->queueAnswer(MsgAnswer::Yes);
        functionMenu(window, 10, "mnuLoeschen");
        QCOMPARE(functionCell(window, 10)->text(), QString());
        QVERIFY(!window.pasteEnabled());
        functionMenu(window, 11, "mnuKopieren");
        QVERIFY(window.pasteEnabled());
    }
    // A new window starts without anything to paste, although the one before had copied a
    // function.
    Timer_trepp window(*m_d);
    QVERIFY(!window.pasteEnabled());
    QVERIFY(!window.functionMenu()->findChild<QAction *>(QStringLiteral("mnuEinfuegen"))->isEnabled());
}

void TestTimerTrepp::screenshot()
{
    // Runs only when the variable names a directory for the picture; otherwise the test is
    // skipped.
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("QOV_SCREENSHOT_DIR not set");
    m_d->array_TimerText[0] = QStringLiteral("Treppenhaus");
    m_d->array_TimerTimes[0] = QStringLiteral("00h03m00s.0");
    m_d->array_TimerTimes[1] = QStringLiteral("00h00m30s.0");
    m_d->array_matrix_Timer_Switch.at(0, 4, 0) = 1;
    m_d->array_matrix_Timer_Dimmer.at(1, 2, 0) = 30;
    m_d->array_matrix_Timer_Switch.at(2, 4, 0) = 2;
    m_d->array_TimerText[2] = QStringLiteral("Anwesenheit");
    m_d->array_matrix_Timer_MSA.at(10, 1) = 1;
    // A time without leading zeros, so the picture shows the padded form.
    m_d->array_TimerTimes[8] = QStringLiteral("1h2m3s.0");
    Timer_trepp window(*m_d);
    window.show();
    // Cell 9 is the second time of timer 2. The entry stays open, so that it appears in the
    // picture together with the page.
    QTest::mousePress(timeCell(window, 9), Qt::LeftButton);
    setEntry(window, 0, 45, 0, 0);
    QVERIFY(window.grab().save(dir + QStringLiteral("/timer_trepp.png")));
}

// Unlike the tests that need no application object, this one works with widgets, so the main
// function must create a QApplication.
QTEST_MAIN(TestTimerTrepp)
#include "tst_timer_trepp.moc"
