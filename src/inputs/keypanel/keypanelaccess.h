#pragma once
// What the LED rows and the other editors sitting on the key panel may ask
// of it: the shown combination, slot and device type, the key entry of an
// LED row, and the two routines that reset the key highlight and the
// device options.

namespace qov::inputs {

class KeyPanelAccess {
public:
    virtual ~KeyPanelAccess() = default;
    virtual int combination() const = 0;
    virtual int slot() const = 0;
    virtual int deviceType() const = 0;
    // The key entry LED row r (0 to 7) shows and edits: base + r, and
    // base + 8 + r for the room sensor with display and the touch-panel
    // thermostat; -1 when that lies beyond the last key entry, in which case
    // the row stores nothing.
    virtual int ledRowEntry(int row) const = 0;
    virtual void HighlightSelectedKey(int key) = 0;
    virtual void EnableDeviceOptions() = 0;
};

}  // namespace qov::inputs
