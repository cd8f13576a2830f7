// The ready-made SOAP requests: their bodies byte for byte, and how each
// judges the Master's answer.

#include "core/projectdata.h"
#include "master/masterclient.h"
#include "master/servicerequests.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::master;
using platform::MsgAnswer;
using test::SimMaster;

namespace {

// Checks the ready-made SOAP requests against a simulated Master: the bytes of their bodies, what
// the calls return, and what they leave in the project data. This function wraps an action and its
// inner lines in the envelope the body tests expect; the inner text must bring its own CR and LF.
// The other tests set up the simulator, queue the answers and logins that prompts will need, make
// the call, and then look at the result, the recorded requests and the prompts shown. Queuing has
// to come before the call, because the call itself uses up the answers.
QByteArray frame(const QByteArray &action, const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n"
           "<s:Body>\r\n"
           "<u:" + action + " xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\" >\r\n" + inner +
           "</u:" + action + ">\r\n"
           "</s:Body>\r\n"
           "</s:Envelope>\r\n";
}

}  // namespace

// The fixture is rebuilt by init() and taken down by cleanup() around each test function and data
// row, so a login, failure mode or firmware set in one test does not reach the next.
class TstServiceRequests : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::ScriptedLogin> login;
    std::unique_ptr<test::FastMasterLink> fast;

private slots:
    void init()
    {
        sim = std::make_unique<SimMaster>();
        // A failed check in init() makes Qt Test skip the test function, so no test runs against a
        // simulator that did not start.
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        test::pointAtSimMaster(*data, *sim);
        prompts = std::make_unique<test::ScriptedPrompts>();
        login = std::make_unique<test::ScriptedLogin>();
        fast = std::make_unique<test::FastMasterLink>();
    }

    void cleanup()
    {
        // An answer still queued means that a message the test counted on did not come up, so this
        // catches missing prompts without a check in the tests themselves.
        QCOMPARE(prompts->pendingAnswers(), 0);
        // The explicit resets matter because init() assigns new objects: make_unique would build
        // the next one before the old one is destroyed, and the two would overlap.
        sim.reset();
        login.reset();
        prompts.reset();
        data.reset();
        fast.reset();
    }

    void bodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("room temperature 3")
            << roomTemperatureBody(3)
            << frame("getState", "<u:moduleList>\r\n<u:module class=\"masterInModule\" index=\"3\">\r\n"
                                 "<u:roomTemperature />\r\n</u:module>\r\n</u:moduleList>\r\n");
        QTest::newRow("weather station")
            << weatherStationStateBody()
            << frame("getState", "<u:moduleList>\r\n<u:module class=\"masterWeatherModule\" index=\"0\">\r\n"
                                 "</u:module>\r\n</u:moduleList>\r\n");
        QTest::newRow("restart") << forceResetBody() << frame("forceReset", "<u:reset>device</u:reset>\r\n");
        // The position in the list is the module index, and only a flag of exactly 1 selects it:
        // {1, 0, 2, 0, 0, 1, 0, 0} gives modules 0 and 5, while the 2 at position 2 gives nothing.
        QTest::newRow("log of receivers 0 and 5, a flag of 2 does not count")
            << receiverLogBody({1, 0, 2, 0, 0, 1, 0, 0})
            << frame("getState", "<u:moduleList>\r\n"
                                 "<u:module class=\"masterZephyrModule\" index=\"0\">\r\n<u:log />\r\n</u:module>\r\n"
                                 "<u:module class=\"masterZephyrModule\" index=\"5\">\r\n<u:log />\r\n</u:module>\r\n"
                                 "</u:moduleList>\r\n");
        // With no receiver selected the request is still a complete envelope around an empty
        // module list.
        QTest::newRow("log without receivers")
            << receiverLogBody({0, 0, 0, 0, 0, 0, 0, 0})
            << frame("getState", "<u:moduleList>\r\n</u:moduleList>\r\n");
        // The perform element is expected without the "u:" prefix that the elements around it
        // carry.
        QTest::newRow("task")
            << receiverTaskBody(QStringLiteral("finishEventLog"), {0, 0, 0, 1, 0, 0, 0, 0})
            << frame("setState", "<u:moduleList>\r\n<u:module class=\"masterZephyrModule\" index=\"3\">\r\n"
                                 "<perform task=\"finishEventLog\" />\r\n</u:module>\r\n</u:moduleList>\r\n");
    }
    void bodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        QCOMPARE(body, expected);
    }

    void roomTemperature()
    {
        // Module 3 gets a value and module 4 does not, so the two calls below show a reading and
        // the "999" that stands for no reading.
        sim->setRoomTemperature(3, "21.5");
        QCOMPARE(GetRoomTemperature(*data, 3), QStringLiteral("21.5"));
        QCOMPARE(data->SoapActionName, QStringLiteral("getState"));
        QCOMPARE(sim->requests().first().body, roomTemperatureBody(3));
        QCOMPARE(sim->requests().first().soapAction(), QByteArray("getState"));
        // A module the Master reports without the element.
        QCOMPARE(GetRoomTemperature(*data, 4), QStringLiteral("999"));
    }

    void roomTemperatureWithoutAnAnswer_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // The bytes are wrapped in QByteArray because Qt Test stores a bare literal as QString,
        // which would not match the column's type.
        QTest::newRow("element without a quoted value")
            << QByteArray("HTTP/1.1 200 OK\r\n\r\n<u:roomTemperature value=21 />\r\n");
        QTest::newRow("empty element") << QByteArray("HTTP/1.1 200 OK\r\n\r\n<u:roomTemperature/>\r\n");
        // The Master failed the request: what the page names is no reading.
        QTest::newRow("error status with a value")
            << QByteArray("HTTP/1.1 500 Internal Server Error\r\n\r\n<u:roomTemperature value=\"21.5\" />\r\n");
        // The status is 200 and the value is well formed, so only the Fault element tells that
        // this is no reading.
        QTest::newRow("SOAP Fault with a value")
            << QByteArray("HTTP/1.1 200 OK\r\n\r\n<s:Body>\r\n<s:Fault>\r\n<u:roomTemperature value=\"21.5\" />\r\n"
                          "</s:Fault>\r\n</s:Body>\r\n");
    }
    void roomTemperatureWithoutAnAnswer()
    {
        QFETCH(QByteArray, reply);
        sim->setRawReply(reply);
        QCOMPARE(GetRoomTemperature(*data, 0), QStringLiteral("999"));
    }

    void roomTemperatureAfterRefusals()
    {
        // Refused firmware: no message of its own.
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        sim->setFirmware("TERAVIN-Master/1.9.0.0");
        login->queueLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        prompts->queueAnswer(MsgAnswer::No);
        QCOMPARE(GetRoomTemperature(*data, 1), QStringLiteral("999"));
        // The refused firmware leaves this word in place of a reply, while the caller only sees
        // "999"; the reason has to be read from HttpResponse.
        QCOMPARE(data->HttpResponse, QByteArray("inkompatibel"));
        QCOMPARE(prompts->shown().size(), 1);

        // A login the Master keeps refusing.
        prompts->clear();
        // Puts the version state back to 0 before the firmware changes, so the second half does
        // not start from what the first half left in the project data.
        data->MasterVersionState = 0;
        sim->setFirmware("TERAVIN-Master/1.10.0.0");
        // From here the simulator answers 401 whatever the login, so the call ends in the message
        // about a wrong name or password.
        sim->setFailure(SimMaster::Failure::Always401);
        login->queueLogin(QStringLiteral("admin"), QStringLiteral("falsch"));
        prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(GetRoomTemperature(*data, 1), QStringLiteral("999"));
        QCOMPARE(prompts->shown().last().text, QStringLiteral("Benutzername oder Passwort ist falsch"));
        QCOMPARE(prompts->shown().last().title, QStringLiteral("Information"));
    }

    void silentMasterLeavesNoAnswer()
    {
        // This local object is destroyed when the test function ends, before cleanup() resets the
        // fixture's own link object, so the two are undone in reverse order.
        const test::FastMasterLink silence(test::SilenceWaitMs);
        sim->setFailure(SimMaster::Failure::Silent);
        prompts->queueAnswer(MsgAnswer::Ok);  // the TCP layer's own message
        // True does not mean that the Master restarted: it comes back here although nothing
        // answered. The outcome shows in HttpResponse and TcpAbortFlag.
        QVERIFY(ForceResetMaster(*data));
        QCOMPARE(data->HttpResponse, QByteArray("noanswer"));
        QCOMPARE(data->TcpAbortFlag, std::int16_t(1));

        // The second call meets the same silence and brings up its own message, so it needs an
        // answer of its own.
        prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(GetRoomTemperature(*data, 2), QStringLiteral("999"));
        QVERIFY(data->HttpResponse.isEmpty());  // the room temperature keeps the empty reply
    }

    // A reply cut short is no answer to read, and its "401" asked for no
    // login: only the TCP layer's message.
    void cutShortReplyIsNotRead_data()
    {
        QTest::addColumn<bool>("withLogin");
        QTest::newRow("stall during a 200") << false;
        QTest::newRow("stall during a 401") << true;
    }
    void cutShortReplyIsNotRead()
    {
        QFETCH(bool, withLogin);
        const test::FastMasterLink silence(test::SilenceWaitMs);
        // With a login set, the simulator's first reply is a 401, and that is the reply that
        // stalls.
        if (withLogin)
            sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        // The module has a value, so the "999" below can only come from the reply being cut short,
        // not from a missing reading.
        sim->setRoomTemperature(4, "21.5");
        sim->setFailure(SimMaster::Failure::StallMidReply);
        prompts->queueAnswer(MsgAnswer::Ok);  // the TCP layer's own message
        QCOMPARE(GetRoomTemperature(*data, 4), QStringLiteral("999"));
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().text, test::NoDataText);
        // Shows that the 401 in the broken reply was not acted on, since that would have asked for
        // a login.
        QCOMPARE(login->asked(), 0);
        QCOMPARE(data->TcpAbortFlag, std::int16_t(1));
    }

    void restartReachesTheMaster()
    {
        QVERIFY(ForceResetMaster(*data));
        // The count kept by the simulator proves that the request arrived, which the return value
        // alone does not.
        QCOMPARE(sim->resetCount(), 1);
        QCOMPARE(data->SoapActionName, QStringLiteral("forceReset"));
        QVERIFY(data->HttpResponse.startsWith("HTTP/1.1 200 OK"));
    }

    void weatherStationStateStaysInTheReply()
    {
        sim->setWeatherValue("temperatureAir", "-3.5");
        // The call returns only success; the values have to be read from HttpResponse before
        // another request replaces it.
        QVERIFY(GetWeatherStationState(*data));
        QVERIFY(data->HttpResponse.contains("<u:temperatureAir value=\"-3.5\" />\r\n"));
    }

    void receiverLogAndTasks()
    {
        const QByteArray entry("2024-03-02 10:11:12 RX: 0018A3F2 57");
        // Offsets count from 0: date and time fill 0 to 18, "RX:" 20 to 22, and the eight
        // characters start at 24.
        QCOMPARE(entry.mid(24, 8), QByteArray("0018A3F2"));  // characters 25 to 32
        sim->setReceiverLog(5, entry);
        QByteArray protocol;
        const ReceiverFlags flags{1, 0, 0, 0, 0, 1, 0, 0};
        QVERIFY(GetZephyrReceiverLog(*data, flags, [&](const QByteArray &text) { protocol += text; }));
        // The callback is given the request body followed by an empty line, not the reply; the log
        // entry itself is found in HttpResponse.
        QCOMPARE(protocol, receiverLogBody(flags) + "\r\n\r\n");
        QVERIFY(data->HttpResponse.contains("<u:logEntry>" + entry + "</u:logEntry>"));

        // The callbacks append, so without this the text of the first request would still stand in
        // front of the second.
        protocol.clear();
        QVERIFY(SetZephyrReceiverTask(*data, QStringLiteral("singleEventLog"), flags,
                                      [&](const QByteArray &text) { protocol += text; }));
        QCOMPARE(protocol, receiverTaskBody(QStringLiteral("singleEventLog"), flags) + "\r\n\r\n");
        // The simulator keeps the earlier getState request as well, so the task is the last one
        // recorded, not the first.
        QCOMPARE(sim->requests().last().soapAction(), QByteArray("setState"));
        QVERIFY(data->HttpResponse.startsWith("HTTP/1.1 200 OK"));
    }
};

// Prompts and logins are scripted, so a run without a GUI application is enough.
QTEST_GUILESS_MAIN(TstServiceRequests)
#include "tst_servicerequests.moc"
