// The address and port check, and the PC network settings it compares with.

#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "master/addresscheck.h"
#include "platform/tcpclient.h"
#include "support/nametable.h"
#include "support/pumpprobe.h"
#include "support/scriptedprompts.h"
#include "support/simmaster_fixture.h"

#include <QMap>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::master;
using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

using test::NameTable;

// The tests compare complete message texts, so a change of wording in the check has to be repeated
// in these constants.
const QString kPortMessage = QStringLiteral("Port: Der Wert muss 80 oder 1024...65535 sein");
// Shown before the lookup starts, so it precedes the failure message when the name is unknown.
const QString kResolving = QStringLiteral("IP Adresse enthält Buchstaben - es wird versucht die Adresse über das "
                                          "Internet aufzulösen. Dies kann einige Sekunden dauern.");
const QString kUnexpected = QStringLiteral("Undefinierbarer Fehler");
const QString kWarning = QStringLiteral(
    "IP-Adresse Master und IP-Adresse PC liegen nicht im gleichen Netzwerk.\r\n\r\n"
    "Stellen Sie sicher, dass der Netzwerkteil der IP-Adresse für Master und PC identisch ist. Der Netzwerkteil "
    "wird über die Subnetzmaske Ihres Netzwerks festgelegt.\r\n\r\n"
    "Sie können die Warnung ignorieren, wenn Sie anstelle eines Hostnames per WAN-IP-Adresse auf einen entfernten "
    "Master zugreifen.\r\n\r\n");

}  // namespace

class TstAddressCheck : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::NameTable> resolver;

    // Texts in the order the boxes appeared, so comparing the list checks the sequence as well as
    // the wording.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto &box : prompts->shown())
            texts.append(box.text);
        return texts;
    }

private slots:
    void init()
    {
        data = std::make_unique<ProjectData>();
        prompts = std::make_unique<test::ScriptedPrompts>();
        resolver = std::make_unique<test::NameTable>();
        // The address is one 32-bit number with the first part in the highest byte: 0A, 00, 00,
        // 07.
        resolver->names.insert(QStringLiteral("master.example"), 0x0A000007u);  // 10.0.0.7
        // The key keeps its leading blank, because the check passes such an input on to the lookup
        // unchanged. C0, A8, 00, 01 is 192.168.0.1.
        resolver->names.insert(QStringLiteral(" 192.168.0.1"), 0xC0A80001u);
    }

    void cleanup()
    {
        // Each test queues one answer per box it expects. An answer left over means that an
        // expected box never came.
        QCOMPARE(prompts->pendingAnswers(), 0);
        resolver.reset();
        prompts.reset();
        data.reset();
    }

    // Without the network comparison: the result and every message in order.
    void check_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        // Zeros in front are dropped and the part stays decimal: 010 becomes 10, not the octal 8.
        QTest::newRow("leading zeros") << "192.168.000.010" << "5001" << "192.168.0.10" << none;
        QTest::newRow("reset default") << "192.168.000.000" << "5001" << "192.168.0.0" << none;
        QTest::newRow("port 80") << "10.0.0.1" << "80" << "10.0.0.1" << none;
        QTest::newRow("port 080") << "10.0.0.1" << "080" << "10.0.0.1" << none;
        QTest::newRow("port 1024") << "10.0.0.1" << "1024" << "10.0.0.1" << none;
        QTest::newRow("port 65535") << "10.0.0.1" << "65535" << "10.0.0.1" << none;
        // The values just outside 80 and 1024...65535, and texts that are not plain digits. A
        // blank in front is refused as well, not trimmed.
        for (const char *port : {"79", "81", "1023", "65536", "", " 5001", "50a1", "-5001"})
            QTest::addRow("port \"%s\"", port) << "10.0.0.1" << port << "errDataPort" << QStringList{kPortMessage};
        // 2147483648 is one more than a signed 32-bit number can hold and ends as an unexpected
        // error. The next row, one lower, can still be read and fails on the range instead.
        QTest::newRow("port beyond 32 bits") << "10.0.0.1" << "2147483648" << "errDIV" << QStringList{kUnexpected};
        QTest::newRow("largest 32-bit port") << "10.0.0.1" << "2147483647" << "errDataPort"
                                             << QStringList{kPortMessage};
        // The port is judged first, so the empty address is not mentioned.
        QTest::newRow("bad port before empty address") << "" << "79" << "errDataPort" << QStringList{kPortMessage};
        QTest::newRow("empty address") << "" << "5001" << "errIP" << QStringList{"Eingabefeld ist leer"};
        QTest::newRow("two points") << "1.2.3" << "5001" << "errIP" << QStringList{"Zuwenig Punkte"};
        QTest::newRow("four points") << "1.2.3.4.5" << "5001" << "errIP" << QStringList{"Zuviele Punkte"};
        QTest::newRow("part 256") << "1.2.3.256" << "5001" << "errIP" << QStringList{"Zahl zu gross"};
        QTest::newRow("part 300") << "300.2.3.4" << "5001" << "errIP" << QStringList{"Zahl zu gross"};
        // An empty part is no number at all and gives errDIV, even though the count of points is
        // right.
        QTest::newRow("empty part") << "1..2.3" << "5001" << "errDIV" << QStringList{kUnexpected};
        QTest::newRow("leading point") << ".1.2.3" << "5001" << "errDIV" << QStringList{kUnexpected};
        QTest::newRow("trailing point") << "1.2.3." << "5001" << "errDIV" << QStringList{kUnexpected};
        // 40000 does not fit a signed 16-bit number, so it ends as an unexpected error, while 256
        // or 300 can be read and are reported as too big.
        QTest::newRow("part above 32767") << "1.2.3.40000" << "5001" << "errDIV" << QStringList{kUnexpected};
        // Parts are examined from left to right: 256 is reported before the empty second part is
        // reached.
        QTest::newRow("too big before empty part") << "256..1.1" << "5001" << "errIP" << QStringList{"Zahl zu gross"};
        QTest::newRow("host name") << "master.example" << "5001" << "10.0.0.7" << QStringList{kResolving};
        // The blank is neither digit nor point, so the input is treated as a name and the user
        // sees the message about the lookup.
        QTest::newRow("leading blank makes a host name") << " 192.168.0.1" << "5001" << "192.168.0.1"
                                                         << QStringList{kResolving};
        QTest::newRow("unknown host") << "no-such-host" << "5001" << "errIP"
                                      << QStringList{kResolving, "Hostname kann nicht aufgelöst werden"};
    }
    void check()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, result);
        QFETCH(QStringList, messages);
        // One Ok per expected message, matching the count that cleanup checks.
        for (int i = 0; i < messages.size(); ++i)
            prompts->queueAnswer(MsgAnswer::Ok);
        // The last argument switches the comparison with the PC's network; 0 leaves it out, so no
        // warning can mix with the messages.
        QCOMPARE(CheckIpAddressAndPort(*data, address, port, 0), result);
        QCOMPARE(shownTexts(), messages);
    }

    void messageBoxesCarryTheirTitlesAndIcons()
    {
        struct Case {
            QString address, port, title;
            MsgIcon icon;
        };
        // One case per kind of failure: the port message, an address message and the unexpected
        // error, which alone has the critical icon.
        const Case cases[] = {
            {QStringLiteral("1.2.3.4"), QStringLiteral("1"), QStringLiteral("Information"), MsgIcon::Information},
            {QStringLiteral("1.2.3"), QStringLiteral("5001"), QStringLiteral("Information"), MsgIcon::Information},
            {QStringLiteral("1..2.3"), QStringLiteral("5001"), QStringLiteral("Fehler"), MsgIcon::Critical},
        };
        for (const Case &c : cases) {
            // Removes the box of the previous case, so that exactly one is left to examine.
            prompts->clear();
            prompts->queueAnswer(MsgAnswer::Ok);
            CheckIpAddressAndPort(*data, c.address, c.port, 0);
            QCOMPARE(prompts->shown().size(), 1);
            QCOMPARE(prompts->shown().first().title, c.title);
            QCOMPARE(prompts->shown().first().icon, c.icon);
        }
    }

    void hostNameIsResolvedUnderTheHourglass()
    {
        QList<bool> pointer;
        // Records each change of the busy pointer. The hook holds a reference to the local list,
        // so it is removed below before the first comparison, which may leave the function early.
        BusyPointer::setHook([&](bool busy) { pointer.append(busy); });
        prompts->queueAnswer(MsgAnswer::Ok);
        const QString result =
            CheckIpAddressAndPort(*data, QStringLiteral("master.example"), QStringLiteral("5001"), 1);
        BusyPointer::setHook({});
        QCOMPARE(result, QStringLiteral("10.0.0.7"));
        // The name is asked for exactly once.
        QCOMPARE(resolver->asked, QStringList{QStringLiteral("master.example")});
        // On and off again once each, so the hourglass does not stay behind after the lookup.
        QCOMPARE(pointer, (QList<bool>{true, false}));
        // A resolved name is never compared with the PC's network.
        QCOMPARE(prompts->shown().size(), 1);
    }

    // A name server that answers late or never holds the check no longer
    // than its wait: the name then counts as one that does not resolve, the
    // windows paint meanwhile, and the answer that comes later is dropped.
    void slowNameServer_data()
    {
        QTest::addColumn<int>("answerAfterMs");  // -1: only when the test lets it
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("messages");
        // 100 ms is well inside the wait of 1000 ms set below; 3000 ms in the next row lies beyond
        // it.
        QTest::newRow("answers in time") << 100 << "10.0.0.7" << QStringList{kResolving};
        QTest::newRow("answers after the wait")
            << 3000 << kErrIp << QStringList{kResolving, QStringLiteral("Hostname kann nicht aufgelöst werden")};
        QTest::newRow("never answers")
            << -1 << kErrIp << QStringList{kResolving, QStringLiteral("Hostname kann nicht aufgelöst werden")};
    }
    void slowNameServer()
    {
        QFETCH(int, answerAfterMs);
        QFETCH(QString, result);
        QFETCH(QStringList, messages);
        test::SlowNameServer server(0x0A000007u, answerAfterMs);  // 10.0.0.7
        // The real client takes the place of the name table for this test, because the table
        // answers without a name server.
        auto client = std::make_unique<platform::PosixTcpClient>();
        client->attach();
        platform::setTcpClient(client.get());
        // The wait is shared by the whole program, so the old value is kept and put back after the
        // call.
        const int savedWait = hostNameWaitMs();
        constexpr int kWaitMs = 1000;
        setHostNameWaitMs(kWaitMs);
        for (qsizetype i = 0; i < messages.size(); ++i)
            prompts->queueAnswer(MsgAnswer::Ok);

        // Counts how often the event loop gets its turn during the check; this is how the test
        // knows that the windows could paint.
        test::PumpProbe passes;
        passes.start();
        const QString checked = CheckIpAddressAndPort(*data, QStringLiteral("master.example"), QStringLiteral("5001"), 0);
        passes.stop();
        // Everything shared is restored before the comparisons, because a failing one returns at
        // once and would leave the short wait to the tests that follow.
        setHostNameWaitMs(savedWait);
        // The table is set again before the client is destroyed, so the program never holds a
        // pointer to a client that is gone.
        platform::setTcpClient(resolver.get());
        client.reset();

        QCOMPARE(checked, result);
        QCOMPARE(shownTexts(), messages);
        // A name server that holds the check for the whole wait: the
        // windows painted throughout.
        if (answerAfterMs < 0 || answerAfterMs >= kWaitMs)
            QVERIFY2(passes.passes() >= test::LeastPassesInASecondsWait, qPrintable(QString::number(passes.passes())));
        // The late answer arrives after the check and the client are gone.
        QVERIFY(server.releaseAndWait(test::GenerousWaitMs));
    }

    void networkComparison_data()
    {
        QTest::addColumn<QString>("pcAddress");
        QTest::addColumn<QString>("pcMask");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("warned");
        QTest::newRow("same network") << "192.168.1.20" << "255.255.255.0" << "192.168.1.5" << "192.168.1.5" << false;
        // A different network only brings the warning; the address is still returned as the
        // result.
        QTest::newRow("other network") << "192.168.1.20" << "255.255.255.0" << "192.168.2.5" << "192.168.2.5" << true;
        // The zeros are gone before the comparison: 001 and 005 count as 1 and 5.
        QTest::newRow("leading zeros, same network") << "192.168.1.20" << "255.255.255.0" << "192.168.001.005"
                                                     << "192.168.1.5" << false;
        QTest::newRow("wide mask") << "10.1.2.3" << "255.0.0.0" << "10.200.0.1" << "10.200.0.1" << false;
        QTest::newRow("never read") << "" << "" << "1.2.3.4" << "1.2.3.4" << true;
        QTest::newRow("never read, 0.0.0.0") << "" << "" << "0.0.0.0" << "0.0.0.0" << false;
        QTest::newRow("short PC address counts as zeros") << "192.168" << "255.255.0.0" << "192.168.9.9"
                                                          << "192.168.9.9" << false;
    }
    void networkComparison()
    {
        QFETCH(QString, pcAddress);
        QFETCH(QString, pcMask);
        QFETCH(QString, address);
        QFETCH(QString, result);
        QFETCH(bool, warned);
        data->PcIpAddress = pcAddress;
        data->PcSubnetMask = pcMask;
        // An answer is queued only when the warning is expected, as cleanup would fail on one that
        // stays unused.
        if (warned)
            prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(CheckIpAddressAndPort(*data, address, QStringLiteral("5001"), 1), result);
        QCOMPARE(prompts->shown().size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(prompts->shown().first().text, kWarning);
            QCOMPARE(prompts->shown().first().title, QStringLiteral("Warnung"));
            QCOMPARE(prompts->shown().first().icon, MsgIcon::Exclamation);
        }
        // Any flag but 1 compares nothing.
        prompts->clear();
        // The same settings that warned a moment ago stay silent here, and no answer is queued for
        // a box.
        QCOMPARE(CheckIpAddressAndPort(*data, address, QStringLiteral("5001"), 2), result);
        QCOMPARE(prompts->shown().size(), 0);
    }

    void unreadablePcSettingsAreAnUnexpectedError_data()
    {
        QTest::addColumn<QString>("pcAddress");
        QTest::addColumn<QString>("pcMask");
        QTest::newRow("IPv6 address") << "fe80::1" << "255.255.255.0";
        // A gap between points is an error, whereas parts missing at the end count as zeros in the
        // test above.
        QTest::newRow("empty part between points") << "192..1.2" << "255.255.255.0";
        QTest::newRow("mask with letters") << "192.168.1.2" << "255.255.x.0";
    }
    void unreadablePcSettingsAreAnUnexpectedError()
    {
        QFETCH(QString, pcAddress);
        QFETCH(QString, pcMask);
        data->PcIpAddress = pcAddress;
        data->PcSubnetMask = pcMask;
        prompts->queueAnswer(MsgAnswer::Ok);
        // The address and port are valid, so the error can only come from the PC's own settings.
        QCOMPARE(CheckIpAddressAndPort(*data, QStringLiteral("192.168.1.5"), QStringLiteral("5001"), 1),
                 QStringLiteral("errDIV"));
        QCOMPARE(shownTexts(), QStringList{kUnexpected});
    }

    void routeTableGivesDefaultGateways()
    {
        // The layout of the Linux route table, with each address as hexadecimal in reversed byte
        // order: 0101A8C0 is read from the back as C0, A8, 01, 01, which is 192.168.1.1. In the
        // flags the bit with value 2 marks a gateway; 0003 has it, 0001 does not.
        const QByteArray table =
            "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
            "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
            "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
            "wlan0\t00000000\t01B2A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
            "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
            "broken line\n";
        const QMap<QString, QStringList> gateways = defaultGatewaysFromRouteTable(table);
        // The second eth0 line is the route to the local network and has no gateway, so it adds
        // nothing to the list.
        QCOMPARE(gateways.value(QStringLiteral("eth0")), QStringList{QStringLiteral("192.168.1.1")});
        // 01B2A8C0 reversed is C0, A8, B2, 01, and B2 is 178.
        QCOMPARE(gateways.value(QStringLiteral("wlan0")), QStringList{QStringLiteral("192.168.178.1")});
        QVERIFY(!gateways.contains(QStringLiteral("tun0")));  // no gateway flag
        QVERIFY(defaultGatewaysFromRouteTable(QByteArray()).isEmpty());
    }

    void pcSettingsComeFromTheLastAdapterWithAGateway()
    {
        // Has a gateway and two addresses; address and mask belong together by position, so the
        // IPv6 entry has the prefix length 64 at the same place.
        NetworkAdapter wired;
        wired.mac = QStringLiteral("00:11:22:33:44:55");
        wired.gateways = {QStringLiteral("192.168.1.1")};
        wired.addresses = {QStringLiteral("192.168.1.20"), QStringLiteral("fe80::1")};
        wired.masks = {QStringLiteral("255.255.255.0"), QStringLiteral("64")};
        wired.dnsHostName = QStringLiteral("werkstatt");
        // Comes last but has no gateway, so it must not replace the values taken from the first
        // adapter.
        NetworkAdapter spare;
        spare.mac = QStringLiteral("66:77:88:99:AA:BB");
        spare.addresses = {QStringLiteral("10.0.0.5")};
        spare.masks = {QStringLiteral("255.0.0.0")};
        spare.dnsHostName = QStringLiteral("werkstatt");
        spare.winsPrimary = QStringLiteral("10.0.0.2");

        const PcNetworkReading reading = readPcNetworkInfo(QStringLiteral("werkstatt"), {wired, spare});
        // Of the adapter's two addresses the first is used, along with the mask at the same
        // position.
        QCOMPARE(reading.ipAddress, QStringLiteral("192.168.1.20"));
        QCOMPARE(reading.subnetMask, QStringLiteral("255.255.255.0"));
        QCOMPARE(reading.defaultGateway, QStringLiteral("192.168.1.1"));
        // Adapters are numbered from 1, and a line appears only for a value that is there: no
        // GATEWAY for the second adapter, no WINS for the first. The details list both adapters,
        // whichever one supplies the three settings.
        const QStringList expected = {
            QStringLiteral("PC-NAME:\twerkstatt"),
            QStringLiteral("----- Netzwerkadapter 1 -----"),
            QStringLiteral("MAC:\t\t00:11:22:33:44:55"),
            QStringLiteral("GATEWAY:\t192.168.1.1"),
            QStringLiteral("IP:\t\t192.168.1.20 fe80::1"),
            QStringLiteral("MASK:\t\t255.255.255.0 64"),
            QStringLiteral("DNS:\t\twerkstatt"),
            QStringLiteral("----- Netzwerkadapter 2 -----"),
            QStringLiteral("MAC:\t\t66:77:88:99:AA:BB"),
            QStringLiteral("IP:\t\t10.0.0.5"),
            QStringLiteral("MASK:\t\t255.0.0.0"),
            QStringLiteral("DNS:\t\twerkstatt"),
            QStringLiteral("WINS Primary:\t10.0.0.2"),
        };
        QCOMPARE(reading.details, expected);

        // Address and mask go into the project data, where the network comparison reads them; the
        // gateway is fetched through a function of its own.
        storePcNetworkInfo(*data, reading);
        QCOMPARE(data->PcIpAddress, QStringLiteral("192.168.1.20"));
        QCOMPARE(data->PcSubnetMask, QStringLiteral("255.255.255.0"));
        QCOMPARE(pcDefaultGateway(), QStringLiteral("192.168.1.1"));

        // No adapter with a gateway: the three values stay empty.
        const PcNetworkReading without = readPcNetworkInfo(QStringLiteral("werkstatt"), {spare});
        QVERIFY(without.ipAddress.isEmpty());
        QVERIFY(without.subnetMask.isEmpty());
        QVERIFY(without.defaultGateway.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstAddressCheck)
#include "tst_addresscheck.moc"
