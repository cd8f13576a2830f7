// The Cgi section: active Web-App cameras with their type code, how the
// Master reaches them, and one signal per camera event with actions.

#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "descriptor_test_support.h"

#include <QtTest>

using namespace qov;
using namespace qov::descriptor;
using qov::test::line;

namespace {
// Feeds camera settings to generateCgiModules and compares the bytes it returns with lines written
// out by hand. A test sets strings and action codes in the arrays of m_data, calls section(), then
// looks at the text, the marks in m_progress and what m_prompts recorded. In the WebCam matrices
// the row is camera times 8 plus event, so row 28 is event 4 of camera 3, and the event becomes
// the signal index. Answers for message boxes must be queued before section() runs.
const QByteArray Frame = test::banner("<!-- masterCgiModule ++++++++++++++++++++++++++++ -->\r\n") +
                         line(1, "<moduleList class=\"masterCgiModule\">");
}  // namespace

class TstDescriptorCameras : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noCameraActive();
    void activeCameraWithResetValues();
    void typeCodes_data();
    void typeCodes();
    void credentialsAreEscapedAndNeverShown();
    void doorOpenerEventOfCamera3();
    void unnamedEventWithAction();
    void dimmerCommands_data();
    void dimmerCommands();
    void allFamiliesInOrder();
    void unknownKindIsReportedAndLeftOut();

private:
    QByteArray section()
    {
        DescriptorRun run(*m_data, m_progress);
        return *generateCgiModules(run);
    }
    // Fills just the two fields that make a camera appear with a known type; name, address and
    // credentials keep what setUpProject() left.
    void activate(int j, const char *type = "0")
    {
        m_data->array_CamActive[j] = QStringLiteral("1");
        m_data->array_CamType[j] = QString::fromLatin1(type);
    }
    // Tests join this line directly to its neighbours, so a match also proves that nothing else
    // stands between the name and the signals or the module end.
    static QByteArray resetNetaccess()
    {
        return line(3, "<netaccess ipaddress=\"192.168.000.000\" port=\"80\" username=\"---\" password=\"---\" "
                       "proxyStreamLifetime=\"120\" />");
    }
};

// Qt Test calls init and cleanup around each test function and each data row, so a row cannot lean
// on settings stored by an earlier one.
void TstDescriptorCameras::init() { setUpProject(); }

void TstDescriptorCameras::cleanup()
{
    // Every box a test expects is answered; none is left over.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    tearDownProject();
}

void TstDescriptorCameras::noCameraActive()
{
    m_data->array_CamActive[0] = QStringLiteral("1 ");  // only exactly "1" counts
    // An action in row 0 must not bring the inactive camera back: no module and no signal is
    // written for it.
    m_data->array_matrix_WebCam_Timer.at(0, 0) = 1;
    QCOMPARE(section(), Frame + line(1, "</moduleList>"));
    QCOMPARE(m_progress.text(), QString());
}

void TstDescriptorCameras::activeCameraWithResetValues()
{
    activate(0);
    QCOMPARE(section(),
             Frame + line(2, "<module class=\"masterCgiModule\" index=\"0\" urn=\"urn:teravin-lan:qovnet:C1010:X\">") +
                 line(3, "<moduleName>---</moduleName>") + resetNetaccess() + line(2, "</module>") +
                 line(1, "</moduleList>"));
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
    // A written camera does not raise the module counter.
    QCOMPARE(m_data->DescriptorModuleCounter, 0);
}

void TstDescriptorCameras::typeCodes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("code");
    // The codes do not follow the order of the type numbers (0 gives C1010, 1 gives C1000), so
    // each row spells its code out.
    QTest::newRow("Axis") << "0" << QByteArray("C1010");
    QTest::newRow("DoorBird") << "1" << QByteArray("C1000");
    QTest::newRow("first placeholder") << "2" << QByteArray("C1020");
    QTest::newRow("second placeholder") << "3" << QByteArray("C1030");
    QTest::newRow("2N IP Verso") << "4" << QByteArray("C1040");
}

void TstDescriptorCameras::typeCodes()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, code);
    activate(2);
    m_data->array_CamType[2] = type;
    QVERIFY(section().contains(
        line(2, "<module class=\"masterCgiModule\" index=\"2\" urn=\"urn:teravin-lan:qovnet:" + code + ":X\">") +
        line(3, "<moduleName>---</moduleName>") + resetNetaccess() + line(2, "</module>")));
}

void TstDescriptorCameras::credentialsAreEscapedAndNeverShown()
{
    activate(5);
    ProjectData &d = *m_data;
    d.array_CamName[5] = QStringLiteral("Einfahrt Süd");
    d.array_CamIpAddress[5] = QStringLiteral("10.0.0.17");
    d.array_CamPort[5] = QStringLiteral("8080");
    d.array_CamUser[5] = QStringLiteral("admin\"x");
    d.array_CamPassword[5] = QStringLiteral("p&w<ö>'");
    d.array_CamLifetime[5] = QStringLiteral("600");
    const QByteArray text = section();
    // The literal is split before the d because a \x escape takes in all hex digits that follow
    // it, and d is one. The five XML special characters become entities, while ü and ö go out as
    // UTF-8.
    QVERIFY(text.contains(line(3, "<moduleName>Einfahrt S\xC3\xBC" "d</moduleName>") +
                          line(3, "<netaccess ipaddress=\"10.0.0.17\" port=\"8080\" username=\"admin&quot;x\" "
                                  "password=\"p&amp;w&lt;\xC3\xB6&gt;&apos;\" proxyStreamLifetime=\"600\" />")));
    QVERIFY(test::wellFormed(text));
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
    // Labels are searched for the raw text, not the escaped form, and for just the start of each
    // value, so a shortened one would be found too.
    for (const QString &label : m_prompts->progressLabels())
        QVERIFY(!label.contains(QStringLiteral("admin")) && !label.contains(QStringLiteral("p&w")));
    QVERIFY(m_prompts->shown().isEmpty());
}

void TstDescriptorCameras::doorOpenerEventOfCamera3()
{
    activate(3, "1");
    // Row 28 is 3 * 8 + 4. The column gives the moduleIndex, and code 5 is expected as mask
    // 00000200.
    m_data->array_matrix_WebCam_Timer.at(28, 4) = 5;
    m_data->array_matrix_WebCam_Timer.at(28, 8) = 9;  // no mask: no line, but an action
    const QByteArray text = section();
    QVERIFY2(text.contains(resetNetaccess() + line(3, "<signal index=\"4\">") +
                           line(4, "<signalName>Dooropen</signalName>") +
                           line(4, "<signalDescription>T\xC3\xBCr\xC3\xB6" "ffner </signalDescription>") +
                           line(4, "<assignmentList>") +
                           line(5, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"4\" "
                                   "mask=\"00000200\" />") +
                           line(4, "</assignmentList>") + line(3, "</signal>") + line(2, "</module>")),
             text.constData());
    // The space after signal keeps signalName and signalDescription out of the count, so the
    // camera's other events are shown to open no signal.
    QCOMPARE(text.count("<signal "), 1);
}

// Event 6 has no name or description to write, yet its action must still open a signal, with the
// assignment list directly after the signal line. Code 1 gives mask 00040000.
void TstDescriptorCameras::unnamedEventWithAction()
{
    activate(0);
    m_data->array_matrix_WebCam_Template.at(6, 1) = 1;
    QVERIFY(section().contains(
        line(3, "<signal index=\"6\">") + line(4, "<assignmentList>") +
        line(5, "<assignment moduleClass=\"masterTemplateModule\" moduleIndex=\"1\" mask=\"00040000\" />") +
        line(4, "</assignmentList>") + line(3, "</signal>")));
}

void TstDescriptorCameras::dimmerCommands_data()
{
    QTest::addColumn<int>("p0");
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2");
    QTest::addColumn<int>("p3");
    QTest::addColumn<QByteArray>("dim");
    // Slot 2 carries the value and slot 3 the speed; with slots 0 and 1 at 0 the direction is
    // hold.
    QTest::newRow("value 60") << 0 << 0 << 60 << 3
                              << QByteArray("<dim channelIndex=\"1\" value=\"60\" speed=\"3\" direction=\"hold\" "
                                            "callStoredValue=\"no\" alternateValueZero=\"no\" />");
    // Slots 2 and 3 are 0, so slots 0 and 1 alone must open the signal. 17 is 16 + 1; the expected
    // line has direction up, both flags yes, and value 1 although slot 2 holds 0.
    QTest::newRow("flags alone open the signal")
        << 17 << 16 << 0 << 0
        << QByteArray("<dim channelIndex=\"1\" value=\"1\" speed=\"0\" direction=\"up\" callStoredValue=\"yes\" "
                      "alternateValueZero=\"yes\" />");
}

void TstDescriptorCameras::dimmerCommands()
{
    QFETCH(int, p0);
    QFETCH(int, p1);
    QFETCH(int, p2);
    QFETCH(int, p3);
    QFETCH(QByteArray, dim);
    activate(1);
    ActionMatrix &m = m_data->array_matrix_WebCam_Dimmer;
    const int s = 8 + 0;  // camera 1, stream subscribed
    // The column is module * 4 + channel: 29 is written as moduleIndex 7 and channelIndex 1.
    m.at(s, 4 * 7 + 1, 0) = std::int16_t(p0);
    m.at(s, 4 * 7 + 1, 1) = std::int16_t(p1);
    m.at(s, 4 * 7 + 1, 2) = std::int16_t(p2);
    m.at(s, 4 * 7 + 1, 3) = std::int16_t(p3);
    QVERIFY(section().contains(
        line(3, "<signal index=\"0\">") + line(4, "<signalName>StreamSubscribed</signalName>") +
        line(4, "<signalDescription>Positive Flanke </signalDescription>") + line(4, "<assignmentList>") +
        line(5, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"7\">") + line(6, dim) +
        line(5, "</assignment>") + line(4, "</assignmentList>") + line(3, "</signal>")));
}

void TstDescriptorCameras::allFamiliesInOrder()
{
    activate(7);
    ProjectData &d = *m_data;
    const int s = 7 * 8 + 2;  // motion sensor of camera 7
    // The matrices are filled in the reverse of the expected order, so the order in the text
    // cannot come from the order of these assignments.
    d.array_matrix_WebCam_Upnp.at(s, 31) = 3;
    d.array_matrix_WebCam_Template.at(s, 63) = 2;
    d.array_matrix_WebCam_Timer.at(s, 0) = 1;
    d.array_matrix_WebCam_Dimmer.at(s, 0, 1) = 1;
    // Column 510 is 255 * 2 + 0, written as module 255, channel 0; code 2 gives the command on.
    d.array_matrix_WebCam_TASwitch.at(s, 510, 0) = 2;
    d.array_DezModuleTechnology[255] = QStringLiteral("42Schaltaktor DEZ S/M");
    // Both outputs belong to module 5 and share one mask with a hex digit per output, output 0 at
    // the right. Code 1 on output 7 gives the leading 1, code 4 on output 0 the final 3.
    d.array_matrix_WebCam_Switch.at(s, 5 * 8 + 7, 0) = 1;
    d.array_matrix_WebCam_Switch.at(s, 5 * 8 + 0, 0) = 4;
    const QByteArray text = section();
    // Indentation is part of the comparison: Out, In and Upnp assignments stand at level 4, those
    // of Dim, Timer and Template at level 5.
    QVERIFY2(text.contains(
                 line(3, "<signal index=\"2\">") + line(4, "<signalName>Motionsensor</signalName>") +
                 line(4, "<signalDescription>Bewegungssensor </signalDescription>") + line(4, "<assignmentList>") +
                 line(4, "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"5\" mask=\"10000003\" />") +
                 line(4, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"255\">") +
                 line(5, "<switch channelIndex=\"0\" command=\"on\" />") + line(4, "</assignment>") +
                 line(5, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"0\">") +
                 line(6, "<dim channelIndex=\"0\" value=\"1\" speed=\"0\" direction=\"down\" callStoredValue=\"no\" "
                         "alternateValueZero=\"no\" />") +
                 line(5, "</assignment>") +
                 line(5, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"0\" mask=\"00000020\" />") +
                 line(5, "<assignment moduleClass=\"masterTemplateModule\" moduleIndex=\"63\" mask=\"00400000\" />") +
                 line(4, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"31\" action=\"playToggle\">") +
                 line(4, "</assignment>") + line(4, "</assignmentList>") + line(3, "</signal>")),
             text.constData());
}

void TstDescriptorCameras::unknownKindIsReportedAndLeftOut()
{
    // Type 5 lies past the types in typeCodes_data() and x is no number. Both cameras are dropped
    // with a single box between them, and camera 2 is still written.
    activate(0, "5");
    activate(1, "x");
    activate(2, "1");
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    const QByteArray text = section();
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY(!text.contains("index=\"0\" urn"));
    QVERIFY(!text.contains("index=\"1\" urn"));
    QVERIFY(text.contains("index=\"2\" urn=\"urn:teravin-lan:qovnet:C1000:X\""));
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(TstDescriptorCameras)
#include "tst_descriptor_cameras.moc"
