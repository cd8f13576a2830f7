/*
 * Translates between a device's slot and the parallel project arrays that hold its data, and
 * copies, clears or checks that data as a unit. The slot index selects the record and the first
 * key entry, while the address text selects the input rows, so moving a device in its combination
 * and changing its address touch different tables. Address and count are stored as text and pass
 * through the two parsers here, whose -1 the range helpers turn into an empty result. Key ranges
 * are limited by neighbouring devices, input ranges by the number of input ids.
 */
#include "inputs/slots/slotrecords.h"

#include "core/numbers.h"
#include "core/projectreset.h"
#include "core/textroutines.h"

#include <algorithm>
#include <vector>

namespace qov::inputs {

namespace {

// Has to equal the default of SlotRecord::type, because writing a default record must leave a slot
// that reads as empty.
constexpr int kEmptyType = 80;
constexpr int kSlots = model::SlotsPerCombination;

// The eight key action matrices in the order the rows are carried over.
std::array<ActionMatrix *, 8> keyMatrices(ProjectData &pd)
{
    return {&pd.array_matrix_Tasten_Timer,  &pd.array_matrix_Tasten_Template, &pd.array_matrix_Tasten_Switch,
            &pd.array_matrix_Tasten_TASwitch, &pd.array_matrix_Tasten_Dimmer, &pd.array_matrix_Tasten_Upnp,
            &pd.array_volume_Tasten_Upnp, &pd.array_matrix_Tasten_MSA};
}

// Shortens a run of input ids to those that exist; a start outside the table or a count of zero or
// less gives 0, which callers take as nothing to do.
int clampRun(int first, int count)
{
    if (first < 0 || first >= model::InputIds || count <= 0)
        return 0;
    return std::min(count, model::InputIds - first);
}

}  // namespace

int addressFromText(const QString &text)
{
    const std::optional<std::int32_t> n = tryInt32(text);
    return n && *n >= 0 && *n <= kMaxInputAddress ? *n : -1;
}

int countFromText(const QString &text)
{
    const std::optional<std::int32_t> n = tryInt32(text);
    // Counts above 6 are cut to 6 and "0" stays 0; a negative number is treated like unreadable
    // text.
    return n && *n >= 0 ? std::min(*n, 6) : -1;
}

int slotAddressOf(const ProjectData &pd, int slotIndex) { return addressFromText(pd.array_TasterAdresse[slotIndex]); }
int slotCountOf(const ProjectData &pd, int slotIndex) { return countFromText(pd.array_AnzahlAdresse[slotIndex]); }

SlotRecord readSlotRecord(const ProjectData &pd, int i)
{
    SlotRecord r;
    r.type = pd.array_TasterTyp[i];
    r.address = pd.array_TasterAdresse[i];
    r.count = pd.array_AnzahlAdresse[i];
    r.senderId = pd.array_RadioSenderId[i];
    r.senderKey = pd.array_RadioSenderKey[i];
    r.senderExtra = pd.array_RadioSenderExtra[i];
    r.receiver = pd.array_RadioReceiver[i];
    r.radioKind = pd.array_RadioKind[i];
    r.luxThreshold = pd.array_RadioLuxThreshold[i];
    r.radioParam1 = pd.array_RadioParam1[i];
    r.radioParam2 = pd.array_RadioParam2[i];
    r.blinkOnTime = pd.array_LedBlinkOnTime[i];
    r.blinkOffTime = pd.array_LedBlinkOffTime[i];
    r.generation = pd.array_KeyGeneration[i];
    return r;
}

// Mirrors readSlotRecord field by field; a field added to one but not to the other would be lost
// whenever a record is carried over.
void writeSlotRecord(ProjectData &pd, int i, const SlotRecord &r)
{
    pd.array_TasterTyp[i] = r.type;
    pd.array_TasterAdresse[i] = r.address;
    pd.array_AnzahlAdresse[i] = r.count;
    pd.array_RadioSenderId[i] = r.senderId;
    pd.array_RadioSenderKey[i] = r.senderKey;
    pd.array_RadioSenderExtra[i] = r.senderExtra;
    pd.array_RadioReceiver[i] = r.receiver;
    pd.array_RadioKind[i] = r.radioKind;
    pd.array_RadioLuxThreshold[i] = r.luxThreshold;
    pd.array_RadioParam1[i] = r.radioParam1;
    pd.array_RadioParam2[i] = r.radioParam2;
    pd.array_LedBlinkOnTime[i] = r.blinkOnTime;
    pd.array_LedBlinkOffTime[i] = r.blinkOffTime;
    pd.array_KeyGeneration[i] = r.generation;
}

KeyEntry emptyKeyEntry(const ProjectData &pd)
{
    // A default KeyEntry has colour 0, so both colours are taken from palette entry 2, the one the
    // default onIndex and offIndex refer to. Compare with this entry, not with a bare KeyEntry, to
    // find out whether a key is unused.
    KeyEntry e;
    e.onColour = pd.array_RgbPalette[2];
    e.offColour = pd.array_RgbPalette[2];
    return e;
}

KeyEntry readKeyEntry(const ProjectData &pd, int k)
{
    KeyEntry e;
    e.text = pd.array_TasterText[k];
    e.ledFeedback = pd.array_LedFeedback[k];
    e.ledInvert = pd.array_LedInvert[k];
    e.brightOn = pd.array_LedBrightOn[k];
    e.brightOff = pd.array_LedBrightOff[k];
    e.blinkOn = pd.array_LedBlinkOn[k];
    e.blinkOff = pd.array_LedBlinkOff[k];
    e.onColour = pd.array_RgbOnColour[k];
    e.offColour = pd.array_RgbOffColour[k];
    e.onText = pd.array_RgbOnText[k];
    e.offText = pd.array_RgbOffText[k];
    e.onIndex = pd.array_RgbOnIndex[k];
    e.offIndex = pd.array_RgbOffIndex[k];
    return e;
}

void writeKeyEntry(ProjectData &pd, int k, const KeyEntry &e)
{
    pd.array_TasterText[k] = e.text;
    pd.array_LedFeedback[k] = e.ledFeedback;
    pd.array_LedInvert[k] = e.ledInvert;
    pd.array_LedBrightOn[k] = e.brightOn;
    pd.array_LedBrightOff[k] = e.brightOff;
    pd.array_LedBlinkOn[k] = e.blinkOn;
    pd.array_LedBlinkOff[k] = e.blinkOff;
    pd.array_RgbOnColour[k] = e.onColour;
    pd.array_RgbOffColour[k] = e.offColour;
    pd.array_RgbOnText[k] = e.onText;
    pd.array_RgbOffText[k] = e.offText;
    pd.array_RgbOnIndex[k] = e.onIndex;
    pd.array_RgbOffIndex[k] = e.offIndex;
}

int slotsCovered(int count)
{
    // Rounds up to whole slots. With 8 keys per slot, six addresses need 24 entries and (24 + 7) /
    // 8 gives 3. A count of 0 still covers the device's own slot.
    return count <= 2 ? 1 : (count * 4 + model::KeysPerSlot - 1) / model::KeysPerSlot;
}

int keyRoom(const ProjectData &pd, int slotIndex, int vacated)
{
    if (slotIndex < 0 || slotIndex >= model::DeviceSlots)
        return 0;
    // Slot indices run through all combinations, so the remainder is taken off to find where this
    // one begins: with 16 slots, index 37 lies in the combination starting at 32.
    const int combinationStart = slotIndex - slotIndex % kSlots;
    int next = slotIndex + 1;
    // Stops at the first occupied slot or at the combination's end. A device at index 45 with 46
    // and 47 empty reaches 48 and has three slots, 24 keys; one at 47 has only its own 8.
    while (next < combinationStart + kSlots && (next == vacated || pd.array_TasterTyp[next] == kEmptyType))
        ++next;
    return std::min((next - slotIndex) * model::KeysPerSlot, kMaxKeysPerDevice);
}

int ownedKeyEntries(const ProjectData &pd, int slotIndex, int vacated)
{
    const int n = slotCountOf(pd, slotIndex);
    // The room limits the count: six addresses ask for 24 entries, but with the next slot occupied
    // the device owns just 8.
    return n > 0 ? std::min(4 * n, keyRoom(pd, slotIndex, vacated)) : 0;
}

void clearKeyEntries(ProjectData &pd, int slotIndex, int n)
{
    const KeyEntry empty = emptyKeyEntry(pd);
    const int first = firstKeyEntry(slotIndex);
    for (int j = 0; j < n && first + j < model::KeyEntries; ++j)
        writeKeyEntry(pd, first + j, empty);
}

SlotLayout slotLayoutOf(const ProjectData &pd, int combination)
{
    SlotLayout layout{};
    for (int s = 0; s < kSlots; ++s) {
        const int i = combination * kSlots + s;
        // A device with an unreadable count is entered as 0, because its -1 would make the slot
        // look empty.
        layout[s] = pd.array_TasterTyp[i] == kEmptyType ? -1 : std::max(slotCountOf(pd, i), 0);
    }
    return layout;
}

QString keyEntryConflict(const SlotLayout &layout, int slot)
{
    if (slot < 0 || slot >= kSlots || layout[slot] < 0)
        return {};
    // Looks for an earlier device whose keys reach into this slot. One with four addresses in slot
    // 3 covers two slots, and 3 + 2 > 4 refuses slot 4.
    for (int u = 0; u < slot; ++u) {
        if (layout[u] >= 0 && u + slotsCovered(layout[u]) > slot)
            return QStringLiteral("Dieser Platz gehört zum Apparat auf dem vorherigen Platz.");
    }
    const int end = slot + slotsCovered(layout[slot]);
    // Running past the last slot already counts as blocked, which also keeps the loop below from
    // reading beyond the layout.
    bool blocked = end > kSlots;
    for (int y = slot + 1; !blocked && y < end; ++y)
        blocked = layout[y] >= 0;
    return blocked ? QStringLiteral("Dieser Apparat belegt auch die Tasten des folgenden Platzes; dieser ist besetzt "
                                    "oder fehlt.")
                   : QString();
}

InputRun inputRunOf(int address, int count)
{
    if (address < 0 || count <= 0)
        return {};
    const int first = address * 4;
    // The top address shows the cut: 255 starts at id 1020, so of the 24 ids of six addresses only
    // 4 remain.
    return {first, clampRun(first, count * 4)};
}

void transferInputRows(ProjectData &pd, int from, int to, int count, bool move)
{
    // The shorter of the two clamped runs applies to both sides, so each row read has a row to go
    // to.
    count = std::min(clampRun(from, count), clampRun(to, count));
    if (count <= 0 || from == to)
        return;
    for (ActionMatrix *m : keyMatrices(pd)) {
        // The rows are buffered before the source is cleared. Moving 8 rows from 40 to 44 makes 44
        // to 47 both source and target, and clearing after writing would wipe what had just
        // arrived.
        const std::size_t cells = m->rowSize() * std::size_t(count);
        std::vector<std::int16_t> buffer(m->row(from), m->row(from) + cells);
        if (move)
            m->clearRows(from, from + count - 1);
        std::copy(buffer.begin(), buffer.end(), m->row(to));
    }
    std::vector<WebAppElement> records(pd.array_WebAppElement.data() + from,
                                       pd.array_WebAppElement.data() + from + count);
    // Same order for the app records: copied out above, reset here, written last, so overlapping
    // ids end with the moved record.
    if (move) {
        for (int id = from; id < from + count; ++id)
            ResetWebAppElement(pd, id);
    }
    for (int j = 0; j < count; ++j)
        pd.array_WebAppElement[to + j] = records[std::size_t(j)];
}

void clearInputRows(ProjectData &pd, const InputRun &run)
{
    // clearRows takes the last row, not a count, so an empty run would hand it a last row before
    // the first.
    if (run.count <= 0)
        return;
    for (ActionMatrix *m : keyMatrices(pd))
        m->clearRows(run.first, run.first + run.count - 1);
    for (int id = run.first; id < run.first + run.count; ++id)
        ResetWebAppElement(pd, id);
}

QString slotReferenceText(const ProjectData &pd, int address, int combination)
{
    return QStringLiteral("i") + PadToThreeDigits(std::int16_t(address)) + QStringLiteral(": ") +
           pd.array_EGOGText[combination] + QStringLiteral(" // ") + pd.array_ZimmerText[combination] +
           QStringLiteral(" // ") + pd.array_Kombination[combination];
}

}  // namespace qov::inputs
