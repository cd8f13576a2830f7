#include "platform/tcpclient.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QStringList>

#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <system_error>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qov::platform {

namespace {

// Waits for one poll event, restarting after signals with the time left.
int pollOne(int fd, short events, int timeoutMs, short &revents)
{
    QDeadlineTimer deadline(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        pollfd p{fd, events, 0};
        const int left = int(deadline.remainingTime());
        const int r = ::poll(&p, 1, left < 0 ? 0 : left);
        if (r < 0 && errno == EINTR)
            continue;
        revents = p.revents;
        return r;
    }
}

// Runs a waiter's pump whenever its time has come, however the wait goes:
// a peer that takes a little now and then wakes every wait long before it
// would run out, and must not keep the pump from running any more than a
// silent one.
class PumpClock {
public:
    explicit PumpClock(const WaitPump &pump) : m_pump(pump) { m_since.start(); }
    void runIfDue()
    {
        if (m_pump.run && m_since.elapsed() >= every()) {
            m_pump.run();
            m_since.restart();
        }
    }
    // How long a wait of `left` may last before the pump is due.
    qint64 slice(qint64 left) const
    {
        return m_pump.run ? qBound<qint64>(qMin<qint64>(left, 1), every() - m_since.elapsed(), left) : left;
    }

private:
    int every() const { return qMax(1, m_pump.everyMs); }
    const WaitPump &m_pump;
    QElapsedTimer m_since;
};

// The same until a deadline, in slices between which the pump runs.
int pollPumped(int fd, short events, const QDeadlineTimer &deadline, PumpClock &pump, short &revents)
{
    for (;;) {
        pump.runIfDue();
        const qint64 left = qMax<qint64>(0, deadline.remainingTime());
        const int r = pollOne(fd, events, int(pump.slice(left)), revents);
        if (r != 0 || deadline.hasExpired())
            return r;
    }
}

std::mutex g_lookupMutex;
NameLookup g_lookup;
// Counts the lookups installed, so a lookup in flight is shared only by
// requests that would have used the same one.
quint64 g_lookupGeneration = 0;

struct InstalledLookup {
    NameLookup lookup;
    quint64 generation;
};

InstalledLookup installedLookup()
{
    std::lock_guard lock(g_lookupMutex);
    return {g_lookup ? g_lookup : NameLookup(systemNameLookup), g_lookupGeneration};
}

// One lookup on a thread of its own. The thread shares only this with the
// callers waiting on it, so an answer that comes after they stopped waiting
// lands here and goes with the last owner.
struct PendingLookup {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::uint32_t address = 0;
};

// The lookups whose threads still run, one a name: a name server that does
// not answer keeps a thread as long as it likes, and requests that come
// again and again for the same name (or for ever new ones) must not pile
// up threads behind it.
struct LookupsInFlight {
    using Key = std::pair<quint64, QString>;
    std::mutex mutex;
    std::condition_variable freed;
    std::map<Key, std::shared_ptr<PendingLookup>> pending;
};

LookupsInFlight &lookupsInFlight()
{
    // Never destroyed: a thread whose name server answers only as the
    // program ends still takes its entry out.
    static auto *inFlight = new LookupsInFlight;
    return *inFlight;
}

// The lookup in flight for the name, or a new one once there is room for
// it; nullptr when the deadline passes first (or no thread can be had).
std::shared_ptr<PendingLookup> joinOrStartLookup(const QString &hostName, const QDeadlineTimer &deadline,
                                                 PumpClock &clock)
{
    const InstalledLookup installed = installedLookup();
    const LookupsInFlight::Key key{installed.generation, hostName};
    LookupsInFlight &inFlight = lookupsInFlight();
    std::unique_lock lock(inFlight.mutex);
    for (;;) {
        if (const auto found = inFlight.pending.find(key); found != inFlight.pending.end())
            return found->second;
        if (int(inFlight.pending.size()) < MaxNameLookupsInFlight)
            break;
        if (deadline.hasExpired())
            return nullptr;
        const qint64 slice = clock.slice(qMax<qint64>(0, deadline.remainingTime()));
        inFlight.freed.wait_for(lock, std::chrono::milliseconds(slice));
        lock.unlock();
        clock.runIfDue();
        lock.lock();
    }
    auto pending = std::make_shared<PendingLookup>();
    try {
        std::thread([pending, lookup = installed.lookup, key, &inFlight] {
            const std::uint32_t address = lookup(key.second);
            // Out of flight before the answer is told: a request that
            // comes once it is told looks the name up anew.
            {
                std::lock_guard out(inFlight.mutex);
                inFlight.pending.erase(key);
                inFlight.freed.notify_all();
            }
            std::lock_guard answered(pending->mutex);
            pending->address = address;
            pending->done = true;
            pending->answered.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        // No thread to wait on (the system is out of them): a lookup on
        // this thread would hold the window as long as the name servers
        // take, so the name counts as one that does not resolve.
        return nullptr;
    }
    inFlight.pending.emplace(key, pending);
    return pending;
}

std::uint32_t lookupWithin(const QString &hostName, int timeoutMs, const WaitPump &pump)
{
    if (timeoutMs < 0)
        return installedLookup().lookup(hostName);
    const QDeadlineTimer deadline(timeoutMs);
    PumpClock clock(pump);
    const std::shared_ptr<PendingLookup> pending = joinOrStartLookup(hostName, deadline, clock);
    if (!pending)
        return 0;
    std::unique_lock lock(pending->mutex);
    for (;;) {
        const qint64 slice = clock.slice(qMax<qint64>(0, deadline.remainingTime()));
        if (pending->answered.wait_for(lock, std::chrono::milliseconds(slice), [&] { return pending->done; }))
            return pending->address;
        if (deadline.hasExpired())
            return 0;
        lock.unlock();
        clock.runIfDue();
        lock.lock();
    }
}

int connectErrorCode(int err)
{
    switch (err) {
    case ECONNREFUSED:
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EHOSTDOWN:
    case ENETDOWN:
    case EADDRNOTAVAIL:
        return tcp::NotReachable;
    default:
        return tcp::SocketFailed;
    }
}

}  // namespace

struct PosixTcpClient::Impl {
    mutable std::mutex mutex;
    bool attached = false;
    std::vector<int> fds;  // index = handle, -1 = free

    int fdOf(int handle) const
    {
        if (handle < 0 || handle >= int(fds.size()))
            return -1;
        return fds[size_t(handle)];
    }
    int lockedFdOf(int handle) const
    {
        std::lock_guard lock(mutex);
        return fdOf(handle);
    }
};

PosixTcpClient::PosixTcpClient() : d(new Impl) {}

PosixTcpClient::~PosixTcpClient()
{
    release();
    delete d;
}

int PosixTcpClient::attach()
{
    std::lock_guard lock(d->mutex);
    d->attached = true;
    return 0;
}

void PosixTcpClient::release()
{
    std::lock_guard lock(d->mutex);
    for (int &fd : d->fds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    d->attached = false;
}

bool PosixTcpClient::isAttached() const
{
    std::lock_guard lock(d->mutex);
    return d->attached;
}

int PosixTcpClient::openConnections() const
{
    std::lock_guard lock(d->mutex);
    int n = 0;
    for (int fd : d->fds)
        n += fd >= 0 ? 1 : 0;
    return n;
}

int PosixTcpClient::connectTo(const QString &host, int port, int timeoutMs, const WaitPump &pump)
{
    const QDeadlineTimer deadline(timeoutMs < 0 ? 0 : timeoutMs);
    {
        std::lock_guard lock(d->mutex);
        if (!d->attached)
            return tcp::NotAttached;
    }
    if (port < 1 || port > 65535)
        return tcp::BadPort;
    std::uint32_t address = 0;
    if (!tcpParseDotted(host, address)) {
        address = lookupWithin(host, int(qMax<qint64>(0, deadline.remainingTime())), pump);
        if (address == 0)
            return tcp::BadAddress;
    }

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return tcp::SocketFailed;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(port));
    to.sin_addr.s_addr = htonl(address);
    int result = ::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to);
    if (result < 0 && errno == EINPROGRESS) {
        short revents = 0;
        PumpClock clock(pump);
        const int r = pollPumped(fd, POLLOUT, deadline, clock, revents);
        if (r == 0) {
            ::close(fd);
            return tcp::NotReachable;
        }
        int err = 0;
        socklen_t len = sizeof err;
        if (r < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0) {
            ::close(fd);
            return tcp::SocketFailed;
        }
        if (err != 0) {
            ::close(fd);
            return connectErrorCode(err);
        }
        result = 0;
    } else if (result < 0) {
        const int err = errno;
        ::close(fd);
        return connectErrorCode(err);
    }

    std::lock_guard lock(d->mutex);
    if (!d->attached) {
        ::close(fd);
        return tcp::NotAttached;
    }
    // The lowest free handle, as the old library handed out 0 for the one
    // connection the program keeps at a time.
    for (size_t i = 0; i < d->fds.size(); ++i) {
        if (d->fds[i] < 0) {
            d->fds[i] = fd;
            return int(i);
        }
    }
    if (d->fds.size() >= 64) {
        ::close(fd);
        return tcp::NoFreeHandle;
    }
    d->fds.push_back(fd);
    return int(d->fds.size() - 1);
}

int PosixTcpClient::putData(int handle, const QByteArray &bytes, int timeoutMs, const WaitPump &pump)
{
    const int fd = d->lockedFdOf(handle);
    if (fd < 0)
        return tcp::BadHandle;
    PumpClock clock(pump);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            clock.runIfDue();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            short revents = 0;
            const int r = pollPumped(fd, POLLOUT, QDeadlineTimer(timeoutMs < 0 ? 0 : timeoutMs), clock, revents);
            if (r <= 0 || (revents & (POLLERR | POLLHUP)) != 0)
                return tcp::SendFailed;
            continue;
        }
        return tcp::SendFailed;
    }
    return sent > 0x7fffffff ? 0x7fffffff : int(sent);
}

int PosixTcpClient::awaitData(int handle, int timeoutMs)
{
    const int fd = d->lockedFdOf(handle);
    if (fd < 0)
        return tcp::BadHandle;
    short revents = 0;
    const int r = pollOne(fd, POLLIN, timeoutMs, revents);
    if (r < 0)
        return tcp::ReceiveFailed;
    if (r == 0)
        return 0;
    // POLLHUP and POLLERR count as readable: the read then tells the close
    // or the error.
    return 1;
}

int PosixTcpClient::getData(int handle, QByteArray &buffer, int maxBytes)
{
    const int fd = d->lockedFdOf(handle);
    if (fd < 0)
        return tcp::BadHandle;
    if (maxBytes <= 0)
        return tcp::ReceiveFailed;
    const qsizetype old = buffer.size();
    buffer.resize(old + maxBytes);
    ssize_t n;
    do {
        n = ::recv(fd, buffer.data() + old, size_t(maxBytes), 0);
    } while (n < 0 && errno == EINTR);
    const int err = errno;
    buffer.resize(old + (n > 0 ? n : 0));
    if (n >= 0)
        return int(n);
    if (err == EAGAIN || err == EWOULDBLOCK)
        return tcp::WouldBlock;
    if (err == ECONNRESET || err == EPIPE || err == ECONNABORTED || err == ETIMEDOUT)
        return tcp::ConnectionReset;
    return tcp::ReceiveFailed;
}

int PosixTcpClient::close(int handle)
{
    std::lock_guard lock(d->mutex);
    const int fd = d->fdOf(handle);
    if (fd < 0)
        return tcp::BadHandle;
    ::close(fd);
    d->fds[size_t(handle)] = -1;
    return 0;
}

std::uint32_t PosixTcpClient::resolve(const QString &hostName, int timeoutMs, const WaitPump &pump)
{
    std::uint32_t address = 0;
    if (tcpParseDotted(hostName, address))
        return address;
    return lookupWithin(hostName, timeoutMs, pump);
}

void setNameLookup(NameLookup lookup)
{
    std::lock_guard lock(g_lookupMutex);
    g_lookup = std::move(lookup);
    ++g_lookupGeneration;
}

std::uint32_t systemNameLookup(const QString &hostName)
{
    std::uint32_t address = 0;
    const QByteArray name = hostName.toUtf8();
    if (name.isEmpty() || name.contains('\0'))
        return 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || found == nullptr)
        return 0;
    for (addrinfo *a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr != nullptr) {
            address = ntohl(reinterpret_cast<const sockaddr_in *>(a->ai_addr)->sin_addr.s_addr);
            break;
        }
    }
    ::freeaddrinfo(found);
    return address;
}

namespace {
TcpClient *g_installed = nullptr;

PosixTcpClient &defaultClient()
{
    static PosixTcpClient client;
    static const bool attached = (client.attach(), true);
    Q_UNUSED(attached);
    return client;
}
}  // namespace

TcpClient &tcpClient()
{
    return g_installed ? *g_installed : defaultClient();
}

void setTcpClient(TcpClient *client)
{
    g_installed = client;
}

QString tcpMakeDotted(std::uint32_t address)
{
    return tcpMakeDotted4(int(address >> 24), int((address >> 16) & 0xff), int((address >> 8) & 0xff),
                          int(address & 0xff));
}

QString tcpMakeDotted4(int a, int b, int c, int d)
{
    for (int part : {a, b, c, d}) {
        if (part < 0 || part > 255)
            return {};
    }
    return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
}

bool tcpParseDotted(const QString &text, std::uint32_t &address)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    std::uint32_t value = 0;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 8)
            return false;
        int n = 0;
        for (QChar ch : part) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return false;
            n = n * 10 + (ch.unicode() - '0');
        }
        if (n > 255)
            return false;
        value = (value << 8) | std::uint32_t(n);
    }
    address = value;
    return true;
}

QString tcpErrorText(int code)
{
    switch (code) {
    case tcp::NoDataInTime:
        return QStringLiteral("Keine Daten innerhalb der Wartezeit");
    case tcp::NotAttached:
        return QStringLiteral("TCP-Client ist nicht bereit");
    case tcp::BadHandle:
        return QStringLiteral("Keine offene Verbindung");
    case tcp::NoFreeHandle:
        return QStringLiteral("Zu viele offene Verbindungen");
    case tcp::BadAddress:
        return QStringLiteral("Adresse kann nicht aufgelöst werden");
    case tcp::BadPort:
        return QStringLiteral("Ungültiger Port");
    case tcp::SocketFailed:
        return QStringLiteral("Verbindung kann nicht aufgebaut werden");
    case tcp::SendFailed:
        return QStringLiteral("Senden fehlgeschlagen");
    case tcp::ReceiveFailed:
        return QStringLiteral("Empfangen fehlgeschlagen");
    case tcp::ConnectionReset:
        return QStringLiteral("Verbindung wurde unterbrochen");
    case tcp::ReplyTooLarge:
        return QStringLiteral("Antwort ist zu groß");
    case tcp::WouldBlock:
        return QStringLiteral("Noch keine Daten");
    case tcp::DeadlinePassed:
        return QStringLiteral("Zeitüberschreitung: der Master hat die Antwort nicht rechtzeitig beendet.");
    case tcp::ReplyCut:
        return QStringLiteral("Antwort unvollständig: der Master hat die Verbindung vor ihrem Ende geschlossen.");
    case tcp::NotReachable:
        return QStringLiteral("Gegenstelle nicht erreichbar");
    default:
        return QStringLiteral("Unbekannter Fehler der Verbindung");
    }
}

void tcpSleep(int ms)
{
    if (ms <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace qov::platform
