#include "master/setupfiles.h"

#include "core/constants.h"
#include "core/files.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/transfer.h"
#include "platform/ansi.h"
#include "platform/desktop.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace qov::master {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kGet = QStringLiteral("get");
const QString kRestoredSuffix = QStringLiteral("_RESTORED");

enum class ListMode { List, Fetch };

void showError(const QString &text)
{
    platform::showMessage(text, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Fehler"));
}

// The name as it can be shown: control characters as "?".
QString visibleName(QString name)
{
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return name;
}

// The bytes from index `from` on as text, cut off the bytes a piece at a
// time from their end, so the bytes give their memory back as the text
// takes it. The windows repaint between the pieces.
QString takeText(QByteArray &bytes, qsizetype from)
{
    constexpr qsizetype kPiece = 1024 * 1024;
    QString text(bytes.size() - from, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype end = bytes.size(); end > from;) {
        const qsizetype start = qMax(from, end - kPiece);
        const QString piece = textOf(QByteArrayView(bytes).sliced(start, end - start));
        std::copy(piece.cbegin(), piece.cend(), out + (start - from));
        bytes.truncate(start);
        bytes.squeeze();
        end = start;
        letWindowsRepaint();
    }
    return text;
}

// What ends either request before its reply is read: a refused firmware
// (quietly), a TCP failure (its text in the log, followed by lineEnds), a
// refused login (with its message).
std::optional<SetupFileOutcome> refusal(const ProjectData &data, TransferView &view, const QString &lineEnds)
{
    switch (judgeReply(data)) {
    case ReplyVerdict::FirmwareRefused:
        return SetupFileOutcome::Incompatible;
    case ReplyVerdict::TcpFailed:
        view.appendLog(QStringLiteral("Fehler: ") + data.TcpErrorText + lineEnds);
        return SetupFileOutcome::TcpFailed;
    case ReplyVerdict::LoginRefused:
        view.setPointerBusy(false);
        showLoginRefused();
        return SetupFileOutcome::LoginRefused;
    case ReplyVerdict::NoAnswer:
    case ReplyVerdict::Reply:
        break;
    }
    return std::nullopt;
}

// The list request and its judgement, shared by the listing and the fetch.
// Leaves the listed file's name in `name` when it returns Listed.
SetupFileOutcome listStep(ProjectData &data, TransferView &view, ListMode mode, QString &name)
{
    if (!sendMasterRequest(data, endpoints::SetupRestoreList, QByteArray(), kGet, QString()))
        return SetupFileOutcome::Busy;
    if (const auto refused = refusal(data, view, mode == ListMode::Fetch ? kCrLf + kCrLf : kCrLf))
        return *refused;
    view.appendLog(QStringLiteral("Daten gesendet, Antwort vom Master: ") + kCrLf + shownReply(data) + kCrLf);
    name = setupFileNameFromList(data.HttpResponse);
    if (name.isEmpty())
        return SetupFileOutcome::NoFile;
    // The name goes into a request path, a link and a proposed file name:
    // nothing but a plain file name may pass.
    if (!isSafeSetupFileName(name)) {
        showError(QStringLiteral("Der Master nennt die Setup-Datei \"") + visibleName(name) +
                  QStringLiteral("\". Das ist kein gültiger Dateiname, die Datei wird nicht verwendet."));
        return SetupFileOutcome::UnsafeName;
    }
    const QString link = setupFileBrowserLink(data, name);
    view.appendLog(name + kCrLf);
    view.appendLog(kCrLf + QStringLiteral("Link für Download über Browser:") + kCrLf + link +
                   (mode == ListMode::Fetch ? kCrLf + kCrLf + kCrLf : kCrLf));
    platform::desktop().setClipboardText(link);
    return SetupFileOutcome::Listed;
}

// The download and what is saved of it; the list step has run.
SetupFileOutcome downloadStep(ProjectData &data, TransferView &view, const QString &name)
{
    view.showConnectionNotice(connectionNoticeText(data), TransferView::Anchor::SendButton);
    const bool sent = sendMasterRequest(data, setupFileDownloadPath(name), QByteArray(), kGet, QString());
    view.hideConnectionNotice();
    if (!sent)
        return SetupFileOutcome::Busy;
    if (const auto refused = refusal(data, view, kCrLf))
        return *refused;
    // The download is the file itself, not a SOAP reply: its status alone
    // tells whether it came. A file may well hold the word Fault.
    if (!isAcceptedStatus(data.HttpResponse)) {
        // An error page is no setup file.
        const QString status = statusLineOf(data.HttpResponse);
        view.appendLog(QStringLiteral("Fehler: ") + status + kCrLf);
        view.setPointerBusy(false);
        showError(QStringLiteral("Die Setup-Datei konnte nicht vom Master geholt werden.") + kCrLf + kCrLf + status);
        return SetupFileOutcome::DownloadRefused;
    }

    const DownloadCut cut = cutDownload(data.HttpResponse);
    view.appendLog(QStringLiteral("Daten gesendet, Antwort vom Master: ") + kCrLf + cut.head + kCrLf);
    if (!cut.complete) {
        view.setPointerBusy(false);
        showError(QStringLiteral("Die Antwort des Masters nennt keine Länge der Daten oder hat keine Leerzeile nach "
                                 "den Kopfzeilen. Die Daten sind ungültig!"));
        return SetupFileOutcome::Incomplete;
    }
    if (cut.body.size() != cut.expected) {
        view.setPointerBusy(false);
        showError(lengthMismatchText(cut.expected, cut.body.size()));
        return SetupFileOutcome::LengthMismatch;
    }
    // The reply is taken over here and HttpResponse keeps its head: the
    // body is written from the reply's bytes, which are the file's bytes,
    // and becomes text only after the writing, while the reply gives its
    // bytes back. A download as large as the reply limit then never has
    // its text beside the reply or a copy of it.
    const qsizetype bodyStart = cut.body.data() - data.HttpResponse.constData();
    QByteArray reply = std::exchange(data.HttpResponse, data.HttpResponse.first(bodyStart));
    reply.truncate(bodyStart + cut.body.size());
    const auto keepAsText = [&data, &reply, bodyStart](SetupFileOutcome outcome) {
        data.ProjectFileText = takeText(reply, bodyStart);
        return outcome;
    };

    platform::FileRequest request;
    request.title = QStringLiteral("Setup-Datei speichern");
    request.directory = dialogStartFolder(data);
    request.fileName = restoredFileProposal(name);
    request.filter = QStringLiteral("Setup-Datei (*.qovnet)");
    request.defaultSuffix = QStringLiteral("qovnet");
    view.setPointerBusy(false);
    const QString chosen = platform::prompts().saveFileName(request);
    if (chosen.isEmpty())
        return keepAsText(SetupFileOutcome::Cancelled);
    if (isFileNameTooLong(chosen)) {
        showError(QStringLiteral("Der Dateiname ist zu lang."));
        return keepAsText(SetupFileOutcome::NameTooLong);
    }
    data.MasterFileSavePath = chosen;
    view.setPointerBusy(true);
    // A file as large as the reply limit takes longer to reach the disk
    // than the windows may wait for a paint.
    const bool written = WriteTransferFile(data, reply, bodyStart, letWindowsRepaint);
    view.setPointerBusy(false);
    return keepAsText(written ? SetupFileOutcome::Saved : SetupFileOutcome::WriteFailed);
}

}  // namespace

QString setupFileNameFromList(const QByteArray &reply)
{
    const QByteArray marker = platform::toAnsi(endpoints::SetupRestoreListMarker);
    const qsizetype at = indexOfIgnoringCase(reply, marker);
    if (at < 0)
        return QString();
    const qsizetype start = at + marker.size();
    const qsizetype end = reply.indexOf("\r\n", start);
    return textOf(QByteArrayView(reply).sliced(start, (end < 0 ? reply.size() : end) - start));
}

bool isSafeSetupFileName(const QString &name)
{
    // Without a separator the name is one path component: only "." and
    // ".." as a whole lead elsewhere ("a..b.qovnet" is a plain name).
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool isFileNameTooLong(const QString &path)
{
    // The limits of the file systems in use: 255 bytes for a name, 4095
    // for a whole path.
    constexpr qsizetype kNameMax = 255;
    constexpr qsizetype kPathMax = 4095;
    return QFile::encodeName(QFileInfo(path).fileName()).size() > kNameMax ||
           QFile::encodeName(path).size() > kPathMax;
}

QString setupFileDownloadPath(const QString &name)
{
    return endpoints::setupRestoreDownload(QString::fromLatin1(EncodeUrlText(name)));
}

QString setupFileBrowserLink(const ProjectData &data, const QString &name)
{
    return QStringLiteral("http://") + data.MasterAddress + QLatin1Char(':') + QString::number(data.MasterPort) +
           setupFileDownloadPath(name);
}

QString restoredFileProposal(const QString &name)
{
    QString base = name;
    if (base.endsWith(kProjectExtension, Qt::CaseInsensitive))
        base.chop(kProjectExtension.size());
    // A name that starts with a dot is hidden in the folder it is saved
    // to; the dots stay, in front of them goes a mark.
    if (base.startsWith(QLatin1Char('.')))
        base.prepend(QLatin1Char('_'));
    return base + kRestoredSuffix;
}

DownloadCut cutDownload(const QByteArray &reply)
{
    DownloadCut cut;
    const qsizetype blank = reply.indexOf("\r\n\r\n");
    if (blank < 0) {
        cut.head = shownReplyText(reply);
        return cut;
    }
    cut.head = shownReplyText(QByteArray::fromRawData(reply.constData(), blank + 1));
    // The length stands in the head; a body that happens to hold the same
    // words does not count.
    const QByteArrayView head = QByteArrayView(reply).first(blank + 2);
    static const QByteArray key = QByteArrayLiteral("content-length:");
    const qsizetype at = indexOfIgnoringCase(head, key);
    if (at < 0)
        return cut;
    const qsizetype valueStart = at + key.size();
    const qsizetype lineEnd = head.indexOf("\r\n", valueStart);
    const QByteArrayView value = head.sliced(valueStart, lineEnd - valueStart).trimmed();
    bool ok = !value.isEmpty();
    for (char c : value)
        ok = ok && c >= '0' && c <= '9';
    const qint64 expected = ok ? value.toLongLong(&ok) : -1;
    if (!ok)
        return cut;
    cut.complete = true;
    cut.expected = expected;
    cut.body = QByteArrayView(reply).sliced(blank + 4);
    cut.body.truncate(qMin<qint64>(expected, cut.body.size()));
    return cut;
}

QString lengthMismatchText(qint64 expected, qint64 actual)
{
    return QStringLiteral("Die Länge der heruntergeladenen Daten stimmt nicht mit der erwarteten Länge überein. "
                          "Die Daten sind ungültig!") +
           kCrLf + kCrLf +
           QStringLiteral("Bitte überprüfen Sie die Netzwerkverbindung und versuchen Sie es noch einmal.") + kCrLf +
           kCrLf + QStringLiteral("Solllänge=") + QString::number(expected) + kCrLf + QStringLiteral("Istlänge=") +
           QString::number(actual) + kCrLf + kCrLf +
           QStringLiteral("ALTERNATIVE: Die Zwischenablage enthält einen Link zur Setup-Datei im Master. Öffnen Sie "
                          "einen Browser und fügen Sie den Link in die Befehlszeile ein. Sie können die Setup-Datei "
                          "so ebenfalls herunterladen.") +
           kCrLf;
}

SetupFileOutcome listSetupFilesOnMaster(ProjectData &data, TransferView &view)
{
    view.setPointerBusy(true);
    view.clearLog();
    // A slow Master shows what the window waits for.
    view.showConnectionNotice(connectionNoticeText(data), TransferView::Anchor::SendButton);
    QString name;
    const SetupFileOutcome outcome = listStep(data, view, ListMode::List, name);
    view.hideConnectionNotice();
    view.setPointerBusy(false);
    view.setFramesEnabled(true);
    view.setFocusTo(TransferView::Focus::CloseButton);
    return outcome;
}

SetupFileOutcome fetchSetupFileFromMaster(ProjectData &data, TransferView &view)
{
    view.setPointerBusy(true);
    view.clearLog();
    view.showConnectionNotice(connectionNoticeText(data), TransferView::Anchor::SendButton);
    QString name;
    SetupFileOutcome outcome = listStep(data, view, ListMode::Fetch, name);
    view.hideConnectionNotice();
    if (outcome == SetupFileOutcome::NoFile) {
        // Without a name there is nothing to ask the Master for.
        view.setPointerBusy(false);
        platform::showMessage(QStringLiteral("Im Master ist keine Setup-Datei gespeichert."), MsgButtons::Ok,
                              MsgIcon::Information, QStringLiteral("Information"));
    } else if (outcome == SetupFileOutcome::Listed) {
        outcome = downloadStep(data, view, name);
    }
    view.setPointerBusy(false);
    return outcome;
}

}  // namespace qov::master
