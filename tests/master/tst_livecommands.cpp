// The live commands of the action editor and the output windows: their
// setState bodies byte for byte, the order in which a reply is judged, and
// what the installer is told, against the simulated Master.

#include "core/outputlookups.h"
#include "core/projectdata.h"
#include "master/livecommands.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using namespace qov::master;
using platform::MsgAnswer;
using test::SimMaster;

// The data tables hold these enums as columns, and QFETCH reads them back by type, so Qt's meta
// type system has to know them. The macro specialises a global template, which is why it stands
// outside the namespaces and spells the types out in full.
Q_DECLARE_METATYPE(qov::master::LiveCommand)
Q_DECLARE_METATYPE(qov::master::LiveOutcome)
Q_DECLARE_METATYPE(qov::test::SimMaster::ModuleAnswer)

namespace {

// Wraps one module's lines in the envelope, written out here independently of liveCommandBody so
// that the comparison means something. The caller passes the opening module tag and its channel
// lines, each ended by CR LF; the closing module tag is added here and must not be passed in.
QByteArray setStateBody(const QByteArray &moduleLines)
{
    // The texts are compared byte for byte, so the odd blank before the bracket of the setState
    // tag and the CR LF at the end of the last line count as well.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n"
           "<s:Body>\r\n"
           "<u:setState xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\" >\r\n"
           "<u:moduleList>\r\n" +
           moduleLines +
           "</u:module>\r\n"
           "</u:moduleList>\r\n"
           "</u:setState>\r\n"
           "</s:Body>\r\n"
           "</s:Envelope>\r\n";
}

// Dimmers get this one text for both an undefined module and an item that was not found.
const QString kDimmerUnknown =
    "Dieser Dimmerausgang ist im Master nicht bekannt. Abhilfe: aktuelle Konfiguration zum Master senden.";
// Blind commands tell the two cases apart: this text for an undefined module, the next one for a
// known module whose output is not found.
const QString kModuleUnknown =
    "Diese Baugruppe ist im Master nicht bekannt. Abhilfe: aktuelle Konfiguration zum Master senden.";
const QString kOutputUnknown =
    "Dieser Ausgang ist im Master nicht bekannt. Abhilfe: aktuelle Konfiguration zum Master senden.";

}  // namespace

// The private base supplies the simulated Master, the project data and the scripted prompts and
// login that the slots reach as m_sim, m_data, m_prompts and m_login. QObject has to stay the
// first base for moc. Qt Test pairs a slot with the table of the same name plus "_data" and runs
// init and cleanup around each row, so no row inherits a reply or a queued answer from the one
// before.
class TestLiveCommands : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bodies_data();
    void bodies();
    void dimmerRequestOnTheWire();
    void judging_data();
    void judging();
    void againstTheMaster_data();
    void againstTheMaster();
    void refusedPortGivesNoAnswer();
    void requestWhileBusyIsRefused();
    void moduleAnswers_data();
    void moduleAnswers();
    void masterKeepsWhatItTook();
    void loginStillRefused();
};

void TestLiveCommands::init()
{
    // A failed start is reported here, and Qt Test then leaves out the test function instead of
    // letting it run against a Master that is not there.
    QVERIFY(startSimMasterTest());
}

void TestLiveCommands::cleanup()
{
    endSimMasterTest();
}

// The numbers handed to liveCommandBody are the module index, the first channel and the last
// channel. The bodies are already built while the table is filled; the test slot only compares
// them.
void TestLiveCommands::bodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("dimmer 7, channel 3, 55")
        << liveCommandBody(LiveCommand::Dimmer, 7, 3, 3, "55")
        << setStateBody("<u:module class=\"masterDimModule\" index=\"7\">\r\n"
                        "<u:channel index=\"3\" dimValue=\"55\" dimSpeed=\"0\" />\r\n");
    // The channel range includes both ends: 1 to 2 gives two channel lines with the same value,
    // while 3 to 3 in the row above gives a single line.
    QTest::newRow("dimmer channels 1 to 2")
        << liveCommandBody(LiveCommand::Dimmer, 31, 1, 2, "0")
        << setStateBody("<u:module class=\"masterDimModule\" index=\"31\">\r\n"
                        "<u:channel index=\"1\" dimValue=\"0\" dimSpeed=\"0\" />\r\n"
                        "<u:channel index=\"2\" dimValue=\"0\" dimSpeed=\"0\" />\r\n");
    // Command 14 becomes autoPosition. The tilt it does not use is still written, as -1, and this
    // form has two blanks before the closing slash where the autoTilt form below has one.
    QTest::newRow("REG blind 12, channel 3, position 440")
        << liveCommandBody(LiveCommand::RegBlind, 12, 3, 3, blindCommandAttributes(14, 440, -1))
        << setStateBody("<u:module class=\"masterBlindModule\" index=\"12\">\r\n"
                        "<u:channel index=\"3\" command=\"autoPosition\" relativePosition=\"440\" "
                        "relativeTilt=\"-1\"  />\r\n");
    // Command 15 is the mirror image: the position stays at -1 and 700 goes into relativeTilt.
    // Module index 0 is written like any other number.
    QTest::newRow("REG blind slats")
        << liveCommandBody(LiveCommand::RegBlind, 0, 1, 1, blindCommandAttributes(15, -1, 700))
        << setStateBody("<u:module class=\"masterBlindModule\" index=\"0\">\r\n"
                        "<u:channel index=\"1\" command=\"autoTilt\" relativePosition=\"-1\" "
                        "relativeTilt=\"700\" />\r\n");
    // A decentral blind is addressed through its input module. The channel therefore sits inside a
    // physicalOutputChannelList and carries a class attribute ahead of the same command attributes
    // that a REG blind gets.
    QTest::newRow("decentral blind 200, channel 1")
        << liveCommandBody(LiveCommand::DezBlind, 200, 1, 1, blindCommandAttributes(16, 300, 1000))
        << setStateBody("<u:module class=\"masterInModule\" index=\"200\">\r\n"
                        "<u:physicalOutputChannelList>\r\n"
                        "<u:channel index=\"1\" class=\"masterBlindModuleChannel\" command=\"autoPositionAndTilt\" "
                        "relativePosition=\"300\" relativeTilt=\"1000\" />\r\n"
                        "</u:physicalOutputChannelList>\r\n");
}

void TestLiveCommands::bodies()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    QCOMPARE(body, expected);
}

void TestLiveCommands::dimmerRequestOnTheWire()
{
    QCOMPARE(SendDimmerValue(*m_data, 7, 3, 3, "55"), LiveOutcome::Done);
    QVERIFY(m_prompts->shown().isEmpty());
    // One request and no box: with no login set at the Master, the command goes through at the
    // first attempt.
    QCOMPARE(m_sim->requestCount(), 1);
    const SimMaster::Request request = m_sim->requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/control"));
    QCOMPARE(request.header("SOAPACTION"), QByteArray("urn:teravin-lan:service:qovnetRemote:1#setState"));
    // Comparing with the builder shows that the road sends the body unchanged. The literal line
    // after it keeps the check from resting on the builder alone.
    QCOMPARE(request.body, liveCommandBody(LiveCommand::Dimmer, 7, 3, 3, "55"));
    QVERIFY(request.body.contains("<u:channel index=\"3\" dimValue=\"55\" dimSpeed=\"0\" />\r\n"));
    QCOMPARE(m_data->SoapActionName, QStringLiteral("setState"));
}

// The rows pin down the order of judgement by putting two signs into one reply: whichever outcome
// is expected names the check that must come first. The ok head ends with the empty line, so
// whatever is appended to it is the body.
void TestLiveCommands::judging_data()
{
    QTest::addColumn<LiveCommand>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<LiveOutcome>("outcome");
    const QByteArray ok = "HTTP/1.1 200 OK\r\nCONTENT-TYPE: text/xml\r\n\r\n";
    const LiveCommand dim = LiveCommand::Dimmer;
    const LiveCommand reg = LiveCommand::RegBlind;
    const LiveCommand dez = LiveCommand::DezBlind;
    QTest::newRow("empty") << dim << QByteArray() << LiveOutcome::NoAnswer;
    QTest::newRow("firmware refused") << reg << QByteArray("inkompatibel") << LiveOutcome::Incompatible;
    // The body also holds the undefined pattern, which would otherwise give ModuleUnknown. The
    // refused login has to win.
    QTest::newRow("401 before the pattern")
        << reg << QByteArray("HTTP/1.1 401 Unauthorized\r\n\r\n<u:module state=\"undefined\">")
        << LiveOutcome::LoginRefused;
    QTest::newRow("undefined before not connected")
        << reg << ok + "<a state=\"notConnected\"/><b state=\"undefined\"/>" << LiveOutcome::ModuleUnknown;
    // Blind commands look for the state attribute without regard to letter case and without caring
    // what follows the closing quote.
    QTest::newRow("blind: other letter case") << dez << ok + "<m STATE=\"UNDEFINED\"/>" << LiveOutcome::ModuleUnknown;
    // For a dimmer the pattern includes the bracket right after the closing quote. Here a slash
    // stands between them, so nothing matches and the 200 status decides: Done. The next row has
    // the bracket and gives ModuleUnknown.
    QTest::newRow("dimmer: undefined needs >") << dim << ok + "<m state=\"undefined\"/>" << LiveOutcome::Done;
    QTest::newRow("dimmer: undefined>") << dim << ok + "<m state=\"Undefined\">" << LiveOutcome::ModuleUnknown;
    QTest::newRow("blind: not connected") << reg << ok + "<m state=\"notConnected\" />" << LiveOutcome::NotConnected;
    // The same bracket rule holds for notConnected. The blind row above has a blank and a slash
    // after the quote and is recognised all the same.
    QTest::newRow("dimmer: not connected without >") << dim << ok + "<m state=\"notConnected\"/>"
                                                      << LiveOutcome::Done;
    QTest::newRow("item not found, blind") << reg << ok + "ITEM NOT FOUND" << LiveOutcome::ItemUnknown;
    QTest::newRow("item not found, dimmer") << dim << ok + "Item not found" << LiveOutcome::ItemUnknown;
    QTest::newRow("500") << dim << QByteArray("HTTP/1.1 500 Internal Server Error\r\n\r\n")
                         << LiveOutcome::NotExecuted;
    // A 200 status alone is not enough for Done; a fault in the body turns it into NotExecuted.
    QTest::newRow("200 with a fault")
        << reg << ok + "<s:Fault><faultstring>UPnPError</faultstring></s:Fault>" << LiveOutcome::NotExecuted;
    // Something did arrive, so this is not NoAnswer, but without a status line it cannot count as
    // carried out either.
    QTest::newRow("no status line") << reg << QByteArray("<u:setStateResponse/>") << LiveOutcome::NotExecuted;
    QTest::newRow("200") << dez << ok + "<u:setStateResponse/>" << LiveOutcome::Done;
}

void TestLiveCommands::judging()
{
    QFETCH(LiveCommand, command);
    QFETCH(QByteArray, reply);
    QFETCH(LiveOutcome, outcome);
    QCOMPARE(judgeLiveReply(command, reply), outcome);
}

// The whole road: what the installer sees for a reply of the Master.
void TestLiveCommands::againstTheMaster_data()
{
    // A raw text replaces the Master's whole reply, a status other than 0 makes it answer with
    // that error, and an empty message means that no box may appear.
    QTest::addColumn<LiveCommand>("command");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("errorStatus");
    QTest::addColumn<QString>("message");
    const QByteArray ok = "HTTP/1.1 200 OK\r\n\r\n";
    QTest::newRow("dimmer undefined") << LiveCommand::Dimmer << ok + "<u:module state=\"undefined\">" << 0
                                      << kDimmerUnknown;
    QTest::newRow("dimmer item not found") << LiveCommand::Dimmer << ok + "Item not found" << 0 << kDimmerUnknown;
    QTest::newRow("blind item not found") << LiveCommand::RegBlind << ok + "Item not found" << 0 << kOutputUnknown;
    QTest::newRow("decentral undefined") << LiveCommand::DezBlind << ok + "state=\"undefined\"" << 0
                                         << kModuleUnknown;
    QTest::newRow("blind not connected")
        << LiveCommand::RegBlind << ok + "state=\"notConnected\"" << 0
        << "Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar.";
    // The bracket after the quote is needed for a dimmer to notice the state. Its text also
    // differs from the blind's by the remark in parentheses.
    QTest::newRow("dimmer not connected")
        << LiveCommand::Dimmer << ok + "state=\"notConnected\">" << 0
        << "Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar (evtl. virtuell verwendet).";
    // The box quotes the status line of the reply below its own sentence; "Kaputt" is the reason
    // phrase that the test gives the Master.
    QTest::newRow("status 500") << LiveCommand::Dimmer << QByteArray() << 500
                                << "Der Master hat den Befehl nicht ausgeführt.\r\n\r\nHTTP/1.1 500 Kaputt";
    // With a fault, the text of faultstring follows the status line on a line of its own. The
    // faultcode is not shown.
    QTest::newRow("fault") << LiveCommand::RegBlind
                           << ok + "<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring>"
                                   "</s:Fault>"
                           << 0 << "Der Master hat den Befehl nicht ausgeführt.\r\n\r\nHTTP/1.1 200 OK\r\nUPnPError";
    // No raw reply and no status leave the simulated Master to its own answer, which has to count
    // as success.
    QTest::newRow("done") << LiveCommand::RegBlind << QByteArray() << 0 << QString();
}

void TestLiveCommands::againstTheMaster()
{
    QFETCH(LiveCommand, command);
    QFETCH(QByteArray, raw);
    QFETCH(int, errorStatus);
    QFETCH(QString, message);
    if (!raw.isEmpty())
        m_sim->setRawReply(raw);
    if (errorStatus) {
        m_sim->setErrorStatus(errorStatus, "Kaputt");
        m_sim->setFailure(SimMaster::Failure::ErrorStatus);
    }
    // A box takes its answer from the queue, so one is queued only for rows that expect a message.
    if (!message.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);
    // Command 11 with both values at -1 is the halt command, the simplest one that both kinds of
    // blind accept.
    const QByteArray attributes = blindCommandAttributes(11, -1, -1);
    switch (command) {
    case LiveCommand::Dimmer: SendDimmerValue(*m_data, 2, 0, 0, "30"); break;
    case LiveCommand::RegBlind: SendRegBlindPosition(*m_data, 2, 0, 0, attributes); break;
    case LiveCommand::DezBlind: SendDezBlindPosition(*m_data, 2, 0, 0, attributes); break;
    }
    // Whatever the reply says, the command is sent once and not repeated.
    QCOMPARE(m_sim->requestCount(), 1);
    if (message.isEmpty()) {
        QVERIFY(m_prompts->shown().isEmpty());
        return;
    }
    QCOMPARE(m_prompts->shown().size(), 1);
    const platform::MessageRequest &box = m_prompts->shown().first();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QStringLiteral("Information"));
    QCOMPARE(int(box.icon), int(platform::MsgIcon::Information));
}

void TestLiveCommands::refusedPortGivesNoAnswer()
{
    m_sim->setFailure(SimMaster::Failure::Refuse);
    // Two boxes follow each other: first the road reports the failed connection, then the live
    // command reports that it has no answer. The text checked below is therefore the last one
    // shown, not the first.
    m_prompts->queueAnswer(MsgAnswer::Ok);  // the road's connection error
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(SendDimmerValue(*m_data, 1, 0, 0, "0"), LiveOutcome::NoAnswer);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine Antwort erhalten"));
    // The command leaves this marker in place of the empty response, while the abort flag still
    // tells that the connection had failed.
    QCOMPARE(m_data->HttpResponse, QByteArray("noanswer"));
    QCOMPARE(m_data->TcpAbortFlag, 1);
}

// While one command waits for the Master, the road lets events run; a
// second command started then is refused: nothing sent, nothing shown, and
// the first one ends as it would alone.
void TestLiveCommands::requestWhileBusyIsRefused()
{
    // A silent Master is noticed only when the wait for data runs out, so the test sets the length
    // of that wait.
    test::FastMasterLink silence(test::SilenceWaitMs);
    m_sim->setFailure(SimMaster::Failure::Silent);
    // The starting values are ones the checks below reject. If the timer never fired, Done would
    // not equal Busy and -1 would not equal 0.
    LiveOutcome inner = LiveOutcome::Done;
    qsizetype boxesBefore = -1;
    qsizetype boxesAfter = -1;
    // A timer of 0 ms fires the next time events are processed, which happens inside
    // SendDimmerValue while it waits. The lambda may capture by reference because the locals
    // outlive that call.
    QTimer::singleShot(0, [&] {
        boxesBefore = m_prompts->shown().size();
        inner = SendRegBlindPosition(*m_data, 3, 0, 0, "position=\"500\"");
        boxesAfter = m_prompts->shown().size();
    });
    m_prompts->queueAnswer(MsgAnswer::Ok);  // the road's time-out
    m_prompts->queueAnswer(MsgAnswer::Ok);  // no answer
    QCOMPARE(SendDimmerValue(*m_data, 1, 0, 0, "50"), LiveOutcome::NoAnswer);
    QCOMPARE(inner, LiveOutcome::Busy);
    // No box was up when the second command started and none was added by it. Both boxes belong to
    // the first command and come after its wait has ended.
    QCOMPARE(boxesBefore, 0);
    QCOMPARE(boxesAfter, boxesBefore);
    QCOMPARE(m_sim->requestCount(), 1);
    // The attribute text of the second command serves as a mark: if its body had gone out, it
    // would be found in the request.
    QVERIFY(!m_sim->requests().first().body.contains("position=\"500\""));
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Keine Antwort erhalten"));
}

// The simulated Master's answers per module, through the whole road.
void TestLiveCommands::moduleAnswers_data()
{
    // Here the simulated Master builds the answer itself for one module, so class and index in the
    // request have to match what the test has set.
    QTest::addColumn<LiveCommand>("command");
    QTest::addColumn<SimMaster::ModuleAnswer>("answer");
    QTest::addColumn<QString>("message");
    using A = SimMaster::ModuleAnswer;
    QTest::newRow("dimmer known") << LiveCommand::Dimmer << A::Known << QString();
    QTest::newRow("dimmer undefined") << LiveCommand::Dimmer << A::Undefined << kDimmerUnknown;
    // An undefined state without the bracket goes unnoticed for a dimmer, so the command counts as
    // done and nothing is shown. Two rows further on the same answer to a blind gives the module
    // message.
    QTest::newRow("dimmer undefined without >") << LiveCommand::Dimmer << A::UndefinedWithoutBracket << QString();
    QTest::newRow("dimmer item not found") << LiveCommand::Dimmer << A::ItemNotFound << kDimmerUnknown;
    QTest::newRow("blind other case") << LiveCommand::RegBlind << A::UndefinedOtherCase << kModuleUnknown;
    QTest::newRow("blind without >") << LiveCommand::RegBlind << A::UndefinedWithoutBracket << kModuleUnknown;
    QTest::newRow("blind not connected")
        << LiveCommand::RegBlind << A::NotConnected
        << "Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar.";
    QTest::newRow("decentral item not found") << LiveCommand::DezBlind << A::ItemNotFound << kOutputUnknown;
}

void TestLiveCommands::moduleAnswers()
{
    QFETCH(LiveCommand, command);
    QFETCH(SimMaster::ModuleAnswer, answer);
    QFETCH(QString, message);
    // The class has to be the one that the command writes into its body. With another one the
    // answer set for module 5 would not apply to the request.
    const QString moduleClass = command == LiveCommand::Dimmer     ? QStringLiteral("masterDimModule")
                                : command == LiveCommand::RegBlind ? QStringLiteral("masterBlindModule")
                                                                   : QStringLiteral("masterInModule");
    m_sim->setModuleAnswer(moduleClass, 5, answer);
    if (!message.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);
    const QByteArray attributes = blindCommandAttributes(14, 500, -1);
    if (command == LiveCommand::Dimmer)
        SendDimmerValue(*m_data, 5, 1, 1, "40");
    else if (command == LiveCommand::RegBlind)
        SendRegBlindPosition(*m_data, 5, 1, 1, attributes);
    else
        SendDezBlindPosition(*m_data, 5, 1, 1, attributes);
    // An empty string stands for "no box", so one comparison covers quiet and reporting rows
    // alike, and last() is not called on an empty list.
    QCOMPARE(m_prompts->shown().isEmpty() ? QString() : m_prompts->shown().last().text, message);
}

// Reads back what the simulated Master took from the two blind commands. Command 16 is kept as
// autoPositionAndTilt with both values, command 11 as halt.
void TestLiveCommands::masterKeepsWhatItTook()
{
    QCOMPARE(SendRegBlindPosition(*m_data, 12, 3, 3, blindCommandAttributes(16, 440, 700)), LiveOutcome::Done);
    QCOMPARE(SendDezBlindPosition(*m_data, 200, 1, 1, blindCommandAttributes(11, -1, -1)), LiveOutcome::Done);
    const auto reg = m_sim->channelState("masterBlindModule", 12, 3);
    QCOMPARE(reg.value("command"), QByteArray("autoPositionAndTilt"));
    QCOMPARE(reg.value("relativePosition"), QByteArray("440"));
    QCOMPARE(reg.value("relativeTilt"), QByteArray("700"));
    const auto dez = m_sim->channelState("masterInModule", 200, 1);
    // Decentral channels are kept under the input module's class, with the channel's own class as
    // an attribute.
    QCOMPARE(dez.value("class"), QByteArray("masterBlindModuleChannel"));
    QCOMPARE(dez.value("command"), QByteArray("halt"));
    // The range 3 to 3 must leave the neighbouring channel untouched.
    QVERIFY(m_sim->channelState("masterBlindModule", 12, 2).isEmpty());
}

void TestLiveCommands::loginStillRefused()
{
    m_sim->setLogin("admin", "geheim");
    // The Master goes on refusing even the right login. One login is queued for the one time the
    // road asks, and one answer for the box about the refusal.
    m_sim->setFailure(SimMaster::Failure::Always401);
    m_login->queueLogin("admin", "geheim");
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(SendRegBlindPosition(*m_data, 1, 0, 0, blindCommandAttributes(11, -1, -1)), LiveOutcome::LoginRefused);
    QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Benutzername oder Passwort ist falsch"));
    // After the refused repeat the road gives up instead of asking for the login a second time.
    QCOMPARE(m_login->asked(), 1);
}

// Runs with a QCoreApplication, which has the event loop that sockets and timers need but no
// windows. The moc file is included below because the class with Q_OBJECT is defined in this
// source file.
QTEST_GUILESS_MAIN(TestLiveCommands)
#include "tst_livecommands.moc"
