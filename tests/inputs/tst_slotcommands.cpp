// The device commands of the input window driven through its controls:
// the palette, placing by click and drop, dragging slot pictures, the slot
// menu, the clipboard buttons with the address dialog, readdressing,
// removing and the close warning.
#include "core/areacodes.h"
#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "inputs/ui/dialog_kombination.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/slotcommands.h"
#include "inputwindowfixture.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace qov;
using namespace qov::inputs::ui;
using platform::MsgAnswer;

// Drives the input window's device commands from outside and checks what they leave in the project
// data and in the controls. A typical test writes its slots with put(), builds and shows the
// window with open(), presses controls found by object name, then compares arrays and widget
// states. Answers to questions are queued before the click that asks them. Modal dialogs block
// that click too, so their steps are also registered beforehand, through onAddressDialog() or a
// timer. The project data, the window and the prompt queue come from the fixture and are shared by
// the helpers within one test.
class TestSlotCommands : public QObject, private test::InputWindowFixture {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, while init() and cleanup() run around each
    // test function and, for dragSlotOntoSlot(), around each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void paletteOpensWithToolTips();
    void clickAndDoubleClickPlace();
    void dropFromPaletteOnSlot();
    void pictureWithoutTypeTagPlacesNothing();
    void dragSlotOntoSlot_data();
    void dragSlotOntoSlot();
    void slotMenuFollowsClipboard();
    void copyPasteThroughAddressDialog();
    void pasteCancelledInDialog();
    void readdressThroughDialog();
    void radioSenderDialogFromDeviceFrame();
    void deleteShowsActuatorReferences();
    void closeWarnsAboutClipboard();
    void addressDialogLayout();
    void screenshots();

private:
    void open();
    void put(int slot, int type, const QString &address, const QString &count, int generation = 0);
    // While the next modal dialog runs: act on it, then close it if still open.
    void onAddressDialog(std::function<void(Dialog_Kombination &)> act);
    void click(const QString &name, Qt::MouseButton button = Qt::LeftButton);
    void drag(const QString &from, const QString &to);

    // Receives the text a command puts on the system clipboard, so a test can read it back. It is
    // created anew in init(), which keeps one test's text out of the next.
    std::unique_ptr<test::RecordingDesktop> m_desktop;
    // Set only when the timer of onAddressDialog() has found a dialog. Without checking it, a test
    // whose dialog never opened could pass, because the steps inside the callback would simply not
    // have run.
    bool m_dialogSeen = false;
};

void TestSlotCommands::initTestCase() { useTemporaryLogFolder(); }

void TestSlotCommands::init()
{
    startInputWindowTest();
    m_desktop = std::make_unique<test::RecordingDesktop>();
    m_dialogSeen = false;
}

// The window is closed first, while the desktop and the prompts still exist, because closing can
// ask a question when the device clipboard is filled.
void TestSlotCommands::cleanup()
{
    closeInputWindow();
    m_desktop.reset();
    m_prompts.reset();
}

// Writes a device straight into the project arrays, with no check for overlapping addresses. The
// slot index runs through the whole project at 16 slots per combination, so slot 16 is the first
// slot of combination 1. Address and count are decimal text, and an empty address means none has
// been given yet. A device with address 10 and count 2 takes addresses 10 and 11.
void TestSlotCommands::put(int slot, int type, const QString &address, const QString &count, int generation)
{
    m_pd->array_TasterTyp[slot] = std::int16_t(type);
    m_pd->array_TasterAdresse[slot] = address;
    m_pd->array_AnzahlAdresse[slot] = count;
    m_pd->array_KeyGeneration[slot] = std::int16_t(generation);
}

// Call this after put(), so that the window is built on the finished data. It creates two
// combinations, K1 and K2, and shows the first. Tests that press a command button without clicking
// a slot rely on slot 0 being current afterwards.
void TestSlotCommands::open()
{
    const QStringList codes{"a1b1c1", "a1b1c2"};
    for (int c = 0; c < codes.size(); ++c) {
        putCombination(c, codes[c], QStringLiteral("EG"), QStringLiteral("Küche"), QStringLiteral("K%1").arg(c + 1));
        m_pd->array_KombiArt[c] = 15;
    }
    QVERIFY(showInputWindow());
    m_window->SelectCombination(0);
}

// Must be called before the click that opens the dialog. The click does not return while the modal
// dialog runs, but the dialog's own event loop delivers the zero timer, and the steps run there.
// The callback is captured by value because this function has long returned by then.
void TestSlotCommands::onAddressDialog(std::function<void(Dialog_Kombination &)> act)
{
    QTimer::singleShot(0, this, [this, act] {
        auto *dialog = qobject_cast<Dialog_Kombination *>(QApplication::activeModalWidget());
        // If the active modal widget is something else, the visible top-level windows are searched
        // for the dialog instead.
        if (!dialog) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Dialog_Kombination *>(w); d && d->isVisible())
                    dialog = d;
        }
        if (!dialog)
            return;
        m_dialogSeen = true;
        act(*dialog);
        // A step that already ended the dialog leaves nothing to do here. Otherwise it has to be
        // rejected, or the click that opened it would never return and the test would hang.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void TestSlotCommands::click(const QString &name, Qt::MouseButton button)
{
    QWidget *w = child<QWidget>(name);
    QTest::mousePress(w, button, {}, w->rect().center());
    QTest::mouseRelease(w, button, {}, w->rect().center());
}

// No move events are sent, so the target has to be worked out from the release position alone. The
// target's centre is mapped to the screen and back into the source's coordinates, which normally
// puts it outside the source's own rectangle.
void TestSlotCommands::drag(const QString &from, const QString &to)
{
    QWidget *source = child<QWidget>(from);
    QWidget *target = child<QWidget>(to);
    QTest::mousePress(source, Qt::LeftButton, {}, source->rect().center());
    // The release comes to the pressed control, at the place of the target.
    QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFromGlobal(target->mapToGlobal(target->rect().center())));
}

void TestSlotCommands::paletteOpensWithToolTips()
{
    // Camera name 2 shows up in the tooltip of picture 108, while picture 26 below has a tooltip
    // without any added name.
    m_pd->array_CamName[2] = QStringLiteral("Garage");
    put(0, 26, QString(), QStringLiteral("2"));
    open();
    // Cleared after open(), so that the 1 checked below can come only from pressing the palette
    // button.
    m_pd->ProjectModified = 0;
    child<QPushButton>(QStringLiteral("Command18"))->click();
    QVERIFY(child<QTabBar>(QStringLiteral("TabStrip1"))->isVisible());
    // While the palette is open the tree is locked, so the combination cannot be changed through
    // it, and Frame7 is hidden.
    QVERIFY(!child<QTreeWidget>(QStringLiteral("TreeView1"))->isEnabled());
    QVERIFY(!child<QWidget>(QStringLiteral("Frame7"))->isVisible());
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    QVERIFY(child<QLabel>(QStringLiteral("Image4_26"))->toolTip().endsWith(QStringLiteral(" (Bild 26)")));
    QVERIFY(child<QLabel>(QStringLiteral("Image4_108"))->toolTip().endsWith(QStringLiteral(" (Bild 108): \"Garage\"")));
    // The slot's own type is marked on its page.
    QVERIFY(child<QFrame>(QStringLiteral("Shape3"))->isVisible());
}

void TestSlotCommands::clickAndDoubleClickPlace()
{
    // Slot 0 holds only address 17, and slot 5 holds the next one, 18. A type that needs two
    // addresses would take 17 and 18 and therefore collide.
    put(0, 1, QStringLiteral("17"), QStringLiteral("1"), 3);
    put(5, 1, QStringLiteral("18"), QStringLiteral("1"));
    open();
    child<QPushButton>(QStringLiteral("Command18"))->click();
    // A push button placed over generation 3 leaves generation 2 ...
    click(QStringLiteral("Image4_3"));
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(3));
    QCOMPARE(m_pd->array_KeyGeneration[0], std::int16_t(2));
    QCOMPARE(child<QLabel>(QStringLiteral("Image3_0"))->property("Tag").toInt(), 3);
    // ... and a double click runs the placement twice: a two-address type
    // is refused twice because 18 is taken.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // A double click arrives as press, release, double click, release.
    QWidget *picture = child<QWidget>(QStringLiteral("Image4_26"));
    // This is the first press and release of the double click and already triggers one placement.
    // The events below trigger the second, which is why two answers are queued.
    click(QStringLiteral("Image4_26"));
    QTest::mouseEvent(QTest::MouseDClick, picture, Qt::LeftButton, {}, picture->rect().center());
    QTest::mouseRelease(picture, Qt::LeftButton, {}, picture->rect().center());
    QCOMPARE(m_prompts->shown().size(), 2);
    QVERIFY(m_prompts->shown()[1].text.contains(QStringLiteral("i018: EG // Küche // K1")));
    // Both refusals leave the type from the earlier single click in place.
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(3));
}

void TestSlotCommands::dropFromPaletteOnSlot()
{
    put(0, 1, QStringLiteral("4"), QStringLiteral("1"));
    open();
    child<QPushButton>(QStringLiteral("Command11"))->click();  // cut slot 0
    QVERIFY(child<QPushButton>(QStringLiteral("Image9"))->isVisibleTo(m_window.get()));
    child<QPushButton>(QStringLiteral("Command18"))->click();
    drag(QStringLiteral("Image4_45"), QStringLiteral("Image3_5"));
    // The drop makes the target slot current as well as filling it. Placing a device from the
    // palette also discards the cut one: paste is disabled and the clipboard picture disappears.
    QCOMPARE(m_pd->CurrentSlot, std::int16_t(5));
    QCOMPARE(m_pd->array_TasterTyp[5], std::int16_t(45));
    QVERIFY(!child<QPushButton>(QStringLiteral("Command4"))->isEnabled());
    QVERIFY(!child<QPushButton>(QStringLiteral("Image9"))->isVisibleTo(m_window.get()));
}

void TestSlotCommands::pictureWithoutTypeTagPlacesNothing()
{
    open();
    child<QPushButton>(QStringLiteral("Command18"))->click();
    // The type number is read from between the two markers in the tag, here 26. The replacement
    // text below also ends in 26 but has no markers, so neither a click nor a drop may place
    // anything.
    QCOMPARE(child<QLabel>(QStringLiteral("Image4_26"))->property("Tag").toString().section(QStringLiteral("@01#"), 1),
             QStringLiteral("26@02#"));
    child<QLabel>(QStringLiteral("Image4_26"))->setProperty("Tag", QStringLiteral("6-fach-Taster 26"));
    click(QStringLiteral("Image4_26"));
    drag(QStringLiteral("Image4_26"), QStringLiteral("Image3_4"));
    // 80 is the type of an empty slot, so both the current slot and the drop target are still
    // empty.
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(80));
    QCOMPARE(m_pd->array_TasterTyp[4], std::int16_t(80));
}

// The second column is the type expected in the source slot afterwards. It equals the target's old
// type in both rows, because dropping a slot on another exchanges the two: 26 goes to slot 6, and
// 80 or 5 comes back to slot 2.
void TestSlotCommands::dragSlotOntoSlot_data()
{
    QTest::addColumn<int>("targetType");
    QTest::addColumn<int>("sourceTypeAfter");
    QTest::newRow("onto an empty slot") << 80 << 80;
    QTest::newRow("onto an occupied slot") << 5 << 5;
}

void TestSlotCommands::dragSlotOntoSlot()
{
    QFETCH(int, targetType);
    QFETCH(int, sourceTypeAfter);
    put(2, 26, QStringLiteral("20"), QStringLiteral("2"));
    m_pd->array_LedBlinkOnTime[2] = 900;
    // An untouched slot already has type 80, so the first row needs no preparation.
    if (targetType != 80)
        put(6, targetType, QStringLiteral("30"), QStringLiteral("1"));
    open();
    drag(QStringLiteral("Image3_2"), QStringLiteral("Image3_6"));
    QCOMPARE(m_pd->array_TasterTyp[6], std::int16_t(26));
    QCOMPARE(m_pd->array_TasterAdresse[6], QStringLiteral("20"));
    QCOMPARE(m_pd->array_TasterTyp[2], std::int16_t(sourceTypeAfter));
    // The blink time of 900 has to leave slot 2 together with its device. Afterwards 250 stands
    // there, whether the target was empty or occupied.
    QCOMPARE(m_pd->array_LedBlinkOnTime[2], std::int16_t(250));
    QCOMPARE(m_pd->CurrentSlot, std::int16_t(6));
    // Pressing and releasing on one slot only makes it current.
    click(QStringLiteral("Image3_2"));
    QCOMPARE(m_pd->CurrentSlot, std::int16_t(2));
    QCOMPARE(m_pd->array_TasterTyp[6], std::int16_t(26));
}

void TestSlotCommands::slotMenuFollowsClipboard()
{
    put(0, 1, QStringLiteral("4"), QStringLiteral("1"));
    open();
    auto *menu = m_window->findChild<SlotCommands *>()->slotMenu();
    QStringList entries;
    for (QAction *a : menu->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(entries, (QStringList{"mnuChoose", "-", "mnuCut", "mnuCopy", "mnuPaste", "mnuDelete", "-", "mnuClose3"}));
    click(QStringLiteral("Image3_0"), Qt::RightButton);
    // The menu is already visible when click() returns, so opening it does not block and no timer
    // is needed here.
    QVERIFY(menu->isVisible());
    menu->close();
    QAction *paste = nullptr;
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("mnuPaste"))
            paste = a;
    // The null check comes first and ends the test if the entry is missing, since the pointer is
    // used again below.
    QVERIFY(paste && !paste->isEnabled());
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("mnuCopy"))
            a->trigger();
    QVERIFY(paste->isEnabled());
    // The tooltip names the copied device by its address, padded to three digits, and by its
    // place: address 4 gives i004.
    QCOMPARE(child<QPushButton>(QStringLiteral("Image9"))->toolTip(), QStringLiteral("i004: EG // Küche // K1"));
}

void TestSlotCommands::copyPasteThroughAddressDialog()
{
    put(0, 26, QStringLiteral("10"), QStringLiteral("2"));
    put(1, 1, QStringLiteral("22"), QStringLiteral("1"));
    // Each address owns four keys, numbered from address times 4. The device on 10 and 11
    // therefore has keys 40 to 47, and each gets a switch entry that the copy must carry along.
    for (int id = 40; id < 48; ++id)
        m_pd->array_matrix_Tasten_Switch.at(id, 3, 0) = 1;
    open();
    child<QPushButton>(QStringLiteral("Command12"))->click();
    // The copy survives the change of combination. The paste then goes to the first slot of
    // combination 1, which is slot 16 in the arrays.
    m_window->SelectCombination(1);
    // The answers are used in the order the prompts appear, so the three lines must follow the
    // course of the paste.
    m_prompts->queueAnswer(MsgAnswer::Ok);   // the note on the copy's address
    m_prompts->queueAnswer(MsgAnswer::Ok);   // 21 runs into 22
    m_prompts->queueAnswer(MsgAnswer::Yes);  // the question for 20
    // The device needs two addresses. Choosing 21 would also take 22, which slot 1 holds, so it is
    // refused and the dialog stays open for a second try. Choosing 20 takes 20 and 21, both free,
    // and leads to the question.
    onAddressDialog([](Dialog_Kombination &d) {
        d.chooseAddress(21);
        d.chooseAddress(20);
    });
    child<QPushButton>(QStringLiteral("Command4"))->click();
    QVERIFY(m_dialogSeen);
    QCOMPARE(m_prompts->shown().size(), 3);
    QCOMPARE(m_prompts->shown()[1].text, QStringLiteral("Überschneidet besetzte Adressen, Vorgang wird nicht ausgeführt"));
    QCOMPARE(m_prompts->shown()[2].title, QStringLiteral("Ändern einer Adressengruppe"));
    QCOMPARE(m_pd->array_TasterAdresse[16], QStringLiteral("20"));
    // The new address 20 gives keys 80 to 87, each 40 higher than its source key.
    for (int id = 80; id < 88; ++id)
        QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(id, 3, 0), std::int16_t(1));
    // A finished paste empties the clipboard, so the same copy cannot be pasted twice.
    QVERIFY(!child<QPushButton>(QStringLiteral("Command4"))->isEnabled());
}

void TestSlotCommands::pasteCancelledInDialog()
{
    put(0, 1, QStringLiteral("10"), QStringLiteral("1"));
    open();
    child<QPushButton>(QStringLiteral("Command12"))->click();
    click(QStringLiteral("Image3_3"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    onAddressDialog([](Dialog_Kombination &d) {
        // Presses the dialog's cancel button instead of choosing an address.
        d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    child<QPushButton>(QStringLiteral("Command4"))->click();
    QVERIFY(m_dialogSeen);
    QCOMPARE(m_pd->array_TasterTyp[3], std::int16_t(80));
    // Cancelling leaves slot 3 empty and also gives up the copy. Another attempt has to start with
    // copying again.
    QVERIFY(!child<QPushButton>(QStringLiteral("Command4"))->isEnabled());
}

void TestSlotCommands::readdressThroughDialog()
{
    put(0, 1, QStringLiteral("5"), QStringLiteral("1"));
    // Key 21 is the second key of address 5, since 5 * 4 + 1 = 21. After the change to address 9
    // the entry must be found at 9 * 4 + 1 = 37, and the old place must be cleared.
    m_pd->array_matrix_Tasten_Timer.at(21, 4) = 7;
    open();
    m_prompts->queueAnswer(MsgAnswer::Yes);
    onAddressDialog([](Dialog_Kombination &d) { d.chooseAddress(9); });
    child<QPushButton>(QStringLiteral("Command2"))->click();
    QVERIFY(m_dialogSeen);
    QCOMPARE(m_prompts->shown().value(0).text, QStringLiteral("Adresse 5 wirklich auf 9 ändern?"));
    QCOMPARE(m_pd->array_TasterAdresse[0], QStringLiteral("9"));
    QCOMPARE(m_pd->array_matrix_Tasten_Timer.at(37, 4), std::int16_t(7));
    QCOMPARE(m_pd->array_matrix_Tasten_Timer.at(21, 4), std::int16_t(0));
    QCOMPARE(child<QLineEdit>(QStringLiteral("Text4"))->text().section(QLatin1Char(' '), 0, 0).left(1),
             QStringLiteral("9"));

    // "Abbrechen" keeps the address.
    m_dialogSeen = false;
    // No answer is queued this time, because cancelling ends the command before the question about
    // the change.
    onAddressDialog([](Dialog_Kombination &d) {
        d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    child<QPushButton>(QStringLiteral("Command2"))->click();
    QVERIFY(m_dialogSeen);
    QCOMPARE(m_pd->array_TasterAdresse[0], QStringLiteral("9"));
    QCOMPARE(m_pd->array_matrix_Tasten_Timer.at(37, 4), std::int16_t(7));
}

// "Zephyr zuordnen" of a radio device: refused while the slot has no
// address, otherwise the sender dialog of that slot.
void TestSlotCommands::radioSenderDialogFromDeviceFrame()
{
    // The device starts without an address, which makes the first press of the button end in a
    // message instead of the dialog.
    put(0, 81, QString(), QStringLiteral("1"));
    open();
    auto *assign = child<QPushButton>(QStringLiteral("Command20"));
    QVERIFY(assign->isVisible());
    QVERIFY(child<QLabel>(QStringLiteral("Label21"))->isVisible());
    QCOMPARE(child<QLabel>(QStringLiteral("Label21"))->text(), QStringLiteral("Zephyr-ID"));
    QCOMPARE(child<QLabel>(QStringLiteral("Label22"))->text(), QStringLiteral("Zephyr-Empfänger"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    assign->click();
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().value(0).text, QStringLiteral("Bitte Adresse auswählen"));

    // Written directly into the data with the window open. The next press succeeds without any
    // refresh, so the command reads the address at the moment of the click.
    m_pd->array_TasterAdresse[0] = QStringLiteral("12");
    QString seen;
    // onAddressDialog() looks only for Dialog_Kombination, so this dialog needs its own timer. It
    // notes the name and closes the dialog, which lets the blocked click below return. Capturing
    // the local string by reference works because the click lasts until then.
    QTimer::singleShot(0, this, [&seen] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        seen = dialog->objectName();
        dialog->close();
    });
    assign->click();
    QCOMPARE(seen, QStringLiteral("Enocean_Definition"));
    // Still the one message from the first press, so the second went straight to the dialog.
    QCOMPARE(m_prompts->shown().size(), 1);
}

void TestSlotCommands::deleteShowsActuatorReferences()
{
    put(0, 3, QStringLiteral("6"), QStringLiteral("1"), 3);
    // This output name counts as a reference to the device: it appears in the text placed on the
    // clipboard and is removed together with the device.
    m_pd->array_DezOutputName[12] = QStringLiteral("Decke");
    open();
    child<QPushButton>(QStringLiteral("Command12"))->click();
    // The list of references is already on the system clipboard when the question is refused. Slot
    // and device clipboard stay as they were, so the copy can still be pasted.
    m_prompts->queueAnswer(MsgAnswer::No);
    child<QPushButton>(QStringLiteral("Command3"))->click();
    QVERIFY(m_desktop->clipboardText().contains(QStringLiteral("Decke")));
    QVERIFY(!child<QPlainTextEdit>(QStringLiteral("Text14"))->isVisible());
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(3));
    QVERIFY(child<QPushButton>(QStringLiteral("Command4"))->isEnabled());

    m_prompts->queueAnswer(MsgAnswer::Yes);
    child<QPushButton>(QStringLiteral("Command3"))->click();
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(80));
    QCOMPARE(m_pd->array_DezOutputName[12], QString());
    // Deleting for real also empties the device clipboard, unlike the refused attempt above.
    QVERIFY(!child<QPushButton>(QStringLiteral("Command4"))->isEnabled());
    QCOMPARE(child<QLabel>(QStringLiteral("Label3"))->text(), m_window->slotPictureToolTip(0));
}

void TestSlotCommands::closeWarnsAboutClipboard()
{
    put(0, 1, QStringLiteral("4"), QStringLiteral("1"));
    open();
    child<QPushButton>(QStringLiteral("Command11"))->click();
    // Cancel keeps the window open with the cut device still waiting, so the second press asks the
    // same question again.
    m_prompts->queueAnswer(MsgAnswer::Cancel);
    child<QPushButton>(QStringLiteral("Command5"))->click();
    QVERIFY(m_window->isVisible());
    m_prompts->queueAnswer(MsgAnswer::Yes);
    child<QPushButton>(QStringLiteral("Command5"))->click();
    QVERIFY(!m_window->isVisible());
    // The slot still has its device after closing, so a cut that was never pasted loses nothing.
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(1));
    QCOMPARE(m_prompts->shown().size(), 2);
    QCOMPARE(m_prompts->shown()[0].title, QStringLiteral("Fenster schliessen"));
}

void TestSlotCommands::addressDialogLayout()
{
    put(0, 40, QStringLiteral("10"), QStringLiteral("4"));
    // The names are set by hand because this test does not call open(). They supply the hover text
    // checked at the end.
    m_pd->array_EGOGText[0] = QStringLiteral("EG");
    m_pd->array_ZimmerText[0] = QStringLiteral("Flur");
    m_pd->array_Kombination[0] = QStringLiteral("Tür");
    m_pd->AddressDialogOldAddress = QStringLiteral("10");
    m_pd->AddressDialogCount = QStringLiteral("4");
    // A leftover result from an earlier use. The constructor must replace it with the old address,
    // 10, so these fields have to be filled before the dialog is built.
    m_pd->AddressDialogNewAddress = QStringLiteral("99");
    Dialog_Kombination dialog(*m_pd);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Auswahl der Adressen für die Eingänge"));
    QCOMPARE(m_pd->AddressDialogNewAddress, QStringLiteral("10"));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("Label1_45"));
    // Label 45 stands one column step of 2400 to the right and 13 row steps of 240 down. Divided
    // by 15 this gives x 176, y 280 and width 147. The height is 13, because the integer division
    // 200 / 15 drops the remainder.
    QCOMPARE(label->geometry(), QRect((240 + 2400) / 15, (1080 + 240 * 13) / 15, 2205 / 15, 200 / 15));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1_12"))->width(), 2100 / 15);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1_11"))->property("Tag").toString(), QStringLiteral("frei"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1_13"))->property("Tag").toString(), QStringLiteral("besetzt"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1_13"))->palette().color(QPalette::Window),
             QColor(255, 255, 0));
    // The device covers 10 to 13, so 14 is the first address beyond it and has the other colour.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1_14"))->palette().color(QPalette::Window),
             QColor(192, 255, 192));
    // Address 12 lies inside the device, so the hover line shows the device's place and takes the
    // yellow of an occupied address.
    dialog.showHover(12);
    auto *hover = dialog.findChild<QLabel *>(QStringLiteral("Label5"));
    QCOMPARE(hover->text(), QStringLiteral("12   EG - Flur - Tür"));
    QCOMPARE(hover->palette().color(QPalette::Window), QColor(255, 255, 0));
}

void TestSlotCommands::screenshots()
{
    put(0, 26, QStringLiteral("10"), QStringLiteral("2"));
    put(1, 40, QStringLiteral("30"), QStringLiteral("4"));
    open();
    child<QPushButton>(QStringLiteral("Command18"))->click();
    // A fixed folder below the system's temporary directory, which the test does not remove, so
    // the pictures can be looked at after the run. It has to exist before saving, since writing an
    // image does not create folders.
    const QString dir = QDir::temp().filePath(QStringLiteral("qov-screenshots"));
    QDir().mkpath(dir);
    QVERIFY(m_window->grab().save(dir + QStringLiteral("/einmask8-favoriten.png")));
    m_pd->AddressDialogOldAddress = QStringLiteral("10");
    m_pd->AddressDialogCount = QStringLiteral("2");
    Dialog_Kombination dialog(*m_pd);
    // Shown without exec(), so the test carries on and can wait until the window is exposed before
    // taking the picture.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Address 30 belongs to the second device, so the picture includes a filled hover line.
    dialog.showHover(30);
    QVERIFY(dialog.grab().save(dir + QStringLiteral("/dialog_kombination.png")));
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(TestSlotCommands)
#include "tst_slotcommands.moc"
