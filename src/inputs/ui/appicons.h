#pragma once
// The pictures of the 26 app icons, drawn here since the program ships no
// artwork for them: an off form (grey outline) and an on form (the same
// glyph lit on yellow), in the order of the icon table.

#include <QPixmap>

namespace qov::inputs {

constexpr int AppIconPixels = 32;

// Icon number 0 to 25 in its off or on form; an empty pixmap outside.
QPixmap appIconPicture(int number, bool on);

}  // namespace qov::inputs
