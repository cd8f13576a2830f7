#pragma once
// The setup file the Master keeps (the project file the send road
// uploaded): its name from the Master's list, a download link for a web
// browser on the clipboard, and the download, checked against its announced
// length and saved on the PC as "<name>_RESTORED.qovnet".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::master {

class TransferView;

// The text after the first "setuprestore\" of a list reply (letters
// compared without regard to case) up to the next CR LF or the end; empty
// when the reply names no file. Only the name is converted to text.
QString setupFileNameFromList(const QByteArray &reply);
// A name from the Master is used only as a plain file name: not empty, no
// path separator, not "." or "..", no control character.
bool isSafeSetupFileName(const QString &name);
// True when the file name of path, or path as a whole, is longer than a
// file system takes.
bool isFileNameTooLong(const QString &path);
// "/maintenance/setuprestore/<name, percent-encoded>?action=download".
QString setupFileDownloadPath(const QString &name);
// The same page for a web browser: "http://" + MasterAddress + ":" + port
// + the download path.
QString setupFileBrowserLink(const ProjectData &data, const QString &name);
// The proposed local name: the file name without ".qovnet" and
// "_RESTORED", with "_" in front of a name that would start with a dot.
QString restoredFileProposal(const QString &name);

// A download reply cut at its empty line.
// The body is a view into the reply that was cut, valid while that reply
// lives unchanged: a download can be as large as the reply limit, and a copy
// would double it.
struct DownloadCut {
    bool complete = false;  // an empty line after the head and a length that is a number
    QString head;           // up to and including the CR of the empty line
    qint64 expected = -1;   // CONTENT-LENGTH
    QByteArrayView body;    // at most `expected` bytes after the empty line
};
DownloadCut cutDownload(const QByteArray &reply);

// The message of a download shorter than announced.
QString lengthMismatchText(qint64 expected, qint64 actual);

enum class SetupFileOutcome {
    Busy,             // another request was under way; nothing sent
    Incompatible,     // the installer refused the Master's firmware
    LoginRefused,     // "401" after the login
    TcpFailed,        // "Fehler: " and the TCP text are in the log
    NoFile,           // the list names no file
    UnsafeName,       // the listed name is no plain file name
    Listed,           // the list is logged, the link is on the clipboard
    DownloadRefused,  // the download was answered without a 2xx status
    Incomplete,       // no empty line or no length in the download's head
    LengthMismatch,   // fewer bytes than announced; nothing saved
    Cancelled,        // the save dialog was cancelled
    NameTooLong,      // the chosen name is longer than a file system takes: "Der Dateiname ist zu
                      // lang." (title "Fehler"); nothing saved
    WriteFailed,      // the file could not be written (a box told why)
    Saved,            // written to MasterFileSavePath
};

// "Setup-Datei im Master auflisten".
SetupFileOutcome listSetupFilesOnMaster(ProjectData &data, TransferView &view);
// "Setup-Datei vom Master holen". A download of the announced length
// leaves the file's text in ProjectFileText and of its reply only the head,
// up to and with the empty line, in HttpResponse.
SetupFileOutcome fetchSetupFileFromMaster(ProjectData &data, TransferView &view);

}  // namespace qov::master
