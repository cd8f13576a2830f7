#include "platform/ansi.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace qov::platform {

namespace {

// Unicode code points of the bytes 0x80..0x9F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int ansiByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

// The reason of a failed file operation: the error number caught right after
// the failing call, else what the file device knows.
FileResult failure(int errorNumber, const QFileDevice &file)
{
    if (errorNumber == 0 && file.error() == QFileDevice::ResourceError)
        errorNumber = ENOSPC;  // the file engine's mark of a full disk
    if (errorNumber == 0 && file.error() != QFileDevice::NoError && !file.errorString().isEmpty())
        return {false, file.errorString(), 0};
    return {false, systemErrorText(errorNumber), errorNumber};
}

}  // namespace

QString systemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: return QStringLiteral("Datei oder Ordner nicht gefunden");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Nicht genügend Speicherplatz auf dem Datenträger");
    case EFBIG: return QStringLiteral("Die Datei ist für den Datenträger zu groß");
    case EACCES:
    case EPERM: return QStringLiteral("Zugriff verweigert");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case EISDIR: return QStringLiteral("Der Name gehört einem Ordner");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang");
    case 0: return QStringLiteral("Unbekannter Fehler");
    default: break;
    }
    const QString text = QString::fromLocal8Bit(std::strerror(errorNumber));
    return text.isEmpty() ? QStringLiteral("Systemfehler %1").arg(errorNumber) : text;
}

QString fromAnsi(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes[i]);
        d[i] = QChar((b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toAnsi(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = ansiByte(text[i].unicode());
        d[i] = b < 0 ? '?' : char(b);
    }
    return out;
}

bool isAnsiRepresentable(const QString &text)
{
    for (QChar c : text)
        if (ansiByte(c.unicode()) < 0)
            return false;
    return true;
}

QStringList splitCrLfLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(QLatin1String("\r\n"), start);
        if (at < 0)
            break;
        lines.append(text.mid(start, at - start));
        start = at + 2;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

FileResult readBinaryFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return failure(errno, file);
    errno = 0;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure(errno, file);
    return {true, {}};
}

FileResult readAnsiFile(const QString &path, QString &text)
{
    QByteArray bytes;
    FileResult r = readBinaryFile(path, bytes);
    if (r.ok)
        text = fromAnsi(bytes);
    return r;
}

FileResult writeFileAtomic(const QString &path, const QByteArray &bytes, const std::function<void()> &pace)
{
    // The save file would replace a read-only file for root; the owner's
    // write permission is what makes a file writable here.
    const QFileInfo target(path);
    if (target.exists() && !(target.permissions() & QFileDevice::WriteOwner))
        return {false, systemErrorText(EACCES), EACCES};

    QSaveFile file(path);
    // Unbuffered: a disk that runs full fails the write itself, with the
    // system's reason, instead of a commit that knows none.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(errno, file);
    // Paced, each slice is on the disk before the pace runs: the commit
    // syncs the whole file, and for one of tens of MiB that wait alone
    // would be as long as the writing.
    constexpr qsizetype kPacedSlice = 1024 * 1024;
    const qsizetype slice = pace ? kPacedSlice : bytes.size();
    for (qsizetype done = 0; done < bytes.size();) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + done, qMin(slice, bytes.size() - done));
        if (n <= 0 || (pace && ::fdatasync(file.handle()) != 0)) {
            const FileResult result = failure(errno, file);
            file.cancelWriting();
            return result;
        }
        done += n;
        if (pace)
            pace();
    }
    errno = 0;
    if (!file.commit())
        return failure(errno, file);
    return {true, {}};
}

}  // namespace qov::platform
