// The setup file the Master keeps: the list, the browser link, the download
// with its length check and the save as "_RESTORED", against the simulated
// Master; and the readers of the replies.

#include "core/projectdata.h"
#include "master/masterclient.h"
#include "master/setupfiles.h"
#include "master/tst_transfer_support.h"
#include "platform/ansi.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using master::SetupFileOutcome;
using platform::MsgAnswer;
using test::SimMaster;

namespace {

// Drives the listing and fetching of a stored setup file over HTTP and checks the helpers behind
// them with tables of input. A test first gives the simulated Master a stored file, a raw reply or
// a failure and queues the answers for the dialogs, because the call under test runs to its
// outcome before the test gets control back. It then compares that outcome with the requests
// counted, the messages shown, the log, the clipboard and the files in a temporary folder. The
// fixture is rebuilt for each test and data row, so replies and answers do not carry over.
const QByteArray kStored = QByteArrayLiteral("14.001\r\nzweite Zeile mit Umlaut \xE4\r\nletzte Zeile");

// A reply of the form the Master gives, with the length it announces.
QByteArray reply(const QByteArray &status, const QByteArray &body, qint64 announced)
{
    // The announced length is not taken from the body, so a test can make the two disagree:
    // kStored.size() + 1 gives a reply that ends one byte early.
    return "HTTP/1.1 " + status + "\r\nCONTENT-TYPE: text/plain\r\nCONTENT-LENGTH: " +
           QByteArray::number(announced) + "\r\nCONNECTION: close\r\n\r\n" + body;
}

}  // namespace

// Qt Test runs init and cleanup around each test slot, and once per row where a slot ending in
// _data supplies rows. Columns are fetched by name and type, so a QFETCH must match its addColumn
// exactly.
class TstTransferSetupFiles : public QObject {
    Q_OBJECT

private:
    // Answers are queued here before the call that needs them. The queue must be used up by the
    // end of the test, which cleanup checks.
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::TempSettings> settings;
    std::unique_ptr<test::RecordingDesktop> desktop;
    std::unique_ptr<test::FastMasterLink> fast;
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;
    // Holds the files a test saves. QTemporaryDir deletes the folder with its content when it is
    // destroyed.
    std::unique_ptr<QTemporaryDir> dir;

    // Gives an empty string when no message was shown, because last() on an empty list is not
    // allowed. A missing message then fails the comparison instead of ending the run.
    QString lastMessage() const
    {
        return prompts->shown().isEmpty() ? QString() : prompts->shown().last().text;
    }

private slots:
    void init()
    {
        prompts = std::make_unique<test::ScriptedPrompts>();
        settings = std::make_unique<test::TempSettings>();
        desktop = std::make_unique<test::RecordingDesktop>();
        fast = std::make_unique<test::FastMasterLink>();
        sim = std::make_unique<SimMaster>();
        // The simulator has to be running before the project is pointed at it in the lines below.
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        test::pointAtSimMaster(*data, *sim);
        dir = std::make_unique<QTemporaryDir>();
        data->DefaultFolder = dir->path();
        // A marker for tests in which the clipboard must stay untouched: they compare with this
        // text afterwards.
        desktop->setClipboardText(QStringLiteral("vorher"));
    }

    void cleanup()
    {
        // An answer left over means that an expected dialog never came, even if the test's own
        // checks passed.
        QCOMPARE(prompts->pendingAnswers(), 0);
        QVERIFY(!master::isMasterRequestRunning());
        // The objects go in the reverse order of their making, except for the folder, which goes
        // last.
        data.reset();
        sim.reset();
        fast.reset();
        desktop.reset();
        settings.reset();
        prompts.reset();
        dir.reset();
    }

    void listsTheStoredFileWithABrowserLink()
    {
        // The blank in the name makes the test notice a link or log line in which the name is
        // encoded wrongly: the link needs %20, the log shows the plain name.
        sim->setStoredSetupFile(QStringLiteral("Haus alt.qovnet"), kStored);
        test::RecordingView view;
        // Old text in the log must be gone afterwards. The startsWith check below would fail if
        // the new lines were merely added to it.
        view.log = QStringLiteral("alter Inhalt");

        QCOMPARE(master::listSetupFilesOnMaster(*data, view), SetupFileOutcome::Listed);
        // Listing takes a single request. The download address is only composed as text and not
        // fetched.
        QCOMPARE(sim->requestCount(), 1);
        QCOMPARE(sim->requests().first().path, QByteArray("/maintenance/setuprestore?action=list"));
        // The port is asked of the simulator, since the link must name the address the project is
        // pointed at.
        const QString link = QStringLiteral("http://127.0.0.1:%1/maintenance/setuprestore/Haus%20alt.qovnet"
                                            "?action=download")
                                 .arg(sim->port());
        QCOMPARE(desktop->clipboardText(), link);
        QVERIFY(view.log.startsWith(QStringLiteral("Daten gesendet, Antwort vom Master: \r\nHTTP/1.1 200 OK\r\n")));
        QVERIFY(view.log.endsWith(QStringLiteral("\r\nHaus alt.qovnet\r\n\r\nLink für Download über Browser:\r\n") +
                                  link + QStringLiteral("\r\n")));
        QCOMPARE(view.clears, 1);
        QCOMPARE(view.focus.last(), master::TransferView::Focus::CloseButton);
        // Both values are also those of an untouched view, so these lines check the state at the
        // end, not that the frames were locked in between.
        QVERIFY(view.framesEnabled);
        QVERIFY(!view.pointerBusy);
    }

    // With nothing stored, listing ends without a message box, so no answer is queued. Fetching in
    // the same situation does show one.
    void listWithoutAFileMakesNoLink()
    {
        test::RecordingView view;
        QCOMPARE(master::listSetupFilesOnMaster(*data, view), SetupFileOutcome::NoFile);
        QCOMPARE(desktop->clipboardText(), QStringLiteral("vorher"));
        QVERIFY(!view.log.contains(QStringLiteral("Link")));
    }

    void listLogsATcpFailure()
    {
        sim->setFailure(SimMaster::Failure::Refuse);
        // The refused connection brings up a message box besides the log line, and the box needs
        // its answer.
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;
        QCOMPARE(master::listSetupFilesOnMaster(*data, view), SetupFileOutcome::TcpFailed);
        QVERIFY(view.log.startsWith(QStringLiteral("Fehler: TCP-Fehler -28\r\n")));
        // The view must be usable again after a failure as well, not just after a listing that
        // worked.
        QVERIFY(view.framesEnabled);
    }

    // The fetch downloads the file under its percent-encoded name, proposes
    // "<name>_RESTORED" and saves exactly what the Master keeps; its text is
    // the file's, also when it is converted in several pieces.
    void fetchesAndSavesTheFile_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("three lines") << kStored;
        QByteArray large;
        // Whole lines are added until the size reaches 5 * 1024 * 1024 / 2 = 2,621,440 bytes, so
        // the row ends slightly above that. The bytes beyond ASCII in each line make a wrong
        // conversion at a seam between two pieces visible.
        for (int line = 0; large.size() < 5 * 1024 * 1024 / 2; ++line)
            large += "Zeile " + QByteArray::number(line) + " \xE4\x80\x9F\r\n";
        QTest::newRow("2.5 MiB") << large;
    }

    void fetchesAndSavesTheFile()
    {
        QFETCH(QByteArray, stored);
        sim->setStoredSetupFile(QStringLiteral("Haus alt.qovnet"), stored);
        const QString target = dir->filePath(QStringLiteral("Haus alt_RESTORED.qovnet"));
        // The scripted save dialog returns this path, so the file lands in the temporary folder
        // whatever name is proposed.
        prompts->queueSaveFile(target);
        test::RecordingView view;

        QCOMPARE(master::fetchSetupFileFromMaster(*data, view), SetupFileOutcome::Saved);
        // The first request is the list, which yields the name. The second is the download under
        // that name.
        QCOMPARE(sim->requestCount(), 2);
        QCOMPARE(sim->requests().at(1).path, QByteArray("/maintenance/setuprestore/Haus%20alt.qovnet?action=download"));
        QCOMPARE(data->MasterFileSavePath, target);
        QByteArray saved;
        QVERIFY(platform::readBinaryFile(target, saved).ok);
        // Saving appends CR LF, so the file on disk is two bytes longer than what the Master
        // keeps. The text in ProjectFileText below stays without that addition.
        QCOMPARE(saved, stored + "\r\n");
        QCOMPARE(data->ProjectFileText, platform::fromAnsi(stored));
        QVERIFY(data->HttpResponse.startsWith("HTTP/1.1 200 OK\r\n"));
        // Neither row's content ends in an empty line, so this ending shows that only the head of
        // the reply is kept here, without the file's body.
        QVERIFY(data->HttpResponse.endsWith("\r\n\r\n"));
        QVERIFY(view.log.contains(QStringLiteral("?action=download\r\n\r\n\r\nDaten gesendet, Antwort vom Master: "
                                                 "\r\nHTTP/1.1 200 OK\r")));
    }

    void fetchOffersTheRestoredName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("blank in the name") << "Haus alt.qovnet" << "Haus alt_RESTORED";
        // The extension is removed whatever its letter case, while a different extension such as
        // .qov counts as part of the name and stays.
        QTest::newRow("upper-case extension") << "Villa.QOVNET" << "Villa_RESTORED";
        QTest::newRow("other extension") << "Haus.qov" << "Haus.qov_RESTORED";
    }

    void fetchOffersTheRestoredName()
    {
        QFETCH(QString, name);
        QFETCH(QString, proposal);
        // The proposal carries no extension. Tests that need a full path add .qovnet themselves.
        QCOMPARE(master::restoredFileProposal(name), proposal);
    }

    // A download that ends early saves nothing: the road takes it as the
    // cut reply it is, and the log says why.
    void shortDownloadSavesNothing()
    {
        // The list names the file; the download announces one byte more
        // than it carries.
        const QByteArray list = "\\data\\setuprestore\\Haus.qovnet\r\n";
        // This reply serves one request, the list. The one set in the next line then answers the
        // download.
        sim->setNextRawReply(reply("200 OK", list, list.size()));
        sim->setRawReply(reply("200 OK", kStored, kStored.size() + 1));
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::fetchSetupFileFromMaster(*data, view), SetupFileOutcome::TcpFailed);
        // The list gives a full path with backslashes, but only the last part, Haus.qovnet, may
        // enter the request.
        QCOMPARE(sim->requests().at(1).path, QByteArray("/maintenance/setuprestore/Haus.qovnet?action=download"));
        QCOMPARE(lastMessage(), test::CutText);
        QVERIFY(view.log.contains(QStringLiteral("Fehler: TCP-Fehler -13")));
        QVERIFY(data->MasterFileSavePath.isEmpty());
        // The folder must hold no file at all, so a partly written one under some other name would
        // be noticed too.
        QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
        // What the caller says of a download shorter than its length.
        QVERIFY(master::lengthMismatchText(10, 9).contains(QStringLiteral("\r\nSolllänge=10\r\nIstlänge=9\r\n")));
    }

    // Names from the Master that are no plain file name never reach a
    // request, a link or a proposal.
    void refusesAnUnsafeName_data()
    {
        QTest::addColumn<QByteArray>("listed");
        QTest::newRow("parent folder") << QByteArray("..\\..\\etc\\passwd");
        QTest::newRow("slash") << QByteArray("sub/Haus.qovnet");
        // The escape ends at the dot, which is no hex digit, so the name holds exactly one control
        // character.
        QTest::newRow("control character") << QByteArray("Haus\x01.qovnet");
        QTest::newRow("parent folder alone") << QByteArray("..");
        QTest::newRow("this folder") << QByteArray(".");
        QTest::newRow("parent folder with slash") << QByteArray("../x");
        QTest::newRow("folder and name") << QByteArray("a/b");
    }

    void refusesAnUnsafeName()
    {
        QFETCH(QByteArray, listed);
        // The folder prefix is what marks a line of the list as a stored file. Everything after it
        // up to the line end is the name under test.
        const QByteArray body = "\\data\\setuprestore\\" + listed + "\r\n";
        sim->setRawReply(reply("200 OK", body, body.size()));
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::fetchSetupFileFromMaster(*data, view), SetupFileOutcome::UnsafeName);
        // The raw reply would answer a second request as well, so a count of 1 proves that the
        // name was refused before the download was asked for.
        QCOMPARE(sim->requestCount(), 1);
        QCOMPARE(desktop->clipboardText(), QStringLiteral("vorher"));
        QCOMPARE(prompts->shown().last().title, QStringLiteral("Fehler"));
        // This matters for the row with the control character: the message may speak of the name
        // but must not carry the raw character.
        QVERIFY(!prompts->shown().last().text.contains(QChar(1)));
    }

    // ".." inside a name is part of the name, not a way out of the folder.
    void fetchesANameWithTwoDotsInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("between words") << "a..b.qovnet" << "a..b_RESTORED";
        QTest::newRow("before the extension") << "Haus..qovnet" << "Haus._RESTORED";
        // The dots stay, but the saved file must not be a hidden one.
        QTest::newRow("only dots") << "...qovnet" << "_.._RESTORED";
        QTest::newRow("leading dot") << ".Haus.qovnet" << "_.Haus_RESTORED";
    }
    void fetchesANameWithTwoDotsInside()
    {
        QFETCH(QString, name);
        QFETCH(QString, proposal);
        // Asked directly first, so that a wrong verdict on the name shows up here and not as a
        // failed fetch.
        QVERIFY(master::isSafeSetupFileName(name));
        QCOMPARE(master::restoredFileProposal(name), proposal);
        sim->setStoredSetupFile(name, kStored);
        const QString target = dir->filePath(proposal + QStringLiteral(".qovnet"));
        prompts->queueSaveFile(target);
        test::RecordingView view;

        QCOMPARE(master::fetchSetupFileFromMaster(*data, view), SetupFileOutcome::Saved);
        // Dots are not encoded in the address, so the name appears in the request as it stands.
        QCOMPARE(sim->requests().at(1).path, "/maintenance/setuprestore/" + name.toLatin1() + "?action=download");
        QByteArray saved;
        QVERIFY(platform::readBinaryFile(target, saved).ok);
        QCOMPARE(saved, kStored + "\r\n");
    }

    // A name longer than the file system takes is refused with its own
    // message before anything is written.
    void tooLongANameSavesNothing_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("saved");
        // 255 bytes is the longest name still accepted, and the next row lies one byte above it.
        QTest::newRow("255 bytes") << 255 << true;
        QTest::newRow("256 bytes") << 256 << false;
    }
    void tooLongANameSavesNothing()
    {
        QFETCH(int, length);
        QFETCH(bool, saved);
        // The Master's own name is short. The long one comes from the save dialog, so the refusal
        // happens after the download.
        sim->setStoredSetupFile(QStringLiteral("Haus.qovnet"), kStored);
        // The extension takes 7 characters: a length of 255 gives 248 times 'h' plus .qovnet. Only
        // the file name is counted, not the folder before it.
        const QString target = dir->filePath(QString(length - 7, QLatin1Char('h')) + QStringLiteral(".qovnet"));
        prompts->queueSaveFile(target);
        // Only the refused row shows a message. An answer queued for the other row would be left
        // over and fail in cleanup.
        if (!saved)
            prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::fetchSetupFileFromMaster(*data, view),
                 saved ? SetupFileOutcome::Saved : SetupFileOutcome::NameTooLong);
        QCOMPARE(QFileInfo::exists(target), saved);
        if (!saved) {
            QCOMPARE(prompts->shown().size(), 1);
            QCOMPARE(lastMessage(), QStringLiteral("Der Dateiname ist zu lang."));
            QCOMPARE(prompts->shown().last().title, QStringLiteral("Fehler"));
            QVERIFY(data->MasterFileSavePath.isEmpty());
        }
    }

    // A reply cut short after its "401" asked for no login: only the TCP
    // message, and the failure in the log.
    void tcpFailureDuringA401ShowsOnlyTheTcpMessage_data()
    {
        // The failure travels through the table as an int and is cast back to the enum in the
        // test.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        QTest::newRow("stall") << int(SimMaster::Failure::StallMidReply) << test::NoDataText;
        QTest::newRow("reset") << int(SimMaster::Failure::ResetMidReply) << test::ResetText;
    }
    void tcpFailureDuringA401ShowsOnlyTheTcpMessage()
    {
        QFETCH(int, failure);
        QFETCH(QString, text);
        test::ScriptedLogin login;  // fails the test when a login is asked
        // Sets a waiting time of its own for this test on top of the one from init, and ends with
        // the function.
        const test::FastMasterLink silence(test::SilenceWaitMs);
        // With a login set, the simulator answers a request without one by a 401, the reply that
        // is then broken off.
        sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        sim->setFailure(SimMaster::Failure(failure));
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::fetchSetupFileFromMaster(*data, view), SetupFileOutcome::TcpFailed);
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(lastMessage(), text);
        // The whole log is compared, so a further line, for instance about the login, would fail
        // the test.
        QCOMPARE(view.log, QStringLiteral("Fehler: ") + text + QStringLiteral("\r\n\r\n"));
        QCOMPARE(login.asked(), 0);
    }

    void errorStatusOnTheDownloadSavesNothing()
    {
        const QByteArray body = "\\data\\setuprestore\\Haus.qovnet\r\n";
        // The same reply answers both requests. The name is read from the list's body in spite of
        // the 404, so the refusal checked below is that of the download, as the count of 2
        // confirms.
        sim->setRawReply(reply("404 Not Found", body, body.size()));
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::fetchSetupFileFromMaster(*data, view), SetupFileOutcome::DownloadRefused);
        QCOMPARE(sim->requestCount(), 2);
        QVERIFY(lastMessage().endsWith(QStringLiteral("HTTP/1.1 404 Not Found")));
        QVERIFY(view.log.endsWith(QStringLiteral("Fehler: HTTP/1.1 404 Not Found\r\n")));
        QVERIFY(data->MasterFileSavePath.isEmpty());
    }

    // The download is judged by its status as every caller judges one: a
    // 2xx brings the file, anything else is refused, also where the
    // status line names 200 elsewhere.
    void downloadStatus_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("saved");
        QTest::newRow("200") << QByteArray("200 OK") << true;
        QTest::newRow("another 2xx") << QByteArray("203 Non-Authoritative Information") << true;
        // A search for "200" anywhere in the status line would accept this row. The code after the
        // protocol version has to decide.
        QTest::newRow("an error whose reason names 200") << QByteArray("500 Error 200") << false;
        QTest::newRow("404") << QByteArray("404 Not Found") << false;
    }
    void downloadStatus()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, saved);
        const QByteArray body = "\\data\\setuprestore\\Haus.qovnet\r\n";
        // One body plays both parts: for the first request it is the list naming Haus.qovnet, for
        // the second the content of the file.
        sim->setRawReply(reply(status, body, body.size()));
        const QString target = dir->filePath(QStringLiteral("Haus_RESTORED.qovnet"));
        if (saved)
            prompts->queueSaveFile(target);
        else
            prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;

        QCOMPARE(master::fetchSetupFileFromMaster(*data, view),
                 saved ? SetupFileOutcome::Saved : SetupFileOutcome::DownloadRefused);
        QCOMPARE(QFile::exists(target), saved);
        if (!saved)
            QVERIFY(lastMessage().endsWith(QStringLiteral("HTTP/1.1 ") + QString::fromLatin1(status)));
    }

    void fetchWithoutAStoredFileAsksNothing()
    {
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;
        QCOMPARE(master::fetchSetupFileFromMaster(*data, view), SetupFileOutcome::NoFile);
        // The empty list ends the fetch, so no download is requested and no save dialog needs an
        // answer.
        QCOMPARE(sim->requestCount(), 1);
        QCOMPARE(lastMessage(), QStringLiteral("Im Master ist keine Setup-Datei gespeichert."));
    }

    void fetchStopsOnARefusedLogin()
    {
        test::ScriptedLogin login;
        sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        login.queueLogin(QStringLiteral("administrator"), QStringLiteral("falsch"));
        prompts->queueAnswer(MsgAnswer::Ok);
        test::RecordingView view;
        QCOMPARE(master::fetchSetupFileFromMaster(*data, view), SetupFileOutcome::LoginRefused);
        QCOMPARE(lastMessage(), QStringLiteral("Benutzername oder Passwort ist falsch"));
        // Two requests allow for the first attempt and one repeat with the wrong password. There
        // is no further try and no download.
        QCOMPARE(sim->requestCount(), 2);
    }

    void cancelledSaveWritesNothing()
    {
        sim->setStoredSetupFile(QStringLiteral("Haus.qovnet"), kStored);
        // An empty path is how the scripted dialog reports that the user cancelled.
        prompts->queueSaveFile(QString());
        test::RecordingView view;
        QCOMPARE(master::fetchSetupFileFromMaster(*data, view), SetupFileOutcome::Cancelled);
        QVERIFY(data->MasterFileSavePath.isEmpty());
        // The downloaded text is in the project data even though nothing was saved, so a filled
        // ProjectFileText is no sign of a saved file. MasterFileSavePath is.
        QCOMPARE(data->ProjectFileText, platform::fromAnsi(kStored));
    }

    void readsTheFileNameFromTheList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("name");
        // The heading names the folder too, but no backslash and name follow it there. The reader
        // must pass over it and take the second line.
        QTest::newRow("Master's list") << "Directory of \\data\\setuprestore\r\n\\data\\setuprestore\\Haus alt.qovnet\r\n"
                                       << "Haus alt.qovnet";
        QTest::newRow("letter case") << "\\DATA\\SETUPRESTORE\\Haus.qovnet\r\n" << "Haus.qovnet";
        QTest::newRow("first of two") << "setuprestore\\A.qovnet\r\nsetuprestore\\B.qovnet\r\n" << "A.qovnet";
        // Without a line end the name runs to the end of the text.
        QTest::newRow("no line end") << "setuprestore\\A.qovnet" << "A.qovnet";
        // A list with only the heading gives an empty name, not the heading's text.
        QTest::newRow("none") << "Directory of \\data\\setuprestore\r\n" << "";
    }

    void readsTheFileNameFromTheList()
    {
        QFETCH(QString, list);
        QFETCH(QString, name);
        QCOMPARE(master::setupFileNameFromList(platform::toAnsi(list)), name);
    }

    void cutsTheDownload_data()
    {
        QTest::addColumn<QByteArray>("download");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("head");
        QTest::newRow("exact") << QByteArray("HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 3\r\n\r\nabc") << true << qint64(3)
                               << QByteArray("abc") << "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 3\r";
        // Header names are compared without regard to letter case, and the blank after the colon
        // may be missing. Of the six bytes that follow, the announced three are kept.
        QTest::newRow("lower-case header") << QByteArray("HTTP/1.1 200 OK\r\ncontent-length:3\r\n\r\nabcdef") << true
                                           << qint64(3) << QByteArray("abc")
                                           << "HTTP/1.1 200 OK\r\ncontent-length:3\r";
        // "complete" is true although a byte is missing: it says that the empty line and a usable
        // length were found. Whoever calls must compare expected, here 4, with the size of the
        // body, here 3.
        QTest::newRow("one byte short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nabc") << true
                                        << qint64(4) << QByteArray("abc") << "HTTP/1.1 200 OK\r\nContent-Length: 4\r";
        // The length stands after the empty line and so belongs to the body. It does not count,
        // and expected stays -1.
        QTest::newRow("no length") << QByteArray("HTTP/1.1 200 OK\r\n\r\nCONTENT-LENGTH: 3\r\n") << false
                                   << qint64(-1) << QByteArray() << "HTTP/1.1 200 OK\r";
        QTest::newRow("length no number") << QByteArray("HTTP/1.1 200 OK\r\nCONTENT-LENGTH: -3\r\n\r\nabc") << false
                                          << qint64(-1) << QByteArray() << "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: -3\r";
        // Without an empty line the head is the whole text with its last line end. In the other
        // rows it stops after the CR of the last header line.
        QTest::newRow("no empty line") << QByteArray("HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 3\r\n") << false
                                       << qint64(-1) << QByteArray() << "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 3\r\n";
    }

    void cutsTheDownload()
    {
        QFETCH(QByteArray, download);
        QFETCH(bool, complete);
        QFETCH(qint64, expected);
        QFETCH(QByteArray, body);
        QFETCH(QString, head);
        const master::DownloadCut cut = master::cutDownload(download);
        QCOMPARE(cut.complete, complete);
        QCOMPARE(cut.expected, expected);
        QCOMPARE(cut.body.toByteArray(), body);
        QCOMPARE(cut.head, head);
    }
};

// Runs without a GUI application, which suffices because dialogs, clipboard and view are replaced
// by recording objects.
QTEST_GUILESS_MAIN(TstTransferSetupFiles)
#include "tst_transfer_setupfiles.moc"
