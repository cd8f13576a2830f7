// The logic-module window "Logikmodule": a new project's page and what
// opening and closing store, the input count and the truth table, the
// inputs and what no list can show, the closing checks (also through the
// window frame), the time panel, the action buttons, the delete, the help
// and the main window's button.

#include "climate/ui/linkclipboardmenu.h"
#include "climate/ui/logic_fenster.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/validatingcombo.h"
#include "core/ui/windowcommands.h"
#include "shell/ui/haupt.h"
#include "support/controls.h"
#include "support/drawing.h"
#include "support/longtext.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using platform::MsgAnswer;
using qov::climate::ui::Logic_Fenster;
using qov::test::child;

namespace {

// Background colours the truth table's result cells must take: this one for the text "0", the next
// one for "1". The tests compare them exactly with what cellColour() reads from a cell.
const QColor kFalseCell(255, 128, 128);
const QColor kTrueCell(0, 255, 0);

// Each lookup goes through the control's object name, so a renamed control breaks these helpers at
// run time, not when compiling.
QListWidget *list(const QWidget &w) { return child<QListWidget>(w, QStringLiteral("List1")); }
// An entry reads as the two-digit module number, a colon, a space and the description, for example
// "03: Nacht".
QString lineText(const QWidget &w, int row) { return list(w)->item(row)->text(); }
bool ticked(const QWidget &w, int row) { return list(w)->item(row)->checkState() == Qt::Checked; }

// Selects a module as the installer does, with a real click. This matters because leaving a module
// is what stores it and what runs the check of a typed input. The point lies 30 pixels right of
// the row's centre, clear of the check box at the left, so that the click selects the row without
// ticking it. The function does not scroll to the row.
void clickRow(const QWidget &w, int row)
{
    QListWidget *l = list(w);
    const QRect rect = l->visualItemRect(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rect.center() + QPoint(30, 0));
}

// Sets the check state on the item itself, with no mouse event. The list still reports a changed
// item, but the current row stays where it was, and setting the state the item already has reports
// nothing.
void tick(const QWidget &w, int row, bool on)
{
    list(w)->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void click(const QWidget &w, const QString &name) { QTest::mouseClick(child<QWidget>(w, name), Qt::LeftButton); }

// k is the truth table's column. A stored table is a text of eight digits with column 7 at the
// left, so column k stands at position 7 - k: a "1" in column 7 alone is "10000000".
QLabel *resultCell(const QWidget &w, int k) { return child<QLabel>(w, QStringLiteral("Label4_%1").arg(k)); }
// Fields 0 and 1 are the wait and the repeat for result «1», stored in array_LogicRiseDelay and
// array_LogicRepeat1. Fields 2 and 3 are the same pair for result «0», stored in
// array_LogicFallDelay and array_LogicRepeat0.
QLineEdit *timeField(const QWidget &w, int f) { return child<QLineEdit>(w, QStringLiteral("Text10_%1").arg(f)); }
// The lists count from 1 but the stored arrays from 0: Combo1 belongs to array_LogicInput0, Combo2
// to array_LogicInput1 and Combo3 to array_LogicInput2.
QComboBox *input(const QWidget &w, int i) { return child<QComboBox>(w, QStringLiteral("Combo%1").arg(i)); }

QColor cellColour(const QLabel *cell) { return cell->palette().color(QPalette::Window); }

// Returns the folder "shots" below the working directory the test was started in. mkpath also
// succeeds when the folder is already there, so repeated runs overwrite the pictures in it.
QString shotFolder()
{
    const QString folder = QDir::current().filePath(QStringLiteral("shots"));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

// Qt Test runs the private slots in their order here and wraps init() and cleanup() around each
// test function, and around each row where a _data slot supplies rows. So each case starts from a
// freshly reset project, and no case may rely on what an earlier one stored. Several checks use
// the row number of a module's links, which is module * 2 for result «1» and module * 2 + 1 for
// result «0».
class TestLogicFenster : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newProjectPage();
    void resultButtonsReadableInEitherState_data();
    void resultButtonsReadableInEitherState();
    void openAndCloseNormaliseTheShownModules();
    void inputCountShowsItsColumns_data();
    void inputCountShowsItsColumns();
    void resultCellsToggle();
    void storedInputsSelect_data();
    void storedInputsSelect();
    void typedInputIsChecked();
    void descriptionUpdatesItsListEntry();
    void longestTextStartInTheListWholeInTheField_data();
    void longestTextStartInTheListWholeInTheField();
    void closeCheckNamesOneModulePerAttempt();
    void closingThroughTheFrameStoresAndChecks();
    void circularChecks();
    void timePanel();
    void timePanelStartValues_data();
    void timePanelStartValues();
    void actionButtons();
    void linksMoveThroughTheClipboard();
    void deletingAModule();
    void help();
    void mainWindowButtonOpensIt();
    void grabsTheWindow();

private:
    // The windows under test hold a reference to this project. They are locals of the test
    // functions, so they are gone before init() replaces it.
    std::unique_ptr<ProjectData> m_d;
    // Stands in for the message boxes. An answer has to be queued before the step that raises the
    // prompt, since that step does not return until the prompt is answered.
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    QStringList m_editorCalls;
    // The topic the help window was opened with; 0 means that it was not opened in this test.
    int m_helpTopic = 0;
};

void TestLogicFenster::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
    // Cleared after the reset so that a later value of 1 can come from nothing but the window
    // under test.
    m_d->ProjectModified = 0;
    m_editorCalls.clear();
    m_helpTopic = 0;
    qov::ui::clearRegisteredWindows();
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [this](QWidget *) {
        m_editorCalls << m_d->EventSourceKind + QLatin1Char('|') + QString::number(m_d->CurrentLogicEvent) +
                             QLatin1Char('|') + m_d->ActionEditorCaption;
        // The editor links a REG output and names another one.
        m_d->array_matrix_Logic_Switch.at(m_d->CurrentLogicEvent, 20, 0) = 1;
        m_d->array_SwitchOutputName[21] = QStringLiteral("Neu benannt");
    });
    // The topic travels through the project data, not as an argument, so it is read at the moment
    // the help window would open.
    qov::ui::registerWindow(QStringLiteral("Hilfefenster"), [this](QWidget *) { m_helpTopic = m_d->HelpTopic; });
}

void TestLogicFenster::cleanup()
{
    // The registered functions capture this object, and one test's function also captures a local
    // counter. They must go before the next test could call them.
    qov::ui::clearRegisteredWindows();
    // An answer left over means that a prompt the test expected never came, so this catches
    // missing prompts that no other check looks at.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

void TestLogicFenster::newProjectPage()
{
    Logic_Fenster w(*m_d);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Logikmodule"));
    QVERIFY(w.width() <= 1366 && w.height() <= 768);
    // Opening the window is enough to mark the project as changed; nothing has been edited yet.
    // The explicit type is needed because QCOMPARE takes two values of the same type.
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
    QCOMPARE(list(w)->count(), 32);
    QCOMPARE(lineText(w, 0), QStringLiteral("00: "));
    QCOMPARE(lineText(w, 31), QStringLiteral("31: "));
    for (int m = 0; m < 32; ++m)
        QVERIFY(!ticked(w, m));
    QCOMPARE(list(w)->currentRow(), 0);
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label5"))->text(), QStringLiteral("Logikmodul L00"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label9"))->text(), QStringLiteral("---"));
    QVERIFY(child<QRadioButton>(w, QStringLiteral("Option1_0"))->isChecked());
    // Module 0 is shown but not ticked, so its action buttons, time fields and frames are
    // disabled. The same names are checked for the opposite state after the tick below.
    for (const char *name : {"Frame1", "Frame2", "Command2_0", "Command2_1", "Text10_0", "Text10_3"})
        QVERIFY2(!child<QWidget>(w, QString::fromLatin1(name))->isEnabled(), name);
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_0"))->text(), QStringLiteral("Funktion leer"));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_1"))->text(), QStringLiteral("Funktion leer"));
    QCOMPARE(timeField(w, 0)->text(), QStringLiteral("nicht warten"));
    QCOMPARE(timeField(w, 1)->text(), QStringLiteral("nicht wiederholen"));
    QCOMPARE(timeField(w, 2)->text(), QStringLiteral("nicht warten"));
    QCOMPARE(timeField(w, 3)->text(), QStringLiteral("nicht wiederholen"));
    // The default table of a 1-input module shows «0» in both columns.
    QCOMPARE(resultCell(w, 0)->text(), QStringLiteral("0"));
    QCOMPARE(resultCell(w, 1)->text(), QStringLiteral("0"));
    QCOMPARE(cellColour(resultCell(w, 0)), kFalseCell);
    QCOMPARE(resultCell(w, 2)->text(), QStringLiteral("0"));  // stored when the window opened
    QVERIFY(!child<QGroupBox>(w, QStringLiteral("Frame13"))->isVisible());
    // A new project names only the weather functions' flags; code 0 is
    // none of them, so the list shows nothing.
    QCOMPARE(input(w, 1)->count(), 32);
    QCOMPARE(input(w, 1)->itemText(0), QStringLiteral("o41-0: Flag Wetterfunktion 0"));
    // The code of a REG output is its module number times 8 plus its output number: o41-0 gives 41
    // * 8 + 0 = 328.
    QCOMPARE(input(w, 1)->itemData(0).toInt(), 328);
    QCOMPARE(input(w, 1)->currentIndex(), -1);
    QVERIFY(m_prompts->shown().isEmpty());

    // Ticking the shown module enables its results.
    tick(w, 0, true);
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label9"))->text(), QStringLiteral("AKTIV"));
    for (const char *name : {"Frame1", "Frame2", "Command2_0", "Command2_1", "Text10_0", "Text10_3"})
        QVERIFY2(child<QWidget>(w, QString::fromLatin1(name))->isEnabled(), name);
    QCOMPARE(m_d->array_LogicActive[0], QStringLiteral("1"));
}

void TestLogicFenster::resultButtonsReadableInEitherState_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QColor>("colour");
    // The number is the button's index, not the result: button 0 belongs to result «1» and is
    // green, button 1 to result «0» and is light red.
    QTest::newRow("«1», module off") << 0 << false << QColor(0, 255, 0);
    QTest::newRow("«1», module on") << 0 << true << QColor(0, 255, 0);
    QTest::newRow("«0», module off") << 1 << false << QColor(255, 192, 192);
    QTest::newRow("«0», module on") << 1 << true << QColor(255, 192, 192);
}

// The result buttons keep their colours when the module is off and their
// caption stays readable on them then, as text on a page must be.
void TestLogicFenster::resultButtonsReadableInEitherState()
{
    QFETCH(int, result);
    QFETCH(bool, active);
    QFETCH(QColor, colour);
    Logic_Fenster w(*m_d);
    w.show();
    // For the rows with the module off this sets the state the entry already has, so the page
    // stays as it was opened.
    tick(w, 0, active);
    const auto *button = child<QPushButton>(w, QStringLiteral("Command2_%1").arg(result));
    QCOMPARE(button->isEnabled(), active);
    QCOMPARE(button->text(), QStringLiteral("Funktion leer"));
    // A palette keeps separate colours for enabled and disabled widgets. The group is named here
    // because a disabled button draws with the Disabled colours, which may differ from those the
    // Active group reports.
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Disabled;
    const QColor background = button->palette().color(group, QPalette::Button);
    QCOMPARE(background, colour);
    const QColor text = button->palette().color(group, QPalette::ButtonText);
    const double ratio = test::contrastRatio(text, background);
    // 4.5 to 1 is the lowest contrast that WCAG level AA accepts for text of normal size.
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3").arg(text.name(), background.name()).arg(ratio)));
}

void TestLogicFenster::openAndCloseNormaliseTheShownModules()
{
    // The stored count is one less than the number of inputs, so "1" gives module 1 two inputs and
    // the columns 0 to 3. The other modules keep one input and the columns 0 and 1.
    m_d->array_LogicInputCount[1] = QStringLiteral("1");
    Logic_Fenster w(*m_d);
    w.show();
    // The default table is "00000100", a "1" in column 2. Opening shows module 0 and stores it at
    // once, and since one input reaches no further than column 1, column 2 is cleared. Module 1
    // has not been shown yet and keeps its default.
    QCOMPARE(m_d->array_LogicTruthTable[0], QStringLiteral("00000000"));
    QCOMPARE(m_d->array_LogicTruthTable[1], QStringLiteral("00000100"));
    // The second click leaves module 1 and thereby stores it. Module 2 is then on the page but has
    // not been left.
    clickRow(w, 1);
    clickRow(w, 2);
    QCOMPARE(m_d->array_LogicTruthTable[1], QStringLiteral("00000100"));  // 2 inputs use column 2
    QCOMPARE(m_d->array_LogicTruthTable[2], QStringLiteral("00000100"));  // shown, not stored yet
    // Closing stores the module on the page, which clears column 2 of module 2. Module 3 stays at
    // its default because storing reaches just the modules that were shown.
    click(w, QStringLiteral("Command1"));
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(m_d->array_LogicTruthTable[2], QStringLiteral("00000000"));
    QCOMPARE(m_d->array_LogicTruthTable[3], QStringLiteral("00000100"));  // never shown
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestLogicFenster::inputCountShowsItsColumns_data()
{
    // One row for each stored count. n inputs need 2 to the power of n columns, so the counts "0",
    // "1" and "2" show 2, 4 and 8 of them.
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("option");  // ticked, -1 none
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("columns");
    QTest::newRow("1 input") << QStringLiteral("0") << 0 << 1 << 2;
    QTest::newRow("2 inputs") << QStringLiteral("1") << 1 << 2 << 4;
    QTest::newRow("3 inputs") << QStringLiteral("2") << 2 << 3 << 8;
    // A count that is no number ticks none of the three options, and the page then shows the full
    // set of three lists and eight columns, so nothing stored is hidden.
    QTest::newRow("damaged count") << QStringLiteral("x") << -1 << 3 << 8;
}

void TestLogicFenster::inputCountShowsItsColumns()
{
    QFETCH(QString, count);
    QFETCH(int, option);
    QFETCH(int, lists);
    QFETCH(int, columns);
    m_d->array_LogicInputCount[5] = count;
    // Ones in all eight columns make each column that storing clears stand out.
    m_d->array_LogicTruthTable[5] = QStringLiteral("11111111");
    Logic_Fenster w(*m_d);
    w.show();
    clickRow(w, 5);
    // For the damaged count the option is -1, which equals no n, so each of the three buttons must
    // be off.
    for (int n = 0; n < 3; ++n)
        QCOMPARE(child<QRadioButton>(w, QStringLiteral("Option1_%1").arg(n))->isChecked(), n == option);
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(input(w, i)->isVisible(), i <= lists);
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(resultCell(w, k)->isVisible(), k < columns);
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label10_%1").arg(k))->isVisible(), k < columns);
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label1_%1").arg(k))->isVisible(), k < columns);
        // Label3 is the row of the third input. It needs the column to be in use and the third
        // list to be shown.
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label3_%1").arg(k))->isVisible(), k < columns && lists == 3);
    }
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label10_7"))->text(), QStringLiteral("7"));
    // Column k shows the binary digits of k, with input 1 as the lowest. Column 6 is 110, so input
    // 2 reads "1" and input 1 reads "0".
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label2_6"))->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label1_6"))->text(), QStringLiteral("0"));
    // The columns run from 7 at the left to 0 at the right, the same order as the digits of the
    // stored text.
    QVERIFY(resultCell(w, 7)->x() < resultCell(w, 0)->x());
    // Leaving the module stores it. The damaged count must come back unchanged, while the columns
    // outside the shown ones become "0".
    clickRow(w, 6);
    QCOMPARE(m_d->array_LogicInputCount[5], count);
    // Keeps the digits of the shown columns and fills up with zeros at the left: four columns give
    // "1111" and then "00001111".
    QCOMPARE(m_d->array_LogicTruthTable[5], QStringLiteral("11111111").right(columns).rightJustified(8, QLatin1Char('0')));

    // Choosing one input and storing clears the upper columns; back to
    // three inputs they show «0».
    clickRow(w, 5);
    // Changing the count hides columns but does not touch the stored table; that waits for the
    // click on another row. With one input left, columns 0 and 1 keep their ones, which gives
    // "00000011".
    click(w, QStringLiteral("Option1_0"));
    QVERIFY(!input(w, 2)->isVisible());
    clickRow(w, 6);
    QCOMPARE(m_d->array_LogicInputCount[5], QStringLiteral("0"));
    QCOMPARE(m_d->array_LogicTruthTable[5], QStringLiteral("00000011"));
    clickRow(w, 5);
    // Going back to three inputs does not bring the cleared ones back: column 6 was stored as "0",
    // while column 1 kept its "1".
    click(w, QStringLiteral("Option1_2"));
    QCOMPARE(resultCell(w, 6)->text(), QStringLiteral("0"));
    QCOMPARE(cellColour(resultCell(w, 6)), kFalseCell);
    QCOMPARE(resultCell(w, 1)->text(), QStringLiteral("1"));
}

void TestLogicFenster::resultCellsToggle()
{
    // Count "2" means three inputs, so that column 7 is on the page and can be clicked. The module
    // is not ticked, which shows that the cells react for an inactive module too.
    m_d->array_LogicInputCount[3] = QStringLiteral("2");
    m_d->array_LogicTruthTable[3] = QStringLiteral("00000000");
    Logic_Fenster w(*m_d);
    w.show();
    clickRow(w, 3);
    QLabel *seven = resultCell(w, 7);
    QTest::mouseClick(seven, Qt::LeftButton);
    QCOMPARE(seven->text(), QStringLiteral("1"));
    QCOMPARE(cellColour(seven), kTrueCell);
    // The right button changes nothing.
    QTest::mouseClick(seven, Qt::RightButton);
    QCOMPARE(seven->text(), QStringLiteral("1"));
    // The window closes without a prompt, since an inactive module needs no description. The
    // object lives on until the function ends, so its labels can still be read and clicked below.
    click(w, QStringLiteral("Command1"));
    QCOMPARE(m_d->array_LogicTruthTable[3], QStringLiteral("10000000"));
    // Result «1» only in column 7: all three inputs are 1 there.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label%1_7").arg(i))->text(), QStringLiteral("1"));
    QTest::mouseClick(seven, Qt::LeftButton);
    QCOMPARE(seven->text(), QStringLiteral("0"));
    QCOMPARE(cellColour(seven), kFalseCell);
}

void TestLogicFenster::storedInputsSelect_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");  // empty: no entry shown
    // Each code is a base plus a position. REG outputs start at 0: 5 * 8 + 2 = 42. Dimmer channels
    // start at 1024 with four to a module: 1024 + 31 * 4 + 3 = 1151. Decentral outputs start at
    // 1344 with two to a module: 1344 + 7 * 2 + 1 = 1359.
    QTest::newRow("a REG output") << QStringLiteral("42") << QStringLiteral("o05-2: Licht Bad");
    QTest::newRow("a decentral output") << QStringLiteral("1359") << QStringLiteral("i007-1: Taster");
    QTest::newRow("a dimmer channel") << QStringLiteral("1151") << QStringLiteral("d31-3: Spiegel");
    // Code 43 is a valid output, o05-3, but it has no name here, and the lists offer just named
    // outputs.
    QTest::newRow("an unnamed output") << QStringLiteral("43") << QString();
    QTest::newRow("not a number") << QStringLiteral("o05-2") << QString();
}

void TestLogicFenster::storedInputsSelect()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    m_d->array_SwitchOutputName[42] = QStringLiteral("Licht Bad");
    // These settings belong together: key 100 has the address 7, its technology is entered under
    // module 7, and the output's name stands at 7 * 2 + 1 = 15. The result is the entry i007-1.
    m_d->array_TasterAdresse[100] = QStringLiteral("7");
    m_d->array_KeyGeneration[100] = 3;
    m_d->array_DezModuleTechnology[7] = QStringLiteral("40Taster mit Schaltaktor");
    m_d->array_DezOutputName[15] = QStringLiteral("Taster");
    m_d->array_DimmerOutputName[127] = QStringLiteral("Spiegel");
    // Three inputs, so that the second and third lists are on the page as well.
    m_d->array_LogicInputCount[2] = QStringLiteral("2");
    m_d->array_LogicInput1[2] = stored;
    Logic_Fenster w(*m_d);
    w.show();
    clickRow(w, 2);
    QComboBox *second = input(w, 2);
    QCOMPARE(second->count(), 3 + 32);  // and the weather functions' flags
    // With no entry selected the test compares an empty text, so that one column of the data can
    // describe both outcomes.
    QCOMPARE(second->currentIndex() >= 0 ? second->currentText() : QString(), shown);
    // Input 1 holds code 0, which no entry carries here.
    QCOMPARE(input(w, 1)->currentIndex(), -1);
    // Storing keeps what no list shows; a list with an entry stores its code.
    clickRow(w, 3);
    QCOMPARE(m_d->array_LogicInput1[2], stored);
    QCOMPARE(m_d->array_LogicInput0[2], QStringLiteral("0"));
    clickRow(w, 2);
    // A real choice does replace the stored code. The entry is looked up by its text, so the test
    // does not depend on the order of the list.
    test::chooseEntry(input(w, 3), input(w, 3)->findText(QStringLiteral("i007-1: Taster")));
    clickRow(w, 3);
    QCOMPARE(m_d->array_LogicInput2[2], QStringLiteral("1359"));
}

void TestLogicFenster::typedInputIsChecked()
{
    Logic_Fenster w(*m_d);
    w.show();
    // Keyboard focus works in the active window alone, and the check of the typed text hangs on
    // the focus leaving the list, so the test waits until the window is active.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *first = child<qov::ui::ValidatingCombo>(w, QStringLiteral("Combo1"));
    first->setFocus();
    // The text differs from the entry in one letter, the small "f" of "flag". It must be refused,
    // so upper and lower case count.
    QTest::keyClicks(first->lineEdit(), QStringLiteral("o41-1: flag Wetterfunktion 1"));
    // A click on the list is refused while the text names no entry: the
    // shown module does not change.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    clickRow(w, 4);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Bitte Eingabe korrigieren."));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Information"));
    // The refused click leaves module 0 on the page, and the typed text stays in the field with a
    // yellow background, ready to be corrected.
    QCOMPARE(w.shownModule(), 0);
    QCOMPARE(first->currentIndex(), -1);
    QCOMPARE(first->lineEdit()->text(), QStringLiteral("o41-1: flag Wetterfunktion 1"));
    QCOMPARE(first->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The focus is back in the list once the events of the refusal ran.
    QTRY_VERIFY(first->hasFocus());
    // The exact text selects its entry, and the click goes through.
    first->lineEdit()->selectAll();
    QTest::keyClicks(first->lineEdit(), QStringLiteral("o41-1: Flag Wetterfunktion 1"));
    clickRow(w, 4);
    QCOMPARE(w.shownModule(), 4);
    // Leaving module 0 stored the chosen entry's code: 41 * 8 + 1 = 329.
    QCOMPARE(m_d->array_LogicInput0[0], QStringLiteral("329"));
    // Still the one prompt from the refusal, so the correct text raised none.
    QCOMPARE(m_prompts->shown().size(), 1);
}

void TestLogicFenster::descriptionUpdatesItsListEntry()
{
    Logic_Fenster w(*m_d);
    w.show();
    clickRow(w, 3);
    auto *text = child<QLineEdit>(w, QStringLiteral("Text1"));
    // The list entry follows each key, but the project does not: the text is stored when the
    // module is left.
    QTest::keyClicks(text, QStringLiteral("Nacht"));
    QCOMPARE(lineText(w, 3), QStringLiteral("03: Nacht"));
    QCOMPARE(m_d->array_LogicText[3], QString());
    clickRow(w, 4);
    QCOMPARE(m_d->array_LogicText[3], QStringLiteral("Nacht"));
    QCOMPARE(lineText(w, 3), QStringLiteral("03: Nacht"));
    // Module 4 has no description, so the field must be empty and not carry over the text of
    // module 3.
    QCOMPARE(text->text(), QString());
}

void TestLogicFenster::longestTextStartInTheListWholeInTheField_data() { test::addLongestTextCases(); }

// A description at the longest a field holds: the list shows its start,
// the field the whole text once the installer is at it; only an edit
// changes what is stored.
void TestLogicFenster::longestTextStartInTheListWholeInTheField()
{
    m_d->array_LogicActive[0] = QStringLiteral("1");
    // Hands over the field to fill, the name of its control and clickRow, so that the shared check
    // changes rows the same way as the tests here.
    test::checkLongestListText<Logic_Fenster>(*m_d, m_d->array_LogicText[0], QStringLiteral("Text1"), clickRow);
}

void TestLogicFenster::closeCheckNamesOneModulePerAttempt()
{
    // Two ticked modules without a description. The closing check stops at the lower number first
    // and names the other on the next attempt.
    m_d->array_LogicActive[3] = QStringLiteral("1");
    m_d->array_LogicActive[9] = QStringLiteral("1");
    Logic_Fenster w(*m_d);
    w.show();
    QVERIFY(ticked(w, 3) && ticked(w, 9));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(w, QStringLiteral("Command1"));
    QVERIFY(w.isVisible());
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Logikmodul L03: Das Feld «Beschreibung:» darf nicht leer sein!"));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Info"));
    QCOMPARE(m_prompts->shown().last().icon, platform::MsgIcon::Information);
    // The window moves to the module it complains about, so the installer can type the missing
    // text right away.
    QCOMPARE(w.shownModule(), 3);
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label5"))->text(), QStringLiteral("Logikmodul L03"));
    auto *text = child<QLineEdit>(w, QStringLiteral("Text1"));
    QCOMPARE(text->palette().color(QPalette::Base), QColor(255, 255, 0));
    QTest::keyClicks(text, QStringLiteral("Licht"));
    // The mark goes away with the typing, before the window is closed again.
    QVERIFY(text->palette().color(QPalette::Base) != QColor(255, 255, 0));

    // This attempt stores the text of module 3, which now passes, and then stops at module 9.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(w, QStringLiteral("Command1"));
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Logikmodul L09: Das Feld «Beschreibung:» darf nicht leer sein!"));
    QCOMPARE(w.shownModule(), 9);
    tick(w, 9, false);  // unticking also lets the window close
    // No answer is queued for this click: module 3 has its description and module 9 is no longer
    // ticked, so nothing is left to report.
    click(w, QStringLiteral("Command1"));
    QVERIFY(!w.isVisible());
    QCOMPARE(m_d->array_LogicText[3], QStringLiteral("Licht"));
    QCOMPARE(m_d->array_LogicActive[9], QStringLiteral("0"));
}

void TestLogicFenster::closingThroughTheFrameStoresAndChecks()
{
    Logic_Fenster w(*m_d);
    w.show();
    clickRow(w, 2);
    // The order matters. The tick stores the module while it has one input, which turns "00000100"
    // into "00000000". The second input is chosen after that, and the click on column 3 makes it
    // "00001000".
    tick(w, 2, true);
    click(w, QStringLiteral("Option1_1"));
    QTest::mouseClick(resultCell(w, 3), Qt::LeftButton);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // close() returns false when the window refuses the close event. The module's values are
    // stored even so, as the next checks show.
    QVERIFY(!w.close());  // no description: the window stays
    QVERIFY(w.isVisible());
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Logikmodul L02: Das Feld «Beschreibung:» darf nicht leer sein!"));
    QCOMPARE(m_d->array_LogicActive[2], QStringLiteral("1"));
    QCOMPARE(m_d->array_LogicInputCount[2], QStringLiteral("1"));
    // Ticking the box stored the 1-input module, which cleared column 2.
    QCOMPARE(m_d->array_LogicTruthTable[2], QStringLiteral("00001000"));
    QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("Text1")), QStringLiteral("Flur"));

    // Escape in an open time panel cancels that panel alone.
    auto *panel = child<QGroupBox>(w, QStringLiteral("Frame13"));
    QTest::mouseClick(timeField(w, 0), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    // A value set in the panel but not confirmed. The cancel below has to drop it.
    child<QSpinBox>(w, QStringLiteral("UpDown_Sek"))->setValue(9);
    // Escape closes a dialog by default, so the window has to catch the key while the panel is
    // open. Otherwise the page would vanish along with the panel.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QVERIFY(!panel->isVisible());
    QCOMPARE(timeField(w, 0)->text(), QStringLiteral("nicht warten"));
    QVERIFY(child<QListWidget>(w, QStringLiteral("List1"))->isEnabled());

    // Through the frame an open time panel is cancelled; the module is
    // stored, the window closes.
    QTest::mouseClick(timeField(w, 0), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    child<QSpinBox>(w, QStringLiteral("UpDown_Sek"))->setValue(9);
    // The frame leads to the same storing and checking as the button. The nine seconds were never
    // confirmed, so the wait is stored as "nicht warten".
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(m_d->array_LogicText[2], QStringLiteral("Flur"));
    QCOMPARE(m_d->array_LogicRiseDelay[2], QStringLiteral("nicht warten"));
}

void TestLogicFenster::circularChecks()
{
    // Module 3's result «1» switches o05-2, which is its input 1.
    m_d->array_SwitchOutputName[42] = QStringLiteral("Licht Bad");
    m_d->array_LogicActive[3] = QStringLiteral("1");
    m_d->array_LogicText[3] = QStringLiteral("Bad");
    // Input code 42 is o05-2, and row 3 * 2 = 6 holds the links of module 3's result «1». The two
    // together close the circle. The module keeps the default table, with "0" in both columns it
    // uses, and the finding comes all the same.
    m_d->array_LogicInput0[3] = QStringLiteral("42");
    m_d->array_matrix_Logic_Switch.at(6, 42, 0) = 1;
    const QString finding = QStringLiteral("Logikmodul L03: Zirkelbezug!\r\n\r\n«Wenn 1, dann ...», «Switch o05-2» auf "
                                           "Eingang verknüpft! Abhilfe: Wartezeit konfigurieren oder Zirkelbezug "
                                           "auflösen.");
    Logic_Fenster w(*m_d);
    w.show();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // Command3 runs the check without closing. Module 0 is on the page here, so the check is not
    // limited to the shown module.
    click(w, QStringLiteral("Command3"));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().last().text, finding);
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("FEHLER ZIRKELBEZUG"));

    // A wait of one second on «1» alone, set in the panel, silences it: the
    // check stores the shown module first.
    clickRow(w, 3);
    QTest::mouseClick(timeField(w, 0), Qt::LeftButton);
    child<QSpinBox>(w, QStringLiteral("UpDown_Sek"))->setValue(1);
    // Command23 is the panel's "OK". It puts the time into the field; the project gets it when the
    // module is next stored.
    click(w, QStringLiteral("Command23"));
    // Empties the record of prompts so that the counts below start again from zero.
    m_prompts->clear();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(w, QStringLiteral("Command3"));
    QCOMPARE(m_prompts->shown().size(), 1);
    // Asked for through the button, the check also reports that it found nothing. Closing leaves
    // that note out, which is why other tests close without queueing an answer.
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine Zirkelbezüge gefunden"));
    // A time is stored with dots, "00.00.01", while the field shows the same time as "00h00m01s".
    QCOMPARE(m_d->array_LogicRiseDelay[3], QStringLiteral("00.00.01"));

    // Without the wait, closing reports the finding and closes anyway,
    // without the note of no findings.
    QTest::mouseClick(timeField(w, 0), Qt::LeftButton);
    // Command21 sets the time to zero and Command23 takes it over. A time of zero means no wait,
    // so the field returns to its words.
    click(w, QStringLiteral("Command21"));
    click(w, QStringLiteral("Command23"));
    QCOMPARE(timeField(w, 0)->text(), QStringLiteral("nicht warten"));
    m_prompts->clear();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(w, QStringLiteral("Command1"));
    // Unlike a missing description, a circular link does not keep the window open; it is reported
    // once and the window closes.
    QVERIFY(!w.isVisible());
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().last().text, finding);
}

void TestLogicFenster::timePanel()
{
    // The time fields react for a ticked module alone, and the description keeps the closing check
    // out of this test.
    m_d->array_LogicActive[1] = QStringLiteral("1");
    m_d->array_LogicText[1] = QStringLiteral("Zeit");
    Logic_Fenster w(*m_d);
    w.show();
    clickRow(w, 1);
    auto *panel = child<QGroupBox>(w, QStringLiteral("Frame13"));
    QLineEdit *wait = timeField(w, 0);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // A press without a release is enough, because the hint comes on the press of the right
    // button.
    QTest::mousePress(wait, Qt::RightButton);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Information"));
    QVERIFY(!panel->isVisible());

    QTest::mouseClick(wait, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    // The focus waits on the panel, not in the description, where a key
    // typed would replace the whole selected text.
    QCOMPARE(w.focusWidget(), child<QPushButton>(w, QStringLiteral("Command23")));
    // The field's position is mapped into the window's coordinates first, because its own y()
    // counts from the widget that contains it.
    QVERIFY(panel->y() > wait->mapTo(&w, QPoint()).y());
    QVERIFY(panel->geometry().bottom() < w.height());
    // While the panel is open the rest of the page is locked, so the module cannot change under a
    // time being set. The description and the help button stay usable.
    for (const char *name : {"List1", "Combo1", "Command2_0", "Command2_1", "Command1", "Command3", "Command12",
                             "Label4_0", "Text10_0", "Text10_3", "Option1_0", "Option1_2"})
        QVERIFY2(!child<QWidget>(w, QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(child<QLineEdit>(w, QStringLiteral("Text1"))->isEnabled());
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command20"))->isEnabled());
    auto *hours = child<QSpinBox>(w, QStringLiteral("UpDown_Std"));
    auto *minutes = child<QSpinBox>(w, QStringLiteral("UpDown_Min"));
    auto *seconds = child<QSpinBox>(w, QStringLiteral("UpDown_Sek"));
    QCOMPARE(hours->value(), 0);
    QCOMPARE(hours->maximum(), 1);
    QCOMPARE(minutes->maximum(), 59);
    QCOMPARE(seconds->maximum(), 59);
    QCOMPARE(hours->toolTip(), QStringLiteral("Stunden wählen"));
    // The spin boxes take no typing, so a value comes from their arrows and stays within their
    // range.
    QVERIFY(hours->findChild<QLineEdit *>()->isReadOnly());
    seconds->setValue(5);
    QDir dir(shotFolder());
    // The picture is taken here because the panel is open with a value in it.
    QVERIFY(w.grab().save(dir.filePath(QStringLiteral("logic_fenster_time_panel.png"))));
    click(w, QStringLiteral("Command23"));
    QCOMPARE(wait->text(), QStringLiteral("00h00m05s"));
    QVERIFY(!panel->isVisible());
    // The focus returns to the field the panel was opened from, and the locked controls are
    // enabled again.
    QCOMPARE(w.focusWidget(), wait);
    QVERIFY(child<QListWidget>(w, QStringLiteral("List1"))->isEnabled());
    QVERIFY(resultCell(w, 0)->isEnabled());

    // The longest time on the repeat of «0».
    QLineEdit *repeat = timeField(w, 3);
    QTest::mouseClick(repeat, Qt::LeftButton);
    // A spin box limits a value to its range: 5 hours become 1, and 99 minutes and seconds become
    // 59 each. That gives the longest possible time, 01h59m59s.
    hours->setValue(5);
    minutes->setValue(99);
    seconds->setValue(99);
    click(w, QStringLiteral("Command23"));
    QCOMPARE(repeat->text(), QStringLiteral("01h59m59s"));
    // "Abbrechen" keeps the field; "Auf 0 setzen" and "OK" switch it off.
    QTest::mouseClick(repeat, Qt::LeftButton);
    // The panel starts from the time in the field, not from where its spin boxes were left.
    QCOMPARE(hours->value(), 1);
    hours->setValue(0);
    click(w, QStringLiteral("Command22"));
    QCOMPARE(repeat->text(), QStringLiteral("01h59m59s"));
    // This field was off before as well. Confirming a time of zero has to leave the words in it,
    // not "00h00m00s".
    QTest::mouseClick(timeField(w, 2), Qt::LeftButton);
    click(w, QStringLiteral("Command21"));
    click(w, QStringLiteral("Command23"));
    QCOMPARE(timeField(w, 2)->text(), QStringLiteral("nicht warten"));

    // Leaving module 1 stores its four fields. Comparing all of them also shows that each field
    // reaches its own array.
    clickRow(w, 0);
    QCOMPARE(m_d->array_LogicRiseDelay[1], QStringLiteral("00.00.05"));
    QCOMPARE(m_d->array_LogicRepeat0[1], QStringLiteral("01.59.59"));
    QCOMPARE(m_d->array_LogicFallDelay[1], QStringLiteral("nicht warten"));
    QCOMPARE(m_d->array_LogicRepeat1[1], QStringLiteral("nicht wiederholen"));
    // An inactive module's fields do not react.
    QTest::mouseClick(timeField(w, 0), Qt::LeftButton);
    // No answer is queued here, since for an inactive module even the right button must raise no
    // hint.
    QTest::mousePress(timeField(w, 0), Qt::RightButton);
    QVERIFY(!panel->isVisible());
}

void TestLogicFenster::timePanelStartValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::newRow("none") << QStringLiteral("nicht wiederholen") << 0 << 0 << 0;
    QTest::newRow("a time") << QStringLiteral("01.02.03") << 1 << 2 << 3;
    // Three hours exceed the spinner's maximum of 1. The panel then starts from zero in all three
    // parts instead of showing a mixed time such as 1 hour and 10 seconds.
    QTest::newRow("beyond the hours spinner") << QStringLiteral("03.00.10") << 0 << 0 << 0;
}

void TestLogicFenster::timePanelStartValues()
{
    QFETCH(QString, stored);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    m_d->array_LogicActive[0] = QStringLiteral("1");
    // Closing at the end of the test would otherwise stop at the empty description of this ticked
    // module.
    m_d->array_LogicText[0] = QStringLiteral("Start");
    m_d->array_LogicRepeat1[0] = stored;
    Logic_Fenster w(*m_d);
    w.show();
    // Field 1 is the repeat for result «1», which is the array filled above.
    QTest::mouseClick(timeField(w, 1), Qt::LeftButton);
    QCOMPARE(child<QSpinBox>(w, QStringLiteral("UpDown_Std"))->value(), hours);
    QCOMPARE(child<QSpinBox>(w, QStringLiteral("UpDown_Min"))->value(), minutes);
    QCOMPARE(child<QSpinBox>(w, QStringLiteral("UpDown_Sek"))->value(), seconds);
    // Cancelled, the stored text stays as it came.
    click(w, QStringLiteral("Command22"));
    // Opening the panel, cancelling and storing must not rewrite the time, not even "03.00.10",
    // which the panel itself cannot show.
    click(w, QStringLiteral("Command1"));
    QCOMPARE(m_d->array_LogicRepeat1[0], stored);
}

void TestLogicFenster::actionButtons()
{
    m_d->array_SwitchOutputName[20] = QStringLiteral("Flur");
    m_d->array_LogicActive[6] = QStringLiteral("1");
    m_d->array_LogicInput0[6] = QStringLiteral("20");
    Logic_Fenster w(*m_d);
    w.show();
    clickRow(w, 6);
    // The description is bold when the module has links. There are none yet.
    QVERIFY(!child<QLineEdit>(w, QStringLiteral("Text1"))->font().bold());
    QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("Text1")), QStringLiteral("Flur"));
    // Column 1 is in use with one input, so storing keeps it: "00000010".
    QTest::mouseClick(resultCell(w, 1), Qt::LeftButton);
    // The right button does not open the editor.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command2_1")), Qt::RightButton);
    QVERIFY(m_editorCalls.isEmpty());
    // The menu remembers which links it works on as a row number: 6 * 2 + 1 = 13 for result «0» of
    // module 6.
    QCOMPARE(w.linkMenu()->PopupSourceIndex(), 13);
    QVERIFY(w.linkMenu()->menu()->isVisible());
    // An open popup menu would take the next click for itself, so it is hidden first.
    w.linkMenu()->menu()->hide();
    click(w, QStringLiteral("Command2_1"));
    QCOMPARE(m_editorCalls,
             QStringList{QStringLiteral("logic|13|Funktionen, wenn Verknüpfungsergebnis für «Flur» = «0» ist")});
    // The module was stored before the editor opened.
    QCOMPARE(m_d->array_LogicText[6], QStringLiteral("Flur"));
    QCOMPARE(m_d->array_LogicTruthTable[6], QStringLiteral("00000010"));
    auto *button = child<QPushButton>(w, QStringLiteral("Command2_1"));
    QCOMPARE(button->text(), QStringLiteral("Verwendet: O"));
    QVERIFY(button->font().bold());
    QVERIFY(button->isEnabled());
    QVERIFY(child<QLineEdit>(w, QStringLiteral("Text1"))->font().bold());
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_0"))->text(), QStringLiteral("Funktion leer"));
    // The lists were refilled: the renamed output is there, the input kept.
    QCOMPARE(input(w, 1)->count(), 2 + 32);
    QCOMPARE(input(w, 1)->currentText(), QStringLiteral("o02-4: Flur"));
    QCOMPARE(input(w, 1)->itemText(1), QStringLiteral("o02-5: Neu benannt"));

    click(w, QStringLiteral("Command2_0"));
    QCOMPARE(m_editorCalls.last(), QStringLiteral("logic|12|Funktionen, wenn Verknüpfungsergebnis für «Flur» = «1» ist"));
    // Result «1» switches the input: the closing check says so.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(w, QStringLiteral("Command1"));
    // Only part of the text is compared, because the links of result «0» also switch the input.
    QVERIFY(m_prompts->shown().last().text.contains(QStringLiteral("«Wenn 1, dann ...», «Switch o02-4»")));
}

void TestLogicFenster::linksMoveThroughTheClipboard()
{
    // Both modules have a description, so closing further down raises no prompt.
    for (int m : {2, 5}) {
        m_d->array_LogicActive[m] = QStringLiteral("1");
        m_d->array_LogicText[m] = QStringLiteral("Modul %1").arg(m);
    }
    // Row 4 holds the links of result «1» of module 2. Links of different kinds are set so that
    // the test notices if a kind is left behind by the cut or the paste.
    m_d->array_matrix_Logic_Switch.at(4, 100, 0) = 1;
    m_d->array_volume_Logic_Upnp.at(4, 3) = 256 + 30;
    m_d->array_matrix_Logic_Template.at(4, 63) = 2;
    m_d->array_matrix_Logic_Dimmer.at(11, 7, 2) = 50;  // replaced by the paste
    // Sends a release without a press. A push button does not count that as a click, so the editor
    // stays closed, yet the menu takes the button as its new source.
    auto releaseOn = [](const Logic_Fenster &w, int result) {
        QTest::mouseRelease(child<QPushButton>(w, QStringLiteral("Command2_%1").arg(result)), Qt::LeftButton);
    };
    {
        // The block ends this window's life before another one is opened, which is what the last
        // part of the test needs.
        Logic_Fenster w(*m_d);
        w.show();
        qov::climate::ui::LinkClipboardMenu *menu = w.linkMenu();
        QAction *paste = menu->pasteAction();
        // There is nothing to paste until a cut or a copy was made in this window.
        QVERIFY(!paste->isEnabled());
        clickRow(w, 2);
        QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_0"))->text(), QStringLiteral("Verwendet: OF"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command2_0")), Qt::RightButton);
        QVERIFY(menu->menu()->isVisible());
        QCOMPARE(menu->PopupSourceIndex(), 4);
        menu->menu()->hide();
        // Cutting clears the source row at once and does not wait for the paste.
        menu->mnuAusschneiden_Click();
        QCOMPARE(m_d->array_matrix_Logic_Switch.at(4, 100, 0), std::int16_t(0));
        QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_0"))->text(), QStringLiteral("Funktion leer"));
        QVERIFY(!child<QLineEdit>(w, QStringLiteral("Text1"))->font().bold());
        QVERIFY(paste->isEnabled());

        // Result «1» of module 2 into result «0» of module 5: the row is
        // replaced, the volume keeps its mark for playing at once.
        clickRow(w, 5);
        releaseOn(w, 1);
        QCOMPARE(menu->PopupSourceIndex(), 11);
        menu->mnuEinfuegen_Click();
        QCOMPARE(m_d->array_matrix_Logic_Switch.at(11, 100, 0), std::int16_t(1));
        QCOMPARE(m_d->array_volume_Logic_Upnp.at(11, 3), std::int16_t(256 + 30));
        QCOMPARE(m_d->array_matrix_Logic_Template.at(11, 63), std::int16_t(2));
        // Nothing in the cut row dims channel 7, so the old value of 50 must be gone. The paste
        // replaces the row and does not merge into it.
        QCOMPARE(m_d->array_matrix_Logic_Dimmer.at(11, 7, 2), std::int16_t(0));
        QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_1"))->text(), QStringLiteral("Verwendet: OF"));
        QVERIFY(child<QLineEdit>(w, QStringLiteral("Text1"))->font().bold());
        QVERIFY(m_prompts->shown().isEmpty());

        // A confirmed delete clears the row and takes the paste away.
        m_prompts->queueAnswer(MsgAnswer::Yes);
        // The delete works on row 11, the source set by the release above, and asks first, unlike
        // the cut and the paste.
        menu->mnuLoeschen_Click();
        QCOMPARE(m_prompts->shown().last().text,
                 QStringLiteral("Alle Verknüpfungen dieser Funktion löschen? Dieser Befehl kann nicht rückgängig "
                                "gemacht werden!"));
        QCOMPARE(m_d->array_matrix_Logic_Switch.at(11, 100, 0), std::int16_t(0));
        QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_1"))->text(), QStringLiteral("Funktion leer"));
        QVERIFY(!paste->isEnabled());
        // Nothing of the module's own record changed.
        QCOMPARE(m_d->array_LogicText[5], QStringLiteral("Modul 5"));
        // The row is empty by now, but copying it still makes the paste available again.
        menu->mnuKopieren_Click();
        QVERIFY(paste->isEnabled());
        click(w, QStringLiteral("Command1"));
    }
    // Reopened, the window offers no paste.
    Logic_Fenster again(*m_d);
    again.show();
    QVERIFY(!again.linkMenu()->pasteAction()->isEnabled());
    // An inactive module's buttons take no part.
    clickRow(again, 7);
    QTest::mouseClick(child<QPushButton>(again, QStringLiteral("Command2_0")), Qt::RightButton);
    QVERIFY(!again.linkMenu()->menu()->isVisible());
}

void TestLogicFenster::deletingAModule()
{
    m_d->array_LogicActive[4] = QStringLiteral("1");
    m_d->array_LogicText[4] = QStringLiteral("Alt");
    m_d->array_LogicInputCount[4] = QStringLiteral("2");
    m_d->array_LogicInput0[4] = QStringLiteral("5");
    m_d->array_LogicFallDelay[4] = QStringLiteral("00.10.00");
    // Rows 9 and 8 are the links of module 4 for «0» and for «1». Each button has to show the
    // letter of its own row.
    m_d->array_matrix_Logic_TASwitch.at(9, 7, 0) = 1;
    m_d->array_matrix_Logic_MSA.at(8, 2, 0) = 1;
    // Output 0 gets a name so that code 0 has an entry in the lists. Without it the reset input
    // would show no entry at all.
    m_d->array_SwitchOutputName[0] = QStringLiteral("Eingang");
    m_d->array_SwitchOutputName[5] = QStringLiteral("Fünf");
    Logic_Fenster w(*m_d);
    w.show();
    clickRow(w, 4);
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_0"))->text(), QStringLiteral("Verwendet: U"));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_1"))->text(), QStringLiteral("Verwendet: O"));
    // Two answers other than Yes are tried in turn, and after each of them the module must be
    // untouched.
    m_prompts->queueAnswer(MsgAnswer::No);
    click(w, QStringLiteral("Command12"));
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Aktuelle Logikfunktion löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Löschen"));
    QCOMPARE(m_prompts->shown().last().defaultButton, 3);
    QCOMPARE(m_d->array_LogicText[4], QStringLiteral("Alt"));
    m_prompts->queueAnswer(MsgAnswer::Cancel);
    click(w, QStringLiteral("Command12"));
    QCOMPARE(m_d->array_matrix_Logic_TASwitch.at(9, 7, 0), std::int16_t(1));

    m_prompts->queueAnswer(MsgAnswer::Yes);
    click(w, QStringLiteral("Command12"));
    // Deleting clears the links of both results as well as the module's own fields.
    QCOMPARE(m_d->array_matrix_Logic_TASwitch.at(9, 7, 0), std::int16_t(0));
    QCOMPARE(m_d->array_matrix_Logic_MSA.at(8, 2, 0), std::int16_t(0));
    QCOMPARE(lineText(w, 4), QStringLiteral("04: "));
    QVERIFY(!ticked(w, 4));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label9"))->text(), QStringLiteral("---"));
    // The module is no longer ticked, so the page has to disable its controls just as it does for
    // a module that was never on.
    QVERIFY(!child<QWidget>(w, QStringLiteral("Command2_0"))->isEnabled());
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_0"))->text(), QStringLiteral("Funktion leer"));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_1"))->text(), QStringLiteral("Funktion leer"));
    // The stored count was "2"; the reset module is back to one input.
    QVERIFY(child<QRadioButton>(w, QStringLiteral("Option1_0"))->isChecked());
    QCOMPARE(timeField(w, 2)->text(), QStringLiteral("nicht warten"));
    // The reset inputs read code 0: the list shows o00-0.
    QCOMPARE(input(w, 1)->currentText(), QStringLiteral("o00-0: Eingang"));
    // These values are in the project although the module was neither left nor the window closed
    // after the delete.
    QCOMPARE(m_d->array_LogicActive[4], QStringLiteral("0"));
    QCOMPARE(m_d->array_LogicText[4], QString());
    QCOMPARE(m_d->array_LogicFallDelay[4], QStringLiteral("nicht warten"));
    // The ticked box's change stored the reset module as shown.
    QCOMPARE(m_d->array_LogicTruthTable[4], QStringLiteral("00000000"));
}

void TestLogicFenster::help()
{
    Logic_Fenster w(*m_d);
    w.show();
    click(w, QStringLiteral("Command20"));
    QCOMPARE(m_helpTopic, 9);
    // Help opens beside the page and does not close it.
    QVERIFY(w.isVisible());
}

void TestLogicFenster::mainWindowButtonOpensIt()
{
    int opened = 0;
    // Takes the place of the program's own entry for this window and opens the real one with the
    // project of this test. The counter is captured by reference, which holds because cleanup()
    // empties the registry before another test runs.
    qov::ui::registerWindow(QStringLiteral("Logic_Fenster"), [this, &opened](QWidget *owner) {
        Logic_Fenster window(*m_d, owner);
        ++opened;
        // exec() blocks until the dialog closes, so the close is scheduled beforehand. The timer
        // fires once the dialog's event loop runs, and it is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, &window, [&window] { window.Command1_Click(); });
        window.exec();
    });
    ui::Haupt main(*m_d);
    auto *button = child<QPushButton>(main, QStringLiteral("Command4"));
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Logikmodule"));
    QCOMPARE(button->toolTip(), QStringLiteral("Logikfunktionen definieren"));
    main.show();
    QTest::mouseClick(button, Qt::LeftButton);
    // The counter can be read straight away, because the click does not return until the dialog
    // has closed again.
    QCOMPARE(opened, 1);
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
}

void TestLogicFenster::grabsTheWindow()
{
    m_d->array_SwitchOutputName[42] = QStringLiteral("Licht Bad");
    m_d->array_DimmerOutputName[5] = QStringLiteral("Wohnen Decke");
    // Ticks each third module, 0 to 30, with a description of some length, so the picture shows a
    // list with ticked and unticked entries. The descriptions also let the window close at the
    // end.
    for (int m = 0; m < 32; m += 3) {
        m_d->array_LogicActive[m] = QStringLiteral("1");
        m_d->array_LogicText[m] = QStringLiteral("Logik mit langer Beschreibung %1").arg(m);
    }
    m_d->array_LogicInputCount[0] = QStringLiteral("2");
    m_d->array_LogicInput0[0] = QStringLiteral("42");
    // 1029 is 1024 + 5, the dimmer channel named above.
    m_d->array_LogicInput1[0] = QStringLiteral("1029");
    // Read from column 7 down, the ones stand in columns 7, 4, 2 and 1. Those are the columns
    // where an odd number of the three inputs is 1.
    m_d->array_LogicTruthTable[0] = QStringLiteral("10010110");
    m_d->array_LogicRiseDelay[0] = QStringLiteral("00.00.05");
    m_d->array_LogicRepeat0[0] = QStringLiteral("01.59.59");
    // Row 0 is result «1» of module 0 and gets two kinds of links, so its button shows two
    // letters, "OT". Row 1 is result «0» and gets a dimmer value, shown as "D".
    m_d->array_matrix_Logic_Switch.at(0, 3, 0) = 1;
    m_d->array_matrix_Logic_Timer.at(0, 3, 0) = 1;
    m_d->array_matrix_Logic_Dimmer.at(1, 3, 2) = 40;
    Logic_Fenster w(*m_d);
    w.show();
    // Waits until the window is on the screen, so that the layout is settled before the picture is
    // taken.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_0"))->text(), QStringLiteral("Verwendet: OT"));
    QCOMPARE(child<QPushButton>(w, QStringLiteral("Command2_1"))->text(), QStringLiteral("Verwendet: D"));
    QVERIFY(w.grab().save(QDir(shotFolder()).filePath(QStringLiteral("logic_fenster.png"))));
    click(w, QStringLiteral("Command1"));
    // The linked outputs are not the module's inputs, so there is no circular link to report, and
    // each ticked module has a description.
    QVERIFY(m_prompts->shown().isEmpty());
}

// Supplies main() with a QApplication and runs the class. The class is declared in a source file,
// so its generated moc code has to be included below, or the program would not link.
QTEST_MAIN(TestLogicFenster)
#include "tst_logic_fenster.moc"
