#pragma once
// Sending the configuration to the Master: the refusals before anything is
// sent, the probe that brings up the login and the firmware check, the
// descriptor and the project file text, the two uploads and the restart
// countdown. The transfer window drives it through a TransferView; tests
// record what the road shows with their own view.

#include <QByteArray>
#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::descriptor {
class DescriptorGenerator;
}

namespace qov::master {

// What the transfer window shows while one of its roads runs (the send
// road, the stored setup files, the clock). Every operation has a harmless
// default so a test view overrides only what it looks at.
class TransferView {
public:
    // Where the connection notice stands: above the send button or above the
    // clock button.
    enum class Anchor { SendButton, ClockButton };
    enum class Focus { WebAppButton, CloseButton };

    virtual ~TransferView() = default;
    virtual void setPointerBusy(bool busy) {}
    // "Bitte warten ..." while the road runs.
    virtual void showWaitingNotice(bool shown) {}
    virtual void showConnectionNotice(const QString &text, Anchor anchor) {}
    virtual void hideConnectionNotice() {}
    // The main buttons (with the log and the bar) and the debug buttons.
    virtual void setFramesEnabled(bool enabled) {}
    virtual void clearLog() {}
    // Appends to the log and keeps its end in view.
    virtual void appendLog(const QString &text) {}
    virtual void setProgress(int value) {}
    // While an upload's body goes out: the bar between two of its steps,
    // `share` (0 to 1) of the way from `from` to `to`. The steps stay whole
    // numbers set by setProgress; a bar finer than them shows the way
    // between, so a long upload is seen to move.
    virtual void setProgressWithin(int from, int to, double share) {}
    // "Antwort vom Master anzeigen" is ticked.
    virtual bool showMasterReplies() const { return false; }
    // The restart countdown, modally; returns when the installer closed it.
    virtual void showRestartCountdown() {}
    virtual void setFocusTo(Focus focus) {}
    // One pass of the event loop so the window repaints.
    virtual void yield() {}
};

enum class SendOutcome {
    Busy,              // another request or a generation was under way; nothing sent
    NotSaved,          // the project has no file yet
    ClockWithoutWeatherStation,
    BadFileName,       // CheckFileName refused the name
    Incompatible,      // the installer refused the Master's firmware
    LoginRefused,      // "401" after the login
    TcpFailed,         // the TCP layer has shown its message
    GenerationFailed,  // the descriptor or the project text reported an error
    UploadRefused,     // an upload was answered without a 2xx status
    Sent,              // both uploads accepted, countdown shown
};

// The send road of the transfer window's "Konfiguration zum Master senden".
SendOutcome sendConfigurationToMaster(ProjectData &data, descriptor::DescriptorGenerator &generator,
                                      TransferView &view);

// "Projekt speichern" of the transfer window: refused for a read-only
// project or a file name with refused characters; an untitled project gets
// the save routine's own message. True when the file was written.
bool saveProjectFromTransferWindow(ProjectData &data);

// "XML-Datei speichern unter ...": the descriptor as it was last generated
// into a file the installer chooses. True when it was written.
bool saveDescriptorXml(ProjectData &data);

// ---- Pieces of the road, for the windows and tests -----------------------

// "Verbindet mit <host>:<port> ...", the connection notice of the roads.
QString connectionNoticeText(const ProjectData &data);
// The text after the last "\" or "/" of a path.
QString fileNamePart(const QString &path);
// The two uploads: the project file text under its file name with the
// project's extension, and the descriptor under the file name with ".XML".
QByteArray setupFileUploadBody(const ProjectData &data);
QByteArray descriptorUploadBody(const ProjectData &data);

// How an upload was answered. Go: a 2xx status. The refusals have been
// shown already: the login box for LoginRefused, "Fehler: " and the
// status line with its line end in the log and a box naming `what` ("Der
// Master hat die <what> nicht angenommen.") for Refused; Incompatible (the
// installer refused the firmware) and TcpFailed show nothing more here.
enum class UploadVerdict { Go, Incompatible, LoginRefused, TcpFailed, Refused };
// Whether the log's last line still waits for its end when the reply comes
// ("Setup-Datei zum Master senden ...") or has been ended by the caller. An
// open line is ended before a refusal is logged, so a refusal never leaves
// an empty line of its own.
enum class LogLine { Open, Ended };
UploadVerdict judgeUpload(ProjectData &data, TransferView &view, const QString &what, LogLine line);

// The status line of a reply (without its line end); empty for an empty
// reply. A line longer than a box shows is cut as shownReplyText cuts a
// reply.
QString statusLineOf(const QByteArray &reply);
// What a box shows of a reply the Master refused: its status line and, when
// the reply holds a SOAP Fault, the Fault's faultstring on a line of its
// own (a Fault may come with status 200, whose line says nothing).
QString refusalText(const QByteArray &reply);

}  // namespace qov::master
