// The TCP client under the request road, against the simulated Master on
// 127.0.0.1: connect, send, wait, read, close, the failure codes the road's
// messages show, and the name lookups a silent name server holds.

#include "platform/tcpclient.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTest>

using namespace qov::platform;
using qov::test::SimMaster;

namespace {
// The request has no body and its head ends with the blank line, so these bytes are one complete
// request. The first test compares them byte for byte with what the simulated Master received.
const QByteArray kListRequest("GET http://127.0.0.1/maintenance/setuprestore?action=list HTTP/1.1\r\n"
                              "CONTENT-LENGTH: 0\r\n\r\n");
}

class TstTcpClient : public QObject {
    Q_OBJECT

private:
    // Reads until the peer closes or fails; returns the last read's result.
    static int readAll(PosixTcpClient &client, int handle, QByteArray &reply)
    {
        // Each round waits first and reads afterwards. Apart from WouldBlock, a 0 or a negative
        // code from either call ends the loop and goes to the caller unchanged, so a wait that
        // runs out and a regular close both come back as 0.
        for (;;) {
            const int ready = client.awaitData(handle, qov::test::GenerousWaitMs);
            if (ready <= 0)
                return ready;
            const int got = client.getData(handle, reply, 65000);
            // WouldBlock means there is nothing to take just now, although the wait reported data.
            // The loop then goes back to awaitData instead of giving up.
            if (got <= 0 && got != tcp::WouldBlock)
                return got;
        }
    }

private slots:
    void exchangeUntilThePeerCloses()
    {
        SimMaster sim;
        QVERIFY(sim.start());
        PosixTcpClient client;
        QCOMPARE(client.attach(), 0);
        const int handle = client.connectTo(QStringLiteral("127.0.0.1"), sim.port(), qov::test::GenerousWaitMs);
        // The first handle is 0, so 0 stands for a valid connection and failures are negative.
        // Other tests therefore check for handle >= 0.
        QCOMPARE(handle, 0);
        QCOMPARE(client.putData(handle, kListRequest, qov::test::GenerousWaitMs), int(kListRequest.size()));
        QByteArray reply;
        QCOMPARE(readAll(client, handle, reply), 0);
        QVERIFY(reply.startsWith("HTTP/1.1 200 OK\r\n"));
        // value(0) yields an empty record when no request arrived, so the comparison fails instead
        // of reading past the end of the list.
        QCOMPARE(sim.requests().value(0).raw, kListRequest);
        // The peer's close does not free the handle. The client still has to close it, and this
        // first close succeeds.
        QCOMPARE(client.close(handle), 0);
        QCOMPARE(client.close(handle), tcp::BadHandle);  // a second close is harmless
        QCOMPARE(client.openConnections(), 0);
    }

    void refusedPortIsNotReachable()
    {
        SimMaster sim;
        QVERIFY(sim.start());
        sim.setFailure(SimMaster::Failure::Refuse);
        PosixTcpClient client;
        client.attach();
        QCOMPARE(client.connectTo(QStringLiteral("127.0.0.1"), sim.port(), qov::test::GenerousWaitMs), tcp::NotReachable);
        // A failed connect must leave no connection behind. The same client is used again below,
        // so the refusal must not spoil it either.
        QCOMPARE(client.openConnections(), 0);
        // The same port answers again once the Master listens.
        sim.setFailure(SimMaster::Failure::None);
        const int handle = client.connectTo(QStringLiteral("127.0.0.1"), sim.port(), qov::test::GenerousWaitMs);
        QVERIFY(handle >= 0);
        client.close(handle);
    }

    void silentPeerTimesOut()
    {
        SimMaster sim;
        QVERIFY(sim.start());
        sim.setFailure(SimMaster::Failure::Silent);
        PosixTcpClient client;
        client.attach();
        const int handle = client.connectTo(QStringLiteral("127.0.0.1"), sim.port(), qov::test::GenerousWaitMs);
        QVERIFY(handle >= 0);
        QVERIFY(client.putData(handle, kListRequest, qov::test::GenerousWaitMs) > 0);
        // Nothing will come, so the test waits out the whole bound, and 150 ms keeps that short.
        // The 0 says that the time ran out; it is no failure code.
        QCOMPARE(client.awaitData(handle, 150), 0);
        client.close(handle);
    }

    void brokenConnectionIsAnError()
    {
        SimMaster sim;
        QVERIFY(sim.start());
        sim.setFailure(SimMaster::Failure::ResetMidReply);
        PosixTcpClient client;
        client.attach();
        const int handle = client.connectTo(QStringLiteral("127.0.0.1"), sim.port(), qov::test::GenerousWaitMs);
        QVERIFY(client.putData(handle, kListRequest, qov::test::GenerousWaitMs) > 0);
        QByteArray reply;
        // The break must come through as its own negative code, not as the 0 of a regular close,
        // or a broken reply would look like a finished one.
        QCOMPARE(readAll(client, handle, reply), tcp::ConnectionReset);
        client.close(handle);
    }

    void releaseClosesAndRefusesUse()
    {
        SimMaster sim;
        QVERIFY(sim.start());
        PosixTcpClient client;
        // The Master is already listening here, so it is the missing attach() that decides the
        // result.
        QCOMPARE(client.connectTo(QStringLiteral("127.0.0.1"), sim.port(), qov::test::GenerousWaitMs), tcp::NotAttached);
        client.attach();
        const int first = client.connectTo(QStringLiteral("127.0.0.1"), sim.port(), qov::test::GenerousWaitMs);
        const int second = client.connectTo(QStringLiteral("127.0.0.1"), sim.port(), qov::test::GenerousWaitMs);
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);
        // One release() closes both connections and detaches the client: the old handle turns into
        // BadHandle, and connecting gives NotAttached as it did before attach().
        client.release();
        QCOMPARE(client.openConnections(), 0);
        QCOMPARE(client.awaitData(first, 10), tcp::BadHandle);
        QCOMPARE(client.connectTo(QStringLiteral("127.0.0.1"), sim.port(), qov::test::GenerousWaitMs), tcp::NotAttached);
    }

    void badArguments()
    {
        PosixTcpClient client;
        client.attach();
        // Valid ports run from 1 to 65535, so 0 and 65536 are the nearest values outside. They get
        // a code of their own, not NotReachable.
        QCOMPARE(client.connectTo(QStringLiteral("127.0.0.1"), 0, 100), tcp::BadPort);
        QCOMPARE(client.connectTo(QStringLiteral("127.0.0.1"), 65536, 100), tcp::BadPort);
        QCOMPARE(client.putData(7, "x", 100), tcp::BadHandle);
        QCOMPARE(client.close(-1), tcp::BadHandle);
    }

    void dottedForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("dotted");
        QTest::newRow("plain") << "192.168.0.10" << true << "192.168.0.10";
        // Parts are read as decimal even with leading zeros: "010" is 10, not the 8 that an octal
        // reading would give.
        QTest::newRow("leading zeros are decimal") << "192.168.000.010" << true << "192.168.0.10";
        QTest::newRow("loopback") << "127.000.000.001" << true << "127.0.0.1";
        QTest::newRow("part above 255") << "192.168.0.256" << false << "";
        QTest::newRow("three parts") << "192.168.0" << false << "";
        QTest::newRow("empty part") << "192..0.1" << false << "";
        QTest::newRow("name") << "master.local" << false << "";
        // A leading blank is not trimmed; the text counts as no dotted address.
        QTest::newRow("blank") << " 192.168.0.1" << false << "";
    }
    void dottedForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, dotted);
        std::uint32_t address = 0;
        QCOMPARE(tcpParseDotted(text, address), ok);
        if (ok) {
            QCOMPARE(tcpMakeDotted(address), dotted);
            PosixTcpClient client;
            QCOMPARE(client.resolve(text), address);  // no lookup for a dotted text
        }
    }

    // A name server that does not answer keeps each lookup's thread: a
    // lookup of the same name joins the one in flight, and lookups of
    // other names wait while as many as allowed are in flight. Each gives
    // up at its own bound.
    void lookupsInFlightAreShared_data()
    {
        QTest::addColumn<bool>("sameName");
        QTest::addColumn<int>("threads");
        QTest::newRow("one name") << true << 1;
        QTest::newRow("many names") << false << MaxNameLookupsInFlight;
    }
    void lookupsInFlightAreShared()
    {
        QFETCH(bool, sameName);
        QFETCH(int, threads);
        qov::test::SlowNameServer server(0x0A000007u, -1);
        PosixTcpClient client;
        for (int i = 0; i < 20; ++i) {
            const QString name = sameName ? QStringLiteral("master.example") : QStringLiteral("m%1.example").arg(i);
            // Each call gives up after 30 ms with 0, meaning no address, while its lookup stays in
            // flight. The 20 calls must be at least MaxNameLookupsInFlight for the second row to
            // reach that limit.
            QCOMPARE(client.resolve(name, 30, {}), 0u);
        }
        QCOMPARE(server.started(), threads);
        // The held lookups must finish before the server object goes out of scope at the end of
        // the test.
        QVERIFY(server.releaseAndWait(qov::test::GenerousWaitMs));
    }

    // A lookup that joins one in flight takes its answer when it comes
    // within its own bound.
    void aJoinedLookupTakesTheAnswer()
    {
        // The answer takes 500 ms: the first call gives up after 30 ms, and the second joins the
        // same lookup and waits long enough. One started lookup therefore serves both calls.
        qov::test::SlowNameServer server(0x0A000007u, 500);
        PosixTcpClient client;
        QCOMPARE(client.resolve(QStringLiteral("master.example"), 30, {}), 0u);
        QCOMPARE(client.resolve(QStringLiteral("master.example"), qov::test::GenerousWaitMs, {}), 0x0A000007u);
        QCOMPARE(server.started(), 1);
        // Once answered, the name is looked up anew.
        QCOMPARE(client.resolve(QStringLiteral("master.example"), qov::test::GenerousWaitMs, {}), 0x0A000007u);
        QCOMPARE(server.started(), 2);
    }

    void makeDotted4()
    {
        QCOMPARE(tcpMakeDotted4(192, 168, 0, 10), QStringLiteral("192.168.0.10"));
        QCOMPARE(tcpMakeDotted4(0, 0, 0, 0), QStringLiteral("0.0.0.0"));
        // A part above 255 gives an empty text; it is not wrapped round to 0.
        QCOMPARE(tcpMakeDotted4(256, 0, 0, 0), QString());
        QCOMPARE(tcpMakeDotted(0x7f000001u), QStringLiteral("127.0.0.1"));
    }
};

QTEST_GUILESS_MAIN(TstTcpClient)
#include "tst_tcpclient.moc"
