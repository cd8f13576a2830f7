// The decentral actuator page and the dimmer page of the output setup
// window: which tables each kind of actuator edits, the technology change
// with its link report and question, and the dimmer page's restart levels,
// limits, technology notice and live level.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "outputs/ui/actmask_init.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace qov;
using qov::test::child;
using qov::outputs::ui::Actmask_init;
using platform::MsgAnswer;

namespace {

// Compares the whole text of the first column, so a number must carry its leading zeros. Returns
// -1 when nothing matches, and the first row if several do.
int rowIndex(const QWidget &w, const QString &list, const QString &text)
{
    auto *tree = child<QTreeWidget>(w, list);
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly, 0);
    return found.isEmpty() ? -1 : tree->indexOfTopLevelItem(found.first());
}

// setCurrentIndex alone does not emit activated, the signal Qt reserves for a choice by the user,
// so it is sent by hand. That also makes it possible to choose the entry that is already current,
// as declinedChangeKeepsEverything does.
void choose(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The closing line of a link report without any links. The comparison is exact, down to the number
// of dashes.
const QString EndNone = QStringLiteral("-------- Listenende, aktive Verknüpfungen = keine ") + QString(47, QLatin1Char('-'));

}  // namespace

// The windows work directly on *m_d, and init replaces that object for each test. Each test
// therefore keeps its window in a local variable that is gone before the next init runs.
class TestOutputPages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sameNumberDifferentOutputs();
    void preselectedOpeningShowsTheActuator();
    void motorChannelsShowNothingToDo();
    void relayFlagAndTooltips();
    void restartChoiceRestylesTheRow();
    void unknownTechnologyShowsCaptionOnly();
    void declinedChangeKeepsEverything();
    void acceptedChangeOnPushButtonOutput();
    void acceptedChangeOnBusCouplerOutputKeepsName();

    void dimmerShowingStoresNothing();
    void dimmerLevelBoxes();
    void limitsStepBack();
    void quickButtonsAndStandard();
    void technologyChangeAndNotice();
    void sendSliderLevel();

private:
    std::unique_ptr<Actmask_init> openDez(bool busCoupler, int number);
    std::unique_ptr<Actmask_init> openDimmer(int module);

    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::RecordingDesktop> m_desktop;
};

void TestOutputPages::init()
{
    // Releasing first matters: assigning the new object straight away would construct it while the
    // old one still exists, and the old destructor would run last. The recording desktop below is
    // handled in the same way.
    m_prompts.reset();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_desktop.reset();
    m_desktop = std::make_unique<test::RecordingDesktop>();
    m_d = std::make_unique<ProjectData>();
    // The values a test relies on are written after the reset, so that they are not overwritten by
    // the defaults.
    ResetProjectData(*m_d);
    m_d->MsaFeedbackModule = -1;
    // This value makes no preselection, and openDez has to pick the row itself. With 100 here the
    // window opens straight on that actuator, as preselectedOpeningShowsTheActuator checks.
    m_d->PreselectedDezAddress = QStringLiteral("9999");
    // A push button with built-in actuator at input address 100.
    m_d->array_KeyGeneration[5] = 3;
    m_d->array_TasterAdresse[5] = QStringLiteral("100");
    // The two leading digits belong to the stored value only. The window shows the text after
    // them, here "Schaltaktor DEZ S/S".
    m_d->array_DezModuleTechnology[100] = QStringLiteral("40Schaltaktor DEZ S/S");
    m_d->array_DezModuleLocation[100] = QStringLiteral("EG // Flur // Eingang");
    // The bus coupler output gets the number 100 as well. A mix-up of the Dez tables with the
    // Switch tables would otherwise go unnoticed.
    m_d->array_SwitchModuleTechnology[100] = QStringLiteral("40Schaltaktor DEZ S/S");
    m_d->array_DimmerModuleTechnology[7] = QStringLiteral("22Licht 4 x DALI Broadcast");
}

void TestOutputPages::cleanup()
{
    // An answer left over means that a question the test expected was not asked.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    // sameNumberDifferentOutputs registers a function that refers to its local variables, so the
    // registration must not outlive the test.
    qov::ui::clearRegisteredWindows();
}

// Brings the window to the decentral page with one actuator selected, ready for the test to edit.
// It stops with qFatal because QVERIFY returns without a value and cannot be used in a function
// that returns one.
std::unique_ptr<Actmask_init> TestOutputPages::openDez(bool busCoupler, int number)
{
    auto w = std::make_unique<Actmask_init>(*m_d);
    if (!w->load())
        qFatal("the window refused to open");
    w->show();
    child<QTabBar>(*w, QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    // Bus coupler outputs are listed in ListView2 and push button outputs in ListView1, both with
    // three digits, so 70 is looked up as "070".
    const QString list = busCoupler ? QStringLiteral("ListView2") : QStringLiteral("ListView1");
    const int row = rowIndex(*w, list, QString::number(number).rightJustified(3, QLatin1Char('0')));
    if (row < 0)
        qFatal("no row %d", number);
    if (busCoupler)
        w->ListView2_ItemClick(row);
    else
        w->ListView1_ItemClick(row);
    return w;
}

std::unique_ptr<Actmask_init> TestOutputPages::openDimmer(int module)
{
    auto w = std::make_unique<Actmask_init>(*m_d);
    if (!w->load())
        qFatal("the window refused to open");
    w->show();
    child<QTabBar>(*w, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    // The dimmer page uses ListView1 too, but with two digits, so module 7 is "07". The tab has to
    // be switched before the lookup, because the same list holds the push buttons on the decentral
    // page.
    w->ListView1_ItemClick(rowIndex(*w, QStringLiteral("ListView1"), QString::number(module).rightJustified(2, QLatin1Char('0'))));
    return w;
}

void TestOutputPages::sameNumberDifferentOutputs()
{
    QString prefix;
    int item = -1;
    // Stands in for the back reference window and notes the project data at the moment of opening,
    // which is what the real window would find.
    qov::ui::registerWindow(QStringLiteral("Backref"), [&](QWidget *) {
        prefix = m_d->BackrefDezPrefix;
        item = m_d->BackrefPreselectItem;
    });
    {
        auto w = openDez(false, 100);
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameDez"))->title(),
                 QStringLiteral("Baugruppe i100, Standort: EG // Flur // Eingang"));
        QCOMPARE(child<QLabel>(*w, QStringLiteral("Label9_0"))->text(), QStringLiteral("i100-0"));
        child<QLineEdit>(*w, QStringLiteral("Text36_0"))->setText(QStringLiteral("Licht"));
        child<QLineEdit>(*w, QStringLiteral("Text36_1"))->setText(QStringLiteral("Pumpe"));
        QVERIFY(child<QLineEdit>(*w, QStringLiteral("TextDezLocation"))->isReadOnly());
        // The menu handler takes its channel from CurrentSlot, as there is no click on a row here
        // to set it. Slot 1 of push button 100 gives entry 100 * 2 + 1 = 201.
        m_d->CurrentSlot = 1;
        w->mnuBackrefTA_Click();
        QCOMPARE(m_d->BackrefPreselectKind, std::int16_t(8));
    }
    QCOMPARE(prefix, QStringLiteral("i"));
    QCOMPARE(item, 201);
    QCOMPARE(m_d->array_DezOutputName[200], QStringLiteral("Licht"));
    QCOMPARE(m_d->array_DezOutputName[201], QStringLiteral("Pumpe"));
    // Entry 800 is output 0 of bus coupler 100. It must stay empty, since the edits so far belong
    // to the push button of the same number.
    QCOMPARE(m_d->array_SwitchOutputName[800], QString());

    auto w = openDez(true, 100);
    QCOMPARE(child<QLabel>(*w, QStringLiteral("Label9_1"))->text(), QStringLiteral("o100-1"));
    child<QLineEdit>(*w, QStringLiteral("Text36_0"))->setText(QStringLiteral("Tor"));
    auto *location = child<QLineEdit>(*w, QStringLiteral("TextDezLocation"));
    QVERIFY(!location->isReadOnly());
    // The location of a push button output is read-only here, that of a bus coupler can be edited.
    // Typing it must update the table and the list row at once, without leaving the field.
    QTest::keyClicks(location, QStringLiteral("UG"));
    QCOMPARE(m_d->array_SwitchModuleLocation[100], QStringLiteral("UG"));
    QTreeWidget *busList = child<QTreeWidget>(*w, QStringLiteral("ListView2"));
    QCOMPARE(busList->currentItem()->text(1), QStringLiteral("UG"));
    m_d->CurrentSlot = 0;
    w->mnuBackrefTA_Click();
    QCOMPARE(prefix, QStringLiteral("o"));
    // Bus coupler outputs count eight per module, so slot 0 gives 100 * 8 + 0 = 800 and the prefix
    // changes to o.
    QCOMPARE(item, 800);
    QCOMPARE(m_d->array_SwitchOutputName[800], QStringLiteral("Tor"));
    // The opposite direction: naming the output of the bus coupler has not touched the push
    // button's name.
    QCOMPARE(m_d->array_DezOutputName[200], QStringLiteral("Licht"));
}

// Neither a tab nor a row is chosen here. The preselected address alone has to bring up the page,
// the labels and the names of the push button actuator.
void TestOutputPages::preselectedOpeningShowsTheActuator()
{
    m_d->PreselectedDezAddress = QStringLiteral("100");
    m_d->array_DezOutputName[201] = QStringLiteral("Licht");
    Actmask_init w(*m_d);
    QVERIFY(w.load());
    w.show();
    QVERIFY(child<QGroupBox>(w, QStringLiteral("FrameDez"))->isVisible());
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label9_1"))->text(), QStringLiteral("i100-1"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text36_1"))->text(), QStringLiteral("Licht"));
    // The picture follows the technology: 13 for S/S here, 14 for M/M in
    // motorChannelsShowNothingToDo and -1 when the technology is unknown.
    QCOMPARE(m_d->PictureIndex, std::int16_t(13));
}

// With M/M both channels drive motors, for which the restart list shrinks to one entry and the
// relay box disappears. The rest of the channel's frame stays visible.
void TestOutputPages::motorChannelsShowNothingToDo()
{
    m_d->array_DezModuleTechnology[100] = QStringLiteral("41Schaltaktor DEZ M/M");
    m_d->array_DezOutputRestart[200] = 1;
    m_d->array_DezOutputRestart[201] = 1;
    m_d->array_DezOutputRelayEco[200] = QStringLiteral("1");
    auto w = openDez(false, 100);
    for (int c = 0; c < 2; ++c) {
        auto *restart = child<QComboBox>(*w, QStringLiteral("Combo11_%1").arg(c));
        QCOMPARE(restart->count(), 1);
        QCOMPARE(restart->currentText(), QStringLiteral("Nichts machen"));
        QVERIFY(!child<QCheckBox>(*w, QStringLiteral("Check1_%1").arg(c))->isVisible());
        QVERIFY(child<QGroupBox>(*w, QStringLiteral("FrameDezProperties_%1").arg(c))->isVisible());
    }
    // Showing the page already corrects the stored restart choice from 1 to 0, since a motor has
    // no other. The relay flag is merely hidden and keeps its value. The dimmer page behaves
    // differently and stores nothing when shown.
    QCOMPARE(m_d->array_DezOutputRestart[200], std::int16_t(0));
    QCOMPARE(m_d->array_DezOutputRestart[201], std::int16_t(0));
    QCOMPARE(m_d->array_DezOutputRelayEco[200], QStringLiteral("1"));
    // A motor channel takes a pair of outputs, so channel 1 is labelled 2/3 where a switching
    // channel would read i100-1.
    QCOMPARE(child<QLabel>(*w, QStringLiteral("Label9_1"))->text(), QStringLiteral("i100-2/3"));
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("ComboDezTechnology"))->currentText(),
             QStringLiteral("Schaltaktor DEZ M/M"));
    QCOMPARE(m_d->PictureIndex, std::int16_t(14));
}

void TestOutputPages::relayFlagAndTooltips()
{
    // S/M switches on output 0 and drives a motor on output 1, so the relay box is offered for the
    // first alone.
    m_d->array_DezModuleTechnology[100] = QStringLiteral("42Schaltaktor DEZ S/M");
    auto w = openDez(false, 100);
    auto *relay0 = child<QCheckBox>(*w, QStringLiteral("Check1_0"));
    QVERIFY(relay0->isVisible());
    QVERIFY(!child<QCheckBox>(*w, QStringLiteral("Check1_1"))->isVisible());
    QVERIFY(relay0->toolTip().startsWith(QStringLiteral("Wenn aktiviert, wir das Relais")));
    // Two clicks cover both directions. The flag is stored as the text 1 or 0, not as a number.
    relay0->click();
    QCOMPARE(m_d->array_DezOutputRelayEco[200], QStringLiteral("1"));
    relay0->click();
    QCOMPARE(m_d->array_DezOutputRelayEco[200], QStringLiteral("0"));
}

void TestOutputPages::restartChoiceRestylesTheRow()
{
    // Entry 800 is channel 0 of bus coupler 100. A restart choice other than 0 makes the list row
    // bold when the window opens.
    m_d->array_SwitchOutputRestart[800] = 1;
    auto w = openDez(true, 100);
    QTreeWidgetItem *row = child<QTreeWidget>(*w, QStringLiteral("ListView2"))->currentItem();
    QVERIFY(row->font(0).bold());
    // After a choice the row takes its weight from the channel just changed. Channel 1 set to 0
    // ends the bold type although channel 0 still holds 1, and setting channel 1 to 2 brings it
    // back.
    choose(child<QComboBox>(*w, QStringLiteral("Combo11_1")), 0);  // channel 1 off, channel 0 still on
    QCOMPARE(m_d->array_SwitchOutputRestart[801], std::int16_t(0));
    QVERIFY(!row->font(0).bold());
    choose(child<QComboBox>(*w, QStringLiteral("Combo11_1")), 2);
    QCOMPARE(m_d->array_SwitchOutputRestart[801], std::int16_t(2));
    QVERIFY(row->font(0).bold());
}

void TestOutputPages::unknownTechnologyShowsCaptionOnly()
{
    // This stored text matches no entry of the technology list, so the list stands at -1 and the
    // channel controls stay hidden. Entry 560 is 70 * 8, output 0 of the module.
    m_d->array_SwitchModuleTechnology[70] = QStringLiteral("00Relais 8");
    m_d->array_SwitchOutputName[560] = QStringLiteral("Alt");
    auto w = openDez(true, 70);
    QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameDez"))->title(), QStringLiteral("Baugruppe o070, Standort: "));
    QVERIFY(!child<QLineEdit>(*w, QStringLiteral("Text36_0"))->isVisible());
    QVERIFY(!child<QComboBox>(*w, QStringLiteral("Combo11_1"))->isVisible());
    auto *technology = child<QComboBox>(*w, QStringLiteral("ComboDezTechnology"));
    QCOMPARE(technology->currentIndex(), -1);
    QCOMPARE(m_d->PictureIndex, std::int16_t(-1));

    // Choosing a technology then treats both outputs as affected.
    m_prompts->queueAnswer(MsgAnswer::Cancel);
    choose(technology, 0);
    QVERIFY(m_desktop->clipboardText().startsWith(QStringLiteral("Schaltausgang o70-0: «Alt» wird von")));
    QVERIFY(m_desktop->clipboardText().contains(QStringLiteral("Schaltausgang o70-1: «» wird von")));
    // Cancel keeps the stored text, even one the list does not know, and the selection goes back
    // to -1 instead of staying on the rejected entry.
    QCOMPARE(m_d->array_SwitchModuleTechnology[70], QStringLiteral("00Relais 8"));
    QCOMPARE(technology->currentIndex(), -1);
}

void TestOutputPages::declinedChangeKeepsEverything()
{
    m_d->array_DezOutputName[201] = QStringLiteral("Licht");
    // Puts one link on output 201, so there is something that a declined change could wrongly
    // delete.
    m_d->array_matrix_Tasten_TASwitch.at(4, 201, 0) = 1;
    auto w = openDez(false, 100);
    auto *technology = child<QComboBox>(*w, QStringLiteral("ComboDezTechnology"));
    auto *report = child<QPlainTextEdit>(*w, QStringLiteral("Text38"));
    m_prompts->queueAnswer(MsgAnswer::No);
    // Going from S/S to S/M turns output 1 from a switch into a motor and leaves output 0 as it
    // was. The report must name i100-1 and not i100-0.
    choose(technology, 2);  // S/S to S/M: output 1 only
    const QString reportText = m_desktop->clipboardText();
    QVERIFY(!report->isVisible());
    // The report goes to the clipboard with CR LF and into a text field that stays hidden.
    // QPlainTextEdit returns its lines separated by LF alone, so the clipboard text is converted
    // before the comparison.
    QCOMPARE(report->toPlainText(), QString(reportText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(reportText.startsWith(QStringLiteral("Schaltausgang i100-1: «Licht»")));
    QVERIFY(!reportText.contains(QStringLiteral("i100-0")));
    QVERIFY(reportText.endsWith(QStringLiteral("\r\n\r\n")));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Technologie ändern"));
    QCOMPARE(m_d->array_DezModuleTechnology[100], QStringLiteral("40Schaltaktor DEZ S/S"));
    QCOMPARE(m_d->array_DezOutputName[201], QStringLiteral("Licht"));
    QCOMPARE(m_d->array_matrix_Tasten_TASwitch.at(4, 201, 0), std::int16_t(1));
    // After No the list must return to the stored technology, or the page would show something the
    // project does not contain.
    QCOMPARE(technology->currentText(), QStringLiteral("Schaltaktor DEZ S/S"));

    // The stored technology again: no question.
    choose(technology, 0);
    // No answer is queued for this choice. The count stays at the one question asked before.
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_d->array_DezModuleTechnology[100], QStringLiteral("40Schaltaktor DEZ S/S"));
}

void TestOutputPages::acceptedChangeOnPushButtonOutput()
{
    m_d->array_DezOutputName[200] = QStringLiteral("Licht");
    // A running time other than the default, so that its return to 02m00s.000 below can be seen.
    m_d->array_MotDez_tGesamt[200] = QStringLiteral("01m10s.000");
    m_d->array_DezModuleTechnology[100] = QStringLiteral("41Schaltaktor DEZ M/M");
    auto w = openDez(false, 100);
    m_prompts->queueAnswer(MsgAnswer::Yes);
    // From M/M to S/M output 0 changes from a motor to a switch, while output 1 remains a motor.
    // The report names the old motor by its pair, i100-0/1, and closes with the line for no links.
    choose(child<QComboBox>(*w, QStringLiteral("ComboDezTechnology")), 2);  // M/M to S/M: output 0
    QVERIFY(m_desktop->clipboardText().startsWith(QStringLiteral("Schaltausgang i100-0/1")));
    QVERIFY(m_desktop->clipboardText().endsWith(EndNone + QStringLiteral("\r\n\r\n")));
    QCOMPARE(m_d->array_DezModuleTechnology[100], QStringLiteral("42Schaltaktor DEZ S/M"));
    // For a push button output the name is cleared together with the motor times. The bus coupler
    // test below expects the name to survive.
    QCOMPARE(m_d->array_DezOutputName[200], QString());
    QCOMPARE(m_d->array_MotDez_tGesamt[200], QStringLiteral("02m00s.000"));
    QCOMPARE(child<QTreeWidget>(*w, QStringLiteral("ListView1"))->currentItem()->text(2),
             QStringLiteral("Schaltaktor DEZ S/M"));
    // Output 0 switches again, so its restart list must have grown from the single motor entry
    // back to three.
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo11_0"))->count(), 3);
}

void TestOutputPages::acceptedChangeOnBusCouplerOutputKeepsName()
{
    m_d->array_SwitchOutputName[801] = QStringLiteral("Pumpe");
    // Output 1 of bus coupler 100 is entry 801. It gets a link with two filled fields and an LED
    // that reports it, so that each kind of reference can be seen to go.
    m_d->array_matrix_Tasten_Switch.at(4, 801, 0) = 1;
    m_d->array_matrix_Tasten_Switch.at(4, 801, 2) = 9;
    m_d->array_LedFeedback[3] = 801;
    auto w = openDez(true, 100);
    m_prompts->queueAnswer(MsgAnswer::Yes);
    choose(child<QComboBox>(*w, QStringLiteral("ComboDezTechnology")), 2);
    QCOMPARE(m_d->array_SwitchModuleTechnology[100], QStringLiteral("42Schaltaktor DEZ S/M"));
    QCOMPARE(m_d->array_SwitchOutputName[801], QStringLiteral("Pumpe"));
    QCOMPARE(m_d->array_matrix_Tasten_Switch.at(4, 801, 0), std::int16_t(0));
    QCOMPARE(m_d->array_matrix_Tasten_Switch.at(4, 801, 2), std::int16_t(0));
    // The LED must no longer point to output 801, whose links have been removed.
    QCOMPARE(m_d->array_LedFeedback[3], std::int16_t(1856));
    // The name survives in the table and also in the field, which is filled anew after the change.
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("Text36_1"))->text(), QStringLiteral("Pumpe"));
}

void TestOutputPages::dimmerShowingStoresNothing()
{
    m_d->array_DimmerModuleTechnology[1] = QStringLiteral("25Licht 4 x PWM");
    m_d->array_DimmerModuleTechnology[2] = QStringLiteral("99Unbekannt");
    // Module 7 owns the entries 7 * 4 = 28 to 31. Each gets a value that its control shows
    // differently or cannot show at all, such as a speed of 40 or a minimum that is no number.
    m_d->array_iniDim_Kurve[28] = QStringLiteral("1");
    m_d->array_iniDim_Betriebsart[29] = 5;
    m_d->array_iniDim_minWert[30] = QStringLiteral("abc");
    m_d->array_iniDim_dimSpeed[30] = QStringLiteral("40");
    m_d->array_DimmerRestartLevel[31] = 150;
    auto w = openDimmer(7);
    QCOMPARE(child<QGroupBox>(*w, QStringLiteral("FrameDimmer"))->title(), QStringLiteral("Baugruppe d07, Standort: "));
    QCOMPARE(child<QLabel>(*w, QStringLiteral("Label_dimmer_3"))->text(), QStringLiteral("d07-3"));
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo4_0"))->currentText(), QStringLiteral("Linear"));
    // Values the controls cannot hold are shown as the nearest or a default one: 150 as 100 %,
    // "abc" as 2 and a speed of 40 as 15. The stored values must not follow.
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("TextSlider_3"))->text(), QStringLiteral("100 %"));
    QCOMPARE(child<QSpinBox>(*w, QStringLiteral("UpDown_minWert_2"))->value(), 2);
    QCOMPARE(child<QSpinBox>(*w, QStringLiteral("UpDown_dimSpeed_2"))->value(), 15);
    QCOMPARE(m_d->PictureIndex, std::int16_t(5));
    // Filling a Qt control emits the same change signals as an edit. Walking over other modules
    // and back to 7 shows that those signals do not write into the old or the new module.
    w->ListView1_ItemClick(1);
    w->ListView1_ItemClick(2);  // no technology entry matches
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("ComboDimmerTechnology"))->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo3_0"))->count(), 0);
    w->ListView1_ItemClick(7);
    // Nothing was stored by showing, not even values out of range.
    QCOMPARE(m_d->array_iniDim_Kurve[28], QStringLiteral("1"));
    QCOMPARE(m_d->array_iniDim_Betriebsart[29], std::int16_t(5));
    QCOMPARE(m_d->array_iniDim_minWert[30], QStringLiteral("abc"));
    QCOMPARE(m_d->array_iniDim_dimSpeed[30], QStringLiteral("40"));
    QCOMPARE(m_d->array_DimmerRestartLevel[31], std::int16_t(150));
    // Entry 4 is channel 0 of module 1, which was shown in between and must not have picked up the
    // curve of module 7.
    QCOMPARE(m_d->array_iniDim_Kurve[4], QStringLiteral("0"));
    QCOMPARE(m_d->array_DimmerModuleTechnology[1], QStringLiteral("25Licht 4 x PWM"));
    QCOMPARE(m_d->array_DimmerModuleTechnology[2], QStringLiteral("99Unbekannt"));
    QVERIFY(!child<QFrame>(*w, QStringLiteral("FrameNotice"))->isVisible());
}

void TestOutputPages::dimmerLevelBoxes()
{
    m_d->array_iniDim_minWert[28] = QStringLiteral("10");
    m_d->array_iniDim_maxWert[28] = QStringLiteral("90");
    // Level 1 does not mean one percent but "Wie vorher". Channel 1 keeps the value from the reset
    // and reads "Aus".
    m_d->array_DimmerRestartLevel[30] = 1;
    auto w = openDimmer(7);
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("TextSlider_2"))->text(), QStringLiteral("Wie vorher"));
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("TextSlider_2"))->width(), 73);
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("TextSlider_1"))->text(), QStringLiteral("Aus"));
    auto *slider = child<QSlider>(*w, QStringLiteral("Slider1_0"));
    auto *box = child<QLineEdit>(*w, QStringLiteral("TextSlider_0"));
    // Level 5 lies below the minimum of 10, so the box turns red. Level 50 lies between 10 and 90
    // and gives the normal grey.
    slider->setValue(5);
    QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 128, 128));
    slider->setValue(50);
    QCOMPARE(box->text(), QStringLiteral("50 %"));
    QCOMPARE(box->palette().color(QPalette::Base), QColor(224, 224, 224));
    QCOMPARE(m_d->array_DimmerRestartLevel[28], std::int16_t(50));
    // The slider is not touched here. Raising the minimum to 60 leaves the stored level 50 outside
    // the limits, so a change of a limit has to colour the box again as well.
    child<QSpinBox>(*w, QStringLiteral("UpDown_minWert_0"))->setValue(60);
    QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 128, 128));
    QCOMPARE(m_d->array_iniDim_minWert[28], QStringLiteral("60"));
}

// The two limits of a channel must keep a distance of 2. With a maximum of 40 the minimum may
// reach 38, and the next step up is taken back both in the box and in the table.
void TestOutputPages::limitsStepBack()
{
    m_d->array_iniDim_maxWert[29] = QStringLiteral("40");
    m_d->array_iniDim_minWert[30] = QStringLiteral("20");
    auto w = openDimmer(7);
    auto *lower = child<QSpinBox>(*w, QStringLiteral("UpDown_minWert_1"));
    lower->setValue(38);
    lower->stepUp();
    QCOMPARE(lower->value(), 38);
    QCOMPARE(m_d->array_iniDim_minWert[29], QStringLiteral("38"));
    auto *upper = child<QSpinBox>(*w, QStringLiteral("UpDown_maxWert_2"));
    // The same rule from above: with a minimum of 20 the maximum may fall to 22 and no further.
    upper->setValue(22);
    upper->stepDown();
    QCOMPARE(upper->value(), 22);
    QCOMPARE(m_d->array_iniDim_maxWert[30], QStringLiteral("22"));
    // Editing a box also makes its channel the current one, here channel 2, to which the last
    // change belonged.
    QCOMPARE(m_d->CurrentSlot, std::int16_t(2));
}

void TestOutputPages::quickButtonsAndStandard()
{
    m_d->array_iniDim_dimSpeed[29] = QStringLiteral("9");
    m_d->array_iniDim_Kurve[29] = QStringLiteral("1");
    auto w = openDimmer(7);
    // Command8 sets the restart level of all four channels to 100 and Command9 to 1, which stands
    // for "Wie vorher". The list row must turn bold without being selected again.
    child<QPushButton>(*w, QStringLiteral("Command8"))->click();
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(m_d->array_DimmerRestartLevel[28 + i], std::int16_t(100));
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("TextSlider_%1").arg(i))->text(), QStringLiteral("100 %"));
    }
    QVERIFY(child<QTreeWidget>(*w, QStringLiteral("ListView1"))->currentItem()->font(0).bold());
    child<QPushButton>(*w, QStringLiteral("Command9"))->click();
    QCOMPARE(m_d->array_DimmerRestartLevel[30], std::int16_t(1));
    // Command10 exists once per channel, and index 1 restores speed and curve of entry 28 + 1 =
    // 29. The restart level is not part of the standard and keeps the 1 set before.
    child<QPushButton>(*w, QStringLiteral("Command10_1"))->click();
    QCOMPARE(m_d->array_iniDim_dimSpeed[29], QStringLiteral("1"));
    QCOMPARE(m_d->array_iniDim_Kurve[29], QStringLiteral("0"));
    QCOMPARE(child<QSpinBox>(*w, QStringLiteral("UpDown_dimSpeed_1"))->value(), 1);
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo4_1"))->currentIndex(), 0);
    QCOMPARE(m_d->array_DimmerRestartLevel[29], std::int16_t(1));
}

void TestOutputPages::technologyChangeAndNotice()
{
    m_d->array_DimmerModuleTechnology[7] = QStringLiteral("20Licht 4 x 300 VA");
    for (int i = 0; i < 4; ++i)
        m_d->array_iniDim_Betriebsart[28 + i] = 1;
    auto w = openDimmer(7);
    auto *technology = child<QComboBox>(*w, QStringLiteral("ComboDimmerTechnology"));
    auto *notice = child<QFrame>(*w, QStringLiteral("FrameNotice"));
    // Changing the technology resets the modes, fills the lists anew and brings up the notice.
    choose(technology, 1);
    QCOMPARE(m_d->array_DimmerModuleTechnology[7], QStringLiteral("21Licht 4 x 600 VA"));
    QVERIFY(notice->isVisible());
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(m_d->array_iniDim_Betriebsart[28 + i], std::int16_t(0));
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo3_%1").arg(i))->currentText(), QStringLiteral("Anschnitt"));
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo4_%1").arg(i))->currentText(), QStringLiteral("Normal"));
    }
    // Ticking the box does not close the notice. Command12 does that, and the tick then keeps the
    // notice away at the next change of technology and leaves SuppressOutputNotice at 1.
    child<QCheckBox>(*w, QStringLiteral("Check2"))->click();
    QVERIFY(notice->isVisible());
    child<QPushButton>(*w, QStringLiteral("Command12"))->click();
    QVERIFY(!notice->isVisible());
    choose(technology, 2);
    QVERIFY(!notice->isVisible());
    QCOMPARE(child<QComboBox>(*w, QStringLiteral("Combo4_0"))->count(), 2);
    QCOMPARE(m_d->SuppressOutputNotice, std::int16_t(1));
}

void TestOutputPages::sendSliderLevel()
{
    test::SimMaster sim;
    QVERIFY(sim.start());
    // The project has to point at the simulated Master before anything is sent. The link object in
    // the next line is kept in a variable so that it lasts until the end of the test.
    test::pointAtSimMaster(*m_d, sim);
    test::FastMasterLink fast;
    auto w = openDimmer(7);
    child<QSlider>(*w, QStringLiteral("Slider1_3"))->setValue(55);
    // The menu handler sends the level of the current slot, so slot 3 goes with slider 3 and its
    // value 55 appears as dimValue on channel 3.
    m_d->CurrentSlot = 3;
    w->mnuSendDimmer_Click();
    QCOMPARE(sim.requestCount(), 1);
    QVERIFY(sim.requests().first().body.contains("<u:module class=\"masterDimModule\" index=\"7\">\r\n"
                                                 "<u:channel index=\"3\" dimValue=\"55\" dimSpeed=\"0\" />\r\n"));
    w->mnuDimmerWieVorher_Click();
    QCOMPARE(m_d->array_DimmerRestartLevel[31], std::int16_t(1));
    // "Wie vorher" is no level that could be sent. The request count must stay at 1, and the
    // handler skips the sending without a message.
    w->mnuSendDimmer_Click();
    QCOMPARE(sim.requestCount(), 1);
    QVERIFY(m_prompts->shown().isEmpty());
}

// The page tests build real widgets, so this main() has to create a QApplication before init runs.
QTEST_MAIN(TestOutputPages)
#include "tst_outputpages.moc"
