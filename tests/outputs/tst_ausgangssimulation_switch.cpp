// The switch test windows against the simulated Master: what they show
// after the reading at opening, the requests their buttons send, blinking
// driven tick by tick, the self-close after a failed opening, the log
// symbol and the closing buttons.

#include "core/projectdata.h"
#include "core/singletest.h"
#include "outputs/outputtest.h"
#include "outputs/ui/ausgangssimu_single_switch.h"
#include "outputs/ui/ausgangssimulation_switch.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace qov;
using namespace qov::outputs;
using namespace qov::outputs::ui;
using platform::MsgAnswer;
using test::SimMaster;

namespace {

// Looks a control up by its object name among the window's children. A missing name or a wrong
// type ends in qFatal, which aborts the whole test program, so callers use the returned pointer
// without a null check. The window keeps ownership of the control.
template <typename T>
T *child(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("missing control %s", qPrintable(name));
    return found;
}

// Reads the lamp of a row from the Window colour of the palette of the frame Shape1_<row>. The
// tests below meet three colours: green for a channel that is on, black for one that is off, and
// orange for one without a known state.
QColor lampColour(QWidget *window, int row)
{
    return child<QFrame>(window, QStringLiteral("Shape1_%1").arg(row))->palette().color(QPalette::Window);
}

}  // namespace

// The fixture base supplies m_data, m_sim and m_prompts, which the tests share with the window
// under test. A test first arranges the project data and the simulated Master, then constructs the
// window, because the constructor already reads both. After that it works the controls by object
// name, or calls the timer handlers directly, and checks the lamps, the requests and the simulated
// channel states.
class TestAusgangssimulationSwitch : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void regWindowShowsTheModule();
    void singleWindowRows_data();
    void singleWindowRows();
    void failedOpeningClosesItself();
    void einSwitchesOneChannel();
    void blinkingByTicks();
    void logSymbolEnlarges();
    void restoreClosesAfterOneRequest();
    void closingRestoresNothing_data();
    void closingRestoresNothing();
    void screenshots();
};

// Runs before each test function and each data row. If the start fails, QVERIFY fails here and Qt
// Test does not run the test function itself.
void TestAusgangssimulationSwitch::init()
{
    QVERIFY(startSimMasterTest());
}

void TestAusgangssimulationSwitch::cleanup()
{
    endSimMasterTest();
}

void TestAusgangssimulationSwitch::regWindowShowsTheModule()
{
    m_data->CurrentSwitchModule = 5;
    m_data->array_SwitchModuleLocation[5] = QStringLiteral("Keller");
    // Output names lie in one flat table with eight entries per module, so channel 3 of module 5
    // is entry 5 * 8 + 3 = 43.
    m_data->array_SwitchOutputNameEdit[5 * 8 + 3] = QStringLiteral("Flurlicht");
    m_sim->setSwitchChannel(QStringLiteral("masterOutModule"), 5, 3, true);
    // Channel 6 gets no state at all, which the window must tell apart from a channel that is off:
    // orange below, not black.
    m_sim->setSwitchChannelStateless(QStringLiteral("masterOutModule"), 5, 6);
    Ausgangssimulation_Switch window(*m_data);
    QCOMPARE(window.windowTitle(), QStringLiteral("Ausgänge testen"));
    QCOMPARE(child<QGroupBox>(&window, "Frame1")->title(), QStringLiteral("Baugruppe o05, Standort: Keller"));
    QCOMPARE(child<QLabel>(&window, "Label1_3")->text(), QStringLiteral("o05-3"));
    QCOMPARE(child<QLineEdit>(&window, "Text1_3")->text(), QStringLiteral("Flurlicht"));
    QCOMPARE(lampColour(&window, 3), QColor(0, 255, 0));
    QCOMPARE(lampColour(&window, 2), QColor(Qt::black));
    QCOMPARE(lampColour(&window, 6), QColor(255, 128, 0));
    // One request has to cover the whole module. The next check finds the last channel, index 7,
    // in that same request.
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(m_sim->requests().first().body.contains("<u:channel index=\"7\" />"));
    // Timer2 is the self-close timer. It has to stay idle after a successful opening, or the
    // window would vanish by itself.
    QVERIFY(!child<QTimer>(&window, "Timer2")->isActive());
    QVERIFY(child<QPushButton>(&window, "Command16_0")->isEnabled());
    QVERIFY(child<QPlainTextEdit>(&window, "Text5")->toPlainText().contains("outState=\"on\""));
}

// Rows of address, kind and technology with the channel range they must yield. Addresses are
// padded to three digits here, as in o064 and i005, while the module window above shows two, as in
// o05. The bus coupler is expected under the class masterBlindModule and the push-buttons under
// masterInModule.
void TestAusgangssimulationSwitch::singleWindowRows_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("technology");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<QByteArray>("moduleLine");
    QTest::newRow("bus coupler 64, technology 40")
        << 64 << true << 40 << 0 << 1 << "Baugruppe o064, Standort: Dach" << "o064-1"
        << QByteArray("<u:module class=\"masterBlindModule\" index=\"64\">");
    QTest::newRow("push-button 5") << 5 << false << 40 << 0 << 1 << "Baugruppe i005, Standort: Flur" << "i005-1"
                                   << QByteArray("<u:module class=\"masterInModule\" index=\"5\">\r\n"
                                                 "<u:physicalOutputChannelList>");
    // With technology 42 channel 0 is tested alone, so the range is 0 to 0 and row 1 must be
    // hidden as well.
    QTest::newRow("technology 42, channel 0") << 200 << false << 42 << 0 << 0 << "Baugruppe i200, Standort: Flur"
                                              << "i200-0"
                                              << QByteArray("<u:module class=\"masterInModule\" index=\"200\">");
}

void TestAusgangssimulationSwitch::singleWindowRows()
{
    QFETCH(int, address);
    QFETCH(bool, output);
    QFETCH(int, technology);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, caption);
    QFETCH(QString, lastLabel);
    QFETCH(QByteArray, moduleLine);
    // The remainder keeps the index within 0 to 127 for the push-button addresses too: 200 becomes
    // 72. The two tables get different places, so the caption shows which one was read.
    m_data->array_SwitchModuleLocation[address % 128] = QStringLiteral("Dach");
    m_data->array_DezModuleLocation[address] = QStringLiteral("Flur");
    // This table has two entries per module: address 5 with channel 1 is entry 11, address 200
    // with channel 0 is entry 400.
    m_data->array_DezOutputNameEdit[address * 2 + last] = QStringLiteral("Spiegel");
    // Has to come before the window, whose constructor receives nothing but the project data. The
    // call passes the last channel, yet the range it returns must begin at channel 0.
    const auto request = prepareSingleTest(*m_data, address, output, technology, last, false);
    QVERIFY(request);
    QCOMPARE(request->firstChannel, first);
    QCOMPARE(request->lastChannel, last);
    Ausgangssimu_Single_Switch window(*m_data);
    // isVisible() is false for children of a window that is not shown, so the row checks below
    // need this call.
    window.show();
    QCOMPARE(child<QGroupBox>(&window, "Frame1")->title(), caption);
    QCOMPARE(child<QLabel>(&window, QStringLiteral("Label1_%1").arg(last))->text(), lastLabel);
    // The name was stored in the push-button table alone, so there is nothing to compare for the
    // bus coupler.
    if (!output)
        QCOMPARE(child<QLineEdit>(&window, QStringLiteral("Text1_%1").arg(last))->text(), QStringLiteral("Spiegel"));
    for (int row = 0; row < 8; ++row) {
        const bool shown = row >= first && row <= last;
        QCOMPARE(child<QPushButton>(&window, QStringLiteral("Command16_%1").arg(row))->isVisible(), shown);
        QCOMPARE(child<QRadioButton>(&window, QStringLiteral("Option1_%1").arg(row))->isVisible(), shown);
    }
    const QByteArray body = m_sim->requests().first().body;
    QVERIFY2(body.contains(moduleLine), body.constData());
    // The blank after the tag name keeps longer tag names that begin the same way out of the
    // count. A range of 0 to 1 must give 2 channels, a range of 0 to 0 gives 1.
    QCOMPARE(body.count("<u:channel "), last - first + 1);
    QVERIFY(body.contains("class=\"masterOutModuleChannel\""));
}

void TestAusgangssimulationSwitch::failedOpeningClosesItself()
{
    // The bad answer and the reply to the message box must both be in place before the window is
    // constructed, since reading and message happen inside the constructor.
    m_sim->setModuleAnswer(QStringLiteral("masterOutModule"), 2, SimMaster::ModuleAnswer::Undefined);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_data->CurrentSwitchModule = 2;
    Ausgangssimulation_Switch window(*m_data);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Information"));
    for (int row = 0; row < 8; ++row)
        QCOMPARE(lampColour(&window, row), QColor(255, 128, 0));
    // The constructor does not close the window itself but leaves that to Timer2, 100 ms later.
    // The test calls the handler directly instead of waiting for it.
    auto *timer = child<QTimer>(&window, "Timer2");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 100);
    window.show();
    window.Timer2_Timer();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void TestAusgangssimulationSwitch::einSwitchesOneChannel()
{
    m_data->CurrentSwitchModule = 5;
    Ausgangssimulation_Switch window(*m_data);
    window.show();
    // Drops the reading made at opening, so that the count below covers the click alone.
    m_sim->clearRequests();
    QTest::mouseClick(child<QPushButton>(&window, "Command16_3"), Qt::LeftButton);
    // The checks follow the click without any waiting, so the handler must have sent its request
    // and updated lamp and buttons before it returns.
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(m_sim->requests().first().body.contains("<u:channel index=\"3\" perform=\"set\" />"));
    QVERIFY(m_sim->switchChannelOn(QStringLiteral("masterOutModule"), 5, 3));
    QCOMPARE(lampColour(&window, 3), QColor(0, 255, 0));
    QVERIFY(!child<QLabel>(&window, "TextVerbind")->isVisible());
    QVERIFY(child<QPushButton>(&window, "Command1")->isEnabled());
    QVERIFY(window.run().savedState(3) == "clear");  // read at opening, not the command
}

void TestAusgangssimulationSwitch::blinkingByTicks()
{
    const QString cls = QStringLiteral("masterOutModule");
    // Module 1 with option 2 means that channel 2 of module 1 blinks. The later failure is set for
    // the same module.
    m_data->CurrentSwitchModule = 1;
    Ausgangssimulation_Switch window(*m_data);
    window.show();
    child<QRadioButton>(&window, "Option1_2")->click();
    auto *timer = child<QTimer>(&window, "Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 500);
    timer->stop();  // the test drives the ticks
    QVERIFY(child<QPushButton>(&window, "Command4")->isVisible());
    QVERIFY(!child<QPushButton>(&window, "Command7")->isEnabled());
    // A tick inverts the blinking channel: the first one switches it on, the second one off.
    window.Timer1_Timer();
    QVERIFY(m_sim->switchChannelOn(cls, 1, 2));
    window.Timer1_Timer();
    QVERIFY(!m_sim->switchChannelOn(cls, 1, 2));
    // While one channel blinks, the switch buttons of the other rows are locked too, here row 0.
    QVERIFY(!child<QPushButton>(&window, "Command16_0")->isEnabled());

    // A failed tick stops the blinking and gives the buttons back.
    child<QRadioButton>(&window, "Option1_4")->click();
    // Set after the good ticks, so that just the next tick fails. The reply is queued before that
    // tick because the failure shows a message box.
    m_sim->setModuleAnswer(cls, 1, SimMaster::ModuleAnswer::Undefined);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    window.Timer1_Timer();
    // Rows run from 0 to 7, so option 8 belongs to no channel. It is the choice that stands for no
    // blinking, and the failed tick must return to it.
    QVERIFY(child<QRadioButton>(&window, "Option1_8")->isChecked());
    QVERIFY(!child<QTimer>(&window, "Timer1")->isActive());
    // Command4 and Command7 swap roles with the blinking: Command4 is visible while it runs,
    // Command7 is enabled while it does not.
    QVERIFY(!child<QPushButton>(&window, "Command4")->isVisible());
    QVERIFY(child<QPushButton>(&window, "Command7")->isEnabled());
    QVERIFY(window.isVisible());  // only a failed opening closes the window
}

void TestAusgangssimulationSwitch::logSymbolEnlarges()
{
    Ausgangssimulation_Switch window(*m_data);
    window.show();
    // The heights are written as twips divided by 15 twips per pixel: 448 pixels with the log
    // hidden and 885 once the symbol has enlarged the window.
    QCOMPARE(window.height(), 6720 / 15);
    child<QToolButton>(&window, "Image12")->click();
    QCOMPARE(window.height(), 13275 / 15);
    QVERIFY(child<QPlainTextEdit>(&window, "Text5")->isVisible());
    child<QPushButton>(&window, "Command6")->click();
    QVERIFY(child<QPlainTextEdit>(&window, "Text5")->toPlainText().isEmpty());
}

void TestAusgangssimulationSwitch::restoreClosesAfterOneRequest()
{
    const QString cls = QStringLiteral("masterOutModule");
    // Channel 1 must be on before the window opens, since the reading at opening supplies the
    // state that Command5 brings back later.
    m_sim->setSwitchChannel(cls, 0, 1, true);
    Ausgangssimulation_Switch window(*m_data);
    window.show();
    // Switches the channel off, so that the restore has a visible effect. Without this step the
    // final state check would pass even if Command5 sent nothing useful.
    child<QPushButton>(&window, "Command2")->click();
    QVERIFY(!m_sim->switchChannelOn(cls, 0, 1));
    m_sim->clearRequests();
    child<QPushButton>(&window, "Command5")->click();
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(m_sim->switchChannelOn(cls, 0, 1));
    QVERIFY(!window.isVisible());
}

// Covers both ways of closing, the window's own button and the close box. The blinking case uses
// the close box, because the button is disabled while a channel blinks.
void TestAusgangssimulationSwitch::closingRestoresNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("blinking");
    QTest::newRow("Nur schliessen") << false << false;
    QTest::newRow("a close box the window manager shows anyway") << true << false;
    QTest::newRow("that close box while a channel blinks") << true << true;
}

// Escape does not close the window; "Nur schliessen" and a close box do,
// also while a channel blinks, and restore nothing.
void TestAusgangssimulationSwitch::closingRestoresNothing()
{
    QFETCH(bool, closeBox);
    QFETCH(bool, blinking);
    Ausgangssimulation_Switch window(*m_data);
    window.show();
    // A QDialog rejects itself on Escape by default, so the window has to intercept the key for
    // this to hold.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    // The window asks for no close box, but a window manager may ignore that hint. The rows with
    // closeBox therefore call close() directly.
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    if (blinking) {
        child<QRadioButton>(&window, "Option1_1")->click();
        QVERIFY(child<QTimer>(&window, "Timer1")->isActive());
    }
    // From here on a request could only stem from the closing, and the count at the end must be
    // zero.
    m_sim->clearRequests();
    if (closeBox)
        QVERIFY(window.close());
    else
        child<QPushButton>(&window, "Command7")->click();
    QVERIFY(!window.isVisible());
    // A timer left running would go on switching the channel after the window is gone from the
    // screen.
    QVERIFY(!child<QTimer>(&window, "Timer1")->isActive());
    QCOMPARE(m_sim->requestCount(), 0);
}

void TestAusgangssimulationSwitch::screenshots()
{
    // Without this variable the test is skipped, so normal runs write no files. The folder has to
    // exist already, because saving an image does not create it and the check would fail.
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("QOV_SCREENSHOT_DIR not set");
    m_data->CurrentSwitchModule = 5;
    m_data->array_SwitchModuleLocation[5] = QStringLiteral("Keller");
    m_data->array_SwitchOutputNameEdit[40] = QStringLiteral("Flurlicht");
    m_sim->setSwitchChannel(QStringLiteral("masterOutModule"), 5, 0, true);
    m_sim->setSwitchChannelStateless(QStringLiteral("masterOutModule"), 5, 6);
    Ausgangssimulation_Switch reg(*m_data);
    reg.show();
    child<QToolButton>(&reg, "Image12")->click();
    QVERIFY(reg.grab().save(dir + "/ausgangssimulation_switch.png"));
    // The place and the name may follow this call, but all three steps must come before the single
    // window is constructed. Entry 10 below is 5 * 2 + 0, just as entry 40 above is 5 * 8 + 0.
    prepareSingleTest(*m_data, 5, false, 40, 0, false);
    m_data->array_DezModuleLocation[5] = QStringLiteral("Flur");
    m_data->array_DezOutputNameEdit[10] = QStringLiteral("Spiegel");
    Ausgangssimu_Single_Switch single(*m_data);
    single.show();
    QVERIFY(single.grab().save(dir + "/ausgangssimu_single_switch.png"));
}

// Creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestAusgangssimulationSwitch)
#include "tst_ausgangssimulation_switch.moc"
