/*
 * Asks the Master for its descriptor list, its date and time or its device states, cuts the wanted
 * values out of the raw reply bytes, and can restart the Master. ProjectData carries the state
 * between the steps: a request leaves its reply in HttpResponse and a TCP failure in TcpErrorText
 * and TcpAbortFlag, so a reply must be read before the next request replaces it.
 * forceMasterRestart builds on requestDeviceState and goes on only after a real reply. The
 * functions end their busy pointer before they open a message box of their own.
 */
#include "master/infowindow.h"

#include "core/files.h"
#include "core/projectdata.h"
#include "master/clockset.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/servicerequests.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

#include <optional>

namespace qov::master {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTwoLineBreaks = QStringLiteral("\r\n\r\n");

// count characters that stand `skip` characters after the first key, or
// "-" when the key is missing.
QString valueAfter(const QByteArray &reply, QByteArrayView key, int skip, int count)
{
    // Start and length are both clamped to the reply, so one cut short gives a shorter or empty
    // text instead of a read past its end. With "dayOfWeek" found at 100, skip 1 and count 1, the
    // byte at 100 + 9 + 1 = 110 is returned.
    const qsizetype at = indexOfIgnoringCase(reply, key);
    if (at < 0)
        return QStringLiteral("-");
    const qsizetype start = qMin(reply.size(), at + key.size() + skip);
    return textOf(QByteArrayView(reply).sliced(start, qMin<qsizetype>(count, reply.size() - start)));
}

QString translated(const QString &value, const QString &yes, const QString &no)
{
    // dateTimeSummary cuts two characters out of the reply, so a "yes" arrives here as "ye". Other
    // values, such as the "-" of a missing key, pass through unchanged.
    if (value == QLatin1String("ye"))
        return yes;
    if (value == QLatin1String("no"))
        return no;
    return value;
}

}  // namespace

QString descriptorFileFromList(const QByteArray &reply)
{
    const QByteArray marker = platform::toAnsi(endpoints::DescriptorsListMarker);
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = indexOfIgnoringCase(reply, marker, from);
        if (hit < 0)
            return QString();
        const qsizetype start = hit + marker.size();
        const qsizetype end = reply.indexOf("\r\n", start);
        // A name without its line end may be incomplete, so it ends the search instead of being
        // returned.
        if (end < 0)
            return QString();
        const QByteArrayView name = QByteArrayView(reply).sliced(start, end - start);
        // "Dimmer.XML" has its hit at 6 and 10 - 4 = 6, so it is taken; "a.xml.xml" has its first
        // hit at 1, not at 5, and is skipped. A backslash means the file lies in a subfolder.
        const qsizetype xml = indexOfIgnoringCase(name, ".xml");
        if (!name.contains('\\') && xml >= 0 && xml == name.size() - 4)
            return textOf(name);
        // The search resumes behind the rejected line, so each pass moves forward and the loop
        // ends.
        from = end + 2;
    }
}

QString firmwareFromReply(const QByteArray &reply)
{
    // A header that is present but empty still gives the five blanks, so an empty result means a
    // missing header; requestMasterInfo relies on that to keep "---".
    const std::optional<QString> server = GetServerHeader(reply);
    return server ? *server + QStringLiteral("     ") : QString();
}

QString dateTimeSummary(const QByteArray &reply)
{
    const QString time = valueAfter(reply, "hour:minute:second", 2, 8);
    const QString date = valueAfter(reply, "day.month.year", 2, 10);
    QString weekday = valueAfter(reply, "dayOfWeek", 1, 1);
    // Only a digit from 1 to 7 is turned into a name; "-" or another character stays in the
    // summary as it came.
    if (weekday.size() == 1 && weekday[0] >= QLatin1Char('1') && weekday[0] <= QLatin1Char('7'))
        weekday = weekdayName(weekday[0].unicode() - '0');
    const QString summer = translated(valueAfter(reply, "isDaylightSavingTime", 1, 2), QStringLiteral("Sommerzeit"),
                                      QStringLiteral("Winterzeit"));
    const QString leap = translated(valueAfter(reply, "isLeapYear", 1, 2), QStringLiteral("Schaltjahr = ja"),
                                    QStringLiteral("Schaltjahr = nein"));
    return weekday + QStringLiteral(", ") + date + QStringLiteral(", ") + time + QStringLiteral(" Uhr, ") + summer +
           QStringLiteral(", ") + leap;
}

bool requestMasterInfo(ProjectData &data, MasterInfo &info, const ProtocolSink &protocol)
{
    // Reset first, so a request that ends early leaves "---" and not the values of an earlier
    // call.
    info = MasterInfo();
    // Optional, so the pointer can be ended by hand before a message box; on the other early
    // returns the destructor ends it.
    std::optional<BusyPointer> busy(std::in_place);
    if (!sendMasterRequest(data, endpoints::DescriptorsList, QByteArray(), QStringLiteral("get"), QString()))
        return false;
    // NoAnswer does not end the function: an empty list reply leaves its two fields at "---", and
    // the date and time are still asked for.
    const ReplyVerdict listVerdict = judgeReply(data);
    if (listVerdict == ReplyVerdict::FirmwareRefused || listVerdict == ReplyVerdict::TcpFailed)
        return true;
    if (listVerdict == ReplyVerdict::LoginRefused) {
        busy.reset();
        showLoginRefused();
        return true;
    }
    // File name and firmware both come from this one reply and must be read now, because the next
    // request clears HttpResponse.
    const QString descriptor = descriptorFileFromList(data.HttpResponse);
    if (!descriptor.isEmpty())
        info.descriptorFile = descriptor;
    const QString firmware = firmwareFromReply(data.HttpResponse);
    if (!firmware.isEmpty())
        info.firmware = firmware;

    data.SoapActionName = endpoints::ActionGetDateTime;
    const QByteArray body = getDateTimeBody();
    if (protocol)
        protocol(platform::fromAnsi(body) + kTwoLineBreaks);
    const bool sent = sendMasterRequest(data, endpoints::ControlPath, body, QStringLiteral("soap"),
                                        data.SoapActionName);
    busy.reset();
    // Still true, because the list request did go out; false is kept for a first request that was
    // turned away.
    if (!sent)
        return true;
    // Passed on before it is judged, so a refusal or a partial reply also appears in the protocol.
    if (protocol)
        protocol(shownReply(data) + kTwoLineBreaks);

    // With this argument a TCP failure that brought no bytes counts as NoAnswer, which leaves
    // TcpFailed for a reply that broke off partway.
    switch (judgeReply(data, EmptyAfterFailure::NoAnswer)) {
    case ReplyVerdict::NoAnswer:
        data.HttpResponse = QByteArrayLiteral("noanswer");
        showInformation(QStringLiteral("Keine Antwort erhalten"));
        return true;
    case ReplyVerdict::FirmwareRefused:
        showInformation(QStringLiteral("Inkompatibler Befehl"));
        return true;
    case ReplyVerdict::TcpFailed:
        return true;  // part of a reply is not read: the TCP layer has shown why it ended
    case ReplyVerdict::LoginRefused:
        showLoginRefused();
        return true;
    case ReplyVerdict::Reply:
        break;
    }
    if (containsIgnoringCase(data.HttpResponse, "Invalid Action")) {
        info.dateTime = kNoValue;
        showInformation(QStringLiteral("Im Master ist noch eine Wetterstation aktiv, deshalb kann Zeit und Datum "
                                       "nicht geändert werden. Abhilfe: Wetterstation deaktivieren und "
                                       "Konfiguration zum Master senden."));
        return true;
    }
    info.dateTime = dateTimeSummary(data.HttpResponse);
    return true;
}

DeviceStateOutcome requestDeviceState(ProjectData &data, const ProtocolSink &replace)
{
    data.SoapActionName = endpoints::ActionGetDeviceStateList;
    bool sent = false;
    {
        const BusyPointer busy;
        sent = sendMasterRequest(data, endpoints::ControlPath, deviceStateListBody(), QStringLiteral("soap"),
                                 data.SoapActionName);
    }
    if (!sent)
        return DeviceStateOutcome::Busy;
    const ReplyVerdict verdict = judgeReply(data);
    if (verdict == ReplyVerdict::FirmwareRefused)
        return DeviceStateOutcome::Incompatible;
    if (verdict == ReplyVerdict::LoginRefused) {
        showLoginRefused();
        return DeviceStateOutcome::LoginRefused;
    }
    // Only the verdicts Reply, NoAnswer and TcpFailed get this far; the returns above leave the
    // text box untouched.
    if (replace)
        replace(shownReply(data) + kTwoLineBreaks);
    // NoAnswer and TcpFailed both become Failed; forceMasterRestart tells them apart by
    // TcpErrorText.
    return verdict == ReplyVerdict::Reply ? DeviceStateOutcome::Reply : DeviceStateOutcome::Failed;
}

RestartOutcome forceMasterRestart(ProjectData &data, const ProtocolSink &replace, const ProtocolSink &append,
                                  const std::function<void()> &countdown)
{
    const DeviceStateOutcome state = requestDeviceState(data, replace);
    if (state == DeviceStateOutcome::Failed && data.TcpErrorText.isEmpty())
        showInformation(QStringLiteral("Keine Antwort erhalten"));  // a TCP failure was reported by the road
    if (state != DeviceStateOutcome::Reply)
        return RestartOutcome::NotAsked;

    const MsgAnswer answer =
        platform::showMessage(QStringLiteral("Wollen Sie wirklich den TERAVIN Master neu starten?"),
                              MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Löschen"), 2);
    // No and Cancel both end here, before anything is sent that changes the Master.
    if (answer != MsgAnswer::Yes)
        return RestartOutcome::Cancelled;

    bool accepted = false;
    bool sent = false;
    {
        const BusyPointer busy;
        // The notice goes out before the reset call, which returns only when the exchange is over.
        if (append)
            append(kTwoLineBreaks + QStringLiteral("Neustart wird ausgeführt, bitte warten ..."));
        sent = ForceResetMaster(data);
        // Only a reset the Master confirmed restarts it; anything else leaves
        // the login and the firmware state as they were.
        accepted = sent && data.TcpErrorText.isEmpty() && isSoapReplyAccepted(data.HttpResponse);
        if (accepted) {
            // Later requests build their digest from these two fields, so the old login is no
            // longer used. A version state of 0 lets askVersionMismatch pass without a question
            // until checkVersions judges a server header again.
            data.MasterUser.clear();
            data.MasterPassword.clear();
            data.MasterVersionState = 0;
        }
    }
    if (!accepted) {
        // "noanswer" counts only for a reset that was sent, and a TCP failure has already had its
        // own box.
        if (sent && data.HttpResponse == "noanswer" && data.TcpErrorText.isEmpty())
            showInformation(QStringLiteral("Keine Antwort erhalten"));
        if (append)
            append(kTwoLineBreaks + QStringLiteral("Neustart nicht ausgeführt"));
        return RestartOutcome::NotAccepted;
    }

    data.DescriptorModuleCounter = 270;
    // The call blocks until the countdown returns, so the beep and the closing line follow it.
    if (countdown)
        countdown();
    platform::prompts().beep();
    if (append)
        append(kTwoLineBreaks + QStringLiteral("Neustart fertig"));
    return RestartOutcome::Restarted;
}

}  // namespace qov::master
