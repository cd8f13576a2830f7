#pragma once
// The restart countdown after the configuration reached the Master (or after
// a forced restart): how long the Master needs, and whether some blind
// drives may first make a reference run.

#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::master {

// The module counter of the last generation divided by 10 without
// remainder, plus 3; never below 3.
int restartCountdownSeconds(std::int16_t moduleCounter);

// True when plane 0 of a switch-output matrix of keys, clock entries, timer
// events, camera events, logic results or function-module functions holds
// a blind action (a value above 13).
bool needsReferenceRunNote(const ProjectData &data);

}  // namespace qov::master
