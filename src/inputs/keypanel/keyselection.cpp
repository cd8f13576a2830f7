/*
 * Answers questions about a slot and its keys by reading ProjectData, which it leaves unchanged.
 * The address text is parsed anew at each call, and a key's text box follows from the device type,
 * except for type 139, where the address decides too. The action check scans one input's row in
 * seven matrices and stops at the first hit.
 */
#include "inputs/keypanel/keyselection.h"

#include "core/numbers.h"
#include "core/projectdata.h"
#include "inputs/catalogue/inputmodulerows.h"

#include <algorithm>

namespace qov::inputs {

std::optional<int> slotAddress(const ProjectData &pd, int slotIndex)
{
    const QString &text = pd.array_TasterAdresse[slotIndex];
    if (text.isEmpty())
        return std::nullopt;
    const auto value = tryInt16(text);
    if (!value || *value < 0 || *value >= model::InputAddresses)
        return std::nullopt;
    return *value;
}

int keyTextIndex(const ProjectData &pd, int type, const QString &address, int key)
{
    switch (type) {
    case 45:
    case 69:
    case 89:
    case 103:
    case 118: return key / 2;
    case 72:
    case 76:
    // Two key ranges share the low text boxes: key 5 gives 5 / 2 = 2, and key 18 gives 18 - 16 = 2
    // as well.
    case 94: return key < 16 ? key / 2 : key - 16;
    case 139: return inputModuleUsesEdges(pd, address) ? key / 2 : key;
    default: return key;
    }
}

namespace {

bool anyNonZero(const std::int16_t *first, std::size_t count)
{
    return std::any_of(first, first + count, [](std::int16_t v) { return v != 0; });
}

// Plane 0 of every target of a row with several planes.
bool anyInPlaneZero(const ActionMatrix &m, int source)
{
    const std::int16_t *row = m.row(source);
    for (int t = 0; t < m.targets(); ++t) {
        // The planes of one target lie side by side, so stepping by planes() lands on plane 0 of
        // each target: with 3 planes, offsets 0, 3, 6.
        if (row[std::size_t(t) * std::size_t(m.planes())] != 0)
            return true;
    }
    return false;
}

}  // namespace

bool inputHasActions(const ProjectData &pd, int inputId)
{
    return anyInPlaneZero(pd.array_matrix_Tasten_Switch, inputId) ||
           anyInPlaneZero(pd.array_matrix_Tasten_TASwitch, inputId) ||
           anyNonZero(pd.array_matrix_Tasten_Dimmer.row(inputId), pd.array_matrix_Tasten_Dimmer.rowSize()) ||
           anyNonZero(pd.array_matrix_Tasten_Timer.row(inputId), pd.array_matrix_Tasten_Timer.rowSize()) ||
           anyNonZero(pd.array_matrix_Tasten_Template.row(inputId), pd.array_matrix_Tasten_Template.rowSize()) ||
           anyNonZero(pd.array_matrix_Tasten_Upnp.row(inputId), pd.array_matrix_Tasten_Upnp.rowSize()) ||
           anyNonZero(pd.array_matrix_Tasten_MSA.row(inputId), pd.array_matrix_Tasten_MSA.rowSize());
}

}  // namespace qov::inputs
