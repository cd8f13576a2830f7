#pragma once
// The control elements of the Web-App descriptor: buttons of keys, cameras,
// room thermostats, dimmer sliders and blinds. Each builder returns a block
// of CR LF lines written from column 0; the caller indents it.

#include <QByteArray>
#include <QSet>
#include <QString>

namespace qov {

class CDataStore;
class ProjectData;
struct WebAppElement;

namespace webapp {

// "yes" when the key of input id `id` acts on nothing, else "no".
QByteArray GetReadOnlyFlag(const ProjectData &data, int id);

// The attributes of a feedback assignment for an LED feedback code, or ""
// for a code that names no output the Web-App can show.
QByteArray GetAssignmentAttributes(const ProjectData &data, int code);

// The typeOfDrive of a drive-type code; "Unknown" outside 0..11.
QByteArray GetTypeOfDrive(int code);

// The drive-type code of a drive-type text: its first two characters as a
// number, -1 when they are none.
int DriveTypeCode(const QString &driveType);

// The confirmation lines of a ConfirmMode, from column 0.
struct ConfirmationSet {
    QString ok;
    QString cancel;
    QString message;
};
QByteArray BuildConfirmations(const QString &mode, const ConfirmationSet &first, const ConfirmationSet &second);

// The input assignment of key k of the device at `address` (column 0, no
// line end).
QByteArray InputAssignment(int address, int k);

// The confirmation list of a key (none when it asks nothing) and its
// assignment list (input, then feedback), from column 0.
QByteArray KeyConfirmationList(const WebAppElement &e);
QByteArray KeyAssignmentList(const ProjectData &data, const WebAppElement &e, int address, int k);

// The builders that keep state between calls: the dimmers and blinds
// already listed in the current room.
class ControlBuilder {
public:
    ControlBuilder(const ProjectData &data, CDataStore &store);

    // Button of input id `id`, key k of the device in `slot`
    // (combination × 16 + slot). "" when the slot's address is not a number
    // or the key lies outside the input ids.
    QByteArray BuildButtonControl(int id, int slot, int k) const;
    // "" when the data store has no record of the camera / thermostat.
    QByteArray BuildIpcamControl(int camera) const;
    QByteArray BuildRoomClimateControl(int thermostat) const;
    // Sliders and blinds the key drives that were not listed since the last
    // reset; reset empties the memory first.
    QByteArray BuildSliderControls(int id, const QString &subtitle, bool reset);
    QByteArray BuildBlindControls(int id, const QString &subtitle, bool reset);

    const QSet<QString> &EmittedDimmers() const { return m_emittedDimmers; }
    const QSet<QString> &EmittedBlinds() const { return m_emittedBlinds; }

private:
    QByteArray blindBlock(const QString &guid, int driveCode, const QString &title, const QString &subtitle,
                          QByteArrayView moduleClass, int module, int channel) const;

    const ProjectData &m_data;
    CDataStore &m_store;
    QSet<QString> m_emittedDimmers;
    QSet<QString> m_emittedBlinds;
};

}  // namespace webapp
}  // namespace qov
