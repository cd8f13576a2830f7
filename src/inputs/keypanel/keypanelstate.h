#pragma once
// The controls of the key panel (Frame1 and Frame15) as values. The state
// lives as long as the input window: a showing hides controls but does not
// reset captions, positions, tool tips, the texts of TTxt(8..23), line ends
// or the state of mnuRucksuch, so a later device finds what an earlier one
// left unless its catalogue row sets it again.

#include "core/projectdata.h"
#include "inputs/catalogue/devicecatalogue.h"

#include <array>

namespace qov::inputs {

// Colours as stored (red + 256 × green + 65536 × blue, or a system colour).
constexpr Colour HighlightYellow = 0x00FFFF;
constexpr Colour InvertedGrey = 0x808080;
constexpr Colour TempsensorOrange = 0x0080FF;
constexpr Colour SystemColourButtonFace = Colour(-2147483633);  // &H8000000F

// Sizes of the LED list and the invert button right of it (twips).
constexpr int LedListWidth = 3615;
constexpr int InvertButtonWidth = 255;

// The two fixed entries of an LED list.
constexpr std::int16_t LedAlwaysOff = 1856;
constexpr std::int16_t LedAlwaysOn = 1857;

struct KeyTextBox {
    QString text;
    int entry = -1;  // the key entry the text belongs to; -1 beyond the last
    Twips at;
    bool visible = false;
    bool bold = false;
    Colour back = SystemColourWindowBackground;
};

struct KeyButton {
    QString caption;
    QString toolTip;
    Twips at;
    std::int16_t width = 855;
    std::int16_t height = 375;
    bool visible = false;
    bool bold = false;
};

struct PanelLine {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = false;
    int borderStyle = 1;
};

struct PanelLabel {
    QString caption;
    Twips at;
    std::int16_t height = 255;
    bool visible = false;
};

// One LED row: the list Combo_LED(r) with its invert button and LED bars,
// and the LED settings loaded from its entry.
struct LedRow {
    bool visible = false;
    bool enabled = true;  // false when its entry lies beyond the last key entry
    Twips at;
    int entry = -1;
    std::int16_t feedbackCode = LedAlwaysOff;
    int listIndex = 0;
    std::int16_t invert = 0;
    std::int16_t brightOn = 15;
    std::int16_t brightOff = 0;
    std::int16_t blinkOn = 0;
    std::int16_t blinkOff = 0;
    bool invertVisible = false;  // B_Invert(r)
    Twips invertAt;
    Colour invertBack = SystemColourButtonFace;
    bool barsVisible = false;  // LedBarOn(r), LedBarOff(r)
    int barOnFill = 1;         // 1 transparent, 4 upward diagonal (blinking)
    int barOffFill = 1;
};

struct GenerationItem {
    QString text;
    int code = 0;
    friend bool operator==(const GenerationItem &, const GenerationItem &) = default;
};

struct KeyPanelState {
    std::array<KeyTextBox, KeyTextCount> TTxt;
    std::array<KeyButton, KeyButtonCount> Command15;
    std::array<PanelLine, LineCount> Line1;
    std::array<PanelLabel, LabelCount> Label;  // Label10 to Label13
    std::array<LedRow, LedRowCount> Combo_LED;

    int pictureType = EmptySlotType;  // Image2
    bool framesVisible = true;         // Frame1 and Frame15

    QString DeviceCapabilities;
    std::array<Twips, AnchorCount> KeyTextAnchors{};
    std::int16_t SuppressPanelEvents = 0;
    std::int16_t SelectedKey = 0;
    std::int16_t HighlightedKey = 0;
    std::int16_t PanelInputId = 0;
    int focusText = -1;  // a key text box that asked for the focus; the view takes it

    // Frame15 and the options.
    QList<GenerationItem> Combo5Items;
    int Combo5Index = -1;
    bool Combo5Visible = false;
    bool Combo5Enabled = true;
    bool photoButtonVisible = false;       // Command28(0)
    bool generationCompareVisible = false;  // Command28(1) "Unterschiede Mk1/Mk2"
    QString Command27Caption;
    bool Command27Visible = false;
    QString tempsensorCaption;
    Colour tempsensorBack = SystemColourButtonFace;
    bool tempsensorVisible = false;
    bool tempsensorEnabled = true;
    bool Command36Visible = false;  // "Konvertieren nach virtuellem Thermostaten"
    bool parametersVisible = false;  // buttonBetriebsparameter
    bool parametersEnabled = true;
    bool coefficientVisible = false;  // UserControlThermoCoeffizient
    int coefficientValue = 1000;      // its slider, coefficient × 1000
    int invertPicture = 0;            // 0: the glyph of Command38, 1: of Command39

    // The key popup entries "LED-Rückmeldung finden" and "Ausgangstext auf
    // Eingang übertragen".
    bool mnuRucksuchEnabled = true;
    bool mnuTXTsuchEnabled = true;
    // The list of further LED feedbacks and its note, and the key-LED frame.
    bool Combo4Visible = false;
    bool Text36Visible = false;
    bool Frame16Visible = false;
};

}  // namespace qov::inputs
