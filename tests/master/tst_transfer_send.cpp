// The send road against the simulated Master: probe, generation, the two
// uploads byte for byte, the countdown, and every way the road stops.

#include "core/projectdata.h"
#include "master/descriptor/generator.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/servicerequests.h"
#include "master/transfer.h"
#include "master/tst_transfer_support.h"
#include "platform/ansi.h"
#include "projectfile/projectfile.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace qov;
using master::SendOutcome;
using platform::MsgAnswer;
using test::SimMaster;

namespace {

// Runs the transfer of a project against a simulated Master and compares what arrives there, what
// the view records and which messages appear. init saves a small project and puts scripted prompts
// and logins in place; a test then queues the answers it expects to need, sets the Master's
// behaviour and calls sendConfigurationToMaster. cleanup fails a test that left an answer or a
// login unused, so the queues also prove that a dialog came up. The last two tests need no
// connection and check upload bodies and status lines directly.
const QByteArray kSubmitPart = QByteArrayLiteral(
    "----teravinchunk\r\nCONTENT-DISPOSITION: form-data; name=\"submit\"\r\n\r\nSend\r\n");

// Builds the body an upload must have, byte for byte: one part with the file, then the fixed
// submit part. The CRLF after the content belongs to the framing, so content that itself ends in
// CRLF has to be passed without that ending, or the body would hold two.
QByteArray expectedUpload(const QByteArray &field, const QByteArray &fileName, const QByteArray &type,
                          const QByteArray &content)
{
    return "----teravinchunk\r\nCONTENT-DISPOSITION: form-data; name=\"" + field + "\"; filename=\"" + fileName +
           "\"\r\nCONTENT-TYPE: " + type + "\r\n\r\n" + content + "\r\n" + kSubmitPart;
}

}  // namespace

class TstTransferSend : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::TempSettings> settings;
    std::unique_ptr<test::FastMasterLink> fast;
    std::unique_ptr<test::ScriptedLogin> login;
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<descriptor::DescriptorGenerator> generator;
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray savedFile;

    QString projectFile(const QString &name) const { return dir->filePath(name); }

    // Gives an empty text when no prompt was shown, since last() must not be called on an empty
    // list; the comparison in the test then fails in the normal way.
    QString lastMessage() const
    {
        return prompts->shown().isEmpty() ? QString() : prompts->shown().last().text;
    }

private slots:
    // QTest calls this before each test and each table row, so every row has its own Master,
    // project and directory. A failing QVERIFY in here keeps the test function from running.
    void init()
    {
        prompts = std::make_unique<test::ScriptedPrompts>();
        settings = std::make_unique<test::TempSettings>();
        fast = std::make_unique<test::FastMasterLink>();
        login = std::make_unique<test::ScriptedLogin>();
        sim = std::make_unique<SimMaster>();
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        generator = std::make_unique<descriptor::DescriptorGenerator>(*data);
        dir = std::make_unique<QTemporaryDir>();
        // The Master has to be started before this: the project must name the port it listens on.
        savedFile = test::saveSmallProject(*data, *sim, projectFile(QStringLiteral("Haus.qovnet")));
        QVERIFY(!savedFile.isEmpty());
    }

    void cleanup()
    {
        QCOMPARE(prompts->pendingAnswers(), 0);
        QCOMPARE(login->pending(), 0);
        QVERIFY(!master::isMasterRequestRunning());
        // The generator was built on *data, so it goes before the project. The others follow in
        // reverse order of their creation, except the directory, which goes last.
        generator.reset();
        data.reset();
        sim.reset();
        login.reset();
        fast.reset();
        settings.reset();
        prompts.reset();
        dir.reset();
        // The write fault planted by sendsNothingWhenTheProjectTextFails is held outside the
        // fixture, so it is switched off after every test, even where none was set.
        projectfile::testing::failWritingAt(-1);
    }

    // The main road with a login: probe (401, login, repeat), then both
    // uploads carry the saved file and the generated descriptor byte for
    // byte, then the countdown.
    void sendsProbeThenBothUploads()
    {
        sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        // The queued login matches the one the Master asks for, so the repeat of the probe
        // succeeds and both uploads go out authorized without a second login.
        login->queueLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        test::RecordingView view;

        QCOMPARE(master::sendConfigurationToMaster(*data, *generator, view), SendOutcome::Sent);

        const QList<SimMaster::Request> requests = sim->requests();
        QCOMPARE(requests.size(), 4);  // the probe twice (401, then with the login), two uploads
        QCOMPARE(requests[0].soapAction(), QByteArray("getDeviceStateList"));
        QCOMPARE(requests[1].soapAction(), QByteArray("getDeviceStateList"));
        QVERIFY(requests[1].authorized);
        QCOMPARE(requests[1].body, master::deviceStateListBody());
        QVERIFY(requests[1].body.contains(
            "<u:getDeviceStateList xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\" />\r\n"));

        const SimMaster::Request &setup = requests[2];
        QCOMPARE(setup.method, QByteArray("POST"));
        QCOMPARE(setup.path, QByteArray("/maintenance/setuprestore.html"));
        QVERIFY(setup.authorized);
        // The saved file ends in CRLF and the framing adds one after the content, so the last two
        // bytes are cut off here. uploadedFilePart in the next line counts that CRLF back in and
        // yields the whole file.
        QCOMPARE(setup.body, expectedUpload("setuprestore", "Haus.qovnet", "text/plain", savedFile.chopped(2)));
        QCOMPARE(test::uploadedFilePart(setup.body), savedFile);

        const SimMaster::Request &xml = requests[3];
        QCOMPARE(xml.path, QByteArray("/maintenance/setup/descriptors.html"));
        QVERIFY(xml.authorized);
        // Checked first, because two empty texts would let the comparisons below pass without
        // proving anything.
        QVERIFY(!data->DescriptorXmlText.isEmpty());
        QCOMPARE(xml.body, expectedUpload("descriptors", "Haus.XML", "text/xml", data->DescriptorXmlText));
        QCOMPARE(sim->upload(QStringLiteral("descriptors")).second, data->DescriptorXmlText);
        QVERIFY(xml.body.endsWith(kSubmitPart));

        QCOMPARE(view.countdowns, 1);
        // What is reported before 90 is left open; from there on the steps are fixed. 96 and 99
        // are the ones at which stopsOnAFailedUpload changes the Master, so a new step order
        // affects that test too.
        QCOMPARE(view.progress.mid(view.progress.indexOf(90)), (QList<int>{90, 92, 94, 96, 98, 99, 100}));
        // Between its steps the bar follows the uploads' bytes, forward
        // only: from 96 to 98 as the project file goes out (it takes more
        // than one piece), then from 99 to 100 with the descriptor.
        const QList<double> bar = view.bar.mid(view.bar.indexOf(90.0));
        QVERIFY(std::is_sorted(bar.begin(), bar.end()));
        // A file of 65536 bytes or less might leave in one piece, and then no value between 96 and
        // 98 would appear. This check tells a shrunken test project from a fault in the progress.
        QVERIFY(savedFile.size() > 64 * 1024);
        QVERIFY(std::any_of(bar.begin(), bar.end(), [](double at) { return at > 96 && at < 98; }));
        QVERIFY(view.log.contains(QStringLiteral("Setup-File generieren ---> ok\r\nTCP initialisieren, 127.0.0.1:")));
        QVERIFY(view.log.contains(QStringLiteral("Setup-Datei zum Master senden ...Setup-Datei gesendet\r\n")));
        QVERIFY(view.log.endsWith(QStringLiteral("XML-Datei zum Master senden ...XML-Datei gesendet\r\n\r\nOK\r\n")));
        QVERIFY(!view.log.contains(QStringLiteral("Antwort vom Master")));
        // The final step: idle again, focus on the Web-App button.
        QVERIFY(!view.pointerBusy);
        QVERIFY(!view.waitingNotice);
        QVERIFY(!view.noticeShown);
        QVERIFY(view.framesEnabled);
        QCOMPARE(view.focus.last(), master::TransferView::Focus::WebAppButton);
        QCOMPARE(view.notice, QStringLiteral("Verbindet mit 127.0.0.1:%1 ...").arg(sim->port()));
        QVERIFY(prompts->shown().isEmpty());
    }

    void logsTheMasterRepliesWhenAsked()
    {
        test::RecordingView view;
        view.replies = true;
        QCOMPARE(master::sendConfigurationToMaster(*data, *generator, view), SendOutcome::Sent);
        // Two replies are logged, one for each upload; the probe's reply does not appear in this
        // form.
        QCOMPARE(view.log.count(QStringLiteral("\r\n\r\nAntwort vom Master: \r\nHTTP/1.1 200 OK\r\n")), 2);
    }

    // Changed since the save: the tip and the beep, then the project as it
    // is in memory goes out; the file on disk stays as it was.
    void sendsAChangedProjectFromMemory()
    {
        data->ProjectNotes = QStringLiteral("Nachtrag");
        data->ProjectModified = 1;
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::sendConfigurationToMaster(*data, *generator, view), SendOutcome::Sent);
        QCOMPARE(prompts->shown().first().text, QStringLiteral("Tipp: Projektdaten jeweils vor dem Senden speichern!"));
        QCOMPARE(prompts->beeps(), 1);
        const QByteArray uploaded = sim->upload(QStringLiteral("setuprestore")).second;
        QCOMPARE(uploaded, platform::toAnsi(data->ProjectFileText));
        // The uploaded content comes without the final CRLF, which is counted as framing, so it is
        // added before the comparison. Otherwise the two would differ even for an unchanged
        // project.
        QVERIFY(uploaded + "\r\n" != savedFile);
        QByteArray onDisk;
        platform::readBinaryFile(projectFile(QStringLiteral("Haus.qovnet")), onDisk);
        QCOMPARE(onDisk, savedFile);
    }

    // Each row breaks one precondition of sending. The fault is a keyword that the test turns into
    // a change of the project; for the two bad file names the message ends with the offending
    // character in brackets.
    void refusesBeforeConnecting_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("never saved") << "unsaved" << int(SendOutcome::NotSaved)
                                     << "Senden zum Master nicht möglich, bitte zuerst speichern!";
        QTest::newRow("umlaut in the file name")
            << "umlaut" << int(SendOutcome::BadFileName)
            << "Bitte keine Umlaute und Sonderzeichen im Dateinamen verwenden (ä)";
        QTest::newRow("double quote in the file name")
            << "quote" << int(SendOutcome::BadFileName)
            << "Bitte keine Umlaute und Sonderzeichen im Dateinamen verwenden (\")";
        QTest::newRow("clock follows a missing weather station")
            << "clock" << int(SendOutcome::ClockWithoutWeatherStation)
            << "Die Uhr des Masters soll mit der Wetterstation synchronisiert werden, das Projekt hat aber keine "
               "Wetterstation.\r\n\r\nBitte unter \"Synchronisation der Uhr\" eine andere Einstellung wählen.";
    }

    void refusesBeforeConnecting()
    {
        QFETCH(QString, fault);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        if (fault == QLatin1String("unsaved"))
            data->ProjectLoaded = 0;
        else if (fault == QLatin1String("umlaut"))
            data->ProjectPath = dir->filePath(QStringLiteral("Hä"));
        else if (fault == QLatin1String("quote"))
            data->ProjectPath = dir->filePath(QStringLiteral("Ha\"us"));
        else {
            data->WeatherStationType = 2;
            data->ClockSyncMode = 1;
        }
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(int(master::sendConfigurationToMaster(*data, *generator, view)), outcome);
        QCOMPARE(lastMessage(), message);
        // The refusal comes before the probe, so the Master sees no request and the view stays
        // untouched: no notice and no change of focus.
        QCOMPARE(sim->requestCount(), 0);
        QVERIFY(!view.noticeShown);
        QVERIFY(view.notice.isEmpty());
        QVERIFY(view.focus.isEmpty());
    }

    // The login fails also after the repeat: the message, nothing generated,
    // nothing uploaded, the window idle again.
    void stopsOnARefusedLogin()
    {
        sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        // The Master expects another password, so the repeat of the probe gets a second 401. That
        // makes two requests, and no further login is asked for.
        login->queueLogin(QStringLiteral("administrator"), QStringLiteral("falsch"));
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::sendConfigurationToMaster(*data, *generator, view), SendOutcome::LoginRefused);
        QCOMPARE(lastMessage(), QStringLiteral("Benutzername oder Passwort ist falsch"));
        QCOMPARE(sim->requestCount(), 2);
        QVERIFY(data->DescriptorXmlText.isEmpty());
        QVERIFY(view.progress.isEmpty());
        QCOMPARE(view.countdowns, 0);
        QVERIFY(view.framesEnabled);
        QCOMPARE(view.focus.last(), master::TransferView::Focus::WebAppButton);
    }

    // The probe cut short during its "401": only the TCP message, no
    // login, nothing generated.
    void probeCutShortDuringA401ShowsOnlyTheTcpMessage()
    {
        // The reply stops halfway and nothing more arrives, so the road can end only by its limit
        // for silence; SilenceWaitMs sets the wait for this test.
        const test::FastMasterLink silence(test::SilenceWaitMs);
        sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        sim->setFailure(SimMaster::Failure::StallMidReply);
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::sendConfigurationToMaster(*data, *generator, view), SendOutcome::TcpFailed);
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(lastMessage(), test::NoDataText);
        QCOMPARE(login->asked(), 0);
        QCOMPARE(sim->requestCount(), 1);
        QVERIFY(data->DescriptorXmlText.isEmpty());
        QVERIFY(view.framesEnabled);
    }

    // Each failure of an upload stops the road before the next upload and
    // before the countdown.
    void stopsOnAFailedUpload_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("upload");  // 1 the project file, 2 the descriptor
        QTest::addColumn<int>("outcome");
        // Counts the probe and the uploads that reached the Master, without the repeat after a
        // login: 2 when the project file fails, 3 when the descriptor fails. A refused connection
        // never becomes a request, so that row has 1.
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("message");
        // How the log ends; empty where the TCP layer's own text ends it.
        QTest::addColumn<QString>("logEnd");
        const QString setupLine = QStringLiteral("Setup-Datei zum Master senden ...\r\n");
        const QString xmlLine = QStringLiteral("XML-Datei zum Master senden ...\r\n");
        const QString refused = QStringLiteral("Fehler: HTTP/1.1 500 Internal Server Error\r\n");
        const QString refusedLogin = QStringLiteral("Benutzername oder Passwort ist falsch");
        QTest::newRow("401 on the project file") << "401" << 1 << int(SendOutcome::LoginRefused) << 2 << refusedLogin
                                           << setupLine;
        QTest::newRow("401 on the descriptor") << "401" << 2 << int(SendOutcome::LoginRefused) << 3 << refusedLogin
                                               << xmlLine;
        QTest::newRow("TCP failure on the project file")
            << "refuse" << 1 << int(SendOutcome::TcpFailed) << 1 << "TCP-Fehler -28" << "";
        // A reply cut short after its "401" asked for no login.
        QTest::newRow("stall during a 401 on the project file")
            << "stall 401" << 1 << int(SendOutcome::TcpFailed) << 2 << test::NoDataText << "";
        QTest::newRow("stall during a 401 on the descriptor")
            << "stall 401" << 2 << int(SendOutcome::TcpFailed) << 3 << test::NoDataText << "";
        // The reply to an upload, once begun, is bound as a small request's.
        QTest::newRow("slow reply to the project file")
            << "slow reply" << 1 << int(SendOutcome::TcpFailed) << 2 << test::TimeoutText << "";
        QTest::newRow("slow reply to the descriptor")
            << "slow reply" << 2 << int(SendOutcome::TcpFailed) << 3 << test::TimeoutText << "";
        QTest::newRow("error status on the project file")
            << "500" << 1 << int(SendOutcome::UploadRefused) << 2
            << "Der Master hat die Setup-Datei nicht angenommen.\r\n\r\nHTTP/1.1 500 Internal Server Error"
            << setupLine + refused;
        QTest::newRow("error status on the descriptor")
            << "500" << 2 << int(SendOutcome::UploadRefused) << 3
            << "Der Master hat die XML-Datei nicht angenommen.\r\n\r\nHTTP/1.1 500 Internal Server Error"
            << xmlLine + refused;
    }

    void stopsOnAFailedUpload()
    {
        QFETCH(QString, failure);
        QFETCH(int, upload);
        QFETCH(int, outcome);
        QFETCH(int, requests);
        QFETCH(QString, message);
        QFETCH(QString, logEnd);
        // Only a complete 401 leads to the login dialog. A login queued for the stall rows as well
        // would be left over and fail cleanup.
        if (failure == QLatin1String("401"))
            login->queueLogin(QStringLiteral("administrator"), QStringLiteral("falsch"));
        // The stall rows must end by silence and take SilenceWaitMs. The other rows get
        // GenerousWaitMs, so that the slow reply runs into the limit for the whole reply and not
        // into the one for silence.
        const test::FastMasterLink silence(failure == QLatin1String("stall 401") ? test::SilenceWaitMs
                                                                                  : test::GenerousWaitMs);
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;
        // The Master changes its mind just before the upload named.
        view.onProgress = [&](int value) {
            // 96 is reported directly before the first upload and 99 directly before the second.
            // The change is made inside that report, so the probe and, for upload 2, the project
            // file still meet a Master that works normally.
            if (value != (upload == 1 ? 96 : 99))
                return;
            if (failure == QLatin1String("refuse")) {
                sim->setFailure(SimMaster::Failure::Refuse);
            } else if (failure == QLatin1String("stall 401")) {
                sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
                sim->setFailure(SimMaster::Failure::StallMidReply);
            } else if (failure == QLatin1String("slow reply")) {
                // Some 150 bytes, three seconds long; the small bound is one.
                master::LinkTimings timings = master::linkTimings();
                timings.smallDeadlineMs = 1000;
                master::setLinkTimings(timings);
                // Five bytes every 100 ms: 150 bytes take 30 pieces, or 3000 ms, well past the
                // limit of 1000 ms, while bytes keep coming and the wait for silence does not end
                // the reply first.
                sim->setChunks(5, 100);
                sim->setFailure(SimMaster::Failure::SlowChunks);
            } else if (failure == QLatin1String("500")) {
                sim->setErrorStatus(500, "Internal Server Error");
                sim->setFailure(SimMaster::Failure::ErrorStatus);
            } else {
                // From now on the Master refuses every login.
                sim->setFailure(SimMaster::Failure::Always401);
            }
        };

        QCOMPARE(int(master::sendConfigurationToMaster(*data, *generator, view)), outcome);
        QVERIFY2(lastMessage().startsWith(message), qPrintable(lastMessage()));
        QCOMPARE(prompts->shown().size(), 1);
        // In the 401 rows the upload goes out again with the login, one request more than the
        // table counts. For the project file that is probe, upload and repeat: 3 - 1 = 2.
        QCOMPARE(sim->requestCount() - (failure == QLatin1String("401") ? 1 : 0), requests);
        QCOMPARE(view.countdowns, 0);
        // The search is case-sensitive, so the "---> ok" after the generation does not match. The
        // replies are not logged here, so no "200 OK" can match either.
        QVERIFY(!view.log.contains(QStringLiteral("OK\r\n")));
        // When the project file fails, the log must not even announce the descriptor; when the
        // descriptor fails, it must still show the project file as sent.
        if (upload == 1) {
            QVERIFY(!view.log.contains(QStringLiteral("Setup-Datei gesendet")));
            QVERIFY(!view.log.contains(QStringLiteral("XML-Datei zum Master senden")));
        } else {
            QVERIFY(view.log.contains(QStringLiteral("Setup-Datei gesendet")));
            QVERIFY(!view.log.contains(QStringLiteral("XML-Datei gesendet")));
        }
        if (!logEnd.isEmpty())
            QVERIFY2(view.log.endsWith(logEnd), qPrintable(view.log));
        QVERIFY(view.framesEnabled);
        QVERIFY(!view.pointerBusy);
    }

    // A text that reported an error while it was built is never sent.
    void sendsNothingWhenTheProjectTextFails()
    {
        // Plants a fault in the building of the project text. That step comes after the probe,
        // which is why the Master still sees one request.
        projectfile::testing::failWritingAt(5);
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::sendConfigurationToMaster(*data, *generator, view), SendOutcome::GenerationFailed);
        QVERIFY(lastMessage().startsWith(QStringLiteral("Fehler beim Generieren der Daten")));
        QCOMPARE(sim->requestCount(), 1);  // the probe only
        QCOMPARE(view.countdowns, 0);
        QVERIFY(view.framesEnabled);
    }

    // The installer refuses a Master with another firmware: the road ends
    // quietly after the question.
    void endsQuietlyOnARefusedFirmware()
    {
        sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        sim->setFirmware("TERAVIN-Master/1.12.0.7");
        login->queueLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        // The No answers the firmware question and keeps the repeat of the probe from going out,
        // so one request remains. The queued login has to be taken all the same, or cleanup would
        // fail.
        prompts->queueAnswer(MsgAnswer::No);
        test::RecordingView view;

        QCOMPARE(master::sendConfigurationToMaster(*data, *generator, view), SendOutcome::Incompatible);
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("ACHTUNG"));
        QCOMPARE(sim->requestCount(), 1);
        QVERIFY(view.framesEnabled);
    }

    // A click handled while the road yields cannot start it a second time.
    void refusesASecondRunWhileOneRuns()
    {
        test::RecordingView view;
        int nested = -1;
        // The hook may be called many times, but nested lets only the first call try a second run.
        // The inner call gets a view without a hook, so it cannot start a third.
        view.onYield = [&] {
            if (nested < 0) {
                test::RecordingView inner;
                nested = int(master::sendConfigurationToMaster(*data, *generator, inner));
            }
        };
        QCOMPARE(master::sendConfigurationToMaster(*data, *generator, view), SendOutcome::Sent);
        QCOMPARE(nested, int(SendOutcome::Busy));
        // The one beep comes from the refused inner call. The requests are those of the outer run
        // alone: the probe and two uploads.
        QCOMPARE(prompts->beeps(), 1);
        QCOMPARE(sim->requestCount(), 3);
    }

    // The paths here carry no extension: the project file gets ProjectExtension appended and the
    // descriptor gets .XML, as in Haus.qovnet and Haus.XML. A backslash separates directories as a
    // slash does, so the last row keeps only "Haus 2".
    void namesTheUploadsAfterTheProjectFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("setupName");
        QTest::addColumn<QByteArray>("xmlName");
        QTest::newRow("qovnet") << "/home/anna/Projekte/Haus" << ".qovnet" << QByteArray("Haus.qovnet")
                                << QByteArray("Haus.XML");
        QTest::newRow("old extension") << "/tmp/Villa" << ".qov" << QByteArray("Villa.qov") << QByteArray("Villa.XML");
        QTest::newRow("old backslash path") << "C:\\Daten\\Haus 2" << ".qovnet" << QByteArray("Haus 2.qovnet")
                                            << QByteArray("Haus 2.XML");
    }

    void namesTheUploadsAfterTheProjectFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QFETCH(QByteArray, setupName);
        QFETCH(QByteArray, xmlName);
        ProjectData pd;
        pd.ProjectPath = path;
        pd.ProjectExtension = extension;
        pd.ProjectFileText = QStringLiteral("Zeile");
        pd.DescriptorXmlText = QByteArrayLiteral("<x/>");
        QCOMPARE(master::setupFileUploadBody(pd), expectedUpload("setuprestore", setupName, "text/plain", "Zeile"));
        QCOMPARE(master::descriptorUploadBody(pd), expectedUpload("descriptors", xmlName, "text/xml", "<x/>"));
    }

    // 200 and 204 pass, but 2000 does not, although it begins with 200, and a 200 in the body does
    // not count either. statusLineOf returns the first line even when it is no status line, and an
    // empty text for an empty reply.
    void judgesTheStatusLine_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("statusLine");
        QTest::newRow("200") << QByteArray("HTTP/1.1 200 OK\r\n\r\nx") << true << "HTTP/1.1 200 OK";
        QTest::newRow("204") << QByteArray("HTTP/1.0 204 No Content\r\n\r\n") << true << "HTTP/1.0 204 No Content";
        QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\n") << false << "HTTP/1.1 404 Not Found";
        QTest::newRow("500 with 200 in the body")
            << QByteArray("HTTP/1.1 500 Error\r\n\r\nHTTP/1.1 200 OK") << false << "HTTP/1.1 500 Error";
        QTest::newRow("2000") << QByteArray("HTTP/1.1 2000 Odd\r\n") << false << "HTTP/1.1 2000 Odd";
        QTest::newRow("no status line") << QByteArray("<html>200</html>") << false << "<html>200</html>";
        QTest::newRow("empty") << QByteArray() << false << "";
    }

    void judgesTheStatusLine()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        QFETCH(QString, statusLine);
        QCOMPARE(master::isAcceptedStatus(reply), accepted);
        QCOMPARE(master::statusLineOf(reply), statusLine);
    }
};

// The view only records and the prompts are scripted, so no widget is needed and an application
// object without a GUI is enough.
QTEST_GUILESS_MAIN(TstTransferSend)
#include "tst_transfer_send.moc"
