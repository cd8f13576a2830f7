#pragma once
// The one road from the program to the Master. Every exchange, whether a
// SOAP call, a list, a download or an upload, goes through
// sendMasterRequest: one TCP connection, one hand-built HTTP/1.1 request,
// the reply collected until the Master closes the connection and taken only
// when it came whole by its own framing (master/replyframing.h); a reply
// cut short is a TCP failure like any other. On "401" the road asks for the
// login, answers the Digest challenge (RFC 2617, qop "auth"), checks the
// Master's firmware and sends the request once more.
//
// While a request waits, the road runs the event loop so the windows paint;
// mouse and key input given meanwhile is dropped, never replayed, except
// input to the controls that a window keeps live during its requests
// (master/ui/livecontrols.h), which acts at once.
//
// The outcome is left in the project data: HttpResponse (the raw reply
// bytes, or "inkompatibel" when the installer refused a firmware mismatch),
// TcpErrorText and TcpAbortFlag.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class QEvent;
class QObject;

namespace qov {
class ProjectData;
}

namespace qov::master {

// Waits and limits of an exchange. Tests shorten the waits.
struct LinkTimings {
    int waitMs = 2000;            // each wait for data of the reply
    int connectTimeoutMs = 5000;  // the connection attempt
    std::int64_t maxReplyBytes = std::int64_t(64) * 1024 * 1024;
    // The whole exchange from the connection attempt on, sending included:
    // a peer that sends a byte now and then must not hold the program for
    // ever. SOAP calls (the clock, live values and probes among them) and
    // the lists of the Master's files answer in a moment; uploads and
    // downloads carry up to a whole project over a slow link. The reply to
    // an upload is a small page: once its first bytes have come, it must
    // end within smallDeadlineMs as well.
    int smallDeadlineMs = 15 * 1000;
    int transferDeadlineMs = 10 * 60 * 1000;
    // Once the request is sent, a reply that brings fewer than
    // lowSpeedBytes in any lowSpeedWindowMs (and is not complete) ends as
    // at the deadline: a Master that trickles never trips the wait for
    // data, and the deadlines alone would hold the window for minutes.
    int lowSpeedWindowMs = 10 * 1000;
    std::int64_t lowSpeedBytes = 1024;
    // How often, at the least, the windows get to repaint while a request
    // is under way: while it connects, sends, waits and reads. A repaint
    // asked for in a pass is painted in that pass.
    int repaintEveryMs = 50;
};
LinkTimings linkTimings();
void setLinkTimings(const LinkTimings &timings);

// How far a request's body has gone out: the bytes of it sent so far and
// its size. Called after each piece the Master took, anew from the start
// when the body goes out once more after the login.
using SendProgress = std::function<void(qint64 sent, qint64 total)>;

// uri: the path on the Master ("/control" for SOAP); body: the request body
// (empty for "get"); kind: exactly "get", "post" or "soap" (anything else
// raises error 42); action: the SOAP action (for "soap"); progress: told
// while the body goes out (an upload's window shows it).
// Returns false, touching nothing, when another request is still under way
// (a timer or a click handled while this one waits); the caller must then
// not read the reply. True when the request ran, whatever its outcome.
[[nodiscard]] bool sendMasterRequest(ProjectData &data, const QString &uri, const QByteArray &body,
                                     const QString &kind, const QString &action,
                                     const SendProgress &progress = {});

// True while a request is under way.
bool isMasterRequestRunning();

// One pass of the event loop so the windows repaint while the program waits
// for the Master or a name server. Mouse and key input and drops are
// refused, but for the controls the WaitInputJudge lets through; timers and
// socket notifiers stay queued; a window's close and a deferred delete are
// held until no request runs any more and then carried out once the code
// that waited has returned to the event loop it was called from, after
// whatever it does with the outcome, a box it shows included: nothing the
// installer clicks and nothing a window's timer starts can begin another
// request, and no window takes the data a request reports to, or the
// handler that reads it, with it. A modal box that code opens inside a pass
// takes its own input and closes as usual; its modality keeps the other
// windows from taking any.
void letWindowsRepaint();

// Decides which of the installer's input still reaches its control while a
// request waits. The windows' side of the road installs one as soon as a
// window marks a control live; without one, all input is dropped.
class WaitInputJudge {
public:
    virtual ~WaitInputJudge() = default;
    // event: spontaneous input (or an accelerator) on its way to receiver,
    // a window of the window system or a widget. True lets it through.
    virtual bool takesInput(QObject *receiver, QEvent *event) = 0;
};
void setWaitInputJudge(WaitInputJudge *judge);

// The pieces of the road, public so callers and tests can use them alone.
// The request text for a kind, with the Authorization line while
// DigestEnabled is "yes".
QByteArray buildHttpRequestText(const ProjectData &data, const QString &uri, const QByteArray &body,
                                const QString &kind, const QString &action);
// The same text up to and with the blank line that ends the head, for a
// body of bodySize bytes (none for "get"); the road sends the body after it.
QByteArray buildHttpRequestHead(const ProjectData &data, const QString &uri, qsizetype bodySize,
                                const QString &kind, const QString &action);
// Recomputes DigestA1 .. DigestResponse from the login, realm, nonce and
// client nonce.
void buildDigestResponse(ProjectData &data, const QString &uri, const QString &kind);
// A new client nonce: 32 lower-case hexadecimal digits from the run's
// random source.
QString makeClientNonce();
// Reads the firmware from the "SERVER: " header of HttpResponse and sets
// MasterVersionState.
void checkVersions(ProjectData &data);
// Asks about a firmware mismatch; false when the installer answered No.
// Leaves "ok" or "inkompatibel" in HttpResponse when it asked.
bool askVersionMismatch(ProjectData &data);

// The most of a reply that a text box or a log shows.
constexpr qsizetype ShownReplyBytes = 64 * 1024;
// A reply as a text box or log shows it: at most its first ShownReplyBytes,
// followed by a line saying how much was left out (a reply, complete or
// cut off, can be as large as the reply limit, and a box that takes it
// whole freezes the window and takes a gigabyte).
QString shownReplyText(const QByteArray &reply);
// The reply of the last request as a text box or log shows it.
QString shownReply(const ProjectData &data);

// How a caller takes the outcome of sendMasterRequest, in this order:
enum class ReplyVerdict {
    FirmwareRefused,  // "inkompatibel": the installer refused the firmware; nothing (more) was sent
    TcpFailed,        // the TCP layer has told the installer why the exchange ended; what came is not read
    LoginRefused,     // a complete "401": the login failed also after the one repeat
    NoAnswer,         // the Master closed the connection without a byte
    Reply,            // anything else: the reply to read
};
// What a TCP failure that brought nothing at all counts as. The windows
// that report to the installer say "Keine Antwort erhalten" after the TCP
// layer's own message; the roads that only log or stop take it as the
// failure it is.
enum class EmptyAfterFailure { TcpFailed, NoAnswer };
// The one judgement of every caller. A "401" counts only when the reply is
// complete: a "401" that stalled or broke off asked for no login, and the
// TCP layer has already said why it ended.
ReplyVerdict judgeReply(const QByteArray &reply, bool tcpFailed,
                        EmptyAfterFailure empty = EmptyAfterFailure::TcpFailed);
ReplyVerdict judgeReply(const ProjectData &data, EmptyAfterFailure empty = EmptyAfterFailure::TcpFailed);

// True when the installer refused the Master's firmware and the request
// was not sent ("inkompatibel" in HttpResponse).
bool isFirmwareRefused(const ProjectData &data);
// True when the complete reply to the last request, after the login, is
// still "401".
bool isLoginRefused(const ProjectData &data);
// "Benutzername oder Passwort ist falsch", the message every caller shows
// when the Master still answers "401" after the login.
void showLoginRefused();

// Closes the connection of the last request. Called by windows after a
// request; does nothing while a request is under way, and a second close is
// harmless.
void DisconnectMaster(ProjectData &data);

// The connection's host: MasterIp, or MasterAddress while MasterIp is empty.
QString masterHost(const ProjectData &data);

}  // namespace qov::master
