#pragma once
// Window sizes and positions of the program's windows are kept in twips, the
// unit of the original layouts; at 96 dpi one pixel is 15 twips.

namespace qov {

constexpr int kTwipsPerPixel = 15;

}  // namespace qov
