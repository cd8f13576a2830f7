// The decentral actuator page of the action editor: both module lists, the
// rows by technology, what a row stores, the live slider command to the
// simulated Master and the single test windows.

#include "actions/ui/actmask_universal.h"
#include "core/motorsketch.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QEventLoop>
#include <QTreeWidget>
#include <memory>

using namespace qov;
using namespace qov::actions;
using qov::actions::ui::Actmask_universal;
using platform::MsgAnswer;
using test::SimMaster;

namespace {
// Tests seed the matrix row of this source, and openEditor() opens the editor on it. Both have to
// use the same number, or the window would show an empty row.
constexpr int kKey = 4;
// An actuator has two channels, so its targets are 17 * 2 = 34 and 35.
constexpr int kActuator = 17;  // push-button actuator address
// Slots have eight targets each, which puts the two rows of this one at 70 * 8 = 560 and 561. It
// has to lie between 64 and 127, the range of the lower list.
constexpr int kSlot = 70;      // bus-coupler slot
}

// Drives the real editor window through its named controls and compares the result with the
// working copy, the project data, the prompts shown and the requests received by the simulated
// Master. A test first completes the project data, then calls openEditor(), which loads it, and
// then chooses a module in the upper or lower list so that the two rows are filled. Matrix values
// set after openEditor() would not be in the loaded copy. Edits stay in the copy and the Edit
// arrays until accept() writes them back.
class TestActmaskDecentral : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsByTechnology_data();
    void rowsByTechnology();
    void busCouplerList();
    void storeRows();
    void showingStoresNothing();
    void sendLive_data();
    void sendLive();
    void testWindows_data();
    void testWindows();
    void infoAllOnBusCoupler();
    void copyRows_data();
    void copyRows();
    void directionHint();
    void screenshot();

private:
    void openEditor();
    void chooseUpper();
    void chooseLower(const QString &text);
    // The release goes to the source button, as Qt delivers it to the widget that was pressed. Its
    // position is the centre of the target, converted through global coordinates into those of the
    // source, so the window has to find the drop target from the position.
    void drag(const QString &from, const QString &to)
    {
        auto *source = child<QPushButton>(from);
        auto *target = child<QPushButton>(to);
        QTest::mousePress(source, Qt::LeftButton);
        const QPoint over = source->mapFromGlobal(target->mapToGlobal(target->rect().center()));
        QTest::mouseRelease(source, Qt::LeftButton, {}, over);
    }
    // Searches the whole window below m_window, so openEditor() must have run. A name that is not
    // found gives null, and the warning tells which control it was.
    template <typename T>
    T *child(const QString &name) const
    {
        T *c = m_window->findChild<T *>(name);
        if (!c)
            qWarning() << "no control" << name;
        return c;
    }

    // The window works on a reference to this data. Members are destroyed in reverse order, so the
    // declaration order lets the window go before the prompts and the data.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<Actmask_universal> m_window;
};

void TestActmaskDecentral::init()
{
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    m_data->MsaFeedbackModule = -1;
    m_data->array_KeyGeneration[5] = 3;
    // The address is entered as text and must match kActuator, under whose number the technology,
    // location and drive data below are filed.
    m_data->array_TasterAdresse[5] = QString::number(kActuator);
    // S/M gives the actuator one switch row and one motor row, so the tests can use both kinds
    // without further setup. Tests that need two motors replace it.
    m_data->array_DezModuleTechnology[kActuator] = QStringLiteral("42Schaltaktor DEZ S/M");
    m_data->array_DezModuleLocation[kActuator] = QStringLiteral("Flur");
    // Both channels get complete drive data, although only row 1 is a motor with S/M. copyRows()
    // makes row 0 a motor too and relies on it.
    for (int channel = 0; channel < 2; ++channel) {
        m_data->array_MotDez_Typ[kActuator * 2 + channel] = QStringLiteral("00Lamellenstore 90°/0°");
        m_data->array_MotDez_tGesamt[kActuator * 2 + channel] = QStringLiteral("01m00s.000");
        m_data->array_MotDez_tLamverstell[kActuator * 2 + channel] = QStringLiteral("00m02s.000");
        m_data->array_MotDez_Tastenfunktion[kActuator * 2 + channel] = QStringLiteral("0");
    }
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    // The window registry is shared by the whole process, so handlers of an earlier test are
    // removed before and after each run. Those in testWindows() refer to local variables and must
    // not outlive it.
    qov::ui::clearRegisteredWindows();
}

// The window goes first because it still refers to the project data.
void TestActmaskDecentral::cleanup()
{
    m_window.reset();
    qov::ui::clearRegisteredWindows();
    // A queued answer that nobody fetched means that an expected prompt never came up, and this
    // fails the test.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

// The kind and number of the source are set before load(), which reads them to find the matrix
// row. The page is then switched to the decentral family and the filter taken off, so that modules
// without a link are listed as well.
void TestActmaskDecentral::openEditor()
{
    m_data->EventSourceKind = QStringLiteral("tasten");
    m_data->CurrentInputId = kKey;
    m_window = std::make_unique<Actmask_universal>(*m_data);
    QVERIFY(m_window->load());
    m_window->show();
    m_window->selectFamily(Family::Dez);
    child<QCheckBox>("Check_verkn")->setChecked(false);
}

// Checks that the only actuator set up in init() really is the first entry before choosing it by
// position.
void TestActmaskDecentral::chooseUpper()
{
    auto *list = child<QTreeWidget>("ListView1");
    QVERIFY(list->topLevelItemCount() > 0);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("017"));
    m_window->chooseListEntry(0);
}

void TestActmaskDecentral::chooseLower(const QString &text)
{
    auto *list = child<QTreeWidget>("ListView2");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == text) {
            list->setCurrentItem(list->topLevelItem(i));
            // Making an item current does not emit itemClicked, so the click is signalled by hand.
            emit list->itemClicked(list->topLevelItem(i), 0);
            return;
        }
    }
    QFAIL("no such slot");
}

void TestActmaskDecentral::rowsByTechnology_data()
{
    QTest::addColumn<QString>("technology");
    QTest::addColumn<QString>("caption0");
    QTest::addColumn<QString>("caption1");
    QTest::addColumn<bool>("row1Enabled");
    QTest::addColumn<bool>("clipboard");
    // The technology decides how the two rows map to outputs. A switch row names one output and a
    // motor row a pair, so row 1 is o070-1 with S/S but o070-2/3 with M/M and S/M. The clipboard
    // button appears as soon as one row is a motor.
    QTest::newRow("S/S") << "40Schaltaktor DEZ S/S" << "o070-0" << "o070-1" << true << false;
    QTest::newRow("M/M") << "41Schaltaktor DEZ M/M" << "o070-0/1" << "o070-2/3" << true << true;
    QTest::newRow("S/M") << "42Schaltaktor DEZ S/M" << "o070-0" << "o070-2/3" << true << true;
    // Without a technology the captions are those of S/S, but row 1 is disabled.
    QTest::newRow("none") << "" << "o070-0" << "o070-1" << false << false;
}

void TestActmaskDecentral::rowsByTechnology()
{
    QFETCH(QString, technology);
    QFETCH(QString, caption0);
    QFETCH(QString, caption1);
    QFETCH(bool, row1Enabled);
    QFETCH(bool, clipboard);
    m_data->array_SwitchModuleTechnology[kSlot] = technology;
    m_data->array_Mot_Typ[kSlot * 8 + 1] = QStringLiteral("02Rolladen");
    m_data->array_Mot_Tastenfunktion[kSlot * 8 + 1] = QStringLiteral("0");
    // Row 1 is target 70 * 8 + 1 = 561, even where its caption says 2/3. The action ticks the row,
    // which the checks of the copy button and the info field depend on.
    m_data->array_matrix_Tasten_Switch.at(kKey, kSlot * 8 + 1, 0) = 11;
    m_data->array_SwitchModuleLocation[kSlot] = QStringLiteral("Keller");
    openEditor();
    chooseLower("070");
    QCOMPARE(child<QGroupBox>("Frame7")->title(), QStringLiteral("Baugruppe o070, Standort: Keller"));
    QVERIFY(child<QGroupBox>("Frame7")->isVisible());
    QCOMPARE(child<QCheckBox>("Check4_0")->text(), caption0);
    QCOMPARE(child<QCheckBox>("Check4_1")->text(), caption1);
    QCOMPARE(child<QCheckBox>("Check4_1")->isEnabled(), row1Enabled);
    QCOMPARE(child<QPushButton>("Command25_2")->isVisible(), clipboard);
    // Row 1 is ticked: a motor row shows its copy button and info field.
    QCOMPARE(child<QPushButton>("Command25_1")->isVisible(), caption1.endsWith(QLatin1String("2/3")));
    QCOMPARE(child<QLabel>("Text56_1")->isVisible(), caption1.endsWith(QLatin1String("2/3")));
}

// The unfiltered list always has the 64 slots, highest first, whether or not they are set up. With
// the filter on, only the slot with an action remains.
void TestActmaskDecentral::busCouplerList()
{
    m_data->array_matrix_Tasten_Switch.at(kKey, kSlot * 8 + 1) = 1;
    openEditor();
    auto *lower = child<QTreeWidget>("ListView2");
    QCOMPARE(lower->topLevelItemCount(), 64);
    QCOMPARE(lower->topLevelItem(0)->text(0), QStringLiteral("127"));
    QCOMPARE(lower->topLevelItem(63)->text(0), QStringLiteral("064"));
    child<QCheckBox>("Check_verkn")->setChecked(true);
    QCOMPARE(lower->topLevelItemCount(), 1);
    QCOMPARE(lower->topLevelItem(0)->text(0), QStringLiteral("070"));
}

// Follows one motor row from the first tick through function, sliders and name to accept(), and
// checks after each step what the working copy holds.
void TestActmaskDecentral::storeRows()
{
    openEditor();
    chooseUpper();
    // Row 1 is the motor output of an S/M actuator.
    child<QCheckBox>("Check4_1")->click();
    auto *function = child<QComboBox>("Combo4_1");
    QVERIFY(function->isVisible());
    const int code = m_window->workingCopy().dez(kActuator * 2 + 1, 0).value;
    // Ticking the row already stores a function, the first one of the list, without a choice by
    // the user. The row would otherwise look active with a 0 in plane 0.
    QCOMPARE(code, function->itemData(0).toInt());  // the first entry, untouched
    const int both = function->findData(16);
    QVERIFY(both >= 0);
    function->setCurrentIndex(both);
    // Changing the index from code does not emit activated, which Qt sends only for a choice by
    // the user, so it is emitted here.
    emit function->activated(both);
    child<QSlider>("Slider5_1")->setValue(37);
    child<QSlider>("Slider6_1")->setValue(30);
    // Plane 0 holds the function, plane 1 the first slider and plane 2 the second one. The sliders
    // count in steps of ten: 37 is stored as 370 and 30 as 300.
    QCOMPARE(m_window->workingCopy().dez(kActuator * 2 + 1, 0).value, 16);
    QCOMPARE(m_window->workingCopy().dez(kActuator * 2 + 1, 1).value, 370);
    QCOMPARE(m_window->workingCopy().dez(kActuator * 2 + 1, 2).value, 300);
    child<QLineEdit>("Text52_1")->setText(QStringLiteral("Storen Süd"));
    // A new name goes to the Edit array as it is typed; the stored name follows with accept().
    QCOMPARE(m_data->array_DezOutputNameEdit[kActuator * 2 + 1], QStringLiteral("Storen Süd"));

    // Unticking keeps planes 1 and 2.
    child<QCheckBox>("Check4_1")->click();
    QCOMPARE(m_window->workingCopy().dez(kActuator * 2 + 1, 0).value, 0);
    QCOMPARE(m_window->workingCopy().dez(kActuator * 2 + 1, 1).value, 370);
    QCOMPARE(m_window->workingCopy().dez(kActuator * 2 + 1, 2).value, 300);
    QVERIFY(!function->isVisible());
    m_window->accept();
    // The row was unticked before accept(), yet its 370 still reaches plane 1 of the matrix. The
    // store therefore does not skip a target just because plane 0 is 0.
    QCOMPARE(m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2 + 1, 1), 370);
    QCOMPARE(m_data->array_DezOutputName[kActuator * 2 + 1], QStringLiteral("Storen Süd"));
}

// Filling the controls must not change the copy, even if they cannot display a value. The switch
// row is given a code its list does not contain, and both planes have to survive being shown and
// stored.
void TestActmaskDecentral::showingStoresNothing()
{
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2, 0) = 15;  // a motor code on the switch row
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2, 1) = 999;
    openEditor();
    chooseUpper();
    QVERIFY(child<QCheckBox>("Check4_0")->isChecked());
    // No entry fits the 15, so nothing is selected. Falling back to the first entry would replace
    // the stored code at the next store.
    QCOMPARE(child<QComboBox>("Combo4_0")->currentIndex(), -1);
    // The rename stores the row while the list has no selection, which is the moment when 15 and
    // 999 could be overwritten by what the controls show.
    child<QLineEdit>("Text52_0")->setText(QStringLiteral("Licht"));  // a store by a rename
    QCOMPARE(m_window->workingCopy().dez(kActuator * 2, 0).value, 15);
    QCOMPARE(m_window->workingCopy().dez(kActuator * 2, 1).value, 999);
}

void TestActmaskDecentral::sendLive_data()
{
    QTest::addColumn<bool>("pushButton");
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("channel");
    QTest::newRow("push-button actuator")
        << true << QByteArray("<u:module class=\"masterInModule\" index=\"17\">")
        << QByteArray("<u:channel index=\"1\" class=\"masterBlindModuleChannel\" command=\"autoPositionAndTilt\" "
                      "relativePosition=\"370\" relativeTilt=\"700\" />");
    QTest::newRow("bus-coupler actuator")
        << false << QByteArray("<u:module class=\"masterBlindModule\" index=\"70\">")
        << QByteArray("<u:channel index=\"1\" command=\"autoPositionAndTilt\" relativePosition=\"370\" "
                      "relativeTilt=\"700\" />");
}

// Sends the values of a motor row from its menu and checks the single request that arrives. Row 1
// is used for both kinds of actuator.
void TestActmaskDecentral::sendLive()
{
    QFETCH(bool, pushButton);
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, channel);
    // The session gets the project data and must be running before the window sends anything.
    test::SimMasterSession session(*m_data);
    QVERIFY(session.started());
    SimMaster &sim = session.sim();
    // The slot needs a technology with a motor in row 1, as well as its drive data. The
    // push-button actuator already has both from init().
    m_data->array_SwitchModuleTechnology[kSlot] = QStringLiteral("41Schaltaktor DEZ M/M");
    m_data->array_Mot_Typ[kSlot * 8 + 1] = QStringLiteral("00Lamellenstore 90°/0°");
    m_data->array_Mot_Tastenfunktion[kSlot * 8 + 1] = QStringLiteral("0");
    if (pushButton) {
        m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2 + 1, 0) = 16;
        m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2 + 1, 1) = 370;
        m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2 + 1, 2) = 300;
    } else {
        m_data->array_matrix_Tasten_Switch.at(kKey, kSlot * 8 + 1, 0) = 16;
        m_data->array_matrix_Tasten_Switch.at(kKey, kSlot * 8 + 1, 1) = 370;
        m_data->array_matrix_Tasten_Switch.at(kKey, kSlot * 8 + 1, 2) = 300;
    }
    openEditor();
    if (pushButton)
        chooseUpper();
    else
        chooseLower("070");
    child<QPushButton>("Command24_1")->click();
    // The menu entry is triggered directly instead of by a mouse click, so the menu does not close
    // by itself and is closed in the next step.
    child<QAction>("mnuSendDez")->trigger();
    child<QMenu>("mnuCommand24")->close();
    QCOMPARE(sim.requestCount(), 1);
    const QByteArray body = sim.requests().first().body;
    QVERIFY(body.contains(module));
    QVERIFY(body.contains(channel));
    // Only the request for a push-button actuator contains the list of physical outputs; for the
    // bus coupler its absence is checked.
    QCOMPARE(body.contains("physicalOutputChannelList"), pushButton);
}

void TestActmaskDecentral::testWindows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("channel");
    QTest::newRow("switch row") << 0 << "Ausgangssimu_Single_Switch" << 0;
    QTest::newRow("motor row") << 1 << "Ausgangssimu_Single_Motor" << 1;
}

// The row type decides which test window opens. Both names are registered, so a wrong choice is
// reported as the wrong name and not just as a missing window.
void TestActmaskDecentral::testWindows()
{
    QFETCH(int, row);
    QFETCH(QString, window);
    QFETCH(int, channel);
    QString opened;
    bool noticeGoneWhileOpen = false;
    for (const char *name : {"Ausgangssimu_Single_Switch", "Ausgangssimu_Single_Motor"})
        qov::ui::registerWindow(QString::fromLatin1(name), [&opened, &noticeGoneWhileOpen, name](QWidget *owner) {
            opened = QString::fromLatin1(name);
            // The note of the opening reading goes once the test window
            // runs its own loop, not when it is closed.
            auto *notice = owner->findChild<QLabel *>(QStringLiteral("TextVerbind"));
            // The note must be visible at the moment the test window opens and hidden after that
            // window's event loop has run. Looking only at the end would also pass if it had never
            // been shown.
            const bool shown = notice->isVisible();
            QEventLoop testWindow;
            // Runs the loop for 50 ms, which gives the editor time to take the note away while the
            // call that opened the window has not returned yet.
            QTimer::singleShot(50, &testWindow, &QEventLoop::quit);
            testWindow.exec();
            noticeGoneWhileOpen = shown && !notice->isVisible();
        });
    // The stored name and the typed one differ, so the last check can tell whether the test
    // brought the stored name back over the rename.
    m_data->array_DezOutputName[kActuator * 2 + row] = QStringLiteral("gespeichert");
    openEditor();
    chooseUpper();
    child<QLineEdit>(QStringLiteral("Text52_%1").arg(row))->setText(QStringLiteral("umbenannt"));
    child<QPushButton>(QStringLiteral("Command24_%1").arg(row))->click();
    child<QAction>("mnuTestDez")->trigger();
    child<QMenu>("mnuCommand24")->close();
    QCOMPARE(opened, window);
    QVERIFY(noticeGoneWhileOpen);
    // The first and last channel are the same, as only the chosen row is tested: 0 to 0 for the
    // switch row, 1 to 1 for the motor row.
    QCOMPARE(int(m_data->TestChannelFirst), channel);
    QCOMPARE(int(m_data->TestChannelLast), channel);
    QCOMPARE(int(m_data->SelectedActuatorAddress), kActuator);
    QCOMPARE(int(m_data->TestAddress), kActuator);
    QCOMPARE(m_data->TestIsOutputAddress, std::int16_t(0));
    // The rename survives the test.
    QCOMPARE(m_data->array_DezOutputNameEdit[kActuator * 2 + row], QStringLiteral("umbenannt"));
}

void TestActmaskDecentral::infoAllOnBusCoupler()
{
    m_data->array_SwitchModuleTechnology[kSlot] = QStringLiteral("40Schaltaktor DEZ S/S");
    // The handler plays the user's choice in the marking window: it leaves a colour and a tag in
    // the project data and returns.
    qov::ui::registerWindow(QStringLiteral("Markierung"), [this](QWidget *) {
        m_data->MarkingColour = rgbColour(255, 255, 128);
        m_data->MarkingTag = QStringLiteral("Licht");
    });
    openEditor();
    chooseLower("070");
    // One click has to mark both rows, that is targets 560 and 561. Target 562 belongs to the same
    // slot but to neither row of an S/S module and must keep its tag.
    child<QPushButton>("Command31")->click();
    for (int channel = 0; channel < 2; ++channel) {
        QCOMPARE(m_data->array_SwitchOutputColourEdit[kSlot * 8 + channel], rgbColour(255, 255, 128));
        QCOMPARE(m_data->array_SwitchOutputTagEdit[kSlot * 8 + channel], QStringLiteral("Licht"));
    }
    QCOMPARE(m_data->array_SwitchOutputTagEdit[kSlot * 8 + 2], m_data->array_SwitchOutputTag[kSlot * 8 + 2]);
    QCOMPARE(child<QLabel>("Text53_1")->text(), QStringLiteral("Licht"));
}

// Motor settings can be copied only between drives of the same type, since a function of one type
// may not exist for the other.
void TestActmaskDecentral::copyRows_data()
{
    QTest::addColumn<QString>("driveType1");
    QTest::addColumn<bool>("copied");
    QTest::newRow("same drive type") << "00Lamellenstore 90°/0°" << true;
    QTest::newRow("other drive type") << "02Rolladen" << false;
}

void TestActmaskDecentral::copyRows()
{
    QFETCH(QString, driveType1);
    QFETCH(bool, copied);
    // Both rows have to be motors, so the S/M technology from init() is replaced.
    m_data->array_DezModuleTechnology[kActuator] = QStringLiteral("41Schaltaktor DEZ M/M");
    m_data->array_MotDez_Typ[kActuator * 2 + 1] = driveType1;
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2, 0) = 16;
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2, 1) = 370;
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2, 2) = 300;
    // The target starts with another function than the source, 11 instead of 16, so a copy and a
    // refusal can be told apart.
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2 + 1, 0) = 11;
    m_data->array_DezOutputName[kActuator * 2] = QStringLiteral("Quelle");
    m_data->array_DezOutputName[kActuator * 2 + 1] = QStringLiteral("Ziel");
    openEditor();
    chooseUpper();
    QVERIFY(child<QPushButton>("Command25_2")->isVisible());
    QVERIFY(child<QPushButton>("Command25_0")->isVisible());
    // Only the refusal shows a message. An answer queued for the successful copy would be left
    // over and fail in cleanup().
    if (!copied)
        m_prompts->queueAnswer(MsgAnswer::Ok);
    drag("Command25_0", "Command25_1");
    const WorkingCopy &copy = m_window->workingCopy();
    if (copied) {
        QCOMPARE(copy.dez(kActuator * 2 + 1, 0).value, 16);
        QCOMPARE(copy.dez(kActuator * 2 + 1, 1).value, 370);
        QCOMPARE(copy.dez(kActuator * 2 + 1, 2).value, 300);
    } else {
        QCOMPARE(m_prompts->shown().last().text,
                 QStringLiteral("Kopieren nicht möglich, da der Antrieb nicht vom gleichen Typ ist"));
        // A refused copy leaves the function of the target row as it was.
        QCOMPARE(copy.dez(kActuator * 2 + 1, 0).value, 11);
    }
    QCOMPARE(m_data->array_DezOutputNameEdit[kActuator * 2 + 1], QStringLiteral("Ziel"));  // never copied

    // A drop on the clipboard names the source on both pages' buttons.
    drag("Command25_0", "Command25_2");
    // The caption is made of the actuator, the output pair and the name of the source. Push-button
    // actuators have the prefix i, bus-coupler slots the prefix o.
    QCOMPARE(child<QPushButton>("Command25_2")->text(), QStringLiteral("i017-0/1: Quelle"));
    QCOMPARE(child<QPushButton>("Command21_4")->text(), QStringLiteral("i017-0/1: Quelle"));
}

// The hint for the direction of a drive appears when the mouse moves over the slider, with no
// button pressed. Its text has to be the one that motorDirectionHint() gives for the drive type of
// the row.
void TestActmaskDecentral::directionHint()
{
    m_data->array_MotDez_Typ[kActuator * 2 + 1] = QStringLiteral("02Rolladen");
    // Without an action the row is not ticked and its slider stays hidden, so there would be
    // nothing to move over.
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2 + 1, 0) = 14;
    openEditor();
    chooseUpper();
    auto *slider = child<QSlider>("Slider5_1");
    QVERIFY(slider->isVisible());
    const QPoint at = slider->rect().center();
    QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers the move before it returns, so the label can be checked at once without
    // running the event loop.
    QApplication::sendEvent(slider, &move);
    auto *hint = child<QLabel>("Text57");
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), *motorDirectionHint(QStringLiteral("02Rolladen")));
}

// Fills one switch row and one motor row and renders the window. The picture is saved only if
// QOV_SCREENSHOTS names a directory; a normal run just checks that rendering gives an image.
void TestActmaskDecentral::screenshot()
{
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2 + 1, 0) = 16;
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2 + 1, 1) = 370;
    m_data->array_matrix_Tasten_TASwitch.at(kKey, kActuator * 2, 0) = 2;
    m_data->array_MotDez_virtWettersperre[kActuator * 2 + 1] = QStringLiteral("10");
    openEditor();
    chooseUpper();
    const QPixmap shot = m_window->grab();
    QVERIFY(!shot.isNull());
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOTS");
    if (!dir.isEmpty())
        shot.save(dir + QStringLiteral("/actions_decentral.png"));
}

// The tests need real widgets, so this main creates a full QApplication.
QTEST_MAIN(TestActmaskDecentral)
#include "tst_actmask_decentral.moc"
