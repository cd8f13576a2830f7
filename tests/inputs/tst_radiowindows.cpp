// The receiver dialog, the sender dialog with its teach-in against the
// simulated Master, and the touch-panel report window, driven headless.

#include "core/areas.h"
#include "core/datastore.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "inputs/touchpanel.h"
#include "inputs/ui/enocean_definition.h"
#include "inputs/ui/setup_enocean.h"
#include "inputs/ui/touchpanel_referenz.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using namespace qov::inputs::ui;
using platform::MsgAnswer;
using test::SimMaster;

// Needed for the answer column in receiverCancel_data; like there, the macro stands at global
// scope.
Q_DECLARE_METATYPE(qov::platform::MsgAnswer)

namespace {

constexpr int kCombination = 2;
constexpr int kSlotInCombination = 3;
// A combination takes 16 places in the slot arrays, so slot 3 of combination 2 is index 2 * 16 + 3
// = 35.
const int kSlot = kCombination * 16 + kSlotInCombination;
// Eight characters, the length the sender dialog demands, and in upper case, the form in which it
// is stored.
const QString kId = QStringLiteral("0187A3F2");

// Finds a control by its object name at any depth in the window. A wrong name or type ends the
// program with the name in the message, so callers use the result without a null check.
template <typename T>
T *child(QWidget &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("control %s missing", qPrintable(name));
    return found;
}
QPushButton *button(QWidget &window, const QString &name) { return child<QPushButton>(window, name); }
QLineEdit *field(QWidget &window, const QString &name) { return child<QLineEdit>(window, name); }
QString labelText(QWidget &window, const QString &name) { return child<QLabel>(window, name)->text(); }

// There are 1440 twips to the inch, so at 96 pixels to the inch one pixel is 15 twips. The integer
// division drops the remainder, for example 1000 / 15 gives 66.
QSize twipsSize(int w, int h) { return QSize(w / 15, h / 15); }

// The pictures go to the temporary folder and replace those of an earlier run. An existing folder
// is fine for mkpath, and one that cannot be made shows up when the first save fails.
QString screenshotFolder()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("qovnet-radio"));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

// Each test builds its window on the stack from data, after the arrays it needs are filled,
// because the dialogs read the project while they are constructed. Buttons are pressed by object
// name, and message boxes are answered from the queue in prompts.
class TstRadioWindows : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::ScriptedLogin> login;
    std::unique_ptr<test::FastMasterLink> fast;
    QList<int> helpTopics;

    // Receivers 1 "Flur" (enabled) and 2 "Keller" (not); the current slot
    // has an address.
    void fillReceivers()
    {
        data->array_RadioReceiverName[1] = QStringLiteral("Flur");
        data->array_RadioReceiverEnabled[1] = 1;
        data->array_RadioReceiverName[2] = QStringLiteral("Keller");
        // Both receivers have the flag set here, so both are polled in the teach-in tests. A test
        // that needs receiver 2 switched off clears this flag after the call.
        data->array_RadioReceiverEnabled[2] = 1;
        // Points the sender dialog at index 35, the slot that kSlot names and whose stored values
        // the tests check.
        data->CurrentCombination = kCombination;
        data->CurrentSlot = kSlotInCombination;
        data->array_TasterAdresse[kSlot] = QStringLiteral("12");
    }

    // Expects exactly one beep and one box since init, so it suits tests in which no other message
    // came up before.
    void expectCancelQuestion()
    {
        QCOMPARE(prompts->beeps(), 1);
        QCOMPARE(prompts->shown().size(), 1);
        const platform::MessageRequest &q = prompts->shown().first();
        QCOMPARE(q.text, QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"));
        QCOMPARE(q.title, QStringLiteral("Abbrechen?"));
        QCOMPARE(q.icon, platform::MsgIcon::Question);
        QCOMPARE(q.buttons, platform::MsgButtons::YesNoCancel);
        QCOMPARE(q.defaultButton, 2);
    }

private slots:
    void init()
    {
        sim = std::make_unique<SimMaster>();
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        // The reset comes before the Master's connection data is written, so that it cannot
        // overwrite it.
        ResetProjectData(*data);
        test::pointAtSimMaster(*data, *sim);
        prompts = std::make_unique<test::ScriptedPrompts>();
        login = std::make_unique<test::ScriptedLogin>();
        fast = std::make_unique<test::FastMasterLink>();
        helpTopics.clear();
        // Takes the place of the real help window and notes the topic at the moment of opening, so
        // a button has to set HelpTopic before it opens the window.
        qov::ui::registerWindow(QStringLiteral("Hilfefenster"), [this](QWidget *) { helpTopics << data->HelpTopic; });
    }

    void cleanup()
    {
        // The registered function holds this and reads data, so it must be gone before data is. It
        // also stands ahead of the check below, because a failed check would leave cleanup early.
        qov::ui::clearRegisteredWindows();
        QCOMPARE(prompts->pendingAnswers(), 0);
        sim.reset();
        login.reset();
        prompts.reset();
        data.reset();
        fast.reset();
    }

    // ---- Setup_Enocean -----------------------------------------------------

    void receiverDialogShowsTheTable()
    {
        fillReceivers();
        Setup_Enocean window(*data);
        QCOMPARE(window.windowTitle(), QStringLiteral("Funkempfänger TERAVIN Zephyr"));
        QCOMPARE(window.size(), twipsSize(Setup_Enocean::WidthTwips, Setup_Enocean::HeightTwips));
        QCOMPARE(field(window, "RC_Ort_Text_1")->text(), QStringLiteral("Flur"));
        QVERIFY(child<QCheckBox>(window, "Check1_1")->isChecked());
        QVERIFY(!child<QCheckBox>(window, "Check1_0")->isChecked());
        QCOMPARE(labelText(window, "Label1_7"), QStringLiteral("7"));
        // Filling the controls from the project must not count as an edit, or the dialog would ask
        // before closing even when nothing was touched.
        QVERIFY(!window.edits().changed());
        QVERIFY(child<QFrame>(window, "Frame4")->isHidden());
    }

    void receiverOkWithoutChangeLeavesTheProject()
    {
        Setup_Enocean window(*data);
        window.show();
        button(window, "Schliessen")->click();
        // Nothing was edited, so OK closes at once without the hint and leaves the project
        // unmodified.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(data->ProjectModified, std::int16_t(0));
    }

    void receiverOkStoresAndShowsTheHint()
    {
        // Starts at 1 so that the 0 checked below proves that OK resets it. In the sender dialog a
        // 1 suppresses the hint, so storing receivers makes that hint appear again.
        data->RadioListChanged = 1;
        Setup_Enocean window(*data);
        window.show();
        QTest::keyClicks(field(window, "RC_Ort_Text_3"), QStringLiteral("Garage"));
        child<QCheckBox>(window, "Check1_5")->click();
        button(window, "Schliessen")->click();
        // The project is already stored at this point, but the window stays open to show the hint.
        // Command4 in the hint then closes it.
        QVERIFY(window.isVisible());
        QVERIFY(child<QFrame>(window, "Frame4")->isVisible());
        QVERIFY(labelText(window, "Label4").startsWith(QStringLiteral("Nach Änderungen die Konfiguration\n")));
        QCOMPARE(data->array_RadioReceiverName[3], QStringLiteral("Garage"));
        QCOMPARE(data->array_RadioReceiverEnabled[5], std::uint8_t(1));
        QCOMPARE(data->ProjectModified, std::int16_t(1));
        QCOMPARE(data->RadioListChanged, std::int16_t(0));
        button(window, "Command4")->click();
        QVERIFY(!window.isVisible());
    }

    void receiverCancel_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("closes");
        // Typing a character and deleting it restores the old text but still counts as an edit, so
        // the question has to come up in the first four rows.
        QTest::newRow("typed and deleted, No") << true << false << MsgAnswer::No << false;
        QTest::newRow("typed and deleted, Cancel") << true << false << MsgAnswer::Cancel << false;
        QTest::newRow("typed and deleted, Yes") << true << false << MsgAnswer::Yes << true;
        QTest::newRow("typed and deleted, Escape, Yes") << true << true << MsgAnswer::Yes << true;
        // The answer in the two unchanged rows is a filler that is not queued, as no question is
        // expected.
        QTest::newRow("unchanged closes at once") << false << false << MsgAnswer::Ok << true;
        QTest::newRow("unchanged, Escape") << false << true << MsgAnswer::Ok << true;
    }
    void receiverCancel()
    {
        QFETCH(bool, edit);
        QFETCH(bool, escape);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, closes);
        data->array_RadioReceiverName[0] = QStringLiteral("Flur");
        Setup_Enocean window(*data);
        window.show();
        if (edit) {
            QLineEdit *location = field(window, "RC_Ort_Text_0");
            // Puts the cursor at the end and drops any selection. The text then goes from "Flur"
            // to "Flurx" and back; with a selection the key would replace the name and Backspace
            // could not restore it.
            location->end(false);
            QTest::keyClick(location, Qt::Key_X);
            QTest::keyClick(location, Qt::Key_Backspace);
            QCOMPARE(location->text(), QStringLiteral("Flur"));
            // Queued only for the rows with an edit, since cleanup fails on an answer nobody asked
            // for.
            prompts->queueAnswer(answer);
        }
        if (escape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            button(window, "Command1")->click();
        if (edit)
            expectCancelQuestion();
        else
            QCOMPARE(prompts->shown().size(), 0);
        QCOMPARE(window.isVisible(), !closes);
        // Holds for every row, even for Yes: closing by cancel writes nothing to the project.
        QCOMPARE(data->ProjectModified, std::int16_t(0));
        QCOMPARE(data->array_RadioReceiverName[0], QStringLiteral("Flur"));
    }

    void receiverHelp()
    {
        Setup_Enocean window(*data);
        button(window, "Command20")->click();
        // One entry shows that the click opened the help window once, with topic 7 already set.
        QCOMPARE(helpTopics, QList<int>{7});
    }

    // ---- Enocean_Definition ------------------------------------------------

    void senderDialogLoads_data()
    {
        QTest::addColumn<int>("receiver");
        QTest::addColumn<int>("selected");
        // 255 in the array means that no receiver is assigned. The dialog then preselects receiver
        // 0.
        QTest::newRow("no receiver selects receiver 0") << 255 << 0;
        QTest::newRow("receiver 2") << 2 << 2;
    }
    void senderDialogLoads()
    {
        QFETCH(int, receiver);
        QFETCH(int, selected);
        fillReceivers();
        // Overrides fillReceivers so that the location fields show both forms, AKTIVIERT for
        // receiver 1 and NICHT AKTIVIERT for receiver 2.
        data->array_RadioReceiverEnabled[2] = 0;
        data->array_RadioSenderId[kSlot] = kId;
        data->array_RadioSenderKey[kSlot] = QStringLiteral("geheim");
        data->array_RadioReceiver[kSlot] = std::int16_t(receiver);
        // Gives slot 7 to the receiver that will be selected, so that its ID has to turn up in the
        // list of assigned senders in both rows.
        data->array_RadioReceiver[7] = std::int16_t(selected);
        data->array_RadioSenderId[7] = QStringLiteral("AAAAAAAA");
        Enocean_Definition window(*data);
        QCOMPARE(window.windowTitle(), QStringLiteral("Definition und Zuordnung für TERAVIN Zephyr"));
        QCOMPARE(window.size(), twipsSize(Enocean_Definition::AssignmentWidth, Enocean_Definition::NormalHeight));
        QCOMPARE(field(window, "ID_Text")->text(), kId);
        QCOMPARE(field(window, "Key_Text")->text(), QStringLiteral("geheim"));
        QCOMPARE(field(window, "RC_Ort_Text_1")->text(), QStringLiteral("Zephyr 1: Flur - AKTIVIERT"));
        QCOMPARE(field(window, "RC_Ort_Text_2")->text(), QStringLiteral("Zephyr 2: Keller - NICHT AKTIVIERT"));
        auto *combo = child<QComboBox>(window, "Combo_Empfaenger");
        QCOMPARE(combo->count(), 8);
        QCOMPARE(combo->currentIndex(), selected);
        // The preselection also goes into the edited values: a slot that held 255 now carries 0,
        // and that is what OK would store.
        QCOMPARE(window.edit().edited.receiver, std::int16_t(selected));
        const QString list = child<QPlainTextEdit>(window, "Text1")->toPlainText();
        QVERIFY(list.startsWith(QStringLiteral("Sender-IDs, die diesem Empfänger bereits zugewiesen sind:\n\n"
                                               "Zephyr %1: ").arg(selected)));
        // A sender without a key or name is still listed, with its blanks at the end of the line.
        QVERIFY(list.contains(QStringLiteral("\n1: AAAAAAAA  \n")));
        QCOMPARE(child<QSpinBox>(window, "UpDown1")->value(), 8);
        QCOMPARE(field(window, "Text8")->text(), QStringLiteral("8"));
        QCOMPARE(labelText(window, "Label9"), QStringLiteral("---"));
        QCOMPARE(labelText(window, "Label_ID_4"), QStringLiteral("---"));
        // The take-over buttons stay disabled until a teach-in has found an ID for their receiver.
        for (int i = 0; i < 8; ++i)
            QVERIFY(!button(window, QStringLiteral("Command8_%1").arg(i))->isEnabled());
        QVERIFY(child<QFrame>(window, "Frame3")->isHidden());
        QVERIFY(child<QFrame>(window, "Frame4")->isHidden());
    }

    void senderDialogViews_data()
    {
        QTest::addColumn<bool>("suppressed");
        QTest::newRow("hint shown") << false;
        QTest::newRow("hint suppressed") << true;
    }
    void senderDialogViews()
    {
        QFETCH(bool, suppressed);
        // RadioListChanged set to 1 keeps the hint from appearing when the view switches to the
        // teach-in.
        data->RadioListChanged = suppressed ? 1 : 0;
        Enocean_Definition window(*data);
        window.show();
        button(window, "Command10")->click();
        QCOMPARE(window.size(), twipsSize(Enocean_Definition::TeachInWidth, Enocean_Definition::NormalHeight));
        auto *hint = child<QFrame>(window, "Frame4");
        QCOMPARE(hint->isVisible(), !suppressed);
        if (!suppressed) {
            // The check box in the hint writes the flag at once, so it is already set before
            // Command4 closes the hint. Command4 closes the hint alone and leaves the dialog open.
            child<QCheckBox>(window, "Check1")->click();
            QCOMPARE(data->RadioListChanged, std::int16_t(1));
            button(window, "Command4")->click();
            QVERIFY(!hint->isVisible());
        }
        // A label has no click() like a button, so the test sends it a real mouse click. It
        // switches the window to its third size, with the exchange log.
        QTest::mouseClick(child<QLabel>(window, "Image2"), Qt::LeftButton);
        QCOMPARE(window.size(), twipsSize(Enocean_Definition::ExchangeLogWidth, Enocean_Definition::ExchangeLogHeight));
        QVERIFY(child<QPlainTextEdit>(window, "Text7")->isVisible());
    }

    void durationRange_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("value");
        QTest::newRow("below 4") << 1 << 4;
        QTest::newRow("within") << 30 << 30;
        QTest::newRow("above 60") << 61 << 60;
    }
    void durationRange()
    {
        QFETCH(int, set);
        QFETCH(int, value);
        Enocean_Definition window(*data);
        // The spin box pulls a value from outside into its range of 4 to 60, so 1 becomes 4 and 61
        // becomes 60. The text field must show the corrected value, not the one that was set.
        child<QSpinBox>(window, "UpDown1")->setValue(set);
        QCOMPARE(child<QSpinBox>(window, "UpDown1")->value(), value);
        QCOMPARE(field(window, "Text8")->text(), QString::number(value));
    }

    // Receivers 1 and 2 enabled: the teach-in in the window, its rows, its
    // buttons while it runs and after, and the take-over of the ID.
    void teachInAndTakeOver()
    {
        fillReceivers();
        Enocean_Definition window(*data);
        // Has to be set before Command5 starts the run, so that it advances only on the ticks
        // called below.
        window.teachIn().setTimings({1000, false});
        window.show();
        button(window, "Command10")->click();
        // Closes the hint that Command10 brought up, as the flag that suppresses it is not set in
        // this test.
        button(window, "Command4")->click();
        // The click returns after the start request and the first poll are done. That is why the
        // progress already stands at 1 of 8 and the log holds the marker of poll 1, without any
        // tick.
        button(window, "Command5")->click();

        for (const char *name : {"Command1", "Command2", "Command5", "Command10"})
            QVERIFY2(!button(window, name)->isEnabled(), name);
        QVERIFY(button(window, "Command9")->isEnabled());
        auto *overall = child<QProgressBar>(window, "ProgressBar2");
        QVERIFY(overall->isVisible());
        // The maximum is the duration, here the default of 8 from the spin box.
        QCOMPARE(overall->maximum(), 8);
        QCOMPARE(overall->value(), 1);
        QCOMPARE(labelText(window, "Label9"), QStringLiteral("1 Sekunden"));
        QVERIFY(child<QFrame>(window, "Frame3")->isVisible());
        const QString log = child<QPlainTextEdit>(window, "Text7")->toPlainText();
        // The protocol has \r\n at the line ends, but the text of the edit control comes back with
        // \n alone.
        QVERIFY(log.contains(QStringLiteral("\n1***************************************************\n")));
        QVERIFY(log.contains(QStringLiteral("\n2***************************************************1\n")));

        // Neither the close box nor Escape ends a running teach-in.
        window.close();
        // While the run lasts the dialog has to stay open; the way to end it early is Command9.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());

        sim->setReceiverLog(2, "2024-03-02 10:11:12.345 0187A3F2 57");
        window.teachIn().Timer1_Timer();
        QCOMPARE(labelText(window, "Label_ID_2"), kId);
        QCOMPARE(labelText(window, "Label_Qual_2"), QStringLiteral("57"));
        QCOMPARE(child<QProgressBar>(window, "ProgressBar1_2")->value(), 57);
        QCOMPARE(labelText(window, "Label_ID_1"), QString());
        // Receiver 1 was polled too but had no entry, so its row shows an empty ID and a quality
        // of 0.
        QCOMPARE(labelText(window, "Label_Qual_1"), QStringLiteral("0"));
        // The tick before found the entry; this one ends the run and sends the stop request, after
        // which the buttons change back.
        window.teachIn().Timer1_Timer();

        for (const char *name : {"Command1", "Command2", "Command5", "Command10"})
            QVERIFY2(button(window, name)->isEnabled(), name);
        QVERIFY(!button(window, "Command9")->isEnabled());
        QCOMPARE(button(window, "Command9")->text(), QStringLiteral("Anlernen abbrechen"));
        QVERIFY(!overall->isVisible());
        QVERIFY(!child<QFrame>(window, "Frame3")->isVisible());
        // The take-over is open for receiver 2, which delivered an ID, and stays closed for
        // receiver 1.
        QVERIFY(button(window, "Command8_2")->isEnabled());
        QVERIFY(!button(window, "Command8_1")->isEnabled());
        QVERIFY(child<QPlainTextEdit>(window, "Text7")
                    ->toPlainText()
                    .endsWith(QStringLiteral("\n***************************************************\n")));

        // Copies the ID into the field and selects the receiver that heard it, which also
        // refreshes the list of assigned senders. The project gets both values when OK is clicked
        // further down.
        button(window, "Command8_2")->click();
        QCOMPARE(field(window, "ID_Text")->text(), kId);
        QCOMPARE(child<QComboBox>(window, "Combo_Empfaenger")->currentIndex(), 2);
        QVERIFY(child<QPlainTextEdit>(window, "Text1")->toPlainText().contains(QStringLiteral("Zephyr 2: Keller")));
        prompts->queueAnswer(MsgAnswer::Ok);
        // Called directly because the button for receiver 1 is disabled and click() on it would do
        // nothing. The method has its own check and answers with a message when there is no ID to
        // take over.
        window.Command8_Click(1);
        QCOMPARE(prompts->shown().last().text, QStringLiteral("Ungültige oder keine ID"));

        QVERIFY(window.isVisible());
        button(window, "Command1")->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(data->array_RadioSenderId[kSlot], kId);
        QCOMPARE(data->array_RadioReceiver[kSlot], std::int16_t(2));
    }

    void abortButton()
    {
        fillReceivers();
        Enocean_Definition window(*data);
        window.teachIn().setTimings({1000, false});
        window.show();
        button(window, "Command10")->click();
        button(window, "Command5")->click();
        button(window, "Command9")->click();
        // The abort shows at once in the window, but the run goes on until the running cycle's
        // tick, so the button tells that the abort is under way.
        QCOMPARE(button(window, "Command9")->text(), QStringLiteral("Abbrechen läuft ..."));
        QVERIFY(!child<QFrame>(window, "Frame3")->isVisible());
        QCOMPARE(labelText(window, "Label9"), QStringLiteral("---"));
        QVERIFY(window.teachIn().isRunning());
        window.teachIn().Timer1_Timer();
        QVERIFY(!window.teachIn().isRunning());
        // Start, one poll and stop. The tick after the abort sends the stop request and no second
        // poll.
        QCOMPARE(sim->requestCount(), 3);
        QVERIFY(button(window, "Command1")->isEnabled());
    }

    // The ID field turns to upper case when the focus leaves it, before
    // the OK click stores it.
    void okStoresTheIdInUpperCase_data()
    {
        // Return makes the line edit report the end of editing, which turns the text to upper case
        // while the dialog is still open.
        QTest::addColumn<bool>("focusStays");
        QTest::newRow("leaving the field with Return") << false;
        // click() does not move the focus by itself, so the text is still in lower case when the
        // button is pressed. The upper case has to come from the way the dialog handles OK.
        QTest::newRow("OK clicked while the field has the focus") << true;
    }
    void okStoresTheIdInUpperCase()
    {
        QFETCH(bool, focusStays);
        fillReceivers();
        Enocean_Definition window(*data);
        window.show();
        QLineEdit *id = field(window, "ID_Text");
        id->setFocus();
        QTest::keyClicks(id, QStringLiteral("0187a3f2"));
        if (!focusStays)
            QTest::keyClick(id, Qt::Key_Return);
        QCOMPARE(id->text(), focusStays ? QStringLiteral("0187a3f2") : kId);
        button(window, "Command1")->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(data->array_RadioSenderId[kSlot], kId);
        // The slot had no receiver, so OK stores the preselected receiver 0.
        QCOMPARE(data->array_RadioReceiver[kSlot], std::int16_t(0));
    }

    void refusedOkKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("fullReceiver");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("idAfter");
        QTest::newRow("no ID") << "" << false << "Es muss eine ID definiert werden" << "";
        QTest::newRow("short ID kept") << "0187A3" << false << "Die ID muss 8 Zeichen lang sein" << "0187A3";
        // The ID is valid here, so the limit is the sole reason for the refusal. Unlike the other
        // two rows it clears both the ID and the key.
        QTest::newRow("limit empties the fields")
            << kId << true << "Es können maximal 32 Sender-IDs zu einem Empfänger zugewiesen werden" << "";
    }
    void refusedOkKeepsTheDialogOpen()
    {
        QFETCH(QString, id);
        QFETCH(bool, fullReceiver);
        QFETCH(QString, message);
        QFETCH(QString, idAfter);
        fillReceivers();
        if (fullReceiver) {
            // Slots 1000 to 1031 take up all 32 places of receiver 0. The slot being edited has no
            // receiver and is preselected to 0, so it would be the 33rd.
            for (int s = 0; s < 32; ++s)
                data->array_RadioReceiver[1000 + s] = 0;
        }
        Enocean_Definition window(*data);
        window.show();
        field(window, "ID_Text")->setText(id);
        field(window, "Key_Text")->setText(QStringLiteral("k"));
        // One answer for the one refusal message; Command2 at the end must close the dialog
        // without a question.
        prompts->queueAnswer(MsgAnswer::Ok);
        button(window, "Command1")->click();
        QCOMPARE(prompts->shown().last().text, message);
        QVERIFY(window.isVisible());
        QCOMPARE(field(window, "ID_Text")->text(), idAfter);
        QCOMPARE(field(window, "Key_Text")->text(), fullReceiver ? QString() : QStringLiteral("k"));
        // A refused OK leaves the slot in the project as it was.
        QVERIFY(data->array_RadioSenderId[kSlot].isEmpty());
        button(window, "Command2")->click();
        QVERIFY(!window.isVisible());
    }

    void senderDialogRefusedBeforeOpening_data()
    {
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QString>("address");
        // Each row has a single reason for refusal: this one has an address, the next one a
        // version that is accepted.
        QTest::newRow("file version 900") << "900" << "12";
        QTest::newRow("no address") << "14.001" << "";
    }
    void senderDialogRefusedBeforeOpening()
    {
        QFETCH(QString, fileVersion);
        QFETCH(QString, address);
        data->FileVersionText = fileVersion;
        data->array_TasterAdresse[slotIndex(data->CurrentCombination, data->CurrentSlot)] = address;
        prompts->queueAnswer(MsgAnswer::Ok);
        // The refusal comes as a message before any dialog is opened, and the caller learns of it
        // from the false result.
        QVERIFY(!openSenderDialog(*data, nullptr));
        QCOMPARE(prompts->shown().size(), 1);
        // The project counts as modified even though the dialog was refused.
        QCOMPARE(data->ProjectModified, std::int16_t(1));
    }

    // ---- Touchpanel_Referenz -----------------------------------------------

    void touchpanelReport()
    {
        CDataStore store;
        // AddNew returns the new area, so the chain builds EG, then Küche inside it. With Tür
        // added below, the combination's area is three levels deep, and the report writes the path
        // as "EG // Küche // Tür".
        AreaPtr room = store.RootArea()->AddNew(QStringLiteral("EG"), -1, QString())
                           ->AddNew(QStringLiteral("Küche"), -1, QString());
        auto combination = std::make_shared<CCombination>();
        combination->SetArea(room->AddNew(QStringLiteral("Tür"), -1, QString()));
        store.Combinations().SetCombination(0, combination);
        data->array_TasterTyp[0] = 1;
        data->array_TasterAdresse[0] = QStringLiteral("9");
        data->array_TasterText[2] = QStringLiteral("Licht");
        // Output 43 appears in the report as o05-3, since 43 = 5 * 8 + 3.
        data->array_SwitchOutputName[43] = QStringLiteral("Küche");

        Touchpanel_Referenz window(*data, store);
        QCOMPARE(window.windowTitle(), QStringLiteral("Touchpanel Adressen-Referenz"));
        auto *inputs = child<QPlainTextEdit>(window, "Text1");
        auto *outputs = child<QPlainTextEdit>(window, "Text2");
        QVERIFY(inputs->isReadOnly());
        QVERIFY(outputs->isReadOnly());
        // The report is complete once the window is constructed, before it is shown. The named
        // input stands indented under the path of its combination's area.
        QVERIFY(inputs->toPlainText().contains(QStringLiteral("\nEG // Küche // Tür\n   Licht ---> GR26\n")));
        QVERIFY(outputs->toPlainText().contains(QStringLiteral("\no05-3: Küche ---> GR66B\n")));
        QCOMPARE(inputs->toPlainText().count(QLatin1Char('\r')), 0);

        window.show();
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        // Escape only hid the window, so the same object can be shown again to try the button.
        window.show();
        button(window, "Command2")->click();
        QVERIFY(!window.isVisible());
    }

    // A look at the three windows.
    void grabsTheWindows()
    {
        fillReceivers();
        const QString folder = screenshotFolder();
        Setup_Enocean receivers(*data);
        receivers.show();
        // The pictures are for looking at: the test fails if one cannot be saved, but nothing
        // compares their content.
        QVERIFY(receivers.grab().save(folder + QStringLiteral("/setup_enocean.png")));

        // Set before the run starts, so the first poll finds the entry and the picture of the
        // running teach-in already shows it. A single tick is then enough to end the run.
        sim->setReceiverLog(1, "2024-03-02 10:11:12.345 0187A3F2 57");
        Enocean_Definition sender(*data);
        sender.teachIn().setTimings({1000, false});
        sender.show();
        sender.Command10_Click();
        // Closes the hint first, so that it does not cover the teach-in in the picture.
        sender.Command4_Click();
        sender.Command5_Click();
        QVERIFY(sender.grab().save(folder + QStringLiteral("/enocean_definition_running.png")));
        sender.teachIn().Timer1_Timer();
        sender.Image2_Click();
        QVERIFY(sender.grab().save(folder + QStringLiteral("/enocean_definition.png")));

        // Gives the report a named switch output and a named dimmer output to list; the store
        // itself stays empty.
        data->array_SwitchOutputName[43] = QStringLiteral("Küche");
        data->array_DimmerOutputName[127] = QStringLiteral("X");
        CDataStore store;
        Touchpanel_Referenz report(*data, store);
        report.show();
        QVERIFY(report.grab().save(folder + QStringLiteral("/touchpanel_referenz.png")));
    }
};

// Widgets need the full application object, unlike the teach-in tests, which manage without one.
QTEST_MAIN(TstRadioWindows)
#include "tst_radiowindows.moc"
