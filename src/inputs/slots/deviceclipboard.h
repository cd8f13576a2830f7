#pragma once
// The device clipboard of the input window and the commands around it:
// cut and copy put a reference to a slot on it (never a copy of the data),
// paste moves the cut device or copies the copied one into the current
// slot, MoveDeviceData moves or exchanges the devices of two slots, and
// delete removes a device with everything keyed to it.

#include <QString>
#include <functional>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

struct DeviceClipboard {
    enum Mode { Cut = 0, Copy = 1 };
    bool filled = false;
    int combination = 0;
    int slot = 0;
    Mode mode = Cut;
    void clear() { filled = false; }
};

// Fills the clipboard from the current slot, or shows why not and leaves
// it as it was. True when filled.
bool CutOrCopyDevice(ProjectData &pd, DeviceClipboard &clipboard, DeviceClipboard::Mode mode);
// The tool tip of the clipboard picture: "i" + three digits + ": " + area //
// room // combination for a device with an address, else slotToolTip.
QString clipboardToolTip(const ProjectData &pd, const QString &slotToolTip);

// Moves the source device into an empty target slot or exchanges the two
// devices. Nothing keyed by address or input id is touched.
void MoveDeviceData(ProjectData &pd, int sourceCombination, int sourceSlot, int targetCombination, int targetSlot);
// Why the devices of the two slots may not change places (key entries of
// two devices would overlap or leave the combination); empty when they may.
QString moveConflict(const ProjectData &pd, int sourceCombination, int sourceSlot, int targetCombination,
                     int targetSlot);

// Asks for the copy's new address: old address and count in the dialog's
// hand-over texts, the chosen address back (equal to the old one when the
// installer cancelled).
using AddressChooser = std::function<QString(ProjectData &pd)>;

enum class PasteOutcome { Refused, Cancelled, Pasted };
// Pastes into the current slot. A refusal keeps the clipboard; a paste and a
// cancelled address choice empty it.
PasteOutcome PasteDevice(ProjectData &pd, DeviceClipboard &clipboard, const AddressChooser &chooseAddress);

// Shows (non-empty text) or hides (empty text) the list of what uses a
// push button's built-in actuator while the installer is asked.
using ReferenceListView = std::function<void(const QString &text)>;

enum class DeleteOutcome { NothingThere, Declined, Deleted };
// Removes the device of the current slot after the question its generation
// needs; empties the clipboard when it removes.
DeleteOutcome DeleteDevice(ProjectData &pd, DeviceClipboard &clipboard, const ReferenceListView &showReferences);

// The warning when the window closes with a device on the clipboard; true
// when the window may close.
bool ConfirmCloseWithClipboard(const DeviceClipboard &clipboard);

}  // namespace qov::inputs
