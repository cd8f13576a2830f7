#pragma once
// Keys of the shown device: the slot's address, the text box that names a
// key, and whether a key's input id has actions.

#include <QString>
#include <optional>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// The slot's first input address; nullopt when the slot has none or its
// text is not an address 0 to 255.
std::optional<int> slotAddress(const ProjectData &pd, int slotIndex);

// The text box index d of key k (0 to 23) of a device of the type at the
// address: k \ 2 for the devices whose two edge keys share a text,
// k \ 2 or k - 16 for the 8-input modules, k \ 2 for the second-generation
// 4-input module in edge mode, k otherwise.
int keyTextIndex(const ProjectData &pd, int type, const QString &address, int key);

// Whether the input id (0 to 1023) has an action in any key action matrix:
// switch outputs and decentral outputs in value plane 0, dimmer channels in
// every plane, timers, function modules, audio devices and manual clock
// selections. The audio volumes and the other switch planes do not count.
bool inputHasActions(const ProjectData &pd, int inputId);

}  // namespace qov::inputs
