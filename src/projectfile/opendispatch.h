#pragma once
// The one way into opening a project file: split the name, read the
// header, refuse a file that is no project file before the open project is
// given up, reset the model, hand the file to the reader of its version,
// and repair and complete what was read in the same way for every version.

#include "projectfile/projectfile.h"

#include <QString>
#include <cstdint>

namespace qov {

class ProjectData;

// Which reader a file goes to, decided by header lines 2 and 4.
enum class FileReader {
    TooNew,     // newer than every reader: refused
    V14,        // 14000 to 14119
    V13,        // 13000 to 13119
    V12,        // 11200 to 12199
    V11,        // 11000 to 11199
    V10,        // 10000 to 10599
    V8to920,    // the oldest format, line 2 "800", "900", "910", "911" or "920"
    TooOld,     // anything else: refused
};

// The version number that selects the reader: line 4 read as a 16-bit
// integer; empty, not a number or out of range count as 0.
std::int16_t fileVersionNumberOf(const QString &line4);
// 3.6 for files numbered below 10202 (their wind thresholds were stored in
// m/s), else 1.0; a line 4 that is not a 16-bit number gives 1.0.
float windSpeedFactorOf(const QString &line4);
// The dispatch table, tested in order.
FileReader readerFor(std::int16_t versionNumber, const QString &line2);

// A reader fills the model from pd.ProjectPath + pd.ProjectExtension and
// tells how it ended. The readers of the current versions are built in;
// the readers of older versions connect here when they exist. Without one,
// such a file is refused with a message naming its version.
using FileReaderFunction = OpenOutcome (*)(ProjectData &);
void setFileReader(FileReader which, FileReaderFunction reader);
FileReaderFunction fileReader(FileReader which);

// How open_file ended.
enum class OpenResult {
    Loaded,          // read completely and repaired
    DialogCancelled, // no name given: the previous project stays
    NotOpened,       // the file cannot be opened (missing, unreadable, a folder): the open project stays
    TooNew,          // refused as too new
    TooOld,          // refused as too old
    NotAProjectFile, // no header of any version: refused, the open project stays
    NotReadable,     // a version whose reader this program does not have yet
    ReaderStopped,   // the reader stopped early (question cancelled, backup or read failed, damaged)
};

// Opens the file named by pd.ProjectPath (the name as chosen or typed, or
// empty after a cancelled dialog). A name with a project extension in any
// case keeps that spelling in ProjectExtension; a name without one is the
// file itself where it exists, else it gets the current extension. Uses
// pd.PreviousProjectPath, ProjectReadOnly and ShowLoadProgress as the
// caller left them. ProjectLoaded becomes 1 only after a complete read. A
// cancelled dialog, a file that cannot be opened and a file that is no
// project file leave the open project as it was, named
// PreviousProjectPath (the caller puts back its read-only mark); every
// other end leaves the empty untitled project "Namenlos.qovnet".
OpenResult open_file(ProjectData &pd);

// True when open_file left the open project as it was.
bool keepsOpenProject(OpenResult result);

// The refusal of a file older than the oldest reader, naming version V;
// leaves the untitled project with the program's version text.
void ShowFileTooOldMessage(ProjectData &pd, const QString &version);

// The value with its first comma replaced by a point; a replacement is
// noted in front of the main window's message text.
QString RepairDecimalComma(const QString &value);

// The repairs after every open, in this order: decimal commas of the
// fourteen thermostat tables, control identifiers for shown Web-App
// elements without one, the decentral motor check for versions 12000 to
// 12100, and the combination codes brought in line with the area tree.
void repairAfterOpen(ProjectData &pd, std::int16_t versionNumber);

}  // namespace qov
