#pragma once
// The road every reader of a project file takes: the conversion question
// with its ".qovxxx" backup, reading the file, the progress bar, the report
// of damaged content, the note about values skipped, and the end of a
// complete read. A reader brings its plan of sections and the body that
// reads them; everything around the body is the same for every version.

#include "platform/prompts.h"
#include "projectfile/frame.h"
#include "projectfile/projectfile.h"

#include <QString>
#include <functional>

namespace qov {
class CCombinationList;
class CDataStore;
class ProjectData;
}

namespace qov::projectfile {

// The question before a file of an older version is converted. An extra
// paragraph, where a version needs one, stands after the first.
platform::MsgAnswer askConversion(const ProjectData &pd, const QString &extraParagraph = QString());

// The program title as the files and the question name it.
QString programTitle(const ProjectData &pd);

// How a reader's body ended.
enum class ReadEnd { Complete, TooNew };

struct ReaderRun {
    ReadPlan plan;
    // Ask the conversion question first.
    bool ask = false;
    QString extraParagraph;
    // Read in skip mode once the question has been answered.
    bool skipAfterQuestion = false;
    // The damage message starts with "Fehler beim Öffnen "<reader>": "
    // and the last title read.
    bool damageNamesLastTitle = false;
    // The start window's bar is filled at the end of a complete read.
    bool fillStartBarAtEnd = true;
};

using ReadBody = std::function<ReadEnd(ProjectFileReader &, ProjectData &)>;

// A reader without its file: the run around it and the body that reads the
// text. open_* hand both to runReader; a caller that holds the text in
// memory (the readers' fuzz targets) runs the body on a reader of its own.
// Each takes the model as the open dispatcher leaves it.
struct ReaderParts {
    ReaderRun run;
    ReadBody body;
};
ReaderParts readerParts_14_00(const ProjectData &pd);  // 13.000 to 14.119
ReaderParts readerParts_12_00(const ProjectData &pd);
ReaderParts readerParts_11_00(const ProjectData &pd);
ReaderParts readerParts_10_00(const ProjectData &pd);
ReaderParts readerParts_8_00_to_9_20(const ProjectData &pd);

// Runs a reader on pd.ProjectPath + pd.ProjectExtension: the question (when
// asked) and its answer, reading the file, the body with progress, and then
// either the damage report (the model reset to the empty untitled project),
// or the end of a complete read: the skip note, the program's version text,
// the recent files and ProjectModified 0.
OpenOutcome runReader(ProjectData &pd, const ReaderRun &run, const ReadBody &body);

// Header line 4 of a file newer than the program: the refusal is shown and
// true returned. An empty line is not checked.
bool refuseNewerFile(ProjectData &pd, const ProjectFileReader &r, const QString &line4);

// The data store's line into the store. An area title no field holds is
// cut and noted like any text of the file.
void readDataStore(ProjectFileReader &r, CDataStore &store);

// The combinations bound through the tree keys of the combination tables.
// A combination whose key has no place in the tree is left out and noted;
// the others keep theirs.
CCombinationList combinationsFromTreeKeys(ProjectFileReader &r, const ProjectData &pd, const CDataStore &store);

}  // namespace qov::projectfile
