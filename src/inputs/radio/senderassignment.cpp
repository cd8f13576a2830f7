/*
 * Moves a slot's radio fields between the project tables and an editable copy, and guards the way
 * back with checks and questions. The gate function decides whether editing may begin, load then
 * takes the copy together with the old ID, the old receiver and the receiver counts, and storing
 * compares the edited values with these. Tables are written only after the last check has passed,
 * so the order inside the store function matters.
 */
#include "inputs/radio/senderassignment.h"

#include "inputs/radio/receivers.h"
#include "platform/prompts.h"

#include <QList>

namespace qov::inputs {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

void inform(const QString &text)
{
    platform::showMessage(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
}

// Only Yes counts as agreement; No and Cancel both make the caller refuse.
bool askWarning(const QString &text)
{
    return platform::showMessage(text, MsgButtons::YesNoCancel, MsgIcon::None, QStringLiteral("Warnung"), 2) ==
           MsgAnswer::Yes;
}

// Lower-case letters are rejected, not converted: "0012ABCD" passes, "0012abcd" does not.
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The four checks of the ID and the receiver; false after its message.
bool assignmentValid(const RadioAssignment &edited)
{
    // The checks stop at the first failure, so the user sees one message per attempt. An empty ID
    // would also fail the length test, but gets its own message by coming first.
    if (edited.id.isEmpty()) {
        inform(QStringLiteral("Es muss eine ID definiert werden"));
        return false;
    }
    // The dialog offers receivers 0 to 7 only; anything else counts as none.
    if (edited.receiver < 0 || edited.receiver >= UsedRadioReceivers) {
        inform(QStringLiteral("Es muss ein Empfänger definiert werden"));
        return false;
    }
    if (edited.id.size() != SenderIdLength) {
        inform(QStringLiteral("Die ID muss 8 Zeichen lang sein"));
        return false;
    }
    for (const QChar c : edited.id) {
        if (!isHexDigit(c)) {
            inform(QStringLiteral("Die ID ist nicht korrekt (falsches Zahlenformat)"));
            return false;
        }
    }
    return true;
}

}  // namespace

// Reads the same eight fields that writeTo writes. A field added to one must be added to the
// other, or a load and store would lose it or reset it to its default.
RadioAssignment RadioAssignment::fromSlot(const ProjectData &d, int s)
{
    RadioAssignment a;
    a.id = d.array_RadioSenderId[s];
    a.key = d.array_RadioSenderKey[s];
    a.extra = d.array_RadioSenderExtra[s];
    a.receiver = d.array_RadioReceiver[s];
    a.kind = d.array_RadioKind[s];
    a.luxThreshold = d.array_RadioLuxThreshold[s];
    a.param1 = d.array_RadioParam1[s];
    a.param2 = d.array_RadioParam2[s];
    return a;
}

void RadioAssignment::writeTo(ProjectData &d, int s) const
{
    d.array_RadioSenderId[s] = id;
    d.array_RadioSenderKey[s] = key;
    d.array_RadioSenderExtra[s] = extra;
    d.array_RadioReceiver[s] = receiver;
    d.array_RadioKind[s] = kind;
    d.array_RadioLuxThreshold[s] = luxThreshold;
    d.array_RadioParam1[s] = param1;
    d.array_RadioParam2[s] = param2;
}

ReceiverCounters countReceiverAssignments(const ProjectData &data)
{
    // The braces set the counts to zero; a plain local array of int would start with undefined
    // values.
    ReceiverCounters counters{};
    for (int s = 0; s < model::DeviceSlots; ++s) {
        const int receiver = data.array_RadioReceiver[s];
        // The slot tables hold 0 to 7 or 255; a stray value is not counted.
        if (receiver >= 0 && receiver < model::RadioReceivers)
            ++counters[size_t(receiver)];
    }
    return counters;
}

QString ListReceiverSenderIds(const ProjectData &data, int receiver)
{
    QString text = QStringLiteral("Sender-IDs, die diesem Empfänger bereits zugewiesen sind:\r\n\r\n") +
                   receiverCaption(data, receiver) + QStringLiteral("\r\n");
    int n = 0;
    for (int s = 0; s < model::DeviceSlots; ++s) {
        if (data.array_RadioReceiver[s] != receiver)
            continue;
        // Numbers the matches and not the slots: hits in slots 4 and 90 are listed as 1 and 2. A
        // receiver without senders yields just the heading and its caption.
        ++n;
        text += QString::number(n) + QStringLiteral(": ") + data.array_RadioSenderId[s] + QStringLiteral("  ") +
                data.array_RadioSenderKey[s] + QStringLiteral("\r\n");
    }
    return text;
}

SenderEdit SenderEdit::load(const ProjectData &data, int slot)
{
    SenderEdit edit;
    edit.slot = checkedIndex("SenderEdit", slot, 0, model::DeviceSlots - 1);
    edit.edited = RadioAssignment::fromSlot(data, slot);
    // The loaded ID and receiver stay as they were while the copy is edited; StoreSenderId needs
    // them to tell a change from a plain re-store.
    edit.loadedId = edit.edited.id;
    edit.loadedReceiver = edit.edited.receiver;
    edit.counters = countReceiverAssignments(data);
    return edit;
}

StoreOutcome StoreSenderId(ProjectData &data, SenderEdit &edit)
{
    RadioAssignment &edited = edit.edited;
    if (!assignmentValid(edited))
        return StoreOutcome::Refused;
    // Giving an ID to a slot that had none, or keeping the present one, needs no confirmation.
    if (!edit.loadedId.isEmpty() && edit.loadedId != edited.id &&
        !askWarning(QStringLiteral("Wenn Sie diese ID ändern, müssen Sie auch den entsprechenden Sender ersetzen. "
                                   "Soll diese ID geändert werden?")))
        return StoreOutcome::Refused;

    // Slots that give up the ID to this one; cleared only once everything
    // has been agreed and the receiver has room, so a refusal loses nothing.
    QList<int> moved;
    // With the receiver unchanged the slot is already among that receiver's counted senders, so
    // storing again must not run into the limit.
    if (edited.receiver != edit.loadedReceiver) {
        // The edited slot is not excluded. When it keeps its ID but changes from receiver 2 to 5,
        // it is found here itself and the question names 2 and 5.
        for (int s = 0; s < model::DeviceSlots; ++s) {
            if (data.array_RadioSenderId[s] != edited.id)
                continue;
            if (!askWarning(QStringLiteral("Diese ID existiert zur Zeit im Empfänger %1. Soll diese auf den neuen "
                                           "Empfänger %2 verschoben werden?")
                                .arg(data.array_RadioReceiver[s])
                                .arg(edited.receiver)))
                return StoreOutcome::Refused;
            moved.append(s);
        }
        // The count does not yet include this slot: 31 lets it in as the 32nd, 32 refuses.
        // assignmentValid has already limited the receiver to 0 to 7, so the index fits the array.
        if (edit.counters[size_t(edited.receiver)] >= MaxSendersPerReceiver) {
            inform(QStringLiteral("Es können maximal 32 Sender-IDs zu einem Empfänger zugewiesen werden"));
            edited.clear();
            return StoreOutcome::Refused;
        }
    }
    // Clearing must come before writeTo. The list may contain the edited slot itself, and clearing
    // it afterwards would wipe the assignment just stored.
    for (const int s : moved) {
        data.array_RadioSenderId[s].clear();
        data.array_RadioReceiver[s] = NoRadioReceiver;
    }
    edited.writeTo(data, edit.slot);
    return StoreOutcome::Stored;
}

bool maySenderDialogOpen(ProjectData &data)
{
    // Set ahead of the checks, so a refusal also leaves the project marked as modified.
    data.ProjectModified = 1;
    static const QStringList olderVersions = {QStringLiteral("800"), QStringLiteral("900"), QStringLiteral("910"),
                                              QStringLiteral("911")};
    // The version is compared as exact text with these four; a version text not in the list goes
    // on to the address check.
    if (olderVersions.contains(data.FileVersionText)) {
        inform(QStringLiteral("Wenn Sie die neuen Funktionen von ") + data.ProgramTitle +
               QStringLiteral(" nutzen möchten, wählen Sie 'Speichern unter' und den neusten Dateityp. Achtung: Das "
                              "Betriebssystem des Masters muss auf die Version 9.2 aufgerüstet werden."));
        return false;
    }
    // The tables are flat, so combination and slot are first turned into one index.
    if (data.array_TasterAdresse[slotIndex(data.CurrentCombination, data.CurrentSlot)].isEmpty()) {
        inform(QStringLiteral("Bitte Adresse auswählen"));
        return false;
    }
    return true;
}

}  // namespace qov::inputs
