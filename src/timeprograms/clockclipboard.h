#pragma once
// The clock window's own clipboards: sixteen row slots (a row copy uses
// slot 0, a day copy all sixteen) and one set of actions for the function
// menu. They are made once in a run, kept over closing the window and over
// new or opened projects, and never saved; the window offers no paste at
// its opening until the next cut or copy.

#include "timeprograms/clockentries.h"

#include <array>

namespace qov::timeprograms {

// One row: what the row shows, the entry's actions and switching-time
// parameters. A slot no copy has filled has an empty enabled text.
struct ClockRowSlot {
    QString text;
    QString time;
    QString enabled;
    ClockActions actions;
    ClockTimeParameters parameters;
};

// A slot taken from the shown row and the entry's project data.
ClockRowSlot copyClockRow(const ProjectData &data, int entry, const ClockRowValues &shown);
// What a paste shows in the row: the slot's texts and box. A slot no copy
// filled pastes as an empty row with a ticked box.
ClockRowValues pastedRowValues(const ClockRowSlot &slot);
// Overwrites the entry's actions and switching-time parameters with the
// slot's (targets without an action in the slot lose theirs).
void pasteClockRowData(ProjectData &data, int entry, const ClockRowSlot &slot);

struct ClockClipboards {
    std::array<ClockRowSlot, kClockRows> rows;
    ClockActions functions;
};

// The run's clipboards, empty at their first use.
ClockClipboards &clockClipboards();

// The entries of the row menu that change which pastes it offers.
enum class ClockRowCommand { CutRow, CopyRow, PasteRow, DeleteRow, SortRows, CutDay, CopyDay, PasteDay, DeleteDay };

// Which pastes the two menus offer: none at the opening of the window.
struct ClockPasteState {
    bool row = false;
    bool day = false;
    bool function = false;
    // The row menu's paste entries after one of its entries ran, whatever
    // the answer to its question.
    void afterRowCommand(ClockRowCommand command);
};

}  // namespace qov::timeprograms
