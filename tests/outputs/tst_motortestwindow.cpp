// The motor test windows against the simulated Master: the rows of the
// single actuator window by hand-over, the module window, the slat buttons
// by drive type, the periodic reading, the status details, the self-close
// after a failed opening and the log symbol.

#include "core/projectdata.h"
#include "core/singletest.h"
#include "master/masterclient.h"
#include "outputs/ui/ausgangssimu_single_motor.h"
#include "outputs/ui/ausgangssimulation_motor.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace qov;
using namespace qov::outputs;
using namespace qov::outputs::ui;
using platform::MsgAnswer;
using test::child;
using test::SimMaster;

namespace {

// Both windows name their buttons after a command number and an index, so button(&window, 16, 1)
// finds Command16_1. The index is the motor for commands 16 to 18. Commands 19 and 20 are also
// looked up with motor + 4, which gives a motor its second button of that number.
QPushButton *button(QWidget *window, int command, int index)
{
    return child<QPushButton>(*window, QStringLiteral("Command%1_%2").arg(command).arg(index));
}

// Reads the Base colour from the palette of the field, so this checks what the window has set and
// not what a style finally paints.
QColor base(QWidget *window, const QString &name)
{
    return child<QLineEdit>(*window, name)->palette().color(QPalette::Base);
}

// Orange marks a field for which the Master has delivered no value, grey one that shows a value
// just read.
const QColor kOrange(255, 128, 0);
const QColor kGrey(224, 224, 224);

}  // namespace

// QObject has to stay the first base class, as moc demands. The fixture supplies m_data, m_sim and
// m_prompts, and Qt Test runs init and cleanup around each test and each data row, so no row sees
// the project data or requests of the one before.
class TestMotorTestWindow : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void singleWindowRows_data();
    void singleWindowRows();
    void upOnABusCoupler();
    void slatButtonsFollowTheDriveType_data();
    void slatButtonsFollowTheDriveType();
    void driveTypeThatIsNoNumber();
    void periodicReading();
    void readingDueDuringARequestIsDropped();
    void statusDetails();
    void failedOpeningClosesItself();
    void notReachableStaysOpen();
    void moduleWindowOnlyCloses();
    void screenshots();
};

void TestMotorTestWindow::init()
{
    // When this fails, Qt Test does not run the test function, so the tests can use m_data and
    // m_sim without checking them.
    QVERIFY(startSimMasterTest());
    // Slatted blinds unless a test says otherwise: a drive type that is not
    // a number draws a warning.
    for (int i = 0; i < model::RegOutputs; ++i)
        m_data->array_Mot_Typ[i] = QStringLiteral("00Jalousie");
    // The push button actuators keep their drive types in a table of their own, two entries per
    // address, while array_Mot_Typ has eight per module. Both are filled because the tests open
    // windows on either kind.
    for (int i = 0; i < model::DezOutputs; ++i)
        m_data->array_MotDez_Typ[i] = QStringLiteral("00Jalousie");
}

// Qt Test calls this even after a failed test, so the simulated Master is shut down before the
// next init starts another.
void TestMotorTestWindow::cleanup()
{
    endSimMasterTest();
}

// The two rows differ in the kind of actuator as well as in the technology, because the module
// class, the caption letter and the set of visible motors all depend on the hand-over.
void TestMotorTestWindow::singleWindowRows_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("technology");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QString>("label");  // of the last row shown
    QTest::addColumn<QByteArray>("lines");
    // Technology 42 has a motor on the second output pair alone, so row 1 is the single one shown.
    // Its label i005-2/3 follows from motor 1 taking the outputs 2 and 3.
    QTest::newRow("push button 5, technology 42, row 1")
        << 5 << false << 42 << 1 << "Baugruppe i005, Standort: Flur" << QList<int>{1} << "i005-2/3"
        << QByteArray("<u:module class=\"masterInModule\" index=\"5\">\r\n<u:physicalOutputChannelList>\r\n"
                      "<u:channel index=\"1\" class=\"masterBlindModuleChannel\" />\r\n");
    // Technology 41 drives two motors. The hand-over names row 0, yet both are expected, and the
    // label tested is that of the last one, motor 1.
    QTest::newRow("bus coupler 70, technology 41")
        << 70 << true << 41 << 0 << "Baugruppe o070, Standort: Dach" << QList<int>{0, 1} << "o070-2/3"
        << QByteArray("<u:module class=\"masterBlindModule\" index=\"70\">\r\n"
                      "<u:channel index=\"0\" class=\"masterBlindModuleChannel\" />\r\n");
}

// prepareSingleTest and the window share nothing but the project data: the first leaves the
// hand-over there and the constructor picks it up. The preparation therefore has to come before
// the window is built.
void TestMotorTestWindow::singleWindowRows()
{
    QFETCH(int, address);
    QFETCH(bool, output);
    QFETCH(int, technology);
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QList<int>, shown);
    QFETCH(QString, label);
    QFETCH(QByteArray, lines);
    m_data->array_SwitchModuleLocation[70] = QStringLiteral("Dach");
    m_data->array_DezModuleLocation[5] = QStringLiteral("Flur");
    // Name tables count outputs, with two per push button address and eight per bus coupler
    // module. Motor 1 thus reads entry 5 * 2 + 1 = 11 or 70 * 8 + 1 = 561, and the same name in
    // both lets one check below serve both rows.
    m_data->array_DezOutputName[11] = QStringLiteral("Markise");
    m_data->array_SwitchOutputName[70 * 8 + 1] = QStringLiteral("Markise");
    // The result names the window to open but does not open it. The test compares that name and
    // then builds the window itself.
    const auto request = prepareSingleTest(*m_data, address, output, technology, row, true);
    QVERIFY(request);
    QCOMPARE(request->window, QStringLiteral("Ausgangssimu_Single_Motor"));
    Ausgangssimu_Single_Motor window(*m_data);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Motoren testen"));
    QCOMPARE(child<QGroupBox>(window, "Frame1")->title(), caption);
    // The buttons of all four motors exist in the window whatever the technology, so the lookup
    // succeeds for each of them and just the visibility differs. It can be judged only after
    // show(), since children of a hidden window count as invisible.
    for (int motor = 0; motor < 4; ++motor) {
        QCOMPARE(button(&window, 16, motor)->isVisible(), shown.contains(motor));
        QCOMPARE(button(&window, 20, motor + 4)->isVisible(), shown.contains(motor));
    }
    QCOMPARE(child<QLabel>(window, QStringLiteral("Label1_%1").arg(shown.last()))->text(), label);
    QCOMPARE(child<QLineEdit>(window, "Text1_1")->text(), QStringLiteral("Markise"));
    // Opening costs exactly one request, however many motors are shown. The bus coupler row gets
    // its two channels in that same request.
    QCOMPARE(m_sim->requestCount(), 1);
    const QByteArray body = m_sim->requests().first().body;
    QVERIFY2(body.contains(lines), body.constData());
    // The trailing space in the pattern keeps the enclosing channel list from being counted. One
    // channel is expected for the push button row and two for the bus coupler row.
    QCOMPARE(body.count("<u:channel "), int(shown.size()));
    // Motor 1 is visible in both rows, so its position field can be checked for either. The test
    // sets no channel state, so this is the simulator's initial position, and the grey base shows
    // that it was really read.
    QCOMPARE(child<QLineEdit>(window, "Text10_1")->text(), QStringLiteral("0 %"));
    QCOMPARE(base(&window, "Text10_1"), kGrey);
}

void TestMotorTestWindow::upOnABusCoupler()
{
    prepareSingleTest(*m_data, 70, true, 41, 0, false);
    // Positions travel in thousandths, so 1000 appears as 100 %. The motor starts fully down
    // because a blind that is already up would show the same text before and after the click.
    SimMaster::BlindChannel down;
    down.relativePosition = "1000";
    down.relativeTilt = "0";
    m_sim->setBlindChannel(QStringLiteral("masterBlindModule"), 70, 0, down);
    Ausgangssimu_Single_Motor window(*m_data);
    window.show();
    QCOMPARE(child<QLineEdit>(window, "Text10_0")->text(), QStringLiteral("100 %"));
    // Drops the reading made by the opening, so that the count after the click covers the command
    // alone.
    m_sim->clearRequests();
    QTest::mouseClick(button(&window, 16, 0), Qt::LeftButton);
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(m_sim->requests().first().body.contains(
        "<u:module class=\"masterBlindModule\" index=\"70\">\r\n"
        "<u:channel index=\"0\" class=\"masterBlindModuleChannel\" command=\"autoPositionAndTilt\" "
        "relativePosition=\"0\" relativeTilt=\"1000\"  />\r\n"));
    // The field has moved from 100 % to 0 % although just one request went out, so the window
    // takes the new position from the answer to the command and needs no reading of its own.
    QCOMPARE(child<QLineEdit>(window, "Text10_0")->text(), QStringLiteral("0 %"));
    QCOMPARE(child<QLineEdit>(window, "Text11_0")->text(), QStringLiteral("0 %"));
    // Once the command is over, the connection label has to be hidden again and the buttons of the
    // row usable.
    QVERIFY(!child<QLabel>(window, "TextVerbind")->isVisible());
    QVERIFY(button(&window, 17, 0)->isEnabled());
}

void TestMotorTestWindow::slatButtonsFollowTheDriveType_data()
{
    QTest::addColumn<bool>("moduleWindow");
    QTest::addColumn<QList<bool>>("slats");  // of motors 0 to 3
    // The single window shows two motors here, so the last two entries are fillers that the loop
    // does not read.
    QTest::newRow("single actuator") << false << QList<bool>{true, false, false, false};
    QTest::newRow("blind module") << true << QList<bool>{true, false, true, false};
}

// Drive types beginning with 00 and 01 have slats, those with 02 and 05 do not. With the four
// types spread over motors 0 to 3, each motor's slat buttons must follow its own entry and not
// that of a neighbour.
void TestMotorTestWindow::slatButtonsFollowTheDriveType()
{
    QFETCH(bool, moduleWindow);
    QFETCH(QList<bool>, slats);
    const QStringList types{QStringLiteral("00Jalousie"), QStringLiteral("02Rollladen"), QStringLiteral("01Raffstore"),
                            QStringLiteral("05Markise")};
    for (int motor = 0; motor < 4; ++motor)
        m_data->array_Mot_Typ[70 * 8 + motor] = types[motor];
    // The module window finds its module through this field, the single window through
    // prepareSingleTest. Both are set in either row, so the choice below is free.
    m_data->CurrentSwitchModule = 70;
    prepareSingleTest(*m_data, 70, true, 41, 0, false);
    std::unique_ptr<MotorTestWindow> window;
    if (moduleWindow)
        window = std::make_unique<Ausgangssimulation_Motor>(*m_data);
    else
        window = std::make_unique<Ausgangssimu_Single_Motor>(*m_data);
    window->show();
    const int shownMotors = moduleWindow ? 4 : 2;
    // The first round judges the buttons as the opening leaves them, the second after a request
    // has ended. Greying that is lost when the buttons are released again would show up in the
    // second round only.
    for (int round = 0; round < 2; ++round) {
        for (int motor = 0; motor < shownMotors; ++motor) {
            QCOMPARE(button(window.get(), 20, motor)->isEnabled(), slats[motor]);
            QCOMPARE(button(window.get(), 20, motor + 4)->isEnabled(), slats[motor]);
            // The second Command19 button of a motor does not depend on slats and must stay usable
            // even for a roller shutter.
            QVERIFY(button(window.get(), 19, motor + 4)->isEnabled());
        }
        QTest::mouseClick(button(window.get(), 18, 1), Qt::LeftButton);  // and again after a request
    }
    // The last click stopped motor 1, so channel 1 must carry the halt. The module window leaves
    // out the class attribute that the single window writes, hence two patterns.
    QVERIFY(m_sim->requests().last().body.contains(moduleWindow
                                                       ? "<u:channel index=\"1\" command=\"halt\""
                                                       : "<u:channel index=\"1\" class=\"masterBlindModuleChannel\" "
                                                         "command=\"halt\""));
}

void TestMotorTestWindow::driveTypeThatIsNoNumber()
{
    // Push button 5 owns the entries 10 and 11. Motor 0 gets a type whose leading characters are
    // no number, motor 1 a valid one with slats, to show that the trouble stays with one motor.
    m_data->array_MotDez_Typ[5 * 2 + 0] = QStringLiteral("xxJalousie");
    m_data->array_MotDez_Typ[5 * 2 + 1] = QStringLiteral("01Raffstore");
    prepareSingleTest(*m_data, 5, false, 41, 0, false);
    // The answer is queued first because the warning comes up while the window opens.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    Ausgangssimu_Single_Motor window(*m_data);
    window.show();
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY(m_prompts->shown().first().text.contains(QStringLiteral("Ausgangssimu_Single_Motor.buttonsOnOff")));
    // An unreadable type counts as a drive without slats. Motor 1 keeps its slat buttons, and
    // closing and reading remain possible.
    QVERIFY(!button(&window, 20, 0)->isEnabled());
    QVERIFY(button(&window, 20, 1)->isEnabled());
    QVERIFY(child<QPushButton>(window, "Command7")->isEnabled());
    QVERIFY(child<QPushButton>(window, "Command3")->isEnabled());
    // Once per opening, not at every reading.
    child<QPushButton>(window, "Command3")->click();
    window.Timer1_Timer();
    QCOMPARE(m_prompts->shown().size(), 1);
    // The three requests are the opening, the click and the tick. They prove that both later
    // readings really took place, so the single warning is not due to nothing having run.
    QCOMPARE(m_sim->requestCount(), 3);
}

void TestMotorTestWindow::periodicReading()
{
    m_data->CurrentSwitchModule = 5;
    Ausgangssimulation_Motor window(*m_data);
    window.show();
    auto *check = child<QCheckBox>(window, "Check1");
    QCOMPARE(check->text(), QStringLiteral("Periodisch aktualisieren alle 2 Sekunden"));
    // The timer is looked up for its state and interval alone. Where a tick is needed the test
    // calls Timer1_Timer itself and so does not wait for two seconds.
    auto *timer = child<QTimer>(window, "Timer1");
    QVERIFY(!timer->isActive());
    check->click();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    QVERIFY(!child<QPushButton>(window, "Command3")->isEnabled());

    // A reading keeps "Status aktualisieren" greyed while ticked.
    m_sim->clearRequests();
    // The end of a request releases buttons again, and the ticked box has to win over that
    // release.
    window.Timer1_Timer();
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(!child<QPushButton>(window, "Command3")->isEnabled());

    // A command restarts the count. The test holds the clock: a precise
    // period of a minute that no reading interrupts, aged at least 100 ms
    // before the click, and the click's own duration measured, so the
    // judgement does not depend on how loaded the machine is.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(60000);
    timer->start();
    QTest::qWait(100);
    QElapsedTimer click;
    click.start();
    QTest::mouseClick(button(&window, 18, 0), Qt::LeftButton);
    // The timer first, the stopwatch after it: a restart during the click
    // leaves at least 60000 ms less the stopwatch's time, which covers the
    // reading of the timer; the timer rounds what remains up to the next
    // millisecond, the stopwatch cuts its time down to one. Without the
    // restart at most 60000 - 100 - that time would remain.
    const int remaining = timer->remainingTime();
    const qint64 sinceClick = click.elapsed();
    QVERIFY(timer->isActive());
    QVERIFY2(remaining >= 60000 - sinceClick,
             qPrintable(QStringLiteral("%1 ms left %2 ms after the click began").arg(remaining).arg(sinceClick)));

    // Unticking must undo both effects of the tick: the timer stops and reading by hand is
    // possible again.
    check->click();
    QVERIFY(!timer->isActive());
    QVERIFY(child<QPushButton>(window, "Command3")->isEnabled());
}

void TestMotorTestWindow::readingDueDuringARequestIsDropped()
{
    m_data->CurrentSwitchModule = 5;
    Ausgangssimulation_Motor window(*m_data);
    window.show();
    m_sim->clearRequests();
    bool duringRequest = false;
    // The road lets events run while it waits: a tick and a click then.
    QTimer::singleShot(0, &window, [&] {
        // Noted so that the test fails if the lambda runs outside a request. There the tick and
        // the click would be carried out normally and the count below would say nothing.
        duringRequest = master::isMasterRequestRunning();
        window.Timer1_Timer();
        // Uses motor 1 while the running command is for motor 0, so the channel index in the
        // recorded request tells which of the two got through.
        button(&window, 16, 1)->click();
    });
    QTest::mouseClick(button(&window, 17, 0), Qt::LeftButton);
    QVERIFY(duringRequest);
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(m_sim->requests().first().body.contains("<u:channel index=\"0\" command="));

    // A click and a second reading while a reading runs.
    m_sim->clearRequests();
    // The first half left this true, and without the reset the second half would pass even if its
    // lambda had not run.
    duringRequest = false;
    QTimer::singleShot(0, &window, [&] {
        duringRequest = master::isMasterRequestRunning();
        button(&window, 16, 2)->click();
        window.Timer1_Timer();
    });
    QTest::mouseClick(child<QPushButton>(window, "Command3"), Qt::LeftButton);
    QVERIFY(duringRequest);
    QCOMPARE(m_sim->requestCount(), 1);
    // The one remaining request has to be the reading, which shows that the click on motor 2 was
    // dropped and not sent in its place. Its button is usable again afterwards.
    QVERIFY(m_sim->requests().first().body.contains("<u:getState"));
    QVERIFY(button(&window, 16, 2)->isEnabled());
}

void TestMotorTestWindow::statusDetails()
{
    SimMaster::BlindChannel locked;
    locked.weatherLock = "enabled";
    locked.positionUnreliable = "yes";
    m_sim->setBlindChannel(QStringLiteral("masterInModule"), 9, 1, locked);
    // Technology 42 with row 1 leaves motor 1 alone on the window. The status fields named Text14
    // belong to it and those named Text13 to motor 0, so the first are visible and the second
    // hidden.
    prepareSingleTest(*m_data, 9, false, 42, 1, false);
    Ausgangssimu_Single_Motor window(*m_data);
    window.show();
    auto *frame = child<QGroupBox>(window, "Frame2");
    QVERIFY(!frame->isVisible());
    // Command9 opens the details and hides itself, Command8 below does the reverse, so one of the
    // two is on offer at a time.
    child<QPushButton>(window, "Command9")->click();
    QVERIFY(frame->isVisible());
    QVERIFY(!child<QPushButton>(window, "Command9")->isVisible());
    QCOMPARE(frame->title(), QStringLiteral("Status"));
    QVERIFY(child<QLineEdit>(window, "Text14_2")->isVisible());
    QVERIFY(!child<QLineEdit>(window, "Text13_2")->isVisible());
    QVERIFY(child<QFrame>(window, "Line0_4")->isVisible());
    QVERIFY(!child<QFrame>(window, "Line0_0")->isVisible());
    auto *weather = child<QLineEdit>(window, "Text14_2");
    QCOMPARE(weather->text(), QStringLiteral("aktiv"));
    // An active weather lock is set in bold, while an unreliable position is shown by its text
    // alone.
    QVERIFY(weather->font().bold());
    auto *reliable = child<QLineEdit>(window, "Text14_5");
    QCOMPARE(reliable->text(), QStringLiteral("unsicher"));
    QVERIFY(!reliable->font().bold());
    QCOMPARE(child<QLineEdit>(window, "Text14_6")->text(), QStringLiteral("steht"));
    QCOMPARE(base(&window, "Text13_0"), kOrange);  // motor 0 never reported
    QCOMPARE(child<QLabel>(window, "Label2_1")->text(), QStringLiteral("i009-2/3"));
    child<QPushButton>(window, "Command8")->click();
    QVERIFY(!frame->isVisible());
    QVERIFY(child<QPushButton>(window, "Command9")->isVisible());
}

void TestMotorTestWindow::failedOpeningClosesItself()
{
    // The constructor already does the first reading, so the module's answer and the reply to the
    // message must both be in place before the window is built. The message is checked below
    // before show() is called.
    m_sim->setModuleAnswer(QStringLiteral("masterBlindModule"), 3, SimMaster::ModuleAnswer::Undefined);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_data->CurrentSwitchModule = 3;
    Ausgangssimulation_Motor window(*m_data);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Information"));
    for (int motor = 0; motor < 4; ++motor) {
        QVERIFY(child<QLineEdit>(window, QStringLiteral("Text10_%1").arg(motor))->text().isEmpty());
        QCOMPARE(base(&window, QStringLiteral("Text11_%1").arg(motor)), kOrange);
    }
    // The constructor arms this short timer instead of closing at once. A window closed before it
    // is shown would simply appear with the caller's show().
    auto *timer = child<QTimer>(window, "Timer2");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 100);
    window.show();
    // Called directly, so the test does not depend on the 100 ms running out.
    window.Timer2_Timer();
    QVERIFY(!window.isVisible());
}

// The counterpart to failedOpeningClosesItself: the Master knows the module, so the window reports
// the failure and leaves the fields orange but stays open with its buttons usable, and Timer2 is
// not started.
void TestMotorTestWindow::notReachableStaysOpen()
{
    m_sim->setModuleAnswer(QStringLiteral("masterInModule"), 8, SimMaster::ModuleAnswer::NotConnected);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    prepareSingleTest(*m_data, 8, false, 41, 0, false);
    Ausgangssimu_Single_Motor window(*m_data);
    QCOMPARE(m_prompts->shown().first().text,
             QStringLiteral("Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar."));
    QVERIFY(!child<QTimer>(window, "Timer2")->isActive());
    QCOMPARE(base(&window, "Text10_0"), kOrange);
    QVERIFY(button(&window, 16, 0)->isEnabled());
}

void TestMotorTestWindow::moduleWindowOnlyCloses()
{
    m_data->CurrentSwitchModule = 5;
    m_data->array_SwitchModuleLocation[5] = QStringLiteral("Keller");
    Ausgangssimulation_Motor window(*m_data);
    window.show();
    // The module window writes the address with two digits, o05, where the single window uses
    // three. Motor 3 is labelled with the outputs 2 * 3 = 6 and 7.
    QCOMPARE(child<QGroupBox>(window, "Frame1")->title(), QStringLiteral("Baugruppe o05, Standort: Keller"));
    QCOMPARE(child<QLabel>(window, "Label1_3")->text(), QStringLiteral("o05-6/7"));
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    // A dialog normally closes on Escape, so the window has to swallow the key.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QCOMPARE(window.height(), 6750 / 15);
    // The symbol unfolds the window from 450 to 885 pixels and uncovers the log. No command has
    // been sent by then, so the text found in it comes from the opening reading.
    child<QToolButton>(window, "Image12")->click();
    QCOMPARE(window.height(), 13275 / 15);
    QVERIFY(child<QPlainTextEdit>(window, "Text5")->toPlainText().contains("relativeTilt=\"1000\""));
    m_sim->clearRequests();
    child<QPushButton>(window, "Command7")->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(m_sim->requestCount(), 0);  // nothing is restored

    // A close box that the window manager shows anyway closes it as
    // "Schliessen" does: the periodic reading stops with it.
    Ausgangssimulation_Motor again(*m_data);
    again.show();
    child<QCheckBox>(again, "Check1")->click();
    QVERIFY(child<QTimer>(again, "Timer1")->isActive());
    m_sim->clearRequests();
    QVERIFY(again.close());
    QVERIFY(!again.isVisible());
    QVERIFY(!child<QTimer>(again, "Timer1")->isActive());
    QCOMPARE(m_sim->requestCount(), 0);
}

void TestMotorTestWindow::screenshots()
{
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOT_DIR");
    // Without a target directory the test counts as skipped, so ordinary runs write no files.
    if (dir.isEmpty())
        QSKIP("QOV_SCREENSHOT_DIR not set");
    SimMaster::BlindChannel half;
    half.relativePosition = "500";
    half.relativeTilt = "700";
    half.weatherLock = "enabled";
    half.currentAction = "movingDown";
    m_sim->setBlindChannel(QStringLiteral("masterBlindModule"), 5, 1, half);
    m_data->CurrentSwitchModule = 5;
    m_data->array_SwitchModuleLocation[5] = QStringLiteral("Keller");
    // Module 5 starts at entry 5 * 8 = 40, so 40 is motor 0 and 41 motor 1. The mixed drive types
    // put usable and greyed slat buttons into one picture.
    m_data->array_SwitchOutputNameEdit[40] = QStringLiteral("Jalousie Süd");
    m_data->array_Mot_Typ[40] = QStringLiteral("00Jalousie");
    m_data->array_Mot_Typ[41] = QStringLiteral("02Rollladen");
    Ausgangssimulation_Motor reg(*m_data);
    reg.show();
    child<QPushButton>(reg, "Command9")->click();
    QVERIFY(reg.grab().save(dir + "/ausgangssimulation_motor.png"));
    // The second picture needs its own hand-over. Row 1 of address 5 is motor 1, whose name is
    // entry 5 * 2 + 1 = 11.
    prepareSingleTest(*m_data, 5, false, 42, 1, false);
    m_data->array_DezModuleLocation[5] = QStringLiteral("Flur");
    m_data->array_DezOutputNameEdit[11] = QStringLiteral("Markise");
    Ausgangssimu_Single_Motor single(*m_data);
    single.show();
    child<QToolButton>(single, "Image12")->click();
    QVERIFY(single.grab().save(dir + "/ausgangssimu_single_motor.png"));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMotorTestWindow)
#include "tst_motortestwindow.moc"
