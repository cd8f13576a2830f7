#pragma once
// The catalogue of the 139 input device types: for every type what its key
// panel shows (key texts, key buttons, LED rows, lines, labels), how many
// consecutive input addresses it takes, its option letters and what its
// showing writes into the slot. Positions are twips inside the key panel,
// either one of the 16 key text anchors or a free position.
//
// Types outside 1 to 139 have no row; catalogueRow() gives the empty slot
// (80) for them and isDeviceType() tells them apart.

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace qov::inputs {

constexpr int FirstDeviceType = 1;
constexpr int LastDeviceType = 139;
constexpr int EmptySlotType = 80;
constexpr int KeyTextCount = 24;
constexpr int KeyButtonCount = 24;
constexpr int LedRowCount = 8;
constexpr int LineCount = 20;
constexpr int LabelCount = 4;  // Label10 to Label13

// The device picture's place on the key panel (left, top, side).
constexpr int PictureLeft = 5280;
constexpr int PictureTop = 480;
constexpr int PictureSize = 4215;
constexpr int SmallPictureSize = 855;

// The key text anchors L1 to L8 (0 to 7) and R1 to R8 (8 to 15).
enum Anchor : std::int8_t { L1, L2, L3, L4, L5, L6, L7, L8, R1, R2, R3, R4, R5, R6, R7, R8 };
constexpr int AnchorCount = 16;
struct Twips {
    std::int16_t left = 0;
    std::int16_t top = 0;
    friend bool operator==(const Twips &, const Twips &) = default;
};
// The anchor table every showing loads into the panel's KeyTextAnchors.
Twips anchorTwips(int anchor);

// A place: an anchor, or free twips when anchor is -1.
struct Place {
    std::int8_t anchor = -1;
    Twips at;
    Place() = default;
    Place(Anchor a) : anchor(a) {}
    Place(int left, int top) : at{std::int16_t(left), std::int16_t(top)} {}
};

struct TextPlace {
    std::int8_t index;
    Place at;
};
struct LedPlace {
    std::int8_t row;
    Place at;
};
struct ButtonPlace {
    std::int8_t index;
    QString caption;
    std::optional<QString> toolTip;  // nullopt: the button keeps its tool tip
    std::int16_t left, top, width, height;
    // false: only width and height are set, the button stays hidden and
    // keeps its caption and position
    bool show = true;
};
struct LinePlace {
    std::int8_t index;
    std::int16_t x1, y1, x2, y2;
};
struct LabelPlace {
    std::int8_t index;  // 0 to 3 for Label10 to Label13
    QString caption;
    std::int16_t left, top;
    std::int16_t height = 0;  // 0: the label keeps its height
};

// What one layout shows on the panel.
struct PanelLayout {
    QString addressCount;   // into Text5
    QString capabilities;   // DeviceCapabilities
    bool ledSearch = false;  // mnuRucksuch enabled
    bool setsLedSearch = true;  // false: mnuRucksuch keeps its state
    QList<TextPlace> texts;
    QList<LedPlace> leds;
    QList<ButtonPlace> buttons;
    QList<LinePlace> lines;
    QList<LabelPlace> labels;
    // The layout loads the texts of keys 0 to 23 itself (the many-key
    // devices); otherwise only the preamble's keys 0 to 7 are loaded.
    bool loadsAllTexts = false;
};

// How the key buttons get captions that depend on the slot.
enum class ButtonCaptions : std::uint8_t {
    Fixed,      // as in the layout
    GroupIds,   // "GR " + id div 16 + hex digit of id mod 16; without address 0 to 23
};

// What a showing writes into the slot's push-button generation.
enum class GenerationWrite : std::uint8_t { None, TwoWithoutAddress, OneWithoutAddress, ZeroAlways };

// Which layout the type takes: fixed, or chosen by the input mode of the
// 4-input module's parameter row.
enum class LayoutChoice : std::uint8_t { Fixed, ByInputMode };

struct CatalogueRow {
    int type = 0;
    QString name;
    PanelLayout layout;
    LayoutChoice choice = LayoutChoice::Fixed;
    ButtonCaptions captions = ButtonCaptions::Fixed;
    GenerationWrite generation = GenerationWrite::None;
    std::int16_t radioKind = 0;      // 0: the row leaves the radio kind alone
    bool radioFields = false;        // ShowRadioFields
    bool thresholdControls = false;  // Slider20 and Text20 of the motion detectors
    bool photoButton = false;        // Command28(0)
    int luxFactor = 0;               // threshold × factor in lux; 0 for no threshold
};

bool isDeviceType(int type);
// The row of a type; the empty slot's row for any type outside 1 to 139.
const CatalogueRow &catalogueRow(int type);
// The name before "@01#" of the picture tag; "Leer" for 80.
QString deviceName(int type);
// The picture tag: name + "@01#" + code + "@02#".
QString pictureTag(int type);

// The layouts of the 4-input modules, static (one address) and edge (two).
const PanelLayout &inputModuleStaticLayout();
const PanelLayout &inputModuleEdgeLayout();

// The position of a slider and a text box.
constexpr Twips ThresholdSliderAt{9960, 800};
constexpr Twips ThresholdTextAt{12840, 800};

}  // namespace qov::inputs
