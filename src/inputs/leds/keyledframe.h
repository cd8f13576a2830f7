#pragma once
// The key-LED property frame (Frame16, "Eigenschaften der Tasten-LED") and
// its colour picker as logic: inversion, brightness and blinking of one LED
// row, the blink times of the slot, the on and off colours from the palette
// with their fine correction, and the LED bars drawn beside the row.

#include "inputs/keypanel/keypanelaccess.h"
#include "inputs/keypanel/keypanelstate.h"

#include <QString>
#include <array>

namespace qov::inputs {

// ---- Colours -----------------------------------------------------------------

// The correction of one component after the rule: value pulled back to the
// nearest value that keeps base + value within 0 to 255, and the message
// that says so (empty when it fitted).
struct RgbFit {
    int value = 0;
    QString message;
};
RgbFit fitColourCorrection(int component, int base, int value);  // component 0 red, 1 green, 2 blue

// The numeric value of one field of a correction text; a field that is no
// number counts as 0.
int correctionField(const QString &rgbText, int component);
// "r&g&b&".
QString correctionText(int red, int green, int blue);
// "Farbnummer 1: R=204  G=0   B=0".
QString swatchToolTip(int index, Colour colour);

// An LED bar relative to its row's LED button (twips).
struct LedBarShape {
    int left = 0;
    int top = 0;
    int height = 0;
    Colour colour = 0;
    friend bool operator==(const LedBarShape &, const LedBarShape &) = default;
};
LedBarShape ledBarShape(Colour base, int deviceType, int brightness, bool onBar);

// ---- The frame -------------------------------------------------------------

// The refusal for projects read from the oldest file formats; empty when
// the frame may open.
QString ledPropertiesRefusal(const ProjectData &pd);

struct LedFrameLayout {
    bool brightnessFrameVisible = true;  // Frame18
    int height = 5242;
    int closeTop = 4680;
    bool disablesParameters = false;  // "Betriebsparameter" of type 139
};
LedFrameLayout ledFrameLayout(int deviceType);

// Blink times as the spinners can show them.
std::int16_t clampBlinkTime(int ms);

class KeyLedFrame {
public:
    KeyLedFrame(ProjectData &pd, KeyPanelAccess &panel, KeyPanelState &state);

    int row() const { return m_row; }
    bool visible() const { return m_state.Frame16Visible; }
    LedFrameLayout layout() const { return m_layout; }
    bool rgbEnabled() const { return m_rgbEnabled; }
    // The key entry of the frame's row (-1 beyond the last) and its loaded
    // settings.
    int rowEntry() const { return entry(); }
    const LedRow &rowState(int row) const { return m_state.Combo_LED[std::size_t(row)]; }

    // Opens the frame for row; false (with the message) when refused.
    bool mnuEigenschaften_TastenLED_Click(int row);
    // "&Schliessen": hides the frame and marks the project modified.
    void Command34_Click();

    // The row's controls; each stores at once unless ledListFilling is set.
    void C_Invert_Click(int row, bool ticked);
    void CB_Blink_On_Click(int row, bool ticked);
    void CB_Blink_Off_Click(int row, bool ticked);
    void Slider_Bon_Scroll(int row, int value);
    void Slider_Boff_Scroll(int row, int value);
    // The slot's blink times (no guard).
    void UpDown1_Change(int ms);
    void UpDown2_Change(int ms);
    std::int16_t blinkOnTime() const;
    std::int16_t blinkOffTime() const;

    // The two LED bars of a row for the brightness given.
    LedBarShape DrawLedBarOn(int row, int brightness) const;
    LedBarShape DrawLedBarOff(int row, int brightness) const;

    // ---- The colour picker ----
    QString rgbPickerMode;  // "on", "off" or empty
    bool pickerVisible() const { return m_pickerVisible; }
    int markerIndex() const;  // the row's palette index of the mode, -1 outside 0 to 11
    int spinner(int component) const { return m_spinners[std::size_t(component)]; }
    Twips pickerAt() const;
    // "RGB" of the on or off state.
    void Button_on_Click() { openPicker(true); }
    void Button_off_Click() { openPicker(false); }
    void Frame_ledColor_Click(int index);
    // A spinner change (UpDown_Red/Green/Blue); the rule pulls it back.
    void setSpinner(int component, int value);
    void Command29_Click() { m_pickerVisible = false; }  // "X"

private:
    void openPicker(bool on);
    int entry() const { return m_panel.ledRowEntry(m_row); }
    int slotIndexNow() const;
    Colour baseColour() const;
    // The row a control change writes to and its key entry; none while the
    // panel is being filled or when the row has no valid entry.
    LedRow *editableRow(int row, int &entry);

    ProjectData &m_pd;
    KeyPanelAccess &m_panel;
    KeyPanelState &m_state;
    int m_row = 0;
    LedFrameLayout m_layout;
    bool m_rgbEnabled = false;
    bool m_pickerVisible = false;
    std::array<int, 3> m_spinners{};
};

}  // namespace qov::inputs
