// The key-LED rows in the input window, the property frame with its colour
// picker, and the palette dialog "Farben der Tasten-LEDs", driven through
// their controls.

#include "core/areacodes.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/inputwindowhooks.h"
#include "inputs/ui/keyledrows.h"
#include "inputs/ui/keypanel.h"
#include "inputs/ui/setup_rgb.h"
#include "inputwindowfixture.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using namespace qov::inputs::ui;
using platform::MsgAnswer;

// Drives the key-LED controls with simulated clicks, typed keys and slider moves and checks what
// reaches the project data, the shown texts and the prompts. The panel tests start with open(),
// which puts one device into combination 0 and shows it; the two palette tests build a Setup_RGB
// straight on the project data instead. LED settings lie in flat arrays with eight entries to a
// slot, so an entry is slot * 8 + row, but type 40 uses the entries of the following slot. Answers
// to prompts are queued before the action that raises them.
class tst_KeyLedWidgets : public QObject, private test::InputWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsShareOneEntryModel();
    void hooksReachTheOpenWindow();
    void choiceInAListStoresAtTheRowEntry();
    void typedTextIsChecked();
    void filterEntrySwitchesTheLists();
    void propertyFrameFromTheRightButton();
    void pickerCorrectsAndChoosesColours();
    void swatchAfterSpinnerKeepsTheFrame();
    void proposalShowsTheExtraList();
    void paletteDialogChangesAColour();
    void paletteDialogCloseBoxEndsAReplacement();

private:
    void open(int slot, int type, int generation = 2);
    // Saves a picture of the widget when QOV_SCREENSHOTS names a folder.
    static void shoot(QWidget *widget, const QString &name);

    // Points into the child tree of m_window and is set by open(), so it is good only while that
    // window lives.
    KeyPanel *m_panel = nullptr;
};

// Runs once for the whole class. The hooks installed here are the ones that
// hooksReachTheOpenWindow() later calls through inputWindowHooks().
void tst_KeyLedWidgets::initTestCase()
{
    useTemporaryLogFolder();
    installKeyLedHooks();
}

void tst_KeyLedWidgets::init()
{
    startInputWindowTest();
    m_pd->ProgramTitle = QStringLiteral("QOVnet");
}

// Qt Test calls this after a failed check too. The window is closed first, while the prompts
// object still exists.
void tst_KeyLedWidgets::cleanup()
{
    closeInputWindow();
    m_prompts.reset();
}

// Without the variable this does nothing, so the tests can call it freely. The result of save() is
// not looked at, so a folder that cannot be written costs the picture but does not fail the test.
void tst_KeyLedWidgets::shoot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("QOV_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// In combination 0 the slot number is also the index into the device arrays. Type, address, count
// and generation are stored before the window and the panel are shown, because showing reads them
// and lays out the keys from them.
void tst_KeyLedWidgets::open(int slot, int type, int generation)
{
    putKitchenDoor();
    m_pd->array_TasterTyp[slot] = std::int16_t(type);
    m_pd->array_TasterAdresse[slot] = QStringLiteral("10");
    m_pd->array_AnzahlAdresse[slot] = QStringLiteral("1");
    m_pd->array_KeyGeneration[slot] = std::int16_t(generation);
    QVERIFY(showInputWindow());
    m_window->SelectCombination(0);
    m_panel = m_window->findChild<KeyPanel *>(QStringLiteral("KeyPanel"));
    m_pd->CurrentSlot = std::int16_t(slot);
    m_panel->ShowDeviceKeyPanel(slot);
    // Cleared last, because showing a device can itself mark the project as modified. Tests that
    // look at the flag afterwards then see only their own changes.
    m_pd->ProjectModified = 0;
}

void tst_KeyLedWidgets::listsShareOneEntryModel()
{
    // Slot 3 with type 40 takes its LED entries from 32 on, so this is entry 33, row 1. The code
    // 330 is 41 * 8 + 2 and therefore appears as o41-2.
    m_pd->array_LedFeedback[3 * 8 + 8 + 1] = 330;
    open(3, 40);
    auto *first = child<QComboBox>(QStringLiteral("Combo_LED_0"));
    QCOMPARE(first->count(), 34);
    // Comparing the model pointers proves that the eight rows share one list, so that filling it
    // once serves them all.
    for (int r = 1; r < 8; ++r)
        QCOMPARE(child<QComboBox>(QStringLiteral("Combo_LED_%1").arg(r))->model(), first->model());
    QCOMPARE(first->toolTip(), QStringLiteral("Tasten-LED mit einem Ausgang in dieser Liste verknüpfen"));
    QCOMPARE(child<QComboBox>(QStringLiteral("Combo_LED_1"))->currentText(),
             QStringLiteral("o41-2: Flag Wetterfunktion 2"));
    QCOMPARE(first->currentText(), QStringLiteral("LED dauernd aus"));
    shoot(m_panel, QStringLiteral("leds_rows"));
    QMenu *menu = m_window->ledRows()->ledListMenu();
    // The left button opens the common menu and records row 1 in popupLedRow. The menu serves all
    // rows, so its actions depend on that number to find the entry to write.
    QTest::mouseClick(child<QToolButton>(QStringLiteral("B_Invert_1")), Qt::LeftButton);
    QVERIFY(menu->isVisible());
    QCOMPARE(m_window->ledRows()->leds().popupLedRow, 1);
    shoot(menu, QStringLiteral("leds_popup"));
    menu->findChild<QAction *>(QStringLiteral("mnuSchaltaktorenREG"))->trigger();
    // Triggering an action from code does not close the menu as a real click would, so it is
    // hidden by hand.
    menu->hide();
    QCOMPARE(m_pd->array_LedFeedback[3 * 8 + 8 + 1], 328);
}

void tst_KeyLedWidgets::hooksReachTheOpenWindow()
{
    m_pd->array_UpnpName[0] = QStringLiteral("Küche");
    open(3, 40);
    // The 34 entries are the two fixed ones, always off and always on, and the 32 flags from 328
    // to 359. One named device adds six more, and the second name further down makes it twelve.
    QCOMPARE(child<QComboBox>(QStringLiteral("Combo_LED_0"))->count(), 34 + 6);
    inputWindowHooks().FillAppFeedbackList();
    const QList<AppFeedbackEntry> &app = m_window->ledRows()->appFeedbackList();
    QCOMPARE(app.size(), 34);
    QCOMPARE(app.last().text, QStringLiteral("o44-7: Flag Wetterfunktion 31"));
    m_pd->array_UpnpName[1] = QStringLiteral("Bad");
    inputWindowHooks().FillLedFeedbackLists();
    QCOMPARE(child<QComboBox>(QStringLiteral("Combo_LED_0"))->count(), 34 + 12);
    m_window.reset();
    inputWindowHooks().FillLedFeedbackLists();  // no window: nothing happens
}

void tst_KeyLedWidgets::choiceInAListStoresAtTheRowEntry()
{
    open(3, 40);
    auto *list = child<QComboBox>(QStringLiteral("Combo_LED_2"));
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user, so the
    // test emits it. Index 4 comes after the two fixed entries and the codes 328 and 329, which
    // gives 330.
    list->setCurrentIndex(4);
    emit list->activated(4);
    QCOMPARE(m_pd->array_LedFeedback[34], 330);
    // Entry 26 is row 2 of slot 3 itself (3 * 8 + 2). It must keep 1856, always off, because type
    // 40 stores at 34.
    QCOMPARE(m_pd->array_LedFeedback[26], 1856);
    // The key popup's entry writes the same entry and the row follows.
    m_window->ledRows()->setKeyLedAlwaysOn(2);
    QCOMPARE(m_pd->array_LedFeedback[34], 1857);
    QCOMPARE(list->currentText(), QStringLiteral("LED dauernd ein"));
}

void tst_KeyLedWidgets::typedTextIsChecked()
{
    open(3, 40);
    // Focus changes reach the widgets only in an active window, and the check of the typed text
    // hangs on the list losing the focus.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto *list = child<QComboBox>(QStringLiteral("Combo_LED_0"));
    list->setFocus();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("x"));
    list->lineEdit()->selectAll();
    // The text differs from the list entry "LED dauernd ein" only in its first letters being
    // small, and it is still refused: the entry keeps 1856 and the field turns yellow.
    QTest::keyClicks(list->lineEdit(), QStringLiteral("led dauernd ein"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    child<QPushButton>(QStringLiteral("Command5"))->setFocus();
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown()[0].text, QStringLiteral("Bitte Eingabe korrigieren."));
    QCOMPARE(m_pd->array_LedFeedback[32], 1856);
    QCOMPARE(list->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 0));
}

void tst_KeyLedWidgets::filterEntrySwitchesTheLists()
{
    // Type 1 uses the slot's own entries, so this is row 0. With the filter on, code 43 is not in
    // the list and the row shows the always-off text, yet the stored code must survive.
    m_pd->array_LedFeedback[3 * 8] = 43;
    open(3, 1);
    auto *list = child<QComboBox>(QStringLiteral("Combo_LED_0"));
    QCOMPARE(list->currentText(), QStringLiteral("LED dauernd aus"));
    auto *filter = m_window->ledRows()->ledListMenu()->findChild<QAction *>(QStringLiteral("mnuNurSinnvolle"));
    QVERIFY(filter->isChecked());
    filter->trigger();
    QVERIFY(!filter->isChecked());
    QCOMPARE(list->count(), 962);
    // Once the full list is in place the kept code can be shown: 43 is 5 * 8 + 3, hence o05-3.
    QCOMPARE(list->currentText(), QStringLiteral("o05-3: "));
    QCOMPARE(m_pd->array_LedFeedback[3 * 8], 43);
}

void tst_KeyLedWidgets::propertyFrameFromTheRightButton()
{
    open(3, 40);
    auto *button = child<QToolButton>(QStringLiteral("B_Invert_1"));
    QTest::mouseClick(button, Qt::RightButton);
    auto *frame = child<QFrame>(QStringLiteral("Frame16"));
    QVERIFY(frame->isVisible());
    QVERIFY(child<QWidget>(QStringLiteral("Frame18"))->isVisible());
    child<QCheckBox>(QStringLiteral("C_Invert"))->click();
    QCOMPARE(m_pd->array_LedInvert[33], 1);
    QCOMPARE(button->palette().color(QPalette::Button), QColor(128, 128, 128));
    child<QSlider>(QStringLiteral("Slider_Bon"))->setValue(7);
    QCOMPARE(m_pd->array_LedBrightOn[33], 7);
    // The list height of 315 twips at 15 twips to a pixel gives 21 pixels for brightness 7.
    QCOMPARE(child<QFrame>(QStringLiteral("LedBarOn_1"))->height(), 315 / 15);
    shoot(m_panel, QStringLiteral("leds_bars"));
    shoot(frame, QStringLiteral("leds_frame16"));
    // The values above are stored at once, but the project counts as modified only when Command34
    // closes the frame.
    QCOMPARE(m_pd->ProjectModified, 0);
    child<QPushButton>(QStringLiteral("Command34"))->click();
    QVERIFY(!frame->isVisible());
    QCOMPARE(m_pd->ProjectModified, 1);
}

void tst_KeyLedWidgets::pickerCorrectsAndChoosesColours()
{
    open(2, 1, 2);
    // Slot 2, row 0 is entry 16. Palette colour 0 has red 204, which fixes how far the red
    // correction below can go.
    m_pd->array_RgbOnColour[16] = m_pd->array_RgbPalette[0];
    // Opening the frame from code skips the click that would record the row, so the row is set
    // first.
    m_window->ledRows()->leds().popupLedRow = 0;
    m_window->ledRows()->openLedProperties();
    auto *rgbOn = child<QPushButton>(QStringLiteral("Button_on"));
    QVERIFY(rgbOn->isEnabled());
    rgbOn->click();
    QVERIFY(child<QFrame>(QStringLiteral("Frame_ledPicker"))->isVisible());
    QCOMPARE(child<QFrame>(QStringLiteral("Frame_ledColor_0"))->toolTip(),
             QStringLiteral("Farbnummer 1: R=204  G=0   B=0"));
    auto *red = child<QSpinBox>(QStringLiteral("UpDown_Red"));
    // The three corrections are stored as one text, with an ampersand after each. 204 + 51 is 255,
    // so 51 is the last value accepted and 52 is set back with a prompt.
    red->setValue(51);
    QCOMPARE(m_pd->array_RgbOnText[16], QStringLiteral("51&0&0&"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    red->setValue(52);
    QCOMPARE(red->value(), 51);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Rot ist schon auf Maximalwert 255"));
    shoot(child<QFrame>(QStringLiteral("Frame16")), QStringLiteral("leds_picker"));
    // Choosing a palette colour stores its index, drops the fine corrections to zero and closes
    // the picker.
    QTest::mouseClick(child<QFrame>(QStringLiteral("Frame_ledColor_4")), Qt::LeftButton);
    QCOMPARE(m_pd->array_RgbOnIndex[16], 4);
    QCOMPARE(m_pd->array_RgbOnText[16], QStringLiteral("0&0&0&"));
    QVERIFY(!child<QFrame>(QStringLiteral("Frame_ledPicker"))->isVisible());
}

// A colour chosen after a fine correction: the picker goes, the LED frame
// stays open (the spinner held the focus, which must not pass to a key text).
void tst_KeyLedWidgets::swatchAfterSpinnerKeepsTheFrame()
{
    open(2, 1, 2);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->ledRows()->leds().popupLedRow = 0;
    m_window->ledRows()->openLedProperties();
    child<QPushButton>(QStringLiteral("Button_on"))->click();
    auto *red = child<QSpinBox>(QStringLiteral("UpDown_Red"));
    red->setFocus();
    QTest::keyClick(red, Qt::Key_Up);
    QCOMPARE(m_pd->array_RgbOnText[16], QStringLiteral("1&0&0&"));
    QTest::mouseClick(child<QFrame>(QStringLiteral("Frame_ledColor_4")), Qt::LeftButton);
    QCOMPARE(m_pd->array_RgbOnIndex[16], 4);
    QVERIFY(!child<QFrame>(QStringLiteral("Frame_ledPicker"))->isVisible());
    QVERIFY(child<QFrame>(QStringLiteral("Frame16"))->isVisible());
}

void tst_KeyLedWidgets::proposalShowsTheExtraList()
{
    open(3, 1);
    // The key has no action, so the search finds nothing to propose and says so in Text36. The
    // click on Frame1 then closes the list without storing, and entry 24 stays always off.
    m_window->ledRows()->findLedFeedbackOfKey(0);
    auto *extra = child<QComboBox>(QStringLiteral("Combo4"));
    QVERIFY(extra->isVisible());
    QCOMPARE(extra->count(), 2);
    QCOMPARE(child<QLabel>(QStringLiteral("Text36"))->text(),
             QStringLiteral("Keine Funktion gefunden, die sich mit einer Tasten-LED verknüpfen lässt"));
    shoot(m_panel, QStringLiteral("leds_extra"));
    QTest::mouseClick(child<QFrame>(QStringLiteral("Frame1")), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!extra->isVisible());
    QCOMPARE(m_pd->array_LedFeedback[24], 1856);
}

void tst_KeyLedWidgets::paletteDialogChangesAColour()
{
    m_pd->array_KeyGeneration[1] = 1;
    // Slot 1 owns the entries 8 to 15, so entry 9 is its row 1. It is the one off state that the
    // message below counts.
    m_pd->array_RgbOffIndex[9] = 6;
    Setup_RGB dialog(*m_pd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label7_4"))->text(), QStringLiteral("255   220   0"));
    // The queue follows the order of the dialogs: the new colour, the question about replacing,
    // then the message with the counts. Red is in the lowest byte, so 0x00AA00 reads as 0, 170, 0.
    m_prompts->queueColour(0x00AA00);
    m_prompts->queueAnswer(MsgAnswer::Yes);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(dialog.findChild<QFrame *>(QStringLiteral("Frame3_6")), Qt::LeftButton);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Es wurden 0 \"Ein-\" und 1 \"Aus-Zustände\" ersetzt."));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label7_6"))->text(), QStringLiteral("0   170   0"));
    dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("Frame5"))->isVisible());
    // While a replacement is under way Schliessen is disabled, and clicking a disabled button does
    // nothing. Command5 has to end the replacement before the dialog can be closed that way.
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("Schliessen"))->isEnabled());
    shoot(&dialog, QStringLiteral("leds_setup_rgb"));
    dialog.findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    dialog.findChild<QPushButton *>(QStringLiteral("Schliessen"))->click();
    QCOMPARE(m_pd->array_RgbPalette[6], 0x00AA00);
    QCOMPARE(m_pd->ProjectModified, 1);
}

void tst_KeyLedWidgets::paletteDialogCloseBoxEndsAReplacement()
{
    m_pd->array_KeyGeneration[1] = 1;
    Setup_RGB dialog(*m_pd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    // The first click names the colour to be replaced and the second its substitute. Entry 8, row
    // 0 of slot 1, ends with index 4 and 56575, which is 220 * 256 + 255, the colour 255, 220, 0.
    QTest::mouseClick(dialog.findChild<QLabel *>(QStringLiteral("Label6_2")), Qt::LeftButton);
    m_prompts->queueAnswer(MsgAnswer::Yes);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(dialog.findChild<QLabel *>(QStringLiteral("Label6_4")), Qt::LeftButton);
    QCOMPARE(m_pd->array_RgbOnIndex[8], 4);
    QCOMPARE(m_pd->array_RgbOnColour[8], 56575);
    dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    // The close box works even in the middle of a replacement, unlike the button, and has to
    // return the editor to Idle.
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.editor().replaceState(), PaletteEditor::ReplaceState::Idle);
}

// Widgets need a full QApplication, which this macro creates. The moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_KeyLedWidgets)
#include "tst_keyledwidgets.moc"
