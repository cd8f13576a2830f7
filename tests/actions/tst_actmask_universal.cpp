// The action editor window: opening, OK with the thermostat check, Cancel,
// the tabs and their refusal, the module list with its filter and MSA lock,
// the switch rows with the pair rule, quick buttons, name prompt and
// markers, the motor channel rows of Mk2 modules, and that what it stores
// survives saving and reopening the project.

#include "actions/ui/actmask_universal.h"
#include "core/projectreset.h"
#include "core/ui/markerfield.h"
#include "core/ui/windowcommands.h"
#include "projectfile/projectfile.h"
#include "core/factory.h"
#include "core/version.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace qov;
using namespace qov::actions;
using qov::actions::ui::Actmask_universal;
using platform::MsgAnswer;

// Each slot fills cells of a fresh project, opens the window through openEditor, drives its
// controls by object name, and then compares one of two places. Edits not yet confirmed are read
// from workingCopy() or the "Edit" arrays, while the project's own matrices and name arrays show
// what OK has stored. init() and cleanup() run around each slot and each data row, so cells,
// queued answers and registered windows don't pass from one case to the next. An answer has to be
// queued before the action that raises its message, because the prompt is answered inside that
// call.
class TestActmaskUniversal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cancelAtOnceAsksNothing_data();
    void cancelAtOnceAsksNothing();
    void cancelAfterAnEditAsks_data();
    void cancelAfterAnEditAsks();
    void browsingSetsEditorChanged();
    void okStoresTheRowAndThePrompt();
    void sourceOutsideItsRange();
    void thermostatOutputAlreadyAssigned();
    void firstTab_data();
    void firstTab();
    void bracketedTabIsRefused();
    void tabChangeResetsCurrentModule();
    void pairRuleMessages();
    void quickButtons();
    void allOutputsNeutral_data();
    void allOutputsNeutral();
    void msaFeedbackLock();
    void mk2ChannelRows();
    void mk2RefusedForThermostat();
    void thermostatOnMk2KeepsCells();
    void unknownCodeIsKept();
    void markers();
    void rowMenuBackref();
    void savesAndReopensTheSameCells_data();
    void savesAndReopensTheSameCells();

private:
    // Returns null when load() refuses the source, so callers check the pointer before they use
    // it.
    std::unique_ptr<Actmask_universal> openEditor(const QString &word, int index);
    // Finds a control by its object name anywhere below the window. The warning prints the name
    // because a null result is mostly dereferenced at once, and the crash would not tell which
    // control was missing.
    template <typename T>
    T *child(const QString &name)
    {
        T *c = m_window->findChild<T *>(name);
        if (!c)
            qWarning() << "no control" << name;
        return c;
    }
    // Takes the function code stored as item data, not the position in the list.
    void chooseFunction(const QString &combo, int code);

    // Members are destroyed in reverse order, so the window goes before the prompts and the
    // project data it was built on. Keep m_window last.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<Actmask_universal> m_window;
};

void TestActmaskUniversal::init()
{
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    // No module has the address -1, so no row is locked unless a test names a module itself.
    m_data->MsaFeedbackModule = -1;
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    // The registry is global, so it is emptied before as well as after each test.
    qov::ui::clearRegisteredWindows();
}

// The window goes first, while the prompts and project data still exist.
void TestActmaskUniversal::cleanup()
{
    m_window.reset();
    // An answer left in the queue means that a message the test expected was never shown.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
    // markers() and rowMenuBackref() register lambdas that capture their local variables by
    // reference. Those variables are gone by now, so the entries must not survive the test.
    qov::ui::clearRegisteredWindows();
}

std::unique_ptr<Actmask_universal> TestActmaskUniversal::openEditor(const QString &word, int index)
{
    // The word picks the kind of event source. The same index goes into all the current-source
    // fields below, so the one belonging to that word holds it whichever kind a test asks for.
    m_data->EventSourceKind = word;
    m_data->ActionEditorCaption = QStringLiteral("EG // Küche // Taste 1");
    m_data->CurrentInputId = std::int16_t(index);
    m_data->CurrentClockEntry = std::int16_t(index);
    m_data->CurrentTimerEvent = std::int16_t(index);
    m_data->CurrentTemplateEvent = std::int16_t(index);
    m_data->CurrentWeatherEvent = std::int16_t(index);
    m_data->CurrentLogicEvent = std::int16_t(index);
    m_data->CurrentCamEvent = std::int16_t(index);
    m_data->CurrentThermoEvent = std::int16_t(index);
    auto window = std::make_unique<Actmask_universal>(*m_data);
    if (!window->load())
        return nullptr;
    // Child controls report isVisible() as true only while their window is shown, and many checks
    // depend on that.
    window->show();
    return window;
}

// Selects by code because position and code can differ between lists. A failed check in here
// returns from this helper alone; the calling test is marked as failed but runs on.
void TestActmaskUniversal::chooseFunction(const QString &combo, int code)
{
    auto *box = child<QComboBox>(combo);
    QVERIFY(box);
    const int index = box->findData(code);
    // findData() gives -1 when the list for this source kind doesn't offer the code.
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
}

void TestActmaskUniversal::cancelAtOnceAsksNothing_data()
{
    // The picture index found on opening must be back after closing, both for a real index and for
    // -1.
    QTest::addColumn<int>("picture");
    QTest::newRow("view 7") << 7;
    QTest::newRow("no view") << -1;
}

void TestActmaskUniversal::cancelAtOnceAsksNothing()
{
    QFETCH(int, picture);
    m_data->PictureIndex = std::int16_t(picture);
    m_data->ProjectModified = 0;
    m_window = openEditor("tasten", 5);
    QVERIFY(m_window);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("EG // Küche // Taste 1"));
    // Opening alone marks the project as modified, although editorChanged() is still false. Cancel
    // doesn't take the mark back, as the last check shows.
    QCOMPARE(m_data->ProjectModified, 1);
    QVERIFY(!m_window->editorChanged());
    // Escape rejects a dialog. With nothing edited it must close without a prompt.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->result(), int(QDialog::Rejected));
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(int(m_data->PictureIndex), picture);
    QCOMPARE(m_data->ProjectModified, 1);
}

void TestActmaskUniversal::cancelAfterAnEditAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // Of the three answers, Yes alone discards the edits; No and Cancel both keep the window open.
    QTest::newRow("yes") << int(MsgAnswer::Yes) << true;
    QTest::newRow("no") << int(MsgAnswer::No) << false;
    QTest::newRow("cancel") << int(MsgAnswer::Cancel) << false;
}

void TestActmaskUniversal::cancelAfterAnEditAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    m_window = openEditor("uhr", 3);
    QVERIFY(m_window);
    // Setting the text from code counts as an edit, just as typing does.
    child<QLineEdit>("Text1_2")->setText("Flur");
    QVERIFY(m_window->editorChanged());
    m_prompts->queueAnswer(MsgAnswer(answer));
    // close() returns whether the window accepted being closed, which makes the answer's effect
    // directly testable.
    QVERIFY(m_window->close() == closed);  // the close box acts as Cancel
    QCOMPARE(m_prompts->beeps(), 1);
    const platform::MessageRequest &asked = m_prompts->shown().last();
    QCOMPARE(asked.title, QStringLiteral("Abbrechen"));
    QCOMPARE(asked.text, QStringLiteral("Alle Änderungen gehen verloren - möchten Sie das wirklich?\r\n"));
    QCOMPARE(int(asked.buttons), int(platform::MsgButtons::YesNoCancel));
    // The third of the Yes, No and Cancel buttons is the default, so pressing Enter by reflex
    // loses nothing.
    QCOMPARE(asked.defaultButton, 3);
    QCOMPARE(m_window->isVisible(), !closed);
    // When the window stays open, the typed name must still be in the edit array.
    if (!closed)
        QCOMPARE(m_data->array_SwitchOutputNameEdit[2], QStringLiteral("Flur"));
    // The stored name is untouched whatever the answer, since names reach this array through OK.
    QCOMPARE(m_data->array_SwitchOutputName[2], QString());
}

void TestActmaskUniversal::browsingSetsEditorChanged()
{
    // Cells are addressed by source, output and plane, where output is module * 8 + row. Output 0
    // is therefore module 0, row 0.
    m_data->array_matrix_Tasten_Switch.at(5, 0, 0) = 1;  // module 0, row 0
    m_window = openEditor("tasten", 5);
    QVERIFY(m_window);
    QVERIFY(!m_window->editorChanged());
    // With a link present the list starts filtered to linked modules. Switching the filter off
    // brings in the others, so that entry 1 is module 1, and is not itself a change.
    child<QCheckBox>("Check_verkn")->setChecked(false);
    QVERIFY(!m_window->editorChanged());
    m_window->chooseListEntry(1);
    QCOMPARE(m_data->CurrentSwitchModule, 1);
    // Merely choosing another module sets the flag, without any cell having been edited.
    QVERIFY(m_window->editorChanged());
}

void TestActmaskUniversal::okStoresTheRowAndThePrompt()
{
    m_window = openEditor("tasten", 1023);
    QVERIFY(m_window);
    // Ticking a row that has no name fills in the prompt text and shows its function list.
    child<QCheckBox>("Check1_4")->setChecked(true);
    QCOMPARE(child<QLineEdit>("Text1_4")->text(), QStringLiteral("Bitte Text eingeben"));
    QVERIFY(child<QComboBox>("Combo1_4")->isVisible());
    chooseFunction("Combo1_4", 7);  // "Thermo (alte Thermostaten)"
    child<QPushButton>("Command5")->click();
    QVERIFY(!m_window->isVisible());
    // Module 0 is shown, so row 4 is output 0 * 8 + 4 = 4.
    QCOMPARE(m_data->array_matrix_Tasten_Switch.at(1023, 4, 0), 7);
    // The prompt text is stored as the name if the user leaves it as it is.
    QCOMPARE(m_data->array_SwitchOutputName[4], QStringLiteral("Bitte Text eingeben"));
}

void TestActmaskUniversal::sourceOutsideItsRange()
{
    // Source 63 is in range and 64 is not. The cell at 63 is filled to show that a refused index
    // is not pulled back to the last source and written there.
    m_data->array_matrix_Wetter_Switch.at(63, 0, 0) = 2;
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_window = openEditor("wetter", 64);
    QVERIFY(!m_window);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(int(m_prompts->shown().first().icon), int(platform::MsgIcon::Critical));
    QCOMPARE(m_data->array_matrix_Wetter_Switch.at(63, 0, 0), 2);
}

void TestActmaskUniversal::thermostatOutputAlreadyAssigned()
{
    m_data->array_ThermoTitle[9] = QStringLiteral("Bad");
    // Valve sources are twice the thermostat number: 9 * 2 = 18 here and 3 * 2 = 6 below. Output
    // 17 is 2 * 8 + 1, so the clash is on module 2, row 1.
    m_data->array_matrix_Thermo_Switch.at(18, 17) = 1;  // valve of thermostat 9 on output 17
    m_window = openEditor("thermo", 6);                   // valve of thermostat 3
    QVERIFY(m_window);
    // isVisibleTo() asks whether the control would show along with its window, so it tests the
    // button's own hidden state.
    QVERIFY(!child<QPushButton>("Command2")->isVisibleTo(m_window.get()));
    QVERIFY(child<QPushButton>("Command4")->isVisibleTo(m_window.get()));
    QVERIFY(child<QPushButton>("Command11")->isVisibleTo(m_window.get()));
    QCOMPARE(child<QComboBox>("Combo1_1")->itemText(1), QStringLiteral("Thermo"));
    m_window->chooseListEntry(2);
    child<QCheckBox>("Check1_1")->setChecked(true);
    chooseFunction("Combo1_1", 1);
    // The clash is reported on OK, not when the function is chosen, so the answer is queued just
    // before the click.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    child<QPushButton>("Command5")->click();
    QVERIFY(m_window->isVisible());
    const platform::MessageRequest &shown = m_prompts->shown().last();
    QCOMPARE(shown.text, QStringLiteral("Dieser Ausgang wurde schon zugewiesen an Thermostat: 9 (Bad)"));
    QCOMPARE(shown.title, QStringLiteral("Achtung!"));
    QCOMPARE(int(shown.icon), int(platform::MsgIcon::Exclamation));
    // A refused OK stores nothing and leaves the window open for correction.
    QCOMPARE(m_data->array_matrix_Thermo_Switch.at(6, 17), 0);
    // Unticking the row removes the clash, and the same OK then closes without a message.
    child<QCheckBox>("Check1_1")->setChecked(false);
    child<QPushButton>("Command5")->click();
    QVERIFY(!m_window->isVisible());
}

void TestActmaskUniversal::firstTab_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("filter");
    QTest::newRow("nothing") << "" << 0 << false;
    // A value in plane 1 without one in plane 0 doesn't count as a link for these outputs: the
    // filter stays off. For the dimmer case below, plane 3 alone is enough.
    QTest::newRow("REG plane 1 only") << "reg1" << 0 << false;
    QTest::newRow("REG module 9") << "reg0" << 0 << true;
    QTest::newRow("dimmer plane 3") << "dim3" << 2 << true;
    // An audio command selects its own tab but leaves the module filter off.
    QTest::newRow("audio command") << "audio" << 5 << false;
}

void TestActmaskUniversal::firstTab()
{
    QFETCH(QString, action);
    QFETCH(int, tab);
    QFETCH(bool, filter);
    // Output 9 * 8 + 1 = 73 is module 9, row 1.
    if (action == "reg1")
        m_data->array_matrix_Tasten_Switch.at(8, 9 * 8 + 1, 1) = 500;
    if (action == "reg0")
        m_data->array_matrix_Tasten_Switch.at(8, 9 * 8 + 1, 0) = 1;
    if (action == "dim3")
        m_data->array_matrix_Tasten_Dimmer.at(8, 13, 3) = 2;
    if (action == "audio")
        m_data->array_matrix_Tasten_Upnp.at(8, 3) = 1;
    m_window = openEditor("tasten", 8);
    QVERIFY(m_window);
    QCOMPARE(child<QTabBar>("TabStrip1")->currentIndex(), tab);
    QCOMPARE(child<QCheckBox>("Check_verkn")->isChecked(), filter);
    // Choosing the starting tab, filter and module while loading must not count as an edit.
    QVERIFY(!m_window->editorChanged());
    if (action == "reg0") {
        QCOMPARE(m_data->CurrentSwitchModule, 9);
        // The filter leaves module 9 as the one entry, and below it the label of row 1, where the
        // link is, has the coloured background.
        QCOMPARE(child<QTreeWidget>("ListView1")->topLevelItemCount(), 1);
        QCOMPARE(child<QLabel>("Label1_1")->palette().color(QPalette::Window), QColor(255, 192, 192));
    }
    // With the filter off, all 64 modules are listed.
    if (action == "reg1")
        QCOMPARE(child<QTreeWidget>("ListView1")->topLevelItemCount(), 64);
}

void TestActmaskUniversal::bracketedTabIsRefused()
{
    m_window = openEditor("thermo", 4);
    QVERIFY(m_window);
    auto *tabs = child<QTabBar>("TabStrip1");
    // Brackets around a tab's text mark a family that this source kind can't use; the tab can
    // still be clicked.
    QCOMPARE(tabs->tabText(3), QStringLiteral("[Timer T]"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Schaltaktoren DEZ O"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    tabs->setCurrentIndex(3);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Diese Funktionen sind hier nicht möglich"));
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Info"));
    // After the refusal the tab strip must jump back, or it would name another family than the
    // rows shown.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(int(m_window->shownFamily()), int(Family::RegSwitch));
    QVERIFY(child<QGroupBox>("Frame1")->isVisible());
}

void TestActmaskUniversal::tabChangeResetsCurrentModule()
{
    // Output 4 * 8 = 32 makes module 4 the linked one.
    m_data->array_matrix_Schaltuhren_Switch.at(3, 4 * 8, 0) = 2;
    m_window = openEditor("uhr", 3);
    QVERIFY(m_window);
    child<QCheckBox>("Check_verkn")->setChecked(false);
    m_window->chooseListEntry(12);
    QCOMPARE(m_data->CurrentSwitchModule, 12);
    m_window->selectFamily(Family::Dimmer);
    // Queued for the bracketed tab; the change to the dimmer tab before it raises no message.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_window->selectFamily(Family::ClockSelection);  // bracketed for clock entries
    // A refusal goes back to the tab shown last, here the dimmers, not to the first tab.
    QCOMPARE(int(m_window->shownFamily()), int(Family::Dimmer));
    m_window->selectFamily(Family::RegSwitch);
    // Returning to the tab picks the linked module 4 again; the 12 chosen by hand is forgotten.
    QCOMPARE(m_data->CurrentSwitchModule, 4);
}

// Rows form pairs of an even row and the odd one after it: 2 with 3, 4 with 5. Some functions are
// refused beside each other, others are copied to the partner.
void TestActmaskUniversal::pairRuleMessages()
{
    m_window = openEditor("logic", 2);
    QVERIFY(m_window);
    child<QCheckBox>("Check1_3")->setChecked(true);
    chooseFunction("Combo1_3", 5);  // "Ab/Stop"
    child<QCheckBox>("Check1_2")->setChecked(true);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    chooseFunction("Combo1_2", 2);  // "Ein" beside "Ab/Stop"
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Bei Storen nicht möglich: es dürfen nie beide Ausgänge gleichzeitig eingeschaltet sein."));
    // The refused choice falls back to "-", but the tick stays, and the partner on row 3 keeps its
    // code 5.
    QCOMPARE(child<QComboBox>("Combo1_2")->currentText(), QStringLiteral("-"));
    QVERIFY(child<QCheckBox>("Check1_2")->isChecked());
    QCOMPARE(m_window->workingCopy().reg(3, 0).value, 5);

    // Row 5 was never touched, so both its tick and its code 6 come from the pair rule.
    chooseFunction("Combo1_4", 6);  // "Stop" on row 4 ticks row 5 with "Stop"
    QVERIFY(child<QCheckBox>("Check1_5")->isChecked());
    QCOMPARE(child<QComboBox>("Combo1_5")->currentText(), QStringLiteral("Stop"));
    QCOMPARE(m_window->workingCopy().reg(5, 0).value, 6);
}

void TestActmaskUniversal::quickButtons()
{
    for (int row = 0; row < 8; ++row) {
        // Outputs 16 to 23 are module 2. The value in plane 1 is there to show that a quick button
        // clears it together with the old function.
        m_data->array_matrix_Timer_Switch.at(7, 16 + row, 0) = 1;
        m_data->array_matrix_Timer_Switch.at(7, 16 + row, 1) = 300;
    }
    m_window = openEditor("timer", 7);
    QVERIFY(m_window);
    QCOMPARE(m_data->CurrentSwitchModule, 2);
    child<QPushButton>("Command9")->click();  // "Alle 4 Storen auf"
    // The reference is read again after each later click, so it must name the window's live copy
    // and not a snapshot.
    const WorkingCopy &copy = m_window->workingCopy();
    for (int row = 0; row < 8; ++row) {
        const bool up = row % 2 == 0;
        // In each pair the even row gets code 5 and the odd row is cleared, so the two outputs of
        // a blind are never on together.
        QCOMPARE(child<QCheckBox>(QStringLiteral("Check1_%1").arg(row))->isChecked(), up);
        QCOMPARE(int(copy.reg(16 + row, 0).value), up ? 5 : 0);
        QCOMPARE(int(copy.reg(16 + row, 1).value), 0);
    }
    QCOMPARE(child<QComboBox>("Combo1_0")->currentText(), QStringLiteral("Auf/Stop"));
    child<QPushButton>("Command2")->click();  // "Alle 8 Ausgänge aus"
    for (int row = 0; row < 8; ++row)
        QCOMPARE(int(copy.reg(16 + row, 0).value), 1);
    child<QPushButton>("Command4")->click();  // "Alle 8 Ausgänge neutral"
    for (int row = 0; row < 8; ++row)
        QVERIFY(!child<QCheckBox>(QStringLiteral("Check1_%1").arg(row))->isChecked());
    // With all eight rows neutral, the family must lose its mark too, as no other module was
    // linked.
    QVERIFY(!m_window->links().marked(Family::RegSwitch));
}

void TestActmaskUniversal::allOutputsNeutral_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << int(MsgAnswer::Cancel);
    QTest::newRow("ok") << int(MsgAnswer::Ok);
}

void TestActmaskUniversal::allOutputsNeutral()
{
    QFETCH(int, answer);
    m_data->array_matrix_Wetter_Switch.at(1, 0, 0) = 2;    // shown module 0, ticked
    m_data->array_matrix_Wetter_Switch.at(1, 0, 1) = 400;
    // Output 100 is 12 * 8 + 4, so this link lies on a module that isn't shown.
    m_data->array_matrix_Wetter_Switch.at(1, 100, 0) = 3;  // module 12
    m_data->array_matrix_Wetter_Switch.at(1, 100, 2) = 250;
    // Output 64 * 8 = 512 is the first one after modules 0 to 63.
    m_data->array_matrix_Wetter_Switch.at(1, 64 * 8, 0) = 1;  // bus coupler
    m_window = openEditor("wetter", 1);
    QVERIFY(m_window);
    m_prompts->queueAnswer(MsgAnswer(answer));
    child<QPushButton>("Command11")->click();
    const platform::MessageRequest &asked = m_prompts->shown().last();
    QCOMPARE(asked.text, QStringLiteral("Sollen wirklich alle Ausgangsverknüpfungen gelöscht werden?"));
    QCOMPARE(asked.title, QStringLiteral("Achtung!"));
    // The second button, Cancel, is the default for this deletion.
    QCOMPARE(asked.defaultButton, 2);
    const WorkingCopy &copy = m_window->workingCopy();
    const bool cleared = answer == int(MsgAnswer::Ok);
    QCOMPARE(int(copy.reg(0, 0).value), cleared ? 0 : 2);
    // After OK the plane 1 value of output 0 on the shown module is gone too.
    QCOMPARE(int(copy.reg(0, 1).value), cleared ? 0 : 400);
    QCOMPARE(int(copy.reg(100, 0).value), cleared ? 0 : 3);
    // Clearing is not total: the plane 2 value of output 100 and the link on output 512 stay after
    // OK as well.
    QCOMPARE(int(copy.reg(100, 2).value), 250);
    QCOMPARE(int(copy.reg(64 * 8, 0).value), 1);
    QCOMPARE(m_window->editorChanged(), cleared);
}

void TestActmaskUniversal::msaFeedbackLock()
{
    m_data->MsaFeedbackModule = 5;
    // Output 5 * 8 + 2 = 42 lies on the locked module, so the window opens on it directly.
    m_data->array_matrix_Tasten_Switch.at(0, 5 * 8 + 2, 0) = 2;
    m_window = openEditor("tasten", 0);
    QVERIFY(m_window);
    QCOMPARE(m_data->CurrentSwitchModule, 5);
    auto *note = child<QLabel>("Label4");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Der TERAVIN Switch mit der Adresse 5 ist für Rückmeldung MSA besetzt"));
    // The lock covers ticks, names and the button that clears all links; Command30 stays usable.
    QVERIFY(!child<QCheckBox>("Check1_0")->isEnabled());
    QVERIFY(!child<QPushButton>("Command11")->isEnabled());
    QVERIFY(child<QLineEdit>("Text1_0")->isReadOnly());
    QVERIFY(child<QPushButton>("Command30")->isEnabled());
    auto *list = child<QTreeWidget>("ListView1");
    // The filter is on, so the locked module 5 is entry 0 of the list.
    QCOMPARE(list->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    QVERIFY(!list->topLevelItem(0)->font(0).bold());
    child<QCheckBox>("Check_verkn")->setChecked(false);
    // The lock belongs to the module, not the window: showing module 6 must hide the note and free
    // the rows again.
    m_window->chooseListEntry(6);
    QVERIFY(!note->isVisible());
    QVERIFY(child<QCheckBox>("Check1_0")->isEnabled());
    QVERIFY(!child<QLineEdit>("Text1_0")->isReadOnly());
}

void TestActmaskUniversal::mk2ChannelRows()
{
    // The two leading digits are a code and the rest is the name. Module 5 owns outputs 40 to 47,
    // so 42 and 43 below are its rows 2 and 3.
    m_data->array_SwitchModuleTechnology[5] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    m_data->array_SwitchModuleLocation[5] = QStringLiteral("Wohnen");
    m_data->array_SwitchOutputName[42] = QStringLiteral("Store Süd");
    m_data->array_Mot_Typ[42] = QStringLiteral("02Rolladen");
    m_data->array_Mot_virtWettersperre[42] = QStringLiteral("112");
    // The prefix is not a number, so no drive type can be read from it. Row 3 must then be
    // disabled and offer no functions.
    m_data->array_Mot_Typ[43] = QStringLiteral("1xKaputt");
    m_data->array_matrix_Template_Switch.at(14, 42, 0) = 17;
    m_window = openEditor("template", 14);
    QVERIFY(m_window);
    QCOMPARE(m_data->CurrentSwitchModule, 5);
    QCOMPARE(m_data->PictureIndex, 2);
    // An Mk2 module swaps the switch rows of Frame1 for the channel rows of Frame4.
    QVERIFY(child<QGroupBox>("Frame4")->isVisible());
    QVERIFY(!child<QGroupBox>("Frame1")->isVisible());
    QCOMPARE(child<QGroupBox>("Frame4")->title(), QStringLiteral("Baugruppe o05, Standort: Wohnen"));
    // A channel row names two physical outputs, 2 * row and 2 * row + 1, so row 2 reads 4/5. Its
    // link still sits in the single cell 5 * 8 + 2.
    QCOMPARE(child<QCheckBox>("Check3_2")->text(), QStringLiteral("o05-4/5"));
    QCOMPARE(child<QLineEdit>("Text6_2")->text(), QStringLiteral("Store Süd"));
    // The numeric prefix is cut from the drive type, and of the three interlocks the one with a
    // stored value reads "ja".
    QCOMPARE(child<QLabel>("Text17_2")->text(),
             QStringLiteral("Rolladen\n- Reinigungssperre verknüpft: nein\n- Wettersperre verknüpft: ja\n"
                            "- Aussperrschutz verknüpft: nein\n"));
    QVERIFY(child<QCheckBox>("Check3_2")->isChecked());
    QCOMPARE(child<QComboBox>("Combo3_2")->currentText(), QStringLiteral("Auf/Stop"));
    QVERIFY(!child<QCheckBox>("Check3_3")->isEnabled());  // drive type text without a code
    QCOMPARE(child<QComboBox>("Combo3_3")->count(), 0);
    child<QCheckBox>("Check3_0")->setChecked(true);
    QCOMPARE(child<QLineEdit>("Text6_0")->text(), QStringLiteral("Bitte Text eingeben"));
    chooseFunction("Combo3_0", 16);
    // Channel row 0 of module 5 writes to output 5 * 8 + 0 = 40.
    QCOMPARE(m_window->workingCopy().reg(40, 0).value, 16);
}

void TestActmaskUniversal::mk2RefusedForThermostat()
{
    m_data->array_SwitchModuleTechnology[6] = QStringLiteral("06Antrieb 4 x 24 VDC Mk2");
    // Output 3 * 8 = 24 makes the window open on module 3, the place it has to return to after the
    // refusal.
    m_data->array_matrix_Thermo_Switch.at(3, 3 * 8, 0) = 1;
    m_window = openEditor("thermo", 3);
    QVERIFY(m_window);
    child<QCheckBox>("Check_verkn")->setChecked(false);
    QCOMPARE(m_data->CurrentSwitchModule, 3);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_window->chooseListEntry(6);
    QVERIFY(m_prompts->shown().last().text.startsWith(
        QStringLiteral("Die Verknüpfung mit einer Motorbaugruppe mit der neuen Technologie (Mk2) ist nicht möglich.")));
    // The current module, the list selection and the visible frame must all go back together, or
    // later edits would land on another module than the one highlighted.
    QCOMPARE(m_data->CurrentSwitchModule, 3);
    QCOMPARE(child<QTreeWidget>("ListView1")->currentItem()->text(0), QStringLiteral("03"));
    QVERIFY(child<QGroupBox>("Frame1")->isVisible());
}

// A thermostat link that already lies on an Mk2 module is shown but can't be edited. Here the
// module is the one opened at the start, so no refusal appears.
void TestActmaskUniversal::thermostatOnMk2KeepsCells()
{
    m_data->array_SwitchModuleTechnology[0] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    m_data->array_matrix_Thermo_Switch.at(0, 1, 0) = 1;
    m_window = openEditor("thermo", 0);
    QVERIFY(m_window);
    QVERIFY(child<QGroupBox>("Frame4")->isVisible());
    QVERIFY(child<QCheckBox>("Check3_1")->isChecked());
    QVERIFY(!child<QCheckBox>("Check3_1")->isEnabled());
    // The function list is empty, and OK must not take that for "no function" and overwrite the
    // stored 1.
    QCOMPARE(child<QComboBox>("Combo3_1")->count(), 0);
    child<QPushButton>("Command5")->click();
    QCOMPARE(m_data->array_matrix_Thermo_Switch.at(0, 1, 0), 1);
}

void TestActmaskUniversal::unknownCodeIsKept()
{
    // A key accepts code 7, as okStoresTheRowAndThePrompt shows, but the camera list doesn't offer
    // it.
    m_data->array_matrix_WebCam_Switch.at(9, 3, 0) = 7;  // a key's code under a camera event
    m_window = openEditor("webcam", 9);
    QVERIFY(m_window);
    QVERIFY(child<QCheckBox>("Check1_3")->isChecked());
    // The row is ticked because the cell isn't zero, while the list has nothing to select. OK must
    // leave such a cell alone.
    QCOMPARE(child<QComboBox>("Combo1_3")->currentIndex(), -1);
    child<QPushButton>("Command5")->click();
    QCOMPARE(m_data->array_matrix_WebCam_Switch.at(9, 3, 0), 7);
}

void TestActmaskUniversal::markers()
{
    int opened = 0;
    bool cancel = false;
    // The lambda plays the marking window: it finds MarkingMode at 1 and hands its result back
    // through the project data. A failed check inside it leaves the lambda alone, not the test.
    qov::ui::registerWindow("Markierung", [&](QWidget *) {
        ++opened;
        QCOMPARE(m_data->MarkingMode, 1);
        if (cancel) {
            // The tag is changed although the mode reports a cancel with -1, to show that the
            // editor then ignores whatever was typed.
            m_data->MarkingTag = QStringLiteral("halb getippt");
            m_data->MarkingMode = -1;
        } else {
            m_data->MarkingColour = rgbColour(255, 255, 128);
            m_data->MarkingTag = QStringLiteral("Licht");
        }
    });
    m_data->array_SwitchOutputColour[1] = rgbColour(1, 2, 3);
    m_data->array_SwitchOutputTag[1] = QStringLiteral("Alt");
    const QString tagBefore = m_data->array_SwitchOutputTag[5];
    m_window = openEditor("tasten", 2);
    QVERIFY(m_window);
    auto *marker0 = child<qov::ui::MarkerField>("Text40_0");
    auto *marker1 = child<qov::ui::MarkerField>("Text40_1");

    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(marker1, Qt::RightButton);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."));
    QCOMPARE(opened, 0);
    // The right click does nothing but show a message, and still it sets the changed flag.
    QVERIFY(m_window->editorChanged());

    cancel = true;
    QTest::mouseClick(marker1, Qt::LeftButton);
    QCOMPARE(opened, 1);
    // The cancelled marking window leaves both the field and the edit array at the stored tag.
    QCOMPARE(marker1->markerTag(), QStringLiteral("Alt"));
    QCOMPARE(m_data->array_SwitchOutputTagEdit[1], QStringLiteral("Alt"));

    cancel = false;
    QTest::mouseClick(marker0, Qt::LeftButton);
    QCOMPARE(marker0->markerTag(), QStringLiteral("Licht"));
    QCOMPARE(m_data->array_SwitchOutputColourEdit[0], rgbColour(255, 255, 128));

    // Ctrl with a click copies row 0 to rows 1 to 7, overwriting the "Alt" of row 1. The count
    // stays at 2 because no marking window opens.
    QTest::mouseClick(marker0, Qt::LeftButton, Qt::ControlModifier);  // copies, no dialog
    QCOMPARE(opened, 2);
    for (int row = 1; row < 8; ++row) {
        QCOMPARE(m_data->array_SwitchOutputTagEdit[row], QStringLiteral("Licht"));
        QCOMPARE(child<qov::ui::MarkerField>(QStringLiteral("Text40_%1").arg(row))->markerTag(), QStringLiteral("Licht"));
    }
    // With Shift added, the click opens the marking window again instead of copying.
    QTest::mouseClick(marker0, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(opened, 3);

    cancel = true;
    child<QPushButton>("Command30")->click();  // "Info alle ..." cancelled: nothing changes
    QCOMPARE(opened, 4);
    QCOMPARE(m_data->array_SwitchOutputTagEdit[5], QStringLiteral("Licht"));
    // The copied tags are still unconfirmed: without OK the stored tag keeps its earlier value.
    QCOMPARE(m_data->array_SwitchOutputTag[5], tagBefore);
}

void TestActmaskUniversal::rowMenuBackref()
{
    int kind = 0;
    int item = 0;
    qov::ui::registerWindow("Backref", [&](QWidget *) {
        kind = m_data->BackrefPreselectKind;
        item = m_data->BackrefPreselectItem;
    });
    // The link is on row 1 of module 7, but the menu is opened from row 6, so the two can't be
    // confused in the result.
    m_data->array_matrix_Logic_Switch.at(0, 7 * 8 + 1, 0) = 1;
    m_window = openEditor("logic", 0);
    QVERIFY(m_window);
    child<QPushButton>("Command40_6")->click();
    // The click returns while the menu is still open, which lets the test read and trigger its
    // entries.
    auto *menu = child<QMenu>("mnuCommand40");
    QVERIFY(menu->isVisible());
    QVERIFY(!child<QAction>("mnuTestSwitch")->isEnabled());  // no test window registered
    child<QAction>("mnuBackrefSwitch")->trigger();
    menu->close();
    QCOMPARE(kind, 1);
    // The preselected output comes from the clicked row: 7 * 8 + 6 = 62.
    QCOMPARE(item, 7 * 8 + 6);
}

void TestActmaskUniversal::savesAndReopensTheSameCells_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("source");
    QTest::newRow("tasten") << "tasten" << 513;
    QTest::newRow("uhr") << "uhr" << 255;
    QTest::newRow("timer") << "timer" << 319;
    QTest::newRow("template") << "template" << 447;
    QTest::newRow("wetter") << "wetter" << 63;
    QTest::newRow("logic") << "logic" << 1;
    QTest::newRow("webcam") << "webcam" << 0;
    // Source 201 is 2 * 100 + 1, an odd index belonging to thermostat 100, which gets its address
    // in the test below.
    QTest::newRow("thermo") << "thermo" << 201;
}

void TestActmaskUniversal::savesAndReopensTheSameCells()
{
    QFETCH(QString, word);
    QFETCH(int, source);
    QTemporaryDir dir;
    const SourceKind kind = sourceKindOf(word);
    // matrixOf() can return null for a kind that has no such target, and the cell is then simply
    // not set.
    if (ActionMatrix *dimmer = matrixOf(*m_data, kind, Target::Dimmer))
        dimmer->at(source, 9, 0) = 17;
    if (ActionMatrix *volume = matrixOf(*m_data, kind, Target::AudioVolume))
        volume->at(source, 2) = 300;
    // Thermostat 100 is in use (the file keeps thermostats with an address).
    m_data->array_ThermoAddress[100] = QStringLiteral("12");
    // This link is on output 8 (module 1, row 0), while the window edits output 3, so the "already
    // assigned" check on OK isn't triggered.
    m_data->array_matrix_Thermo_Switch.at(thermoPartner(201), 8, 0) = 1;
    m_window = openEditor(word, source);
    QVERIFY(m_window);
    if (kind == SourceKind::Thermo) {
        child<QCheckBox>("Check1_3")->setChecked(true);
        chooseFunction("Combo1_3", 1);
    } else {
        child<QPushButton>("Command8")->click();  // "Alle 4 Storen ab"
    }
    child<QLineEdit>("Text1_3")->setText("Garage");
    child<QPushButton>("Command5")->click();
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_data->array_SwitchOutputName[3], QStringLiteral("Garage"));

    m_data->ProjectPath = dir.filePath("projekt");
    m_data->ProjectExtension = ".qovnet";
    // Builds the text in ProjectFileText, so it must run before the file is written in the next
    // step.
    QVERIFY(generate_SetupFile_2(*m_data));
    const platform::FileResult written = writeProjectFile(dir.filePath("projekt.qovnet"), m_data->ProjectFileText);
    QVERIFY(written.ok);
    // The file is read into a second, freshly reset project, so no value can match just because it
    // was still in memory.
    auto back = std::make_unique<ProjectData>();
    ResetProjectData(*back);
    back->ProjectPath = dir.filePath("projekt");
    back->ProjectExtension = ".qovnet";
    // open_14_00() is called directly, so the test sets the path and version fields itself
    // beforehand.
    back->FileVersionNumber = QString::number(GetFactory().AppVersion().toInt());
    back->FileVersionText = GetFactory().AppVersion().toString();
    back->WindSpeedFactor = 1.0f;
    QCOMPARE(int(open_14_00(*back)), int(OpenOutcome::Loaded));
    // Both projects list their matrices in the same order, so equal positions can be compared.
    // This covers the whole of each matrix, not just the edited cells, and a failure prints the
    // matrix name.
    const auto before = m_data->allMatrices();
    const auto after = back->allMatrices();
    for (std::size_t i = 0; i < before.size(); ++i) {
        QVERIFY2(std::equal(before[i]->data(), before[i]->data() + before[i]->cellCount(), after[i]->data()),
                 before[i]->name());
    }
    QCOMPARE(back->array_SwitchOutputName[3], QStringLiteral("Garage"));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestActmaskUniversal)
#include "tst_actmask_universal.moc"
