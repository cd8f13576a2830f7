#pragma once
// One key for every action matrix whose targets are switch outputs: a
// source kind, a source index, the output family letter ("o" the switch
// outputs, module * 8 + channel; "i" the actuators built into push-button
// devices, address * 2 + channel), the output number and a value plane.
// On it sit the move and clear of one source's cell across its planes, the
// channel label and the move and reset of an output's own settings.

#include <QString>
#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::backrefs {

// Source kinds: which family of matrices a source index belongs to.
namespace sourcekind {
constexpr int Keys = 0;             // input id, 0 to 1023
constexpr int Timers = 1;           // timer * 5 + step, 0 to 319
constexpr int Clocks = 2;           // clock entry, 0 to 255
constexpr int Cameras = 3;          // camera * 8 + event, 0 to 63
constexpr int Weather = 4;          // function * 2 + state, 0 to 63
constexpr int Logic = 5;            // module * 2 + result, 0 to 63
constexpr int Thermostats = 6;      // thermostat * 2 + signal, 0 to 255; one plane
constexpr int FunctionModules = 7;  // module * 7 + function, 0 to 447
constexpr int Count = 8;
}  // namespace sourcekind

// The cell value. Errors, raised under the source
// "getSwitchMatrixParameter": 42 for an output number above the family's
// range or a kind outside 0 to 7, 9 for a source, plane or negative output
// outside the matrix. A letter other than "o" and "i" reads 0.
std::int16_t getSwitchMatrixParameter(const ProjectData &pd, int kind, int source, int output, const QString &letter,
                                      int plane);
// Writes the cell; the same errors under "setSwitchMatrixParameter"; a
// letter other than "o" and "i" writes nothing.
void setSwitchMatrixParameter(ProjectData &pd, int kind, int source, int output, const QString &letter, int plane,
                              std::int16_t value);
// Copies planes 0, 1 and 2 of a source's cell from the origin to the
// destination output (zeros too), then clears the origin's cell.
void moveSwitchMatrixColumns(ProjectData &pd, int kind, int source, int origin, const QString &letter,
                             int destination);
// Sets planes 0, 1 and 2 of a source's cell to 0.
void clearSwitchMatrixColumns(ProjectData &pd, int kind, int source, int output, const QString &letter);

// The channel label the installer sees for an output, by its module's
// technology: 40 "0"/"1", 41 "0/1"/"2/3", 42 "0"/"2/3", any other (an empty
// technology too) the empty text. Another letter logs a warning.
QString getChannelNumberFromArrayNbr(const ProjectData &pd, const QString &letter, int output);

// Copies name, restart state, colour, tag and relay flag of an output to
// the destination and resets the origin's five settings. The motor
// parameters of a decentral origin are left for the caller's own copy of
// them ("i" the decentral tables, any other letter the switch outputs).
void moveDezChannelRecord(ProjectData &pd, int origin, int destination, const QString &letter);
// Resets the five settings (empty name, restart 0, the window background
// colour, tag "-", relay flag "0"); a decentral output also gets the
// default motor parameters.
void clearDezChannelRecord(ProjectData &pd, int output, const QString &letter);

}  // namespace qov::backrefs
