#pragma once
// The device pictures of the key panel, drawn by the program: a plate by
// device family, each key area of the picture as a numbered rectangle
// (exactly the areas the clicks are tested against), LED dots on the keys
// that have an LED, terminal dots where the panel's lines end, and the
// device name on pictures without key areas. Each picture is drawn once
// and kept for the run.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace qov::inputs::ui {

// The colours the key areas are drawn in.
constexpr QRgb KeyAreaFill = 0xffdfe9f6;
constexpr QRgb KeyAreaBorder = 0xff1f3a5f;

class KeyPanelPictures {
public:
    // Image2's picture (4215 twips square) and the slot picture (855 twips).
    static const QPixmap &large(int type);
    static const QPixmap &small(int type);
    // The invert buttons' glyphs: 0 for generation 0 (blue LEDs), 1 for the
    // generations with RGB LEDs.
    static const QPixmap &invertGlyph(int which);
    // The picture's tag: name + "@01#" + code + "@02#".
    static QString tag(int type);

    // Drawing without the cache.
    static QImage drawLarge(int type);
    static QImage drawSmall(int type);
    static QImage drawInvertGlyph(int which);
};

}  // namespace qov::inputs::ui
