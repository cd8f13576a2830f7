#pragma once
// The LED feedback a key's actions suggest: the first switch output,
// dimmer channel, audio state or built-in actuator output the key acts on,
// and every candidate for the list of further feedbacks.

#include "core/projectdata.h"
#include "inputs/appproperties.h"

#include <QList>

namespace qov::inputs {

struct LedProposal {
    int code = 1856;  // "LED dauernd aus" when nothing fits
    // Switch outputs, built-in actuator outputs, dimmer channels, audio
    // states, then the two fixed entries.
    QList<AppFeedbackEntry> candidates;
    int candidateCount() const { return int(candidates.size()) - 2; }
};

// The audio state a command suggests (1 Transport, 2 Mute, 3 Hat Vorgänger,
// 4 Hat Nachfolger), -1 for none.
int audioStateOfCommand(int command);

// The proposal for one input id (0 to 1023).
LedProposal proposeLedFeedback(const ProjectData &pd, int inputId);

}  // namespace qov::inputs
