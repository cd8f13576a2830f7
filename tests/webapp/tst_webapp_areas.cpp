// The areas section of the Web-App descriptor: the button dictionary, the
// split of titles, and which areas, rooms and combinations show which
// controls in which order.

#include "core/areas.h"
#include "core/datastore.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "webapp/controls.h"
#include "webapp/webappareas.h"

#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::webapp;

// Builds small trees of areas, rooms and combinations together with the key tables they refer to,
// and compares the XML that BuildWebAppAreas() makes of them. The tree lives in m_store and the
// keys in m_data; the two meet only in the combination number, so combination() and key() must be
// given the same one. Tests first fill in both halves, then change single fields that key() has
// set, and call areas() last. The store is new for each test, while the project data is one object
// that is reset.
class TstWebAppAreas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void titleParts_data();
    void titleParts();
    void dictionary();
    void oneButtonInOneRoom();
    void nothingShownGivesNoSection();
    void globalSectionRepeatedInEveryArea();
    void keyScopes_data();
    void keyScopes();
    void virtualThermostatGivesOnlyItsControl();
    void thermostatsInFrontCameraBeforeButtons();
    void cameraSlotTakesNoFreeThermostatSet();
    void slidersAndBlindsOncePerRoom();
    void sortOrderDecidesAndStays();
    void combinationTitleWithSubtitle();

private:
    // The depth in the tree makes the difference: without a parent the new entry hangs under the
    // root and is an area, under an area it is a room. Tests that do not look at ids pass an empty
    // guid.
    AreaPtr area(const QString &title, const QString &guid, AreaPtr parent = nullptr)
    {
        return (parent ? parent : m_store->RootArea())->AddNew(title, -1, guid);
    }
    // A combination area under the room, bound to combination c.
    AreaPtr combination(const AreaPtr &room, const QString &title, int c)
    {
        // The number is padded to 12 decimal digits, so combination 9 gets an id that ends in
        // 000000000009.
        AreaPtr a = room->AddNew(title, -1, QStringLiteral("C0000000-0000-0000-0000-%1").arg(c, 12, 10, QLatin1Char('0')));
        auto comb = std::make_shared<CCombination>();
        // The link is made in both directions: the combination knows its area, and the store finds
        // the combination by its number.
        comb->SetArea(a);
        m_store->Combinations().SetCombination(std::int16_t(c), comb);
        return a;
    }
    // Key k of a one-address device at `address` in slot s of combination c.
    int key(int c, int s, int address, int k, const QString &label, const char *scope = "0")
    {
        // Each combination has 16 slots, so slot 2 of combination 1 is index 18.
        m_data->array_TasterAdresse[c * 16 + s] = QString::number(address);
        m_data->array_AnzahlAdresse[c * 16 + s] = QStringLiteral("1");
        m_data->array_TasterTyp[c * 16 + s] = 1;
        // Labels have 8 places per slot, so key 0 of index 18 is at 144.
        m_data->array_TasterText[(c * 16 + s) * 8 + k] = label;
        // Elements go by address and not by slot, with four to an address: address 5 has 20 to 23.
        // So k must stay within 0 to 3, and two slots with the same address share their elements.
        const int id = address * 4 + k;
        WebAppElement &e = m_data->array_WebAppElement[id];
        // The fields are numbers kept as text. This value makes the key visible and "0" hides it;
        // the other switches start at "0", so a test turns on only what it is about.
        e.Visibility = QStringLiteral("3");
        e.KeyScope = QLatin1String(scope);
        e.OwnText = QStringLiteral("0");
        e.ShowIcon = QStringLiteral("0");
        e.ShowAsScene = QStringLiteral("0");
        e.AskConfirmation = QStringLiteral("0");
        e.ShowFeedback = QStringLiteral("0");
        e.ElementGuid = QStringLiteral("B0000000-0000-0000-0000-%1").arg(id, 12, 10, QLatin1Char('0'));
        return id;
    }
    // Takes the finished global section as text. With the default empty one the areas are written
    // without it.
    QByteArray areas(const QByteArray &global = QByteArray())
    {
        ControlBuilder controls(*m_data, *m_store);
        return BuildWebAppAreas(*m_data, *m_store, controls, global);
    }

    // Allocated once in initTestCase() and used by all tests, which therefore rely on
    // ResetProjectData() to undo what the test before has written.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<CDataStore> m_store;
};

void TstWebAppAreas::initTestCase() { m_data = std::make_unique<ProjectData>(); }

void TstWebAppAreas::init()
{
    ResetProjectData(*m_data);
    m_store = std::make_unique<CDataStore>();
}

void TstWebAppAreas::titleParts_data()
{
    // The first "--" splits, unless the title begins with it: then the title stays whole and the
    // subtitle is empty. Blanks around the dashes are kept, and of three dashes the last goes to
    // the subtitle, so a---b gives a and -b.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("titlePart");
    QTest::addColumn<QString>("subtitlePart");
    QTest::newRow("split") << "EG--Erdgeschoss" << "EG" << "Erdgeschoss";
    QTest::newRow("no dashes") << "Wohnen" << "Wohnen" << "";
    QTest::newRow("begins with dashes") << "--Keller" << "--Keller" << "";
    QTest::newRow("only the first splits") << "A -- B--C" << "A " << " B--C";
    QTest::newRow("ends with dashes") << "Bad--" << "Bad" << "";
    QTest::newRow("one dash") << "Nord-Ost" << "Nord-Ost" << "";
    QTest::newRow("three dashes") << "a---b" << "a" << "-b";
    QTest::newRow("empty") << "" << "" << "";
}

void TstWebAppAreas::titleParts()
{
    QFETCH(QString, title);
    // QTEST compares with the column of that name in the current row, so the two expected parts
    // need no QFETCH.
    QTEST(GetTitlePart(title), "titlePart");
    QTEST(GetSubtitlePart(title), "subtitlePart");
}

void TstWebAppAreas::dictionary()
{
    key(0, 0, 5, 0, QStringLiteral("Licht"));
    key(0, 0, 5, 2, QStringLiteral("Rollo"));
    // key() has just made this key visible, so hiding it must come after the call.
    m_data->array_WebAppElement[5 * 4 + 2].Visibility = QStringLiteral("0");
    // A shown key without label, and one whose visibility is no number.
    m_data->array_WebAppElement[5 * 4 + 1].Visibility = QStringLiteral("3");
    key(0, 1, 6, 3, QStringLiteral("Szene"));
    m_data->array_WebAppElement[6 * 4 + 3].Visibility = QStringLiteral("drei");
    // Cameras without address: active and inactive.
    m_data->array_TasterTyp[2 * 16 + 4] = 106 + 3;
    m_data->array_CamActive[3] = QStringLiteral("1");
    m_data->array_TasterTyp[2 * 16 + 5] = 106 + 4;
    // A slot whose address is not a number.
    m_data->array_TasterAdresse[7 * 16 + 0] = QStringLiteral("x");
    m_data->array_AnzahlAdresse[7 * 16 + 0] = QStringLiteral("1");
    // The same index that key() would use: (7 * 16 + 0) * 8 + 0 = 896 = 7 * 128. The label is
    // there, so only the bad address can keep this slot out.
    m_data->array_TasterText[7 * 128] = QStringLiteral("Licht");

    const ButtonDictionary d = BuildButtonDictionary(*m_data);
    // The levels are combination, slot and key, with the element number as value. Combinations 0
    // and 2 remain; 7 is dropped because its address is no number.
    QCOMPARE(d.size(), std::size_t(2));
    QCOMPARE(d.at(0).size(), std::size_t(2));
    // Key 0 of address 5 is element 5 * 4 + 0 = 20. Key 1 lacks a label and key 2 is hidden, so
    // neither is in the map. The extra parentheses keep the comma in the braces from splitting the
    // macro's arguments.
    QCOMPARE(d.at(0).at(0), (KeyMap{{0, 20}}));
    // A slot with a valid address stays in the dictionary even if none of its keys can be shown.
    QCOMPARE(d.at(0).at(1), KeyMap());
    QCOMPARE(d.at(2).size(), std::size_t(1));
    // The active camera is entered without any keys, so that its slot is still visited; the
    // inactive one in slot 5 is left out.
    QCOMPARE(d.at(2).at(4), KeyMap());
}

void TstWebAppAreas::oneButtonInOneRoom()
{
    const AreaPtr eg = area(QStringLiteral("EG--Erdgeschoss"), QStringLiteral("A0000000-0000-0000-0000-000000000001"));
    const AreaPtr kitchen = area(QStringLiteral("Küche"), QStringLiteral("R0000000-0000-0000-0000-000000000001"), eg);
    // The same "--" has two effects: an area gets title and subtitle as separate elements, while a
    // combination has only a title, in which " - " joins the parts.
    combination(kitchen, QStringLiteral("Tür--links"), 0);
    key(0, 0, 5, 0, QStringLiteral("Licht"));
    // Compared byte for byte, indentation and CRLF included. The literal of the kitchen is cut
    // after \xBC because the following c would be read as another hex digit; in the door's title
    // an r follows, which needs no cut.
    const QByteArray expected =
        "    <!-- Bereiche ab hier +++++++++++++++++++++++++++++ -->\r\n"
        "    <section type=\"areas\">\r\n"
        "      <title>Bereiche</title>\r\n"
        "      <control type=\"navigation\" subtype=\"area\" id=\"A0000000-0000-0000-0000-000000000001\">\r\n"
        "        <title>EG</title>\r\n"
        "        <subtitle>Erdgeschoss</subtitle>\r\n"
        "        <subview>\r\n"
        "\r\n"
        "          <section type=\"rooms\">\r\n"
        "            <title>R\xC3\xA4ume</title>\r\n"
        "            <control type=\"navigation\" subtype=\"room\" id=\"R0000000-0000-0000-0000-000000000001\">\r\n"
        "              <title>K\xC3\xBC" "che</title>\r\n"
        "              <subtitle></subtitle>\r\n"
        "              <subview>\r\n"
        "                <section type=\"combination\">\r\n"
        "                  <title>T\xC3\xBCr - links</title>\r\n"
        "                  <control type=\"button\" id=\"B0000000-0000-0000-0000-000000000020\" isReadOnly=\"yes\">\r\n"
        "                    <title>Licht</title>\r\n"
        "                    <assignmentList>\r\n"
        "                      <assignment moduleClass=\"masterInModule\" moduleIndex=\"5\" channelClass=\"masterInModuleChannel\" channelIndex=\"0\" direction=\"tx\" />\r\n"
        "                    </assignmentList>\r\n"
        "                  </control>\r\n"
        "                </section>\r\n"
        "              </subview>\r\n"
        "            </control>\r\n"
        "          </section>\r\n"
        "        </subview>\r\n"
        "      </control>\r\n"
        "    </section>\r\n";
    QCOMPARE(areas(), expected);
}

void TstWebAppAreas::nothingShownGivesNoSection()
{
    // Three ways to be empty stand side by side: a room whose only key is hidden, a room without
    // combinations and an area without rooms.
    const AreaPtr eg = area(QStringLiteral("EG"), QString());
    const AreaPtr room = area(QStringLiteral("Bad"), QString(), eg);
    combination(room, QStringLiteral("Tür"), 0);
    area(QStringLiteral("Leer"), QString(), eg);  // a room without combinations
    area(QStringLiteral("OG"), QString());        // an area without rooms
    key(0, 0, 5, 0, QStringLiteral("Licht"));
    m_data->array_WebAppElement[20].Visibility = QStringLiteral("0");
    // The global section that is passed in must not appear on its own either: without an area to
    // show, the result is empty.
    QCOMPARE(areas(QByteArrayLiteral("    <section type=\"global\">\r\n    </section>\r\n")), QByteArray());
}

void TstWebAppAreas::globalSectionRepeatedInEveryArea()
{
    for (int i = 0; i < 2; ++i) {
        const AreaPtr a = area(QStringLiteral("Bereich %1").arg(i), QString());
        combination(area(QStringLiteral("Raum"), QString(), a), QStringLiteral("K"), i);
        // Each area needs a key of its own to be shown, as an area with nothing in it would be
        // left out along with its copy of the global section.
        key(i, 0, 5 + i, 0, QStringLiteral("Licht"));
    }
    const QByteArray global = "    <section type=\"global\">\r\n"
                              "      <!-- x -->\r\n"
                              "\r\n"
                              "    </section>\r\n";
    // Every line moves six blanks to the right, from 4 to 10 for the section itself. That includes
    // the empty line, which becomes a line of six blanks. The surrounding lines pin the place:
    // first in the subview, ahead of the rooms.
    const QByteArray repeated = "        <subview>\r\n"
                                "          <section type=\"global\">\r\n"
                                "            <!-- x -->\r\n"
                                "      \r\n"
                                "          </section>\r\n"
                                "\r\n"
                                "          <section type=\"rooms\">\r\n";
    QCOMPARE(areas(global).count(repeated), 2);
}

void TstWebAppAreas::keyScopes_data()
{
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("button");
    // Scopes 0 and 2 give a button in the room, 1 and unknown numbers do not. Text that is no
    // number counts as 0, and the scene flag makes no difference here.
    QTest::newRow("normal") << "0" << "0" << true;
    QTest::newRow("global only") << "1" << "0" << false;
    QTest::newRow("both") << "2" << "0" << true;
    QTest::newRow("normal scene") << "0" << "1" << true;
    QTest::newRow("not a number") << "x" << "0" << true;
    QTest::newRow("other number") << "3" << "0" << false;
}

void TstWebAppAreas::keyScopes()
{
    QFETCH(QString, scope);
    QFETCH(QString, scene);
    QFETCH(bool, button);
    combination(area(QStringLiteral("Raum"), QString(), area(QStringLiteral("EG"), QString())), QStringLiteral("K"), 9);
    // Address 40 and key 1 give element 161, whose scope and scene flag are then set from the row.
    const int id = key(9, 3, 40, 1, QStringLiteral("Licht"));
    m_data->array_WebAppElement[id].KeyScope = scope;
    m_data->array_WebAppElement[id].ShowAsScene = scene;
    QCOMPARE(areas().contains("<control type=\"button\""), button);
}

void TstWebAppAreas::virtualThermostatGivesOnlyItsControl()
{
    combination(area(QStringLiteral("Raum"), QString(), area(QStringLiteral("EG"), QString())), QStringLiteral("K"), 1);
    key(1, 0, 30, 0, QStringLiteral("Temperatur"));
    // Index 16 is slot 0 of combination 1, the slot just filled by key(), which had set another
    // type there.
    m_data->array_TasterTyp[16] = 95;
    // Set and slot are matched by address, 30 on both sides. The TH7 in the title is the index of
    // the set.
    m_data->array_ThermoAddress[7] = QStringLiteral("30");
    m_data->array_ThermoUsed[7] = QStringLiteral("1");
    m_data->array_ThermoTitle[7] = QStringLiteral("Bad");
    // A set of the same address that is not in use never shows.
    m_data->array_ThermoAddress[8] = QStringLiteral("30");
    m_data->array_ThermoUsed[8] = QStringLiteral("0");
    const QByteArray out = areas();
    QCOMPARE(out.count("<control type=\"roomClimateControl\""), 1);
    QVERIFY(out.contains("<title>TH7: Bad</title>"));
    // The key is visible and has a label, so in an ordinary slot it would have given a button.
    QVERIFY(!out.contains("<control type=\"button\""));
}

void TstWebAppAreas::thermostatsInFrontCameraBeforeButtons()
{
    combination(area(QStringLiteral("Raum"), QString(), area(QStringLiteral("EG"), QString())), QStringLiteral("K"), 1);
    // The id of the first key is 30 * 4 + 0 = 120; its button is looked up below by that number.
    const int first = key(1, 0, 30, 0, QStringLiteral("A"));
    key(1, 2, 31, 0, QStringLiteral("B"));
    m_data->array_ThermoAddress[3] = QStringLiteral("30");
    m_data->array_ThermoUsed[3] = QStringLiteral("1");
    m_data->array_ThermoAddress[4] = QStringLiteral("31");
    m_data->array_ThermoUsed[4] = QStringLiteral("1");
    // No array_CamActive entry is set: a camera slot with an address is shown without it, unlike
    // the slots without address in dictionary().
    m_data->array_TasterTyp[16 + 2] = 106 + 1;  // a camera device with an address
    const QByteArray out = areas();
    // The expected order: the thermostats lead, with the one from the later slot in front, so TH4
    // comes before TH3. Then follow the button of slot 0, the camera of slot 2 and that slot's own
    // button.
    const QList<qsizetype> at = {out.indexOf("TH4: "), out.indexOf("TH3: "),
                                 out.indexOf("B0000000-0000-0000-0000-" + QByteArray::number(first).rightJustified(12, '0')),
                                 out.indexOf("ipcamControl"), out.indexOf("<title>B</title>")};
    // indexOf() gives -1 for a missing piece, so the first condition keeps it from passing as an
    // early position. The message names the entry that failed.
    for (int i = 0; i < at.size(); ++i)
        QVERIFY2(at[i] > 0 && (i == 0 || at[i] > at[i - 1]), qPrintable(QString::number(i)));
}

void TstWebAppAreas::cameraSlotTakesNoFreeThermostatSet()
{
    combination(area(QStringLiteral("Raum"), QString(), area(QStringLiteral("EG"), QString())), QStringLiteral("K"), 1);
    // The slot has no address and neither has set 0 below. Two missing addresses must not count as
    // a match, or the camera would bring a thermostat with it.
    m_data->array_TasterTyp[16 + 5] = 106 + 2;
    m_data->array_CamActive[2] = QStringLiteral("1");
    // A free set: no address, but its used flag is set.
    m_data->array_ThermoUsed[0] = QStringLiteral("1");
    const QByteArray out = areas();
    QCOMPARE(out.count("ipcamControl"), 1);
    QVERIFY(!out.contains("roomClimateControl"));
}

void TstWebAppAreas::slidersAndBlindsOncePerRoom()
{
    const AreaPtr eg = area(QStringLiteral("EG"), QString());
    const AreaPtr kitchen = area(QStringLiteral("Küche"), QString(), eg);
    combination(kitchen, QStringLiteral("Tür"), 0);
    combination(kitchen, QStringLiteral("Fenster"), 1);
    combination(area(QStringLiteral("Bad"), QString(), eg), QStringLiteral("Tür"), 2);
    // The first two keys belong to the two combinations of the kitchen, the other two to the
    // bathroom.
    const int a = key(0, 0, 10, 0, QStringLiteral("Licht"));
    const int b = key(1, 0, 11, 0, QStringLiteral("Licht 2"));
    const int c = key(2, 0, 12, 0, QStringLiteral("Licht Bad"));
    const int d = key(2, 0, 12, 1, QStringLiteral("Nichts"));
    for (int id : {a, b, c})
        m_data->array_matrix_Tasten_Dimmer.at(id, 5, 0) = 1;
    // Only the second kitchen key has an entry here, so there is a single blind.
    m_data->array_matrix_Tasten_Switch.at(b, 17, 0) = 14;
    const QByteArray out = areas();
    QCOMPARE(out.count("<control type=\"slider\""), 2);
    QCOMPARE(out.count("<control type=\"blind\""), 1);
    // The subtitle consists of the titles of area and room, joined by a blank and a dash with no
    // blank behind it.
    QVERIFY(out.contains("<subtitle>EG -K\xC3\xBC" "che</subtitle>"));
    QVERIFY(out.contains("<subtitle>EG -Bad</subtitle>"));
    // The kitchen has a slider and a blind section, the bathroom a slider
    // section only.
    QCOMPARE(out.count("                <section>\r\n"), 3);
    // This key has no entry in either matrix, so it must add no slider and no blind; its number is
    // not needed.
    Q_UNUSED(d);
}

void TstWebAppAreas::sortOrderDecidesAndStays()
{
    const AreaPtr og = area(QStringLiteral("OG"), QString());
    const AreaPtr eg = area(QStringLiteral("EG"), QString());
    combination(area(QStringLiteral("Raum"), QString(), og), QStringLiteral("K"), 0);
    combination(area(QStringLiteral("Raum"), QString(), eg), QStringLiteral("K"), 1);
    key(0, 0, 10, 0, QStringLiteral("Licht"));
    key(1, 0, 11, 0, QStringLiteral("Licht"));
    // The order of adding is OG, EG and the sort order says the opposite, so the output shows
    // which of the two decides.
    og->SetSortOrder(1);
    eg->SetSortOrder(0);
    const QByteArray out = areas();
    QVERIFY(out.indexOf("<title>EG</title>") < out.indexOf("<title>OG</title>"));
    QCOMPARE(m_store->RootArea()->Children().Item(1)->Title(), QStringLiteral("EG"));
}

void TstWebAppAreas::combinationTitleWithSubtitle()
{
    combination(area(QStringLiteral("Raum"), QString(), area(QStringLiteral("EG"), QString())),
                QStringLiteral("Tür <1>--Süd & West"), 0);
    key(0, 0, 10, 0, QStringLiteral("Licht"));
    // Markup characters of the title must come out escaped, while the dashes still turn into " -
    // ". As with the kitchen above, the literal is cut because d is a hex digit.
    QVERIFY(areas().contains("<title>T\xC3\xBCr &lt;1&gt; - S\xC3\xBC" "d &amp; West</title>"));
}

// Creates only a core application: no widgets are used, so the test runs without a display.
QTEST_GUILESS_MAIN(TstWebAppAreas)
#include "tst_webapp_areas.moc"
