// The weather display window against the simulated Master: opening, one
// query, the previous-value bars, the raw reply, the 4-second polling and
// what ends it, the extended window.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "weather/ui/wetterdisplay.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace qov;
using platform::MsgAnswer;
using qov::test::child;
using qov::test::SimMaster;
using qov::weather::ui::Wetterdisplay;

namespace {

// Runs the real weather window against a simulated Master and reads the result from its controls,
// which are looked up by object name. A test sets the Master's values or a failure, queues the
// answers for the expected message boxes and the login, and then clicks the query button or calls
// the timer's handler. After that it checks labels, bars, raw reply and messages, and whether
// polling goes on. The answers must be queued before the step that asks for them. A new project
// and simulator are set up for each test.
QLabel *text(const QWidget &w, int row) { return child<QLabel>(w, QStringLiteral("Label24_%1").arg(row)); }
QProgressBar *bar(const QWidget &w, int row) { return child<QProgressBar>(w, QStringLiteral("ProgressBar_%1").arg(row)); }
// This bar shows what the main bar of the same row showed before the latest query.
QProgressBar *previous(const QWidget &w, int row)
{
    return child<QProgressBar>(w, QStringLiteral("ProgressBarAlt_%1").arg(row));
}

}  // namespace

// m_data, m_sim, m_prompts and m_login are not declared here; they come from the fixture.
class TestWetterdisplay : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithoutValues();
    void queryShowsTheRows();
    void directionWithStationType3();
    void previousBarsAndRawReply();
    void pollingEveryFourSeconds();
    void failureEndsPolling();
    void failedReplyEndsPolling_data();
    void failedReplyEndsPolling();
    void refusalEndsPolling_data();
    void refusalEndsPolling();
    void emptyReplyKeepsPolling();
    void pictureExtendsTheWindow();

private:
    // The button is disabled while polling is on and then ignores clicks, so call this before
    // ticking Check1. The tests read the result straight after the call.
    void query(Wetterdisplay &w) { QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command10")), Qt::LeftButton); }
};

void TestWetterdisplay::init()
{
    QVERIFY(startSimMasterTest());
    ResetProjectData(*m_data);
    // This follows the reset, so the connection settings it writes are not reset again.
    test::pointAtSimMaster(*m_data, *m_sim);
    // Cleared last, so that a mark left by the setup cannot be taken for a change made by the
    // window.
    m_data->ProjectModified = 0;
}

// Qt Test also calls this after a failed test, so a simulator is not left behind for the next one.
void TestWetterdisplay::cleanup() { endSimMasterTest(); }

void TestWetterdisplay::opensWithoutValues()
{
    Wetterdisplay w(*m_data);
    // isVisible is true only inside a shown window. Without show the checks for hidden controls
    // would pass whatever the window does.
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Wetterdisplay"));
    QCOMPARE(w.size(), QSize(657, 483));
    for (int row = 0; row < 9; ++row)
        QVERIFY(!text(w, row)->isVisible());
    QVERIFY(bar(w, 0)->isVisible());
    QCOMPARE(bar(w, 0)->value(), 0);
    QVERIFY(!bar(w, 5)->isVisible());
    QVERIFY(!child<QLabel>(w, QStringLiteral("Label1_5"))->isVisible());
    QVERIFY(!child<QLabel>(w, QStringLiteral("Label1_7"))->isEnabled());
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    QVERIFY(!w.polling());
    // Opening the window must neither mark the project as changed nor contact the Master.
    QCOMPARE(m_data->ProjectModified, std::int16_t(0));
    QCOMPARE(m_sim->requestCount(), 0);
}

void TestWetterdisplay::queryShowsTheRows()
{
    m_sim->setWeatherValue("windSpeed", "30");
    m_sim->setWeatherValue("sunTwilight", "500");
    m_sim->setWeatherValue("precipitation", "yes");
    Wetterdisplay w(*m_data);
    w.show();
    query(w);
    QVERIFY(m_prompts->shown().isEmpty());
    // The Master reports 30 but the window stops at 28 m/s, and the second label follows the
    // limited value: 28 * 3.6 = 100.8 km/h.
    QCOMPARE(text(w, 6)->text(), QStringLiteral("28 m/s"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label3"))->text(), QStringLiteral("100.8 km/h"));
    QVERIFY(child<QLabel>(w, QStringLiteral("Label3"))->isVisible());
    // The bar ends at 249 and is full, while the text beside it still gives the whole reading of
    // 500 Lux.
    QCOMPARE(bar(w, 3)->maximum(), 249);
    QCOMPARE(bar(w, 3)->value(), 249);
    QCOMPARE(text(w, 3)->text(), QStringLiteral("500 Lux"));
    QCOMPARE(text(w, 8)->text(), QStringLiteral("Niederschlag"));
    QCOMPARE(text(w, 7)->text(), QStringLiteral("---"));
    QVERIFY(!child<QLabel>(w, QStringLiteral("Label1_7"))->isEnabled());
    QVERIFY(text(w, 0)->isVisible());
    QVERIFY(!text(w, 5)->isVisible());
    QVERIFY(!bar(w, 5)->isVisible());
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command10"))->isEnabled());
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command3"))->isEnabled());
}

void TestWetterdisplay::directionWithStationType3()
{
    // Set before the window is built, so the type holds for its construction as well as for the
    // query.
    m_data->WeatherStationType = 3;
    m_sim->setWeatherValue("windDirection", "10");
    m_sim->setWeatherValue("sunTwilight", "500");
    Wetterdisplay w(*m_data);
    w.show();
    query(w);
    QCOMPARE(text(w, 7)->text(), QStringLiteral("Nord (10 °)"));
    QVERIFY(text(w, 7)->isEnabled());
    QVERIFY(child<QLabel>(w, QStringLiteral("Label1_7"))->isEnabled());
    // With station type 3 both bars of the row reach to 999, so 500 now fits without being
    // limited.
    QCOMPARE(bar(w, 3)->maximum(), 999);
    QCOMPARE(previous(w, 3)->maximum(), 999);
    QCOMPARE(bar(w, 3)->value(), 500);
}

void TestWetterdisplay::previousBarsAndRawReply()
{
    m_sim->setWeatherValue("sunBrightnessEast", "10000");
    Wetterdisplay w(*m_data);
    w.show();
    query(w);
    // Before the first query there is no earlier reading, so the previous bar is at 0. The main
    // bar counts in thousands: 10000 gives 10.
    QCOMPARE(previous(w, 0)->value(), 0);
    QCOMPARE(bar(w, 0)->value(), 10);
    QVERIFY(child<QPlainTextEdit>(w, QStringLiteral("Text1"))->toPlainText().contains(
        QStringLiteral("<u:sunBrightnessEast value=\"10000\" />")));
    m_sim->setWeatherValue("sunBrightnessEast", "30000");
    query(w);
    // The second query moves the old 10 to the previous bar before the new 30 takes its place.
    QCOMPARE(previous(w, 0)->value(), 10);
    QCOMPARE(bar(w, 0)->value(), 30);
    QCOMPARE(bar(w, 0)->toolTip(), QStringLiteral("Sonne Ost: 30 kLux"));
    // A reply that lacks a value still shows in the raw-reply box.
    m_sim->removeWeatherValue("sunTwilight");
    // The incomplete reply brings up a message box, and its answer has to be waiting beforehand.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    query(w);
    QVERIFY(!child<QPlainTextEdit>(w, QStringLiteral("Text1"))->toPlainText().contains(QStringLiteral("sunTwilight")));
    QCOMPARE(bar(w, 0)->value(), 0);
}

void TestWetterdisplay::pollingEveryFourSeconds()
{
    Wetterdisplay w(*m_data);
    w.show();
    auto *check = child<QCheckBox>(w, QStringLiteral("Check1"));
    check->click();
    QVERIFY(w.polling());
    QVERIFY(!child<QPushButton>(w, QStringLiteral("Command10"))->isEnabled());
    QCOMPARE(w.findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 4000);
    // Calling the handler directly saves the wait of 4 seconds. The count of 1 shows that ticking
    // the box sent no request by itself.
    w.Timer1_Timer();
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(w.polling());
    check->click();
    QVERIFY(!w.polling());
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command10"))->isEnabled());
    // Polling is started once more to show that closing the window ends it too, not just the check
    // box.
    check->click();
    child<QPushButton>(w, QStringLiteral("Command3"))->click();
    QVERIFY(!w.polling());
    QVERIFY(!w.isVisible());
}

void TestWetterdisplay::failureEndsPolling()
{
    m_sim->removeWeatherValue("precipitation");
    Wetterdisplay w(*m_data);
    w.show();
    child<QCheckBox>(w, QStringLiteral("Check1"))->click();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    w.Timer1_Timer();
    // The fixture collects messages over the whole test, so last() picks the one from this tick.
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine oder defekte Wetterstation"));
    // A failure must undo all of it: the box is unticked, the timer stopped and the query button
    // usable again.
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    QVERIFY(!w.polling());
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command10"))->isEnabled());

    // A value that is no number: the general failure names the window.
    m_sim->setWeatherValue("precipitation", "no");
    m_sim->setWeatherValue("windSpeed", "stark");
    child<QCheckBox>(w, QStringLiteral("Check1"))->click();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    w.Timer1_Timer();
    // The text is compared exactly, with the padding after the window's name and the line break at
    // its end.
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Fehler: 13: Wetterdisplay       \r\n"));
    QVERIFY(!w.polling());
}

void TestWetterdisplay::failedReplyEndsPolling_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("500") << "500";
    QTest::newRow("SOAP Fault with 200") << "fault";
}

// A failed reply that still names every element is a station failure, not
// a reading.
void TestWetterdisplay::failedReplyEndsPolling()
{
    QFETCH(QString, failure);
    Wetterdisplay w(*m_data);
    w.show();
    query(w);
    // A good query first, so that the fall of the bar from 20 to 0 below is a real change.
    QCOMPARE(bar(w, 0)->value(), 20);
    // Both replies are made from the good one just received. All values are still in it, and only
    // the status line or the SOAP Fault tells that it failed.
    const QByteArray reply = failure == QLatin1String("fault")
                                 ? SimMaster::withSoapFault(m_data->HttpResponse)
                                 : SimMaster::withStatusLine(m_data->HttpResponse, "HTTP/1.1 500 Internal Server Error");
    m_sim->setRawReply(reply);
    child<QCheckBox>(w, QStringLiteral("Check1"))->click();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    w.Timer1_Timer();
    // One failed tick brings one message, and polling is over before a second could follow.
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine oder defekte Wetterstation"));
    QCOMPARE(bar(w, 0)->value(), 0);
    QVERIFY(!text(w, 0)->isVisible());
    QVERIFY(!w.polling());
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    // The raw-reply box shows what the Master said.
    QVERIFY(child<QPlainTextEdit>(w, QStringLiteral("Text1"))->toPlainText().startsWith(
        QString::fromLatin1(reply.left(reply.indexOf("\r\n")))));
}

void TestWetterdisplay::refusalEndsPolling_data()
{
    QTest::addColumn<bool>("newerFirmware");
    QTest::newRow("login refused") << false;
    QTest::newRow("newer firmware declined") << true;
}

// The installer has answered the login or the firmware question once; a
// tick every 4 seconds must not ask again.
void TestWetterdisplay::refusalEndsPolling()
{
    QFETCH(bool, newerFirmware);
    m_sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
    // For the firmware case the login has to be right, or the question about the firmware would
    // not be reached. In the other case the wrong password itself ends the query.
    if (newerFirmware) {
        m_sim->setFirmware("TERAVIN-Master/1.12.0.7");
        m_login->queueLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        m_prompts->queueAnswer(MsgAnswer::No);
    } else {
        m_login->queueLogin(QStringLiteral("administrator"), QStringLiteral("falsch"));
        m_prompts->queueAnswer(MsgAnswer::Ok);
    }
    Wetterdisplay w(*m_data);
    w.show();
    child<QCheckBox>(w, QStringLiteral("Check1"))->click();
    QVERIFY(w.polling());
    w.Timer1_Timer();
    // One login and one message in either case: the refused query does not try again by itself.
    QCOMPARE(m_login->asked(), 1);
    QCOMPARE(m_prompts->shown().size(), 1);
    if (!newerFirmware)
        QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Benutzername oder Passwort ist falsch"));
    QVERIFY(!w.polling());
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command10"))->isEnabled());
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command3"))->isEnabled());
    QVERIFY(!text(w, 0)->isVisible());
}

void TestWetterdisplay::emptyReplyKeepsPolling()
{
    Wetterdisplay w(*m_data);
    w.show();
    query(w);
    // Kept from the good query, to compare after a tick that gets no reply.
    const QString reply = child<QPlainTextEdit>(w, QStringLiteral("Text1"))->toPlainText();
    m_sim->setFailure(SimMaster::Failure::NoReply);
    child<QCheckBox>(w, QStringLiteral("Check1"))->click();
    w.Timer1_Timer();
    // No answer is queued, since silence from the Master brings no message. Unlike a failed reply
    // it leaves polling on and the last raw reply in place.
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(w.polling());
    QVERIFY(child<QLabel>(w, QStringLiteral("TextVerbind"))->isVisible());
    QCOMPARE(child<QPlainTextEdit>(w, QStringLiteral("Text1"))->toPlainText(), reply);
    QVERIFY(child<QPushButton>(w, QStringLiteral("Command3"))->isEnabled());
}

void TestWetterdisplay::pictureExtendsTheWindow()
{
    Wetterdisplay w(*m_data);
    w.show();
    query(w);
    auto *picture = child<QLabel>(w, QStringLiteral("Image2"));
    auto *reply = child<QPlainTextEdit>(w, QStringLiteral("Text1"));
    QVERIFY(!reply->isVisible());
    QTest::mouseClick(picture, Qt::LeftButton);
    // The heights are written as a division by 15: 14070 gives 938 pixels for the extended window
    // and 7245 gives the 483 it opens with. The width stays at 657.
    QCOMPARE(w.height(), 14070 / 15);
    QVERIFY(reply->isVisible());
    QCOMPARE(w.width(), 9855 / 15);
    const QString folder = QDir::temp().filePath(QStringLiteral("qovnet-weather"));
    // Saving a picture does not create missing folders, so the folder has to exist first.
    QDir().mkpath(folder);
    QVERIFY(w.grab().save(folder + QStringLiteral("/wetterdisplay.png")));
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(w.height(), 7245 / 15);
    QVERIFY(!reply->isVisible());
}

// The window consists of widgets, so a full QApplication is needed here.
QTEST_MAIN(TestWetterdisplay)
#include "tst_wetterdisplay.moc"
