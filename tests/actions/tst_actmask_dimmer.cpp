// The dimmer page of the action editor: how a channel's planes and key
// options are shown and written, the limits colouring, the quick buttons of
// one module and of all 128 channels, the row menu's presets and the live
// commands to the simulated Master.

#include "actions/ui/actmask_universal.h"
#include "core/projectreset.h"
#include "core/ui/markerfield.h"
#include "core/ui/windowcommands.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::actions;
using qov::actions::ui::Actmask_universal;
using platform::MsgAnswer;
using test::SimMaster;

// Each test seeds matrix cells in m_data, calls openEditor, drives controls by object name, and
// then checks the working copy for pending edits or the project matrix after a click on Command5,
// which writes the edits back. Cells are addressed as at(source, channel, plane), with channel =
// module * 4 + row. Plane 2 holds the value and plane 3 the tempo index. Planes 0 and 1 hold a
// flag of 1 plus 16 for a key option, and the working copy keeps that option apart in DimmerUmEdit
// and DimmerMemEdit.
class TestActmaskDimmer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyCellShowsFlagsAndOptions();
    void rowStates_data();
    void rowStates();
    void limitsColouring_data();
    void limitsColouring();
    void enablingAloneCreatesNoAction();
    void allRowsTempo();
    void allRowsBoxes();
    void moduleButtons();
    void allDimmers_data();
    void allDimmers();
    void presets();
    void valueOutsideTheSlider();
    void markerCancelKeepsMarking();
    void sendOne_data();
    void sendOne();
    void sendAllFour();
    void sendAllFourStopsOnARefusedPort();
    void sendRefusals();

private:
    bool openEditor(const QString &word, int source);
    template <typename T>
    T *child(const QString &name) const
    {
        // findChild matches both the object name and the type T, so a control of another class
        // also gives null here. The warning puts the missing name in the test log before the
        // caller uses the pointer.
        T *c = m_window->findChild<T *>(name);
        if (!c)
            qWarning() << "no control" << name;
        return c;
    }
    void trigger(const QString &row, const QString &action);
    QColor intensColour(int row) const
    {
        // Base is the palette role a line edit paints its background with, so this reads the
        // colour the limits check has set for the row.
        return child<QLineEdit>(QStringLiteral("Intens_%1").arg(row))->palette().color(QPalette::Base);
    }

    // The window is built on *m_data. Members are destroyed in reverse order, so keep m_window
    // last: the data then outlives it even if cleanup was cut short.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<Actmask_universal> m_window;
};

void TestActmaskDimmer::init()
{
    // A new ProjectData per test keeps cells seeded by one test out of the next one.
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    // Set after ResetProjectData, so the reset cannot replace it.
    m_data->MsaFeedbackModule = -1;
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    // The registry of windows outlives a single test. markerCancelKeepsMarking registers a lambda
    // that refers to one of its local variables, so the entry must be gone before another test can
    // open that window.
    qov::ui::clearRegisteredWindows();
}

void TestActmaskDimmer::cleanup()
{
    // The window goes first, while the data and the prompts it may still use exist.
    m_window.reset();
    // An answer left in the queue means that a dialog the test expected did not appear. This turns
    // such a test into a failure even when its own checks passed.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

bool TestActmaskDimmer::openEditor(const QString &word, int source)
{
    // The word selects the kind of source. The number is stored for key, clock and logic event
    // alike, so a test can pass any of these words with one source number. Cells must be seeded
    // before this call, because load fills the working copy from them.
    m_data->EventSourceKind = word;
    m_data->CurrentInputId = std::int16_t(source);
    m_data->CurrentClockEntry = std::int16_t(source);
    m_data->CurrentLogicEvent = std::int16_t(source);
    m_window = std::make_unique<Actmask_universal>(*m_data);
    if (!m_window->load())
        return false;
    m_window->show();
    // load chooses the page by itself. The dimmer page is asked for only if another family came
    // up, for example because the source has no dimmer link.
    if (m_window->shownFamily() != Family::Dimmer)
        m_window->selectFamily(Family::Dimmer);
    return true;
}

// The actions are shared by the rows and carry no row of their own. The click on the row's button
// tells the editor which row is meant, so it has to come before the trigger.
void TestActmaskDimmer::trigger(const QString &row, const QString &action)
{
    child<QPushButton>(row)->click();
    child<QAction>(action)->trigger();
    // Triggering the action from code does not close the popup as a pick by the user would, so it
    // is closed by hand before the test goes on.
    child<QMenu>("mnuCommand1")->close();
}

void TestActmaskDimmer::keyCellShowsFlagsAndOptions()
{
    // Module 7, row 2 is channel 7 * 4 + 2 = 30. The 17 splits into 1 for Check_auf and 16 for
    // Check_um. Plane 1 stays 0, so Check_ab and Check_mem must be clear.
    m_data->array_matrix_Tasten_Dimmer.at(9, 7 * 4 + 2, 0) = 17;
    m_data->array_matrix_Tasten_Dimmer.at(9, 7 * 4 + 2, 2) = 50;
    QVERIFY(openEditor("tasten", 9));
    // The editor opens on the module that holds the linked channel: 30 / 4 gives 7.
    QCOMPARE(m_data->CurrentDimmerModule, 7);
    QCOMPARE(child<QTabBar>("TabStrip1")->currentIndex(), 2);
    QCOMPARE(child<QCheckBox>("Check2_2")->text(), QStringLiteral("d07-2"));
    QVERIFY(child<QCheckBox>("Check2_2")->isChecked());
    QVERIFY(child<QCheckBox>("Check_auf_2")->isChecked());
    QVERIFY(child<QCheckBox>("Check_um_2")->isChecked());
    QVERIFY(!child<QCheckBox>("Check_ab_2")->isChecked());
    QVERIFY(!child<QCheckBox>("Check_mem_2")->isChecked());
    QVERIFY(child<QCheckBox>("Check_um_2")->isVisible());
    QCOMPARE(child<QSlider>("Slider1_2")->value(), 50);
    QCOMPARE(child<QLineEdit>("Intens_2")->text(), QStringLiteral("50 %"));
    QVERIFY(!child<QCheckBox>("Check2_1")->isChecked());
    QVERIFY(!child<QSlider>("Slider1_1")->isVisible());
    child<QPushButton>("Command5")->click();
    // Writing back joins the two boxes again, 1 + 16 = 17, in the cell they came from.
    QCOMPARE(m_data->array_matrix_Tasten_Dimmer.at(9, 30, 0), 17);
    QCOMPARE(m_data->array_matrix_Tasten_Dimmer.at(9, 30, 2), 50);
}

void TestActmaskDimmer::rowStates_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<int>>("planes");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tempo");
    QTest::addColumn<bool>("options");
    // The planes are listed in the order 0 to 3. A flag in plane 0 is enough to switch the row on,
    // but with value 0 it reads "Keine Änderung" and shows neither the tempo nor the Um box.
    QTest::newRow("key, up only") << "tasten" << QList<int>{1, 0, 0, 0} << true << "Keine Änderung" << false << false;
    // Value 1 stands for "Aus" and is not shown as 1 %. Being non-zero, it brings up the tempo
    // list and, for a key, the Um box.
    QTest::newRow("key, off") << "tasten" << QList<int>{0, 0, 1, 5} << true << "Aus" << true << true;
    QTest::newRow("clock, 80") << "uhr" << QList<int>{0, 0, 80, 3} << true << "80 %" << true << false;
    // A tempo without flag or value leaves the row off, yet it still counts as a link: the test
    // expects module 1 to be opened and the family to be marked in this case too.
    QTest::newRow("tempo only") << "tasten" << QList<int>{0, 0, 0, 4} << false << "" << false << false;
}

void TestActmaskDimmer::rowStates()
{
    QFETCH(QString, word);
    QFETCH(QList<int>, planes);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(bool, tempo);
    QFETCH(bool, options);
    // matrixOf picks the matrix belonging to the word, so the same seeding serves keys and clocks.
    // Channel 5 is module 1, row 1.
    ActionMatrix *dimmer = matrixOf(*m_data, sourceKindOf(word), Target::Dimmer);
    for (int plane = 0; plane < 4; ++plane)
        dimmer->at(3, 5, plane) = std::int16_t(planes[plane]);
    QVERIFY(openEditor(word, 3));
    QCOMPARE(m_data->CurrentDimmerModule, 1);
    QVERIFY(m_window->links().marked(Family::Dimmer));
    QCOMPARE(child<QCheckBox>("Check2_1")->isChecked(), enabled);
    QCOMPARE(child<QSlider>("Slider1_1")->isVisible(), enabled);
    if (enabled)
        QCOMPARE(child<QLineEdit>("Intens_1")->text(), text);
    QCOMPARE(child<QComboBox>("Tempo_1")->isVisible(), tempo);
    if (tempo)
        QCOMPARE(child<QComboBox>("Tempo_1")->currentIndex(), planes[3]);
    QCOMPARE(child<QCheckBox>("Check_um_1")->isVisible(), options);
    QCOMPARE(child<QCheckBox>("Check_auf_1")->isVisible(), enabled && word == "tasten");
    QVERIFY(!m_window->editorChanged());  // the load clears it last
    m_window->chooseListEntry(0);
    QVERIFY(m_window->editorChanged());  // showing a dimmer module counts as a change
}

void TestActmaskDimmer::limitsColouring_data()
{
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("red");
    QTest::newRow("19 below 20") << "20" << "80" << 19 << true;
    QTest::newRow("2 below 20") << "20" << "80" << 2 << true;
    // Both limits belong to the permitted range: 20 and 80 stay grey, while 19 and 81 turn red.
    QTest::newRow("20") << "20" << "80" << 20 << false;
    QTest::newRow("80") << "20" << "80" << 80 << false;
    QTest::newRow("81") << "20" << "80" << 81 << true;
    // The limits are stored as text but have to be compared as numbers. As text, "2" sorts after
    // "100", and this value would wrongly turn red.
    QTest::newRow("defaults, 2") << "2" << "100" << 2 << false;
    QTest::newRow("defaults, 100") << "2" << "100" << 100 << false;
    // 1 means off and is no brightness, so it stays grey although it is below the lower limit of
    // 20.
    QTest::newRow("1 is Aus") << "20" << "80" << 1 << false;
}

void TestActmaskDimmer::limitsColouring()
{
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(int, value);
    QFETCH(bool, red);
    m_data->array_iniDim_minWert[0] = low;
    m_data->array_iniDim_maxWert[0] = high;
    QVERIFY(openEditor("logic", 0));
    // The box is ticked before the slider is moved, since a row that is off hides its slider.
    child<QCheckBox>("Check2_0")->setChecked(true);
    child<QSlider>("Slider1_0")->setValue(value);
    QCOMPARE(m_window->workingCopy().dimmer(0, 2), value);
    QCOMPARE(intensColour(0), red ? QColor(255, 128, 128) : QColor(224, 224, 224));
}

void TestActmaskDimmer::enablingAloneCreatesNoAction()
{
    // The planes start out filled so that the test can tell clearing from never having been set.
    // The 17 in plane 1 also sets the option kept in DimmerMemEdit.
    m_data->array_matrix_Tasten_Dimmer.at(1, 0, 1) = 17;
    m_data->array_matrix_Tasten_Dimmer.at(1, 0, 2) = 40;
    m_data->array_matrix_Tasten_Dimmer.at(1, 0, 3) = 7;
    QVERIFY(openEditor("tasten", 1));
    child<QCheckBox>("Check2_0")->setChecked(false);
    QCOMPARE(child<QLineEdit>("ausgangsbez_dimmer_0")->text(), QString());
    // Unticking has cleared the planes, and ticking again does not bring the old values back. The
    // row is shown as on with value 0, and the prompt text stands in for the empty name.
    child<QCheckBox>("Check2_0")->setChecked(true);
    QCOMPARE(child<QLineEdit>("ausgangsbez_dimmer_0")->text(), QStringLiteral("Bitte Text eingeben"));
    const WorkingCopy &copy = m_window->workingCopy();
    for (int plane = 0; plane < 4; ++plane)
        QCOMPARE(copy.dimmer(0, plane), 0);
    QCOMPARE(copy.DimmerMemEdit[0], 0);
    QCOMPARE(child<QLineEdit>("Intens_0")->text(), QStringLiteral("Keine Änderung"));
    // A ticked box is a state of the display. Without a non-zero plane there is nothing to store,
    // so the family stays unmarked.
    QVERIFY(!m_window->links().marked(Family::Dimmer));
}

void TestActmaskDimmer::allRowsTempo()
{
    QVERIFY(openEditor("uhr", 0));
    // Tempo_4 follows the row lists Tempo_0 to Tempo_3 and passes its choice to all four. The list
    // index itself is stored, so "5 Sek." becomes 6 in plane 3.
    child<QComboBox>("Tempo_4")->setCurrentIndex(6);
    QCOMPARE(child<QComboBox>("Tempo_4")->currentText(), QStringLiteral("5 Sek."));
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(m_window->workingCopy().dimmer(row, 3), 6);
        QCOMPARE(child<QComboBox>(QStringLiteral("Tempo_%1").arg(row))->currentIndex(), 6);
    }
    QVERIFY(m_window->links().marked(Family::Dimmer));
}

void TestActmaskDimmer::allRowsBoxes()
{
    QVERIFY(openEditor("tasten", 2));
    QVERIFY(child<QCheckBox>("Check5")->isVisible());
    // click() also emits clicked, which setChecked() does not, so this behaves like a user's click
    // whichever signal the editor listens to.
    child<QCheckBox>("Check5")->click();  // "Alle 4 Ausgänge Um"
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(int(m_window->workingCopy().DimmerUmEdit[std::size_t(row)]), 1);
        QVERIFY(child<QCheckBox>(QStringLiteral("Check_um_%1").arg(row))->isChecked());
    }
    child<QPushButton>("Command5")->click();
    for (int row = 0; row < 4; ++row)
        QCOMPARE(m_data->array_matrix_Tasten_Dimmer.at(2, row, 0), 16);
}

void TestActmaskDimmer::moduleButtons()
{
    // Row 2 gets a flag, the Um option, a value and a tempo, so the buttons have something to
    // clear in each of them.
    m_data->array_matrix_Tasten_Dimmer.at(4, 2, 0) = 17;
    m_data->array_matrix_Tasten_Dimmer.at(4, 2, 2) = 60;
    m_data->array_matrix_Tasten_Dimmer.at(4, 2, 3) = 9;
    QVERIFY(openEditor("tasten", 4));
    child<QPushButton>("Command_Alle4Aus")->click();
    // This reference has to follow the live working copy, because it is read again after the
    // second button has been clicked.
    const WorkingCopy &copy = m_window->workingCopy();
    for (int row = 0; row < 4; ++row) {
        // "Aus" is stored as value 1, and flags, tempo and the Um option are dropped. The neutral
        // button below clears the value as well and unticks the rows.
        QCOMPARE(copy.dimmer(row, 2), 1);
        QCOMPARE(copy.dimmer(row, 0), 0);
        QCOMPARE(copy.dimmer(row, 3), 0);
        QVERIFY(child<QCheckBox>(QStringLiteral("Check2_%1").arg(row))->isChecked());
    }
    QCOMPARE(int(copy.DimmerUmEdit[2]), 0);
    child<QPushButton>("Command_Alle4Neutral")->click();
    for (int row = 0; row < 4; ++row) {
        for (int plane = 0; plane < 4; ++plane)
            QCOMPARE(copy.dimmer(row, plane), 0);
        QVERIFY(!child<QCheckBox>(QStringLiteral("Check2_%1").arg(row))->isChecked());
    }
}

void TestActmaskDimmer::allDimmers_data()
{
    QTest::addColumn<bool>("off");
    QTest::addColumn<int>("answer");
    QTest::newRow("aus, OK") << true << int(MsgAnswer::Ok);
    QTest::newRow("aus, Cancel") << true << int(MsgAnswer::Cancel);
    QTest::newRow("neutral, OK") << false << int(MsgAnswer::Ok);
}

void TestActmaskDimmer::allDimmers()
{
    QFETCH(bool, off);
    QFETCH(int, answer);
    // Channel 127 is row 3 of module 31, the last one, so a loop that stops early would leave its
    // cells behind. Its 17 loads as 1 in plane 1 and 1 in DimmerMemEdit.
    m_data->array_matrix_Tasten_Dimmer.at(6, 127, 1) = 17;
    m_data->array_matrix_Tasten_Dimmer.at(6, 127, 3) = 4;
    QVERIFY(openEditor("tasten", 6));
    // The dialog is answered while the click is still being handled, so the answer has to be
    // queued beforehand.
    m_prompts->queueAnswer(MsgAnswer(answer));
    child<QPushButton>(off ? "Command_Alle128Aus" : "Command_Alle128Neutral")->click();
    const platform::MessageRequest &asked = m_prompts->shown().last();
    QCOMPARE(asked.text, off ? QStringLiteral("Sollen wirklich alle Ausgangsverknüpfungen die Funktion «Aus» erhalten?")
                             : QStringLiteral("Sollen wirklich alle Ausgangsverknüpfungen gelöscht werden?"));
    QCOMPARE(asked.title, QStringLiteral("Achtung!"));
    QCOMPARE(asked.defaultButton, 2);
    const WorkingCopy &copy = m_window->workingCopy();
    // After Cancel the loaded link must still be there, in both halves of the split 17.
    if (answer == int(MsgAnswer::Cancel)) {
        QCOMPARE(copy.dimmer(127, 1), 1);
        QCOMPARE(int(copy.DimmerMemEdit[127]), 1);
        return;
    }
    for (int k = 0; k < 128; ++k) {
        QCOMPARE(copy.dimmer(k, 2), off ? 1 : 0);
        QCOMPARE(copy.dimmer(k, 1), 0);
        QCOMPARE(copy.dimmer(k, 3), 0);
    }
    QCOMPARE(int(copy.DimmerMemEdit[127]), 0);
    // "Aus" leaves a value of 1 in each channel, which is a link. Neutral leaves nothing, so the
    // mark has to go.
    QCOMPARE(m_window->links().marked(Family::Dimmer), off);
}

void TestActmaskDimmer::presets()
{
    QVERIFY(openEditor("logic", 5));
    trigger("Command1_3", "mnuDimAus");
    QVERIFY(child<QCheckBox>("Check2_3")->isChecked());
    QCOMPARE(m_window->workingCopy().dimmer(3, 2), 1);
    QCOMPARE(child<QLineEdit>("Intens_3")->text(), QStringLiteral("Aus"));
    // This preset sets the value to 0 but leaves the row ticked, unlike the neutral button of the
    // module, which also unticks it.
    trigger("Command1_3", "mnuDimKeineAenderung");
    QVERIFY(child<QCheckBox>("Check2_3")->isChecked());
    QCOMPARE(m_window->workingCopy().dimmer(3, 2), 0);
    QCOMPARE(child<QLineEdit>("Intens_3")->text(), QStringLiteral("Keine Änderung"));
}

void TestActmaskDimmer::valueOutsideTheSlider()
{
    // The slider stops at 100, while the text and the working copy keep 150. If placing the slider
    // during load were taken as an edit, OK would store 100 in place of the 150.
    m_data->array_matrix_Logic_Dimmer.at(0, 1, 2) = 150;
    QVERIFY(openEditor("logic", 0));
    QCOMPARE(child<QSlider>("Slider1_1")->value(), 100);
    QCOMPARE(child<QLineEdit>("Intens_1")->text(), QStringLiteral("150 %"));
    QCOMPARE(m_window->workingCopy().dimmer(1, 2), 150);
    child<QPushButton>("Command5")->click();
    QCOMPARE(m_data->array_matrix_Logic_Dimmer.at(0, 1, 2), 150);
}

void TestActmaskDimmer::markerCancelKeepsMarking()
{
    int mode = 0;
    // This replaces the marker window. It notes the mode the editor has set and then writes -1,
    // the value for a cancelled choice. The mode has to be read first, as -1 overwrites it.
    qov::ui::registerWindow("Markierung", [&](QWidget *) {
        mode = m_data->MarkingMode;
        m_data->MarkingMode = -1;
    });
    m_data->array_DimmerOutputTag[1] = QStringLiteral("Decke");
    QVERIFY(openEditor("uhr", 0));
    QTest::mouseClick(child<qov::ui::MarkerField>("Text41_1"), Qt::LeftButton);
    QCOMPARE(mode, 2);
    QCOMPARE(child<qov::ui::MarkerField>("Text41_1")->markerTag(), QStringLiteral("Decke"));
    QCOMPARE(m_data->array_DimmerOutputTagEdit[1], QStringLiteral("Decke"));
}

void TestActmaskDimmer::sendOne_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("55") << 55 << QByteArray("<u:channel index=\"3\" dimValue=\"55\" dimSpeed=\"0\" />");
    // Value 1 goes out as dimValue 0, because it stands for off. Value 0 means no change, so no
    // request is made at all.
    QTest::newRow("Aus sends 0") << 1 << QByteArray("<u:channel index=\"3\" dimValue=\"0\" dimSpeed=\"0\" />");
    QTest::newRow("Keine Änderung sends nothing") << 0 << QByteArray();
}

void TestActmaskDimmer::sendOne()
{
    QFETCH(int, slider);
    QFETCH(QByteArray, sent);
    test::SimMasterSession session(*m_data);
    QVERIFY(session.started());
    SimMaster &sim = session.sim();
    // Channel 7 * 4 + 3 = 31 is addressed in the message as module 7, index 3. The tempo index 2
    // in the next line goes with a command that carries dimSpeed 0.
    m_data->array_matrix_Schaltuhren_Dimmer.at(0, 7 * 4 + 3, 2) = std::int16_t(slider == 0 ? 0 : slider);
    m_data->array_matrix_Schaltuhren_Dimmer.at(0, 7 * 4 + 3, 3) = 2;
    QVERIFY(openEditor("uhr", 0));
    m_window->chooseListEntry(7);
    QCOMPARE(m_data->CurrentDimmerModule, 7);
    child<QCheckBox>("Check2_3")->setChecked(true);
    child<QSlider>("Slider1_3")->setValue(slider);
    trigger("Command1_3", "mnuSendDimmer");
    QVERIFY(!child<QWidget>("TextVerbind")->isVisible());
    if (sent.isEmpty()) {
        QCOMPARE(sim.requestCount(), 0);
        return;
    }
    QCOMPARE(sim.requestCount(), 1);
    const QByteArray body = sim.requests().first().body;
    // The line breaks are part of the comparison: the channel line must directly follow the module
    // line, each ended by CR LF.
    QVERIFY(body.contains("<u:module class=\"masterDimModule\" index=\"7\">\r\n" + sent + "\r\n"));
}

void TestActmaskDimmer::sendAllFour()
{
    test::SimMasterSession session(*m_data);
    QVERIFY(session.started());
    SimMaster &sim = session.sim();
    // Row 0 has value 0 and is skipped, which leaves three requests, one for each remaining row.
    // They must arrive in row order with dimValue 0, 30 and 100.
    const QList<int> values{0, 1, 30, 100};
    for (int row = 0; row < 4; ++row)
        m_data->array_matrix_Logic_Dimmer.at(0, row, 3) = 1;
    QVERIFY(openEditor("logic", 0));
    for (int row = 0; row < 4; ++row) {
        child<QCheckBox>(QStringLiteral("Check2_%1").arg(row))->setChecked(true);
        child<QSlider>(QStringLiteral("Slider1_%1").arg(row))->setValue(values[row]);
    }
    m_data->TcpAbortFlag = 1;  // left by an earlier request: it does not stop this one
    // The menu is opened on row 2, but this action sends the whole module regardless of the row.
    trigger("Command1_2", "mnuSendDimmerAll");
    QCOMPARE(sim.requestCount(), 3);
    const QList<QByteArray> expected{"<u:channel index=\"1\" dimValue=\"0\"", "<u:channel index=\"2\" dimValue=\"30\"",
                                     "<u:channel index=\"3\" dimValue=\"100\""};
    for (int i = 0; i < 3; ++i)
        QVERIFY(sim.requests()[i].body.contains(expected[i]));
}

void TestActmaskDimmer::sendAllFourStopsOnARefusedPort()
{
    test::SimMasterSession session(*m_data);
    QVERIFY(session.started());
    SimMaster &sim = session.sim();
    sim.setFailure(SimMaster::Failure::Refuse);
    QVERIFY(openEditor("logic", 0));
    for (int row = 0; row < 4; ++row) {
        child<QCheckBox>(QStringLiteral("Check2_%1").arg(row))->setChecked(true);
        // The values 50 to 53 would all be sent, so the small number of prompts below can only
        // come from stopping early.
        child<QSlider>(QStringLiteral("Slider1_%1").arg(row))->setValue(50 + row);
    }
    // Two answers cover one failed request. If the editor went on to the next row, more dialogs
    // would appear and the count of two would not hold.
    m_prompts->queueAnswer(MsgAnswer::Ok);  // the connection error
    m_prompts->queueAnswer(MsgAnswer::Ok);  // "Keine Antwort erhalten"
    trigger("Command1_0", "mnuSendDimmerAll");
    QCOMPARE(m_prompts->shown().size(), 2);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine Antwort erhalten"));
}

void TestActmaskDimmer::sendRefusals()
{
    QVERIFY(openEditor("logic", 0));
    // Only row 0 is ticked. Sending row 1 is refused because its own slider is hidden, and sending
    // all four because rows 1 to 3 have none showing.
    child<QCheckBox>("Check2_0")->setChecked(true);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    trigger("Command1_1", "mnuSendDimmer");
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Es ist kein Schieberegler sichtbar"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    trigger("Command1_0", "mnuSendDimmerAll");
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Es müssen alle 4 Schieberegler sichtbar sein"));
}

QTEST_MAIN(TestActmaskDimmer)
#include "tst_actmask_dimmer.moc"
