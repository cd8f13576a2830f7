#pragma once
// The check of a Master or camera address and port as the installer typed
// them, and the PC's own network settings the check compares with.
//
// CheckIpAddressAndPort reports every refusal itself in a message box and
// returns the dotted address the TCP client connects to, or one of the
// error markers below.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::master {

// The plain refusal the Master's windows show: the text in an "Information"
// box with one OK button.
void showInformation(const QString &text);

inline const QString kErrIp = QStringLiteral("errIP");
inline const QString kErrDataPort = QStringLiteral("errDataPort");
inline const QString kErrDiv = QStringLiteral("errDIV");

// address: dotted (leading zeros allowed) or a host name, resolved through
// the installed TCP client. port: 80 or 1024 to 65535, digits only.
// compareFlag 1: warn when the address lies outside the PC's network
// (PcIpAddress / PcSubnetMask of data). Returns the four numbers in decimal
// joined by "." or "errIP", "errDataPort", "errDIV". The busy pointer shows
// while a host name is resolved.
QString CheckIpAddressAndPort(const ProjectData &data, const QString &address, const QString &port,
                              std::int16_t compareFlag);

// How long the check waits for a host name to resolve; after that the name
// counts as one that does not resolve. The windows repaint meanwhile.
// Tests shorten it.
constexpr int DefaultHostNameWaitMs = 4000;
int hostNameWaitMs();
void setHostNameWaitMs(int ms);

// ---- The PC's network settings -------------------------------------------

// One network adapter with an IP configuration, as the system reports it.
struct NetworkAdapter {
    QString mac;
    QStringList gateways;   // default gateways, first one first
    QStringList addresses;  // IPv4 addresses before IPv6 ones
    QStringList masks;      // one per address (prefix length for IPv6)
    QString dnsHostName;
    QString winsPrimary;
    QString winsSecondary;
};

struct PcNetworkReading {
    QStringList details;  // the lines of the details list
    QString ipAddress;
    QString subnetMask;
    QString defaultGateway;
};

// The details list and the PC's address, mask and gateway: those of the
// last adapter that has a default gateway; empty when none has one.
PcNetworkReading readPcNetworkInfo(const QString &computerName, const QList<NetworkAdapter> &adapters);

// The default gateways of each interface in a Linux routing table
// (/proc/net/route): routes to 0.0.0.0 with the gateway flag, in the
// table's order, as dotted text.
QMap<QString, QStringList> defaultGatewaysFromRouteTable(const QByteArray &routeTable);

// Stores a reading for the run: PcIpAddress, PcSubnetMask and the details
// (PcNetworkInfo, lines joined by CR LF) in data, the gateway in
// pcDefaultGateway().
void storePcNetworkInfo(ProjectData &data, const PcNetworkReading &reading);
QString pcDefaultGateway();

}  // namespace qov::master
