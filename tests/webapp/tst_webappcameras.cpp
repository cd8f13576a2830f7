// The Web-App cameras' logic: the closing check of a stored record with its
// messages, the kinds and their event descriptions, the event summaries,
// the tab texts and deleting a camera.

#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/scriptedprompts.h"
#include "support/nametable.h"
#include "webapp/webappcameras.h"

#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::webapp;
using platform::MsgAnswer;

// Lets the list travel through a test data column and QFETCH. It has to stand at global scope with
// the full type name, ahead of the functions that use the type.
Q_DECLARE_METATYPE(QList<qov::webapp::CameraField>)

namespace {

// Expected wording of the check's boxes, compared character by character, so a change to a message
// in the program has to be made here too.
const QString kLifetimeMessage = QStringLiteral(
    "ProxyStreamLifetime: Der Wert muss zwischen 120 und 3600 Sekunden sein und darf nur aus Zahlen bestehen");
const QString kPortMessage = QStringLiteral("Port: Der Wert muss 80 oder 1024...65535 sein");
const QString kResolving = QStringLiteral("IP Adresse enthält Buchstaben - es wird versucht die Adresse über das "
                                          "Internet aufzulösen. Dies kann einige Sekunden dauern.");

using Fields = QList<CameraField>;

}  // namespace

class TstWebAppCameras : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newProjectPassesAndPlaceholderPasswordOnlyWhenInactive();
    void emptyFieldsAreMarkedInOrder();
    void lifetime_data();
    void lifetime();
    void addressAndPort_data();
    void addressAndPort();
    void kinds_data();
    void kinds();
    void eventSummary_data();
    void eventSummary();
    void tabTexts();
    void deletingKeepsTheIdentifier();

private:
    // Answers every box of the check with OK and gives back their texts.
    QStringList checkTexts(int camera, Fields *marked = nullptr);

    // Rebuilt by init() for each test function and each data row, so a test may alter records
    // freely without restoring them.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::NameTable> m_resolver;
};

void TstWebAppCameras::init()
{
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    // CheckWebAppCamera() gets just the project data and a camera number, so the scripted prompts
    // and the name table take effect by existing, not by being passed. Both must be alive before a
    // check runs.
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_resolver = std::make_unique<test::NameTable>();
    m_resolver->names.insert(QStringLiteral("tuer.local"), 0xC0A8010Au);  // 192.168.1.10
}

void TstWebAppCameras::cleanup()
{
    // Taken down in the reverse order of init(), so the project data goes last.
    m_resolver.reset();
    m_prompts.reset();
    m_data.reset();
}

// Shared by the checking tests: runs the check once and returns the box texts in the order shown.
// The fields to mark come back through the optional pointer, which replaces the caller's list, so
// one list can serve several calls.
QStringList TstWebAppCameras::checkTexts(int camera, Fields *marked)
{
    // Cleared before and after the check, because some tests call this several times and must see
    // just the boxes of the latest call.
    m_prompts->clear();
    // Four answers are more than the expected messages of any row need; the longest list, for an
    // unknown host, has two.
    for (int i = 0; i < 4; ++i)
        m_prompts->queueAnswer(MsgAnswer::Ok);
    const CameraCheckResult result = CheckWebAppCamera(*m_data, camera);
    if (marked)
        *marked = result.marked;
    // The texts are copied out before the second clear, since that empties the list they come
    // from.
    QStringList texts;
    for (const auto &box : m_prompts->shown())
        texts << box.text;
    m_prompts->clear();
    return texts;
}

void TstWebAppCameras::newProjectPassesAndPlaceholderPasswordOnlyWhenInactive()
{
    // A reset record must pass for all cameras, although its name, user and password are
    // placeholders, because none of them is switched on.
    for (int c = 0; c < kCameraCount; ++c) {
        Fields marked;
        QCOMPARE(checkTexts(c, &marked), QStringList());
        QVERIFY(marked.isEmpty());
    }
    // Switched on with the reset's login: the Master would log in with a
    // made-up password. The user name may stay.
    m_data->array_CamActive[4] = QStringLiteral("1");
    Fields marked;
    // A field can be marked without a box: the placeholder password gives no text, just the entry
    // Password. Once a real password is stored the same camera passes, with the user name still
    // unchanged.
    QCOMPARE(checkTexts(4, &marked), QStringList());
    QCOMPARE(marked, Fields{CameraField::Password});
    m_data->array_CamPassword[4] = QStringLiteral("s3cret");
    QCOMPARE(checkTexts(4, &marked), QStringList());
    QVERIFY(marked.isEmpty());
}

void TstWebAppCameras::emptyFieldsAreMarkedInOrder()
{
    // Inactive cameras are checked alike.
    m_data->array_CamUser[2] = QString();
    // The user was emptied first, yet Name is expected first. The order of the marks comes from
    // the check and not from the order of the changes.
    m_data->array_CamName[2] = QString();
    Fields marked;
    QCOMPARE(checkTexts(2, &marked), QStringList());
    QCOMPARE(marked, (Fields{CameraField::Name, CameraField::User}));
    // A blank is no empty text: the fields are checked as typed.
    m_data->array_CamName[2] = QStringLiteral(" ");
    m_data->array_CamUser[2] = QStringLiteral(" ");
    QCOMPARE(checkTexts(2, &marked), QStringList());
    QVERIFY(marked.isEmpty());
}

void TstWebAppCameras::lifetime_data()
{
    QTest::addColumn<QString>("lifetime");
    QTest::addColumn<bool>("accepted");
    // Both limits belong to the range, so 120 and 3600 pass while 119 and 3601, one step outside,
    // are refused.
    QTest::newRow("lowest") << "120" << true;
    QTest::newRow("highest") << "3600" << true;
    QTest::newRow("below") << "119" << false;
    QTest::newRow("above") << "3601" << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("empty") << "" << false;
    // Read into a signed 16-bit number, 40000 would wrap to -25536. The row demands the normal
    // range message for it.
    QTest::newRow("beyond 16 bits") << "40000" << false;
    QTest::newRow("negative") << "-300" << false;
}

void TstWebAppCameras::lifetime()
{
    QFETCH(QString, lifetime);
    QFETCH(bool, accepted);
    m_data->array_CamLifetime[6] = lifetime;
    Fields marked;
    const QStringList texts = checkTexts(6, &marked);
    // An accepted value must give neither a box nor a mark; the checks after the return apply to
    // refused values.
    if (accepted) {
        QCOMPARE(texts, QStringList());
        QVERIFY(marked.isEmpty());
        return;
    }
    QCOMPARE(texts, QStringList{kLifetimeMessage});
    // Only the last mark is fixed, so a row may have others before it, as an empty text can be
    // marked both as an empty field and as a wrong value. Port must not be among them.
    QCOMPARE(marked.last(), CameraField::Lifetime);
    QVERIFY(!marked.contains(CameraField::Port));
}

void TstWebAppCameras::addressAndPort_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<Fields>("marked");
    const QStringList none;
    const QStringList portRefused{kPortMessage};
    // The accepted edges: the single value 80 and both ends of the range 1024 to 65535.
    for (const char *port : {"80", "1024", "65535"})
        QTest::newRow(qPrintable(QStringLiteral("port %1").arg(QLatin1String(port))))
            << "192.168.1.20" << port << none << Fields{};
    // Values right beside those edges, plus "8o" with a letter in place of the zero. Each gives
    // the port message and marks just the port.
    for (const char *port : {"79", "81", "1023", "8o", "65536"})
        QTest::newRow(qPrintable(QStringLiteral("port %1").arg(QLatin1String(port))))
            << "192.168.1.20" << port << portRefused << Fields{CameraField::Port};
    // A port too large to read at all is an unexpected failure: both marked.
    QTest::newRow("port beyond reading") << "192.168.1.20" << "99999999999"
                                         << QStringList{QStringLiteral("Undefinierbarer Fehler")}
                                         << Fields{CameraField::Address, CameraField::Port};
    // An empty port is an empty field as well.
    QTest::newRow("port empty") << "192.168.1.20" << "" << portRefused
                                << Fields{CameraField::Port, CameraField::Port};
    // Address appears twice, once as an empty field and once for the failed address check, while
    // just one box is shown.
    QTest::newRow("address empty") << "" << "80" << QStringList{QStringLiteral("Eingabefeld ist leer")}
                                   << Fields{CameraField::Address, CameraField::Address};
    // 256 is one more than an address part can hold. The port is valid and stays unmarked.
    QTest::newRow("part too big") << "192.168.1.256" << "80" << QStringList{QStringLiteral("Zahl zu gross")}
                                  << Fields{CameraField::Address};
    QTest::newRow("two dots") << "192.168.1" << "80" << QStringList{QStringLiteral("Zuwenig Punkte")}
                              << Fields{CameraField::Address};
    // Unlike the other bad addresses, an empty part between two dots ends in the unexpected
    // failure, and that marks the port as well although 80 is valid.
    QTest::newRow("empty part") << "192..1.1" << "80" << QStringList{QStringLiteral("Undefinierbarer Fehler")}
                                << Fields{CameraField::Address, CameraField::Port};
    // init() put this name into the table, so it resolves and nothing is marked. The box about
    // resolving still appears, so a box alone doesn't mean that a field is wrong.
    QTest::newRow("host name") << "tuer.local" << "8080" << QStringList{kResolving} << Fields{};
    // Missing from the table, so two boxes follow in this order: first the announcement, then the
    // failure, with the address marked.
    QTest::newRow("unknown host") << "nirgends.local" << "80"
                                  << QStringList{kResolving, QStringLiteral("Hostname kann nicht aufgelöst werden")}
                                  << Fields{CameraField::Address};
}

void TstWebAppCameras::addressAndPort()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QStringList, messages);
    QFETCH(Fields, marked);
    m_data->array_CamIpAddress[1] = address;
    m_data->array_CamPort[1] = port;
    Fields found;
    QCOMPARE(checkTexts(1, &found), messages);
    // Compares the whole list with its order and repeats. The other fields keep their reset
    // values, so marks from them would show up here as extra entries.
    QCOMPARE(found, marked);
    // The record keeps what was typed, a host name included.
    QCOMPARE(m_data->array_CamIpAddress[1], address);
    QCOMPARE(m_data->array_CamPort[1], port);
}

void TstWebAppCameras::kinds_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("described");
    // The columns are the stored text, its place in the list of kinds, and how many events have a
    // description. Stored value and place differ: "4" stands at place 2, while "2" and "3" stand
    // at 3 and 4. Using one for the other would pick a wrong kind.
    QTest::newRow("Axis") << "0" << 0 << 2;
    QTest::newRow("DoorBird") << "1" << 1 << 5;
    QTest::newRow("2N") << "4" << 2 << 2;
    QTest::newRow("reserved 2") << "2" << 3 << 0;
    QTest::newRow("reserved 3") << "3" << 4 << 0;
    QTest::newRow("no entry") << "7" << -1 << 0;
    // Must count as unknown; cutting it down to 1 would turn it into the kind at place 1.
    QTest::newRow("fraction") << "1.5" << -1 << 0;
    QTest::newRow("letters") << "Axis" << -1 << 0;
    QTest::newRow("empty") << "" << -1 << 0;
}

void TstWebAppCameras::kinds()
{
    QFETCH(QString, stored);
    QFETCH(int, position);
    QFETCH(int, described);
    QCOMPARE(cameraKindPosition(stored), position);
    const QStringList texts = cameraEventDescriptions(stored);
    QCOMPARE(texts.size(), kCameraEvents);
    // Described events come first and the rest show "---". With 2 described, events 0 and 1 must
    // have a text and event 2 onwards must not.
    for (int e = 0; e < kCameraEvents; ++e)
        QCOMPARE(texts[e] != QLatin1String("---"), e < described);
    if (described == 5)
        QCOMPARE(texts[3], QStringLiteral("Funktion (Kurzimpuls), wenn Doorbell"));
    if (described >= 2)
        QCOMPARE(texts[1], QStringLiteral("Funktion, wenn auf keiner Web-App mehr eine Kamera aktiv ist"));
}

void TstWebAppCameras::eventSummary_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("letters");
    // Target and plane decide whether an entry counts. A switch value in plane 0 gives "O", but
    // one in plane 1 alone gives nothing. The high targets, such as 1023, make sure that the
    // summary looks that far.
    QTest::newRow("switch") << "Switch" << 1023 << 0 << 1 << "O";
    QTest::newRow("switch parameter only") << "Switch" << 5 << 1 << 3 << "";
    QTest::newRow("decentral") << "TASwitch" << 511 << 0 << 2 << "O";
    QTest::newRow("dimmer level") << "Dimmer" << 127 << 2 << 40 << "D";
    // For a dimmer it is the other way round: plane 2 with a level gives "D", while -1 in plane 0
    // alone gives no letter.
    QTest::newRow("dimmer marker") << "Dimmer" << 3 << 0 << -1 << "";
    QTest::newRow("timer") << "Timer" << 63 << 0 << 1 << "T";
    QTest::newRow("function module") << "Template" << 0 << 0 << 2 << "F";
    QTest::newRow("audio command") << "Upnp" << 31 << 0 << 4 << "A";
    // A volume without an audio command leaves the summary empty; the command in the row above is
    // what gives "A".
    QTest::newRow("volume alone") << "Volume" << 31 << 0 << 50 << "";
}

void TstWebAppCameras::eventSummary()
{
    QFETCH(QString, table);
    QFETCH(int, target);
    QFETCH(int, plane);
    QFETCH(int, value);
    QFETCH(QString, letters);
    // Pairs the names in the data rows with the matrices. The pointers lead into m_data, so the
    // loop below writes to the very project that the summary reads.
    const std::pair<const char *, ActionMatrix *> tables[] = {
        {"Switch", &m_data->array_matrix_WebCam_Switch},     {"TASwitch", &m_data->array_matrix_WebCam_TASwitch},
        {"Dimmer", &m_data->array_matrix_WebCam_Dimmer},     {"Timer", &m_data->array_matrix_WebCam_Timer},
        {"Template", &m_data->array_matrix_WebCam_Template}, {"Upnp", &m_data->array_matrix_WebCam_Upnp},
        {"Volume", &m_data->array_volume_WebCam_Upnp},
    };
    for (const auto &[name, matrix] : tables) {
        if (table == QLatin1String(name))
            matrix->at(cameraEventSource(7, 7), target, plane) = std::int16_t(value);
    }
    QCOMPARE(cameraEventSummary(*m_data, 7, 7), letters);
    // Neighbouring events of the same and the next camera stay empty.
    QCOMPARE(cameraEventSummary(*m_data, 7, 6), QString());
    QCOMPARE(cameraEventSummary(*m_data, 6, 7), QString());
    // Several kinds keep their fixed order, whatever order they were set in.
    m_data->array_matrix_WebCam_Template.at(cameraEventSource(7, 5), 9, 0) = 1;
    // Set after the function module but expected before it in "DF". Event 5 is used because the
    // rows above write to event 7, so their entries can't mix in.
    m_data->array_matrix_WebCam_Dimmer.at(cameraEventSource(7, 5), 9, 2) = 80;
    QCOMPARE(cameraEventSummary(*m_data, 7, 5), QStringLiteral("DF"));
}

void TstWebAppCameras::tabTexts()
{
    m_data->array_CamName[2] = QStringLiteral("Garage");
    m_data->array_CamIpAddress[2] = QStringLiteral("tuer.local");
    m_data->array_CamPort[2] = QStringLiteral("8080");
    // Stored so that the exact comparison of the tool tip also proves the password doesn't appear
    // in it.
    m_data->array_CamPassword[2] = QStringLiteral("geheim");
    QCOMPARE(cameraTabCaption(*m_data, 2), QStringLiteral("2: Garage"));
    QCOMPARE(cameraTabToolTip(*m_data, 2), QStringLiteral("2: Garage - tuer.local - 8080"));
    // An untouched camera shows the placeholder name from the reset. The number in front is the
    // index counted from 0.
    QCOMPARE(cameraTabCaption(*m_data, 0), QStringLiteral("0: ---"));
    QCOMPARE(cameraActionEditorCaption(QStringLiteral("Haustür")),
             QStringLiteral("Funktionen, die durch diese Kamera ausgelöst werden: Haustür"));
}

void TstWebAppCameras::deletingKeepsTheIdentifier()
{
    CDataStore &store = GetFactory().DataStore();
    // Noted before the deletion and compared at the end: the camera's record goes back to its
    // defaults, but its identifier must stay the same.
    const QString guid = store.IpCamManager().IpCam(3)->Guid();
    QVERIFY(!guid.isEmpty());
    // The values differ from the reset's in all eight fields, for example 8080 against 80 and 600
    // against 120, so a field that isn't reset is noticed.
    WebAppCamera camera{QStringLiteral("1"),           QStringLiteral("Eingang"), QStringLiteral("1"),
                        QStringLiteral("10.0.0.9"),    QStringLiteral("8080"),    QStringLiteral("admin"),
                        QStringLiteral("pass"),        QStringLiteral("600")};
    writeWebAppCamera(*m_data, 3, camera);
    // Camera 4 gets the same record, to show that deleting camera 3 leaves its neighbour alone.
    writeWebAppCamera(*m_data, 4, camera);
    // Camera 3 owns the sources 24 to 31. 23 and 32 lie just outside, with cameras 2 and 4, and
    // would be lost if the cleared range were one too wide.
    for (int source : {23, 24, 31, 32}) {
        // Switch, TASwitch and Dimmer are filled in planes 2, 1 and 3, so clearing plane 0 alone
        // would not pass.
        m_data->array_matrix_WebCam_Switch.at(source, 10, 2) = 1;
        m_data->array_matrix_WebCam_TASwitch.at(source, 10, 1) = 1;
        m_data->array_matrix_WebCam_Dimmer.at(source, 10, 3) = 1;
        m_data->array_matrix_WebCam_Timer.at(source, 10, 0) = 1;
        m_data->array_matrix_WebCam_Template.at(source, 10, 0) = 1;
        m_data->array_matrix_WebCam_Upnp.at(source, 10, 0) = 1;
        m_data->array_volume_WebCam_Upnp.at(source, 10, 0) = 1;
    }
    deleteWebAppCamera(*m_data, 3);

    const WebAppCamera reset = readWebAppCamera(*m_data, 3);
    QCOMPARE(reset.active, QStringLiteral("0"));
    QCOMPARE(reset.name, QStringLiteral("---"));
    QCOMPARE(reset.type, QStringLiteral("0"));
    QCOMPARE(reset.address, QStringLiteral("192.168.000.000"));
    QCOMPARE(reset.port, QStringLiteral("80"));
    QCOMPARE(reset.user, QStringLiteral("---"));
    QCOMPARE(reset.password, QStringLiteral("---"));
    QCOMPARE(reset.lifetime, QStringLiteral("120"));
    QCOMPARE(readWebAppCamera(*m_data, 4).name, QStringLiteral("Eingang"));
    for (const ActionMatrix *m :
         {&m_data->array_matrix_WebCam_Switch, &m_data->array_matrix_WebCam_TASwitch, &m_data->array_matrix_WebCam_Dimmer,
          &m_data->array_matrix_WebCam_Timer, &m_data->array_matrix_WebCam_Template, &m_data->array_matrix_WebCam_Upnp,
          &m_data->array_volume_WebCam_Upnp}) {
        // Must match the planes filled above. With a wrong plane here, the comparisons with 0
        // would hold without showing anything, and the comparisons with 1 would fail.
        const int plane = m == &m_data->array_matrix_WebCam_Switch     ? 2
                          : m == &m_data->array_matrix_WebCam_TASwitch ? 1
                          : m == &m_data->array_matrix_WebCam_Dimmer   ? 3
                                                                       : 0;
        // The cast gives both sides the type of the matrix entries, as QCOMPARE expects.
        QCOMPARE(m->at(24, 10, plane), std::int16_t(0));
        QCOMPARE(m->at(31, 10, plane), std::int16_t(0));
        QCOMPARE(m->at(23, 10, plane), std::int16_t(1));
        QCOMPARE(m->at(32, 10, plane), std::int16_t(1));
    }
    QCOMPARE(store.IpCamManager().IpCam(3)->Guid(), guid);
}

QTEST_MAIN(TstWebAppCameras)
#include "tst_webappcameras.moc"
