#pragma once
// The dimmer module page: the seven dimmer technologies with their
// operating modes and curves, the restart brightness and how its box shows
// it against the channel's limits, the rule between the two limits, the
// technology change and the level sent live for a test.

#include "core/projectdata.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace qov::outputs {

// Operating modes, curves and photo of technology 20 to 26; empty lists
// and -1 for any other code.
QStringList dimmerModes(int code);
QStringList dimmerCurves(int code);
int dimmerPictureIndex(int code);

// The restart level's box: "Aus", "Wie vorher", "55 %"; a level above 100
// shows as "100 %".
QString restartLevelText(int level);
int restartLevelBoxWidth(int level);  // 41, 73 for "Wie vorher"
// Light red when a percentage lies outside the channel's limits.
bool restartLevelOutsideLimits(int level, int lower, int upper);
Colour restartLevelBoxColour(int level, int lower, int upper);

// The channel's stored limits and speed read as their leading number.
int dimmerLowerLimit(const ProjectData &data, int channel);
int dimmerUpperLimit(const ProjectData &data, int channel);
int dimmerSpeed(const ProjectData &data, int channel);

// Ranges of the spinners.
constexpr int kLowerLimitMin = 2, kLowerLimitMax = 80;
constexpr int kUpperLimitMin = 20, kUpperLimitMax = 100;
constexpr int kSpeedMin = 1, kSpeedMax = 15;

// The value a limit step ends at: a step that would break
// lower + 1 < upper is taken back one at a time.
int acceptedLowerLimit(int requested, int upper);
int acceptedUpperLimit(int requested, int lower);

// The stored technology's code (-1 when it has none).
int dimmerTechnologyCode(const ProjectData &data, int module);
// A new technology: stored with its code; mode 0 and curve "0" for the
// module's four channels.
void changeDimmerTechnology(ProjectData &data, int module, int code, const QString &name);
// "S": the reset values of one channel.
void resetDimmerChannel(ProjectData &data, int channel);
// Restart level of the four channels of a module.
void setDimmerModuleRestart(ProjectData &data, int module, std::int16_t level);
// The names handed to the test window.
void copyDimmerNamesForTest(ProjectData &data, int module);

// The value "Schiebereglerposition senden" sends for a slider position:
// "0" for off, nothing for "Wie vorher", else the percentage.
std::optional<QString> dimmerSendValue(int sliderValue);

}  // namespace qov::outputs
