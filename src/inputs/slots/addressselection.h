#pragma once
// The 256 input addresses as the address dialog shows them (occupant,
// colour, tag "frei" or "besetzt"), the rules for choosing a first address,
// and the readdressing of the current slot's device, which carries every
// row keyed by its input ids over to the new address.

#include <QString>
#include <array>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

inline constexpr int kAddressCount = 256;

// Geometry of the dialog in twips.
inline constexpr int kAddressLabelWidth = 2205;
inline constexpr int kThermostatLabelWidth = 2100;
inline constexpr int kAddressLabelHeight = 200;
inline int AddressLabelLeft(int address) { return 240 + 2400 * (address / 32); }
inline int AddressLabelTop(int address) { return 1080 + 240 * (address % 32); }

struct AddressLabel {
    enum Colour { Free, Occupied, Current };
    QString caption;
    QString toolTip;
    bool occupied = false;  // the tag: "besetzt" when true, else "frei"
    Colour colour = Free;
    int width = kAddressLabelWidth;
    QString tag() const { return occupied ? QStringLiteral("besetzt") : QStringLiteral("frei"); }
};
using AddressLabels = std::array<AddressLabel, kAddressCount>;

// The labels for AddressDialogOldAddress and AddressDialogCount. An address
// that any device occupies shows occupied; the addresses that a device of
// type 40 or 78 leaves to others show free only where no other device
// stands.
AddressLabels BuildAddressLabels(const ProjectData &pd);

// A click on address i: refuses a run past 255 or over an occupied address,
// asks before changing an existing address. True when i is chosen (then
// AddressDialogNewAddress holds it).
bool ChooseAddress(ProjectData &pd, const AddressLabels &labels, int address);

// Before the dialog: the hand-over texts from the current slot; false
// (after its message) for a slot with an invalid count or without address.
bool PrepareReaddressing(ProjectData &pd);
// After the dialog: stores AddressDialogNewAddress as the current slot's
// address and carries everything keyed by the old address over (thermostat
// set and weather sensors, action rows and app records, the built-in
// actuator, the 4-input module's row). True when the address changed.
bool ApplyReaddressing(ProjectData &pd);

}  // namespace qov::inputs
