#pragma once
// Writing the whole project file and reading the current file versions
// (13.000 to 13.119 and 14.000 to 14.119).

#include "platform/ansi.h"

#include <QString>

namespace qov {

class ProjectData;

// How a read of the project file ended.
enum class OpenOutcome {
    Loaded,      // read completely
    Cancelled,   // the installer cancelled the conversion question
    CopyFailed,  // the ".qovxxx" backup could not be made; nothing read
    OpenFailed,  // the file could not be read
    TooNew,      // written by a newer program; refused
    Damaged,     // damaged content; reported, the model is the empty untitled project
};

// Builds the complete file text (header, sections 1 to 108) into
// pd.ProjectFileText, with progress. On a failure it tells the installer
// which section was being built and returns false: the text is then
// incomplete and must be neither stored nor sent.
bool generate_SetupFile_2(ProjectData &pd);

// Stores a file text built by generate_SetupFile_2: the text and one more
// CR LF, in Windows-1252, through a temporary file so that a failure leaves
// the old file as it was.
platform::FileResult writeProjectFile(const QString &path, const QString &fileText);

// Reads pd.ProjectPath + pd.ProjectExtension into the model. Expects what
// the open dispatcher leaves: the model reset, the path split, the header
// values FileVersionText and FileVersionNumber and WindSpeedFactor set,
// ShowLoadProgress chosen. Asks the conversion question for a file of an
// older version (with the optional ".qovxxx" backup), refuses a newer one,
// and after a complete read sets FileVersionText to the program's version,
// puts the file at the front of the recent files and clears
// ProjectModified.
//
// Damaged content (the file ends early, a list line runs out of items, a
// number does not convert, the data store refuses its line) is reported
// with the section and line; the model is then reset to the empty untitled
// project "Namenlos", never left half read.
OpenOutcome open_14_00(ProjectData &pd);
// The readers of both version ranges are one and the same.
inline OpenOutcome open_13_00(ProjectData &pd) { return open_14_00(pd); }

// The refusal of a file newer than the program: a box naming the file's
// version, then the untitled project and the program's version text.
void ShowFileTooNewMessage(ProjectData &pd, const QString &version);

namespace projectfile::testing {
// Makes the next generate_SetupFile_2 fail while it builds the given
// section (0: the header); -1 switches it off. For tests of the failure
// path, which real data cannot reach.
void failWritingAt(int section);
}  // namespace projectfile::testing

}  // namespace qov
