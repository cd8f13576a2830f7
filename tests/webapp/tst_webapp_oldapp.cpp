// The older app's descriptor: global functions and scenes, the runs of
// areas and rooms, key nodes with their confirmations and feedback, the
// camera sector, and a golden document of a small installation.

#include "core/areas.h"
#include "core/datastore.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "webapp/oldappdescriptor.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::webapp;

namespace {
// The path is joined from adjacent string literals at compile time, so the build must define
// QOV_TEST_DATA_DIR as a quoted string. goldenDocument both reads this file and, on request,
// rewrites it.
QString goldenFile() { return QStringLiteral(QOV_TEST_DATA_DIR "/webapp/oldapp.xml"); }
}  // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name plus
// _data, which supplies its rows. A test fills m_data and m_store through combination() and key(),
// adjusts single fields, runs a builder and compares the bytes it returns. Many expectations are
// exact, so a changed space or line break in the output fails them.
class TstWebAppOldApp : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the project data exists by the time init() resets it.
    void initTestCase();
    // Runs before every test function and again before every data row, so no row sees the keys or
    // tree nodes of the row before.
    void init();

    void feedbackAddress_data();
    void feedbackAddress();
    void areaKeyWithFeedbackAndConfirmation();
    void confirmationModes_data();
    void confirmationModes();
    void noCombinationNodes();
    void nodeWithoutCombinationIsSkipped();
    void runsOfAreasAndRooms();
    void scopesAndScenes();
    void noActiveCamera();
    void onlyCameraTwo();
    void programKeys_data();
    void programKeys();
    void hostileTextsStayWellFormed();
    void goldenDocument();

private:
    // A combination node in the tree and the table names of combination c.
    void combination(int c, const QString &area, const QString &room, const QString &name)
    {
        // The store is new for each test, so the tree under this root holds just what the test has
        // added so far.
        const AreaPtr root = m_store->RootArea();
        AreaPtr a;
        // Looks for an area with exactly this title, including any part after "--". The pointer
        // stays null when there is none, and the area is then created, so combinations that name
        // the same area share one node. The room is handled the same way inside the area.
        for (const AreaPtr &x : root->Children())
            a = x->Title() == area ? x : a;
        if (!a)
            a = root->AddNew(area, -1, QString());
        AreaPtr r;
        for (const AreaPtr &x : a->Children())
            r = x->Title() == room ? x : r;
        if (!r)
            r = a->AddNew(room, -1, QString());
        // The combination's own node is added without a search, so two calls with equal names give
        // two nodes.
        const AreaPtr node = r->AddNew(name, -1, QString());
        // The record ties number c to the tree node. A node without such a record is left out of
        // the areas section, as nodeWithoutCombinationIsSkipped checks.
        auto record = std::make_shared<CCombination>();
        record->SetArea(node);
        m_store->Combinations().SetCombination(std::int16_t(c), record);
        // The names are kept a second time in tables indexed by c, apart from the titles in the
        // tree. A fixture has to fill both places, since the tree alone does not carry the number.
        m_data->array_EGOGText[c] = area;
        m_data->array_ZimmerText[c] = room;
        m_data->array_Kombination[c] = name;
    }
    // Sets up key k of slot s in combination c and returns its index in array_WebAppElement, so
    // the caller can refine the element. Scope "0" puts the key in the areas only, "1" in the
    // global sections only and "2" in both. Visibility "0" hides it, "1" means phone, "2" tablet
    // and "3" both, which is written without a fordevice attribute. Scene "1" gives it the class
    // scene.
    int key(int c, int s, int address, int k, const QString &label, const char *scope, const char *scene = "0",
            const char *visibility = "3")
    {
        // A combination owns 16 slots and a slot 8 labels. Combination 2 with slot 2 is slot 34,
        // and its label 0 sits at 34 * 8 + 0 = 272.
        const int slot = c * 16 + s;
        m_data->array_TasterAdresse[slot] = QString::number(address);
        // A key from 4 upwards needs the second address and forces the count to "2". A lower key
        // writes "1" only into an empty field, so the order in which the keys of a slot are added
        // does not matter.
        if (m_data->array_AnzahlAdresse[slot].isEmpty() || k >= 4)
            m_data->array_AnzahlAdresse[slot] = k >= 4 ? QStringLiteral("2") : QStringLiteral("1");
        // Each call sets the type back to 1, so a test that wants type 95 must write it after its
        // last key() call for that slot.
        m_data->array_TasterTyp[slot] = 1;
        m_data->array_TasterText[slot * 8 + k] = label;
        // An address holds four keys, so address 17 with k = 2 is element 70, which the document
        // shows as I17-3 because keys are counted from 1 there. With k = 4 or more the index runs
        // into the next address: address 10 with k = 5 is element 45, the same as address 11 with
        // k = 1.
        const int id = address * 4 + k;
        WebAppElement &e = m_data->array_WebAppElement[id];
        // These switches are overwritten on every call, so changes to them belong after key().
        // Icon name, feedback code and confirmation texts are not touched here, and a test that
        // turns a switch on sets them itself.
        e.Visibility = QLatin1String(visibility);
        e.KeyScope = QLatin1String(scope);
        e.OwnText = QStringLiteral("0");
        e.ShowIcon = QStringLiteral("0");
        e.ShowAsScene = QLatin1String(scene);
        e.AskConfirmation = QStringLiteral("0");
        e.ShowFeedback = QStringLiteral("0");
        return id;
    }
    // Builds the sector anew on each call, so the result reflects the fixture at that moment.
    QByteArray ui() { return BuildOldAppUiSector(*m_data, *m_store); }
    // The run may also change m_data: it fills empty stream pools, which noActiveCamera checks.
    // Compare pool values with that in mind.
    QByteArray cameras() { return BuildOldAppCameraSector(*m_data); }
    // The areas section of the ui sector, from its comment to its end.
    QByteArray areasSection()
    {
        const QByteArray u = ui();
        return u.mid(u.indexOf("<!-- Normale Tasten ab hier"));
    }

    // Allocated once for the whole run and reset between tests, unlike the store, which is
    // replaced.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<CDataStore> m_store;
};

void TstWebAppOldApp::initTestCase() { m_data = std::make_unique<ProjectData>(); }

void TstWebAppOldApp::init()
{
    // The reset comes first because it would wipe the title set after it. Tests that need another
    // title overwrite this one.
    ResetProjectData(*m_data);
    m_data->WebAppTitle = QStringLiteral("Haus");
    m_store = std::make_unique<CDataStore>();
}

void TstWebAppOldApp::feedbackAddress_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("address");
    // Codes up to 1023 hold eight outputs per address: 43 = 5 * 8 + 3 gives o05-3, and 1023 = 127
    // * 8 + 7 gives o127-7. The address is padded to two digits, not three.
    QTest::newRow("43") << 43 << "o05-3";
    QTest::newRow("0") << 0 << "o00-0";
    QTest::newRow("1023") << 1023 << "o127-7";
    // From 1024 on there are four per address and the letter changes: 1033 - 1024 = 9 = 2 * 4 + 1
    // gives d02-1. The last such code is 1151, where 127 = 31 * 4 + 3 gives d31-3.
    QTest::newRow("1033") << 1033 << "d02-1";
    QTest::newRow("1151") << 1151 << "d31-3";
    // Everything from here on has no address in this notation and must come back as "-" and not as
    // a wrapped or guessed address.
    QTest::newRow("audio 1152") << 1152 << "-";
    QTest::newRow("decentral 1344") << 1344 << "-";
    QTest::newRow("always off 1856") << 1856 << "-";
    QTest::newRow("negative") << -1 << "-";
}

void TstWebAppOldApp::feedbackAddress()
{
    QFETCH(int, code);
    QTEST(GetFeedbackAddress(code), "address");
}

void TstWebAppOldApp::areaKeyWithFeedbackAndConfirmation()
{
    combination(0, QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Tür"));
    // Address 17 with k = 2 is element 70, expected below as I17-3.
    const int id = key(0, 0, 17, 2, QStringLiteral("Licht"), "0");
    WebAppElement &e = m_data->array_WebAppElement[id];
    e.ShowFeedback = QStringLiteral("1");
    // Code 43 is the o05-3 of the feedbackAddress rows, here carried through to the node.
    e.FeedbackCode = QStringLiteral("43");
    e.AskConfirmation = QStringLiteral("1");
    // Mode 1 asks only in the off state, so the first set of texts is enough.
    e.ConfirmMode = QStringLiteral("1");
    e.Confirm1Ok = QStringLiteral("Ja");
    e.Confirm1Cancel = QStringLiteral("Nein");
    e.Confirm1Text = QStringLiteral("Licht einschalten?");
    e.ShowIcon = QStringLiteral("1");
    e.IconName = QStringLiteral("icon_feedback_20000");
    // The order of the child elements and the space before the equals sign in forstate are part of
    // the expected bytes.
    const QByteArray node = "              <node type=\"button\" class=\"light\">\r\n"
                            "                <title>Licht</title>\r\n"
                            "                <address>I17-3</address>\r\n"
                            "                <icon>icon_feedback_20000</icon>\r\n"
                            "                <feedbackaddress>o05-3</feedbackaddress>\r\n"
                            "                <confirmation forstate =\"off\" keyok=\"Ja\" keyabort=\"Nein\">Licht einschalten?</confirmation>\r\n"
                            "              </node>\r\n";
    // The combination's title is joined to the node so that the match also proves the key comes
    // directly after the title of its own combination.
    QVERIFY2(areasSection().contains("                    <title>T\xC3\xBCr</title>\r\n" + node), ui().constData());
}

void TstWebAppOldApp::confirmationModes_data()
{
    QTest::addColumn<QString>("ask");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("lines");
    // The first set of texts belongs to the off state and the second to the on state. With mode 0
    // the first set serves both, and the forstate attribute is missing.
    const QByteArray off = "                <confirmation forstate =\"off\" keyok=\"O1\" keyabort=\"C1\">T1</confirmation>\r\n";
    const QByteArray on = "                <confirmation forstate =\"on\" keyok=\"O2\" keyabort=\"C2\">T2</confirmation>\r\n";
    QTest::newRow("all") << "1" << "0"
                         << QByteArray("                <confirmation keyok=\"O1\" keyabort=\"C1\">T1</confirmation>\r\n");
    QTest::newRow("off") << "1" << "1" << off;
    QTest::newRow("on") << "1" << "2" << on;
    // With both states asked, the off line must come before the on line.
    QTest::newRow("both") << "1" << "3" << off + on;
    // An unknown mode writes no confirmation, even though asking is switched on.
    QTest::newRow("other mode") << "1" << "5" << QByteArray();
    // The ask switch outranks the mode: mode 3 with ask "0" writes nothing.
    QTest::newRow("not asked") << "0" << "3" << QByteArray();
}

void TstWebAppOldApp::confirmationModes()
{
    QFETCH(QString, ask);
    QFETCH(QString, mode);
    QFETCH(QByteArray, lines);
    combination(0, QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Tür"));
    const int id = key(0, 0, 17, 0, QStringLiteral("Licht"), "0");
    WebAppElement &e = m_data->array_WebAppElement[id];
    e.AskConfirmation = ask;
    e.ConfirmMode = mode;
    // All six texts are filled for every row, so a line that uses the wrong set shows up as O2 in
    // place of O1, for instance.
    e.Confirm1Ok = QStringLiteral("O1");
    e.Confirm1Cancel = QStringLiteral("C1");
    e.Confirm1Text = QStringLiteral("T1");
    e.Confirm2Ok = QStringLiteral("O2");
    e.Confirm2Cancel = QStringLiteral("C2");
    e.Confirm2Text = QStringLiteral("T2");
    // The lines are enclosed by the address and the closing tag. For the rows with no lines this
    // proves that nothing stands between the two, which works because key() leaves icon and
    // feedback off.
    QVERIFY(areasSection().contains("                <address>I17-1</address>\r\n" + lines +
                                    "              </node>\r\n"));
}

void TstWebAppOldApp::noCombinationNodes()
{
    // An area without a combination below it must not appear at all, and the outer collection is
    // still written around nothing.
    m_store->RootArea()->AddNew(QStringLiteral("EG"), -1, QString());
    QCOMPARE(areasSection(), QByteArray("<!-- Normale Tasten ab hier +++++++++++++++++++++++++++++ -->\r\n"
                                        "    <node type=\"collection\">\r\n"
                                        "      <title>Bereiche</title>\r\n"
                                        "    </node>\r\n"
                                        "<!-- Normale Tasten bis hier +++++++++++++++++++++++++++++ -->\r\n"
                                        "</uisector>\r\n"
                                        "\r\n"));
}

void TstWebAppOldApp::nodeWithoutCombinationIsSkipped()
{
    combination(0, QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Tür"));
    // A node of the tree that no combination record names.
    m_store->RootArea()->Children().Item(1)->Children().Item(1)->AddNew(QStringLiteral("Lose"), -1, QString());
    const QByteArray areas = areasSection();
    // A written node for the loose entry would raise this count to 4.
    QCOMPARE(areas.count("<node type=\"collection\">"), 3);  // Bereiche, Räume, one combination
    QVERIFY(!areas.contains("Lose"));
}

void TstWebAppOldApp::runsOfAreasAndRooms()
{
    // Tree order: EG/Flur (0, 1), EG/Bad (2); OG/Flur (3). Combination 1's
    // room name differs from its tree room, which splits the run.
    combination(0, QStringLiteral("EG--Erdgeschoss"), QStringLiteral("Flur"), QStringLiteral("Tür--Nord"));
    combination(1, QStringLiteral("EG--Erdgeschoss"), QStringLiteral("Flur"), QStringLiteral("Fenster"));
    combination(2, QStringLiteral("EG--Erdgeschoss"), QStringLiteral("Bad"), QStringLiteral("Spiegel"));
    combination(3, QStringLiteral("OG"), QStringLiteral("Flur"), QStringLiteral("Treppe"));
    // The section and collection tags open when a new area or room begins and close when it ends,
    // while combinations within a room only close and reopen their own collection. The indentation
    // does not follow the nesting: the room collection of the first area closes with six spaces
    // and that of the last area with eight. Both are compared as bytes, so the difference must
    // stay.
    const QByteArray expected =
        "<!-- Normale Tasten ab hier +++++++++++++++++++++++++++++ -->\r\n"
        "    <node type=\"collection\">\r\n"
        "      <title>Bereiche</title>\r\n"
        "      <node type=\"section\">\r\n"
        "        <title>EG</title>\r\n"
        "        <subtitle>Erdgeschoss</subtitle>\r\n"
        "        <node type=\"collection\">\r\n"
        "          <title>R\xC3\xA4ume</title>\r\n"
        "                  <node type=\"section\">\r\n"
        "                    <title>Flur</title>\r\n"
        "                    <subtitle></subtitle>\r\n"
        "                    <node type=\"collection\">\r\n"
        "                    <title>T\xC3\xBCr - Nord</title>\r\n"
        "                  </node>\r\n"
        "                  <node type=\"collection\">\r\n"
        "                    <title>Fenster</title>\r\n"
        "            </node>\r\n"
        "          </node>\r\n"
        "\r\n"
        "                  <node type=\"section\">\r\n"
        "                    <title>Bad</title>\r\n"
        "                    <subtitle></subtitle>\r\n"
        "                    <node type=\"collection\">\r\n"
        "                    <title>Spiegel</title>\r\n"
        "            </node>\r\n"
        "          </node>\r\n"
        "\r\n"
        "      </node>\r\n"
        "      </node>\r\n"
        "      <node type=\"section\">\r\n"
        "        <title>OG</title>\r\n"
        "        <subtitle></subtitle>\r\n"
        "        <node type=\"collection\">\r\n"
        "          <title>R\xC3\xA4ume</title>\r\n"
        "                  <node type=\"section\">\r\n"
        "                    <title>Flur</title>\r\n"
        "                    <subtitle></subtitle>\r\n"
        "                    <node type=\"collection\">\r\n"
        "                    <title>Treppe</title>\r\n"
        "            </node>\r\n"
        "          </node>\r\n"
        "\r\n"
        "        </node>\r\n"
        "      </node>\r\n"
        "    </node>\r\n"
        "<!-- Normale Tasten bis hier +++++++++++++++++++++++++++++ -->\r\n"
        "</uisector>\r\n"
        "\r\n";
    QCOMPARE(areasSection(), expected);
}

void TstWebAppOldApp::scopesAndScenes()
{
    combination(0, QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Tür"));
    // The five keys cover the scopes and visibilities: this one must show up in both places, the
    // next only among the functions, Kino only among the scenes and Normal only in its area.
    key(0, 0, 10, 0, QStringLiteral("Beide"), "2");
    key(0, 0, 10, 1, QStringLiteral("Global"), "1");
    const int scene = key(0, 0, 10, 2, QStringLiteral("Kino"), "1", "1", "1");
    WebAppElement &e = m_data->array_WebAppElement[scene];
    // The icon is switched on to show that a global scene leaves it out: the expected Kino node
    // below has just a title and an address.
    e.ShowIcon = QStringLiteral("1");
    e.IconName = QStringLiteral("icon_feedback_00001");
    e.ShowFeedback = QStringLiteral("1");
    key(0, 0, 10, 3, QStringLiteral("Normal"), "0", "1", "2");
    // Visibility "0" must win over scope "2", which would otherwise list the key among the
    // functions.
    key(0, 1, 11, 0, QStringLiteral("Versteckt"), "2", "0", "0");
    // A virtual thermostat's keys reach the global sections only.
    key(0, 2, 12, 0, QStringLiteral("Thermo"), "2");
    // Index 2 is slot 2 of combination 0, the slot filled just above. The line has to follow
    // key(), which sets the type to 1.
    m_data->array_TasterTyp[2] = 95;
    const QByteArray u = ui();
    // The two opening comments cut the text into functions, scenes and areas, so a title found in
    // the wrong part fails the test. This relies on the scenes standing before the areas.
    const qsizetype scenes = u.indexOf("<!-- Globale Szenen ab hier");
    const qsizetype areas = u.indexOf("<!-- Normale Tasten ab hier");
    const QByteArray functions = u.left(scenes);
    const QByteArray sceneSection = u.mid(scenes, areas - scenes);
    const QByteArray areaSection = u.mid(areas);
    QVERIFY(functions.contains("        <node type=\"button\" domain=\"global\" class=\"light\">\r\n"
                               "          <title>Beide</title>\r\n"
                               "          <address>I10-1</address>\r\n"
                               "        </node>\r\n"));
    QVERIFY(functions.contains("<title>Global</title>"));
    QVERIFY(functions.contains("<title>Thermo</title>"));
    // Normal has scope "0" and Kino is a scene, so neither is a global function.
    QVERIFY(!functions.contains("Kino") && !functions.contains("Normal") && !functions.contains("Versteckt"));
    QCOMPARE(sceneSection, QByteArray("<!-- Globale Szenen ab hier +++++++++++++++++++++++++++++ -->\r\n"
                                      "    <node type=\"section\" domain=\"global\" class=\"scene\">\r\n"
                                      "      <title>Globale Szenen</title>\r\n"
                                      "      <node type=\"collection\" domain=\"global\">\r\n"
                                      "        <title>Globale Szenen</title>\r\n"
                                      "        <node type=\"button\" class=\"scene\" fordevice=\"phone\">\r\n"
                                      "          <title>Kino</title>\r\n"
                                      "          <address>I10-3</address>\r\n"
                                      "        </node>\r\n"
                                      "      </node>\r\n"
                                      "    </node>\r\n"
                                      "<!-- Globale Szenen bis hier +++++++++++++++++++++++++++++ -->\r\n"
                                      "\r\n"));
    QVERIFY(areaSection.contains("<title>Beide</title>"));
    // A scene of scope "0" keeps the class scene inside its area, and visibility "2" becomes
    // fordevice="tablet".
    QVERIFY(areaSection.contains("              <node type=\"button\" class=\"scene\" fordevice=\"tablet\">\r\n"
                                 "                <title>Normal</title>\r\n"));
    QVERIFY(!areaSection.contains("Global") && !areaSection.contains("Kino") && !areaSection.contains("Thermo"));
}

void TstWebAppOldApp::noActiveCamera()
{
    const QByteArray sector = cameras();
    // Each of the four cameras contributes one line break even when it is inactive, and the sector
    // also closes the root element of the whole document.
    QCOMPARE(sector, QByteArray("<!-- Kameras ab hier +++++++++++++++++++++++++++++ -->\r\n"
                                "<camsector>\r\n"
                                "\r\n\r\n\r\n\r\n"
                                "</camsector>\r\n"
                                "</qovappdescriptor>\r\n"));
    // The reset leaves the pools empty; the run writes "0" into every record.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m_data->array_OldCamStreamPool[i], QStringLiteral("0"));
}

void TstWebAppOldApp::onlyCameraTwo()
{
    // Only index 2 is active, so the output shows that cid is the array index and not a running
    // number of active cameras.
    m_data->array_OldCamActive[2] = QStringLiteral("1");
    m_data->array_OldCamUseCase[2] = QStringLiteral("door");
    m_data->array_OldCamTitle[2] = QStringLiteral("Haustür");
    m_data->array_OldCamSubtitle[2] = QStringLiteral("Eingang");
    m_data->array_OldCamIpAddress[2] = QStringLiteral("192.168.1.50");
    m_data->array_OldCamHttpPort[2] = QStringLiteral("80");
    m_data->array_OldCamControlPort[2] = QStringLiteral("8080");
    // The pool is given by its first port and written as a range: 5000 becomes 5000-5005.
    m_data->array_OldCamStreamPool[2] = QStringLiteral("5000");
    m_data->array_OldCamDeviceModel[2] = QStringLiteral("M1");
    // A text that is not a number, in an inactive camera. It checks that the run fills only empty
    // pools and does not overwrite other contents.
    m_data->array_OldCamStreamPool[3] = QStringLiteral("viele");
    // Two line breaks stand before the node for cameras 0 and 1, and two after it, one for camera
    // 2 itself and one for camera 3.
    QCOMPARE(cameras(), QByteArray("<!-- Kameras ab hier +++++++++++++++++++++++++++++ -->\r\n"
                                   "<camsector>\r\n"
                                   "\r\n\r\n"
                                   "    <node type=\"cameraview\" usecase=\"door\" cid=\"2\">\r\n"
                                   "      <title>Haust\xC3\xBCr</title> \r\n"
                                   "      <subtitle>Eingang</subtitle> \r\n"
                                   "      <mediaserver forstream=\"audio_video\" ipaddress=\"192.168.1.50\" httpport=\"80\" "
                                   "controlport=\"8080\" streamportpool=\"5000-5005\" devicemodel=\"M1\"/>\r\n"
                                   "    </node>\r\n"
                                   "\r\n\r\n"
                                   "</camsector>\r\n"
                                   "</qovappdescriptor>\r\n"));
    QCOMPARE(m_data->array_OldCamStreamPool[3], QStringLiteral("viele"));
}

void TstWebAppOldApp::programKeys_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("visibility");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("ownText");
    QTest::addColumn<QByteArray>("node");
    // Key 70 is 17 * 4 + 2, hence I17-3. Unlike the feedback addresses, this notation is not
    // padded, as I0-1 below shows.
    const QByteArray key70 = "              <node type=\"button\" class=\"light\">\r\n"
                             "                <title>Licht</title>\r\n"
                             "                <address>I17-3</address>\r\n"
                             "              </node>\r\n";
    QTest::newRow("key 70") << "70" << "Licht" << "3" << "0" << "0" << key70;
    // With own text switched on, the element's text replaces the title stored with the camera.
    // Scope "2" is also shown here, while "1" is not.
    QTest::newRow("own text") << "70" << "Licht" << "3" << "2" << "1"
                              << QByteArray("              <node type=\"button\" class=\"light\">\r\n"
                                            "                <title>Eigen</title>\r\n"
                                            "                <address>I17-3</address>\r\n"
                                            "              </node>\r\n");
    QTest::newRow("hidden") << "70" << "Licht" << "0" << "0" << "0" << QByteArray();
    QTest::newRow("global only") << "70" << "Licht" << "3" << "1" << "0" << QByteArray();
    // Address 0 is a real key, so it means no key only together with the title "-". With any real
    // title, as in the next row, it yields I0-1.
    QTest::newRow("no key") << "0" << "-" << "3" << "0" << "0" << QByteArray();
    QTest::newRow("key 0 with a title")
        << "0" << "Tor" << "3" << "0" << "0"
        << QByteArray("              <node type=\"button\" class=\"light\">\r\n"
                      "                <title>Tor</title>\r\n"
                      "                <address>I0-1</address>\r\n"
                      "              </node>\r\n");
    // A text that does not parse, or an index past 1023, writes no node.
    QTest::newRow("not a number") << "x" << "Licht" << "3" << "0" << "0" << QByteArray();
    QTest::newRow("outside") << "1024" << "Licht" << "3" << "0" << "0" << QByteArray();
}

void TstWebAppOldApp::programKeys()
{
    QFETCH(QString, address);
    QFETCH(QString, title);
    QFETCH(QString, visibility);
    QFETCH(QString, scope);
    QFETCH(QString, ownText);
    QFETCH(QByteArray, node);
    m_data->array_OldCamActive[0] = QStringLiteral("1");
    m_data->array_OldCamButton1Address[0] = address;
    m_data->array_OldCamButton1Title[0] = title;
    // The second button is set to the no-key pair, so whatever node appears comes from the first
    // one.
    m_data->array_OldCamButton2Address[0] = QStringLiteral("0");
    m_data->array_OldCamButton2Title[0] = QStringLiteral("-");
    // Keeps the index within the elements 0 to 1023 for the bad rows: "x" parses as 0, and "1024"
    // is held at 1023. The camera still gets the original text.
    const int id = qBound(0, address.toInt(), 1023);
    WebAppElement &e = m_data->array_WebAppElement[id];
    e.Visibility = visibility;
    e.KeyScope = scope;
    e.OwnText = ownText;
    e.ShowAsScene = QStringLiteral("0");
    e.ElementText = QStringLiteral("Eigen");
    const QByteArray sector = cameras();
    // Cuts out what lies between the mediaserver line and the camera's closing tag. The four-space
    // indent picks the camera's own closing tag, as program keys close deeper. The + 2 keeps the
    // line break of the last key. With no keys both positions coincide and the cut is empty.
    const qsizetype from = sector.indexOf("/>\r\n") + 4;
    QCOMPARE(sector.mid(from, sector.indexOf("\r\n    </node>\r\n") + 2 - from), node);
}

void TstWebAppOldApp::hostileTextsStayWellFormed()
{
    // Each text tries to close the element or attribute it is written into and to open another
    // one.
    m_data->WebAppTitle = QStringLiteral("</title><x>");
    combination(0, QStringLiteral("EG\"<>"), QStringLiteral("Flur&"), QStringLiteral("Tür'--<b>"));
    const int id = key(0, 0, 10, 0, QStringLiteral("<Licht>"), "0");
    m_data->array_WebAppElement[id].ShowIcon = QStringLiteral("1");
    // Written raw, this would still be well-formed, because the tags balance. Only the check of
    // the element names below can catch it, and the same holds for the camera's use case, which
    // closes its attribute early.
    m_data->array_WebAppElement[id].IconName = QStringLiteral("</icon><evil/><icon>");
    m_data->array_OldCamActive[1] = QStringLiteral("1");
    m_data->array_OldCamUseCase[1] = QStringLiteral("\" onload=\"x\"><evil/>");
    const QByteArray doc = BuildOldAppDescriptor(*m_data, *m_store);
    QXmlStreamReader reader(doc);
    // The reader also reports its end after an error, so the loop stops on broken input and the
    // error has to be checked afterwards.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            QVERIFY(reader.name() != QLatin1String("evil") && reader.name() != QLatin1String("x"));
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

// A small installation reaching every element kind: two areas, a room
// split by the visiting order, global functions and scenes, the three
// button classes, confirmations, feedback addresses, icons, a virtual
// thermostat, and two cameras with program keys.
void TstWebAppOldApp::goldenDocument()
{
    m_data->WebAppTitle = QStringLiteral("Haus Süd & Co");
    // Area and combination 0 carry "--", while the room of combination 2 does too, so the subtitle
    // and the " - " forms all occur in the golden text.
    combination(0, QStringLiteral("EG--Erdgeschoss"), QStringLiteral("Wohnen"), QStringLiteral("Eingang--innen"));
    combination(1, QStringLiteral("EG--Erdgeschoss"), QStringLiteral("Wohnen"), QStringLiteral("Fenster"));
    combination(2, QStringLiteral("OG"), QStringLiteral("Bad--oben"), QStringLiteral("Tür"));

    int id = key(0, 0, 10, 0, QStringLiteral("Licht"), "0", "0", "1");
    // A pointer and not a reference, since it is moved to the next element after each key() call.
    WebAppElement *e = &m_data->array_WebAppElement[id];
    e->ShowIcon = QStringLiteral("1");
    e->IconName = QStringLiteral("icon_feedback_20000");
    e->ShowFeedback = QStringLiteral("1");
    e->FeedbackCode = QStringLiteral("43");
    id = key(0, 0, 10, 1, QStringLiteral("Rollo"), "2", "0", "3");
    e = &m_data->array_WebAppElement[id];
    e->AskConfirmation = QStringLiteral("1");
    e->ConfirmMode = QStringLiteral("3");
    e->Confirm1Text = QStringLiteral("Rollo öffnen?");
    e->Confirm1Ok = QStringLiteral("Ja");
    e->Confirm1Cancel = QStringLiteral("Nein");
    e->Confirm2Text = QStringLiteral("Rollo schließen?");
    e->Confirm2Ok = QStringLiteral("Ja");
    e->Confirm2Cancel = QStringLiteral("Nein");
    e->ShowFeedback = QStringLiteral("1");
    e->FeedbackCode = QStringLiteral("1033");
    // An empty label between filled ones, so the golden text also fixes how such a key is treated.
    key(0, 0, 10, 2, QString(), "0");
    // Key 4 of address 10 is element 44. It raises the slot's address count from "1" to "2", which
    // keys 0 to 3 alone do not.
    key(0, 0, 10, 4, QStringLiteral("Alles aus"), "1", "1", "3");
    id = key(0, 0, 10, 5, QStringLiteral("Dimmer"), "0", "0", "2");
    e = &m_data->array_WebAppElement[id];
    e->OwnText = QStringLiteral("1");
    e->ElementText = QStringLiteral("Deckenlicht");
    e->AskConfirmation = QStringLiteral("1");
    e->ConfirmMode = QStringLiteral("0");
    e->Confirm1Text = QStringLiteral("Dimmen?");
    e->Confirm1Ok = QStringLiteral("OK");
    e->Confirm1Cancel = QStringLiteral("Abbrechen");
    key(1, 0, 20, 0, QStringLiteral("Temperatur"), "2");
    // Index 16 is slot 0 of combination 1, the slot of the Temperatur key above.
    m_data->array_TasterTyp[16] = 95;
    id = key(2, 2, 30, 0, QStringLiteral("Spiegel"), "0", "1", "3");
    m_data->array_WebAppElement[id].ShowIcon = QStringLiteral("1");
    m_data->array_WebAppElement[id].IconName = QStringLiteral("icon_feedback_11001");

    m_data->array_OldCamActive[1] = QStringLiteral("1");
    m_data->array_OldCamUseCase[1] = QStringLiteral("1");
    m_data->array_OldCamTitle[1] = QStringLiteral("Einfahrt");
    m_data->array_OldCamSubtitle[1] = QStringLiteral("Garage");
    m_data->array_OldCamIpAddress[1] = QStringLiteral("192.168.1.60");
    m_data->array_OldCamHttpPort[1] = QStringLiteral("80");
    m_data->array_OldCamControlPort[1] = QStringLiteral("8000");
    m_data->array_OldCamStreamPool[1] = QStringLiteral("6000");
    m_data->array_OldCamDeviceModel[1] = QStringLiteral("Modell 2");
    // Element 40 is the Licht key above, so the camera's program key shares that element's
    // settings but has its own title.
    m_data->array_OldCamButton1Address[1] = QString::number(10 * 4 + 0);
    m_data->array_OldCamButton1Title[1] = QStringLiteral("Tor öffnen");
    m_data->array_OldCamButton2Address[1] = QStringLiteral("0");
    m_data->array_OldCamButton2Title[1] = QStringLiteral("-");
    // This camera gets few fields, so the golden text also fixes how fields left at their reset
    // state are written.
    m_data->array_OldCamActive[3] = QStringLiteral("1");
    m_data->array_OldCamUseCase[3] = QStringLiteral("0");
    m_data->array_OldCamTitle[3] = QStringLiteral("Garten");

    const QByteArray doc = BuildOldAppDescriptor(*m_data, *m_store);
    QXmlStreamReader reader(doc);
    while (!reader.atEnd())
        reader.readNext();
    // Checked before the golden file can be rewritten, so a document that does not parse never
    // replaces it.
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QVERIFY(doc.endsWith("</qovappdescriptor>\r\n"));

    // With this variable set, the current output becomes the new golden file and the comparison
    // below compares it with itself. Look at the changes in the file before keeping them.
    if (qEnvironmentVariableIsSet("QOV_WRITE_WEBAPP_GOLDEN")) {
        // The file is closed at the end of this block, so its contents are complete when it is
        // opened again for reading. It is opened without text mode, which keeps the line ends as
        // built.
        QFile out(goldenFile());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(doc);
    }
    QFile golden(goldenFile());
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(goldenFile()));
    // Splitting at the line feed leaves the carriage return on each line, so a lost one is still
    // noticed.
    const QList<QByteArray> expected = golden.readAll().split('\n');
    const QList<QByteArray> lines = doc.split('\n');
    // Going line by line reports the first line that differs. The number of lines is compared
    // last, because a missing or extra line is easier to find from the first mismatch.
    for (int i = 0; i < std::min(lines.size(), expected.size()); ++i)
        QCOMPARE(lines[i], expected[i]);
    QCOMPARE(lines.size(), expected.size());
}

// The tests need no window system, so the main function creates only a core application. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstWebAppOldApp)
#include "tst_webapp_oldapp.moc"
