#pragma once
// Older project files kept some things in another shape than the model has
// now: the cameras in spare reserve lines, the manual sequencer settings for
// the whole project, a weather station as a key-panel device, areas without
// rooms, and the key-to-dimmer actions in an older coding. Their readers
// fill the model as the file has it and then call these routines to bring
// it into the current shape. RecalcInputAddressKinds rebuilds two tables
// that follow the key panel's devices; the key panel calls it.
//
// A value read from an old file can name an index the tables do not have
// (a station at address 254, a device reaching past the last key entry);
// such entries are skipped and written to the log, never stored elsewhere.

#include <QString>
#include <QStringList>
#include <functional>

namespace qov {

class ProjectData;

// Files before version 11200 numbered targets (LED feedback, enabling
// outputs, motor contacts) in a smaller code space: 64 switch modules, then
// the dimmer channels, always off and on, the audio device states and the
// decentral outputs. The text of one old value as the current code: 0 to
// 511 stay, 512 to 639 gain 512, 640 is 1856 (always off), 641 is 1857
// (always on), 642 to 1345 gain 510; anything else, an empty text or one
// that is no number among them, is 1856.
QString ConvertOldOutputAddress(const QString &text);
// An enable-and-contact field: its first character (the flag) stays in
// front of the converted rest, so "1600" gives "11112" and "1" gives
// "11856"; an empty text gives "1856".
QString ConvertOldFlagAndAddress(const QString &text);

// Splits a reserve line into its fields: field 1 ends at the first "@01#",
// field k at the first marker k after marker k - 1; text after the last
// marker is ignored. When a marker is missing the result holds only the
// fields before it, so fewer than fieldCount fields mean the line ends
// early.
QStringList SplitReserveLine(const QString &line, int fieldCount);

// A reader's hold on each camera field on its way into the model: it gets
// the reserve line's index and the field's text and gives back what is
// stored (a reader cuts a text no field can hold, and notes it).
using ReserveFieldText = std::function<QString(int line, QString text)>;

// Reserve lines 0 to 3 into the four cameras of the old app; "X" gives a
// camera its reset values. A missing marker ends the routine: what was
// taken stays, later fields and cameras keep their values.
void ReadOldAppCamerasFromReserve(ProjectData &data, const ReserveFieldText &fieldText = {});
// Reserve lines 4 to 11 into the eight Web-App cameras; "X" resets a
// camera with its action rows. A missing marker ends the routine as above.
void ReadWebAppCamerasFromReserve(ProjectData &data, const ReserveFieldText &fieldText = {});

// Files without the "ETB" header stored a key's dimmer action one step
// lower on plane 1 for the input ids marked in array_LegacyByte1024.
void ConvertDimmerMatrixWithoutEtb(ProjectData &data);

// The project-wide sequencer settings into the four clocks, and a weather
// station device (type 75, slot 0 of a combination) into the weather
// sources: the actions of its 16 input ids become those of weather sources
// 0 to 15. Without a station every weather function gets its defaults.
void ConvertLegacySequencerAndWeatherStation(ProjectData &data);

// Gives every combination with an area name the three-level tree key: one
// room per area, named "Raum " + the area's number, the old room text
// becoming the combination's name. Combinations without an area name are
// passed over; the ones after them still get their keys.
void BuildCombinationTreeFromAreas(ProjectData &data);

// array_InputLedFeedback and array_InputAddressKind from the devices of the
// key panel: each device's key feedback settings go to its input ids, and
// the thermostat devices mark their thermostat input address.
void RecalcInputAddressKinds(ProjectData &data);

}  // namespace qov
