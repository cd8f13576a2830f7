/*
 * Keeps the LED lists of the key rows and the stored feedback codes in step. A selection goes
 * through combo_led_Setzen and Combo_LED_Click into storeRowCode, which writes the code to the
 * project and to the row's copy. While the shared ledListFilling is non-zero, a selection changes
 * without being stored; the popup handlers that set it therefore store first and select
 * afterwards. FillLedFeedbackLists has to run before a code can be found, because the lookup works
 * on the entries it builds.
 */
#include "inputs/leds/keyleds.h"

#include "core/numbers.h"
#include "inputs/leds/ledproposal.h"
#include "platform/prompts.h"

namespace qov::inputs {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

void inform(const QString &text)
{
    platform::showMessage(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
}

// Types whose LED rows show the channels of their third address.
bool ledRowsShifted(int type) { return type == 40 || type == 78; }

}  // namespace

KeyLeds::KeyLeds(ProjectData &pd, KeyPanelAccess &panel, KeyPanelState &state)
    : m_pd(pd), m_panel(panel), m_state(state)
{
    m_listBack.fill(LedListBlue);
}

void KeyLeds::FillLedFeedbackLists()
{
    ledListFilling() = 1;
    m_entries = ledFeedbackEntries(m_pd, onlyNamedEntries);
    ++m_revision;
    // Selections are positions in m_entries, so after a rebuild an old index could point at a
    // different feedback. They are reset to -1, while the stored codes are left alone.
    for (LedRow &row : m_state.Combo_LED)
        row.listIndex = -1;
    ledListFilling() = 0;
}

int KeyLeds::ledListIndexOfCode(int code)
{
    const int index = findFeedbackEntry(m_entries, std::int16_t(code));
    ledCodeFound = index >= 0;
    // A code that is not listed falls back to entry 0, which addFixed makes the AlwaysOff entry;
    // ledCodeFound tells the two cases apart.
    return ledCodeFound ? index : 0;
}

void KeyLeds::combo_led_Setzen(int row, int code)
{
    if (row < 0 || row >= LedRowCount)
        return;
    // Unless the guard is set, the click handler stores the code of the selected entry, not the
    // one passed in: an unlisted 1030 selects entry 0 and stores 1856.
    m_state.Combo_LED[std::size_t(row)].listIndex = ledListIndexOfCode(code);
    Combo_LED_Click(row);
}

void KeyLeds::storeRowCode(int row, int code)
{
    const int entry = entryOfKey(row);
    if (entry < 0)
        return;
    m_pd.array_LedFeedback[entry] = std::int16_t(code);
    m_state.Combo_LED[std::size_t(row)].feedbackCode = std::int16_t(code);
}

void KeyLeds::Combo_LED_Click(int row)
{
    if (ledListFilling() != 0 || row < 0 || row >= LedRowCount)
        return;
    const int index = m_state.Combo_LED[std::size_t(row)].listIndex;
    if (index < 0 || index >= m_entries.size())
        return;
    storeRowCode(row, m_entries[index].code);
}

void KeyLeds::chooseEntry(int row, int index)
{
    if (row < 0 || row >= LedRowCount)
        return;
    m_state.Combo_LED[std::size_t(row)].listIndex = index;
    Combo_LED_Click(row);
}

bool KeyLeds::Combo_LED_Validate(int row, const QString &typed)
{
    if (row < 0 || row >= LedRowCount)
        return true;
    const int index = findFeedbackText(m_entries, typed);
    if (index >= 0) {
        chooseEntry(row, index);
        m_listBack[std::size_t(row)] = LedListBlue;
        return true;
    }
    // The code stored earlier stays in place. Just the selection is dropped, and the row keeps its
    // yellow back until a later text matches.
    m_state.Combo_LED[std::size_t(row)].listIndex = -1;
    m_listBack[std::size_t(row)] = LedListYellow;
    inform(QStringLiteral("Bitte Eingabe korrigieren."));
    return false;
}

void KeyLeds::Combo_LED_GotFocus(int row)
{
    if (row < 0 || row >= LedRowCount)
        return;
    // Resetting the boxes first makes the highlight move to the new row instead of adding a second
    // one.
    for (KeyTextBox &t : m_state.TTxt)
        t.back = SystemColourWindowBackground;
    m_state.TTxt[std::size_t(row)].back = HighlightYellow;
    m_state.SelectedKey = std::int16_t(row);
    m_panel.EnableDeviceOptions();
}

void KeyLeds::B_Invert_MouseDown(int row)
{
    popupLedRow = row;
    m_state.SelectedKey = std::int16_t(row);
    m_panel.HighlightSelectedKey(row);
}

void KeyLeds::mnuRucksuch2_Click()
{
    // Combo4_Click later writes to popupKey, so the row has to be kept there and not merely used
    // for this one search.
    popupKey = popupLedRow;
    mnuRucksuch_Click();
}

void KeyLeds::mnuNurSinnvolle_Click()
{
    onlyNamedEntries = !onlyNamedEntries;
    FillLedFeedbackLists();
}

void KeyLeds::jumpToFirst(LedFamily family)
{
    int first = ledcode::FirstSwitch, last = ledcode::LastSwitch;
    switch (family) {
    case LedFamily::SwitchOutputs: break;
    case LedFamily::Dimmers:
        first = ledcode::FirstDimmer;
        last = ledcode::LastDimmer;
        break;
    case LedFamily::Audio:
        first = ledcode::FirstAudio;
        last = ledcode::LastAudioOnline;
        break;
    case LedFamily::DezOutputs:
        first = ledcode::FirstDez;
        last = ledcode::LastDez;
        break;
    }
    // Every tried code would be stored in turn; only the last one stays, so
    // the walk looks first and selects once.
    int code = first;
    // For Dimmers the walk tries 1024, 1025 and so on up to the first listed code. With none found
    // it ends at 1151 without looking that one up, and combo_led_Setzen falls back to entry 0 if
    // it is not listed.
    while (code < last && findFeedbackEntry(m_entries, std::int16_t(code)) < 0)
        ++code;
    combo_led_Setzen(popupLedRow, code);
}

void KeyLeds::setKeyFixed(int code)
{
    const int entry = entryOfKey(popupKey);
    if (entry < 0)
        return;
    // The code is stored directly and the list is then moved under the guard, so a fallback to
    // entry 0 cannot overwrite it. popupKey is a valid row here, since entryOfKey gives -1 for any
    // other.
    m_pd.array_LedFeedback[entry] = std::int16_t(code);
    m_state.Combo_LED[std::size_t(popupKey)].feedbackCode = std::int16_t(code);
    ledListFilling() = 1;
    combo_led_Setzen(popupKey, code);
    ledListFilling() = 0;
}

void KeyLeds::mnuRucksuch_Click()
{
    const int key = popupKey;
    if (key < 0 || key >= LedRowCount)
        return;
    const QString address = m_pd.array_TasterAdresse[slotIndex(m_panel.combination(), m_panel.slot())];
    if (address.isEmpty()) {
        inform(QStringLiteral("Bitte Adresse auswählen"));
        return;
    }
    // The two types whose rows show their third address read the actions
    // of the input their shifted entry feeds.
    const std::optional<std::int16_t> number = tryInt16(address);
    const int shift = ledRowsShifted(m_panel.deviceType()) ? model::KeysPerSlot : 0;
    // An address that is no number becomes -1 and so meets the same refusal as an input beyond the
    // range.
    const int inputId = number ? *number * model::KeysPerAddress + shift + key : -1;
    const int entry = entryOfKey(key);
    if (inputId < 0 || inputId >= model::InputIds || entry < 0) {
        inform(QStringLiteral("Diese Taste hat keine gültige Eingangsadresse"));
        return;
    }
    const LedProposal proposal = proposeLedFeedback(m_pd, inputId);
    proposedLedCode = proposal.code;
    m_pd.array_LedFeedback[entry] = std::int16_t(proposedLedCode);
    m_state.Combo_LED[std::size_t(key)].feedbackCode = std::int16_t(proposedLedCode);
    ledListFilling() = 1;
    combo_led_Setzen(key, proposedLedCode);
    ledListFilling() = 0;
    m_panel.HighlightSelectedKey(m_state.SelectedKey);

    m_extra = proposal.candidates;
    m_extraIndex = -1;
    const Twips listAt = m_state.Combo_LED[std::size_t(key)].at;
    m_noteAt = listAt;
    m_extraAt = {std::int16_t(listAt.left + 120), std::int16_t(listAt.top + 500)};
    const int candidates = proposal.candidateCount();
    // One candidate leaves nothing to choose, so the list is not opened; zero candidates go on, to
    // show the note.
    if (candidates == 1)
        return;
    m_extraNote = candidates == 0 ? QStringLiteral("Keine Funktion gefunden, die sich mit einer Tasten-LED verknüpfen lässt")
                                  : QString::number(candidates) + QStringLiteral(" LED-Rückmeldungen gefunden");
    m_state.Text36Visible = true;
    // While extraListFilling is set, Combo4_Click returns at once. Without it, preselecting the
    // first item would store that candidate over the proposal and close the list again.
    extraListFilling = 1;
    Combo4_Click(0);
    m_extraIndex = 0;
    m_state.Combo4Visible = true;
    extraListFilling = 0;
    m_extraFocus = true;
}

void KeyLeds::Combo4_Click(int index)
{
    if (extraListFilling != 0 || index < 0 || index >= m_extra.size())
        return;
    m_extraIndex = index;
    // The code is copied before closeExtraList empties m_extra.
    proposedLedCode = m_extra[index].code;
    const int entry = entryOfKey(popupKey);
    if (entry >= 0) {
        m_pd.array_LedFeedback[entry] = std::int16_t(proposedLedCode);
        m_state.Combo_LED[std::size_t(popupKey)].feedbackCode = std::int16_t(proposedLedCode);
        ledListFilling() = 1;
        combo_led_Setzen(popupKey, proposedLedCode);
        ledListFilling() = 0;
    }
    m_panel.HighlightSelectedKey(m_state.SelectedKey);
    closeExtraList();
    m_panel.EnableDeviceOptions();
}

void KeyLeds::closeExtraList()
{
    m_extra.clear();
    m_extraIndex = -1;
    m_extraFocus = false;
    m_state.Combo4Visible = false;
    m_state.Text36Visible = false;
}

}  // namespace qov::inputs
