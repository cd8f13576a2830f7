/*
 * Writes the descriptor and transfer files through platform::writeFileAtomic and turns a failed
 * write into a log line, an error box and a false result. Around that it answers path questions:
 * the attribute bits of a path, the absolute form of a project name and a start folder for
 * dialogs. Nested busy scopes share one depth counter and one hook.
 */
#include "core/files.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace qov {

namespace {


// A function-local static is built on first use, so the hook can be set or tested at any point of
// the start-up.
std::function<void(bool)> &busyHook()
{
    static std::function<void(bool)> hook;
    return hook;
}
int g_busyDepth = 0;

const QString kMaybeWriteProtected = QStringLiteral(". Die Datei mit diesem Namen ist möglicherweise schreibgeschützt. ");

// The failure box of the two files written for other windows; the project
// is not touched.
bool reportWriteFailure(const QString &source, const QString &path, const platform::FileResult &result)
{
    // Logged before the box opens, so the entry does not wait for the user.
    GetLogger().LogError(QStringLiteral("%1 - %2 - %3").arg(source, path, result.error));
    showFileErrorBox(source, errnum::FileAccessError,
                     result.error + kMaybeWriteProtected + QStringLiteral("Speichern Sie sie mit einem anderen ")
                         + QStringLiteral("Namen oder in einen anderen Ordner."));
    // The fixed false lets the writers return r.ok || reportWriteFailure(...), which reports on
    // failure alone.
    return false;
}

}  // namespace

// ---- Busy mouse pointer ----------------------------------------------------

BusyPointer::BusyPointer()
{
    // Two nested scopes take the depth through 0, 1, 2, 1, 0, and the hook gets one true and one
    // false. The depth is counted even while no hook is set.
    if (g_busyDepth++ == 0 && busyHook())
        busyHook()(true);
}

BusyPointer::~BusyPointer()
{
    if (--g_busyDepth == 0 && busyHook())
        busyHook()(false);
}

void BusyPointer::setHook(std::function<void(bool)> hook) { busyHook() = std::move(hook); }

// ---- Boxes -----------------------------------------------------------------

void showFileErrorBox(const QString &source, int number, const QString &text)
{
    platform::beepAndAsk(source + QStringLiteral(": Fehler ") + QString::number(number), text,
                         platform::MsgIcon::Critical);
}

// ---- Files -------------------------------------------------------------------

bool WriteAppDescriptorFile(ProjectData &pd)
{
    const platform::FileResult r = platform::writeFileAtomic(pd.DescriptorFilePath, pd.DescriptorXmlText);
    return r.ok || reportWriteFailure(QStringLiteral("WriteAppDescriptorFile"), pd.DescriptorFilePath, r);
}

bool WriteTransferFile(ProjectData &pd, const QString &text)
{
    // The other overload changes its buffer for a moment, so it needs a named array and not a
    // temporary.
    QByteArray bytes = platform::toAnsi(text);
    return WriteTransferFile(pd, bytes);
}

bool WriteTransferFile(ProjectData &pd, QByteArray &bytes, qsizetype from, const std::function<void()> &pace)
{
    // The clamp must come before the append, while size() still counts the payload alone. With 10
    // bytes and from = 4, eight bytes are written: six of payload and the CR LF. A start beyond
    // the end writes just the CR LF.
    from = qBound<qsizetype>(0, from, bytes.size());
    bytes.append("\r\n");
    // fromRawData only points into bytes, so pace must not change or release that array during the
    // write.
    const platform::FileResult r = platform::writeFileAtomic(
        pd.MasterFileSavePath, QByteArray::fromRawData(bytes.constData() + from, bytes.size() - from), pace);
    // Taken off before the result is looked at, so the caller gets its buffer back unchanged after
    // a failed write too.
    bytes.chop(2);
    return r.ok || reportWriteFailure(QStringLiteral("WriteTransferFile"), pd.MasterFileSavePath, r);
}

std::uint32_t GetFileAttributesOfPath(const QString &path)
{
    if (path.isEmpty() || QDir::isRelativePath(path))
        return AttributesFailed;
    const QFileInfo info(path);
    if (!info.exists())
        return AttributesFailed;
    std::uint32_t bits = 0;
    // The old attribute belongs to the file, not to the user asking: the
    // owner's write permission stands for it.
    if (!(info.permissions() & QFileDevice::WriteOwner))
        bits |= AttributeReadOnly;
    if (info.isDir())
        bits |= AttributeDirectory;
    // The normal bit appears only on its own: a read-only folder gives 0x11, a writable file 0x80.
    return bits == 0 ? AttributeNormal : bits;
}

bool isReadOnlyFile(const QString &path)
{
    const std::uint32_t bits = GetFileAttributesOfPath(path);
    // AttributesFailed has every bit set, so the mask test alone would call an unreadable path
    // read-only.
    return bits != AttributesFailed && (bits & AttributeReadOnly);
}

bool IsNtPlatform() { return QSysInfo::kernelType() == QLatin1String("winnt"); }

QString absoluteProjectPath(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String("Namenlos") || QDir::isAbsolutePath(path))
        return path;
    // With the working folder /home/a, "../b/x" becomes /home/b/x. cleanPath works on the text, so
    // the file need not exist yet.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// ---- File dialogs ------------------------------------------------------------

QString dialogStartFolder(const ProjectData &pd)
{
    if (!pd.DefaultFolder.isEmpty() && QFileInfo(pd.DefaultFolder).isDir())
        return pd.DefaultFolder;
    // The untitled project's name is no path; a saved project's is absolute.
    const QFileInfo project(pd.ProjectPath);
    if (!pd.ProjectPath.isEmpty() && project.isAbsolute() && project.dir().exists())
        return project.absolutePath();
    return QDir::homePath();
}

}  // namespace qov
