#pragma once
// The back-reference reports of the event search: for one target, every
// event that controls it and, for outputs, every active module that takes
// its state as an input. Each returns the whole report text (lines ending
// in CR LF, the last line without) and changes nothing.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::backrefs {

// A REG switch output, module * 8 + channel (0 to 1023).
QString listSwitchOutputReferences(const ProjectData &pd, std::int16_t output);
// A dimmer channel, module * 4 + channel (0 to 127).
QString listDimmerOutputReferences(const ProjectData &pd, std::int16_t channel);
// A timer (0 to 63).
QString listTimerReferences(const ProjectData &pd, std::int16_t timer);
// An audio device slot (0 to 31).
QString listAudioDeviceReferences(const ProjectData &pd, std::int16_t device);
// The temperature sensor that is the first sensor of a thermostat (0 to 127).
QString listTemperatureSensorReferences(const ProjectData &pd, std::int16_t thermostat);
// A manual clock selection, 0 to 3 for S1 to S4.
QString listClockSelectionReferences(const ProjectData &pd, std::int16_t selection);
// A function module (0 to 63).
QString listFunctionModuleReferences(const ProjectData &pd, std::int16_t module);

// Removes what controls a REG switch output that a technology change takes
// away: its restart state becomes "off" and plane 0 of its cell in each of
// the eight switch matrices is cleared. The parameters in planes 1 and 2,
// its name and the references other modules hold to it stay. Always true.
bool removeSwitchOutputReferences(ProjectData &pd, std::int16_t output);

// The reports as the installer sees and copies them before a change that
// removes outputs: each report followed by a blank line (CR LF CR LF).
QString joinReports(const QStringList &reports);

// The joined reports of REG switch outputs.
QString joinedSwitchOutputReferences(const ProjectData &pd, const QList<std::int16_t> &outputs);

}  // namespace qov::backrefs
