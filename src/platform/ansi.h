#pragma once
// Files that the installer's tools exchange as "ANSI" are Windows-1252 on
// disk, with lines that end only at CR LF; a lone CR inside a line is data.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace qov::platform {

// Windows-1252 bytes to text. The five bytes the code page leaves undefined
// map to the control characters of the same number, as Windows does.
QString fromAnsi(const QByteArray &bytes);
// Text to Windows-1252 bytes; a character the code page lacks becomes "?".
QByteArray toAnsi(const QString &text);
// True when every character of the text has a Windows-1252 byte.
bool isAnsiRepresentable(const QString &text);

// Splits at CR LF only. A text that ends with CR LF gives no empty last line.
QStringList splitCrLfLines(const QString &text);

struct FileResult {
    bool ok = false;
    QString error;  // why it failed, never empty when ok is false
    int errorNumber = 0;  // the system's error number (errno), 0 when unknown
};

// The installer's description of a system error number: German where the
// program has its own text (a missing file or folder, a full disk, refused
// access), else the system's own text; never empty.
QString systemErrorText(int errorNumber);

// Reads a whole file as Windows-1252 text.
FileResult readAnsiFile(const QString &path, QString &text);
// Reads a whole file as bytes.
FileResult readBinaryFile(const QString &path, QByteArray &bytes);
// Writes the bytes through a temporary file and renames it into place, so a
// failure leaves any old file untouched. A file without its owner's write
// permission is refused, whoever runs the program. With a pace, the bytes
// go to the disk a MiB at a time and pace runs after each MiB: a caller
// lets the windows paint there while a large file is written.
FileResult writeFileAtomic(const QString &path, const QByteArray &bytes, const std::function<void()> &pace = {});
inline FileResult writeAnsiFile(const QString &path, const QString &text)
{
    return writeFileAtomic(path, toAnsi(text));
}

}  // namespace qov::platform
