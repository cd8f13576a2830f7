#pragma once
// What a device loses when it is removed: its link as a thermostat's
// temperature sensor and the decentral actuator built into a push button
// of generation 3. Both act on the current slot's address.

#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// Tells the installer which weather functions used the sensor of
// CurrentThermostat, then resets every thermostat set at the slot's
// address and marks the 4-input module's sensor as not needed.
void DetachTemperatureSensor(ProjectData &pd);
// Clears the location and technology of the actuator at the slot's address
// and removes every reference to its two outputs.
void ClearBuiltInActuator(ProjectData &pd);

// The part of a sensor text up to and including its first colon (the whole
// text when it has none).
QString sensorTextHead(const QString &text);

}  // namespace qov::inputs
