#pragma once
// The key-LED rows of the input window as logic: one shared entry list for
// the eight LED lists, selecting a stored code, storing the installer's
// choice at the row's key entry, the check of typed text, the LED-list
// popup (fixed entries, filter, jumps), the key popup's LED entries and the
// proposal with its list of further feedbacks (Combo4 and its note Text36).
//
// The guard against storing a code that is only shown is the key panel's
// SuppressPanelEvents (ledListFilling).

#include "inputs/appproperties.h"
#include "inputs/keypanel/keypanelaccess.h"
#include "inputs/keypanel/keypanelstate.h"
#include "inputs/leds/ledfeedbacklists.h"

#include <QList>
#include <array>

namespace qov::inputs {

// The four jumps of the LED-list popup.
enum class LedFamily { SwitchOutputs, DezOutputs, Dimmers, Audio };

// Light blue of a valid LED list, yellow of one whose typed text is wrong.
constexpr Colour LedListBlue = 0xFFC0C0;
constexpr Colour LedListYellow = 0x00FFFF;

class KeyLeds {
public:
    KeyLeds(ProjectData &pd, KeyPanelAccess &panel, KeyPanelState &state);

    // Window state shared by the LED editors.
    bool onlyNamedEntries = true;  // "Nur Einträge mit Bezeichnung anzeigen"
    int popupKey = 0;
    int popupLedRow = 0;
    bool ledCodeFound = false;
    int extraListFilling = 0;
    int proposedLedCode = ledcode::AlwaysOff;

    // The entries every LED list shows; revision() changes with each rebuild.
    const QList<AppFeedbackEntry> &entries() const { return m_entries; }
    int revision() const { return m_revision; }
    std::int16_t &ledListFilling() { return m_state.SuppressPanelEvents; }

    // Rebuilds the lists; no row has a selection afterwards.
    void FillLedFeedbackLists();
    // The index combo_led_Setzen selects for code (entry 0 when missing);
    // sets ledCodeFound. Stores nothing.
    int ledListIndexOfCode(int code);
    // Selects code in the row; the row's choice handler then stores it
    // unless ledListFilling is set.
    void combo_led_Setzen(int row, int code);
    // The row's choice handler: stores the selected entry's code.
    void Combo_LED_Click(int row);
    // The installer picks entry index of the row's list.
    void chooseEntry(int row, int index);
    // Typed text leaving the list: false (yellow, message) when it equals no
    // entry exactly.
    bool Combo_LED_Validate(int row, const QString &typed);
    Colour listBack(int row) const { return m_listBack[std::size_t(row)]; }
    void Combo_LED_GotFocus(int row);
    void B_Invert_MouseDown(int row);

    // LED-list popup (row = popupLedRow).
    void mnuLEDdauerndaus2_Click() { combo_led_Setzen(popupLedRow, ledcode::AlwaysOff); }
    void mnuLEDdauerndein2_Click() { combo_led_Setzen(popupLedRow, ledcode::AlwaysOn); }
    void mnuRucksuch2_Click();
    // Switches the filter and rebuilds the lists; the caller shows the
    // current slot's device again.
    void mnuNurSinnvolle_Click();
    void jumpToFirst(LedFamily family);

    // Key popup (key = popupKey).
    void mnuLEDdauerndaus_Click() { setKeyFixed(ledcode::AlwaysOff); }
    void mnuLEDdauerndein_Click() { setKeyFixed(ledcode::AlwaysOn); }
    // "LED-Rückmeldung finden" for popupKey.
    void mnuRucksuch_Click();

    // The list of further feedbacks.
    const QList<AppFeedbackEntry> &extraEntries() const { return m_extra; }
    int extraIndex() const { return m_extraIndex; }
    QString extraNote() const { return m_extraNote; }
    Twips extraAt() const { return m_extraAt; }
    Twips noteAt() const { return m_noteAt; }
    bool extraWantsFocus() const { return m_extraFocus; }
    void takeExtraFocus() { m_extraFocus = false; }
    void Combo4_Click(int index);
    // Losing the focus, or a click on a frame of the window.
    void closeExtraList();

private:
    void setKeyFixed(int code);
    void storeRowCode(int row, int code);
    int entryOfKey(int key) const { return key >= 0 && key < LedRowCount ? m_panel.ledRowEntry(key) : -1; }

    ProjectData &m_pd;
    KeyPanelAccess &m_panel;
    KeyPanelState &m_state;
    QList<AppFeedbackEntry> m_entries;
    int m_revision = 0;
    std::array<Colour, LedRowCount> m_listBack{};
    QList<AppFeedbackEntry> m_extra;
    int m_extraIndex = -1;
    QString m_extraNote;
    Twips m_extraAt;
    Twips m_noteAt;
    bool m_extraFocus = false;
};

}  // namespace qov::inputs
