// Every caller of the Master against the ways a Master's reply goes wrong:
// a 200 cut off, a "401" that stalls or breaks, a reply over the limit, a
// Master that trickles and one that closes without a byte; and the forms
// HTTP/1.1 gives a reply, whole ones and ones whose end cannot be told (a
// length that is no number, a head that is none or too long, a coding the
// program cannot decode, chunks that are none): the box of one that came
// whole says what of it cannot be read, that of a cut one says it was cut.
// A failed reply is never taken as done, a cut "401" never says the
// password is wrong, and no box shows more than the start of a reply.

#include "core/projectdata.h"
#include "inputs/keypanel/keytest.h"
#include "inputs/radio/teachin.h"
#include "master/audiodevices.h"
#include "master/clockset.h"
#include "master/descriptor/generator.h"
#include "master/infowindow.h"
#include "master/livecommands.h"
#include "master/masterclient.h"
#include "master/replyframing.h"
#include "master/servicerequests.h"
#include "master/setupfiles.h"
#include "master/transfer.h"
#include "master/tst_transfer_support.h"
#include "outputs/outputtest.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "webapp/webapprun.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using test::SimMaster;

namespace {

const QString kPasswordWrong = QStringLiteral("Benutzername oder Passwort ist falsch");
const QString kNoAnswer = QStringLiteral("Keine Antwort erhalten");

// The forms of a reply that the Master closes: whole ones its callers read,
// cut ones they take as the failure they are.
const QMap<QString, SimMaster::Framing> kFramings{
    {"chunked", SimMaster::Framing::Chunked},
    {"until the close", SimMaster::Framing::UntilClose},
    {"length beyond the body", SimMaster::Framing::LengthBeyondBody},
    {"chunked without the last chunk", SimMaster::Framing::ChunkedWithoutLastChunk},
    {"head without its end", SimMaster::Framing::HeadWithoutEnd},
};

QByteArray lengthLine(const QByteArray &value)
{
    return "CONTENT-LENGTH: " + value + "\r\n";
}

QByteArray lengthOf(const QByteArray &body)
{
    return QByteArray::number(body.size());
}

// A reply whose head declares this CONTENT-LENGTH.
SimMaster::ReplyForm declaring(const QByteArray &value)
{
    return [value](const QByteArray &lines, const QByteArray &body) {
        return lines + lengthLine(value) + "\r\n" + body;
    };
}

// A reply whose length stands in a line under this name, beyond the body.
SimMaster::ReplyForm lengthNamed(const QByteArray &name)
{
    return [name](const QByteArray &lines, const QByteArray &body) {
        return lines + name + ": 100000\r\n\r\n" + body;
    };
}

const QByteArray kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
const QByteArray kSwitching = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\nConnection: Upgrade\r\n\r\n";

// The reply with its length after these heads.
SimMaster::ReplyForm after(const QByteArray &heads)
{
    return [heads](const QByteArray &lines, const QByteArray &body) {
        return heads + lines + lengthLine(lengthOf(body)) + "\r\n" + body;
    };
}

// A reply whose head names these codings beside this CONTENT-LENGTH.
SimMaster::ReplyForm coded(const QByteArray &codings, const QByteArray &length)
{
    return [codings, length](const QByteArray &lines, const QByteArray &body) {
        return lines + "TRANSFER-ENCODING: " + codings + "\r\n" + lengthLine(length) + "\r\n" + body;
    };
}

// The body in chunks of 40 bytes, each size written with many leading zeros.
QByteArray zeroLedChunks(const QByteArray &body)
{
    QByteArray chunks;
    for (qsizetype at = 0; at < body.size(); at += 40) {
        const QByteArray piece = body.mid(at, 40);
        chunks += "00000000000000000000" + QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return chunks + "0000\r\n\r\n";
}

// A reply whose body comes in zero-led chunks under these codings.
SimMaster::ReplyForm chunkedAs(const QByteArray &codings)
{
    return [codings](const QByteArray &lines, const QByteArray &body) {
        return lines + "TRANSFER-ENCODING: " + codings + "\r\n\r\n" + zeroLedChunks(body);
    };
}

// A chunked reply whose body comes in one chunk, its size led by these
// bytes.
SimMaster::ReplyForm inOneChunk(const QByteArray &sizeLead)
{
    return [sizeLead](const QByteArray &lines, const QByteArray &body) {
        return lines + "TRANSFER-ENCODING: chunked\r\n\r\n" + sizeLead + QByteArray::number(body.size(), 16) +
               "\r\n" + body + "\r\n0\r\n\r\n";
    };
}

// Every reply of the Master written another way from its lines and body,
// and the box its callers show when HTTP/1.1 does not frame it whole: none
// for a whole one, which they read as the good reply; a cut one says so,
// one that came whole but cannot be read says what of it is wrong.
struct ReplyForm {
    SimMaster::ReplyForm form;
    QString failure;
};
const QMap<QString, ReplyForm> kForms{
    {"length 100000abc", {declaring("100000abc"), test::LengthBrokenText}},
    {"length 0x186a0", {declaring("0x186a0"), test::LengthBrokenText}},
    {"length -1", {declaring("-1"), test::LengthBrokenText}},
    {"length of 23 digits", {declaring(QByteArray(23, '9')), test::LengthBrokenText}},
    {"a repeated length beyond the body", {declaring("100000, 100000"), test::CutText}},
    {"lengths that differ",
     {[](const QByteArray &lines, const QByteArray &body) {
          return lines + lengthLine(lengthOf(body)) + lengthLine(lengthOf(body + "x")) + "\r\n" + body;
      },
      test::LengthBrokenText}},
    {"a repeated length",
     {[](const QByteArray &lines, const QByteArray &body) {
          const QByteArray length = lengthOf(body);
          return lines + lengthLine(length + ", " + length) + lengthLine(length) + "\r\n" + body;
      },
      {}}},
    // What comes after the length is no part of the reply.
    {"bytes past the length",
     {[](const QByteArray &lines, const QByteArray &body) {
          return lines + lengthLine(lengthOf(body)) + "\r\n" + body +
                 "<s:Fault xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"/>";
      },
      {}}},
    {"after 100 Continue", {after(kContinue), {}}},
    {"a head in bare LF",
     {[](const QByteArray &lines, const QByteArray &body) {
          return QByteArray(lines + lengthLine(lengthOf(body))).replace("\r\n", "\n") + "\n" + body;
      },
      {}}},
    {"chunk sizes with leading zeros", {chunkedAs("chunked"), {}}},
    // The program never asks to switch protocols.
    {"after 101 Switching Protocols", {after(kSwitching), test::HeadBrokenText}},
    {"after 100 Continue and 101 Switching Protocols", {after(kContinue + kSwitching), test::HeadBrokenText}},
    // Codings: identity means none, which a length contradicts; the
    // program decodes no coding but chunked, and chunked has no parameters.
    {"identity beside a length beyond the body", {coded("identity", "100000"), test::CodingBrokenText}},
    {"gzip beside a length beyond the body", {coded("gzip", "100000"), test::CodingBrokenText}},
    {"identity, chunked", {chunkedAs("identity, chunked"), {}}},
    {"chunked with a parameter", {chunkedAs("chunked;x=1"), test::CodingBrokenText}},
    // A folded line continues the field before it.
    {"a coding folded onto a second line", {chunkedAs("identity,\r\n chunked"), {}}},
    {"another coding folded before chunked", {chunkedAs("x,\r\n chunked"), test::CodingBrokenText}},
    // A chunk's size must be one, its line within the bound.
    {"a chunk size that is none", {inOneChunk("zz"), test::ChunksBrokenText}},
    {"a chunk size line past the bound",
     {inOneChunk(QByteArray(master::kMaxChunkLineBytes, '0')), test::ChunksBrokenText}},
    // A line that is no field: the length in it is one the body is cut
    // short of.
    {"a length line without a colon, the body cut",
     {[](const QByteArray &lines, const QByteArray &body) {
          return lines + "CONTENT-LENGTH " + lengthOf(body) + "\r\n\r\n" + body.left(5);
      },
      test::HeadBrokenText}},
    // A name that is no token hides the length in its line, and a blank
    // before the colon is no part of the name.
    {"a length named with a NUL", {lengthNamed(QByteArray("CONTENT-LENGTH\0", 15)), test::HeadBrokenText}},
    {"a length named after a control byte", {lengthNamed("\x01" "CONTENT-LENGTH"), test::HeadBrokenText}},
    {"a length named with a blank inside", {lengthNamed("CONTENT LENGTH"), test::HeadBrokenText}},
    {"the body's length with a blank before the colon",
     {[](const QByteArray &lines, const QByteArray &body) {
          return lines + "CONTENT-LENGTH : " + lengthOf(body) + "\r\n\r\n" + body;
      },
      test::HeadBrokenText}},
    {"a head past the bound",
     {[](const QByteArray &lines, const QByteArray &body) {
          return lines + "X-Pad: " + QByteArray(master::kMaxHeadsBytes, 'a') + "\r\n" + lengthLine(lengthOf(body)) +
                 "\r\n" + body;
      },
      test::HeadTooLongText}},
};

// The Web-App window's log.
class AppLog final : public webapp::AppWindowView {
public:
    QString text;
    void appendLog(const QString &line) override { text += line; }
};

// What a caller did with the reply.
struct Outcome {
    bool done = false;  // took the reply as the Master's answer and went on
    QString shown;      // what it wrote into its text box or log
};

}  // namespace

class TstReplyFaults : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT

    QTemporaryDir m_dir;

    Outcome run(const QString &family)
    {
        Outcome o;
        if (family == QLatin1String("transfer")) {
            test::RecordingView view;
            if (test::saveSmallProject(*m_data, *m_sim, m_dir.filePath(QStringLiteral("Haus.qovnet"))).isEmpty())
                qFatal("the small installation could not be saved");
            descriptor::DescriptorGenerator generator(*m_data);
            o.done = master::sendConfigurationToMaster(*m_data, generator, view) == master::SendOutcome::Sent;
            o.shown = view.log;
        } else if (family == QLatin1String("web-app upload")) {
            AppLog view;
            m_data->DescriptorXmlText = "<webappDescriptor/>";
            o.done = webapp::uploadWebApp(*m_data, view) == webapp::UploadOutcome::Sent;
            o.shown = view.text;
        } else if (family == QLatin1String("setup files")) {
            test::RecordingView view;
            o.done = master::listSetupFilesOnMaster(*m_data, view) == master::SetupFileOutcome::Listed;
            o.shown = view.log;
        } else if (family == QLatin1String("clock")) {
            test::RecordingView view;
            m_data->ClockSetDate = QStringLiteral("03.02.2025");
            m_data->ClockSetTime = QStringLiteral("09:05:07");
            o.done = master::setMasterClock(*m_data, view) == master::ClockOutcome::Changed;
            o.shown = view.log;
        } else if (family == QLatin1String("information")) {
            const auto outcome = master::requestDeviceState(*m_data, [&o](const QString &text) { o.shown = text; });
            o.done = outcome == master::DeviceStateOutcome::Reply;
        } else if (family == QLatin1String("audio devices")) {
            o.done = master::scanUpnpDevices(*m_data) == master::ScanOutcome::Read &&
                     !m_data->array_UpnpScanHost[0].isEmpty();
        } else if (family == QLatin1String("live commands")) {
            o.done = master::SendDimmerValue(*m_data, 1, 0, 0, QStringLiteral("50")) == master::LiveOutcome::Done;
        } else if (family == QLatin1String("key test")) {
            o.done = inputs::SendKeyTestCommand(*m_data, 11, inputs::KeyPerform::Set, 1,
                                                [&o](const QString &text) { o.shown += text; }) ==
                     inputs::KeyTestVerdict::Done;
        } else if (family == QLatin1String("teach-in")) {
            inputs::RadioTeachIn teachIn(*m_data);
            teachIn.setTimings({1000, false});
            teachIn.start({0, 1, 1, 0, 0, 0, 0, 0}, 8);
            // Polling goes on only while the Master answers.
            o.done = teachIn.isRunning();
            o.shown = teachIn.protocol();
        } else if (family == QLatin1String("output tests")) {
            outputs::SwitchTestRun testRun(*m_data, outputs::regSwitchTestModule(9), 0, 7);
            testRun.sendAktualisieren(0, 7);
            o.done = !testRun.requestFailed();
            o.shown = testRun.log();
        } else if (family == QLatin1String("service requests")) {
            // An empty reply is left as "noanswer".
            o.done = master::GetWeatherStationState(*m_data) && m_data->TcpAbortFlag == 0 &&
                     m_data->HttpResponse.startsWith("HTTP/1.1 200 ");
        } else {
            qFatal("unknown caller family");
        }
        return o;
    }

private slots:
    void init() { QVERIFY(startSimMasterTest()); }
    void cleanup() { endSimMasterTest(); }

    void eachCallerJudgesAFailedReply_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("messages");  // the start of each box, in order
        QTest::addColumn<bool>("done");
        const QStringList families{"transfer",      "web-app upload", "setup files",  "clock",
                                   "information",   "audio devices",  "live commands", "key test",
                                   "teach-in",      "output tests",   "service requests"};
        // The boxes after a good answer.
        const QMap<QString, QStringList> good{{"clock", {QStringLiteral("Datum und Zeit wurden geändert")}}};
        // The boxes after a Master that closed without a byte.
        const QMap<QString, QStringList> noReply{
            {"transfer", {QStringLiteral("Der Master hat die Setup-Datei nicht angenommen.")}},
            {"web-app upload", {QStringLiteral("Der Master hat die Web-App nicht angenommen.")}},
            {"clock", {kNoAnswer}},
            {"live commands", {kNoAnswer}},
            {"key test", {kNoAnswer}},
            {"output tests", {kNoAnswer}},
        };
        const QList<QPair<QString, QString>> tcpFaults{{"cut reply", test::NoDataText},
                                                       {"stalled 401", test::NoDataText},
                                                       {"broken 401", test::ResetText},
                                                       {"over the limit", test::TooLargeText},
                                                       {"trickle", test::TimeoutText},
                                                       {"length beyond the body", test::CutText},
                                                       {"chunked without the last chunk", test::CutText},
                                                       {"head without its end", test::CutText}};
        for (const QString &family : families) {
            QTest::addRow("%s, good", qPrintable(family))
                << family << "good" << good.value(family) << true;
            for (const char *whole : {"chunked", "until the close"})
                QTest::addRow("%s, %s", qPrintable(family), whole) << family << whole << good.value(family) << true;
            for (const auto &[fault, text] : tcpFaults) {
                // The test windows close as after no reply.
                QStringList messages{text};
                if (family == QLatin1String("output tests"))
                    messages.append(kNoAnswer);
                QTest::addRow("%s, %s", qPrintable(family), qPrintable(fault)) << family << fault << messages << false;
            }
            for (auto form = kForms.cbegin(); form != kForms.cend(); ++form) {
                const bool whole = form->failure.isEmpty();
                QStringList messages = good.value(family);
                if (!whole) {
                    messages = QStringList{form->failure};
                    if (family == QLatin1String("output tests"))
                        messages.append(kNoAnswer);
                }
                QTest::addRow("%s, %s", qPrintable(family), qPrintable(form.key()))
                    << family << form.key() << messages << whole;
            }
            // Without a TCP failure the teach-in polls on.
            QTest::addRow("%s, no reply", qPrintable(family))
                << family << "no reply" << noReply.value(family) << (family == QLatin1String("teach-in"));
        }
    }

    void eachCallerJudgesAFailedReply()
    {
        QFETCH(QString, family);
        QFETCH(QString, fault);
        QFETCH(QStringList, messages);
        QFETCH(bool, done);
        m_sim->setDimmerLevel(1, 0, "0");
        for (const SimMaster::AudioDevice &device : SimMaster::threeAudioPlayers())
            m_sim->addAudioDevice(device);
        m_sim->setSwitchChannel(QStringLiteral("masterOutModule"), 9, 0, true);
        m_sim->setStoredSetupFile(QStringLiteral("Haus.qovnet"), "inhalt");
        std::unique_ptr<test::FastMasterLink> silence;
        if (fault == QLatin1String("cut reply") || fault == QLatin1String("stalled 401"))
            silence = std::make_unique<test::FastMasterLink>(test::SilenceWaitMs);
        master::LinkTimings timings = master::linkTimings();
        if (fault == QLatin1String("cut reply")) {
            m_sim->setFailure(SimMaster::Failure::StallMidReply);
        } else if (fault == QLatin1String("stalled 401")) {
            m_sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
            m_sim->setFailure(SimMaster::Failure::StallMidReply);
        } else if (fault == QLatin1String("broken 401")) {
            m_sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
            m_sim->setFailure(SimMaster::Failure::ResetMidReply);
        } else if (fault == QLatin1String("over the limit")) {
            timings.maxReplyBytes = 200000;
            m_sim->setOversize(1000000);
            m_sim->setFailure(SimMaster::Failure::Oversized);
        } else if (fault == QLatin1String("trickle")) {
            timings.lowSpeedWindowMs = 300;
            m_sim->setChunks(1, 20);
            m_sim->setFailure(SimMaster::Failure::Trickle);
        } else if (fault == QLatin1String("no reply")) {
            m_sim->setFailure(SimMaster::Failure::NoReply);
        } else if (kFramings.contains(fault)) {
            m_sim->setFraming(kFramings.value(fault));
        } else if (kForms.contains(fault)) {
            m_sim->setReplyForm(kForms.value(fault).form);
        }
        const master::LinkTimings saved = master::linkTimings();
        master::setLinkTimings(timings);
        for (int i = 0; i < messages.size(); ++i)
            m_prompts->queueAnswer(platform::MsgAnswer::Ok);

        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = run(family);
        master::setLinkTimings(saved);

        QCOMPARE(outcome.done, done);
        QCOMPARE(m_prompts->shown().size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(m_prompts->shown().at(i).text.startsWith(messages.at(i)),
                     qPrintable(m_prompts->shown().at(i).text));
        for (const platform::MessageRequest &box : m_prompts->shown())
            QVERIFY(box.text != kPasswordWrong);
        // A reply cut short asks for no login (the scripted login fails the
        // test on a question nobody queued an answer for).
        QCOMPARE(m_login->asked(), 0);
        // The start of a reply at most, with a line saying the rest was left out.
        QVERIFY2(outcome.shown.size() < master::ShownReplyBytes + 4096, qPrintable(QString::number(outcome.shown.size())));
        if (fault == QLatin1String("over the limit") && outcome.shown.contains(QStringLiteral("HTTP/1.1")))
            QVERIFY(outcome.shown.contains(QStringLiteral("(Rest der Antwort ausgelassen: ")));
        if (fault == QLatin1String("trickle"))
            QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TstReplyFaults)
#include "tst_replyfaults.moc"
