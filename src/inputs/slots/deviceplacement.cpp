/*
 * Decides whether a device type may take the current slot and enters it there. CheckPlacement only
 * reads the project data and returns a refusal, whose empty text means that the type may be
 * placed. PlaceDeviceType runs this check first and then sets type and generation, while the
 * slot's address stays, which is why the check compares the old device's address count with the
 * new type's needs. The small type tests at the top supply the groups for these rules.
 */
#include "inputs/slots/deviceplacement.h"

#include "core/projectdata.h"
#include "inputs/catalogue/devicecatalogue.h"
#include "inputs/inputmoduleparameters.h"
#include "inputs/catalogue/inputmodulerows.h"
#include "inputs/slots/slotrecords.h"
#include "platform/prompts.h"

#include <QCoreApplication>

namespace qov::inputs {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kDiverseShape = 16;

// Both ends belong to the range.
bool in(int type, int first, int last) { return type >= first && type <= last; }

// Types that CheckPlacement lets replace an addressed device only if it has two addresses, or one
// with the next address not taken as another device's start.
bool isTwoAddressCheckType(int t)
{
    return in(t, 25, 32) || t == 45 || t == 48 || t == 69 || t == 74 || t == 89 || t == 103 || in(t, 114, 118) ||
           t == 121 || t == 122 || in(t, 135, 139);
}
bool isSixAddressType(int t)
{
    return t == 65 || in(t, 70, 72) || t == 76 || t == 79 || t == 93 || t == 94;
}
bool isNoAddressType(int t) { return in(t, 33, 38) || t == 43 || t == 44 || t == 80; }

const QString kCountsDiffer =
    QStringLiteral("Bitte löschen Sie zuerst den bestehenden Apparat, da der neue nicht gleich viele Adressen belegt.");

// The first slot (combination 0 up, slot 0 up) whose start address is the
// number; -1 when none.
int slotStartingAt(const ProjectData &pd, int address)
{
    // Compares start addresses only: a device starting at 10 with count 2 is found for 10, not for
    // 11.
    for (int i = 0; i < model::DeviceSlots; ++i) {
        if (slotAddressOf(pd, i) == address)
            return i;
    }
    return -1;
}

}  // namespace

// The six-address types are all included, so a type added to that group is also bound to the
// 'Diverse' combination.
bool isDiverseOnlyType(int t)
{
    return isSixAddressType(t) || t == 77 || in(t, 106, 113);
}

bool isPushButtonType(int t) { return in(t, 1, 32) || in(t, 123, 138); }

// A catalogue text that is no valid count gives 0, so callers need not handle negative numbers.
int placementAddressCount(int type) { return std::max(countFromText(catalogueRow(type).layout.addressCount), 0); }

// Yields 0, 1 or 2. Generation 3, which stands for a built-in actuator, is not assigned here.
int generationForType(int type)
{
    if (isPushButtonType(type))
        return 2;
    return type == 96 || type == 97 ? 1 : 0;
}

// The first rule that fails supplies the message, so the order decides what the installer reads
// when several apply.
PlacementRefusal CheckPlacement(const ProjectData &pd, int k)
{
    const int c = pd.CurrentCombination;
    const int i = c * model::SlotsPerCombination + pd.CurrentSlot;
    if (k == 75)
        return {QStringLiteral("Bitte Wetterstation auf der Hauptseite konfigurieren")};
    if (isDiverseOnlyType(k) && pd.array_KombiArt[c] != kDiverseShape)
        return {QStringLiteral("Bitte wählen Sie für diesen Apparat die Kombination 'Diverse'")};
    // Only another push button type may replace a generation 3 device.
    if (!isPushButtonType(k) && pd.array_KeyGeneration[i] == 3)
        return {QStringLiteral("Der bestehene Apparat der Generation Mk2 mit Aktor kann nicht durch einen Apparat "
                               "ohne Aktor ersetzt werden.")};
    const int oldAddress = slotAddressOf(pd, i);
    // The count rules concern just a slot that already has a valid address; without one only the
    // key entry check further down remains.
    if (oldAddress >= 0) {
        const int oldCount = slotCountOf(pd, i);
        // Two old addresses fit as they are. A single one, say 17, passes if no device starts at
        // 18; at the highest address there is no next one. Other counts are refused.
        if (isTwoAddressCheckType(k) && oldCount != 2) {
            if (oldCount != 1)
                return {kCountsDiffer};
            if (oldAddress == kMaxInputAddress)
                return {QStringLiteral("Der bestehende Apparat hat bereits die höchste mögliche Adresse. Er kann "
                                       "nicht durch einen Apparat mit 2 Adressen ersetzt werden")};
            const int occupant = slotStartingAt(pd, oldAddress + 1);
            if (occupant >= 0)
                return {QStringLiteral("Der neue Apparat belegt 2 Adressen, die auf den bestehenden Apparat folgende "
                                       "Adresse ist aber bereits belegt durch:") +
                            kCrLf + kCrLf +
                            slotReferenceText(pd, oldAddress + 1, occupant / model::SlotsPerCombination) + kCrLf +
                            kCrLf,
                        true};
        }
        if ((k == 40 || k == 78) && oldCount != 4)
            return {kCountsDiffer};
        if (isSixAddressType(k) && oldCount != 6)
            return {kCountsDiffer};
        if (isNoAddressType(k))
            return {QStringLiteral("Bitte löschen Sie zuerst den bestehenden Apparat, da der neue keine Adressen "
                                   "belegt.")};
    }
    // Two devices must never share key entries.
    if (k != EmptySlotType) {
        // Tries the new type's count in a copy of the combination's layout. The empty type skips
        // this, as it brings no key entries.
        SlotLayout layout = slotLayoutOf(pd, c);
        layout[pd.CurrentSlot] = placementAddressCount(k);
        const QString conflict = keyEntryConflict(layout, pd.CurrentSlot);
        if (!conflict.isEmpty())
            return {conflict};
    }
    return {};
}

// The project is marked as modified even when the placement is refused, because the mark is set
// before the check.
bool PlaceDeviceType(ProjectData &pd, int k)
{
    pd.ProjectModified = 1;
    const PlacementRefusal refusal = CheckPlacement(pd, k);
    if (!refusal.text.isEmpty()) {
        if (refusal.occupantBox)
            platform::showMessage(refusal.text, platform::MsgButtons::Ok, platform::MsgIcon::None,
                                  QCoreApplication::applicationName());
        else
            platform::showMessage(refusal.text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                  QStringLiteral("Information"));
        return false;
    }
    const int i = pd.CurrentCombination * model::SlotsPerCombination + pd.CurrentSlot;
    // Must be read before the type is overwritten, since the migration below depends on what stood
    // here.
    const int oldType = pd.array_TasterTyp[i];
    pd.array_KeyGeneration[i] = std::int16_t(generationForType(k));
    pd.array_TasterTyp[i] = std::int16_t(k);
    // Going from type 68 or 69 to 139 keeps the way of working: 69 becomes "Flanke", 68 becomes
    // "Statisch". The mode is stored in the parameter row of the address, so that row has to exist
    // first.
    if (k == 139 && (oldType == 68 || oldType == 69)) {
        const QString &address = pd.array_TasterAdresse[i];
        // A row the address has already is reused, so no second row is left
        // behind unused.
        if (FindInputModuleParameterRow(pd, address) < 0)
            AddInputModuleParameterRow(pd, address);
        SetInputModuleMode(pd, address, oldType == 69 ? QStringLiteral("Flanke") : QStringLiteral("Statisch"));
        platform::showMessage(QStringLiteral("Sie haben den TERAVIN Ein 04 KS von Mk1 auf Mk2 migriert. Bitte ") +
                                  kCrLf + QStringLiteral("vergessen Sie nicht die Betriebsparameter anzupassen!"),
                              platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Information"));
    }
    return true;
}

// Reads the number between the two marks: in "@01#78@02#" they start at 0 and 6, which leaves the
// two characters "78". The result is -1 unless isDeviceType accepts the number.
int typeFromPictureTag(const QString &tag)
{
    const qsizetype start = tag.indexOf(QStringLiteral("@01#"));
    const qsizetype end = tag.indexOf(QStringLiteral("@02#"));
    // A missing end mark gives -1 and so fails the same test as one that comes too early. Marks
    // with nothing between them pass here, but the empty text then fails as a number.
    if (start < 0 || end < start + 4)
        return -1;
    bool ok = false;
    const int type = tag.mid(start + 4, end - start - 4).toInt(&ok);
    return ok && isDeviceType(type) ? type : -1;
}

}  // namespace qov::inputs
