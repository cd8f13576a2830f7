/*
 * Finds the table positions of one panel key and serves the small commands that work on them.
 * panelKey does the arithmetic and all range checks once, so the callers can index the tables with
 * the PanelKey it returns, apart from entry, which may be -1. The other functions use the input id
 * to look up actions, the text entry to read or store names, and the slot index to store the radio
 * threshold.
 */
#include "inputs/keypanel/keycommands.h"

#include "core/projectdata.h"
#include "inputs/catalogue/devicecatalogue.h"
#include "inputs/keypanel/keyselection.h"
#include "platform/prompts.h"

namespace qov::inputs {

std::optional<PanelKey> panelKey(const ProjectData &pd, int combination, int slot, int key)
{
    if (combination < 0 || combination >= model::Combinations || slot < 0 || slot >= model::SlotsPerCombination ||
        key < 0 || key >= KeyButtonCount)
        return std::nullopt;
    PanelKey k;
    // With 16 slots to a combination, slot 3 of combination 2 has index 35, and its text entries
    // below start at 2 × 128 + 3 × 8 = 280.
    k.slotIndex = combination * model::SlotsPerCombination + slot;
    const std::optional<int> address = slotAddress(pd, k.slotIndex);
    if (!address)
        return std::nullopt;
    k.address = *address;
    k.key = key;
    // Address 10 and key 5 give input id 45. Address 255 still serves keys 0 to 3; key 4 would be
    // id 1024 and is refused.
    k.inputId = *address * model::KeysPerAddress + key;
    if (k.inputId >= model::InputIds)
        return std::nullopt;
    k.type = pd.array_TasterTyp[k.slotIndex];
    k.base = combination * 128 + slot * model::KeysPerSlot;
    k.textIndex = keyTextIndex(pd, k.type, pd.array_TasterAdresse[k.slotIndex], key);
    // Only the end of the table is checked: a text index of 8 or more reaches into the entries of
    // the following slot.
    k.entry = k.base + k.textIndex < model::KeyEntries ? k.base + k.textIndex : -1;
    return k;
}

void informSelectAddress()
{
    platform::showMessage(QStringLiteral("Bitte Adresse auswählen"), platform::MsgButtons::Ok,
                          platform::MsgIcon::Information, QStringLiteral("Information"));
}

std::optional<PanelKey> panelKeyOrRefuse(const ProjectData &pd, int combination, int slot, int key)
{
    std::optional<PanelKey> k = panelKey(pd, combination, slot, key);
    if (!k)
        informSelectAddress();
    return k;
}

QString actionEditorCaption(const ProjectData &pd, int combination, const PanelKey &key)
{
    // Without a text entry the caption simply ends after the last separator.
    const QString text = key.entry >= 0 ? pd.array_TasterText[key.entry] : QString();
    return pd.array_EGOGText[combination] + QStringLiteral(" // ") + pd.array_ZimmerText[combination] +
           QStringLiteral(" // ") + text;
}

void storeKeyText(ProjectData &pd, int combination, int slot, int index, const QString &text)
{
    // The project counts as modified even when the index check below stores nothing.
    pd.ProjectModified = 1;
    const int entry = combination * 128 + slot * model::KeysPerSlot + index;
    if (index >= 0 && entry >= 0 && entry < model::KeyEntries)
        pd.array_TasterText[entry] = text;
}

namespace {

// The first target above 0 in one plane of a row; -1 when none.
int firstTarget(const ActionMatrix &m, int source, int plane)
{
    // Cells of 0 or less count as no action.
    for (int t = 0; t < m.targets(); ++t) {
        if (m.cell(source, t, plane) > 0)
            return t;
    }
    return -1;
}

}  // namespace

QString firstTargetName(const ProjectData &pd, int inputId)
{
    if (inputId < 0 || inputId >= model::InputIds)
        return {};
    struct Search {
        const ActionMatrix &matrix;
        int plane;
        const QString *names;
    };
    // Each names array is indexed by the target number of its matrix, so the pairs must stay
    // together. The sequence of the entries decides which name wins when a key acts on several
    // kinds.
    const Search order[] = {
        {pd.array_matrix_Tasten_Switch, 0, pd.array_SwitchOutputName.data()},
        {pd.array_matrix_Tasten_TASwitch, 0, pd.array_DezOutputName.data()},
        {pd.array_matrix_Tasten_Dimmer, 2, pd.array_DimmerOutputName.data()},
        {pd.array_matrix_Tasten_Timer, 0, pd.array_TimerText.data()},
        {pd.array_matrix_Tasten_Template, 0, pd.array_TemplateText.data()},
        {pd.array_matrix_Tasten_Upnp, 0, pd.array_UpnpName.data()},
        {pd.array_matrix_Tasten_MSA, 0, pd.array_ClockName.data()},
    };
    for (const Search &s : order) {
        const int t = firstTarget(s.matrix, inputId, s.plane);
        // The first hit ends the search, even when that target's name is empty.
        if (t >= 0)
            return s.names[t];
    }
    return {};
}

std::optional<int> storeThreshold(ProjectData &pd, int slotIndex, int value)
{
    if (slotIndex < 0 || slotIndex >= model::DeviceSlots)
        return std::nullopt;
    // The raw value is stored before the factor is looked up, so a device without a lux factor
    // keeps its threshold too. With a factor of 2, raw 100 is stored as 100 and returned as 200.
    pd.array_RadioLuxThreshold[slotIndex] = std::int16_t(value);
    const int factor = catalogueRow(pd.array_TasterTyp[slotIndex]).luxFactor;
    if (factor <= 0)
        return std::nullopt;
    return value * factor;
}

}  // namespace qov::inputs
