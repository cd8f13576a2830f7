#pragma once
// Pictures the input window draws itself: the tree icons (area, room and
// one per device keyword), the 17 combination shapes and the thermostat
// badge of a slot.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qov::inputs::ui {

// The icon behind a tree image key: "hausbereich", "hausraum" or a device
// keyword (the small picture of the first type with that keyword).
QIcon treeIcon(const QString &imageKey);
// The shape as a 4 x 4 grid with its rectangle filled.
QPixmap shapePicture(int shape);
// The badge of a slot whose address is a thermostat's sensor.
QPixmap thermostatBadge();

}  // namespace qov::inputs::ui
