/*
 * Works out how long the restart countdown runs and whether the note about reference runs is
 * needed, both from values already in the project.
 */
#include "master/transfercountdown.h"

#include "core/projectdata.h"

#include <algorithm>

namespace qov::master {

namespace {

// Values from 14 upward drive a blind to a position or a slat angle.
constexpr std::int16_t kLastPlainAction = 13;

// Looks at plane 0 alone and stops at the first hit; sources must not exceed the matrix's own
// count.
bool holdsBlindAction(const ActionMatrix &matrix, int sources)
{
    for (int source = 0; source < sources; ++source) {
        for (int output = 0; output < model::RegOutputs; ++output) {
            if (matrix.cell(source, output, 0) > kLastPlainAction)
                return true;
        }
    }
    return false;
}

}  // namespace

int restartCountdownSeconds(std::int16_t moduleCounter)
{
    // The division drops the remainder: 47 gives 4 + 3 = 7 seconds. A negative counter such as -25
    // gives 1, which the lower bound lifts to 3.
    return std::max(3, moduleCounter / 10 + 3);
}

bool needsReferenceRunNote(const ProjectData &data)
{
    return holdsBlindAction(data.array_matrix_Tasten_Switch, model::InputIds) ||
           holdsBlindAction(data.array_matrix_Schaltuhren_Switch, model::ClockEntries) ||
           holdsBlindAction(data.array_matrix_Timer_Switch, model::TimerEvents) ||
           holdsBlindAction(data.array_matrix_WebCam_Switch, model::CamEvents) ||
           holdsBlindAction(data.array_matrix_Logic_Switch, model::LogicEvents) ||
           holdsBlindAction(data.array_matrix_Template_Switch, model::TemplateEvents);
}

}  // namespace qov::master
