// The controls that the output test windows and the radio teach-in keep
// live while one of their requests waits for the Master, against a
// simulated Master that answers slower than the blink tick: a click given
// through the window system during the wait acts within a few passes of the
// road, while the request still waits, also one whose press came just
// before the request; greyed controls clicked in the same wait run nothing
// afterwards, nor does a key meant for the button that greyed; a close box
// closes the window once the request has ended, and nothing more is sent.

#include "core/projectdata.h"
#include "core/singletest.h"
#include "core/ui/focusparking.h"
#include "inputs/radio/teachin.h"
#include "inputs/ui/enocean_definition.h"
#include "master/masterclient.h"
#include "master/requestbodies.h"
#include "outputs/ui/ausgangssimu_single_motor.h"
#include "outputs/ui/ausgangssimulation_dim.h"
#include "outputs/ui/ausgangssimulation_motor.h"
#include "outputs/ui/ausgangssimulation_switch.h"
#include "support/controls.h"
#include "support/pumpprobe.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "support/soapreplies.h"
#include "support/windowsysteminput.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace qov;
using namespace qov::outputs::ui;

namespace {

// Longer than the blink tick (500 ms): an overdue tick is due the moment
// the request ends.
constexpr int kSlowReplyMs = 800;
// How many passes of the road (one every 50 ms) a live control may take to
// act on a click queued in the window system.
constexpr int kPassesToAct = 4;
// Long enough for two more blink ticks, or a teach-in's next second.
constexpr int kAfterwardsMs = 1300;

template <typename T>
T *child(QWidget *window, const QString &name)
{
    return test::child<T>(*window, name);
}

QWidget *control(QWidget *window, const QString &name) { return child<QWidget>(window, name); }

// What happened during one request's wait.
struct Wait {
    bool waited = false;     // the input was queued while a request waited
    int actedAfter = -1;     // the pass after the input in which `acted` first held, -1: never
    bool openThroughout = true;
};

// Runs `request` from the event loop, queues `input` in the first pass in
// which a request waits, and asks `acted` in each later pass of that wait.
Wait duringTheWait(QWidget *window, const std::function<void()> &request, const std::function<void()> &input,
                   const std::function<bool()> &acted)
{
    Wait wait;
    int passes = 0;
    test::PumpProbe probe;
    probe.setOnPass([&] {
        if (!master::isMasterRequestRunning())
            return;
        wait.openThroughout = wait.openThroughout && window->isVisible();
        if (!wait.waited) {
            wait.waited = true;
            input();
            return;
        }
        ++passes;
        if (wait.actedAfter < 0 && acted())
            wait.actedAfter = passes;
    });
    probe.start();
    test::runFromTheEventLoop(request);
    probe.stop();
    return wait;
}

enum class BlinkWindow { Switch, Dimmer };
enum class MotorWindow { Module, Actuator };
enum class TestWindow { SwitchBlinking, DimmerBlinking, MotorModulePeriodic, MotorModuleReading, ActuatorPeriodic };
// A control whose press comes just before a request and its release in the
// request's wait.
enum class Straddled {
    TeachInAbort,
    StopBlinking,
    BlinkChoice,
    MotorDetails,
    MotorPeriodic,
    TeachInDurationUp,    // not live: the spin box's arrow
    PlainButton,          // not live: a button of a window without live controls
    PlainButtonBySpace,   // the same, pressed by the Space key
};
// A button that greys for the request its Space key starts.
enum class GreyingButton { MotorReading, TeachInStart };

// How long the installer takes to answer a box: longer than the blink tick
// and the periodic reading's step, so what the box's own loop carries out
// meanwhile shows.
constexpr int kBoxOpenMs = 600;

}  // namespace

Q_DECLARE_METATYPE(BlinkWindow)
Q_DECLARE_METATYPE(MotorWindow)
Q_DECLARE_METATYPE(TestWindow)
Q_DECLARE_METATYPE(Straddled)
Q_DECLARE_METATYPE(GreyingButton)

class TestLiveControls : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void stopDuringABlinkRequest_data();
    void stopDuringABlinkRequest();
    void blinkChoicesDuringABlinkRequest_data();
    void blinkChoicesDuringABlinkRequest();
    void closeBoxDuringABlinkRequest();
    void motorWindowDuringAReading_data();
    void motorWindowDuringAReading();
    void closeBoxDuringAMotorReading();
    void logScrollsDuringAWait_data();
    void logScrollsDuringAWait();
    void closeDuringAWaitThatEndsInABox_data();
    void closeDuringAWaitThatEndsInABox();
    void teachInAbortDuringAPoll();
    void clickPressedJustBeforeARequest_data();
    void clickPressedJustBeforeARequest();
    void keyMeantForAGreyedButton_data();
    void keyMeantForAGreyedButton();

private:
    // The teach-in dialog with a receiver to poll, the teach-in's view
    // open; without runTimers its timers are left to the test.
    std::unique_ptr<inputs::ui::Enocean_Definition> openTeachIn(bool runTimers)
    {
        m_data->array_RadioReceiverName[1] = QStringLiteral("Flur");
        m_data->array_RadioReceiverEnabled[1] = 1;
        m_data->CurrentCombination = 3;
        m_data->CurrentSlot = 5;
        m_data->array_TasterAdresse[3 * 16 + 5] = QStringLiteral("12");
        auto window = std::make_unique<inputs::ui::Enocean_Definition>(*m_data);
        if (!runTimers)
            window->teachIn().setTimings({1000, false});
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the teach-in was not shown");
        child<QPushButton>(window.get(), QStringLiteral("Command10"))->click();
        child<QPushButton>(window.get(), QStringLiteral("Command4"))->click();
        return window;
    }
    // As the program: the focus stays with the window of a control that greys.
    std::unique_ptr<ui::FocusParking> m_focusParking;

    void setSlattedBlinds()
    {
        for (int i = 0; i < model::RegOutputs; ++i)
            m_data->array_Mot_Typ[i] = QStringLiteral("00Jalousie");
        for (int i = 0; i < model::DezOutputs; ++i)
            m_data->array_MotDez_Typ[i] = QStringLiteral("00Jalousie");
    }
    std::unique_ptr<BlinkTestWindow> openBlinkWindow(BlinkWindow which)
    {
        std::unique_ptr<BlinkTestWindow> window;
        if (which == BlinkWindow::Switch) {
            m_data->CurrentSwitchModule = 1;
            window = std::make_unique<Ausgangssimulation_Switch>(*m_data);
        } else {
            m_data->CurrentDimmerModule = 3;
            window = std::make_unique<Ausgangssimulation_Dim>(*m_data);
        }
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the test window was not shown");
        return window;
    }
    // The test window of `which`, shown; a motor window's blinds have slats.
    std::unique_ptr<QDialog> openTestWindow(TestWindow which)
    {
        if (which == TestWindow::SwitchBlinking || which == TestWindow::DimmerBlinking)
            return openBlinkWindow(which == TestWindow::SwitchBlinking ? BlinkWindow::Switch : BlinkWindow::Dimmer);
        setSlattedBlinds();
        std::unique_ptr<QDialog> motor;
        if (which == TestWindow::ActuatorPeriodic) {
            prepareSingleTest(*m_data, 8, false, 41, 0, false);
            motor = std::make_unique<Ausgangssimu_Single_Motor>(*m_data);
        } else {
            m_data->CurrentSwitchModule = 5;
            motor = std::make_unique<Ausgangssimulation_Motor>(*m_data);
        }
        motor->show();
        if (!QTest::qWaitForWindowExposed(motor.get()))
            qFatal("the test window was not shown");
        return motor;
    }
    // Lets row 1 blink, then runs one blink tick against the slow Master.
    Wait blinkTickWith(BlinkTestWindow &window, const std::function<void()> &input,
                       const std::function<bool()> &acted)
    {
        child<QRadioButton>(&window, QStringLiteral("Option1_1"))->click();
        m_sim->clearRequests();
        m_sim->setReplyDelay(kSlowReplyMs);
        const Wait wait = duringTheWait(&window, [&] { window.Timer1_Timer(); }, input, acted);
        m_sim->setReplyDelay(0);
        return wait;
    }
};

void TestLiveControls::initTestCase()
{
    m_focusParking = std::make_unique<ui::FocusParking>(*qApp);
}

void TestLiveControls::cleanupTestCase()
{
    m_focusParking.reset();
}

void TestLiveControls::init()
{
    QVERIFY(startSimMasterTest());
}

void TestLiveControls::cleanup()
{
    endSimMasterTest();
}

void TestLiveControls::stopDuringABlinkRequest_data()
{
    QTest::addColumn<BlinkWindow>("which");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("noBlink");
    QTest::newRow("switch, Stop blinken") << BlinkWindow::Switch << "Command4" << "Option1_8";
    QTest::newRow("switch, Nicht blinken") << BlinkWindow::Switch << "Option1_8" << "Option1_8";
    QTest::newRow("dimmer, Stop blinken") << BlinkWindow::Dimmer << "Command4" << "Option1_4";
    QTest::newRow("dimmer, Nicht blinken") << BlinkWindow::Dimmer << "Option1_4" << "Option1_4";
}

// The blinking ends during the request that waits: no blink request starts
// after it, however overdue the tick is, and "Alle ein", greyed while the
// channel blinked and clicked in the same wait, runs nothing afterwards.
void TestLiveControls::stopDuringABlinkRequest()
{
    QFETCH(BlinkWindow, which);
    QFETCH(QString, stop);
    QFETCH(QString, noBlink);
    const std::unique_ptr<BlinkTestWindow> window = openBlinkWindow(which);
    QWidget *w = window.get();
    auto *timer = child<QTimer>(w, QStringLiteral("Timer1"));
    const Wait wait = blinkTickWith(
        *window,
        [&] {
            test::queueClick(control(w, QStringLiteral("Command1")));
            test::queueClick(control(w, stop));
        },
        [&] { return child<QRadioButton>(w, noBlink)->isChecked() && !timer->isActive(); });
    QVERIFY(wait.waited);
    QVERIFY2(wait.actedAfter > 0, "the blinking did not stop during the wait");
    QVERIFY2(wait.actedAfter <= kPassesToAct, qPrintable(QString::number(wait.actedAfter)));
    QCOMPARE(m_sim->requestCount(), 1);

    QTest::qWait(kAfterwardsMs);
    test::deliverQueuedInput();
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(!control(w, QStringLiteral("Command4"))->isVisible());
    QVERIFY(control(w, QStringLiteral("Command1"))->isEnabled());
    QVERIFY(control(w, QStringLiteral("Command7"))->isEnabled());
}

void TestLiveControls::blinkChoicesDuringABlinkRequest_data()
{
    QTest::addColumn<BlinkWindow>("which");
    QTest::addColumn<QString>("click");
    QTest::newRow("switch, 3 Blinken") << BlinkWindow::Switch << "Option1_3";
    QTest::newRow("switch, Clear") << BlinkWindow::Switch << "Command6";
    QTest::newRow("switch, the log symbol") << BlinkWindow::Switch << "Image12";
    QTest::newRow("dimmer, the blink choice of row 3") << BlinkWindow::Dimmer << "Option1_3";
    QTest::newRow("dimmer, Clear") << BlinkWindow::Dimmer << "Command6";
}

// The other live controls act during the wait as they do outside it; a
// blink choice moves the blinking to its channel from the next tick on.
void TestLiveControls::blinkChoicesDuringABlinkRequest()
{
    QFETCH(BlinkWindow, which);
    QFETCH(QString, click);
    const std::unique_ptr<BlinkTestWindow> window = openBlinkWindow(which);
    QWidget *w = window.get();
    auto *log = child<QPlainTextEdit>(w, QStringLiteral("Text5"));
    const int height = w->height();
    std::function<bool()> acted;
    if (click == QLatin1String("Command6")) {
        // "Clear" lies with the log, which the log symbol brings into view.
        child<QToolButton>(w, QStringLiteral("Image12"))->click();
        acted = [&] { return log->toPlainText().isEmpty(); };
    } else if (click == QLatin1String("Image12")) {
        acted = [&] { return w->height() > height; };
    } else {
        acted = [&] { return child<QRadioButton>(w, click)->isChecked(); };
    }
    QVERIFY(!acted());
    const Wait wait = blinkTickWith(*window, [&] { test::queueClick(control(w, click)); }, acted);
    QVERIFY(wait.waited);
    QVERIFY2(wait.actedAfter > 0, "the click did not act during the wait");
    QVERIFY2(wait.actedAfter <= kPassesToAct, qPrintable(QString::number(wait.actedAfter)));
    QVERIFY(child<QTimer>(w, QStringLiteral("Timer1"))->isActive());
    if (click == QLatin1String("Option1_3")) {
        QTRY_COMPARE_WITH_TIMEOUT(m_sim->requestCount(), 2, test::GenerousWaitMs);
        QVERIFY(m_sim->requests().last().body.contains("<u:channel index=\"3\""));
        QVERIFY(!m_sim->requests().last().body.contains("<u:channel index=\"1\""));
    }
    child<QPushButton>(w, QStringLiteral("Command4"))->click();
}

// The window manager's close given during a blink request: the window stays
// until the request has ended, then closes as "Nur schliessen" does.
void TestLiveControls::closeBoxDuringABlinkRequest()
{
    const std::unique_ptr<BlinkTestWindow> window = openBlinkWindow(BlinkWindow::Switch);
    QWidget *w = window.get();
    int finished = 0;
    connect(window.get(), &QDialog::finished, this, [&finished] { ++finished; });
    const Wait wait = blinkTickWith(
        *window, [&] { test::queueClose(w); }, [] { return false; });
    QVERIFY(wait.waited);
    QVERIFY(wait.openThroughout);
    QCOMPARE(m_sim->requestCount(), 1);
    QTest::qWait(kAfterwardsMs);
    QCOMPARE(finished, 1);
    QVERIFY(!w->isVisible());
    QVERIFY(!child<QTimer>(w, QStringLiteral("Timer1"))->isActive());
    QCOMPARE(m_sim->requestCount(), 1);
}

void TestLiveControls::motorWindowDuringAReading_data()
{
    QTest::addColumn<MotorWindow>("which");
    QTest::addColumn<QString>("click");
    for (const MotorWindow which : {MotorWindow::Module, MotorWindow::Actuator}) {
        const char *name = which == MotorWindow::Module ? "module" : "actuator";
        for (const char *click : {"Check1", "Command9", "Command6", "Image12"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(click))))
                << which << click;
    }
}

// What a reading leaves live in the motor window acts during it; "Nach
// oben", greyed by the reading and clicked in the same wait, sends nothing.
void TestLiveControls::motorWindowDuringAReading()
{
    QFETCH(MotorWindow, which);
    QFETCH(QString, click);
    std::unique_ptr<MotorTestWindow> window;
    setSlattedBlinds();
    if (which == MotorWindow::Module) {
        m_data->CurrentSwitchModule = 5;
        window = std::make_unique<Ausgangssimulation_Motor>(*m_data);
    } else {
        prepareSingleTest(*m_data, 8, false, 41, 0, false);
        window = std::make_unique<Ausgangssimu_Single_Motor>(*m_data);
    }
    QWidget *w = window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *log = child<QPlainTextEdit>(w, QStringLiteral("Text5"));
    const int height = w->height();
    std::function<bool()> acted;
    if (click == QLatin1String("Check1")) {
        acted = [&] { return child<QCheckBox>(w, click)->isChecked() && child<QTimer>(w, "Timer1")->isActive(); };
    } else if (click == QLatin1String("Command9")) {
        acted = [&] { return child<QGroupBox>(w, QStringLiteral("Frame2"))->isVisible(); };
    } else if (click == QLatin1String("Command6")) {
        child<QToolButton>(w, QStringLiteral("Image12"))->click();
        acted = [&] { return log->toPlainText().isEmpty(); };
    } else {
        acted = [&] { return w->height() > height; };
    }
    QVERIFY(!acted());
    m_sim->clearRequests();
    m_sim->setReplyDelay(kSlowReplyMs);
    const Wait wait = duringTheWait(
        w, [&] { window->Timer1_Timer(); },
        [&] {
            test::queueClick(control(w, QStringLiteral("Command16_0")));
            test::queueClick(control(w, click));
        },
        acted);
    m_sim->setReplyDelay(0);
    QVERIFY(wait.waited);
    QVERIFY2(wait.actedAfter > 0, "the click did not act during the wait");
    QVERIFY2(wait.actedAfter <= kPassesToAct, qPrintable(QString::number(wait.actedAfter)));
    test::deliverQueuedInput();
    QCoreApplication::processEvents();
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(!m_sim->requests().first().body.contains("setState"));
    child<QCheckBox>(w, QStringLiteral("Check1"))->setChecked(false);
    child<QTimer>(w, QStringLiteral("Timer1"))->stop();
}

void TestLiveControls::closeBoxDuringAMotorReading()
{
    setSlattedBlinds();
    m_data->CurrentSwitchModule = 5;
    Ausgangssimulation_Motor window(*m_data);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    child<QCheckBox>(&window, QStringLiteral("Check1"))->click();
    m_sim->clearRequests();
    m_sim->setReplyDelay(kSlowReplyMs);
    const Wait wait = duringTheWait(
        &window, [&] { window.Timer1_Timer(); }, [&] { test::queueClose(&window); }, [] { return false; });
    m_sim->setReplyDelay(0);
    QVERIFY(wait.waited);
    QVERIFY(wait.openThroughout);
    QTest::qWait(kAfterwardsMs + 2000);  // past the next periodic reading
    QVERIFY(!window.isVisible());
    QCOMPARE(m_sim->requestCount(), 1);
}

void TestLiveControls::logScrollsDuringAWait_data()
{
    QTest::addColumn<TestWindow>("which");
    QTest::addColumn<bool>("wheel");
    QTest::newRow("switch test, the wheel") << TestWindow::SwitchBlinking << true;
    QTest::newRow("switch test, the scroll bar") << TestWindow::SwitchBlinking << false;
    QTest::newRow("dimmer test, the wheel") << TestWindow::DimmerBlinking << true;
    QTest::newRow("motor module test, the wheel") << TestWindow::MotorModuleReading << true;
    QTest::newRow("motor module test, the scroll bar") << TestWindow::MotorModuleReading << false;
}

// The log shows what the requests sent and what came back; the installer
// reads back in it while the next request waits, by the wheel or the
// scroll bar.
void TestLiveControls::logScrollsDuringAWait()
{
    QFETCH(TestWindow, which);
    QFETCH(bool, wheel);
    const std::unique_ptr<QDialog> window = openTestWindow(which);
    QWidget *w = window.get();
    child<QToolButton>(w, QStringLiteral("Image12"))->click();
    auto *reading = child<QPushButton>(w, QStringLiteral("Command3"));
    auto *log = child<QPlainTextEdit>(w, QStringLiteral("Text5"));
    QScrollBar *bar = log->verticalScrollBar();
    for (int i = 0; i < 3 && bar->maximum() < 2 * bar->pageStep(); ++i)
        reading->click();
    QVERIFY2(bar->maximum() >= 2 * bar->pageStep(), "the log is too short to scroll");
    QCOMPARE(bar->value(), bar->maximum());

    m_sim->clearRequests();
    m_sim->setReplyDelay(kSlowReplyMs);
    int shownAtTheWait = -1;
    const Wait wait = duringTheWait(
        w, [&] { reading->click(); },
        [&] {
            shownAtTheWait = bar->value();
            if (wheel)
                test::queueWheel(log->viewport(), 3);
            else
                test::queueClickAt(bar, QPoint(bar->width() / 2, bar->height() / 4));  // above the handle
        },
        [&] { return bar->value() < shownAtTheWait; });
    m_sim->setReplyDelay(0);
    QVERIFY(wait.waited);
    QVERIFY2(wait.actedAfter > 0, "the log did not scroll during the wait");
    QVERIFY2(wait.actedAfter <= kPassesToAct, qPrintable(QString::number(wait.actedAfter)));
    QCOMPARE(m_sim->requestCount(), 1);
}

void TestLiveControls::closeDuringAWaitThatEndsInABox_data()
{
    QTest::addColumn<TestWindow>("which");
    QTest::addColumn<bool>("close");
    QTest::newRow("switch test, blinking") << TestWindow::SwitchBlinking << true;
    QTest::newRow("dimmer test, blinking") << TestWindow::DimmerBlinking << true;
    QTest::newRow("motor module test, periodic reading") << TestWindow::MotorModulePeriodic << true;
    QTest::newRow("motor module test, Status aktualisieren") << TestWindow::MotorModuleReading << true;
    QTest::newRow("single actuator motor test, periodic reading") << TestWindow::ActuatorPeriodic << true;
    // Without a close the window stays; its box is still the only one.
    QTest::newRow("switch test, blinking, not closed") << TestWindow::SwitchBlinking << false;
    QTest::newRow("motor module test, periodic reading, not closed") << TestWindow::MotorModulePeriodic << false;
}

// The window manager's close given while a request waits for a Master that
// then refuses it with a Fault: the request's handler shows its box, which
// runs a loop of its own while the installer reads it. The window stays
// under its box, closes once the box is answered and the handler is over,
// and nothing is sent after; no second box comes, neither from a blink
// tick nor from a periodic reading that falls due under the box.
void TestLiveControls::closeDuringAWaitThatEndsInABox()
{
    QFETCH(TestWindow, which);
    QFETCH(bool, close);
    const bool blinking = which == TestWindow::SwitchBlinking || which == TestWindow::DimmerBlinking;
    const std::unique_ptr<QDialog> window = openTestWindow(which);
    std::function<void()> request;
    if (blinking) {
        auto *blink = static_cast<BlinkTestWindow *>(window.get());
        child<QRadioButton>(blink, QStringLiteral("Option1_1"))->click();
        request = [blink] { blink->Timer1_Timer(); };
    } else if (which == TestWindow::MotorModuleReading) {
        request = [&window] { child<QPushButton>(window.get(), QStringLiteral("Command3"))->click(); };
    } else {
        auto *motor = static_cast<MotorTestWindow *>(window.get());
        child<QCheckBox>(motor, QStringLiteral("Check1"))->click();
        request = [motor] { motor->Timer1_Timer(); };
    }
    QWidget *w = window.get();
    int finished = 0;
    connect(window.get(), &QDialog::finished, this, [&finished] { ++finished; });

    m_prompts->clear();
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    bool openWhileTheBoxWasUp = true;
    const auto noMoreHook = qScopeGuard([this] { m_prompts->setWhileShown({}); });
    m_prompts->setWhileShown([&] {
        QEventLoop box;
        QTimer::singleShot(kBoxOpenMs, &box, &QEventLoop::quit);
        box.exec();
        openWhileTheBoxWasUp = w->isVisible() && finished == 0;
    });
    m_sim->setRawReply(test::soap::replyWith(test::soap::envelope(test::soap::prefixedFault())));
    m_sim->clearRequests();
    m_sim->setReplyDelay(kSlowReplyMs);
    const Wait wait = duringTheWait(
        w, request,
        [&] {
            if (close)
                test::queueClose(w);
        },
        [] { return false; });
    m_sim->setReplyDelay(0);
    QVERIFY(wait.waited);
    QVERIFY(wait.openThroughout);
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY(m_prompts->shown().first().text.startsWith(QStringLiteral("Der Master hat den Befehl nicht ausgeführt")));
    QVERIFY2(openWhileTheBoxWasUp, "the window closed under its own box");

    if (!close) {
        // The periodic reading goes on: past its next step, answered.
        m_sim->setRawReply({});
        m_prompts->setWhileShown({});
    }
    QTest::qWait(kAfterwardsMs + 2000);  // past the next blink tick and periodic reading
    QCOMPARE(finished, close ? 1 : 0);
    QCOMPARE(w->isVisible(), !close);
    if (close || blinking)
        QCOMPARE(m_sim->requestCount(), 1);
    else
        QVERIFY(m_sim->requestCount() > 1);
    QCOMPARE(m_prompts->shown().size(), 1);
    if (auto *periodic = w->findChild<QCheckBox *>(QStringLiteral("Check1")))
        periodic->setChecked(false);
    if (auto *timer = w->findChild<QTimer *>(QStringLiteral("Timer1")))
        timer->stop();
}

// "Empfang abbrechen" given while a poll waits ends the teach-in after that
// poll, with the stop request, and no further poll.
void TestLiveControls::teachInAbortDuringAPoll()
{
    const std::unique_ptr<inputs::ui::Enocean_Definition> teachIn = openTeachIn(true);
    inputs::ui::Enocean_Definition &window = *teachIn;
    auto *abort = child<QPushButton>(&window, QStringLiteral("Command9"));
    m_sim->clearRequests();
    m_sim->setReplyDelay(kSlowReplyMs);
    // The start request, then the first poll, both within the click.
    bool clicked = false;
    int actedAfter = -1;
    int passes = 0;
    test::PumpProbe probe;
    probe.setOnPass([&] {
        if (!master::isMasterRequestRunning())
            return;
        if (m_sim->requestCount() < 2)
            return;  // still the start request
        if (!clicked) {
            clicked = true;
            test::queueClick(abort);
            return;
        }
        ++passes;
        if (actedAfter < 0 && abort->text() == QStringLiteral("Abbrechen läuft ..."))
            actedAfter = passes;
    });
    probe.start();
    child<QPushButton>(&window, QStringLiteral("Command5"))->click();
    probe.stop();
    QVERIFY(clicked);
    QVERIFY2(actedAfter > 0, "the abort did not act during the poll");
    QVERIFY2(actedAfter <= kPassesToAct, qPrintable(QString::number(actedAfter)));
    m_sim->setReplyDelay(0);
    QTRY_VERIFY_WITH_TIMEOUT(!window.teachIn().isRunning(), test::GenerousWaitMs);
    QTest::qWait(kAfterwardsMs);
    const QList<test::SimMaster::Request> requests = m_sim->requests();
    QCOMPARE(requests.size(), 3);
    QVERIFY(requests[0].body.contains("singleEventLog"));
    QVERIFY(requests[1].body.contains("getState"));
    QVERIFY(requests[2].body.contains("finishEventLog"));
    QVERIFY(child<QPushButton>(&window, QStringLiteral("Command5"))->isEnabled());
    QVERIFY(!abort->isEnabled());
}

void TestLiveControls::clickPressedJustBeforeARequest_data()
{
    QTest::addColumn<Straddled>("which");
    QTest::addColumn<bool>("live");
    QTest::newRow("teach-in, Empfang abbrechen") << Straddled::TeachInAbort << true;
    QTest::newRow("switch test, Stop blinken") << Straddled::StopBlinking << true;
    QTest::newRow("switch test, a blink choice") << Straddled::BlinkChoice << true;
    QTest::newRow("motor module test, ...") << Straddled::MotorDetails << true;
    QTest::newRow("motor module test, Periodisch aktualisieren") << Straddled::MotorPeriodic << true;
    QTest::newRow("teach-in, the duration's arrow") << Straddled::TeachInDurationUp << false;
    QTest::newRow("a window without live controls, a button") << Straddled::PlainButton << false;
    QTest::newRow("a window without live controls, a button by Space") << Straddled::PlainButtonBySpace << false;
}

// A hand's click takes some 80 ms from press to release: pressed just
// before a request starts (a blink tick, a poll, a periodic reading), it
// is let go while the request waits. On a live control it acts in that
// wait; on any other control the press is let go without a click: nothing
// stays held down, and no click or step follows, then or later.
void TestLiveControls::clickPressedJustBeforeARequest()
{
    QFETCH(Straddled, which);
    QFETCH(bool, live);
    std::unique_ptr<QDialog> window;
    QWidget *pressed = nullptr;
    QPoint at;
    std::function<void()> request;
    std::function<bool()> acted;
    int clicks = 0;
    auto soapRequest = [this] {
        QVERIFY(master::sendMasterRequest(*m_data, QStringLiteral("/control"),
                                          master::SoapRequestFrame(QStringLiteral("getDeviceStateList"), {}),
                                          QStringLiteral("soap"), QStringLiteral("getDeviceStateList")));
    };
    switch (which) {
    case Straddled::TeachInAbort:
    case Straddled::TeachInDurationUp: {
        auto teachIn = openTeachIn(false);
        auto *enocean = teachIn.get();
        child<QPushButton>(enocean, QStringLiteral("Command5"))->click();  // the start and the first poll
        QVERIFY(enocean->teachIn().isRunning());
        request = [enocean] { enocean->teachIn().Timer1_Timer(); };
        if (which == Straddled::TeachInAbort) {
            auto *abort = child<QPushButton>(enocean, QStringLiteral("Command9"));
            pressed = abort;
            acted = [abort] { return abort->text() == QStringLiteral("Abbrechen läuft ..."); };
        } else {
            auto *duration = child<QSpinBox>(enocean, QStringLiteral("UpDown1"));
            QStyleOptionSpinBox option;
            option.initFrom(duration);
            option.subControls = QStyle::SC_All;
            option.buttonSymbols = duration->buttonSymbols();
            option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
            option.frame = true;
            at = duration->style()
                     ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, duration)
                     .center();
            pressed = duration;
            // The press itself steps once; any further step came later.
            const int stepped = duration->value() + 1;
            acted = [duration, stepped] { return duration->value() != stepped; };
        }
        window = std::move(teachIn);
        break;
    }
    case Straddled::StopBlinking:
    case Straddled::BlinkChoice: {
        window = openTestWindow(TestWindow::SwitchBlinking);
        auto *blink = static_cast<BlinkTestWindow *>(window.get());
        child<QRadioButton>(blink, QStringLiteral("Option1_1"))->click();
        request = [blink] { blink->Timer1_Timer(); };
        if (which == Straddled::StopBlinking) {
            pressed = control(blink, QStringLiteral("Command4"));
            acted = [blink] {
                return child<QRadioButton>(blink, QStringLiteral("Option1_8"))->isChecked() &&
                       !child<QTimer>(blink, QStringLiteral("Timer1"))->isActive();
            };
        } else {
            auto *choice = child<QRadioButton>(blink, QStringLiteral("Option1_3"));
            pressed = choice;
            acted = [choice] { return choice->isChecked(); };
        }
        break;
    }
    case Straddled::MotorDetails:
    case Straddled::MotorPeriodic: {
        window = openTestWindow(TestWindow::MotorModuleReading);
        auto *motor = static_cast<MotorTestWindow *>(window.get());
        request = [motor] { motor->Timer1_Timer(); };
        if (which == Straddled::MotorDetails) {
            pressed = control(motor, QStringLiteral("Command9"));
            acted = [motor] { return child<QGroupBox>(motor, QStringLiteral("Frame2"))->isVisible(); };
        } else {
            auto *periodic = child<QCheckBox>(motor, QStringLiteral("Check1"));
            pressed = periodic;
            acted = [motor, periodic] {
                return periodic->isChecked() && child<QTimer>(motor, QStringLiteral("Timer1"))->isActive();
            };
        }
        break;
    }
    case Straddled::PlainButton:
    case Straddled::PlainButtonBySpace: {
        window = std::make_unique<QDialog>();
        auto *button = new QPushButton(QStringLiteral("Schliessen"), window.get());
        button->setGeometry(10, 10, 120, 30);
        connect(button, &QPushButton::clicked, window.get(), [&clicks] { ++clicks; });
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        button->setFocus();
        pressed = button;
        request = soapRequest;
        acted = [&clicks] { return clicks > 0; };
        break;
    }
    }
    QWidget *w = window.get();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (at.isNull())
        at = pressed->rect().center();
    const bool bySpace = which == Straddled::PlainButtonBySpace;
    const auto give = [&](bool down) {
        if (bySpace)
            test::queueKeyEvent(w, Qt::Key_Space, down, Qt::NoModifier, QStringLiteral(" "));
        else
            test::queueButtonAt(pressed, at, down);
    };

    // The press reaches the window before anything waits.
    give(true);
    test::deliverQueuedInput();
    QVERIFY(!master::isMasterRequestRunning());
    if (auto *button = qobject_cast<QAbstractButton *>(pressed))
        QVERIFY2(button->isDown(), "the press did not reach the control");
    QVERIFY(!acted());
    m_sim->clearRequests();
    m_sim->setReplyDelay(kSlowReplyMs);
    const Wait wait = duringTheWait(w, request, [&] { give(false); }, acted);
    m_sim->setReplyDelay(0);
    QVERIFY(wait.waited);
    if (live) {
        QVERIFY2(wait.actedAfter > 0, "the click did not act during the wait");
        QVERIFY2(wait.actedAfter <= kPassesToAct, qPrintable(QString::number(wait.actedAfter)));
    } else {
        QCOMPARE(wait.actedAfter, -1);
        // Past the spin box's own repeat and a blink tick or poll's time.
        QTest::qWait(kAfterwardsMs);
        test::deliverQueuedInput();
        QVERIFY2(!acted(), "the press clicked or stepped on after the wait");
        QCOMPARE(m_sim->requestCount(), 1);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(pressed))
        QVERIFY2(!button->isDown(), "the control is still held down");
    if (auto *spin = qobject_cast<QSpinBox *>(pressed)) {
        // A further press and release on the arrow steps once, as a click does.
        const int before = spin->value();
        test::queueClickAt(spin, at);
        test::deliverQueuedInput();
        QCOMPARE(spin->value(), before + 1);
    }
    if (auto *periodic = w->findChild<QCheckBox *>(QStringLiteral("Check1")))
        periodic->setChecked(false);
    if (auto *timer = w->findChild<QTimer *>(QStringLiteral("Timer1")))
        timer->stop();
}

void TestLiveControls::keyMeantForAGreyedButton_data()
{
    QTest::addColumn<GreyingButton>("button");
    QTest::newRow("motor module test, Status aktualisieren") << GreyingButton::MotorReading;
    QTest::newRow("teach-in, Empfang starten") << GreyingButton::TeachInStart;
}

// The installer presses Space on a button, which greys for the request it
// starts, and presses Space again while the request waits, meant for the
// same button. The second Space acts on nothing: the focus stays with the
// window, not with the next control along the chain, which may be live
// ("Periodisch aktualisieren") or out of view (the teach-in's log). Once the
// button is back, it has the focus again.
void TestLiveControls::keyMeantForAGreyedButton()
{
    QFETCH(GreyingButton, button);
    std::unique_ptr<QDialog> window;
    QPushButton *greying = nullptr;
    std::function<bool()> acted;
    if (button == GreyingButton::MotorReading) {
        window = openTestWindow(TestWindow::MotorModuleReading);
        greying = child<QPushButton>(window.get(), QStringLiteral("Command3"));
        QWidget *motor = window.get();
        acted = [motor] {
            return child<QCheckBox>(motor, QStringLiteral("Check1"))->isChecked() ||
                   child<QTimer>(motor, QStringLiteral("Timer1"))->isActive();
        };
    } else {
        auto teachIn = openTeachIn(false);
        greying = child<QPushButton>(teachIn.get(), QStringLiteral("Command5"));
        auto *abort = child<QPushButton>(teachIn.get(), QStringLiteral("Command9"));
        acted = [abort] { return abort->text() == QStringLiteral("Abbrechen läuft ..."); };
        window = std::move(teachIn);
    }
    QWidget *w = window.get();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    greying->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), greying);

    m_sim->clearRequests();
    m_sim->setReplyDelay(kSlowReplyMs);
    QWidget *focusInTheWait = nullptr;
    const Wait wait = duringTheWait(
        w,
        [&] {
            test::queueKey(w, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            test::deliverQueuedInput();
        },
        [&] {
            focusInTheWait = QApplication::focusWidget();
            test::queueKey(w, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        },
        acted);
    m_sim->setReplyDelay(0);
    QVERIFY(wait.waited);
    QCOMPARE(focusInTheWait, w);
    QCOMPARE(wait.actedAfter, -1);
    test::deliverQueuedInput();
    QCoreApplication::processEvents();
    QVERIFY(!acted());
    if (button == GreyingButton::MotorReading) {
        QCOMPARE(m_sim->requestCount(), 1);
        QVERIFY(greying->isEnabled());
        QCOMPARE(QApplication::focusWidget(), greying);
    } else {
        auto *enocean = static_cast<inputs::ui::Enocean_Definition *>(w);
        QVERIFY(enocean->teachIn().isRunning());
        enocean->teachIn().abort();
        enocean->teachIn().Timer1_Timer();
        QVERIFY(!enocean->teachIn().isRunning());
        QCOMPARE(QApplication::focusWidget(), greying);
    }
}

QTEST_MAIN(TestLiveControls)
#include "tst_livecontrols.moc"
