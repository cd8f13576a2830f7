/*
 * Checks a typed address and port, and separately gathers the PC's own network settings. The port
 * is judged first; then the address goes either to a name lookup or to the check of four numbers,
 * which can compare it with the PC's network. Readings stored by storePcNetworkInfo supply the
 * address and mask for that comparison, so they must be stored before it is asked for. Input
 * without a rule of its own is thrown as UnexpectedError and turned into one marker at the public
 * entry.
 */
#include "master/addresscheck.h"

#include "core/files.h"
#include "core/projectdata.h"
#include "master/masterclient.h"
#include "platform/prompts.h"
#include "platform/tcpclient.h"

#include <QtEndian>
#include <optional>

namespace qov::master {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kInformation = QStringLiteral("Information");
int g_hostNameWaitMs = DefaultHostNameWaitMs;
const QString kCrLf = QStringLiteral("\r\n");

// ASCII digits only, since digitsValue subtracts '0' and would misread digits of other scripts.
bool isDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

// True for an empty text as well, so callers test for that separately.
bool allDigits(const QString &text)
{
    for (QChar ch : text) {
        if (!isDigit(ch))
            return false;
    }
    return true;
}

// The value of a run of digits, or nullopt when it exceeds limit.
std::optional<qint64> digitsValue(const QString &digits, qint64 limit)
{
    // The limit is tested after each digit, so even a very long run stops before the sum can
    // overflow. Leading zeros do no harm: "007" gives 7. The caller must have made sure that there
    // are only digits.
    qint64 value = 0;
    for (QChar ch : digits) {
        value = value * 10 + (ch.unicode() - '0');
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

// Something the check has no rule for: an empty or oversized number, a PC
// setting that is no number.
struct UnexpectedError {};

// One part of a dotted address: digits read as a 16-bit number.
int addressPart(const QString &part)
{
    // Two grades of too large: 300 is returned and the caller reports it as too big, while 40000
    // exceeds 16 bits and throws, which ends as errDIV.
    if (part.isEmpty())
        throw UnexpectedError{};
    const std::optional<qint64> value = digitsValue(part, 32767);
    if (!value)
        throw UnexpectedError{};
    return int(*value);
}

// One number of the PC's address or mask: digits, at most 255.
int networkPart(const QString &part)
{
    if (part.isEmpty() || !allDigits(part))
        throw UnexpectedError{};
    const std::optional<qint64> value = digitsValue(part, 255);
    if (!value)
        throw UnexpectedError{};
    return int(*value);
}

// The PC's address or mask as one 32-bit number, first part in the highest
// byte. The text is split at its first three points; a part that is missing
// because there are fewer points, and an empty last part, take `missing`.
quint32 networkValue(const QString &text, int missing)
{
    // With `missing` 0, "192.168.1" gives the parts 192 and 168 and the rest "1", so the result is
    // 192.168.1.0. With 255, "255.255.0" becomes 255.255.0.255. An empty text takes `missing` four
    // times. A fourth point stays in the rest, which is then no number and throws, as does an
    // empty part before a point.
    QStringList parts;
    qsizetype from = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = text.indexOf(QLatin1Char('.'), from);
        if (dot < 0)
            break;
        parts.append(text.mid(from, dot - from));
        from = dot + 1;
    }
    const QString rest = text.mid(from);
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        int number = missing;
        if (i < parts.size())
            number = networkPart(parts[i]);
        else if (i == parts.size() && !rest.isEmpty())
            number = networkPart(rest);
        value = (value << 8) | quint32(number);
    }
    return value;
}

const QString kNetworkWarning =
    QStringLiteral("IP-Adresse Master und IP-Adresse PC liegen nicht im gleichen Netzwerk.") + kCrLf + kCrLf +
    QStringLiteral("Stellen Sie sicher, dass der Netzwerkteil der IP-Adresse für Master und PC identisch ist. "
                   "Der Netzwerkteil wird über die Subnetzmaske Ihres Netzwerks festgelegt.") +
    kCrLf + kCrLf +
    QStringLiteral("Sie können die Warnung ignorieren, wenn Sie anstelle eines Hostnames per WAN-IP-Adresse auf "
                   "einen entfernten Master zugreifen.") +
    kCrLf + kCrLf;

QString checkHostName(const QString &address)
{
    showInformation(QStringLiteral("IP Adresse enthält Buchstaben - es wird versucht die Adresse über das Internet "
                          "aufzulösen. Dies kann einige Sekunden dauern."));
    // Zero is the mark for a name that did not resolve, in time or at all.
    std::uint32_t resolved = 0;
    {
        // The inner block ends the busy pointer before one of the message boxes below can open.
        const BusyPointer busy;
        // A silent name server must not freeze the window: the lookup is
        // bounded, and the windows repaint while it runs.
        resolved = platform::tcpClient().resolve(
            address, g_hostNameWaitMs, {letWindowsRepaint, qMax(1, linkTimings().repaintEveryMs)});
    }
    if (resolved == 0) {
        showInformation(QStringLiteral("Hostname kann nicht aufgelöst werden"));
        return kErrIp;
    }
    const QString dotted = platform::tcpMakeDotted(resolved);
    if (dotted.isEmpty()) {
        platform::showMessage(QStringLiteral("Fehler beim Umwandeln in Punkte-Darstellung"), MsgButtons::Ok,
                              MsgIcon::Exclamation, QStringLiteral("Fehler"));
        return kErrIp;
    }
    return dotted;
}

// Expects only digits and points, which check() has made sure of; addressPart does not test for
// other characters.
QString checkDottedAddress(const ProjectData &data, const QString &address, std::int16_t compareFlag)
{
    const qsizetype points = address.count(QLatin1Char('.'));
    if (points > 3) {
        showInformation(QStringLiteral("Zuviele Punkte"));
        return kErrIp;
    }
    if (points < 3) {
        showInformation(QStringLiteral("Zuwenig Punkte"));
        return kErrIp;
    }
    // Exactly three points were counted, so the split gives exactly four texts, some perhaps
    // empty.
    const QStringList texts = address.split(QLatin1Char('.'));
    int parts[4];
    for (int i = 0; i < 4; ++i) {
        parts[i] = addressPart(texts[i]);
        if (parts[i] > 255) {
            showInformation(QStringLiteral("Zahl zu gross"));
            return kErrIp;
        }
    }
    if (compareFlag == 1) {
        const quint32 master = (quint32(parts[0]) << 24) | (quint32(parts[1]) << 16) | (quint32(parts[2]) << 8) |
                               quint32(parts[3]);
        const quint32 pc = networkValue(data.PcIpAddress, 0);
        const quint32 mask = networkValue(data.PcSubnetMask, 255);
        if ((pc & mask) != (master & mask))
            platform::showMessage(kNetworkWarning, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Warnung"));
    }
    const QString dotted = platform::tcpMakeDotted4(parts[0], parts[1], parts[2], parts[3]);
    if (dotted.isEmpty())
        throw UnexpectedError{};
    return dotted;
}

QString check(const ProjectData &data, const QString &address, const QString &port, std::int16_t compareFlag)
{
    // The port comes before the address, so a bad port gives errDataPort even when the address is
    // empty too.
    if (port.isEmpty() || !allDigits(port)) {
        showInformation(QStringLiteral("Port: Der Wert muss 80 oder 1024...65535 sein"));
        return kErrDataPort;
    }
    // A port of 70000 fits this limit and is refused below with the port message; one beyond
    // 2147483647 throws and ends as errDIV.
    const std::optional<qint64> portValue = digitsValue(port, 2147483647);
    if (!portValue)
        throw UnexpectedError{};
    if (*portValue != 80 && (*portValue < 1024 || *portValue > 65535)) {
        showInformation(QStringLiteral("Port: Der Wert muss 80 oder 1024...65535 sein"));
        return kErrDataPort;
    }

    if (address.isEmpty()) {
        showInformation(QStringLiteral("Eingabefeld ist leer"));
        return kErrIp;
    }
    // A single character other than a digit or point makes the whole text a host name. On that
    // path compareFlag has no effect, so no network warning appears.
    for (QChar ch : address) {
        if (!isDigit(ch) && ch != QLatin1Char('.'))
            return checkHostName(address);
    }
    return checkDottedAddress(data, address, compareFlag);
}

// Kept here and not in ProjectData, so it is shared by the whole run; empty until a reading with a
// gateway is stored.
QString g_pcDefaultGateway;

}  // namespace

void showInformation(const QString &text)
{
    platform::showMessage(text, MsgButtons::Ok, MsgIcon::Information, kInformation);
}

int hostNameWaitMs()
{
    return g_hostNameWaitMs;
}

void setHostNameWaitMs(int ms)
{
    g_hostNameWaitMs = ms;
}

QString CheckIpAddressAndPort(const ProjectData &data, const QString &address, const QString &port,
                              std::int16_t compareFlag)
{
    // Parts of the PC's settings that are no numbers end here too, but only with compareFlag 1,
    // since otherwise they are not read.
    try {
        return check(data, address, port, compareFlag);
    } catch (const UnexpectedError &) {
        platform::showMessage(QStringLiteral("Undefinierbarer Fehler"), MsgButtons::Ok, MsgIcon::Critical,
                              QStringLiteral("Fehler"));
        return kErrDiv;
    }
}

PcNetworkReading readPcNetworkInfo(const QString &computerName, const QList<NetworkAdapter> &adapters)
{
    const QString tab = QStringLiteral("\t");
    // The first entry of a list joined by blanks.
    auto first = [](const QStringList &entries) { return entries.join(QLatin1Char(' ')).section(QLatin1Char(' '), 0, 0); };

    PcNetworkReading reading;
    reading.details.append(QStringLiteral("PC-NAME:") + tab + computerName);
    int n = 0;
    for (const NetworkAdapter &adapter : adapters) {
        ++n;
        // Starts anew for each adapter, so address and mask are taken only from an adapter that
        // has a gateway itself. A later such adapter overwrites all three values, which keeps them
        // from being mixed between adapters.
        bool gatewayFound = false;
        reading.details.append(QStringLiteral("----- Netzwerkadapter %1 -----").arg(n));
        reading.details.append(QStringLiteral("MAC:") + tab + tab + adapter.mac);
        if (!adapter.gateways.isEmpty()) {
            reading.details.append(QStringLiteral("GATEWAY:") + tab + adapter.gateways.join(QLatin1Char(' ')));
            reading.defaultGateway = first(adapter.gateways);
            gatewayFound = true;
        }
        reading.details.append(QStringLiteral("IP:") + tab + tab + adapter.addresses.join(QLatin1Char(' ')));
        if (gatewayFound)
            reading.ipAddress = first(adapter.addresses);
        reading.details.append(QStringLiteral("MASK:") + tab + tab + adapter.masks.join(QLatin1Char(' ')));
        if (gatewayFound)
            reading.subnetMask = first(adapter.masks);
        reading.details.append(QStringLiteral("DNS:") + tab + tab + adapter.dnsHostName);
        if (!adapter.winsPrimary.isEmpty())
            reading.details.append(QStringLiteral("WINS Primary:") + tab + adapter.winsPrimary);
        if (!adapter.winsSecondary.isEmpty())
            reading.details.append(QStringLiteral("WINS:") + tab + adapter.winsSecondary);
    }
    return reading;
}

QMap<QString, QStringList> defaultGatewaysFromRouteTable(const QByteArray &routeTable)
{
    constexpr unsigned RouteUp = 0x1;
    constexpr unsigned RouteGateway = 0x2;
    QMap<QString, QStringList> gateways;
    const QList<QByteArray> lines = routeTable.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {  // the first line names the columns
        // The columns are separated by tabs and padding; simplified() reduces each run to one
        // blank, so the fields keep fixed positions: interface, destination, gateway, flags.
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 4)
            continue;
        bool ok = false;
        const quint32 destination = fields[1].toUInt(&ok, 16);
        // Destination 0 marks a default route; other routes are skipped.
        if (!ok || destination != 0)
            continue;
        const quint32 gateway = fields[2].toUInt(&ok, 16);
        if (!ok)
            continue;
        const unsigned flags = fields[3].toUInt(&ok, 16);
        // Both bits must be set: flags 0003 pass, while 0001, a route that is up but has no
        // gateway, is skipped.
        if (!ok || (flags & (RouteUp | RouteGateway)) != (RouteUp | RouteGateway))
            continue;
        // The kernel prints the address as a number in the machine's byte
        // order whose bytes in memory are in network order.
        const QString dotted = platform::tcpMakeDotted(qFromBigEndian(gateway));
        gateways[QString::fromLocal8Bit(fields[0])].append(dotted);
    }
    return gateways;
}

void storePcNetworkInfo(ProjectData &data, const PcNetworkReading &reading)
{
    // Replaces the earlier reading completely; one without a gateway leaves address, mask and
    // gateway empty.
    data.PcIpAddress = reading.ipAddress;
    data.PcSubnetMask = reading.subnetMask;
    data.PcNetworkInfo = reading.details.join(QStringLiteral("\r\n"));
    g_pcDefaultGateway = reading.defaultGateway;
}

QString pcDefaultGateway() { return g_pcDefaultGateway; }

}  // namespace qov::master
