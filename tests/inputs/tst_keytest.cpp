// The live key test against the simulated Master: the request for a key,
// the verdicts on the replies, and which key is held or released.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/keypanel/keytest.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using qov::test::SimMaster;

namespace {
// Tests the live key test by sending real requests to a simulated Master and reading back both the
// request and the simulator's channel state. An input id splits into module and channel by four:
// id 45 is module 11, channel 1. KeyTestState remembers the last key addressed, which is where a
// later release sends its clear. The reply rules are also tested alone on canned replies, and then
// again through the message boxes that a press brings up.
const QString kIn = QStringLiteral("masterInModule");
}

// The fixture base supplies the simulator, the project data and the scripted prompts and login
// that the tests reach as m_sim, m_data, m_prompts and m_login.
class TestKeyTest : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void bodyOfOneKey();
    void requestForKey_data();
    void requestForKey();
    void replyRules_data();
    void replyRules();
    void verdictsFromMaster_data();
    void verdictsFromMaster();
    void releaseGoesToLastKey();
    void failedPressHoldsNothing();
    void releaseBeforeAnyPressSendsNothing();
    void logHoldsBodyAndReply();
};

void TestKeyTest::init()
{
    QVERIFY(startSimMasterTest());
    // A reset project, still pointed at the simulator: the reset forgets
    // the Master's address.
    ResetProjectData(*m_data);
    test::pointAtSimMaster(*m_data, *m_sim);
}

void TestKeyTest::cleanup()
{
    endSimMasterTest();
}

void TestKeyTest::bodyOfOneKey()
{
    // The body is compared byte for byte, so the CRLF line ends, the attribute order and the space
    // before the closing bracket of setState all count.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n"
        "<s:Body>\r\n"
        "<u:setState xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\" >\r\n"
        "<u:moduleList>\r\n"
        "<u:module class=\"masterInModule\" index=\"11\">\r\n"
        "<u:channel index=\"1\" perform=\"set\" />\r\n"
        "</u:module>\r\n"
        "</u:moduleList>\r\n"
        "</u:setState>\r\n"
        "</s:Body>\r\n"
        "</s:Envelope>\r\n";
    QCOMPARE(keyTestBody(11, KeyPerform::Set, 1), expected);
}

void TestKeyTest::requestForKey_data()
{
    QTest::addColumn<int>("inputId");
    QTest::addColumn<bool>("press");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("perform");
    // Key 5 at address 10 is id 10 * 4 + 5 = 45; 45 / 4 gives module 11 and the remainder 1 is the
    // channel.
    QTest::newRow("press key 5 at 10") << 45 << true << 11 << 1 << QByteArray("set");
    // Keys above 3 run on into the following modules: 20 * 4 + 23 = 103, which is module 25,
    // channel 3.
    QTest::newRow("pulse key 23 at 20") << 103 << false << 25 << 3 << QByteArray("autoImpulse");
    QTest::newRow("pulse key 0 at 0") << 0 << false << 0 << 0 << QByteArray("autoImpulse");
}

void TestKeyTest::requestForKey()
{
    QFETCH(int, inputId);
    QFETCH(bool, press);
    QFETCH(int, module);
    QFETCH(int, channel);
    QFETCH(QByteArray, perform);
    KeyTestState state;
    const KeyTestVerdict verdict = press ? state.press(*m_data, inputId, {}) : state.pulse(*m_data, inputId, {});
    QCOMPARE(verdict, KeyTestVerdict::Done);
    // One key action is one request; a repeated one would press or pulse the input twice.
    QCOMPARE(m_sim->requestCount(), 1);
    const SimMaster::Request request = m_sim->requests().constFirst();
    QCOMPARE(request.path, QByteArray("/control"));
    QCOMPARE(request.header("SOAPACTION"), QByteArray("urn:teravin-lan:service:qovnetRemote:1#setState"));
    // Comparing with keyTestBody is enough here because bodyOfOneKey pins its exact bytes.
    QCOMPARE(request.body, keyTestBody(module, press ? KeyPerform::Set : KeyPerform::AutoImpulse, channel));
    QCOMPARE(m_sim->channelState(kIn, module, channel).value("perform"), perform);
    // A press leaves the channel on until it is released, while a pulse leaves it off and is
    // counted once.
    QCOMPARE(m_sim->switchChannelOn(kIn, module, channel), press);
    QCOMPARE(m_sim->pulseCount(kIn, module, channel), press ? 0 : 1);
    QCOMPARE(state.pressed(), press);
    // The target is kept after a pulse too, although nothing is held then, so that a release still
    // knows where to go.
    QCOMPARE(state.moduleIndex(), module);
    QCOMPARE(state.channel(), channel);
}

void TestKeyTest::replyRules_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<KeyTestVerdict>("verdict");
    QTest::addColumn<QString>("text");
    const QString hint = QStringLiteral("Dieser Eingang ist im Master nicht bekannt. Abhilfe: Tastentext/Funktion "
                                        "definieren und Konfiguration zum Master senden.");
    QTest::newRow("empty") << QByteArray() << KeyTestVerdict::NoAnswer << "Keine Antwort erhalten";
    QTest::newRow("declined firmware") << QByteArray("inkompatibel") << KeyTestVerdict::Incompatible
                                       << "Inkompatibler Befehl";
    // The login refusal outranks the body: the reply also says "Module not found", but the verdict
    // follows the 401.
    QTest::newRow("401 after the login") << QByteArray("HTTP/1.1 401 Unauthorized\r\n\r\nModule not found")
                                         << KeyTestVerdict::LoginRefused << "Benutzername oder Passwort ist falsch";
    // The odd capitals check that the phrase is found whatever its case, and a status of 200 does
    // not hide it.
    QTest::newRow("module NOT found in a 200") << QByteArray("HTTP/1.1 200 OK\r\n\r\nmodule NOT found")
                                               << KeyTestVerdict::ModuleNotFound << hint;
    // The phrase is looked for before the status is judged, otherwise this reply would be reported
    // as merely not executed.
    QTest::newRow("module not found in a 500") << QByteArray("HTTP/1.1 500 Error\r\n\r\n<s:Fault>Module not found")
                                               << KeyTestVerdict::ModuleNotFound << hint;
    QTest::newRow("status 500") << QByteArray("HTTP/1.1 500 Internal Server Error\r\n\r\n")
                                << KeyTestVerdict::NotExecuted
                                << "Der Master hat den Befehl nicht ausgeführt.\r\n\r\nHTTP/1.1 500 Internal Server Error";
    // A fault in the body counts as a failure even under status 200, and the text then quotes a
    // status line that looks fine.
    QTest::newRow("fault in a 200") << QByteArray("HTTP/1.1 200 OK\r\n\r\n<s:Fault>x</s:Fault>")
                                    << KeyTestVerdict::NotExecuted
                                    << "Der Master hat den Befehl nicht ausgeführt.\r\n\r\nHTTP/1.1 200 OK";
    // Without a status line there is nothing to quote, so the text stops after the blank line and
    // does not show the body.
    QTest::newRow("no status line") << QByteArray("<u:setStateResponse/>") << KeyTestVerdict::NotExecuted
                                    << "Der Master hat den Befehl nicht ausgeführt.\r\n\r\n";
    QTest::newRow("status 200") << QByteArray("HTTP/1.1 200 OK\r\n\r\n<u:setStateResponse/>")
                                << KeyTestVerdict::Done << "";
}

void TestKeyTest::replyRules()
{
    QFETCH(QByteArray, reply);
    QFETCH(KeyTestVerdict, verdict);
    QFETCH(QString, text);
    QCOMPARE(judgeKeyTestReply(reply), verdict);
    QCOMPARE(keyTestVerdictText(verdict, reply), text);
}

void TestKeyTest::verdictsFromMaster_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("boxes");  // the start of each box text
    QTest::addColumn<bool>("held");
    QTest::newRow("taken") << "" << QStringList{} << true;
    QTest::newRow("unknown input") << "unknown" << QStringList{"Dieser Eingang ist im Master nicht bekannt."} << false;
    QTest::newRow("status 500") << "500" << QStringList{"Der Master hat den Befehl nicht ausgeführt."} << false;
    QTest::newRow("401 after the login") << "401" << QStringList{"Benutzername oder Passwort ist falsch"} << false;
    // A refused connection brings up two boxes, first the TCP error and then the verdict of the
    // key test.
    QTest::newRow("refused port") << "refuse" << QStringList{"TCP-Fehler", "Keine Antwort erhalten"} << false;
}

void TestKeyTest::verdictsFromMaster()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, boxes);
    QFETCH(bool, held);
    if (setup == "unknown") {
        m_sim->setModuleAnswer(kIn, 11, SimMaster::ModuleAnswer::ModuleNotFound);
    } else if (setup == "500") {
        m_sim->setErrorStatus(500, "Internal Server Error");
        m_sim->setFailure(SimMaster::Failure::ErrorStatus);
    } else if (setup == "401") {
        // The queued login matches the simulator's, so the refusal comes from Always401 and not
        // from a wrong password.
        m_sim->setLogin("admin", "geheim");
        m_sim->setFailure(SimMaster::Failure::Always401);
        m_login->queueLogin("admin", "geheim");
    } else if (setup == "refuse") {
        m_sim->setFailure(SimMaster::Failure::Refuse);
    }
    // The answers are queued before the press, because the boxes come up while press() is still
    // running.
    for (int i = 0; i < boxes.size(); ++i)
        m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    KeyTestState state;
    state.press(*m_data, 45, {});
    // The count is checked first: a mismatch leaves the test here, before the loop can index past
    // the boxes shown.
    QCOMPARE(m_prompts->shown().size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i) {
        QVERIFY2(m_prompts->shown()[i].text.startsWith(boxes[i]), qPrintable(m_prompts->shown()[i].text));
        QCOMPARE(m_prompts->shown()[i].title, boxes[i].startsWith("TCP") ? QStringLiteral("Fehler")
                                                                       : QStringLiteral("Information"));
    }
    QCOMPARE(state.pressed(), held);
    if (setup == "refuse")
        QCOMPARE(m_data->HttpResponse, QByteArray("noanswer"));
}

void TestKeyTest::releaseGoesToLastKey()
{
    KeyTestState state;
    QCOMPARE(state.press(*m_data, 45, {}), KeyTestVerdict::Done);  // key A: module 11, channel 1
    QVERIFY(m_sim->switchChannelOn(kIn, 11, 1));
    // release() takes no input id; the module and channel come from the state that the press left.
    QCOMPARE(state.release(*m_data, {}), KeyTestVerdict::Done);
    QVERIFY(!m_sim->switchChannelOn(kIn, 11, 1));
    QVERIFY(!state.pressed());
    // After a pulse on key C the clear goes to C.
    QCOMPARE(state.pulse(*m_data, 82, {}), KeyTestVerdict::Done);
    QCOMPARE(state.release(*m_data, {}), KeyTestVerdict::Done);
    QCOMPARE(m_sim->channelState(kIn, 20, 2).value("perform"), QByteArray("clear"));
}

void TestKeyTest::failedPressHoldsNothing()
{
    m_sim->setModuleAnswer(kIn, 11, SimMaster::ModuleAnswer::ModuleNotFound);
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    KeyTestState state;
    QCOMPARE(state.press(*m_data, 45, {}), KeyTestVerdict::ModuleNotFound);
    // Target and held key are separate: a refused press still records which key it was meant for,
    // but must not count as held.
    QVERIFY(!state.pressed());
    QVERIFY(state.hasTarget());
}

void TestKeyTest::releaseBeforeAnyPressSendsNothing()
{
    KeyTestState state;
    // A fresh state has no target, so the call returns Busy without contacting the Master.
    QCOMPARE(state.release(*m_data, {}), KeyTestVerdict::Busy);
    QCOMPARE(m_sim->requestCount(), 0);
}

void TestKeyTest::logHoldsBodyAndReply()
{
    QStringList log;
    KeyTestState state;
    state.pulse(*m_data, 45, [&](const QString &t) { log << t; });
    QCOMPARE(log.size(), 2);
    // The log gets the body as sent, before the reply, and each entry is set off by blank lines.
    QCOMPARE(log[0], QString::fromLatin1(keyTestBody(11, KeyPerform::AutoImpulse, 1)) + "\r\n\r\n");
    QVERIFY(log[1].startsWith("HTTP/1.1 200"));
    QVERIFY(log[1].endsWith("</s:Envelope>\r\n\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestKeyTest)
#include "tst_keytest.moc"
