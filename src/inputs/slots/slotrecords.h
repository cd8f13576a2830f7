#pragma once
// A device in its slot: its slot record, the key entries it owns and the
// input ids its address gives it. A device with address A and count n owns
// the key entries from its slot's first one on, 4 n of them, and the input
// ids 4 A to 4 A + 4 n - 1. A device with four or six addresses therefore
// uses the key entries of the slots after its own; the routines here never
// reach into the entries of another device, past the combination or past
// the input ids that exist.

#include "core/projectdata.h"

#include <QString>
#include <array>
#include <cstdint>

namespace qov::inputs {

inline constexpr int kMaxInputAddress = 255;
inline constexpr int kMaxKeysPerDevice = 24;  // six addresses of four keys

// The slot's start address, -1 when the text is empty, not a number or
// outside 0 to 255.
int slotAddressOf(const ProjectData &pd, int slotIndex);
// The slot's address count, -1 when the text is empty or not a number.
int slotCountOf(const ProjectData &pd, int slotIndex);
// The same rules for a text.
int addressFromText(const QString &text);
int countFromText(const QString &text);

// The fields of one device slot.
struct SlotRecord {
    std::int16_t type = 80;
    QString address;
    QString count;
    QString senderId;
    QString senderKey;
    QString senderExtra;
    std::int16_t receiver = 255;
    std::int16_t radioKind = 0;
    std::int16_t luxThreshold = 0;
    std::int16_t radioParam1 = 0;
    std::int16_t radioParam2 = 0;
    std::int16_t blinkOnTime = 250;
    std::int16_t blinkOffTime = 250;
    std::int16_t generation = 0;
};
// The defaults above are the record of an empty slot.
SlotRecord readSlotRecord(const ProjectData &pd, int slotIndex);
void writeSlotRecord(ProjectData &pd, int slotIndex, const SlotRecord &record);

// The 13 fields of one key entry.
struct KeyEntry {
    QString text;
    std::int16_t ledFeedback = 1856;
    std::int16_t ledInvert = 0;
    std::int16_t brightOn = 15;
    std::int16_t brightOff = 0;
    std::int16_t blinkOn = 0;
    std::int16_t blinkOff = 0;
    Colour onColour = 0;
    Colour offColour = 0;
    QString onText = QStringLiteral("0&0&0&");
    QString offText = QStringLiteral("0&0&0&");
    std::int16_t onIndex = 2;
    std::int16_t offIndex = 2;
    friend bool operator==(const KeyEntry &, const KeyEntry &) = default;
};
KeyEntry emptyKeyEntry(const ProjectData &pd);
KeyEntry readKeyEntry(const ProjectData &pd, int entry);
void writeKeyEntry(ProjectData &pd, int entry, const KeyEntry &value);

// The first key entry of a slot (combination × 16 + slot).
inline int firstKeyEntry(int slotIndex) { return slotIndex * model::KeysPerSlot; }

// How many slots' key entries a device of count addresses uses: one up to
// two addresses, two for four, three for six.
int slotsCovered(int count);

// Key entries available to a device standing in the slot: up to the next
// occupied slot of the combination (vacated counts as empty) or the
// combination's end, at most 24.
int keyRoom(const ProjectData &pd, int slotIndex, int vacated = -1);
// The key entries the slot's device owns: 4 × count within keyRoom.
int ownedKeyEntries(const ProjectData &pd, int slotIndex, int vacated = -1);

// Fills the key entries of a slot, first to first + n - 1, with the empty
// entry.
void clearKeyEntries(ProjectData &pd, int slotIndex, int n);

// The devices of one combination as the key-entry check sees them: -1 an
// empty slot, else the device's address count (0 when it has none).
using SlotLayout = std::array<int, model::SlotsPerCombination>;
SlotLayout slotLayoutOf(const ProjectData &pd, int combination);
// Why the device of the layout in the slot would share key entries with
// another device or leave the combination; empty when it fits.
QString keyEntryConflict(const SlotLayout &layout, int slot);

// Input ids of a device: first = 4 × address, count = 4 × n, cut at 1023.
struct InputRun {
    int first = 0;
    int count = 0;
};
InputRun inputRunOf(int address, int count);

// The rows of the eight key action matrices and the app records of count
// input ids from `from` to `to` (both cut at 1023). move: the source rows
// are cleared and their app records reset; the source is read completely
// before anything is written, so the runs may overlap.
void transferInputRows(ProjectData &pd, int from, int to, int count, bool move);
// Clears the rows and resets the app records of the run.
void clearInputRows(ProjectData &pd, const InputRun &run);

// "i" + the address as three digits + ": " + area // room // combination.
QString slotReferenceText(const ProjectData &pd, int address, int combination);

}  // namespace qov::inputs
