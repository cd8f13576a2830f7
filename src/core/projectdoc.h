#pragma once
// The project documentation: a tab-separated text file of the timers, the
// REG switch and dimmer outputs, the clock entries, the old sequencer rows
// and the notes, for the installer to format and print in a spreadsheet or
// word processor. The file window's "Drucken in Datei..." writes it.

#include <QString>

namespace qov {

class ProjectData;

// The whole file text: every line ended by CR LF, the last line empty.
// Every row is written, also for unnamed outputs and empty entries.
QString ProjectDocumentationText(const ProjectData &pd);

enum class DocumentationOutcome {
    Written,    // the file is written and the installer told so
    Cancelled,  // the save dialog was cancelled; nothing is written
    Failed,     // the file could not be written; a box said why
};

// Asks for the target file (DocumentationFilePath remembers it for the
// run) and writes the documentation through a temporary file, so a failure
// leaves an existing file and the project's name and state as they were.
// The file window closes after Written and Cancelled and stays open after
// Failed.
DocumentationOutcome PrintProjectDocumentation(ProjectData &pd);

}  // namespace qov
