// The radio teach-in against the simulated Master: the start and stop
// requests around the polls, when a run ends, what it offers, and how it
// ends after a connection error or an unreadable reply. The timers are
// driven by hand except in the one test that lets them run.

#include "core/projectdata.h"
#include "inputs/radio/teachin.h"
#include "master/masterclient.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using master::ReceiverFlags;
using platform::MsgAnswer;
using test::SimMaster;

// Lets the data table of endsAfterTheRunningCycle carry ReceiverFlags as a column type. The macro
// has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(qov::master::ReceiverFlags)

namespace {

// The position in the list is the receiver number, counted from 0, so the two ones stand for
// receivers 1 and 2 and the requests list the modules "1,2".
const ReceiverFlags kReceivers1And2{0, 1, 1, 0, 0, 0, 0, 0};
const ReceiverFlags kNoReceiver{};

// Date, time, ID and quality, parted by single blanks. With an ID of 8 characters and a quality of
// two digits the entry is 24 + 8 + 1 + 2 = 35 characters long; an ID of 7 characters makes it 34,
// which the teach-in must not offer.
QByteArray logEntry(const QByteArray &id, const QByteArray &quality = "57")
{
    return "2024-03-02 10:11:12.345 " + id + ' ' + quality;
}

// "action task modules" of each request the Master received, e.g.
// "setState singleEventLog 1,2" or "getState 1,2".
QStringList exchanges(const SimMaster &sim)
{
    // Matched once per body, so the first task counts. Each module of a request repeats the same
    // task, and a getState body has none.
    static const QRegularExpression task(QStringLiteral("<perform task=\"([^\"]*)\" />"));
    static const QRegularExpression index(QStringLiteral("index=\"(\\d+)\""));
    QStringList out;
    for (const SimMaster::Request &r : sim.requests()) {
        const QString body = QString::fromLatin1(r.body);
        QString line = QString::fromLatin1(r.soapAction());
        const QRegularExpressionMatch t = task.match(body);
        if (t.hasMatch())
            line += QLatin1Char(' ') + t.captured(1);
        QStringList modules;
        for (const QRegularExpressionMatch &m : index.globalMatch(body))
            modules << m.captured(1);
        // The blank is added even if the module list is empty. A request without modules therefore
        // reads "getState " with a blank at the end, and expected values have to include it.
        line += QLatin1Char(' ') + modules.join(QLatin1Char(','));
        out << line;
    }
    return out;
}

}  // namespace

// Qt Test runs init and cleanup around each test function and each data row, so every run starts
// with a new simulated Master, empty project data and an idle teach-in. No test may count on what
// another one left behind.
class TstRadioTeachIn : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::ScriptedLogin> login;
    std::unique_ptr<test::FastMasterLink> fast;
    std::unique_ptr<RadioTeachIn> teachIn;

    QStringList messages() const
    {
        QStringList texts;
        for (const platform::MessageRequest &r : prompts->shown())
            texts << r.text;
        return texts;
    }

private slots:
    void init()
    {
        sim = std::make_unique<SimMaster>();
        // A failed check in init makes Qt Test skip the test body, so no test runs against a
        // Master that did not start.
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        test::pointAtSimMaster(*data, *sim);
        prompts = std::make_unique<test::ScriptedPrompts>();
        login = std::make_unique<test::ScriptedLogin>();
        fast = std::make_unique<test::FastMasterLink>();
        teachIn = std::make_unique<RadioTeachIn>(*data);
        // The false keeps the timers from running by themselves. A test calls Timer1_Timer for the
        // tick of a poll cycle and Timer2_Timer for the end of the duration, which makes the
        // number of requests exact.
        teachIn->setTimings({1000, false});
    }

    void cleanup()
    {
        // Every answer a test queued must have been used up by a message box. This catches an
        // expected message that did not appear, and it has to come before prompts is reset.
        QCOMPARE(prompts->pendingAnswers(), 0);
        // The teach-in was built on *data, so it goes before the data and the Master it talks to.
        teachIn.reset();
        sim.reset();
        login.reset();
        prompts.reset();
        data.reset();
        fast.reset();
    }

    void markers()
    {
        // The stop marker is the bare row of asterisks and so also the tail of the other two. A
        // search for it in the protocol needs the line break in front, or it would match a start
        // marker as well.
        QCOMPARE(RadioTeachIn::StartMarker, QStringLiteral("1***************************************************"));
        QCOMPARE(RadioTeachIn::PollMarker, QStringLiteral("2***************************************************"));
        QCOMPARE(RadioTeachIn::StopMarker, QStringLiteral("***************************************************"));
    }

    // Receivers 1 and 2: recording starts, one poll per tick, the first
    // entry ends the run once the running cycle's tick has come.
    void stopsAfterTheFirstEntry()
    {
        // The spies must exist before start, because start sends the first poll itself and the
        // polled signal for it would otherwise be missed.
        QSignalSpy polled(teachIn.get(), &RadioTeachIn::polled);
        QSignalSpy finished(teachIn.get(), &RadioTeachIn::finished);
        teachIn->start(kReceivers1And2, 8);
        QCOMPARE(exchanges(*sim), (QStringList{"setState singleEventLog 1,2", "getState 1,2"}));
        teachIn->Timer1_Timer();
        // Set after the second poll, so the third one is the first to see an entry.
        sim->setReceiverLog(2, logEntry("0187A3F2"));
        teachIn->Timer1_Timer();
        // One start request and three polls: one from start and one from each of the two ticks.
        // The entry is already in the results, but the run waits for the next tick before it sends
        // the stop.
        QCOMPARE(sim->requestCount(), 4);
        QVERIFY(teachIn->isRunning());
        QCOMPARE(teachIn->results()[2].id, QStringLiteral("0187A3F2"));
        QCOMPARE(teachIn->results()[2].quality, QStringLiteral("57"));
        QCOMPARE(teachIn->results()[2].qualityValue, 57);

        teachIn->Timer1_Timer();
        // The third tick sends the stop request in place of a fourth poll, which makes five
        // requests with three polls among them.
        QCOMPARE(exchanges(*sim), (QStringList{"setState singleEventLog 1,2", "getState 1,2", "getState 1,2",
                                               "getState 1,2", "setState finishEventLog 1,2"}));
        QVERIFY(!teachIn->isRunning());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(polled.count(), 3);
        QCOMPARE(polled.last().first().toInt(), 3);
        QVERIFY(teachIn->canTakeOver(2));
        QVERIFY(!teachIn->canTakeOver(1));

        const QString protocol = teachIn->protocol();
        QVERIFY(protocol.startsWith(QStringLiteral("<?xml")));
        QVERIFY(protocol.contains(QStringLiteral("<perform task=\"singleEventLog\" />")));
        QVERIFY(protocol.contains(QStringLiteral("\r\n") + RadioTeachIn::StartMarker + QStringLiteral("\r\n")));
        // The poll marker is followed directly by the number of the poll, here 3 for the last one.
        QVERIFY(protocol.contains(QStringLiteral("\r\n") + RadioTeachIn::PollMarker + QStringLiteral("3\r\n")));
        QVERIFY(protocol.endsWith(QStringLiteral("\r\n") + RadioTeachIn::StopMarker + QStringLiteral("\r\n")));
        // A tick after the end changes nothing.
        teachIn->Timer1_Timer();
        QCOMPARE(sim->requestCount(), 5);
    }

    // The duration's end and the installer's abort both let the running
    // cycle finish its wait before recording is stopped.
    void endsAfterTheRunningCycle_data()
    {
        QTest::addColumn<bool>("abort");
        QTest::addColumn<ReceiverFlags>("flags");
        QTest::addColumn<QStringList>("expected");
        const QStringList receivers1And2{"setState singleEventLog 1,2", "getState 1,2", "setState finishEventLog 1,2"};
        QTest::newRow("duration over") << false << kReceivers1And2 << receivers1And2;
        QTest::newRow("abort") << true << kReceivers1And2 << receivers1And2;
        // The task stands in each module, so with no module there is none.
        QTest::newRow("no receiver enabled: empty module lists, runs to the end")
            << false << kNoReceiver << QStringList{"setState ", "getState ", "setState "};
    }
    void endsAfterTheRunningCycle()
    {
        QFETCH(bool, abort);
        QFETCH(ReceiverFlags, flags);
        QFETCH(QStringList, expected);
        // Sends the start request and the first poll. The abort or the end of the duration then
        // only marks the run as ending: the count stays at 2 until the next Timer1 tick sends the
        // stop as the third request.
        teachIn->start(flags, 4);
        if (abort)
            teachIn->abort();
        else
            teachIn->Timer2_Timer();
        QVERIFY(teachIn->isRunning());
        QCOMPARE(sim->requestCount(), 2);
        teachIn->Timer1_Timer();
        QVERIFY(!teachIn->isRunning());
        QCOMPARE(exchanges(*sim), expected);
        for (int i = 0; i < 8; ++i)
            QVERIFY(!teachIn->canTakeOver(i));
    }

    // What a reply offers: only receivers that were polled, only entries
    // long enough to hold the ID and the quality.
    void offersOnlyReadableEntriesOfPolledReceivers_data()
    {
        QTest::addColumn<QByteArray>("modules");
        QTest::addColumn<bool>("found");
        QTest::newRow("entry of receiver 1")
            << QByteArray("<u:module class=\"masterZephyrModule\" index=\"1\">\r\n<u:logEntry>" +
                          logEntry("0187A3F2") + "</u:logEntry>\r\n</u:module>\r\n")
            << true;
        // The index 10 begins with the digit 1, so a search that leaves out the closing quote
        // would take this entry for receiver 1.
        QTest::newRow("module 10 is not receiver 1")
            << QByteArray("<u:module class=\"masterZephyrModule\" index=\"10\">\r\n<u:logEntry>" +
                          logEntry("0187A3F2") + "</u:logEntry>\r\n</u:module>\r\n")
            << false;
        QTest::newRow("receiver 3 was not asked")
            << QByteArray("<u:module class=\"masterZephyrModule\" index=\"3\">\r\n<u:logEntry>" +
                          logEntry("0187A3F2") + "</u:logEntry>\r\n</u:module>\r\n")
            << false;
        QTest::newRow("ID of 7 characters")
            << QByteArray("<u:module class=\"masterZephyrModule\" index=\"1\">\r\n<u:logEntry>" +
                          logEntry("0187A3F") + "</u:logEntry>\r\n</u:module>\r\n")
            << false;
        // The module is closed before the entry starts. A search that runs on past the end of the
        // module would wrongly offer it.
        QTest::newRow("entry after receiver 1's module")
            << QByteArray("<u:module class=\"masterZephyrModule\" index=\"1\">\r\n</u:module>\r\n<u:logEntry>" +
                          logEntry("0187A3F2") + "</u:logEntry>\r\n")
            << false;
    }
    void offersOnlyReadableEntriesOfPolledReceivers()
    {
        QFETCH(QByteArray, modules);
        QFETCH(bool, found);
        // The reply is fixed before start, because the first poll goes out within start and must
        // already read these modules.
        sim->setRawReply("HTTP/1.1 200 OK\r\nCONTENT-TYPE: text/xml\r\n\r\n<u:moduleList>\r\n" + modules +
                         "</u:moduleList>\r\n");
        teachIn->start({0, 1, 0, 0, 0, 0, 0, 0}, 4);
        QCOMPARE(sim->requestCount(), 2);
        QCOMPARE(teachIn->canTakeOver(1), found);
        QCOMPARE(teachIn->results()[1].id.isEmpty(), !found);
        for (const int other : {0, 3})
            QVERIFY(teachIn->results()[size_t(other)].id.isEmpty());
        // In the row with an entry the run is ending anyway, in the others the duration's end is
        // needed. Either way one Timer1 tick finishes it, and what was offered must stay the same
        // afterwards.
        teachIn->Timer2_Timer();
        teachIn->Timer1_Timer();
        QVERIFY(!teachIn->isRunning());
        QCOMPARE(teachIn->canTakeOver(1), found);
    }

    void connectionErrorAtTheStartEndsAtOnce()
    {
        // The refusal is in place before start, so the start request itself fails. The Master
        // counts no request, and a single message shows that no poll was tried after it.
        sim->setFailure(SimMaster::Failure::Refuse);
        prompts->queueAnswer(MsgAnswer::Ok);
        QSignalSpy finished(teachIn.get(), &RadioTeachIn::finished);
        teachIn->start(kReceivers1And2, 8);
        QVERIFY(!teachIn->isRunning());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(sim->requestCount(), 0);
        QCOMPARE(prompts->shown().size(), 1);
    }

    // The Master out of reach during a poll: no stop request.
    void connectionErrorInAPollEndsWithoutStop()
    {
        teachIn->start(kReceivers1And2, 8);
        sim->setFailure(SimMaster::Failure::Refuse);
        prompts->queueAnswer(MsgAnswer::Ok);
        teachIn->Timer1_Timer();
        QVERIFY(!teachIn->isRunning());
        // The Master answers again before the extra tick. A request sent by that tick would then
        // be received and show up in the list, so its absence proves that the run is over.
        sim->setFailure(SimMaster::Failure::None);
        teachIn->Timer1_Timer();
        QCOMPARE(exchanges(*sim), (QStringList{"setState singleEventLog 1,2", "getState 1,2"}));
    }

    // A poll whose reply fails on the way: polling stops at once, no stop
    // request follows, and the log shows at most the start of the reply.
    void failedReplyInAPollEndsPolling_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("cut reply") << "cut" << test::NoDataText;
        QTest::newRow("over the limit") << "large" << test::TooLargeText;
    }
    void failedReplyInAPollEndsPolling()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        teachIn->start(kReceivers1And2, 8);
        std::unique_ptr<test::FastMasterLink> silence;
        master::LinkTimings timings = master::linkTimings();
        if (fault == QLatin1String("cut")) {
            // The wait for a silent Master is changed by this object, so the timings copied above
            // are read again; otherwise setLinkTimings below would put the earlier wait back.
            silence = std::make_unique<test::FastMasterLink>(test::SilenceWaitMs);
            timings = master::linkTimings();
            sim->setFailure(SimMaster::Failure::StallMidReply);
        } else {
            // The reply of 2000000 bytes is far above the limit of 300000, so the client has to
            // give up while it is still arriving.
            timings.maxReplyBytes = 300000;
            sim->setOversize(2000000);
            sim->setFailure(SimMaster::Failure::Oversized);
        }
        // Taken after silence was made, so putting it back keeps the wait that silence set for as
        // long as that object lives.
        const master::LinkTimings saved = master::linkTimings();
        master::setLinkTimings(timings);
        prompts->queueAnswer(MsgAnswer::Ok);
        teachIn->Timer1_Timer();
        // Restored before the first check, since a failed check leaves the function at once and
        // the small limit would stay in force for the tests that follow.
        master::setLinkTimings(saved);
        QVERIFY(!teachIn->isRunning());
        QCOMPARE(messages(), QStringList{message});
        sim->setFailure(SimMaster::Failure::None);
        teachIn->Timer1_Timer();
        // The second getState is the poll that failed: the Master did receive it, only its reply
        // went wrong. The tick after it adds nothing.
        QCOMPARE(exchanges(*sim), (QStringList{"setState singleEventLog 1,2", "getState 1,2", "getState 1,2"}));
        // Holds for the oversized reply too, although 2000000 bytes were on offer.
        QVERIFY(teachIn->protocol().size() < 2 * master::ShownReplyBytes);
    }

    // A quality that is not a number: the error message, then the run
    // ends as usual with the stop request, and nothing is offered.
    void unreadableQualityEndsWithTheStopRequest()
    {
        // "x7" is as long as "57", so the entry passes on length and fails when the quality is
        // turned into a number.
        sim->setReceiverLog(1, logEntry("0187A3F2", "x7"));
        prompts->queueAnswer(MsgAnswer::Ok);
        teachIn->start(kReceivers1And2, 8);
        // No tick was needed: the error comes up in the poll that start sends, and the stop
        // request follows within the same call.
        QVERIFY(!teachIn->isRunning());
        QCOMPARE(messages(), QStringList{QStringLiteral("Fehler in Enocean_Definition Command5")});
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Information"));
        QCOMPARE(exchanges(*sim), (QStringList{"setState singleEventLog 1,2", "getState 1,2",
                                               "setState finishEventLog 1,2"}));
        QVERIFY(!teachIn->canTakeOver(1));
    }

    // With its own timers the run ends by itself: never more polls than
    // its duration allows and one more, then the stop request.
    void runsOnItsOwnTimers()
    {
        // The only test with running timers, so it checks a range of polls and not an exact count.
        teachIn->setTimings({30, true});
        teachIn->start(kReceivers1And2, 3);
        QTRY_VERIFY_WITH_TIMEOUT(!teachIn->isRunning(), 10000);
        const QStringList sent = exchanges(*sim);
        QCOMPARE(sent.first(), QStringLiteral("setState singleEventLog 1,2"));
        QCOMPARE(sent.last(), QStringLiteral("setState finishEventLog 1,2"));
        const int polls = int(sent.count(QStringLiteral("getState 1,2")));
        // The first poll belongs to start, hence at least 1. The upper bound is the duration of 3
        // plus one more, 4.
        QVERIFY2(polls >= 1 && polls <= 4, qPrintable(QString::number(polls)));
    }
};

// Without widgets a core application is enough; it supplies the event loop that the timers and
// signals of runsOnItsOwnTimers need.
QTEST_GUILESS_MAIN(TstRadioTeachIn)
#include "tst_radioteachin.moc"
