#pragma once
// The plain files the program writes on the installer's behalf (a file
// fetched from the Master, a generated descriptor), the file-error box, the
// file-attribute query, the folder file dialogs start in and the busy
// pointer: what every area that writes or chooses a file shares.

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

// Writes DescriptorXmlText to DescriptorFilePath exactly as it is.
bool WriteAppDescriptorFile(ProjectData &pd);
// Writes a file fetched from the Master, in Windows-1252, or a generated
// descriptor, as its bytes, to MasterFileSavePath, each followed by CR LF.
bool WriteTransferFile(ProjectData &pd, const QString &text);
// The bytes from index `from` on. The CR LF is put after them for the
// write and taken off again, so they are written where they lie: a setup
// file as large as the reply limit is written out of its reply without a
// copy. pace runs after each MiB written (see platform::writeFileAtomic).
bool WriteTransferFile(ProjectData &pd, QByteArray &bytes, qsizetype from = 0,
                       const std::function<void()> &pace = {});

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

// A file name as the program keeps it: made absolute against the working
// folder when it is taken in (command line, recent files, a typed name), so
// a later change of the working folder does not move it. The empty name and
// the untitled project's name stay as they are.
QString absoluteProjectPath(const QString &path);

// The folder the file dialogs start in: the stored default folder when it
// is a folder here; else the folder of the open project when it has been
// saved to a folder that is there; else the installer's home folder. The
// stored value itself is left as it is (a new installation stores "C:").
QString dialogStartFolder(const ProjectData &pd);

}  // namespace qov
