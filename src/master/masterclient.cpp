#include "master/masterclient.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/version.h"
#include "master/endpoints.h"
#include "master/login.h"
#include "master/md5.h"
#include "master/reentryguard.h"
#include "master/replyframing.h"
#include "master/replyreaders.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/tcpclient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <utility>

namespace qov::master {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

LinkTimings g_timings;
LoginAsker *g_loginAsker = nullptr;
WaitInputJudge *g_judge = nullptr;
bool g_running = false;

const QString kGet = QStringLiteral("get");
const QString kPost = QStringLiteral("post");
const QString kSoap = QStringLiteral("soap");
// HttpResponse when the installer refused the Master's firmware.
const QByteArray kFirmwareRefused = QByteArrayLiteral("inkompatibel");

// A close held during a wait. It rides on a deferred delete, which the
// event loop hands on only once control has come back to the loop it was
// posted from, never inside a loop opened meanwhile (a box the handler
// shows with the outcome); the close follows when it comes.
class HeldClose final : public QObject {
public:
    // target: a window, or a widget closed from code: both have the slot.
    // A child of it, so it goes with a target that goes first.
    explicit HeldClose(QObject *target) : QObject(target) { deleteLater(); }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return QObject::event(event);
        const QPointer<QObject> target = parent();
        delete this;  // as the deferred delete does, and before the close can free the target
        if (target)
            QMetaObject::invokeMethod(target.data(), "close");
        return true;
    }
};

// What the windows' pass of the event loop holds back while the program
// waits. Input the installer gives meanwhile is dropped: held back, it
// would run afterwards as a second request, or a second command to an
// actuator, that nobody asked for any more. The controls a window keeps
// live take theirs at once instead, which is the only way to stop what a
// request repeats (a blinking channel) while the Master is slow. A
// window's close and a deferred delete are kept and carried out once
// nothing waits any more: a window closed or freed under a waiting request
// would take the view and the data the request reports to with it, and a
// slot of its own may be the one waiting.
class WaitFilter final : public QObject {
public:
    WaitFilter() : m_loopLevel(QThread::currentThread()->loopLevel()) {}

    // Hands the held closes and deletes back to the event loop; they run
    // when the code that waited has returned to the loop its request began
    // in, after the whole handler (HeldClose).
    static void releaseHeld()
    {
        const QList<QPointer<QObject>> closes = std::exchange(s_closes, {});
        const QList<QPointer<QObject>> deletes = std::exchange(s_deletes, {});
        s_shown.clear();
        for (const QPointer<QObject> &target : closes) {
            if (target)
                new HeldClose(target.data());
        }
        for (const QPointer<QObject> &target : deletes) {
            if (target)
                target->deleteLater();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DeferredDelete:
            hold(s_deletes, watched);
            return true;
        case QEvent::Show:
            // Shown by code, not brought back by the window manager.
            if (!event->spontaneous())
                s_shown.insert(watched, watched);
            return QObject::eventFilter(watched, event);
        case QEvent::Close:
            // A box that code opened during the wait closes as usual.
            if (wasShownDuringTheWait(watched))
                break;
            hold(s_closes, watched);
            event->ignore();
            return true;
        default:
            break;
        }
        // A loop that code opened inside this pass (a modal box) is the
        // installer's to answer; its modality keeps the windows behind it
        // from taking any input.
        if (QThread::currentThread()->loopLevel() > m_loopLevel)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // Refused, so the pointer shows that nothing takes the drop.
            event->ignore();
            return true;
        case QEvent::InputMethod:
            return true;  // typed text reaches a control without a key event
        case QEvent::Shortcut:
            // A key's accelerator is no input event of its own.
            return !isTakenLive(watched, event);
        case QEvent::ContextMenu:
            // Even on a live control: its menu would run a loop of its own
            // inside the wait and hold the request up.
            return event->spontaneous();
        case QEvent::Enter:
            break;  // the pointer's position, not something it did
        default:
            if (event->isInputEvent() && event->spontaneous())
                return !isTakenLive(watched, event);
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool wasShownDuringTheWait(QObject *object)
    {
        const auto shown = s_shown.constFind(object);
        return shown != s_shown.cend() && shown->data() == object;
    }
    static bool isTakenLive(QObject *watched, QEvent *event)
    {
        return g_judge != nullptr && g_judge->takesInput(watched, event);
    }
    static void hold(QList<QPointer<QObject>> &held, QObject *target)
    {
        if (!held.contains(target))
            held.append(target);
    }
    int m_loopLevel;
    static inline QList<QPointer<QObject>> s_closes;
    static inline QList<QPointer<QObject>> s_deletes;
    // What code showed since the wait began (windows and their widgets);
    // the pointer tells a freed object from a new one at its address.
    static inline QHash<QObject *, QPointer<QObject>> s_shown;
};

// Releases what the passes held once the outermost request is over.
struct HeldUntilDone {
    HeldUntilDone() = default;
    HeldUntilDone(const HeldUntilDone &) = delete;
    HeldUntilDone &operator=(const HeldUntilDone &) = delete;
    ~HeldUntilDone()
    {
        if (!g_running)
            WaitFilter::releaseHeld();
    }
};

// Lets the windows repaint at least every repaintEveryMs while a request
// is under way, whatever the Master sends or holds back: a Master that
// sends a little now and then must not keep the windows from painting any
// more than a silent one.
class Repainter {
public:
    Repainter() { m_since.start(); }
    void now()
    {
        letWindowsRepaint();
        m_since.restart();
    }
    void whenDue()
    {
        if (m_since.elapsed() >= g_timings.repaintEveryMs)
            now();
    }
    // How long a wait may last before the windows are due again (at least 1).
    int waitSlice(qint64 left) const
    {
        return int(qMax<qint64>(1, qMin(left, g_timings.repaintEveryMs - m_since.elapsed())));
    }
    platform::WaitPump pump()
    {
        return {[this] { now(); }, qMax(1, g_timings.repaintEveryMs)};
    }

private:
    QElapsedTimer m_since;
};

using platform::tcp::Code;

// The installer's text of a TCP failure: "TCP-Fehler", the code, and what
// it means, which the installer cannot look up anywhere: cause where the
// code alone does not tell it, the TCP layer's sentence otherwise. A
// Master that is not reachable gets the hint where to look.
QString tcpFailureText(Code code, const QString &cause = {})
{
    const QString head = QStringLiteral("TCP-Fehler %1\r\n\r\n").arg(int(code));
    if (!cause.isEmpty())
        return head + cause;
    if (code == platform::tcp::NotReachable)
        return head + QStringLiteral("TERAVIN Master ist nicht eingeschaltet oder IP-Adresse/Port ist falsch\r\n\r\n"
                                     "Bitte in den \"Optionen\" überprüfen und mit der Anzeige im Display des "
                                     "TERAVIN Masters vergleichen\r\n");
    return head + platform::tcpErrorText(code);
}

// An exchange that failed after its connection was made.
void failExchange(ProjectData &data, Code code, const QString &cause = {})
{
    data.TcpErrorText = tcpFailureText(code, cause);
    platform::showMessage(data.TcpErrorText, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
    data.TcpAbortFlag = 1;
}

void ConnectMaster(ProjectData &data, int port, const QDeadlineTimer &deadline, Repainter &paint)
{
    data.TcpErrorText.clear();
    data.TcpAbortFlag = 0;
    paint.now();
    const int timeoutMs = int(qMin<qint64>(g_timings.connectTimeoutMs, qMax<qint64>(0, deadline.remainingTime())));
    data.TcpHandle = platform::tcpClient().connectTo(masterHost(data), port, timeoutMs, paint.pump());
    if (data.TcpHandle >= 0)
        return;
    data.TcpErrorText = tcpFailureText(Code(data.TcpHandle));
    platform::showMessage(data.TcpErrorText, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Fehler"));
    data.TcpAbortFlag = 1;
}

// SOAP calls and the lists of the Master's files are small and answer in a
// moment; uploads and downloads carry up to a whole project.
int deadlineFor(const QString &kind, const QString &uri)
{
    const bool small = kind == kSoap || (kind == kGet && (uri == endpoints::SetupRestoreList ||
                                                          uri == endpoints::DescriptorsList));
    return small ? g_timings.smallDeadlineMs : g_timings.transferDeadlineMs;
}

int waitWithin(const QDeadlineTimer &deadline)
{
    return int(qMin<qint64>(g_timings.waitMs, qMax<qint64>(0, deadline.remainingTime())));
}

// Grows the reply's buffer so the next read fits, geometrically but never
// far beyond the reply limit: a reply cut at the limit must not leave twice
// its size allocated.
void makeRoomFor(QByteArray &reply, qsizetype more)
{
    const qsizetype needed = reply.size() + more;
    if (reply.capacity() >= needed)
        return;
    const qsizetype ceiling = qsizetype(g_timings.maxReplyBytes) + more;
    reply.reserve(qMax(needed, qMin(reply.capacity() * 2, ceiling)));
}

// The reply's pace: once the request is sent, every lowSpeedWindowMs must
// bring lowSpeedBytes more, or the reply ends as at the deadline.
class PaceWatch {
public:
    PaceWatch() { m_since.start(); }
    void received(qsizetype total)
    {
        if (total - m_mark >= qsizetype(g_timings.lowSpeedBytes)) {
            m_mark = total;
            m_since.restart();
        }
    }
    qint64 remainingMs() const { return qMax<qint64>(0, g_timings.lowSpeedWindowMs - m_since.elapsed()); }
    bool tooSlow() const { return remainingMs() == 0; }

private:
    QElapsedTimer m_since;
    qsizetype m_mark = 0;
};

// Waits up to waitMs for data, in short slices between which the windows
// repaint; never past the deadline or the end of the pace window. 1 data
// (or the end of the connection), NoDataInTime nothing within waitMs, a
// negative TCP code otherwise.
int awaitReply(ProjectData &data, const QDeadlineTimer &deadline, const PaceWatch &pace, Repainter &paint)
{
    platform::TcpClient &tcp = platform::tcpClient();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const qint64 left = qMin(qMin<qint64>(g_timings.waitMs - waited.elapsed(), deadline.remainingTime()),
                                 pace.remainingMs());
        if (deadline.hasExpired() || pace.tooSlow())
            return platform::tcp::DeadlinePassed;
        if (left <= 0)
            return platform::tcp::NoDataInTime;
        const int ready = tcp.awaitData(data.TcpHandle, paint.waitSlice(left));
        if (ready != 0)
            return ready;
        paint.whenDue();
    }
}

// Sends bytes in pieces so the deadline also bounds a peer that takes the
// request byte by byte, and the windows repaint during a long upload and
// show how far it has gone (progress, after each piece). False after a
// failure, which has been reported.
bool sendInPieces(ProjectData &data, const QByteArray &bytes, const QDeadlineTimer &deadline, Repainter &paint,
                  const SendProgress &progress = {})
{
    constexpr qsizetype kSendPiece = 64 * 1024;
    platform::TcpClient &tcp = platform::tcpClient();
    for (qsizetype at = 0; at < bytes.size(); at += kSendPiece) {
        const int wait = waitWithin(deadline);
        const QByteArray piece =
            QByteArray::fromRawData(bytes.constData() + at, qMin(kSendPiece, bytes.size() - at));
        const int sent =
            wait > 0 ? tcp.putData(data.TcpHandle, piece, wait, paint.pump()) : platform::tcp::DeadlinePassed;
        if (sent < 0) {
            failExchange(data, deadline.hasExpired() ? platform::tcp::DeadlinePassed : Code(sent));
            return false;
        }
        if (progress)
            progress(at + piece.size(), bytes.size());
        paint.whenDue();
    }
    return true;
}

// The Master closed the connection: what came is the reply when it came
// whole (framed in place, a chunked one joined), a failure when it was cut,
// its framing is broken or its end cannot be told. Nothing at all is no
// answer, which the callers tell themselves. A SOAP reply's Fault is
// judged here, once for all its readers. The windows go on painting while
// the reply is framed and judged: a reply as large as the limit takes
// seconds to judge, and its framing walks all its chunks.
void takeClosedReply(ProjectData &data, Repainter &paint, bool soap)
{
    if (data.HttpResponse.isEmpty())
        return;
    const std::function<void()> pass = [&paint] { paint.whenDue(); };
    // A reply that came whole in a form the program cannot read is no cut
    // one: its box says what is wrong with it, under the same code.
    const ReplyFraming framing = frameReply(data.HttpResponse, pass);
    if (framing != ReplyFraming::Complete) {
        failExchange(data, platform::tcp::ReplyCut, replyFramingText(framing));
        return;
    }
    if (soap)
        judgeTakenReply(data.HttpResponse, pass);
}

// kind: as sendMasterRequest takes it. An upload ("post") carries a file
// to the Master: its bytes and the Master's time to take them keep the
// request's deadline; the reply is a small page, and once it has begun it
// must end as the small requests' replies must.
void ExchangeTcpData(ProjectData &data, const QByteArray &head, const QByteArray &body, QDeadlineTimer deadline,
                     Repainter &paint, const SendProgress &progress, const QString &kind)
{
    constexpr int kReadPiece = 65000;
    platform::TcpClient &tcp = platform::tcpClient();
    bool upload = kind == kPost;
    data.HttpResponse.clear();
    forgetTakenReply();
    data.TcpErrorText.clear();
    if (!sendInPieces(data, head, deadline, paint) || !sendInPieces(data, body, deadline, paint, progress))
        return;
    paint.now();
    const qsizetype limit = qsizetype(g_timings.maxReplyBytes);
    PaceWatch pace;
    for (;;) {
        const int ready = awaitReply(data, deadline, pace, paint);
        if (ready <= 0) {
            failExchange(data, Code(ready));
            return;
        }
        // Never more than one byte past the limit: that byte tells the
        // reply is too large.
        const int piece = int(qMin<qsizetype>(kReadPiece, limit + 1 - data.HttpResponse.size()));
        // A larger buffer may take a copy of what came, tens of megabytes
        // of a large reply: the windows paint before it rather than after.
        if (data.HttpResponse.capacity() < data.HttpResponse.size() + piece)
            paint.now();
        makeRoomFor(data.HttpResponse, piece);
        const int got = tcp.getData(data.TcpHandle, data.HttpResponse, piece);
        if (got == 0) {
            takeClosedReply(data, paint, kind == kSoap);
            return;
        }
        if (got == platform::tcp::WouldBlock) {
            paint.whenDue();
            continue;
        }
        if (got < 0) {
            // A broken connection is no reply, even when part of one came.
            failExchange(data, Code(got));
            return;
        }
        if (data.HttpResponse.size() > limit) {
            data.HttpResponse.truncate(limit);
            failExchange(data, platform::tcp::ReplyTooLarge);
            return;
        }
        if (upload) {
            const QDeadlineTimer replyDeadline(g_timings.smallDeadlineMs);
            if (replyDeadline < deadline)
                deadline = replyDeadline;
            upload = false;
        }
        pace.received(data.HttpResponse.size());
        paint.whenDue();
        platform::tcpSleep(0);
    }
}

void closeConnection(ProjectData &data)
{
    if (data.TcpHandle >= 0)
        platform::tcpClient().close(data.TcpHandle);
}

void sendHttpRequest(ProjectData &data, const QString &uri, const QByteArray &body, const QString &kind,
                     const QString &action, const SendProgress &progress)
{
    data.HttpResponse.clear();
    // The deadline holds from the connection attempt on.
    const QDeadlineTimer deadline(deadlineFor(kind, uri));
    Repainter paint;
    ConnectMaster(data, data.MasterPort, deadline, paint);
    if (data.TcpAbortFlag != 1) {
        // A "get" carries no body, so its length is what is sent: none.
        const QByteArray sentBody = kind == kGet ? QByteArray() : body;
        data.HttpRequestText = buildHttpRequestHead(data, uri, sentBody.size(), kind, action);
        ExchangeTcpData(data, data.HttpRequestText, sentBody, deadline, paint, progress, kind);
    }
    closeConnection(data);
    // Input given since the last pass is dropped as well.
    paint.now();
}

QString digestOf(const QString &text)
{
    return MD5Hex(text).toLower();
}

}  // namespace

void letWindowsRepaint()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    {
        WaitFilter filter;
        app->installEventFilter(&filter);
        // Input is taken from the window system and dropped by the filter,
        // not left queued: queued, it would run once the wait is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
        // A repaint asked for while the pass ran (a bar moved, a notice
        // shown) is painted now, not a pass later: the pass delivers only
        // what was posted before it began.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        app->removeEventFilter(&filter);
    }
    if (!g_running)
        WaitFilter::releaseHeld();
}

LinkTimings linkTimings()
{
    return g_timings;
}

void setLinkTimings(const LinkTimings &timings)
{
    g_timings = timings;
}

LoginAsker *loginAsker()
{
    return g_loginAsker;
}

void setLoginAsker(LoginAsker *asker)
{
    g_loginAsker = asker;
}

void setWaitInputJudge(WaitInputJudge *judge)
{
    g_judge = judge;
}

bool isMasterRequestRunning()
{
    return g_running;
}

QString masterHost(const ProjectData &data)
{
    return data.MasterIp.isEmpty() ? data.MasterAddress : data.MasterIp;
}

QByteArray buildHttpRequestHead(const ProjectData &data, const QString &uri, qsizetype bodySize,
                                const QString &kind, const QString &action)
{
    const QString hostPort = masterHost(data) + QLatin1Char(':') + QString::number(data.MasterPort);
    const QString length = QString::number(kind == kGet ? 0 : bodySize);
    QString head;
    if (kind == kSoap) {
        head += QStringLiteral("POST ") + endpoints::ControlPath + QStringLiteral(" HTTP/1.1\r\n");
        head += QStringLiteral("HOST: ") + hostPort + QStringLiteral("\r\n");
        head += QStringLiteral("CONTENT-TYPE: text/xml\r\n");
        head += QStringLiteral("CONTENT-LENGTH: ") + length + QStringLiteral("\r\n");
        head += QStringLiteral("CONNECTION: close\r\n");
        head += QStringLiteral("SOAPACTION: ") + endpoints::SoapService + QLatin1Char('#') + action +
                QStringLiteral("\r\n");
    } else {
        head += (kind == kGet ? QStringLiteral("GET http://") : QStringLiteral("POST http://")) + hostPort + uri +
                QStringLiteral(" HTTP/1.1\r\n");
        head += QStringLiteral("HOST: ") + hostPort + QStringLiteral("\r\n");
        head += QStringLiteral("CONTENT-TYPE: multipart/form-data; boundary=") + endpoints::MultipartBoundary +
                QStringLiteral("\r\n");
        head += QStringLiteral("CONTENT-LENGTH: ") + length + QStringLiteral("\r\n");
        head += QStringLiteral("CONNECTION: close\r\n");
    }
    if (data.DigestEnabled == QLatin1String("yes")) {
        head += QStringLiteral("Authorization: Digest username=\"") + data.MasterUser +
                QStringLiteral("\", realm=\"") + data.DigestRealm + QStringLiteral("\", nonce=\"") +
                data.DigestNonce + QStringLiteral("\", uri=\"") + uri +
                QStringLiteral("\", qop=\"auth\", nc=00000001, cnonce=\"") + data.DigestCnonce +
                QStringLiteral("\", response=\"") + data.DigestResponse + QStringLiteral("\"\r\n");
    }
    head += QStringLiteral("\r\n");
    return platform::toAnsi(head);
}

QByteArray buildHttpRequestText(const ProjectData &data, const QString &uri, const QByteArray &body,
                                const QString &kind, const QString &action)
{
    // A "get" carries no body, so its length is what is sent: none.
    return buildHttpRequestHead(data, uri, body.size(), kind, action) + (kind == kGet ? QByteArray() : body);
}

void buildDigestResponse(ProjectData &data, const QString &uri, const QString &kind)
{
    data.DigestA1 = data.MasterUser + QLatin1Char(':') + data.DigestRealm + QLatin1Char(':') + data.MasterPassword;
    data.DigestHa1 = digestOf(data.DigestA1);
    const QString method = (kind == kPost || kind == kSoap) ? QStringLiteral("POST:") : QStringLiteral("GET:");
    data.DigestA2 = method + uri;
    data.DigestHa2 = digestOf(data.DigestA2);
    data.DigestResponseInput = data.DigestHa1 + QLatin1Char(':') + data.DigestNonce +
                               QStringLiteral(":00000001:") + data.DigestCnonce + QStringLiteral(":auth:") +
                               data.DigestHa2;
    data.DigestResponse = digestOf(data.DigestResponseInput);
}

QString makeClientNonce()
{
    return QString::fromLatin1(platform::random().bytes(16).toHex());
}

void checkVersions(ProjectData &data)
{
    const std::optional<QString> server = GetServerHeader(data.HttpResponse);
    if (!server)
        return;
    const QString &value = *server;
    try {
        const qsizetype slash = value.indexOf(QLatin1Char('/'));
        const qsizetype p1 = slash < 0 ? -1 : value.indexOf(QLatin1Char('.'), slash + 1);
        const qsizetype p2 = p1 < 0 ? -1 : value.indexOf(QLatin1Char('.'), p1 + 1);
        const qsizetype p3 = p2 < 0 ? -1 : value.indexOf(QLatin1Char('.'), p2 + 1);
        if (p3 < 0)
            raiseError(errnum::BadArgument, QStringLiteral("checkVersions"), QStringLiteral("no version"));
        const std::int16_t a = toInt16(value.mid(slash + 1, p1 - slash - 1));
        const std::int16_t b = toInt16(value.mid(p1 + 1, p2 - p1 - 1));
        toInt16(value.mid(p2 + 1, p3 - p2 - 1));
        toInt16(value.mid(p3 + 1));
        const CVersion &supported = GetFactory().AppVersion().CompatibleMasterVersion();
        std::int16_t state = 0;
        if (a > supported.Major())
            state = 1;
        else if (a < supported.Major())
            state = 2;
        else if (b > supported.Minor())
            state = 1;
        else if (b < supported.Minor())
            state = 2;
        data.MasterVersionState = state;
    } catch (const QovError &) {
        platform::showMessage(
            QStringLiteral("Fehler in Function \"checkVersions\" im \"Auth_Module\". Antwort kann nicht ausgewertet "
                           "werden. Version Master passt möglicherweise nicht zu Version Setup!"),
            MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Fehler"));
    }
}

bool askVersionMismatch(ProjectData &data)
{
    if (data.MasterVersionState == 0)
        return true;
    QString text;
    if (data.MasterVersionState == 1) {
        text = QStringLiteral("Die Master-Firmware ist neuer als <<TERAVIN Setup Rondell>>!\r\n"
                              "Bitte aktualisieren Sie Ihr Setup.\r\n\r\n"
                              "Möchten Sie trotzdem und auf eigenes Risiko fortfahren?\r\n");
    } else {
        text = QStringLiteral("Die Master-Firmware ist älter als <<TERAVIN Setup Rondell>>!\r\n"
                              "Bitte aktualisieren Sie Ihren Zuraza 3 auf ") +
               GetFactory().AppVersion().CompatibleMasterVersion().toString() +
               QStringLiteral(" oder höher\r\n\r\nMöchten Sie trotzdem und auf eigenes Risiko fortfahren?\r\n");
    }
    const MsgAnswer answer =
        platform::showMessage(text, MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("ACHTUNG"), 2);
    if (answer == MsgAnswer::Yes) {
        data.HttpResponse = QByteArrayLiteral("ok");
        return true;
    }
    data.HttpResponse = kFirmwareRefused;
    return false;
}

bool sendMasterRequest(ProjectData &data, const QString &uri, const QByteArray &body, const QString &kind,
                       const QString &action, const SendProgress &progress)
{
    if (kind != kGet && kind != kPost && kind != kSoap)
        raiseError(errnum::BadArgument, QStringLiteral("sendMasterRequest"),
                   QStringLiteral("Unbekannte Art der Anfrage: ") + kind);
    // What the windows' passes held back runs once the request is over.
    const HeldUntilDone held;
    // One request at a time: the road yields to the event loop while it waits.
    const ReentryGuard guard(g_running);
    if (!guard.acquired())
        return false;

    buildDigestResponse(data, uri, kind);
    if (!askVersionMismatch(data))
        return true;
    sendHttpRequest(data, uri, body, kind, action, progress);
    if (!data.TcpErrorText.isEmpty())
        return true;
    // The reply is read where it lies: it may be as large as the reply limit.
    const QByteArray reply = data.HttpResponse;
    if (GetHttpStatus(reply) != QLatin1String("401"))
        return true;

    // The Master wants a login, or only renewed its nonce.
    const QString stale = GetParameterValue(reply, QStringLiteral("Stale="), 1);
    data.DigestCnonce = makeClientNonce();
    if (stale != QLatin1String("TRUE") && g_loginAsker != nullptr)
        g_loginAsker->askLogin(data);
    data.DigestRealm = GetParameterValue(reply, QStringLiteral("realm="), 1);
    data.DigestQop = GetParameterValue(reply, QStringLiteral("qop="), 1);
    data.DigestNonce = GetParameterValue(reply, QStringLiteral("nonce="), 1);
    buildDigestResponse(data, uri, kind);
    data.DigestEnabled = QStringLiteral("yes");
    checkVersions(data);
    if (!askVersionMismatch(data))
        return true;
    sendHttpRequest(data, uri, body, kind, action, progress);
    return true;
}

QString shownReplyText(const QByteArray &reply)
{
    if (reply.size() <= ShownReplyBytes)
        return platform::fromAnsi(reply);
    return platform::fromAnsi(reply.first(ShownReplyBytes)) +
           QStringLiteral("\r\n(Rest der Antwort ausgelassen: %1 Bytes)").arg(reply.size() - ShownReplyBytes);
}

QString shownReply(const ProjectData &data)
{
    return shownReplyText(data.HttpResponse);
}

ReplyVerdict judgeReply(const QByteArray &reply, bool tcpFailed, EmptyAfterFailure empty)
{
    if (reply == kFirmwareRefused)
        return ReplyVerdict::FirmwareRefused;
    if (tcpFailed)
        return reply.isEmpty() && empty == EmptyAfterFailure::NoAnswer ? ReplyVerdict::NoAnswer
                                                                       : ReplyVerdict::TcpFailed;
    if (GetHttpStatus(reply) == QLatin1String("401"))
        return ReplyVerdict::LoginRefused;
    if (reply.isEmpty())
        return ReplyVerdict::NoAnswer;
    return ReplyVerdict::Reply;
}

ReplyVerdict judgeReply(const ProjectData &data, EmptyAfterFailure empty)
{
    return judgeReply(data.HttpResponse, data.TcpAbortFlag != 0, empty);
}

bool isFirmwareRefused(const ProjectData &data)
{
    return data.HttpResponse == kFirmwareRefused;
}

bool isLoginRefused(const ProjectData &data)
{
    return judgeReply(data) == ReplyVerdict::LoginRefused;
}

void showLoginRefused()
{
    platform::showMessage(QStringLiteral("Benutzername oder Passwort ist falsch"), MsgButtons::Ok,
                          MsgIcon::Information, QStringLiteral("Information"));
}

void DisconnectMaster(ProjectData &data)
{
    if (g_running)
        return;  // the request under way owns the connection
    closeConnection(data);
}

}  // namespace qov::master
