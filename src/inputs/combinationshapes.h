#pragma once
// The 17 shapes of a combination: each a rectangle of rows x columns of the
// 4 x 4 slot grid, anchored at slot 0. Slot s lies in row s / 4 and column
// s % 4.

#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

inline constexpr int kShapeCount = 17;
inline constexpr int kSlotsPerRow = 4;

struct CombinationShape {
    const char *name;  // the picture's tool tip (UTF-8)
    int rows;
    int columns;
};

// The shape k (0 to 16); shapes outside that range read as shape 0.
const CombinationShape &ShapeOf(int shape);
QString ShapeName(int shape);
bool SlotInShape(int shape, int slot);

// True when every slot of the combination outside the shape is empty, so
// the combination may take that shape.
bool ShapeFitsDevices(const ProjectData &pd, int combination, int shape);

// Twips geometry of the slot grid.
inline constexpr int kSlotPictureSize = 855;
inline constexpr int kSlotPitch = 840;
inline constexpr int kSlotOrigin = 120;
inline constexpr int kBadgeOffsetLeft = 300;
inline constexpr int kBadgeOffsetTop = 520;
inline int SlotLeftTwips(int slot) { return kSlotOrigin + kSlotPitch * (slot % kSlotsPerRow); }
inline int SlotTopTwips(int slot) { return kSlotOrigin + kSlotPitch * (slot / kSlotsPerRow); }

// The tool tip of a slot picture: the type's name, for a Web-App camera
// followed by ": " and the camera's name in double quotes.
QString SlotToolTip(const ProjectData &pd, const QString &typeName, int type);
// True when a thermostat's sensor address equals the slot's (non-empty)
// address.
bool SlotHasThermostat(const ProjectData &pd, int combination, int slot);

}  // namespace qov::inputs
