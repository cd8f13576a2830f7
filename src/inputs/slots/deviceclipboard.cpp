/*
 * Cuts, copies, pastes and deletes the device of the current slot. The clipboard holds only the
 * position of the source slot, so PasteDevice reads the device as it stands at that moment. A cut
 * is pasted through MoveDeviceData, a copy is written as a new record under a newly chosen
 * address. MoveDeviceData does not refuse overlapping key entries itself; PasteDevice asks
 * moveConflict first. Slot records and key entries are read into local copies before the slots
 * they came from are overwritten.
 */
#include "inputs/slots/deviceclipboard.h"

#include "backrefs/dezreferences.h"
#include "core/projectdata.h"
#include "inputs/areatree.h"
#include "inputs/deviceoptions.h"
#include "inputs/slots/deviceplacement.h"
#include "inputs/inputmoduleparameters.h"
#include "inputs/slots/slotrecords.h"
#include "platform/desktop.h"
#include "platform/prompts.h"

#include <QList>

namespace qov::inputs {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kSlots = model::SlotsPerCombination;

void inform(const QString &text)
{
    platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                          QStringLiteral("Information"));
}

int currentIndex(const ProjectData &pd) { return pd.CurrentCombination * kSlots + pd.CurrentSlot; }

// The device's count as the key-entry check sees it; -1 for an empty slot.
int layoutCount(const ProjectData &pd, int slotIndex)
{
    // Keeps an empty slot (-1) apart from a device without addresses (0), and an invalid count is
    // treated as 0.
    return pd.array_TasterTyp[slotIndex] == kEmptySlotType ? -1 : std::max(slotCountOf(pd, slotIndex), 0);
}

QList<KeyEntry> readKeyEntries(const ProjectData &pd, int slotIndex, int n)
{
    QList<KeyEntry> entries;
    for (int j = 0; j < n; ++j)
        entries.append(readKeyEntry(pd, firstKeyEntry(slotIndex) + j));
    return entries;
}

// Stops at n or at the end of the list, whichever comes first: four entries with n = 2 write the
// first two and drop the others.
void writeKeyEntries(ProjectData &pd, int slotIndex, const QList<KeyEntry> &entries, int n)
{
    for (int j = 0; j < n && j < entries.size(); ++j)
        writeKeyEntry(pd, firstKeyEntry(slotIndex) + j, entries[j]);
}

// The end of a delete question: the warning that nothing can be undone.
QString deleteQuestion(const QString &firstLine)
{
    return firstLine + kCrLf + kCrLf + QStringLiteral("Die Zwischenablage wird ebenfalls gelöscht!") + kCrLf + kCrLf +
           QStringLiteral("Der Vorgang kann nicht rückgängig gemacht werden!") + kCrLf + kCrLf +
           QStringLiteral("Wenn Sie die Löschung ausführen möchten, wählen Sie \"Ja\".");
}

// "Nein" and "Abbrechen" both count as a refusal.
bool askYes(const QString &title, const QString &text)
{
    return platform::showMessage(text, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Exclamation, title, 3) ==
           platform::MsgAnswer::Yes;
}

}  // namespace

// Only the position is noted, so a cut device stays in its slot and keeps working data until it is
// pasted.
bool CutOrCopyDevice(ProjectData &pd, DeviceClipboard &clipboard, DeviceClipboard::Mode mode)
{
    pd.ProjectModified = 1;
    const int i = currentIndex(pd);
    const bool cut = mode == DeviceClipboard::Cut;
    if (slotCountOf(pd, i) < 0) {
        inform(cut ? QStringLiteral("Nichts auszuschneiden") : QStringLiteral("Nichts zu kopieren"));
        return false;
    }
    if (pd.array_TasterTyp[i] == kEmptySlotType) {
        inform(cut ? QStringLiteral("Nichts zu auszuschneiden, kein Apparat an dieser Stelle")
                   : QStringLiteral("Nichts zu kopieren, kein Apparat an dieser Stelle"));
        return false;
    }
    clipboard.filled = true;
    clipboard.combination = pd.CurrentCombination;
    clipboard.slot = pd.CurrentSlot;
    clipboard.mode = mode;
    return true;
}

QString clipboardToolTip(const ProjectData &pd, const QString &slotToolTip)
{
    // An address of -1 means none, and then the slot's own tool tip is used.
    const int address = slotAddressOf(pd, currentIndex(pd));
    return address >= 0 ? slotReferenceText(pd, address, pd.CurrentCombination) : slotToolTip;
}

// Runs in three steps: measure, read, write. The order matters because the key entries of the two
// slots can overlap when both lie in the same combination.
void MoveDeviceData(ProjectData &pd, int sc, int ss, int tc, int ts)
{
    pd.ProjectModified = 1;
    const int s = sc * kSlots + ss;
    const int t = tc * kSlots + ts;
    if (s == t)
        return;
    const bool targetEmpty = pd.array_TasterTyp[t] == kEmptySlotType;
    // Every extent is measured before anything moves: a device takes to its
    // new slot only as many key entries as fit there.
    const int ownS = ownedKeyEntries(pd, s);
    const int ownT = targetEmpty ? 0 : ownedKeyEntries(pd, t);
    // A move into an empty slot frees the source's key entries, so the source is named to keyRoom;
    // in an exchange the source slot stays in use. A device owning 8 entries with room for 4
    // arrives with its first four.
    const int roomAtT = keyRoom(pd, t, targetEmpty ? s : -1);
    const int roomAtS = keyRoom(pd, s);
    const SlotRecord moving = readSlotRecord(pd, s);
    const QList<KeyEntry> movingKeys = readKeyEntries(pd, s, ownS);
    if (targetEmpty) {
        // The source is emptied before the target is written. Done afterwards, clearing could wipe
        // entries just written where the two ranges overlap.
        writeSlotRecord(pd, s, SlotRecord{});
        clearKeyEntries(pd, s, ownS);
    } else {
        // The target's entries are read before the source slot is written, since that write may
        // already reach into them. The target's record is still untouched here and is replaced
        // below from the saved copy.
        const QList<KeyEntry> otherKeys = readKeyEntries(pd, t, ownT);
        writeSlotRecord(pd, s, readSlotRecord(pd, t));
        writeKeyEntries(pd, s, otherKeys, std::min(ownT, roomAtS));
    }
    writeSlotRecord(pd, t, moving);
    writeKeyEntries(pd, t, movingKeys, std::min(ownS, roomAtT));
}

// Tries the exchange on layouts of address counts only; the project data stays as it is. The
// target slot is checked first, so its conflict is the one reported when both have one.
QString moveConflict(const ProjectData &pd, int sc, int ss, int tc, int ts)
{
    const int s = sc * kSlots + ss;
    const int t = tc * kSlots + ts;
    if (s == t)
        return {};
    const int moving = layoutCount(pd, s);
    // For an empty target this is -1, which makes the source slot count as empty after the move.
    const int other = layoutCount(pd, t);
    SlotLayout source = slotLayoutOf(pd, sc);
    SlotLayout target = sc == tc ? source : slotLayoutOf(pd, tc);
    // Within one combination both changes must go into the same layout; otherwise the moving
    // device would still be counted at its old place and could conflict with itself.
    if (sc == tc) {
        source[ts] = moving;
        source[ss] = other;
        target = source;
    } else {
        target[ts] = moving;
        source[ss] = other;
    }
    QString conflict = keyEntryConflict(target, ts);
    if (conflict.isEmpty())
        conflict = keyEntryConflict(source, ss);
    return conflict;
}

// The checks come before the first change to a slot. A cut device keeps its address and sender
// data, while a copy needs an address of its own and starts without a sender.
PasteOutcome PasteDevice(ProjectData &pd, DeviceClipboard &clipboard, const AddressChooser &chooseAddress)
{
    pd.ProjectModified = 1;
    if (!clipboard.filled)
        return PasteOutcome::Refused;
    const int c = pd.CurrentCombination;
    const int t = currentIndex(pd);
    const int s = clipboard.combination * kSlots + clipboard.slot;
    const int type = pd.array_TasterTyp[s];
    // Type 75 is named separately because isDiverseOnlyType does not include it.
    if ((isDiverseOnlyType(type) || type == 75) && pd.array_KombiArt[c] != 16) {
        inform(QStringLiteral("Bitte wählen Sie für diesen Apparat die Kombination 'Diverse'"));
        return PasteOutcome::Refused;
    }
    // This also stops a paste onto the source slot itself, which still holds its device after a
    // cut or copy.
    if (pd.array_TasterTyp[t] != kEmptySlotType) {
        inform(QStringLiteral("Einfügen nicht möglich, es ist schon ein Apparat an dieser Stelle"));
        return PasteOutcome::Refused;
    }
    QString conflict;
    if (clipboard.mode == DeviceClipboard::Cut) {
        conflict = moveConflict(pd, clipboard.combination, clipboard.slot, c, pd.CurrentSlot);
    } else {
        // The source of a copy keeps its key entries, so the copy is added to the layout as a
        // further device instead of being moved as in moveConflict.
        SlotLayout layout = slotLayoutOf(pd, c);
        layout[pd.CurrentSlot] = layoutCount(pd, s);
        conflict = keyEntryConflict(layout, pd.CurrentSlot);
    }
    if (!conflict.isEmpty()) {
        inform(conflict);
        return PasteOutcome::Refused;
    }

    if (clipboard.mode == DeviceClipboard::Cut) {
        MoveDeviceData(pd, clipboard.combination, clipboard.slot, c, pd.CurrentSlot);
    } else {
        const QString countText = pd.array_AnzahlAdresse[s];
        const int n = std::max(slotCountOf(pd, s), 0);
        const int a = slotAddressOf(pd, s);
        QString newAddress;
        if (a >= 0) {
            const QString oldAddress = pd.array_TasterAdresse[s];
            pd.AddressDialogOldAddress = oldAddress;
            pd.AddressDialogNewAddress = oldAddress;
            pd.AddressDialogCount = countText;
            inform(QStringLiteral("Der Apparat in der Zwischenablage hat Adresse i") + oldAddress +
                   QStringLiteral(". Bitte wählen Sie für die einzufügende Kopie eine neue Adresse aus."));
            // Without a chooser the old address comes back, which the next test takes as a
            // cancelled choice.
            newAddress = chooseAddress ? chooseAddress(pd) : oldAddress;
            const int b = addressFromText(newAddress);
            // Two devices may not share an address, so the old one is no valid answer. No slot,
            // key entry or input row has been written yet, so the paste can simply end here.
            if (newAddress == oldAddress || b < 0) {
                clipboard.clear();
                return PasteOutcome::Cancelled;
            }
            // The rows go to the run starting at b * 4, for example input 80 for new address 20.
            // The source device stays, hence false where ApplyReaddressing passes true.
            const InputRun from = inputRunOf(a, n);
            transferInputRows(pd, from.first, b * 4, from.count, false);
        }
        SlotRecord record = readSlotRecord(pd, s);
        // Stays empty when the source has no address, because the chooser is not asked then.
        record.address = newAddress;
        record.count = countText;
        // Sender data and receiver are reset so that the copy does not answer to the original's
        // radio sender.
        record.senderId.clear();
        record.senderKey.clear();
        record.senderExtra.clear();
        record.receiver = 255;
        // Limited by what the source owns and by what fits at the target: 8 owned entries and room
        // for 4 copy four. The room is measured while the target slot is still empty.
        const int keys = std::min(ownedKeyEntries(pd, s), keyRoom(pd, t));
        const QList<KeyEntry> entries = readKeyEntries(pd, s, keys);
        writeSlotRecord(pd, t, record);
        if (type == 139 && a >= 0)
            CopyInputModuleParameterRow(pd, pd.array_TasterAdresse[s], newAddress);
        writeKeyEntries(pd, t, entries, keys);
    }
    // Runs after the slot has its new device, for a cut as well as for a copy, and is given only
    // the combination pasted into.
    SetBuiltInActuatorLocations(pd, c);
    clipboard.clear();
    return PasteOutcome::Pasted;
}

// A device without an address is removed without a question. With one, generation 3 gets the
// longer warning with the list of references, other generations the plain one.
DeleteOutcome DeleteDevice(ProjectData &pd, DeviceClipboard &clipboard, const ReferenceListView &showReferences)
{
    pd.ProjectModified = 1;
    const int i = currentIndex(pd);
    if (slotCountOf(pd, i) < 0) {
        inform(QStringLiteral("Nichts zu löschen"));
        return DeleteOutcome::NothingThere;
    }
    if (pd.array_TasterTyp[i] == kEmptySlotType) {
        inform(QStringLiteral("Nichts zu löschen, kein Apparat an dieser Stelle"));
        return DeleteOutcome::NothingThere;
    }
    const int a = slotAddressOf(pd, i);
    if (a >= 0) {
        const QString title = QStringLiteral("Apparat löschen");
        if (pd.array_KeyGeneration[i] != 3) {
            if (!askYes(title, deleteQuestion(QStringLiteral(
                                   "ACHTUNG: Ihre Auswahl entfernt den Apparat und löscht sämtliche Verknüpfungen!"))))
                return DeleteOutcome::Declined;
            // Gets only the project data, so it has to run while the current slot still describes
            // the device; the record is blanked further down.
            DetachTemperatureSensor(pd);
        } else {
            const QString references = backrefs::pushButtonActuatorReferences(pd, std::int16_t(a));
            if (showReferences)
                showReferences(references);
            // The list replaces the content of the system clipboard before the question is
            // answered, so it stays there after a refusal too.
            platform::desktop().setClipboardText(references);
            const bool yes = askYes(title, deleteQuestion(QStringLiteral(
                                               "ACHTUNG: Ihre Auswahl entfernt auch den Aktor des Tasters und löscht "
                                               "sämtliche Verknüpfungen mit diesem (siehe eingeblendete Liste)!")));
            // Hides the list before the answer is looked at, so that it does not stay open when
            // the installer declines.
            if (showReferences)
                showReferences(QString());
            if (!yes)
                return DeleteOutcome::Declined;
            DetachTemperatureSensor(pd);
            ClearBuiltInActuator(pd);
        }
    }
    // Address, count and owned key entries are taken before the record is blanked, as they cannot
    // be read from the slot afterwards. The address is a copy, since a reference would turn empty
    // with the slot.
    const QString address = pd.array_TasterAdresse[i];
    const int n = slotCountOf(pd, i);
    const int keys = ownedKeyEntries(pd, i);
    writeSlotRecord(pd, i, SlotRecord{});
    clearKeyEntries(pd, i, keys);
    clearInputRows(pd, inputRunOf(a, n));
    RemoveInputModuleParameterRow(pd, address);
    clipboard.clear();
    return DeleteOutcome::Deleted;
}

bool ConfirmCloseWithClipboard(const DeviceClipboard &clipboard)
{
    // With nothing waiting to be pasted the window closes without a question.
    if (!clipboard.filled)
        return true;
    const QString text =
        QStringLiteral("ACHTUNG: Es ist ein Apparat in der Zwischenablage, der noch nicht eingefügt wurde!") + kCrLf +
        kCrLf + QStringLiteral("Wenn Sie diesen noch einfügen möchten, wählen Sie «Nein» oder «Abbrechen».") + kCrLf +
        kCrLf +
        QStringLiteral("Wenn Sie das Fenster mit Verlust der Zwischenablage trotzdem schliessen möchten, wählen Sie "
                       "«Ja».");
    return askYes(QStringLiteral("Fenster schliessen"), text);
}

}  // namespace qov::inputs
