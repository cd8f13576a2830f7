// The dimmer module test window against the simulated Master: what it
// shows after the reading at opening, "Alle ein", blinking driven tick by
// tick, the restore and the plain close, and the self-close after a failed
// opening.

#include "core/projectdata.h"
#include "outputs/ui/ausgangssimulation_dim.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
using test::child;
using test::SimMaster;

namespace {

// Rows run from 0 to 3, and the control name is built from the row, so renaming a bar or level
// label in the window breaks these lookups.
QFrame *bar(QWidget *window, int row) { return child<QFrame>(*window, QStringLiteral("Shape1_%1").arg(row)); }
QString level(QWidget *window, int row) { return child<QLabel>(*window, QStringLiteral("Label2_%1").arg(row))->text(); }

}  // namespace

// The fixture base supplies the project data, the simulated Master and the scripted prompts. Every
// test sets these up before constructing the window, because the constructor already performs the
// reading.
class TestAusgangssimulationDim : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheModule();
    void allOnIsOneRequest();
    void blinkingByTicks();
    void restoreSendsTheOpeningLevels();
    void failedOpeningClosesItself();
    void readingErrorLeavesTheWindowOpen();
    void screenshot();
};

void TestAusgangssimulationDim::init()
{
    // A false start fails init(), and Qt Test then does not run the test function that follows.
    QVERIFY(startSimMasterTest());
}

void TestAusgangssimulationDim::cleanup()
{
    endSimMasterTest();
}

void TestAusgangssimulationDim::showsTheModule()
{
    m_data->CurrentDimmerModule = 3;
    m_data->array_DimmerModuleLocation[3] = QStringLiteral("Flur");
    // The output names lie in one flat array with four entries per module: module 3, output 2 is
    // index 3 * 4 + 2 = 14.
    m_data->array_DimmerOutputNameEdit[3 * 4 + 2] = QStringLiteral("Decke");
    m_sim->setDimmerLevel(3, 1, "55");
    // An empty level differs from "0": it means no value, and the row must show that differently
    // from an output that is off.
    m_sim->setDimmerLevel(3, 2, "");
    Ausgangssimulation_Dim window(*m_data);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Ausgänge testen"));
    // The layout is given in twips at 15 to the pixel, so the window opens at 639 x 348 pixels.
    QCOMPARE(window.size(), QSize(9585 / 15, 5220 / 15));
    QCOMPARE(child<QGroupBox>(window, "Frame1")->title(), QStringLiteral("Baugruppe d03, Standort: Flur"));
    QCOMPARE(child<QLabel>(window, "Label1_2")->text(), QStringLiteral("d03-2"));
    QCOMPARE(child<QLineEdit>(window, "Text1_2")->text(), QStringLiteral("Decke"));
    QCOMPARE(level(&window, 1), QStringLiteral("55 %"));
    // The full bar is 735 twips wide, so 55 % gives 735 * 0.55 = 404.25. The property keeps the
    // fraction that a whole-pixel width would lose.
    QCOMPARE(bar(&window, 1)->property("widthTwips").toDouble(), 404.25);
    QCOMPARE(bar(&window, 1)->palette().color(QPalette::Window), QColor(0, 255, 0));
    QCOMPARE(level(&window, 0), QStringLiteral("0 %"));
    QCOMPARE(bar(&window, 0)->palette().color(QPalette::Window), QColor(Qt::black));
    // At level 0 the bar does not shrink to nothing: it turns black and keeps its full 735 / 15 =
    // 49 pixels.
    QCOMPARE(bar(&window, 0)->width(), 735 / 15);
    QVERIFY(level(&window, 2).isEmpty());
    // Orange with an empty label marks a row without a value.
    QCOMPARE(bar(&window, 2)->palette().color(QPalette::Window), QColor(255, 128, 0));
    QVERIFY(child<QRadioButton>(window, "Option1_4")->isChecked());
    QVERIFY(!child<QPushButton>(window, "Command4")->isVisible());
    QVERIFY(child<QPushButton>(window, "Command16_0")->isEnabled());
    QVERIFY(!child<QTimer>(window, "Timer2")->isActive());
    // One request at opening covers all four outputs.
    QCOMPARE(m_sim->requestCount(), 1);
    child<QToolButton>(window, "Image12")->click();
    QCOMPARE(window.height(), 13275 / 15);
}

void TestAusgangssimulationDim::allOnIsOneRequest()
{
    m_data->CurrentDimmerModule = 3;
    Ausgangssimulation_Dim window(*m_data);
    window.show();
    // Drops the reading made at opening, so the count below covers only the button click.
    m_sim->clearRequests();
    QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
    QCOMPARE(m_sim->requestCount(), 1);
    const QByteArray body = m_sim->requests().first().body;
    // All four channels travel in the same body. The match is byte for byte, including the single
    // space before the slash and the CRLF.
    QCOMPARE(body.count("dimValue=\"100\" dimSpeed=\"0\" />\r\n"), 4);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(level(&window, row), QStringLiteral("100 %"));
    QTest::mouseClick(child<QPushButton>(window, "Command17_2"), Qt::LeftButton);
    QCOMPARE(m_sim->dimmerLevel(3, 2), QByteArray("0"));
    // The neighbouring row must keep its 100, which shows that the row button changes only its own
    // output.
    QCOMPARE(m_sim->dimmerLevel(3, 1), QByteArray("100"));
    QCOMPARE(level(&window, 2), QStringLiteral("0 %"));
}

void TestAusgangssimulationDim::blinkingByTicks()
{
    m_data->CurrentDimmerModule = 1;
    Ausgangssimulation_Dim window(*m_data);
    window.show();
    child<QRadioButton>(window, "Option1_2")->click();
    auto *timer = child<QTimer>(window, "Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 500);
    timer->stop();  // the test drives the ticks
    QVERIFY(child<QPushButton>(window, "Command4")->isVisible());
    QVERIFY(!child<QPushButton>(window, "Command7")->isEnabled());
    // Blinking alternates between 100 and 30, not between on and off: the first tick sends 100,
    // the second 30.
    window.Timer1_Timer();
    QCOMPARE(m_sim->dimmerLevel(1, 2), QByteArray("100"));
    window.Timer1_Timer();
    QCOMPARE(m_sim->dimmerLevel(1, 2), QByteArray("30"));
    QCOMPARE(level(&window, 2), QStringLiteral("30 %"));
    child<QPushButton>(window, "Command4")->click();
    QVERIFY(!child<QTimer>(window, "Timer1")->isActive());
    QVERIFY(child<QPushButton>(window, "Command7")->isEnabled());
}

void TestAusgangssimulationDim::restoreSendsTheOpeningLevels()
{
    m_data->CurrentDimmerModule = 3;
    m_sim->setDimmerLevel(3, 0, "40");
    // Without an opening level there is nothing to restore for output 3.
    m_sim->setDimmerLevel(3, 3, "");
    Ausgangssimulation_Dim window(*m_data);
    window.show();
    // Moves all outputs to 100 first, so that the restore has something to undo.
    child<QPushButton>(window, "Command1")->click();
    m_sim->clearRequests();
    child<QPushButton>(window, "Command5")->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(m_sim->requestCount(), 1);
    const QByteArray body = m_sim->requests().first().body;
    QVERIFY(body.contains("<u:channel index=\"0\" dimValue=\"40\" dimSpeed=\"0\"  />\r\n"));
    // Three channels instead of four: output 3 is left out of the request and therefore stays at
    // the 100 set by "Alle ein".
    QCOMPARE(body.count("<u:channel "), 3);
    QVERIFY(!body.contains("<u:channel index=\"3\""));
    QCOMPARE(m_sim->dimmerLevel(3, 0), QByteArray("40"));
    QCOMPARE(m_sim->dimmerLevel(3, 3), QByteArray("100"));
}

void TestAusgangssimulationDim::failedOpeningClosesItself()
{
    m_sim->setModuleAnswer(QStringLiteral("masterDimModule"), 2, SimMaster::ModuleAnswer::Undefined);
    // The answer must be queued before the window is constructed, since the failed reading raises
    // its message from the constructor.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_data->CurrentDimmerModule = 2;
    Ausgangssimulation_Dim window(*m_data);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(bar(&window, row)->palette().color(QPalette::Window), QColor(255, 128, 0));
        QVERIFY(level(&window, row).isEmpty());
    }
    // The constructor only arms the timer; the window closes in the tick, which the test calls
    // directly instead of waiting.
    QVERIFY(child<QTimer>(window, "Timer2")->isActive());
    window.show();
    window.Timer2_Timer();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void TestAusgangssimulationDim::readingErrorLeavesTheWindowOpen()
{
    m_data->CurrentDimmerModule = 6;
    m_sim->setDimmerLevel(6, 0, "12");
    // A level that is not a number raises the error message, but row 0, read before it, keeps its
    // "12 %" and row 1 shows a bare "%".
    m_sim->setDimmerLevel(6, 1, "abc");
    m_prompts->queueAnswer(MsgAnswer::Ok);
    Ausgangssimulation_Dim window(*m_data);
    window.show();
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Fehler in der Funktion «sendAktualisieren»"));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Fehler"));
    QCOMPARE(level(&window, 0), QStringLiteral("12 %"));
    QCOMPARE(level(&window, 1), QStringLiteral("%"));
    // Unlike a failed opening, this error does not arm the self-close timer.
    QVERIFY(!child<QTimer>(window, "Timer2")->isActive());
}

void TestAusgangssimulationDim::screenshot()
{
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("QOV_SCREENSHOT_DIR not set");
    m_data->CurrentDimmerModule = 3;
    m_data->array_DimmerModuleLocation[3] = QStringLiteral("Flur");
    // Indexes 12 and 13 are outputs 0 and 1 of module 3 (3 * 4 + 0 and 3 * 4 + 1).
    m_data->array_DimmerOutputNameEdit[12] = QStringLiteral("Decke");
    m_data->array_DimmerOutputNameEdit[13] = QStringLiteral("Wand");
    // The levels put a full, a partial, a missing and a very short bar into one picture.
    m_sim->setDimmerLevel(3, 0, "100");
    m_sim->setDimmerLevel(3, 1, "55");
    m_sim->setDimmerLevel(3, 2, "");
    m_sim->setDimmerLevel(3, 3, "5");
    Ausgangssimulation_Dim window(*m_data);
    window.show();
    // save() returns false if the file cannot be written, for example when the directory does not
    // exist, and that fails the test.
    QVERIFY(window.grab().save(dir + "/ausgangssimulation_dim.png"));
}

// Creates the QApplication that the widgets need. The moc include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAusgangssimulationDim)
#include "tst_ausgangssimulation_dim.moc"
