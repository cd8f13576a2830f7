#pragma once
// Input modules of the Master configuration descriptor: the operating
// parameters and temperature sensor of the second-generation 4-input
// module, the channels of a push-button's built-in decentral actuator, and
// the key assignment list of one input channel.

#include <QByteArray>
#include <QByteArrayView>

namespace qov {
class ProjectData;
}

namespace qov::descriptor {

class DescriptorRun;

// The `moduleSetup` line of the 4-input module at `address` (no
// indentation, ended by CR LF), or the empty text when no parameter set is
// found. The set stored under the address itself is taken; when there is
// none, the set of the nearest lower address down to `firstAddress` (the
// first address of the same device). Sets of other devices are never used.
QByteArray getInModuleSetup(const ProjectData &data, int address, int firstAddress);
inline QByteArray getInModuleSetup(const ProjectData &data, int address)
{
    return getInModuleSetup(data, address, address);
}

// The `tSensorSetup` line of the same parameter set, or the empty text.
QByteArray getTemperatureInput(const ProjectData &data, int address, int firstAddress);
inline QByteArray getTemperatureInput(const ProjectData &data, int address)
{
    return getTemperatureInput(data, address, address);
}

// One `channel` element of the decentral actuator at `address` (0 to 255),
// channel 0 or 1, kind "switch" or "blind", lines at levels 3 to 6. Empty
// when the channel has no name or the kind is neither word.
QByteArray generateDezActorChannels(DescriptorRun &run, int address, int channel, QByteArrayView kind);

// Whether the key with input id `inputId` (0 to 1023) has any action in the
// key matrices, which puts its input module into the descriptor.
bool keyHasAction(const ProjectData &data, int inputId);

// The assignment list of key `key` (0 to 3) of the input module at
// `address`, appended to out: the list at level 3, assignments at 4, nested
// commands at 5. Nothing when the key acts on nothing. `msaKeyModule`: the
// address is one of the two clock-selection key modules, whose key k selects
// clock selection k.
void appendKeyAssignmentList(QByteArray &out, DescriptorRun &run, int address, int key, bool msaKeyModule);

}  // namespace qov::descriptor
