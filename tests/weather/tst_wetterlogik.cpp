// The weather editor "Wetterstation": a new project's page, the close
// check (also through the window frame), the test panel's "OK" with the
// daylight scale's end, the sliders driven by the mouse, the time entry,
// the action buttons and their clipboard, deleting a function, the checked
// enabling lists and the live values against the simulated Master.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/validatingcombo.h"
#include "core/ui/windowcommands.h"
#include "master/servicerequests.h"
#include "support/controls.h"
#include "support/drawing.h"
#include "support/longtext.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "weather/ui/thresholdslider.h"
#include "weather/ui/wetterlogik.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace qov;
using platform::MsgAnswer;
using qov::test::child;
using qov::test::SimMaster;
using qov::test::showsWholeText;
using qov::test::textRoom;
using qov::weather::ui::ThresholdSlider;
using qov::weather::ui::Wetterlogik;

namespace {

// The row has to exist: QListWidget::item gives null for a row out of range, and the result is
// used unchecked here and in the two helpers below.
QString lineText(const QWidget &w, int row) { return child<QListWidget>(w, QStringLiteral("List1"))->item(row)->text(); }

// The tick in the list stands for the function being active, so tests read it beside
// array_WeatherActive and the caption of Command13.
bool ticked(const QWidget &w, int row)
{
    return child<QListWidget>(w, QStringLiteral("List1"))->item(row)->checkState() == Qt::Checked;
}

// Picks a function the way the installer does, through the list's viewport, so the window's own
// selection handling runs. Nothing scrolls here, so the row must already be in view for the click
// to reach it.
void clickRow(const QWidget &w, int row)
{
    auto *list = child<QListWidget>(w, QStringLiteral("List1"));
    const QRect rect = list->visualItemRect(list->item(row));
    // The point lies 30 pixels right of the row's centre, on the side away from the check box at
    // the row's start, so the click selects the row without changing its tick.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() + QPoint(30, 0));
}

// Without a position QTest aims at the middle of the control. The lookup is by object name, so
// renaming a control in the window breaks the tests that name it here.
void click(const QWidget &w, const QString &name) { QTest::mouseClick(child<QWidget>(w, name), Qt::LeftButton); }

// Gives the folder for the window pictures. mkpath also succeeds when the folder is already there,
// and its result is not looked at because a missing folder shows up in the QVERIFY around each
// save.
QString pngFolder()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("qovnet-weather"));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

// QTest runs each private slot as a test, with init and cleanup around every run and again for
// every row of a _data function. QObject has to stay the first base, as moc demands it. The
// fixture base supplies m_data, m_sim and m_prompts.
class TestWetterlogik : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newProjectPage();
    void longestTextStartInTheListWholeInTheField_data();
    void longestTextStartInTheListWholeInTheField();
    void closeCheckReportsOneFunctionPerAttempt();
    void closingThroughTheFrameStoresAndChecks();
    void daylightEndStoredOneBelow_data();
    void daylightEndStoredOneBelow();
    void slidersFollowTheLeftButtonOnly();
    void timeEntry();
    void timeEntryBoxesTakeNoTyping_data();
    void timeEntryBoxesTakeNoTyping();
    void actionButtonAsksToActivate();
    void clipboardCopyAndPaste();
    void deletingAFunction();
    void typedEnablingOutputIsChecked();
    void liveValuesInTheTestPanel();
    void failedRepliesInTheTestPanel_data();
    void failedRepliesInTheTestPanel();
    void summaryBoxesShowTheWholeChoice_data();
    void summaryBoxesShowTheWholeChoice();
    void grabsTheWindow();

private:
    // One entry per opening of the action editor, in the form kind|event|caption. The handler
    // registered in init fills it, and an empty list proves that the editor stayed shut.
    QStringList m_editorCalls;
};

// Builds the same starting point for each test and each data row. A failed QVERIFY in here makes
// QTest skip the test itself, so no test runs without its simulated Master.
void TestWetterlogik::init()
{
    QVERIFY(startSimMasterTest());
    ResetProjectData(*m_data);
    // Comes after the reset so that the connection settings written here are not replaced by the
    // empty project's values.
    test::pointAtSimMaster(*m_data, *m_sim);
    // Cleared last among the project fields, so a later value of 1 can only come from the window
    // under test.
    m_data->ProjectModified = 0;
    m_editorCalls.clear();
    qov::ui::clearRegisteredWindows();
    // Stands in for the real action editor. It notes what the window handed over, then changes the
    // project as an editor would, so the tests can see whether the window rereads its data after
    // the call. The handler holds this, so cleanup has to remove it again.
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [this](QWidget *) {
        m_editorCalls << m_data->EventSourceKind + QLatin1Char('|') + QString::number(m_data->CurrentWeatherEvent) +
                             QLatin1Char('|') + m_data->ActionEditorCaption;
        // The editor gives the event a switch action and renames an output.
        m_data->array_matrix_Wetter_Switch.at(m_data->CurrentWeatherEvent, 3, 0) = 1;
        // Output codes count eight per module: 41 * 8 + 2 = 330, which the lists show as o41-2.
        m_data->array_SwitchOutputName[330] = QStringLiteral("Neu benannt");
    });
}

void TestWetterlogik::cleanup()
{
    // The handler reaches into m_data, so it goes before the fixture is taken down.
    qov::ui::clearRegisteredWindows();
    endSimMasterTest();
}

void TestWetterlogik::newProjectPage()
{
    Wetterlogik w(*m_data);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Wetterstation"));
    // init set the flag to 0, so opening the window is enough to mark the project as modified.
    QCOMPARE(m_data->ProjectModified, std::int16_t(1));
    auto *list = child<QListWidget>(w, QStringLiteral("List1"));
    QCOMPARE(list->count(), 32);
    // An entry is the two-digit number, a colon, a blank and the description, which is empty in a
    // new project.
    QCOMPARE(lineText(w, 0), QStringLiteral("00: "));
    QCOMPARE(lineText(w, 31), QStringLiteral("31: "));
    for (int n = 0; n < 32; ++n)
        QVERIFY(!ticked(w, n));
    QCOMPARE(child<QGroupBox>(w, QStringLiteral("Frame2"))->title(), QStringLiteral("Wetterfunktion W00"));
    // These nine boxes sum up one comparison each and stay hidden while that comparison is off.
    // Text0_9 and Text0_10 hold the data-error and link choices and have their own test further
    // down.
    for (int i = 0; i < 9; ++i)
        QVERIFY(!child<QLineEdit>(w, QStringLiteral("Text0_%1").arg(i))->isVisible());
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command5_0"))->text(), QStringLiteral("Funktion leer"));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command5_1"))->text(), QStringLiteral("Funktion leer"));
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command2"))->text().endsWith(QStringLiteral("«ODER»")));
    // Option1_0 means no enabling condition, which is why the three lists checked next are
    // disabled.
    QVERIFY(child<QRadioButton>(w, QStringLiteral("Option1_0"))->isChecked());
    for (const char *name : {"Combo2", "Combo3", "Combo4"})
        QVERIFY(!child<QComboBox>(w, QString::fromLatin1(name))->isEnabled());
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo3"))->currentText(),
             QStringLiteral("Bei Aktivierung aktuellen Zustand SOFORT AUSWERTEN"));
    // With no thermostat in use there is no indoor sensor to offer, so the list falls back to the
    // dashes.
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo5"))->currentText(), QStringLiteral("---"));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command13"))->text(), QStringLiteral("---"));
    QVERIFY(!child<QGroupBox>(w, QStringLiteral("Frame1"))->isVisible());

    auto *a = child<QComboBox>(w, QStringLiteral("Combo2"));
    QCOMPARE(a->count(), 32);
    // The 32 flags fill modules 41 to 44 with eight channels each. Flag 31 is 31 / 8 = 3 remainder
    // 7, hence o44-7 in the next check.
    QCOMPARE(a->itemText(0), QStringLiteral("o41-0: Flag Wetterfunktion 0"));
    QCOMPARE(a->itemText(31), QStringLiteral("o44-7: Flag Wetterfunktion 31"));
    QCOMPARE(a->currentText(), QStringLiteral("o41-0: Flag Wetterfunktion 0"));
    // An untouched function is preset to the flag of its own number, so moving to row 5 has to
    // move both preset outputs to o41-5.
    clickRow(w, 5);
    QCOMPARE(w.shownFunction(), 5);
    QCOMPARE(a->currentText(), QStringLiteral("o41-5: Flag Wetterfunktion 5"));
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo4"))->currentText(), QStringLiteral("o41-5: Flag Wetterfunktion 5"));
    // Neither opening the window nor changing the function may raise a message.
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestWetterlogik::longestTextStartInTheListWholeInTheField_data() { test::addLongestTextCases(); }

// A description at the longest a field holds: the list shows its start,
// the field the whole text once the installer is at it; only an edit
// changes what is stored.
void TestWetterlogik::longestTextStartInTheListWholeInTheField()
{
    m_data->array_WeatherActive[0] = QStringLiteral("1");
    // The shared check gets the stored text, the name of the edit field and clickRow as the way to
    // choose a row, so it needs no knowledge of this window's controls.
    test::checkLongestListText<Wetterlogik>(*m_data, m_data->array_WeatherText[0], QStringLiteral("Text3"), clickRow);
}

// Two active functions without a description need two rounds. Each attempt to close stops at the
// first fault, jumps to that function and leaves the rest for the next attempt.
void TestWetterlogik::closeCheckReportsOneFunctionPerAttempt()
{
    m_data->array_WeatherActive[3] = QStringLiteral("1");
    m_data->array_WeatherActive[10] = QStringLiteral("1");
    Wetterlogik w(*m_data);
    w.show();
    QVERIFY(ticked(w, 3) && ticked(w, 10));
    // The prompts are scripted, so an answer is queued before the action that raises the message.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    w.Command1_Click();
    QVERIFY(w.isVisible());
    // Function 10 has the same fault, yet a single message appears and it names the lower number.
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Wetterfunktion W03: Das Feld «Beschreibung:» darf nicht leer sein!"));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Info"));
    QCOMPARE(w.shownFunction(), 3);
    auto *description = child<QLineEdit>(w, QStringLiteral("Text3"));
    // Yellow marks the field at fault. The mark has to go as soon as text is entered, which is
    // checked after the typing.
    QCOMPARE(description->palette().color(QPalette::Base), QColor(255, 255, 0));
    QTest::keyClicks(description, QStringLiteral("Wind"));
    // The description goes into the table and the list row while typing, without a change of
    // function or a close in between.
    QCOMPARE(m_data->array_WeatherText[3], QStringLiteral("Wind"));
    QCOMPARE(lineText(w, 3), QStringLiteral("03: Wind"));
    QVERIFY(description->palette().color(QPalette::Base) != QColor(255, 255, 0));

    m_prompts->queueAnswer(MsgAnswer::Ok);
    // W03 now passes, so the same check gets as far as W10.
    w.Command1_Click();
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Wetterfunktion W10: Das Feld «Beschreibung:» darf nicht leer sein!"));
    QCOMPARE(w.shownFunction(), 10);
    // The field is the same widget as before but now belongs to function 10, because the failed
    // check switched to it.
    QTest::keyClicks(description, QStringLiteral("Regen"));
    // Both descriptions are filled in, so no answer is queued. This time the button itself is
    // clicked, which also proves that it is wired to the handler called directly above.
    click(w, QStringLiteral("Command1"));
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

// Closing by the window frame has to follow the same path as the close button: store the shown
// function first, then check, and stay open if the check fails.
void TestWetterlogik::closingThroughTheFrameStoresAndChecks()
{
    Wetterlogik w(*m_data);
    w.show();
    clickRow(w, 2);
    click(w, QStringLiteral("Command13"));  // AKTIV
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command13"))->text(), QStringLiteral("AKTIV"));
    child<QRadioButton>(w, QStringLiteral("Option1_2"))->click();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // QWidget::close returns false when the window refuses the close event. The fault is the empty
    // description of function 2, which was made active above.
    QVERIFY(!w.close());  // the check fails: the window stays
    QVERIFY(w.isVisible());
    // The values are in the tables although the close was refused, so storing happens before the
    // check and does not depend on its outcome.
    QCOMPARE(m_data->array_WeatherActive[2], QStringLiteral("1"));
    QCOMPARE(m_data->array_WeatherEnableLink[2], std::int16_t(2));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Info"));
    QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("Text3")), QStringLiteral("Sonne"));
    // An open test panel is cancelled, the function stored and the window closed.
    click(w, QStringLiteral("Command2"));
    // Chooses a wind comparison in the panel without confirming it. The table must still hold 0
    // after the close, because an unconfirmed panel counts as cancelled.
    test::chooseEntry(child<QComboBox>(w, QStringLiteral("Combo1_6")), 1);
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(m_data->array_WeatherTestWind[2], std::int16_t(0));
    QCOMPARE(m_data->array_WeatherText[2], QStringLiteral("Sonne"));
}

// The station type decides where the daylight scale ends. Each row gives the end as the panel
// shows it and the value that reaches the table, which is one lower.
void TestWetterlogik::daylightEndStoredOneBelow_data()
{
    QTest::addColumn<int>("stationType");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("type 0") << 0 << "249" << "248";
    QTest::newRow("type 3") << 3 << "999" << "998";
}

void TestWetterlogik::daylightEndStoredOneBelow()
{
    QFETCH(int, stationType);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    // Set before the window is built, so the panel has the right scale from the start.
    m_data->WeatherStationType = std::int16_t(stationType);
    Wetterlogik w(*m_data);
    w.show();
    click(w, QStringLiteral("Command2"));
    QVERIFY(child<QGroupBox>(w, QStringLiteral("Frame1"))->isVisible());
    // The list is locked while the panel is open, so the function being edited cannot change
    // underneath it.
    QVERIFY(!child<QListWidget>(w, QStringLiteral("List1"))->isEnabled());
    // The slider belongs to a comparison, so one has to be chosen before the slider appears and
    // can be pressed.
    test::chooseEntry(child<QComboBox>(w, QStringLiteral("Combo1_3")), 1);
    auto *upper = child<ThresholdSlider>(w, QStringLiteral("frameOben_3"));
    QVERIFY(upper->isVisible());
    // The last pixel of the slider stands for the end of the scale, and a press alone is enough to
    // move the value there.
    QTest::mousePress(upper, Qt::LeftButton, {}, QPoint(upper->width() - 1, 5));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text1_3"))->text(), shown);
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label25_3"))->text(), ">= " + shown + " Lux");
    click(w, QStringLiteral("Command3"));
    QVERIFY(!child<QGroupBox>(w, QStringLiteral("Frame1"))->isVisible());
    // The panel shows 249 for type 0, but "OK" stores 248. For type 3 the pair is 999 and 998.
    QCOMPARE(m_data->array_WeatherUpperDaylight[0], stored);
    QCOMPARE(m_data->array_WeatherTestDaylight[0], std::int16_t(1));
    // The summary is made from the stored value, not from the one shown in the panel, and reads
    // upper/lower. The lower threshold was never touched and stays 0.
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text0_3"))->text(), stored + "/0");
    QVERIFY(child<QLineEdit>(w, QStringLiteral("Text0_3"))->isVisible());
    QVERIFY(child<QListWidget>(w, QStringLiteral("List1"))->isEnabled());
}

void TestWetterlogik::slidersFollowTheLeftButtonOnly()
{
    // The thresholds are stored as text and the kind of comparison as a number. They are set
    // before the window opens, so the panel has to take them over from the tables.
    m_data->array_WeatherTestSunEast[0] = 1;
    m_data->array_WeatherUpperSunEast[0] = QStringLiteral("30");
    m_data->array_WeatherLowerSunEast[0] = QStringLiteral("20");
    Wetterlogik w(*m_data);
    w.show();
    click(w, QStringLiteral("Command2"));
    auto *upper = child<ThresholdSlider>(w, QStringLiteral("frameOben_0"));
    auto *upperBox = child<QLineEdit>(w, QStringLiteral("Text1_0"));
    auto *lowerBox = child<QLineEdit>(w, QStringLiteral("Text4_0"));
    QCOMPARE(upperBox->text(), QStringLiteral("30"));
    QCOMPARE(lowerBox->text(), QStringLiteral("20"));
    // For comparison 1 the upper slider is green on the left and red on the right. Comparison 2
    // starts with red, as the wind slider in grabsTheWindow shows.
    QCOMPARE(upper->leftColour(), QColor(0, 255, 0));
    QCOMPARE(upper->rightColour(), QColor(255, 0, 0));
    // The right button moves nothing.
    QTest::mousePress(upper, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(upperBox->text(), QStringLiteral("30"));
    QTest::mouseRelease(upper, Qt::RightButton, {}, QPoint(5, 5));
    // Pressed with the left button at 20 kLux: the lower slider is pushed.
    const int x20 = int(20 * 6001.0 / 95 / 15) + 1;
    // 20 * 6001 / 95 / 15 is 84.2, cut to 84, and the added pixel gives 85. Turned back with the
    // same factors, pixel 84 would be 19.95 and fall short of 20, while 85 gives 20.18.
    QTest::mousePress(upper, Qt::LeftButton, {}, QPoint(x20, 5));
    QCOMPARE(upperBox->text(), QStringLiteral("20"));
    // The lower threshold stood at 20 as well. It has to stay under the upper one, so it gives way
    // by one to 19.
    QCOMPARE(lowerBox->text(), QStringLiteral("19"));
    QTest::mouseRelease(upper, Qt::LeftButton, {}, QPoint(x20, 5));
    // Cancel keeps the tables.
    click(w, QStringLiteral("Command4"));
    // The sliders changed just the panel's boxes. The tables and the summary still hold 30 and 20,
    // since "OK" was not pressed.
    QCOMPARE(m_data->array_WeatherUpperSunEast[0], QStringLiteral("30"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text0_0"))->text(), QStringLiteral("30/20"));
}

// Follows a time from the spinners to the box and on to the table. The box shows 01h30m00s, the
// table keeps 01.30.00, and a time of zero is a phrase in both.
void TestWetterlogik::timeEntry()
{
    Wetterlogik w(*m_data);
    w.show();
    auto *wait = child<QLineEdit>(w, QStringLiteral("Text10_0"));
    QCOMPARE(wait->text(), QStringLiteral("nicht warten"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // The boxes react to the press itself, so no release is needed. The right button gives a hint
    // and must not open the entry frame.
    QTest::mousePress(wait, Qt::RightButton);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."));
    QVERIFY(!child<QGroupBox>(w, QStringLiteral("Frame13"))->isVisible());

    QTest::mousePress(wait, Qt::LeftButton);
    QVERIFY(child<QGroupBox>(w, QStringLiteral("Frame13"))->isVisible());
    // While a time is being entered, the controls that would change the function, leave the window
    // or open another entry are locked. The description stays open to editing.
    for (const char *name : {"List1", "Command1", "Command2", "Command5_0", "Command12", "Command13", "Combo5",
                             "Option1_0", "Text10_3"})
        QVERIFY2(!child<QWidget>(w, QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(child<QLineEdit>(w, QStringLiteral("Text3"))->isEnabled());
    auto *hours = child<QSpinBox>(w, QStringLiteral("UpDown_Std"));
    // The hours spinner ends at 1, so the largest hour that can be entered is 1.
    QCOMPARE(hours->maximum(), 1);
    hours->setValue(1);
    child<QSpinBox>(w, QStringLiteral("UpDown_Min"))->setValue(30);
    click(w, QStringLiteral("Command23"));
    QCOMPARE(wait->text(), QStringLiteral("01h30m00s"));
    QVERIFY(!child<QGroupBox>(w, QStringLiteral("Frame13"))->isVisible());
    QVERIFY(child<QListWidget>(w, QStringLiteral("List1"))->isEnabled());
    // "Keine" leaves the three enabling lists disabled.
    QVERIFY(!child<QComboBox>(w, QStringLiteral("Combo2"))->isEnabled());

    // The repeat box back to zero.
    auto *repeat = child<QLineEdit>(w, QStringLiteral("Text10_1"));
    QTest::mousePress(repeat, Qt::LeftButton);
    // Gives the spinner a value other than zero, so that the reset by Command21 has something to
    // clear.
    hours->setValue(1);
    click(w, QStringLiteral("Command21"));
    QCOMPARE(hours->value(), 0);
    click(w, QStringLiteral("Command23"));
    QCOMPARE(repeat->text(), QStringLiteral("nicht wiederholen"));

    // The confirmed time is still held by the window alone. The table gets it when another
    // function is chosen, as the click on row 1 shows.
    QCOMPARE(m_data->array_WeatherWaitFulfilled[0], QStringLiteral("nicht warten"));
    clickRow(w, 1);
    QCOMPARE(m_data->array_WeatherWaitFulfilled[0], QStringLiteral("01.30.00"));
    QCOMPARE(m_data->array_WeatherRepeatFulfilled[0], QStringLiteral("nicht wiederholen"));
    // Going back reads the stored 01.30.00 and has to turn it into the form shown in the box.
    clickRow(w, 0);
    QCOMPARE(wait->text(), QStringLiteral("01h30m00s"));
}

// Each row pairs a spinner with the text box inside it and a number to type. For the hours that is
// 1, the spinner's maximum, so the number cannot be turned down merely for being too large.
void TestWetterlogik::timeEntryBoxesTakeNoTyping_data()
{
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("hours") << QStringLiteral("UpDown_Std") << QStringLiteral("TextBox_Std") << QStringLiteral("1");
    QTest::newRow("minutes") << QStringLiteral("UpDown_Min") << QStringLiteral("TextBox_Min") << QStringLiteral("42");
    QTest::newRow("seconds") << QStringLiteral("UpDown_Sek") << QStringLiteral("TextBox_Sek") << QStringLiteral("42");
}

// The values come from the spinners only; their arrows still step.
void TestWetterlogik::timeEntryBoxesTakeNoTyping()
{
    QFETCH(QString, spinner);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    Wetterlogik w(*m_data);
    w.show();
    auto *wait = child<QLineEdit>(w, QStringLiteral("Text10_0"));
    QTest::mousePress(wait, Qt::LeftButton);
    auto *spin = child<QSpinBox>(w, spinner);
    auto *field = child<QLineEdit>(w, box);
    // The box has to be the spinner's own edit field. Typing into some separate field would prove
    // nothing about the spinner.
    QCOMPARE(field->parentWidget(), spin);
    field->setFocus();
    // Selects the 0 so that accepted digits would replace it, and Return would then commit them.
    // Box and spinner must still show 0 after both.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), QStringLiteral("0"));
    QCOMPARE(spin->value(), 0);
    // Confirms the untouched zero, which turns into the phrase for no waiting and not into a typed
    // value.
    click(w, QStringLiteral("Command23"));
    QCOMPARE(wait->text(), QStringLiteral("nicht warten"));

    QTest::mousePress(wait, Qt::LeftButton);
    // The arrow key goes to the spinner itself and still steps it from 0 to 1, so the lock on
    // typing does not make it read-only as a whole.
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), 1);
    QCOMPARE(field->text(), QStringLiteral("1"));
    QVERIFY(m_prompts->shown().isEmpty());
}

// The action buttons belong to active functions. For an inactive one the window first asks, and
// "No" must leave both the function and the editor untouched.
void TestWetterlogik::actionButtonAsksToActivate()
{
    Wetterlogik w(*m_data);
    w.show();
    clickRow(w, 6);
    QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("Text3")), QStringLiteral("Storen"));
    m_prompts->queueAnswer(MsgAnswer::No);
    click(w, QStringLiteral("Command5_1"));
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Soll diese Wetterfunktion grundsätzlich aktiviert werden?"));
    QVERIFY(m_editorCalls.isEmpty());
    QVERIFY(!ticked(w, 6));

    m_prompts->queueAnswer(MsgAnswer::Yes);
    click(w, QStringLiteral("Command5_1"));
    QVERIFY(ticked(w, 6));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command13"))->text(), QStringLiteral("AKTIV"));
    // Each function has two events, 2 * number for fulfilled and 2 * number + 1 for not fulfilled.
    // Function 6 with the second button gives 13. A single entry also shows that the "No" before
    // it added none.
    QCOMPARE(m_editorCalls,
             QStringList{QStringLiteral("wetter|13|Funktionen für Wetterfunktion «Storen»: Prüfbedingungen = «nicht erfüllt»")});
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command5_1"))->text(), QStringLiteral("Verwendet: O"));
    QVERIFY(child<QLineEdit>(w, QStringLiteral("Text3"))->font().bold());
    // The renamed output shows its new name; the selection is kept by code.
    auto *a = child<QComboBox>(w, QStringLiteral("Combo2"));
    QCOMPARE(a->itemText(2), QStringLiteral("o41-2: Neu benannt"));
    // Function 6 is preset to 41 * 8 + 6 = 334. Refilling the list with the new name must not move
    // the choice to another entry.
    QCOMPARE(a->currentData().toInt(), 334);
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command5_1"))->isEnabled());
}

void TestWetterlogik::clipboardCopyAndPaste()
{
    // Event 4 is function 2 fulfilled. The two tables give the caption two letters, O for the
    // switch action and U for the MSA one, so the copy has to cover more than one table.
    m_data->array_matrix_Wetter_Switch.at(4, 12, 0) = 1;
    m_data->array_matrix_Wetter_MSA.at(4, 1, 0) = 2;
    Wetterlogik w(*m_data);
    w.show();
    auto *paste = w.findChild<QAction *>(QStringLiteral("mnuEinfuegen"));
    // Nothing has been copied yet, so paste has to be locked.
    QVERIFY(!paste->isEnabled());
    clickRow(w, 2);
    const QString letters = child<QPushButton>(w, QStringLiteral("Command5_0"))->text();
    QCOMPARE(letters, QStringLiteral("Verwendet: OU"));
    // Called directly, as are the menu handlers after it. The index names the button that the next
    // menu command works on, here the first button of function 2.
    w.Command5_MouseUp(0, Qt::LeftButton, QPoint());
    w.mnuKopieren_Click();
    QVERIFY(paste->isEnabled());
    clickRow(w, 7);
    // Aims the paste at the second button of function 7, which is event 2 * 7 + 1 = 15.
    w.Command5_MouseUp(1, Qt::LeftButton, QPoint());
    w.mnuEinfuegen_Click();
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command5_1"))->text(), letters);
    QCOMPARE(m_data->array_matrix_Wetter_Switch.at(15, 12, 0), std::int16_t(1));
    // The source keeps its action, so this is a copy and not a move.
    QCOMPARE(m_data->array_matrix_Wetter_Switch.at(4, 12, 0), std::int16_t(1));
    // Delete asks; Cancel keeps, Yes clears and disables paste.
    m_prompts->queueAnswer(MsgAnswer::Cancel);
    w.mnuLoeschen_Click();
    QCOMPARE(m_data->array_matrix_Wetter_Switch.at(15, 12, 0), std::int16_t(1));
    // The third button is the preset one, so pressing Return by habit does not choose Yes, the
    // first answer in the list.
    QCOMPARE(m_prompts->shown().last().defaultButton, 3);
    m_prompts->queueAnswer(MsgAnswer::Yes);
    w.mnuLoeschen_Click();
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command5_1"))->text(), QStringLiteral("Funktion leer"));
    QVERIFY(!paste->isEnabled());
    // Bold marks a function that has actions. The deleted event was the last one function 7 had.
    QVERIFY(!child<QLineEdit>(w, QStringLiteral("Text3"))->font().bold());
}

// Fills one function with values unlike the presets, so that each reset below is visible, and then
// deletes it once with "No" and once with "Yes".
void TestWetterlogik::deletingAFunction()
{
    m_data->array_WeatherActive[4] = QStringLiteral("1");
    m_data->array_WeatherText[4] = QStringLiteral("Frost");
    m_data->array_WeatherWaitNotFulfilled[4] = QStringLiteral("00.10.00");
    m_data->array_WeatherEnableLink[4] = 1;
    // 340 is 42 * 8 + 4, the flag of function 12. The preset for function 4 is 332, so a reset
    // that forgot this field would show.
    m_data->array_WeatherEnableOutputA[4] = 340;
    // Event 9 is 2 * 4 + 1, the second button of function 4, which is why Command5_1 shows the T.
    m_data->array_matrix_Wetter_Timer.at(9, 3, 0) = 1;
    Wetterlogik w(*m_data);
    w.show();
    clickRow(w, 4);
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command5_1"))->text(), QStringLiteral("Verwendet: T"));
    m_prompts->queueAnswer(MsgAnswer::No);
    click(w, QStringLiteral("Command12"));
    QCOMPARE(m_data->array_WeatherText[4], QStringLiteral("Frost"));
    m_prompts->queueAnswer(MsgAnswer::Yes);
    click(w, QStringLiteral("Command12"));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Löschen"));
    QCOMPARE(lineText(w, 4), QStringLiteral("04: "));
    QVERIFY(!ticked(w, 4));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command5_0"))->text(), QStringLiteral("Funktion leer"));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command5_1"))->text(), QStringLiteral("Funktion leer"));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command13"))->text(), QStringLiteral("---"));
    // Text10_2 and Text10_3 are the wait and repeat times for the condition not being fulfilled.
    // The first held ten minutes before.
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text10_2"))->text(), QStringLiteral("nicht warten"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text10_3"))->text(), QStringLiteral("nicht wiederholen"));
    // Deleting brings back the preset flag of the function's own number instead of leaving the
    // list empty.
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo2"))->currentText(), QStringLiteral("o41-4: Flag Wetterfunktion 4"));
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo4"))->currentText(), QStringLiteral("o41-4: Flag Wetterfunktion 4"));
    QVERIFY(child<QRadioButton>(w, QStringLiteral("Option1_0"))->isChecked());
    // The action itself has to be gone from the table, not just its letter from the button.
    QCOMPARE(m_data->array_matrix_Wetter_Timer.at(9, 3, 0), std::int16_t(0));
    QCOMPARE(m_data->array_WeatherActive[4], QStringLiteral("0"));
}

void TestWetterlogik::typedEnablingOutputIsChecked()
{
    Wetterlogik w(*m_data);
    w.show();
    // The check depends on the keyboard focus, and setFocus takes effect once the window is
    // active.
    w.activateWindow();
    child<QRadioButton>(w, QStringLiteral("Option1_1"))->click();
    auto *a = child<qov::ui::ValidatingCombo>(w, QStringLiteral("Combo2"));
    QVERIFY(a->isEnabled());
    a->setFocus();
    a->lineEdit()->selectAll();
    // Channels run from 0 to 7, so o41-9 can match no entry. Selecting the old text first makes
    // the typing replace it.
    QTest::keyClicks(a->lineEdit(), QStringLiteral("o41-9: Gibt es nicht"));
    // A click on another control is refused while the text names no entry.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command13")), Qt::LeftButton);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Bitte Eingabe korrigieren."));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Information"));
    // The caption has not changed, so the click was swallowed and did not merely arrive after the
    // message.
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command13"))->text(), QStringLiteral("---"));
    QCOMPARE(a->currentIndex(), -1);
    QCOMPARE(a->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 0));
    // An exact entry text selects the entry and lets the click through.
    a->lineEdit()->selectAll();
    QTest::keyClicks(a->lineEdit(), QStringLiteral("o42-1: Flag Wetterfunktion 9"));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command13")), Qt::LeftButton);
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command13"))->text(), QStringLiteral("AKTIV"));
    // o42-1 stands for 42 * 8 + 1 = 337. The typed text has been turned into the entry's code, and
    // that code is what gets stored.
    QCOMPARE(a->currentData().toInt(), 337);
    QVERIFY(a->lineEdit()->palette().color(QPalette::Base) != QColor(255, 255, 0));
    // The click above made the function active, so without a description the close check would
    // stop Command1_Click.
    QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("Text3")), QStringLiteral("Licht"));
    w.Command1_Click();
    QCOMPARE(m_data->array_WeatherEnableOutputA[0], std::int16_t(337));
    QCOMPARE(m_data->array_WeatherEnableLink[0], std::int16_t(1));
}

// One panel request reads the station and the room sensor. The good reply comes first, so the
// failing one afterwards has readings on screen to remove.
void TestWetterlogik::liveValuesInTheTestPanel()
{
    m_data->array_ThermoUsed[0] = QStringLiteral("1");
    m_data->array_ThermoSens1[0] = QStringLiteral("Thermo-Adresse i7: Wohnen");
    // Same address as the thermostat but an older name. The list still has to find the sensor, so
    // it goes by the address i7 and not by the whole text.
    m_data->array_WeatherIndoorSensor[0] = QStringLiteral("Thermo-Adresse i7: alt");
    m_sim->setRoomTemperature(7, "22");
    m_sim->setWeatherValue("windSpeed", "5.5");
    Wetterlogik w(*m_data);
    w.show();
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo5"))->currentText(), QStringLiteral("Thermo-Adresse i7: Wohnen"));
    click(w, QStringLiteral("Command2"));
    QVERIFY(child<QComboBox>(w, QStringLiteral("Combo1_5"))->isEnabled());
    // The values can be checked straight after the click, because the requests are finished by the
    // time it returns.
    click(w, QStringLiteral("Command10"));
    QVERIFY(m_prompts->shown().isEmpty());
    // The station reports metres per second: 5.5 * 3.6 = 19.8 km/h. The bar works on the value
    // before that conversion, 5.5 * 10 = 55.
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label24_6"))->text(), QStringLiteral("19.8 km/h"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label24_5"))->text(), QStringLiteral("22 °C"));
    QVERIFY(child<QProgressBar>(w, QStringLiteral("ProgressBar_0"))->isVisible());
    QCOMPARE(child<QProgressBar>(w, QStringLiteral("ProgressBar_6"))->value(), 55);
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command10"))->isEnabled());
    // The connection notice must be gone once the request is over.
    QVERIFY(!child<QLabel>(w, QStringLiteral("TextVerbind"))->isVisible());
    const QString folder = pngFolder();
    QVERIFY(w.grab().save(folder + QStringLiteral("/wetterlogik_testpanel.png")));

    // A reply without precipitation: the station failure, bars reset.
    m_sim->removeWeatherValue("precipitation");
    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(w, QStringLiteral("Command10"));
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine oder defekte Wetterstation"));
    QCOMPARE(child<QProgressBar>(w, QStringLiteral("ProgressBar_6"))->value(), 0);
    QVERIFY(!child<QLabel>(w, QStringLiteral("Label24_6"))->isVisible());
    // The buttons have to come back after a failure too, otherwise the panel could be neither
    // repeated nor left.
    for (const char *name : {"Command10", "Command3", "Command4"})
        QVERIFY(child<QPushButton>(w, QString::fromLatin1(name))->isEnabled());

    // "Storing" the stored sensor writes the listed text.
    click(w, QStringLiteral("Command4"));
    w.StoreWeatherFunction(0);
    QCOMPARE(m_data->array_WeatherIndoorSensor[0], QStringLiteral("Thermo-Adresse i7: Wohnen"));
}

// Each row fails one of the two requests behind the live values and names the message that belongs
// to it.
void TestWetterlogik::failedRepliesInTheTestPanel_data()
{
    QTest::addColumn<bool>("roomTemperature");  // else the station's reply fails
    QTest::addColumn<QString>("message");
    QTest::newRow("station answers 500") << false << "Keine oder defekte Wetterstation";
    QTest::newRow("input module answers 500") << true << "Dieser Temperatursensor ist nicht vorhanden";
}

// A Master that answers 500 yet names every element: nothing of the reply
// shows as a reading.
void TestWetterlogik::failedRepliesInTheTestPanel()
{
    QFETCH(bool, roomTemperature);
    QFETCH(QString, message);
    m_data->array_ThermoUsed[0] = QStringLiteral("1");
    m_data->array_ThermoSens1[0] = QStringLiteral("Thermo-Adresse i7: Wohnen");
    m_data->array_WeatherIndoorSensor[0] = QStringLiteral("Thermo-Adresse i7: Wohnen");
    m_sim->setRoomTemperature(7, "22");
    Wetterlogik w(*m_data);
    w.show();
    click(w, QStringLiteral("Command2"));
    // Each request's reply as the Master gives it, to fail one of them.
    click(w, QStringLiteral("Command10"));
    QVERIFY(m_prompts->shown().isEmpty());
    // HttpResponse holds the latest reply. That it is the room's shows the order within one click:
    // the station first, then the input module.
    const QByteArray room = m_data->HttpResponse;
    QVERIFY(room.contains("roomTemperature"));
    // Asks for the station's reply on its own, since the room's reply has replaced it in
    // HttpResponse.
    QVERIFY(master::GetWeatherStationState(*m_data));
    const QByteArray station = m_data->HttpResponse;
    const QByteArray status = "HTTP/1.1 500 Internal Server Error";
    if (roomTemperature) {
        SimMaster *sim = m_sim;
        QByteArray reply = SimMaster::withStatusLine(room, status);
        // 35 differs from the 22 already shown, so a reading taken from the failed reply would be
        // noticed.
        reply.replace("value=\"22\"", "value=\"35\"");
        // A reply set beforehand would be used up by the station's request, as the other branch
        // does on purpose. It is therefore set when the station's request is seen, so that it
        // meets the room's request.
        m_sim->setRequestObserver([sim, reply](const SimMaster::Request &request) {
            if (request.body.contains("masterWeatherModule"))
                sim->setNextRawReply(reply);
        });
    } else {
        m_sim->setNextRawReply(SimMaster::withStatusLine(station, status));
    }
    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(w, QStringLiteral("Command10"));
    // Removes the observer, so no later request queues another failing reply.
    m_sim->setRequestObserver({});
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, message);
    // Shows that the failing reply did arrive, so the message is not the result of a lost
    // connection.
    QVERIFY(m_data->HttpResponse.startsWith(status));
    // A failed room request leaves the earlier 22 °C standing, whereas a failed station request
    // hides the station's readings.
    if (roomTemperature)
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label24_5"))->text(), QStringLiteral("22 °C"));
    else
        QVERIFY(!child<QLabel>(w, QStringLiteral("Label24_6"))->isVisible());
    for (const char *name : {"Command10", "Command3", "Command4"})
        QVERIFY(child<QPushButton>(w, QString::fromLatin1(name))->isEnabled());
}

// The four data-error choices run from 0 to 3, and the link is 0 for ODER and 1 for UND. The texts
// are the full entries, because the test is about nothing being cut off.
void TestWetterlogik::summaryBoxesShowTheWholeChoice_data()
{
    QTest::addColumn<int>("onDataError");
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("linkText");
    QTest::newRow("keep the test, or") << 0 << 0 << QStringLiteral("Keine Auswertung, aktuelle Prüfbedingung weiter ausführen")
                                       << QStringLiteral("ODER: Prüfbedingung ist erfüllt, wenn 1 Vergleich erfüllt ist");
    QTest::newRow("force fulfilled, and")
        << 1 << 1 << QStringLiteral("Prüfbedingung «erfüllt» sofort erzwingen")
        << QStringLiteral("UND: Prüfbedingung ist erfüllt, wenn alle Vergleiche erfüllt sind");
    QTest::newRow("force not fulfilled") << 2 << 1 << QStringLiteral("Prüfbedingung «nicht erfüllt» sofort erzwingen")
                                         << QStringLiteral("UND: Prüfbedingung ist erfüllt, wenn alle Vergleiche erfüllt sind");
    QTest::newRow("lock") << 3 << 0 << QStringLiteral("Prüfbedingungen sofort sperren")
                          << QStringLiteral("ODER: Prüfbedingung ist erfüllt, wenn 1 Vergleich erfüllt ist");
}

// The data-error and link boxes show the whole entry chosen, and each box
// lies inside the summary frame clear of the other controls there.
void TestWetterlogik::summaryBoxesShowTheWholeChoice()
{
    QFETCH(int, onDataError);
    QFETCH(int, link);
    QFETCH(QString, errorText);
    QFETCH(QString, linkText);
    m_data->array_WeatherOnDataError[3] = std::int16_t(onDataError);
    m_data->array_WeatherLink[3] = std::int16_t(link);
    Wetterlogik w(*m_data);
    w.show();
    // The window opens on function 0, so function 3 has to be chosen before the boxes show its
    // values.
    clickRow(w, 3);
    const auto *frame = child<QGroupBox>(w, QStringLiteral("Frame6"));
    for (const auto &[name, expected] : {std::pair{QStringLiteral("Text0_9"), errorText},
                                         std::pair{QStringLiteral("Text0_10"), linkText}}) {
        const auto *box = child<QLineEdit>(w, name);
        QVERIFY2(box->isVisible(), qPrintable(name));
        QCOMPARE(box->text(), expected);
        // On failure the message adds the room the box has for text, which helps when adjusting
        // the layout.
        QVERIFY2(showsWholeText(*box), qPrintable(name + QStringLiteral(": ") + QString::number(textRoom(*box))));
        // The box's geometry is measured in its parent's coordinates, so this holds as long as the
        // box sits directly in Frame6.
        QVERIFY2(frame->contentsRect().contains(box->geometry()), qPrintable(name));
        // Direct children share one coordinate system and can be compared as they are. Hidden ones
        // are passed over, since they may share a place with a visible control.
        for (const QWidget *other : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (other != box && other->isVisible())
                QVERIFY2(!other->geometry().intersects(box->geometry()),
                         qPrintable(name + QStringLiteral(" meets ") + other->objectName()));
    }
}

// Fills a function with typical values and saves a picture of the page and of the open panel. The
// pictures are for looking at; the test itself checks that they can be written and a few details
// of the wind row.
void TestWetterlogik::grabsTheWindow()
{
    m_data->array_WeatherActive[1] = QStringLiteral("1");
    m_data->array_WeatherText[1] = QStringLiteral("Sonnenschutz Süd");
    m_data->array_WeatherTestSunSouth[1] = 1;
    m_data->array_WeatherUpperSunSouth[1] = QStringLiteral("40");
    m_data->array_WeatherLowerSunSouth[1] = QStringLiteral("25");
    m_data->array_WeatherTestWind[1] = 2;
    m_data->array_WeatherUpperWind[1] = QStringLiteral("50");
    m_data->array_WeatherLowerWind[1] = QStringLiteral("30");
    m_data->array_WeatherEnableLink[1] = 2;
    m_data->array_WeatherWaitFulfilled[1] = QStringLiteral("00.05.00");
    // Event 2 is 2 * 1 + 0, the fulfilled side of function 1.
    m_data->array_matrix_Wetter_Switch.at(2, 5, 0) = 1;
    Wetterlogik w(*m_data);
    w.show();
    clickRow(w, 1);
    const QString folder = pngFolder();
    QVERIFY(w.grab().save(folder + QStringLiteral("/wetterlogik.png")));
    click(w, QStringLiteral("Command2"));
    auto *wind = child<ThresholdSlider>(w, QStringLiteral("frameOben_6"));
    // Wind uses comparison 2, so the colours are the other way round from comparison 1 in
    // slidersFollowTheLeftButtonOnly.
    QCOMPARE(wind->leftColour(), QColor(255, 0, 0));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label35_6"))->text(), QStringLiteral("Erfüllt, wenn"));
    QVERIFY(w.grab().save(folder + QStringLiteral("/wetterlogik_panel.png")));
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestWetterlogik)
#include "tst_wetterlogik.moc"
