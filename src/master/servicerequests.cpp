/*
 * Builds SOAP bodies for service actions, sends them and sorts what comes back into three
 * outcomes. The state is shared through ProjectData: the send step records the action name there,
 * and the reply is read from HttpResponse. The room temperature is picked out of that reply at
 * once; the other requests leave it for their caller and only tell whether the request was sent.
 */
#include "master/servicerequests.h"

#include "core/projectdata.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/requestbodies.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

namespace qov::master {

namespace {

const QString kNoTemperature = QStringLiteral("999");

// The position of a flag becomes the module index: flags set at 1 and 5 give two modules with
// index 1 and 5, both holding the same child line. With no flag set the module list is empty but
// still sent.
QByteArray receiverBody(const QString &action, const ReceiverFlags &flags, const QByteArray &childLine)
{
    QList<SoapModule> modules;
    for (int i = 0; i < int(flags.size()); ++i) {
        if (flags[size_t(i)] == 1)
            modules.append({endpoints::ClassZephyrModule, i, {childLine}});
    }
    return SoapRequestFrame(action, SoapModuleListLines(modules));
}

// Refused: the request was not sent. Stop: it ended in a refused firmware, a TCP failure or a
// refused login. Reply: everything else, including no answer at all.
enum class Outcome { Refused, Stop, Reply };

// Sends a SOAP body and judges the outcome the way every service request
// does.
Outcome sendService(ProjectData &data, const QString &action, const QByteArray &body, bool markNoAnswer)
{
    data.SoapActionName = action;
    if (!sendMasterRequest(data, endpoints::ControlPath, body, QStringLiteral("soap"), data.SoapActionName))
        return Outcome::Refused;
    const ReplyVerdict verdict = judgeReply(data);
    // Comes after judgeReply, which must see the empty reply itself, and before the returns below,
    // so that a TCP failure with an empty reply also leaves the marker.
    if (markNoAnswer && data.HttpResponse.isEmpty())
        data.HttpResponse = QByteArrayLiteral("noanswer");
    // A refused firmware ends quietly; the TCP layer has reported its
    // failure (the caller sees TcpAbortFlag).
    if (verdict == ReplyVerdict::FirmwareRefused || verdict == ReplyVerdict::TcpFailed)
        return Outcome::Stop;
    if (verdict == ReplyVerdict::LoginRefused) {
        showLoginRefused();
        return Outcome::Stop;
    }
    return Outcome::Reply;
}

}  // namespace

QByteArray roomTemperatureBody(std::int16_t index)
{
    return SoapRequestFrame(endpoints::ActionGetState,
                            SoapModuleListLines({{endpoints::ClassInModule, index,
                                                  {QByteArrayLiteral("<u:roomTemperature />")}}}));
}

QByteArray weatherStationStateBody()
{
    return SoapRequestFrame(endpoints::ActionGetState, SoapModuleListLines({{endpoints::ClassWeatherModule, 0, {}}}));
}

QByteArray deviceStateListBody()
{
    return SoapRequestFrame(endpoints::ActionGetDeviceStateList, {});
}

QByteArray forceResetBody()
{
    return SoapRequestFrame(endpoints::ActionForceReset, {QByteArrayLiteral("<u:reset>device</u:reset>")});
}

QByteArray receiverLogBody(const ReceiverFlags &flags)
{
    return receiverBody(endpoints::ActionGetState, flags, QByteArrayLiteral("<u:log />"));
}

QByteArray receiverTaskBody(const QString &task, const ReceiverFlags &flags)
{
    return receiverBody(endpoints::ActionSetState, flags, "<perform task=\"" + platform::toAnsi(task) + "\" />");
}

QString GetRoomTemperature(ProjectData &data, std::int16_t index)
{
    // Passes false, so an empty reply stays empty here; the status check below then turns it into
    // "999".
    if (sendService(data, endpoints::ActionGetState, roomTemperatureBody(index), false) != Outcome::Reply)
        return kNoTemperature;
    if (!isSoapReplyAccepted(data.HttpResponse))
        return kNoTemperature;
    // For <u:roomTemperature value="21.5" /> the first call gives the attribute text and the
    // second gives 21.5, which is returned as text.
    const QString element = GetSoapElement(data.HttpResponse, QStringLiteral("roomTemperature"));
    const QString value = GetParameterValue(element, QStringLiteral("value"), 1);
    // An element without a quoted value gives no temperature either.
    if (value.isEmpty() || value == QLatin1String("noparameter"))
        return kNoTemperature;
    return value;
}

bool GetWeatherStationState(ProjectData &data)
{
    // True also covers a refused login or a TCP failure, so the caller has to look at HttpResponse
    // and TcpAbortFlag.
    return sendService(data, endpoints::ActionGetState, weatherStationStateBody(), true) != Outcome::Refused;
}

bool ForceResetMaster(ProjectData &data)
{
    return sendService(data, endpoints::ActionForceReset, forceResetBody(), true) != Outcome::Refused;
}

bool GetZephyrReceiverLog(ProjectData &data, const ReceiverFlags &flags, const BodyObserver &protocol)
{
    const QByteArray body = receiverLogBody(flags);
    // An empty observer must not be called, as std::function would throw. It gets the body before
    // the send, so it also sees one that is then refused; the extra line breaks are not sent.
    if (protocol)
        protocol(body + "\r\n\r\n");
    return sendService(data, endpoints::ActionGetState, body, true) != Outcome::Refused;
}

bool SetZephyrReceiverTask(ProjectData &data, const QString &task, const ReceiverFlags &flags,
                           const BodyObserver &protocol)
{
    const QByteArray body = receiverTaskBody(task, flags);
    if (protocol)
        protocol(body + "\r\n\r\n");
    return sendService(data, endpoints::ActionSetState, body, true) != Outcome::Refused;
}

}  // namespace qov::master
