#pragma once
// The project commands of the file window (new, open, save, save as, the
// app-export gate), storing the project and the two other files the
// program writes on the installer's behalf, and the file-attribute query.
// Every question and dialog goes through the prompt service, so the
// commands run the same in the window and in tests.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace qov {

class ProjectData;

// ---- Busy mouse pointer -----------------------------------------------------

// Marks long work. The program installs a hook that shows the busy pointer;
// without one nothing is shown. Scopes nest.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

    static void setHook(std::function<void(bool busy)> hook);
};

// ---- Boxes shared by the file commands -------------------------------------

// A beep and the file-error box: critical icon, OK, the title
// "<source>: Fehler <number>" and the text.
void showFileErrorBox(const QString &source, int number, const QString &text);

// ---- Files ------------------------------------------------------------------

enum class SaveOutcome {
    Written,   // stored; the file is first in the recent files
    Untitled,  // refused: the project has no name yet (SaveDoneFlag is 1)
    Failed,    // not stored; a box told why
};

// Stores the project under ProjectPath + ProjectExtension. The whole text
// is built before the file is touched and written through a temporary
// file, so a failure leaves an existing file as it was. When the file
// cannot be written the project becomes untitled.
SaveOutcome SaveProjectFile(ProjectData &pd);

// Writes DescriptorXmlText to DescriptorFilePath exactly as it is.
bool WriteAppDescriptorFile(ProjectData &pd);
// Writes a file fetched from the Master, in Windows-1252, or a generated
// descriptor, as its bytes, to MasterFileSavePath, each followed by CR LF.
bool WriteTransferFile(ProjectData &pd, const QString &text);
bool WriteTransferFile(ProjectData &pd, const QByteArray &bytes);

// The attribute bits of a file or folder in the old platform's form (bit 0
// read-only, 0x10 folder, 0x80 nothing else set), or AttributesFailed when
// they cannot be read. A relative path always fails, as the old long-path
// query did.
constexpr std::uint32_t AttributeReadOnly = 0x1;
constexpr std::uint32_t AttributeDirectory = 0x10;
constexpr std::uint32_t AttributeNormal = 0x80;
constexpr std::uint32_t AttributesFailed = 0xFFFFFFFFu;
std::uint32_t GetFileAttributesOfPath(const QString &path);
// True when the attributes can be read and say read-only.
bool isReadOnlyFile(const QString &path);
// True on the Windows NT family; false here on Linux and on every other
// system.
bool IsNtPlatform();

// ---- The file window's commands --------------------------------------------

// What the file window does after a command.
enum class FileWindowAfter { Close, StayOpen };

struct SaveAsResult {
    bool written = false;
    FileWindowAfter after = FileWindowAfter::Close;
};

// The folder the file dialogs start in: the stored default folder when it
// is a folder here, else the installer's home folder.
QString dialogStartFolder(const QString &defaultFolder);

// "Neues Projekt erstellen...".
FileWindowAfter cmdNewProject(ProjectData &pd);
// "Bestehendes Projekt öffnen...": the unsaved-data question, the open
// dialog and open_file.
FileWindowAfter cmdOpenProject(ProjectData &pd);
// "Projekt speichern".
FileWindowAfter cmdSaveProject(ProjectData &pd);
// "Projekt speichern unter...".
SaveAsResult cmdSaveProjectAs(ProjectData &pd);
// "Exportieren für die App": true when the app export window may open;
// files of the oldest versions get an information box instead.
bool appExportAllowed(const ProjectData &pd);

// The unsaved-data question of New (withCancel false) and Open (true).
// False when the installer cancelled.
bool askToSaveUnsavedData(ProjectData &pd, bool withCancel);

}  // namespace qov
