// The one road to the Master, against the simulated Master: the request
// bytes, the Digest login with its one repeat, the stale nonce, the firmware
// check and its questions, the TCP failures and the busy guard.

#include "core/errors.h"
#include "core/projectdata.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/requestbodies.h"
#include "platform/tcpclient.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "support/pumpprobe.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qov;
using namespace qov::master;
using platform::MsgAnswer;
using platform::MsgIcon;
using test::SimMaster;

// Needed for the verdict columns of judgesInOrder. The SimMaster enums are not declared here, so
// the tables below carry them as int and cast them back.
Q_DECLARE_METATYPE(qov::master::ReplyVerdict)

namespace {

// This text stands for a refused port and equally for a connection attempt that ran out of time;
// the backlog case further down expects it too.
const QString kRefusedText = QStringLiteral(
    "TCP-Fehler -28\r\n\r\nTERAVIN Master ist nicht eingeschaltet oder IP-Adresse/Port ist falsch\r\n\r\n"
    "Bitte in den \"Optionen\" überprüfen und mit der Anzeige im Display des TERAVIN Masters vergleichen\r\n");

// The newer and the older firmware each have a question of their own, with Yes and No. The
// unreadable version below has only a message to confirm.
const QString kNewerQuestion = QStringLiteral(
    "Die Master-Firmware ist neuer als <<TERAVIN Setup Rondell>>!\r\nBitte aktualisieren Sie Ihr Setup.\r\n\r\n"
    "Möchten Sie trotzdem und auf eigenes Risiko fortfahren?\r\n");
const QString kOlderQuestion = QStringLiteral(
    "Die Master-Firmware ist älter als <<TERAVIN Setup Rondell>>!\r\nBitte aktualisieren Sie Ihren Zuraza 3 auf "
    "1.10.0 oder höher\r\n\r\nMöchten Sie trotzdem und auf eigenes Risiko fortfahren?\r\n");
const QString kUnreadableVersion = QStringLiteral(
    "Fehler in Function \"checkVersions\" im \"Auth_Module\". Antwort kann nicht ausgewertet werden. Version "
    "Master passt möglicherweise nicht zu Version Setup!");

// The body that probe() sends. Its bytes are part of the expected requests, so the CR LF line ends
// and the blank before the closing slash matter.
const QByteArray kProbeBody = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n"
    "<s:Body>\r\n"
    "<u:getDeviceStateList xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\" />\r\n"
    "</s:Body>\r\n"
    "</s:Envelope>\r\n");

// A port on 127.0.0.1 where nobody takes a connection from the queue, so
// nobody reads what a connection sends. With the queue full, a further
// connection attempt waits unanswered until it gives up.
class QuietListener {
public:
    // If a step fails, the constructor returns early and the port stays 0. A test has to check
    // port() before it uses the listener.
    explicit QuietListener(bool queueFull)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed address has port 0, which lets the system choose a free port. getsockname
        // then writes the real one into the same structure, and the connections below use it from
        // there.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&at), length) != 0 ||
            ::listen(m_listener, 0) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&at), &length) != 0)
            return;
        m_port = ntohs(at.sin_port);
        // The queue holds one connection; the ones after it wait as the
        // road's attempt will.
        for (int i = 0; queueFull && i < 3; ++i) {
            // Non-blocking, because a connect against a full queue would otherwise hold the
            // constructor itself. The result is not looked at: an attempt still pending is just
            // what is wanted.
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(fd, reinterpret_cast<sockaddr *>(&at), sizeof at);
            // The descriptors stay open until the destructor, so the queue stays occupied for as
            // long as the test runs its request.
            m_waiting.append(fd);
        }
    }
    ~QuietListener()
    {
        for (int fd : m_waiting)
            ::close(fd);
        // The listener may be -1 when socket() failed; a socket whose bind or listen failed is
        // still closed here.
        if (m_listener >= 0)
            ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    QList<int> m_waiting;
    quint16 m_port = 0;
};

}  // namespace

// Each test row gets a fresh Master, project data, prompts, login, random source and link timings
// from init. Most tests follow one pattern: set the Master's behaviour, queue the answers to the
// expected boxes, send with probe(), then read the outcome from data and the traffic from sim.
class TstMasterClient : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::ScriptedLogin> login;
    std::unique_ptr<test::FastMasterLink> fast;
    // A random source with a fixed start, so that the client nonces are the same from run to run.
    std::unique_ptr<test::FixedRandom> random;

    // The result says that the request was run, not that it succeeded: it is true for a refused
    // port and for a 401 as well. What came of it is in data, in HttpResponse, TcpErrorText and
    // TcpAbortFlag.
    bool probe() { return sendMasterRequest(*data, QStringLiteral("/control"), kProbeBody, "soap", "getDeviceStateList"); }

    // Built at each call because the simulated Master has a port of its own in each test. Both the
    // HOST line and the absolute address in the request line use this form.
    QByteArray hostPort() const { return "127.0.0.1:" + QByteArray::number(sim->port()); }

    // Logs in once so later requests carry the Authorization line.
    void logIn()
    {
        // A failed check in a helper ends the helper but not the calling test, which goes on with
        // the failure already recorded.
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        login->queueLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        QVERIFY(probe());
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
        // Callers count their own requests from zero. The count of logins is not reset, so
        // login->asked() stands at 1 after this helper.
        sim->clearRequests();
    }

private slots:
    void init()
    {
        sim = std::make_unique<SimMaster>();
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        // Comes after the start, because data needs the address and port on which the simulated
        // Master listens.
        test::pointAtSimMaster(*data, *sim);
        prompts = std::make_unique<test::ScriptedPrompts>();
        login = std::make_unique<test::ScriptedLogin>();
        random = std::make_unique<test::FixedRandom>(7);
        fast = std::make_unique<test::FastMasterLink>();
    }

    void cleanup()
    {
        // An answer or login still in the queue means that an expected box or question never came.
        // Checking it here catches that for each test, so a test must not queue more than it uses.
        QCOMPARE(prompts->pendingAnswers(), 0);
        QCOMPARE(login->pending(), 0);
        sim.reset();
        login.reset();
        prompts.reset();
        random.reset();
        data.reset();
        fast.reset();
    }

    void probeBytesAreExact()
    {
        QVERIFY(probe());
        QCOMPARE(sim->requestCount(), 1);
        // The expected head is written out in full, with the order and the letter case of the
        // header lines. Only the port and the body length are computed.
        const QByteArray head = "POST /control HTTP/1.1\r\n"
                                "HOST: " + hostPort() + "\r\n"
                                "CONTENT-TYPE: text/xml\r\n"
                                "CONTENT-LENGTH: " + QByteArray::number(kProbeBody.size()) + "\r\n"
                                "CONNECTION: close\r\n"
                                "SOAPACTION: urn:teravin-lan:service:qovnetRemote:1#getDeviceStateList\r\n"
                                "\r\n";
        QCOMPARE(sim->requests().first().raw, head + kProbeBody);
        QVERIFY(data->HttpResponse.startsWith("HTTP/1.1 200 OK\r\n"));
        QVERIFY(data->HttpResponse.contains("<u:deviceStateList>"));
        QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
        QVERIFY(data->TcpErrorText.isEmpty());
        // The body goes out from the caller's buffer; the road keeps the head.
        QCOMPARE(data->HttpRequestText, head);
    }

    void maintenanceRequestBytes_data()
    {
        // The body given and the body sent are separate columns, because a "get" drops whatever it
        // is handed.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("sentBody");
        QTest::newRow("get list") << "get" << "/maintenance/setuprestore?action=list" << QByteArray() << QByteArray();
        // The stray body must neither be sent nor be counted: CONTENT-LENGTH has to be 0.
        QTest::newRow("get never carries a body")
            << "get" << "/maintenance/setup/descriptors?action=list" << QByteArray("stray") << QByteArray();
        // The file content holds the single byte E4, which is no valid UTF-8 at this place. It
        // would change if the road converted the body on its way.
        const QByteArray upload = MultipartUploadBody(QStringLiteral("setuprestore"), QStringLiteral("Küche.qovnet"),
                                                      QStringLiteral("text/plain"), QByteArray("Zeile \xe4\r\n"));
        QTest::newRow("post upload") << "post" << "/maintenance/setuprestore.html" << upload << upload;
    }
    void maintenanceRequestBytes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, uri);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, sentBody);
        QVERIFY(sendMasterRequest(*data, uri, body, kind, QString()));
        // Other than a SOAP call, a "get" or "post" names the whole address in its request line,
        // has the multipart content type even without a body, and carries no SOAPACTION line.
        const QByteArray expected = (kind == "get" ? "GET" : "POST") + QByteArray(" http://") + hostPort() +
                                    uri.toLatin1() + " HTTP/1.1\r\n"
                                    "HOST: " + hostPort() + "\r\n"
                                    "CONTENT-TYPE: multipart/form-data; boundary=--teravinchunk\r\n"
                                    "CONTENT-LENGTH: " + QByteArray::number(sentBody.size()) + "\r\n"
                                    "CONNECTION: close\r\n"
                                    "\r\n" + sentBody;
        // value(0) gives an empty request if none arrived, so the comparison fails in an orderly
        // way instead of reading past the list.
        QCOMPARE(sim->requests().value(0).raw, expected);
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
    }

    void uploadArrivesAsWindows1252()
    {
        // E4, F6 and FC are the umlauts ä, ö and ü in Windows-1252. The file has to come back with
        // the same bytes, not in another encoding.
        const QByteArray file("Projekt \xe4\xf6\xfc\r\nZeile 2");
        const QByteArray body = MultipartUploadBody(QStringLiteral("setuprestore"), QStringLiteral("Küche.qovnet"),
                                                    QStringLiteral("text/plain"), file);
        // The literal is split after FC because a hex escape takes in as many hex digits as
        // follow, and the "c" of "che" is one.
        QVERIFY(body.contains("filename=\"K\xfc" "che.qovnet\""));
        QVERIFY(sendMasterRequest(*data, QStringLiteral("/maintenance/setuprestore.html"), body, "post", QString()));
        QCOMPARE(sim->upload(QStringLiteral("setuprestore")).first, QStringLiteral("Küche.qovnet"));
        QCOMPARE(sim->upload(QStringLiteral("setuprestore")).second, file);

        // The list names it after "setuprestore\" and the download returns it
        // with its length.
        QVERIFY(sendMasterRequest(*data, QStringLiteral("/maintenance/setuprestore?action=list"), {}, "get", {}));
        QVERIFY(data->HttpResponse.contains("setuprestore\\K\xfc" "che.qovnet\r\n"));
        QVERIFY(sendMasterRequest(*data, QStringLiteral("/maintenance/setuprestore/K\u00fcche.qovnet?action=download"),
                                  {}, "get", {}));
        QVERIFY(data->HttpResponse.contains("CONTENT-LENGTH: " + QByteArray::number(file.size()) + "\r\n"));
        // After the empty line that ends the head, the reply holds the file's bytes and nothing
        // more.
        QVERIFY(data->HttpResponse.endsWith("\r\n\r\n" + file));
    }

    void loginOn401RepeatsOnce()
    {
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        login->queueLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        QVERIFY(probe());
        QCOMPARE(login->asked(), 1);
        const QList<SimMaster::Request> requests = sim->requests();
        QCOMPARE(requests.size(), 2);
        // The first request goes out without a login. The 401 it draws supplies the realm and
        // nonce for the repeat.
        QVERIFY(requests[0].header("Authorization").isEmpty());
        QVERIFY(!requests[0].authorized);
        QVERIFY(requests[1].authorized);

        // The eight fields in their order and form, byte for byte.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(data->DigestCnonce).hasMatch());
        // The client nonce is generated by the road, so it is taken from data and put into the
        // expected line.
        const QByteArray cnonce = data->DigestCnonce.toLatin1();
        // The line starts with the CR LF of the header before it and ends with the empty line,
        // which also proves that nothing follows it in the head. The response value is computed by
        // the simulated Master's own function, not by the code under test.
        const QByteArray line =
            "\r\nAuthorization: Digest username=\"admin\", realm=\"TERAVIN Master\", nonce=\"" + sim->nonce() +
            "\", uri=\"/control\", qop=\"auth\", nc=00000001, cnonce=\"" + cnonce + "\", response=\"" +
            SimMaster::digestResponse("admin", "TERAVIN Master", "geheim", "POST", "/control", sim->nonce(),
                                      "00000001", cnonce, "auth") +
            "\"\r\n\r\n";
        QVERIFY2(requests[1].raw.contains(line), requests[1].raw.constData());
        // The repeat sits right after the SOAPACTION line.
        QVERIFY(requests[1].raw.contains("#getDeviceStateList\r\nAuthorization: Digest "));
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
        QCOMPARE(data->DigestEnabled, QStringLiteral("yes"));
        QCOMPARE(data->DigestRealm, QStringLiteral("TERAVIN Master"));
        QCOMPARE(data->DigestQop, QStringLiteral("auth"));

        // Later requests carry a fresh answer for their own uri and method at once.
        QVERIFY(sendMasterRequest(*data, QStringLiteral("/maintenance/setuprestore?action=list"), {}, "get", {}));
        // One request more, not two: with the realm and nonce already known there is no detour
        // over another 401.
        QCOMPARE(sim->requestCount(), 3);
        QVERIFY(sim->requests().last().authorized);
        // The Digest answer covers method and uri, so the one made for /control could not be used
        // again here.
        QVERIFY(sim->requests().last().raw.contains("uri=\"/maintenance/setuprestore?action=list\""));
        QCOMPARE(login->asked(), 1);
    }

    void rfc2617WorkedExample()
    {
        // The published example with its known result. The client nonce is set by hand, since the
        // result depends on it; buildDigestResponse has to use the one it finds in data and not
        // draw a new one.
        data->MasterUser = QStringLiteral("Mufasa");
        data->MasterPassword = QStringLiteral("Circle Of Life");
        data->DigestRealm = QStringLiteral("testrealm@host.com");
        data->DigestNonce = QStringLiteral("dcd98b7102dd2f0e8b11d0f600bfb0c093");
        data->DigestCnonce = QStringLiteral("0a4f113b");
        buildDigestResponse(*data, QStringLiteral("/dir/index.html"), QStringLiteral("get"));
        // A1 joins user, realm and password with colons, A2 joins method and uri. Both stay
        // readable in data, so a wrong response can be traced to the half that caused it.
        QCOMPARE(data->DigestA1, QStringLiteral("Mufasa:testrealm@host.com:Circle Of Life"));
        QCOMPARE(data->DigestA2, QStringLiteral("GET:/dir/index.html"));
        QCOMPARE(data->DigestResponse, QStringLiteral("6629fae49393a05397450978507c4ef1"));
        // POST for "post" and "soap".
        buildDigestResponse(*data, QStringLiteral("/control"), QStringLiteral("soap"));
        QCOMPARE(data->DigestA2, QStringLiteral("POST:/control"));
    }

    // The simulated Master takes the login only in the Master's form: qop
    // quoted, as every field but the nonce count.
    void simulatedMasterWantsTheQuotedQop_data()
    {
        QTest::addColumn<QByteArray>("qop");
        QTest::addColumn<QString>("status");
        QTest::newRow("quoted") << QByteArray("qop=\"auth\"") << "200";
        QTest::newRow("unquoted") << QByteArray("qop=auth") << "401";
    }
    void simulatedMasterWantsTheQuotedQop()
    {
        QFETCH(QByteArray, qop);
        QFETCH(QString, status);
        // A real login first, so that the road's last request text holds a valid Authorization
        // line that the test can send again.
        logIn();
        // The road keeps only the head, so the body has to be added again to make a whole request.
        QByteArray request = data->HttpRequestText + kProbeBody;
        // Makes sure that there is something to replace. Otherwise the unquoted row would send the
        // unchanged request. The quotes are not part of the hashed text, so the response value
        // stays right in both rows.
        QVERIFY(request.contains(", qop=\"auth\", "));
        request.replace("qop=\"auth\"", qop);

        // Sent directly through the TCP layer, because the road would answer a 401 with its own
        // repeat and hide the first status.
        platform::TcpClient &tcp = platform::tcpClient();
        const int handle = tcp.connectTo(SimMaster::address(), sim->port(), 5000);
        QVERIFY(handle >= 0);
        QCOMPARE(tcp.putData(handle, request, 5000), int(request.size()));
        QByteArray reply;
        // Reads until nothing more comes or the Master has closed; the work is done in the
        // condition, so the body is empty.
        while (tcp.awaitData(handle, 5000) > 0 && tcp.getData(handle, reply, 65000) > 0) {
        }
        tcp.close(handle);
        QCOMPARE(GetHttpStatus(reply), status);
        QCOMPARE(sim->requests().last().authorized, status == QLatin1String("200"));
    }

    void clientNonceComesFromTheRandomSource()
    {
        const QString first = makeClientNonce();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first).hasMatch());
        QVERIFY(makeClientNonce() != first);
        // A second source with the same start value begins the sequence anew and takes over from
        // the one of init. The first nonce therefore comes out again, which shows that
        // makeClientNonce has no other source of randomness.
        test::FixedRandom again(7);
        QCOMPARE(makeClientNonce(), first);
    }

    void staleNonceRepeatsWithoutAsking()
    {
        logIn();
        const QString oldCnonce = data->DigestCnonce;
        // The Master now has a new nonce and refuses the one the road still holds. User and
        // password remain right, so the road can repeat on its own.
        sim->expireNonce();
        QVERIFY(probe());
        QCOMPARE(login->asked(), 1);  // only the first login
        const QList<SimMaster::Request> requests = sim->requests();
        QCOMPARE(requests.size(), 2);
        QVERIFY(!requests[0].authorized);
        QVERIFY(requests[1].authorized);
        QCOMPARE(data->DigestNonce.toLatin1(), sim->nonce());
        // The repeat takes over the Master's new nonce and draws a new client nonce to go with it.
        QVERIFY(data->DigestCnonce != oldCnonce);
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
    }

    void staleInLowerCaseAsksForTheLogin()
    {
        logIn();
        // The road takes the stale mark in the Master's own letter case only. Written as "true" it
        // counts as an ordinary refusal, and the user is asked although the password was right.
        sim->setStaleText("true");
        sim->expireNonce();
        login->queueLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        QVERIFY(probe());
        // One question comes from logIn(), the second from the refusal here.
        QCOMPARE(login->asked(), 2);
        QVERIFY(sim->requests().last().authorized);
    }

    void refusedLoginStopsAfterOneRepeat()
    {
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        sim->setFailure(SimMaster::Failure::Always401);
        login->queueLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        QVERIFY(probe());
        // The first request and one repeat. The second 401 ends it, or a wrong password would send
        // requests without end.
        QCOMPARE(sim->requestCount(), 2);
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("401"));
        QVERIFY(prompts->shown().isEmpty());  // the caller reports the refused login
    }

    void cancelledLoginRepeatsWithAnEmptyUser()
    {
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        // Old credentials are put in so that the check below can tell whether the cancel really
        // empties them.
        data->MasterUser = QStringLiteral("old");
        data->MasterPassword = QStringLiteral("old");
        login->queueCancel();
        QVERIFY(probe());
        QCOMPARE(sim->requestCount(), 2);
        // A cancel does not stop the repeat. It goes out with an empty user name, and the
        // resulting 401 is left in HttpResponse for the caller to report as a refused login.
        QVERIFY(sim->requests().last().raw.contains("Authorization: Digest username=\"\", realm="));
        QVERIFY(data->MasterUser.isEmpty());
        QVERIFY(data->MasterPassword.isEmpty());
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("401"));
    }

    void firmwareCheck_data()
    {
        // The state is 1 for a newer firmware, 2 for an older one and 0 otherwise. The title tells
        // a question from a mere message, and an empty question means that no box appears.
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("title");
        QTest::newRow("same minor") << QByteArray("TERAVIN-Master/1.10.3.1") << 0 << QString() << QString();
        QTest::newRow("newer minor") << QByteArray("TERAVIN-Master/1.12.0.7") << 1 << kNewerQuestion << "ACHTUNG";
        // The major part decides first: 2.0 is newer although its minor 0 is below 10, and 0.10
        // further down is older although the minor is equal.
        QTest::newRow("newer major") << QByteArray("TERAVIN-Master/2.0.0.0") << 1 << kNewerQuestion << "ACHTUNG";
        // The parts are compared as numbers. As text, "9" would sort after "10" and this firmware
        // would count as newer.
        QTest::newRow("older minor") << QByteArray("TERAVIN-Master/1.9.0.0") << 2 << kOlderQuestion << "ACHTUNG";
        QTest::newRow("older major") << QByteArray("TERAVIN-Master/0.10.0.0") << 2 << kOlderQuestion << "ACHTUNG";
        // A version that cannot be read gives a message, but the state stays 0 and the request
        // goes on. A missing SERVER header in the last row gives no message at all.
        QTest::newRow("no version") << QByteArray("TERAVIN-Master") << 0 << kUnreadableVersion << "Fehler";
        QTest::newRow("part not a number") << QByteArray("TERAVIN-Master/1.x.0.0") << 0 << kUnreadableVersion
                                           << "Fehler";
        QTest::newRow("no SERVER header") << QByteArray() << 0 << QString() << QString();
    }
    void firmwareCheck()
    {
        QFETCH(QByteArray, server);
        QFETCH(int, state);
        QFETCH(QString, question);
        QFETCH(QString, title);
        // The login is needed to draw a 401, so that there is a repeat for the check to stand in
        // front of.
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        sim->setFirmware(server);
        login->queueLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        const bool asks = title == QLatin1String("ACHTUNG");
        prompts->queueAnswer(asks ? MsgAnswer::Yes : MsgAnswer::Ok);
        // Takes back the answer queued just above for rows without a box, since cleanup fails on
        // an answer that is left over.
        if (question.isEmpty())
            prompts->clear();
        QVERIFY(probe());
        QCOMPARE(int(data->MasterVersionState), state);
        QCOMPARE(prompts->shown().size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty()) {
            const auto box = prompts->shown().first();
            QCOMPARE(box.text, question);
            QCOMPARE(box.title, title);
            QCOMPARE(box.icon, MsgIcon::Critical);
            if (asks) {
                QCOMPARE(box.buttons, platform::MsgButtons::YesNo);
                // The second button is No, so pressing Enter without reading does not carry on
                // with a firmware that does not fit.
                QCOMPARE(box.defaultButton, 2);
            }
        }
        // Yes, an unreadable version and a matching one all send the repeat.
        QCOMPARE(sim->requestCount(), 2);
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
    }

    void firmwareRefusedSendsNothingMore()
    {
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        sim->setFirmware("TERAVIN-Master/1.12.0.7");
        login->queueLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        prompts->queueAnswer(MsgAnswer::No);
        QVERIFY(probe());
        // In place of the Master's reply stands this marker, which callers judge as a refused
        // firmware. The 401 that carried the version is no longer visible to them.
        QCOMPARE(data->HttpResponse, QByteArray("inkompatibel"));
        QCOMPARE(sim->requestCount(), 1);  // no repeat
        // The state outlives the request. That is why the next one can ask before it sends
        // anything.
        QCOMPARE(data->MasterVersionState, std::int16_t(1));

        // The next request asks before it sends anything.
        prompts->queueAnswer(MsgAnswer::No);
        QVERIFY(probe());
        QCOMPARE(data->HttpResponse, QByteArray("inkompatibel"));
        QCOMPARE(sim->requestCount(), 1);

        // Yes before the first send, and again before the repeat that a
        // renewed nonce draws.
        sim->expireNonce();
        // The first Yes lets the request out. The Master then refuses the old nonce, and the
        // second Yes lets the repeat out.
        prompts->queueAnswer(MsgAnswer::Yes);
        prompts->queueAnswer(MsgAnswer::Yes);
        QVERIFY(probe());
        // One box from the first request, one from the second and two from the third.
        QCOMPARE(prompts->shown().size(), 4);
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
    }

    void compatibleStateSendsWhateverTheReplyHeld()
    {
        // The marker of an earlier refusal lies in HttpResponse, but the state is 0. The decision
        // must rest on the state, or one refusal would block later requests for good.
        data->HttpResponse = "inkompatibel";
        QVERIFY(probe());
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
    }

    void refusedPort()
    {
        sim->setFailure(SimMaster::Failure::Refuse);
        prompts->queueAnswer(MsgAnswer::Ok);
        // A failed connection still counts as a request that was run; the failure shows in the
        // text, the flag and the empty response.
        QVERIFY(probe());
        QCOMPARE(data->TcpErrorText, kRefusedText);
        QCOMPARE(data->TcpAbortFlag, std::int16_t(1));
        QVERIFY(data->HttpResponse.isEmpty());
        QCOMPARE(prompts->shown().first().text, kRefusedText);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Fehler"));
        // A connection that cannot be made is titled "Fehler" with an exclamation mark. Failures
        // after the connection stands are shown as "Information".
        QCOMPARE(prompts->shown().first().icon, MsgIcon::Exclamation);
        // A window's own close afterwards is harmless.
        DisconnectMaster(*data);
    }

    void failuresDuringTheReply_data()
    {
        // The partial column says whether the part that arrived before the failure must still be
        // in HttpResponse.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("partial");
        QTest::newRow("silent Master") << int(SimMaster::Failure::Silent) << test::NoDataText << false;
        QTest::newRow("stall mid-reply") << int(SimMaster::Failure::StallMidReply) << test::NoDataText << true;
        QTest::newRow("reset mid-reply") << int(SimMaster::Failure::ResetMidReply) << test::ResetText << false;
    }
    void failuresDuringTheReply()
    {
        QFETCH(int, failure);
        QFETCH(QString, text);
        QFETCH(bool, partial);
        const test::FastMasterLink silence(test::SilenceWaitMs);
        sim->setFailure(SimMaster::Failure(failure));
        prompts->queueAnswer(MsgAnswer::Ok);
        QVERIFY(probe());
        QCOMPARE(data->TcpErrorText, text);
        QCOMPARE(data->TcpAbortFlag, std::int16_t(1));
        QCOMPARE(prompts->shown().first().text, text);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Information"));
        QCOMPARE(prompts->shown().first().icon, MsgIcon::Information);
        // What was received before a stall is kept, and a silent Master leaves nothing. For a
        // reset the content is not checked, because it depends on how much was read before the
        // reset came in.
        if (partial)
            QVERIFY(data->HttpResponse.startsWith("HTTP/1.1 200 OK\r\n"));
        else if (failure == int(SimMaster::Failure::Silent))
            QVERIFY(data->HttpResponse.isEmpty());
        // A failure in the middle of a reply does not lead to a second attempt, since the Master
        // may already have carried out the first.
        QCOMPARE(sim->requestCount(), 1);
    }

    void failedStatusIsNotRepeatedForALogin()
    {
        // A 401 that stalls is a TCP failure: no login, no repeat.
        const test::FastMasterLink silence(test::SilenceWaitMs);
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        sim->setFailure(SimMaster::Failure::StallMidReply);
        prompts->queueAnswer(MsgAnswer::Ok);
        QVERIFY(probe());
        // The status line alone is no reason to ask. Only a complete 401 leads to the login.
        QCOMPARE(login->asked(), 0);
        QCOMPARE(sim->requestCount(), 1);
    }

    void slowChunksAreJoined()
    {
        // The first reply, sent in one go, is the measure for the second one, which comes in
        // pieces of 64 bytes with 20 ms between them.
        QVERIFY(probe());
        const QByteArray whole = data->HttpResponse;
        sim->setChunks(64, 20);
        sim->setFailure(SimMaster::Failure::SlowChunks);
        QVERIFY(probe());
        QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
        QCOMPARE(data->HttpResponse, whole);
    }

    // A reply counts as whole only by its own framing: the Master's close
    // ends one that declares no end, but cuts one that declares more. A
    // chunked reply is read as its chunks' data joined after the head.
    void replyFramings_data()
    {
        // The first three framings end as they declare and count as whole; the last three break
        // off before their declared end.
        QTest::addColumn<int>("framing");
        QTest::addColumn<bool>("whole");
        QTest::newRow("length") << int(SimMaster::Framing::Length) << true;
        QTest::newRow("chunked") << int(SimMaster::Framing::Chunked) << true;
        QTest::newRow("neither, until the close") << int(SimMaster::Framing::UntilClose) << true;
        QTest::newRow("length beyond the body") << int(SimMaster::Framing::LengthBeyondBody) << false;
        QTest::newRow("chunked without the last chunk") << int(SimMaster::Framing::ChunkedWithoutLastChunk) << false;
        QTest::newRow("head without its end") << int(SimMaster::Framing::HeadWithoutEnd) << false;
    }
    void replyFramings()
    {
        QFETCH(int, framing);
        QFETCH(bool, whole);
        QVERIFY(probe());
        const QByteArray plain = data->HttpResponse;
        // Skips the four bytes of CR LF CR LF to get at the body alone. The head differs with the
        // framing, so only the body can be compared.
        const QByteArray body = plain.mid(plain.indexOf("\r\n\r\n") + 4);
        // Chunks of 7 bytes split the elements a reader looks for.
        sim->setFraming(SimMaster::Framing(framing), 7);
        if (!whole)
            prompts->queueAnswer(MsgAnswer::Ok);
        QVERIFY(probe());
        if (whole) {
            QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
            QVERIFY(data->TcpErrorText.isEmpty());
            QCOMPARE(judgeReply(*data), ReplyVerdict::Reply);
            QVERIFY(data->HttpResponse.startsWith("HTTP/1.1 200 OK\r\n"));
            // A chunked reply must end with the joined body too, with no chunk sizes left between
            // the data.
            QVERIFY(data->HttpResponse.endsWith("\r\n\r\n" + body));
            QVERIFY(!GetSoapElement(data->HttpResponse, QStringLiteral("deviceStateList")).isEmpty());
            return;
        }
        QCOMPARE(data->TcpErrorText, test::CutText);
        QCOMPARE(data->TcpAbortFlag, std::int16_t(1));
        QCOMPARE(judgeReply(*data), ReplyVerdict::TcpFailed);
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().text, test::CutText);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Information"));
        QVERIFY(data->HttpResponse.startsWith("HTTP/1.1 200 OK\r\n"));  // what came
        // The undisturbed request at the start and the cut one; a cut reply is not requested
        // again.
        QCOMPARE(sim->requestCount(), 2);
    }

    // A cut "401" asks for no login and is sent no more.
    void cut401AsksForNoLogin()
    {
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        sim->setFraming(SimMaster::Framing::LengthBeyondBody);
        prompts->queueAnswer(MsgAnswer::Ok);
        QVERIFY(probe());
        // The 401 status is readable, but the reply is shorter than its declared length. It counts
        // as a TCP failure, and that check comes before the login.
        QCOMPARE(login->asked(), 0);
        QCOMPARE(sim->requestCount(), 1);
        QCOMPARE(data->TcpErrorText, test::CutText);
    }

    void oversizedReplyIsCutOff()
    {
        // Changes one value in a copy of the current timings, so that the others stay as init has
        // set them.
        LinkTimings small = linkTimings();
        small.maxReplyBytes = 100000;
        setLinkTimings(small);
        const QByteArray body(300000, 'x');
        sim->setRawReply("HTTP/1.1 200 OK\r\nCONNECTION: close\r\n\r\n" + body);
        prompts->queueAnswer(MsgAnswer::Ok);
        QVERIFY(probe());
        QCOMPARE(data->TcpErrorText, test::TooLargeText);
        QCOMPARE(data->TcpAbortFlag, std::int16_t(1));
        // The limit counts the head as well: the response ends at exactly 100000 bytes, with the
        // part read so far kept.
        QCOMPARE(data->HttpResponse.size(), 100000);
    }

    // A Master that sends a byte now and then, never ending its reply: the
    // request ends at its deadline, SOAP calls and lists at the short one,
    // uploads and downloads at theirs, and the connection is closed.
    void trickleEndsAtTheDeadline_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("uri");
        // True where the short deadline applies. Lists count as small although they are "get"
        // requests like the download.
        QTest::addColumn<bool>("small");
        QTest::newRow("soap") << "soap" << "/control" << true;
        QTest::newRow("list of setup files") << "get" << "/maintenance/setuprestore?action=list" << true;
        QTest::newRow("list of descriptors") << "get" << "/maintenance/setup/descriptors?action=list" << true;
        QTest::newRow("download") << "get" << "/maintenance/setuprestore/Haus.qovnet" << false;
        QTest::newRow("post") << "post" << "/maintenance/setuprestore.html" << false;
    }
    void trickleEndsAtTheDeadline()
    {
        QFETCH(QString, kind);
        QFETCH(QString, uri);
        QFETCH(bool, small);
        // The deadline that applies is short; the other one, and the
        // low-speed rule that would also end a trickle, lie so far beyond
        // that a request held by them fails the bound below by a minute,
        // whatever the load of the machine.
        constexpr int kDeadlineMs = 1500;
        // The three times are chosen to be far apart: 1.5 seconds for the right deadline, 60 for
        // the bound of the test, 120 for the wrong deadline. A mix-up cannot slip under the bound.
        constexpr int kOtherDeadlineMs = 120 * 1000;
        constexpr qint64 kBoundMs = 60 * 1000;
        LinkTimings timings = linkTimings();
        timings.waitMs = 1000;  // the trickle never lets a single wait run out
        // The applicable deadline is short and the other long, so a request that takes the wrong
        // one is caught in both directions.
        timings.smallDeadlineMs = small ? kDeadlineMs : kOtherDeadlineMs;
        timings.transferDeadlineMs = small ? kOtherDeadlineMs : kDeadlineMs;
        timings.lowSpeedWindowMs = kOtherDeadlineMs;
        setLinkTimings(timings);
        // One byte every 50 ms gives about 30 bytes in 1500 ms. That is enough for the start of
        // the status line checked below, and far from a whole reply.
        sim->setChunks(1, 50);
        sim->setFailure(SimMaster::Failure::Trickle);
        prompts->queueAnswer(MsgAnswer::Ok);

        QElapsedTimer clock;
        clock.start();
        QVERIFY(sendMasterRequest(*data, uri, kProbeBody, kind, QStringLiteral("getDeviceStateList")));
        QVERIFY2(clock.elapsed() < kBoundMs, qPrintable(QString::number(clock.elapsed())));

        const QString text = test::TimeoutText;
        QCOMPARE(data->TcpErrorText, text);
        QCOMPARE(data->TcpAbortFlag, std::int16_t(1));
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().text, text);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Information"));
        // The part received up to the deadline is kept, not thrown away with the connection.
        QVERIFY(data->HttpResponse.startsWith("HTTP/1.1 "));  // what trickled in so far
        QCOMPARE(sim->requestCount(), 1);

        // The connection is closed: the Master serves the next request.
        sim->setFailure(SimMaster::Failure::None);
        QVERIFY(probe());
        QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
        // Only the POSIX client can count its open connections; with another client behind the
        // interface this check is left out.
        if (auto *posix = dynamic_cast<platform::PosixTcpClient *>(&platform::tcpClient()))
            QCOMPARE(posix->openConnections(), 0);
    }

    // The reply to an upload is a small page: once it has begun it must end
    // within the small requests' bound. The upload's own bytes, and the
    // Master's time to take them before it answers, keep the transfer's
    // deadline, and a download's reply is the file and keeps it too.
    void uploadReplyIsBoundOnceItBegins_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("master");
        // True where the small bound must cut the request off, false where the request has to come
        // through whole.
        QTest::addColumn<bool>("ends");
        const QString upload = QStringLiteral("/maintenance/setuprestore.html");
        // The reply of 5000 bytes goes out in pieces of 100 with 40 ms between them, about 50
        // pieces or 2 seconds. The small bound of 1 second runs out in the middle.
        QTest::newRow("upload, its reply comes in small pieces") << "post" << upload << "slow reply" << true;
        // The waiting lies before the first byte of the reply, where the small bound does not yet
        // run.
        QTest::newRow("upload, the Master begins to answer late") << "post" << upload << "late answer" << false;
        QTest::newRow("upload, the Master takes it slowly") << "post" << upload << "slow reader" << false;
        QTest::newRow("download, its reply comes in small pieces")
            << "get" << "/maintenance/setuprestore/Haus.qovnet" << "slow reply" << false;
    }
    void uploadReplyIsBoundOnceItBegins()
    {
        QFETCH(QString, kind);
        QFETCH(QString, uri);
        QFETCH(QString, master);
        QFETCH(bool, ends);
        // Each of the Master's ways below takes two seconds or more, twice
        // the small bound; the transfer deadline and the low-speed rule lie
        // far beyond.
        LinkTimings timings = linkTimings();
        // A long wait for data, so that the pause before a late answer is not taken for silence.
        timings.waitMs = test::GenerousWaitMs;
        timings.smallDeadlineMs = 1000;
        timings.transferDeadlineMs = 10 * 60 * 1000;
        timings.lowSpeedWindowMs = 10 * 60 * 1000;
        setLinkTimings(timings);
        QByteArray body = kind == QLatin1String("post") ? QByteArray(1000, 'x') : QByteArray();
        // The length is declared, so the reply is complete at its last byte, and a reply that was
        // cut off could not pass for a whole one.
        const QByteArray reply = "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 5000\r\n\r\n" + QByteArray(5000, 'x');
        sim->setRawReply(reply);
        if (master == QLatin1String("slow reply")) {
            sim->setChunks(100, 40);
            sim->setFailure(SimMaster::Failure::SlowChunks);
        } else if (master == QLatin1String("late answer")) {
            sim->setReplyDelay(2000);
        } else {
            // The body has to be large enough that the Master's slow reading holds up the sending;
            // the 1000 bytes from above would vanish into the buffers.
            body = QByteArray(2 * 1024 * 1024, 'x');
            sim->setReadPace(128 * 1024, 100);
        }
        if (ends)
            prompts->queueAnswer(MsgAnswer::Ok);
        QVERIFY(sendMasterRequest(*data, uri, body, kind, QString()));
        if (ends) {
            QCOMPARE(data->TcpErrorText, test::TimeoutText);
            QCOMPARE(data->TcpAbortFlag, std::int16_t(1));
            QCOMPARE(judgeReply(*data), ReplyVerdict::TcpFailed);
        } else {
            QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
            QCOMPARE(data->HttpResponse, reply);
        }
        QCOMPARE(sim->requestCount(), 1);
    }

    // The windows paint while a request waits, whatever the Master does:
    // a Master that sends a piece every 40 ms never lets a wait for data run
    // out, one that is slow to take the connection holds the attempt, and
    // one that does not read holds an upload.
    void windowsPaintWhileARequestWaits_data()
    {
        QTest::addColumn<QString>("master");
        QTest::newRow("streams a piece every 40 ms") << "streams";
        QTest::newRow("stays silent") << "silent";
        QTest::newRow("is slow to take the connection") << "backlog";
        QTest::newRow("does not take an upload") << "unread";
    }
    void windowsPaintWhileARequestWaits()
    {
        QFETCH(QString, master);
        const QByteArray streamed = "HTTP/1.1 200 OK\r\nCONNECTION: close\r\n\r\n" + QByteArray(4000, 'x');
        // Declared outside the branches because the listener and the shortened waits have to last
        // until the request has ended.
        std::unique_ptr<QuietListener> quiet;
        std::unique_ptr<test::FastMasterLink> shortWaits;
        QString uri = QStringLiteral("/control");
        QString kind = QStringLiteral("soap");
        QByteArray body = kProbeBody;
        if (master == QLatin1String("streams")) {
            sim->setRawReply(streamed);
            sim->setChunks(100, 40);  // 1.6 s in all
            sim->setFailure(SimMaster::Failure::SlowChunks);
        } else if (master == QLatin1String("silent")) {
            // Without a shorter wait the silent Master would hold the request for the full time
            // that the link allows.
            shortWaits = std::make_unique<test::FastMasterLink>(test::SilenceWaitMs);
            sim->setFailure(SimMaster::Failure::Silent);
            prompts->queueAnswer(MsgAnswer::Ok);
        } else if (master == QLatin1String("backlog")) {
            // With the queue full the connection attempt gets no answer, so the connect timeout of
            // 1.5 seconds set below is what ends it.
            quiet = std::make_unique<QuietListener>(true);
            QVERIFY(quiet->port() != 0);
            data->MasterPort = quiet->port();
            LinkTimings timings = linkTimings();
            timings.connectTimeoutMs = 1500;
            setLinkTimings(timings);
            prompts->queueAnswer(MsgAnswer::Ok);
        } else {
            // With room in the queue the system completes the connection although nobody accepts
            // it. The upload then fills the buffers and gets stuck in sending.
            quiet = std::make_unique<QuietListener>(false);
            QVERIFY(quiet->port() != 0);
            data->MasterPort = quiet->port();
            shortWaits = std::make_unique<test::FastMasterLink>(1500);
            uri = QStringLiteral("/maintenance/setuprestore.html");
            kind = QStringLiteral("post");
            body = QByteArray(16 * 1024 * 1024, 'x');  // more than the links' buffers hold
            prompts->queueAnswer(MsgAnswer::Ok);
        }

        // Each of these holds the request a second or more.
        test::PumpProbe passes;
        passes.start();
        QVERIFY(sendMasterRequest(*data, uri, body, kind, QStringLiteral("getDeviceStateList")));
        passes.stop();
        // The probe counts passes of the event loop during the request. Too few of them would mean
        // windows that stand still, even if the request itself ends correctly.
        QVERIFY2(passes.passes() >= test::LeastPassesInASecondsWait, qPrintable(QString::number(passes.passes())));

        if (master == QLatin1String("streams")) {
            QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
            QCOMPARE(data->HttpResponse, streamed);
        } else if (master == QLatin1String("silent")) {
            QCOMPARE(data->TcpErrorText, test::NoDataText);
        } else if (master == QLatin1String("backlog")) {
            // An attempt that times out is reported with the same text as a refused port.
            QCOMPARE(data->TcpErrorText, kRefusedText);
        } else {
            QCOMPARE(data->TcpErrorText, QStringLiteral("TCP-Fehler -7\r\n\r\nSenden fehlgeschlagen"));
        }
    }

    // The road's own connection to a Master known by its host name: a name
    // server that answers in time leads to the Master; one that holds the
    // lookup ends the attempt within the connect time with the TCP layer's
    // failure, and the windows paint while it waits.
    void connectByNameBehindASlowNameServer_data()
    {
        QTest::addColumn<int>("answerAfterMs");  // -1: only when the test lets it
        QTest::newRow("answers in time") << 100;
        QTest::newRow("never answers") << -1;
    }
    void connectByNameBehindASlowNameServer()
    {
        QFETCH(int, answerAfterMs);
        // Stands in for the name server, so the host name set below leads to the simulated Master
        // without a real lookup.
        test::SlowNameServer server(0x7F000001u, answerAfterMs);  // 127.0.0.1
        data->MasterIp = QStringLiteral("master.example");
        constexpr int kConnectMs = 1000;
        // Generous, so that a loaded machine does not fail the test, yet short enough to tell an
        // attempt ended by the connect timeout from one that waits for the lookup.
        constexpr qint64 kBoundMs = 60 * 1000;  // far below the lookup's own hold of minutes
        LinkTimings timings = linkTimings();
        timings.connectTimeoutMs = kConnectMs;
        setLinkTimings(timings);
        const bool answers = answerAfterMs >= 0;
        if (!answers)
            prompts->queueAnswer(MsgAnswer::Ok);

        test::PumpProbe passes;
        passes.start();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(probe());
        const qint64 took = clock.elapsed();
        passes.stop();

        if (answers) {
            QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
            QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
            QCOMPARE(sim->requestCount(), 1);
            return;
        }
        // The lookup itself is still being held at this moment; the road has to return without
        // waiting for it.
        QVERIFY2(took < kBoundMs, qPrintable(QString::number(took)));
        QVERIFY2(passes.passes() >= test::LeastPassesInASecondsWait, qPrintable(QString::number(passes.passes())));
        // A name that is not resolved in time has a text of its own, but the title and icon are
        // those of a failed connection.
        QCOMPARE(data->TcpErrorText, QStringLiteral("TCP-Fehler -4\r\n\r\nAdresse kann nicht aufgelöst werden"));
        QCOMPARE(data->TcpAbortFlag, std::int16_t(1));
        QVERIFY(data->HttpResponse.isEmpty());
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Fehler"));
        QCOMPARE(prompts->shown().first().icon, MsgIcon::Exclamation);
        QCOMPARE(sim->requestCount(), 0);
        // Lets the held lookup go and waits for it, so that it does not reach into the following
        // tests.
        QVERIFY(server.releaseAndWait(test::GenerousWaitMs));
    }

    // A reply up to the limit is read whole and complete; one byte more is
    // cut off at the limit.
    void aReplyUpToTheLimitIsReadWhole_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("complete");
        // 3145728 bytes. The rows lie one byte below, on and one byte above it, which is where a
        // wrong comparison would show. The test slot sets the same number as its limit, so the two
        // have to be changed together.
        constexpr qint64 kLimit = 3 * 1024 * 1024;
        QTest::newRow("just under the limit") << kLimit - 1 << true;
        QTest::newRow("at the limit") << kLimit << true;
        QTest::newRow("one byte over") << kLimit + 1 << false;
    }
    void aReplyUpToTheLimitIsReadWhole()
    {
        QFETCH(qint64, size);
        QFETCH(bool, complete);
        LinkTimings timings = linkTimings();
        timings.maxReplyBytes = 3 * 1024 * 1024;
        setLinkTimings(timings);
        sim->setOversize(size);
        // The length counts the fill: bytes past a length are no reply.
        sim->setOversizeAnnounced(true);
        sim->setFailure(SimMaster::Failure::Oversized);
        if (!complete)
            prompts->queueAnswer(MsgAnswer::Ok);
        QVERIFY(probe());
        // The size set for the Master is that of the whole reply with its head, as the limit
        // counts it too. The row with one byte over ends at the limit, one byte short.
        QCOMPARE(data->HttpResponse.size(), complete ? size : timings.maxReplyBytes);
        QCOMPARE(data->TcpErrorText, complete ? QString() : test::TooLargeText);
        QCOMPARE(judgeReply(*data), complete ? ReplyVerdict::Reply : ReplyVerdict::TcpFailed);
        // Status and element stand at the beginning and can be read from a cut reply as well. It
        // is judgeReply that keeps a caller from using it as a whole one.
        QCOMPARE(GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
        QVERIFY(GetSoapElement(data->HttpResponse, QStringLiteral("deviceStateList")).size() > 0);
        // The fill consists of blanks and comes last, so the response was read into the fill and
        // not just up to the elements.
        QVERIFY(data->HttpResponse.endsWith("    "));
    }

    // A Master that brings too few bytes in a while ends with the timeout
    // text on every kind of request, long before its deadline; one that
    // answers slowly but steadily, or at the speed of a LAN, is not cut.
    void lowSpeedEndsAReply_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("uri");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("ends");
        // One entry for each kind of request, because the low-speed rule must hold for all three.
        // With the three speeds below this makes nine rows.
        const QList<QPair<QString, QString>> roads{{"soap", "/control"},
                                                    {"get", "/maintenance/setuprestore?action=list"},
                                                    {"post", "/maintenance/setuprestore.html"}};
        for (const auto &[kind, uri] : roads) {
            // One byte every 20 ms is about 20 bytes in a window of 400 ms, far below the 1,024
            // required.
            QTest::addRow("%s, a byte now and then", qPrintable(kind)) << kind << uri << 1 << 20 << true;
            // 300 bytes every 20 ms come to about 6000 in a window, well above the minimum,
            // although the reply as a whole is slow.
            QTest::addRow("%s, slow but steady", qPrintable(kind)) << kind << uri << 300 << 20 << false;
            QTest::addRow("%s, LAN speed", qPrintable(kind)) << kind << uri << 8192 << 5 << false;
        }
    }
    void lowSpeedEndsAReply()
    {
        QFETCH(QString, kind);
        QFETCH(QString, uri);
        QFETCH(int, chunk);
        QFETCH(int, pauseMs);
        QFETCH(bool, ends);
        LinkTimings timings = linkTimings();
        timings.lowSpeedWindowMs = 400;  // 1,024 bytes in 400 ms
        setLinkTimings(timings);
        // A slow but steady Master takes two windows for its reply.
        const QByteArray reply = "HTTP/1.1 200 OK\r\nCONNECTION: close\r\n\r\n" +
                                 QByteArray(chunk == 300 ? 12000 : 240000, 'x');
        sim->setRawReply(reply);
        sim->setChunks(chunk, pauseMs);
        // A trickle does not end by itself, so only the rule can end it; slow chunks do come to an
        // end, and the reply can be compared.
        sim->setFailure(ends ? SimMaster::Failure::Trickle : SimMaster::Failure::SlowChunks);
        if (ends)
            prompts->queueAnswer(MsgAnswer::Ok);
        QVERIFY(sendMasterRequest(*data, uri, kProbeBody, kind, QStringLiteral("getDeviceStateList")));
        if (ends) {
            QCOMPARE(data->TcpErrorText, test::TimeoutText);
            QCOMPARE(data->TcpAbortFlag, std::int16_t(1));
            QCOMPARE(judgeReply(*data), ReplyVerdict::TcpFailed);
        } else {
            QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
            QCOMPARE(data->HttpResponse, reply);
            QVERIFY(prompts->shown().isEmpty());
        }
    }

    // The one judgement: a TCP failure before the status, so only a
    // complete "401" is a refused login; nothing at all is no answer only
    // where the caller says so.
    void judgesInOrder_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("tcpFailed");
        QTest::addColumn<ReplyVerdict>("verdict");
        // The second verdict is the one for callers that want an empty failed reply reported as no
        // answer. It differs from the first in just one row.
        QTest::addColumn<ReplyVerdict>("reported");  // EmptyAfterFailure::NoAnswer
        const QByteArray unauthorized = "HTTP/1.1 401 Unauthorized\r\nCONTENT-LENGTH: 0\r\n\r\n";
        const QByteArray ok = "HTTP/1.1 200 OK\r\n\r\n<u:x/>";
        QTest::newRow("firmware refused") << QByteArray("inkompatibel") << false << ReplyVerdict::FirmwareRefused
                                          << ReplyVerdict::FirmwareRefused;
        // The marker for refused firmware wins even over a TCP failure.
        QTest::newRow("firmware refused after a failure")
            << QByteArray("inkompatibel") << true << ReplyVerdict::FirmwareRefused << ReplyVerdict::FirmwareRefused;
        // The first 20 bytes still show the 401 status, but the failure is judged first.
        QTest::newRow("cut 401") << unauthorized.left(20) << true << ReplyVerdict::TcpFailed << ReplyVerdict::TcpFailed;
        QTest::newRow("whole 401, then a failure")
            << unauthorized << true << ReplyVerdict::TcpFailed << ReplyVerdict::TcpFailed;
        QTest::newRow("complete 401") << unauthorized << false << ReplyVerdict::LoginRefused
                                      << ReplyVerdict::LoginRefused;
        QTest::newRow("cut 200") << ok.left(10) << true << ReplyVerdict::TcpFailed << ReplyVerdict::TcpFailed;
        // The row where the two verdicts part: nothing arrived and the connection failed. By
        // default this is a TCP failure, and with EmptyAfterFailure::NoAnswer it is no answer.
        QTest::newRow("nothing, failed") << QByteArray() << true << ReplyVerdict::TcpFailed << ReplyVerdict::NoAnswer;
        QTest::newRow("nothing, closed") << QByteArray() << false << ReplyVerdict::NoAnswer << ReplyVerdict::NoAnswer;
        QTest::newRow("complete 200") << ok << false << ReplyVerdict::Reply << ReplyVerdict::Reply;
    }
    void judgesInOrder()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, tcpFailed);
        QFETCH(ReplyVerdict, verdict);
        QFETCH(ReplyVerdict, reported);
        QCOMPARE(judgeReply(reply, tcpFailed), verdict);
        QCOMPARE(judgeReply(reply, tcpFailed, EmptyAfterFailure::NoAnswer), reported);
        data->HttpResponse = reply;
        data->TcpAbortFlag = tcpFailed ? 1 : 0;
        // The shortcut that reads reply and flag from data must agree with the full judgement in
        // each row.
        QCOMPARE(isLoginRefused(*data), verdict == ReplyVerdict::LoginRefused);
    }

    // A box shows the start of a reply and says how much was left out.
    void showsTheStartOfALargeReply()
    {
        // Exactly at the limit the text is shown whole and without the note.
        const QByteArray small(ShownReplyBytes, 'a');
        QCOMPARE(shownReplyText(small), QString::fromLatin1(small));
        // 1000 bytes more than the limit; the note has to name just this surplus, and none of the
        // letters b may appear.
        const QByteArray large = small + QByteArray(1000, 'b');
        QCOMPARE(shownReplyText(large),
                 QString::fromLatin1(small) + QStringLiteral("\r\n(Rest der Antwort ausgelassen: 1000 Bytes)"));
    }

    void errorStatusIsTheCallersToJudge()
    {
        sim->setErrorStatus(500, "Internal Server Error");
        sim->setFailure(SimMaster::Failure::ErrorStatus);
        QVERIFY(probe());
        QVERIFY(data->HttpResponse.startsWith("HTTP/1.1 500 Internal Server Error\r\n"));
        // GetHttpStatus gives an empty text for this status, so a caller has to look into the
        // reply itself to learn more.
        QCOMPARE(GetHttpStatus(data->HttpResponse), QString());
        // An error status in a complete reply is no TCP failure, so the flag stays 0 and no box
        // comes up.
        QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
        QCOMPARE(sim->requestCount(), 1);
    }

    void secondRequestWhileBusyIsRefused()
    {
        // Both start with the value that the checks below reject, so a timer that never fires
        // fails the test.
        bool nestedResult = true;
        bool nestedRan = false;
        // A timer that fires in the road's pass of the event loop.
        QTimer::singleShot(0, this, [&] {
            nestedRan = true;
            nestedResult = sendMasterRequest(*data, QStringLiteral("/maintenance/setuprestore?action=list"), {},
                                             "get", {});
            DisconnectMaster(*data);  // must not close the running request's connection
        });
        QVERIFY(probe());
        QVERIFY(nestedRan);
        // False is what sets a refused request apart: it was not run at all, and the data of the
        // running one is left as it was.
        QVERIFY(!nestedResult);
        QCOMPARE(sim->requestCount(), 1);
        QCOMPARE(sim->requests().first().soapAction(), QByteArray("getDeviceStateList"));
        QCOMPARE(data->TcpAbortFlag, std::int16_t(0));
        QVERIFY(data->HttpResponse.contains("<u:deviceStateList>"));
        // The guard is released once the request has ended, so the next one can start.
        QVERIFY(!isMasterRequestRunning());
    }

    void unknownKindIsRefused()
    {
        // The kinds are compared with letter case: "SOAP" is not "soap" and raises an error before
        // anything is sent.
        try {
            (void)sendMasterRequest(*data, QStringLiteral("/control"), {}, QStringLiteral("SOAP"), {});
            QFAIL("no error raised");
        } catch (const QovError &e) {
            QCOMPARE(e.number(), errnum::BadArgument);
        }
        QCOMPARE(sim->requestCount(), 0);
        // The error leaves the road by an exception. If the guard stayed set on that way, later
        // requests would be refused as busy.
        QVERIFY(!isMasterRequestRunning());
    }

    void requestTextForms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("firstLines");
        // The port is written even when it is 80, the usual one for HTTP.
        QTest::newRow("port 80") << "get" << 80
                                 << QByteArray("GET http://10.0.0.2:80/x HTTP/1.1\r\nHOST: 10.0.0.2:80\r\n");
        QTest::newRow("post") << "post" << 5001
                              << QByteArray("POST http://10.0.0.2:5001/x HTTP/1.1\r\nHOST: 10.0.0.2:5001\r\n");
        // For "soap" the path is /control whatever uri is passed; the test hands in /x to show it.
        QTest::newRow("soap ignores the uri") << "soap" << 5001
                                              << QByteArray("POST /control HTTP/1.1\r\nHOST: 10.0.0.2:5001\r\n");
    }
    void requestTextForms()
    {
        QFETCH(QString, kind);
        QFETCH(int, port);
        QFETCH(QByteArray, firstLines);
        // Only built, never sent.
        data->MasterIp = QStringLiteral("10.0.0.2");
        data->MasterPort = port;
        const QByteArray text = buildHttpRequestText(*data, QStringLiteral("/x"), "b\xe4", kind, "getState");
        QVERIFY2(text.startsWith(firstLines), text.constData());
        // The body follows the empty line byte for byte, E4 included, except for "get", where the
        // text ends with the head.
        QVERIFY(text.endsWith(kind == "get" ? QByteArray("\r\n\r\n") : QByteArray("\r\n\r\nb\xe4")));
        // Without an earlier login the builder adds no Authorization line.
        QVERIFY(!text.contains("Authorization"));
    }
};

// The tests need the event loop for sockets and timers but no windows, since the prompts are
// scripted.
QTEST_GUILESS_MAIN(TstMasterClient)
#include "tst_masterclient.moc"
