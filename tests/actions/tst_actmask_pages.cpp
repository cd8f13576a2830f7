// The timer, function-module, audio and clock-selection pages of the action
// editor: what a pick, a rename, the spinner and the play box leave in the
// working copy, what OK and Cancel make of it, and how stored values
// without a list entry are shown and kept.

#include "actions/ui/actmask_universal.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace qov;
using namespace qov::actions;
using qov::actions::ui::Actmask_universal;
using platform::MsgAnswer;

namespace {
// Row of the matrices used throughout, both as the key number and as the clock entry.
constexpr int kKey = 4;
}

// The pages share one working copy, filled by load. The tests change it through the controls, then
// accept writes it to m_data, where the stored cell is compared, and reject leaves m_data as it
// was. Cells are seeded before openEditor, and selectFamily has to follow it, because the page
// checks need their family to be on show.
class TestActmaskPages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void timerPick_data();
    void timerPick();
    void timerRename_data();
    void timerRename();
    void timerCodeWithoutEntry();
    void templatePage_data();
    void templatePage();
    void templateRenameKeepsBlanks();
    void audioFlagsAndPicks();
    void audioStored_data();
    void audioStored();
    void audioOffAndOnResetsVolume();
    void audioBadValuesKept();
    void clockSelection();
    void clockSelectionOnlyForItsKinds();
    void screenshots();

private:
    void openEditor(const QString &word = QStringLiteral("tasten"));
    template <typename T>
    T *child(const QString &name) const
    {
        T *c = m_window->findChild<T *>(name);
        if (!c)
            qWarning() << "no control" << name;
        return c;
    }
    void pick(const QString &combo, int index);
    void pickAudio(int slot, int code);
    void turnSpinner(int slot, int value);
    QTreeWidgetItem *listRow(const QString &key) const;

    // The window is built on *m_data, so it is declared last and destroyed first.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<Actmask_universal> m_window;
};

void TestActmaskPages::init()
{
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    m_data->MsaFeedbackModule = -1;
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    qov::ui::clearRegisteredWindows();
}

void TestActmaskPages::cleanup()
{
    m_window.reset();
    // Each queued answer must have been used by a dialog. The window is already gone here, so none
    // can come up later.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

// The return type has to stay void, because QVERIFY leaves the function with a plain return. When
// a test calls this a second time, the new window is built before the old one is deleted, and it
// reads what has been stored in m_data up to then.
void TestActmaskPages::openEditor(const QString &word)
{
    m_data->EventSourceKind = word;
    m_data->CurrentInputId = kKey;
    m_data->CurrentClockEntry = kKey;
    m_window = std::make_unique<Actmask_universal>(*m_data);
    QVERIFY(m_window->load());
    m_window->show();
}

void TestActmaskPages::pick(const QString &name, int index)
{
    auto *combo = child<QComboBox>(name);
    combo->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, and setCurrentIndex does not count as
    // one. It is emitted by hand, after the index has been set, so that a handler reading the list
    // finds the new entry.
    emit combo->activated(index);
}

// The index in the audio list is the stored code, so a code can be passed on as an index.
void TestActmaskPages::pickAudio(int slot, int code) { pick(QStringLiteral("Combo2_%1").arg(slot), code); }

void TestActmaskPages::turnSpinner(int slot, int value)
{
    child<QSpinBox>(QStringLiteral("UpDown1_%1").arg(slot))->setValue(value);
}

// Searches the first column, where numbers have two digits, such as "05". Returns null if the
// entry is not listed, for instance because it is filtered out.
QTreeWidgetItem *TestActmaskPages::listRow(const QString &key) const
{
    auto *list = m_window->findChild<QTreeWidget *>("ListView1");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == key)
            return list->topLevelItem(i);
    return nullptr;
}

void TestActmaskPages::timerPick_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("helpLines");
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("start with restart") << 1 << 2;
    QTest::newRow("stop with reset") << 2 << 3;
    QTest::newRow("alternating") << 6 << 3;
}

void TestActmaskPages::timerPick()
{
    QFETCH(int, code);
    QFETCH(int, helpLines);
    // The only timer link is on timer 5, so the page opens on it. The stored 4 differs from each
    // code in the table, so each pick is a real change.
    m_data->array_matrix_Tasten_Timer.at(kKey, 5) = 4;
    openEditor();
    m_window->selectFamily(Family::Timer);
    QCOMPARE(m_window->currentTimer(), 5);
    QVERIFY(m_window->editorChanged());  // showing the page counts as a change
    QCOMPARE(child<QLabel>("Label_timer")->text(), QStringLiteral("Timer 05"));
    QCOMPARE(child<QComboBox>("Combo_timerfkt")->currentIndex(), 4);

    pick("Combo_timerfkt", code);
    QCOMPARE(m_window->workingCopy().TimerRowEdit[5], code);
    const QString help = child<QPlainTextEdit>("Text_timerhilfe")->toPlainText();
    // Counting the lines that are not empty checks that the help belongs to the function without
    // fixing its wording.
    QCOMPARE(help.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), helpLines);
    if (code == 0)
        QCOMPARE(help, QStringLiteral("Keine Funktion"));
    QTreeWidgetItem *row = listRow("05");
    QVERIFY(row);  // stays in the list even when filtered and set to "-"
    QCOMPARE(row->text(2), child<QComboBox>("Combo_timerfkt")->itemText(code));

    m_window->accept();
    QCOMPARE(m_data->array_matrix_Tasten_Timer.at(kKey, 5), code);
}

void TestActmaskPages::timerRename_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK stores") << true;
    QTest::newRow("Cancel keeps") << false;
}

void TestActmaskPages::timerRename()
{
    QFETCH(bool, ok);
    m_data->array_TimerText[12] = QStringLiteral("Alt");
    openEditor();
    m_window->selectFamily(Family::Timer);
    // Timer 12 has no link, so the filter for linked entries is switched off before it is chosen
    // from the list.
    child<QCheckBox>("Check_verkn")->setChecked(false);
    m_window->chooseListEntry(12);
    QCOMPARE(m_window->currentTimer(), 12);
    QCOMPARE(child<QLineEdit>("Txtbox_timerbez")->text(), QStringLiteral("Alt"));

    child<QLineEdit>("Txtbox_timerbez")->setText(QStringLiteral("Treppenhaus"));
    QCOMPARE(listRow("12")->text(1), QStringLiteral("Treppenhaus"));  // at once in the list
    QCOMPARE(m_data->array_TimerText[12], QStringLiteral("Alt"));     // only on OK in the project
    if (ok) {
        m_window->accept();
        QCOMPARE(m_data->array_TimerText[12], QStringLiteral("Treppenhaus"));
    } else {
        // The rename is an unsaved change, so reject asks first. Yes confirms that the change may
        // be dropped.
        m_prompts->queueAnswer(MsgAnswer::Yes);
        m_window->reject();
        QCOMPARE(m_data->array_TimerText[12], QStringLiteral("Alt"));
    }
}

void TestActmaskPages::timerCodeWithoutEntry()
{
    // 9 has no entry in the function list, so nothing is selected. accept must store the 9 again
    // and not the list's -1, even after an edit to the name of the same timer.
    m_data->array_matrix_Tasten_Timer.at(kKey, 3) = 9;
    openEditor();
    m_window->selectFamily(Family::Timer);
    QCOMPARE(m_window->currentTimer(), 3);
    QCOMPARE(child<QComboBox>("Combo_timerfkt")->currentIndex(), -1);
    QCOMPARE(child<QPlainTextEdit>("Text_timerhilfe")->toPlainText(), QStringLiteral("Keine Funktion"));
    child<QLineEdit>("Txtbox_timerbez")->setText(QStringLiteral("x"));  // a rename keeps the code
    m_window->accept();
    QCOMPARE(m_data->array_matrix_Tasten_Timer.at(kKey, 3), 9);
}

void TestActmaskPages::templatePage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("type 3, trigger")
        << "3" << 1 << "Funktionsmodul-Typ 03: Trigger = abwechselnd F0/F4, Prio F0, Clear = F4, Langdruck nicht verwendet";
    QTest::newRow("type 0, clear") << "0" << 2 << "Funktionsmodul-Typ 00: Trigger = F0, Clear = F4, Langdruck nicht verwendet";
    QTest::newRow("type 17 has no type line") << "17" << 1 << "";
    QTest::newRow("type text no number") << "drei" << 2 << "";
}

void TestActmaskPages::templatePage()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    QFETCH(QString, lastLine);
    m_data->array_TemplateType[7] = type;
    // Function module 7 carries the only link, so the page opens on it and shows its code.
    m_data->array_matrix_Tasten_Template.at(kKey, 7) = std::int16_t(code);
    openEditor();
    m_window->selectFamily(Family::Template);
    QCOMPARE(m_window->currentFunctionModule(), 7);
    QCOMPARE(child<QLabel>("Label_template")->text(), QStringLiteral("Funktionsmodul 07"));
    QCOMPARE(child<QComboBox>("Combo_templatefkt")->currentIndex(), code);
    const QStringList lines = child<QPlainTextEdit>("Text_templatehilfe")->toPlainText().split(QLatin1Char('\n'));
    if (lastLine.isEmpty()) {
        for (const QString &line : lines)
            QVERIFY(!line.startsWith(QLatin1String("Funktionsmodul-Typ")));
    } else {
        QVERIFY(lines.contains(lastLine));
    }
    // Choosing entry 0 replaces the help at once, and accept then stores 0, which removes the
    // link.
    pick("Combo_templatefkt", 0);
    QVERIFY(child<QPlainTextEdit>("Text_templatehilfe")->toPlainText().startsWith(
        QStringLiteral("Keine Steuerung ausgewählt")));
    m_window->accept();
    QCOMPARE(m_data->array_matrix_Tasten_Template.at(kKey, 7), 0);
}

void TestActmaskPages::templateRenameKeepsBlanks()
{
    openEditor();
    m_window->selectFamily(Family::Template);
    // Nothing is linked, so the page starts on module 0. A name of two blanks must be stored as it
    // is, neither trimmed nor taken for empty.
    child<QLineEdit>("Txtbox_templatebez")->setText(QStringLiteral("  "));
    m_window->accept();
    QCOMPARE(m_data->array_TemplateText[0], QStringLiteral("  "));
}

void TestActmaskPages::audioFlagsAndPicks()
{
    // The flags are stored as text. Play, stop and volume are set and pause is not, so "Pause"
    // appears in double brackets while the other three are plain.
    m_data->array_UpnpHasPlay[3] = QStringLiteral("true");
    m_data->array_UpnpHasStop[3] = QStringLiteral("true");
    m_data->array_UpnpHasVolume[3] = QStringLiteral("true");
    m_data->array_UpnpName[3] = QStringLiteral("Wohnen");
    openEditor();
    m_window->selectFamily(Family::Audio);
    QCOMPARE(child<QLineEdit>("Text_audio_3")->text(), QStringLiteral("Wohnen"));
    auto *list = child<QComboBox>("Combo2_3");
    QCOMPARE(list->itemText(2), QStringLiteral("Play"));
    QCOMPARE(list->itemText(4), QStringLiteral("Stop"));
    QCOMPARE(list->itemText(10), QStringLiteral("Lautstärke"));
    QCOMPARE(list->itemText(1), QStringLiteral("[[Pause]]"));
    // Row 31 is the last of the 32 audio rows, numbered from 0.
    QCOMPARE(child<QCheckBox>("Check9_31")->text(), QStringLiteral("A31"));

    // Ticking an off row shows only its list, standing on "-".
    child<QCheckBox>("Check9_3")->click();
    QVERIFY(list->isVisible());
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(!child<QSpinBox>("UpDown1_3")->isVisible());
    pickAudio(3, 1);  // "[[Pause]]" is a command all the same
    QCOMPARE(m_window->workingCopy().AudioRowEdit[3], 1);
    pickAudio(3, 10);
    QVERIFY(child<QSpinBox>("UpDown1_3")->isVisible());
    QVERIFY(!child<QCheckBox>("Check10_3")->isVisible());
    // This 10 is the starting volume. That the code for "Lautstärke" is also 10 is a coincidence.
    QCOMPARE(child<QLineEdit>("Text_volume_3")->text(), QStringLiteral("10"));
    // From this favourite on, the play box appears next to the volume. A plain volume command has
    // no use for it.
    pickAudio(3, 15);
    QVERIFY(child<QCheckBox>("Check10_3")->isVisible());
    // "-" hides the list; the box stays ticked.
    pickAudio(3, 0);
    QVERIFY(!list->isVisible());
    QVERIFY(child<QCheckBox>("Check9_3")->isChecked());
    QCOMPARE(m_window->workingCopy().AudioRowEdit[3], 0);
}

void TestActmaskPages::audioStored_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("play");
    QTest::addColumn<int>("volumeCell");
    // The cell holds the volume plus 256 if the play box is ticked: 35 + 256 = 291 and 40 + 256 =
    // 296. Without play it is the bare volume.
    QTest::newRow("Favorit 2, 35, play") << 16 << 35 << true << 291;
    QTest::newRow("Favorit 3, 40, play") << 17 << 40 << true << 296;
    QTest::newRow("Favorit 9, 100, prepare") << 23 << 100 << false << 100;
    // 0 is a valid volume and must not be replaced by the starting value of 10.
    QTest::newRow("Lautstärke 0") << 10 << 0 << false << 0;
}

void TestActmaskPages::audioStored()
{
    QFETCH(int, code);
    QFETCH(int, volume);
    QFETCH(bool, play);
    QFETCH(int, volumeCell);
    openEditor();
    m_window->selectFamily(Family::Audio);
    // The row is switched on first, then the function is chosen, as that brings up the spinner
    // and, for a favourite, the play box.
    child<QCheckBox>("Check9_20")->click();
    pickAudio(20, code);
    turnSpinner(20, volume);
    if (play)
        child<QCheckBox>("Check10_20")->click();
    m_window->accept();
    QCOMPARE(m_data->array_matrix_Tasten_Upnp.at(kKey, 20), code);
    QCOMPARE(m_data->array_volume_Tasten_Upnp.at(kKey, 20), volumeCell);

    // Opening again shows what was stored.
    openEditor();
    m_window->selectFamily(Family::Audio);
    QCOMPARE(child<QComboBox>("Combo2_20")->currentIndex(), code);
    QCOMPARE(child<QLineEdit>("Text_volume_20")->text(), QString::number(volume));
    QCOMPARE(child<QCheckBox>("Check10_20")->isChecked(), play);
}

void TestActmaskPages::audioOffAndOnResetsVolume()
{
    m_data->array_matrix_Tasten_Upnp.at(kKey, 5) = 10;
    // Volume 60 with the play flag, 316 in the cell. VolumeRowEdit holds the 60 alone, as the flag
    // is kept apart from it.
    m_data->array_volume_Tasten_Upnp.at(kKey, 5) = 256 + 60;
    openEditor();
    m_window->selectFamily(Family::Audio);
    QCOMPARE(child<QLineEdit>("Text_volume_5")->text(), QStringLiteral("60"));  // set-up keeps it
    QCOMPARE(m_window->workingCopy().VolumeRowEdit[5], 60);
    child<QCheckBox>("Check9_5")->click();
    QCOMPARE(m_window->workingCopy().AudioRowEdit[5], 0);
    // Switching the row off clears the code and puts the volume back to 10. Switching it on again
    // therefore starts from 10 and not from the earlier 60.
    QCOMPARE(m_window->workingCopy().VolumeRowEdit[5], 10);
    child<QCheckBox>("Check9_5")->click();
    pickAudio(5, 10);
    QCOMPARE(child<QLineEdit>("Text_volume_5")->text(), QStringLiteral("10"));
    m_window->accept();
    // The play flag is kept when the row is switched off.
    QCOMPARE(m_data->array_volume_Tasten_Upnp.at(kKey, 5), 256 + 10);
}

void TestActmaskPages::audioBadValuesKept()
{
    // Code 30 lies beyond the list, and volume 150 beyond the spinner, which shows 100. The row
    // still counts as on. Since nothing is edited, accept must write both numbers back as they
    // were, not the values on display.
    m_data->array_matrix_Tasten_Upnp.at(kKey, 9) = 30;
    m_data->array_volume_Tasten_Upnp.at(kKey, 9) = 150;
    openEditor();
    m_window->selectFamily(Family::Audio);
    QCOMPARE(child<QComboBox>("Combo2_9")->currentIndex(), -1);
    QVERIFY(child<QCheckBox>("Check9_9")->isChecked());
    QCOMPARE(child<QLineEdit>("Text_volume_9")->text(), QStringLiteral("100"));
    m_window->accept();
    QCOMPARE(m_data->array_matrix_Tasten_Upnp.at(kKey, 9), 30);
    QCOMPARE(m_data->array_volume_Tasten_Upnp.at(kKey, 9), 150);
}

void TestActmaskPages::clockSelection()
{
    m_data->array_ClockName[2] = QStringLiteral("Garten");
    m_data->array_matrix_Tasten_MSA.at(kKey, 1) = 7;  // no entry: shown without selection, kept
    openEditor();
    m_window->selectFamily(Family::ClockSelection);
    // The label counts from 1, so index 2 reads S3. The clock's name appears in the label and as
    // the tooltip of the list.
    QCOMPARE(child<QLabel>("Label_MSA_2")->text(), QStringLiteral("S3: Tagesschaltuhr «Garten»"));
    QCOMPARE(child<QComboBox>("Combo_MSA_2")->toolTip(), QStringLiteral("Garten"));
    QCOMPARE(child<QComboBox>("Combo_MSA_1")->currentIndex(), -1);
    // Entry 3 is "Um". Only the list for index 2 is touched, so the 7 stored for index 1 must come
    // through accept unchanged.
    pick("Combo_MSA_2", 3);
    QCOMPARE(child<QComboBox>("Combo_MSA_2")->currentText(), QStringLiteral("Um"));
    QVERIFY(m_window->links().marked(Family::ClockSelection));
    m_window->accept();
    QCOMPARE(m_data->array_matrix_Tasten_MSA.at(kKey, 2), 3);
    QCOMPARE(m_data->array_matrix_Tasten_MSA.at(kKey, 1), 7);
}

void TestActmaskPages::clockSelectionOnlyForItsKinds()
{
    openEditor(QStringLiteral("uhr"));
    // For a clock the selection lists stay empty, while audio and timers are filled. The 24 audio
    // entries cover the codes 0 to 23, and the 7 timer entries the codes 0 to 6.
    QCOMPARE(child<QComboBox>("Combo_MSA_0")->count(), 0);
    QCOMPARE(child<QComboBox>("Combo2_0")->count(), 24);  // audio for every kind but thermostats
    QCOMPARE(child<QComboBox>("Combo_timerfkt")->count(), 7);
}

void TestActmaskPages::screenshots()
{
    // Audio, timer and function module get a link each, so their pages show a filled state in the
    // pictures.
    m_data->array_UpnpName[0] = QStringLiteral("Wohnen");
    m_data->array_UpnpHasPlay[0] = QStringLiteral("true");
    m_data->array_matrix_Tasten_Upnp.at(kKey, 0) = 16;
    m_data->array_volume_Tasten_Upnp.at(kKey, 0) = 256 + 35;
    m_data->array_matrix_Tasten_Timer.at(kKey, 5) = 3;
    m_data->array_TemplateType[2] = QStringLiteral("3");
    m_data->array_matrix_Tasten_Template.at(kKey, 2) = 1;
    openEditor();
    // Without this environment variable the test still draws each page and checks that the picture
    // is not null, but writes no files. The directory must already exist, as QPixmap::save does
    // not create it.
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOTS");
    const std::pair<Family, const char *> pages[] = {{Family::Timer, "timer"},
                                                     {Family::Template, "template"},
                                                     {Family::Audio, "audio"},
                                                     {Family::ClockSelection, "clock"}};
    for (const auto &[family, name] : pages) {
        m_window->selectFamily(family);
        const QPixmap shot = m_window->grab();
        QVERIFY(!shot.isNull());
        if (!dir.isEmpty())
            shot.save(dir + QStringLiteral("/actions_%1.png").arg(QLatin1String(name)));
    }
}

QTEST_MAIN(TestActmaskPages)
#include "tst_actmask_pages.moc"
