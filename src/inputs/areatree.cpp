/*
 * Places combinations in a tree of areas, rooms and combinations by codes such as a1b2c3, and
 * moves or clears the data behind them. SplitCode turns a code into three numbers, on which
 * renumbering, node order and the drop rules rest; node keys have the same form, with 0 for a
 * level the node lacks. The state lies in the parallel arrays of ProjectData, where one
 * combination index owns a block of slots and a larger block of keys. The code searches end at the
 * first empty code, so used indexes must stay contiguous from 0 for them to see every combination.
 */
#include "inputs/areatree.h"

#include "core/areacodes.h"
#include "core/areas.h"
#include "core/datastore.h"
#include "core/projectdata.h"
#include "inputs/catalogue/devicekeyword.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

namespace qov::inputs {

namespace {

constexpr int kMaxIndex = model::Combinations - 1;

// A part's number as the old integer conversion read it: digits only, else 0.
int partNumber(const QString &part)
{
    // An empty, unreadable or overflowing part gives 0, which callers read as "level not present".
    bool ok = false;
    const int n = part.toInt(&ok);
    return ok ? n : 0;
}

// The comparison with the number written back rejects spellings that parse but are not canonical:
// "01" reads as 1, yet differs from "1".
bool isPositiveDecimal(const QString &part)
{
    bool ok = false;
    const int n = part.toInt(&ok);
    return ok && n > 0 && part == QString::number(n);
}

// Ignores case, so A1B2C3 splits like a1b2c3. FindCombinationByCode compares exactly and still
// tells the two apart.
int indexOfLetter(const QString &code, QChar letter)
{
    return int(code.indexOf(letter, 0, Qt::CaseInsensitive));
}

// The first index up to the first empty code whose code satisfies match.
template <class Match>
int findFirst(const ProjectData &pd, Match match)
{
    for (int i = 0; i <= kMaxIndex; ++i) {
        const QString &code = pd.array_Code[i];
        // An empty code ends the whole search, not just this index: with codes at 0, 1 and 3,
        // index 3 is never reached.
        if (code.isEmpty())
            return -1;
        if (match(code))
            return i;
    }
    return -1;
}

// Runs step on the first combination found, again and again until none is
// left, at most once per index.
template <class Find, class Step>
void repeatOnFound(ProjectData &pd, Find find, Step step)
{
    for (int tries = 0; tries < model::Combinations; ++tries) {
        // The search restarts after every step, because the step rewrites the code it found. A
        // step must make its index stop matching, or the same index is processed until the tries
        // run out.
        const int i = find();
        if (i < 0)
            return;
        step(i);
    }
}

}  // namespace

// ---- code routines --------------------------------------------------------

QString CodeAreaPart(const QString &code)
{
    // The first character is dropped unchecked. The guard below also covers b at position 0, where
    // the length would be -1 and mid would return the whole rest.
    const int b = indexOfLetter(code, QLatin1Char('b'));
    if (b < 1)
        return {};
    return code.mid(1, b - 1);
}

// The text between the first b and the first c, e.g. "12" from a3b12c4. Empty when either letter
// is missing or c comes first.
QString CodeRoomPart(const QString &code)
{
    const int b = indexOfLetter(code, QLatin1Char('b'));
    const int c = indexOfLetter(code, QLatin1Char('c'));
    if (b < 0 || c < 0 || c < b)
        return {};
    return code.mid(b + 1, c - b - 1);
}

QString CodeCombinationPart(const QString &code)
{
    const int c = indexOfLetter(code, QLatin1Char('c'));
    if (c < 0)
        return {};
    return code.mid(c + 1);
}

CodeNumbers SplitCode(const QString &code)
{
    return {partNumber(CodeAreaPart(code)), partNumber(CodeRoomPart(code)),
            partNumber(CodeCombinationPart(code))};
}

// Stricter than SplitCode, which accepts any text and yields zeros. Node keys such as a1b2c0 fail
// here, since each part must be above 0.
bool IsCanonicalCombinationCode(const QString &code)
{
    return code.startsWith(QLatin1Char('a'), Qt::CaseInsensitive) && isPositiveDecimal(CodeAreaPart(code)) &&
           isPositiveDecimal(CodeRoomPart(code)) && isPositiveDecimal(CodeCombinationPart(code));
}

QString MakeCode(int area, int room, int combination)
{
    return QStringLiteral("a%1b%2c%3").arg(area).arg(room).arg(combination);
}

// The result is not limited: -1 on a part that is 1 or unreadable gives 0 or -1, so callers must
// choose offsets that keep the parts positive.
QString OffsetCode(const QString &code, int dArea, int dRoom, int dCombination)
{
    const CodeNumbers n = SplitCode(code);
    return MakeCode(n.area + dArea, n.room + dRoom, n.combination + dCombination);
}

// A 0 argument means "take it from the code", and the caller's variable is filled too. With a2b3c4
// and 0, 5, 0 the variables become 2, 5, 4 and the result is a2b5c4.
QString FillCodeParts(const QString &code, int &area, int &room, int &combination)
{
    const CodeNumbers n = SplitCode(code);
    if (area == 0)
        area = n.area;
    if (room == 0)
        room = n.room;
    if (combination == 0)
        combination = n.combination;
    return MakeCode(area, room, combination);
}

int FindCombinationByCode(const ProjectData &pd, const QString &code)
{
    return findFirst(pd, [&](const QString &c) { return c == code; });
}

// Compares the rebuilt prefix as a whole instead of testing how the code starts; otherwise a1b1
// would also match a1b10c1.
int FindFirstCombinationOfRoom(const ProjectData &pd, const QString &prefix)
{
    return findFirst(pd, [&](const QString &c) {
        const CodeNumbers n = SplitCode(c);
        return QStringLiteral("a%1b%2").arg(n.area).arg(n.room) == prefix;
    });
}

int FindFirstCombinationOfArea(const ProjectData &pd, const QString &prefix)
{
    return findFirst(pd, [&](const QString &c) { return QStringLiteral("a%1").arg(SplitCode(c).area) == prefix; });
}

// Counts upward from combination 1 and stops at the first missing number: c1, c2 and c4 give 2.
// The result is the true count only while the numbers have no gap.
int CountCombinationsOfRoom(const ProjectData &pd, int area, int room)
{
    int k = 0;
    while (k < model::Combinations && FindCombinationByCode(pd, MakeCode(area, room, k + 1)) >= 0)
        ++k;
    return k;
}

int CountRoomsOfArea(const ProjectData &pd, int area)
{
    int r = 0;
    while (r < model::Combinations &&
           FindFirstCombinationOfRoom(pd, QStringLiteral("a%1b%2").arg(area).arg(r + 1)) >= 0)
        ++r;
    return r;
}

// Lowers every room of the area from this number on by one. The room number must be vacant, or its
// combinations would merge into the room below. Ascending order matters: a1b3 becomes a1b2 before
// a1b4 moves into a1b3, so two rooms never mix.
void RenumberRoomsFrom(ProjectData &pd, int area, int room)
{
    for (int r = room; r <= kMaxIndex; ++r) {
        const QString prefix = QStringLiteral("a%1b%2").arg(area).arg(r);
        repeatOnFound(
            pd, [&] { return FindFirstCombinationOfRoom(pd, prefix); },
            [&](int i) { pd.array_Code[i] = OffsetCode(pd.array_Code[i], 0, -1, 0); });
    }
}

// The same shift one level up: room and combination numbers stay, and the given area number must
// be vacant beforehand.
void RenumberAreasFrom(ProjectData &pd, int area)
{
    for (int n = area; n <= kMaxIndex; ++n) {
        const QString prefix = QStringLiteral("a%1").arg(n);
        repeatOnFound(
            pd, [&] { return FindFirstCombinationOfArea(pd, prefix); },
            [&](int i) { pd.array_Code[i] = OffsetCode(pd.array_Code[i], -1, 0, 0); });
    }
}

// Called after codes left a room. The room's combinations must already be numbered from 1 without
// gaps, because a missing c1 counts as an empty room.
void CloseCodeGaps(ProjectData &pd, int area, int room)
{
    if (CountCombinationsOfRoom(pd, area, room) == 0)
        RenumberRoomsFrom(pd, area, room);
    // Must follow the room shift. If room 1 was emptied while room 2 exists, the count would be 0
    // before the shift; afterwards room 2 has become room 1 and the area is kept.
    if (CountRoomsOfArea(pd, area) == 0)
        RenumberAreasFrom(pd, area);
}

// Free means combination number 0; the code is not consulted, unlike in CountCodesInUse.
int FindFirstFreeCombination(const ProjectData &pd)
{
    for (int i = 0; i <= kMaxIndex; ++i) {
        if (pd.array_KombiNummer[i] == 0)
            return i;
    }
    return kAllCombinationsInUse;
}

// The result is also the index of the first empty code, or model::Combinations when there is none.
int CountCodesInUse(const ProjectData &pd)
{
    int i = 0;
    while (i <= kMaxIndex && !pd.array_Code[i].isEmpty())
        ++i;
    return i;
}

// ---- tree nodes -------------------------------------------------------------

QList<TreeNode> BuildTreeNodes(const ProjectData &pd, const QSet<int> &leaveOut)
{
    // One pass groups the indexes by (area, room, combination, index); the
    // lowest index of an area or a room names its node.
    std::map<std::tuple<int, int, int, int>, int> order;
    QHash<QString, int> namingIndex;  // area and room keys -> lowest index
    for (int i = 0; i <= kMaxIndex; ++i) {
        const QString &code = pd.array_Code[i];
        // Skips single indexes and carries on, so unlike the code searches this loop also reaches
        // combinations behind an empty code.
        if (pd.array_EGOGText[i].isEmpty() || !IsCanonicalCombinationCode(code) || leaveOut.contains(i))
            continue;
        const CodeNumbers n = SplitCode(code);
        // The numeric key sorts a2 before a10, which text order would not. The index as last part
        // keeps repeated codes apart and puts the lowest index first.
        order.emplace(std::make_tuple(n.area, n.room, n.combination, i), i);
        // value() returns the index already stored, or i when there is none, so the first and
        // therefore lowest index survives each insert.
        namingIndex.insert(MakeCode(n.area, 0, 0), namingIndex.value(MakeCode(n.area, 0, 0), i));
        namingIndex.insert(MakeCode(n.area, n.room, 0), namingIndex.value(MakeCode(n.area, n.room, 0), i));
    }
    QList<TreeNode> nodes;
    QHash<QString, bool> seenCodes;
    // 0 can serve as "none yet" because canonical codes hold only numbers above 0.
    int area = 0;
    int room = 0;
    for (const auto &[numbers, i] : order) {
        const auto [a, r, c, index] = numbers;
        Q_UNUSED(c);
        Q_UNUSED(index);
        const QString areaKey = MakeCode(a, 0, 0);
        if (a != area) {
            area = a;
            // Without this reset, a2b1 following a1b1 would get no room node, as the room number
            // is unchanged.
            room = 0;
            // Parents are appended before their children, so a reader of the list can attach each
            // node at once.
            nodes.append({areaKey, {}, pd.array_EGOGText[namingIndex.value(areaKey)], QStringLiteral("hausbereich"),
                          QStringLiteral("1::Bereich"), NodeKind::Area, -1});
        }
        const QString roomKey = MakeCode(a, r, 0);
        if (r != room) {
            room = r;
            nodes.append({roomKey, areaKey, pd.array_ZimmerText[namingIndex.value(roomKey)], QStringLiteral("hausraum"),
                          QStringLiteral("1::Raum"), NodeKind::Room, -1});
        }
        const QString &code = pd.array_Code[i];
        if (seenCodes.contains(code))
            continue;  // a repeated code would give two nodes one key
        seenCodes.insert(code, true);
        // The tag carries the combination index, e.g. "7::Kombination", which
        // CombinationIndexFromTag reads back.
        nodes.append({code, roomKey, pd.array_Kombination[i],
                      GetDeviceTypeKeyword(pd, i * model::SlotsPerCombination),
                      QString::number(i) + QStringLiteral("::Kombination"), NodeKind::Combination, i});
    }
    return nodes;
}

NodeKind NodeKindFromTag(const QString &tag)
{
    const int sep = int(tag.indexOf(QStringLiteral("::")));
    const QString kind = sep < 0 ? QString() : tag.mid(sep + 2);
    if (kind == QLatin1String("Bereich"))
        return NodeKind::Area;
    if (kind == QLatin1String("Raum"))
        return NodeKind::Room;
    if (kind == QLatin1String("Kombination"))
        return NodeKind::Combination;
    return NodeKind::None;
}

QString NodeKindName(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Area:
        return QStringLiteral("Bereich");
    case NodeKind::Room:
        return QStringLiteral("Raum");
    case NodeKind::Combination:
        return QStringLiteral("Kombination");
    case NodeKind::None:
        break;
    }
    return {};
}

// Looks only at the number before "::", so "1::Raum" also gives 1. The number is a combination
// index only when NodeKindFromTag says Combination. A missing separator, a non-number or a value
// out of range gives -1.
int CombinationIndexFromTag(const QString &tag)
{
    const int sep = int(tag.indexOf(QStringLiteral("::")));
    bool ok = false;
    const int index = tag.left(sep < 0 ? 0 : sep).toInt(&ok);
    return ok && index >= 0 && index <= kMaxIndex ? index : -1;
}

// The area test must come first, since a3b0c0 also ends in combination 0. Anything else, even an
// empty key, counts as a combination.
NodeKind NodeKindOfKey(const QString &key)
{
    if (CodeRoomPart(key) + CodeCombinationPart(key) == QLatin1String("00"))
        return NodeKind::Area;
    if (CodeCombinationPart(key) == QLatin1String("0"))
        return NodeKind::Room;
    return NodeKind::Combination;
}

// ---- drag and drop ----------------------------------------------------------

bool IsTreeDropAllowed(const QString &sourceKey, const QString &targetKey)
{
    if (sourceKey.isEmpty() || targetKey.isEmpty())
        return false;
    const CodeNumbers s = SplitCode(sourceKey);
    const CodeNumbers t = SplitCode(targetKey);
    // Both keys must be of the same level: combination on combination, room on room, area on area.
    // A drop of a node on itself passes here and is settled by TreeDropActionFor.
    if (s.area && s.room && s.combination && t.area && t.room && t.combination)
        return true;
    if (s.area && s.room && t.area && t.room && !s.combination && !t.combination)
        return true;
    return s.area && t.area && !s.room && !s.combination && !t.room && !t.combination;
}

// Takes the level from the source alone, so the pair should have passed IsTreeDropAllowed.
DropAction TreeDropActionFor(const QString &sourceKey, const QString &targetKey)
{
    const CodeNumbers s = SplitCode(sourceKey);
    const CodeNumbers t = SplitCode(targetKey);
    // 0 is the same node, 1 the same room, 2 another room of the same area, 3 another area.
    // Dragging a1b2c0 to a1b3c0 gives 2 and reorders; to a2b1c0 it gives 3 and moves the room.
    int relation = 3;
    if (sourceKey == targetKey)
        relation = 0;
    else if (s.area == t.area && s.room == t.room)
        relation = 1;
    else if (s.area == t.area)
        relation = 2;
    switch (NodeKindOfKey(sourceKey)) {
    case NodeKind::Area:
        return relation == 0 ? DropAction::Nothing : DropAction::ReorderArea;
    case NodeKind::Room:
        if (relation == 2)
            return DropAction::ReorderRoom;
        return relation == 3 ? DropAction::MoveRoom : DropAction::Nothing;
    default:
        break;
    }
    if (relation == 0)
        return DropAction::SelectCombination;
    return relation == 1 ? DropAction::ReorderCombination : DropAction::MoveCombination;
}

// ---- data of one combination index -----------------------------------------

namespace {

// Calls f(table, defaultValue) for each slot table a combination owns.
template <class F>
void forEachSlotTable(ProjectData &pd, F f)
{
    // ClearCombination and CopyCombination both run over this list, so a slot table added here is
    // cleared and copied alike; the copy ignores the default.
    f(pd.array_TasterTyp, std::int16_t(kEmptySlotType));
    f(pd.array_TasterAdresse, QString());
    f(pd.array_AnzahlAdresse, QString());
    f(pd.array_RadioSenderId, QString());
    f(pd.array_RadioSenderKey, QString());
    f(pd.array_RadioSenderExtra, QString());
    f(pd.array_RadioReceiver, std::int16_t(255));
    f(pd.array_RadioKind, std::int16_t(0));
    f(pd.array_RadioLuxThreshold, std::int16_t(0));
    f(pd.array_RadioParam1, std::int16_t(0));
    f(pd.array_RadioParam2, std::int16_t(0));
    f(pd.array_KeyGeneration, std::int16_t(0));
    f(pd.array_LedBlinkOnTime, std::int16_t(250));
    f(pd.array_LedBlinkOffTime, std::int16_t(250));
}

template <class F>
void forEachKeyTable(ProjectData &pd, F f)
{
    // Read from the project's palette at the time of the call, and matching the default colour
    // index 2 set below.
    const Colour paletteDefault = pd.array_RgbPalette[2];
    f(pd.array_TasterText, QString());
    f(pd.array_LedFeedback, std::int16_t(1856));
    f(pd.array_LedInvert, std::int16_t(0));
    f(pd.array_LedBrightOff, std::int16_t(0));
    f(pd.array_LedBlinkOn, std::int16_t(0));
    f(pd.array_LedBlinkOff, std::int16_t(0));
    f(pd.array_LedBrightOn, std::int16_t(15));
    f(pd.array_RgbOnColour, paletteDefault);
    f(pd.array_RgbOffColour, paletteDefault);
    f(pd.array_RgbOnText, QStringLiteral("0&0&0&"));
    f(pd.array_RgbOffText, QStringLiteral("0&0&0&"));
    f(pd.array_RgbOnIndex, std::int16_t(2));
    f(pd.array_RgbOffIndex, std::int16_t(2));
}

constexpr int kKeysPerCombination = model::SlotsPerCombination * model::KeysPerSlot;

void checkCombinationIndex(int index)
{
    checkedIndex("combination index", index, 0, kMaxIndex);
}

}  // namespace

// Resets the kind, slots and keys but keeps number, code and the three names, so the combination
// holds its place in the tree.
void ClearCombination(ProjectData &pd, int index)
{
    checkCombinationIndex(index);
    pd.array_KombiArt[index] = 0;
    const int firstSlot = index * model::SlotsPerCombination;
    forEachSlotTable(pd, [&](auto &table, const auto &value) {
        // Both bounds of fill are inclusive, hence the -1; without it the first slot of the next
        // combination would be reset too.
        table.fill(firstSlot, firstSlot + model::SlotsPerCombination - 1, value);
    });
    const int firstKey = index * kKeysPerCombination;
    forEachKeyTable(pd, [&](auto &table, const auto &value) {
        table.fill(firstKey, firstKey + kKeysPerCombination - 1, value);
    });
    pd.ProjectModified = 1;
}

// Works as a move: the source is emptied after the copy. With equal indexes the copy is skipped
// but the emptying still runs, so the call then just clears that index.
void CopyCombination(ProjectData &pd, int destination, int source)
{
    checkCombinationIndex(destination);
    checkCombinationIndex(source);
    if (destination != source) {
        pd.array_KombiNummer[destination] = pd.array_KombiNummer[source];
        pd.array_Code[destination] = pd.array_Code[source];
        pd.array_EGOGText[destination] = pd.array_EGOGText[source];
        pd.array_ZimmerText[destination] = pd.array_ZimmerText[source];
        pd.array_Kombination[destination] = pd.array_Kombination[source];
        pd.array_KombiArt[destination] = pd.array_KombiArt[source];
        const int ds = destination * model::SlotsPerCombination;
        const int ss = source * model::SlotsPerCombination;
        forEachSlotTable(pd, [&](auto &table, const auto &) {
            std::copy_n(table.data() + ss, model::SlotsPerCombination, table.data() + ds);
        });
        const int dk = destination * kKeysPerCombination;
        const int sk = source * kKeysPerCombination;
        forEachKeyTable(pd, [&](auto &table, const auto &) {
            std::copy_n(table.data() + sk, kKeysPerCombination, table.data() + dk);
        });
    }
    pd.array_KombiNummer[source] = 0;
    // From here on, code searches stop at this index; higher ones stay hidden until the gap is
    // filled.
    pd.array_Code[source].clear();
    pd.array_EGOGText[source].clear();
    pd.array_ZimmerText[source].clear();
    pd.array_Kombination[source].clear();
    ClearCombination(pd, source);
}

void SetBuiltInActuatorLocations(ProjectData &pd, int index)
{
    checkCombinationIndex(index);
    if (pd.array_Code[index].isEmpty())
        return;
    // Gives for example "EG // Küche // Licht".
    const QString location = pd.array_EGOGText[index] + QStringLiteral(" // ") + pd.array_ZimmerText[index] +
                             QStringLiteral(" // ") + pd.array_Kombination[index];
    for (int s = 0; s < model::SlotsPerCombination; ++s) {
        const int slot = index * model::SlotsPerCombination + s;
        if (pd.array_KeyGeneration[slot] != 3)
            continue;
        bool ok = false;
        const int address = pd.array_TasterAdresse[slot].trimmed().toInt(&ok);
        // A slot without a readable address has no actuator to name.
        if (ok && address >= 0 && address < model::DezActuators)
            pd.array_DezModuleLocation[address] = location;
    }
}

// Runs in ascending order, so when two combinations name the same address, the higher index
// determines the stored location.
void SetAllBuiltInActuatorLocations(ProjectData &pd)
{
    const int n = CountCodesInUse(pd);
    for (int i = 0; i < n; ++i)
        SetBuiltInActuatorLocations(pd, i);
}

// ---- app data store -------------------------------------------------------

CArea *FindStoreArea(const CDataStore &store, int area, int room, int combination)
{
    // Area numbers start at 1 while sort orders start at 0, hence the -1 at every level. Room 0
    // returns the area and combination 0 the room, but a missing child gives nullptr, not its
    // parent.
    if (area <= 0 || !store.RootArea())
        return nullptr;
    AreaPtr node = store.RootArea()->GetChildBySortOrder(std::int16_t(area - 1));
    if (node && room > 0)
        node = node->GetChildBySortOrder(std::int16_t(room - 1));
    if (node && room > 0 && combination > 0)
        node = node->GetChildBySortOrder(std::int16_t(combination - 1));
    // The caller gets a borrowed pointer and must not delete it; it is valid only while the store
    // keeps the node.
    return node.get();
}

CArea *FindStoreAreaByKey(const CDataStore &store, const QString &key)
{
    const QStringList numbers = MatchNumbers(key);
    // Node keys always carry three numbers, so a2b0c0 finds area 2 and a2b3c0 its third room.
    if (numbers.size() != 3)
        return nullptr;
    return FindStoreArea(store, numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt());
}

}  // namespace qov::inputs
