#pragma once
// The edits of the tree of areas, rooms and combinations: creating,
// renaming and deleting nodes, and reordering or moving them by drag and
// drop. Each edit keeps three things in step: the combination codes and
// names, the app data store's area tree (whose sort orders mirror the code
// numbers) and, where names change, the built-in actuator locations.
//
// An edit that finds the data store without the node a key leads to
// changes nothing and raises error 42, so a damaged file cannot leave the
// codes and the store apart.

#include "inputs/areatree.h"

#include <QString>

namespace qov {
class CDataStore;
class ProjectData;
}  // namespace qov

namespace qov::inputs {

// What the window does after an edit.
struct TreeEditResult {
    bool changed = false;
    QString selectKey;     // the node to select after the rebuild
    int combination = -1;  // the combination to make current, -1 = none
};

inline const QString kNewAreaName = QStringLiteral("Neuer Bereich");
inline const QString kNewRoomName = QStringLiteral("Neuer Raum");
inline const QString kNewCombinationName = QStringLiteral("Neue Kombination");

// The create commands; each refuses with a message when every combination
// index is in use.
TreeEditResult NewAreaNode(ProjectData &pd, CDataStore &store, const QString &key);
TreeEditResult NewRoomNode(ProjectData &pd, CDataStore &store, const QString &key);
TreeEditResult NewCombinationNode(ProjectData &pd, CDataStore &store, const QString &key);
// Area 1, room 1, combination 1 at the first free index for a store
// without areas; nothing when every index is in use.
TreeEditResult CreateFirstArea(ProjectData &pd, CDataStore &store);

enum class RenameOutcome { Refused, Renamed };
// The end of a label edit. An empty name is refused with a message; a key
// the store has no node for raises error 42 with the old names kept.
RenameOutcome RenameTreeNode(ProjectData &pd, CDataStore &store, const QString &key, NodeKind kind,
                             const QString &newName);

// Deletes the combination with this key after the checks and the question.
TreeEditResult DeleteTreeNode(ProjectData &pd, CDataStore &store, const QString &key);

// Drag and drop: the source takes the target's place.
TreeEditResult ReorderAreaNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                               const QString &targetKey);
TreeEditResult ReorderRoomNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                               const QString &targetKey);
TreeEditResult ReorderCombinationNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                                      const QString &targetKey);
TreeEditResult MoveCombinationNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                                   const QString &targetKey);
TreeEditResult MoveRoomNode(ProjectData &pd, CDataStore &store, const QString &sourceKey,
                            const QString &targetKey);
// Runs the operation the drop action names; Nothing and SelectCombination
// change nothing here.
TreeEditResult ApplyTreeDrop(ProjectData &pd, CDataStore &store, DropAction action, const QString &sourceKey,
                             const QString &targetKey);

}  // namespace qov::inputs
