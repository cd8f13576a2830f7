#pragma once
// The areas of the device pictures that act as keys. Positions are twips
// from the picture's top-left corner; every bound is exclusive, so a point
// exactly on a bound hits no key. The pictures draw these same areas.

#include <QList>

namespace qov::inputs {

struct HitArea {
    int key;
    int left, right;  // left < x < right
    int top, bottom;  // top < y < bottom
    bool contains(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
};

// The areas of a device type, in the order they are searched; empty for
// types without areas.
const QList<HitArea> &hitAreas(int type);

constexpr int NoKey = 255;
// The key whose area holds the point, NoKey when none does.
int keyAtPicturePoint(int type, int x, int y);

}  // namespace qov::inputs
