// The SOAP Fault in a reply with status 200: the one judgement of it, and
// every caller of a SOAP action against the same forms of Fault, each
// reply naming everything the caller reads, so that only the Fault can
// make it fail. The setup file the Master keeps is no SOAP reply: a file
// that holds a Fault is saved as it came.

#include "core/projectdata.h"
#include "inputs/keypanel/keytest.h"
#include "master/clockset.h"
#include "master/infowindow.h"
#include "master/livecommands.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/servicerequests.h"
#include "master/setupfiles.h"
#include "master/tst_transfer_support.h"
#include "outputs/motortest.h"
#include "outputs/outputtest.h"
#include "support/largereplies.h"
#include "support/paintclock.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "support/soapreplies.h"
#include "weather/livevalues.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace qov;
using platform::MsgAnswer;

namespace {

using namespace test::soap;

struct FaultForm {
    const char *name;
    QByteArray body;  // with goodContent() in it
    bool fault;
};

QList<FaultForm> faultForms()
{
    const QByteArray c = goodContent();
    const QByteArray ns = EnvelopeNamespace;
    return {
        // SOAP Faults, whatever their prefix, namespace form and white space.
        {"prefixed", envelope(prefixedFault() + response(c)), true},
        {"prefixed, after the response", envelope(response(c) + prefixedFault()), true},
        {"default namespace", envelope(fault("<Fault xmlns=\"" + ns + "\">", "</Fault>") + response(c)), true},
        {"blank before the brackets", envelope(fault("<s:Fault >", "</s:Fault >") + response(c)), true},
        {"line breaks and attributes in the tag",
         envelope(fault("<s:Fault\r\n\tid=\"f1\" xmlns:x='urn:x'\r\n>", "</s:Fault\r\n>") + response(c)), true},
        {"another prefix declared on the Fault",
         envelope(fault("<soapenv:Fault xmlns:soapenv=\"" + ns + "\">", "</soapenv:Fault>") + response(c)), true},
        {"another prefix declared on the envelope",
         envelope(fault("<e:Fault>", "</e:Fault>") + response(c), "xmlns:e=\"" + ns + '"'), true},
        {"self-closing", envelope("<s:Fault/>\r\n" + response(c)), true},
        {"self-closing with a blank", envelope("<s:Fault />\r\n" + response(c)), true},
        {"inside the response", envelope(response(c + "<s:Fault/>\r\n")), true},
        {"default namespace from an outer element",
         envelope("<x:detail xmlns:x=\"urn:x\" xmlns=\"" + ns + "\"><Fault/></x:detail>\r\n" + response(c)), true},
        {"envelope in the default namespace",
         Prolog + "<Envelope xmlns=\"" + ns + "\">\r\n<Body>\r\n" + fault("<Fault>", "</Fault>") +
             response(c) + "</Body>\r\n</Envelope>\r\n",
         true},
        {"a Fault of another namespace, then a SOAP Fault",
         envelope("<x:Fault xmlns:x=\"urn:x\"/>\r\n" + prefixedFault() + response(c)), true},
        {"blank lines before the declaration", "\r\n\r\n" + envelope(prefixedFault() + response(c)), true},

        // Elements and text that only look like one.
        {"another namespace", envelope(fault("<x:Fault xmlns:x=\"urn:teravin-lan:other\">", "</x:Fault>") + response(c)),
         false},
        {"default namespace of another", envelope(fault("<Fault xmlns=\"urn:other\">", "</Fault>") + response(c)),
         false},
        {"no namespace", envelope(fault("<Fault>", "</Fault>") + response(c)), false},
        {"prefix s bound to another namespace",
         envelope(fault("<s:Fault xmlns:s=\"urn:other\">", "</s:Fault>") + response(c)), false},
        {"the word in text", envelope(response(c + "<u:note>Fault s:Fault &lt;s:Fault&gt;</u:note>\r\n")), false},
        {"the word in a faultstring", envelope(response(c + "<faultstring>s:Fault</faultstring>\r\n")), false},
        {"names that begin with Fault",
         envelope(response(c + "<s:FaultDetail/>\r\n<s:Faults></s:Faults>\r\n<u:Fault2/>\r\n")), false},
        {"letters in another case", envelope(response(c + "<s:fault/>\r\n<s:FAULT/>\r\n")), false},
        {"in a comment", envelope("<!-- <s:Fault> -->\r\n" + response(c)), false},
        {"in character data", envelope(response(c + "<u:note><![CDATA[<s:Fault>]]></u:note>\r\n")), false},
        {"in attribute values", envelope(response(c + "<u:note text=\"&lt;s:Fault/&gt;\" other='a:Fault'/>\r\n")),
         false},
        {"in a comment, then one of another namespace",
         envelope("<!-- <s:Fault> -->\r\n<x:Fault xmlns:x=\"urn:x\"/>\r\n" + response(c)), false},
        {"blank lines before the declaration, another namespace",
         "\r\n\r\n" + envelope("<x:Fault xmlns:x=\"urn:x\"/>\r\n" + response(c)), false},

        // Bodies that are no well-formed XML: a tag that may be a Fault
        // where the reader gave up counts as one; without such a tag the
        // status decides.
        {"not well-formed before a Fault", envelope("<u:note><br></u:note>\r\n" + prefixedFault() + response(c)),
         true},
        {"prefix not declared", "<s:Body>\r\n" + prefixedFault() + response(c) + "</s:Body>\r\n", true},
        {"cut inside the Fault's tag", Prolog + EnvelopeStart + "<s:Body>\r\n" + response(c) + "<s:Fault", true},
        {"undecodable byte, then a Fault",
         envelope(response(c + "<u:name>K\xFC" "che</u:name>\r\n") + prefixedFault()), true},
        {"undecodable byte, then a Fault of another namespace",
         envelope(response(c + "<u:name>K\xFC" "che</u:name>\r\n") + "<x:Fault xmlns:x=\"urn:x\"/>\r\n"), true},
        {"not well-formed without a Fault", envelope(response(c + "<br>\r\n")), false},
        {"undecodable byte without a Fault", envelope(response(c + "<u:name>K\xFC" "che</u:name>\r\n")), false},
        {"an HTML page", "<html><body>" + c + "<br></body></html>\r\n", false},
    };
}

void addFormColumns()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("fault");
}

// A table of the Fault forms alone, a row each.
void addFormRows()
{
    addFormColumns();
    for (const FaultForm &form : faultForms())
        QTest::newRow(form.name) << form.body << form.fault;
}

const QString kNotExecuted = QStringLiteral("Der Master hat den Befehl nicht ausgeführt.");

}  // namespace

class TstSoapFault : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<test::RecordingDesktop> m_desktop;

    // What a caller did with a reply: took it as carried out, or failed,
    // and the boxes it showed.
    struct Outcome {
        bool done = false;
        bool shownAsDone = true;  // what the caller shows agrees with done
        QStringList boxes;
    };

    Outcome run(const QString &caller)
    {
        Outcome o;
        if (caller == QLatin1String("clock")) {
            test::RecordingView view;
            m_data->ClockSetDate = QStringLiteral("03.02.2025");
            m_data->ClockSetTime = QStringLiteral("09:05:07");
            o.done = master::setMasterClock(*m_data, view) == master::ClockOutcome::Changed;
        } else if (caller == QLatin1String("restart")) {
            m_data->MasterUser = QStringLiteral("admin");
            const auto outcome = master::forceMasterRestart(*m_data, {}, {}, [] {});
            // Only a restart the Master took forgets the login.
            o.done = outcome == master::RestartOutcome::Restarted;
            o.shownAsDone = m_data->MasterUser.isEmpty() == o.done;
        } else if (caller == QLatin1String("live dimmer")) {
            o.done = master::SendDimmerValue(*m_data, 1, 0, 0, QStringLiteral("50")) == master::LiveOutcome::Done;
        } else if (caller == QLatin1String("live REG blind")) {
            o.done = master::SendRegBlindPosition(*m_data, 5, 2, 2, "command=\"autoPosition\"") ==
                     master::LiveOutcome::Done;
        } else if (caller == QLatin1String("live decentral blind")) {
            o.done = master::SendDezBlindPosition(*m_data, 17, 1, 1, "command=\"autoPosition\"") ==
                     master::LiveOutcome::Done;
        } else if (caller == QLatin1String("key test")) {
            o.done = inputs::SendKeyTestCommand(*m_data, 11, inputs::KeyPerform::Set, 1, {}) ==
                     inputs::KeyTestVerdict::Done;
        } else if (caller == QLatin1String("switch test")) {
            outputs::SwitchTestRun testRun(*m_data, outputs::regSwitchTestModule(9), 0, 7);
            testRun.sendAktualisieren(0, 7);
            o.done = !testRun.requestFailed();
            o.shownAsDone = (testRun.lamp(7) == outputs::LampState::On) == o.done;
        } else if (caller == QLatin1String("motor test")) {
            outputs::MotorTestRun testRun(*m_data, outputs::regBlindTestModule(5), 0, 3);
            testRun.refresh();
            o.done = !testRun.requestFailed();
            o.shownAsDone = (testRun.display().position[0] == QStringLiteral("30 %")) == o.done;
        } else if (caller == QLatin1String("weather display")) {
            const auto result = weather::runLiveQuery(*m_data, weather::LiveWindow::Display, QString(),
                                                      QStringLiteral("Wetterdisplay"));
            weather::showLiveFailure(result);
            o.done = result.outcome == weather::LiveOutcome::Shown;
        } else if (caller == QLatin1String("weather editor")) {
            const auto result = weather::runLiveQuery(*m_data, weather::LiveWindow::Editor,
                                                      QStringLiteral("Thermo-Adresse i7:Wohnen"),
                                                      QStringLiteral("Wetterlogik"));
            weather::showLiveFailure(result);
            o.done = result.outcome == weather::LiveOutcome::Shown && result.values.indoorFilled;
        } else if (caller == QLatin1String("room temperature")) {
            o.done = master::GetRoomTemperature(*m_data, 7) == QLatin1String("21.5");
        } else {
            qFatal("unknown caller");
        }
        for (const platform::MessageRequest &box : m_prompts->shown())
            o.boxes.append(box.text);
        return o;
    }

private slots:
    // One project and one simulated Master for all rows: the rows are many,
    // and each sets what its caller reads.
    void initTestCase()
    {
        QVERIFY(startSimMasterTest());
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<test::TempSettings>();
        m_desktop = std::make_unique<test::RecordingDesktop>();
        m_data->DefaultFolder = m_dir->path();
        m_data->WeatherStationType = 0;
    }
    void cleanupTestCase()
    {
        endSimMasterTest();
        m_desktop.reset();
        m_settings.reset();
        m_dir.reset();
    }
    void init()
    {
        m_prompts->clear();
        m_sim->setRawReply({});
        m_sim->clearRequests();
        QFile::remove(m_dir->filePath(QStringLiteral("Haus_RESTORED.qovnet")));
    }
    void cleanup()
    {
        QCOMPARE(m_prompts->pendingAnswers(), 0);
        QVERIFY(!master::isMasterRequestRunning());
    }

    void judgement_data() { addFormRows(); }
    void judgement()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, fault);
        const QByteArray reply = replyWith(body);
        QCOMPARE(master::holdsSoapFault(reply), fault);
        QCOMPARE(master::isSoapReplyAccepted(reply), !fault);
        // An error status is never carried out, Fault or not.
        QVERIFY(!master::isSoapReplyAccepted(replyWith(body, "500 Internal Server Error")));
    }

    // Only the body counts: a head that names a Fault holds none.
    void judgementReadsOnlyTheBody()
    {
        const QByteArray body = envelope(response(goodContent()));
        const QByteArray reply = "HTTP/1.1 200 OK\r\nX-NOTE: <s:Fault>\r\n\r\n" + body;
        QVERIFY(!master::holdsSoapFault(reply));
        QVERIFY(!master::holdsSoapFault("HTTP/1.1 200 OK\r\n<s:Fault>"));
        QVERIFY(master::holdsSoapFault(replyWith(envelope(prefixedFault()))));
    }

    void eachCaller_data()
    {
        QTest::addColumn<QString>("caller");
        addFormColumns();
        const QStringList callers{"clock",          "restart",     "live dimmer", "live REG blind",
                                  "live decentral blind", "key test", "switch test", "motor test",
                                  "weather display", "weather editor", "room temperature"};
        for (const QString &caller : callers) {
            for (const FaultForm &form : faultForms())
                QTest::addRow("%s, %s", qPrintable(caller), form.name) << caller << form.body << form.fault;
        }
    }
    void eachCaller()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, body);
        QFETCH(bool, fault);
        m_sim->setRawReply(replyWith(body));
        // The box each caller shows: after a Fault its failure, after a good
        // reply none but the clock's and the restart's question.
        QStringList expected;
        if (caller == QLatin1String("clock"))
            expected.append(fault ? QStringLiteral("Datum und Zeit wurden nicht geändert.")
                                  : QStringLiteral("Datum und Zeit wurden geändert"));
        else if (caller == QLatin1String("restart"))
            expected.append(QStringLiteral("Wollen Sie wirklich den TERAVIN Master neu starten?"));
        else if (caller == QLatin1String("weather display") || caller == QLatin1String("weather editor"))
            expected.append(fault ? QStringList{QStringLiteral("Keine oder defekte Wetterstation")} : QStringList());
        else if (caller != QLatin1String("room temperature") && fault)
            expected.append(kNotExecuted);
        for (int i = 0; i < expected.size(); ++i)
            m_prompts->queueAnswer(caller == QLatin1String("restart") ? MsgAnswer::Yes : MsgAnswer::Ok);

        const Outcome outcome = run(caller);
        QCOMPARE(outcome.done, !fault);
        QVERIFY(outcome.shownAsDone);
        QCOMPARE(outcome.boxes.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(outcome.boxes.at(i).startsWith(expected.at(i)), qPrintable(outcome.boxes.at(i)));
        // A Fault's box says why, also where the status line says "200 OK".
        if (fault && body.contains("<faultstring>UPnPError") && caller != QLatin1String("restart") &&
            !caller.startsWith(QLatin1String("weather")) && caller != QLatin1String("room temperature") &&
            caller != QLatin1String("key test"))
            QVERIFY2(outcome.boxes.last().endsWith(QStringLiteral("HTTP/1.1 200 OK\r\nUPnPError")),
                     qPrintable(outcome.boxes.last()));
    }

    // A reply as large as the reply limit, with a Fault at its end or an
    // element Fault of another namespace there, is framed and judged with
    // the windows painting: from the start of the request until its caller
    // has shown its result, a shown window that asks for a frame in every
    // pass of the event loop paints at least every 100 ms. So also when
    // the framing walks millions of small chunks, or moves the body to
    // give a head in bare LF its CRs.
    void largeReplyKeepsTheWindowsPainting_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("lastEntry");
        QTest::addColumn<bool>("fault");
        const QString length = QStringLiteral("length");
        for (const char *caller : {"clock", "restart", "live dimmer", "key test", "switch test", "motor test",
                                   "weather display", "room temperature"}) {
            QTest::addRow("%s, a SOAP Fault", caller)
                << QString::fromLatin1(caller) << length << prefixedFault() << true;
            QTest::addRow("%s, a Fault of another namespace", caller)
                << QString::fromLatin1(caller) << length << fault("<x:Fault xmlns:x=\"urn:x\">", "</x:Fault>")
                << false;
        }
        for (const char *caller : {"clock", "live dimmer"}) {
            QTest::addRow("%s, a SOAP Fault in 16-byte chunks", caller)
                << QString::fromLatin1(caller) << QStringLiteral("16-byte chunks") << prefixedFault() << true;
            QTest::addRow("%s, a SOAP Fault after a head in bare LF", caller)
                << QString::fromLatin1(caller) << QStringLiteral("bare LF") << prefixedFault() << true;
        }
    }
    void largeReplyKeepsTheWindowsPainting()
    {
        QFETCH(QString, caller);
        QFETCH(QString, form);
        QFETCH(QByteArray, lastEntry);
        QFETCH(bool, fault);
        const qsizetype limit = qsizetype(master::linkTimings().maxReplyBytes);
        if (form == QLatin1String("16-byte chunks"))
            m_sim->setRawReply(test::largeChunkedReplyEndingIn(lastEntry, limit, 16));
        else if (form == QLatin1String("bare LF"))
            m_sim->setRawReply(test::withBareLfHead(largeReplyEndingIn(lastEntry, limit)));
        else
            m_sim->setRawReply(largeReplyEndingIn(lastEntry, limit));
        // The restart's question, the clock's outcome, and the refusal of
        // a Fault by every other caller but the room temperature's.
        const bool asksOrTells = caller == QLatin1String("restart") || caller == QLatin1String("clock");
        const int boxes = asksOrTells || (fault && caller != QLatin1String("room temperature")) ? 1 : 0;
        for (int i = 0; i < boxes; ++i)
            m_prompts->queueAnswer(caller == QLatin1String("restart") ? MsgAnswer::Yes : MsgAnswer::Ok);
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::PaintClock paints(window);
        paints.start();
        const Outcome outcome = run(caller);
        paints.stop();
        const qint64 longest = paints.longestWithoutPaint();
        m_sim->setRawReply({});

        QCOMPARE(outcome.done, !fault);
        QCOMPARE(outcome.boxes.size(), boxes);
        QVERIFY2(longest <= test::PaintEveryMsAroundALargeReply,
                 qPrintable(QStringLiteral("%1 ms without a paint").arg(longest)));
    }

    // The setup file is no SOAP reply but the file itself: one that holds
    // a Fault, of whatever form, is saved byte for byte.
    void setupFileHoldingAFaultIsSaved_data() { addFormRows(); }
    void setupFileHoldingAFaultIsSaved()
    {
        QFETCH(QByteArray, body);
        m_sim->setStoredSetupFile(QStringLiteral("Haus.qovnet"), body);
        const QString path = m_dir->filePath(QStringLiteral("Haus_RESTORED.qovnet"));
        m_prompts->queueSaveFile(path);
        test::RecordingView view;

        QCOMPARE(master::fetchSetupFileFromMaster(*m_data, view), master::SetupFileOutcome::Saved);
        QVERIFY(m_prompts->shown().isEmpty());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith(body));
    }
};

QTEST_MAIN(TstSoapFault)
#include "tst_soapfault.moc"
