#pragma once
// Older project files kept the area tree only as texts per combination: the
// area, room and combination names and a tree key such as "a2b1c3" (the
// 1-based positions of area, room and combination). These routines build the
// tree and the combination links from those tables, and keep the keys in
// step with the tree afterwards.

#include "core/areas.h"

#include <QStringList>
#include <functional>

namespace qov {

class CDataStore;
class ProjectData;

// Every maximal run of the digits 0 to 9, in order: "a12b3c4" gives 12, 3, 4.
QStringList MatchNumbers(const QString &text);

// A new root titled "Root" with the areas, rooms and combinations that
// array_Code, array_EGOGText, array_ZimmerText and array_Kombination
// describe. Keys without exactly three numbers and empty names are skipped;
// the numbering is repaired later by SyncCombinationCodes.
AreaPtr GetAreasFromOldArrays(const ProjectData &data);

// One combination per non-empty array_Code entry, bound to its area in the
// store's current root (by default the program's one store). Error 42
// (source "Module_Open_11_00") for a key without three numbers or a
// position the tree does not have.
// With leaveOut set, a key without its place is left out and handed to it
// (combination, description) instead; the other combinations stay.
using UnplacedCombination = std::function<void(int combination, const QString &description)>;
CCombinationList Open_11_00_GetCombinationsFromOldArrays(const ProjectData &data, const CDataStore &store,
                                                         const UnplacedCombination &leaveOut = {});
CCombinationList Open_11_00_GetCombinationsFromOldArrays(const ProjectData &data);

// Numbers the store's tree 0, 1, 2, ... on each of its three levels and
// writes each combination's key back into array_Code.
void SyncCombinationCodes(ProjectData &data, CDataStore &store);
void SyncCombinationCodes(ProjectData &data);

// Orders the three levels below the area by sort order and numbers them
// without gaps.
void RenumberAreaSortOrders(CArea &area);

// The tree key of an area one, two or three levels below the root:
// "a1b0c0", "a1b2c0", "a1b2c3"; the empty text for any other area.
QString AreaToCode(const CArea &area, const CArea &root);
QString AreaToCode(const CArea &area);  // below the program's store's root

}  // namespace qov
