/*
 * Answers HTTP on the loopback interface as the Master would, from a server thread that takes one
 * connection at a time and closes it after one exchange. A request is read, checked for its digest
 * login, answered from stored state through the SOAP or the maintenance branch, reframed if asked,
 * and then sent in the way the failure mode prescribes. Tests change that state and read what was
 * received through setters and getters that share one mutex with the server thread. A pipe
 * interrupts the thread's waits when it must stop or when its listening socket must be opened or
 * closed.
 */
#include "support/simmaster.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <numeric>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace qov::test {

namespace {

constexpr int kIdleLimitMs = 10000;  // a client that sends nothing for this long is dropped
const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QByteArray kService = QByteArrayLiteral("urn:teravin-lan:service:qovnetRemote:1");

// The login and file names are handled as Windows-1252 bytes, where ü is the single byte FC. The
// login hash runs over these bytes, so a client that hashes UTF-8 (C3 BC) is refused for such a
// name or password.
QByteArray ansi(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

QString fromAnsiBytes(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QByteArray percentDecoded(const QByteArray &text)
{
    return QByteArray::fromPercentEncoding(text);
}

// The Digest fields of an Authorization header, by name, and which of them
// were written in double quotes.
struct DigestFields {
    QMap<QByteArray, QByteArray> values;
    QSet<QByteArray> quoted;

    QByteArray value(const QByteArray &name) const { return values.value(name); }
    bool isEmpty() const { return values.isEmpty(); }
    // The Master's form: every field quoted except the nonce count.
    bool inMasterForm() const
    {
        // The quoting is part of the test: qop=auth without quotes fails, and so does
        // nc="00000001" with them. Further fields, such as an algorithm, are not looked at.
        for (const char *name : {"username", "realm", "nonce", "uri", "qop", "cnonce", "response"}) {
            if (!quoted.contains(name))
                return false;
        }
        return values.contains("nc") && !quoted.contains("nc");
    }
};

DigestFields digestFields(const QByteArray &header)
{
    DigestFields fields;
    // The scheme must be written exactly so. For another scheme or no header the fields stay
    // empty, inMasterForm() is false and checkLogin() refuses the request.
    if (!header.startsWith("Digest "))
        return fields;
    // Group 2 holds a value in quotes, which may contain commas and spaces; group 3 holds a bare
    // value, which ends at a comma or a space. From qop="auth", nc=00000001 the groups give auth
    // and 00000001.
    static const QRegularExpression field(QStringLiteral("(\\w+)=(?:\"([^\"]*)\"|([^,\\s]*))"));
    // Latin-1 maps each byte to one character and back, so bytes above 7F in a user name survive
    // the search unchanged. The 7 skips the scheme and its space.
    const QString text = QString::fromLatin1(header.mid(7));
    auto it = field.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // An unused group starts at -1, while empty quotes give a start with no length. Testing
        // the start keeps realm="" apart from a bare empty value.
        const bool quoted = m.capturedStart(2) >= 0;
        const QByteArray name = m.captured(1).toLatin1();
        fields.values.insert(name, (quoted ? m.captured(2) : m.captured(3)).toLatin1());
        if (quoted)
            fields.quoted.insert(name);
    }
    return fields;
}

}  // namespace

QByteArray SimMaster::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

// Takes the text after the first '#' to the end of the value: a value ending in :1#getState gives
// getState. Without a '#' the result is empty, which soap() answers with an invalid action.
QByteArray SimMaster::Request::soapAction() const
{
    const QByteArray value = header("SOAPACTION");
    const qsizetype hash = value.indexOf('#');
    return hash < 0 ? QByteArray() : value.mid(hash + 1);
}

QByteArray SimMaster::withStatusLine(const QByteArray &reply, const QByteArray &statusLine)
{
    const qsizetype end = reply.indexOf("\r\n");
    return statusLine + (end < 0 ? QByteArray("\r\n") : reply.mid(end));
}

// Puts the fault directly after the opening body tag and leaves the ordinary answer behind it, so
// the client gets both. The status line stays as it was: a 200 reply then carries a fault.
QByteArray SimMaster::withSoapFault(const QByteArray &reply)
{
    const QByteArray body = "<s:Body>\r\n";
    const QByteArray fault = "<s:Fault>\r\n<faultcode>s:Server</faultcode>\r\n<faultstring>UPnPError</faultstring>\r\n"
                             "</s:Fault>\r\n";
    QByteArray faulty = reply;
    const qsizetype at = faulty.indexOf(body);
    if (at < 0)
        return faulty + fault;
    faulty.insert(at + body.size(), fault);
    // The length the head announces grows with the body.
    const QByteArray lengthName = "CONTENT-LENGTH: ";
    const qsizetype length = faulty.indexOf(lengthName);
    if (length >= 0 && length < at) {
        const qsizetype start = length + lengthName.size();
        const qsizetype end = faulty.indexOf("\r\n", start);
        // The fault is 94 bytes long, so an announced 400 becomes 494. The number is replaced as
        // text because it can gain a digit: 950 becomes 1044.
        const qsizetype grown = faulty.mid(start, end - start).toLongLong() + fault.size();
        faulty.replace(start, end - start, QByteArray::number(grown));
    }
    return faulty;
}

// Hashes the login and the method with the path separately, then both with the nonce fields as
// they were sent. The request's body has no part in it, so a changed body does not fail the login.
QByteArray SimMaster::digestResponse(const QByteArray &user, const QByteArray &realm, const QByteArray &password,
                                     const QByteArray &method, const QByteArray &uri, const QByteArray &nonce,
                                     const QByteArray &nc, const QByteArray &cnonce, const QByteArray &qop)
{
    const QByteArray ha1 = md5Hex(user + ':' + realm + ':' + password);
    const QByteArray ha2 = md5Hex(method + ':' + uri);
    return md5Hex(ha1 + ':' + nonce + ':' + nc + ':' + cnonce + ':' + qop + ':' + ha2);
}

// The mutex guards the settings and records below. It is not recursive: the functions that build
// replies run with it held and must not lock it, while shouldStop() and syncListener() lock it
// themselves and must be called without it. The pipe ends are set before the thread starts and
// closed after it is joined, so the thread reads them unlocked.
struct SimMaster::Impl {
    mutable std::mutex mutex;
    std::condition_variable applied;
    std::thread thread;
    int listenFd = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    // Outlives the listening socket, so the listener can be opened again at the port the client
    // already knows.
    quint16 port = 0;
    bool stopping = false;
    quint64 commandsSent = 0;
    quint64 commandsDone = 0;

    // Behaviour.
    Failure failure = Failure::None;
    int errorStatus = 500;
    QByteArray errorReason = QByteArrayLiteral("Internal Server Error");
    int chunkBytes = 16;
    int chunkPauseMs = 20;
    int readPaceBytes = 0;
    int readPauseMs = 0;
    qint64 oversize = 0;
    QByteArray oversizeFill = QByteArrayLiteral(" ");
    bool oversizeAnnounced = false;
    int replyDelayMs = 0;
    QByteArray rawReply;
    Framing framing = Framing::Length;
    int framingChunk = 40;
    ReplyForm replyForm;
    QByteArray nextRawReply;
    QByteArray user;
    QByteArray password;
    QByteArray realmText = QByteArrayLiteral("TERAVIN Master");
    QByteArray currentNonce;
    QList<QByteArray> staleNonces;
    QByteArray staleText = QByteArrayLiteral("TRUE");
    QByteArray firmware = QByteArrayLiteral("TERAVIN-Master/1.10.0.5");
    quint32 nonceCounter = 0;

    // What the Master reports.
    QMap<int, QByteArray> roomTemperatures;
    // The weather module's values in the order the Master sends them.
    QList<QPair<QByteArray, QByteArray>> weather = {{"temperatureAir", "12.5"},    {"windSpeed", "3.4"},
                                                    {"windDirection", "200"},      {"sunBrightnessEast", "20000"},
                                                    {"sunBrightnessSouth", "35000"}, {"sunBrightnessWest", "5000"},
                                                    {"sunTwilight", "180"},        {"precipitation", "no"}};
    QMap<int, QByteArray> receiverLogs;
    QMap<QPair<QString, int>, QByteArray> moduleChildren;
    QMap<QPair<QString, int>, ModuleAnswer> moduleAnswers;
    QMap<QPair<QPair<QString, int>, int>, QMap<QByteArray, QByteArray>> channelStates;
    // Switch channels: on or off (off unless told), or reported without a state.
    QMap<QPair<QPair<QString, int>, int>, bool> switchOn;
    QMap<QPair<QPair<QString, int>, int>, int> pulses;
    QList<QPair<QPair<QString, int>, int>> stateless;
    QMap<QPair<int, int>, QByteArray> dimLevels;
    QMap<QPair<QPair<QString, int>, int>, BlindChannel> blinds;
    QByteArray date = QByteArrayLiteral("02.03.2024");
    QByteArray time = QByteArrayLiteral("10:11:12");
    int dayOfWeek = 6;
    bool summerTime = false;
    bool leapYear = true;
    bool clockLocked = false;
    QList<AudioDevice> audioDevices;
    QList<QPair<QString, QByteArray>> setupFiles;
    QList<QPair<QString, QByteArray>> descriptorFiles;

    // What the Master received.
    QList<Request> requests;
    QMap<QString, QPair<QString, QByteArray>> uploads;
    QPair<QString, QByteArray> webAppUpload;
    int resets = 0;
    QByteArray lastSetDateTime;
    std::function<void(const Request &)> observer;

    // Nonces are counted, not drawn, so a test run repeats them exactly: the first is the MD5 of
    // sim-master-nonce-1. The caller holds the lock once the server thread runs.
    void newNonce()
    {
        ++nonceCounter;
        currentNonce = md5Hex("sim-master-nonce-" + QByteArray::number(nonceCounter));
    }

    // One byte makes the thread's poll return. The pipe does not block; if it is full the write is
    // lost without harm, because the bytes already in it wake the thread just as well.
    void wake()
    {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &c, 1);
    }

    // Asks the server thread to apply a change of listening state and waits
    // until it has.
    void applyAndWait(std::unique_lock<std::mutex> &lock)
    {
        // The caller has made its change under this same lock. Waiting releases it so that
        // syncListener() can take it on the server thread. If two callers hold tickets 4 and 5,
        // one pass that sets commandsDone to 5 frees both. The server thread itself must not come
        // here, because it would wait for its own progress.
        const quint64 ticket = ++commandsSent;
        wake();
        applied.wait(lock, [&] { return commandsDone >= ticket || !thread.joinable(); });
    }

    // Binds and listens at the wanted port; 0 lets the system choose a free one, which getsockname
    // then reports. On failure port and listenFd keep their values.
    bool openListener(quint16 wanted)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        // Without this option the port may not be bound again while closed connections of the
        // earlier listener linger, as happens when a refusing simulator is told to listen again.
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(wanted);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at) < 0 || ::listen(fd, 8) < 0) {
            ::close(fd);
            return false;
        }
        socklen_t len = sizeof at;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&at), &len);
        port = ntohs(at.sin_port);
        listenFd = fd;
        return true;
    }

    void closeListener()
    {
        if (listenFd >= 0)
            ::close(listenFd);
        listenFd = -1;
    }

    bool shouldStop()
    {
        std::lock_guard lock(mutex);
        return stopping;
    }

    // Waits until fd is readable or the simulator stops. 1 readable, 0 time
    // out, -1 stop.
    int waitReadable(int fd, int timeoutMs)
    {
        // The pipe is watched next to the connection so that a stop or a change of failure mode
        // gets through in the middle of a wait.
        pollfd p[2] = {{fd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
        for (;;) {
            const int r = ::poll(p, 2, timeoutMs);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return 0;
            if (p[1].revents != 0) {
                drainWake();
                if (shouldStop())
                    return -1;
                // The wake was for something else than a stop and the connection is quiet, so the
                // wait begins again with the full time-out.
                if (p[0].revents == 0)
                    continue;
            }
            // A closed or broken connection counts as readable too; the caller finds out from
            // recv, which then returns 0 or less.
            return 1;
        }
    }

    void drainWake()
    {
        // The pipe is non-blocking, so the loop ends once it is empty. Several wakes in a row are
        // taken in one go, which is enough because syncListener() looks at the current state and
        // not at the number of wakes.
        char buf[64];
        while (::read(wakeRead, buf, sizeof buf) > 0) {
        }
        syncListener();
    }

    // Brings the listening socket in line with the failure mode.
    void syncListener()
    {
        std::lock_guard lock(mutex);
        // Closing the listening socket makes the system itself refuse connections, so a client
        // meets a real refusal and not an accepted connection that closes.
        const bool refuse = failure == Failure::Refuse;
        if (refuse && listenFd >= 0)
            closeListener();
        else if (!refuse && listenFd < 0 && !stopping)
            openListener(port);
        commandsDone = commandsSent;
        applied.notify_all();
    }

    bool sendAll(int fd, const QByteArray &bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // send may take a part of the bytes, hence the loop. MSG_NOSIGNAL turns writing to a
            // closed connection into an error; otherwise SIGPIPE would end the test process.
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // Reads one request: the head up to the empty line and CONTENT-LENGTH
    // bytes of body. False when the client went away or the simulator stops.
    bool readRequest(int fd, Request &request)
    {
        int pace = 0;
        int pauseMs = 0;
        {
            std::lock_guard lock(mutex);
            pace = readPaceBytes;
            pauseMs = readPauseMs;
        }
        QByteArray data;
        qsizetype headEnd = -1;
        qsizetype wanted = -1;
        for (;;) {
            if (headEnd < 0) {
                headEnd = data.indexOf("\r\n\r\n");
                if (headEnd >= 0) {
                    parseHead(data.left(headEnd), request);
                    bool ok = false;
                    const qsizetype length = request.header("CONTENT-LENGTH").trimmed().toLongLong(&ok);
                    // A missing or unreadable length counts as no body. With the head ending at
                    // byte 200 and a length of 50, wanted is 254: 200, the 4 bytes of the empty
                    // line and the body.
                    wanted = headEnd + 4 + (ok && length > 0 ? length : 0);
                    // A descriptor upload runs to megabytes: one buffer of
                    // its size instead of one regrown piece by piece.
                    data.reserve(qMin(wanted, qsizetype(64) * 1024 * 1024));
                }
            }
            if (wanted >= 0 && data.size() >= wanted) {
                request.raw = data;
                request.body = data.mid(headEnd + 4);
                return true;
            }
            if (waitReadable(fd, kIdleLimitMs) != 1)
                return false;
            char buf[65536];
            // With a pace set, one read takes at most that many bytes and is followed by a pause.
            // The client's send buffers then fill up and it has to wait, as with a slow receiver.
            const size_t most = pace > 0 ? qMin(sizeof buf, size_t(pace)) : sizeof buf;
            const ssize_t n = ::recv(fd, buf, most, 0);
            if (n <= 0)
                return false;
            data.append(buf, n);
            if (pace > 0 && !pauseFor(pauseMs))
                return false;
        }
    }

    // Waits ms; false when the simulator stops meanwhile.
    bool pauseFor(int ms)
    {
        // A fixed deadline keeps wakes from lengthening the pause: after one, the poll goes on
        // with the time that remains. The connection is not watched, since data waiting there must
        // not cut the pause short.
        const QDeadlineTimer until(ms);
        for (;;) {
            pollfd p{wakeRead, POLLIN, 0};
            const int r = ::poll(&p, 1, int(qMax<qint64>(0, until.remainingTime())));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return true;
            drainWake();
            if (shouldStop())
                return false;
        }
    }

    static void parseHead(const QByteArray &head, Request &request)
    {
        const QList<QByteArray> lines = head.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (line.endsWith('\r'))
                line.chop(1);
            if (i == 0) {
                request.requestLine = line;
                const QList<QByteArray> parts = line.split(' ');
                request.method = parts.value(0);
                request.target = parts.value(1);
                // A target in the absolute form loses its scheme and host here, the search for the
                // slash starting behind the 7 characters of the scheme. With nothing after the
                // host the path is a single slash; a query stays part of it.
                request.path = request.target;
                if (request.path.startsWith("http://")) {
                    const qsizetype slash = request.path.indexOf('/', 7);
                    request.path = slash < 0 ? QByteArray("/") : request.path.mid(slash);
                }
                continue;
            }
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
    }

    // 0 accepted, 1 refused, 2 stale nonce (the answer was right otherwise).
    int checkLogin(const Request &request) const
    {
        if (failure == Failure::Always401)
            return 1;
        if (user.isEmpty())
            return 0;
        const DigestFields f = digestFields(request.header("Authorization"));
        // The uri is compared with the path, query included, and the count must be that of a first
        // use, so a client may not count up on a nonce it keeps.
        if (!f.inMasterForm() || f.value("username") != user || f.value("realm") != realmText ||
            f.value("uri") != request.path || f.value("qop") != "auth" || f.value("nc") != "00000001")
            return 1;
        const QByteArray nonce = f.value("nonce");
        const QByteArray expected = digestResponse(user, realmText, password, request.method, request.path, nonce,
                                                   f.value("nc"), f.value("cnonce"), f.value("qop"));
        // The response is tested before the age of the nonce: a wrong password with an expired
        // nonce is a plain refusal, and stale is reported only to a client whose login holds.
        if (f.value("response") != expected)
            return 1;
        if (nonce == currentNonce)
            return 0;
        return staleNonces.contains(nonce) ? 2 : 1;
    }

    // extraHeaders goes in unchanged, so it must end with CR LF when it is not empty. An empty
    // contentType or firmware leaves out its header line.
    QByteArray reply(int status, const QByteArray &reason, const QByteArray &contentType, const QByteArray &body,
                     const QByteArray &extraHeaders = QByteArray()) const
    {
        const auto head = [&](qint64 length) {
            QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + kCrLf;
            r += extraHeaders;
            r += "CONTENT-LENGTH: " + QByteArray::number(length) + kCrLf;
            if (!contentType.isEmpty())
                r += "CONTENT-TYPE: " + contentType + kCrLf;
            if (!firmware.isEmpty())
                r += "SERVER: " + firmware + kCrLf;
            r += QByteArrayLiteral("CONNECTION: close\r\n\r\n");
            return r;
        };
        qint64 length = body.size();
        if (failure == Failure::Oversized && oversizeAnnounced) {
            // The body runs to the end of the whole reply; the digits of
            // its length belong to the head it is counted after.
            for (qint64 before = -1; before != length;) {
                // The loop runs until the length stops changing. With an oversize of 1000, a body
                // of 50 and a head of 149 bytes at two digits, the first round gives 851; the head
                // then has 150 bytes, the second gives 850 and the third 850 again. An oversize
                // below the natural size leaves the body's own length.
                before = length;
                length = qMax<qint64>(body.size(), oversize - head(length).size());
            }
        }
        return head(length) + body;
    }

    QByteArray unauthorized(bool stale) const
    {
        QByteArray challenge = "WWW-Authenticate: Digest realm=\"" + realmText + "\", qop=\"auth\", nonce=\"" +
                               currentNonce + "\"";
        if (stale)
            challenge += ", stale=\"" + staleText + "\"";
        return reply(401, "Unauthorized", "text/html",
                     QByteArrayLiteral("<html><body><h1>401 Unauthorized</h1></body></html>"), challenge + kCrLf);
    }

    QByteArray soapReply(const QByteArray &action, const QByteArray &content) const
    {
        QByteArray body;
        body += QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
        body += QByteArrayLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                  "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n");
        body += QByteArrayLiteral("<s:Body>\r\n");
        body += "<u:" + action + "Response xmlns:u=\"" + kService + "\">" + kCrLf;
        body += content;
        body += "</u:" + action + "Response>" + kCrLf;
        body += QByteArrayLiteral("</s:Body>\r\n</s:Envelope>\r\n");
        return reply(200, "OK", "text/xml; charset=\"utf-8\"", body);
    }

    // The 401 in this body is a UPnP error code under HTTP status 500; it has nothing to do with
    // the login's HTTP status 401. A locked clock is answered with it as well.
    QByteArray invalidAction() const
    {
        const QByteArray body =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/"
            "envelope/\">\r\n<s:Body>\r\n<s:Fault>\r\n<faultcode>s:Client</faultcode>\r\n<faultstring>UPnPError"
            "</faultstring>\r\n<detail>\r\n<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\">\r\n"
            "<errorCode>401</errorCode>\r\n<errorDescription>Invalid Action</errorDescription>\r\n</UPnPError>\r\n"
            "</detail>\r\n</s:Fault>\r\n</s:Body>\r\n</s:Envelope>\r\n";
        return reply(500, "Internal Server Error", "text/xml; charset=\"utf-8\"", body);
    }

    // The modules a getState or setState body names, with their inner text.
    struct AskedModule {
        QString moduleClass;
        int index = 0;
        QByteArray inner;
    };
    static QList<AskedModule> askedModules(const QByteArray &body)
    {
        // The lazy group and the dot that matches line breaks stop each match at the module's own
        // end tag, so two modules in a request stay apart. Class must come before index, and a
        // module tag that closes itself is not found.
        static const QRegularExpression module(
            QStringLiteral("<u:module class=\"([^\"]*)\" index=\"(\\d+)\">(.*?)</u:module>"),
            QRegularExpression::DotMatchesEverythingOption);
        QList<AskedModule> result;
        auto it = module.globalMatch(QString::fromLatin1(body));
        while (it.hasNext()) {
            const auto m = it.next();
            result.append({m.captured(1), m.captured(2).toInt(), m.captured(3).toLatin1()});
        }
        return result;
    }

    // The channel indices a module's request names, in order.
    static QList<int> askedChannels(const QByteArray &inner)
    {
        static const QRegularExpression channel(QStringLiteral("<u:channel index=\"(\\d+)\""));
        QList<int> result;
        auto it = channel.globalMatch(QString::fromLatin1(inner));
        while (it.hasNext())
            result.append(it.next().captured(1).toInt());
        return result;
    }

    // The reply's channel elements of a switch module, with their states.
    QByteArray switchChannelLines(const AskedModule &m, bool withStates) const
    {
        const bool wrapped = m.moduleClass == QLatin1String("masterInModule");
        QByteArray lines;
        if (wrapped)
            lines += QByteArrayLiteral("<u:physicalOutputChannelList>\r\n");
        for (const int channel : askedChannels(m.inner)) {
            const auto key = qMakePair(qMakePair(m.moduleClass, m.index), channel);
            lines += "<u:channel index=\"" + QByteArray::number(channel) + '"';
            if (withStates && !stateless.contains(key))
                lines += switchOn.value(key) ? QByteArrayLiteral(" outState=\"on\"") : QByteArrayLiteral(" outState=\"off\"");
            lines += QByteArrayLiteral(" />\r\n");
        }
        if (wrapped)
            lines += QByteArrayLiteral("</u:physicalOutputChannelList>\r\n");
        return lines;
    }

    // Decided by the text of the request: a channel with the blind class or a command is a blind
    // one in whatever module it sits. In a blind module a channel counts as blind without either,
    // unless the request names the output class, which makes it a plain switch.
    static bool isBlindRequest(const AskedModule &m)
    {
        return m.inner.contains("<u:channel index=") &&
               (m.inner.contains("class=\"masterBlindModuleChannel\"") || m.inner.contains("command=") ||
                (m.moduleClass == QLatin1String("masterBlindModule") && !m.inner.contains("masterOutModuleChannel")));
    }

    static bool isDimRequest(const AskedModule &m)
    {
        return m.moduleClass == QLatin1String("masterDimModule") && m.inner.contains("<u:channel index=");
    }

    // The reply's channel elements of a dimmer or blind module, with their
    // states when the module is reachable.
    QByteArray levelChannelLines(const AskedModule &m, bool withStates) const
    {
        const bool blind = isBlindRequest(m);
        const bool wrapped = m.moduleClass == QLatin1String("masterInModule");
        const bool named = m.inner.contains("class=\"masterBlindModuleChannel\"");
        QByteArray lines;
        if (wrapped)
            lines += QByteArrayLiteral("<u:physicalOutputChannelList>\r\n");
        for (const int channel : askedChannels(m.inner)) {
            lines += "<u:channel index=\"" + QByteArray::number(channel) + '"';
            if (named)
                lines += QByteArrayLiteral(" class=\"masterBlindModuleChannel\"");
            if (withStates && blind) {
                const BlindChannel b = blinds.value(qMakePair(qMakePair(m.moduleClass, m.index), channel));
                lines += " relativePosition=\"" + b.relativePosition + "\" relativeTilt=\"" + b.relativeTilt +
                         "\" lowerLimit=\"" + b.lowerLimit + "\" cleaningLock=\"" + b.cleaningLock +
                         "\" weatherLock=\"" + b.weatherLock + "\" lockoutProtection=\"" + b.lockoutProtection +
                         "\" manualyOverridden=\"" + b.manualyOverridden + "\" positionUnreliable=\"" +
                         b.positionUnreliable + "\" currentAction=\"" + b.currentAction + '"';
            } else if (withStates) {
                // An empty level is a setting of its own: the channel then comes back without
                // outState.
                const QByteArray level = dimLevels.value({m.index, channel}, QByteArrayLiteral("0"));
                if (!level.isEmpty())
                    lines += " outState=\"" + level + '"';
            }
            lines += QByteArrayLiteral(" />\r\n");
        }
        if (wrapped)
            lines += QByteArrayLiteral("</u:physicalOutputChannelList>\r\n");
        return lines;
    }

    // A setState channel element moves a blind channel or sets a level.
    void applyLevelCommand(const AskedModule &m, const QMap<QByteArray, QByteArray> &values)
    {
        const int channel = values.value("index").toInt();
        if (isDimRequest(m)) {
            if (values.contains("dimValue"))
                dimLevels.insert({m.index, channel}, values.value("dimValue"));
            return;
        }
        // The subscript creates a blind channel with default values at its first mention, so a
        // test need not set one up beforehand.
        BlindChannel &b = blinds[qMakePair(qMakePair(m.moduleClass, m.index), channel)];
        const QByteArray command = values.value("command");
        if (command.isEmpty())
            return;
        if (command != "halt") {
            // -1 stands for leave as it is, and a missing attribute is read the same way: position
            // 40 with tilt -1 changes the position alone. A halt changes neither.
            if (values.value("relativePosition", "-1") != "-1")
                b.relativePosition = values.value("relativePosition");
            if (values.value("relativeTilt", "-1") != "-1")
                b.relativeTilt = values.value("relativeTilt");
        }
        // A move ends at once, so the next getState finds the channel at its target and halted.
        b.currentAction = QByteArrayLiteral("halted");
    }

    static bool isSwitchRequest(const AskedModule &m)
    {
        return m.inner.contains("<u:channel index=") && !isBlindRequest(m) && !isDimRequest(m) &&
               (m.moduleClass == QLatin1String("masterOutModule") || m.moduleClass == QLatin1String("masterBlindModule") ||
                m.moduleClass == QLatin1String("masterInModule"));
    }

    // A module start tag as the Master answers it; false when it closes
    // itself and takes no children.
    bool moduleStart(const AskedModule &m, QByteArray &content) const
    {
        const QByteArray start =
            "<u:module class=\"" + m.moduleClass.toLatin1() + "\" index=\"" + QByteArray::number(m.index) + '"';
        // A module that is not connected or undefined still opens an element, and the caller lists
        // its channels in it without states. UndefinedOtherCase differs from Undefined in letter
        // case alone.
        switch (moduleAnswers.value({m.moduleClass, m.index}, ModuleAnswer::Known)) {
        case ModuleAnswer::NotConnected: content += start + " state=\"notConnected\">" + kCrLf; return true;
        case ModuleAnswer::Undefined: content += start + " state=\"undefined\">" + kCrLf; return true;
        case ModuleAnswer::UndefinedOtherCase: content += start + " STATE=\"UNDEFINED\">" + kCrLf; return true;
        // The caller must add neither channels nor an end tag after this one.
        case ModuleAnswer::UndefinedWithoutBracket: content += start + " state=\"undefined\"/>" + kCrLf; return false;
        default: content += start + '>' + kCrLf; return true;
        }
    }

    // An empty result is the sign for item not found, and one such module discards the whole
    // answer. The sign is unambiguous because a real answer holds at least the list tags.
    QByteArray getStateContent(const QByteArray &body) const
    {
        QByteArray content = QByteArrayLiteral("<u:moduleList>\r\n");
        for (const AskedModule &m : askedModules(body)) {
            const bool levels = isBlindRequest(m) || isDimRequest(m);
            // Channel requests are answered here unless a test has set the module's children;
            // those modules take the path below, where the set lines are inserted.
            if ((isSwitchRequest(m) || levels) && !moduleChildren.contains({m.moduleClass, m.index})) {
                if (moduleAnswers.value({m.moduleClass, m.index}) == ModuleAnswer::ItemNotFound)
                    return {};
                if (moduleStart(m, content)) {
                    const ModuleAnswer how = moduleAnswers.value({m.moduleClass, m.index}, ModuleAnswer::Known);
                    content += levels ? levelChannelLines(m, how == ModuleAnswer::Known)
                                      : switchChannelLines(m, how == ModuleAnswer::Known);
                    content += QByteArrayLiteral("</u:module>\r\n");
                }
                continue;
            }
            content += "<u:module class=\"" + m.moduleClass.toLatin1() + "\" index=\"" +
                       QByteArray::number(m.index) + "\">" + kCrLf;
            if (m.moduleClass == QLatin1String("masterInModule") && m.inner.contains("roomTemperature")) {
                if (roomTemperatures.contains(m.index))
                    content += "<u:roomTemperature value=\"" + roomTemperatures.value(m.index) + "\" />" + kCrLf;
            } else if (m.moduleClass == QLatin1String("masterWeatherModule")) {
                for (const auto &w : weather)
                    content += "<u:" + w.first + " value=\"" + w.second + "\" />" + kCrLf;
            } else if (m.moduleClass == QLatin1String("masterZephyrModule") && m.inner.contains("<u:log")) {
                if (receiverLogs.contains(m.index))
                    content += "<u:logEntry>" + receiverLogs.value(m.index) + "</u:logEntry>" + kCrLf;
            } else {
                content += moduleChildren.value({m.moduleClass, m.index});
            }
            content += QByteArrayLiteral("</u:module>\r\n");
        }
        content += QByteArrayLiteral("</u:moduleList>\r\n");
        return content;
    }

    // The texts go out as they were set, without a check that date, weekday and leap year agree.
    QByteArray dateTimeContent() const
    {
        return "<u:date format=\"day.month.year\">" + date + "</u:date>" + kCrLf +
               "<u:time format=\"hour:minute:second\">" + time + "</u:time>" + kCrLf + "<u:dayOfWeek>" +
               QByteArray::number(dayOfWeek) + "</u:dayOfWeek>" + kCrLf + "<u:isDaylightSavingTime>" +
               (summerTime ? "yes" : "no") + "</u:isDaylightSavingTime>" + kCrLf + "<u:isLeapYear>" +
               (leapYear ? "yes" : "no") + "</u:isLeapYear>" + kCrLf;
    }

    // Names and values are inserted without escaping, so a test that needs an ampersand in a name
    // must pass it as an XML entity.
    QByteArray identityContent() const
    {
        QByteArray content;
        for (const AudioDevice &dev : audioDevices) {
            // Each device ends with a line break and indentation before the
            // next one, as the Master lays its reply out.
            content += "      <u:upnpDevice";
            for (const auto &attribute : {qMakePair(QByteArray("host"), dev.host), qMakePair(QByteArray("urn"), dev.urn),
                                          qMakePair(QByteArray("uuid"), dev.uuid)}) {
                if (!attribute.second.isEmpty())
                    content += ' ' + attribute.first + "=\"" + attribute.second + '"';
            }
            content += '>' + kCrLf;
            auto child = [&](const QByteArray &name, const QByteArray &value, bool always) {
                if (always || !value.isEmpty())
                    content += "        <u:" + name + '>' + value + "</u:" + name + '>' + kCrLf;
            };
            child("friendlyName", dev.friendlyName, true);
            child("manufacturer", dev.manufacturer, true);
            child("manufacturerURL", dev.manufacturerURL, false);
            child("modelName", dev.modelName, true);
            child("modelNumber", dev.modelNumber, false);
            child("modelDescription", dev.modelDescription, false);
            child("modelURL", dev.modelURL, false);
            child("serialNumber", dev.serialNumber, false);
            child("locationName", dev.locationName, false);
            child("iconURL", dev.iconURL, false);
            QList<QPair<QByteArray, QByteArray>> capabilities = dev.capabilities;
            // A capability list replaces the two flags altogether. Only without one are hasPlay
            // and hasVolume turned into attributes.
            if (capabilities.isEmpty()) {
                capabilities = {{"hasPlay", dev.hasPlay ? "true" : "false"},
                                {"hasVolume", dev.hasVolume ? "true" : "false"}};
            }
            content += QByteArrayLiteral("        <u:usableServices");
            for (const auto &capability : capabilities)
                content += ' ' + capability.first + "=\"" + capability.second + '"';
            content += QByteArrayLiteral(" />\r\n");
            content += QByteArrayLiteral("      </u:upnpDevice>\r\n");
        }
        return content;
    }

    // An input module the Master does not know: the fault form of its
    // other refusals, naming the module.
    QByteArray moduleNotFound() const
    {
        const QByteArray body =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/"
            "envelope/\">\r\n<s:Body>\r\n<s:Fault>\r\n<faultcode>s:Client</faultcode>\r\n<faultstring>UPnPError"
            "</faultstring>\r\n<detail>\r\n<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\">\r\n"
            "<errorCode>402</errorCode>\r\n<errorDescription>Module not found</errorDescription>\r\n</UPnPError>\r\n"
            "</detail>\r\n</s:Fault>\r\n</s:Body>\r\n</s:Envelope>\r\n";
        return reply(500, "Internal Server Error", "text/xml; charset=\"utf-8\"", body);
    }

    // The error code is the 402 of moduleNotFound() too; the two refusals differ in the
    // description alone.
    QByteArray itemNotFound() const
    {
        const QByteArray body =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/"
            "envelope/\">\r\n<s:Body>\r\n<s:Fault>\r\n<faultcode>s:Client</faultcode>\r\n<faultstring>UPnPError"
            "</faultstring>\r\n<detail>\r\n<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\">\r\n"
            "<errorCode>402</errorCode>\r\n<errorDescription>Item not found</errorDescription>\r\n</UPnPError>\r\n"
            "</detail>\r\n</s:Fault>\r\n</s:Body>\r\n</s:Envelope>\r\n";
        return reply(500, "Internal Server Error", "text/xml; charset=\"utf-8\"", body);
    }

    // setState: every module answers as it was told; a known module keeps
    // the attributes of each channel element for the tests.
    QByteArray setState(const Request &request)
    {
        static const QRegularExpression channelElement(QStringLiteral("<u:channel ([^>]*)/>"));
        static const QRegularExpression attribute(QStringLiteral("([A-Za-z]+)=\"([^\"]*)\""));
        QByteArray content = QByteArrayLiteral("<u:moduleList>\r\n");
        for (const AskedModule &m : askedModules(request.body)) {
            const ModuleAnswer how = moduleAnswers.value({m.moduleClass, m.index}, ModuleAnswer::Known);
            // A refusal discards the whole reply, but modules named earlier in the request have
            // already taken their commands.
            if (how == ModuleAnswer::ItemNotFound)
                return itemNotFound();
            if (how == ModuleAnswer::ModuleNotFound)
                return moduleNotFound();
            const QByteArray start =
                "<u:module class=\"" + m.moduleClass.toLatin1() + "\" index=\"" + QByteArray::number(m.index) + '"';
            // For a module that is not reachable the commands are neither recorded nor carried
            // out; its element is opened here and closed below.
            switch (how) {
            case ModuleAnswer::NotConnected: content += start + " state=\"notConnected\">" + kCrLf; break;
            case ModuleAnswer::Undefined: content += start + " state=\"undefined\">" + kCrLf; break;
            case ModuleAnswer::UndefinedOtherCase: content += start + " STATE=\"UNDEFINED\">" + kCrLf; break;
            // continue goes to the next module: this tag has closed itself, and break would add an
            // end tag to it.
            case ModuleAnswer::UndefinedWithoutBracket: content += start + " state=\"undefined\"/>" + kCrLf; continue;
            default: {
                content += start + '>' + kCrLf + moduleChildren.value({m.moduleClass, m.index});
                auto it = channelElement.globalMatch(QString::fromLatin1(m.inner));
                while (it.hasNext()) {
                    QMap<QByteArray, QByteArray> values;
                    auto attributes = attribute.globalMatch(it.next().captured(1));
                    while (attributes.hasNext()) {
                        const auto a = attributes.next();
                        values.insert(a.captured(1).toLatin1(), a.captured(2).toLatin1());
                    }
                    const auto key = qMakePair(qMakePair(m.moduleClass, m.index), values.value("index").toInt());
                    channelStates.insert(key, values);
                    // set and clear change the switch state; a pulse is counted and leaves the
                    // state as it was, so a test checks it with pulseCount().
                    if (values.value("perform") == "set")
                        switchOn.insert(key, true);
                    else if (values.value("perform") == "clear")
                        switchOn.insert(key, false);
                    else if (values.value("perform") == "autoImpulse")
                        ++pulses[key];
                    // Carried out before the reply lines are built, so the reply shows the new
                    // position or level.
                    if (isBlindRequest(m) || isDimRequest(m))
                        applyLevelCommand(m, values);
                }
                // Set child lines are already in the reply and take the place of the built ones.
                // break leaves the switch, and the end tag still follows.
                if (moduleChildren.contains({m.moduleClass, m.index}))
                    break;
                if (isSwitchRequest(m))
                    content += switchChannelLines(m, true);
                else if (isBlindRequest(m) || isDimRequest(m))
                    content += levelChannelLines(m, true);
                break;
            }
            }
            content += QByteArrayLiteral("</u:module>\r\n");
        }
        content += QByteArrayLiteral("</u:moduleList>\r\n");
        return soapReply("setState", content);
    }

    QByteArray soap(const Request &request)
    {
        const QByteArray action = request.soapAction();
        if (action == "setState")
            return setState(request);
        if (action == "getState") {
            const QByteArray content = getStateContent(request.body);
            return content.isEmpty() ? itemNotFound() : soapReply(action, content);
        }
        if (action == "getDeviceStateList") {
            return soapReply(action, QByteArrayLiteral("<u:deviceStateList>\r\n"
                                                       "<u:device class=\"masterOutModule\" index=\"0\" "
                                                       "state=\"connected\" />\r\n"
                                                       "<u:device class=\"masterInModule\" index=\"0\" "
                                                       "state=\"connected\" />\r\n"
                                                       "</u:deviceStateList>\r\n"));
        }
        if (action == "getDateTime")
            return clockLocked ? invalidAction() : soapReply(action, dateTimeContent());
        if (action == "setDateTime") {
            if (clockLocked)
                return invalidAction();
            // The body is kept for the test to read; the reported date and time stay as they were.
            lastSetDateTime = request.body;
            return soapReply(action, QByteArray());
        }
        if (action == "forceReset") {
            ++resets;
            return soapReply(action, QByteArray());
        }
        if (action == "getIdentity")
            return soapReply(action, identityContent());
        return invalidAction();
    }

    static QByteArray listing(const QByteArray &folder, const QList<QPair<QString, QByteArray>> &files)
    {
        QByteArray body = "Directory of \\data\\" + folder + kCrLf;
        for (const auto &file : files)
            body += "\\data\\" + folder + '\\' + ansi(file.first) + kCrLf;
        return body;
    }

    // Stores a form-data upload: the first part's field, file name and
    // content (up to the next delimiter line). The Web-App's descriptor
    // uses the field of the configuration's and is kept apart from it.
    void storeUpload(const QByteArray &body, bool webApp)
    {
        static const QRegularExpression disposition(
            QStringLiteral("name=\"([^\"]*)\"; filename=\"([^\"]*)\""));
        // The part's head names it; the file itself (megabytes for a large
        // installation) is never searched.
        const qsizetype start = body.indexOf("\r\n\r\n");
        // A body without the empty line or without a file name stores nothing; maintenance()
        // answers OK all the same.
        if (start < 0)
            return;
        const auto m = disposition.match(QString::fromLatin1(body.left(start)));
        if (!m.hasMatch())
            return;
        // The CR LF before the delimiter belongs to it, so it is not part of the file. With start
        // at 100 and end at 600 the content begins at 104 and has 496 bytes; without a closing
        // delimiter it runs to the end of the body.
        const qsizetype end = body.indexOf("\r\n----teravinchunk", start + 4);
        const QByteArray content = body.mid(start + 4, end < 0 ? -1 : end - start - 4);
        const QString field = m.captured(1);
        // The head was read as Latin-1, so turning the name back gives the bytes as sent, which
        // are then decoded as Windows-1252. Without this step the byte 80 would not become a euro
        // sign.
        const QString fileName = fromAnsiBytes(m.captured(2).toLatin1());
        if (webApp) {
            webAppUpload = {fileName, content};
            return;
        }
        uploads.insert(field, {fileName, content});
        auto keep = [&](QList<QPair<QString, QByteArray>> &files) {
            for (auto &f : files) {
                if (f.first == fileName) {
                    f.second = content;
                    return;
                }
            }
            files.append({fileName, content});
        };
        // What is uploaded here shows up in the next listing, and a setup file can be downloaded
        // again. Other fields are kept in uploads alone.
        if (field == QLatin1String("setuprestore"))
            keep(setupFiles);
        else if (field == QLatin1String("descriptors"))
            keep(descriptorFiles);
    }

    QByteArray maintenance(const Request &request)
    {
        const QByteArray path = request.path;
        if (request.method == "GET" && path == "/maintenance/setuprestore?action=list")
            return reply(200, "OK", "text/plain", listing("setuprestore", setupFiles));
        if (request.method == "GET" && path == "/maintenance/setup/descriptors?action=list")
            return reply(200, "OK", "text/plain", listing("descriptors", descriptorFiles));
        static const QByteArray downloadPrefix = "/maintenance/setuprestore/";
        if (request.method == "GET" && path.startsWith(downloadPrefix) && path.endsWith("?action=download")) {
            // 16 is the length of ?action=download. A path ending in
            // My%20House.dat?action=download leaves My%20House.dat, which becomes My House.dat.
            const QByteArray encoded =
                path.mid(downloadPrefix.size(), path.size() - downloadPrefix.size() - 16);
            // Percent signs are resolved first, since %FC stands for a Windows-1252 byte and not
            // for a character.
            const QString name = fromAnsiBytes(percentDecoded(encoded));
            for (const auto &file : setupFiles) {
                if (file.first == name)
                    return reply(200, "OK", "application/octet-stream", file.second);
            }
            return reply(404, "Not Found", "text/html", "<html>404 Not Found</html>");
        }
        if (request.method == "POST" &&
            (path == "/maintenance/setuprestore.html" || path == "/maintenance/setup/descriptors.html" ||
             path == "/maintenance/setup/descriptors/webapp.html")) {
            storeUpload(request.body, path == "/maintenance/setup/descriptors/webapp.html");
            return reply(200, "OK", "text/html", "<html><body>Upload OK</body></html>");
        }
        return reply(404, "Not Found", "text/html", "<html>404 Not Found</html>");
    }

    // The reply in the framing or the form the simulator was told, from
    // the one it builds with its CONTENT-LENGTH.
    static QByteArray reframed(const QByteArray &reply, Framing framing, int chunkBytes, const ReplyForm &form)
    {
        const qsizetype blank = reply.indexOf("\r\n\r\n");
        // A reply form, when set, wins over the framing. A raw reply without an empty line has no
        // head to take apart and goes out as it is.
        if ((framing == Framing::Length && !form) || blank < 0)
            return reply;
        QByteArray lines;  // the status line and the header lines but the length, each ended
        for (const QByteArray &line : reply.first(blank).split('\n')) {
            const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
            // The length goes because it would contradict the other framings; the one that needs a
            // length writes its own.
            if (!bare.toUpper().startsWith("CONTENT-LENGTH:"))
                lines += bare + kCrLf;
        }
        const QByteArray body = reply.mid(blank + 4);
        if (form)
            return form(lines, body);
        QByteArray chunks;
        // chunkBytes must be at least 1 or the loop would not advance; serve() sees to it. A body
        // of 100 bytes in chunks of 40 gives the hexadecimal sizes 28, 28 and 14.
        for (qsizetype at = 0; at < body.size(); at += chunkBytes) {
            const QByteArray piece = body.mid(at, chunkBytes);
            chunks += QByteArray::number(piece.size(), 16) + kCrLf + piece + kCrLf;
        }
        switch (framing) {
        case Framing::Chunked:
            return lines + "TRANSFER-ENCODING: chunked\r\n\r\n" + chunks + "0\r\n\r\n";
        case Framing::ChunkedWithoutLastChunk:
            return lines + "TRANSFER-ENCODING: chunked\r\n\r\n" + chunks;
        case Framing::UntilClose:
            return lines + kCrLf + body;
        // A body of 100 bytes is announced as 101, so the reply ends one byte early for the
        // client.
        case Framing::LengthBeyondBody:
            return lines + "CONTENT-LENGTH: " + QByteArray::number(body.size() + 1) + "\r\n\r\n" + body;
        case Framing::HeadWithoutEnd:
            return lines;
        case Framing::Length:
            break;
        }
        return reply;
    }

    QByteArray answer(Request &request)
    {
        // The login comes first: raw replies and the error status are given only to a request that
        // has passed it.
        const int login = checkLogin(request);
        // Stays false where no login is set, so a test can tell an accepted login from an open
        // simulator.
        request.authorized = login == 0 && !user.isEmpty();
        if (login == 1)
            return unauthorized(false);
        if (login == 2)
            return unauthorized(true);
        if (!nextRawReply.isEmpty())
            return std::exchange(nextRawReply, QByteArray());
        if (!rawReply.isEmpty())
            return rawReply;
        if (failure == Failure::ErrorStatus)
            return reply(errorStatus, errorReason, "text/html", "<html>" + errorReason + "</html>");
        if (request.method == "POST" && request.target == "/control")
            return soap(request);
        return maintenance(request);
    }

    // Holds the connection open until the client closes it or the
    // simulator stops.
    void holdOpen(int fd)
    {
        for (;;) {
            // What the client still sends is read and thrown away. A client that stays quiet for
            // the idle limit of ten seconds is let go as well, so a test of a silent Master needs
            // a shorter time-out.
            if (waitReadable(fd, kIdleLimitMs) != 1)
                return;
            char buf[4096];
            if (::recv(fd, buf, sizeof buf, 0) <= 0)
                return;
        }
    }

    void closeInOrder(int fd)
    {
        ::shutdown(fd, SHUT_WR);
        // Wait for the client's own close so no unread byte turns our close
        // into a reset.
        for (int i = 0; i < 4; ++i) {
            // A client that neither closes nor sends costs half a second here, one that keeps
            // sending four reads at most, before the socket is closed.
            if (waitReadable(fd, 500) != 1)
                break;
            char buf[4096];
            if (::recv(fd, buf, sizeof buf, 0) <= 0)
                break;
        }
        ::close(fd);
    }

    // Takes over the connection: each way out of this function closes fd, directly or through
    // closeInOrder().
    void serve(int fd)
    {
        Request request;
        if (!readRequest(fd, request)) {
            ::close(fd);
            return;
        }
        QByteArray response;
        Failure mode;
        int chunk, pause, delay;
        qint64 oversized;
        QByteArray fill;
        bool fillChunked;
        qsizetype fillChunk;
        std::function<void(const Request &)> notify;
        {
            // Reply, mode and timings are taken under one lock, so they belong together. Sending
            // happens without it; otherwise a test's setter would block for as long as a slow
            // reply runs.
            std::lock_guard lock(mutex);
            response = reframed(answer(request), framing, qMax(1, framingChunk), replyForm);
            fillChunked = framing == Framing::Chunked && !replyForm;
            fillChunk = qMax(1, framingChunk);
            // Recorded before the first byte goes out, so a client that has its reply can count on
            // finding the request in requests().
            requests.append(request);
            mode = failure;
            chunk = qMax(1, chunkBytes);
            pause = qMax(0, chunkPauseMs);
            delay = replyDelayMs;
            oversized = oversize;
            fill = oversizeFill;
            notify = observer;
        }
        // Runs on the server thread without the lock, so the observer may read the simulator or
        // change its settings, except through setFailure(), which waits for this very thread. The
        // reply is already fixed; a new setting counts for the next request.
        if (notify)
            notify(request);
        // The wait watches the connection, so a client that gives up ends the delay at once. Bytes
        // it sends after its request have the same effect.
        if (delay > 0 && waitReadable(fd, delay) != 0) {
            ::close(fd);  // the client went away or the simulator stops
            return;
        }

        switch (mode) {
        case Failure::Silent:
            holdOpen(fd);
            ::close(fd);
            return;
        case Failure::NoReply:
            closeInOrder(fd);
            return;
        case Failure::Oversized: {
            // A chunked reply's fill goes out in chunks of the framing's
            // size before its last one, all of it within the size; many
            // small chunks go out in one send.
            const QByteArray lastChunk = fillChunked ? QByteArrayLiteral("0\r\n\r\n") : QByteArray();
            // The last chunk would end the reply here. It is cut off and sent after the fill.
            if (fillChunked)
                response.chop(lastChunk.size());
            // Head and body count towards the size. Unless the length was announced for the fill,
            // a reply framed by its length keeps its true CONTENT-LENGTH and the fill runs on past
            // it.
            qint64 sent = response.size();
            bool open = sendAll(fd, response);
            constexpr qsizetype kSendBytes = 64 * 1024;
            // The fill repeated without a break across pieces and chunks,
            // copied out of whole repeats of it some 64 KiB long: a byte
            // at a time, a fill of one byte made the simulator, not the
            // client, the slow end of a large reply.
            const QByteArray repeats = fill.repeated(qMax<qsizetype>(1, kSendBytes / fill.size()));
            qsizetype fillAt = 0;  // in repeats
            const auto appendFill = [&](QByteArray &to, qsizetype bytes) {
                while (bytes > 0) {
                    const qsizetype take = qMin(bytes, repeats.size() - fillAt);
                    to.append(repeats.constData() + fillAt, take);
                    fillAt = (fillAt + take) % repeats.size();
                    bytes -= take;
                }
            };
            // A chunk's size line and its end: the digits of the room left
            // and two CR LF.
            const auto frame = [](qint64 room) { return QByteArray::number(room, 16).size() + 4; };
            // Small chunks go out framed in advance as well: chunks of the
            // full size from the fill's start until it starts again, as
            // many times as make some 64 KiB. Where one round takes more
            // than a MiB (large chunks, a long fill), one by one.
            const QByteArray fullSizeLine = QByteArray::number(fillChunk, 16) + kCrLf;
            const qsizetype fullChunk = fullSizeLine.size() + fillChunk + kCrLf.size();
            // The fill starts together with a chunk again after its size divided by the gcd. A
            // fill of 3 bytes and chunks of 40 need 3 chunks of 46 framed bytes, 138 in all, in
            // which the fill runs 40 times.
            const qsizetype round = fill.size() / std::gcd(fillChunk, fill.size()) * fullChunk;
            QByteArray fullChunks;
            if (fillChunked && round <= 1024 * 1024) {
                // The count is whole rounds turned into chunks: 65536 / 138 gives 474 rounds, and
                // 474 * 138 / 46 gives 1422 chunks. A round above 64 KiB is still taken once.
                for (qsizetype n = qMax<qsizetype>(1, kSendBytes / round) * round / fullChunk; n > 0; --n) {
                    fullChunks += fullSizeLine;
                    appendFill(fullChunks, fillChunk);
                    fullChunks += kCrLf;
                }
                fillAt = 0;  // they begin and end with the fill's start
            }
            while (open) {
                QByteArray piece;
                while (piece.size() < kSendBytes) {
                    const qint64 room = oversized - sent - piece.size() - lastChunk.size();
                    // Whole only where its last chunk still has its full
                    // size; the room left only shrinks towards it.
                    const qint64 roomBeforeLast = room - (fullChunks.size() - fullChunk);
                    if (!fullChunks.isEmpty() && roomBeforeLast - frame(roomBeforeLast) >= fillChunk) {
                        piece += fullChunks;
                        continue;
                    }
                    // With 6 bytes of room the frame takes 5 and one byte of fill fits; with 5
                    // none does.
                    const qint64 fits = fillChunked ? room - frame(room) : room;
                    const qsizetype size =
                        qsizetype(qMin<qint64>(fillChunked ? fillChunk : kSendBytes - piece.size(), fits));
                    // No room is left for fill. A chunked reply may therefore end up to 5 bytes
                    // short of the size; a plain one meets it exactly, where the ordinary reply is
                    // not already larger.
                    if (size <= 0)
                        break;
                    if (fillChunked)
                        piece += QByteArray::number(size, 16) + kCrLf;
                    appendFill(piece, size);
                    if (fillChunked)
                        piece += kCrLf;
                }
                if (piece.isEmpty())
                    break;
                open = sendAll(fd, piece);
                sent += piece.size();
            }
            if (open && fillChunked)
                sendAll(fd, lastChunk);
            closeInOrder(fd);
            return;
        }
        case Failure::StallMidReply:
            sendAll(fd, response.left(response.size() / 2));
            holdOpen(fd);
            ::close(fd);
            return;
        case Failure::ResetMidReply: {
            sendAll(fd, response.left(response.size() / 2));
            // Lingering for 0 seconds makes close drop the connection with a reset, so the client
            // sees an error and not an orderly end.
            const linger hard{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            ::close(fd);
            return;
        }
        case Failure::SlowChunks:
            for (qsizetype at = 0; at < response.size(); at += chunk) {
                if (!sendAll(fd, response.mid(at, chunk)))
                    break;
                // The pause is a wait on the connection, left out after the last piece. With the
                // defaults of 16 bytes and 20 ms, a reply of 800 bytes goes out in 50 pieces with
                // 49 pauses, about one second.
                if (at + chunk < response.size() && waitReadable(fd, pause) != 0)
                    break;  // the client went away or the simulator stops
            }
            closeInOrder(fd);
            return;
        case Failure::Trickle:
            // Until the client gives up: it closes, the send fails, or the
            // simulator stops.
            for (qsizetype at = 0;; at += chunk) {
                // After the reply's own bytes come spaces without end, so the client keeps
                // receiving data and a time-out that measures silence longer than the pause does
                // not fire.
                const QByteArray piece = at < response.size() ? response.mid(at, chunk) : QByteArray(chunk, ' ');
                if (!sendAll(fd, piece) || waitReadable(fd, pause) != 0)
                    break;
            }
            ::close(fd);
            return;
        // Refuse, Always401 and ErrorStatus come here too: they act on the listener or on the
        // reply's content, not on the sending.
        default:
            sendAll(fd, response);
            closeInOrder(fd);
            return;
        }
    }

    void run()
    {
        for (;;) {
            int lfd;
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    return;
                // The copy stays valid through the poll, because while the thread runs it alone
                // opens and closes the listener.
                lfd = listenFd;
            }
            pollfd p[2] = {{wakeRead, POLLIN, 0}, {lfd, POLLIN, 0}};
            const int r = ::poll(p, lfd >= 0 ? 2 : 1, -1);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                return;
            if (p[0].revents != 0) {
                drainWake();
                // Around again to read listenFd anew: drainWake() may have closed or replaced the
                // socket that p[1] refers to.
                continue;
            }
            if (lfd >= 0 && (p[1].revents & POLLIN) != 0) {
                const int fd = ::accept4(lfd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0)
                    serve(fd);
            }
        }
    }
};

SimMaster::SimMaster() : d(std::make_unique<Impl>())
{
    d->newNonce();
}

SimMaster::~SimMaster()
{
    stop();
}

// On success the port is bound and, unless the mode is Refuse, listening, so a client can connect
// at once. On a simulator already running it does nothing and does not look at the port.
bool SimMaster::start(quint16 port)
{
    if (d->thread.joinable())
        return true;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) < 0)
        return false;
    {
        std::lock_guard lock(d->mutex);
        d->stopping = false;
        if (!d->openListener(port)) {
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            return false;
        }
        // The listener is opened first even when refusing, so that a port has been assigned and
        // port() can name one to be refused at.
        if (d->failure == Failure::Refuse)
            d->closeListener();
    }
    d->wakeRead = pipeFds[0];
    d->wakeWrite = pipeFds[1];
    d->thread = std::thread([this] { d->run(); });
    return true;
}

// The settings and records stay, so a stopped simulator can be read and started again. The order
// counts: the flag is set before the wake, or the thread could go back to sleep, and the
// descriptors are closed after the join, when nobody polls them any more.
void SimMaster::stop()
{
    if (!d->thread.joinable())
        return;
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake();
    d->thread.join();
    d->closeListener();
    ::close(d->wakeRead);
    ::close(d->wakeWrite);
    d->wakeRead = d->wakeWrite = -1;
    d->applied.notify_all();
}

quint16 SimMaster::port() const
{
    std::lock_guard lock(d->mutex);
    return d->port;
}

void SimMaster::setLogin(const QString &user, const QString &password)
{
    std::lock_guard lock(d->mutex);
    d->user = ansi(user);
    d->password = ansi(password);
}

// The realm goes between quotes in the challenge and is read back up to the next quote, so a realm
// that contains one cannot be matched.
void SimMaster::setRealm(const QByteArray &realm)
{
    std::lock_guard lock(d->mutex);
    d->realmText = realm;
}

QByteArray SimMaster::realm() const
{
    std::lock_guard lock(d->mutex);
    return d->realmText;
}

QByteArray SimMaster::nonce() const
{
    std::lock_guard lock(d->mutex);
    return d->currentNonce;
}

// The next request with the old nonce and a right answer gets 401, the stale mark and the new
// nonce; a client that repeats it with that nonce is let in.
void SimMaster::expireNonce()
{
    std::lock_guard lock(d->mutex);
    d->staleNonces.append(d->currentNonce);
    d->newNonce();
}

void SimMaster::setStaleText(const QByteArray &text)
{
    std::lock_guard lock(d->mutex);
    d->staleText = text;
}

void SimMaster::setFirmware(const QByteArray &serverValue)
{
    std::lock_guard lock(d->mutex);
    d->firmware = serverValue;
}

// Returns after the server thread has opened or closed its listener, so with Refuse the very next
// connection attempt fails. A request whose reply is already being sent keeps the mode it began
// with. Before start() the mode is stored and start() acts on it.
void SimMaster::setFailure(Failure failure)
{
    std::unique_lock lock(d->mutex);
    d->failure = failure;
    if (d->thread.joinable())
        d->applyAndWait(lock);
}

void SimMaster::setErrorStatus(int status, const QByteArray &reason)
{
    std::lock_guard lock(d->mutex);
    d->errorStatus = status;
    d->errorReason = reason;
}

void SimMaster::setOversize(qint64 bytes)
{
    std::lock_guard lock(d->mutex);
    d->oversize = bytes;
}

// An empty piece would make the division by the fill's size in serve() fail, so it is replaced by
// a space.
void SimMaster::setOversizeFill(const QByteArray &piece)
{
    std::lock_guard lock(d->mutex);
    d->oversizeFill = piece.isEmpty() ? QByteArrayLiteral(" ") : piece;
}

void SimMaster::setOversizeAnnounced(bool announced)
{
    std::lock_guard lock(d->mutex);
    d->oversizeAnnounced = announced;
}

void SimMaster::setReplyDelay(int ms)
{
    std::lock_guard lock(d->mutex);
    d->replyDelayMs = ms;
}

void SimMaster::setChunks(int bytes, int pauseMs)
{
    std::lock_guard lock(d->mutex);
    d->chunkBytes = bytes;
    d->chunkPauseMs = pauseMs;
}

void SimMaster::setReadPace(int bytes, int pauseMs)
{
    std::lock_guard lock(d->mutex);
    d->readPaceBytes = qMax(0, bytes);
    d->readPauseMs = qMax(0, pauseMs);
}

void SimMaster::setFraming(Framing framing, int chunkBytes)
{
    std::lock_guard lock(d->mutex);
    d->framing = framing;
    d->framingChunk = chunkBytes;
}

void SimMaster::setReplyForm(ReplyForm form)
{
    std::lock_guard lock(d->mutex);
    d->replyForm = std::move(form);
}

void SimMaster::setRawReply(const QByteArray &reply)
{
    std::lock_guard lock(d->mutex);
    d->rawReply = reply;
}

void SimMaster::setNextRawReply(const QByteArray &reply)
{
    std::lock_guard lock(d->mutex);
    d->nextRawReply = reply;
}

void SimMaster::setSwitchChannel(const QString &moduleClass, int index, int channel, bool on)
{
    std::lock_guard lock(d->mutex);
    const auto key = qMakePair(qMakePair(moduleClass, index), channel);
    d->switchOn.insert(key, on);
    // A channel may have been added to the list more than once, so all its entries are removed;
    // one left over would still hide the state.
    d->stateless.removeAll(key);
}

// The switch state itself is kept: switchChannelOn() still reports it and commands still change
// it, while the replies leave it out.
void SimMaster::setSwitchChannelStateless(const QString &moduleClass, int index, int channel)
{
    std::lock_guard lock(d->mutex);
    d->stateless.append(qMakePair(qMakePair(moduleClass, index), channel));
}

int SimMaster::pulseCount(const QString &moduleClass, int index, int channel) const
{
    std::lock_guard lock(d->mutex);
    return d->pulses.value(qMakePair(qMakePair(moduleClass, index), channel));
}

bool SimMaster::switchChannelOn(const QString &moduleClass, int index, int channel) const
{
    std::lock_guard lock(d->mutex);
    return d->switchOn.value(qMakePair(qMakePair(moduleClass, index), channel));
}

void SimMaster::setDimmerLevel(int module, int channel, const QByteArray &outState)
{
    std::lock_guard lock(d->mutex);
    d->dimLevels.insert({module, channel}, outState);
}

QByteArray SimMaster::dimmerLevel(int module, int channel) const
{
    std::lock_guard lock(d->mutex);
    return d->dimLevels.value({module, channel}, QByteArrayLiteral("0"));
}

void SimMaster::setBlindChannel(const QString &moduleClass, int index, int channel, const BlindChannel &state)
{
    std::lock_guard lock(d->mutex);
    d->blinds.insert(qMakePair(qMakePair(moduleClass, index), channel), state);
}

SimMaster::BlindChannel SimMaster::blindChannel(const QString &moduleClass, int index, int channel) const
{
    std::lock_guard lock(d->mutex);
    return d->blinds.value(qMakePair(qMakePair(moduleClass, index), channel));
}

void SimMaster::setRoomTemperature(int index, const QByteArray &value)
{
    std::lock_guard lock(d->mutex);
    d->roomTemperatures.insert(index, value);
}

void SimMaster::setWeatherValue(const QByteArray &element, const QByteArray &value)
{
    std::lock_guard lock(d->mutex);
    for (auto &w : d->weather) {
        if (w.first == element) {
            w.second = value;
            return;
        }
    }
    d->weather.append({element, value});
}

void SimMaster::removeWeatherValue(const QByteArray &element)
{
    std::lock_guard lock(d->mutex);
    d->weather.removeIf([&element](const QPair<QByteArray, QByteArray> &w) { return w.first == element; });
}

void SimMaster::setReceiverLog(int receiver, const QByteArray &logEntry)
{
    std::lock_guard lock(d->mutex);
    d->receiverLogs.insert(receiver, logEntry);
}

void SimMaster::setModuleAnswer(const QString &moduleClass, int index, ModuleAnswer answer)
{
    std::lock_guard lock(d->mutex);
    d->moduleAnswers.insert({moduleClass, index}, answer);
}

QMap<QByteArray, QByteArray> SimMaster::channelState(const QString &moduleClass, int index, int channel) const
{
    std::lock_guard lock(d->mutex);
    return d->channelStates.value({{moduleClass, index}, channel});
}

// Empty lines count as set too: the module then answers without children, not with the built ones.
void SimMaster::setModuleChildren(const QString &moduleClass, int index, const QByteArray &childLines)
{
    std::lock_guard lock(d->mutex);
    d->moduleChildren.insert({moduleClass, index}, childLines);
}

void SimMaster::setDateTime(const QByteArray &date, const QByteArray &time, int dayOfWeek, bool summerTime,
                            bool leapYear)
{
    std::lock_guard lock(d->mutex);
    d->date = date;
    d->time = time;
    d->dayOfWeek = dayOfWeek;
    d->summerTime = summerTime;
    d->leapYear = leapYear;
}

// The lock refuses reading the clock as well as setting it.
void SimMaster::setClockLockedByWeatherStation(bool locked)
{
    std::lock_guard lock(d->mutex);
    d->clockLocked = locked;
}

// Three devices that differ in what they report: the kitchen gives a capability list of its own,
// the middle one has no uuid, and the garage has neither play nor volume.
QList<SimMaster::AudioDevice> SimMaster::threeAudioPlayers()
{
    auto player = [](const QByteArray &host, const QByteArray &uuid, const QByteArray &name) {
        AudioDevice device;
        device.host = host;
        device.urn = "urn:schemas-upnp-org:device:MediaRenderer:1";
        device.uuid = uuid;
        device.friendlyName = name;
        device.manufacturer = "Klangwerk";
        device.modelName = "KW-1";
        return device;
    };
    AudioDevice kitchen = player("192.168.1.50:1400", "uuid:kitchen-1", "Kueche");
    kitchen.capabilities = {{"hasPlay", "true"}, {"hasVolumeUp", "true"}, {"hasVolumeDown", "false"}};
    AudioDevice garage = player("192.168.1.52:1400", "uuid:garage-3", "Garage");
    garage.hasPlay = false;
    garage.hasVolume = false;
    return {kitchen, player("192.168.1.51:1400", "", "Bad"), garage};
}

void SimMaster::addAudioDevice(const AudioDevice &device)
{
    std::lock_guard lock(d->mutex);
    d->audioDevices.append(device);
}

// Replaces the whole list, so one file remains, while addDescriptorFile() adds to the files there
// are.
void SimMaster::setStoredSetupFile(const QString &name, const QByteArray &content)
{
    std::lock_guard lock(d->mutex);
    d->setupFiles = {{name, content}};
}

void SimMaster::addDescriptorFile(const QString &name, const QByteArray &content)
{
    std::lock_guard lock(d->mutex);
    d->descriptorFiles.append({name, content});
}

QList<SimMaster::Request> SimMaster::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

int SimMaster::requestCount() const
{
    std::lock_guard lock(d->mutex);
    return int(d->requests.size());
}

void SimMaster::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

// The field is the form's name for the upload, such as setuprestore or descriptors; without an
// upload the pair is empty. A Web-App descriptor is not found here but through webAppUpload().
QPair<QString, QByteArray> SimMaster::upload(const QString &field) const
{
    std::lock_guard lock(d->mutex);
    return d->uploads.value(field);
}

QPair<QString, QByteArray> SimMaster::webAppUpload() const
{
    std::lock_guard lock(d->mutex);
    return d->webAppUpload;
}

int SimMaster::resetCount() const
{
    std::lock_guard lock(d->mutex);
    return d->resets;
}

QByteArray SimMaster::lastSetDateTimeBody() const
{
    std::lock_guard lock(d->mutex);
    return d->lastSetDateTime;
}

// serve() copies the observer under the lock and calls it afterwards. The old one may therefore
// still be running when this returns, so what it captures must live until its request is done.
void SimMaster::setRequestObserver(std::function<void(const Request &)> observer)
{
    std::lock_guard lock(d->mutex);
    d->observer = std::move(observer);
}

}  // namespace qov::test
