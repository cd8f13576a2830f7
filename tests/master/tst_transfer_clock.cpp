// Setting the Master's clock: the time-field check, the synchronisation
// rule, the exact setDateTime body, and how the Master's answers are judged.

#include "core/projectdata.h"
#include "master/clockset.h"
#include "master/masterclient.h"
#include "master/tst_transfer_support.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTest>
#include <memory>

using namespace qov;
using master::ClockOutcome;
using master::TimeFieldCheck;
using platform::MsgAnswer;
using test::SimMaster;

namespace {

// Compared byte for byte, so line ends and blanks count, even the one before the > of setDateTime.
// 03.02.2025 is a Monday and gives dayOfWeek 0. The date also lies in winter and in a year without
// a leap day, hence the two "no".
const QByteArray kBody = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n"
    "<s:Body>\r\n"
    "<u:setDateTime xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\" >\r\n"
    "<u:date format=\"day.month.year\">03.02.2025</u:date>\r\n"
    "<u:time format=\"hour:minute:second\">09:05:07</u:time>\r\n"
    "<u:dayOfWeek>0</u:dayOfWeek>\r\n"
    "<u:isDaylightSavingTime>no</u:isDaylightSavingTime>\r\n"
    "<u:isLeapYear>no</u:isLeapYear>\r\n"
    "</u:setDateTime>\r\n"
    "</s:Body>\r\n"
    "</s:Envelope>\r\n");

}  // namespace

// QTest calls init() before and cleanup() after each test function and each of its data rows, so
// every row starts with a new simulated Master, new project data and an empty list of boxes.
class TstTransferClock : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::FastMasterLink> fast;
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;

    // Gives an empty text when no box was shown, so a comparison fails cleanly instead of calling
    // last() on an empty list.
    QString lastMessage() const
    {
        return prompts->shown().isEmpty() ? QString() : prompts->shown().last().text;
    }

private slots:
    void init()
    {
        prompts = std::make_unique<test::ScriptedPrompts>();
        fast = std::make_unique<test::FastMasterLink>();
        sim = std::make_unique<SimMaster>();
        // The server has to be running before pointAtSimMaster() below writes its address into the
        // project data. If it does not start, QTest skips the test function.
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        test::pointAtSimMaster(*data, *sim);
        // The same date and time as in kBody, so a test that sends them unchanged can compare the
        // body with it.
        data->ClockSetDate = QStringLiteral("03.02.2025");
        data->ClockSetTime = QStringLiteral("09:05:07");
    }

    void cleanup()
    {
        // Each queued answer must have been used. One left over means that a box the test expected
        // did not appear.
        QCOMPARE(prompts->pendingAnswers(), 0);
        QVERIFY(!master::isMasterRequestRunning());
        // Taken down in the reverse order of init(), so the prompts are still there while the
        // simulated Master goes away.
        data.reset();
        sim.reset();
        fast.reset();
        prompts.reset();
    }

    void checksTheTypedTime_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("clockSetTime");
        // The results travel as int, so the enum needs no declaration to the meta-type system.
        const int ok = int(TimeFieldCheck::Result::Accepted);
        const int refused = int(TimeFieldCheck::Result::Refused);
        QTest::newRow("full time") << "23.59.59" << ok << "" << "23:59:59";
        // Five characters with a point in the middle are taken as hours and minutes, and the
        // seconds become 00.
        QTest::newRow("hours and minutes") << "07.30" << ok << "" << "07:30:00";
        QTest::newRow("midnight") << "00.00.00" << ok << "" << "00:00:00";
        // The hour needs its leading zero: "7.30" has four characters and is refused for its form.
        QTest::newRow("four characters") << "7.30" << refused << "HH.MM.SS" << "";
        QTest::newRow("five without point") << "07:30" << refused << "HH.MM.SS" << "";
        QTest::newRow("colons") << "12:30:00" << refused << "HH.MM.SS" << "";
        QTest::newRow("too long") << "12.30.000" << refused << "HH.MM.SS" << "";
        QTest::newRow("hour 24") << "24.00.00" << refused << "Stunde zu gross" << "";
        QTest::newRow("minute 60") << "23.60.00" << refused << "Minute zu gross" << "";
        QTest::newRow("second 60") << "23.59.60" << refused << "Sekunde zu gross" << "";
        // The points are in the right places, so the form passes, and the hour is judged next. A
        // part that is no number gets the same message as one that is too large.
        QTest::newRow("letters") << "ab.00.00" << refused << "Stunde zu gross" << "";
        QTest::newRow("minus sign") << "-1.00.00" << refused << "Stunde zu gross" << "";
        // The blank is not skipped: " 5" is not read as 5, and the message names the minutes.
        QTest::newRow("blank in the minutes") << "12. 5.00" << refused << "Minute zu gross" << "";
        // An empty field is neither accepted nor refused; it has a result of its own and gives no
        // error text.
        QTest::newRow("empty") << "" << int(TimeFieldCheck::Result::Unchanged) << "" << "";
    }

    void checksTheTypedTime()
    {
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(QString, error);
        QFETCH(QString, clockSetTime);
        const TimeFieldCheck check = master::checkTimeField(typed);
        QCOMPARE(int(check.result), result);
        QCOMPARE(check.error, error);
        QCOMPARE(check.clockSetTime, clockSetTime);
        // An accepted time comes back in two forms: "07.30" gives "07:30:00" for the project data
        // and "07.30.00" for the field. The copy is needed because replace() changes the string it
        // is called on.
        if (check.result == TimeFieldCheck::Result::Accepted)
            QCOMPARE(check.fieldText, QString(clockSetTime).replace(QLatin1Char(':'), QLatin1Char('.')));
    }

    void keepsTheClockOffAMissingWeatherStation_data()
    {
        QTest::addColumn<int>("stationType");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("choosable");
        QTest::addColumn<int>("modeAfter");
        QTest::newRow("station at the Master") << 0 << 1 << true << 1;
        QTest::newRow("station at a bus coupler") << 1 << 1 << true << 1;
        QTest::newRow("WSC11") << 3 << 1 << true << 1;
        // Without a station, mode 1 cannot stay and falls back to 0.
        QTest::newRow("no station") << 2 << 1 << false << 0;
        // Mode 2 does not depend on a station, so it is kept even though the rule still returns
        // false.
        QTest::newRow("no station, time server") << 2 << 2 << false << 2;
        // A type number that is not known counts as no station.
        QTest::newRow("unknown type") << 7 << 1 << false << 0;
    }

    void keepsTheClockOffAMissingWeatherStation()
    {
        QFETCH(int, stationType);
        QFETCH(int, mode);
        QFETCH(bool, choosable);
        QFETCH(int, modeAfter);
        data->WeatherStationType = std::int16_t(stationType);
        data->ClockSyncMode = std::int16_t(mode);
        // The call does two things: it returns whether the station may be chosen for the clock,
        // and it corrects ClockSyncMode in the project data. Both are checked.
        QCOMPARE(master::applyClockSyncRule(*data), choosable);
        QCOMPARE(int(data->ClockSyncMode), modeAfter);
    }

    void namesTheWeekdays()
    {
        QCOMPARE(master::weekdayName(QDate(2025, 2, 3)), QStringLiteral("Montag"));
        QCOMPARE(master::weekdayName(QDate(2025, 2, 9)), QStringLiteral("Sonntag"));
        QCOMPARE(master::weekdayName(QDate(2024, 2, 29)), QStringLiteral("Donnerstag"));
    }

    void takesThePcClock()
    {
        // Stands in for the PC's clock and has to live until takeClockFromPc() has read it. Hour,
        // minute and second have one digit each, which shows the padding with zeros.
        test::FixedClock clock(QDateTime(QDate(2025, 2, 3), QTime(9, 5, 7)));
        master::takeClockFromPc(*data);
        QCOMPARE(data->ClockSetDate, QStringLiteral("03.02.2025"));
        QCOMPARE(data->ClockSetTime, QStringLiteral("09:05:07"));
        QCOMPARE(master::timeFieldText(data->ClockSetTime), QStringLiteral("09.05.07"));
    }

    void buildsTheExactBody()
    {
        QCOMPARE(master::setDateTimeBody(QStringLiteral("03.02.2025"), QStringLiteral("09:05:07")), kBody);
    }

    void setsTheMastersClock()
    {
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;
        // Text already in the log must stay, as the new exchange is added after it.
        view.log = QStringLiteral("vorher\r\n");

        QCOMPARE(master::setMasterClock(*data, view), ClockOutcome::Changed);
        QCOMPARE(sim->lastSetDateTimeBody(), kBody);
        QCOMPARE(sim->requests().first().soapAction(), QByteArray("setDateTime"));
        QCOMPARE(lastMessage(), QStringLiteral("Datum und Zeit wurden geändert"));
        QCOMPARE(prompts->shown().last().title, QStringLiteral("Information"));
        // The log holds the old text, the body sent, a blank line and then the Master's reply from
        // its status line on.
        QVERIFY(view.log.startsWith(QStringLiteral("vorher\r\n") + QString::fromLatin1(kBody) +
                                    QStringLiteral("\r\n\r\nHTTP/1.1 200 OK\r\n")));
        QVERIFY(view.log.endsWith(QStringLiteral("</s:Envelope>\r\n\r\n\r\n")));
        // The notice text can still be read afterwards; that the notice was taken away again shows
        // only in noticeShown below.
        QCOMPARE(view.notice, QStringLiteral("Verbindet mit 127.0.0.1:%1 ...").arg(sim->port()));
        QCOMPARE(view.noticeAnchor, master::TransferView::Anchor::ClockButton);
        QVERIFY(!view.noticeShown);
        QVERIFY(!view.pointerBusy);
    }

    void judgesTheAnswer_data()
    {
        // This column is a keyword that judgesTheAnswer() turns into settings of the simulated
        // Master. A word it does not know ends in the last branch, the one for 401.
        QTest::addColumn<QString>("master");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("weather station rules the clock")
            << "locked" << int(ClockOutcome::WeatherStationActive)
            << QStringList{QStringLiteral("Im Master ist noch eine Wetterstation aktiv, deshalb kann Zeit und Datum "
                                          "nicht geändert werden. Abhilfe: Wetterstation deaktivieren und "
                                          "Konfiguration zum Master senden.")};
        // The keyword is "500", but the status set for it is 503 Busy, and the box quotes that
        // status line.
        QTest::newRow("error status")
            << "500" << int(ClockOutcome::Refused)
            << QStringList{QStringLiteral("Datum und Zeit wurden nicht geändert.\r\n\r\nHTTP/1.1 503 Busy")};
        // Two boxes come here. The empty first text means that the box must appear but its wording
        // is not compared.
        QTest::newRow("no connection")
            << "refuse" << int(ClockOutcome::NoAnswer)
            << QStringList{QString(), QStringLiteral("Keine Antwort erhalten")};
        QTest::newRow("login refused") << "401" << int(ClockOutcome::LoginRefused)
                                       << QStringList{QStringLiteral("Benutzername oder Passwort ist falsch")};
        QTest::newRow("cut off after part of a 200")
            << "stall" << int(ClockOutcome::TcpFailed) << QStringList{test::NoDataText};
        // No login was asked: only the TCP message, no word of a password.
        QTest::newRow("cut off after part of a 401")
            << "stall 401" << int(ClockOutcome::TcpFailed) << QStringList{test::NoDataText};
        QTest::newRow("broken during a 401")
            << "reset 401" << int(ClockOutcome::TcpFailed) << QStringList{test::ResetText};
    }

    void judgesTheAnswer()
    {
        QFETCH(QString, master);
        QFETCH(int, outcome);
        QFETCH(QStringList, messages);
        test::ScriptedLogin login;
        // The stall rows have to sit through the whole silence, so they get the shorter wait. The
        // prefix test covers both "stall" and "stall 401".
        const test::FastMasterLink silence(master.startsWith(QLatin1String("stall")) ? test::SilenceWaitMs
                                                                             : test::GenerousWaitMs);
        if (master == QLatin1String("locked")) {
            sim->setClockLockedByWeatherStation(true);
        } else if (master == QLatin1String("500")) {
            sim->setErrorStatus(503, "Busy");
            sim->setFailure(SimMaster::Failure::ErrorStatus);
        } else if (master == QLatin1String("refuse")) {
            sim->setFailure(SimMaster::Failure::Refuse);
        } else if (master == QLatin1String("stall")) {
            sim->setFailure(SimMaster::Failure::StallMidReply);
        } else if (master == QLatin1String("stall 401")) {
            // With a login set, the Master answers the first request with 401, so the failure set
            // next strikes within that reply.
            sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
            sim->setFailure(SimMaster::Failure::StallMidReply);
        } else if (master == QLatin1String("reset 401")) {
            sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
            sim->setFailure(SimMaster::Failure::ResetMidReply);
        } else {
            sim->setFailure(SimMaster::Failure::Always401);
            // The Master refuses every login, so the login box is cancelled to end the exchange.
            // The other rows queue nothing for it.
            login.queueCancel();
        }
        // One answer for each expected box; cleanup() fails the row if any of them is left.
        for (int i = 0; i < messages.size(); ++i)
            prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(int(master::setMasterClock(*data, view)), outcome);
        // The number of boxes is checked first, so at(i) below stays within the list.
        QCOMPARE(prompts->shown().size(), messages.size());
        for (int i = 0; i < messages.size(); ++i) {
            if (!messages[i].isEmpty())
                QCOMPARE(prompts->shown().at(i).text, messages[i]);
        }
        // Whatever went wrong, the message of success must not appear among the boxes.
        for (const platform::MessageRequest &box : prompts->shown())
            QVERIFY(box.text != QStringLiteral("Datum und Zeit wurden geändert"));
        QVERIFY(!view.noticeShown);
        QVERIFY(!view.pointerBusy);
    }

    // A reply cut at the size limit goes into the log only with its first
    // 64 KiB, and nothing of it is judged.
    void logsOnlyTheStartOfAFailedReply()
    {
        // Starts from the timings in force and changes only the size limit, so the waits stay as
        // they are.
        master::LinkTimings timings = master::linkTimings();
        timings.maxReplyBytes = 200000;
        master::setLinkTimings(timings);
        // Taken as a whole reply, this 401 would lead to a question for the login. Because the
        // reply is cut, only the message about its size may appear.
        QByteArray reply = "HTTP/1.1 401 Unauthorized\r\nCONNECTION: close\r\n\r\nInvalid Action\r\n";
        // Fills the reply up to exactly 300000 bytes, well over the limit of 200000.
        reply += QByteArray(300000 - reply.size(), 'x');
        sim->setRawReply(reply);
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::setMasterClock(*data, view), ClockOutcome::TcpFailed);
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().text, test::TooLargeText);
        // The count of left-out bytes starts from the 200000 received, not from the 300000 sent:
        // with 65536 bytes shown, it is 134464.
        QCOMPARE(view.log, QString::fromLatin1(kBody) + QStringLiteral("\r\n\r\n") +
                               QString::fromLatin1(reply.left(master::ShownReplyBytes)) +
                               QStringLiteral("\r\n(Rest der Antwort ausgelassen: %1 Bytes)\r\n\r\n")
                                   .arg(200000 - master::ShownReplyBytes));
        // Only the log is shortened; the project data keeps everything received up to the limit.
        QCOMPARE(data->HttpResponse.size(), 200000);
    }

    // A date typed into the field goes into the body only when it is one.
    void refusesATypedNonDate_data()
    {
        QTest::addColumn<QString>("date");
        // Put into the body as typed, this text would close the date element and open another one.
        QTest::newRow("markup") << "1.1.2025</u:date><u:x>";
        // The form is right, but February has no 31st, so checking the pattern alone would not be
        // enough.
        QTest::newRow("no such day") << "31.02.2025";
        QTest::newRow("empty") << "";
        QTest::newRow("year first") << "2025.02.03";
    }

    void refusesATypedNonDate()
    {
        QFETCH(QString, date);
        // Replaces the valid date from init(). The time stays valid, so the date alone decides the
        // outcome.
        data->ClockSetDate = date;
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;
        QCOMPARE(master::setMasterClock(*data, view), ClockOutcome::BadDate);
        // The date is checked before anything is sent, so the Master must not have seen a single
        // request.
        QCOMPARE(sim->requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstTransferClock)
#include "tst_transfer_clock.moc"
