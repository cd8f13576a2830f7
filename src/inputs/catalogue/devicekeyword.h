#pragma once
// The icon keyword of a device type in the tree of areas.

#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// The keyword of the type stored in the device slot (0 to 4095; error 9
// outside).
QString GetDeviceTypeKeyword(const ProjectData &pd, int deviceSlot);
// The keyword of a type code.
QString deviceTypeKeyword(int type);

}  // namespace qov::inputs
