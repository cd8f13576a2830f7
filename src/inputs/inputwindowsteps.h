#pragma once
// The steps of the input window's start, send and close that touch the
// project tables: the snapshot of the radio and address tables, the
// receivers whose assignments changed since, and the combination list the
// app data store gets back when the window closes.

#include <QList>

class QString;

namespace qov {
class CDataStore;
class ProjectData;
}  // namespace qov

namespace qov::inputs {

// Copies the radio and address tables of all 4096 slots into their
// snapshot tables.
void TakeRadioSnapshot(ProjectData &pd);

// Marks every radio receiver whose assigned senders changed against the
// snapshot: a slot's data changed under its receiver, or the slot moved
// from one receiver to another. Flags already set stay set.
void MarkChangedReceiversFromSnapshot(ProjectData &pd);

// An empty Invert field of an app record becomes "0".
void FillEmptyInvertFields(ProjectData &pd);

// Before sending and when closing: the built-in actuator locations of every
// combination, the input address kinds and the changed receivers.
void RefreshBeforeLeaving(ProjectData &pd);

// Replaces the store's combination list by one rebuilt from the codes.
// A combination whose code the area tree cannot place is left out of the
// list; its tables stay as they are (the window told of it when it opened).
void RebuildStoreCombinations(const ProjectData &pd, CDataStore &store);

// The combinations with a code that the store's area tree cannot place: a
// code whose numbers are not all positive, or one that leads to no area
// (a gap in the numbering). A file brings them from outside the program.
QList<int> FindUnplacedCombinations(const ProjectData &pd, const CDataStore &store);
// One box that names them and says that their devices and key texts stay.
void ReportUnplacedCombinations(const ProjectData &pd, const QList<int> &unplaced);

// "Projekt speichern": refuses a read-only project, checks the file name,
// then stores. True when the project was written.
bool SaveFromInputWindow(ProjectData &pd);

// "Projekt speichern unter ...": the main window's save-as road (folder
// proposal, name rule, refusal of a read-only file, the check and the
// save). True when written; the caller then retitles the main window.
bool SaveAsFromInputWindow(ProjectData &pd);

}  // namespace qov::inputs
