// The event search window: opening on a caller's preselection, choosing a
// kind and a target, the check of typed text, the clipboard and the help.

#include "backrefs/dezreferences.h"
#include "backrefs/reports.h"
#include "backrefs/ui/backref.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "support/scriptedprompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace qov;
using namespace qov::backrefs;
using qov::backrefs::ui::Backref;

// Drives the search window against project tables filled in memory. A test sets the tables and the
// preselection first and then builds the window, because the constructor already selects a kind,
// fills the target list and runs the first report. Widgets are reached by object name: Combo2
// holds the kinds, Combo1 the targets and Text2 the report. Expected reports come from the listing
// functions themselves, so these tests cover the window and not the wording of a report. Message
// boxes are answered from a script, so an answer has to be queued before the step that raises one.
class TestBackrefWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnFirstOutput();
    void preselection_data();
    void preselection();
    void chooseKindAndTarget();
    void typedText();
    void emptyFineList();
    void focusLeavingAList_data();
    void focusLeavingAList();
    void clipboardAndHelp();
    void openedThroughTheRegistry();
    void screenshot();

private:
    std::unique_ptr<ProjectData> m_pd;
    // Holds the queued answers and records the boxes shown; cleanup() releases it before the
    // project.
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

void TestBackrefWindow::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    m_prompts = std::make_unique<test::ScriptedPrompts>();
}

void TestBackrefWindow::cleanup()
{
    // An answer left in the queue means that an expected box did not appear, so a test must queue
    // exactly as many answers as it provokes boxes.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
    m_pd.reset();
    // The window registry outlives a test object's members, and openers registered by a test
    // capture its locals or this object by reference. They must be gone before the next test runs.
    qov::ui::clearRegisteredWindows();
}

void TestBackrefWindow::opensOnFirstOutput()
{
    m_pd->BackrefPreselectKind = 1;
    m_pd->BackrefPreselectItem = 0;
    Backref window(*m_pd);
    QCOMPARE(window.windowTitle(), QStringLiteral("Ereignissuche"));
    QCOMPARE(window.size(), QSize(1081, 614));
    auto *kinds = window.findChild<QComboBox *>(QStringLiteral("Combo2"));
    auto *targets = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *report = window.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
    QVERIFY(kinds && targets && report);
    QCOMPARE(kinds->currentText(), QStringLiteral("Schaltausgänge REG"));
    QCOMPARE(targets->count(), 512);
    QCOMPARE(targets->currentText(), QStringLiteral("o00-0: "));
    // The listing functions separate lines with CR LF, while the text widget hands back plain LF,
    // so the expected text is converted before comparing.
    QCOMPARE(report->toPlainText(), listSwitchOutputReferences(*m_pd, 0).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(report->isReadOnly());
    QVERIFY(window.formReady());
    auto *timer = window.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer && timer->isSingleShot());
    QCOMPARE(timer->interval(), 500);
}

// Rows pair a preselection with the entry it must land on. Where the item is not in the list, the
// first entry is expected instead of an empty selection.
void TestBackrefWindow::preselection_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("kindText");
    QTest::addColumn<QString>("targetText");
    QTest::addColumn<int>("count");

    // Item 43 is module 5, channel 3, as 5 * 8 + 3 = 43. The full list has 64 modules of 8
    // channels, 512 entries, and an unnamed output ends in a colon and a blank.
    QTest::newRow("kind 1 item 43") << 1 << 43 << "" << "Schaltausgänge REG" << "o05-3: " << 512;
    // Item 20 is channel 4 of module 2 (2 * 8 + 4). The motor technology set for this row takes
    // four channels out of the list, 512 - 4 = 508, item 20 among them, so the selection falls
    // back to the first output.
    QTest::newRow("kind 1, motor channel 4") << 1 << 20 << "" << "Schaltausgänge REG" << "o00-0: " << 508;
    // The same item number means different outputs under the two prefixes: with "o" it is 1 * 8 +
    // 1, module 1 channel 1, and with "i" it is 4 * 2 + 1, address 4 channel 1. Both sorts share
    // one list, hence the same count in both rows.
    QTest::newRow("kind 8 item 9 prefix o") << 8 << 9 << "o" << "Schaltausgänge DEZ" << "o001-1: " << 8;
    QTest::newRow("kind 8 item 9 prefix i") << 8 << 9 << "i" << "Schaltausgänge DEZ" << "i004-1: " << 8;
    // Item 0 is a thermostat without a sensor text and so is not listed. The one entry present
    // belongs to table index 2, which shows that list position and table index differ.
    QTest::newRow("kind 6, free thermostats") << 6 << 0 << "" << "Temperatursensoren" << "Thermo-Adresse i30: OG" << 1;
    QTest::newRow("kind 3 outside the list") << 3 << 70 << "" << "Timer" << "T00: " << 64;
    QTest::newRow("kind 7") << 7 << 3 << "" << "Schaltuhren" << "S4 Tagesschaltuhr: Zweck..." << 4;
    // Kind 0 selects no kind of its own: the window opens on the first kind and its first output,
    // and item 5 is ignored.
    QTest::newRow("kind 0") << 0 << 5 << "" << "Schaltausgänge REG" << "o00-0: " << 512;
}

void TestBackrefWindow::preselection()
{
    QFETCH(int, kind);
    QFETCH(int, item);
    QFETCH(QString, prefix);
    QFETCH(QString, kindText);
    QFETCH(QString, targetText);
    QFETCH(int, count);
    ProjectData &pd = *m_pd;
    if (kind == 8) {
        // Address 4 in two push buttons with built-in actuator: listed twice.
        for (int slot : {3, 40}) {
            pd.array_TasterAdresse[slot] = QStringLiteral("4");
            pd.array_KeyGeneration[slot] = 3;
        }
        // Modules 64 to 127 would otherwise add their own decentral outputs, as
        // openedThroughTheRegistry() shows with o064-1 on a reset project. Giving them another
        // technology keeps the list down to 8 entries.
        for (int m = 64; m < 128; ++m)
            pd.array_SwitchModuleTechnology[m] = QStringLiteral("00Relais 8");
        pd.array_SwitchModuleTechnology[1] = QStringLiteral("40Schaltaktor DEZ S/S");
        pd.array_SwitchModuleTechnology[2] = QStringLiteral("42Schaltaktor DEZ S/M");
    }
    // The expected count doubles as the mark of the motor row, the one row that needs this
    // technology.
    if (count == 508)
        pd.array_SwitchModuleTechnology[2] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    pd.array_ThermoSens1[2] = QStringLiteral("Thermo-Adresse i30: OG");
    pd.BackrefPreselectKind = std::int16_t(kind);
    pd.BackrefPreselectItem = std::int16_t(item);
    pd.BackrefDezPrefix = prefix;
    Backref window(pd);
    auto *kinds = window.findChild<QComboBox *>(QStringLiteral("Combo2"));
    auto *targets = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *report = window.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
    QCOMPARE(kinds->currentText(), kindText);
    QCOMPARE(targets->count(), count);
    QCOMPARE(targets->currentText(), targetText);
    // Only kinds 6 and 8 have their report compared; the other rows leave this empty and skip the
    // check. Kind 6 must report on table index 2 although its entry stands first in the list.
    const QString expected = kind == 6 ? listTemperatureSensorReferences(pd, 2)
                             : kind == 8 ? backrefSchaltaktorDEZ(pd, 9, 0, QStringLiteral("Show"), prefix)
                                         : QString();
    if (!expected.isEmpty())
        QCOMPARE(report->toPlainText(), QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestBackrefWindow::chooseKindAndTarget()
{
    m_pd->array_TimerText[5] = QStringLiteral("Treppe");
    Backref window(*m_pd);
    auto *targets = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *report = window.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
    // Choosing a kind refills the targets and runs the report of the first one, without a separate
    // call to chooseTarget().
    window.chooseKind(3);
    QCOMPARE(targets->count(), 64);
    QVERIFY(report->toPlainText().startsWith(QStringLiteral("Timer T00: «»")));
    window.chooseTarget(5);
    QCOMPARE(targets->currentText(), QStringLiteral("T05: Treppe"));
    QVERIFY(report->toPlainText().startsWith(QStringLiteral("Timer T05: «Treppe»")));
    // The same entry again runs its report again, with the current tables.
    m_pd->array_TimerText[5] = QStringLiteral("Keller");
    window.chooseTarget(5);
    QVERIFY(report->toPlainText().startsWith(QStringLiteral("Timer T05: «Keller»")));
    // The entry text was built when the list was filled, so it keeps the old name while the report
    // already shows the new one.
    QCOMPARE(targets->currentText(), QStringLiteral("T05: Treppe"));
}

void TestBackrefWindow::typedText()
{
    Backref window(*m_pd);
    auto *targets = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *report = window.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
    // Channels run from 0 to 7, so this text matches no entry. The check must then show the box,
    // return false and colour the edit field yellow.
    targets->setEditText(QStringLiteral("o00-9"));
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    QVERIFY(!window.validateTargets());
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown()[0].text, QStringLiteral("Bitte Eingabe korrigieren."));
    QCOMPARE(m_prompts->shown()[0].title, QStringLiteral("Information"));
    QCOMPARE(m_prompts->shown()[0].icon, platform::MsgIcon::Information);
    QCOMPARE(targets->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 0));

    // Case counts: "O01-2: " names nothing either.
    targets->setEditText(QStringLiteral("O01-2: "));
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    QVERIFY(!window.validateTargets());

    // A match needs the whole entry text, trailing blank included. Entry 10 is module 1, channel 2
    // (1 * 8 + 2); accepting it also runs its report and takes the yellow away.
    targets->setEditText(QStringLiteral("o01-2: "));
    QVERIFY(window.validateTargets());
    QCOMPARE(targets->currentIndex(), 10);
    QVERIFY(report->toPlainText().startsWith(QStringLiteral("Schaltausgang o01-2: ")));
    QVERIFY(targets->lineEdit()->palette().color(QPalette::Base) != QColor(255, 255, 0));

    auto *kinds = window.findChild<QComboBox *>(QStringLiteral("Combo2"));
    kinds->setEditText(QStringLiteral("Timer"));
    // An accepted kind acts like a chosen one: the target list is refilled and starts at its first
    // entry.
    QVERIFY(window.validateKinds());
    QCOMPARE(targets->currentText(), QStringLiteral("T00: "));
}

void TestBackrefWindow::emptyFineList()
{
    Backref window(*m_pd);
    auto *targets = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *report = window.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
    // A reset project has no thermostat with a sensor text, so this kind has nothing to list and
    // the report shows its placeholder.
    window.chooseKind(6);
    QCOMPARE(targets->count(), 0);
    QCOMPARE(report->toPlainText(), QStringLiteral("Anzeige des Suchergebnisses..."));
    // An empty list does not trap the focus.
    QVERIFY(window.validateTargets());
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestBackrefWindow::focusLeavingAList_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("checked");

    QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("mouse") << int(Qt::MouseFocusReason) << true;
    // A box or another window taking the focus is no move inside the window.
    QTest::newRow("other window") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("popup") << int(Qt::PopupFocusReason) << false;
}

void TestBackrefWindow::focusLeavingAList()
{
    QFETCH(int, reason);
    QFETCH(bool, checked);
    Backref window(*m_pd);
    auto *targets = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    targets->setEditText(QStringLiteral("nichts"));
    // The queue is filled only for the reasons that lead to a check; a spare answer would fail
    // cleanup().
    if (checked)
        m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
    // The event is delivered before sendEvent() returns, so the boxes can be counted at once and
    // the window need not be shown.
    QCoreApplication::sendEvent(targets, &out);
    QCOMPARE(m_prompts->shown().size(), checked ? 1 : 0);
}

void TestBackrefWindow::clipboardAndHelp()
{
    test::RecordingDesktop desktop;
    m_pd->array_SwitchOutputName[0] = QStringLiteral("Küche");
    Backref window(*m_pd);
    window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    // The clipboard gets the report with its CR LF line ends, so unlike the text widget's content
    // it is compared unconverted.
    QCOMPARE(desktop.clipboardText(), listSwitchOutputReferences(*m_pd, 0));

    int helpTopic = 0;
    // The topic is read inside the opener, which proves that it is set before the help window
    // opens and not afterwards.
    qov::ui::registerWindow(QStringLiteral("Hilfefenster"), [&](QWidget *) { helpTopic = m_pd->HelpTopic; });
    window.findChild<QToolButton *>(QStringLiteral("Command20"))->click();
    QCOMPARE(helpTopic, 2);

    // The window has to be visible first, or the check after the closing button would pass without
    // the button doing anything.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    QVERIFY(!window.isVisible());
}

// openEventSearch() works on the shared projectData() and not on m_pd, so that project is reset
// here. The registered opener builds the window, notes the selected target and returns, which lets
// the call finish without user input.
void TestBackrefWindow::openedThroughTheRegistry()
{
    QString shown;
    qov::ui::registerWindow(QStringLiteral("Backref"), [&](QWidget *) {
        Backref window(projectData());
        shown = window.findChild<QComboBox *>(QStringLiteral("Combo1"))->currentText();
    });
    ResetProjectData(projectData());
    // Output 513 is module 64, channel 1 (64 * 8 + 1).
    QVERIFY(qov::ui::openEventSearch(nullptr, 8, 513, QStringLiteral("o")));
    QCOMPARE(shown, QStringLiteral("o064-1: "));
    QCOMPARE(projectData().BackrefDezPrefix, QStringLiteral("o"));
    // Other kinds leave the prefix as the last caller set it.
    QVERIFY(qov::ui::openEventSearch(nullptr, 3, 7));
    QCOMPARE(shown, QStringLiteral("T07: "));
    QCOMPARE(projectData().BackrefDezPrefix, QStringLiteral("o"));
    // With no opener registered the call must report failure through its return value.
    qov::ui::clearRegisteredWindows();
    QVERIFY(!qov::ui::openEventSearch(nullptr, 3, 7));
}

void TestBackrefWindow::screenshot()
{
    ProjectData &pd = *m_pd;
    pd.array_SwitchOutputName[43] = QStringLiteral("Küche Decke");
    pd.array_EGOGText[0] = QStringLiteral("EG");
    pd.array_ZimmerText[0] = QStringLiteral("Küche");
    pd.array_Kombination[0] = QStringLiteral("Tür");
    pd.array_TasterAdresse[0] = QStringLiteral("12");
    pd.array_TasterTyp[0] = 45;
    pd.array_AnzahlAdresse[0] = QStringLiteral("1");
    pd.array_TasterText[0] = QStringLiteral("Bewegung");
    // Input ids are the address times four, so the device at address 12 starts at row 48. Output
    // 43 is then switched by that input and also shown on an LED, which fills both halves of the
    // report.
    pd.array_matrix_Tasten_Switch.at(48, 43, 0) = 1;
    pd.array_LedFeedback[1] = 43;
    pd.BackrefPreselectKind = 1;
    pd.BackrefPreselectItem = 43;
    Backref window(pd);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString path = QDir::temp().filePath(QStringLiteral("qov_backref.png"));
    // Only the saving is checked; the picture in the temporary folder is meant for looking at.
    QVERIFY(window.grab().save(path));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestBackrefWindow)
#include "tst_backrefwindow.moc"
