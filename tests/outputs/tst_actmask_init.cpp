// The output setup window: loading and its preselection, page switch, tab
// marker bars, the module lists with their marks, filter, sort and MSA
// lock, the switch page's rows and the technology list.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/markerfield.h"
#include "core/ui/windowcommands.h"
#include "master/masterclient.h"
#include "outputs/ui/actmask_init.h"
#include "outputs/ui/markierung.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

using namespace qov;
using qov::test::child;
using qov::outputs::ui::Actmask_init;
using platform::MsgAnswer;

namespace {

// ListView1 is the one widget for all three pages. It is refilled on a page switch, so what its
// rows stand for depends on the current tab: switch modules, decentral actuators or dimmers.
QTreeWidget *moduleList(const QWidget &w) { return child<QTreeWidget>(w, QStringLiteral("ListView1")); }
// ListView2 holds the bus-coupler actuators and is visible on the decentral page alone. Its rows
// run downwards, from address 127 in row 0 to address 64 in row 63.
QTreeWidget *busList(const QWidget &w) { return child<QTreeWidget>(w, QStringLiteral("ListView2")); }

// Reads column 0 from top to bottom, so a comparison checks the order of the rows as well as which
// rows are there.
QStringList rowTexts(const QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0);
    return texts;
}

// Finds a row by its exact, zero-padded address text ("07", or "017" on the decentral page). The
// result is null when the filter or page leaves that row out. The callers use it unchecked, so ask
// only for rows that must be listed.
QTreeWidgetItem *rowOf(const QWidget &w, const QString &text)
{
    const QList<QTreeWidgetItem *> found = moduleList(w)->findItems(text, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// The bars are numbered from 1 while the tab indexes start at 0: TabMark1 belongs to the switch
// tab at index 0, TabMark2 to the decentral tab and TabMark3 to the dimmer tab.
QColor barColour(const QWidget &w, int tab)
{
    return child<QLabel>(w, QStringLiteral("TabMark%1").arg(tab))->palette().color(QPalette::Window);
}

// Colour of a tab bar whose page holds at least one restart state or level.
const QColor kLightRed(255, 192, 192);

// Chooses an entry of a list the way the installer does.
void choose(QComboBox *list, int index)
{
    // Setting the index in code does not emit activated(), which Qt reserves for a choice made by
    // the user. The signal is therefore emitted by hand afterwards, when the list already shows
    // the new entry.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}  // namespace

// QtTest calls the private slots by name: init() and cleanup() run around each test and again
// around each data row, and a slot ending in _data supplies the rows for the slot of the same
// name. No test can therefore build on the project data another one left behind.
class TestActmaskInit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheSwitchPage();
    void reopeningStartsAfresh();
    void refusesToOpen_data();
    void refusesToOpen();
    void preselectedPushButtonActuator();
    void pageSwitch_data();
    void pageSwitch();
    void decentralPageRows();
    void tabMarkBars();
    void layoutByTechnology_data();
    void layoutByTechnology();
    void damagedValuesShowNothingAndStay_data();
    void damagedValuesShowNothingAndStay();
    void namesAndLocationGoStraightIntoTheTables();
    void frameCaptionFollowsTheLocation_data();
    void frameCaptionFollowsTheLocation();
    void restartStateMarksTheRow();
    void allEightOutputs();
    void filterShowsModulesWithState();
    void columnSortLastsUntilTheNextFill();
    void msaModuleIsLocked();
    void technologyUpgradeThroughTheList();
    void refusedTechnologyShowsTheStoredOne();
    void markerOfOutputFive();
    void motorRowMenus();
    void closeRestoresThePicture();
    void viewerShowsTheClockSelectionForTheMsaModule();

private:
    // Builds the window on m_d, loads it and shows it only if loading succeeded. With mustOpen
    // false a refused window is still returned, hidden, so that the caller can examine it.
    std::unique_ptr<Actmask_init> open(bool mustOpen = true);

    // The windows work directly on this object: tests change it while a window is open and read
    // the results back from it. The windows are locals of the test functions and so are gone
    // before init() replaces it.
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

void TestActmaskInit::init()
{
    // make_unique builds the new object before the assignment releases the old one. Without this
    // reset the old destructor would run last and remove the service that had just been installed.
    m_prompts.reset();  // the old service uninstalls itself first
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_d = std::make_unique<ProjectData>();
    // The tests rely on the defaults set here, for example "00Relais 8" as the technology of an
    // untouched module and "-" as the text of an unused marker.
    ResetProjectData(*m_d);
    // -1 matches no module, so nothing is locked unless a test names a module itself.
    m_d->MsaFeedbackModule = -1;
    // With "9999" the window opens normally and without a preselection. An empty text or an
    // address without an actuator would make load() refuse, so this has to be set before any test
    // opens the window.
    m_d->PreselectedDezAddress = QStringLiteral("9999");
}

// The registered callbacks capture local variables of the test functions by reference. Left
// registered, they would point to variables that no longer exist when the next test runs.
void TestActmaskInit::cleanup() { qov::ui::clearRegisteredWindows(); }

std::unique_ptr<Actmask_init> TestActmaskInit::open(bool mustOpen)
{
    auto w = std::make_unique<Actmask_init>(*m_d);
    const bool opened = w->load();
    // QVERIFY cannot be used here because it leaves the function with a plain return, and this
    // function returns a value. qFatal ends the whole test program instead.
    if (mustOpen && !opened)
        qFatal("the window refused to open");
    // A child widget counts as visible only while its window is shown, so without this call the
    // isVisible() checks in the tests would fail for every page.
    if (opened)
        w->show();
    return w;
}

void TestActmaskInit::opensOnTheSwitchPage()
{
    // The flag and both module numbers start with values that differ from the expected ones. The
    // checks below can then pass only if loading itself marks the project as modified and returns
    // to module 0.
    m_d->ProjectModified = 0;
    m_d->CurrentSwitchModule = 9;
    m_d->CurrentDimmerModule = 3;
    auto w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Eigenschaften und Aktionen beim Einschalten"));
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
    QCOMPARE(w->pageMode(), std::int16_t(1));
    QVERIFY(w->windowReady());
    QVERIFY(!w->eventsLocked());
    QCOMPARE(m_d->CurrentSwitchModule, std::int16_t(0));
    QCOMPARE(m_d->CurrentDimmerModule, std::int16_t(0));

    auto *tabs = child<QTabBar>(*w, QStringLiteral("TabStrip1"));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Schaltaktoren REG"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Schaltaktoren DEZ"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Dimmaktoren REG"));
    QCOMPARE(tabs->currentIndex(), 0);

    QCOMPARE(moduleList(*w)->topLevelItemCount(), 64);
    QCOMPARE(moduleList(*w)->currentItem()->text(0), QStringLiteral("00"));
    QVERIFY(!busList(*w)->isVisible());
    QVERIFY(!child<QCheckBox>(*w, QStringLiteral("Check_verkn"))->isChecked());
    QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameList"))->title(),
             QStringLiteral("Schaltaktoren REG, Adressen: oxx"));

    auto *technology = child<QComboBox>(*w, QStringLiteral("Combo5"));
    QStringList entries;
    // Each entry is recorded as text=code, because the order in the list is not the order of the
    // codes: row 1 carries code 7 and row 3 carries code 5. Code that selects a technology has to
    // look it up by its data, not by its row.
    for (int i = 0; i < technology->count(); ++i)
        entries << technology->itemText(i) + QLatin1Char('=') + technology->itemData(i).toString();
    QCOMPARE(entries, (QStringList{"Relais 8=0", "Relais 8 Mk2=7", "Antrieb 4 x 230 VAC=1",
                                   "Antrieb 4 x 230 VAC Mk2=5", "Antrieb 4 x 24 VDC=2", "Antrieb 4 x 24 VDC Mk2=6",
                                   "Ein 8 / Aus 8=3", "Virtuell=4"}));
    QCOMPARE(technology->currentText(), QStringLiteral("Relais 8"));
    QVERIFY(technology->isVisible());
    QVERIFY(!child<QComboBox>(*w, QStringLiteral("ComboDezTechnology"))->isVisible());
    QVERIFY(child<QGroupBox>(*w, QStringLiteral("FrameSwitch"))->isVisible());
    QVERIFY(!child<QGroupBox>(*w, QStringLiteral("FrameMotor"))->isVisible());
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("Text1_3"))->maxLength(), 50);
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestActmaskInit::reopeningStartsAfresh()
{
    // Restart states are stored at module * 8 + output, so this is output 0 of module 20. With it
    // a filter that survived reopening would list one row instead of 64.
    m_d->array_SwitchOutputRestart[20 * 8] = 1;
    auto w = open();
    child<QCheckBox>(*w, QStringLiteral("Check_verkn"))->setChecked(true);
    child<QTabBar>(*w, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    child<QPushButton>(*w, QStringLiteral("Command5"))->click();
    // Destroys the first window before the second is built. Assigning the result of open()
    // directly would let both exist at the same time.
    w.reset();

    w = open();
    QCOMPARE(w->pageMode(), std::int16_t(1));
    QCOMPARE(m_d->CurrentSwitchModule, std::int16_t(0));
    QVERIFY(!child<QCheckBox>(*w, QStringLiteral("Check_verkn"))->isChecked());
    QCOMPARE(moduleList(*w)->topLevelItemCount(), 64);
}

// The three rows cover an empty address, a valid number that no actuator has, and a text that is
// not a number. The last two lead to the same message.
void TestActmaskInit::refusesToOpen_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::newRow("no address") << QString() << "Es ist noch keine Adresse ausgewählt";
    QTest::newRow("no actuator at the address") << "7" << "Kein Eintrag unter dieser Adresse gefunden";
    QTest::newRow("not a number") << "x7" << "Kein Eintrag unter dieser Adresse gefunden";
}

void TestActmaskInit::refusesToOpen()
{
    QFETCH(QString, address);
    QFETCH(QString, text);
    // Entry 5 is an actuator at address 8, so the search has a candidate that must not be accepted
    // for "7" or "x7".
    m_d->array_KeyGeneration[5] = 3;
    m_d->array_TasterAdresse[5] = QStringLiteral("8");
    m_d->PreselectedDezAddress = address;
    // The saved and the current picture differ on purpose: a refused opening must still put the
    // saved index back, here from 4 to -1. It also leaves the project marked as modified.
    m_d->SavedPictureIndex = -1;
    m_d->PictureIndex = 4;
    m_d->ProjectModified = 0;
    // The message appears inside load(), so its answer has to be queued before the window is
    // opened.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    auto w = open(false);
    QVERIFY(!w->isVisible());
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, text);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Info"));
    QCOMPARE(m_prompts->shown().first().icon, platform::MsgIcon::Information);
    QCOMPARE(m_d->PictureIndex, std::int16_t(-1));
    QCOMPARE(m_d->ProjectModified, std::int16_t(1));
}

void TestActmaskInit::preselectedPushButtonActuator()
{
    // Two actuators exist, at addresses 7 and 3, so selecting the right row cannot succeed merely
    // because it is the only one. The address "7" is shown padded to three digits as "007".
    m_d->array_KeyGeneration[40] = 3;
    m_d->array_TasterAdresse[40] = QStringLiteral("7");
    m_d->array_KeyGeneration[41] = 3;
    m_d->array_TasterAdresse[41] = QStringLiteral("3");
    m_d->PreselectedDezAddress = QStringLiteral("7");
    auto w = open();
    QCOMPARE(w->pageMode(), std::int16_t(3));
    QCOMPARE(moduleList(*w)->currentItem()->text(0), QStringLiteral("007"));
    QCOMPARE(m_d->SelectedActuatorAddress, std::int16_t(7));
    QCOMPARE(w->activeList(), moduleList(*w));
    QVERIFY(child<QLabel>(*w, QStringLiteral("LabelDezInfo"))->text().contains(QStringLiteral("Eingangs-Adresse i007\n")));
    // With a preselected actuator the installer is held on it: tabs, lists and filter are all
    // disabled, and the bus-coupler list stays hidden although this is the decentral page.
    QVERIFY(!child<QTabBar>(*w, QStringLiteral("TabStrip1"))->isEnabled());
    QVERIFY(!moduleList(*w)->isEnabled());
    QVERIFY(!busList(*w)->isEnabled());
    QVERIFY(!busList(*w)->isVisible());
    QVERIFY(!child<QCheckBox>(*w, QStringLiteral("Check_verkn"))->isEnabled());
}

// The page mode is not the tab index: tab 0 is mode 1, tab 1 is mode 3 and tab 2 is mode 2. On the
// decentral page the module list is halved from 480 to 240 to make room for the bus-coupler list.
void TestActmaskInit::pageSwitch_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("pageMode");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<bool>("busCouplers");
    QTest::addColumn<QString>("caption");
    QTest::newRow("decentral") << 1 << 3 << 0 << 240 << true << "Schaltaktoren DEZ, Adressen: ixxx";
    QTest::newRow("dimmer") << 2 << 2 << 32 << 480 << false << "Dimmeraktoren REG, Adressen: dxx";
    QTest::newRow("back to switch") << 0 << 1 << 64 << 480 << false << "Schaltaktoren REG, Adressen: oxx";
}

void TestActmaskInit::pageSwitch()
{
    QFETCH(int, tab);
    QFETCH(int, pageMode);
    QFETCH(int, rows);
    QFETCH(int, listHeight);
    QFETCH(bool, busCouplers);
    QFETCH(QString, caption);
    auto w = open();
    auto *tabs = child<QTabBar>(*w, QStringLiteral("TabStrip1"));
    // A tab bar reports only a change of index, and the window opens on tab 0. For the row that
    // tests tab 0 the test therefore goes to tab 2 first; otherwise the second call would do
    // nothing and the page switch would go untested.
    tabs->setCurrentIndex(tab == 0 ? 2 : 0);
    tabs->setCurrentIndex(tab);
    QCOMPARE(w->pageMode(), std::int16_t(pageMode));
    QCOMPARE(moduleList(*w)->topLevelItemCount(), rows);
    QCOMPARE(moduleList(*w)->height(), listHeight);
    QCOMPARE(busList(*w)->isVisible(), busCouplers);
    QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameList"))->title(), caption);
    auto *info = child<QLabel>(*w, QStringLiteral("LabelListInfo"));
    QCOMPARE(info->isVisible(), pageMode == 3);
    // No push button carries an actuator in this project, so the module list is empty. The window
    // then shows the hint text and makes the bus-coupler list the active one, starting at address
    // 127.
    if (pageMode == 3) {
        QVERIFY(info->text().startsWith(QStringLiteral("Bei keinem Taster wurde der Schaltaktor aktiviert")));
        QCOMPARE(rowTexts(busList(*w)).first(), QStringLiteral("127"));
        QCOMPARE(w->activeList(), busList(*w));
        QCOMPARE(child<QLabel>(*w, QStringLiteral("LabelDezInfo"))->text(),
                 QStringLiteral("Dieser Aktor ist auf einen Buskoppler ohne Tastenfunktion aufgeschnappt und belegt "
                                "die Ausgangs-Adresse o127"));
    }
}

void TestActmaskInit::decentralPageRows()
{
    // Two push buttons share address 17. They must appear as a single row "017", because the rows
    // stand for addresses and not for push buttons.
    m_d->array_KeyGeneration[100] = 3;
    m_d->array_TasterAdresse[100] = QStringLiteral("17");
    m_d->array_KeyGeneration[200] = 3;
    m_d->array_TasterAdresse[200] = QStringLiteral("17");
    // Decentral actuators have two states per address, stored at address * 2 + output, so this is
    // index 35. The bus-coupler actuators use the table of the switch modules instead: address 64
    // starts at 64 * 8 = 512, right behind the last switch module, 63.
    m_d->array_DezOutputRestart[17 * 2 + 1] = 2;
    m_d->array_SwitchOutputRestart[64 * 8] = 1;
    auto w = open();
    child<QTabBar>(*w, QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    QCOMPARE(rowTexts(moduleList(*w)), QStringList{"017"});
    QVERIFY(!child<QLabel>(*w, QStringLiteral("LabelListInfo"))->isVisible());
    QVERIFY(rowOf(*w, QStringLiteral("017"))->font(0).bold());
    // No row of the decentral page is selected by the marking.
    QVERIFY(moduleList(*w)->selectedItems().isEmpty());
    auto *info = child<QLabel>(*w, QStringLiteral("LabelDezInfo"));

    // The last row is 63, which is address 127 - 63 = 64. Choosing a bus coupler changes the
    // active list and the info text but leaves both the selected actuator address and the current
    // switch module at 0.
    w->ListView2_ItemClick(busList(*w)->topLevelItemCount() - 1);
    QCOMPARE(w->activeList(), busList(*w));
    QVERIFY(info->text().endsWith(QStringLiteral("Ausgangs-Adresse o064")));
    QCOMPARE(m_d->SelectedActuatorAddress, std::int16_t(0));
    QCOMPARE(m_d->CurrentSwitchModule, std::int16_t(0));
    QVERIFY(busList(*w)->topLevelItem(63)->font(0).bold());
    QVERIFY(!busList(*w)->topLevelItem(0)->font(0).bold());

    w->ListView1_ItemClick(0);
    QCOMPARE(w->activeList(), moduleList(*w));
    QCOMPARE(m_d->SelectedActuatorAddress, std::int16_t(17));
    QVERIFY(info->text().contains(QStringLiteral("Eingangs-Adresse i017\nEr belegt")));

    // The filter keeps the bus-coupler actuator with a state.
    child<QCheckBox>(*w, QStringLiteral("Check_verkn"))->setChecked(true);
    QCOMPARE(rowTexts(busList(*w)), QStringList{"064"});
    QCOMPARE(rowTexts(moduleList(*w)), QStringList{"017"});
}

void TestActmaskInit::tabMarkBars()
{
    // Index 70 * 8 + 1 lies in the same table as the switch modules, but 70 is above 63. It has to
    // colour the decentral bar and must leave the switch bar alone.
    m_d->array_SwitchOutputRestart[70 * 8 + 1] = 1;  // a bus-coupler actuator
    m_d->array_DimmerRestartLevel[5] = 30;
    auto w = open();
    QVERIFY(barColour(*w, 1) != kLightRed);
    QCOMPARE(barColour(*w, 2), kLightRed);
    QCOMPARE(barColour(*w, 3), kLightRed);

    // A restart state on the switch page colours its bar at once.
    choose(child<QComboBox>(*w, QStringLiteral("Combo1_4")), 2);
    QCOMPARE(barColour(*w, 1), kLightRed);
    // This was the only state on the switch page, so taking it back must also clear the bar. The
    // bar follows the whole page and not just the output that was changed.
    choose(child<QComboBox>(*w, QStringLiteral("Combo1_4")), 0);
    QVERIFY(barColour(*w, 1) != kLightRed);
}

// A stored technology is a two-digit code followed by its name. Only codes 05 and 06 bring up the
// motor page; 01 and 02 are drives as well but keep the page with eight outputs. A picture of -1
// means that none is shown.
void TestActmaskInit::layoutByTechnology_data()
{
    QTest::addColumn<QString>("technology");
    QTest::addColumn<bool>("motor");
    QTest::addColumn<int>("picture");
    QTest::newRow("Relais 8") << "00Relais 8" << false << 1;
    QTest::newRow("Antrieb 4 x 230 VAC") << "01Antrieb 4 x 230 VAC" << false << 2;
    QTest::newRow("Antrieb 4 x 24 VDC") << "02Antrieb 4 x 24 VDC" << false << 8;
    QTest::newRow("Ein 8 / Aus 8") << "03Ein 8 / Aus 8" << false << 12;
    QTest::newRow("Virtuell") << "04Virtuell" << false << -1;
    QTest::newRow("Mk2 230 V") << "05Antrieb 4 x 230 VAC Mk2" << true << 2;
    QTest::newRow("Mk2 24 V") << "06Antrieb 4 x 24 VDC Mk2" << true << 8;
    QTest::newRow("Relais 8 Mk2") << "07Relais 8 Mk2" << false << 1;
}

void TestActmaskInit::layoutByTechnology()
{
    QFETCH(QString, technology);
    QFETCH(bool, motor);
    QFETCH(int, picture);
    m_d->array_SwitchModuleTechnology[5] = technology;
    m_d->array_SwitchModuleLocation[5] = QStringLiteral("Keller");
    // All eight states start at 1, so the loops at the end can tell which of them were rewritten
    // when the module was shown.
    for (int k = 0; k < 8; ++k)
        m_d->array_SwitchOutputRestart[5 * 8 + k] = 1;
    auto w = open();
    w->ListView1_ItemClick(5);
    QCOMPARE(m_d->CurrentSwitchModule, std::int16_t(5));
    QCOMPARE(m_d->PictureIndex, std::int16_t(picture));
    // The list shows the name alone, so the two digits of the code are cut off before comparing.
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo5"))->currentText(), technology.mid(2));
    auto *switchFrame = child<QGroupBox>(*w, QStringLiteral("FrameSwitch"));
    auto *motorFrame = child<QGroupBox>(*w, QStringLiteral("FrameMotor"));
    QCOMPARE(motorFrame->isVisible(), motor);
    QCOMPARE(switchFrame->isVisible(), !motor);
    QCOMPARE((motor ? motorFrame : switchFrame)->title(), QStringLiteral("Baugruppe o05, Standort: Keller"));
    if (motor) {
        // A motor channel k drives outputs 2k and 2k + 1, so channel 1 is labelled 2/3 and channel
        // 3 is labelled 6/7. Its own settings are nevertheless stored at index k of the module,
        // not at 2k.
        QCOMPARE(child<QLabel>(*w, QStringLiteral("Label6_1"))->text(), QStringLiteral("o05-2/3"));
        QCOMPARE(child<QLabel>(*w, QStringLiteral("Label6_3"))->text(), QStringLiteral("o05-6/7"));
        auto *restart = child<QComboBox>(*w, QStringLiteral("Combo10_2"));
        QCOMPARE(restart->count(), 1);
        QCOMPARE(restart->currentText(), QStringLiteral("Nichts machen"));
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameMotorProperties_0"))->title(),
                 QStringLiteral("Lamellenstore 90°/0°"));
        // Showing the module stores "Nichts machen" on the four channels only.
        for (int k = 0; k < 8; ++k)
            QCOMPARE(m_d->array_SwitchOutputRestart[5 * 8 + k], std::int16_t(k < 4 ? 0 : 1));
    } else {
        QCOMPARE(child<QLabel>(*w, QStringLiteral("Label1_3"))->text(), QStringLiteral("o05-3"));
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo1_3"))->currentText(), QStringLiteral("Einschalten"));
        QVERIFY(child<QLabel>(*w, QStringLiteral("LabelBlindNote"))->isVisible());
        QCOMPARE(child<QLabel>(*w, QStringLiteral("LabelBlindNote"))->text(),
                 QStringLiteral("Bei Storen muss der Zustand \"Ausschalten\" gewählt werden."));
        for (int k = 0; k < 8; ++k)
            QCOMPARE(m_d->array_SwitchOutputRestart[5 * 8 + k], std::int16_t(1));
    }
}

// Each text fails in its own way: no numeric code at all, a code from another range in front of a
// valid switch name, and nothing. All of them must fall back to the switch page with no technology
// selected.
void TestActmaskInit::damagedValuesShowNothingAndStay_data()
{
    QTest::addColumn<QString>("technology");
    QTest::newRow("no code") << "xxKaputt";
    QTest::newRow("a dimmer code with a switch name") << "21Relais 8";
    QTest::newRow("empty") << "";
}

void TestActmaskInit::damagedValuesShowNothingAndStay()
{
    QFETCH(QString, technology);
    m_d->array_SwitchModuleTechnology[2] = technology;
    // The restart list has no entry for 5, so output 6 must show an empty selection.
    m_d->array_SwitchOutputRestart[2 * 8 + 6] = 5;
    auto w = open();
    w->ListView1_ItemClick(2);
    QVERIFY(child<QGroupBox>(*w, QStringLiteral("FrameSwitch"))->isVisible());
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo5"))->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo1_6"))->currentIndex(), -1);
    QCOMPARE(m_d->PictureIndex, std::int16_t(-1));
    // Displaying a value that cannot be interpreted must not write anything back. Otherwise merely
    // clicking on the module would replace the stored data.
    QCOMPARE(m_d->array_SwitchModuleTechnology[2], technology);
    QCOMPARE(m_d->array_SwitchOutputRestart[2 * 8 + 6], std::int16_t(5));
}

void TestActmaskInit::namesAndLocationGoStraightIntoTheTables()
{
    m_d->array_SwitchModuleTechnology[4] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    auto w = open();
    w->ListView1_ItemClick(3);
    // Keyboard focus reaches a field only in an active window. Without the wait, setFocus() might
    // not trigger the focus event that sets CurrentSlot to 6.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Entering a name field selects its row.
    child<QLineEdit>(*w, QStringLiteral("Text1_6"))->setFocus();
    QTest::keyClicks(child<QLineEdit>(*w, QStringLiteral("Text1_6")), QStringLiteral("Decke"));
    QCOMPARE(m_d->array_SwitchOutputName[3 * 8 + 6], QStringLiteral("Decke"));
    QCOMPARE(m_d->CurrentSlot, std::int16_t(6));

    auto *location = child<QLineEdit>(*w, QStringLiteral("Text22"));
    QTest::keyClicks(location, QStringLiteral("Ga"));
    QCOMPARE(m_d->array_SwitchModuleLocation[3], QStringLiteral("Ga"));
    QCOMPARE(rowOf(*w, QStringLiteral("03"))->text(1), QStringLiteral("Ga"));

    // The name of motor channel 3 lands at output 4 * 8 + 3.
    w->ListView1_ItemClick(4);
    QTest::keyClicks(child<QLineEdit>(*w, QStringLiteral("Text6_3")), QStringLiteral("Store"));
    QCOMPARE(m_d->array_SwitchOutputName[4 * 8 + 3], QStringLiteral("Store"));
    QCOMPARE(m_d->array_SwitchOutputName[3 * 8 + 6], QStringLiteral("Decke"));
    // The location typed for module 3 must not travel to module 4 when the shared field Text22
    // changes from one to the other.
    QCOMPARE(m_d->array_SwitchModuleLocation[4], QString());
}

// Every kind of module frame is covered, each with its own location field where it has one. Both
// switch layouts share Text22, and row 0 of ListView2 is address 127.
void TestActmaskInit::frameCaptionFollowsTheLocation_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("caption");
    QTest::newRow("switch module") << 0 << "ListView1" << 3 << "Text22" << "FrameSwitch" << "Baugruppe o03, Standort: Ga";
    QTest::newRow("motor module") << 0 << "ListView1" << 4 << "Text22" << "FrameMotor" << "Baugruppe o04, Standort: Ga";
    QTest::newRow("dimmer module") << 2 << "ListView1" << 6 << "TextDimmerLocation" << "FrameDimmer"
                                   << "Baugruppe d06, Standort: Ga";
    QTest::newRow("bus-coupler actuator") << 1 << "ListView2" << 0 << "TextDezLocation" << "FrameDez"
                                          << "Baugruppe o127, Standort: Ga";
}

// The shown module's frame names its location: typing a new one renames
// the frame at once, not only when the module is shown again.
void TestActmaskInit::frameCaptionFollowsTheLocation()
{
    QFETCH(int, tab);
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, location);
    QFETCH(QString, frame);
    QFETCH(QString, caption);
    // Module 4 gets a motor technology for the second data row, so that its caption has to appear
    // on FrameMotor and not on FrameSwitch.
    m_d->array_SwitchModuleTechnology[4] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    auto w = open();
    auto *tabs = child<QTabBar>(*w, QStringLiteral("TabStrip1"));
    tabs->setCurrentIndex(tab == 0 ? 2 : 0);
    tabs->setCurrentIndex(tab);
    if (list == QLatin1String("ListView2"))
        w->ListView2_ItemClick(row);
    else
        w->ListView1_ItemClick(row);
    auto *field = child<QLineEdit>(*w, location);
    QVERIFY(field->isVisible());
    field->clear();
    QTest::keyClicks(field, QStringLiteral("Ga"));
    QCOMPARE(child<QGroupBox>(*w, frame)->title(), caption);
    // A location with "&" shows it as itself.
    QTest::keyClicks(field, QStringLiteral("&Hof"));
    // A group box takes a single "&" as the mark of a shortcut key. The field then holds "Ga&Hof",
    // and the title has to contain "Ga&&Hof" for one "&" to be seen.
    QCOMPARE(child<QGroupBox>(*w, frame)->title(), caption + QStringLiteral("&&Hof"));
}

void TestActmaskInit::restartStateMarksTheRow()
{
    auto w = open();
    w->ListView1_ItemClick(7);
    QTreeWidgetItem *row = rowOf(*w, QStringLiteral("07"));
    QVERIFY(!row->font(0).bold());
    QCOMPARE(row->foreground(1).color(), QColor(192, 192, 192));
    choose(child<QComboBox>(*w, QStringLiteral("Combo1_2")), 1);
    QCOMPARE(m_d->array_SwitchOutputRestart[7 * 8 + 2], std::int16_t(1));
    // The row is looked up again because the change may rebuild the list, in which case the
    // earlier pointer would no longer be valid.
    row = rowOf(*w, QStringLiteral("07"));
    QVERIFY(row->font(0).bold());
    QVERIFY(row->font(2).bold());
    QCOMPARE(row->foreground(0).color(), QColor(0, 0, 0));
    // The name field of the output turns yellow as well, so the state can be seen in the detail
    // area and not only in the list.
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("Text1_2"))->palette().color(QPalette::Base), QColor(255, 255, 0));
}

void TestActmaskInit::allEightOutputs()
{
    auto w = open();
    w->ListView1_ItemClick(9);
    // The three buttons write one state to all eight outputs of the current module: Command3
    // stores 1, Command4 stores 2 and Command2 stores 0. For the last two only output 7 is
    // checked, the end of the range.
    child<QPushButton>(*w, QStringLiteral("Command3"))->click();
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(m_d->array_SwitchOutputRestart[9 * 8 + k], std::int16_t(1));
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo1_%1").arg(k))->currentText(), QStringLiteral("Einschalten"));
    }
    QVERIFY(rowOf(*w, QStringLiteral("09"))->font(0).bold());
    child<QPushButton>(*w, QStringLiteral("Command4"))->click();
    QCOMPARE(m_d->array_SwitchOutputRestart[9 * 8 + 7], std::int16_t(2));
    child<QPushButton>(*w, QStringLiteral("Command2"))->click();
    QCOMPARE(m_d->array_SwitchOutputRestart[9 * 8 + 7], std::int16_t(0));
    QVERIFY(!rowOf(*w, QStringLiteral("09"))->font(0).bold());
}

void TestActmaskInit::filterShowsModulesWithState()
{
    // Outputs in two different modules and with two different states, so the filter must accept 1
    // as well as 2.
    m_d->array_SwitchOutputRestart[2 * 8 + 1] = 1;
    m_d->array_SwitchOutputRestart[6 * 8 + 0] = 2;
    auto w = open();
    auto *filter = child<QCheckBox>(*w, QStringLiteral("Check_verkn"));
    filter->setChecked(true);
    QCOMPARE(rowTexts(moduleList(*w)), (QStringList{"02", "06"}));
    // The first listed module becomes the current one and is shown.
    QCOMPARE(m_d->CurrentSwitchModule, std::int16_t(2));
    QCOMPARE(child<QLabel>(*w, QStringLiteral("Label1_0"))->text(), QStringLiteral("o02-0"));

    // Setting the last state of the page back to off clears the filter.
    choose(child<QComboBox>(*w, QStringLiteral("Combo1_1")), 0);
    // Module 02 has no state left but stays listed, since the list is not refilled while another
    // module of the page still has one. The installer does not lose the module being edited.
    QCOMPARE(rowTexts(moduleList(*w)), (QStringList{"02", "06"}));
    // The argument is a row, not a module number: in the filtered list row 1 is module 06.
    // Clearing its output 0 removes the last state, and all 64 modules return.
    w->ListView1_ItemClick(1);
    choose(child<QComboBox>(*w, QStringLiteral("Combo1_0")), 0);
    QVERIFY(!filter->isChecked());
    QCOMPARE(moduleList(*w)->topLevelItemCount(), 64);
}

void TestActmaskInit::columnSortLastsUntilTheNextFill()
{
    m_d->array_SwitchModuleLocation[0] = QStringLiteral("Zimmer");
    m_d->array_SwitchModuleLocation[40] = QStringLiteral("Bad");
    auto w = open();
    w->ListView1_ColumnClick(1);
    const QStringList sorted = rowTexts(moduleList(*w));
    // The 62 modules without a location sort first and fill rows 0 to 61. "Bad" follows in row 62
    // and "Zimmer" in row 63.
    QCOMPARE(sorted.indexOf(QStringLiteral("40")), 62);
    QCOMPARE(sorted.last(), QStringLiteral("00"));
    auto *tabs = child<QTabBar>(*w, QStringLiteral("TabStrip1"));
    // Going to another page and back refills the list, which brings back the order by address.
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(0);
    QCOMPARE(rowTexts(moduleList(*w)).first(), QStringLiteral("00"));
    QCOMPARE(rowTexts(moduleList(*w)).last(), QStringLiteral("63"));
}

void TestActmaskInit::msaModuleIsLocked()
{
    m_d->MsaFeedbackModule = 12;
    // The test entry is enabled only if its window is registered before the setup window is built.
    // Without this line it would be disabled from the start, and the check for the locked module
    // would prove nothing.
    qov::ui::registerWindow(QStringLiteral("Ausgangssimulation_Switch"), [](QWidget *) {});
    auto w = open();
    auto *test = child<QAction>(*w, QStringLiteral("mnuTestSwitch"));
    QVERIFY(test->isEnabled());
    QCOMPARE(rowOf(*w, QStringLiteral("12"))->foreground(0).color(), QColor(255, 0, 0));
    w->ListView1_ItemClick(12);
    auto *line = child<QLabel>(*w, QStringLiteral("LabelMsa"));
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("Der TERAVIN Relais mit der Adresse 12 ist für Rückmeldung MSA besetzt"));
    for (int k = 0; k < 8; ++k) {
        auto *name = child<QLineEdit>(*w, QStringLiteral("Text1_%1").arg(k));
        QVERIFY(name->isReadOnly());
        QCOMPARE(name->palette().color(QPalette::Base), QColor(224, 224, 224));
        QVERIFY(!child<QComboBox>(*w, QStringLiteral("Combo1_%1").arg(k))->isEnabled());
    }
    for (int b = 2; b <= 4; ++b)
        QVERIFY(!child<QPushButton>(*w, QStringLiteral("Command%1").arg(b))->isEnabled());
    QVERIFY(!test->isEnabled());

    // The fields are shared by all modules, so the lock has to be lifted again when the next
    // module is shown; otherwise module 13 would remain read-only.
    w->ListView1_ItemClick(13);
    QVERIFY(!line->isVisible());
    QVERIFY(!child<QLineEdit>(*w, QStringLiteral("Text1_0"))->isReadOnly());
    QVERIFY(child<QComboBox>(*w, QStringLiteral("Combo1_0"))->isEnabled());
    QVERIFY(test->isEnabled());
}

void TestActmaskInit::technologyUpgradeThroughTheList()
{
    m_d->array_SwitchModuleTechnology[3] = QStringLiteral("01Antrieb 4 x 230 VAC");
    for (int k = 0; k < 8; ++k)
        m_d->array_SwitchOutputName[3 * 8 + k] = QString(QChar('A' + k));
    // A link to output 2 of the module, at index 26. After the upgrade it must be found at channel
    // 1, index 25, with the value changed from 5 to 12, because outputs 2 and 3 become channel 1.
    m_d->array_matrix_Tasten_Switch.at(10, 3 * 8 + 2, 0) = 5;
    auto w = open();
    w->ListView1_ItemClick(3);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    auto *technology = child<QComboBox>(*w, QStringLiteral("Combo5"));
    // findData() turns code 5 into its row, which is 3. The message comes up during this call, so
    // the answer is already queued.
    choose(technology, technology->findData(5));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Achtung"));
    QCOMPARE(m_d->array_SwitchModuleTechnology[3], QStringLiteral("05Antrieb 4 x 230 VAC Mk2"));
    QCOMPARE(m_d->array_matrix_Tasten_Switch.at(10, 3 * 8 + 1, 0), std::int16_t(12));
    QVERIFY(child<QGroupBox>(*w, QStringLiteral("FrameMotor"))->isVisible());
    // Channel 1 takes over the name of the first output of its pair: the outputs were named A to
    // H, and output 2 is "C".
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("Text6_1"))->text(), QStringLiteral("C"));
    QCOMPARE(rowOf(*w, QStringLiteral("03"))->text(2), QStringLiteral("Antrieb 4 x 230 VAC Mk2"));
}

void TestActmaskInit::refusedTechnologyShowsTheStoredOne()
{
    m_d->array_SwitchOutputName[1 * 8 + 5] = QStringLiteral("Licht");
    auto w = open();
    w->ListView1_ItemClick(1);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    auto *technology = child<QComboBox>(*w, QStringLiteral("Combo5"));
    choose(technology, technology->findData(6));
    QCOMPARE(m_prompts->shown().size(), 1);
    // By this time the installer's choice has already moved the list to the new entry. After the
    // refusal the window must set it back, or it would show a technology that is not stored.
    QCOMPARE(technology->currentText(), QStringLiteral("Relais 8"));
    QCOMPARE(m_d->array_SwitchModuleTechnology[1], QStringLiteral("00Relais 8"));
    QCOMPARE(rowOf(*w, QStringLiteral("01"))->text(2), QStringLiteral("Relais 8"));
}

void TestActmaskInit::markerOfOutputFive()
{
    int dialogs = 0;
    bool cancel = false;
    // Stands in for the real dialog call: it builds the dialog, ends it at once by code and
    // returns, so the click on the marker is complete when mouseClick() comes back. The flag
    // cancel is read at each call, which lets one callback serve both cases.
    qov::ui::registerWindow(QStringLiteral("Markierung"), [&](QWidget *owner) {
        ++dialogs;
        outputs::ui::Markierung dialog(*m_d, owner);
        if (cancel)
            dialog.reject();
        else
            dialog.choose(2);  // "Steckdose"
    });
    auto w = open();
    w->ListView1_ItemClick(3);
    auto *marker = child<qov::ui::MarkerField>(*w, QStringLiteral("Text40_5"));
    cancel = true;
    QTest::mouseClick(marker, Qt::LeftButton);
    QCOMPARE(dialogs, 1);
    // Index 29 is output 5 of module 3 (3 * 8 + 5). Cancelling must leave both text and colour at
    // their defaults.
    QCOMPARE(m_d->array_SwitchOutputTag[29], QStringLiteral("-"));
    QCOMPARE(m_d->array_SwitchOutputColour[29], SystemColourWindowBackground);
    cancel = false;
    QTest::mouseClick(marker, Qt::LeftButton);
    QCOMPARE(dialogs, 2);
    QCOMPARE(m_d->CurrentSlot, std::int16_t(5));
    // 65280 is 255 * 256, so only the green byte is set. That is why the marker's background must
    // be QColor(0, 255, 0).
    QCOMPARE(m_d->array_SwitchOutputColour[29], Colour(65280));
    QCOMPARE(m_d->array_SwitchOutputTag[29], QStringLiteral("Steckdose"));
    QCOMPARE(marker->text(), QStringLiteral("Steckdose"));
    QCOMPARE(marker->toolTip(), QStringLiteral("Steckdose"));
    QCOMPARE(marker->palette().color(QPalette::Window), QColor(0, 255, 0));

    // "Info alle ..." of the motor page writes channels 0 to 3 only.
    m_d->array_SwitchModuleTechnology[6] = QStringLiteral("06Antrieb 4 x 24 VDC Mk2");
    w->ListView1_ItemClick(6);
    child<QPushButton>(*w, QStringLiteral("Command32"))->click();
    for (int k = 0; k < 8; ++k)
        QCOMPARE(m_d->array_SwitchOutputTag[6 * 8 + k], k < 4 ? QStringLiteral("Steckdose") : QStringLiteral("-"));
}

void TestActmaskInit::motorRowMenus()
{
    int backrefs = 0;
    QStringList testedNames;
    bool noticeShown = false;
    bool noticeGoneWhileOpen = false;
    m_d->array_SwitchModuleTechnology[5] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    // All eight names are filled, including the four that a motor module does not use, so the test
    // can show that channels 4 to 7 are passed on as empty texts.
    for (int k = 0; k < 8; ++k)
        m_d->array_SwitchOutputName[5 * 8 + k] = QStringLiteral("N%1").arg(k);
    m_d->MasterIp = QStringLiteral("127.0.0.1");
    m_d->MasterPort = 5001;
    auto w = open(false);  // built before the windows register: entries stay disabled
    // Whether a menu entry is enabled is decided when the window is built. The window is therefore
    // discarded and built again after the registrations below.
    QVERIFY(!child<QAction>(*w, QStringLiteral("mnuBackrefMotorMk2"))->isEnabled());
    QVERIFY(child<QAction>(*w, QStringLiteral("mnuBackrefMotorMk2"))->toolTip().contains(QStringLiteral("noch nicht")));
    w.reset();

    qov::ui::registerWindow(QStringLiteral("Backref"), [&](QWidget *) { ++backrefs; });
    // This callback plays the test window. It copies the names handed over in the edit table and
    // watches the connection note of the window that called it, while that call is still running.
    qov::ui::registerWindow(QStringLiteral("Ausgangssimulation_Motor"), [&](QWidget *owner) {
        for (int k = 0; k < 8; ++k)
            testedNames << m_d->array_SwitchOutputNameEdit[5 * 8 + k];
        auto *notice = owner->findChild<QLabel *>(QStringLiteral("TextVerbind"));
        // A pass of the opening reading's wait: the note stays.
        QTest::qSleep(5);
        master::letWindowsRepaint();
        noticeShown = notice->isVisible() && notice->text() == QStringLiteral("Verbindet mit 127.0.0.1:5001 ...");
        // The opening reading is over once the test window runs its own
        // loop: the note goes then, not when the window is closed.
        QEventLoop testWindow;
        QTimer::singleShot(50, &testWindow, &QEventLoop::quit);
        testWindow.exec();
        noticeGoneWhileOpen = !notice->isVisible();
    });
    w = open();
    w->ListView1_ItemClick(5);
    // The button in the row of channel 3 stores the slot that the menu entries use. It has to be
    // pressed first: the reference window then receives item 5 * 8 + 3 = 43.
    child<QPushButton>(*w, QStringLiteral("Command25_3"))->click();
    QCOMPARE(m_d->CurrentSlot, std::int16_t(3));
    child<QAction>(*w, QStringLiteral("mnuBackrefMotorMk2"))->trigger();
    QCOMPARE(backrefs, 1);
    QCOMPARE(m_d->BackrefPreselectKind, std::int16_t(1));
    QCOMPARE(m_d->BackrefPreselectItem, std::int16_t(5 * 8 + 3));
    child<QAction>(*w, QStringLiteral("mnuTestMotorMk2"))->trigger();
    QCOMPARE(testedNames, (QStringList{"N0", "N1", "N2", "N3", "", "", "", ""}));
    QVERIFY(noticeShown);
    QVERIFY(noticeGoneWhileOpen);
    QVERIFY(!child<QLabel>(*w, QStringLiteral("TextVerbind"))->isVisible());
}

void TestActmaskInit::closeRestoresThePicture()
{
    // Module 1 has the default technology and shows picture 1, so the return to the saved -1 on
    // closing is a visible change.
    m_d->SavedPictureIndex = -1;
    auto w = open();
    w->ListView1_ItemClick(1);
    QCOMPARE(m_d->PictureIndex, std::int16_t(1));
    child<QPushButton>(*w, QStringLiteral("Command5"))->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(m_d->PictureIndex, std::int16_t(-1));
}

void TestActmaskInit::viewerShowsTheClockSelectionForTheMsaModule()
{
    // -99 is a value no picture has, so the final check also fails if the viewer was never opened.
    int shownPicture = -99;
    qov::ui::registerWindow(QStringLiteral("Fotos"), [&](QWidget *) { shownPicture = m_d->PictureIndex; });
    m_d->MsaFeedbackModule = 4;
    auto w = open();
    w->ListView1_ItemClick(4);
    // The test holds on every page: the dimmer page keeps the last switch module.
    child<QTabBar>(*w, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    child<QPushButton>(*w, QStringLiteral("Command14"))->click();
    // The callback reads the index while the viewer is open. Module 4 has the default technology,
    // whose own picture is 1, so 0 can only come from the MSA rule.
    QCOMPARE(shownPicture, 0);
}

// Creates the application object and runs all the tests. The class is declared in this source file
// and uses Q_OBJECT, so the meta-object code that moc generates for it has to be included below.
QTEST_MAIN(TestActmaskInit)
#include "tst_actmask_init.moc"
