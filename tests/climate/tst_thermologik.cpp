// The thermostat window "Thermostatenmodul": opening in its three modes, the
// list of thermostats with its store before switching, moving and deleting
// sets (with the weather functions that read the sensor), the immediate
// stores, sensor 2 and the seven inputs with their typed-input check, the
// valve and alarm buttons, the parameter and limit tabs, the time entry,
// the help panel and closing.

#include "climate/ui/thermologik.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/validatingcombo.h"
#include "core/ui/windowcommands.h"
#include "support/controls.h"
#include "support/drawing.h"
#include "support/resave.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace qov;
using platform::MsgAnswer;
using qov::climate::ui::Thermologik;
using qov::test::child;

namespace {

// The folder sits under the system's temp path and is the same on each run, so new pictures
// replace the old ones. mkpath succeeds when the folder already exists. Its result is not checked
// here: a folder that could not be made shows up as a failing save() in the test that grabs the
// pictures.
QString shotFolder()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("qovnet-climate"));
    QDir().mkpath(folder);
    return folder;
}

QString text(const QWidget &w, const QString &name) { return child<QLineEdit>(w, name)->text(); }

QSpinBox *spin(const QWidget &w, const QString &name) { return child<QSpinBox>(w, name); }

void click(const QWidget &w, const QString &name) { QTest::mouseClick(child<QWidget>(w, name), Qt::LeftButton); }

// Clicks a row the way a user does, through the viewport, so the window's own click handling runs.
// A QVERIFY that fails here returns from this helper only: the test is marked as failed, but its
// next line still runs.
void clickListEntry(const QWidget &w, int row)
{
    auto *tree = child<QTreeWidget>(w, QStringLiteral("TreeView2"));
    QTreeWidgetItem *item = tree->topLevelItem(row);
    QVERIFY(item);
    // visualItemRect is in viewport coordinates, so a row scrolled out of view would give a point
    // outside the viewport and the click would miss it.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

QStringList listTexts(const QWidget &w)
{
    auto *tree = child<QTreeWidget>(w, QStringLiteral("TreeView2"));
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// Copies the text of set t from each column that thermoColumns lists, in that order, so two
// snapshots can be compared whole. The title stands at index 2, which movingKeepsTheWindowContents
// relies on. The output links in the two Thermo matrices are not part of it; tests that care about
// them check them separately.
QStringList fieldsOf(const ProjectData &pd, int t)
{
    QStringList texts;
    for (const auto *column : pd.thermoColumns())
        texts << (*column)[t];
    return texts;
}

}  // namespace

// Each test fills the arrays of a fresh project, opens the window on it with open(), works the
// controls by their object names and then compares the arrays, the controls and the recorded
// prompts. The window works directly on *m_d, so an array read between two clicks tells whether a
// value is stored already or still waits in a control. Message boxes are answered from m_prompts,
// and the action editor is replaced by a function that init() registers.
class TestThermologik : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnAllSets();
    void captionNamesSetAndAddress();
    void listClickStoresTheShownSetFirst();
    void movingKeepsTheWindowContents();
    void moveArrowsBeepAtTheEnds();
    void deleting_data();
    void deleting();
    void sensorModeBuildsSensorOne();
    void convertedModeTakesTheKeys();
    void immediateStoresMarkTheProject_data();
    void immediateStoresMarkTheProject();
    void sensorTwoOfASetNotInUseIsKept();
    void sensorTwoChosenIsStored();
    void storedInputSelects_data();
    void storedInputSelects();
    void refusedInputKeepsSaveFromRunning();
    void outputButtonsOpenTheEditor();
    void parameterSpinnersWriteTheirBoxes();
    void storedValuesOutsideTheSpinnersShowUnchanged();
    void defaultButtonsWriteAtOnce();
    void lockBoxes_data();
    void lockBoxes();
    void aSetWithoutAddressIsNotEditable_data();
    void aSetWithoutAddressIsNotEditable();
    void browsingKeepsWhatTheWindowCannotShow_data();
    void browsingKeepsWhatTheWindowCannotShow();
    void timeEntry_data();
    void timeEntry();
    void timeEntryClosedBySwitchingSets();
    void helpPanel();
    void panelsDrawTheirCaptionInside_data();
    void panelsDrawTheirCaptionInside();
    void closeBoxStores();
    void longerTitleThanTheFieldHoldsKeptUntilEdited_data();
    void longerTitleThanTheFieldHoldsKeptUntilEdited();
    void openerRefusesAThermostatOutsideTheSets();
    void grabsBothTabsAndTheTimeEntry();

private:
    // Mode 0 opens for the device selected in the input window, 1 with the list of all sets, and 2
    // for a converted room thermostat. The returned window keeps using *m_d, so it has to be gone
    // before m_d is replaced.
    std::unique_ptr<Thermologik> open(int mode, int thermostat);
    // Set t in use with a title, bound to address t + 10.
    void useSet(int t, const QString &title);
    // Set t bound to address t + 10, not in use: editable in the window.
    void addressSet(int t);
    // Combination 2 "EG // Bad // Tür" with a device of address 12 in slot 3,
    // selected in the input window.
    void selectSensorDevice();

    // Made anew by init(). aSetWithoutAddressIsNotEditable also swaps it for the project read back
    // from the file.
    std::unique_ptr<ProjectData> m_d;
    // Records each message the window shows and answers it from a queue. Answers must be queued
    // before the action that asks, and cleanup() fails the test if one is left over.
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    // One entry for each opening of the replaced action editor, as "kind|event row|caption", for
    // example "thermo|10|TH5: Bad - Ausgang 'Ventil'".
    QStringList m_editorCalls;
};

// QtTest calls this before each test function and again before each data row, so no row sees what
// another one stored.
void TestThermologik::init()
{
    m_d = std::make_unique<ProjectData>();
    // The reset supplies the defaults that the tests compare with, such as a hysteresis of 0.6, a
    // first set temperature of 21.0 and the opening time "So 20:00:00 Uhr". A changed default
    // there has to be followed here.
    ResetProjectData(*m_d);
    // Two named outputs for the input lists: o05-3 and a dimmer channel.
    m_d->array_SwitchOutputName[5 * 8 + 3] = QStringLiteral("Wärmepumpe");
    // The output above has index 5 * 8 + 3 = 43: the lists show it as o05-3, and a set stores it
    // as the text "43". The dimmer channel with index 2 is shown as d00-2 and stored as "1026".
    m_d->array_DimmerOutputName[2] = QStringLiteral("Nachtlicht");
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_editorCalls.clear();
    qov::ui::clearRegisteredWindows();
    // Takes the place of the real action editor, which would wait for the user. The function reads
    // m_d when it is called, not when it is registered, so it follows a replaced project.
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [this](QWidget *) {
        // These three fields are how the window tells the editor what to edit, so they are noted
        // before anything else happens. The event row is 2 * t for the valve and 2 * t + 1 for the
        // alarm of set t.
        m_editorCalls << m_d->EventSourceKind + QLatin1Char('|') + QString::number(m_d->CurrentThermoEvent) +
                             QLatin1Char('|') + m_d->ActionEditorCaption;
        // The editor links o05-3 to the row, and the valve also to i012-1.
        m_d->array_matrix_Thermo_Switch.at(m_d->CurrentThermoEvent, 5 * 8 + 3) = 1;
        // Even rows are valves. They get a second link, so the valve button has to show "Mehrere
        // ..." while the alarm button, with one link, names its output.
        if (m_d->CurrentThermoEvent % 2 == 0)
            m_d->array_matrix_Thermo_TASwitch.at(m_d->CurrentThermoEvent, 12 * 2 + 1) = 1;
    });
}

// Also runs after each data row. The windows of a test are local to it and already destroyed at
// this point, so nothing is left that could still ask for a prompt.
void TestThermologik::cleanup()
{
    // Comes before the check because a failing QCOMPARE returns at once, and the registered
    // function, which holds a pointer to this test object, has to go either way.
    qov::ui::clearRegisteredWindows();
    // An answer still queued means that a question the test expected was never asked.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

// Shows the window without a modal loop, so control comes back to the test. A prompt raised while
// opening is answered inside this call and must be queued before it.
std::unique_ptr<Thermologik> TestThermologik::open(int mode, int thermostat)
{
    // Mode and set number are passed through the project, so both have to be in place before the
    // window is constructed.
    m_d->ThermoOpenMode = std::int16_t(mode);
    m_d->CurrentThermostat = std::int16_t(thermostat);
    // Cleared last, after the test has filled the arrays, so a 1 found later was set by the
    // window. Opening a second window in the same test clears it again.
    m_d->ProjectModified = 0;
    auto window = std::make_unique<Thermologik>(*m_d);
    // isVisible() of a child is false as long as its window is not shown, so the visibility checks
    // need this.
    window->show();
    return window;
}

// For t = 5 and "Bad" this gives address "15", use flag "1" and the sensor text "Thermo-Adresse
// i15: EG // Bad". A test that needs another address or flag overwrites it afterwards.
void TestThermologik::useSet(int t, const QString &title)
{
    m_d->array_ThermoAddress[t] = QString::number(t + 10);
    m_d->array_ThermoUsed[t] = QStringLiteral("1");
    m_d->array_ThermoTitle[t] = title;
    m_d->array_ThermoSens1[t] = QStringLiteral("Thermo-Adresse i%1: EG // %2").arg(t + 10).arg(title);
}

// An address is what makes the controls editable, so tests that change values in an otherwise
// default set call this first.
void TestThermologik::addressSet(int t) { m_d->array_ThermoAddress[t] = QString::number(t + 10); }

// The three room texts are joined to "EG // Bad // Tür". Addresses are stored 16 to a combination,
// so slot 3 of combination 2 is at 2 * 16 + 3 = 35. Key texts are stored 8 to a slot and 128 to a
// combination, so its first key is at 2 * 128 + 3 * 8 = 280. The last two lines make it the
// current device, which modes 0 and 2 read.
void TestThermologik::selectSensorDevice()
{
    m_d->array_EGOGText[2] = QStringLiteral("EG");
    m_d->array_ZimmerText[2] = QStringLiteral("Bad");
    m_d->array_Kombination[2] = QStringLiteral("Tür");
    m_d->array_TasterAdresse[2 * 16 + 3] = QStringLiteral("12");
    m_d->array_TasterText[2 * 128 + 3 * 8] = QStringLiteral("Raumfühler");
    m_d->CurrentCombination = 2;
    m_d->CurrentSlot = 3;
}

void TestThermologik::opensOnAllSets()
{
    auto w = open(1, 0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Thermostatenmodul TH000, Adresse i???"));
    QVERIFY(child<QGroupBox>(*w, QStringLiteral("Frame5"))->isVisible());
    QCOMPARE(listTexts(*w), QStringList{QStringLiteral("TH0: ")});
    QCOMPARE(child<QTreeWidget>(*w, QStringLiteral("TreeView2"))->currentItem()->text(0), QStringLiteral("TH0: "));
    auto *usage = child<QLabel>(*w, QStringLiteral("Label20"));
    QCOMPARE(usage->text(), QStringLiteral("Wird aktuell nicht verwendet"));
    // Grey marks a set that is not in use; captionNamesSetAndAddress checks the orange of a used
    // one.
    QCOMPARE(usage->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(!child<QCheckBox>(*w, QStringLiteral("Check1"))->isChecked());
    QVERIFY(child<QCheckBox>(*w, QStringLiteral("Check2"))->isChecked());
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("Text1"))->palette().color(QPalette::Base), QColor(224, 224, 224));
    auto *sensorTwo = child<QComboBox>(*w, QStringLiteral("Combo2"));
    QCOMPARE(sensorTwo->count(), 1);
    QCOMPARE(sensorTwo->currentText(), QStringLiteral("Nicht verwendet ------"));
    // One list for all seven: the 32 weather-function flags of a new
    // project besides the two named here.
    for (int c = 3; c <= 9; ++c) {
        auto *input = child<QComboBox>(*w, QStringLiteral("Combo%1").arg(c));
        // 35 entries: the unused entry, the named output, 32 flags and the dimmer channel. The
        // output is at index 1, which other tests choose by number, and the dimmer channel at the
        // last index, 34.
        QCOMPARE(input->count(), 1 + 1 + 32 + 1);
        QCOMPARE(input->currentText(), QStringLiteral("Nicht verwendet ------"));
    }
    auto *input = child<QComboBox>(*w, QStringLiteral("Combo3"));
    // The combos share one model object, so its entries exist once while each combo keeps its own
    // selection. Changing an entry through one combo would change it for the others too.
    QCOMPARE(input->model(), child<QComboBox>(*w, QStringLiteral("Combo9"))->model());
    QCOMPARE(input->itemText(1), QStringLiteral("o05-3: Wärmepumpe"));
    QCOMPARE(input->itemText(34), QStringLiteral("d00-2: Nachtlicht"));
    QCOMPARE(child<QPushButton>(*w, QStringLiteral("Command3"))->text(), QStringLiteral("---"));
    QCOMPARE(child<QPushButton>(*w, QStringLiteral("Command4"))->text(), QStringLiteral("---"));
    // Frame2 and Frame4 are the pages of the first and second tab, Frame13 is the time entry and
    // Frame6 the help panel. Only the first page may be visible right after opening.
    QVERIFY(child<QGroupBox>(*w, QStringLiteral("Frame2"))->isVisible());
    QVERIFY(!child<QGroupBox>(*w, QStringLiteral("Frame4"))->isVisible());
    QVERIFY(!child<QGroupBox>(*w, QStringLiteral("Frame13"))->isVisible());
    QVERIFY(!child<QGroupBox>(*w, QStringLiteral("Frame6"))->isVisible());
    QCOMPARE(text(*w, QStringLiteral("Text13")), QStringLiteral("So 20:00:00 Uhr"));
    QCOMPARE(text(*w, QStringLiteral("Text17")), QStringLiteral("0"));
    QCOMPARE(text(*w, QStringLiteral("txtBoxSetTemp_0")), QStringLiteral("21.0"));
    // Opening writes nothing.
    QCOMPARE(m_d->ProjectModified, std::int16_t(0));
    QVERIFY(m_prompts->shown().isEmpty());

    child<QTabBar>(*w, QStringLiteral("TabStrip2"))->setCurrentIndex(1);
    QVERIFY(!child<QGroupBox>(*w, QStringLiteral("Frame2"))->isVisible());
    QVERIFY(child<QGroupBox>(*w, QStringLiteral("Frame4"))->isVisible());
}

// The caption pads set and address to three digits: set 5 with address "12" gives "TH005, Adresse
// i012".
void TestThermologik::captionNamesSetAndAddress()
{
    useSet(5, QStringLiteral("Bad"));
    // Replaces the "15" that useSet wrote.
    m_d->array_ThermoAddress[5] = QStringLiteral("12");
    auto w = open(1, 5);
    QCOMPARE(w->windowTitle(), QStringLiteral("Thermostatenmodul TH005, Adresse i012"));
    // The list runs from set 0 up to the used set 5, so it has six entries although sets 0 to 4
    // are not in use.
    QCOMPARE(listTexts(*w).size(), 6);
    QCOMPARE(listTexts(*w).last(), QStringLiteral("TH5: Bad"));
    QCOMPARE(child<QLabel>(*w, QStringLiteral("Label20"))->text(), QStringLiteral("Wird aktuell verwendet"));
    QCOMPARE(child<QLabel>(*w, QStringLiteral("Label20"))->palette().color(QPalette::Window), QColor(255, 128, 0));
    // Opened from the input window, the list and its buttons stay hidden.
    m_d->CurrentCombination = 0;
    // Mode 0 reads the current combination, which is why it is set just before. The first window
    // is still open; both work on the same project.
    auto sensor = open(0, 5);
    QVERIFY(!child<QGroupBox>(*sensor, QStringLiteral("Frame5"))->isVisible());
}

// Clicking another entry stores the set being left and then loads the new one. The test changes
// one control of each kind (spinner, combo, check box) and checks that the values land in set 0
// and do not carry over to set 2.
void TestThermologik::listClickStoresTheShownSetFirst()
{
    for (int t = 0; t < 4; ++t)
        useSet(t, QStringLiteral("Raum %1").arg(t));
    auto w = open(1, 0);
    QCOMPARE(listTexts(*w).size(), 4);
    spin(*w, QStringLiteral("UpDown10"))->stepUp();
    test::chooseEntry(child<QComboBox>(*w, QStringLiteral("Combo4")), 1);
    child<QCheckBox>(*w, QStringLiteral("cbSperr_1"))->setChecked(true);
    // The spinner has changed its box to 0.7, but the set still holds 0.6: nothing is stored
    // before the click on the list.
    QCOMPARE(m_d->array_ThermoHyst[0], QStringLiteral("0.6"));

    clickListEntry(*w, 2);
    QCOMPARE(m_d->array_ThermoHyst[0], QStringLiteral("0.7"));
    // Entry 1 of the input list is o05-3, stored as 5 * 8 + 3 = 43.
    QCOMPARE(m_d->array_ThermoAbsenkNacht[0], QStringLiteral("43"));
    // Box k stands for the bit 2^k, so box 1 alone gives 2.
    QCOMPARE(m_d->array_ThermoSperr[0], QStringLiteral("2"));
    QCOMPARE(m_d->CurrentThermostat, std::int16_t(2));
    QCOMPARE(w->windowTitle(), QStringLiteral("Thermostatenmodul TH002, Adresse i012"));
    QCOMPARE(text(*w, QStringLiteral("Text2")), QStringLiteral("Raum 2"));
    // The boxes must be loaded from set 2. A leftover 0.7, o05-3 or tick here would be written
    // into set 2 by the next store.
    QCOMPARE(text(*w, QStringLiteral("Text10")), QStringLiteral("0.6"));
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo4"))->currentText(), QStringLiteral("Nicht verwendet ------"));
    QVERIFY(!child<QCheckBox>(*w, QStringLiteral("cbSperr_1"))->isChecked());
    QCOMPARE(child<QTreeWidget>(*w, QStringLiteral("TreeView2"))->currentItem()->text(0),
             QStringLiteral("TH2: Raum 2"));
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
    // Set 2 was only shown: nothing of it changed.
    QCOMPARE(m_d->array_ThermoHyst[2], QStringLiteral("0.6"));
}

// Moving swaps a set with its neighbour: the text columns and the two link rows for valve and
// alarm. Edits still waiting in the window stay there and follow the set to its new number.
void TestThermologik::movingKeepsTheWindowContents()
{
    useSet(5, QStringLiteral("Bad"));
    // Appends a digit, counted 0 to 9 and round again, to the text columns, so that a column left
    // out of the swap or mixed up with its neighbour is noticed. The use flag, the address and the
    // two sensor texts are left out and keep their plain form.
    int n = 0;
    for (auto *column : m_d->thermoColumns())
        if (column != &m_d->array_ThermoUsed && column != &m_d->array_ThermoSens2 &&
            column != &m_d->array_ThermoAddress && column != &m_d->array_ThermoSens1)
            (*column)[5] += QStringLiteral("%1").arg(n++ % 10);
    // Row 10 = 2 * 5 is the valve of set 5, and row 11 its alarm. After the move down they have to
    // be at 12 and 13.
    m_d->array_matrix_Thermo_Switch.at(10, 7) = 1;
    m_d->array_matrix_Thermo_TASwitch.at(11, 30) = 1;
    // Both snapshots are taken before the window opens, so they also show that opening changes
    // neither set.
    const QStringList five = fieldsOf(*m_d, 5);
    const QStringList six = fieldsOf(*m_d, 6);
    auto w = open(1, 5);
    QCOMPARE(listTexts(*w).size(), 6);

    click(*w, QStringLiteral("Image11"));
    QCOMPARE(m_d->CurrentThermostat, std::int16_t(6));
    QCOMPARE(fieldsOf(*m_d, 6), five);
    // Set 6 was not in use, yet its contents go to place 5 too: it is an exchange and not a copy.
    QCOMPARE(fieldsOf(*m_d, 5), six);
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(12, 7), std::int16_t(1));
    QCOMPARE(m_d->array_matrix_Thermo_TASwitch.at(13, 30), std::int16_t(1));
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(10, 7), std::int16_t(0));
    // The last used set moved down: one entry more, and it is the chosen one.
    QCOMPARE(listTexts(*w).size(), 7);
    QCOMPARE(child<QTreeWidget>(*w, QStringLiteral("TreeView2"))->currentItem()->text(0),
             QStringLiteral("TH6: ") + five[2]);
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));

    // Nothing is stored by the move: the edit reaches the set at its new
    // place with the next store.
    spin(*w, QStringLiteral("UpDown1_0"))->stepUp();
    // The spinner changed the box only; the arrays still hold what was moved.
    QCOMPARE(fieldsOf(*m_d, 6), five);
    // Moves the set back up. The pending edit must survive this second move unstored, which the
    // next two comparisons show.
    click(*w, QStringLiteral("Image10"));
    QCOMPARE(m_d->CurrentThermostat, std::int16_t(5));
    QCOMPARE(fieldsOf(*m_d, 5), five);
    QCOMPARE(fieldsOf(*m_d, 6), six);
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(10, 7), std::int16_t(1));
    QCOMPARE(m_d->array_matrix_Thermo_TASwitch.at(11, 30), std::int16_t(1));
    click(*w, QStringLiteral("Command12"));
    // The store writes the edit to set 5, where the set is now, and the next line makes sure it
    // did not go to 6, where the edit was made.
    QCOMPARE(m_d->array_ThermoSetTemp0[5], text(*w, QStringLiteral("txtBoxSetTemp_0")));
    QVERIFY(m_d->array_ThermoSetTemp0[6] != text(*w, QStringLiteral("txtBoxSetTemp_0")));
    QCOMPARE(m_prompts->beeps(), 0);
}

// Sets are numbered 0 to 127. A move beyond either end beeps and leaves the number, the contents
// and the modified flag alone.
void TestThermologik::moveArrowsBeepAtTheEnds()
{
    useSet(0, QStringLiteral("Erster"));
    auto w = open(1, 0);
    click(*w, QStringLiteral("Image10"));
    QCOMPARE(m_prompts->beeps(), 1);
    QCOMPARE(m_d->CurrentThermostat, std::int16_t(0));
    QCOMPARE(m_d->array_ThermoTitle[0], QStringLiteral("Erster"));
    QCOMPARE(m_d->ProjectModified, std::int16_t(0));
    useSet(127, QStringLiteral("Letzter"));
    auto last = open(1, 127);
    click(*last, QStringLiteral("Image11"));
    // The count goes on from the first window's beep, so 2 means exactly one more.
    QCOMPARE(m_prompts->beeps(), 2);
    QCOMPARE(m_d->CurrentThermostat, std::int16_t(127));
    QCOMPARE(m_d->array_ThermoTitle[127], QStringLiteral("Letzter"));
}

// The answers are queued in the order the questions come. Their number is also the number of
// questions expected: one for the deletion and a second one only if the set is in use and weather
// functions read its sensor.
void TestThermologik::deleting_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QList<MsgAnswer>>("answers");
    QTest::addColumn<bool>("deleted");
    using A = MsgAnswer;
    QTest::newRow("no") << "Command5" << true << QList<A>{A::No} << false;
    QTest::newRow("cancel") << "Command5" << false << QList<A>{A::Cancel} << false;
    // The weather functions still name the sensor in this row, but as the set is not in use there
    // is no second question, and their entries stay as they are.
    QTest::newRow("not in use: one question") << "Command5" << false << QList<A>{A::Yes} << true;
    // A "no" to the second question gives up the whole deletion, not only the untying.
    QTest::newRow("weather functions declined") << "Command5" << true << QList<A>{A::Yes, A::No} << false;
    QTest::newRow("weather functions untied") << "Command5" << true << QList<A>{A::Yes, A::Yes} << true;
    QTest::newRow("and close, declined") << "Command6" << true << QList<A>{A::No} << false;
    QTest::newRow("and close, untied") << "Command6" << true << QList<A>{A::Yes, A::Yes} << true;
}

// Deletes set 5 while three weather functions name a sensor: two of them that of set 5 and one
// that of set 2, which must never change.
void TestThermologik::deleting()
{
    QFETCH(QString, button);
    QFETCH(bool, used);
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(bool, deleted);
    useSet(2, QStringLiteral("Küche"));
    useSet(5, QStringLiteral("Bad"));
    m_d->array_ThermoUsed[5] = used ? QStringLiteral("1") : QStringLiteral("0");
    m_d->array_matrix_Thermo_Switch.at(10, 3) = 1;
    const QString sensor = m_d->array_ThermoSens1[5];
    m_d->array_WeatherIndoorSensor[7] = sensor;
    m_d->array_WeatherText[7] = QStringLiteral("Hitze");
    // Keeps "Thermo-Adresse i15:" and puts another text behind it. The function still counts as
    // reading set 5, so the match is made on the part up to the colon and survives a changed room
    // name.
    m_d->array_WeatherIndoorSensor[2] = sensor.left(sensor.indexOf(QLatin1Char(':')) + 1) + QStringLiteral(" alt");
    m_d->array_WeatherText[2] = QStringLiteral("Kälte");
    // Names the sensor of set 2, address 12, and shows that only entries with the deleted set's
    // address are untied.
    m_d->array_WeatherIndoorSensor[4] = m_d->array_ThermoSens1[2];
    const QStringList before = fieldsOf(*m_d, 5);
    auto w = open(1, 5);
    for (MsgAnswer answer : answers)
        m_prompts->queueAnswer(answer);
    click(*w, button);

    QCOMPARE(m_prompts->shown().size(), answers.size());
    const platform::MessageRequest &first = m_prompts->shown().first();
    QCOMPARE(first.text, QStringLiteral("Der Thermostat wird gelöscht, möchten Sie das?"));
    QCOMPARE(first.title, QStringLiteral("Löschen bestätigen"));
    QCOMPARE(first.buttons, platform::MsgButtons::YesNoCancel);
    QCOMPARE(first.icon, platform::MsgIcon::Exclamation);
    // Button 3 is Cancel, so pressing Enter by mistake deletes nothing. The second question
    // likewise defaults to its second button.
    QCOMPARE(first.defaultButton, 3);
    if (answers.size() > 1) {
        const platform::MessageRequest &second = m_prompts->shown().at(1);
        QCOMPARE(second.title, QStringLiteral("Löschen"));
        QCOMPARE(second.defaultButton, 2);
        // The quoted name is the sensor text followed by the title in brackets. The functions come
        // in the order of their numbers, 2 before 7, although the test filled 7 first.
        QVERIFY(second.text.startsWith(QStringLiteral("Der Temperatursensor \"") + sensor +
                                       QStringLiteral(" (Bad)\"")));
        QVERIFY(second.text.endsWith(QStringLiteral("\r\n\r\nWetterfunktion 2: Kälte\r\nWetterfunktion 7: Hitze\r\n")));
    }
    // Deleting a set that is not in use clears the set but leaves the weather functions.
    const bool untied = deleted && used;
    QCOMPARE(m_d->array_WeatherIndoorSensor[7], untied ? QStringLiteral("---") : sensor);
    // Compared as a yes or no because entry 2 holds its own text and not that of the sensor.
    QCOMPARE(m_d->array_WeatherIndoorSensor[2] == QLatin1String("---"), untied);
    QCOMPARE(m_d->array_WeatherIndoorSensor[4], m_d->array_ThermoSens1[2]);
    if (deleted) {
        QVERIFY(m_d->array_ThermoAddress[5].isEmpty());
        QVERIFY(m_d->array_ThermoTitle[5].isEmpty());
        QCOMPARE(m_d->array_matrix_Thermo_Switch.at(10, 3), std::int16_t(0));
        QCOMPARE(m_d->ProjectModified, std::int16_t(1));
        // The window stays on number 5, now an empty set, and does not jump to a neighbour.
        QCOMPARE(w->windowTitle(), QStringLiteral("Thermostatenmodul TH005, Adresse i???"));
        QCOMPARE(text(*w, QStringLiteral("Text2")), QString());
        // Set 2 is now the last in use.
        QCOMPARE(listTexts(*w).size(), 3);
    } else {
        QCOMPARE(fieldsOf(*m_d, 5), before);
        QCOMPARE(m_d->array_matrix_Thermo_Switch.at(10, 3), std::int16_t(1));
        QCOMPARE(m_d->ProjectModified, std::int16_t(0));
    }
    // "Löschen und schliessen" closes whatever the answers, without storing.
    QCOMPARE(w->isVisible(), button == QLatin1String("Command5"));
}

// In mode 0 opening already writes the text for sensor 1 into the set, built from the address and
// the device's room texts. The title is only proposed in the box and reaches the set with a store.
void TestThermologik::sensorModeBuildsSensorOne()
{
    selectSensorDevice();
    // The same address as the device of selectSensorDevice, which ties the set to it.
    m_d->array_ThermoAddress[3] = QStringLiteral("12");
    auto w = open(0, 3);
    QCOMPARE(w->windowTitle(), QStringLiteral("Thermostatenmodul TH003, Adresse i012"));
    // The sensor text has the address as it is stored, "i12", while the caption pads it to "i012".
    QCOMPARE(m_d->array_ThermoSens1[3], QStringLiteral("Thermo-Adresse i12: EG // Bad // Tür"));
    QCOMPARE(text(*w, QStringLiteral("Text1")), m_d->array_ThermoSens1[3]);
    // The device names the set until the installer gives a title; it is
    // stored with the next store only.
    QCOMPARE(text(*w, QStringLiteral("Text2")), QStringLiteral("EG // Bad // Tür"));
    QVERIFY(m_d->array_ThermoTitle[3].isEmpty());
    click(*w, QStringLiteral("Command1"));
    QVERIFY(!w->isVisible());
    QCOMPARE(m_d->array_ThermoTitle[3], QStringLiteral("EG // Bad // Tür"));
    // The set is in use after this, although the test never touched the check box.
    QCOMPARE(m_d->array_ThermoUsed[3], QStringLiteral("1"));

    // A title of its own stays.
    m_d->array_ThermoTitle[3] = QStringLiteral("Gästebad");
    // The device name is proposed only for an empty title.
    auto again = open(0, 3);
    QCOMPARE(text(*again, QStringLiteral("Text2")), QStringLiteral("Gästebad"));
}

// In mode 2 opening itself fills the set from the device: the title gets the key text as a fourth
// part, and the feedback codes of the keys become inputs. Unlike in mode 0, this is in the arrays
// before any store.
void TestThermologik::convertedModeTakesTheKeys()
{
    selectSensorDevice();
    m_d->array_ThermoAddress[0] = QStringLiteral("12");
    // Key 1 of the device has the code 43 for o05-3 and becomes the input shown in Combo3. The
    // code of key 2 on the next line does not carry over: its input ends up as "9999", which is
    // stored for no input.
    m_d->array_LedFeedback[2 * 128 + 3 * 8 + 1] = std::int16_t(5 * 8 + 3);
    m_d->array_LedFeedback[2 * 128 + 3 * 8 + 2] = std::int16_t(1857);
    auto w = open(2, 0);
    QCOMPARE(m_d->array_ThermoTitle[0], QStringLiteral("EG // Bad // Tür // Raumfühler"));
    QCOMPARE(m_d->array_ThermoHeizKuehl[0], QStringLiteral("43"));
    QCOMPARE(m_d->array_ThermoAbsenkNacht[0], QStringLiteral("9999"));
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo3"))->currentText(), QStringLiteral("o05-3: Wärmepumpe"));
    QCOMPARE(m_d->array_ThermoSens1[0], QStringLiteral("Thermo-Adresse i12: EG // Bad // Tür"));
    // Closing stores the window once more, and it must write back the same values.
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(m_d->array_ThermoTitle[0], QStringLiteral("EG // Bad // Tür // Raumfühler"));
    QCOMPARE(m_d->array_ThermoHeizKuehl[0], QStringLiteral("43"));
}

// These three controls write to the set as they are used, without the store button.
void TestThermologik::immediateStoresMarkTheProject_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("title") << "Text2" << "title" << "Wohnen";
    QTest::newRow("use flag") << "Check1" << "used" << "1";
    QTest::newRow("Web-App flag") << "Check2" << "webapp" << "0";
}

void TestThermologik::immediateStoresMarkTheProject()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(QString, value);
    addressSet(0);
    auto w = open(1, 0);
    // An edit that has to wait for a store. At the end it shows that writing the one field at once
    // did not write the rest of the window too.
    spin(*w, QStringLiteral("UpDown10"))->stepUp();
    if (control == QLatin1String("Text2")) {
        auto *title = child<QLineEdit>(*w, control);
        title->setFocus();
        // No Return is sent here: the title must be in the set after typing alone, while the list
        // entry changes only when the editing is finished.
        QTest::keyClicks(title, value);
    } else {
        // A click toggles: Check1 starts unticked and gives "1", Check2 starts ticked and gives
        // "0".
        click(*w, control);
    }
    const QString stored = field == QLatin1String("title")  ? m_d->array_ThermoTitle[0]
                           : field == QLatin1String("used") ? m_d->array_ThermoUsed[0]
                                                            : m_d->array_ThermoShowWebApp[0];
    QCOMPARE(stored, value);
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
    if (control == QLatin1String("Text2")) {
        // Done with the title, the list shows it.
        QCOMPARE(listTexts(*w), QStringList{QStringLiteral("TH0: ")});
        QTest::keyClick(child<QLineEdit>(*w, control), Qt::Key_Return);
        QCOMPARE(listTexts(*w), QStringList{QStringLiteral("TH0: Wohnen")});
    }
    // Only that field: the rest waits for a store.
    QCOMPARE(m_d->array_ThermoHyst[0], QStringLiteral("0.6"));
}

// For a set not in use the list for sensor 2 has only its unused entry, so the window cannot show
// a sensor that is stored. A store must leave the stored text alone and not replace it with the
// entry on display.
void TestThermologik::sensorTwoOfASetNotInUseIsKept()
{
    // A device with this address exists, so an unmatched address is not what keeps it off the
    // list.
    m_d->array_TasterAdresse[0] = QStringLiteral("12");
    m_d->array_ThermoAddress[1] = QStringLiteral("20");
    m_d->array_ThermoSens2[1] = QStringLiteral("Thermo-Adresse i12:");
    // A used set 4 makes the list run to row 4, so that rows 1 and 2 can be clicked.
    useSet(4, QStringLiteral("Letzter"));
    auto w = open(1, 1);
    auto *sensorTwo = child<QComboBox>(*w, QStringLiteral("Combo2"));
    QCOMPARE(sensorTwo->count(), 1);
    QCOMPARE(sensorTwo->currentText(), QStringLiteral("Nicht verwendet ------"));
    click(*w, QStringLiteral("Command12"));
    QCOMPARE(m_d->array_ThermoSens2[1], QStringLiteral("Thermo-Adresse i12:"));
    // Ticked in use, the list still lacks the slots until the set is shown
    // again.
    click(*w, QStringLiteral("Check1"));
    QCOMPARE(m_d->array_ThermoUsed[1], QStringLiteral("1"));
    // Leaving the set stores it while the list still lacks the device, and the sensor must survive
    // this as well.
    clickListEntry(*w, 2);
    QCOMPARE(m_d->array_ThermoSens2[1], QStringLiteral("Thermo-Adresse i12:"));
    clickListEntry(*w, 1);
    // Loaded again as a used set, the list has the device and selects it. The room texts of its
    // combination are empty, which leaves only their separators behind the address.
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo2"))->currentText(),
             QStringLiteral("Thermo-Adresse i12:  //  // "));
}

// Two devices have the same address in different spelling, "12" at slot 0 and "012" at 17 = 1 * 16
// + 1. The stored text has to select the one spelled alike.
void TestThermologik::sensorTwoChosenIsStored()
{
    m_d->array_TasterAdresse[0] = QStringLiteral("12");
    m_d->array_TasterAdresse[17] = QStringLiteral("012");
    useSet(1, QStringLiteral("Bad"));
    m_d->array_ThermoSens2[1] = QStringLiteral("Thermo-Adresse i012:");
    auto w = open(1, 1);
    auto *sensorTwo = child<QComboBox>(*w, QStringLiteral("Combo2"));
    // The two devices come first, in slot order, and the unused entry last at index 2.
    QCOMPARE(sensorTwo->count(), 3);
    QCOMPARE(sensorTwo->currentIndex(), 1);
    sensorTwo->setCurrentIndex(0);
    click(*w, QStringLiteral("Command12"));
    // Only the part up to the colon is stored, not the room texts shown in the list.
    QCOMPARE(m_d->array_ThermoSens2[1], QStringLiteral("Thermo-Adresse i12:"));
    sensorTwo->setCurrentIndex(2);
    click(*w, QStringLiteral("Command12"));
    // The unused entry is stored as an empty text here, whereas the seven inputs use "9999".
    QCOMPARE(m_d->array_ThermoSens2[1], QString());
}

// An empty "shown" means that nothing is selected, which differs from the unused entry. In each
// row the stored text stays as it was, because only viewing it must not change it.
void TestThermologik::storedInputSelects_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kept");
    QTest::newRow("no input") << "9999" << "Nicht verwendet ------" << "9999";
    QTest::newRow("named output") << "43" << "o05-3: Wärmepumpe" << "43";
    QTest::newRow("dimmer channel") << "1026" << "d00-2: Nachtlicht" << "1026";
    // 44 is the output after o05-3. It has no name and therefore no entry in the list.
    QTest::newRow("output without a name") << "44" << "" << "44";
    QTest::newRow("not a number") << "abc" << "Nicht verwendet ------" << "abc";
}

// Set 0 is shown first with a valid input, so a selection that is wrongly left standing would show
// up in set 1 and be stored there.
void TestThermologik::storedInputSelects()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    useSet(0, QStringLiteral("A"));
    useSet(1, QStringLiteral("B"));
    m_d->array_ThermoBoost[0] = QStringLiteral("43");
    m_d->array_ThermoBoost[1] = stored;
    auto w = open(1, 0);
    auto *boost = child<QComboBox>(*w, QStringLiteral("Combo7"));
    QCOMPARE(boost->currentText(), QStringLiteral("o05-3: Wärmepumpe"));
    // Switching to a set whose code no entry carries drops the selection of
    // the set shown before.
    clickListEntry(*w, 1);
    QCOMPARE(boost->currentText(), shown);
    // Tells a combo without a selection from one that has an entry with an empty text selected.
    QCOMPARE(boost->currentIndex() < 0, shown.isEmpty());
    click(*w, QStringLiteral("Command12"));
    QCOMPARE(m_d->array_ThermoBoost[1], kept);
    QCOMPARE(m_d->array_ThermoBoost[0], QStringLiteral("43"));
}

// A typed text that matches no entry is refused when the user goes on to another control. The
// store button must then do nothing, and the text stays for correction.
void TestThermologik::refusedInputKeepsSaveFromRunning()
{
    addressSet(0);
    auto w = open(1, 0);
    // Keyboard focus moves only within an active window, and the check of the typed text depends
    // on the focus.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // A waiting edit: the hysteresis in the set stays at 0.6 as long as no store gets through.
    spin(*w, QStringLiteral("UpDown10"))->stepUp();
    auto *input = child<qov::ui::ValidatingCombo>(*w, QStringLiteral("Combo5"));
    input->setFocus();
    QTRY_VERIFY(input->hasFocus());
    input->lineEdit()->selectAll();
    QTest::keyClicks(input, QStringLiteral("o05-3: waermepumpe"));

    // Help takes no part: it opens without a word about the list.
    click(*w, QStringLiteral("Command14_4"));
    QVERIFY(child<QGroupBox>(*w, QStringLiteral("Frame6"))->isVisible());
    QVERIFY(m_prompts->shown().isEmpty());

    // The message comes up during the click below, so its answer has to be ready by then.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    click(*w, QStringLiteral("Command12"));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Bitte Eingabe korrigieren."));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Information"));
    QVERIFY(input->refusing());
    QCOMPARE(input->currentText(), QStringLiteral("o05-3: waermepumpe"));
    // The focus may come back only once events are processed, so this waits and does not compare
    // at once.
    QTRY_VERIFY(input->hasFocus());
    QCOMPARE(m_d->array_ThermoHyst[0], QStringLiteral("0.6"));
    QCOMPARE(m_d->ProjectModified, std::int16_t(0));

    // Corrected by choosing the entry, the store runs.
    test::chooseEntry(input, 1);
    click(*w, QStringLiteral("Command12"));

    // Still the one message from before: a chosen entry passes without a word.
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_d->array_ThermoHyst[0], QStringLiteral("0.7"));
    QCOMPARE(m_d->array_ThermoAbsenkAbwes[0], QStringLiteral("43"));
}

void TestThermologik::outputButtonsOpenTheEditor()
{
    useSet(5, QStringLiteral("Bad"));
    auto w = open(1, 5);
    click(*w, QStringLiteral("Command3"));
    QCOMPARE(m_editorCalls, QStringList{QStringLiteral("thermo|10|TH5: Bad - Ausgang 'Ventil'")});
    QCOMPARE(child<QPushButton>(*w, QStringLiteral("Command3"))->text(), QStringLiteral("Mehrere ..."));
    QVERIFY(child<QPushButton>(*w, QStringLiteral("Command3"))->isEnabled());
    // The links just made belong to row 10, so the alarm button, which reads row 11, must not
    // change.
    QCOMPARE(child<QPushButton>(*w, QStringLiteral("Command4"))->text(), QStringLiteral("---"));
    click(*w, QStringLiteral("Command4"));
    QCOMPARE(m_editorCalls.last(), QStringLiteral("thermo|11|TH5: Bad - Ausgang 'Alarm'"));
    QCOMPARE(child<QPushButton>(*w, QStringLiteral("Command4"))->text(), QStringLiteral("o05-3"));
}

// A spinner changes the text of its box and the set follows only with the store. The spinners
// count in tenths of the value shown.
void TestThermologik::parameterSpinnersWriteTheirBoxes()
{
    addressSet(0);
    auto w = open(1, 0);
    spin(*w, QStringLiteral("UpDown16"))->setValue(7);
    QCOMPARE(text(*w, QStringLiteral("Text16")), QStringLiteral("0.7"));
    // The second box is what remains to 1: 1 - 0.7 = 0.3.
    QCOMPARE(text(*w, QStringLiteral("Text17")), QStringLiteral("0.3"));
    QSpinBox *setTemp = spin(*w, QStringLiteral("UpDown1_0"));
    // One step is 0.5 degrees: 21.0 goes up to 21.5, and the two steps down end at 20.5.
    setTemp->stepUp();
    QCOMPARE(text(*w, QStringLiteral("txtBoxSetTemp_0")), QStringLiteral("21.5"));
    setTemp->stepDown();
    setTemp->stepDown();
    QCOMPARE(text(*w, QStringLiteral("txtBoxSetTemp_0")), QStringLiteral("20.5"));
    QSpinBox *hysteresis = spin(*w, QStringLiteral("UpDown10"));
    // Five steps down from 0.6 would reach 0.1, but the spinner stops at its minimum of 0.4. The
    // thirty steps up that follow stop at 2, which is written without a decimal.
    for (int i = 0; i < 5; ++i)
        hysteresis->stepDown();
    QCOMPARE(text(*w, QStringLiteral("Text10")), QStringLiteral("0.4"));
    for (int i = 0; i < 30; ++i)
        hysteresis->stepUp();
    QCOMPARE(text(*w, QStringLiteral("Text10")), QStringLiteral("2"));
    spin(*w, QStringLiteral("UpDown11"))->stepUp();
    QCOMPARE(text(*w, QStringLiteral("Text11")), QStringLiteral("Stromlos offen"));
    spin(*w, QStringLiteral("UpDown12"))->stepUp();
    QCOMPARE(text(*w, QStringLiteral("Text12")), QStringLiteral("Geschlossen"));
    spin(*w, QStringLiteral("UpDown18"))->stepUp();
    QCOMPARE(text(*w, QStringLiteral("Text18")), QStringLiteral("6.5"));
    spin(*w, QStringLiteral("UpDown19"))->stepDown();
    QCOMPARE(text(*w, QStringLiteral("Text19")), QStringLiteral("44.5"));
    // None of the steps above has reached the set yet; the factor still has its default.
    QCOMPARE(m_d->array_ThermoFactor[0], QStringLiteral("1"));

    click(*w, QStringLiteral("Command12"));
    QCOMPARE(m_d->array_ThermoFactor[0], QStringLiteral("0.7"));
    QCOMPARE(m_d->array_ThermoSetTemp0[0], QStringLiteral("20.5"));
    QCOMPARE(m_d->array_ThermoHyst[0], QStringLiteral("2"));
    QCOMPARE(m_d->array_ThermoTyp[0], QStringLiteral("Stromlos offen"));
    QCOMPARE(m_d->array_ThermoFailState[0], QStringLiteral("Geschlossen"));
    QCOMPARE(m_d->array_ThermoAlarmUnten[0], QStringLiteral("6.5"));
    QCOMPARE(m_d->array_ThermoAlarmOben[0], QStringLiteral("44.5"));
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
}

// A stored value that a spinner cannot take is shown as it is, while the spinner behind it stands
// at a value of its own. Only the hysteresis is corrected, and with a message.
void TestThermologik::storedValuesOutsideTheSpinnersShowUnchanged()
{
    addressSet(0);
    m_d->array_ThermoHyst[0] = QStringLiteral("0.3");
    m_d->array_ThermoSetTemp0[0] = QStringLiteral("75");
    m_d->array_ThermoSetTemp1[0] = QStringLiteral("warm");
    m_d->array_ThermoFactor[0] = QStringLiteral("x");
    m_d->array_ThermoAlarmUnten[0] = QStringLiteral("1.0");
    m_d->array_ThermoSperr[0] = QStringLiteral("viel");
    // Queued before open() because the window asks while it is opening.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    auto w = open(1, 0);
    // The one value changed to show it is told.
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text,
             QStringLiteral("Die Hysterese von TH0 war 0.3 und ist damit kleiner als 0.4 Grad; "
                            "sie wurde auf 0.4 gesetzt."));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Hinweis"));
    // The raised value is in the set at once, with no store in between, and matches what the
    // message says.
    QCOMPARE(m_d->array_ThermoHyst[0], QStringLiteral("0.4"));
    QCOMPARE(text(*w, QStringLiteral("Text10")), QStringLiteral("0.4"));
    QCOMPARE(spin(*w, QStringLiteral("UpDown10"))->value(), 4);
    QCOMPARE(text(*w, QStringLiteral("txtBoxSetTemp_0")), QStringLiteral("75"));
    // The spinner holds tenths and ends at 60.0 degrees, so 75 puts it at 600 while the box still
    // reads "75".
    QCOMPARE(spin(*w, QStringLiteral("UpDown1_0"))->value(), 600);
    QCOMPARE(text(*w, QStringLiteral("txtBoxSetTemp_1")), QStringLiteral("warm"));
    QCOMPARE(text(*w, QStringLiteral("Text16")), QStringLiteral("x"));
    // No remainder to 1 can be computed from "x", so this box stays empty.
    QCOMPARE(text(*w, QStringLiteral("Text17")), QString());
    QCOMPARE(text(*w, QStringLiteral("Text18")), QStringLiteral("1.0"));
    // The lowest position is 3.0, above the stored 1.0.
    QCOMPARE(spin(*w, QStringLiteral("UpDown18"))->value(), 30);
    // A box keeps its text until its own spinner moves.
    spin(*w, QStringLiteral("UpDown1_1"))->stepUp();
    // "warm" is no number, so the step starts from where the spinner stood, 24.0, and the result
    // replaces the text.
    QCOMPARE(text(*w, QStringLiteral("txtBoxSetTemp_1")), QStringLiteral("24.5"));
    spin(*w, QStringLiteral("UpDown1_0"))->stepDown();
    // One step down from the spinner's 60.0 and not from the 75 that was shown.
    QCOMPARE(text(*w, QStringLiteral("txtBoxSetTemp_0")), QStringLiteral("59.5"));
    click(*w, QStringLiteral("Command12"));
    // Boxes whose spinner was not moved are stored with the text they had.
    QCOMPARE(m_d->array_ThermoFactor[0], QStringLiteral("x"));
    QCOMPARE(m_d->array_ThermoSperr[0], QStringLiteral("viel"));
    QCOMPARE(m_prompts->shown().size(), 1);
}

// Each default button resets the values of its own tab and writes them to the set without the
// store button. The title belongs to neither tab and stays.
void TestThermologik::defaultButtonsWriteAtOnce()
{
    addressSet(0);
    m_d->array_ThermoHyst[0] = QStringLiteral("1.5");
    m_d->array_ThermoPeriodicOpen[0] = QStringLiteral("-- 00:00:00 Uhr");
    m_d->array_ThermoSetTemp0[0] = QStringLiteral("25");
    m_d->array_ThermoSperr[0] = QStringLiteral("3");
    m_d->array_ThermoTitle[0] = QStringLiteral("bleibt");
    auto w = open(1, 0);
    click(*w, QStringLiteral("Command2"));
    QCOMPARE(m_d->array_ThermoHyst[0], QStringLiteral("0.6"));
    QCOMPARE(m_d->array_ThermoPeriodicOpen[0], QStringLiteral("So 20:00:00 Uhr"));
    QCOMPARE(text(*w, QStringLiteral("Text10")), QStringLiteral("0.6"));
    // A value of the other tab: the first button must leave it alone.
    QCOMPARE(m_d->array_ThermoSetTemp0[0], QStringLiteral("25"));
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
    // Command16 is on the second tab, so that page is brought up before the click.
    child<QTabBar>(*w, QStringLiteral("TabStrip2"))->setCurrentIndex(1);
    click(*w, QStringLiteral("Command16"));
    QCOMPARE(m_d->array_ThermoSetTemp0[0], QStringLiteral("21.0"));
    QCOMPARE(m_d->array_ThermoSperr[0], QStringLiteral("0"));
    QCOMPARE(text(*w, QStringLiteral("txtBoxSetTemp_0")), QStringLiteral("21.0"));
    QVERIFY(!child<QCheckBox>(*w, QStringLiteral("cbSperr_0"))->isChecked());
    QCOMPARE(m_d->array_ThermoTitle[0], QStringLiteral("bleibt"));
}

// The mask has one bit per box, box k standing for 2^k. 5 = 1 + 4 ticks boxes 0 and 2, and 63
// ticks all six. 64 is bit 6, which has no box: nothing is ticked, and a store still has to keep
// it.
void TestThermologik::lockBoxes_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<QString>("stored");
    QTest::newRow("5") << "5" << QList<bool>{true, false, true, false, false, false} << "5";
    QTest::newRow("63") << "63" << QList<bool>{true, true, true, true, true, true} << "63";
    QTest::newRow("64") << "64" << QList<bool>{false, false, false, false, false, false} << "64";
}

void TestThermologik::lockBoxes()
{
    QFETCH(QString, mask);
    QFETCH(QList<bool>, ticked);
    QFETCH(QString, stored);
    addressSet(0);
    m_d->array_ThermoSperr[0] = mask;
    auto w = open(1, 0);
    for (int k = 0; k < 6; ++k)
        QCOMPARE(child<QCheckBox>(*w, QStringLiteral("cbSperr_%1").arg(k))->isChecked(), ticked[k]);
    QCOMPARE(m_d->array_ThermoSperr[0], mask);
    click(*w, QStringLiteral("Command12"));
    QCOMPARE(m_d->array_ThermoSperr[0], stored);
}

// Title and use flag are what is expected at the end, not what the set starts with. Both rows
// begin with a default set, and the same clicks and keys leave the first unchanged and turn the
// second into "Bad", in use.
void TestThermologik::aSetWithoutAddressIsNotEditable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("used");
    QTest::newRow("free set") << "" << "" << "0";
    QTest::newRow("set with an address") << "12" << "Bad" << "1";
}

// The project file keeps a set without an address as its empty address
// alone: the window must not take edits that the next save drops.
void TestThermologik::aSetWithoutAddressIsNotEditable()
{
    QFETCH(QString, address);
    QFETCH(QString, title);
    QFETCH(QString, used);
    const QString note = QStringLiteral(
        "Dieser Thermostat hat keine Adresse. Ohne Adresse wird er nicht gespeichert, darum kann er hier nicht "
        "bearbeitet werden.\n\nEine Adresse gibt ihm im Fenster «Eingänge» ein Taster mit Temperatursensor "
        "(«Temperatursensor verwenden») oder ein Raumthermostat («Konvertieren nach virtuellem Thermostaten»).");
    const bool free = address.isEmpty();
    m_d->array_ThermoAddress[0] = address;
    {
        auto w = open(1, 0);
        // Uses findChild and checks for null, because the note need not exist for a set that has
        // an address.
        auto *shownNote = w->findChild<QLabel *>(QStringLiteral("LabelOhneAdresse"));
        QCOMPARE(shownNote && shownNote->isVisible(), free);
        if (free) {
            QCOMPARE(shownNote->text(), note);
            // The note is read whole: its box holds every line, and the
            // window lies on a laptop's 1366 x 768 screen.
            QVERIFY2(shownNote->heightForWidth(shownNote->width()) <= shownNote->height(),
                     qPrintable(QString::number(shownNote->heightForWidth(shownNote->width()))));
            QVERIFY(w->rect().contains(shownNote->geometry()));
            QVERIFY(w->frameGeometry().width() <= 1366 && w->frameGeometry().height() <= 768);
        }
        // Compares with free, so the same list checks that the controls are off in one row and on
        // in the other. isEnabled() is also false when a surrounding box is disabled.
        for (const char *name : {"Check1", "Text2", "Check2", "Combo2", "Combo3", "Combo9", "Command3", "Command4",
                                 "UpDown10", "UpDown13_0", "Command2", "cbSperr_0", "UpDown1_0", "Command16",
                                 "Command12", "Command1"})
            QVERIFY2(child<QWidget>(*w, QString::fromLatin1(name))->isEnabled() != free, name);
        // Still at hand: the list, the tabs, help, closing.
        for (const char *name : {"TreeView2", "TabStrip2", "Command14_0", "Command14_16", "Command13"})
            QVERIFY2(child<QWidget>(*w, QString::fromLatin1(name))->isEnabled(), name);

        // Disabled widgets ignore mouse and keys, so for the free set these steps have no effect.
        // For the other one they tick the use flag, type the title and store.
        click(*w, QStringLiteral("Check1"));
        QTest::keyClicks(child<QLineEdit>(*w, QStringLiteral("Text2")), QStringLiteral("Bad"));
        click(*w, QStringLiteral("Command12"));
        click(*w, QStringLiteral("Command13"));
        QVERIFY(!w->isVisible());
    }
    QCOMPARE(m_d->array_ThermoTitle[0], title);
    QCOMPARE(m_d->array_ThermoUsed[0], used);

    QTemporaryDir dir;
    m_d->ShowLoadProgress = 0;
    // Takes the project through a file and back, so the window's rule is checked against what the
    // file really keeps.
    test::Resaved saved = test::saveOpenAndSaveAgain(*m_d, dir.filePath(QStringLiteral("thermo.qovnet")));
    QVERIFY(saved.ok);
    m_d = std::move(saved.reopened);
    QCOMPARE(m_d->array_ThermoTitle[0], title);
    QCOMPARE(m_d->array_ThermoUsed[0], used);
    auto again = open(1, 0);
    QCOMPARE(child<QLineEdit>(*again, QStringLiteral("Text2"))->text(), title);
    QCOMPARE(child<QCheckBox>(*again, QStringLiteral("Check1"))->isChecked(), !free);
    auto *noteAgain = again->findChild<QLabel *>(QStringLiteral("LabelOhneAdresse"));
    QCOMPARE(noteAgain && noteAgain->isVisible(), free);
}

// "written" is what the one field holds after the store, and "told" is the message expected, empty
// for none.
void TestThermologik::browsingKeepsWhatTheWindowCannotShow_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    // The lock box the installer clicks (-1: none), what the store writes
    // and what the window tells of it.
    QTest::addColumn<int>("lockBox");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("told");
    QTest::newRow("lock mask 99") << "lock" << "99" << -1 << "99" << "";
    QTest::newRow("lock mask 64") << "lock" << "64" << -1 << "64" << "";
    QTest::newRow("lock mask not a number") << "lock" << "viel" << -1 << "viel" << "";
    QTest::newRow("sensor 2 of no slot") << "sensor2" << "Thermo-Adresse i99:" << -1 << "Thermo-Adresse i99:" << "";
    QTest::newRow("input not a number") << "input" << "abc" << -1 << "abc" << "";
    // The box changes its own bit; the bits the boxes cannot show stay.
    QTest::newRow("lock mask 99, a box ticked") << "lock" << "99" << 2 << "103" << "";
    // 64 + 32 = 96: box 5 adds its bit, and bit 6 stays though no box shows it. In the row above,
    // 99 = 64 + 32 + 2 + 1 gains 4 from box 2 and becomes 103.
    QTest::newRow("lock mask 64, a box ticked") << "lock" << "64" << 5 << "96" << "";
    QTest::newRow("lock mask 5, a box unticked") << "lock" << "5" << 0 << "4" << "";
    // A text that is no number has no bits to keep, so the mask starts from zero and box 1 makes
    // it 2. As this loses the old text, the user is told.
    QTest::newRow("lock mask not a number, a box ticked")
        << "lock" << "viel" << 1 << "2"
        << "Die Sperren von TH1 waren \"viel\", keine lesbare Sperrmaske; sie wurden auf 2 gesetzt.";
}

// Looking at sets writes nothing into them that the installer did not
// change, even where the window cannot show the stored value; a change the
// window must make to take an edit is told.
void TestThermologik::browsingKeepsWhatTheWindowCannotShow()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(int, lockBox);
    QFETCH(QString, written);
    QFETCH(QString, told);
    // Gives the list for sensor 2 a real device, so the unmatched i99 is tested against a list
    // that has something else to offer.
    m_d->array_TasterAdresse[0] = QStringLiteral("12");
    for (int t = 0; t < 3; ++t)
        useSet(t, QStringLiteral("Raum %1").arg(t));
    // A reference to the array element itself, so later comparisons read what the window wrote.
    QString &value = field == QLatin1String("lock")      ? m_d->array_ThermoSperr[1]
                     : field == QLatin1String("sensor2") ? m_d->array_ThermoSens2[1]
                                                         : m_d->array_ThermoFenster[1];
    // Puts the expected value in for a moment to take a snapshot of the whole set, then puts the
    // stored one back. The last comparison with it covers each column, not only the one tested.
    value = written;
    const QStringList after = fieldsOf(*m_d, 1);
    value = stored;
    if (!told.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);
    auto w = open(1, 1);
    auto *tabs = child<QTabBar>(*w, QStringLiteral("TabStrip2"));
    // Goes through each way of looking around before the first check: the tabs there and back,
    // then leaving the set and returning, which stores it.
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    clickListEntry(*w, 2);
    clickListEntry(*w, 1);
    QCOMPARE(value, stored);
    if (lockBox >= 0) {
        tabs->setCurrentIndex(1);
        click(*w, QStringLiteral("cbSperr_%1").arg(lockBox));
    }
    click(*w, QStringLiteral("Command12"));
    QCOMPARE(value, written);
    // Closes with the second tab in front, so that the closing store is checked from there too.
    tabs->setCurrentIndex(1);
    click(*w, QStringLiteral("Command13"));
    QVERIFY(!w->isVisible());
    QCOMPARE(fieldsOf(*m_d, 1), after);
    if (told.isEmpty()) {
        QVERIFY(m_prompts->shown().isEmpty());
    } else {
        QCOMPARE(m_prompts->shown().size(), 1);
        QCOMPARE(m_prompts->shown().first().text, told);
    }
}

// Kind 0 is the weekly opening time, 1 the absence timeout and 2 the heat-up timeout. The boxes
// show plain numbers, "5" for "05", and the text written back has two digits again for hours,
// minutes and seconds.
void TestThermologik::timeEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("written");
    QTest::newRow("timer unchanged") << 0 << "So 20:00:00 Uhr" << QStringList{"So", "20", "0", "0"} << "Command9"
                                     << "So 20:00:00 Uhr";
    QTest::newRow("timer off") << 0 << "So 20:00:00 Uhr" << QStringList{"So", "20", "0", "0"} << "Command7"
                               << "-- 00:00:00 Uhr";
    // "2x" cannot be read as an hour and counts as 0, while the weekday is still taken. Confirming
    // it then writes a readable text.
    QTest::newRow("unreadable timer") << 0 << "Mo 2x:00:00 Uhr" << QStringList{"Mo", "0", "0", "0"} << "Command9"
                                      << "Mo 00:00:00 Uhr";
    QTest::newRow("cancelled") << 0 << "Mi 05:06:07 Uhr" << QStringList{"Mi", "5", "6", "7"} << "Command8"
                               << "Mi 05:06:07 Uhr";
    QTest::newRow("absence timeout") << 1 << "1 Tag, 02 Std, 03 Min, 04 Sek" << QStringList{"1", "2", "3", "4"}
                                     << "Command9" << "1 Tag, 02 Std, 03 Min, 04 Sek";
    QTest::newRow("absence timeout off") << 1 << "1 Tag, 02 Std, 03 Min, 04 Sek" << QStringList{"1", "2", "3", "4"}
                                         << "Command7" << "0 Tag, 00 Std, 00 Min, 00 Sek";
    QTest::newRow("heat-up timeout") << 2 << "1 Tag, 00 Std, 00 Min, 00 Sek" << QStringList{"1", "0", "0", "0"}
                                     << "Command9" << "1 Tag, 00 Std, 00 Min, 00 Sek";
}

// Opens the time entry for one of the three fields, ends it with the row's button and checks the
// box and the set separately, since the entry changes only the box.
void TestThermologik::timeEntry()
{
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QStringList, boxes);
    QFETCH(QString, button);
    QFETCH(QString, written);
    addressSet(0);
    // The fields are Text13, Text14 and Text15 in the order of the kinds.
    const QString field = QStringLiteral("Text%1").arg(13 + kind);
    auto &column = kind == 0   ? m_d->array_ThermoPeriodicOpen
                   : kind == 1 ? m_d->array_ThermoAbwesTimeout
                               : m_d->array_ThermoAufheizTimeout;
    column[0] = stored;
    auto w = open(1, 0);
    click(*w, QStringLiteral("UpDown13_%1").arg(kind));
    QVERIFY(w->timeEntryOpen());
    const QStringList names = {QStringLiteral("Tag"), QStringLiteral("Std"), QStringLiteral("Min"),
                               QStringLiteral("Sek")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(text(*w, QStringLiteral("TextBox_") + names[i]), boxes[i]);
    // The day box holds a weekday for kind 0 and a count of days for the others, so its range
    // changes with each opening.
    QCOMPARE(spin(*w, QStringLiteral("UpDown_Tag"))->maximum(), kind == 0 ? 7 : 6);
    // These stay disabled while the entry is open. The store button and the list remain usable, so
    // both must cope with an entry that is not finished.
    for (const char *name : {"Command1", "Command2", "Command3", "Command4", "Command6", "UpDown13_0", "UpDown13_1",
                             "UpDown13_2"})
        QVERIFY2(!child<QWidget>(*w, QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(child<QWidget>(*w, QStringLiteral("Command12"))->isEnabled());
    QVERIFY(child<QWidget>(*w, QStringLiteral("TreeView2"))->isEnabled());
    // A store meanwhile writes the text the field had before.
    click(*w, QStringLiteral("Command12"));
    QCOMPARE(column[0], stored);

    click(*w, button);
    // "Off" only fills the boxes, "--" for the weekday or 0 for the days, and keeps the entry
    // open. Command9 has to confirm it before the field changes.
    if (button == QLatin1String("Command7")) {
        QVERIFY(w->timeEntryOpen());
        QCOMPARE(text(*w, QStringLiteral("TextBox_Tag")), kind == 0 ? QStringLiteral("--") : QStringLiteral("0"));
        click(*w, QStringLiteral("Command9"));
    }
    QVERIFY(!w->timeEntryOpen());
    QCOMPARE(text(*w, field), written);
    for (const char *name : {"Command1", "Command2", "Command3", "Command4", "Command6", "UpDown13_0"})
        QVERIFY2(child<QWidget>(*w, QString::fromLatin1(name))->isEnabled(), name);
    // The set gets the text with the next store.
    QCOMPARE(column[0], stored);
    click(*w, QStringLiteral("Command12"));
    QCOMPARE(column[0], written);
}

// Switching to another set or moving it while the time entry is open closes the entry and drops
// what was set in it.
void TestThermologik::timeEntryClosedBySwitchingSets()
{
    useSet(0, QStringLiteral("A"));
    useSet(1, QStringLiteral("B"));
    m_d->array_ThermoPeriodicOpen[1] = QStringLiteral("Mo 06:00:00 Uhr");
    auto w = open(1, 0);
    click(*w, QStringLiteral("UpDown13_0"));
    // An hour that is never confirmed. It must end up neither in set 0 nor in the field that now
    // shows set 1.
    spin(*w, QStringLiteral("UpDown_Std"))->setValue(3);
    clickListEntry(*w, 1);
    QVERIFY(!w->timeEntryOpen());
    QCOMPARE(m_d->array_ThermoPeriodicOpen[0], QStringLiteral("So 20:00:00 Uhr"));
    QCOMPARE(text(*w, QStringLiteral("Text13")), QStringLiteral("Mo 06:00:00 Uhr"));
    // The controls locked by the entry have to be released on this way out as well.
    QVERIFY(child<QWidget>(*w, QStringLiteral("Command1"))->isEnabled());
    // The same for a move.
    click(*w, QStringLiteral("UpDown13_1"));
    click(*w, QStringLiteral("Image10"));
    QVERIFY(!w->timeEntryOpen());
    QCOMPARE(text(*w, QStringLiteral("Text14")), QStringLiteral("0 Tag, 00 Std, 00 Min, 00 Sek"));
}

// The buttons of both tabs share one panel, which takes its title and text from the button's
// number. The set has no address here, so help works without one.
void TestThermologik::helpPanel()
{
    auto w = open(1, 0);
    auto *panel = child<QGroupBox>(*w, QStringLiteral("Frame6"));
    auto *label = child<QLabel>(*w, QStringLiteral("Label22"));
    click(*w, QStringLiteral("Command14_10"));
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->title(), QStringLiteral("Ventiltyp"));
    QCOMPARE(label->text(), QStringLiteral("Es gibt zwei Arten von Ventilantrieben: NC = stromlos geschlossen, NO = "
                                           "stromlos offen."));
    child<QTabBar>(*w, QStringLiteral("TabStrip2"))->setCurrentIndex(1);
    click(*w, QStringLiteral("Command14_16"));
    QCOMPARE(panel->title(), QStringLiteral("Sperren"));
    click(*w, QStringLiteral("Command15"));
    QVERIFY(!panel->isVisible());
    // Called directly with a number past the last text: the panel still opens, with an empty
    // label.
    w->Command14_Click(17);
    QVERIFY(panel->isVisible());
    QCOMPARE(label->text(), QString());
}

// Two help texts and the time entry, since the help panel and the entry are separate boxes.
void TestThermologik::panelsDrawTheirCaptionInside_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::newRow("help of sensor 2") << QStringLiteral("Command14_1") << QStringLiteral("Frame6");
    QTest::newRow("help of the valve type") << QStringLiteral("Command14_10") << QStringLiteral("Frame6");
    QTest::newRow("time entry") << QStringLiteral("UpDown13_1") << QStringLiteral("Frame13");
}

// The panels that float over the window's controls draw their caption
// within their own frame, where they paint their background, so no control
// behind shows through it and no control of theirs covers it.
void TestThermologik::panelsDrawTheirCaptionInside()
{
    QFETCH(QString, button);
    QFETCH(QString, panel);
    // The button for the time entry is disabled in a set without an address.
    addressSet(0);
    auto w = open(1, 0);
    click(*w, button);
    auto *box = child<QGroupBox>(*w, panel);
    QVERIFY(box->isVisible());
    QVERIFY(!box->title().isEmpty());
    // An empty text means the caption is drawn as it should be; otherwise it says what is wrong
    // and becomes the failure message.
    const QString fault = test::captionFault(*box);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Closing the window by its frame or with Escape stores the waiting edits, just as the buttons do.
void TestThermologik::closeBoxStores()
{
    addressSet(0);
    auto w = open(1, 0);
    spin(*w, QStringLiteral("UpDown19"))->stepUp();
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(m_d->array_ThermoAlarmOben[0], QStringLiteral("45.5"));
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
    // Escape does the same.
    auto again = open(1, 0);
    spin(*again, QStringLiteral("UpDown19"))->stepUp();
    QTest::keyClick(again.get(), Qt::Key_Escape);
    QVERIFY(!again->isVisible());
    // The second window starts from the stored 45.5, so one more step of 0.5 gives 46, written
    // without a decimal.
    QCOMPARE(m_d->array_ThermoAlarmOben[0], QStringLiteral("46"));
}

// 32767 is the default limit of a QLineEdit. The row with exactly this length checks the border,
// where nothing is cut off.
void TestThermologik::longerTitleThanTheFieldHoldsKeptUntilEdited_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typed");  // empty: only browsed
    QTest::newRow("browsed") << 40000 << QString();
    QTest::newRow("as long as the field") << 32767 << QString();
    QTest::newRow("edited") << 40000 << "Bad";
}

// A line edit shows at most 32767 characters; the stored title is the
// installer's until the installer edits it.
void TestThermologik::longerTitleThanTheFieldHoldsKeptUntilEdited()
{
    QFETCH(int, length);
    QFETCH(QString, typed);
    for (int t = 0; t < 2; ++t)
        useSet(t, QStringLiteral("Raum %1").arg(t));
    const QString stored = QStringLiteral("Raum") + QString(length - 4, QLatin1Char('r'));
    m_d->array_ThermoTitle[0] = stored;
    auto w = open(1, 0);
    auto *field = child<QLineEdit>(*w, QStringLiteral("Text2"));
    if (!typed.isEmpty()) {
        field->selectAll();
        QTest::keyClicks(field, typed);
    }
    // Leaving set 0 stores it and coming back loads it again: the first chance for a shortened
    // title to get into the set.
    clickListEntry(*w, 1);
    clickListEntry(*w, 0);
    // The narrow list shows the title's start, not a field's full length
    // for every set.
    const QString entry = child<QTreeWidget>(*w, QStringLiteral("TreeView2"))->topLevelItem(0)->text(0);
    QVERIFY2(entry.startsWith(QStringLiteral("TH0: ") + (typed.isEmpty() ? stored.left(100) : typed)),
             qPrintable(entry.left(120)));
    QVERIFY(entry.size() < 300);
    // The field holds the whole title, as far as a field holds one, once
    // the installer is at it.
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->text() == (typed.isEmpty() ? stored.left(32767) : typed));
    w->close();
    // The field had the focus with a shortened text, but nothing was typed, so closing must keep
    // all 40000 characters.
    QVERIFY(m_d->array_ThermoTitle[0] == (typed.isEmpty() ? stored : typed));
    QCOMPARE(m_d->array_ThermoTitle[1], QStringLiteral("Raum 1"));
}

// Tries the numbers right below and right above the valid range 0 to 127. The opener must return
// without a window and leave the current number as it was.
void TestThermologik::openerRefusesAThermostatOutsideTheSets()
{
    for (int t : {-1, 128}) {
        m_d->CurrentThermostat = std::int16_t(t);
        m_d->ThermoOpenMode = 1;
        // Returns at once: a window would wait here for the installer.
        climate::ui::showThermologik(nullptr, *m_d);
        QCOMPARE(m_d->CurrentThermostat, std::int16_t(t));
    }
}

// Checks only that the pictures can be saved; what is on them is for a person to look at.
void TestThermologik::grabsBothTabsAndTheTimeEntry()
{
    for (int t = 0; t < 3; ++t)
        useSet(t, QStringLiteral("Raumregler %1").arg(t));
    // Ticks boxes 0 and 2 for the picture of the second tab. The link on the next line is in row 2
    // = 2 * 1, the valve of set 1, and column 43, so its button names o05-3.
    m_d->array_ThermoSperr[1] = QStringLiteral("5");
    m_d->array_matrix_Thermo_Switch.at(2, 43) = 1;
    auto w = open(1, 1);
    // Waits until the window is really on the screen, so that the first picture is not taken
    // before the layout is done.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->grab().save(shotFolder() + QStringLiteral("/thermologik-diverses.png")));
    click(*w, QStringLiteral("UpDown13_0"));
    QVERIFY(w->grab().save(shotFolder() + QStringLiteral("/thermologik-zeiteingabe.png")));
    // Cancels the time entry so that it does not lie over the next picture.
    click(*w, QStringLiteral("Command8"));
    child<QTabBar>(*w, QStringLiteral("TabStrip2"))->setCurrentIndex(1);
    QVERIFY(w->grab().save(shotFolder() + QStringLiteral("/thermologik-limiten.png")));
    click(*w, QStringLiteral("Command14_5"));
    QVERIFY(w->grab().save(shotFolder() + QStringLiteral("/thermologik-hilfe.png")));
    m_d->CurrentCombination = 0;
    auto sensor = open(0, 1);
    QVERIFY(sensor->grab().save(shotFolder() + QStringLiteral("/thermologik-sensor.png")));
}

// Supplies main() with an application object and runs the private slots. The class is declared in
// this source file, so the moc output has to be included below it; without that the meta-object
// code for Q_OBJECT is missing.
QTEST_MAIN(TestThermologik)
#include "tst_thermologik.moc"
