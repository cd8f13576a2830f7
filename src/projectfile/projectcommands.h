#pragma once
// The project commands of the file window (new, open, save, save as, the
// app-export gate) and storing the project.
// Every question and dialog goes through the prompt service, so the
// commands run the same in the window and in tests.

#include "core/files.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace qov {

class ProjectData;

// ---- Files ------------------------------------------------------------------

enum class SaveOutcome {
    Written,   // stored; the file is first in the recent files
    Untitled,  // refused: the project has no name yet (SaveDoneFlag is 1)
    Failed,    // not stored; a box told why
};

// Stores the project under ProjectPath + ProjectExtension. The whole text
// is built before the file is touched and written through a temporary
// file, so a failure leaves an existing file as it was. When the file
// cannot be written the project becomes untitled. A read-only file (no
// write permission for its owner) is refused with the read-only warning,
// whoever runs the program, and the project is marked read-only.
SaveOutcome SaveProjectFile(ProjectData &pd);

// ---- The file window's commands --------------------------------------------

// What the file window does after a command.
enum class FileWindowAfter { Close, StayOpen };

struct SaveAsResult {
    bool written = false;
    FileWindowAfter after = FileWindowAfter::Close;
};

// "Neues Projekt erstellen...".
FileWindowAfter cmdNewProject(ProjectData &pd);
// "Bestehendes Projekt öffnen...": the unsaved-data question, the open
// dialog and open_file.
FileWindowAfter cmdOpenProject(ProjectData &pd);
// "Projekt speichern".
FileWindowAfter cmdSaveProject(ProjectData &pd);
// "Projekt speichern unter...".
SaveAsResult cmdSaveProjectAs(ProjectData &pd);
// The same with its dialog opened in the given folder.
SaveAsResult saveProjectAsFrom(ProjectData &pd, const QString &folder);
// "Exportieren für die App": true when the app export window may open;
// files of the oldest versions get an information box instead.
bool appExportAllowed(const ProjectData &pd);

// The unsaved-data question of New (withCancel false) and Open (true).
// False when the installer cancelled.
bool askToSaveUnsavedData(ProjectData &pd, bool withCancel);

}  // namespace qov
