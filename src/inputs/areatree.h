#pragma once
// The tree of areas, rooms and combinations as the combination tables hold
// it: every combination in use has a code "a{area}b{room}c{combination}"
// (numbers from 1, without gaps); areas and rooms exist only through the
// codes of their combinations. The routines here read and renumber those
// codes, build the tree's nodes from them and reset or move the data of one
// combination index.

#include <QList>
#include <QSet>
#include <QString>

namespace qov {
class CArea;
class CDataStore;
class ProjectData;
}  // namespace qov

namespace qov::inputs {

// The index a new combination would take when every index is in use.
inline constexpr int kAllCombinationsInUse = 256;
// The device type of an empty slot.
inline constexpr int kEmptySlotType = 80;

// ---- code routines --------------------------------------------------------
// The number texts of a code; "" when the letter that bounds the part is
// missing. "b" and "c" are found without regard to case.
QString CodeAreaPart(const QString &code);
QString CodeRoomPart(const QString &code);
QString CodeCombinationPart(const QString &code);

// The three numbers of a code, read as integers (0 where a part is not a
// number).
struct CodeNumbers {
    int area = 0;
    int room = 0;
    int combination = 0;
};
CodeNumbers SplitCode(const QString &code);
// True when all three parts are positive numbers in plain decimal form.
bool IsCanonicalCombinationCode(const QString &code);

QString MakeCode(int area, int room, int combination);
QString OffsetCode(const QString &code, int dArea, int dRoom, int dCombination);
// Each argument that is 0 is first replaced by the code's own number (and
// keeps that value for the caller).
QString FillCodeParts(const QString &code, int &area, int &room, int &combination);

// Scans from index 0 and stop at the first empty code (never past 255);
// -1 when nothing matches.
int FindCombinationByCode(const ProjectData &pd, const QString &code);
int FindFirstCombinationOfRoom(const ProjectData &pd, const QString &prefix);
int FindFirstCombinationOfArea(const ProjectData &pd, const QString &prefix);
int CountCombinationsOfRoom(const ProjectData &pd, int area, int room);
int CountRoomsOfArea(const ProjectData &pd, int area);
void RenumberRoomsFrom(ProjectData &pd, int area, int room);
void RenumberAreasFrom(ProjectData &pd, int area);
void CloseCodeGaps(ProjectData &pd, int area, int room);

// The first index whose array_KombiNummer is 0; kAllCombinationsInUse when
// every index is taken.
int FindFirstFreeCombination(const ProjectData &pd);
// The number of indexes from 0 up to the first empty code.
int CountCodesInUse(const ProjectData &pd);

// ---- tree nodes -------------------------------------------------------------
enum class NodeKind { None, Area, Room, Combination };

struct TreeNode {
    QString key;
    QString parentKey;  // empty for an area
    QString text;
    QString image;      // "hausbereich", "hausraum" or a device keyword
    QString tag;        // "1::Bereich", "1::Raum", "{index}::Kombination"
    NodeKind kind = NodeKind::None;
    int index = -1;     // the combination's index
};

// The nodes in tree order: each area, then its rooms, each room followed by
// its combinations. Indexes with an empty area name, codes whose parts are
// not positive decimal numbers and repeated codes are left out, and so are
// the indexes in leaveOut.
QList<TreeNode> BuildTreeNodes(const ProjectData &pd, const QSet<int> &leaveOut = {});

// The kind named after "::" in a node's tag.
NodeKind NodeKindFromTag(const QString &tag);
QString NodeKindName(NodeKind kind);  // "Bereich", "Raum", "Kombination"
// The combination index before "::" in a tag; -1 when it is not a number.
int CombinationIndexFromTag(const QString &tag);
// The level of a tree key: area a{n}b0c0, room a{n}b{m}c0, else combination.
NodeKind NodeKindOfKey(const QString &key);

// ---- drag and drop ----------------------------------------------------------
// A combination on a combination, a room on a room or an area on an area.
bool IsTreeDropAllowed(const QString &sourceKey, const QString &targetKey);

enum class DropAction {
    Nothing,
    SelectCombination,
    ReorderArea,
    ReorderRoom,
    MoveRoom,
    ReorderCombination,
    MoveCombination,
};
// What a node click after a press on sourceKey does on targetKey (the drop
// test must have passed).
DropAction TreeDropActionFor(const QString &sourceKey, const QString &targetKey);

// ---- data of one combination index -----------------------------------------
// Resets the shape and the slot and key data of the index.
void ClearCombination(ProjectData &pd, int index);
// Copies the combination's tables from source to destination, then frees
// the source. Equal indexes only free the index.
void CopyCombination(ProjectData &pd, int destination, int source);
// The location texts of the decentral actuators built into the
// combination's push buttons of generation 3.
void SetBuiltInActuatorLocations(ProjectData &pd, int index);
// The same for every index up to the first empty code.
void SetAllBuiltInActuatorLocations(ProjectData &pd);

// ---- app data store -------------------------------------------------------
// The area reached from the root by the children with sort order area - 1,
// room - 1, combination - 1, going only as deep as the numbers are above 0;
// nullptr when a step finds no child or the area number is not above 0.
CArea *FindStoreArea(const CDataStore &store, int area, int room = 0, int combination = 0);
// The same for the numbers of a tree key (MatchNumbers); nullptr unless it
// has exactly three numbers.
CArea *FindStoreAreaByKey(const CDataStore &store, const QString &key);

}  // namespace qov::inputs
