// Every TCP failure the request road can show names its cause beside its
// code, in the box the step gives it: a connection that cannot be made in
// "Fehler", an exchange that fails afterwards in "Information". A reply
// that is no whole one names what of it is wrong.

#include "core/projectdata.h"
#include "master/masterclient.h"
#include "platform/tcpclient.h"
#include "support/scriptedprompts.h"

#include <QTest>

using namespace qov;
using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// The steps stand in the order in which an exchange takes them. A test row picks the one that
// gives its code.
enum class Step { Connect, Send, Await, Read };

// A client that fails at one step with one code; before it, each step goes
// well and the reply is a whole one. Installs itself.
class FailingClient final : public platform::TcpClient {
public:
    // The object registers its own address as the program's client, so it has to live until the
    // request under test has returned.
    FailingClient(Step step, int code, QByteArray reply) : m_step(step), m_code(code), m_reply(std::move(reply))
    {
        platform::setTcpClient(this);
    }
    // The client lives on the test's stack, so it must be taken out here, or the program would
    // keep a pointer to a destroyed object.
    ~FailingClient() override { platform::setTcpClient(nullptr); }
    // Only one object can be the installed client, and the destructor of a copy would remove the
    // original.
    FailingClient(const FailingClient &) = delete;
    FailingClient &operator=(const FailingClient &) = delete;

    int attach() override { return 0; }
    void release() override {}
    bool isAttached() const override { return true; }
    using TcpClient::connectTo;
    using TcpClient::putData;
    using TcpClient::resolve;
    // Success gives handle 0, which is a valid handle; the other calls here ignore the handle they
    // get.
    int connectTo(const QString &, int, int, const platform::WaitPump &) override
    {
        return m_step == Step::Connect ? m_code : 0;
    }
    // Success reports all bytes as sent, so no rest is left for the caller to send.
    int putData(int, const QByteArray &bytes, int, const platform::WaitPump &) override
    {
        return m_step == Step::Send ? m_code : int(bytes.size());
    }
    int awaitData(int, int) override { return m_step == Step::Await ? m_code : 1; }
    // Hands out the prepared reply in pieces of at most maxBytes and only then gives the end. With
    // "HTTP/1.1 2" and code -9 at Read, the first call returns 10 and the next one -9. A row that
    // fails at another step would get 0 here, the regular close.
    int getData(int, QByteArray &buffer, int maxBytes) override
    {
        if (!m_reply.isEmpty()) {
            const QByteArray piece = m_reply.left(maxBytes);
            m_reply.remove(0, piece.size());
            buffer += piece;
            return int(piece.size());
        }
        return m_step == Step::Read ? m_code : 0;
    }
    int close(int) override { return 0; }
    std::uint32_t resolve(const QString &, int, const platform::WaitPump &) override { return 0; }

private:
    Step m_step;
    // May also be 0: at Await that means nothing came, at Read that the peer closed.
    int m_code;
    // What is still to be read; getData takes each piece off the front.
    QByteArray m_reply;
};

const QByteArray kWhole = "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 0\r\n\r\n";

}  // namespace

// QTest carries Step through addColumn and QFETCH as a QVariant, which needs the type declared to
// the meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Step)

class TstTcpFailureTexts : public QObject {
    Q_OBJECT

private slots:
    void everyFailureNamesItsCause_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("reply");  // what comes before the failure
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("deadlineMs");  // of the whole exchange
        const QString refused = QStringLiteral(
            "TERAVIN Master ist nicht eingeschaltet oder IP-Adresse/Port ist falsch\r\n\r\n"
            "Bitte in den \"Optionen\" überprüfen und mit der Anzeige im Display des TERAVIN Masters vergleichen\r\n");
        // code: what the client gives at the step; shown: the code in the box.
        const auto shownRow = [](const char *name, Step step, int code, const QByteArray &reply, int shown,
                                 const QString &sentence, int deadlineMs = 60 * 1000) {
            QTest::newRow(name) << step << code << reply
                                << QStringLiteral("TCP-Fehler %1\r\n\r\n").arg(shown) + sentence << deadlineMs;
        };
        // For rows in which the box shows the very code the client gave.
        const auto row = [&shownRow](const char *name, Step step, int code, const QByteArray &reply,
                                     const QString &sentence) { shownRow(name, step, code, reply, code, sentence); };
        row("not reachable", Step::Connect, -28, {}, refused);
        row("client not ready", Step::Connect, -1, {}, QStringLiteral("TCP-Client ist nicht bereit"));
        row("too many connections", Step::Connect, -3, {}, QStringLiteral("Zu viele offene Verbindungen"));
        row("a name that does not resolve", Step::Connect, -4, {},
            QStringLiteral("Adresse kann nicht aufgelöst werden"));
        row("a port out of range", Step::Connect, -5, {}, QStringLiteral("Ungültiger Port"));
        row("no socket", Step::Connect, -6, {}, QStringLiteral("Verbindung kann nicht aufgebaut werden"));
        // -99 has no sentence of its own, so the box falls back to the general one but still shows
        // the number.
        row("an unknown connect code", Step::Connect, -99, {}, QStringLiteral("Unbekannter Fehler der Verbindung"));
        row("no open connection", Step::Send, -2, {}, QStringLiteral("Keine offene Verbindung"));
        row("sending fails", Step::Send, -7, {}, QStringLiteral("Senden fehlgeschlagen"));
        row("waiting fails", Step::Await, -8, {}, QStringLiteral("Empfangen fehlgeschlagen"));
        // Ten bytes of a status line come before the failure. The client's code must win over the
        // verdict that the reply is incomplete.
        row("reading fails", Step::Read, -8, "HTTP/1.1 2", QStringLiteral("Empfangen fehlgeschlagen"));
        row("broken off", Step::Read, -9, "HTTP/1.1 2", QStringLiteral("Verbindung wurde unterbrochen"));
        row("an unknown read code", Step::Read, -99, {}, QStringLiteral("Unbekannter Fehler der Verbindung"));
        // The road's own verdicts on what came.
        row("nothing within the wait", Step::Await, 0, {}, QStringLiteral("Keine Daten innerhalb der Wartezeit"));
        // The client gives the same 0 as in the row before, but the 20 ms deadline is shorter than
        // the 50 ms wait, so the box shows -12 instead of 0.
        shownRow("the deadline passes", Step::Await, 0, {}, -12,
                 QStringLiteral("Zeitüberschreitung: der Master hat die Antwort nicht rechtzeitig beendet."), 20);
        // kWhole has 38 bytes, so 238 come in all against a limit of 100. The size decides, even
        // though the reply starts with a whole one.
        shownRow("a reply over the limit", Step::Read, 0, kWhole + QByteArray(200, 'x'), -10,
                 QStringLiteral("Antwort ist zu groß"));
        // A reply the Master closed before its end says so, wherever it
        // stops; one that came whole in a form the program cannot read says
        // what of it is wrong, under the same code.
        const auto closedRow = [&shownRow](const char *name, const QByteArray &fields, const QString &sentence) {
            // Code 0 at Read means the Master closed after the last byte. All these rows therefore
            // show -13, and only the sentence tells them apart.
            shownRow(name, Step::Read, 0, "HTTP/1.1 200 OK\r\n" + fields, -13, sentence);
        };
        const QString cut =
            QStringLiteral("Antwort unvollständig: der Master hat die Verbindung vor ihrem Ende geschlossen.");
        closedRow("a reply cut short", "CONTENT-LENGTH: 5\r\n\r\n", cut);
        // The blank line that ends the head is missing, so the reply stops within its head.
        closedRow("a head cut short", "CONTENT-LENGTH: 5\r\n", cut);
        // The chunk announces 5 bytes and only "ab" follows.
        closedRow("chunks cut short", "TRANSFER-ENCODING: chunked\r\n\r\n5\r\nab", cut);
        // A field name may not contain a blank, so the line is no header field.
        closedRow("a head line that is no field", "CONTENT LENGTH: 5\r\n\r\nab",
                  QStringLiteral("Antwort fehlerhaft: der Kopf der Antwort entspricht nicht HTTP/1.1."));
        closedRow("a coding that cannot be decoded", "TRANSFER-ENCODING: gzip\r\n\r\nab",
                  QStringLiteral("Antwort fehlerhaft: die Übertragungskodierung der Antwort (TRANSFER-ENCODING) kann "
                                 "nicht gelesen werden."));
        // The number must fill the whole value; "5x" is not taken as 5.
        closedRow("a length that is no number", "CONTENT-LENGTH: 5x\r\n\r\nab",
                  QStringLiteral("Antwort fehlerhaft: die Länge der Antwort (CONTENT-LENGTH) ist ungültig."));
        // Chunk sizes are hexadecimal, and "zz" has no hexadecimal digit.
        closedRow("a chunk size that is none", "TRANSFER-ENCODING: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n",
                  QStringLiteral("Antwort fehlerhaft: die Blöcke der Antwort (chunked) sind ungültig oder eine "
                                 "Größenangabe ist länger als 4 KiB."));
    }
    void everyFailureNamesItsCause()
    {
        QFETCH(Step, step);
        QFETCH(int, code);
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        QFETCH(int, deadlineMs);
        // The timings are shared by the whole program, so the old ones are kept and put back after
        // the request.
        const master::LinkTimings saved = master::linkTimings();
        master::LinkTimings timings = saved;
        timings.waitMs = 50;
        // Small enough for the oversized row to exceed, yet above the other replies: the longest
        // of them, with the bad chunk size, has 60 bytes.
        timings.maxReplyBytes = 100;
        timings.smallDeadlineMs = deadlineMs;
        master::setLinkTimings(timings);
        FailingClient client(step, code, reply);
        test::ScriptedPrompts prompts;
        prompts.queueAnswer(MsgAnswer::Ok);
        ProjectData data;
        data.MasterIp = QStringLiteral("127.0.0.1");

        // The call returns true although the exchange fails. The failure is found in TcpErrorText
        // and TcpAbortFlag, which the checks below read.
        QVERIFY(master::sendMasterRequest(data, QStringLiteral("/control"), "<x/>", QStringLiteral("soap"),
                                          QStringLiteral("getState")));
        master::setLinkTimings(saved);
        QCOMPARE(data.TcpErrorText, text);
        QCOMPARE(data.TcpAbortFlag, std::int16_t(1));
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().first().text, text);
        // Only the step decides the title and icon, not the code: -99 gives "Fehler" when
        // connecting and "Information" when reading.
        const bool connecting = step == Step::Connect;
        QCOMPARE(prompts.shown().first().title, connecting ? QStringLiteral("Fehler") : QStringLiteral("Information"));
        QCOMPARE(prompts.shown().first().icon, connecting ? MsgIcon::Exclamation : MsgIcon::Information);
    }

};

QTEST_GUILESS_MAIN(TstTcpFailureTexts)
#include "tst_tcpfailuretexts.moc"
