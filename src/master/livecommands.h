#pragma once
// Live commands that try one setting on the running Master without
// touching the project: a dimmer value, a REG blind position and a
// decentral blind position, each one setState request for one module, its
// reply judged in a fixed order and the outcome told in an information box.

#include <QByteArray>
#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::master {

enum class LiveCommand { Dimmer, RegBlind, DezBlind };

// The setState body for channels first to last of module (for DezBlind the
// push-button actuator's address). value: the dimmer value text, or the
// attribute text of blindCommandAttributes, inserted unchanged.
QByteArray liveCommandBody(LiveCommand command, int module, int first, int last, const QByteArray &value);

enum class LiveOutcome {
    Done,
    Busy,          // another request was under way: nothing sent, nothing shown
    NoAnswer,
    TcpFailed,     // the TCP layer has told why the exchange ended; part of a reply is not read
    Incompatible,
    LoginRefused,
    ModuleUnknown,
    NotConnected,
    ItemUnknown,
    NotExecuted,   // the Master answered without 2xx, or with a SOAP Fault
};

// The message of an outcome for a command (empty for Done and Busy).
QString liveOutcomeText(LiveCommand command, LiveOutcome outcome, const QByteArray &reply);
// Judges a reply: first as every caller of the Master does ("inkompatibel",
// a TCP failure, a complete "401" after the login, an empty reply; a TCP
// failure that brought nothing is no answer), then the command's undefined
// and not-connected patterns, "Item not found" (letter case ignored), then
// a 2xx status without a SOAP Fault.
LiveOutcome judgeLiveReply(LiveCommand command, const QByteArray &reply, bool tcpFailed = false);

// Sends one command and tells the installer the outcome. Leaves the reply
// in HttpResponse ("noanswer" for an empty one) and SoapActionName at
// "setState".
LiveOutcome SendDimmerValue(ProjectData &data, int module, int first, int last, const QString &dimValue);
LiveOutcome SendRegBlindPosition(ProjectData &data, int module, int first, int last, const QByteArray &attributes);
LiveOutcome SendDezBlindPosition(ProjectData &data, int address, int first, int last, const QByteArray &attributes);

}  // namespace qov::master
