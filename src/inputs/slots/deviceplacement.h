#pragma once
// Placing a device type from the palette into the current slot of the
// current combination: the rules that refuse it, in their order, and what
// a placement writes. The key panel shows the slot afterwards and gives it
// the type's address count.

#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// Type classes of the placement rules.
bool isDiverseOnlyType(int type);      // only in shape 16
bool isPushButtonType(int type);       // may replace a device with actuator
int placementAddressCount(int type);   // the count a type brings: 0, 1, 2, 4 or 6
int generationForType(int type);       // 2, 1 or 0

// The refusal text of the first rule that refuses type k in the current
// slot; empty when k may be placed. occupant is set for the box that names
// the device at the following address (it has its own look).
struct PlacementRefusal {
    QString text;
    bool occupantBox = false;
};
PlacementRefusal CheckPlacement(const ProjectData &pd, int type);

// Runs the checks; on a refusal shows its box and returns false. Otherwise
// writes the generation and the type, migrates a first-generation 4-input
// module (row, mode, note) and returns true. Sets ProjectModified.
bool PlaceDeviceType(ProjectData &pd, int type);

// The type code of a palette picture tag: the digits between "@01#" and
// "@02#"; -1 when the tag lacks either mark or the digits are not a type.
int typeFromPictureTag(const QString &tag);

}  // namespace qov::inputs
