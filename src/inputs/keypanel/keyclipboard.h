#pragma once
// The key clipboard of the input window: everything of one key (its text
// and LED settings, its app record, every action of its input id) cut,
// copied, pasted, cleared or swapped. It acts on a key of the device in the
// current slot (CurrentCombination, CurrentSlot) and lives as long as the
// window; the app record it holds sits in array_WebAppElementClipboard(0).

#include "core/projectdata.h"
#include "inputs/keypanel/keycommands.h"
#include "inputs/slots/slotrecords.h"

#include <vector>

namespace qov::inputs {

// What a cleared key holds: empty text, LED always off, full brightness on,
// the RGB colours of palette entry 2.
KeyEntry keyEntryDefaults(const ProjectData &pd);

// Every cell of the key action rows of one input id, audio volumes included.
struct KeyActionRows {
    std::vector<std::int16_t> switches, decentral, dimmer, timers, functionModules, audio, volumes, clocks;
    friend bool operator==(const KeyActionRows &, const KeyActionRows &) = default;
};
KeyActionRows readKeyActionRows(const ProjectData &pd, int inputId);
void writeKeyActionRows(ProjectData &pd, int inputId, const KeyActionRows &rows);
// Clears every row of the input id, the audio volumes with the audio
// commands: a volume without its command would linger unseen.
void clearKeyActionRows(ProjectData &pd, int inputId);

// Devices whose keys share a text entry: their entry keeps its text and
// LED settings when one key is cut or cleared.
bool isSharedTextKey(const ProjectData &pd, const PanelKey &key);

class KeyClipboard {
public:
    // Each command acts on key k of the current slot. False when refused
    // ("Bitte Adresse auswählen" shown, nothing changed). The caller shows
    // the key panel again after Cut, Paste, Delete and Swap.
    bool Cut(ProjectData &pd, int key);
    bool Copy(ProjectData &pd, int key);
    bool Paste(ProjectData &pd, int key);
    bool Delete(ProjectData &pd, int key);
    bool Swap(ProjectData &pd, int key);

    // The key the last command worked on (PanelInputId and its text box).
    const PanelKey &lastKey() const { return m_last; }

    bool pasteEnabled() const { return m_pasteEnabled; }
    bool swapEnabled() const { return m_swapEnabled; }
    // The app-properties frame opened: both are locked until the next Cut
    // or Copy.
    void disablePasteAndSwap() { m_pasteEnabled = m_swapEnabled = false; }

private:
    std::optional<PanelKey> start(const ProjectData &pd, int key);
    void take(ProjectData &pd, const PanelKey &key);
    void clearKey(ProjectData &pd, const PanelKey &key);
    void writeInto(ProjectData &pd, const PanelKey &key);

    PanelKey m_last;
    KeyEntry m_entry;
    KeyActionRows m_rows;
    // KeyClipboardSource: the key last cut.
    int m_sourceEntry = -1;
    int m_sourceInputId = -1;
    bool m_pasteEnabled = false;
    bool m_swapEnabled = false;
};

}  // namespace qov::inputs
