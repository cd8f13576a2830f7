#pragma once
// The TCP client that the one request road to the Master uses: connect with
// a time-out, send everything, wait for data with a time-out, read, close,
// plus the name resolver and the dotted-address forms the address check
// needs. Results follow the old client library's conventions: a handle is 0
// or more, every failure is a negative code with a text.
//
// The main window sets the client up when it starts and releases it when it
// closes; tests may install another implementation.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace qov::platform {

namespace tcp {
// The codes callers show as "TCP-Fehler <code>", each with its sentence
// (tcpErrorText). -28 is the one the installer's messages single out: the
// Master refused, is off, or the address or port is wrong. The client's
// calls give them as plain numbers, as the old library did; Code names
// them where a caller turns one into the installer's text.
enum Code : int {
    NoDataInTime = 0,      // the peer sent nothing within a wait
    NotAttached = -1,      // used before attach() or after release()
    BadHandle = -2,        // not an open connection
    NoFreeHandle = -3,     // too many connections at once
    BadAddress = -4,       // neither a dotted address nor a name that resolves
    BadPort = -5,          // outside 1 to 65535
    SocketFailed = -6,     // the system gave no socket
    SendFailed = -7,       // the peer stopped taking data, or the link broke while sending
    ReceiveFailed = -8,    // reading failed for another reason than a reset
    ConnectionReset = -9,  // the peer broke the connection instead of closing it
    ReplyTooLarge = -10,   // the reply outgrew what a caller accepts
    WouldBlock = -11,      // nothing to read after all; wait again
    DeadlinePassed = -12,  // the peer did not finish the exchange within the time a caller allows
    ReplyCut = -13,        // the reply the peer closed is cut, or in a form that cannot be read
    NotReachable = -28,    // refused, unreachable, or no answer within the connect time
};
}  // namespace tcp

// What a client runs while it waits for the peer or for the name server,
// at least every everyMs (the windows repaint); nothing when empty.
struct WaitPump {
    std::function<void()> run;
    int everyMs = 50;
};

// The system's lookup of a host name: its IPv4 address, first part in the
// highest byte, or 0. It may block for as long as the name servers take;
// the client runs it on a thread of its own.
using NameLookup = std::function<std::uint32_t(const QString &hostName)>;
// Tests install one that answers late or never; nullptr (an empty one)
// restores the system's. Each lookup takes the one installed when it starts.
void setNameLookup(NameLookup lookup);
// A bounded lookup runs on a thread that lives until the name server
// answers, however long that takes. A lookup of a name whose lookup is
// still in flight waits on that one; lookups of other names start only
// while fewer than this many are in flight, and wait for room otherwise.
constexpr int MaxNameLookupsInFlight = 4;
// The system's lookup itself (getaddrinfo).
std::uint32_t systemNameLookup(const QString &hostName);

class TcpClient {
public:
    virtual ~TcpClient() = default;

    // Set-up and release for the run. attach() is harmless when already
    // attached; release() closes whatever is still open.
    virtual int attach() = 0;
    virtual void release() = 0;
    virtual bool isAttached() const = 0;

    // Connects to a dotted IPv4 address (leading zeros read as decimal) or a
    // host name, the name's lookup included within timeoutMs, running the
    // pump while it waits. Returns a handle (0 or more) or a negative code.
    virtual int connectTo(const QString &host, int port, int timeoutMs, const WaitPump &pump) = 0;
    int connectTo(const QString &host, int port, int timeoutMs) { return connectTo(host, port, timeoutMs, {}); }
    // Sends every byte; returns the number sent or a negative code. A wait of
    // more than timeoutMs for the peer to take more data fails; the pump runs
    // while it waits.
    virtual int putData(int handle, const QByteArray &bytes, int timeoutMs, const WaitPump &pump) = 0;
    int putData(int handle, const QByteArray &bytes, int timeoutMs) { return putData(handle, bytes, timeoutMs, {}); }
    // 0: nothing within the time. 1: data arrived or the peer closed (both
    // readable). Negative: error code.
    virtual int awaitData(int handle, int timeoutMs) = 0;
    // Appends up to maxBytes to buffer. More than 0: bytes read. 0: the peer
    // closed in order, the reply is complete. Negative: error code
    // (tcp::ConnectionReset for a broken link, tcp::WouldBlock for nothing yet).
    virtual int getData(int handle, QByteArray &buffer, int maxBytes) = 0;
    // 0 when the handle was open; a second close gives tcp::BadHandle and
    // does nothing else.
    virtual int close(int handle) = 0;

    // The IPv4 address of a name, first part in the highest byte; 0 when the
    // name does not resolve, or not within timeoutMs (negative: no bound).
    // The pump runs while the lookup waits; an answer that comes after the
    // bound is dropped.
    virtual std::uint32_t resolve(const QString &hostName, int timeoutMs, const WaitPump &pump) = 0;
    std::uint32_t resolve(const QString &hostName) { return resolve(hostName, -1, {}); }
};

// The client built on the system's sockets.
class PosixTcpClient final : public TcpClient {
public:
    PosixTcpClient();
    ~PosixTcpClient() override;
    PosixTcpClient(const PosixTcpClient &) = delete;
    PosixTcpClient &operator=(const PosixTcpClient &) = delete;

    int attach() override;
    void release() override;
    bool isAttached() const override;
    using TcpClient::connectTo;
    using TcpClient::putData;
    using TcpClient::resolve;
    int connectTo(const QString &host, int port, int timeoutMs, const WaitPump &pump) override;
    int putData(int handle, const QByteArray &bytes, int timeoutMs, const WaitPump &pump) override;
    int awaitData(int handle, int timeoutMs) override;
    int getData(int handle, QByteArray &buffer, int maxBytes) override;
    int close(int handle) override;
    std::uint32_t resolve(const QString &hostName, int timeoutMs, const WaitPump &pump) override;

    int openConnections() const;

private:
    struct Impl;
    Impl *d;
};

// The installed client. The default one is attached on first use so a
// request never meets an unprepared client; the main window still attaches
// it when it starts and releases it when it closes.
TcpClient &tcpClient();
void setTcpClient(TcpClient *client);  // not owned; nullptr restores the default

// "a.b.c.d" from an address whose first part is the highest byte.
QString tcpMakeDotted(std::uint32_t address);
// The four numbers in decimal joined by "."; empty when one is outside 0-255.
QString tcpMakeDotted4(int a, int b, int c, int d);
// Reads "a.b.c.d" with four decimal parts 0 to 255; leading zeros are
// decimal (192.168.000.010 is 192.168.0.10). False for anything else.
bool tcpParseDotted(const QString &text, std::uint32_t &address);
// The sentence that says what a code means; one that says the code is
// unknown for any other number.
QString tcpErrorText(int code);
// Gives up the processor for a while; 0 just yields.
void tcpSleep(int ms);

}  // namespace qov::platform
