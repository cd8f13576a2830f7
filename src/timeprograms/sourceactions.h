#pragma once
// All actions of one event source of the time programs (a clock entry or
// a timer event): its rows of the seven action tables of its family, read,
// written and cleared as a whole with the values unchanged.

#include <array>
#include <cstdint>
#include <vector>

namespace qov {
class ProjectData;
}

namespace qov::timeprograms {

// Clock entries act on switch, decentral, dimmer, timer, function-module
// and audio targets; timer events on the same without timers but with the
// manual clock selection.
enum class ActionFamily { Clock, Timer };

// The source's rows, one per action table of the family. A default-made
// set holds no rows and stands for all zeros.
struct SourceActions {
    std::array<std::vector<std::int16_t>, 7> rows;
    friend bool operator==(const SourceActions &, const SourceActions &) = default;
};

SourceActions sourceActions(const ProjectData &data, ActionFamily family, int source);
// Every value of the source's rows becomes the set's (zeros included).
void setSourceActions(ProjectData &data, ActionFamily family, int source, const SourceActions &actions);
void clearSourceActions(ProjectData &data, ActionFamily family, int source);
// Exchanges the rows of two sources.
void swapSourceActions(ProjectData &data, ActionFamily family, int a, int b);

}  // namespace qov::timeprograms
