/*
 * Edits the LED settings of the shown device: invert, blinking, brightness and the on and off
 * colours with their corrections. KeyLedFrame writes each change straight into the ProjectData
 * arrays and mirrors the row settings in KeyPanelState for the view, so closing the frame has
 * nothing left to store. Blink times belong to the slot, the other settings to the LED row's
 * entry. mnuEigenschaften_TastenLED_Click picks the row and comes first; openPicker must then set
 * the on or off mode before swatches and spinners have an effect. The free functions work out
 * limits, texts and shapes without touching that state.
 */
#include "inputs/leds/keyledframe.h"

#include "core/numbers.h"
#include "core/textroutines.h"
#include "platform/prompts.h"

#include <algorithm>

namespace qov::inputs {

namespace {

void inform(const QString &text)
{
    platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                          QStringLiteral("Information"));
}

int component(Colour colour, int which)
{
    switch (which) {
    case 0: return GetRedOfColour(colour);
    case 1: return GetGreenOfColour(colour);
    default: return GetBlueOfColour(colour);
    }
}

constexpr Colour BarRed = 0x0000FF;
constexpr Colour BarBlack = 0;

bool singleColourLed(int type) { return (type >= 114 && type <= 117) || (type >= 119 && type <= 122); }

}  // namespace

// Trims a correction so that base plus correction stays within 0 to 255. Base 200 with value 100
// would reach 300, so the value becomes 55 and a message is set; base 200 with -255 becomes -200.
// A sum of exactly 0 or 255 passes without a message.
RgbFit fitColourCorrection(int which, int base, int value)
{
    static const char *const names[] = {"Rot", "Grün", "Blau"};
    const QString name = QString::fromUtf8(names[std::clamp(which, 0, 2)]);
    RgbFit fit{std::clamp(value, -255, 255), QString()};
    if (base + fit.value > 255) {
        fit.value = 255 - base;
        fit.message = name + QStringLiteral(" ist schon auf Maximalwert 255");
    } else if (base + fit.value < 0) {
        fit.value = -base;
        fit.message = name + QStringLiteral(" ist schon auf Minimalwert 0");
    }
    return fit;
}

int correctionField(const QString &rgbText, int which)
{
    const QString field = which == 0 ? GetRedFromRgbText(rgbText)
                          : which == 1 ? GetGreenFromRgbText(rgbText)
                                       : GetBlueFromRgbText(rgbText);
    // A field that does not parse as a 16-bit number counts as no correction.
    return tryInt16(field).value_or(0);
}

// Writes the form that correctionField reads back. Blue is followed by a separator too: 10, 0 and
// -5 give "10&0&-5&".
QString correctionText(int red, int green, int blue)
{
    return QString::number(red) + QLatin1Char('&') + QString::number(green) + QLatin1Char('&') +
           QString::number(blue) + QLatin1Char('&');
}

QString swatchToolTip(int index, Colour colour)
{
    // Swatches are counted from 0 in the arrays but from 1 for the user, so index 0 reads
    // "Farbnummer 1".
    return QStringLiteral("Farbnummer ") + QString::number(index + 1) + QStringLiteral(": R=") +
           QString::number(GetRedOfColour(colour)) + QStringLiteral("  G=") + QString::number(GetGreenOfColour(colour)) +
           QStringLiteral("   B=") + QString::number(GetBlueOfColour(colour));
}

LedBarShape ledBarShape(Colour base, int deviceType, int brightness, bool onBar)
{
    LedBarShape bar;
    // Brightness 0 does not shrink the bar to nothing: it gives a black bar of full height, 675,
    // the same height as brightness 15 (15 × 45).
    if (brightness != 0) {
        bar.height = brightness * 45;
        bar.colour = singleColourLed(deviceType) ? BarRed : base;
    } else {
        bar.height = 675;
        bar.colour = BarBlack;
    }
    // The bottom edge stays at 320 and the bar grows upwards: brightness 1 gives height 45 and top
    // 275, brightness 15 gives height 675 and top -355.
    bar.top = 320 - bar.height;
    bar.left = onBar ? 350 : 500;
    return bar;
}

// An empty result means the LED properties may be opened; otherwise it is the text to show.
QString ledPropertiesRefusal(const ProjectData &pd)
{
    static const QStringList oldFormats = {QStringLiteral("800"), QStringLiteral("900"), QStringLiteral("910"),
                                           QStringLiteral("911")};
    if (!oldFormats.contains(pd.FileVersionText))
        return QString();
    return QStringLiteral("Wenn Sie") + QStringLiteral(" die neuen Funktionen von ") + pd.ProgramTitle +
           QStringLiteral(" nutzen möchten, wählen Sie 'Speichern unter' und den neusten Dateityp.") +
           QStringLiteral(" Achtung: Das Betriebssystem des Masters muss auf die Version 9.2 aufgerüstet werden.");
}

LedFrameLayout ledFrameLayout(int deviceType)
{
    LedFrameLayout layout;
    if (deviceType == 68 || deviceType == 69 || deviceType == 139) {
        layout.brightnessFrameVisible = false;
        layout.height = 1640;
        layout.closeTop = 1080;
        layout.disablesParameters = deviceType == 139;
    }
    return layout;
}

std::int16_t clampBlinkTime(int ms) { return std::int16_t(std::clamp(ms, 20, 250)); }

// ---- KeyLedFrame ---------------------------------------------------------------

KeyLedFrame::KeyLedFrame(ProjectData &pd, KeyPanelAccess &panel, KeyPanelState &state)
    : m_pd(pd), m_panel(panel), m_state(state)
{
}

int KeyLedFrame::slotIndexNow() const { return slotIndex(m_panel.combination(), m_panel.slot()); }

bool KeyLedFrame::mnuEigenschaften_TastenLED_Click(int row)
{
    // Refusal comes before any state is touched, so a false result leaves frame, row and project
    // as they were.
    const QString refusal = ledPropertiesRefusal(m_pd);
    if (!refusal.isEmpty()) {
        inform(refusal);
        return false;
    }
    m_row = std::clamp(row, 0, LedRowCount - 1);
    m_layout = ledFrameLayout(m_panel.deviceType());
    m_state.Frame16Visible = true;
    // These controls are locked while the frame is open; Command34_Click calls EnableDeviceOptions
    // on closing.
    m_state.Combo5Enabled = false;
    m_state.tempsensorEnabled = false;
    if (m_layout.disablesParameters)
        m_state.parametersEnabled = false;
    m_pickerVisible = false;
    const int slot = slotIndexNow();
    // Opening alone already corrects the stored times: a stored 0 becomes 20 and a stored 300
    // becomes 250, even if the user changes nothing.
    m_pd.array_LedBlinkOnTime[slot] = clampBlinkTime(m_pd.array_LedBlinkOnTime[slot]);
    m_pd.array_LedBlinkOffTime[slot] = clampBlinkTime(m_pd.array_LedBlinkOffTime[slot]);
    m_rgbEnabled = m_pd.array_KeyGeneration[slot] != 0 && entry() >= 0;
    return true;
}

void KeyLedFrame::Command34_Click()
{
    m_pickerVisible = false;
    m_panel.EnableDeviceOptions();
    m_panel.HighlightSelectedKey(m_state.SelectedKey);
    // The edit handlers write to the project without raising this flag, so it is set here on
    // closing, whether or not a setting was changed.
    m_pd.ProjectModified = 1;
}

// Gatekeeper of the row handlers: it yields no row while SuppressPanelEvents is set or when the
// row has no key entry, so neither state nor project is written then. The entry is handed back
// through the reference and may be used only if the result is not null.
LedRow *KeyLedFrame::editableRow(int row, int &entry)
{
    entry = m_panel.ledRowEntry(row);
    if (m_state.SuppressPanelEvents != 0 || entry < 0)
        return nullptr;
    return &m_state.Combo_LED[std::size_t(row)];
}

void KeyLedFrame::C_Invert_Click(int row, bool ticked)
{
    int e = 0;
    LedRow *r = editableRow(row, e);
    if (!r)
        return;
    r->invert = ticked ? 1 : 0;
    m_pd.array_LedInvert[e] = r->invert;
    r->invertBack = ticked ? InvertedGrey : SystemColourButtonFace;
}

void KeyLedFrame::CB_Blink_On_Click(int row, bool ticked)
{
    int e = 0;
    LedRow *r = editableRow(row, e);
    if (!r)
        return;
    r->blinkOn = ticked ? 1 : 0;
    m_pd.array_LedBlinkOn[e] = r->blinkOn;
    r->barOnFill = ticked ? 4 : 1;
}

void KeyLedFrame::CB_Blink_Off_Click(int row, bool ticked)
{
    int e = 0;
    LedRow *r = editableRow(row, e);
    if (!r)
        return;
    r->blinkOff = ticked ? 1 : 0;
    m_pd.array_LedBlinkOff[e] = r->blinkOff;
    r->barOffFill = ticked ? 4 : 1;
}

void KeyLedFrame::Slider_Bon_Scroll(int row, int value)
{
    int e = 0;
    if (LedRow *r = editableRow(row, e)) {
        // The range matches the bar drawing, where 15 is full height.
        r->brightOn = std::int16_t(std::clamp(value, 0, 15));
        m_pd.array_LedBrightOn[e] = r->brightOn;
    }
}

void KeyLedFrame::Slider_Boff_Scroll(int row, int value)
{
    int e = 0;
    if (LedRow *r = editableRow(row, e)) {
        r->brightOff = std::int16_t(std::clamp(value, 0, 15));
        m_pd.array_LedBrightOff[e] = r->brightOff;
    }
}

// The blink times are shared by all LED rows of the slot, so these two need no row entry and do
// not pass through editableRow.
void KeyLedFrame::UpDown1_Change(int ms) { m_pd.array_LedBlinkOnTime[slotIndexNow()] = clampBlinkTime(ms); }
void KeyLedFrame::UpDown2_Change(int ms) { m_pd.array_LedBlinkOffTime[slotIndexNow()] = clampBlinkTime(ms); }
std::int16_t KeyLedFrame::blinkOnTime() const { return m_pd.array_LedBlinkOnTime[slotIndexNow()]; }
std::int16_t KeyLedFrame::blinkOffTime() const { return m_pd.array_LedBlinkOffTime[slotIndexNow()]; }

LedBarShape KeyLedFrame::DrawLedBarOn(int row, int brightness) const
{
    const int e = m_panel.ledRowEntry(row);
    // A row without an entry has no colour of its own and borrows palette colour 2. The brightness
    // comes from the caller, not from the stored value.
    const Colour base = e >= 0 ? m_pd.array_RgbOnColour[e] : m_pd.array_RgbPalette[2];
    return ledBarShape(base, m_panel.deviceType(), brightness, true);
}

LedBarShape KeyLedFrame::DrawLedBarOff(int row, int brightness) const
{
    const int e = m_panel.ledRowEntry(row);
    const Colour base = e >= 0 ? m_pd.array_RgbOffColour[e] : m_pd.array_RgbPalette[2];
    return ledBarShape(base, m_panel.deviceType(), brightness, false);
}

// ---- picker ----------------------------------------------------------------------

int KeyLedFrame::markerIndex() const
{
    const int e = entry();
    if (e < 0 || rgbPickerMode.isEmpty())
        return -1;
    const int index = rgbPickerMode == QLatin1String("on") ? m_pd.array_RgbOnIndex[e] : m_pd.array_RgbOffIndex[e];
    // A stored index outside the twelve swatches marks none, just like a missing entry or a picker
    // that has not been opened yet.
    return index >= 0 && index < 12 ? index : -1;
}

Twips KeyLedFrame::pickerAt() const
{
    return {700, std::int16_t(rgbPickerMode == QLatin1String("off") ? 1560 : 360)};
}

// Indexes the arrays without a check, so the caller must have made sure that entry() is not
// negative, as setSpinner does.
Colour KeyLedFrame::baseColour() const
{
    const int e = entry();
    return rgbPickerMode == QLatin1String("on") ? m_pd.array_RgbOnColour[e] : m_pd.array_RgbOffColour[e];
}

void KeyLedFrame::openPicker(bool on)
{
    const int e = entry();
    if (e < 0)
        return;
    // Set before the spinners are filled, because setSpinner does nothing without a mode and uses
    // it to choose the colour and text to work on.
    rgbPickerMode = on ? QStringLiteral("on") : QStringLiteral("off");
    const QString text = on ? m_pd.array_RgbOnText[e] : m_pd.array_RgbOffText[e];
    // All three corrections are loaded before the first setSpinner call, which stores the three
    // together; otherwise it would write leftovers of the previously edited colour for the later
    // channels.
    for (int c = 0; c < 3; ++c)
        m_spinners[std::size_t(c)] = correctionField(text, c);
    // The second pass fits the stored corrections to the base colour, so opening the picker can
    // already trim a value and show a message.
    for (int c = 0; c < 3; ++c)
        setSpinner(c, m_spinners[std::size_t(c)]);
    m_pickerVisible = true;
}

void KeyLedFrame::setSpinner(int which, int value)
{
    const int e = entry();
    if (e < 0 || which < 0 || which > 2 || (rgbPickerMode != QLatin1String("on") && rgbPickerMode != QLatin1String("off")))
        return;
    const RgbFit fit = fitColourCorrection(which, component(baseColour(), which), value);
    m_spinners[std::size_t(which)] = fit.value;
    if (!fit.message.isEmpty())
        inform(fit.message);
    // The project holds the three corrections as one text, so a change to one channel rewrites the
    // whole of it.
    const QString text = correctionText(m_spinners[0], m_spinners[1], m_spinners[2]);
    if (rgbPickerMode == QLatin1String("on"))
        m_pd.array_RgbOnText[e] = text;
    else
        m_pd.array_RgbOffText[e] = text;
}

void KeyLedFrame::Frame_ledColor_Click(int index)
{
    const int e = entry();
    if (m_state.SuppressPanelEvents != 0 || e < 0 || index < 0 || index >= 12 || rgbPickerMode.isEmpty())
        return;
    // Only the picker is hidden; the mode stays, as the steps below still depend on it.
    m_pickerVisible = false;
    const Colour colour = m_pd.array_RgbPalette[index];
    if (rgbPickerMode == QLatin1String("on")) {
        m_pd.array_RgbOnColour[e] = colour;
        m_pd.array_RgbOnIndex[e] = std::int16_t(index);
    } else {
        m_pd.array_RgbOffColour[e] = colour;
        m_pd.array_RgbOffIndex[e] = std::int16_t(index);
    }
    // Corrections are relative to the base colour, so those made for the old one are dropped and
    // the text ends as "0&0&0&". The new colour must be stored by now, since setSpinner fits
    // against it.
    for (int c = 0; c < 3; ++c)
        setSpinner(c, 0);
}

}  // namespace qov::inputs
