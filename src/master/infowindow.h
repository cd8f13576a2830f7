#pragma once
// What the Master information window asks the Master and how it reads the
// answers: the descriptor list, the firmware in the SERVER header, the date
// and time, the device state list, and the forced restart.

#include "master/addresscheck.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace qov {
class ProjectData;
}

namespace qov::master {

inline const QString kNoValue = QStringLiteral("---");

// Appends text to the window's protocol box and moves its caret to the end.
using ProtocolSink = std::function<void(const QString &text)>;

// ---- Reading the replies ---------------------------------------------------
// They read a reply's bytes where they lie (a reply may be as large as the
// reply limit) and convert only what they return.

// The first file named directly in the descriptors folder of a list reply
// whose first ".xml" stands at its very end; empty when none qualifies.
QString descriptorFileFromList(const QByteArray &reply);
// The SERVER header value followed by five blanks; empty when the reply has
// no "SERVER: " with a line end after it.
QString firmwareFromReply(const QByteArray &reply);
// "Montag, 03.02.2025, 09:05:07 Uhr, Winterzeit, Schaltjahr = nein" from a
// getDateTime reply; "-" for each value whose key is missing.
QString dateTimeSummary(const QByteArray &reply);

// ---- The requests -----------------------------------------------------------

struct MasterInfo {
    QString firmware = kNoValue;
    QString descriptorFile = kNoValue;
    QString dateTime = kNoValue;
};

// The version and information request: the descriptor list (with the
// firmware from its SERVER header), then getDateTime. Messages are shown
// here; protocol receives the date and time body and the reply.
// Returns false when another request was under way and nothing was sent.
bool requestMasterInfo(ProjectData &data, MasterInfo &info, const ProtocolSink &protocol);

enum class DeviceStateOutcome {
    Busy,          // another request was under way; nothing sent
    Incompatible,  // the installer refused the firmware
    LoginRefused,  // "401" after the login; the message was shown
    Failed,        // a TCP failure or an empty reply
    Reply,         // the reply is in HttpResponse
};

// getDeviceStateList. Except for Busy and Incompatible, the text box then
// holds the reply and two line breaks (replace receives it).
DeviceStateOutcome requestDeviceState(ProjectData &data, const ProtocolSink &replace);

enum class RestartOutcome {
    NotAsked,    // the device state step ended it
    Cancelled,   // the installer did not confirm
    NotAccepted, // the Master did not confirm the reset
    Restarted,   // accepted, login forgotten, countdown shown
};

// The forced restart: device state, the question, forceReset, and only
// after an accepted reset the forgotten login, the module counter 270 and
// the countdown (countdown is called to show it modally).
RestartOutcome forceMasterRestart(ProjectData &data, const ProtocolSink &replace, const ProtocolSink &append,
                                  const std::function<void()> &countdown);

}  // namespace qov::master
