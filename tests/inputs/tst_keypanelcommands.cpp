// The keys of the shown device in the input window: key buttons and
// picture clicks opening the action editor or the key popup, the key
// texts, the threshold slider, the popup's output name, key clipboard and
// app-properties entries, and the live key test with the simulated Master.

#include "core/areacodes.h"
#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/frame11.h"
#include "inputs/ui/inputwindowhooks.h"
#include "inputs/ui/keycommands.h"
#include "inputs/ui/keyledrows.h"
#include "inputwindowfixture.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace qov;
using namespace qov::inputs::ui;
using platform::MsgAnswer;
using qov::test::SimMaster;

class TestKeyPanelCommands : public QObject, private test::InputWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void leftClickOpensEditor();
    void keyWithoutAddressOpensNothing();
    void rightClickOpensPopup();
    void ledEntriesFollowTheirHooks();
    void ledEntriesReachTheLedRows();
    // Qt Test pairs this with pictureClicks by the _data suffix, so the two must be renamed
    // together.
    void pictureClicks_data();
    void pictureClicks();
    void realPictureClick();
    void weatherStation();
    void typedKeyText();
    void outputNameOntoKey();
    void thresholdSlider();
    void clipboardAndPropertiesFrame();
    void frameFollowsClickedKey();
    void escapeKeepsThePropertiesFrame();
    void keyTestHoldsAndReleases();
    void screenshots();

private:
    // Combination 0 with the device of the type in slot 0 at the address.
    void open(int type, const QString &address);
    QAction *entry(const QString &name) const;

    // Found inside the window by open and not owned here. It is only good between open and the
    // closing of that window in cleanup.
    KeyCommands *m_keys = nullptr;
    QList<int> m_editorIds;
    QStringList m_editorCaptions;
};

void TestKeyPanelCommands::initTestCase()
{
    useTemporaryLogFolder();
}

void TestKeyPanelCommands::init()
{
    startInputWindowTest();
    m_editorIds.clear();
    m_editorCaptions.clear();
    // The action editor stands in: it records what it was opened for and
    // gives the key an action.
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [this](QWidget *) {
        // The editor gets no arguments: whoever opens it must first have put the source kind, the
        // input id and the caption into the project data.
        QCOMPARE(m_pd->EventSourceKind, QStringLiteral("tasten"));
        m_editorIds << m_pd->CurrentInputId;
        m_editorCaptions << m_pd->ActionEditorCaption;
        // A non-zero action is what makes the key count as used, which leftClickOpensEditor later
        // sees as bold text.
        m_pd->array_matrix_Tasten_Switch.at(m_pd->CurrentInputId, 3, 0) = 1;
    });
}

// The hooks are shared by the whole program and may hold lambdas over the locals of a finished
// test, so they are replaced by empty ones before the next window opens.
void TestKeyPanelCommands::cleanup()
{
    closeInputWindow();
    inputWindowHooks() = InputWindowHooks();
    // An answer still queued means that a prompt the test expected never appeared, so this check
    // fails such a test even if its own checks passed.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

// Type and address go into the project before the window is shown and the combination is selected,
// so the panel is built for them. The address sets the input ids the tests expect: four per
// address, so address 10 starts at 40 and key 5 of the panel is 45.
void TestKeyPanelCommands::open(int type, const QString &address)
{
    putKitchenDoor();
    m_pd->array_TasterTyp[0] = std::int16_t(type);
    m_pd->array_TasterAdresse[0] = address;
    QVERIFY(showInputWindow());
    m_window->SelectCombination(0);
    m_keys = m_window->findChild<KeyCommands *>(QStringLiteral("KeyCommands"));
    QVERIFY(m_keys);
    // Cleared last, because only then does a later 1 come from the step under test and not from
    // the set-up.
    m_pd->ProjectModified = 0;
}

// Looks only inside the popup, so actions elsewhere in the window, such as mnuSend1, are fetched
// with child instead. An unknown name ends the run at once, because the callers use the result
// without a null check.
QAction *TestKeyPanelCommands::entry(const QString &name) const
{
    QAction *a = child<QMenu>(QStringLiteral("mnuCommand7"))->findChild<QAction *>(name);
    if (!a)
        qFatal("no entry %s", qPrintable(name));
    return a;
}

void TestKeyPanelCommands::leftClickOpensEditor()
{
    open(29, QStringLiteral("10"));
    // Set after the window was filled, so the caption checked below must come from the project
    // data at the time of the click.
    m_pd->array_TasterText[5] = QStringLiteral("Decke");
    auto *button = child<QPushButton>(QStringLiteral("Command15_5"));
    auto *text = child<QLineEdit>(QStringLiteral("TTxt_5"));
    QVERIFY(!text->font().bold());
    QTest::mouseClick(button, Qt::LeftButton);
    // Address 10 gives 10 * 4 = 40, plus key 5.
    QCOMPARE(m_editorIds, QList<int>{45});
    QCOMPARE(m_editorCaptions, QStringList{QStringLiteral("EG // Küche // Decke")});
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    QVERIFY(button->isEnabled());
    // The key now has an action: its text is bold, a push button has no bold key button.
    QVERIFY(text->font().bold());
    QVERIFY(!button->font().bold());
    QCOMPARE(text->palette().color(QPalette::Base), QColor(255, 255, 0));
}

void TestKeyPanelCommands::keyWithoutAddressOpensNothing()
{
    open(29, QString());
    // The answer must be queued before the click, as the prompt is raised and answered inside the
    // handler.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_keys->Command15_MouseUp(2, Qt::LeftButton);
    QVERIFY(m_editorIds.isEmpty());
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown()[0].text, QStringLiteral("Bitte Adresse auswählen"));
    QCOMPARE(m_prompts->shown()[0].title, QStringLiteral("Information"));
}

void TestKeyPanelCommands::rightClickOpensPopup()
{
    open(29, QStringLiteral("10"));
    QTest::mouseClick(child<QPushButton>(QStringLiteral("Command15_2")), Qt::RightButton);
    auto *menu = child<QMenu>(QStringLiteral("mnuCommand7"));
    QVERIFY(menu->isVisible());
    QVERIFY(m_editorIds.isEmpty());
    QStringList texts;
    // Separators are turned into "-" so that one comparison covers the wording, the order and the
    // grouping of the entries.
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, (QStringList{"App-Eigenschaften", "LED-Rückmeldung finden", "LED dauernd aus", "LED dauernd ein",
                                 "Ausgangstext auf Eingang übertragen", "-", "Ausschneiden in Zwischenablage",
                                 "Kopieren in Zwischenablage", "Einfügen der Zwischenablage",
                                 "Tauschen mit Zwischenablage", "Löschen", "-", "Kurzimpuls Taste auslösen",
                                 "Taste drücken", "Taste lösen", "-", "Daten zum Master senden ...", "-",
                                 "Popup-Menu schliessen"}));
    QVERIFY(entry(QStringLiteral("mnuEigenschaften"))->isEnabled());
    // No hooks are installed in this test, so the three LED entries stay locked and their tooltip
    // says that they are not available.
    for (const char *led : {"mnuRucksuch", "mnuLEDdauerndaus", "mnuLEDdauerndein"}) {
        QVERIFY(!entry(QLatin1String(led))->isEnabled());
        QCOMPARE(entry(QLatin1String(led))->toolTip(), qov::ui::notAvailableToolTip(QString()));
    }
    // Nothing has been cut or copied yet, so there is nothing to paste or swap.
    QVERIFY(!entry(QStringLiteral("mnuKeyPaste"))->isEnabled());
    QVERIFY(!entry(QStringLiteral("mnuKeySwap"))->isEnabled());
    menu->hide();
    // A right click on a key button marks the project as modified by itself. Tests that check an
    // entry's own effect reset the flag after the click.
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
}

void TestKeyPanelCommands::ledEntriesFollowTheirHooks()
{
    QList<int> found;
    QStringList permanent;
    // The hooks only record their calls. They get the key number on the panel, 6, and not the
    // input id 46.
    inputWindowHooks().FindLedFeedback = [&](int key) { found << key; };
    inputWindowHooks().SetLedPermanent = [&](int key, bool on) { permanent << QStringLiteral("%1:%2").arg(key).arg(on); };
    open(29, QStringLiteral("10"));
    m_keys->Command15_MouseUp(6, Qt::RightButton);
    child<QMenu>(QStringLiteral("mnuCommand7"))->hide();
    for (const char *led : {"mnuRucksuch", "mnuLEDdauerndaus", "mnuLEDdauerndein"}) {
        QVERIFY2(entry(QLatin1String(led))->isEnabled(), led);
        QVERIFY(entry(QLatin1String(led))->toolTip() != qov::ui::notAvailableToolTip(QString()));
        // Triggering the action works with the menu hidden, so the test needs no click at a menu
        // position.
        entry(QLatin1String(led))->trigger();
    }
    QCOMPARE(found, QList<int>{6});
    // The bool is written as 0 or 1: the "aus" entry comes first and gives 6:0, the "ein" entry
    // gives 6:1.
    QCOMPARE(permanent, (QStringList{"6:0", "6:1"}));
}

// The program's own hooks: the pop-up's LED entries change the key's LED
// row in the open window, and the app-property frame lists the feedbacks.
void TestKeyPanelCommands::ledEntriesReachTheLedRows()
{
    installKeyLedHooks();
    m_pd->array_SwitchOutputName[9] = QStringLiteral("Flur");
    open(29, QStringLiteral("10"));
    m_keys->Command15_MouseUp(6, Qt::RightButton);
    child<QMenu>(QStringLiteral("mnuCommand7"))->hide();
    entry(QStringLiteral("mnuLEDdauerndein"))->trigger();
    // The stored code and the text in the list are checked together, since the entry has to change
    // both the project and the open window.
    QCOMPARE(m_pd->array_LedFeedback[6], std::int16_t(1857));
    QCOMPARE(child<QComboBox>(QStringLiteral("Combo_LED_6"))->currentText(), QStringLiteral("LED dauernd ein"));
    entry(QStringLiteral("mnuLEDdauerndaus"))->trigger();
    QCOMPARE(m_pd->array_LedFeedback[6], std::int16_t(1856));
    QCOMPARE(child<QComboBox>(QStringLiteral("Combo_LED_6"))->currentText(), QStringLiteral("LED dauernd aus"));

    // Calls the installed hook directly. The name given to switch output 9 must turn up in one of
    // the entries, wherever it stands in the list.
    const QList<qov::inputs::AppFeedbackEntry> feedbacks = inputWindowHooks().AppFeedbackEntries();
    QVERIFY(std::any_of(feedbacks.begin(), feedbacks.end(),
                        [](const qov::inputs::AppFeedbackEntry &e) { return e.text.contains(QStringLiteral("Flur")); }));
}

void TestKeyPanelCommands::pictureClicks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("key");  // 255: none
    QTest::newRow("type 29, key 4") << 29 << 1000.0 << 2500.0 << 4;
    // For type 29 a bound belongs to neither neighbour: x 2100 and, in the next row, y 2115 hit no
    // key at all.
    QTest::newRow("type 29, on the column bound") << 29 << 2100.0 << 2500.0 << 255;
    QTest::newRow("type 29, on the row bound") << 29 << 1000.0 << 2115.0 << 255;
    // Type 57 has no such gap between its rows: 2116 still belongs to key 0 and 2117 already to
    // key 3. The fraction in 2116.4 is dropped before the comparison, so it stays with key 0.
    QTest::newRow("type 57, y 2116") << 57 << 1000.0 << 2116.0 << 0;
    QTest::newRow("type 57, y 2117") << 57 << 1000.0 << 2117.0 << 3;
    QTest::newRow("type 57, y 2116.4 rounds down") << 57 << 1000.0 << 2116.4 << 0;
    QTest::newRow("type 1, x 200") << 1 << 200.0 << 1000.0 << 255;
    QTest::newRow("type 72 has no areas") << 72 << 1000.0 << 1000.0 << 255;
}

void TestKeyPanelCommands::pictureClicks()
{
    QFETCH(int, type);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, key);
    open(type, QStringLiteral("10"));
    // Left: the editor for the key hit.
    m_keys->Image2_MouseMove(x, y);
    // The release carries no position. It uses the one from the last Image2_MouseMove, so the move
    // has to come first, and the right click below hits the same key again.
    m_keys->Image2_MouseUp(Qt::LeftButton);
    // 255 stands for no key hit, where nothing may open. Otherwise the id is the base 40 of
    // address 10 plus the key.
    QCOMPARE(m_editorIds, key == 255 ? QList<int>{} : QList<int>{40 + key});
    // Right: the popup. Neither click itself modifies the project.
    m_keys->Image2_MouseUp(Qt::RightButton);
    auto *menu = child<QMenu>(QStringLiteral("mnuCommand7"));
    QCOMPARE(menu->isVisible(), key != 255);
    menu->hide();
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    // Still one opening at most: the right click must not have opened the editor a second time.
    QCOMPARE(m_editorIds.size(), key == 255 ? 0 : 1);
    QVERIFY(child<QWidget>(QStringLiteral("Image2"))->isEnabled());
}

void TestKeyPanelCommands::realPictureClick()
{
    open(29, QStringLiteral("10"));
    auto *picture = child<QWidget>(QStringLiteral("Image2"));
    // Integer division gives pixel (66, 167). Times 15 that is (990, 2505), close to the point
    // (1000, 2500) that hits key 4 in the data rows.
    const QPoint at(1000 / 15, 2505 / 15);
    // The move is sent before the click because the handler takes its position from the last mouse
    // move.
    QTest::mouseMove(picture, at);
    QTest::mouseClick(picture, Qt::LeftButton, {}, at);
    QCOMPARE(m_editorIds, QList<int>{44});
}

// For type 75 the picture opens its own window with either button, with no key editor and no
// popup. No mouse move is sent, so the result does not depend on a key being hit.
void TestKeyPanelCommands::weatherStation()
{
    int opened = -1;
    qov::ui::registerWindow(QStringLiteral("Wetterlogik"), [&](QWidget *) { opened = m_pd->CurrentInputId; });
    open(75, QString());
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_keys->Image2_MouseUp(Qt::LeftButton);
    QCOMPARE(m_prompts->shown().size(), 1);
    // Still the start value: without an address the click ends at the prompt and opens nothing.
    // The picture must be enabled again afterwards, or the next click would be lost.
    QCOMPARE(opened, -1);
    QVERIFY(child<QWidget>(QStringLiteral("Image2"))->isEnabled());
    m_pd->array_TasterAdresse[0] = QStringLiteral("12");
    m_keys->Image2_MouseUp(Qt::RightButton);
    // Address 12 gives 12 * 4 = 48.
    QCOMPARE(opened, 48);
    QVERIFY(m_editorIds.isEmpty());
    QVERIFY(!child<QMenu>(QStringLiteral("mnuCommand7"))->isVisible());
}

void TestKeyPanelCommands::typedKeyText()
{
    open(29, QStringLiteral("10"));
    auto *text = child<QLineEdit>(QStringLiteral("TTxt_6"));
    // The typed tag must stay plain characters, both in the project and after the field is filled
    // again.
    QTest::keyClicks(text, QStringLiteral("<b>Rollo"));
    QCOMPARE(m_pd->array_TasterText[6], QStringLiteral("<b>Rollo"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    // A new showing of the slot keeps what was typed.
    m_window->SelectCombination(0);
    QCOMPARE(text->text(), QStringLiteral("<b>Rollo"));
}

void TestKeyPanelCommands::outputNameOntoKey()
{
    open(29, QStringLiteral("10"));
    m_pd->array_SwitchOutputName[12] = QStringLiteral("Licht Flur");
    m_pd->array_SwitchOutputName[40] = QStringLiteral("Licht Bad");
    m_pd->array_DimmerOutputName[3] = QStringLiteral("Dimmer");
    // Row 43 is key 3 of address 10. Outputs 40 and 12 and a dimmer all have an action for it. The
    // name of output 12 has to win, although output 40 was entered before it.
    m_pd->array_matrix_Tasten_Switch.at(43, 40, 0) = 1;
    m_pd->array_matrix_Tasten_Switch.at(43, 12, 0) = 2;
    m_pd->array_matrix_Tasten_Dimmer.at(43, 3, 2) = 5;
    m_keys->Command15_MouseUp(3, Qt::RightButton);
    child<QMenu>(QStringLiteral("mnuCommand7"))->hide();
    // The right click has set the flag, so it is cleared to show that the entry sets it again
    // itself.
    m_pd->ProjectModified = 0;
    entry(QStringLiteral("mnuTXTsuch"))->trigger();
    QCOMPARE(m_pd->array_TasterText[3], QStringLiteral("Licht Flur"));
    QCOMPARE(child<QLineEdit>(QStringLiteral("TTxt_3"))->text(), QStringLiteral("Licht Flur"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
}

// The project keeps the raw slider position, while the field and the tooltip show it times 8:
// position 100 is stored as 100 and shown as 800 Lux. Moving the slider leaves the modified flag
// alone.
void TestKeyPanelCommands::thresholdSlider()
{
    open(89, QStringLiteral("10"));
    auto *slider = child<QSlider>(QStringLiteral("Slider20"));
    slider->setValue(100);
    QCOMPARE(child<QLineEdit>(QStringLiteral("Text20"))->text(), QStringLiteral("800"));
    QCOMPARE(slider->toolTip(), QStringLiteral("800 Lux"));
    QCOMPARE(m_pd->array_RadioLuxThreshold[0], std::int16_t(100));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
}

void TestKeyPanelCommands::clipboardAndPropertiesFrame()
{
    open(29, QStringLiteral("10"));
    m_pd->array_TasterText[2] = QStringLiteral("Links");
    // Key texts are indexed by the key, here 2, but app records by the input id, here 40 + 2 = 42.
    // Cut and paste have to move both.
    m_pd->array_WebAppElement[42].Visibility = QStringLiteral("3");
    m_pd->array_WebAppElement[42].ElementGuid = QStringLiteral("G");
    m_keys->Command15_MouseUp(2, Qt::RightButton);
    entry(QStringLiteral("mnuKeyCut"))->trigger();
    QCOMPARE(m_pd->array_TasterText[2], QString());
    QCOMPARE(child<QLineEdit>(QStringLiteral("TTxt_2"))->text(), QString());
    QCOMPARE(m_pd->array_WebAppElement[42].ElementGuid, QString());
    QVERIFY(entry(QStringLiteral("mnuKeyPaste"))->isEnabled());
    QVERIFY(entry(QStringLiteral("mnuKeySwap"))->isEnabled());

    m_keys->Command15_MouseUp(4, Qt::RightButton);
    entry(QStringLiteral("mnuKeyPaste"))->trigger();
    QCOMPARE(m_pd->array_TasterText[4], QStringLiteral("Links"));
    QCOMPARE(child<QLineEdit>(QStringLiteral("TTxt_4"))->text(), QStringLiteral("Links"));
    // Pasting onto key 4 puts the record at 40 + 4 = 44, the same index the properties frame
    // reports below.
    QCOMPARE(m_pd->array_WebAppElement[44].ElementGuid, QStringLiteral("G"));
    QVERIFY(!entry(QStringLiteral("mnuKeySwap"))->isEnabled());

    // The frame opens for the key: the clipboard entries, key texts and the
    // tree are locked until it closes; paste and swap stay locked then.
    entry(QStringLiteral("mnuEigenschaften"))->trigger();
    auto *frame = child<qov::inputs::Frame11>(QStringLiteral("Frame11"));
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->appRecordIndex(), 44);
    for (const char *name : {"mnuKeyCut", "mnuKeyCopy", "mnuKeyPaste", "mnuKeySwap", "mnuKeyDelete"})
        QVERIFY2(!entry(QLatin1String(name))->isEnabled(), name);
    QVERIFY(!child<QLineEdit>(QStringLiteral("TTxt_0"))->isEnabled());
    QVERIFY(!child<QWidget>(QStringLiteral("TreeView1"))->isEnabled());
    QVERIFY(!child<QWidget>(QStringLiteral("Combo_LED_0"))->isEnabled());
    QVERIFY(!child<QWidget>(QStringLiteral("B_Invert_0"))->isEnabled());
    frame->Command23_Click();
    QVERIFY(!frame->isVisible());
    // The LED buttons come back with the LED lists.
    for (int r = 0; r < 8; ++r)
        QVERIFY(child<QWidget>(QStringLiteral("B_Invert_%1").arg(r))->isEnabled());
    for (const char *name : {"mnuKeyCut", "mnuKeyCopy", "mnuKeyDelete"})
        QVERIFY2(entry(QLatin1String(name))->isEnabled(), name);
    QVERIFY(!entry(QStringLiteral("mnuKeyPaste"))->isEnabled());
    QVERIFY(!entry(QStringLiteral("mnuKeySwap"))->isEnabled());
    QVERIFY(child<QLineEdit>(QStringLiteral("TTxt_0"))->isEnabled());
    QVERIFY(child<QWidget>(QStringLiteral("TreeView1"))->isEnabled());
    // A right click does not give them back either.
    m_keys->Command15_MouseUp(4, Qt::RightButton);
    QVERIFY(!entry(QStringLiteral("mnuKeyPaste"))->isEnabled());
}

// While the frame is open, a left click on a key moves the frame to that key instead of opening
// the editor. Address 11 starts at 44, so key 5 is record 49. As 49 = 12 * 4 + 1, it is shown as
// the second key of address 12.
void TestKeyPanelCommands::frameFollowsClickedKey()
{
    open(29, QStringLiteral("11"));
    m_keys->Command15_MouseUp(2, Qt::RightButton);
    entry(QStringLiteral("mnuEigenschaften"))->trigger();
    auto *frame = child<qov::inputs::Frame11>(QStringLiteral("Frame11"));
    QVERIFY(frame->title().startsWith(QStringLiteral("Eigenschaften für: Adresse  11  Taste 3")));
    QTest::mouseClick(child<QPushButton>(QStringLiteral("Command15_5")), Qt::LeftButton);
    QVERIFY(m_editorIds.isEmpty());
    QCOMPARE(frame->appRecordIndex(), 49);
    QVERIFY(frame->title().startsWith(QStringLiteral("Eigenschaften für: Adresse  12  Taste 2")));
}

// Esc anywhere in the window never closes the properties frame (nor the
// window behind it); with the frame closed it leaves like "Schliessen".
void TestKeyPanelCommands::escapeKeepsThePropertiesFrame()
{
    open(29, QStringLiteral("10"));
    m_keys->Command15_MouseUp(2, Qt::RightButton);
    child<QMenu>(QStringLiteral("mnuCommand7"))->hide();
    entry(QStringLiteral("mnuEigenschaften"))->trigger();
    auto *frame = child<qov::inputs::Frame11>(QStringLiteral("Frame11"));
    QVERIFY(frame->isVisible());
    // Esc goes to the window's own close button and not to the frame, so it is the window that has
    // to hold the key back while the frame is open.
    QTest::keyClick(child<QPushButton>(QStringLiteral("Command5")), Qt::Key_Escape);
    QVERIFY(m_window->isVisible());
    QVERIFY(frame->isVisible());

    frame->Command23_Click();
    // The same key on the same button now closes the window, which shows that only the open frame
    // stopped it before.
    QTest::keyClick(child<QPushButton>(QStringLiteral("Command5")), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

void TestKeyPanelCommands::keyTestHoldsAndReleases()
{
    // The session is started before the window opens and lives to the end of the test, so the
    // simulated Master can still be asked after the window has closed.
    test::SimMasterSession session(*m_pd);
    QVERIFY(session.started());
    const QString in = QStringLiteral("masterInModule");
    open(29, QStringLiteral("10"));
    m_pd->array_TasterTyp[1] = 29;
    m_pd->array_TasterAdresse[1] = QString();
    m_keys->Command15_MouseUp(5, Qt::RightButton);
    entry(QStringLiteral("mnuOn"))->trigger();
    // Key 5 is input 45, and 45 = 11 * 4 + 1, so the Master sees it as channel 1 of address 11,
    // although the panel's address is 10.
    QVERIFY(session.sim().switchChannelOn(in, 11, 1));
    // While a key is held, a second press or a send to the Master is locked. Only the release
    // entry stays open.
    for (const char *name : {"mnuOn", "mnuShort", "mnuSend2"})
        QVERIFY2(!entry(QLatin1String(name))->isEnabled(), name);
    QVERIFY(!child<QAction>(QStringLiteral("mnuSend1"))->isEnabled());
    QVERIFY(entry(QStringLiteral("mnuOff"))->isEnabled());
    QVERIFY(!child<QLineEdit>(QStringLiteral("TextVerbind"))->isVisible());
    // The log widget may be a single-line or a multi-line field, so the text is read through
    // whichever cast fits. It must hold both the request and the Master's reply.
    QWidget *log = child<QWidget>(QStringLiteral("Text14"));
    const QString logged = qobject_cast<QLineEdit *>(log) ? qobject_cast<QLineEdit *>(log)->text()
                                                         : qobject_cast<QPlainTextEdit *>(log)->toPlainText();
    QVERIFY(logged.contains(QStringLiteral("<u:channel index=\"1\" perform=\"set\" />")));
    QVERIFY(logged.contains(QStringLiteral("HTTP/1.1 200")));

    // Another key of another slot, without address: the held key goes.
    m_pd->CurrentSlot = 1;
    m_keys->Command15_MouseUp(0, Qt::RightButton);
    // The release goes to the key that was pressed, 11/1, and not to the one clicked last, so the
    // held key must be remembered apart from the current slot and key.
    m_keys->mnuOff_Click();
    QVERIFY(!session.sim().switchChannelOn(in, 11, 1));
    QVERIFY(entry(QStringLiteral("mnuOn"))->isEnabled());
    QVERIFY(child<QAction>(QStringLiteral("mnuSend1"))->isEnabled());

    // Closing with a held key releases it first.
    m_pd->CurrentSlot = 0;
    m_keys->Command15_MouseUp(6, Qt::RightButton);
    entry(QStringLiteral("mnuOn"))->trigger();
    // Key 6 is input 46 = 11 * 4 + 2, hence channel 2.
    QVERIFY(session.sim().switchChannelOn(in, 11, 2));
    child<QPushButton>(QStringLiteral("Command5"))->click();
    QVERIFY(!session.sim().switchChannelOn(in, 11, 2));
}

// Writes two pictures for viewing into the temp folder. Only the saving is checked, not what they
// show.
void TestKeyPanelCommands::screenshots()
{
    open(29, QStringLiteral("10"));
    for (int i = 0; i < 8; ++i)
        m_pd->array_TasterText[i] = QStringLiteral("Taste %1").arg(i);
    // The texts were written straight into the project, so the combination is selected again to
    // bring them into the fields.
    m_window->SelectCombination(0);
    m_keys->Command15_MouseUp(3, Qt::RightButton);
    child<QMenu>(QStringLiteral("mnuCommand7"))->hide();
    auto *notice = child<QLineEdit>(QStringLiteral("TextVerbind"));
    notice->setText(QStringLiteral("Verbindet mit 127.0.0.1:80 ..."));
    // The position is meant relative to Frame1, but move counts from the notice's own parent, so
    // it is mapped through global coordinates. Integer division makes it (496 - 133, 184) = (363,
    // 184).
    notice->move(notice->parentWidget()->mapFromGlobal(
        child<QWidget>(QStringLiteral("Frame1"))->mapToGlobal(QPoint(14895 / 30 - 133, 5520 / 30))));
    notice->show();
    const QString dir = QDir::temp().filePath(QStringLiteral("qov-screenshots"));
    QDir().mkpath(dir);
    QVERIFY(m_window->grab().save(dir + QStringLiteral("/keypanel-keys.png")));
    notice->hide();
    // Opens the frame for key 3, the key of the right click above, so that click is needed even
    // though its menu was hidden at once.
    m_keys->mnuEigenschaften_Click();
    QVERIFY(m_window->grab().save(dir + QStringLiteral("/keypanel-frame11.png")));
}

// The test class is declared in this .cpp, so the moc output has to be included below it for the
// Q_OBJECT code to be built.
QTEST_MAIN(TestKeyPanelCommands)
#include "tst_keypanelcommands.moc"
