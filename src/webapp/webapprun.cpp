/*
 * Runs the two generators and the upload, with an AppWindowView as the place for log, buttons and
 * notices. Both generators open alike: reset the window, insist on a title, build into
 * data.DescriptorXmlText. uploadWebApp() later sends what that field holds, under a name taken
 * from data.DescriptorFilePath, so a run of generateWebApp() has to come first. The upload button
 * enforces this order: each run hides it, and only a completed Web-App run shows it again.
 */
#include "webapp/webapprun.h"

#include "core/files.h"
#include "core/projectdata.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/requestbodies.h"
#include "platform/prompts.h"
#include "webapp/oldappdescriptor.h"
#include "webapp/webappdescriptor.h"

#include <QStringList>

namespace qov::webapp {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Has a side effect besides the answer: it tells the user about the empty title itself, so the
// callers just return NoTitle.
bool titleMissing(const ProjectData &data)
{
    if (!data.WebAppTitle.isEmpty())
        return false;
    platform::showMessage(QStringLiteral("Bitte einen Titel in das Textfeld eingeben"), platform::MsgButtons::Ok,
                          platform::MsgIcon::Information, QStringLiteral("Information"));
    return true;
}

// Runs before the title check, so a run that stops early also leaves the upload hidden and the
// previous log replaced.
void startRun(AppWindowView &view)
{
    view.showUpload(false);
    view.growWindow();
    view.setLog(QStringLiteral("Web-App wird erstellt") + kCrLf + kCrLf);
}

// The run's steps as lines of the log, one "x" per item.
class LogProgress final : public WebAppProgress {
public:
    // Keeps a reference only; the view has to outlive the build that reports to this object.
    explicit LogProgress(AppWindowView &view) : m_view(view) {}

    // The ticks of a step stay on the line of its heading, so each step after Prepare begins with
    // a line end to close the line before. Two clock buttons, for example, show as "Uhr-Tasten
    // xx".
    void begin(Step step) override
    {
        switch (step) {
        case Step::Prepare:
            m_view.appendLog(QStringLiteral("Vorbereiten "));
            break;
        case Step::ClockButtons:
            m_view.yield();
            m_view.appendLog(kCrLf + QStringLiteral("Uhr-Tasten "));
            break;
        case Step::GlobalKeys:
            m_view.appendLog(kCrLf + QStringLiteral("Globale Tasten "));
            break;
        case Step::Thermostats:
            m_view.appendLog(kCrLf + QStringLiteral("Thermostaten "));
            break;
        case Step::Scenes:
            m_view.appendLog(kCrLf + QStringLiteral("Globale Szenen "));
            break;
        case Step::AreasAndCameras:
            // This is the last report the build makes, so the closing "OK" is logged here, before
            // the areas themselves are built.
            m_view.appendLog(kCrLf + QStringLiteral("Normale Tasten und Kameras ") + kCrLf + kCrLf +
                             QStringLiteral("OK") + kCrLf);
            m_view.yield();
            break;
        }
    }
    void tick() override { m_view.appendLog(QStringLiteral("x")); }

private:
    AppWindowView &m_view;
};

// The save dialog of both runs; the empty text when cancelled.
QString askFileName(const ProjectData &data, const QString &proposal)
{
    platform::FileRequest request;
    request.title = QStringLiteral("Speichern unter");
    request.directory = dialogStartFolder(data);
    request.fileName = proposal;
    request.filter = QStringLiteral("XML-Datei (*.xml)");
    // Both callers propose a name without an extension; the suffix is supplied through the
    // request.
    request.defaultSuffix = QStringLiteral("xml");
    return platform::prompts().saveFileName(request);
}

bool writeDescriptor(ProjectData &data, const QString &path)
{
    // WriteAppDescriptorFile receives nothing but the project, so the path travels in this field
    // and must be set before the call. It stays set if the write fails.
    data.DescriptorFilePath = path;
    // Lives until the function returns and so spans the whole write.
    BusyPointer busy;
    return WriteAppDescriptorFile(data);
}

}  // namespace

void setWebAppTitle(ProjectData &data, const QString &title)
{
    if (title == data.WebAppTitle)
        return;
    data.WebAppTitle = title;
    data.ProjectModified = 1;
}

RunOutcome generateWebApp(ProjectData &data, CDataStore &store, AppWindowView &view)
{
    startRun(view);
    if (titleMissing(data))
        return RunOutcome::NoTitle;
    LogProgress progress(view);
    data.DescriptorXmlText = BuildWebAppDescriptor(data, store, &progress);
    // Gives webAppUploadName() a path to take a name from when no copy is saved. A file chosen
    // below replaces it.
    data.DescriptorFilePath = QStringLiteral("\\WebAppDescriptorname");
    if (view.keepFileCopy()) {
        const QString path = askFileName(data, QStringLiteral("WebAppDescriptorname"));
        // Leaves before showUpload(true): after a cancelled dialog the new document is in memory,
        // but the upload stays hidden.
        if (path.isEmpty())
            return RunOutcome::Cancelled;
        // A file that cannot be written has its own message; the upload
        // still works from memory.
        writeDescriptor(data, path);
    }
    view.showUpload(true);
    return RunOutcome::Done;
}

// Differs from the Web-App run in that saving is not optional and the upload is never offered. Its
// document replaces the Web-App's in DescriptorXmlText, which is why startRun() hiding the upload
// button matters here.
RunOutcome generateOldApp(ProjectData &data, CDataStore &store, AppWindowView &view)
{
    startRun(view);
    if (titleMissing(data))
        return RunOutcome::NoTitle;
    // BuildOldAppDescriptor takes no progress object, so the single heading is logged by hand.
    view.appendLog(QStringLiteral("Vorbereiten "));
    data.DescriptorXmlText = BuildOldAppDescriptor(data, store);
    const QString path = askFileName(data, QStringLiteral("Descriptorname"));
    if (path.isEmpty())
        return RunOutcome::Cancelled;
    // "OK " only for a file that was written.
    if (writeDescriptor(data, path))
        view.setLog(kCrLf + view.log() + kCrLf + QStringLiteral("OK "));
    // A failed write also ends as Done; on screen the two cases differ by the "OK " line.
    return RunOutcome::Done;
}

// A file-name part of Plan"A" becomes PlanA.XML. If nothing is left after the filtering, the name
// is just ".XML".
QString webAppUploadName(const QString &descriptorFilePath)
{
    QString name = master::fileNamePart(descriptorFilePath);
    // The name stands between double quotes in the request's part head.
    name.removeIf([](QChar c) { return c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return name + QStringLiteral(".XML");
}

// Builds the request body, sends it and turns the verdict on the transfer into an outcome plus log
// lines. From setPointerBusy(true) on there is no early return, so the notice and the busy pointer
// are cleared on each path.
UploadOutcome uploadWebApp(ProjectData &data, AppWindowView &view)
{
    using master::UploadVerdict;
    view.growWindow();
    view.clearLog();
    const QByteArray body = master::MultipartUploadBody(master::endpoints::FieldDescriptors,
                                                        webAppUploadName(data.DescriptorFilePath),
                                                        QStringLiteral("text/xml"), data.DescriptorXmlText);
    view.setPointerBusy(true);
    view.showConnectionNotice(master::connectionNoticeText(data), master::TransferView::Anchor::SendButton);
    view.appendLog(QStringLiteral("XML-Datei bereit, sende zum Master") + kCrLf + kCrLf);
    // Remains the result when sendMasterRequest returns false; in that case the disconnect below
    // is skipped too.
    UploadOutcome outcome = UploadOutcome::Busy;
    if (master::sendMasterRequest(data, master::endpoints::WebAppUpload, body, QStringLiteral("post"), QString())) {
        // The log's line "XML-Datei bereit ..." is ended already.
        switch (master::judgeUpload(data, view, QStringLiteral("Web-App"), master::LogLine::Ended)) {
        case UploadVerdict::Incompatible:
            outcome = UploadOutcome::Incompatible;
            break;
        case UploadVerdict::LoginRefused:
            view.appendLog(QStringLiteral("Benutzername oder Passwort ist falsch") + kCrLf + kCrLf);
            outcome = UploadOutcome::LoginRefused;
            break;
        case UploadVerdict::TcpFailed:
            // Reads the error text while the connection is still open, as the reply is read in the
            // Go case; the disconnect follows after the switch.
            view.appendLog(QStringLiteral("Fehler: ") + data.TcpErrorText + kCrLf);
            outcome = UploadOutcome::TcpFailed;
            break;
        case UploadVerdict::Refused:
            // The reason stands apart from what a next upload logs, as
            // the refused login's does.
            view.appendLog(kCrLf);
            outcome = UploadOutcome::Refused;
            break;
        case UploadVerdict::Go:
            // Taken down before the reply is logged. The common ending hides it once more, so the
            // view must accept a second call.
            view.hideConnectionNotice();
            view.appendLog(QStringLiteral("XML-Datei gesendet, Antwort vom Master: ") + kCrLf + kCrLf +
                           master::shownReply(data) + QStringLiteral("OK") + kCrLf);
            outcome = UploadOutcome::Sent;
            break;
        }
        // Reached by each verdict because the cases break instead of returning. A return inside
        // the switch would skip the disconnect and leave the pointer busy.
        master::DisconnectMaster(data);
    }
    view.hideConnectionNotice();
    view.setPointerBusy(false);
    return outcome;
}

QString appHelpText(int index)
{
    const QStringList oldApp = {
        QStringLiteral("Hier wird automatisch die Datei erzeugt, die das Aussehen auf der Bedienoberfläche von "
                       "iPhone und iPad bestimmt."),
        QStringLiteral("Speichern Sie die Datei auf Ihrem Computer und laden Sie sie anschliessend über die "
                       "Dateifreigabe in iTunes auf Ihr Gerät."),
        QStringLiteral("1. Schließen Sie dazu Ihr Gerät an Ihren Computer an."),
        QStringLiteral("2. Klicken Sie auf die Schaltfläche für Ihr Gerät und danach auf \"Dateifreigabe\"."),
        QStringLiteral("3. Wählen Sie unter \"Dateifreigabe\" in der Liste links die TERAVIN App aus."),
        QStringLiteral("4. Klicken Sie auf \"Datei hinzufügen ...\", wählen Sie die Datei aus, die Sie übertragen "
                       "wollen, und klicken Sie auf \"Öffnen\"."),
        QStringLiteral("5. Schliessen und öffnen Sie die TERAVIN App, damit die Konfiguration neu geladen wird, und "
                       "prüfen Sie das Ergebnis."),
    };
    const QStringList webApp = {
        QStringLiteral("Hier wird automatisch die Datei erzeugt, die das Aussehen auf der Bedienoberfläche von "
                       "Smartphones, Tablets und Browsern bestimmt."),
        QStringLiteral("Wenn Sie die XML-Datei zur Kontrolle auf Ihrem Computer speichern möchten, aktivieren Sie "
                       "das Häkchen."),
        QStringLiteral("Sie können die XML-Datei mit dem Button \"Web-App zum Master hochladen\" nun sofort zum "
                       "Master senden."),
        QStringLiteral("Geben Sie zum Starten der Web-App die IP-Adresse und das Port des Masters in die "
                       "Browserzeile, zum Beispiel: \"192.168.1.50:5001\"."),
        QStringLiteral("Wenn Sie die Adresse nicht kennen: im Display des Masters werden die Angaben auf der "
                       "dritten Zeile periodisch angezeigt."),
        QStringLiteral("Wenn Sie die Datei in einem XML-Editor (für Fortgeschrittene) kontrollieren oder nach Ihren "
                       "Vorstellungen anpassen möchten, müssen Sie diese später über die Webseite des Masters "
                       "hochladen (QOVnet - Web-App-Konfiguration)."),
    };
    // Index 0 selects the older app; any other value, not just 1, gives the Web-App text.
    return (index == 0 ? oldApp : webApp).join(kCrLf + kCrLf);
}

// A heading, an empty line and one paragraph: the two sentences join without a line end between
// them.
QString appNoticeText()
{
    return QStringLiteral("Bitte beachten Sie:") + kCrLf + kCrLf +
           QStringLiteral("Eine Benutzeroberfläche definieren Sie, indem Sie für jede Taste und jeden Eingang die "
                          "App-Eigenschaften bearbeiten. ") +
           QStringLiteral("Mit rechtem Mausklick auf eine Taste öffnen Sie die App-Eigenschaften und bearbeiten "
                          "einzelne Tasten oder erzeugen eine komplette Konfiguration auf einmal.") +
           kCrLf;
}

}  // namespace qov::webapp
