/*
 * Builds a setState request for a run of channels of one module, sends it, and turns the reply
 * into an outcome and, where there is something to tell, a German message. The three public
 * senders differ in the command they pass to send, which chains liveCommandBody,
 * sendMasterRequest, judgeLiveReply and liveOutcomeText. Body, judgement and wording work on their
 * parameters alone; ProjectData is handled in send.
 */
#include "master/livecommands.h"

#include "core/projectdata.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/requestbodies.h"
#include "master/transfer.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

namespace qov::master {

namespace {

// Value goes in without escaping, so the caller must supply text that is valid inside the tag. For
// a dimmer it is the bare value: channel 2 with "50" gives index="2" dimValue="50" dimSpeed="0".
// For the blinds it must be complete attributes, names and quotes included.
QByteArray channelLine(LiveCommand command, int channel, const QByteArray &value)
{
    const QByteArray start = "<u:channel index=\"" + QByteArray::number(channel) + '"';
    switch (command) {
    case LiveCommand::Dimmer: return start + " dimValue=\"" + value + "\" dimSpeed=\"0\" />";
    case LiveCommand::RegBlind: return start + ' ' + value + " />";
    case LiveCommand::DezBlind: return start + " class=\"masterBlindModuleChannel\" " + value + " />";
    }
    return {};
}

// A decentral blind is addressed through the input module class; its outputs are told apart by the
// channel class and the list element that liveCommandBody puts around them.
QString moduleClassOf(LiveCommand command)
{
    switch (command) {
    case LiveCommand::Dimmer: return endpoints::ClassDimModule;
    case LiveCommand::RegBlind: return endpoints::ClassBlindModule;
    case LiveCommand::DezBlind: return endpoints::ClassInModule;
    }
    return {};
}

LiveOutcome send(ProjectData &data, LiveCommand command, int module, int first, int last, const QByteArray &value)
{
    // Set before the request, so it stays at this action even when the outcome is Busy.
    data.SoapActionName = endpoints::ActionSetState;
    const QByteArray body = liveCommandBody(command, module, first, last, value);
    if (!sendMasterRequest(data, endpoints::ControlPath, body, QStringLiteral("soap"),
                           data.SoapActionName))
        return LiveOutcome::Busy;
    // Judging and wording must both come before the reply is overwritten below: "noanswer" is not
    // empty, so it would no longer be judged as NoAnswer.
    const LiveOutcome outcome = judgeLiveReply(command, data.HttpResponse, data.TcpAbortFlag != 0);
    const QString text = liveOutcomeText(command, outcome, data.HttpResponse);
    if (outcome == LiveOutcome::NoAnswer)
        data.HttpResponse = QByteArrayLiteral("noanswer");
    // An empty text means no box, either because the command succeeded or because the TCP layer
    // has already shown its own.
    if (!text.isEmpty())
        platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                              QStringLiteral("Information"));
    return outcome;
}

}  // namespace

QByteArray liveCommandBody(LiveCommand command, int module, int first, int last, const QByteArray &value)
{
    SoapModule element;
    element.moduleClass = moduleClassOf(command);
    element.index = module;
    // The list element must open before the channel lines and close after them, hence the same
    // test on both sides of the loop.
    if (command == LiveCommand::DezBlind)
        element.childLines.append(QByteArrayLiteral("<u:physicalOutputChannelList>"));
    // Both ends are included and each channel gets the same value: 3 to 5 gives three lines, 3 to
    // 3 gives one, and a first above last gives none.
    for (int channel = first; channel <= last; ++channel)
        element.childLines.append(channelLine(command, channel, value));
    if (command == LiveCommand::DezBlind)
        element.childLines.append(QByteArrayLiteral("</u:physicalOutputChannelList>"));
    return SoapRequestFrame(endpoints::ActionSetState, SoapModuleListLines({element}));
}

LiveOutcome judgeLiveReply(LiveCommand command, const QByteArray &reply, bool tcpFailed)
{
    // The general verdicts come first, so the text patterns below are searched only in a reply
    // that arrived whole and was not refused.
    switch (judgeReply(reply, tcpFailed, EmptyAfterFailure::NoAnswer)) {
    case ReplyVerdict::FirmwareRefused: return LiveOutcome::Incompatible;
    case ReplyVerdict::TcpFailed: return LiveOutcome::TcpFailed;
    case ReplyVerdict::LoginRefused: return LiveOutcome::LoginRefused;
    case ReplyVerdict::NoAnswer: return LiveOutcome::NoAnswer;
    case ReplyVerdict::Reply: break;
    }
    const bool dimmer = command == LiveCommand::Dimmer;
    // For a dimmer the closing bracket belongs to the pattern, so the state must be the last
    // attribute of its tag. A tag that goes on after state="undefined" with another attribute
    // matches for the blinds but not for a dimmer. These patterns come before the acceptance test
    // so that a known cause wins over the general NotExecuted.
    if (containsIgnoringCase(reply, dimmer ? "state=\"undefined\">" : "state=\"undefined\""))
        return LiveOutcome::ModuleUnknown;
    if (containsIgnoringCase(reply, dimmer ? "state=\"notconnected\">" : "state=\"notconnected\""))
        return LiveOutcome::NotConnected;
    if (containsIgnoringCase(reply, "item not found"))
        return LiveOutcome::ItemUnknown;
    // What passed the rules above counts as done only when the Master took
    // it: a 2xx status and no SOAP Fault.
    if (!isSoapReplyAccepted(reply))
        return LiveOutcome::NotExecuted;
    return LiveOutcome::Done;
}

QString liveOutcomeText(LiveCommand command, LiveOutcome outcome, const QByteArray &reply)
{
    const bool dimmer = command == LiveCommand::Dimmer;
    // Shared by ModuleUnknown and ItemUnknown, which a dimmer reports in the same words; the
    // blinds tell module and output apart.
    const QString dimmerUnknown = QStringLiteral(
        "Dieser Dimmerausgang ist im Master nicht bekannt. Abhilfe: aktuelle Konfiguration zum Master senden.");
    switch (outcome) {
    case LiveOutcome::Done:
    case LiveOutcome::Busy:
    case LiveOutcome::TcpFailed: return {};
    case LiveOutcome::NoAnswer: return QStringLiteral("Keine Antwort erhalten");
    case LiveOutcome::Incompatible: return QStringLiteral("Inkompatibler Befehl");
    case LiveOutcome::LoginRefused: return QStringLiteral("Benutzername oder Passwort ist falsch");
    case LiveOutcome::ModuleUnknown:
        return dimmer ? dimmerUnknown
                      : QStringLiteral("Diese Baugruppe ist im Master nicht bekannt. Abhilfe: aktuelle Konfiguration "
                                       "zum Master senden.");
    case LiveOutcome::NotConnected:
        return dimmer ? QStringLiteral("Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar "
                                       "(evtl. virtuell verwendet).")
                      : QStringLiteral("Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar.");
    case LiveOutcome::ItemUnknown:
        return dimmer ? dimmerUnknown
                      : QStringLiteral("Dieser Ausgang ist im Master nicht bekannt. Abhilfe: aktuelle Konfiguration "
                                       "zum Master senden.");
    case LiveOutcome::NotExecuted:
        // The only outcome that reads the reply, to add the reason for the refusal to the message.
        return QStringLiteral("Der Master hat den Befehl nicht ausgeführt.\r\n\r\n") + refusalText(reply);
    }
    return {};
}

// The text is converted to ANSI and otherwise passed on as it is; its range is not checked here.
LiveOutcome SendDimmerValue(ProjectData &data, int module, int first, int last, const QString &dimValue)
{
    return send(data, LiveCommand::Dimmer, module, first, last, platform::toAnsi(dimValue));
}

LiveOutcome SendRegBlindPosition(ProjectData &data, int module, int first, int last, const QByteArray &attributes)
{
    return send(data, LiveCommand::RegBlind, module, first, last, attributes);
}

// The address takes the place of the module index in the request.
LiveOutcome SendDezBlindPosition(ProjectData &data, int address, int first, int last, const QByteArray &attributes)
{
    return send(data, LiveCommand::DezBlind, address, first, last, attributes);
}

}  // namespace qov::master
