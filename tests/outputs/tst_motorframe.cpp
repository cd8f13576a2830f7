// The motor frame of the output setup window: a record loaded into its
// controls and stored back, the closing checks, "Standardwerte einsetzen",
// the time entry with its limits and lock, the slider texts and direction
// hint, the copy buttons with their shared clipboard, and the live
// travel-limit command against the simulated Master.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "outputs/motorparams.h"
#include "outputs/ui/actmask_init.h"
#include "outputs/ui/motorframe.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace qov;
using namespace qov::outputs;
using qov::test::child;
using qov::test::chooseEntry;
using qov::test::listRowIndex;
using qov::outputs::ui::Actmask_init;
using qov::outputs::ui::MotorFrame;
using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// Slot of the REG module with the four test channels. A channel's record and its output name sit
// at Module * 8 + channel, so channels 0 to 3 are entries 40 to 43.
constexpr int Module = 5;
// Address of the push button. Its two motor channels are Dez records at address * 2 + channel, so
// 34 and 35, unlike the eight entries per slot of the Reg records.
constexpr int PushButton = 17;  // push button with a built-in M/M actuator
// Slot in the same module table as Module. Although it is listed on the DEZ page, its motor
// records belong to the Reg family, from 70 * 8 = 560 on.
constexpr int BusSlot = 70;     // M/M actuator on a bus coupler

// The mouse moving over a control, as the platform reports it.
void moveOver(QWidget *w)
{
    const QPointF at(w->rect().center());
    // No button is held, so this is a plain hover. The event is handed to the widget directly and
    // synchronously: the real pointer stays where it is, and the effect can be checked as soon as
    // the call returns.
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Yellow is the window's mark for a refused entry, for the time box being edited and for the
// channel last worked on. The exact colour is compared, so a change of shade in the window has to
// be repeated here.
bool yellow(const QWidget *w) { return w->palette().color(QPalette::Base) == QColor(255, 255, 0); }

// Presses on one button and releases the mouse over another of the window.
void drag(QWidget &window, QPushButton *from, QPushButton *to)
{
    QTest::mousePress(from, Qt::LeftButton);
    // The target is converted through window coordinates because the two buttons may have
    // different parents. Both must be descendants of the window, or the mapping has no common
    // base.
    const QPoint over = to->mapTo(&window, to->rect().center());
    // The release goes to the pressed button, not to the target: Qt keeps delivering mouse events
    // to the widget that took the press until the button is let go. The position then lies outside
    // that widget, and the window has to find the target from it.
    QTest::mouseRelease(from, Qt::LeftButton, {}, from->mapFrom(&window, over));
}

}  // namespace

// Qt Test finds the tests through the private slots. It runs init() and cleanup() around each test
// function, and around each row where a slot of the same name ending in _data supplies rows.
// Project data and prompts are therefore fresh for every row, and no test may rely on what another
// one left behind.
class TestMotorFrame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultRecordLoadsAndStoresUnchanged();
    void storedTexts_data();
    void storedTexts();
    void refusedButtonFunctionFallsBack();
    void slatBoxFollowsDriveType();
    void openingLocksTheWindow();
    void preselectedWindowStaysLocked();

    void missingContactIsRefused();
    void sameContactIsRefused();
    void hiddenSoftEndRowIsShown();
    void standardValuesByFamily();

    void timeEntry_data();
    void timeEntry();
    void timeEntryOtherPresses();
    void sliderTexts_data();
    void sliderTexts();
    void directionHint();

    void copyBetweenChannels();
    void clipboardAcrossPages();
    void plainClickAndEmptyClipboard();

    void sendTravelLimit_data();
    void sendTravelLimit();

private:
    // The three open helpers return ownership of a window that works on *m_d. Changes to the
    // project that loading should see must be made before the call, and the window must be gone
    // before m_d is replaced.
    std::unique_ptr<Actmask_init> openWindow();
    std::unique_ptr<Actmask_init> openReg(int channel);
    std::unique_ptr<Actmask_init> openDez(bool busCoupler, int channel);
    static MotorFrame &frame(Actmask_init &w) { return w.motorEditor(); }

    // Shared by the test and its window: the tests prepare records here, let the window work, and
    // read the outcome back from the same object.
    std::unique_ptr<ProjectData> m_d;
    // Stands in for the user at message boxes. An answer has to be queued before the action that
    // raises the box; the texts shown and the beeps are recorded for checking.
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

void TestMotorFrame::init()
{
    // The old object is dropped first on purpose. A bare assignment would build the new one before
    // destroying the old, so the old destructor would run last and could undo what the new
    // constructor had set up.
    m_prompts.reset();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_d = std::make_unique<ProjectData>();
    // The reset comes before the settings below, which are exceptions to the default project.
    // Records no test touches keep the defaults, and standardValuesByFamily() reads Reg record 0
    // as its reference for them.
    ResetProjectData(*m_d);
    m_d->MsaFeedbackModule = -1;
    // With this value the window opens unlocked and the tabs can be used.
    // preselectedWindowStaysLocked() puts a real address here and gets a window tied to that one
    // push button.
    m_d->PreselectedDezAddress = QStringLiteral("9999");
    m_d->array_SwitchModuleTechnology[Module] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    for (int c = 0; c < 4; ++c)
        m_d->array_SwitchOutputName[Module * 8 + c] = QStringLiteral("Store %1").arg(c);
    // Named outputs outside the motor module serve as contacts for locks and travel limits. A
    // contact's code is its output index: 3 here, and 9 for the next one, which the lists show as
    // o01-1 because 9 = 1 * 8 + 1.
    m_d->array_SwitchOutputName[3] = QStringLiteral("Licht");
    m_d->array_SwitchOutputName[9] = QStringLiteral("Flur");
    // Push button at address 0 with a built-in S/S actuator: contact 1344.
    m_d->array_KeyGeneration[1] = 3;
    m_d->array_TasterAdresse[1] = QStringLiteral("0");
    m_d->array_DezOutputName[0] = QStringLiteral("Taster Licht");
    // Dimmer contacts follow in a higher code range: this one, index 1, is offered as d00-1 and
    // stored as 1025, that is 1024 + 1.
    m_d->array_DimmerOutputName[1] = QStringLiteral("Spot");
    m_d->array_KeyGeneration[2] = 3;
    m_d->array_TasterAdresse[2] = QString::number(PushButton);
    m_d->array_DezModuleTechnology[PushButton] = QStringLiteral("41Schaltaktor DEZ M/M");
    // Second channel of the push button, entry 17 * 2 + 1 = 35. The name comes back in the frame
    // title as "i017-2/3: Markise".
    m_d->array_DezOutputName[PushButton * 2 + 1] = QStringLiteral("Markise");
    m_d->array_SwitchModuleTechnology[BusSlot] = QStringLiteral("41Schaltaktor DEZ M/M");
}

void TestMotorFrame::cleanup()
{
    // Catches the prompt that never came: an answer still queued means a test expected a message
    // box which the window did not show.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    // The register of windows outlives a single test, so it is emptied here to keep one test's
    // entries from reaching the next.
    qov::ui::clearRegisteredWindows();
}

std::unique_ptr<Actmask_init> TestMotorFrame::openWindow()
{
    auto w = std::make_unique<Actmask_init>(*m_d);
    // A failure ends the whole run through qFatal, since QVERIFY and QCOMPARE expand to a plain
    // return and cannot be used in a function that returns a value.
    if (!w->load())
        qFatal("the window refused to open");
    // The window has to be shown, because isVisible() is false for every child of a hidden window
    // and the visibility checks would then prove nothing.
    w->show();
    return w;
}

std::unique_ptr<Actmask_init> TestMotorFrame::openReg(int channel)
{
    auto w = openWindow();
    // The module row has to be chosen first, since the channel buttons act on the selected module.
    // The click on Command20 then opens the motor frame for that channel.
    w->ListView1_ItemClick(listRowIndex(*w, QStringLiteral("ListView1"), QStringLiteral("05")));
    QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("Command20_%1").arg(channel)), Qt::LeftButton);
    return w;
}

std::unique_ptr<Actmask_init> TestMotorFrame::openDez(bool busCoupler, int channel)
{
    auto w = openWindow();
    // The tab is switched before any row is looked up: ListView1 serves both pages, and only on
    // this one does it hold the push buttons. Bus couplers are in ListView2.
    child<QTabBar>(*w, QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    const QString list = busCoupler ? QStringLiteral("ListView2") : QStringLiteral("ListView1");
    // Rows on this page start with a three-digit address, so 17 is looked up as "017" and 70 as
    // "070".
    const int row = listRowIndex(*w, list, QString::number(busCoupler ? BusSlot : PushButton).rightJustified(3, QLatin1Char('0')));
    if (row < 0)
        qFatal("no actuator row");
    if (busCoupler)
        w->ListView2_ItemClick(row);
    else
        w->ListView1_ItemClick(row);
    QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("Command11_%1").arg(channel)), Qt::LeftButton);
    return w;
}

void TestMotorFrame::defaultRecordLoadsAndStoresUnchanged()
{
    // Output o00-0 is offered, and its code 0 is the unbound default's.
    m_d->array_SwitchOutputName[0] = QStringLiteral("Null");
    // Taken before the window opens, so the comparison at the end covers loading and storing
    // together. An untouched record must come back identical in every field.
    const MotorRecord before = readMotorRecord(*m_d, MotorFamily::Reg, Module * 8 + 1);
    auto w = openReg(1);
    // Proves that the contact with code 0 really is in the list. Without this check, the later
    // test for an empty selection would also pass if the contact were simply not offered.
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo9"))->itemData(0).toInt(), 0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Motorparameter"));
    QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameMotorParameters"))->title(), QStringLiteral("o05-2/3: Store 1"));
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo6"))->currentText(), QStringLiteral("Lamellenstore 90°/0°"));
    QVERIFY(child<QLineEdit>(*w, QStringLiteral("Text20_1"))->isVisible());
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("Text20_0"))->text(), QStringLiteral("02m00s.000"));
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("Text20_2"))->text(), QStringLiteral("6"));
    QCOMPARE(child<QSpinBox>(*w, QStringLiteral("UpDown1"))->value(), 6);
    // The two travel-limit sliders work in whole percent. By default they span the full travel, 0
    // and 100.
    QCOMPARE(child<QSlider>(*w, QStringLiteral("Slider3_0"))->value(), 0);
    QCOMPARE(child<QSlider>(*w, QStringLiteral("Slider3_1"))->value(), 100);
    for (int lock = 0; lock < MotorLockCount; ++lock)
        QVERIFY(!child<QCheckBox>(*w, QStringLiteral("Check3_%1").arg(lock))->isChecked());
    // The unbound default selects no contact, although o00-0 is one.
    for (const char *list : {"Combo8", "Combo9", "Combo_Reinigung", "Combo_Aussperr", "Combo_Wetter"})
        QCOMPARE(child<QComboBox>(*w, QString::fromLatin1(list))->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo7"))->currentText(), QStringLiteral("Kurz fährt, lang wippt"));
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo_ReinigungOption"))->currentText(), QStringLiteral("-"));
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo_WetterOption"))->currentText(), QStringLiteral("-"));

    // Command18 stores the record and closes the frame. With no lock ticked there is nothing to
    // refuse, so no answer is queued.
    QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("Command18")), Qt::LeftButton);
    QVERIFY(!frame(*w).isOpen());
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Reg, Module * 8 + 1), before);
    QCOMPARE(w->windowTitle(), QStringLiteral("Eigenschaften und Aktionen beim Einschalten"));
    QVERIFY(child<QGroupBox>(*w, QStringLiteral("FrameMotor"))->isVisible());
    // After closing, the channel just edited is marked in the module's own frame.
    QVERIFY(yellow(child<QLineEdit>(*w, QStringLiteral("Text6_1"))));
}

// Each row puts one text into one field and names the text expected after loading and storing
// without a change. Contact fields begin with a digit for the tick, 1 or 0, followed by the
// contact's code.
void TestMotorFrame::storedTexts_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    // The record holds tenths of a percent while the slider holds whole percent: 375 is 37.5 %,
    // becomes 38 on the slider and is written back as 380.
    QTest::newRow("position half to even") << int(MotSoftEndAb) << "375" << "380";
    // Ticked, with contact 1344 of the push button at address 0. That contact is in the list, so
    // the closing check lets it through.
    QTest::newRow("ticked lock on push button") << int(MotSoftUnten) << "11344" << "11344";
    // The chosen contact survives although the lock is off: tick 0, then dimmer code 1025.
    QTest::newRow("unticked lock keeps dimmer") << int(MotReinigung) << "01025" << "01025";
    // No contact has code 777, so the selection is lost. As the lock is not ticked this is no
    // error, and the field falls back to tick 0 and code 0.
    QTest::newRow("unticked lock, contact gone") << int(MotAussperr) << "0777" << "00";
    // Only the two-digit code decides. 15 is not a known drive type, so the first entry is taken,
    // with its code and its name.
    QTest::newRow("unknown drive type") << int(MotTyp) << "15Dach" << "00Lamellenstore 90°/0°";
    // Here the code is known and the name is not: 07 selects the entry, and the list's own name
    // replaces the stored one.
    QTest::newRow("drive type by code") << int(MotTyp) << "07Oberlicht" << "07Kuppel";
    QTest::newRow("count no number") << int(MotWippen) << "viele" << "0";
    // A count above the range becomes 0 and is not cut down to the highest value allowed.
    QTest::newRow("count above arrows") << int(MotWippen) << "17" << "0";
    QTest::newRow("option outside list") << int(MotWetterOption) << "5" << "0";
    QTest::newRow("option kept") << int(MotReinigungOption) << "3" << "3";
    // Unlike the count above, a time text is not interpreted on the way through. Even one that is
    // no time returns as it was.
    QTest::newRow("slat time kept as text") << int(MotLamverstell) << "xx" << "xx";
    // The reserve fields have to pass through closing untouched, or opening and closing the frame
    // would lose data.
    QTest::newRow("reserve kept") << int(MotReserve3) << "R3" << "R3";
    QTest::newRow("second reserve kept") << int(MotReserve4) << "" << "";
}

void TestMotorFrame::storedTexts()
{
    QFETCH(int, field);
    QFETCH(QString, stored);
    QFETCH(QString, written);
    const int index = Module * 8 + 2;
    // motorField() returns a reference into the project, so this assignment changes the stored
    // record itself.
    motorField(*m_d, MotorFamily::Reg, index, field) = stored;
    // Read after the change and then altered in one field only. The final comparison thus also
    // proves that none of the other fields was disturbed.
    MotorRecord expected = readMotorRecord(*m_d, MotorFamily::Reg, index);
    expected[size_t(field)] = written;
    auto w = openReg(2);
    frame(*w).Command18_Click();
    QVERIFY(!frame(*w).isOpen());
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Reg, index), expected);
}

void TestMotorFrame::refusedButtonFunctionFallsBack()
{
    // A stored function the program does not offer is refused while the frame loads. The answer
    // must therefore be queued before openReg(), not after it.
    m_d->array_Mot_Tastenfunktion[Module * 8] = QStringLiteral("1");
    m_prompts->queueAnswer(MsgAnswer::Ok);
    auto w = openReg(0);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Diese Tastenfunktion steht im Moment noch nicht zur Verfügung"));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Info"));
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo7"))->currentIndex(), 0);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // The same refusal when the user picks the entry: one more message, and the list jumps back to
    // entry 0.
    chooseEntry(child<QComboBox>(*w, QStringLiteral("Combo7")), 1);
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo7"))->currentIndex(), 0);
    // Entry 2 is accepted without a message. Had it raised one, no answer would have been queued
    // for it.
    chooseEntry(child<QComboBox>(*w, QStringLiteral("Combo7")), 2);
    frame(*w).Command18_Click();
    QCOMPARE(m_d->array_Mot_Tastenfunktion[Module * 8], QStringLiteral("2"));
}

void TestMotorFrame::slatBoxFollowsDriveType()
{
    // A slat time that differs from the default, so that its return after the box was hidden can
    // be recognised.
    m_d->array_Mot_tLamverstell[Module * 8 + 3] = QStringLiteral("00m03s.500");
    auto w = openReg(3);
    auto *slats = child<QLineEdit>(*w, QStringLiteral("Text20_1"));
    // Type 2, the roller shutter, has no slats, so the box is hidden and greyed. Its text must
    // stay in it, because switching to type 1 shows the same 3.5 seconds again.
    chooseEntry(child<QComboBox>(*w, QStringLiteral("Combo6")), 2);
    QVERIFY(!slats->isVisible());
    QCOMPARE(slats->palette().color(QPalette::Base), QColor(224, 224, 224));
    chooseEntry(child<QComboBox>(*w, QStringLiteral("Combo6")), 1);
    QVERIFY(slats->isVisible());
    QCOMPARE(slats->text(), QStringLiteral("00m03s.500"));
    // The arrows drive the text box, and the stored count follows. 9 lies within their range,
    // whereas storedTexts() shows 17 falling back to 0.
    child<QSpinBox>(*w, QStringLiteral("UpDown1"))->setValue(9);
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("Text20_2"))->text(), QStringLiteral("9"));
    frame(*w).Command18_Click();
    QCOMPARE(m_d->array_Mot_nWippen[Module * 8 + 3], QStringLiteral("9"));
    QCOMPARE(m_d->array_Mot_Typ[Module * 8 + 3], QStringLiteral("01Lamellenstore 45°/0°"));
    // The channel overview behind the frame has to show the new drive type straight after storing.
    QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameMotorProperties_3"))->title(), QStringLiteral("Lamellenstore 45°/0°"));
}

void TestMotorFrame::openingLocksTheWindow()
{
    auto w = openDez(true, 0);
    // A bus coupler is opened from the DEZ page but edits a Reg record. Using the Dez family here
    // would read and write another device's data.
    QCOMPARE(frame(*w).family(), MotorFamily::Reg);
    QCOMPARE(frame(*w).recordIndex(), BusSlot * 8);
    for (const char *name : {"ListView1", "ListView2", "ComboDezTechnology"})
        QVERIFY(!child<QWidget>(*w, QString::fromLatin1(name))->isEnabled());
    QVERIFY(!child<QTabBar>(*w, QStringLiteral("TabStrip1"))->isEnabled());
    QVERIFY(!child<QPushButton>(*w, QStringLiteral("Command5"))->isVisible());
    QVERIFY(!child<QCheckBox>(*w, QStringLiteral("Check_verkn"))->isVisible());
    // While a record is open neither Escape nor closing the window may end it, and both are
    // ignored without a message. The way out is to store and close the frame.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    w->close();
    QVERIFY(w->isVisible());
    frame(*w).Command18_Click();
    // Closing the frame gives back the controls that opening it had locked, and marks the channel
    // just edited.
    for (const char *name : {"ListView1", "ListView2", "ComboDezTechnology"})
        QVERIFY(child<QWidget>(*w, QString::fromLatin1(name))->isEnabled());
    QVERIFY(child<QTabBar>(*w, QStringLiteral("TabStrip1"))->isEnabled());
    QVERIFY(child<QPushButton>(*w, QStringLiteral("Command5"))->isVisible());
    QVERIFY(yellow(child<QLineEdit>(*w, QStringLiteral("Text36_0"))));
}

void TestMotorFrame::preselectedWindowStaysLocked()
{
    // The window now opens on this push button by itself, so the channel button can be pressed
    // without choosing a tab or a row.
    m_d->PreselectedDezAddress = QString::number(PushButton);
    auto w = openWindow();
    QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("Command11_1")), Qt::LeftButton);
    QCOMPARE(frame(*w).family(), MotorFamily::Dez);
    QCOMPARE(frame(*w).recordIndex(), PushButton * 2 + 1);
    QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameMotorParameters"))->title(), QStringLiteral("i017-2/3: Markise"));
    frame(*w).Command18_Click();
    QVERIFY(!frame(*w).isOpen());
    // The tab and the list were locked before the motor frame opened and must stay so after it
    // closes. Closing may therefore not simply enable everything; only the technology box becomes
    // usable again.
    QVERIFY(!child<QTabBar>(*w, QStringLiteral("TabStrip1"))->isEnabled());
    QVERIFY(!child<QTreeWidget>(*w, QStringLiteral("ListView1"))->isEnabled());
    QVERIFY(child<QComboBox>(*w, QStringLiteral("ComboDezTechnology"))->isEnabled());
}

void TestMotorFrame::missingContactIsRefused()
{
    const MotorRecord before = readMotorRecord(*m_d, MotorFamily::Reg, Module * 8);
    auto w = openReg(0);
    auto *cleaning = child<QComboBox>(*w, QStringLiteral("Combo_Reinigung"));
    // Ticking the cleaning lock brings up its contact list with nothing selected. Contact and
    // behaviour are both required from now on, and the closing check asks for them one after the
    // other.
    QTest::mouseClick(child<QCheckBox>(*w, QStringLiteral("Check3_2")), Qt::LeftButton);
    QVERIFY(cleaning->isVisible());
    QCOMPARE(cleaning->currentIndex(), -1);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    frame(*w).Command18_Click();
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Bitte Eingabe korrigieren."));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Information"));
    QCOMPARE(m_prompts->shown().last().icon, MsgIcon::Information);
    QVERIFY(yellow(cleaning));
    QVERIFY(frame(*w).isOpen());
    // A refused close writes nothing: the project still holds the complete record from before.
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Reg, Module * 8), before);

    // Choosing a contact clears the yellow mark at once, without waiting for the next attempt to
    // close.
    chooseEntry(cleaning, cleaning->findText(QStringLiteral("d00-1: Spot")));
    QVERIFY(!yellow(cleaning));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    frame(*w).Command18_Click();
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Das Verhalten der Sperre muss angegeben werden!"));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("QOVnet"));
    QCOMPARE(m_prompts->shown().last().icon, MsgIcon::None);
    QVERIFY(yellow(child<QComboBox>(*w, QStringLiteral("Combo_ReinigungOption"))));
    // Any entry but the first, "-", counts as a stated behaviour. With both given the record is
    // stored: tick 1 and dimmer code 1025 make "11025", and the option is "2".
    chooseEntry(child<QComboBox>(*w, QStringLiteral("Combo_ReinigungOption")), 2);
    frame(*w).Command18_Click();
    QVERIFY(!frame(*w).isOpen());
    QCOMPARE(m_d->array_Mot_virtReinigungssperre[Module * 8], QStringLiteral("11025"));
    QCOMPARE(m_d->array_Mot_ReinigungOption[Module * 8], QStringLiteral("2"));
}

void TestMotorFrame::sameContactIsRefused()
{
    // Three fields use contact 3 with their tick set. Both options are filled in so that the
    // missing-behaviour check passes and the comparison of the contacts is what refuses.
    m_d->array_Mot_virtReinigungssperre[Module * 8] = QStringLiteral("13");
    m_d->array_Mot_virtWettersperre[Module * 8] = QStringLiteral("13");
    m_d->array_Mot_virtSoftUnten[Module * 8] = QStringLiteral("13");
    m_d->array_Mot_ReinigungOption[Module * 8] = QStringLiteral("1");
    m_d->array_Mot_WetterOption[Module * 8] = QStringLiteral("1");
    auto w = openReg(0);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    frame(*w).Command18_Click();
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Gleicher Ausgang für Reinigungssperre und Wettersperre ist nicht zulässig!"));
    auto *weather = child<QComboBox>(*w, QStringLiteral("Combo_Wetter"));
    QVERIFY(yellow(child<QComboBox>(*w, QStringLiteral("Combo_Reinigung"))));
    QVERIFY(yellow(weather));
    // The lower travel limit uses the same contact but is not marked: only the two locks exclude
    // each other.
    QVERIFY(!yellow(child<QComboBox>(*w, QStringLiteral("Combo9"))));
    // Moving the weather lock to contact 9 settles the conflict, and it is stored as tick 1 and
    // code 9, "19".
    chooseEntry(weather, weather->findText(QStringLiteral("o01-1: Flur")));
    frame(*w).Command18_Click();
    QVERIFY(!frame(*w).isOpen());
    QCOMPARE(m_d->array_Mot_virtWettersperre[Module * 8], QStringLiteral("19"));
    // The travel limit may share the cleaning lock's contact.
    QCOMPARE(m_d->array_Mot_virtSoftUnten[Module * 8], QStringLiteral("13"));
}

void TestMotorFrame::hiddenSoftEndRowIsShown()
{
    // Tick 1 with contact 999, which no list offers. The upper limit is then ticked without a
    // selection, which the closing check has to refuse.
    m_d->array_Mot_virtSoftOben[Module * 8 + 1] = QStringLiteral("1999");
    auto w = openReg(1);
    auto *paramFrame = child<QGroupBox>(*w, QStringLiteral("FrameMotorParameters"));
    auto *row = child<QWidget>(*w, QStringLiteral("SoftEndRow"));
    // The row exists from the start but lies below the bottom edge of the frame, so it is clipped.
    // isVisible() would not notice that, hence the comparison of positions.
    QVERIFY(row->geometry().top() >= paramFrame->height());
    m_prompts->queueAnswer(MsgAnswer::Ok);
    frame(*w).Command18_Click();
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Bitte Eingabe korrigieren."));
    QVERIFY(yellow(child<QComboBox>(*w, QStringLiteral("Combo8"))));
    // The frame has grown to include the row. Otherwise the message would ask for a correction in
    // a control the user cannot see.
    QVERIFY(row->geometry().bottom() < paramFrame->height());
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // Loading the standard values clears the bad contact as well, so the close that follows
    // succeeds without another message. The confirmation preselects its second button.
    frame(*w).Command19_Click();
    QCOMPARE(m_prompts->shown().last().defaultButton, 2);
    frame(*w).Command18_Click();
    QVERIFY(!frame(*w).isOpen());
    QCOMPARE(m_d->array_Mot_virtSoftOben[Module * 8 + 1], QStringLiteral("00"));
}

void TestMotorFrame::standardValuesByFamily()
{
    // Each field gets a different text, x0, x1 and so on, so a field that is skipped or swapped
    // with another shows up in the comparison.
    MotorRecord changed;
    for (int f = 0; f < MotorFieldCount; ++f)
        changed[size_t(f)] = QStringLiteral("x%1").arg(f);
    writeMotorRecord(*m_d, MotorFamily::Dez, PushButton * 2 + 1, changed);
    // A decoy: Reg record 17 * 8 + 1 = 137 is what a reset would hit if it took the push button's
    // address for a module slot. It has to keep its texts in both halves of the test.
    writeMotorRecord(*m_d, MotorFamily::Reg, PushButton * 8 + 1, changed);
    writeMotorRecord(*m_d, MotorFamily::Reg, BusSlot * 8 + 1, changed);
    const MotorRecord defaults = readMotorRecord(*m_d, MotorFamily::Reg, 0);
    {
        // The scope destroys the first window, with its frame still open, before the second one is
        // created on the same project.
        auto w = openDez(false, 1);
        m_prompts->queueAnswer(MsgAnswer::Cancel);
        frame(*w).Command19_Click();
        QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Alle Parameter unwiderruflich auf Standardwerte zurücksetzen?"));
        QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Achtung"));
        QCOMPARE(m_prompts->shown().last().icon, MsgIcon::Critical);
        QCOMPARE(readMotorRecord(*m_d, MotorFamily::Dez, PushButton * 2 + 1), changed);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        // The reset writes to the project at once, without waiting for Command18, and reloads the
        // controls while the frame stays open.
        frame(*w).Command19_Click();
        QCOMPARE(readMotorRecord(*m_d, MotorFamily::Dez, PushButton * 2 + 1), defaults);
        QCOMPARE(readMotorRecord(*m_d, MotorFamily::Reg, PushButton * 8 + 1), changed);
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo6"))->currentIndex(), 0);
        QVERIFY(frame(*w).isOpen());
    }
    auto w = openDez(true, 1);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    frame(*w).Command19_Click();
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Reg, BusSlot * 8 + 1), defaults);
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Reg, PushButton * 8 + 1), changed);
}

// The number of the box decides which limits apply. An empty refusal means that the time has to be
// accepted.
void TestMotorFrame::timeEntry_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("millis");
    QTest::addColumn<QString>("refusal");
    // The upper limit is inclusive: exactly 10 minutes, 600000 ms, passes, while 600010 ms two
    // rows further down is refused.
    QTest::newRow("run time ten minutes") << 0 << 10 << 0 << 0 << QString();
    QTest::newRow("run time one second") << 0 << 0 << 1 << 0 << QString();
    QTest::newRow("run time 10 min 10 ms") << 0 << 10 << 0 << 10 << "Wert zu hoch, maximal 10 Minuten!";
    QTest::newRow("run time 59:59.990") << 0 << 59 << 59 << 990 << "Wert zu hoch, maximal 10 Minuten!";
    // The lower limit of 200 ms belongs to this box and not to all of them: box 7 in the next row
    // accepts 0.
    QTest::newRow("reversal 150 ms") << 6 << 0 << 0 << 150 << "Wert zu klein, minimal 200 Millisekunden!";
    QTest::newRow("reaction 0 ms") << 7 << 0 << 0 << 0 << QString();
    QTest::newRow("hidden cloth box") << 9 << 0 << 4 << 0 << QString();
}

void TestMotorFrame::timeEntry()
{
    QFETCH(int, box);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, millis);
    QFETCH(QString, refusal);
    // Translates the number of the box into the record field it edits, so that the stored time can
    // be checked for any box.
    const int field = timeBoxField(box);
    // Entry 0 belongs to another module. The opened channel is also number 0, so a write that
    // forgot the module's offset of 40 would land here; the last line of the test rules that out.
    const QString before = m_d->array_Mot_tGesamt[0];
    auto w = openReg(0);
    auto *field20 = child<QLineEdit>(*w, QStringLiteral("Text20_%1").arg(box));
    const QString shown = field20->text();
    if (box == 9)
        frame(*w).Text20_MouseDown(box, Qt::LeftButton);
    else
        QTest::mouseClick(field20, Qt::LeftButton);
    auto *entry = child<QGroupBox>(*w, QStringLiteral("FrameZeiteingabe"));
    QVERIFY(entry->isVisible());
    // 2800 twips left of the box and 300 below its top.
    QCOMPARE(entry->pos(), field20->mapTo(w.get(), QPoint(0, 0)) + QPoint(-187, 20));
    QVERIFY(yellow(field20));
    // While the entry is open the rest of the frame is locked, so the record cannot be stored with
    // a time half entered.
    QVERIFY(!child<QPushButton>(*w, QStringLiteral("Command18"))->isEnabled());
    QVERIFY(!child<QComboBox>(*w, QStringLiteral("Combo6"))->isEnabled());
    child<QSpinBox>(*w, QStringLiteral("UpDown_Min"))->setValue(minutes);
    child<QSpinBox>(*w, QStringLiteral("UpDown_Sek"))->setValue(seconds);
    child<QSpinBox>(*w, QStringLiteral("UpDown_ms"))->setValue(millis);
    // An answer is queued only where a refusal is due. An unused one would fail the check in
    // cleanup().
    if (!refusal.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("Command23")), Qt::LeftButton);
    // Built to the stored format with padded parts: 0 minutes, 1 second, 0 ms give "00m01s.000".
    const QString text = QStringLiteral("%1m%2s.%3")
                             .arg(minutes, 2, 10, QLatin1Char('0'))
                             .arg(seconds, 2, 10, QLatin1Char('0'))
                             .arg(millis, 3, 10, QLatin1Char('0'));
    if (refusal.isEmpty()) {
        QCOMPARE(m_prompts->beeps(), 0);
        QVERIFY(!entry->isVisible());
        QCOMPARE(field20->text(), text);
        // An accepted time goes into the project immediately; Command18 has not been pressed yet.
        QCOMPARE(motorField(*m_d, MotorFamily::Reg, Module * 8, field), text);
        QVERIFY(!yellow(field20));
        QVERIFY(child<QPushButton>(*w, QStringLiteral("Command18"))->isEnabled());
    } else {
        QCOMPARE(m_prompts->beeps(), 1);
        QCOMPARE(m_prompts->shown().last().text, refusal);
        QCOMPARE(m_prompts->shown().last().icon, MsgIcon::None);
        // After a refusal the entry stays open for another try, and the box still shows its old
        // time. Command22 then abandons the entry and unlocks the frame without changing that
        // text.
        QVERIFY(entry->isVisible());
        QCOMPARE(field20->text(), shown);
        QVERIFY(!child<QPushButton>(*w, QStringLiteral("Command18"))->isEnabled());
        QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("Command22")), Qt::LeftButton);
        QVERIFY(!entry->isVisible());
        QCOMPARE(field20->text(), shown);
        QVERIFY(child<QPushButton>(*w, QStringLiteral("Command18"))->isEnabled());
    }
    QCOMPARE(m_d->array_Mot_tGesamt[0], before);
}

void TestMotorFrame::timeEntryOtherPresses()
{
    // A text that cannot be read as a time, in the Dez record that openDez(false, 1) opens.
    m_d->array_MotDez_tWippenAuf[PushButton * 2 + 1] = QStringLiteral("kaputt");
    auto w = openDez(false, 1);
    auto *entry = child<QGroupBox>(*w, QStringLiteral("FrameZeiteingabe"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(child<QLineEdit>(*w, QStringLiteral("Text20_3")), Qt::RightButton);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."));
    QVERIFY(!entry->isVisible());
    // Neither box takes a typed time: 2 holds the count, set by its arrows, and 11 the time worked
    // out from the slider.
    for (int box : {2, 11}) {
        frame(*w).Text20_MouseDown(box, Qt::LeftButton);
        QVERIFY(!entry->isVisible());
    }
    // An unreadable text opens at zero; "Auf 0 setzen" keeps the entry open.
    child<QSpinBox>(*w, QStringLiteral("UpDown_ms"))->setValue(500);
    // The 500 ms set just before would still be there if opening did not overwrite the arrows.
    // Only therefore does the 0 prove that the unreadable text was turned into zero.
    frame(*w).Text20_MouseDown(3, Qt::LeftButton);
    QVERIFY(entry->isVisible());
    QCOMPARE(child<QSpinBox>(*w, QStringLiteral("UpDown_ms"))->value(), 0);
    child<QSpinBox>(*w, QStringLiteral("UpDown_ms"))->setValue(250);
    // Sets the arrows back to zero but neither stores nor closes. The value is entered afresh
    // before Command23 takes it over.
    frame(*w).Command21_Click();
    QVERIFY(entry->isVisible());
    QCOMPARE(child<QSpinBox>(*w, QStringLiteral("UpDown_ms"))->value(), 0);
    child<QSpinBox>(*w, QStringLiteral("UpDown_ms"))->setValue(250);
    frame(*w).Command23_Click();
    // The push button's own record takes the time, no REG record does.
    QCOMPARE(m_d->array_MotDez_tWippenAuf[PushButton * 2 + 1], QStringLiteral("00m00s.250"));
    QCOMPARE(m_d->array_Mot_tWippenAuf[PushButton * 2 + 1], QStringLiteral("00m00s.300"));
    QCOMPARE(m_d->array_Mot_tWippenAuf[PushButton * 8 + 1], QStringLiteral("00m00s.300"));
}

void TestMotorFrame::sliderTexts_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("millis");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("time");
    // 25 % of 60000 ms are 15000 ms.
    QTest::newRow("quarter of a minute") << 1 << 0 << 0 << 25 << "00m15s.000";
    // 1 % of 1050 ms is 10.5 ms. The half goes to the even neighbour, 10; rounding up would show
    // 011.
    QTest::newRow("half millisecond to even") << 0 << 1 << 50 << 1 << "00m00s.010";
}

void TestMotorFrame::sliderTexts()
{
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, millis);
    QFETCH(int, percent);
    QFETCH(QString, time);
    // Ticks the lower travel limit with contact 3, a valid one, so that the frame can be stored at
    // the end.
    m_d->array_Mot_virtSoftUnten[Module * 8] = QStringLiteral("13");
    auto w = openReg(0);
    // The slider moves first and the run time changes afterwards. The texts must therefore be
    // worked out again when a time is accepted, not only when the slider moves.
    child<QSlider>(*w, QStringLiteral("Slider3_1"))->setValue(percent);
    frame(*w).Text20_MouseDown(0, Qt::LeftButton);
    child<QSpinBox>(*w, QStringLiteral("UpDown_Min"))->setValue(minutes);
    child<QSpinBox>(*w, QStringLiteral("UpDown_Sek"))->setValue(seconds);
    child<QSpinBox>(*w, QStringLiteral("UpDown_ms"))->setValue(millis);
    frame(*w).Command23_Click();
    QCOMPARE(child<QLabel>(*w, QStringLiteral("Text21_1"))->text(), QString::number(percent) + " %\r\n" + time);
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("Text20_11"))->text(), time);
    frame(*w).Command18_Click();
    // Percent are stored as tenths: 25 becomes "250" and 1 becomes "10".
    QCOMPARE(m_d->array_Mot_tSoftEndAb[Module * 8], QString::number(percent * 10));
}

void TestMotorFrame::directionHint()
{
    auto w = openReg(0);
    auto *hint = child<QLabel>(*w, QStringLiteral("LabelHint"));
    auto *slider = child<QSlider>(*w, QStringLiteral("Slider3_1"));
    // The lower travel limit is switched on first, as its slider is the one the hint belongs to.
    QTest::mouseClick(child<QCheckBox>(*w, QStringLiteral("Check3_1")), Qt::LeftButton);
    chooseEntry(child<QComboBox>(*w, QStringLiteral("Combo6")), 6);
    moveOver(slider);
    QVERIFY(hint->isVisible());
    // The wording depends on the drive type: a window closes to the left and opens to the right,
    // while type 2 below runs from up to down.
    QCOMPARE(hint->text(), QStringLiteral("Fenster\r\n<- Schliessen    Öffnen ->"));
    QCOMPARE(hint->mapTo(w.get(), QPoint(0, 0)), slider->mapTo(w.get(), QPoint(0, 0)) - QPoint(0, 32));
    chooseEntry(child<QComboBox>(*w, QStringLiteral("Combo6")), 2);
    frame(*w).ShowSliderDirectionHint(1);
    QCOMPARE(hint->text(), QStringLiteral("Rolladen\r\n<- Auf                   Ab ->"));
    // Moving onto the frame itself, away from the slider, takes the hint away again.
    moveOver(child<QGroupBox>(*w, QStringLiteral("FrameMotorParameters")));
    QVERIFY(!hint->isVisible());
}

void TestMotorFrame::copyBetweenChannels()
{
    // Three values that differ from the defaults, a reserve field among them, so the full
    // comparison shows that the copy takes in fields the user never sees.
    m_d->array_Mot_Typ[Module * 8] = QStringLiteral("05Leinwand");
    m_d->array_Mot_virtAussperrsperre[Module * 8] = QStringLiteral("11344");
    m_d->array_Mot_Reserve3[Module * 8] = QStringLiteral("R");
    auto w = openWindow();
    w->ListView1_ItemClick(listRowIndex(*w, QStringLiteral("ListView1"), QStringLiteral("05")));
    // Copying works from the overview; the motor frame is not opened. The drop writes to the
    // project at once and updates the target's title and mark.
    drag(*w, child<QPushButton>(*w, QStringLiteral("Command24_0")), child<QPushButton>(*w, QStringLiteral("Command24_2")));
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Reg, Module * 8 + 2), readMotorRecord(*m_d, MotorFamily::Reg, Module * 8));
    QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameMotorProperties_2"))->title(), QStringLiteral("Leinwand"));
    QVERIFY(yellow(child<QLineEdit>(*w, QStringLiteral("Text6_2"))));
    // The channel between source and target is checked too, since a wrongly determined target
    // would most likely be a neighbour.
    QCOMPARE(m_d->array_Mot_Typ[Module * 8 + 1], QStringLiteral("00Lamellenstore 90°/0°"));
    QCOMPARE(m_prompts->shown().size(), 0);

    // A greyed button takes no drop: the channel keeps its record.
    const MotorRecord third = readMotorRecord(*m_d, MotorFamily::Reg, Module * 8 + 3);
    auto *greyed = child<QPushButton>(*w, QStringLiteral("Command24_3"));
    greyed->setEnabled(false);
    // Channel 0 still differs from channel 3 in its drive type, so a drop that went through would
    // be seen in the comparison.
    drag(*w, child<QPushButton>(*w, QStringLiteral("Command24_0")), greyed);
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Reg, Module * 8 + 3), third);
    QCOMPARE(m_prompts->shown().size(), 0);
}

void TestMotorFrame::clipboardAcrossPages()
{
    m_d->array_Mot_Typ[Module * 8 + 1] = QStringLiteral("03Markise waagrecht");
    m_d->array_Mot_Reserve4[Module * 8 + 1] = QStringLiteral("R4");
    auto w = openWindow();
    w->ListView1_ItemClick(listRowIndex(*w, QStringLiteral("ListView1"), QStringLiteral("05")));
    auto *regClipboard = child<QPushButton>(*w, QStringLiteral("Command24_4"));
    QCOMPARE(regClipboard->text(), QStringLiteral("Zwischenablage ist leer"));
    // Dropping on the clipboard button keeps the record and shows the caption of its source there.
    drag(*w, child<QPushButton>(*w, QStringLiteral("Command24_1")), regClipboard);
    QCOMPARE(regClipboard->text(), QStringLiteral("o05-2/3: Store 1"));
    // Something else copied meanwhile leaves the clipboard alone.
    drag(*w, child<QPushButton>(*w, QStringLiteral("Command24_2")), child<QPushButton>(*w, QStringLiteral("Command24_3")));

    child<QTabBar>(*w, QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    w->ListView1_ItemClick(listRowIndex(*w, QStringLiteral("ListView1"), QStringLiteral("017")));
    auto *dezClipboard = child<QPushButton>(*w, QStringLiteral("Command13_2"));
    // The clipboard button of the DEZ page shows the same content, so both pages use one
    // clipboard.
    QCOMPARE(dezClipboard->text(), QStringLiteral("o05-2/3: Store 1"));
    // The copy crosses the families: Reg record 41 goes to Dez record 34. The neighbour, 35, must
    // keep its defaults.
    drag(*w, dezClipboard, child<QPushButton>(*w, QStringLiteral("Command13_0")));
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Dez, PushButton * 2),
             readMotorRecord(*m_d, MotorFamily::Reg, Module * 8 + 1));
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Dez, PushButton * 2 + 1),
             readMotorRecord(*m_d, MotorFamily::Reg, 0));
    // The first window goes before the next one opens. The empty captions that follow show that
    // the clipboard lasts no longer than its window.
    w.reset();

    auto again = openWindow();
    QCOMPARE(child<QPushButton>(*again, QStringLiteral("Command24_4"))->text(), QStringLiteral("Zwischenablage ist leer"));
    QCOMPARE(child<QPushButton>(*again, QStringLiteral("Command13_2"))->text(), QStringLiteral("Zwischenablage ist leer"));
}

void TestMotorFrame::plainClickAndEmptyClipboard()
{
    auto w = openWindow();
    w->ListView1_ItemClick(listRowIndex(*w, QStringLiteral("ListView1"), QStringLiteral("05")));
    const MotorRecord channel1 = readMotorRecord(*m_d, MotorFamily::Reg, Module * 8 + 1);
    // A marker in the target: if either of the drags below copied something, this type would be
    // overwritten.
    m_d->array_Mot_Typ[Module * 8 + 1] = QStringLiteral("02Rolladen");
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("Command24_1")), Qt::LeftButton);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text,
             QStringLiteral("Zum Kopieren auf andere Schaltfläche oder in die Zwischenablage ziehen"));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Information"));
    // An empty clipboard drags nothing; a drag released elsewhere copies nothing.
    drag(*w, child<QPushButton>(*w, QStringLiteral("Command24_4")), child<QPushButton>(*w, QStringLiteral("Command24_1")));
    // Command5 is not a copy button, so a release over it is no drop.
    drag(*w, child<QPushButton>(*w, QStringLiteral("Command24_0")), child<QPushButton>(*w, QStringLiteral("Command5")));
    QCOMPARE(m_d->array_Mot_Typ[Module * 8 + 1], QStringLiteral("02Rolladen"));
    // With the original type put back, the complete comparison shows that no other field changed
    // either.
    m_d->array_Mot_Typ[Module * 8 + 1] = channel1[MotTyp];
    QCOMPARE(readMotorRecord(*m_d, MotorFamily::Reg, Module * 8 + 1), channel1);
    // Still only the message from the plain click: neither of the two failed drags raises one.
    QCOMPARE(m_prompts->shown().size(), 1);
}

// The expected lines are compared byte for byte, including line ends and the double blank before
// the closing slash. Push buttons address the channel through an output list inside the module;
// the other two kinds share one form and differ in index and channel.
void TestMotorFrame::sendTravelLimit_data()
{
    QTest::addColumn<int>("kind");  // 0 REG module, 1 push button, 2 bus coupler
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("lines");
    QTest::newRow("REG module") << 0 << 2
                                << QByteArray("<u:module class=\"masterBlindModule\" index=\"5\">\r\n"
                                              "<u:channel index=\"2\" command=\"autoPosition\" relativePosition=\"400\" "
                                              "relativeTilt=\"-1\"  />\r\n</u:module>\r\n");
    QTest::newRow("push button") << 1 << 1
                                 << QByteArray("<u:module class=\"masterInModule\" index=\"17\">\r\n"
                                               "<u:physicalOutputChannelList>\r\n"
                                               "<u:channel index=\"1\" class=\"masterBlindModuleChannel\" "
                                               "command=\"autoPosition\" relativePosition=\"400\" relativeTilt=\"-1\"  />\r\n"
                                               "</u:physicalOutputChannelList>\r\n");
    QTest::newRow("bus coupler") << 2 << 0
                                 << QByteArray("<u:module class=\"masterBlindModule\" index=\"70\">\r\n"
                                               "<u:channel index=\"0\" command=\"autoPosition\" relativePosition=\"400\" "
                                               "relativeTilt=\"-1\"  />\r\n</u:module>\r\n");
}

void TestMotorFrame::sendTravelLimit()
{
    QFETCH(int, kind);
    QFETCH(int, channel);
    QFETCH(QByteArray, lines);
    test::SimMaster sim;
    QVERIFY(sim.start());
    // The project is pointed at the simulated Master only after that has started, and before a
    // window is opened on the project.
    test::pointAtSimMaster(*m_d, sim);
    // A named local, so it stays in effect until the end of the test, past the sending.
    test::FastMasterLink fast;
    auto w = kind == 0 ? openReg(channel) : openDez(kind == 2, channel);
    QTest::mouseClick(child<QCheckBox>(*w, QStringLiteral("Check3_1")), Qt::LeftButton);
    // 40 % is sent as relativePosition 400, in the same tenths of a percent as the stored record.
    // Neither the run time nor a contact is needed for it.
    child<QSlider>(*w, QStringLiteral("Slider3_1"))->setValue(40);
    frame(*w).mnuSendMotor_Click();
    // Checked right after the handler returns, so sending has to be finished by then, with exactly
    // one request.
    QCOMPARE(sim.requestCount(), 1);
    QCOMPARE(sim.requests().first().soapAction(), QByteArray("setState"));
    QVERIFY2(sim.requests().first().body.contains(lines), sim.requests().first().body.constData());
    QCOMPARE(m_prompts->shown().size(), 0);
    auto *notice = child<QLabel>(*w, QStringLiteral("TextVerbind"));
    // The connection notice must be gone again after the exchange. Its position is kept while it
    // is hidden, so it can still be checked.
    QVERIFY(!notice->isVisible());
    QCOMPARE(notice->pos(), child<QPushButton>(*w, QStringLiteral("Command17"))->mapTo(w.get(), QPoint(0, 0)) -
                                QPoint(53, 20));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMotorFrame)
#include "tst_motorframe.moc"
