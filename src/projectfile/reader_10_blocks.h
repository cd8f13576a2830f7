#pragma once
// The blocks of a version-10 file from reserve line 16 to its end, in file
// order: the additions later 10.x versions kept in the reserve lines, then
// the key LEDs, clock selections, weather matrices, names and audio slots,
// the key colours, thermostats and weather lower limits, and the clock
// selections, tree codes, weather enabling and audio matrices.

#include "projectfile/oldblocks.h"

namespace qov::projectfile {

// The sizes of the version-10 layout that its blocks share.
inline constexpr int kOldSwitchOutputs = 512;
inline constexpr int kDimmerChannels = 128;
inline constexpr int kDimmerPlanes = 4;
inline constexpr int kTimers = 64;
inline constexpr int kTimerEvents = 320;
inline constexpr int kEventRows = 64;
inline constexpr int kAudioSlots = 32;
inline constexpr int kWeatherFunctions = 32;
inline constexpr int kFunctionModules = 64;
inline constexpr int kFunctionsInFile = 5;
inline constexpr int kFunctionsPerModule = 7;

// Whether a reserve line carries anything: one that is exactly "X" does
// not.
bool reserveLinePresent(const ProjectData &pd, int line);

// Reserve lines 16 to 26 as the reserve table left them; reads no line.
// firstReserveLine is the file line of reserve line 0, for messages.
void readReserveAdditions10(OldLines &lines, ProjectData &pd, int firstReserveLine);

// The blocks after the reserve lines up to the last audio matrix.
void readLedsToAudioSlots10(OldLines &lines, ProjectData &pd);
void readColoursThermostatsLimits10(OldLines &lines, ProjectData &pd);
void readSelectionsToAudioMatrices10(OldLines &lines, ProjectData &pd);

}  // namespace qov::projectfile
