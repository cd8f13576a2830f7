/*
 * Drives the input window Einmask8 through its widgets and checks the tree, the project data, the
 * store and the message boxes afterwards. A test usually writes combinations into the project
 * arrays, opens the window on them, acts by mouse, key or button, then compares both what is shown
 * and what is stored. Data must be in place before the window is built, because building it reads
 * the arrays into the tree. Answers to message boxes are queued ahead of the step that raises
 * them. The window, project data, store and prompts come from the fixture, and cleanup takes the
 * window and the prompts away between runs.
 */
#include "core/areacodes.h"
#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/inputwindowhooks.h"
#include "core/ui/windowhelpers.h"
#include "inputwindowfixture.h"
#include "support/drawing.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace qov;
using namespace qov::inputs::ui;
using platform::MsgAnswer;

// Qt Test calls the private slots by name through the meta-object: initTestCase once, init and
// cleanup around each run, and a slot ending in _data to supply the rows for the test it is named
// after. A function with four rows therefore gets four fresh windows. The fixture is a private
// base, so its members can be used here without becoming part of the test's interface.
class TestEinmask8 : public QObject, private test::InputWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithTreeAndSnapshot();
    void dragAndDrop_data();
    void dragAndDrop();
    void refusedDropShowsRedLabel();
    void menuStateFollowsDialogAndLabelEdit();
    void shapeDialog_data();
    void shapeDialog();
    void emptyCombinationNameRefused();
    void sendRefreshesAndOpensTransfer();
    void closeRebuildsStoreCombinations();
    void emptyStoreCreatesFirstArea();
    void unplacedCombinationsToldOnceAndKept();
    void renameInPlace_data();
    void renameInPlace();
    void keyboardSelectionShowsCombination();
    void scrollHandlesShowWhereTheViewIs_data();
    void scrollHandlesShowWhereTheViewIs();
    void screenshots();

private:
    // Takes rows written as "key=area/room/combination"; the position in the list becomes the
    // combination's array index, whatever numbers the key holds.
    void open(const QStringList &rows);
    QTreeWidgetItem *node(const QString &key) const;
    QPoint centreOf(const QString &key) const;
    void press(const QString &key, Qt::MouseButton button = Qt::LeftButton);
    void dragTo(const QString &from, const QString &to);
    QStringList treeText() const;

    // Points into the current window and is not owned. It must be looked up again after a window
    // is built, which open does; tests that construct the window themselves set it by hand.
    QTreeWidget *m_tree = nullptr;
};

void TestEinmask8::initTestCase()
{
    useTemporaryLogFolder();
}

void TestEinmask8::init()
{
    startInputWindowTest();
}

void TestEinmask8::cleanup()
{
    // The window is closed while the scripted prompts still exist, so the order of these two lines
    // matters if closing raises a message.
    closeInputWindow();
    m_prompts.reset();
}

void TestEinmask8::open(const QStringList &rows)
{
    // Row 1 "a1b2c1=EG/Bad/Spiegel" becomes putCombination(1, "a1b2c1", "EG", "Bad", "Spiegel").
    // Reading with value() gives an empty string for a name that is left out, where an index would
    // assert.
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList kv = rows[i].split(QLatin1Char('='));
        const QStringList names = kv.value(1).split(QLatin1Char('/'));
        putCombination(i, kv[0], names.value(0), names.value(1), names.value(2));
    }
    // The arrays are filled by now, and the tree can be looked up only once the window exists.
    QVERIFY(showInputWindow());
    m_tree = child<QTreeWidget>(QStringLiteral("TreeView1"));
}

QTreeWidgetItem *TestEinmask8::node(const QString &key) const
{
    return m_window->nodeByKey(key);
}

QPoint TestEinmask8::centreOf(const QString &key) const
{
    // The rectangle is in viewport coordinates, which is why the mouse events go to viewport() and
    // not to the tree. An item under a collapsed parent has no rectangle, so its branch must be
    // open before it is clicked.
    return m_tree->visualItemRect(node(key)).center();
}

void TestEinmask8::press(const QString &key, Qt::MouseButton button)
{
    // Press and release fall on the same point with no move between them, which makes this a click
    // and not a drag.
    QTest::mousePress(m_tree->viewport(), button, {}, centreOf(key));
    QTest::mouseRelease(m_tree->viewport(), button, {}, centreOf(key));
}

void TestEinmask8::dragTo(const QString &from, const QString &to)
{
    // The target is worked out before the press, so the move and the release use the same point
    // whatever the press changes in the tree.
    const QPoint target = centreOf(to);
    QTest::mousePress(m_tree->viewport(), Qt::LeftButton, {}, centreOf(from));
    QTest::mouseMove(m_tree->viewport(), target);
    QTest::mouseRelease(m_tree->viewport(), Qt::LeftButton, {}, target);
}

// Lists the nodes as "key:text" from top to bottom, each parent before its children. The iterator
// also visits collapsed nodes, so the result does not depend on what is expanded.
QStringList TestEinmask8::treeText() const
{
    QStringList out;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        out << (*it)->data(0, Qt::UserRole).toString() + QLatin1Char(':') + (*it)->text(0);
    return out;
}

void TestEinmask8::opensWithTreeAndSnapshot()
{
    // One blank entry and one set entry: opening the window must turn the blank into "0" and leave
    // the "1" alone.
    m_pd->array_WebAppElement[5].Invert.clear();
    m_pd->array_WebAppElement[6].Invert = QStringLiteral("1");
    m_pd->array_RadioSenderId[40] = QStringLiteral("ABCD");
    int ledFills = 0;
    inputWindowHooks().FillLedFeedbackLists = [&] { ++ledFills; };
    open({"a1b1c1=EG/Küche/Tür", "a1b2c1=EG/Bad/Spiegel"});
    // The hook refers to the local counter, so it must be gone before this function ends. It is
    // cleared ahead of the checks because a failed check returns at once and would leave it
    // installed.
    inputWindowHooks() = InputWindowHooks();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Eingänge"));
    // A key numbers area, room and combination, with 0 for the levels below the node: a1b0c0 is an
    // area, a1b2c0 its second room and a1b2c1 the first combination in that room.
    QCOMPARE(treeText(), (QStringList{"a1b0c0:EG", "a1b1c0:Küche", "a1b1c1:Tür", "a1b2c0:Bad", "a1b2c1:Spiegel"}));
    QVERIFY(node("a1b0c0")->font(0).bold());
    QCOMPARE(node("a1b0c0")->data(0, Qt::UserRole + 1).toString(), QStringLiteral("1::Bereich"));
    QCOMPARE(node("a1b2c1")->data(0, Qt::UserRole + 1).toString(), QStringLiteral("1::Kombination"));
    QCOMPARE(m_pd->array_WebAppElement[5].Invert, QStringLiteral("0"));
    QCOMPARE(m_pd->array_WebAppElement[6].Invert, QStringLiteral("1"));
    QCOMPARE(m_pd->array_RadioSenderIdSnapshot[40], QStringLiteral("ABCD"));
    QCOMPARE(ledFills, 1);
    QCOMPARE(child<QTimer>(QStringLiteral("Timer1"))->interval(), 300);
    QVERIFY(!child<QWidget>(QStringLiteral("Frame11"))->isVisible());
    QVERIFY(!child<QFrame>(QStringLiteral("Frame16"))->isVisible());
    QVERIFY(!child<QFrame>(QStringLiteral("Frame23"))->isVisible());
    // The expansion buttons: areas only, then areas and rooms.
    child<QPushButton>(QStringLiteral("Command42_0"))->click();
    QVERIFY(!node("a1b0c0")->isExpanded());
    child<QPushButton>(QStringLiteral("Command42_1"))->click();
    QVERIFY(node("a1b0c0")->isExpanded());
    QVERIFY(!node("a1b1c0")->isExpanded());
    // A click on a combination shows it with slot 0 current.
    m_pd->CurrentSlot = 7;
    // The previous button left the rooms closed. The combinations have to be visible before one
    // can be pressed.
    child<QPushButton>(QStringLiteral("Command42_2"))->click();
    press("a1b2c1");
    // The current combination is the array index, not the number in the key: a1b2c1 was the second
    // row passed to open, hence 1.
    QCOMPARE(m_pd->CurrentCombination, std::int16_t(1));
    QCOMPARE(m_pd->CurrentSlot, std::int16_t(0));
    QVERIFY(child<QFrame>(QStringLiteral("Frame23"))->isVisible());
    QCOMPARE(child<QGroupBox>(QStringLiteral("Frame3"))->title(), QStringLiteral("EG // Bad // Spiegel"));
    QVERIFY(child<QPushButton>(QStringLiteral("Command13"))->isEnabled());
    // A click on an area hides the combination view again.
    press("a1b0c0");
    QVERIFY(!child<QFrame>(QStringLiteral("Frame23"))->isVisible());
    QVERIFY(child<QMenu>(QStringLiteral("mnuTreeview1"))->findChild<QAction *>(QStringLiteral("mnuBereichNeu"))->isEnabled());
}

// A dropped node takes the target's place, the nodes between close up or make way, and keys are
// numbered again without gaps. The expected lists hold combinations only, in tree order.
void TestEinmask8::dragAndDrop_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("combinations");
    // K1 goes to place 3, so K2 and K3 each move up by one and K4 stays. In the next row the move
    // runs the other way, and K2 and K3 move down.
    QTest::newRow("combination 1 onto 3")
        << "a1b1c1" << "a1b1c3" << QStringList{"a1b1c1:K2", "a1b1c2:K3", "a1b1c3:K1", "a1b1c4:K4", "a2b1c1:L"};
    QTest::newRow("combination 4 onto 2")
        << "a1b1c4" << "a1b1c2" << QStringList{"a1b1c1:K1", "a1b1c2:K4", "a1b1c3:K2", "a1b1c4:K3", "a2b1c1:L"};
    // Moving an area carries its rooms and combinations along: L changes from a2b1c1 to a1b1c1,
    // and K1 to K4 change from a1 to a2.
    QTest::newRow("area 2 onto 1")
        << "a2b0c0" << "a1b0c0" << QStringList{"a1b1c1:L", "a2b1c1:K1", "a2b1c2:K2", "a2b1c3:K3", "a2b1c4:K4"};
    // K2 is inserted before L in the other area, so L becomes c2 there, while K3 and K4 close the
    // gap left behind.
    QTest::newRow("combination to the other area")
        << "a1b1c2" << "a2b1c1" << QStringList{"a1b1c1:K1", "a1b1c2:K3", "a1b1c3:K4", "a2b1c1:K2", "a2b1c2:L"};
}

void TestEinmask8::dragAndDrop()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, combinations);
    open({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2", "a1b1c3=A/R/K3", "a1b1c4=A/R/K4", "a2b1c1=B/S/L"});
    dragTo(from, to);
    QStringList shown;
    // Area and room keys end in "c0" and are left out. A key with c10 would stay, since it ends in
    // "10" and not in "c0".
    for (const QString &line : treeText())
        if (!line.section(QLatin1Char(':'), 0, 0).endsWith(QLatin1String("c0")))
            shown << line;
    QCOMPARE(shown, combinations);
    QVERIFY(!child<QLineEdit>(QStringLiteral("Text10"))->isVisible());
    // The moved node is current and now carries the key of the place it was dropped on.
    QCOMPARE(m_tree->currentItem()->data(0, Qt::UserRole).toString(), to);
}

// A room may be dropped on another room but not on a combination. The label that follows the drag
// shows this by its background, red for a refused target and green for an accepted one.
void TestEinmask8::refusedDropShowsRedLabel()
{
    open({"a1b1c1=A/R/K1", "a1b2c1=A/S/K2"});
    const QStringList before = treeText();
    auto *label = child<QLineEdit>(QStringLiteral("Text10"));
    QTest::mousePress(m_tree->viewport(), Qt::LeftButton, {}, centreOf("a1b1c0"));
    QCOMPARE(label->text(), QStringLiteral("\"R\""));
    QTest::mouseMove(m_tree->viewport(), centreOf("a1b2c1"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->palette().color(QPalette::Base), QColor(255, 192, 192));
    QTest::mouseMove(m_tree->viewport(), centreOf("a1b2c0"));
    QCOMPARE(label->palette().color(QPalette::Base), QColor(192, 255, 192));
    // Back over the refused target after the green one, so that the release happens where the drop
    // must be turned down.
    QTest::mouseMove(m_tree->viewport(), centreOf("a1b2c1"));
    QTest::mouseRelease(m_tree->viewport(), Qt::LeftButton, {}, centreOf("a1b2c1"));
    QVERIFY(!label->isVisible());
    QCOMPARE(treeText(), before);
    // Pressing and releasing on the same room changes nothing either.
    press("a1b1c0");
    QCOMPARE(treeText(), before);
}

void TestEinmask8::menuStateFollowsDialogAndLabelEdit()
{
    open({"a1b1c1=A/R/K1"});
    QAction *daten = child<QMenu>(QStringLiteral("mnuDaten"))->menuAction();
    // The menu state is worked out when UpdateMenuState runs, so each step calls it before
    // checking.
    m_window->UpdateMenuState();
    QVERIFY(daten->isEnabled());
    m_window->OpenCombinationDialog(QStringLiteral("a1b1c1"));
    m_window->UpdateMenuState();
    QVERIFY(!daten->isEnabled());
    QVERIFY(!m_tree->isEnabled());
    child<QPushButton>(QStringLiteral("Command14"))->click();
    m_window->UpdateMenuState();
    QVERIFY(daten->isEnabled());
    QVERIFY(m_tree->isEnabled());
    m_window->selectNodeByKey(QStringLiteral("a1b1c0"));
    // An open label edit blocks the data menu just as the dialog does. Pressing another node ends
    // the edit and frees the menu again.
    m_window->StartLabelEdit();
    m_window->UpdateMenuState();
    QVERIFY(!daten->isEnabled());
    press("a1b0c0");
    m_window->UpdateMenuState();
    QVERIFY(daten->isEnabled());
}

void TestEinmask8::shapeDialog_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("accepted");
    // A new shape is accepted only if it still has a place for the occupied slot 5. Shape 4 has
    // one; shapes 9 and 16 do not.
    QTest::newRow("to 2-2 keeps slot 5") << 4 << true;
    QTest::newRow("to 1-2 would drop slot 5") << 9 << false;
    QTest::newRow("to Diverse would drop slot 5") << 16 << false;
}

void TestEinmask8::shapeDialog()
{
    QFETCH(int, shape);
    QFETCH(bool, accepted);
    // Slots lie 16 to a combination, so index 5 is slot 5 of combination 0. The type other than 0
    // makes that slot count as occupied.
    m_pd->array_KombiArt[0] = 15;
    m_pd->array_TasterTyp[5] = 12;
    open({"a1b1c1=A/R/K1"});
    press("a1b1c1");
    // Starts away from 0 so that the return to slot 0 after an accepted change can be seen.
    m_pd->CurrentSlot = 15;
    child<QPushButton>(QStringLiteral("Command6"))->click();
    QVERIFY(child<QGroupBox>(QStringLiteral("Frame5"))->isVisible());
    QCOMPARE(child<QLabel>(QStringLiteral("Image6_15"))->toolTip(),
             QStringLiteral("Grösse 4-4 quadratisch (nicht Standard!)"));
    QCOMPARE(m_window->chosenShape(), 15);
    child<QLineEdit>(QStringLiteral("Text41"))->setText(QStringLiteral("Neu"));
    QTest::mouseClick(child<QLabel>(QStringLiteral("Image6_%1").arg(shape)), Qt::LeftButton);
    QCOMPARE(m_window->chosenShape(), shape);
    // Only the refused rows raise a message. The accepted row queues no answer and later checks
    // that nothing was shown.
    if (!accepted)
        m_prompts->queueAnswer(MsgAnswer::Ok);
    child<QPushButton>(QStringLiteral("Command1"))->click();
    QVERIFY(!child<QGroupBox>(QStringLiteral("Frame5"))->isVisible());
    QVERIFY(m_tree->isEnabled());
    if (accepted) {
        QCOMPARE(m_prompts->shown().size(), 0);
        QCOMPARE(m_pd->array_KombiArt[0], std::int16_t(shape));
        QCOMPARE(m_pd->array_Kombination[0], QStringLiteral("Neu"));
        QCOMPARE(m_tree->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("a1b1c1"));
        QCOMPARE(m_pd->CurrentSlot, std::int16_t(0));
        // The view follows the new shape at once: the picture for slot 5 remains, while the one
        // for slot 2 is not part of shape 4.
        QVERIFY(child<QLabel>(QStringLiteral("Image3_5"))->isVisible());
        QVERIFY(!child<QLabel>(QStringLiteral("Image3_2"))->isVisible());
    } else {
        QCOMPARE(m_prompts->shown().size(), 1);
        QCOMPARE(m_prompts->shown().first().text,
                 QStringLiteral("Bitte zuerst Apparate löschen. Die gewünschte Kombination ist kleiner als die "
                                "bestehende."));
        // A refusal is all or nothing: the name "Neu" typed alongside the shape is dropped too,
        // although it would have been valid by itself.
        QCOMPARE(m_pd->array_KombiArt[0], std::int16_t(15));
        QCOMPARE(m_pd->array_Kombination[0], QStringLiteral("K1"));
    }
}

// Unlike a shape that is too small, an empty name leaves the dialog open for another try, and the
// stored name is untouched.
void TestEinmask8::emptyCombinationNameRefused()
{
    open({"a1b1c1=A/R/K1"});
    m_window->OpenCombinationDialog(QStringLiteral("a1b1c1"));
    child<QLineEdit>(QStringLiteral("Text41"))->clear();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    child<QPushButton>(QStringLiteral("Command1"))->click();
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Eingabe erforderlich"));
    QVERIFY(child<QGroupBox>(QStringLiteral("Frame5"))->isVisible());
    QCOMPARE(m_pd->array_Kombination[0], QStringLiteral("K1"));
}

void TestEinmask8::sendRefreshesAndOpensTransfer()
{
    int opened = 0;
    // Registers a counter under the name of the transfer window, so the test can tell that it was
    // asked for without opening it.
    qov::ui::registerWindow(QStringLiteral("Init_flash"), [&](QWidget *) { ++opened; });
    open({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2"});
    // A later code past the first empty one is not refreshed.
    m_pd->array_Code[3] = QStringLiteral("a9b9c9");
    m_pd->array_EGOGText[3] = QStringLiteral("X");
    // Combination 1 gets address 11 at index 16, and combination 3 gets address 13 at index 48.
    // Index 2 has no code, so the refresh ends there: location 11 is filled in and 13 stays empty.
    for (int c : {1, 3}) {
        m_pd->array_KeyGeneration[c * 16] = 3;
        m_pd->array_TasterAdresse[c * 16] = QString::number(10 + c);
    }
    // Index 16 is slot 0 of combination 1. It names receiver 2, so entry 2 of the changed flags
    // has to be set by the send.
    m_pd->array_RadioReceiver[16] = 2;
    m_pd->array_RadioReceiverChanged.fill(0);
    child<QMenu>(QStringLiteral("mnuDaten"))->findChild<QAction *>(QStringLiteral("mnuSend1"))->trigger();
    QCOMPARE(opened, 1);
    QCOMPARE(m_pd->array_DezModuleLocation[11], QStringLiteral("A // R // K2"));
    QCOMPARE(m_pd->array_DezModuleLocation[13], QString());
    QCOMPARE(m_pd->array_RadioReceiverChanged[2], std::uint8_t(1));
}

void TestEinmask8::closeRebuildsStoreCombinations()
{
    open({"a1b1c1=A/R/K1", "a2b1c1=B/S/K2"});
    child<QPushButton>(QStringLiteral("Command5"))->click();
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_store->Combinations().Count(), 2);
    // The store numbers combinations like the arrays, from 0, so number 1 is the second row. The
    // title of its area is the combination's own name.
    QCOMPARE(m_store->Combinations().Combination(1)->Area()->Title(), QStringLiteral("K2"));
}

void TestEinmask8::emptyStoreCreatesFirstArea()
{
    // Built directly with no combinations stored: the constructor alone must create one area, room
    // and combination, select the combination and leave no label edit open.
    m_window = std::make_unique<Einmask8>(*m_pd, *m_store);
    m_tree = child<QTreeWidget>(QStringLiteral("TreeView1"));
    QCOMPARE(treeText(), (QStringList{"a1b0c0:Neuer Bereich", "a1b1c0:Neuer Raum", "a1b1c1:Neue Kombination"}));
    QCOMPARE(m_tree->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("a1b1c1"));
    QVERIFY(!m_window->labelEditActive());
}

// Codes that a file brings from outside, with a number 0 or a gap the area
// tree has no node for: told once when the window opens, left out of the
// tree, their tables kept; the close says nothing and the first free index
// is the one a new first area would take.
void TestEinmask8::unplacedCombinationsToldOnceAndKept()
{
    putCombination(1, QStringLiteral("a1b1c1"), QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Eingang"));
    // The area tree is made while only combination 1 exists. The two added below reach the arrays
    // but not the tree, which is what leaves them without a node.
    m_store->SetRootArea(GetAreasFromOldArrays(*m_pd));
    putCombination(0, QStringLiteral("a0b0c0"), QStringLiteral("EG"), QStringLiteral("Küche"), QStringLiteral("Tür"));
    putCombination(2, QStringLiteral("a1b1c3"), QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Lücke"));
    m_pd->array_TasterTyp[0] = 3;
    m_pd->array_TasterAdresse[0] = QStringLiteral("4");
    m_pd->array_TasterText[0] = QStringLiteral("Licht");

    // Queued before the window is built, because the message already appears in the constructor.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_window = std::make_unique<Einmask8>(*m_pd, *m_store);
    m_tree = child<QTreeWidget>(QStringLiteral("TreeView1"));
    QCOMPARE(m_prompts->shown().size(), 1);
    const QString told = m_prompts->shown().value(0).text;
    // The message counts from 1, so array index 0 is told as Kombination 1 and index 2 as
    // Kombination 3. Index 1 has a node and must not be mentioned.
    QVERIFY2(told.contains(QStringLiteral("Kombination 1: EG / Küche / Tür (Schlüssel \"a0b0c0\")")), qPrintable(told));
    QVERIFY(told.contains(QStringLiteral("Kombination 3: EG / Flur / Lücke (Schlüssel \"a1b1c3\")")));
    QVERIFY(!told.contains(QStringLiteral("Kombination 2:")));
    QCOMPARE(treeText(), (QStringList{"a1b0c0:EG", "a1b1c0:Flur", "a1b1c1:Eingang"}));

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    child<QPushButton>(QStringLiteral("Command5"))->click();
    QVERIFY(!m_window->isVisible());
    // Still the one message from opening, so closing added none.
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_store->Combinations().Count(), 1);
    // Found under number 1 although the count is 1: the lookup goes by array index, not by
    // position, and the unplaced combinations do not shift it.
    QVERIFY(m_store->Combinations().Combination(1));
    QCOMPARE(m_pd->array_Code[0], QStringLiteral("a0b0c0"));
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(3));
    QCOMPARE(m_pd->array_TasterAdresse[0], QStringLiteral("4"));
    QCOMPARE(m_pd->array_TasterText[0], QStringLiteral("Licht"));
    QCOMPARE(m_pd->array_Kombination[2], QStringLiteral("Lücke"));
}

void TestEinmask8::renameInPlace_data()
{
    // The rooms column holds the expected room name of combinations 0, 1 and 2; boxes is the
    // number of messages expected. Combination 2 is in another room and keeps "S" in both rows.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<int>("boxes");
    QTest::newRow("room renames its combinations") << "a1b1c0" << "Flur" << QStringList{"Flur", "Flur", "S"} << 0;
    QTest::newRow("empty name refused, old names stay") << "a1b1c0" << "" << QStringList{"R", "R", "S"} << 1;
}

void TestEinmask8::renameInPlace()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QStringList, rooms);
    QFETCH(int, boxes);
    open({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2", "a1b2c1=A/S/K3"});
    if (boxes)
        m_prompts->queueAnswer(MsgAnswer::Ok);
    m_window->selectNodeByKey(key);
    m_window->StartLabelEdit();
    QVERIFY(m_window->labelEditActive());
    QLineEdit *editor = nullptr;
    // The tree creates its editor inside the viewport when editing starts, and gives no direct
    // access to it. The drag label Text10 is a line edit as well, so it is left out by name.
    for (QLineEdit *e : m_tree->viewport()->findChildren<QLineEdit *>())
        if (e->objectName() != QLatin1String("Text10") && e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->setText(name);
    // The item view commits a Return through a queued call.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_window->labelEditActive());
    QCOMPARE((QStringList{m_pd->array_ZimmerText[0], m_pd->array_ZimmerText[1], m_pd->array_ZimmerText[2]}), rooms);
    QCOMPARE(int(m_prompts->shown().size()), boxes);
    // The node shows the same name as its first combination: the new one after a rename, the old
    // one after a refusal.
    QCOMPARE(node(key)->text(0), rooms.first());
}

void TestEinmask8::keyboardSelectionShowsCombination()
{
    open({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2"});
    m_window->selectNodeByKey(QStringLiteral("a1b1c1"));
    m_tree->setFocus();
    // Down moves from a1b1c1 to a1b1c2, which is array index 1. The view must follow the selection
    // without any mouse event.
    QTest::keyClick(m_tree, Qt::Key_Down);
    QCOMPARE(m_pd->CurrentCombination, std::int16_t(1));
    QVERIFY(child<QFrame>(QStringLiteral("Frame23"))->isVisible());
}

void TestEinmask8::scrollHandlesShowWhereTheViewIs_data()
{
    QTest::addColumn<Qt::Orientation>("direction");
    QTest::addColumn<int>("eighths");  // of the way to the end
    QTest::newRow("down, at the top") << Qt::Vertical << 0;
    QTest::newRow("down, halfway") << Qt::Vertical << 4;
    QTest::newRow("down, at the bottom") << Qt::Vertical << 8;
    QTest::newRow("across, at the left") << Qt::Horizontal << 0;
    QTest::newRow("across, halfway") << Qt::Horizontal << 4;
    QTest::newRow("across, at the right") << Qt::Horizontal << 8;
}

// On a screen too small for it the window scrolls. Each bar shows one
// handle, clearly darker than the groove on either side of it, where the
// view stands: the groove must not read as a handle of its own.
void TestEinmask8::scrollHandlesShowWhereTheViewIs()
{
    QFETCH(Qt::Orientation, direction);
    QFETCH(int, eighths);
    // Nothing reads this object; it has to exist before the window is shown and live until the
    // test ends.
    const ui::ScreenFit fit(*qApp);
    putKitchenDoor();
    QVERIFY(showInputWindow());
    QScrollArea *area = ui::screenFitArea(m_window.get());
    QVERIFY(area);
    QScrollBar *bar = direction == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    // Multiplied before dividing, because 4 / 8 in whole numbers is 0. With a maximum of 205, four
    // eighths give 820 / 8 = 102.
    bar->setValue(bar->maximum() * eighths / 8);
    // Scrolling moves the inner widget up and left, so its position is negative: with the bar at
    // 120 it lies at -120, and the sign is turned to compare them.
    const QPoint offset = -area->widget()->pos();
    QCOMPARE(direction == Qt::Vertical ? offset.y() : offset.x(), bar->value());

    const QImage drawn = bar->grab().toImage();
    // Averages the colour of a part after taking 3 pixels off each side, which keeps borders and
    // rounded ends out of the mean. The part must be more than 6 pixels wide and high, or no
    // pixels are left to divide by.
    auto meanColour = [&drawn](const QRect &part) {
        double r = 0, g = 0, b = 0;
        const QRect inner = part.adjusted(3, 3, -3, -3);
        const double count = double(inner.width()) * inner.height();
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                r += c.redF();
                g += c.greenF();
                b += c.blueF();
            }
        return QColor::fromRgbF(float(r / count), float(g / count), float(b / count));
    };
    const QRect handle = test::scrollBarPart(*bar, QStyle::SC_ScrollBarSlider);
    const QColor handleColour = meanColour(handle);
    // The groove is looked at on both sides of the handle: SubPage lies before it, AddPage after
    // it.
    for (const QStyle::SubControl part : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage}) {
        const QRect groove = test::scrollBarPart(*bar, part);
        const int length = direction == Qt::Vertical ? groove.height() : groove.width();
        // From 8 pixels up, at least 2 remain along the bar once meanColour has trimmed both ends.
        if (length < 8)
            continue;  // the handle stands at this end
        const QColor grooveColour = meanColour(groove);
        // The lightness settles which of the two is darker, the ratio how far apart they are; both
        // have to hold.
        QVERIFY2(handleColour.lightnessF() < grooveColour.lightnessF() &&
                     test::contrastRatio(handleColour, grooveColour) >= 1.5,
                 qPrintable(QStringLiteral("handle %1, groove %2").arg(handleColour.name(), grooveColour.name())));
    }
}

// Compares no pictures: it checks only that the window and its dialog can be drawn and saved. The
// file names are fixed, so each run replaces the last one's images.
void TestEinmask8::screenshots()
{
    m_pd->array_KombiArt[0] = 13;
    m_pd->array_TasterTyp[0] = 12;
    m_pd->array_TasterTyp[1] = 3;
    open({"a1b1c1=EG/Wohnen/Eingang", "a1b1c2=EG/Wohnen/Sofa", "a1b2c1=EG/Küche/Tür", "a2b1c1=OG/Bad/Spiegel"});
    press("a1b1c1");
    const QString dir = QDir::temp().filePath(QStringLiteral("qov-screenshots"));
    // Saving an image does not create missing folders, so the folder has to be made first.
    QDir().mkpath(dir);
    QVERIFY(m_window->grab().save(dir + QStringLiteral("/einmask8.png")));
    m_window->OpenCombinationDialog(QStringLiteral("a1b1c1"));
    QVERIFY(m_window->grab().save(dir + QStringLiteral("/einmask8-dialog.png")));
}

// Supplies main with the application object that the widgets need. The moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestEinmask8)
#include "tst_einmask8.moc"
