#pragma once
// The key-LED colour palette dialog (Setup_RGB) as logic: a working copy of
// the twelve colours, changing a customer colour (7 to 12) with every RGB
// key LED that uses it, replacing one palette number by another in every
// RGB key LED, and writing the palette back when the dialog closes.

#include "core/projectdata.h"

#include <array>

namespace qov::inputs {

// How many on and off states an operation changed.
struct PaletteCounts {
    int on = 0;
    int off = 0;
};

// Gives every key entry of a slot with RGB LEDs (generation above 0) whose
// on (off) number is index the colour as on (off) base colour.
PaletteCounts recolourPaletteNumber(ProjectData &pd, int index, Colour colour);
// Gives every such entry whose number is oldIndex the number newIndex and
// colour as base colour.
PaletteCounts replacePaletteNumber(ProjectData &pd, int oldIndex, int newIndex, Colour colour);
// Es wurden N "Ein-" und M "Aus-Zustände" ersetzt.
QString paletteCountMessage(const PaletteCounts &counts);
// The three components with three blanks between.
QString paletteColourLabel(Colour colour);

class PaletteEditor {
public:
    enum class ReplaceState { Idle, WaitingForOld, WaitingForNew };

    explicit PaletteEditor(ProjectData &pd);  // Form_Load

    Colour colour(int index) const { return m_colours[std::size_t(index)]; }
    bool paletteChanged() const { return m_changed; }
    ReplaceState replaceState() const { return m_replace; }
    int oldIndex() const { return m_old; }
    int newIndex() const { return m_new; }
    // A number label carries its border (chosen as old or new number).
    bool labelMarked(int index) const;
    bool closeEnabled() const { return m_replace == ReplaceState::Idle; }

    // A click on swatch index (0 to 11): asks the colour chooser.
    void Frame3_Click(int index);
    // "Tasten-LED-Farben ersetzen ...".
    void Command2_Click();
    // A click on number label index.
    void Label6_Click(int index);
    // "Abbrechen" of the replace frame.
    void EndColourReplace();
    // "&Schliessen" (and the close box, which first ends a replacement):
    // writes the palette when it changed.
    void Schliessen_Click();

private:
    ProjectData &m_pd;
    std::array<Colour, 12> m_colours{};
    bool m_changed = false;
    ReplaceState m_replace = ReplaceState::Idle;
    int m_old = -1;
    int m_new = -1;
};

}  // namespace qov::inputs
