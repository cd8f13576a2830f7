#pragma once
// The decentral actuators of the action editor: push-button actuators
// (address 0 to 255, outputs address × 2 + channel) and actuators on bus
// couplers (REG slots 64 to 127, outputs slot × 8 + channel). What a row
// shows and how the row's controls are written into the working copy.

#include "actions/functionlists.h"
#include "actions/targets.h"
#include "actions/workingcopy.h"

#include <QString>
#include <optional>

namespace qov::actions {

struct DecentralActuator {
    bool pushButton = true;  // "i" entries; false for bus-coupler slots ("o")
    int number = 0;

    // The actuator of a list entry key ("i012", "o064"); nullopt for any
    // other key.
    static std::optional<DecentralActuator> fromKey(const QString &key);
    QString key() const;
    // The output index of row 0 or 1 in the actuator's tables.
    int output(int row) const { return pushButton ? number * 2 + row : number * 8 + row; }
    QChar backrefPrefix() const { return pushButton ? QLatin1Char('i') : QLatin1Char('o'); }
};

// The actuator's technology code, -1 when it has none.
int decentralTechnology(const ProjectData &data, const DecentralActuator &actuator);
// The drive-type text of a row (decentral or REG motor table).
QString decentralDriveType(const ProjectData &data, const DecentralActuator &actuator, int row);
// The three lock texts of a row: cleaning lock, weather lock, lock-out protection.
std::array<QString, 3> decentralLocks(const ProjectData &data, const DecentralActuator &actuator, int row);
// Plane p of the row's working copy cell.
std::int16_t &decentralCell(WorkingCopy &copy, const DecentralActuator &actuator, int row, int plane);

// The lower module list: slots 127 down to 64; filtered, only the slots
// whose channel 0 or 1 has a function. mark Linked for those.
QList<TargetEntry> busCouplerEntries(const ProjectData &data, const WorkingCopy &copy, bool filter);

// What one row of the page shows.
struct DecentralRowView {
    QString caption;        // the enable box: key + "-" + label
    int channelKind = 0;    // 1 switch, 2 motor, 0 none
    FunctionList functions;
    int selected = -1;      // list position of the stored code, -1 for none
    bool ticked = false;
    int position = 0;       // slider percent
    int slats = 0;
    QString info;           // the info field of a motor row
};
DecentralRowView decentralRowView(const ProjectData &data, const WorkingCopy &copy, SourceKind kind,
                                  const DecentralActuator &actuator, int row);
// The page caption "Baugruppe i012, Standort: ...".
QString decentralPageCaption(const ProjectData &data, const DecentralActuator &actuator);

// Writes a row's controls into plane 0 to 2 of the working copy.
// selectedCode: the code of the selected list entry, nullopt without a
// selection; firstCode: the list's first code, nullopt for an empty list.
// A ticked row without selection keeps a stored code the list lacks and
// otherwise takes firstCode; a row without a list changes nothing but an
// untick.
void storeDecentralCells(WorkingCopy &copy, const DecentralActuator &actuator, int row, bool ticked,
                         std::optional<int> selectedCode, std::optional<int> firstCode, int position, int slats);

}  // namespace qov::actions
