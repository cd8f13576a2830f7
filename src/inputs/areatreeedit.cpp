/*
 * Creates, renames, deletes, reorders and moves areas, rooms and combinations, keeping two forms
 * of one tree in step: the CArea nodes of the data store, whose sort orders start at 0, and the
 * code texts in ProjectData, whose numbers start at 1. The edits check their keys first, so an
 * unknown key raises an error before either form has changed. The tables are then edited by
 * renumbering codes: neighbours shift by one to open or fill a place, while a combination's data
 * stays at its index except on deletion. Area and room names are repeated at the index of each
 * combination below them, so edits must write them there too. An empty result means that nothing
 * was changed.
 */
#include "inputs/areatreeedit.h"

#include "core/areas.h"
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "platform/prompts.h"

namespace qov::inputs {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

constexpr int kMaxIndex = model::Combinations - 1;

QString areaPrefix(int area)
{
    return QStringLiteral("a%1").arg(area);
}

// Builds the start of a code down to the room: area 2, room 3 gives "a2b3".
QString roomPrefix(int area, int room)
{
    return QStringLiteral("a%1b%2").arg(area).arg(room);
}

// Runs step on the first combination find gives, again and again until it
// gives none, at most once per index.
template <class Find, class Step>
void repeatOnFound(Find find, Step step)
{
    // step must change the code so that find no longer gives that index. If it did not, the same
    // index would come back until the cap ends the loop.
    for (int tries = 0; tries < model::Combinations; ++tries) {
        const int i = find();
        if (i < 0)
            return;
        step(i);
    }
}

// The last number in use from x on: the first y = x, x + 1, ... that does
// not exist, minus one.
template <class Exists>
int lastInUse(int x, Exists exists)
{
    // With x = 2 and numbers 2, 3 and 4 in use, y stops at 5 and the result is 4. If x itself is
    // not in use the result is x - 1, and a caller's loop from there down to x does not run at
    // all.
    int y = x;
    for (int tries = 0; tries < model::Combinations && exists(y); ++tries)
        ++y;
    return y - 1;
}

// Callers rely on this never returning: requireStoreArea, for one, dereferences its pointer right
// after the null test.
[[noreturn]] void raiseMissingArea(const QString &operation, const QString &key)
{
    raiseError(errnum::BadArgument, QStringLiteral("Einmask8.") + operation,
               QStringLiteral("Einmask8.") + operation + QStringLiteral(": no area for key ") + key);
}

CArea &requireStoreArea(const CDataStore &store, const QString &operation, const QString &key, int area,
                        int room = 0, int combination = 0)
{
    CArea *node = FindStoreArea(store, area, room, combination);
    if (!node)
        raiseMissingArea(operation, key);
    return *node;
}

// Gives true after telling the user that no index is free; the caller must then leave without
// changing anything. Once it gives false, a later FindFirstFreeCombination in the same edit is
// sure to find a real index, because renumbering codes takes none.
bool refuseWhenFull(const ProjectData &pd)
{
    if (FindFirstFreeCombination(pd) < kAllCombinationsInUse)
        return false;
    platform::showMessage(QStringLiteral("Es können keine weiteren Kombinationen angelegt werden."),
                          MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
    return true;
}

void fillNewCombination(ProjectData &pd, int index, const QString &code, const QString &areaName,
                        const QString &roomName)
{
    pd.array_Code[index] = code;
    // A number other than 0 marks the index as taken; FindFirstFreeCombination looks for the first
    // 0.
    pd.array_KombiNummer[index] = 1;
    pd.array_EGOGText[index] = areaName;
    pd.array_ZimmerText[index] = roomName;
    pd.array_Kombination[index] = kNewCombinationName;
    ClearCombination(pd, index);
}

void logInfo(const QString &line)
{
    GetLogger().LogInfo(line);
}

// The source node leaves its parent and takes the target's place among the
// target's siblings. Reordering reads the target's place before the source
// leaves (both share a parent); moving reads it after, since removing the
// source may close a gap before the target.
void moveStoreNode(CArea &source, CArea &target, bool reorder)
{
    // Holds the node alive between leaving one parent and joining the other, when the old parent's
    // reference may have been the last one.
    const AreaPtr keep = source.shared_from_this();
    CArea *targetParent = target.Parent();
    std::int16_t sortOrder = target.SortOrder();
    if (reorder) {
        source.RemoveFromParent();
    } else {
        if (CArea *oldParent = source.Parent())
            oldParent->RemoveArea(source, true);
        sortOrder = target.SortOrder();
    }
    source.SetSortOrder(sortOrder);
    targetParent->Add(keep);
}

// Both nodes of a drop, checked before anything changes.
struct StorePair {
    // Plain pointers that own nothing: the nodes live through the shared pointers of the tree, or
    // through the one moveStoreNode keeps while the source is detached.
    CArea *source;
    CArea *target;
};

StorePair requireStorePair(const CDataStore &store, const QString &operation, const QString &sourceKey,
                           const QString &targetKey, NodeKind level)
{
    const auto find = [&](const QString &key) -> CArea * {
        const CodeNumbers n = SplitCode(key);
        // Parts below the wanted level become 0 so that the search stops there: at room level a
        // key a2b3c4 finds the node of room 3, not its combination.
        const int room = level == NodeKind::Area ? 0 : n.room;
        const int combination = level == NodeKind::Combination ? n.combination : 0;
        CArea *node = FindStoreArea(store, n.area, room, combination);
        // The root of a drop's node must exist too, since moveStoreNode uses the target's parent
        // without a test.
        if (!node || !node->Parent())
            raiseMissingArea(operation, key);
        return node;
    };
    return {find(sourceKey), find(targetKey)};
}

// Turns a key into its table index and raises an error when no combination has that code, so
// callers can use the result as an index without a test.
int requireCombination(const ProjectData &pd, const QString &operation, const QString &key)
{
    const int index = FindCombinationByCode(pd, key);
    if (index < 0)
        raiseError(errnum::BadArgument, QStringLiteral("Einmask8.") + operation,
                   QStringLiteral("Einmask8.") + operation + QStringLiteral(": no combination ") + key);
    return index;
}

// Every combination examined (all indexes with a code; for rooms only those
// of the area) has the number at its level replaced.
template <class Change>
void changeLevelNumbers(ProjectData &pd, NodeKind level, int area, Change change)
{
    // Goes over every index and skips empty codes instead of stopping at the first one, unlike the
    // scans by code.
    for (int i = 0; i <= kMaxIndex; ++i) {
        QString &code = pd.array_Code[i];
        if (code.isEmpty())
            continue;
        CodeNumbers n = SplitCode(code);
        if (level == NodeKind::Room && n.area != area)
            continue;
        // A reference into n, so that writing the number below also changes the code built from n.
        int &number = level == NodeKind::Area ? n.area : n.room;
        const int changed = change(number);
        if (changed != number) {
            number = changed;
            code = MakeCode(n.area, n.room, n.combination);
        }
    }
}

// The source number e walks to d one step at a time; each neighbour it
// passes is parked above 260 and comes back one number nearer to e.
void parkingReorder(ProjectData &pd, NodeKind level, int area, int e, int d)
{
    // Moving 2 to 4: the first step parks 3 at 302 and makes 2 a 3, the second parks 4 at 303 and
    // makes that 3 a 4. The last pass takes 300 off the parked numbers, so the old 3 ends as 2 and
    // the old 4 as 3.
    if (d > e) {
        for (int s = 0; s <= d - e - 1; ++s) {
            changeLevelNumbers(pd, level, area, [&](int n) {
                if (n == e + s + 1)
                    return n + 299;
                return n == e + s ? n + 1 : n;
            });
        }
    } else {
        // The mirror case, moving 4 to 2: 3 is parked at 304 and 4 becomes 3, then 2 is parked at
        // 303 and that 3 becomes 2. After the last pass the old 3 is 4 and the old 2 is 3.
        for (int s = 0; s >= d - e + 1; --s) {
            changeLevelNumbers(pd, level, area, [&](int n) {
                if (n == e + s - 1)
                    return n + 301;
                return n == e + s ? n - 1 : n;
            });
        }
    }
    // Numbers in use cannot pass 256, as there is at most one per index, and parked ones start
    // above 300, so the limit of 260 tells them apart.
    changeLevelNumbers(pd, level, area, [](int n) { return n > 260 ? n - 300 : n; });
}

}  // namespace

// ---- creating -------------------------------------------------------------

TreeEditResult NewAreaNode(ProjectData &pd, CDataStore &store, const QString &key)
{
    // The new area takes the number of the area in key; that area and the ones after it move up by
    // one.
    if (refuseWhenFull(pd))
        return {};
    const int n = SplitCode(key).area;
    if (n <= 0 || !store.RootArea())
        raiseMissingArea(QStringLiteral("NewAreaNode"), key);
    const int last = lastInUse(n, [&](int y) { return FindFirstCombinationOfArea(pd, areaPrefix(y)) >= 0; });
    // Runs from the highest number down, so that each area moves into a number already vacated.
    // Going upwards, area 2 would become 3 and then be moved again together with the real area 3.
    for (int number = last; number >= n; --number) {
        repeatOnFound([&] { return FindFirstCombinationOfArea(pd, areaPrefix(number)); },
                      [&](int i) { pd.array_Code[i] = OffsetCode(pd.array_Code[i], 1, 0, 0); });
    }
    // Sort orders count from 0, so area n stands at n - 1. A room and a combination are added with
    // it because the tables know an area only through the code of a combination.
    const AreaPtr area = store.RootArea()->AddNew(kNewAreaName, std::int16_t(n - 1), QString());
    area->AddNew(kNewRoomName, -1, QString())->AddNew(kNewCombinationName, -1, QString());
    const int index = FindFirstFreeCombination(pd);
    fillNewCombination(pd, index, MakeCode(n, 1, 1), kNewAreaName, kNewRoomName);
    return {true, MakeCode(n, 0, 0), -1};
}

TreeEditResult NewRoomNode(ProjectData &pd, CDataStore &store, const QString &key)
{
    if (refuseWhenFull(pd))
        return {};
    const CodeNumbers k = SplitCode(key);
    const int n = k.area;
    // A room key puts the new room in that room's place; an area key such as a2b0c0 has room 0,
    // and the new room becomes the area's first.
    const int m = k.room > 0 ? k.room : 1;
    CArea &areaNode = requireStoreArea(store, QStringLiteral("NewRoomNode"), key, n);
    // The area's name is taken from one of its combinations, since the tables have no entry for an
    // area itself. It stays empty if none is found.
    const int areaIndex = FindFirstCombinationOfArea(pd, areaPrefix(n));
    const QString areaName = areaIndex >= 0 ? pd.array_EGOGText[areaIndex] : QString();
    const int last = lastInUse(m, [&](int y) { return FindFirstCombinationOfRoom(pd, roomPrefix(n, y)) >= 0; });
    // Downwards for the same reason as in NewAreaNode: room number + 1 must be vacated before room
    // number moves into it.
    for (int number = last; number >= m; --number) {
        repeatOnFound([&] { return FindFirstCombinationOfRoom(pd, roomPrefix(n, number)); },
                      [&](int i) { pd.array_Code[i] = OffsetCode(pd.array_Code[i], 0, 1, 0); });
    }
    areaNode.AddNew(kNewRoomName, std::int16_t(m - 1), QString())->AddNew(kNewCombinationName, -1, QString());
    const int index = FindFirstFreeCombination(pd);
    fillNewCombination(pd, index, MakeCode(n, m, 1), areaName, kNewRoomName);
    return {true, MakeCode(n, m, 0), -1};
}

// The new combination becomes number 1 of its room, whatever combination key names, and the
// existing ones move up by one. Its area and room names are copied from a combination already
// there.
TreeEditResult NewCombinationNode(ProjectData &pd, CDataStore &store, const QString &key)
{
    if (refuseWhenFull(pd))
        return {};
    const CodeNumbers k = SplitCode(key);
    CArea &roomNode = requireStoreArea(store, QStringLiteral("NewCombinationNode"), key, k.area, k.room);
    int first = FindCombinationByCode(pd, MakeCode(k.area, k.room, 1));
    if (first < 0)
        first = FindFirstCombinationOfRoom(pd, roomPrefix(k.area, k.room));
    const QString areaName = first >= 0 ? pd.array_EGOGText[first] : QString();
    const QString roomName = first >= 0 ? pd.array_ZimmerText[first] : QString();
    const int last =
        lastInUse(1, [&](int y) { return FindCombinationByCode(pd, MakeCode(k.area, k.room, y)) >= 0; });
    // With codes c1 to c3, c3 becomes c4, then c2 c3, then c1 c2, which leaves c1 free for the new
    // one. Starting at c1 would give two combinations the code c2.
    for (int number = last; number >= 1; --number) {
        const QString code = MakeCode(k.area, k.room, number);
        repeatOnFound([&] { return FindCombinationByCode(pd, code); },
                      [&](int i) { pd.array_Code[i] = OffsetCode(code, 0, 0, 1); });
    }
    // Sort order 0 matches combination number 1 in the code.
    roomNode.AddNew(kNewCombinationName, 0, QString());
    const int index = FindFirstFreeCombination(pd);
    fillNewCombination(pd, index, MakeCode(k.area, k.room, 1), areaName, roomName);
    return {true, MakeCode(k.area, k.room, 1), index};
}

TreeEditResult CreateFirstArea(ProjectData &pd, CDataStore &store)
{
    if (!store.RootArea())
        raiseMissingArea(QStringLiteral("CreateFirstArea"), QString());
    // A combination the tree could not place still holds its devices: the
    // first area takes the first free index, not index 0.
    const int index = FindFirstFreeCombination(pd);
    if (index == kAllCombinationsInUse)
        return {};
    store.RootArea()
        ->AddNew(kNewAreaName, -1, QString())
        ->AddNew(kNewRoomName, -1, QString())
        ->AddNew(kNewCombinationName, -1, QString());
    // The new combination becomes the current one, which the other creating routines leave to
    // their callers through the result.
    pd.CurrentCombination = index;
    fillNewCombination(pd, index, MakeCode(1, 1, 1), kNewAreaName, kNewRoomName);
    return {true, MakeCode(1, 1, 1), index};
}

// ---- renaming ---------------------------------------------------------------

RenameOutcome RenameTreeNode(ProjectData &pd, CDataStore &store, const QString &key, NodeKind kind,
                             const QString &newName)
{
    if (newName.isEmpty()) {
        platform::showMessage(QStringLiteral("Das Feld darf nicht leer sein"), MsgButtons::Ok,
                              MsgIcon::Information, QStringLiteral("Information"));
        logInfo(QStringLiteral("try rename area with key: ") + key + QStringLiteral(" to Emtpy String ignored"));
        return RenameOutcome::Refused;
    }
    logInfo(QStringLiteral("try rename area with key: ") + key + QStringLiteral(" to Name: ") + newName);
    const auto fail = [&] {
        raiseError(errnum::BadArgument, QStringLiteral("Einmask8.TreeView1.AfterLabelEdit"),
                   QStringLiteral("Einmask8.TreeView1.AfterLabelEdit failed ") + key + QLatin1Char(' ') + newName);
    };
    CArea *node = FindStoreAreaByKey(store, key);
    if (!node) {
        GetLogger().LogError(QStringLiteral("area not found: ") +
                             (store.RootArea() ? store.RootArea()->Serialize() : QString()));
        fail();
    }
    const CodeNumbers k = SplitCode(key);
    const int n = CountCodesInUse(pd);
    // Must come before SetTitle: a combination present in the store but not in the tables would
    // otherwise be renamed in one and not in the other.
    if (kind == NodeKind::Combination && FindCombinationByCode(pd, key) < 0)
        fail();
    node->SetTitle(newName);
    // Renaming area a2b0c0 writes the name at the indexes of a2b1c1, a2b1c2, a2b2c1 and so on, as
    // each holds its own copy.
    for (int i = 0; i < n; ++i) {
        const CodeNumbers c = SplitCode(pd.array_Code[i]);
        bool hit = false;
        if (kind == NodeKind::Area && c.area == k.area) {
            pd.array_EGOGText[i] = newName;
            hit = true;
        } else if (kind == NodeKind::Room && c.area == k.area && c.room == k.room) {
            pd.array_ZimmerText[i] = newName;
            hit = true;
        } else if (kind == NodeKind::Combination && pd.array_Code[i] == key) {
            pd.array_Kombination[i] = newName;
            hit = true;
        }
        // Runs after the new name is in the tables, so the location texts are set with the tables
        // already up to date.
        if (hit)
            SetBuiltInActuatorLocations(pd, i);
    }
    return RenameOutcome::Renamed;
}

// ---- deleting ---------------------------------------------------------------

TreeEditResult DeleteTreeNode(ProjectData &pd, CDataStore &store, const QString &key)
{
    // The first free index serves as the number of combinations. That holds while the used indexes
    // have no hole: creating takes the first free index, and deleting fills the hole from the
    // highest one.
    const int n = FindFirstFreeCombination(pd);
    if (n == 0)
        return {};
    if (n == 1) {
        platform::showMessage(QStringLiteral("Die letzte kann nicht gelöscht werden"), MsgButtons::Ok,
                              MsgIcon::Information, QStringLiteral("Löschen"));
        return {};
    }
    const int index = requireCombination(pd, QStringLiteral("DeleteTreeNode"), key);
    // The devices of combination index lie in a flat table, SlotsPerCombination entries from index
    // * SlotsPerCombination on. One slot that is not empty is enough to refuse.
    for (int s = 0; s < model::SlotsPerCombination; ++s) {
        if (pd.array_TasterTyp[index * model::SlotsPerCombination + s] != kEmptySlotType) {
            platform::showMessage(QStringLiteral("Bitte löschen Sie vorher alle Apparate"), MsgButtons::Ok,
                                  MsgIcon::Information, QStringLiteral("Information"));
            return {};
        }
    }
    if (platform::showMessage(QStringLiteral("Die Kombination wird endgültig gelöscht. Wollen Sie das?"),
                              MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Löschen"), 2) !=
        MsgAnswer::Yes)
        return {};
    const CodeNumbers k = SplitCode(key);
    CArea *node = FindStoreAreaByKey(store, key);
    if (!node || !node->Parent())
        raiseMissingArea(QStringLiteral("DeleteTreeNode"), key);
    node->Parent()->RemoveArea(*node, true);
    // The deleted combination leaves the numbering first: the highest index
    // in use moves into its place, so the scans below never meet its code.
    const int highest = n - 1;
    CopyCombination(pd, index, highest);
    // Deleting c2 of c1 to c4 turns c3 into c2 and c4 into c3; c5 is not found and ends the loop.
    // Going upwards is right here, because the number below is already vacant.
    for (int c = k.combination + 1;; ++c) {
        const int i = FindCombinationByCode(pd, MakeCode(k.area, k.room, c));
        if (i < 0 || c > model::Combinations)
            break;
        pd.array_Code[i] = MakeCode(k.area, k.room, c - 1);
    }
    // A room or area exists only through its combinations, so deleting the last one of a room can
    // leave a gap in the room or area numbers.
    CloseCodeGaps(pd, k.area, k.room);
    // If another combination moved into index, that index is still in use and becomes current. If
    // the deleted one was itself the highest, index is now free and 0 is taken, which is in use
    // since at least two combinations existed.
    pd.CurrentCombination = std::int16_t(index < highest ? index : 0);
    return {true, QString(), -1};
}

// ---- drag and drop ----------------------------------------------------------

TreeEditResult ReorderAreaNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                               const QString &targetKey)
{
    if (sourceKey == targetKey)
        return {};
    const StorePair p =
        requireStorePair(store, QStringLiteral("ReorderAreaNode"), sourceKey, targetKey, NodeKind::Area);
    logInfo(QStringLiteral("Einmask8 swap Area ") + sourceKey + QStringLiteral(" with ") + targetKey);
    moveStoreNode(*p.source, *p.target, true);
    // Only the codes change; names and devices stay at their indexes and follow their area. The 0
    // is not read at area level.
    parkingReorder(pd, NodeKind::Area, 0, SplitCode(sourceKey).area, SplitCode(targetKey).area);
    return {true, targetKey, -1};
}

TreeEditResult ReorderRoomNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                               const QString &targetKey)
{
    if (sourceKey == targetKey)
        return {};
    const StorePair p =
        requireStorePair(store, QStringLiteral("ReorderRoomNode"), sourceKey, targetKey, NodeKind::Room);
    logInfo(QStringLiteral("Einmask8 swap Area ") + sourceKey + QStringLiteral(" with ") + targetKey);
    moveStoreNode(*p.source, *p.target, true);
    const CodeNumbers s = SplitCode(sourceKey);
    // Both rooms are renumbered within the source's area, so the target must be a room of that
    // same area.
    parkingReorder(pd, NodeKind::Room, s.area, s.room, SplitCode(targetKey).room);
    return {true, targetKey, -1};
}

TreeEditResult ReorderCombinationNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                                      const QString &targetKey)
{
    if (sourceKey == targetKey)
        return {};
    const StorePair p = requireStorePair(store, QStringLiteral("ReorderCombinationNode"), sourceKey, targetKey,
                                         NodeKind::Combination);
    // The index stays the same throughout, as only codes are swapped; at the end it gives the
    // combination's new code.
    const int moved = requireCombination(pd, QStringLiteral("ReorderCombinationNode"), sourceKey);
    logInfo(QStringLiteral("Einmask8 swap Area ") + sourceKey + QStringLiteral(" with ") + targetKey);
    moveStoreNode(*p.source, *p.target, true);
    const CodeNumbers s = SplitCode(sourceKey);
    const int d = s.combination;
    const int h = SplitCode(targetKey).combination;
    // Swaps the codes of two numbers in the room and does nothing if either is missing.
    const auto exchange = [&](int first, int second) {
        const int i = FindCombinationByCode(pd, MakeCode(s.area, s.room, first));
        const int j = FindCombinationByCode(pd, MakeCode(s.area, s.room, second));
        if (i >= 0 && j >= 0)
            std::swap(pd.array_Code[i], pd.array_Code[j]);
    };
    // Moving 1 to 3 swaps 1 with 2, then 2 with 3: the source ends as 3, the old 2 as 1 and the
    // old 3 as 2. At each step the source holds number d + step.
    if (h > d) {
        for (int step = 0; step <= h - d - 1; ++step)
            exchange(d + step, d + step + 1);
    } else {
        for (int step = 0; step >= h - d + 1; --step)
            exchange(d + step, d + step - 1);
    }
    return {true, pd.array_Code[moved], moved};
}

TreeEditResult MoveCombinationNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                                   const QString &targetKey)
{
    if (sourceKey == targetKey)
        return {};
    const StorePair p = requireStorePair(store, QStringLiteral("MoveCombinationNode"), sourceKey, targetKey,
                                         NodeKind::Combination);
    const int moved = requireCombination(pd, QStringLiteral("MoveCombinationNode"), sourceKey);
    requireCombination(pd, QStringLiteral("MoveCombinationNode"), targetKey);
    logInfo(QStringLiteral("Einmask8 move Area ") + sourceKey + QStringLiteral(" to ") + targetKey);
    moveStoreNode(*p.source, *p.target, false);
    const CodeNumbers s = SplitCode(sourceKey);
    const CodeNumbers t = SplitCode(targetKey);
    const int last = lastInUse(
        t.combination, [&](int y) { return FindCombinationByCode(pd, MakeCode(t.area, t.room, y)) >= 0; });
    // Opens the target's number in its room, from the top down so that no two combinations share a
    // code. The old target ends one number higher.
    for (int number = last; number >= t.combination; --number) {
        const int i = FindCombinationByCode(pd, MakeCode(t.area, t.room, number));
        if (i >= 0)
            pd.array_Code[i] = MakeCode(t.area, t.room, number + 1);
    }
    pd.array_Code[moved] = targetKey;
    // The old target is now at t.combination + 1 and supplies the area and room names, since those
    // at the moved index still belong to the room it came from.
    const int named = FindCombinationByCode(pd, MakeCode(t.area, t.room, t.combination + 1));
    if (named >= 0) {
        pd.array_EGOGText[moved] = pd.array_EGOGText[named];
        pd.array_ZimmerText[moved] = pd.array_ZimmerText[named];
    }
    // The moved combination already has its new code, so this closes the place it left: after c2
    // has gone, c3 becomes c2 and c4 becomes c3.
    for (int c = s.combination + 1; c <= model::Combinations; ++c) {
        const int i = FindCombinationByCode(pd, MakeCode(s.area, s.room, c));
        if (i < 0)
            break;
        pd.array_Code[i] = MakeCode(s.area, s.room, c - 1);
    }
    CloseCodeGaps(pd, s.area, s.room);
    // The code is read back instead of returning targetKey: if the source room became empty,
    // closing the gaps may have renumbered the target's room or area.
    return {true, pd.array_Code[moved], moved};
}

TreeEditResult MoveRoomNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                            const QString &targetKey)
{
    if (sourceKey == targetKey)
        return {};
    const StorePair p =
        requireStorePair(store, QStringLiteral("MoveRoomNode"), sourceKey, targetKey, NodeKind::Room);
    const CodeNumbers s = SplitCode(sourceKey);
    const CodeNumbers t = SplitCode(targetKey);
    // Any one combination of the room will do: its index does not change, so its code shows at the
    // end where the room went.
    const int moved = FindFirstCombinationOfRoom(pd, roomPrefix(s.area, s.room));
    if (moved < 0 || FindFirstCombinationOfRoom(pd, roomPrefix(t.area, t.room)) < 0)
        raiseMissingArea(QStringLiteral("MoveRoomNode"), sourceKey);
    logInfo(QStringLiteral("Einmask8 move Area ") + sourceKey + QStringLiteral(" to ") + targetKey);
    moveStoreNode(*p.source, *p.target, false);
    // Here a room counts as in use when it has a combination number 1, which holds as long as the
    // numbers have no gaps.
    const int last = lastInUse(
        t.room, [&](int y) { return FindCombinationByCode(pd, MakeCode(t.area, y, 1)) >= 0; });
    for (int number = last; number >= t.room; --number) {
        repeatOnFound([&] { return FindFirstCombinationOfRoom(pd, roomPrefix(t.area, number)); },
                      [&](int i) { pd.array_Code[i] = OffsetCode(pd.array_Code[i], 0, 1, 0); });
    }
    // The shift has put the old target room at t.room + 1. Its area name is read now and given to
    // the combinations that move in; their room name moves along unchanged.
    const int named = FindFirstCombinationOfRoom(pd, roomPrefix(t.area, t.room + 1));
    const QString areaName = named >= 0 ? pd.array_EGOGText[named] : QString();
    repeatOnFound([&] { return FindFirstCombinationOfRoom(pd, roomPrefix(s.area, s.room)); },
                  [&](int i) {
                      // These must be fresh for every combination: FillCodeParts writes the code's
                      // own number into combination, and a variable kept between calls would give
                      // all later ones the first one's number. With target a3b1, a1b2c3 becomes
                      // a3b1c3.
                      int area = t.area;
                      int room = t.room;
                      int combination = 0;
                      pd.array_Code[i] = FillCodeParts(pd.array_Code[i], area, room, combination);
                      pd.array_EGOGText[i] = areaName;
                  });
    CloseCodeGaps(pd, s.area, s.room);
    // Taking the combination's own number off turns a code such as a3b1c2 into the room key
    // a3b1c0. It is read after CloseCodeGaps, which may have lowered the area number if the source
    // area ran empty.
    return {true, OffsetCode(pd.array_Code[moved], 0, 0, -SplitCode(pd.array_Code[moved]).combination), -1};
}

TreeEditResult ApplyTreeDrop(ProjectData &pd, CDataStore &store, DropAction action, const QString &sourceKey,
                             const QString &targetKey)
{
    switch (action) {
    case DropAction::ReorderArea:
        return ReorderAreaNode(pd, store, sourceKey, targetKey);
    case DropAction::ReorderRoom:
        return ReorderRoomNode(pd, store, sourceKey, targetKey);
    case DropAction::MoveRoom:
        return MoveRoomNode(pd, store, sourceKey, targetKey);
    case DropAction::ReorderCombination:
        return ReorderCombinationNode(pd, store, sourceKey, targetKey);
    case DropAction::MoveCombination:
        return MoveCombinationNode(pd, store, sourceKey, targetKey);
    // Neither action edits the tree, so the caller gets the empty result.
    case DropAction::Nothing:
    case DropAction::SelectCombination:
        break;
    }
    return {};
}

}  // namespace qov::inputs
