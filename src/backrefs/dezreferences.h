#pragma once
// Every reference to one decentral switch output: listed ("Show"), carried
// over to another output when a push button with built-in actuator gets a
// new address ("Move"), or removed when it goes or loses its actuator
// ("Clear"). Letter "i" names the actuators built into push-button devices
// (address * 2 + channel), "o" the bus-coupler actuators among the switch
// outputs (module * 8 + channel). Also the input-module check and clearing
// used when a module's operating mode changes.

#include <QString>
#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::backrefs {

// mode "Show", "Move" or "Clear" (exact). Returns the report in Show, the
// same text without event and acts-on lines in the other modes; its end
// line says whether any reference was found. An output or destination out
// of range or negative, a Move onto the output itself or a letter other than
// "i" and "o" (logged) give the empty text and change nothing.
QString backrefSchaltaktorDEZ(ProjectData &pd, std::int16_t output, std::int16_t destination, const QString &mode,
                              const QString &letter);

// What the input window shows and copies before a push button with
// built-in actuator at this address is removed: the reports of both
// outputs with a blank line between them.
QString pushButtonActuatorReferences(ProjectData &pd, std::int16_t address);

// The reports of decentral outputs ("i") as the output-module setup shows
// them before a technology change: each followed by a blank line.
QString joinedDezOutputReferences(ProjectData &pd, const QList<std::int16_t> &outputs);

// Whether any cell of the input ids 4 * address to 4 * address + count - 1
// is set in any of the eight key matrices (every target and plane, the
// volume table and the clock selections included).
bool isInputModuleReferenced(const ProjectData &pd, std::int16_t address, std::int16_t count);
// Sets every cell of that run to 0 in the eight key matrices. Input ids
// past 1023 are not part of the run.
void clearInputModuleReferences(ProjectData &pd, std::int16_t address, std::int16_t count);

}  // namespace qov::backrefs
