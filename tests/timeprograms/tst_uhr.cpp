// The clock window offscreen: opening and closing with and without the
// sequencer question, the pages, the summaries, the ways to the action
// editor and the switching-time dialog (registered stubs read the
// hand-over values), the sort and both clipboards across openings.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "support/controls.h"
#include "support/longtext.h"
#include "support/scriptedprompts.h"
#include "timeprograms/clockclipboard.h"
#include "timeprograms/ui/setup_uhr_2.h"
#include "timeprograms/ui/uhr.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using namespace qov::timeprograms;
using namespace qov::timeprograms::ui;
using platform::MsgAnswer;
using test::child;

namespace {

// Drives a real Uhr window through its child controls and compares what they show with the
// ProjectData behind it. An entry's number is 128 * bank + 16 * day + row: S1 and S2 use days 0 to
// 6 of banks 0 and 1, S3 and S4 use day 7 of the same banks, so S3 starts at 112 and S4 at 240.
// Typed descriptions and clock names reach the project only when the close command runs, whereas
// the action matrices change in it at once. Answers to questions are queued before the step that
// asks them.
QString n(int row) { return QString::number(row); }
QLineEdit *text(const Uhr &w, int row) { return child<QLineEdit>(w, QStringLiteral("Schaltzweck_txt_") + n(row)); }
QLineEdit *time(const Uhr &w, int row) { return child<QLineEdit>(w, QStringLiteral("Schaltzeit_txt_") + n(row)); }
QPushButton *funktion(const Uhr &w, int row) { return child<QPushButton>(w, QStringLiteral("Funktion_") + n(row)); }
QCheckBox *box(const Uhr &w, int row) { return child<QCheckBox>(w, QStringLiteral("Check1_") + n(row)); }
QLabel *label(const Uhr &w, int row) { return child<QLabel>(w, QStringLiteral("Label1_") + n(row)); }

// Runs an entry of the row menu of a row, as the installer does.
void rowMenu(Uhr &w, int row, const char *entry)
{
    // The click makes this row the target of the entry triggered below, and it returns while the
    // menu is open.
    child<QPushButton>(w, QStringLiteral("Command40_") + n(row))->click();
    QAction *a = w.rowMenu()->findChild<QAction *>(QString::fromLatin1(entry));
    // A failed QVERIFY leaves only this helper; the calling test is marked as failed but runs on.
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
    // trigger() runs the action without closing the menu as a mouse click would, so it is hidden
    // by hand.
    w.rowMenu()->hide();
}

// Reads the entry as the last command left it, without opening the menu first. The entry must be
// the object name of an existing action, as the result of findChild is used directly.
bool rowEntryEnabled(const Uhr &w, const char *entry)
{
    return w.rowMenu()->findChild<QAction *>(QString::fromLatin1(entry))->isEnabled();
}

// A release of a mouse button over a row's function button.
void releaseOn(QPushButton *button, Qt::MouseButton mouse)
{
    // Only a release is sent, without a press before it, so the button emits no click and the
    // action editor is not opened by it. The buttons argument is NoButton because it names those
    // still held after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), mouse,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

// Takes the way of the installer: the right release selects the row and opens the menu, and the
// entry then works on that row.
void functionMenu(Uhr &w, int row, const char *entry)
{
    releaseOn(funktion(w, row), Qt::RightButton);
    QVERIFY(w.functionMenu()->isVisible());
    w.functionMenu()->findChild<QAction *>(QString::fromLatin1(entry))->trigger();
    w.functionMenu()->hide();
}

}  // namespace

class TestUhr : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openingAndClosingAtOnceAsksNothing();
    void changedDescriptionAsksAtClosing();
    void longerTextThanTheRowShowsStaysUntilEdited_data();
    void longerTextThanTheRowShowsStaysUntilEdited();
    void yesAtClosingOpensTheSequencer();
    void escapeAndWindowCloseRunTheCloseButton();
    void pagesAndDayTabs();
    void clockNameReachesTheTableAtClosing();
    void longestClockNameWholeInItsField_data();
    void longestClockNameWholeInItsField();
    void summariesMarkRows();
    void functionButtonOpensTheActionEditor();
    void zeitHandsTheTimeBack();
    void commandsWithoutTheirWindow();
    void sortMovesRowsWithTheirData();
    void dayCopyThenRowPaste();
    void declinedDayCutOffersDayPaste();
    void uncheckedRowPastedIntoTickedRow();
    void noPasteAfterReopeningButClipboardKept();
    void functionMenuMovesActions();
    void functionDeleteAsks();
    void pictureButtonOpensThePhotos();
    void screenshot();

private:
    // The windows work on this object by reference. They are locals of the tests and therefore
    // gone before init() replaces it.
    std::unique_ptr<ProjectData> m_d;
    // Stands in for the message boxes: it hands out the queued answers and records what was asked.
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

void TestUhr::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
    // Starts at 0 so that a test can see the window itself set the flag.
    m_d->ProjectModified = 0;
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    qov::ui::clearRegisteredWindows();
    // Empty openers are enough to make the commands available; without a registration their
    // buttons are disabled.
    qov::ui::registerWindow(QStringLiteral("Uhr_Astro"), [](QWidget *) {});
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [](QWidget *) {});
    // The clipboards live outside the window and outlast both it and the project, so they have to
    // be emptied between tests.
    clockClipboards() = ClockClipboards{};
}

void TestUhr::cleanup()
{
    // An answer left over means that a question the test expected was never asked.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
    // Some openers capture locals of their test by reference, so they must not stay registered
    // once that test has returned.
    qov::ui::clearRegisteredWindows();
}

void TestUhr::openingAndClosingAtOnceAsksNothing()
{
    m_d->array_ClockEntryText[3] = QStringLiteral("Weck-Szene");
    m_d->array_ClockEntryEnabled[4] = QStringLiteral("0");
    Uhr window(*m_d);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Schaltuhren"));
    // Opening the window is enough to mark the project as modified; init() had set the flag to 0.
    QCOMPARE(int(m_d->ProjectModified), 1);
    QCOMPARE(text(window, 3)->text(), QStringLiteral("Weck-Szene"));
    QVERIFY(!text(window, 4)->isEnabled());
    QVERIFY(!funktion(window, 4)->isEnabled());
    // The menu button stays usable on a row that is switched off, so such a row can still be
    // copied, cut or pasted over.
    QVERIFY(child<QPushButton>(window, QStringLiteral("Command40_4"))->isEnabled());
    QCOMPARE(label(window, 15)->text(), QStringLiteral("U15"));
    QCOMPARE(window.currentRow(), 0);
    // Row 0 is current from the start, yet Label2 stays hidden; it is seen once a row's function
    // button has been used.
    QVERIFY(!child<QLabel>(window, QStringLiteral("Label2"))->isVisible());
    child<QPushButton>(window, QStringLiteral("Schliessen_button"))->click();
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // Closing writes the shown rows back, and here that must leave the texts and flags as they
    // were.
    QCOMPARE(m_d->array_ClockEntryText[3], QStringLiteral("Weck-Szene"));
    QCOMPARE(m_d->array_ClockEntryEnabled[4], QStringLiteral("0"));
    QCOMPARE(m_d->array_ClockEntryEnabled[5], QStringLiteral("1"));
    QCOMPARE(int(m_d->ProjectModified), 1);
}

void TestUhr::longerTextThanTheRowShowsStaysUntilEdited_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typed");  // empty: only browsed
    QTest::newRow("browsed") << 80 << QString();
    // Exactly 50 characters fill the row with nothing cut off, the border case between whole and
    // shortened texts.
    QTest::newRow("as long as the row") << 50 << QString();
    QTest::newRow("edited") << 80 << "Aussenlicht";
}

// A row shows 50 characters; a longer text from the file is the installer's
// until the installer edits it, however the window is browsed meanwhile.
void TestUhr::longerTextThanTheRowShowsStaysUntilEdited()
{
    QFETCH(int, length);
    QFETCH(QString, typed);
    QString stored;
    // Adds one digit per round, 0 to 9 over and over, until the text has exactly the wanted
    // length.
    for (int i = 0; stored.size() < length; ++i)
        stored += QString::number(i % 10);
    m_d->array_ClockEntryText[3] = stored;
    // 128 + 48 + 1 = 177 is row 1 of the S2 Thursday, which the tab changes below pass through.
    m_d->array_ClockEntryText[128 + 16 * 3 + 1] = stored;
    Uhr window(*m_d);
    window.show();
    QCOMPARE(text(window, 3)->text(), stored.left(50));
    auto *clocks = child<QTabBar>(window, QStringLiteral("TabStrip1"));
    auto *days = child<QTabBar>(window, QStringLiteral("TabStrip2"));
    // The route leaves S1 Monday, shows the S2 Thursday and comes back, so both long texts are
    // loaded into a row and left again. Taking the shown 50 characters back as an edit would cut
    // the stored 80.
    clocks->setCurrentIndex(1);
    days->setCurrentIndex(3);
    days->setCurrentIndex(0);
    clocks->setCurrentIndex(0);
    if (!typed.isEmpty()) {
        // The typed text replaces all that is shown. The 30 characters the row did not show must
        // go as well, so the project ends up with the typed word alone.
        text(window, 3)->selectAll();
        QTest::keyClicks(text(window, 3), typed);
    }
    m_prompts->queueAnswer(MsgAnswer::No);  // the sequencer question that browsing raises
    child<QPushButton>(window, QStringLiteral("Schliessen_button"))->click();
    QCOMPARE(m_d->array_ClockEntryText[3], typed.isEmpty() ? stored : typed);
    // This entry was only browsed in all three cases, so it keeps its full length even when row 3
    // was edited.
    QCOMPARE(m_d->array_ClockEntryText[128 + 16 * 3 + 1], stored);
}

void TestUhr::changedDescriptionAsksAtClosing()
{
    Uhr window(*m_d);
    window.show();
    QTest::keyClicks(text(window, 2), QStringLiteral("Aussenlicht"));
    // Typing into a description withdraws the sequencer check, and that is what makes the close
    // ask.
    QVERIFY(!window.sequencerChecked());
    m_prompts->queueAnswer(MsgAnswer::Cancel);
    child<QPushButton>(window, QStringLiteral("Schliessen_button"))->click();
    const platform::MessageRequest &asked = m_prompts->shown().last();
    QCOMPARE(asked.text, QStringLiteral("Schaltuhr-Sequenzer vor dem Schliessen anpassen?"));
    QCOMPARE(asked.title, QStringLiteral("Schaltuhr-Sequenzer"));
    QCOMPARE(asked.icon, platform::MsgIcon::Question);
    QCOMPARE(asked.buttons, platform::MsgButtons::YesNoCancel);
    // The third of Yes, No and Cancel: by default the window stays open.
    QCOMPARE(asked.defaultButton, 3);
    QVERIFY(window.isVisible());
    // The description is written before the question is asked, so it is in the project even though
    // Cancel kept the window open.
    QCOMPARE(m_d->array_ClockEntryText[2], QStringLiteral("Aussenlicht"));
    m_prompts->queueAnswer(MsgAnswer::No);
    child<QPushButton>(window, QStringLiteral("Schliessen_button"))->click();
    // Cancel does not count as a check of the sequencer, so the second close asks again.
    QCOMPARE(m_prompts->shown().size(), 2);
    QVERIFY(!window.isVisible());
}

void TestUhr::yesAtClosingOpensTheSequencer()
{
    Uhr window(*m_d);
    window.show();
    rowMenu(window, 0, "mnuCopy");  // a copy alone makes the close ask
    m_prompts->queueAnswer(MsgAnswer::Yes);
    bool sequencerShown = false;
    // Queued before the click, because the click does not return while the sequencer is open. The
    // timer fires inside the event loop of that modal window, where the lambda finds it and closes
    // it.
    QTimer::singleShot(0, [&] {
        auto *sequencer = qobject_cast<Setup_Uhr_2 *>(QApplication::activeModalWidget());
        sequencerShown = sequencer != nullptr;
        // Without this the modal loop would go on and the click below would never return.
        if (sequencer)
            sequencer->abbrechen_button_Click();
    });
    child<QPushButton>(window, QStringLiteral("Schliessen_button"))->click();
    QVERIFY(sequencerShown);
    // Yes leads back to the clock window instead of closing it, even when the sequencer was
    // cancelled. The visit counts as the check, so the next close asks nothing and the number of
    // questions stays at 1.
    QVERIFY(window.isVisible());
    QVERIFY(window.sequencerChecked());
    child<QPushButton>(window, QStringLiteral("Schliessen_button"))->click();
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY(!window.isVisible());
}

void TestUhr::escapeAndWindowCloseRunTheCloseButton()
{
    Uhr window(*m_d);
    window.show();
    QTest::keyClicks(text(window, 0), QStringLiteral("x"));
    m_prompts->queueAnswer(MsgAnswer::Cancel);
    // Left to itself, QDialog would answer Escape by rejecting the dialog without a question. Here
    // it has to take the way of the close button, and Cancel must keep the window open.
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY(window.isVisible());
    m_prompts->queueAnswer(MsgAnswer::No);
    // Closing the window from its frame takes the same way; the stored text below shows that the
    // rows were written.
    window.close();
    QCOMPARE(m_prompts->shown().size(), 2);
    QVERIFY(!window.isVisible());
    QCOMPARE(m_d->array_ClockEntryText[0], QStringLiteral("x"));
}

void TestUhr::pagesAndDayTabs()
{
    m_d->array_ClockEntryText[112 + 5] = QStringLiteral("S3 Zeile 5");
    m_d->array_ClockEntryText[240] = QStringLiteral("S4 Zeile 0");
    m_d->array_ClockEntryText[128 + 16 * 3 + 1] = QStringLiteral("S2 Donnerstag");
    Uhr window(*m_d);
    window.show();
    auto *clocks = child<QTabBar>(window, QStringLiteral("TabStrip1"));
    auto *days = child<QTabBar>(window, QStringLiteral("TabStrip2"));
    QCOMPARE(clocks->tabText(2), QStringLiteral("S3: Tagesschaltuhr"));
    QCOMPARE(days->tabText(6), QStringLiteral("Sonntag"));
    // Day 3 counts from Monday as 0, so it is Thursday.
    days->setCurrentIndex(3);
    QTest::keyClicks(text(window, 7), QStringLiteral("S1 Donnerstag"));
    clocks->setCurrentIndex(2);
    // The daily clocks have no weekdays. S3 is shown as bank 0, day 7, which gives 7 * 16 = 112 as
    // its first entry.
    QVERIFY(!days->isVisible());
    QCOMPARE(window.shownBank(), 0);
    QCOMPARE(window.shownDay(), 7);
    QCOMPARE(text(window, 5)->text(), QStringLiteral("S3 Zeile 5"));
    clocks->setCurrentIndex(3);
    QCOMPARE(text(window, 0)->text(), QStringLiteral("S4 Zeile 0"));
    clocks->setCurrentIndex(1);
    QVERIFY(days->isVisible());
    // The weekday chosen before the visit to the daily clocks is kept: back on a weekly clock, day
    // 3 is shown again, not day 7.
    QCOMPARE(window.shownDay(), 3);
    QCOMPARE(text(window, 1)->text(), QStringLiteral("S2 Donnerstag"));
    clocks->setCurrentIndex(0);
    // The text typed earlier has survived three changes of clock, held by the window alone.
    QCOMPARE(text(window, 7)->text(), QStringLiteral("S1 Donnerstag"));
    QVERIFY(!child<QLabel>(window, QStringLiteral("Label2"))->isVisible());
    // Not in the project until the window closes.
    QCOMPARE(m_d->array_ClockEntryText[16 * 3 + 7], QString());
    m_prompts->queueAnswer(MsgAnswer::No);
    child<QPushButton>(window, QStringLiteral("Schliessen_button"))->click();
    // 16 * 3 + 7 = 55 is row 7 of the S1 Thursday.
    QCOMPARE(m_d->array_ClockEntryText[16 * 3 + 7], QStringLiteral("S1 Donnerstag"));
}

void TestUhr::clockNameReachesTheTableAtClosing()
{
    Uhr window(*m_d);
    window.show();
    auto *clocks = child<QTabBar>(window, QStringLiteral("TabStrip1"));
    auto *name = child<QLineEdit>(window, QStringLiteral("Uhrname"));
    QCOMPARE(name->text(), QStringLiteral("Zweck..."));
    QVERIFY(name->font().bold());
    clocks->setCurrentIndex(1);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Ferien"));
    clocks->setCurrentIndex(0);
    // The field follows the clock tab, so the edit must belong to clock 1 only and not leak into
    // the name of clock 0.
    QCOMPARE(name->text(), QStringLiteral("Zweck..."));
    clocks->setCurrentIndex(1);
    QCOMPARE(name->text(), QStringLiteral("Ferien"));
    // The window keeps the edited name to itself until it closes; the project still has the old
    // one.
    QCOMPARE(m_d->array_ClockName[1], QStringLiteral("Zweck..."));
    m_prompts->queueAnswer(MsgAnswer::No);
    window.Schliessen_Click();
    QCOMPARE(m_d->array_ClockName[1], QStringLiteral("Ferien"));
}

void TestUhr::longestClockNameWholeInItsField_data() { test::addLongestTextCases(); }

// A clock's name at the longest a field holds is whole in its field once
// the installer is at it; only an edit changes what is stored.
void TestUhr::longestClockNameWholeInItsField()
{
    const QString stored = test::longestText(QStringLiteral("Uhr"), 'u');
    const QString expected = test::longestTextAfterwards(stored);
    m_d->array_ClockName[0] = stored;
    Uhr window(*m_d);
    window.show();
    auto *name = child<QLineEdit>(window, QStringLiteral("Uhrname"));
    test::workOnLongestText(name, stored);
    auto *clocks = child<QTabBar>(window, QStringLiteral("TabStrip1"));
    clocks->setCurrentIndex(1);
    // Going to another clock and back loads the field anew, so the name has to survive that as
    // well as the work on the field itself.
    clocks->setCurrentIndex(0);
    QTest::mouseClick(name, Qt::LeftButton);
    // When this fails, QVERIFY prints the expression and not two very long texts.
    QVERIFY(name->text() == expected);
    m_prompts->queueAnswer(MsgAnswer::No);
    window.Schliessen_Click();
    QVERIFY(m_d->array_ClockName[0] == expected);
}

void TestUhr::summariesMarkRows()
{
    // Entry 1 has a switch in plane 0 and an audio cell, giving O and A. Entry 2 has only a switch
    // cell in plane 1, which gives no letter and so leaves its row unmarked.
    m_d->array_matrix_Schaltuhren_Switch.at(1, 8, 0) = 1;
    m_d->array_matrix_Schaltuhren_Upnp.at(1, 3) = 2;
    m_d->array_matrix_Schaltuhren_Switch.at(2, 8, 1) = 1;
    Uhr window(*m_d);
    window.show();
    QCOMPARE(funktion(window, 1)->text(), QStringLiteral("OA"));
    QVERIFY(text(window, 1)->font().bold());
    QVERIFY(time(window, 1)->font().bold());
    QVERIFY(label(window, 1)->font().bold());
    // This background goes with the bold type as the mark of a row that has actions.
    QCOMPARE(label(window, 1)->palette().color(QPalette::Window), QColor(255, 192, 192));
    QCOMPARE(funktion(window, 2)->text(), QString());
    QVERIFY(!text(window, 2)->font().bold());
    QVERIFY(label(window, 2)->palette().color(QPalette::Window) != QColor(255, 192, 192));
}

void TestUhr::functionButtonOpensTheActionEditor()
{
    QString kind;
    QString caption;
    int entry = -1;
    // Replaces the empty opener from init(). It notes what the window handed over and then plays
    // the editor by setting a dimmer cell of the entry.
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [&](QWidget *) {
        kind = m_d->EventSourceKind;
        caption = m_d->ActionEditorCaption;
        entry = m_d->CurrentClockEntry;
        m_d->array_matrix_Schaltuhren_Dimmer.at(entry, 4, 0) = 50;
    });
    // 128 + 16 + 6 = 150 is row 6 of the S2 Tuesday.
    m_d->array_ClockEntryText[128 + 16 + 6] = QStringLiteral("Rasen");
    m_d->array_ClockEntryTime[128 + 16 + 6] = QStringLiteral("Untergang");
    Uhr window(*m_d);
    window.show();
    // Pages with the same descriptions leave the close without question;
    // one whose descriptions differ does not.
    child<QTabBar>(window, QStringLiteral("TabStrip2"))->setCurrentIndex(1);
    // S1 Monday and Tuesday both have no descriptions, so no row differs.
    QVERIFY(window.sequencerChecked());
    child<QTabBar>(window, QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    // Row 6 goes from empty to Rasen here, which is difference enough to withdraw the check.
    QVERIFY(!window.sequencerChecked());
    funktion(window, 6)->click();
    QCOMPARE(kind, QStringLiteral("uhr"));
    QCOMPARE(entry, 128 + 16 + 6);
    QCOMPARE(caption, QStringLiteral("Rasen - Untergang"));
    // The letter comes from the cell the opener has just set, so the window must build the row's
    // summary again after the editor returns.
    QCOMPARE(funktion(window, 6)->text(), QStringLiteral("D"));
    QVERIFY(funktion(window, 6)->isEnabled());
    QCOMPARE(window.currentRow(), 6);
    QVERIFY(child<QLabel>(window, QStringLiteral("Label2"))->isVisible());
}

void TestUhr::zeitHandsTheTimeBack()
{
    QString handedIn;
    QString description;
    int entry = -1;
    // ClockTimeText carries the time both ways: the window puts the entry's time in before
    // opening, and reads it again afterwards to fill the row.
    qov::ui::registerWindow(QStringLiteral("Uhr_Astro"), [&](QWidget *) {
        handedIn = m_d->ClockTimeText;
        description = m_d->ActionEditorCaption;
        entry = m_d->CurrentClockEntry;
        m_d->ClockTimeText = QStringLiteral("Aufgang + Zufall");
    });
    // 112 + 3 = 115 is row 3 of S3.
    m_d->array_ClockEntryText[115] = QStringLiteral("Storen");
    m_d->array_ClockEntryTime[115] = QStringLiteral("07.00.00");
    Uhr window(*m_d);
    window.show();
    child<QTabBar>(window, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    child<QPushButton>(window, QStringLiteral("Zeitsetz_3"))->click();
    QCOMPARE(entry, 115);
    QCOMPARE(handedIn, QStringLiteral("07.00.00"));
    QCOMPARE(description, QStringLiteral("Storen"));
    QCOMPARE(time(window, 3)->text(), QStringLiteral("Aufgang + Zufall"));
    QVERIFY(!window.sequencerChecked());
}

void TestUhr::commandsWithoutTheirWindow()
{
    // Must come before the window is built, since it is the window that disables buttons whose
    // target is not registered.
    qov::ui::clearRegisteredWindows();
    Uhr window(*m_d);
    window.show();
    auto *zeit = child<QPushButton>(window, QStringLiteral("Zeitsetz_0"));
    QVERIFY(!zeit->isEnabled());
    QCOMPARE(zeit->toolTip(), qov::ui::notAvailableToolTip(QStringLiteral("Eingabe der Schaltzeit")));
    QVERIFY(!funktion(window, 0)->isEnabled());
    QVERIFY(!child<QPushButton>(window, QStringLiteral("Foto_button"))->isEnabled());
    // The box still switches the row; the missing windows stay disabled.
    box(window, 0)->click();
    // The first click switches the row off, this one on again. Enabling the row must not enable
    // its time button along with it.
    box(window, 0)->click();
    QVERIFY(text(window, 0)->isEnabled());
    QVERIFY(!zeit->isEnabled());
}

void TestUhr::sortMovesRowsWithTheirData()
{
    const QStringList times = {"12.00.00", "", "06.30.00", "Aufgang"};
    for (int r = 0; r < 4; ++r) {
        m_d->array_ClockEntryText[r] = QStringLiteral("Zeile ") + n(r);
        m_d->array_ClockEntryTime[r] = times[r];
        // Row r gets its cell in column r, so the column tells after the sort which row the data
        // came from.
        m_d->array_matrix_Schaltuhren_Timer.at(r, r) = std::int16_t(1);
        m_d->array_ClockEntryEarliest[r] = times[r];
    }
    m_d->array_ClockEntryEnabled[1] = QStringLiteral("0");
    Uhr window(*m_d);
    window.show();
    rowMenu(window, 0, "mnuSort");
    // Clock times come first in rising order, then Aufgang, then the row without a time. That last
    // one still stands ahead of the untouched rows 4 to 15.
    const QStringList order = {"Zeile 2", "Zeile 0", "Zeile 3", "Zeile 1"};
    for (int r = 0; r < 4; ++r) {
        // The digit at the end of the text is the row's old place: Zeile 2 now stands in row 0, so
        // its time and its cell are looked up under 2.
        const int from = order[r].right(1).toInt();
        QCOMPARE(text(window, r)->text(), order[r]);
        QCOMPARE(time(window, r)->text(), times[from]);
        QCOMPARE(int(m_d->array_matrix_Schaltuhren_Timer.at(r, from)), 1);
        QCOMPARE(m_d->array_ClockEntryEarliest[r], times[from]);
        QCOMPARE(funktion(window, r)->text(), QStringLiteral("T"));
    }
    // The flag moves with its row: row 1 was switched off and now stands in place 3, while place 1
    // holds a row that is on.
    QVERIFY(!box(window, 3)->isChecked());
    QVERIFY(!text(window, 3)->isEnabled());
    QVERIFY(text(window, 1)->isEnabled());
    QVERIFY(!window.sequencerChecked());
    // Sorting must not leave a row on offer for pasting.
    QVERIFY(!rowEntryEnabled(window, "mnuPaste"));
}

void TestUhr::dayCopyThenRowPaste()
{
    m_d->array_ClockEntryText[0] = QStringLiteral("Erste");
    m_d->array_ClockEntryTime[0] = QStringLiteral("05.00.00");
    m_d->array_matrix_Schaltuhren_Template.at(0, 9) = 3;
    m_d->array_ClockEntryText[1] = QStringLiteral("Zweite");
    Uhr window(*m_d);
    window.show();
    QVERIFY(!rowEntryEnabled(window, "mnuPaste"));
    QVERIFY(!rowEntryEnabled(window, "mnuPaste_day"));
    // Any row's menu will do, as the command takes all 16 rows of the shown day. Row and day paste
    // exclude each other: the copy made last decides which of them is enabled.
    rowMenu(window, 4, "mnuCopy_day");
    QVERIFY(!rowEntryEnabled(window, "mnuPaste"));
    QVERIFY(rowEntryEnabled(window, "mnuPaste_day"));
    rowMenu(window, 9, "mnuCopy");  // replaces the day's first row in slot 0
    QVERIFY(rowEntryEnabled(window, "mnuPaste"));
    QVERIFY(!rowEntryEnabled(window, "mnuPaste_day"));
    // Copying the day again puts its first row back into slot 0, which the copy of row 9 had
    // taken.
    rowMenu(window, 0, "mnuCopy_day");
    rowMenu(window, 0, "mnuCopy_day");
    // Row paste after a day copy: the day's first row.
    window.Paste_Click();
    // Day 2 covers the entries 32 to 47, so row 6 is entry 38.
    child<QTabBar>(window, QStringLiteral("TabStrip2"))->setCurrentIndex(2);
    window.Command40_Click(6);
    window.rowMenu()->hide();
    // Called directly because the menu entry is disabled after a day copy, and the rowMenu helper
    // would stop at it.
    window.Paste_Click();
    QCOMPARE(text(window, 6)->text(), QStringLiteral("Erste"));
    QCOMPARE(time(window, 6)->text(), QStringLiteral("05.00.00"));
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Template.at(32 + 6, 9)), 3);
    QCOMPARE(funktion(window, 6)->text(), QStringLiteral("F"));
    // A whole day pasted, after its question.
    m_prompts->queueAnswer(MsgAnswer::Yes);
    rowMenu(window, 6, "mnuPaste_day");
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Alle bereits bestehenden Einträge dieses Tages werden unwiderruflich überschrieben!\r\n\r\n"
                            "Möchten Sie das?"));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Warnung"));
    QCOMPARE(m_prompts->shown().last().icon, platform::MsgIcon::Critical);
    QCOMPARE(m_prompts->shown().last().defaultButton, 3);
    QCOMPARE(text(window, 1)->text(), QStringLiteral("Zweite"));
    // Row 6 of the copied day was empty, and a day paste overwrites with empty rows too. The text
    // and the action pasted here a moment ago are therefore gone.
    QCOMPARE(text(window, 6)->text(), QString());
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Template.at(32 + 6, 9)), 0);
    QVERIFY(!rowEntryEnabled(window, "mnuPaste"));
    // The day stays on offer after a paste, so it can be pasted into several days.
    QVERIFY(rowEntryEnabled(window, "mnuPaste_day"));
}

void TestUhr::declinedDayCutOffersDayPaste()
{
    m_d->array_ClockEntryText[3] = QStringLiteral("bleibt");
    m_d->array_matrix_Schaltuhren_Switch.at(3, 0, 0) = 1;
    Uhr window(*m_d);
    window.show();
    rowMenu(window, 3, "mnuCopy");
    m_prompts->queueAnswer(MsgAnswer::No);
    rowMenu(window, 3, "mnuCut_day");
    QCOMPARE(text(window, 3)->text(), QStringLiteral("bleibt"));
    QCOMPARE(funktion(window, 3)->text(), QStringLiteral("O"));
    // The No leaves the day as it is, yet the menu changes from row paste to day paste.
    QVERIFY(rowEntryEnabled(window, "mnuPaste_day"));
    QVERIFY(!rowEntryEnabled(window, "mnuPaste"));
    // Yes: copied, then cleared.
    m_prompts->queueAnswer(MsgAnswer::Yes);
    rowMenu(window, 3, "mnuCut_day");
    QCOMPARE(text(window, 3)->text(), QString());
    QCOMPARE(funktion(window, 3)->text(), QString());
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Switch.at(3, 0, 0)), 0);
    // A day's rows lie in the clipboard under their own row number.
    QCOMPARE(clockClipboards().rows[3].text, QStringLiteral("bleibt"));
}

void TestUhr::uncheckedRowPastedIntoTickedRow()
{
    m_d->array_ClockEntryText[2] = QStringLiteral("aus");
    m_d->array_ClockEntryEnabled[2] = QStringLiteral("0");
    Uhr window(*m_d);
    window.show();
    rowMenu(window, 2, "mnuCopy");
    rowMenu(window, 8, "mnuPaste");
    // The paste carries the flag along with the text, so a ticked row becomes unticked and its
    // controls are disabled.
    QVERIFY(!box(window, 8)->isChecked());
    QVERIFY(!text(window, 8)->isEnabled());
    QVERIFY(!funktion(window, 8)->isEnabled());
    QVERIFY(!label(window, 8)->isEnabled());
    QCOMPARE(window.currentRow(), 8);
    // Cut puts it back: the row is empty and ticked again.
    rowMenu(window, 8, "mnuCut");
    QVERIFY(box(window, 8)->isChecked());
    QCOMPARE(text(window, 8)->text(), QString());
    QVERIFY(text(window, 8)->isEnabled());
}

void TestUhr::noPasteAfterReopeningButClipboardKept()
{
    m_d->array_ClockEntryText[0] = QStringLiteral("Tag 1");
    m_d->array_matrix_Schaltuhren_Dimmer.at(0, 1, 1) = 20;
    {
        // The block destroys the first window before the project is reset, so only the clipboards
        // pass from one window to the next.
        Uhr window(*m_d);
        window.show();
        rowMenu(window, 0, "mnuCopy_day");
        functionMenu(window, 0, "mnuKopieren");
        // The copies alone make this close ask.
        m_prompts->queueAnswer(MsgAnswer::No);
        window.Schliessen_Click();
    }
    // A new project: the clipboards stay.
    ResetProjectData(*m_d);
    Uhr window(*m_d);
    window.show();
    // What may be pasted is remembered by the window, not by the clipboards: a new window starts
    // with row, day and function paste all disabled although the clipboards are full.
    QVERIFY(!rowEntryEnabled(window, "mnuPaste"));
    QVERIFY(!rowEntryEnabled(window, "mnuPaste_day"));
    releaseOn(funktion(window, 0), Qt::RightButton);
    QVERIFY(!window.functionMenu()->findChild<QAction *>(QStringLiteral("mnuEinfuegen"))->isEnabled());
    window.functionMenu()->hide();
    child<QTabBar>(window, QStringLiteral("TabStrip1"))->setCurrentIndex(3);
    m_prompts->queueAnswer(MsgAnswer::No);
    // A declined cut enables the day paste without copying anything, so the day copied in the
    // first window is still there to be pasted into S4.
    rowMenu(window, 0, "mnuCut_day");
    m_prompts->queueAnswer(MsgAnswer::Yes);
    rowMenu(window, 0, "mnuPaste_day");
    QCOMPARE(text(window, 0)->text(), QStringLiteral("Tag 1"));
    // Entry 240 is row 0 of S4; a day paste brings the actions along with the texts.
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Dimmer.at(240, 1, 1)), 20);
    // The dimmer cell lies in plane 1 and still gives its letter, unlike a switch cell there.
    QCOMPARE(funktion(window, 0)->text(), QStringLiteral("D"));
}

void TestUhr::functionMenuMovesActions()
{
    m_d->array_ClockEntryText[2] = QStringLiteral("von");
    m_d->array_ClockEntryTime[2] = QStringLiteral("10.00.00");
    m_d->array_ClockEntryOffset[2] = QStringLiteral("00.10.00");
    m_d->array_matrix_Schaltuhren_Switch.at(2, 100, 0) = 1;
    // The letter O depends on plane 0 only, so the value in plane 2 shows whether the other planes
    // are moved too.
    m_d->array_matrix_Schaltuhren_Switch.at(2, 100, 2) = 17;
    // 290 does not fit a byte, so a copy through a narrower type would show. Volumes give no
    // letter and have to be checked in the project.
    m_d->array_volume_Schaltuhren_Upnp.at(2, 4) = 290;
    m_d->array_matrix_Schaltuhren_Timer.at(4, 1) = 1;
    Uhr window(*m_d);
    window.show();
    functionMenu(window, 2, "mnuAusschneiden");
    QCOMPARE(int(m_d->CurrentClockEntry), 2);
    QCOMPARE(window.currentRow(), 2);
    QCOMPARE(funktion(window, 2)->text(), QString());
    QCOMPARE(int(m_d->array_volume_Schaltuhren_Upnp.at(2, 4)), 0);
    functionMenu(window, 4, "mnuEinfuegen");
    QCOMPARE(funktion(window, 4)->text(), QStringLiteral("O"));
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Switch.at(4, 100, 2)), 17);
    QCOMPARE(int(m_d->array_volume_Schaltuhren_Upnp.at(4, 4)), 290);
    // The paste replaces the target's actions and does not add to them: the timer cell row 4 had
    // is cleared.
    QCOMPARE(int(m_d->array_matrix_Schaltuhren_Timer.at(4, 1)), 0);
    // Only the actions move. The description, time and offset belong to the row and stay where
    // they were.
    QCOMPARE(text(window, 2)->text(), QStringLiteral("von"));
    QCOMPARE(m_d->array_ClockEntryOffset[2], QStringLiteral("00.10.00"));
    QCOMPARE(m_d->array_ClockEntryOffset[4], QString());
    // Moving actions leaves the sequencer check standing, unlike a copy from the row menu.
    QVERIFY(window.sequencerChecked());
    // A left release only selects the row.
    releaseOn(funktion(window, 7), Qt::LeftButton);
    QVERIFY(!window.functionMenu()->isVisible());
    QCOMPARE(window.currentRow(), 7);
    // The page is S1 Monday, so the entry number equals the row number.
    QCOMPARE(int(m_d->CurrentClockEntry), 7);
}

void TestUhr::functionDeleteAsks()
{
    m_d->array_matrix_Schaltuhren_Template.at(5, 0) = 2;
    Uhr window(*m_d);
    window.show();
    functionMenu(window, 5, "mnuKopieren");
    m_prompts->queueAnswer(MsgAnswer::No);
    functionMenu(window, 5, "mnuLoeschen");
    const platform::MessageRequest &asked = m_prompts->shown().last();
    QCOMPARE(asked.text,
             QStringLiteral("Alle Funktionen in dieser Zeile löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"));
    QCOMPARE(asked.title, QStringLiteral("Löschen"));
    QCOMPARE(asked.icon, platform::MsgIcon::Question);
    QCOMPARE(asked.defaultButton, 3);
    QCOMPARE(funktion(window, 5)->text(), QStringLiteral("F"));
    // After a No both the actions and the offer to paste the copied ones remain.
    QVERIFY(window.pasteState().function);
    m_prompts->queueAnswer(MsgAnswer::Yes);
    functionMenu(window, 5, "mnuLoeschen");
    QCOMPARE(funktion(window, 5)->text(), QString());
    // A confirmed deletion also withdraws the function paste, although the copy was made before
    // it.
    QVERIFY(!window.pasteState().function);
}

void TestUhr::pictureButtonOpensThePhotos()
{
    int shown = -1;
    // Registered before the window is built, so that its button is enabled.
    qov::ui::registerWindow(QStringLiteral("Fotos"), [&](QWidget *) { shown = m_d->PictureIndex; });
    m_d->PictureIndex = 9;
    Uhr window(*m_d);
    window.show();
    child<QPushButton>(window, QStringLiteral("Foto_button"))->click();
    // The window sets the index to 0 before it opens the photos; the 9 left from before must not
    // get through.
    QCOMPARE(shown, 0);
}

void TestUhr::screenshot()
{
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOT_DIR");
    // Without a directory the test counts as skipped, not as passed.
    if (dir.isEmpty())
        QSKIP("QOV_SCREENSHOT_DIR not set");
    const QStringList texts = {"Weck-Szene", "Aussenlicht", "Storen Süd", "", "Bewässerung", "Anwesenheit"};
    const QStringList times = {"06.30.00", "Untergang", "Aufgang + Zufall", "", "21.00.00 mit Zufall", "19.15.00"};
    // The two lists run in parallel, so times needs at least as many elements as texts.
    for (int r = 0; r < texts.size(); ++r) {
        m_d->array_ClockEntryText[r] = texts[r];
        m_d->array_ClockEntryTime[r] = times[r];
    }
    m_d->array_ClockEntryEnabled[4] = QStringLiteral("0");
    m_d->array_matrix_Schaltuhren_Switch.at(0, 3, 0) = 1;
    m_d->array_matrix_Schaltuhren_Dimmer.at(0, 2, 0) = 80;
    m_d->array_matrix_Schaltuhren_TASwitch.at(1, 7, 0) = 1;
    m_d->array_matrix_Schaltuhren_Upnp.at(5, 1, 0) = 4;
    m_d->array_matrix_Schaltuhren_Timer.at(5, 2, 0) = 1;
    Uhr window(*m_d);
    window.show();
    // Called directly so that row 2 is marked in the picture without depending on the keyboard
    // focus.
    window.Schaltzweck_txt_GotFocus(2);
    // save() returns false when the file cannot be written, for instance because the directory
    // does not exist.
    QVERIFY(window.grab().save(dir + QStringLiteral("/uhr.png")));
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestUhr)
#include "tst_uhr.moc"
