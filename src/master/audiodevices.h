#pragma once
// The audio devices the Master sees (getIdentity) and their links to the
// project's 32 audio slots "A00" to "A31". The scan table lives for the run;
// the slot table belongs to the project.

#include "master/addresscheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qov {
class ProjectData;
}

namespace qov::master {

// The capability attributes in the order of the scan table (volume down
// before volume up); the slot table keeps volume up first.
const QStringList &upnpCapabilityNamesScanOrder();
const QStringList &upnpCapabilityNamesSlotOrder();

QByteArray getIdentityBody();

// Reads the bytes of a getIdentity reply into scan rows 0 to 31; rows
// beyond the last device are emptied. Names are matched whole and control
// characters are removed from every value.
void readIdentityReply(ProjectData &data, QByteArrayView reply);

enum class ScanOutcome {
    Busy,          // another request was under way; nothing sent
    Incompatible,  // the installer refused the firmware; the scan table is kept
    LoginRefused,  // "401" after the login; message shown, scan table kept
    Read,          // the reply (possibly empty) was read into the scan table
};

ScanOutcome scanUpnpDevices(ProjectData &data);

// The lines of scan row i for the scan list (each ended by CR LF), or an
// empty text when the row is not listed: no host, or the filter is on and
// the device reports nothing it can do.
QString scannedDeviceText(const ProjectData &data, int row, bool onlyControllable);

// The detail text of slot s: its device copy under "A" and the slot number.
QString slotDetailsText(const ProjectData &data, int slot);

bool isAudioSlotLinked(const ProjectData &data, int slot);

enum class LinkOutcome {
    Linked,
    Empty,          // "Darf nicht leer sein"
    NotANumber,     // "Bitte Eingabe überprüfen"
    OutOfRange,     // "Die Eingabe muss zwischen 0 und 31 sein"
    NoSuchDevice,   // "Dieses Gerät ist nicht vorhanden oder hat keine UUID"
    AlreadyLinked,  // "Verknüpfung nicht möglich! ..."
};

// Links the scanned device whose number the installer typed to slot s with
// the volume step shown. Marks the project modified in every case; refusals
// show their message. Empty, OutOfRange and NoSuchDevice mark the number
// field (yellow).
LinkOutcome linkAudioDevice(ProjectData &data, int slot, const QString &deviceNumber, const QString &volumeStep);

// Asks, and on Yes empties slot s's device copy (name and volume step stay).
// True when it was deleted.
bool unlinkAudioDevice(ProjectData &data, int slot);

}  // namespace qov::master
