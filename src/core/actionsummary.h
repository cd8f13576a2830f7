#pragma once
// The letters an editor shows on an event's function button: which kinds of
// action the event has. Clocks, timers, weather functions, logic and
// function modules and cameras all summarise the same way, each over its own
// matrix family and with its own letter set.

#include <QString>
#include <QStringView>

namespace qov {

class ProjectData;

// The letters of `letters` (any of O, D, T, F, A, U, in that order) whose
// kind of action the source `source` of the family `sourceWord` ("Schaltuhren",
// "Timer", "Wetter", "Logic", "Template", "WebCam", ...) has:
//   O  a non-zero cell in value plane 0 of the switch or decentral table
//      (planes 1 and 2 hold only parameters of plane 0's action);
//   D  a dimmer cell greater than 0 in any plane (a negative value is a
//      marker, no action);
//   T, F, U  a non-zero timer, function-module or clock-selection cell;
//   A  a non-zero audio command (a volume alone is no action).
// A letter whose table the family does not have, or a source outside it,
// counts as absent. The result keeps the order O, D, T, F, A, U.
QString actionSummary(const ProjectData &data, QStringView sourceWord, int source, QStringView letters);

}  // namespace qov
