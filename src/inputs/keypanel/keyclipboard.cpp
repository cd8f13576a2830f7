/*
 * Moves the content of one key between the project tables and a clipboard kept partly in this
 * object and partly in the project's app record clipboard. A command first resolves its key
 * through start, which refuses before any table is touched; take then reads the key, clearKey
 * empties it and writeInto writes the held content back. Cut also remembers where the key stood,
 * because Swap puts the other key's content there. No command tests the paste and swap flags
 * itself, so the caller has to consult them before offering one.
 */
#include "inputs/keypanel/keyclipboard.h"

#include "inputs/appproperties.h"
#include "inputs/catalogue/inputmodulerows.h"

#include <algorithm>

namespace qov::inputs {

KeyEntry keyEntryDefaults(const ProjectData &pd) { return emptyKeyEntry(pd); }

namespace {

std::vector<std::int16_t> rowOf(const ActionMatrix &m, int source)
{
    const std::int16_t *row = m.row(source);
    return std::vector<std::int16_t>(row, row + m.rowSize());
}

void setRow(ActionMatrix &m, int source, const std::vector<std::int16_t> &cells)
{
    // The row is written over its full length whatever the vector holds: missing cells become 0,
    // surplus cells are dropped.
    std::int16_t *row = m.row(source);
    const std::size_t n = std::min(cells.size(), m.rowSize());
    std::copy_n(cells.begin(), n, row);
    std::fill(row + n, row + m.rowSize(), std::int16_t(0));
}

// The eight matrices of a key with the rows the clipboard keeps for them.
template <typename Data, typename Rows, typename F>
void forEachRow(Data &pd, Rows &rows, F f)
{
    // Reading, writing and clearing all go through this one list, so a matrix left out of it would
    // keep its actions on a cut key.
    f(pd.array_matrix_Tasten_Switch, rows.switches);
    f(pd.array_matrix_Tasten_TASwitch, rows.decentral);
    f(pd.array_matrix_Tasten_Dimmer, rows.dimmer);
    f(pd.array_matrix_Tasten_Timer, rows.timers);
    f(pd.array_matrix_Tasten_Template, rows.functionModules);
    f(pd.array_matrix_Tasten_Upnp, rows.audio);
    f(pd.array_volume_Tasten_Upnp, rows.volumes);
    f(pd.array_matrix_Tasten_MSA, rows.clocks);
}

}  // namespace

KeyActionRows readKeyActionRows(const ProjectData &pd, int inputId)
{
    KeyActionRows rows;
    forEachRow(pd, rows, [&](const ActionMatrix &m, std::vector<std::int16_t> &row) { row = rowOf(m, inputId); });
    return rows;
}

void writeKeyActionRows(ProjectData &pd, int inputId, const KeyActionRows &rows)
{
    forEachRow(pd, rows, [&](ActionMatrix &m, const std::vector<std::int16_t> &row) { setRow(m, inputId, row); });
}

void clearKeyActionRows(ProjectData &pd, int inputId)
{
    // The default rows are empty vectors, which setRow turns into rows of zeros.
    writeKeyActionRows(pd, inputId, KeyActionRows{});
}

bool isSharedTextKey(const ProjectData &pd, const PanelKey &key)
{
    switch (key.type) {
    case 45: case 69: case 72: case 76: case 89: case 94: case 103: case 118:
        return true;
    case 139:
        // Type 139 shares texts depending on its input mode, by the same test that chooses its
        // layout in the key panel.
        return inputModuleUsesEdges(pd, pd.array_TasterAdresse[key.slotIndex]);
    default:
        return false;
    }
}

std::optional<PanelKey> KeyClipboard::start(const ProjectData &pd, int key)
{
    std::optional<PanelKey> k = panelKey(pd, pd.CurrentCombination, pd.CurrentSlot, key);
    // The steps after this index the key tables with entry, so a key with entry -1 is refused as
    // well. The last key changes only when a key is accepted.
    if (!k || k->entry < 0) {
        informSelectAddress();
        return std::nullopt;
    }
    m_last = *k;
    return k;
}

void KeyClipboard::take(ProjectData &pd, const PanelKey &key)
{
    m_entry = readKeyEntry(pd, key.entry);
    pd.array_WebAppElementClipboard[0] = pd.array_WebAppElement[key.inputId];
    m_rows = readKeyActionRows(pd, key.inputId);
}

void KeyClipboard::clearKey(ProjectData &pd, const PanelKey &key)
{
    // The app record and the action rows are found by the key itself and go in either case; only
    // the text entry may still serve other keys.
    if (!isSharedTextKey(pd, key))
        writeKeyEntry(pd, key.entry, keyEntryDefaults(pd));
    clearAppRecordOfKey(pd, key.key);
    clearKeyActionRows(pd, key.inputId);
}

void KeyClipboard::writeInto(ProjectData &pd, const PanelKey &key)
{
    writeKeyEntry(pd, key.entry, m_entry);
    pd.array_WebAppElement[key.inputId] = pd.array_WebAppElementClipboard[0];
    writeKeyActionRows(pd, key.inputId, m_rows);
}

bool KeyClipboard::Cut(ProjectData &pd, int key)
{
    const std::optional<PanelKey> k = start(pd, key);
    if (!k)
        return false;
    // Reading has to come first, since clearKey empties the same tables.
    take(pd, *k);
    m_sourceEntry = k->entry;
    m_sourceInputId = k->inputId;
    clearKey(pd, *k);
    m_pasteEnabled = m_swapEnabled = true;
    return true;
}

bool KeyClipboard::Copy(ProjectData &pd, int key)
{
    const std::optional<PanelKey> k = start(pd, key);
    if (!k)
        return false;
    take(pd, *k);
    // Replaces the record take has just stored, so it must follow that call.
    pd.array_WebAppElementClipboard[0] = appRecordForClipboard(pd, k->inputId);
    m_pasteEnabled = true;
    // The place of an earlier cut stays remembered, so this flag alone tells the caller that a
    // swap no longer applies.
    m_swapEnabled = false;
    return true;
}

bool KeyClipboard::Paste(ProjectData &pd, int key)
{
    const std::optional<PanelKey> k = start(pd, key);
    if (!k)
        return false;
    writeInto(pd, *k);
    pasteAppRecord(pd, k->inputId, pd.array_WebAppElementClipboard[0]);
    // The first paste of a cut takes the cut key's identifier over; every
    // further paste is a copy and gets its own.
    pd.array_WebAppElementClipboard[0].ElementGuid.clear();
    m_swapEnabled = false;
    return true;
}

bool KeyClipboard::Delete(ProjectData &pd, int key)
{
    const std::optional<PanelKey> k = start(pd, key);
    if (!k)
        return false;
    clearKey(pd, *k);
    return true;
}

bool KeyClipboard::Swap(ProjectData &pd, int key)
{
    const std::optional<PanelKey> k = start(pd, key);
    if (!k)
        return false;
    if (m_sourceEntry >= 0 && m_sourceInputId >= 0) {
        // The target's content moves to the place of the cut before writeInto overwrites the
        // target. In the other order both keys would end up with the clipboard's content.
        writeKeyEntry(pd, m_sourceEntry, readKeyEntry(pd, k->entry));
        pd.array_WebAppElement[m_sourceInputId] = pd.array_WebAppElement[k->inputId];
        writeKeyActionRows(pd, m_sourceInputId, readKeyActionRows(pd, k->inputId));
    }
    writeInto(pd, *k);
    m_pasteEnabled = m_swapEnabled = false;
    return true;
}

}  // namespace qov::inputs
