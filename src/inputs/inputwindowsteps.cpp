/*
 * Carries the project-wide steps around editing in the input window: comparing radio data before
 * and after, refreshing derived data, rebuilding the combination tree and saving.
 * TakeRadioSnapshot has to run before the edits, since MarkChangedReceiversFromSnapshot, also
 * reached through RefreshBeforeLeaving, compares the current arrays with that copy. For the tree,
 * FindUnplacedCombinations gathers the combinations that do not fit and ReportUnplacedCombinations
 * shows them.
 */
#include "inputs/inputwindowsteps.h"

#include "core/areacodes.h"
#include "core/conversions.h"
#include "core/datastore.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "inputs/areatree.h"
#include "platform/prompts.h"
#include "projectfile/projectcommands.h"

#include <algorithm>

namespace qov::inputs {

// Copies whole arrays, so later edits do not touch the copy. An array that is to count as a change
// needs both a copy here and a comparison in MarkChangedReceiversFromSnapshot.
void TakeRadioSnapshot(ProjectData &pd)
{
    pd.array_RadioSenderIdSnapshot = pd.array_RadioSenderId;
    pd.array_RadioSenderKeySnapshot = pd.array_RadioSenderKey;
    pd.array_RadioSenderExtraSnapshot = pd.array_RadioSenderExtra;
    pd.array_RadioReceiverSnapshot = pd.array_RadioReceiver;
    pd.array_RadioKindSnapshot = pd.array_RadioKind;
    pd.array_RadioLuxThresholdSnapshot = pd.array_RadioLuxThreshold;
    pd.array_RadioParam1Snapshot = pd.array_RadioParam1;
    pd.array_RadioParam2Snapshot = pd.array_RadioParam2;
    pd.array_TasterAdresseSnapshot = pd.array_TasterAdresse;
}

void MarkChangedReceiversFromSnapshot(ProjectData &pd)
{
    // The range test keeps a stored number outside the receiver table from writing past the flags.
    // Flags are only set here, never reset.
    const auto mark = [&](int receiver) {
        if (receiver >= 0 && receiver < model::RadioReceivers)
            pd.array_RadioReceiverChanged[receiver] = 1;
    };
    for (int s = 0; s < model::DeviceSlots; ++s) {
        const int receiver = pd.array_RadioReceiver[s];
        if (receiver >= 0 && receiver < model::RadioReceivers) {
            // Changed data of a slot marks the receiver it belongs to now; one differing field is
            // enough.
            const bool changed = pd.array_RadioSenderId[s] != pd.array_RadioSenderIdSnapshot[s] ||
                                 pd.array_RadioSenderKey[s] != pd.array_RadioSenderKeySnapshot[s] ||
                                 pd.array_RadioSenderExtra[s] != pd.array_RadioSenderExtraSnapshot[s] ||
                                 pd.array_RadioKind[s] != pd.array_RadioKindSnapshot[s] ||
                                 pd.array_RadioLuxThreshold[s] != pd.array_RadioLuxThresholdSnapshot[s] ||
                                 pd.array_RadioParam1[s] != pd.array_RadioParam1Snapshot[s] ||
                                 pd.array_RadioParam2[s] != pd.array_RadioParam2Snapshot[s] ||
                                 pd.array_TasterAdresse[s] != pd.array_TasterAdresseSnapshot[s];
            if (changed)
                mark(receiver);
        }
        const int before = pd.array_RadioReceiverSnapshot[s];
        // A reassigned slot affects both sides: going from receiver 3 to 7 marks 3, which loses
        // the slot, and 7, which gains it. The value 255 is left out on either side.
        if (receiver != before) {
            if (before != 255)
                mark(before);
            if (receiver != 255)
                mark(receiver);
        }
    }
}

void FillEmptyInvertFields(ProjectData &pd)
{
    // Only empty fields are touched, so running it again changes nothing.
    for (WebAppElement &element : pd.array_WebAppElement) {
        if (element.Invert.isEmpty())
            element.Invert = QStringLiteral("0");
    }
}

void RefreshBeforeLeaving(ProjectData &pd)
{
    SetAllBuiltInActuatorLocations(pd);
    RecalcInputAddressKinds(pd);
    // Comes last so that the comparison sees the arrays as the two calls before it leave them.
    MarkChangedReceiversFromSnapshot(pd);
}

void RebuildStoreCombinations(const ProjectData &pd, CDataStore &store)
{
    // The callback is empty, so combinations reported through it pass silently here;
    // FindUnplacedCombinations makes the same call to collect them.
    store.SetCombinations(Open_11_00_GetCombinationsFromOldArrays(pd, store, [](int, const QString &) {}));
}

QList<int> FindUnplacedCombinations(const ProjectData &pd, const CDataStore &store)
{
    QList<int> unplaced;
    // Without a root area nothing can be judged, so an empty result does not prove that every
    // combination has a place.
    if (!store.RootArea())
        return unplaced;
    // Called only for its callback; the combinations it returns are dropped and the store stays
    // unchanged.
    Open_11_00_GetCombinationsFromOldArrays(pd, store, [&](int combination, const QString &) {
        unplaced.append(combination);
    });
    // Adds combinations whose code is filled but not canonical, unless the callback has already
    // listed them.
    for (int i = 0; i < model::Combinations; ++i) {
        if (!pd.array_Code[i].isEmpty() && !IsCanonicalCombinationCode(pd.array_Code[i]) && !unplaced.contains(i))
            unplaced.append(i);
    }
    // The two passes append independently: 9 from the first and 4 from the second become 4, 9.
    std::sort(unplaced.begin(), unplaced.end());
    return unplaced;
}

void ReportUnplacedCombinations(const ProjectData &pd, const QList<int> &unplaced)
{
    if (unplaced.isEmpty())
        return;
    QString text = QStringLiteral("Diese Kombinationen passen nicht in den Baum der Bereiche und Räume (ungültiger "
                                  "Schlüssel in der Projektdatei) und werden nicht angezeigt. Ihre Apparate und "
                                  "Tastentexte bleiben im Projekt erhalten:");
    for (const int i : unplaced) {
        // Index 4 is shown as combination 5. The four texts go into one arg() call, so a "%1"
        // inside a room name is not taken for a placeholder.
        text += QStringLiteral("\r\nKombination %1: %2 / %3 / %4 (Schlüssel \"%5\")")
                    .arg(i + 1)
                    .arg(pd.array_EGOGText[i], pd.array_ZimmerText[i], pd.array_Kombination[i], pd.array_Code[i]);
    }
    platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Achtung"));
}

namespace {

bool storeProject(ProjectData &pd)
{
    if (CheckFileName(pd.ProjectPath) == QLatin1String("error"))
        return false;
    if (SaveProjectFile(pd) != SaveOutcome::Written)
        return false;
    // Reset only after the file was written; a failed save keeps the project marked as modified.
    pd.ProjectModified = 0;
    return true;
}

}  // namespace

bool SaveFromInputWindow(ProjectData &pd)
{
    // Tested before storeProject, so a read-only project never reaches the file name check or the
    // write.
    if (pd.ProjectReadOnly == 1) {
        platform::showMessage(QStringLiteral("Diese Datei ist schreibgeschützt. Bitte speichern Sie sie unter "
                                             "anderem Namen mit 'Projekt speichern unter...'."),
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Achtung"));
        return false;
    }
    return storeProject(pd);
}

bool SaveAsFromInputWindow(ProjectData &pd)
{
    // The main window's road: the same folder proposal, name rule and
    // refusal of a read-only file.
    return cmdSaveProjectAs(pd).written;
}

}  // namespace qov::inputs
