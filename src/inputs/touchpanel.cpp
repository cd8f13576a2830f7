/*
 * Writes two plain-text lists that pair project names with the group numbers a touch panel uses.
 * Inputs are numbered from the device address, four numbers per address, while switch outputs and
 * dimmer channels count on from fixed bases; one formatter turns all of them into group texts. The
 * input list follows the area tree and looks up each node's combination in the data store, then
 * its slots in the project arrays. The output list runs straight through the name tables.
 */
#include "inputs/touchpanel.h"

#include "core/areas.h"
#include "core/datastore.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"

#include <optional>

namespace qov::inputs {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kArrow = QStringLiteral(" ---> ");
const QString kIndent = QStringLiteral("   ");

// Touch-panel numbers of the outputs.
constexpr int kSwitchOutputBase = 1024;
// Channel k is reported as 1536 + k, so channel 5 is 1541 and reads GR965.
constexpr int kDimmerChannelBase = 1536;
// The static inputs of an eight-input module follow its 16 edge events.
constexpr int kStaticInputOffset = 16;

QString headingLines(const QString &title)
{
    const QString rule(32, QLatin1Char('='));
    return rule + kCrLf + title + kCrLf + rule + kCrLf;
}

// count dashes with a blank between each two.
QString dashedLine(int count)
{
    QString line;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            line += QLatin1Char(' ');
        line += QLatin1Char('-');
    }
    return line + kCrLf;
}

// The kind decides how many numbers an input takes: a key has one, an edge input two, and an input
// of an eight-input module two for its edges and one for its static state.
enum class InputKind { Keys, EdgeInputs, EightInputs };

// The device kinds by type code, and how many inputs the edge kinds have.
InputKind inputKindOf(int type, int &inputs)
{
    switch (type) {
    case 45:
    case 89:
    case 103:
    case 118:
        inputs = 2;
        return InputKind::EdgeInputs;
    case 69:  // four-input module with edge inputs
        inputs = 4;
        return InputKind::EdgeInputs;
    case 72:  // eight-input modules
    case 76:
    case 94:
        inputs = 8;
        return InputKind::EightInputs;
    default:
        // Types not listed above are handled as plain push buttons with a full slot of keys.
        inputs = model::KeysPerSlot;
        return InputKind::Keys;
    }
}

// The device's input address; none for an empty text or one that is not
// an input address 0 to 255.
std::optional<int> inputAddress(const QString &text)
{
    const std::optional<std::int16_t> address = tryInt16(text);
    if (!address || *address < 0 || *address >= model::InputAddresses)
        return std::nullopt;
    return int(*address);
}

void appendSlotLines(QString &out, const ProjectData &data, int combination, int slot)
{
    const int s = slotIndex(combination, slot);
    const std::optional<int> address = inputAddress(data.array_TasterAdresse[s]);
    int inputs = 0;
    const InputKind kind = inputKindOf(data.array_TasterTyp[s], inputs);
    for (int j = 0; j < inputs; ++j) {
        const QString &text = data.array_TasterText[keyEntryIndex(combination, slot, j)];
        if (kind == InputKind::Keys) {
            if (text.isEmpty())
                continue;
            // A key of a device without an address has no number.
            out += kIndent + text;
            // Address 9 and key 3 give 9 * 4 + 3 = 39, printed as GR27.
            if (address)
                out += kArrow + TouchpanelGroupText(*address * 4 + j);
            out += kCrLf;
            continue;
        }
        // Without an address the whole input is left out, name included, whereas a key keeps its
        // line. With an address, an input is listed even when it has no name.
        if (!address)
            continue;
        // The edges lie in pairs and the static states follow all of them. For address 10 and
        // input 3 of an eight-input module the rising edge is 40 + 6 = 46 (GR2E), the falling one
        // 47 (GR2F) and the static state 40 + 16 + 3 = 59 (GR3B).
        const int rising = *address * 4 + 2 * j;
        out += kIndent + text + kCrLf;
        out += QStringLiteral(" /---> ") + TouchpanelGroupText(rising) + kCrLf;
        out += QStringLiteral(" \\---> ") + TouchpanelGroupText(rising + 1) + kCrLf;
        if (kind == InputKind::EightInputs)
            out += QStringLiteral(" ----> ") + TouchpanelGroupText(*address * 4 + kStaticInputOffset + j) + kCrLf;
    }
}

QString inputsReport(const ProjectData &data, const CDataStore &store, const CAreaList &combinations)
{
    const QString separator = dashedLine(31);
    QString out = headingLines(QStringLiteral("TASTEN UND EINGAENGE"));
    for (const AreaPtr &node : combinations) {
        // The heading is built from the tree, two levels upwards; a missing parent leaves its part
        // blank but keeps the separators.
        const CArea *room = node->Parent();
        const CArea *area = room ? room->Parent() : nullptr;
        out += (area ? area->Title() : QString()) + QStringLiteral(" // ") + (room ? room->Title() : QString()) +
               QStringLiteral(" // ") + node->Title() + kCrLf;
        // A node without its combination entry has nothing to list.
        if (const CombinationPtr combination = store.Combinations().GetCombinationByArea(node.get())) {
            for (int slot = 0; slot < model::SlotsPerCombination; ++slot)
                appendSlotLines(out, data, combination->Id(), slot);
        }
        out += separator;
    }
    return out;
}

// One line per named output; a separator closes each module that had one,
// written when the next module begins.
template <class NameOf, class LineOf>
void appendOutputLines(QString &out, int count, int perModule, const QString &separator, NameOf nameOf,
                       LineOf lineOf)
{
    bool printed = false;
    for (int n = 0; n < count; ++n) {
        // Checked at the first output of each module. With 8 per module and names only at 3 and
        // 17, the separator comes at 8, none at 16 because module 1 printed nothing, and none
        // after the last module.
        if (n % perModule == 0 && printed) {
            out += separator;
            printed = false;
        }
        const QString &name = nameOf(n);
        if (name.isEmpty())
            continue;
        out += lineOf(n, name) + kCrLf;
        printed = true;
    }
}

QString outputsReport(const ProjectData &data)
{
    QString out = headingLines(QStringLiteral("Rückmeldungen RELAIS/ANTRIEB"));
    appendOutputLines(
        out, model::RegOutputs, model::RegChannelsPerModule, dashedLine(31),
        [&](int n) -> const QString & { return data.array_SwitchOutputName[n]; },
        [](int n, const QString &name) {
            // Output 21 is module 2, channel 5: "o02-5: ", the name, then 1024 + 21 = 1045 as
            // GR655.
            return QLatin1Char('o') + PadToTwoDigits(std::int16_t(n / 8)) + QLatin1Char('-') +
                   QString::number(n % 8) + QStringLiteral(": ") + name + kArrow +
                   TouchpanelGroupText(kSwitchOutputBase + n);
        });
    out += kCrLf + kCrLf + headingLines(QStringLiteral("Rückmeldungen DIMMER"));
    appendOutputLines(
        out, model::DimmerChannels, model::DimmerChannelsPerModule, dashedLine(35),
        [&](int k) -> const QString & { return data.array_DimmerOutputName[k]; },
        [](int k, const QString &name) {
            // Modules have four channels here, so channel 21 is "d05-1" and its number 1557 reads
            // GR975.
            return QLatin1Char('d') + PadToTwoDigits(std::int16_t(k / 4)) + QLatin1Char('-') +
                   QString::number(k % 4) + QStringLiteral(": ") + name + kArrow +
                   TouchpanelGroupText(kDimmerChannelBase + k);
        });
    return out;
}

}  // namespace

QString TouchpanelGroupText(int n)
{
    // The decimal part is not padded and may grow: 5 gives GR05, 160 gives GR100. The last
    // character is always the hexadecimal digit.
    return QStringLiteral("GR") + QString::number(n / 16) + QString::number(n % 16, 16).toUpper();
}

TouchpanelReference BuildTouchpanelReference(const ProjectData &data, CDataStore &store)
{
    CAreaList &areas = store.RootArea()->Children();
    // Sorting precedes the collection of the nested nodes, so that the report lists them in
    // SortOrder.
    areas.OrderBySortOrder(true);
    return {inputsReport(data, store, areas.GetAllNestedAreas(2)), outputsReport(data)};
}

}  // namespace qov::inputs
