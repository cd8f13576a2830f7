#pragma once
// The single output test windows of a decentral actuator: which window and
// channels a test of one row opens, and the hand-over of the actuator to
// the window through the model. Shared by the editors that offer
// "Ausgänge testen" for such actuators.

#include "core/projectdata.h"

#include <QString>
#include <optional>

namespace qov {

struct SingleTestRequest {
    QString window;              // "Ausgangssimu_Single_Switch" or "Ausgangssimu_Single_Motor"
    int address = 0;             // push-button address or bus-coupler slot
    bool isOutputModule = false; // true for a bus-coupler slot
    int technology = -1;
    int firstChannel = 0;
    int lastChannel = 0;
};

// By technology: 40 both channels in the switch window, 41 both in the motor
// window, 42 row 0 channel 0 in the switch window and row 1 channel 1 in
// the motor window; nullopt for any other technology.
std::optional<SingleTestRequest> singleTestFor(int address, bool isOutputModule, int technology, int row);

// Puts the request into the model where the single test windows read it.
void handOverSingleTest(ProjectData &data, const SingleTestRequest &request);

// "Ausgänge testen" on a row of a decentral actuator, for every editor that
// offers it: copies the names of outputs 0 and 1 into the working copy the
// test windows read when copyNames is set, stores the actuator (address,
// kind, technology) for the windows, and for a technology with a test
// window the channel range too. Returns the request, nullopt when the
// technology has no test window.
std::optional<SingleTestRequest> prepareSingleTest(ProjectData &data, int address, bool isOutputModule,
                                                   int technology, int row, bool copyNames);

}  // namespace qov
