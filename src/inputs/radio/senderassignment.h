#pragma once
// The radio assignment of one device slot: which sender (by its ID) the
// device stands for and which receiver hears it. The sender dialog edits a
// copy and stores it through StoreSenderId, which asks before an ID is
// changed or taken away from another slot.

#include "core/projectdata.h"

#include <QString>
#include <array>
#include <cstdint>

namespace qov::inputs {

// The radio fields of a slot.
struct RadioAssignment {
    QString id;     // empty or 8 upper-case hexadecimal digits
    QString key;    // the sender's key, free text
    QString extra;  // carried unchanged
    std::int16_t receiver = 255;
    std::int16_t kind = 0;
    std::int16_t luxThreshold = 0;
    std::int16_t param1 = 0;
    std::int16_t param2 = 0;

    static RadioAssignment fromSlot(const ProjectData &data, int slot);
    void writeTo(ProjectData &data, int slot) const;
    // No sender, no receiver.
    void clear() { *this = RadioAssignment(); }
};

// A sender ID has this many characters.
constexpr int SenderIdLength = 8;
// A receiver takes at most this many senders.
constexpr int MaxSendersPerReceiver = 32;

// How many device slots each receiver (0 to 15) has assigned.
using ReceiverCounters = std::array<int, model::RadioReceivers>;
ReceiverCounters countReceiverAssignments(const ProjectData &data);

// "Sender-IDs, die diesem Empfänger bereits zugewiesen sind:", the
// receiver's caption and one line "n: ID  key" per slot assigned to it.
QString ListReceiverSenderIds(const ProjectData &data, int receiver);

// What the sender dialog works on: the edited copy and what the slot held
// when the dialog opened.
struct SenderEdit {
    int slot = 0;
    RadioAssignment edited;
    QString loadedId;
    std::int16_t loadedReceiver = 255;
    ReceiverCounters counters{};  // counted when the dialog opened

    static SenderEdit load(const ProjectData &data, int slot);
};

enum class StoreOutcome { Stored, Refused };

// Checks the edited assignment and writes it into its slot. Every question
// (changing a known ID, moving the ID away from other slots) is asked and
// the receiver's limit checked before anything is changed; a refusal
// leaves every slot as it was. At the limit the edited copy is cleared.
StoreOutcome StoreSenderId(ProjectData &data, SenderEdit &edit);

// The checks of the input window's "Zephyr zuordnen" button for the
// current slot: marks the project modified, refuses older file versions
// and slots without an address with their messages. True when the sender
// dialog may open.
bool maySenderDialogOpen(ProjectData &data);

}  // namespace qov::inputs
