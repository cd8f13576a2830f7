// The runs of the Web-App window without its widgets: the title, the
// generation with its progress and optional file, the older app's run with
// its save, and the upload against the simulated Master.

#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "master/masterclient.h"
#include "platform/ansi.h"
#include "support/pumpprobe.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "webapp/webapprun.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::webapp;
using platform::MsgAnswer;

namespace {

// Stands in for the window in memory. The run under test writes to it through the interface, and
// the tests read the plain fields directly; keepCopy goes the other way and is set by a test
// before the run.
class RecordingView final : public AppWindowView {
public:
    void setPointerBusy(bool busy) override { pointerBusy = busy; }
    // The text is stored apart from the shown flag, and hiding clears just the flag. That lets a
    // test still read which notice was up after the run has hidden it.
    void showConnectionNotice(const QString &text, Anchor) override { notice = text, noticeShown = true; }
    void hideConnectionNotice() override { noticeShown = false; }
    void clearLog() override { text.clear(); }
    // Adds to the same string that setLog() replaces and log() returns, so the tests compare the
    // complete log with its line ends, whichever call produced it.
    void appendLog(const QString &t) override { text += t; }
    // Counts the calls instead of processing events, so a test can tell how often the run gave the
    // window a chance to paint.
    void yield() override { ++yields; }
    void growWindow() override { grown = true; }
    void showUpload(bool shown) override { uploadShown = shown; }
    void setLog(const QString &t) override { text = t; }
    QString log() const override { return text; }
    bool keepFileCopy() const override { return keepCopy; }

    QString text;
    QString notice;
    bool noticeShown = false;
    bool pointerBusy = false;
    bool grown = false;
    bool uploadShown = false;
    bool keepCopy = false;
    int yields = 0;
};

// Gives an empty array when the file can't be opened, so a missing file fails a comparison with
// non-empty content instead of needing a check of its own.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// QObject has to be the first base, since moc requires that under multiple inheritance. The
// fixture supplies the members used here but not declared here, such as m_data, m_sim, m_prompts
// and m_login.
class TstWebAppRun : public QObject, public test::SimMasterTestFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and, for the data-driven ones,
    // around each row. No row sees the log, files or project data of the row before.
    void init();
    void cleanup();

    void titleMarksModifiedOnlyWhenChanged();
    void uploadName_data();
    void uploadName();
    void generationWithoutTitle();
    void generationLogsItsSteps();
    void generationKeepsACopy();
    void cancelledCopyHidesTheUpload();
    void oldAppSavedWithOk();
    void oldAppCancelled();
    void oldAppUnwritableFileGetsNoOk();
    void uploadSent_data();
    void uploadSent();
    void uploadTakenSlowlyPaints();
    void uploadRefused_data();
    void uploadRefused();
    void uploadOfRefusedFirmware();
    void binaryReplyShowsAsText();
    void helpTexts();

private:
    RecordingView m_view;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstWebAppRun::init()
{
    // If the simulated Master doesn't start, QVERIFY returns from init() and Qt Test skips the
    // test function, so the bodies below can use the fixture without checking it.
    QVERIFY(startSimMasterTest());
    // The reset comes before the Master's address and the title, so that both are written on top
    // of the default values and are still there when a test begins.
    ResetProjectData(*m_data);
    test::pointAtSimMaster(*m_data, *m_sim);
    m_data->WebAppTitle = QStringLiteral("Haus");
    // The test object lives through the whole program, so the view is replaced by a new one here;
    // otherwise log text, flags and the yield count would carry over.
    m_view = RecordingView();
    // A new directory for each run lets the cancel tests demand that it is empty. Assigning it
    // destroys the previous one, which removes that directory and its files.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstWebAppRun::cleanup() { endSimMasterTest(); }

void TstWebAppRun::titleMarksModifiedOnlyWhenChanged()
{
    // Set by hand so that the test doesn't depend on what init() left in the flag. Writing the
    // same title must keep it at 0, and a different title must raise it to 1.
    m_data->ProjectModified = 0;
    setWebAppTitle(*m_data, QStringLiteral("Haus"));
    QCOMPARE(int(m_data->ProjectModified), 0);
    setWebAppTitle(*m_data, QStringLiteral("Haus am See"));
    QCOMPARE(m_data->WebAppTitle, QStringLiteral("Haus am See"));
    QCOMPARE(int(m_data->ProjectModified), 1);
}

void TstWebAppRun::uploadName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("unsaved") << "\\WebAppDescriptorname" << "WebAppDescriptorname.XML";
    QTest::newRow("windows path") << "C:\\Projekte\\Haus.xml" << "Haus.xml.XML";
    QTest::newRow("unix path") << "/home/a/Haus Süd.xml" << "Haus Süd.xml.XML";
    QTest::newRow("quote and line ends") << "/tmp/a\"b\r\nc\t.xml" << "abc.xml.XML";
}

void TstWebAppRun::uploadName()
{
    QFETCH(QString, path);
    // QTEST compares the result with the "name" column of the current row, which is why that
    // column needs no QFETCH.
    QTEST(webAppUploadName(path), "name");
}

void TstWebAppRun::generationWithoutTitle()
{
    m_data->WebAppTitle.clear();
    // A marker for an earlier descriptor. The run must stop at the missing title without replacing
    // it, which the last check of this test confirms.
    m_data->DescriptorXmlText = "alt";
    // Starts as shown, because a new view has it hidden and the check below couldn't tell hiding
    // from doing nothing.
    m_view.uploadShown = true;
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(generateWebApp(*m_data, GetFactory().DataStore(), m_view), RunOutcome::NoTitle);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Bitte einen Titel in das Textfeld eingeben"));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Information"));
    QVERIFY(m_view.grown);
    // The window has grown and the heading is in the log although the run ends with NoTitle, so
    // both happen before the run gives up.
    QCOMPARE(m_view.text, QStringLiteral("Web-App wird erstellt\r\n\r\n"));
    QVERIFY(!m_view.uploadShown);
    QCOMPARE(m_data->DescriptorXmlText, QByteArray("alt"));
}

void TstWebAppRun::generationLogsItsSteps()
{
    // Two sequencer entries with a mode and one thermostat with both an address and its show flag.
    // The expected log has one "x" for each of them: "xx" after Uhr-Tasten and "x" after
    // Thermostaten.
    m_data->array_SequencerMode[0] = 1;
    m_data->array_SequencerMode[2] = 3;
    m_data->array_ThermoAddress[4] = QStringLiteral("12");
    m_data->array_ThermoShowWebApp[4] = QStringLiteral("1");
    QCOMPARE(generateWebApp(*m_data, GetFactory().DataStore(), m_view), RunOutcome::Done);
    QCOMPARE(m_view.text, QStringLiteral("Web-App wird erstellt\r\n\r\nVorbereiten \r\nUhr-Tasten xx\r\n"
                                         "Globale Tasten \r\nThermostaten x\r\nGlobale Szenen \r\n"
                                         "Normale Tasten und Kameras \r\n\r\nOK\r\n"));
    QCOMPARE(m_view.yields, 2);
    // The text must begin with the UTF-8 byte order mark. The hex escape ends at "<" because that
    // is no hex digit, so the literal needs no split.
    QVERIFY(m_data->DescriptorXmlText.startsWith("\xEF\xBB\xBF<?xml"));
    // Without a saved copy the path is this fixed name with a leading backslash. The upload name
    // is derived from it like from a real path, giving WebAppDescriptorname.XML.
    QCOMPARE(m_data->DescriptorFilePath, QStringLiteral("\\WebAppDescriptorname"));
    QVERIFY(m_view.uploadShown);
}

void TstWebAppRun::generationKeepsACopy()
{
    const QString path = m_dir->filePath(QStringLiteral("Haus.xml"));
    // Makes the run ask for a file name, which the queued answer supplies. The chosen path then
    // replaces the fixed name, and the file must match the text in memory byte for byte.
    m_view.keepCopy = true;
    m_prompts->queueSaveFile(path);
    QCOMPARE(generateWebApp(*m_data, GetFactory().DataStore(), m_view), RunOutcome::Done);
    QCOMPARE(m_data->DescriptorFilePath, path);
    QCOMPARE(fileBytes(path), m_data->DescriptorXmlText);
    QVERIFY(m_view.uploadShown);
}

void TstWebAppRun::cancelledCopyHidesTheUpload()
{
    m_view.keepCopy = true;
    m_view.uploadShown = true;
    // An empty name is how the scripted save dialog reports a cancel. The run must then return
    // Cancelled, hide the upload that was showing and write nothing.
    m_prompts->queueSaveFile(QString());
    QCOMPARE(generateWebApp(*m_data, GetFactory().DataStore(), m_view), RunOutcome::Cancelled);
    QVERIFY(!m_view.uploadShown);
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TstWebAppRun::oldAppSavedWithOk()
{
    const QString path = m_dir->filePath(QStringLiteral("App.xml"));
    m_view.uploadShown = true;
    m_prompts->queueSaveFile(path);
    QCOMPARE(generateOldApp(*m_data, GetFactory().DataStore(), m_view), RunOutcome::Done);
    QVERIFY(!m_view.uploadShown);
    // This log differs from the Web-App run's: it starts with a line break and closes with "OK "
    // and a blank instead of a line end.
    QCOMPARE(m_view.text, QStringLiteral("\r\nWeb-App wird erstellt\r\n\r\nVorbereiten \r\nOK "));
    QCOMPARE(m_data->DescriptorFilePath, path);
    QVERIFY(m_data->DescriptorXmlText.contains("<qovappdescriptor version=\"1.0\">"));
    QCOMPARE(fileBytes(path), m_data->DescriptorXmlText);
}

void TstWebAppRun::oldAppCancelled()
{
    m_data->DescriptorFilePath = QStringLiteral("vorher");
    m_prompts->queueSaveFile(QString());
    QCOMPARE(generateOldApp(*m_data, GetFactory().DataStore(), m_view), RunOutcome::Cancelled);
    // The new text is complete even though the dialog was cancelled, so it is generated before the
    // file is asked for. The path changes only with a chosen file and keeps its old value here.
    QVERIFY(m_data->DescriptorXmlText.endsWith("</qovappdescriptor>\r\n"));
    QCOMPARE(m_data->DescriptorFilePath, QStringLiteral("vorher"));
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QVERIFY(!m_view.text.contains(QStringLiteral("OK")));
}

void TstWebAppRun::oldAppUnwritableFileGetsNoOk()
{
    // The folder "fehlt" is never created, so the file can't be opened for writing. The run shows
    // one box and still returns Done; the missing OK in the log is what tells this case from a
    // saved file.
    m_prompts->queueSaveFile(m_dir->filePath(QStringLiteral("fehlt/App.xml")));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(generateOldApp(*m_data, GetFactory().DataStore(), m_view), RunOutcome::Done);
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY(!m_view.text.contains(QStringLiteral("OK")));
}

void TstWebAppRun::uploadSent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("unsaved") << "\\WebAppDescriptorname" << "WebAppDescriptorname.XML";
    QTest::newRow("saved") << "/home/b/Haus.xml" << "Haus.xml.XML";
}

void TstWebAppRun::uploadSent()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    m_data->DescriptorXmlText = QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<webappDescriptor>\r\n</webappDescriptor>");
    m_data->DescriptorFilePath = path;
    QCOMPARE(uploadWebApp(*m_data, m_view), UploadOutcome::Sent);
    // The simulated Master keeps the name and the content it received. The content must equal the
    // generated text including its byte order mark, and nothing may be filed under the plain
    // "descriptors" upload.
    QCOMPARE(m_sim->webAppUpload().first, name);
    QCOMPARE(m_sim->webAppUpload().second, m_data->DescriptorXmlText);
    QCOMPARE(m_sim->upload(QStringLiteral("descriptors")).first, QString());
    const QByteArray body = m_sim->requests().last().body;
    // Checks the part as one block: headers, blank line, the unchanged XML, then a line end and
    // the delimiter that opens the next part. Searching for the pieces separately would miss a
    // wrong order or a stray line break.
    QVERIFY(body.contains("CONTENT-DISPOSITION: form-data; name=\"descriptors\"; filename=\"" + name.toUtf8() + "\"\r\n"
                          "CONTENT-TYPE: text/xml\r\n\r\n" + m_data->DescriptorXmlText + "\r\n----teravinchunk\r\n"));
    QVERIFY(body.endsWith("name=\"submit\"\r\n\r\nSend\r\n"));
    QCOMPARE(m_sim->requests().last().path, QByteArray("/maintenance/setup/descriptors/webapp.html"));
    // Only the start and the end of the log are compared, because the reply's remaining header
    // lines stand between them and aren't fixed by this test.
    const QString prefix = QStringLiteral("XML-Datei bereit, sende zum Master\r\n\r\n"
                                          "XML-Datei gesendet, Antwort vom Master: \r\n\r\nHTTP/1.1 200");
    QVERIFY2(m_view.text.startsWith(prefix), qPrintable(m_view.text));
    QVERIFY(m_view.text.endsWith(QStringLiteral("<html><body>Upload OK</body></html>OK\r\n")));
    // The notice is already hidden at this point; its text is still readable because the view
    // keeps it. The port comes from the project data, where init() stored the simulated Master's.
    QCOMPARE(m_view.notice, QStringLiteral("Verbindet mit 127.0.0.1:%1 ...").arg(m_data->MasterPort));
    QVERIFY(!m_view.noticeShown);
    QVERIFY(!m_view.pointerBusy);
    QVERIFY(m_prompts->shown().isEmpty());
}

// A Master that takes a large upload slowly keeps the window painting
// throughout, with the notice and the log line that say what it waits for.
void TstWebAppRun::uploadTakenSlowlyPaints()
{
    // Far more than the links' buffers hold, taken at some 10 MB a second:
    // the upload lasts a second or more.
    m_data->DescriptorXmlText = QByteArray(12 * 1024 * 1024, 'x');
    m_data->DescriptorFilePath = QStringLiteral("\\WebAppDescriptorname");
    // 12 MiB in portions of 128 KiB makes 96 portions, which at this pace stretches the upload to
    // about a second.
    m_sim->setReadPace(128 * 1024, 10);
    // Declared before the probe because the callback holds a reference to it: locals are destroyed
    // in reverse order, so the counter outlives the probe.
    int passesShowingWhy = 0;
    test::PumpProbe passes;
    passes.setOnPass([this, &passesShowingWhy] {
        // A pass counts if a request is running, the notice is up and the log still ends with the
        // ready line. Passes before or after the transfer therefore don't help to reach the
        // threshold.
        if (master::isMasterRequestRunning() && m_view.noticeShown &&
            m_view.text.endsWith(QStringLiteral("XML-Datei bereit, sende zum Master\r\n\r\n")))
            ++passesShowingWhy;
    });
    passes.start();
    QCOMPARE(uploadWebApp(*m_data, m_view), UploadOutcome::Sent);
    passes.stop();
    QVERIFY2(passesShowingWhy >= test::LeastPassesInASecondsWait, qPrintable(QString::number(passesShowingWhy)));
    QCOMPARE(m_sim->webAppUpload().second.size(), m_data->DescriptorXmlText.size());
}

void TstWebAppRun::uploadRefused_data()
{
    QTest::addColumn<QString>("failure");
    // Held as int so the enum needs no metatype declaration; the test casts the returned outcome
    // the same way before comparing.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    // The whole log after "XML-Datei bereit, sende zum Master" and its two
    // line ends; empty for the TCP failure, whose text the road makes.
    QTest::addColumn<QString>("logAfterReady");
    // The wrong login is logged without the "Fehler: " prefix that the other two failures carry,
    // and the box and the log use the same sentence.
    QTest::newRow("401 after the login") << "401" << int(UploadOutcome::LoginRefused)
                                         << "Benutzername oder Passwort ist falsch"
                                         << "Benutzername oder Passwort ist falsch\r\n\r\n";
    QTest::newRow("500") << "500" << int(UploadOutcome::Refused)
                         << "Der Master hat die Web-App nicht angenommen.\r\n\r\nHTTP/1.1 500 Internal Server Error"
                         << "Fehler: HTTP/1.1 500 Internal Server Error\r\n\r\n";
    QTest::newRow("refused port") << "refuse" << int(UploadOutcome::TcpFailed) << "" << "";
}

void TstWebAppRun::uploadRefused()
{
    QFETCH(QString, failure);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(QString, logAfterReady);
    m_data->DescriptorXmlText = "<webappDescriptor/>";
    m_data->DescriptorFilePath = QStringLiteral("\\WebAppDescriptorname");
    if (failure == QLatin1String("401")) {
        // The Master expects "geheim" while the login dialog answers "falsch", so the upload is
        // turned down after a login was actually tried.
        m_sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        m_login->queueLogin(QStringLiteral("administrator"), QStringLiteral("falsch"));
    } else if (failure == QLatin1String("500")) {
        m_sim->setErrorStatus(500, "Internal Server Error");
        m_sim->setFailure(test::SimMaster::Failure::ErrorStatus);
    } else {
        m_sim->setFailure(test::SimMaster::Failure::Refuse);
    }
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(int(uploadWebApp(*m_data, m_view)), outcome);
    QCOMPARE(m_prompts->shown().size(), 1);
    // An empty message marks the row whose box text depends on the system; there the test checks
    // just that one box was shown.
    if (!message.isEmpty())
        QCOMPARE(m_prompts->shown().first().text, message);
    if (failure == QLatin1String("refuse")) {
        QVERIFY(!m_data->TcpErrorText.isEmpty());
        // Can be built only after the run, since the run fills TcpErrorText. This log line ends
        // with one line break, where the other two rows end with two.
        logAfterReady = QStringLiteral("Fehler: ") + m_data->TcpErrorText + QStringLiteral("\r\n");
    }
    QCOMPARE(m_view.text, QStringLiteral("XML-Datei bereit, sende zum Master\r\n\r\n") + logAfterReady);
    QCOMPARE(m_sim->webAppUpload().first, QString());
    // The notice and the busy pointer must be undone on the failing paths as well, or the window
    // would keep looking busy.
    QVERIFY(!m_view.noticeShown);
    QVERIFY(!m_view.pointerBusy);
}

void TstWebAppRun::uploadOfRefusedFirmware()
{
    m_sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
    m_sim->setFirmware("TERAVIN-Master/1.12.0.7");
    m_login->queueLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
    // The login is correct here, so the box answered with No concerns the firmware. The outcome is
    // Incompatible, nothing is uploaded and the log stops after the ready line.
    m_prompts->queueAnswer(MsgAnswer::No);
    m_data->DescriptorXmlText = "<webappDescriptor/>";
    QCOMPARE(uploadWebApp(*m_data, m_view), UploadOutcome::Incompatible);
    QCOMPARE(m_view.text, QStringLiteral("XML-Datei bereit, sende zum Master\r\n\r\n"));
    QCOMPARE(m_sim->webAppUpload().first, QString());
}

void TstWebAppRun::binaryReplyShowsAsText()
{
    QByteArray reply("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n");
    // Six bytes, matching the Content-Length, with a zero byte first and values above 0x7F. The
    // log must still end with the run's own "OK", so the zero byte may not cut off what follows
    // it.
    reply.append(QByteArray::fromHex("00ff0d0a8081"));
    m_sim->setRawReply(reply);
    m_data->DescriptorXmlText = "<webappDescriptor/>";
    QCOMPARE(uploadWebApp(*m_data, m_view), UploadOutcome::Sent);
    QVERIFY(m_view.text.contains(QStringLiteral("Antwort vom Master: \r\n\r\nHTTP/1.1 200 OK\r\n")));
    QVERIFY(m_view.text.endsWith(QStringLiteral("OK\r\n")));
}

void TstWebAppRun::helpTexts()
{
    // Paragraphs are separated by an empty line, so splitting there counts them. A lost or doubled
    // line break inside the text changes the size and fails the test.
    const QStringList oldApp = appHelpText(0).split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(oldApp.size(), 7);
    QVERIFY(oldApp.first().startsWith(QStringLiteral("Hier wird automatisch")));
    QVERIFY(oldApp.last().endsWith(QStringLiteral("prüfen Sie das Ergebnis.")));
    const QStringList webApp = appHelpText(1).split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(webApp.size(), 6);
    QVERIFY(webApp.at(3).contains(QStringLiteral("\"192.168.1.50:5001\"")));
    QVERIFY(!appHelpText(1).endsWith(QStringLiteral("\r\n")));
}

// Creates a QCoreApplication, which is enough because the view is a plain object and no widget is
// built.
QTEST_GUILESS_MAIN(TstWebAppRun)
#include "tst_webapp_run.moc"
