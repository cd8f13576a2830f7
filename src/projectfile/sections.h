#pragma once
// The sections of the project file in three stretches of the fixed order.
// Each writer appends, and each reader reads, exactly its sections: it
// starts every section with beginSection(n) (which takes the progress step
// before it and the title line) and adds step() only between the two lines
// of a section that counts two steps (7 when writing, 22, 23 and 33).
//
// Readers start from a reset model, store only what the file carries and
// raise a QovError on damaged content; the frame reports it. A section the
// reader's plan leaves out is not read at all, so a plan of one section
// reads that section alone.

namespace qov {
class ProjectData;
}

namespace qov::projectfile {

class ProjectFileWriter;
class ProjectFileReader;

// How a file of an older version differs from the current layout where
// its sections are otherwise read by the current walk.
struct FileLayout {
    // Targets (LED feedback, enabling outputs, motor contacts, thermostat
    // sources, ...) are stored in the code space of files before version
    // 11200 and converted on reading.
    bool oldTargetAddresses = false;
    // REG switch modules the file holds (8 outputs each); the motor record
    // of module m, motor c goes to element motorStride * m + c.
    int regModules = 128;
    int motorStride = 8;
    // The thermostat record carries the self-heating compensation.
    bool thermoSelfHeating = true;
    // Texts are stored as read, control characters included, and a row is
    // present when its deciding text is not empty; the current layout
    // drops control characters and takes a text of them alone as empty.
    bool textsAsRead = false;
};

// Whether the deciding text of a row (an area name, a thermostat address)
// brings the row, by the layout's rule.
bool rowPresent(const FileLayout &layout, const QString &text);

// A combination is in use when its area text is written non-empty; the
// per-combination rows of sections 7, 27, 28, 30 and 33 follow this test.
bool combinationInUse(const ProjectData &pd, int combination);

// Sections 1 to 24: Master connection, notes, general values, weather,
// combinations and tree, REG switch and dimmer outputs, clocks and sequencer.
void writeSections01to24(ProjectFileWriter &w, const ProjectData &pd);
// Sections a reader's plan leaves out (1, 44) are not read; the others as
// a file of the given layout has them.
void readSections01to24(ProjectFileReader &r, ProjectData &pd, const FileLayout &layout = {});

// Sections 25 to 45: key types and LEDs, timers, radio, Web-App, cameras,
// logic, function modules, audio, DEZ outputs, 4-input modules, thermostats.
void writeSections25to45(ProjectFileWriter &w, const ProjectData &pd);
void readSections25to45(ProjectFileReader &r, ProjectData &pd, const FileLayout &layout = {});

// Sections 46 to 106: the thermostat matrices and the action matrices.
void writeSections46to106(ProjectFileWriter &w, const ProjectData &pd);
// In skip mode a matrix line the decoder refuses keeps what was stored
// before the fault and is noted.
void readSections46to106(ProjectFileReader &r, ProjectData &pd, const FileLayout &layout = {});

}  // namespace qov::projectfile
