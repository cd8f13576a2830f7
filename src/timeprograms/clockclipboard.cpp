/*
 * Moves one clock row between the window, the project and a slot, and tracks which pastes the row
 * menu offers. Text, time and box come from the shown row, while actions and parameters are read
 * from the project, so a complete paste needs both pastedRowValues and pasteClockRowData.
 */
#include "timeprograms/clockclipboard.h"

namespace qov::timeprograms {

ClockRowSlot copyClockRow(const ProjectData &data, int entry, const ClockRowValues &shown)
{
    ClockRowSlot slot;
    slot.text = shown.text;
    slot.time = shown.time;
    slot.enabled = enabledText(shown.enabled);
    slot.actions = clockActions(data, entry);
    slot.parameters = clockTimeParameters(data, entry);
    return slot;
}

ClockRowValues pastedRowValues(const ClockRowSlot &slot)
{
    ClockRowValues values;
    values.text = slot.text;
    values.time = slot.time;
    values.enabled = slot.enabled.isEmpty() || enabledFromText(slot.enabled);
    return values;
}

void pasteClockRowData(ProjectData &data, int entry, const ClockRowSlot &slot)
{
    setClockActions(data, entry, slot.actions);
    setClockTimeParameters(data, entry, slot.parameters);
}

ClockClipboards &clockClipboards()
{
    // Built at the first call. Callers share this one object through the reference.
    static ClockClipboards clipboards;
    return clipboards;
}

void ClockPasteState::afterRowCommand(ClockRowCommand command)
{
    switch (command) {
    case ClockRowCommand::CutRow:
    case ClockRowCommand::CopyRow:
        row = true;
        day = false;
        break;
    case ClockRowCommand::PasteRow:
        // The row flag stays as it was, so a copied row can be pasted repeatedly.
        day = false;
        break;
    case ClockRowCommand::DeleteRow:
    case ClockRowCommand::SortRows:
    case ClockRowCommand::DeleteDay:
        row = false;
        day = false;
        break;
    case ClockRowCommand::CutDay:
    case ClockRowCommand::CopyDay:
        row = false;
        day = true;
        break;
    case ClockRowCommand::PasteDay:
        row = false;
        break;
    }
}

}  // namespace qov::timeprograms
