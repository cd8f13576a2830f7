#pragma once
// The blocks of a version-10 file from reserve line 16 to its end, in file
// order: the additions later 10.x versions kept in the reserve lines, then
// the key LEDs, clock selections, weather matrices, names and audio slots,
// the key colours, thermostats and weather lower limits, and the clock
// selections, tree codes, weather enabling and audio matrices.

#include "projectfile/oldblocks.h"

namespace qov::projectfile {

// Reserve lines 16 to 26 as the reserve table left them; reads no line.
// firstReserveLine is the file line of reserve line 0, for messages.
void readReserveAdditions10(OldLines &lines, ProjectData &pd, int firstReserveLine);

// The label messages give a reserve line: its number and its file line.
QString reserveLineLabel(int line, int firstReserveLine);

// The blocks after the reserve lines up to the last audio matrix.
void readLedsToAudioSlots10(OldLines &lines, ProjectData &pd);
void readColoursThermostatsLimits10(OldLines &lines, ProjectData &pd);
void readSelectionsToAudioMatrices10(OldLines &lines, ProjectData &pd);

}  // namespace qov::projectfile
