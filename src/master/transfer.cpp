/*
 * Saves the project and the descriptor from the transfer window and runs the send to the Master. A
 * send goes through its local refusals, a probe request, the generation of both texts and two
 * uploads, project file first and descriptor second. Texts and replies pass from step to step
 * through ProjectData: a request leaves its reply there, and it has to be judged and logged before
 * the next request replaces it. The TransferView shows progress, and its busy state is undone by
 * the destructor of a local object, so a step that fails can simply return.
 */
#include "master/transfer.h"

#include "core/files.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/clocksync.h"
#include "master/descriptor/generator.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/reentryguard.h"
#include "master/replyreaders.h"
#include "master/requestbodies.h"
#include "master/servicerequests.h"
#include "platform/ansi.h"
#include "platform/prompts.h"
#include "projectfile/projectfile.h"

#include <algorithm>

namespace qov::master {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPost = QStringLiteral("post");

// One run of the road at a time: the road yields to the event loop, and a
// click handled there must not start it a second time.
bool g_sending = false;

// The busy state of the road, undone by the final step whichever way the
// road ends.
class FinalStep {
public:
    // Sets nothing itself: the caller has already switched the busy state on. Both references must
    // outlive the object.
    FinalStep(ProjectData &data, TransferView &view) : m_data(data), m_view(view) {}
    ~FinalStep()
    {
        // Also runs on the exits that come after the notice was already hidden for the generation,
        // so hiding it twice has to be harmless in a view.
        m_view.hideConnectionNotice();
        m_view.showWaitingNotice(false);
        m_view.setPointerBusy(false);
        m_view.setFramesEnabled(true);
        DisconnectMaster(m_data);
        // g_sending was taken before this object was constructed, so its guard is destroyed after
        // it. A send click handled during this yield therefore still finds the road taken and ends
        // as Busy.
        m_view.yield();
        m_view.setFocusTo(TransferView::Focus::WebAppButton);
    }

private:
    ProjectData &m_data;
    TransferView &m_view;
};

QString portText(const ProjectData &data)
{
    return QString::number(data.MasterPort);
}

using Verdict = UploadVerdict;

}  // namespace

// Works on the reply the last request left in data. Login, firmware and TCP come first through
// judgeReply, and the HTTP status is looked at when none of them has ended the road.
UploadVerdict judgeUpload(ProjectData &data, TransferView &view, const QString &what, LogLine line)
{
    // The prefix that ends an open log line. With Open, a refusal is logged as line end, "Fehler:
    // ", status, line end; with Ended the prefix is empty and the same append adds no blank line.
    const QString lineEnd = line == LogLine::Open ? kCrLf : QString();
    switch (judgeReply(data)) {
    case ReplyVerdict::FirmwareRefused:
        return Verdict::Incompatible;
    case ReplyVerdict::TcpFailed:
        return Verdict::TcpFailed;
    case ReplyVerdict::LoginRefused:
        if (!lineEnd.isEmpty())
            view.appendLog(lineEnd);
        // The normal pointer has to be back before the box opens, because the box waits for the
        // installer.
        view.setPointerBusy(false);
        showLoginRefused();
        return Verdict::LoginRefused;
    // A missing answer is not decided here. It goes on to the status check, and an empty response
    // refused there is reported as "Keine Antwort erhalten".
    case ReplyVerdict::NoAnswer:
    case ReplyVerdict::Reply:
        break;
    }
    if (!isAcceptedStatus(data.HttpResponse)) {
        // Counting a refused upload as sent would restart a Master that
        // never got the new configuration.
        const QString status =
            data.HttpResponse.isEmpty() ? QStringLiteral("Keine Antwort erhalten") : statusLineOf(data.HttpResponse);
        view.appendLog(lineEnd + QStringLiteral("Fehler: ") + status + kCrLf);
        view.setPointerBusy(false);
        platform::showMessage(QStringLiteral("Der Master hat die ") + what +
                                  QStringLiteral(" nicht angenommen.") + kCrLf + kCrLf + status,
                              MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Fehler"));
        return Verdict::Refused;
    }
    view.setPointerBusy(true);
    view.yield();
    return Verdict::Go;
}

namespace {

// Both callers come here with a verdict other than Go. Go is mapped to Sent so that the function
// has a result for the whole enum.
SendOutcome outcomeOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Incompatible:
        return SendOutcome::Incompatible;
    case Verdict::LoginRefused:
        return SendOutcome::LoginRefused;
    case Verdict::TcpFailed:
        return SendOutcome::TcpFailed;
    case Verdict::Refused:
        return SendOutcome::UploadRefused;
    case Verdict::Go:
        break;
    }
    return SendOutcome::Sent;
}

// An upload moves the bar from the step before it towards the step after
// it as its bytes go out.
SendProgress barBetween(TransferView &view, int from, int to)
{
    // The callback keeps a reference to the view and copies of the two steps, so it must not be
    // called after the view is gone.
    return [&view, from, to](qint64 sent, qint64 total) {
        // A total of 0 counts as finished, which also keeps the division from running on zero.
        // With the steps 96 and 98, 500 of 1000 bytes give a share of 0.5, the bar's position 97.
        view.setProgressWithin(from, to, total > 0 ? double(sent) / double(total) : 1.0);
    };
}

// Reads the reply currently in data, so it belongs between an accepted upload and the next
// request.
void logMasterReply(const ProjectData &data, TransferView &view)
{
    if (view.showMasterReplies())
        view.appendLog(kCrLf + QStringLiteral("Antwort vom Master: ") + kCrLf + shownReply(data) + kCrLf);
}

}  // namespace

QString connectionNoticeText(const ProjectData &data)
{
    return QStringLiteral("Verbindet mit ") + masterHost(data) + QLatin1Char(':') + portText(data) +
           QStringLiteral(" ...");
}

QString fileNamePart(const QString &path)
{
    // lastIndexOf gives -1 for a separator that does not occur, so a bare name has cut -1 and
    // mid(0) returns it whole. For "C:\a/b" the positions are 2 and 4, and the later one leaves
    // "b". A path that ends in a separator gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QByteArray setupFileUploadBody(const ProjectData &data)
{
    // The extension is appended without a check, so ProjectPath has to be held without it or the
    // name would carry it twice. The text is converted to ANSI bytes here, as it stands at the
    // moment of the call.
    return MultipartUploadBody(endpoints::FieldSetupRestore, fileNamePart(data.ProjectPath) + data.ProjectExtension,
                               QStringLiteral("text/plain"), platform::toAnsi(data.ProjectFileText));
}

QByteArray descriptorUploadBody(const ProjectData &data)
{
    // Unlike the project text, the descriptor goes into the body without a conversion to ANSI.
    return MultipartUploadBody(endpoints::FieldDescriptors, fileNamePart(data.ProjectPath) + QStringLiteral(".XML"),
                               QStringLiteral("text/xml"), data.DescriptorXmlText);
}

QString statusLineOf(const QByteArray &reply)
{
    // A reply without a line end is a status line as long as the reply:
    // a box shows its start, as it shows any reply.
    const qsizetype end = reply.indexOf("\r\n");
    // fromRawData wraps the bytes of the reply without copying them. The wrapper ends with this
    // statement, while the reply is still alive; it must not be stored.
    return shownReplyText(end < 0 ? reply : QByteArray::fromRawData(reply.constData(), end));
}

// Falls back to the status line alone when the reply holds no Fault, no opening tag or no text
// between the tags.
QString refusalText(const QByteArray &reply)
{
    QString text = statusLineOf(reply);
    if (!holdsSoapFault(reply))
        return text;
    // Letter case is ignored, but the tag must otherwise stand exactly like this: a namespace
    // prefix or an attribute in it is not matched.
    static const QByteArray open = QByteArrayLiteral("<faultstring>");
    const qsizetype at = indexOfIgnoringCase(reply, open);
    if (at < 0)
        return text;
    const qsizetype start = at + open.size();
    const qsizetype end = indexOfIgnoringCase(reply, "</faultstring>", start);
    // A missing closing tag gives -1 and an empty element gives end equal to start; both fail
    // here, so no bare line end is appended. For "<faultstring>Invalid</faultstring>" at position
    // 0, start is 13 and end is 20, which cuts out the 7 bytes between them.
    if (end > start)
        text += kCrLf + shownReplyText(QByteArray::fromRawData(reply.constData() + start, end - start));
    return text;
}

bool saveProjectFromTransferWindow(ProjectData &data)
{
    if (data.ProjectReadOnly == 1) {
        platform::showMessage(QStringLiteral("Diese Datei ist schreibgeschützt. Bitte speichern Sie sie unter anderem "
                                             "Namen mit 'Projekt speichern unter...'."),
                              MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Achtung"));
        return false;
    }
    if (CheckFileName(data.ProjectPath) == QLatin1String("error"))
        return false;
    SaveOutcome outcome;
    {
        // The inner scope ends the busy pointer as soon as the save routine returns, before its
        // outcome is examined.
        BusyPointer busy;
        outcome = SaveProjectFile(data);
    }
    // A project whose file could not be written is still unsaved.
    if (outcome != SaveOutcome::Written)
        return false;
    data.ProjectModified = 0;
    return true;
}

bool saveDescriptorXml(ProjectData &data)
{
    // The descriptor carries the cameras' logins because the Master needs
    // them; a copy on disk must not leave the installer's hands unnoticed.
    bool holdsCameraLogins = false;
    // A camera counts when it is active and has a password. The loop stops at the first such
    // camera, since one is enough to ask the question.
    for (int j = 0; j < model::WebAppCameras && !holdsCameraLogins; ++j)
        holdsCameraLogins = data.array_CamActive[j] == QLatin1String("1") && !data.array_CamPassword[j].isEmpty();
    if (holdsCameraLogins &&
        platform::showMessage(QStringLiteral("Die XML-Datei enthält die Passwörter der Kameras im Klartext.") +
                                  QStringLiteral("\r\nDatei trotzdem speichern?"),
                              MsgButtons::OkCancel, MsgIcon::Exclamation, QStringLiteral("Achtung"),
                              2) != platform::MsgAnswer::Ok)
        return false;

    platform::FileRequest request;
    request.title = QStringLiteral("XML-Datei speichern unter");
    request.directory = dialogStartFolder(data);
    request.fileName = QStringLiteral("MASTER-XML");
    request.filter = QStringLiteral("XML-Datei (*.xml)");
    request.defaultSuffix = QStringLiteral("xml");
    const QString chosen = platform::prompts().saveFileName(request);
    if (chosen.isEmpty())
        return false;
    // WriteTransferFile is given no path, so the chosen one has to be in MasterFileSavePath before
    // the call. A cancelled dialog has returned above and leaves the old path in place.
    data.MasterFileSavePath = chosen;
    BusyPointer busy;
    return WriteTransferFile(data, data.DescriptorXmlText);
}

SendOutcome sendConfigurationToMaster(ProjectData &data, descriptor::DescriptorGenerator &generator,
                                      TransferView &view)
{
    const ReentryGuard sending(g_sending);
    // Three things may be under way: this road itself, another request to the Master, or a
    // generation started elsewhere. Each would share ProjectData with this run, so any of them
    // ends it before a message or a request.
    if (!sending.acquired() || isMasterRequestRunning() || descriptor::DescriptorGenerator::isRunning()) {
        platform::prompts().beep();
        return SendOutcome::Busy;
    }

    if (data.ProjectLoaded == 0) {
        platform::showMessage(QStringLiteral("Senden zum Master nicht möglich, bitte zuerst speichern!"),
                              MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Achtung"));
        return SendOutcome::NotSaved;
    }
    // This is a tip and no refusal: the road goes on and sends the project as it is in memory,
    // including changes not yet in its file.
    if (data.ProjectModified == 1) {
        platform::showMessage(QStringLiteral("Tipp: Projektdaten jeweils vor dem Senden speichern!"), MsgButtons::Ok,
                              MsgIcon::Information, QStringLiteral("Information"));
        platform::prompts().beep();
    }
    if (data.ClockSyncMode == ClockSyncWeatherStation && !weatherStationDeliversTime(data.WeatherStationType)) {
        platform::showMessage(
            QStringLiteral("Die Uhr des Masters soll mit der Wetterstation synchronisiert werden, das Projekt hat "
                           "aber keine Wetterstation.") +
                kCrLf + kCrLf +
                QStringLiteral("Bitte unter \"Synchronisation der Uhr\" eine andere Einstellung wählen."),
            MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Achtung"));
        return SendOutcome::ClockWithoutWeatherStation;
    }
    if (CheckFileName(data.ProjectPath) == QLatin1String("error"))
        return SendOutcome::BadFileName;
    // The name stands between double quotes in the uploads' form headers; a
    // quote in it (possible in file names here) would end the name early.
    if (fileNamePart(data.ProjectPath).contains(QLatin1Char('"'))) {
        platform::showMessage(QStringLiteral("Bitte keine Umlaute und Sonderzeichen im Dateinamen verwenden (\")"),
                              MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
        return SendOutcome::BadFileName;
    }

    view.setPointerBusy(true);
    view.showWaitingNotice(true);
    view.showConnectionNotice(connectionNoticeText(data), TransferView::Anchor::SendButton);
    // Constructed after the local refusals, so those return without disconnecting or moving the
    // focus. From here on every return passes through its destructor.
    FinalStep finalStep(data, view);

    // The probe: where the login and the firmware check happen, before
    // anything is generated.
    data.SoapActionName = endpoints::ActionGetDeviceStateList;
    // False means the request was not sent, so there is no new reply to judge.
    if (!sendMasterRequest(data, endpoints::ControlPath, deviceStateListBody(), QStringLiteral("soap"),
                           endpoints::ActionGetDeviceStateList))
        return SendOutcome::Busy;
    switch (judgeReply(data)) {
    case ReplyVerdict::FirmwareRefused:
        return SendOutcome::Incompatible;
    case ReplyVerdict::TcpFailed:
        return SendOutcome::TcpFailed;
    case ReplyVerdict::LoginRefused:
        view.setPointerBusy(false);
        showLoginRefused();
        return SendOutcome::LoginRefused;
    case ReplyVerdict::NoAnswer:
    case ReplyVerdict::Reply:
        break;  // the Master answered the probe; what it said is not examined
    }

    // Generate. A text that reported an error is incomplete and never sent.
    view.hideConnectionNotice();
    // The buttons stay disabled through the generation and both uploads; the final step enables
    // them again.
    view.setFramesEnabled(false);
    view.setPointerBusy(true);
    if (!generator.generateControlDescriptor())
        return SendOutcome::GenerationFailed;
    view.setPointerBusy(true);
    view.setProgress(90);
    view.appendLog(QStringLiteral("Setup-File generieren --->"));
    view.yield();
    // Both texts are generated before the first upload, so a failure in either one leaves the
    // Master's configuration untouched.
    if (!generate_SetupFile_2(data))
        return SendOutcome::GenerationFailed;
    view.setProgress(92);
    view.appendLog(QStringLiteral(" ok"));
    view.yield();
    view.appendLog(kCrLf);
    view.setPointerBusy(true);
    view.setProgress(94);
    view.appendLog(QStringLiteral("TCP initialisieren, ") + data.MasterAddress + QLatin1Char(':') + portText(data) +
                   kCrLf);
    view.yield();

    // The project file.
    view.setProgress(96);
    view.appendLog(QStringLiteral("Setup-Datei zum Master senden ..."));
    if (!sendMasterRequest(data, endpoints::SetupRestoreUpload, setupFileUploadBody(data), kPost, QString(),
                           barBetween(view, 96, 98)))
        return SendOutcome::Busy;
    // The log line above ends in "..." without a line end, hence Open.
    Verdict verdict = judgeUpload(data, view, QStringLiteral("Setup-Datei"), LogLine::Open);
    if (verdict != Verdict::Go)
        return outcomeOf(verdict);
    view.setProgress(98);
    view.appendLog(QStringLiteral("Setup-Datei gesendet") + kCrLf);
    logMasterReply(data, view);

    // The descriptor.
    view.setProgress(99);
    view.appendLog(QStringLiteral("XML-Datei zum Master senden ..."));
    if (!sendMasterRequest(data, endpoints::DescriptorsUpload, descriptorUploadBody(data), kPost, QString(),
                           barBetween(view, 99, 100)))
        return SendOutcome::Busy;
    verdict = judgeUpload(data, view, QStringLiteral("XML-Datei"), LogLine::Open);
    // At this point the Master has already accepted the project file. A refused descriptor ends
    // the road without the countdown, and the next send starts again with both uploads.
    if (verdict != Verdict::Go)
        return outcomeOf(verdict);
    view.setProgress(100);
    view.appendLog(QStringLiteral("XML-Datei gesendet") + kCrLf);
    logMasterReply(data, view);
    // Blocks until the installer closes the countdown, so "OK" is logged and the final step
    // disconnects after that.
    view.showRestartCountdown();
    view.appendLog(kCrLf + QStringLiteral("OK") + kCrLf);
    return SendOutcome::Sent;
}

}  // namespace qov::master
