// The function-module window "Funktionsmodule": a new project's view, the
// layout by tick, type and enable option, storing on a module change, the
// input lists, the action editor, the link clipboard's menu, deleting a
// module, the close check (also through the window frame) and the help.

#include "app/programwindows.h"
#include "climate/ui/funktionsmodule.h"
#include "climate/ui/linkclipboardmenu.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/validatingcombo.h"
#include "core/ui/windowcommands.h"
#include "shell/ui/haupt.h"
#include "support/controls.h"
#include "support/longtext.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using platform::MsgAnswer;
using qov::climate::ui::Funktionsmodule;
using qov::test::child;

namespace {

QListWidget *list(const QWidget &w) { return child<QListWidget>(w, QStringLiteral("List1")); }

bool ticked(const QWidget &w, int row) { return list(w)->item(row)->checkState() == Qt::Checked; }

// Picks a module as the mouse would. The row is scrolled into view first, since a click outside
// the viewport would miss it, and the click lands right of the middle, clear of the check box at
// the left edge, which it would otherwise toggle.
void clickRow(const QWidget &w, int row)
{
    QListWidget *l = list(w);
    l->scrollToItem(l->item(row));
    const QRect rect = l->visualItemRect(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rect.center() + QPoint(30, 0));
}

// Sets the box directly and does not select the row. Tests that need the module shown call
// clickRow() first.
void tickRow(const QWidget &w, int row, bool on)
{
    list(w)->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Command2_0 to Command2_4 stand for F0 to F4. 5 and 6 are two further functions that appear
// together with the long press line.
QPushButton *function(const QWidget &w, int n) { return child<QPushButton>(w, QStringLiteral("Command2_%1").arg(n)); }

// Combo1 and Combo2 are the select inputs, Combo3 and Combo4 the enable inputs of the shown
// module.
QComboBox *input(const QWidget &w, int i) { return child<QComboBox>(w, QStringLiteral("Combo%1").arg(i)); }

void click(const QWidget &w, const QString &name) { QTest::mouseClick(child<QWidget>(w, name), Qt::LeftButton); }

// Returns null when no action has that name, since findChild() finds nothing then.
QAction *menuItem(const QWidget &w, const char *name) { return w.findChild<QAction *>(QString::fromLatin1(name)); }

// Releases the right mouse button over a function button, then runs a menu
// item as the installer's pick would.
void popupCommand(const QWidget &w, int n, const char *item)
{
    // The release over the button is what makes it the source of the following command, so it has
    // to come before the action is triggered.
    QTest::mouseRelease(function(w, n), Qt::RightButton);
    auto *menu = child<QMenu>(w, QStringLiteral("KontextMenu"));
    // A failure here leaves just this helper, not the test that called it; the test is marked as
    // failed and goes on.
    QVERIFY(menu->isVisible());
    // The open menu is closed by hand because triggering the action directly does not do so,
    // unlike a real pick. A disabled action would ignore trigger(), so the pick has the same
    // limits as the installer's.
    menu->hide();
    menuItem(w, item)->trigger();
}

// "F0 F4" and the like: the function buttons F0 to F4 that are enabled.
QString enabledFunctions(const QWidget &w)
{
    QStringList names;
    for (int n = 0; n < 5; ++n)
        if (function(w, n)->isEnabled())
            names << QStringLiteral("F%1").arg(n);
    return names.join(QLatin1Char(' '));
}

// Makes a folder "shots" beside the test program for the pictures of grabsTheWindow(). mkpath()
// also succeeds when the folder is already there.
QString shotsFolder()
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("shots"));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

// Drives the real window through its named controls and checks the project behind it. Message
// boxes are answered by ScriptedPrompts, and windows that would open on top are replaced by
// registered functions that write a line into m_calls, so a test runs through without waiting for
// anyone.
class TestFunktionsmodule : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newProjectView();
    void layout_data();
    void layout();
    void tickingAndChoosingByHand();
    void choosingStoresTheShownModule();
    void inputLists();
    void damagedRecordKeptUntilChanged();
    void longerTextThanTheFieldHoldsKeptUntilEdited_data();
    void longerTextThanTheFieldHoldsKeptUntilEdited();
    void longestTextStartInTheListWholeInTheField_data();
    void longestTextStartInTheListWholeInTheField();
    void actionEditor();
    void linkClipboard();
    void deletingAModule();
    void closeCheck();
    void closingThroughTheFrameStoresAndChecks();
    void help();
    void mainWindowButtonOpensIt();
    void grabsTheWindow();

private:
    // The windows work on this project by reference, so a test can change or read a record while
    // its window is open. Each window is local to its test and gone before the next init()
    // replaces the project.
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    QStringList m_calls;
};

void TestFunktionsmodule::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_calls.clear();
    qov::ui::clearRegisteredWindows();
    // Notes the topic at the moment of the call, when the caller has already put it into the
    // project.
    qov::ui::registerWindow(QStringLiteral("Hilfefenster"), [this](QWidget *) {
        m_calls << QStringLiteral("Hilfe %1").arg(m_d->HelpTopic);
    });
}

void TestFunktionsmodule::cleanup()
{
    qov::ui::clearRegisteredWindows();
    // An answer left over means that a message expected by the test did not appear. With this,
    // each test also checks the number of its boxes without counting them itself.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

// Opens the window on an untouched project: module 0 shown, nothing ticked, the controls of the
// module locked, but its stored values already visible in them.
void TestFunktionsmodule::newProjectView()
{
    Funktionsmodule w(*m_d);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Funktionsmodule"));
    // Opening the window is enough to mark the project as changed.
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
    QCOMPARE(list(w)->count(), 64);
    QCOMPARE(list(w)->item(0)->text(), QStringLiteral("00: "));
    QCOMPARE(list(w)->item(63)->text(), QStringLiteral("63: "));
    for (int m = 0; m < 64; ++m)
        QVERIFY(!ticked(w, m));
    QCOMPARE(list(w)->currentRow(), 0);
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label5"))->text(), QStringLiteral("Funktionsmodul F00"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label9"))->text(), QStringLiteral("---"));
    for (int n = 0; n < 7; ++n)
        QCOMPARE(function(w, n)->text(), QStringLiteral("Funktion leer"));
    // The functions are locked by the missing tick, not by the type: type 0 is stored and would
    // offer F0 and F4.
    QCOMPARE(enabledFunctions(w), QString());
    QVERIFY(!function(w, 5)->isVisible());
    auto *type = child<QComboBox>(w, QStringLiteral("Combo5"));
    QVERIFY(!type->isEnabled());
    QCOMPARE(type->count(), 17);
    QCOMPARE(type->itemText(0), QStringLiteral("Typ 00: Trigger = F0, Clear = F4, Langdruck nicht verwendet"));
    QCOMPARE(type->currentIndex(), 0);
    // The help text belongs to the stored type and shows even while the module is inactive.
    QVERIFY(child<QPlainTextEdit>(w, QStringLiteral("Text2"))->toPlainText().startsWith(QStringLiteral("Typ 00")));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text10"))->text(), QStringLiteral("3"));
    QVERIFY(child<QRadioButton>(w, QStringLiteral("Option1_0"))->isChecked());
    QVERIFY(!child<QGroupBox>(w, QStringLiteral("Frame2"))->isEnabled());
    // A new project names only the weather functions' flags; code 0 has no
    // entry, so no list shows one.
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(input(w, i)->count(), 32);
        QCOMPARE(input(w, i)->itemText(0), QStringLiteral("o41-0: Flag Wetterfunktion 0"));
        QCOMPARE(input(w, i)->currentIndex(), -1);
    }
    QVERIFY(!menuItem(w, "mnuEinfuegen")->isEnabled());
}

// Combines tick, type and enable option. The option decides how many enable lists show: none for
// 0, one for 1, two for 2 and 3.
void TestFunktionsmodule::layout_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("functions");
    QTest::addColumn<QString>("longPress");  // the line shown, empty when hidden
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("enableLists");
    // Without the tick nothing is on offer, although type 16 with option 3 would give the fullest
    // layout, as the third row shows.
    QTest::newRow("unticked type 16") << false << "16" << "3" << "" << "" << false << 0;
    QTest::newRow("type 01 option 0") << true << "1" << "0" << "F0 F4"
                                      << QString::fromUtf8("Langdruck führt nach x Sekunden F0 aus") << false << 0;
    QTest::newRow("type 16 option 3") << true << "16" << "3" << "F0 F1 F2 F3 F4"
                                      << QString::fromUtf8("Langdruck führt nach x Sekunden F4 aus") << true << 2;
    QTest::newRow("type 09 option 1") << true << "9" << "1" << "F0 F1 F2 F3 F4" << "" << false << 1;
    QTest::newRow("type 07 option 2") << true << "7" << "2" << "F0 F1 F4"
                                      << QString::fromUtf8("Langdruck führt nach x Sekunden F4 aus") << false << 2;
    QTest::newRow("type 15 option 0") << true << "15" << "0" << "F0 F1 F2 F3 F4" << "" << true << 0;
    // "05" is not a type, so the module is active yet offers no function, no long press line and
    // no select inputs. The selector itself stays enabled, which lets the installer choose a
    // proper type.
    QTest::newRow("damaged type") << true << "05" << "0" << "" << "" << false << 0;
}

// Fills module 6 before the window opens, picks it and compares each part of the layout with the
// row. The module is not the one shown at the start, so the layout has to come from changing
// modules.
void TestFunktionsmodule::layout()
{
    QFETCH(bool, active);
    QFETCH(QString, type);
    QFETCH(QString, mode);
    QFETCH(QString, functions);
    QFETCH(QString, longPress);
    QFETCH(bool, select);
    QFETCH(int, enableLists);
    const int m = 6;
    m_d->array_TemplateActive[m] = active ? QStringLiteral("1") : QStringLiteral("0");
    m_d->array_TemplateText[m] = QStringLiteral("Szene");
    m_d->array_TemplateType[m] = type;
    m_d->array_TemplateEnableMode[m] = mode;

    Funktionsmodule w(*m_d);
    w.show();
    clickRow(w, m);
    QCOMPARE(w.currentModule(), m);
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label9"))->text(),
             active ? QStringLiteral("AKTIV") : QStringLiteral("---"));
    QCOMPARE(enabledFunctions(w), functions);
    // A function's label shows exactly when its button is enabled, while the button itself stays
    // in view.
    for (int n = 0; n < 5; ++n)
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label1_%1").arg(n))->isVisible(), function(w, n)->isEnabled());
    auto *line = child<QLabel>(w, QStringLiteral("Label17_4"));
    QCOMPARE(line->isVisible(), !longPress.isEmpty());
    if (!longPress.isEmpty())
        QCOMPARE(line->text(), longPress);
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text10"))->isVisible(), !longPress.isEmpty());
    QCOMPARE(child<QSpinBox>(w, QStringLiteral("UpDown_Sek"))->isVisible(), !longPress.isEmpty());
    // These two buttons come and go with the long press line, the seconds and their spinner,
    // because the types without a long press have no use for them.
    QCOMPARE(function(w, 5)->isVisible(), !longPress.isEmpty());
    QCOMPARE(function(w, 6)->isVisible(), !longPress.isEmpty());
    QCOMPARE(child<QGroupBox>(w, QStringLiteral("Frame3"))->isVisible(), select);
    // The select lists are locked as well as hidden; the enable lists below are checked just for
    // being visible.
    QCOMPARE(input(w, 1)->isEnabled(), select);
    QCOMPARE(input(w, 3)->isVisible(), enableLists >= 1);
    QCOMPARE(input(w, 4)->isVisible(), enableLists >= 2);
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label17_2"))->isVisible(), enableLists >= 1);
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo5"))->isEnabled(), active);
    QCOMPARE(child<QGroupBox>(w, QStringLiteral("Frame2"))->isEnabled(), active);
    // The layout never writes the record.
    QCOMPARE(m_d->array_TemplateType[m], type);
}

// The box and the type and option picks of the installer: each takes
// effect at once, the type and the option also in the record.
void TestFunktionsmodule::tickingAndChoosingByHand()
{
    Funktionsmodule w(*m_d);
    w.show();
    clickRow(w, 4);
    tickRow(w, 4, true);
    // The tick reaches the record at once, without a change of module, and the layout follows from
    // the stored type "0": F0 and F4.
    QCOMPARE(m_d->array_TemplateActive[4], QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label9"))->text(), QStringLiteral("AKTIV"));
    QCOMPARE(enabledFunctions(w), QStringLiteral("F0 F4"));

    // The entry's position is its type code, so position 16 is type 16. The next pick, 5, shows
    // that a one-digit type is stored without a leading zero.
    test::chooseEntry(child<QComboBox>(w, QStringLiteral("Combo5")), 16);
    QCOMPARE(m_d->array_TemplateType[4], QStringLiteral("16"));
    QCOMPARE(enabledFunctions(w), QStringLiteral("F0 F1 F2 F3 F4"));
    QVERIFY(child<QPlainTextEdit>(w, QStringLiteral("Text2"))->toPlainText().startsWith(QStringLiteral("Typ 16")));
    test::chooseEntry(child<QComboBox>(w, QStringLiteral("Combo5")), 5);
    QCOMPARE(m_d->array_TemplateType[4], QStringLiteral("5"));

    child<QRadioButton>(w, QStringLiteral("Option1_1"))->click();
    QCOMPARE(m_d->array_TemplateEnableMode[4], QStringLiteral("1"));
    // Option 1 opens the first enable list but not the second.
    QVERIFY(input(w, 3)->isVisible());
    QVERIFY(!input(w, 4)->isVisible());

    auto *spinner = child<QSpinBox>(w, QStringLiteral("UpDown_Sek"));
    QCOMPARE(spinner->maximum(), 10);
    QCOMPARE(spinner->minimum(), 1);
    // The spinner drives the text field next to it. The seconds reach the record when the module
    // is stored, which here happens at the unticking below.
    spinner->setValue(7);
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text10"))->text(), QStringLiteral("7"));

    // Unticking the shown module stores it and closes its layout.
    tickRow(w, 4, false);
    QCOMPARE(m_d->array_TemplateActive[4], QStringLiteral("0"));
    QCOMPARE(m_d->array_TemplateLongPressTime[4], QStringLiteral("7"));
    QCOMPARE(enabledFunctions(w), QString());
    QVERIFY(!input(w, 3)->isVisible());
}

// Typed text and chosen inputs wait in the controls and are written when another module is picked.
// The test therefore looks at the record both before and after the change from module 2 to module
// 5, then returns to see the stored values shown again.
void TestFunktionsmodule::choosingStoresTheShownModule()
{
    m_d->array_SwitchOutputName[9] = QStringLiteral("Flur");
    Funktionsmodule w(*m_d);
    w.show();
    clickRow(w, 2);
    QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("Text1")), QStringLiteral("Licht"));
    // The row in the list follows each key, while the record below is still empty. The list is
    // thus ahead of the project until the module is stored.
    QCOMPARE(list(w)->item(2)->text(), QStringLiteral("02: Licht"));
    QCOMPARE(m_d->array_TemplateText[2], QString());
    // Entry 0 is the output named above: its code 9 comes before the flags of the weather
    // functions, which start at o41-0. Stored is the code "9", not the position.
    test::chooseEntry(input(w, 3), 0);
    clickRow(w, 5);
    QCOMPARE(m_d->array_TemplateText[2], QStringLiteral("Licht"));
    QCOMPARE(m_d->array_TemplateEnable0[2], QStringLiteral("9"));
    QCOMPARE(list(w)->item(2)->text(), QStringLiteral("02: Licht"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label5"))->text(), QStringLiteral("Funktionsmodul F05"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text1"))->text(), QString());
    // Module 5 stores "0", which no list entry carries: its lists show none.
    QCOMPARE(input(w, 3)->currentIndex(), -1);
    // Going back reads the record: code 9 = 1 * 8 + 1 selects the entry o01-1.
    clickRow(w, 2);
    QCOMPARE(input(w, 3)->currentText(), QStringLiteral("o01-1: Flur"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text1"))->text(), QStringLiteral("Licht"));
}

// Fills the project with named outputs of several kinds and expects the same list in all four
// inputs. The expected texts leave out the motor channel and the second channel of the push
// button, although both have names.
void TestFunktionsmodule::inputLists()
{
    // Clears the names of the weather functions' flags that a new project brings, which would
    // otherwise add 32 entries.
    m_d->array_SwitchOutputName.fill(QString());
    // A motor module offers none of its named channels, a virtual one all.
    m_d->array_SwitchModuleTechnology[1] = QStringLiteral("02Antrieb 4 x 24 VDC");
    m_d->array_SwitchOutputName[8] = QStringLiteral("Motor");
    m_d->array_SwitchModuleTechnology[2] = QStringLiteral("04Virtuell");
    m_d->array_SwitchOutputName[16] = QStringLiteral("Merker");
    // Output 64 * 8 + 7 = 519 shows as o64-7. It needs no technology entry to be offered.
    m_d->array_SwitchOutputName[64 * 8 + 7] = QStringLiteral("Koppler 7");
    // A push button with a built-in actuator of technology 42 at address
    // 12, held by two slots: channel 0 once.
    for (int slot : {5, 900}) {
        m_d->array_TasterAdresse[slot] = QStringLiteral("12");
        m_d->array_KeyGeneration[slot] = 3;
    }
    m_d->array_DezModuleTechnology[12] = QStringLiteral("42Schaltaktor DEZ M/M");
    // Address 12 with two channels gives 12 * 2 = 24, and its input code is 1344 + 24 = 1368, the
    // code stored for the fourth input below.
    m_d->array_DezOutputName[24] = QStringLiteral("Tür");
    m_d->array_DezOutputName[25] = QStringLiteral("Tür 2");
    m_d->array_DimmerOutputName[5] = QStringLiteral("Spots");
    m_d->array_TemplateEnable1[0] = QStringLiteral("1368");

    Funktionsmodule w(*m_d);
    w.show();
    // The entries stand by kind: switch outputs, then decentral ones, then dimmers. So 1368 comes
    // before 1029, and a position says nothing about the size of the code.
    const QStringList expected = {QStringLiteral("o02-0: Merker"), QStringLiteral("o64-7: Koppler 7"),
                                  QString::fromUtf8("i012-0: Tür"), QStringLiteral("d01-1: Spots")};
    const QList<int> codes = {16, 519, 1368, 1029};
    for (int i = 1; i <= 4; ++i) {
        QComboBox *combo = input(w, i);
        QCOMPARE(combo->count(), expected.size());
        for (int e = 0; e < expected.size(); ++e) {
            QCOMPARE(combo->itemText(e), expected[e]);
            QCOMPARE(combo->itemData(e).toInt(), codes[e]);
        }
    }
    QCOMPARE(input(w, 4)->currentText(), QString::fromUtf8("i012-0: Tür"));
    QCOMPARE(input(w, 1)->currentIndex(), -1);

    // A typed text that names no entry is refused on leaving.
    auto *combo = qobject_cast<qov::ui::ValidatingCombo *>(input(w, 4));
    QVERIFY(combo);
    // The text differs from an entry by one small letter and is refused, so upper and lower case
    // count.
    combo->setEditText(QStringLiteral("o02-0: merker"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QVERIFY(!combo->validate());
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Bitte Eingabe korrigieren."));
    combo->setEditText(QStringLiteral("o02-0: Merker"));
    QVERIFY(combo->validate());
    // setEditText() alone changes the text of a combo box, not its selection. After validate() the
    // entry is selected, and its code 16 can be stored.
    QCOMPARE(combo->currentData().toInt(), 16);
}

// A damaged file's type, enable mode, time and inputs show as nothing and
// stay in the record until the installer changes that control.
void TestFunktionsmodule::damagedRecordKeptUntilChanged()
{
    m_d->array_SwitchOutputName[3] = QStringLiteral("Bad");
    m_d->array_TemplateActive[0] = QStringLiteral("1");
    m_d->array_TemplateText[0] = QStringLiteral("Alt");
    m_d->array_TemplateType[0] = QStringLiteral("17");
    m_d->array_TemplateEnableMode[0] = QStringLiteral("9");
    m_d->array_TemplateLongPressTime[0] = QStringLiteral("25");
    m_d->array_TemplateSelect0[0] = QStringLiteral("abc");
    m_d->array_TemplateEnable0[0] = QStringLiteral("1999");

    Funktionsmodule w(*m_d);
    w.show();
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo5"))->currentIndex(), -1);
    // "9" fits none of the four options. None may be checked, or storing would replace the damaged
    // text by an option the installer did not choose.
    for (int i = 0; i < 4; ++i)
        QVERIFY(!child<QRadioButton>(w, QStringLiteral("Option1_%1").arg(i))->isChecked());
    QCOMPARE(enabledFunctions(w), QString());
    QCOMPARE(input(w, 1)->currentIndex(), -1);
    // Leaving module 0 stores it. The texts must come through unchanged because their controls
    // show nothing or were not touched.
    clickRow(w, 1);
    QCOMPARE(m_d->array_TemplateType[0], QStringLiteral("17"));
    QCOMPARE(m_d->array_TemplateEnableMode[0], QStringLiteral("9"));
    QCOMPARE(m_d->array_TemplateLongPressTime[0], QStringLiteral("25"));
    QCOMPARE(m_d->array_TemplateSelect0[0], QStringLiteral("abc"));
    QCOMPARE(m_d->array_TemplateEnable0[0], QStringLiteral("1999"));

    // From here on the installer changes type, option, first enable input and seconds. The first
    // select input is left alone, so its "abc" has to survive the same store that replaces the
    // others.
    clickRow(w, 0);
    test::chooseEntry(child<QComboBox>(w, QStringLiteral("Combo5")), 2);
    child<QRadioButton>(w, QStringLiteral("Option1_1"))->click();
    QCOMPARE(m_d->array_TemplateType[0], QStringLiteral("2"));
    QCOMPARE(m_d->array_TemplateEnableMode[0], QStringLiteral("1"));
    test::chooseEntry(input(w, 3), 0);
    child<QSpinBox>(w, QStringLiteral("UpDown_Sek"))->setValue(4);
    clickRow(w, 1);
    // Entry 0 is the output "Bad" with code 3, and that code takes the place of "1999".
    QCOMPARE(m_d->array_TemplateEnable0[0], QStringLiteral("3"));
    QCOMPARE(m_d->array_TemplateLongPressTime[0], QStringLiteral("4"));
    QCOMPARE(m_d->array_TemplateSelect0[0], QStringLiteral("abc"));
}

// 40000 characters are more than the field can show, 32767 exactly what it holds. In both cases
// browsing must not cut the text, and typing must replace it as usual.
void TestFunktionsmodule::longerTextThanTheFieldHoldsKeptUntilEdited_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typed");  // empty: only browsed
    QTest::newRow("browsed") << 40000 << QString();
    QTest::newRow("as long as the field") << 32767 << QString();
    QTest::newRow("edited") << 40000 << "Neu";
}

// A line edit shows at most 32767 characters; the stored text is the
// installer's until the installer edits it.
void TestFunktionsmodule::longerTextThanTheFieldHoldsKeptUntilEdited()
{
    QFETCH(int, length);
    QFETCH(QString, typed);
    // "Modul" takes 5 characters, so length - 5 filling letters bring the text to the wanted
    // length.
    const QString stored = QStringLiteral("Modul") + QString(length - 5, QLatin1Char('m'));
    m_d->array_TemplateActive[0] = QStringLiteral("1");
    m_d->array_TemplateText[0] = stored;
    Funktionsmodule w(*m_d);
    w.show();
    clickRow(w, 0);
    if (!typed.isEmpty()) {
        auto *field = child<QLineEdit>(w, QStringLiteral("Text1"));
        field->selectAll();
        QTest::keyClicks(field, typed);
    }
    // Leaves the module, comes back and leaves again, so it is stored twice. The second store
    // would show a text that was cut when the module was loaded again.
    clickRow(w, 1);
    clickRow(w, 0);
    clickRow(w, 1);
    // The sizes are compared first, so a cut text fails with two short numbers.
    QCOMPARE(m_d->array_TemplateText[0].size(), typed.isEmpty() ? stored.size() : typed.size());
    QVERIFY(m_d->array_TemplateText[0] == (typed.isEmpty() ? stored : typed));
}

// The cases are shared with other tests, as is the check they are used in.
void TestFunktionsmodule::longestTextStartInTheListWholeInTheField_data() { test::addLongestTextCases(); }

// A description at the longest a field holds: the list shows its start,
// the field the whole text once the installer is at it; only an edit
// changes what is stored.
void TestFunktionsmodule::longestTextStartInTheListWholeInTheField()
{
    m_d->array_TemplateActive[0] = QStringLiteral("1");
    // The shared check gets the window type, the record's text by name, the name of the field and
    // the way to pick a row; the rest of the steps lie in the helper.
    test::checkLongestListText<Funktionsmodule>(*m_d, m_d->array_TemplateText[0], QStringLiteral("Text1"), clickRow);
}

void TestFunktionsmodule::actionEditor()
{
    m_d->array_TemplateActive[3] = QStringLiteral("1");
    m_d->array_TemplateType[3] = QStringLiteral("9");
    // The function is registered before the window exists, so it captures this pointer by
    // reference. The pointer is filled right after the window is built and before the click that
    // uses it.
    Funktionsmodule *window = nullptr;
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [this, &window](QWidget *) {
        // Joins the event kind, the event index, the caption and the stored description. The last
        // part shows that the typed text was stored before the editor opened.
        m_calls << m_d->EventSourceKind + QLatin1Char('|') + QString::number(m_d->CurrentTemplateEvent) +
                       QLatin1Char('|') + m_d->ActionEditorCaption + QLatin1Char('|') + m_d->array_TemplateText[3];
        // The button is locked while its editor is open and enabled again when the editor returns.
        QVERIFY(!function(*window, 2)->isEnabled());
        // A dimmer link in plane 3 counts, so the button has to read "Verwendet: D" once the
        // editor is closed. The window must read the links again for that.
        m_d->array_matrix_Template_Dimmer.at(m_d->CurrentTemplateEvent, 9, 3) = 5;
    });
    Funktionsmodule w(*m_d);
    window = &w;
    w.show();
    clickRow(w, 3);
    QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("Text1")), QStringLiteral("Szene"));
    click(w, QStringLiteral("Command2_2"));
    // Module 3 and function 2 give event 3 * 7 + 2 = 23.
    QCOMPARE(m_calls, QStringList{QStringLiteral("template|23|Funktionsmodul \"Szene\", Funktion F2|Szene")});
    QVERIFY(function(w, 2)->isEnabled());
    QCOMPARE(function(w, 2)->text(), QStringLiteral("Verwendet: D"));
    QVERIFY(function(w, 2)->font().bold());
    // The description turns bold along with a function in use. It belongs to the module shown, so
    // picking module 4, which has no links, takes it back below.
    QVERIFY(child<QLineEdit>(w, QStringLiteral("Text1"))->font().bold());
    QCOMPARE(function(w, 1)->text(), QStringLiteral("Funktion leer"));
    clickRow(w, 4);
    QVERIFY(!child<QLineEdit>(w, QStringLiteral("Text1"))->font().bold());
}

// Cuts F3 of module 2, pastes it over F1 of module 5 and deletes it there. On the way it checks
// which releases of the mouse open the menu and when pasting is on offer.
void TestFunktionsmodule::linkClipboard()
{
    for (int m : {2, 5}) {
        m_d->array_TemplateActive[m] = QStringLiteral("1");
        m_d->array_TemplateText[m] = QStringLiteral("Modul %1").arg(m);
        m_d->array_TemplateType[m] = QStringLiteral("12");
    }
    // Events 17 and 36, seven to a module. Type 12 offers both functions, and both modules have a
    // text, so the close check has nothing to report at the end.
    const int from = 2 * 7 + 3;
    const int to = 5 * 7 + 1;
    m_d->array_matrix_Template_Switch.at(from, 100, 0) = 1;
    // The volume travels with the actions although it does not count as a link itself. 256 + 30 =
    // 286 has to arrive unchanged.
    m_d->array_volume_Template_Upnp.at(from, 4) = 256 + 30;
    // A link that the target has already. It must be gone after pasting, since the clipboard
    // replaces a function and does not add to it.
    m_d->array_matrix_Template_Timer.at(to, 1) = 1;
    {
        Funktionsmodule w(*m_d);
        w.show();
        clickRow(w, 2);
        popupCommand(w, 3, "mnuAusschneiden");
        QCOMPARE(w.linkMenu().PopupSourceIndex(), from);
        QCOMPARE(function(w, 3)->text(), QStringLiteral("Funktion leer"));
        // Cutting empties the source at once, not just when it is pasted. From then on the
        // clipboard holds the only copy.
        QCOMPARE(m_d->array_matrix_Template_Switch.at(from, 100, 0), 0);
        QVERIFY(menuItem(w, "mnuEinfuegen")->isEnabled());

        clickRow(w, 5);
        QCOMPARE(function(w, 1)->text(), QStringLiteral("Verwendet: T"));
        popupCommand(w, 1, "mnuEinfuegen");
        QCOMPARE(function(w, 1)->text(), QStringLiteral("Verwendet: O"));
        QCOMPARE(m_d->array_matrix_Template_Switch.at(to, 100, 0), 1);
        QCOMPARE(m_d->array_volume_Template_Upnp.at(to, 4), 286);
        QCOMPARE(m_d->array_matrix_Template_Timer.at(to, 1), 0);

        // A left release names the source but opens no menu.
        QTest::mouseRelease(function(w, 0), Qt::LeftButton);
        QVERIFY(!child<QMenu>(w, QStringLiteral("KontextMenu"))->isVisible());
        QCOMPARE(w.linkMenu().PopupSourceIndex(), 5 * 7);
        // A disabled button takes no part.
        QVERIFY(!function(w, 5)->isVisible());
        // Module 6 is inactive, so its buttons are disabled. The source index stays at 35 from the
        // release before, which shows that the click on the disabled button went unheard.
        clickRow(w, 6);
        QVERIFY(!function(w, 0)->isEnabled());
        QTest::mouseRelease(function(w, 0), Qt::RightButton);
        QVERIFY(!child<QMenu>(w, QStringLiteral("KontextMenu"))->isVisible());
        QCOMPARE(w.linkMenu().PopupSourceIndex(), 5 * 7);
        clickRow(w, 5);

        m_prompts->queueAnswer(MsgAnswer::Yes);
        popupCommand(w, 1, "mnuLoeschen");
        QCOMPARE(m_prompts->shown().last().title, QString::fromUtf8("Löschen"));
        QCOMPARE(function(w, 1)->text(), QStringLiteral("Funktion leer"));
        // Deleting also withdraws the paste command, although the cut function had been pasted
        // just once.
        QVERIFY(!menuItem(w, "mnuEinfuegen")->isEnabled());
        QVERIFY(w.close());
    }
    // A new opening offers no paste.
    Funktionsmodule again(*m_d);
    QVERIFY(!menuItem(again, "mnuEinfuegen")->isEnabled());
}

// Deletes module 4, first refusing the question and then agreeing. The texts, inputs and outgoing
// links of the module go back to those of a new project; what other parts of the project link to
// it stays.
void TestFunktionsmodule::deletingAModule()
{
    m_d->array_SwitchOutputName[0] = QStringLiteral("Null");
    m_d->array_SwitchOutputName[1] = QStringLiteral("Eins");
    const int m = 4;
    m_d->array_TemplateActive[m] = QStringLiteral("1");
    m_d->array_TemplateText[m] = QStringLiteral("Weg");
    m_d->array_TemplateType[m] = QStringLiteral("3");
    m_d->array_TemplateSelect1[m] = QStringLiteral("1");
    m_d->array_matrix_Template_Switch.at(m * 7 + 4, 1, 0) = 1;
    // This table belongs to the keys and merely points at the module. It is checked after the
    // deletion to be unchanged.
    m_d->array_matrix_Tasten_Template.at(17, m) = 1;  // a key's "Trigger"

    Funktionsmodule w(*m_d);
    w.show();
    clickRow(w, m);
    // With Cancel the record and the tick have to stay as they are.
    m_prompts->queueAnswer(MsgAnswer::Cancel);
    click(w, QStringLiteral("Command12"));
    QCOMPARE(m_d->array_TemplateText[m], QStringLiteral("Weg"));
    QVERIFY(ticked(w, m));

    m_prompts->queueAnswer(MsgAnswer::Yes);
    click(w, QStringLiteral("Command12"));
    const platform::MessageRequest &box = m_prompts->shown().last();
    QCOMPARE(box.text, QString::fromUtf8("Aktuelles Funktionsmodul löschen? Dieser Befehl kann nicht rückgängig "
                                         "gemacht werden!"));
    QCOMPARE(box.title, QString::fromUtf8("Löschen"));
    QCOMPARE(box.defaultButton, 3);
    QCOMPARE(m_d->array_TemplateActive[m], QStringLiteral("0"));
    QCOMPARE(m_d->array_TemplateText[m], QString());
    QCOMPARE(m_d->array_TemplateSelect1[m], QStringLiteral("0"));
    QCOMPARE(m_d->array_matrix_Template_Switch.at(m * 7 + 4, 1, 0), 0);
    QCOMPARE(m_d->array_matrix_Tasten_Template.at(17, m), 1);
    QVERIFY(!ticked(w, m));
    QCOMPARE(list(w)->item(m)->text(), QStringLiteral("04: "));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label9"))->text(), QStringLiteral("---"));
    QCOMPARE(function(w, 4)->text(), QStringLiteral("Funktion leer"));
    // Code 0 has an entry here, so it shows and a later store keeps "0".
    QCOMPARE(input(w, 2)->currentText(), QStringLiteral("o00-0: Null"));
    // Picking another module stores the emptied one. "0" selects the output "Null" here, and
    // storing that entry writes the same "0" again.
    clickRow(w, 0);
    QCOMPARE(m_d->array_TemplateSelect1[m], QStringLiteral("0"));
}

// Closes the window three times with modules 3 and 9 active and without text. Each refusal brings
// the faulty module into view, so that typing fills the right one, and the third attempt succeeds.
void TestFunktionsmodule::closeCheck()
{
    for (int m : {3, 9})
        m_d->array_TemplateActive[m] = QStringLiteral("1");
    Funktionsmodule w(*m_d);
    w.show();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(w, QStringLiteral("Command1"));
    QVERIFY(w.isVisible());
    QCOMPARE(m_prompts->shown().size(), 1);
    // A reference into the list of shown messages; it is read before the next box is recorded.
    const platform::MessageRequest &box = m_prompts->shown().last();
    QCOMPARE(box.text, QString::fromUtf8("Funktionsmodul F03: Das Feld «Beschreibung:» darf nicht leer sein!"));
    QCOMPARE(box.title, QStringLiteral("Info"));
    QCOMPARE(box.icon, platform::MsgIcon::Information);
    // The window changes to module 3 by itself, and the list has to move along with it.
    QCOMPARE(w.currentModule(), 3);
    QCOMPARE(list(w)->currentRow(), 3);
    auto *text = child<QLineEdit>(w, QStringLiteral("Text1"));
    QCOMPARE(text->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The first key takes back the yellow of the field, not the next attempt to close.
    QTest::keyClicks(text, QStringLiteral("Drei"));
    QVERIFY(text->palette().color(QPalette::Base) != QColor(255, 255, 0));

    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(w, QStringLiteral("Command1"));
    // The first 19 characters reach up to the colon after the number. Module 3 now passes because
    // its typed text was stored before the check.
    QCOMPARE(m_prompts->shown().last().text.left(19), QStringLiteral("Funktionsmodul F09:"));
    QCOMPARE(m_d->array_TemplateText[3], QStringLiteral("Drei"));
    // The window has changed to module 9 after the message, so the same field now takes that
    // module's text.
    QTest::keyClicks(text, QStringLiteral("Neun"));
    click(w, QStringLiteral("Command1"));
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(m_d->array_TemplateText[9], QStringLiteral("Neun"));
}

// The close button of the frame and the Escape key have to store and check just like the window's
// own button. Otherwise a module could be left active without a description.
void TestFunktionsmodule::closingThroughTheFrameStoresAndChecks()
{
    Funktionsmodule w(*m_d);
    w.show();
    clickRow(w, 7);
    tickRow(w, 7, true);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // close() returns false when the window refuses, and it stays open for the missing text.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(m_prompts->shown().last().text.left(19), QStringLiteral("Funktionsmodul F07:"));
    QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("Text1")), QStringLiteral("Sieben"));
    // No further answer is queued: with the text typed, Escape closes the window without another
    // message.
    child<QSpinBox>(w, QStringLiteral("UpDown_Sek"))->setValue(9);
    // Escape closes the same way.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(m_d->array_TemplateText[7], QStringLiteral("Sieben"));
    QCOMPARE(m_d->array_TemplateActive[7], QStringLiteral("1"));
}

void TestFunktionsmodule::help()
{
    Funktionsmodule w(*m_d);
    w.show();
    click(w, QStringLiteral("Command20"));
    QCOMPARE(m_calls, QStringList{QStringLiteral("Hilfe 10")});
}

// As the program registers its windows: "Funktionsmodule" of the main
// window is enabled, without the note of a missing window, and opens the
// editor on the run's project.
void TestFunktionsmodule::mainWindowButtonOpensIt()
{
    qov::ui::clearRegisteredWindows();
    app::registerProgramWindows();
    ResetProjectData(projectData());
    projectData().array_TemplateText[0] = QStringLiteral("Erstes");
    qov::ui::Haupt main(projectData());
    auto *button = child<QPushButton>(main, QStringLiteral("Command5"));
    QVERIFY(button->isEnabled());
    QCOMPARE(button->toolTip(), QStringLiteral("Funktionsmodule definieren"));
    main.show();
    QString opened;
    // The click below does not return while the modal window is open. The timer is therefore set
    // beforehand and fires within the window's own event loop, where it reads the text and closes
    // the window.
    QTimer::singleShot(0, this, [&opened] {
        auto *window = qobject_cast<Funktionsmodule *>(QApplication::activeModalWidget());
        // A failure here leaves the function of the timer, not the test.
        QVERIFY(window);
        opened = child<QLineEdit>(*window, QStringLiteral("Text1"))->text();
        // Module 0 is inactive and the others are untouched, so the window closes without a
        // message and the waiting click returns.
        QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("Command1")), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("Erstes"));
    QCOMPARE(projectData().ProjectModified, std::int16_t(1));
}

// Saves a picture of the window with type 16 and one with type 00, then checks that the window
// fits a small screen and that no control sticks out of it.
void TestFunktionsmodule::grabsTheWindow()
{
    m_d->array_SwitchOutputName[9] = QStringLiteral("Flur Deckenlicht");
    m_d->array_DimmerOutputName[2] = QStringLiteral("Wohnen Spots");
    for (int m = 0; m < 12; ++m) {
        // Ticks modules 0, 3, 6 and 9 so that the list shows both states.
        m_d->array_TemplateActive[m] = (m % 3 == 0) ? QStringLiteral("1") : QStringLiteral("0");
        m_d->array_TemplateText[m] = QStringLiteral("Szene %1").arg(m);
    }
    m_d->array_TemplateType[0] = QStringLiteral("16");
    m_d->array_TemplateEnableMode[0] = QStringLiteral("3");
    // Codes 9 and 1026 = 1024 + 2 are the two outputs named above, so the lists show entries and
    // not blanks.
    m_d->array_TemplateSelect0[0] = QStringLiteral("9");
    m_d->array_TemplateEnable1[0] = QStringLiteral("1026");
    m_d->array_matrix_Template_Switch.at(0, 9, 0) = 1;
    // Row 4 is F4 of module 0, row 0 its F0. The picture thus has functions in use beside empty
    // ones.
    m_d->array_matrix_Template_Timer.at(4, 2) = 1;
    Funktionsmodule w(*m_d);
    w.show();
    const QImage shot = w.grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(shotsFolder()).filePath(QStringLiteral("funktionsmodule_typ16.png"))));
    // Module 3 is active but kept the type "0" of a new project, which gives the smallest layout
    // for the second picture.
    clickRow(w, 3);
    QVERIFY(w.grab().toImage().save(QDir(shotsFolder()).filePath(QStringLiteral("funktionsmodule_typ00.png"))));
    QVERIFY(w.width() <= 1366);
    // A title bar must still fit above it on a 768-pixel screen, and every
    // control within it.
    QVERIFY(w.height() + 32 <= 768);
    // Just the direct children are compared, because geometry() is given in the coordinates of the
    // parent and would not fit rect() for a control inside a group box. Hidden controls are
    // included.
    for (const QWidget *control : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(w.rect().contains(control->geometry()), qPrintable(control->objectName()));
}

// Widgets, mouse clicks and modal windows need a QApplication, which this macro sets up.
QTEST_MAIN(TestFunktionsmodule)
#include "tst_funktionsmodule.moc"
