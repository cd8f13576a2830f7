// The Web-App descriptor as a whole: its bytes and line ends, the global
// section with its four blocks, the clock buttons, the weather view, the
// progress a window shows, and a golden document of a small installation.

#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "support/scriptedprompts.h"
#include "webapp/webappdescriptor.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::webapp;

namespace {

// The test data directory comes from the build as a string literal and is joined with the rest at
// compile time.
QString goldenFile() { return QStringLiteral(QOV_TEST_DATA_DIR "/webapp/golden.xml"); }

// Records what a window would show.
class RecordingProgress final : public WebAppProgress {
public:
    // Writes a bar, the step number and a colon, and tick adds one x. "|1:xx" therefore reads as
    // step 1 with two ticks, and a single string comparison covers order and counts.
    void begin(Step step) override { log += QStringLiteral("|%1:").arg(int(step)); }
    void tick() override { log += QLatin1Char('x'); }
    QString log;
};

// The lines of a document without their CR LF (the last has none).
QList<QByteArray> linesOf(const QByteArray &doc) { return doc.split('\n'); }

}  // namespace

// Builds whole descriptors from small projects and checks either exact bytes, chosen passages or
// the result of an XML parser. The tests put areas, rooms and combinations into the store with
// combination() and keys into the project data with key(); the combination number links the two.
// init gives each test and data row empty data and a new store, while the fixed clock lasts for
// the whole run because the document contains the time. The golden test also fixes the random
// source, so that its document can be compared with a stored file.
class TstWebAppDescriptor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void emptyProject();
    void noWeatherStation();
    void clockOfManualMode();
    void clockModes_data();
    void clockModes();
    void globalAndSceneKeys();
    void globalKeyWithUnknownConfirmMode();
    void hiddenThermostatsStillGiveTheirBlock();
    void textsAreEncoded();
    void hostileTextsStayWellFormed();
    void progressSteps();
    void generateStoresTheBytes();
    void goldenDocument();

private:
    // Reads the current data and store at each call, so a test may change a field and build again.
    // Without a progress object the document is built all the same.
    QByteArray document(WebAppProgress *progress = nullptr)
    {
        return BuildWebAppDescriptor(*m_data, *m_store, progress);
    }
    AreaPtr combination(const QString &areaTitle, const QString &roomTitle, const QString &title, int c,
                        const QString &guid = QString());
    int key(int c, int s, int address, int k, const QString &label, const char *scope, const char *scene = "0");
    void buildGoldenFixture();

    std::unique_ptr<test::FixedClock> m_clock;
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<CDataStore> m_store;
};

void TstWebAppDescriptor::initTestCase()
{
    // The version attribute of the document is this time, so it has to stand still for
    // emptyProject and the golden file.
    m_clock = std::make_unique<test::FixedClock>(QDateTime(QDate(2026, 12, 17), QTime(20, 5, 9)));
    m_data = std::make_unique<ProjectData>();
}

void TstWebAppDescriptor::init()
{
    ResetProjectData(*m_data);
    m_data->WebAppTitle = QStringLiteral("Haus");
    // With type 3 the document gets its weather view; noWeatherStation sets another value to lose
    // it.
    m_data->WeatherStationType = 3;
    // A new store means no areas or combinations from the test before.
    m_store = std::make_unique<CDataStore>();
}

// Reuses an area or room that already has the given title, so several calls can fill one room. In
// the golden project combinations 0 and 1 both end up in "Wohnen". The default GUIDs are derived
// from counters and from c, which keeps them equal from run to run.
AreaPtr TstWebAppDescriptor::combination(const QString &areaTitle, const QString &roomTitle, const QString &title,
                                         int c, const QString &guid)
{
    const AreaPtr root = m_store->RootArea();
    AreaPtr area;
    // The loop goes on after a match, so the last area of that title would win; this helper adds a
    // title only when it is not there yet.
    for (const AreaPtr &a : root->Children())
        area = a->Title() == areaTitle ? a : area;
    if (!area)
        area = root->AddNew(areaTitle, -1, QStringLiteral("A0000000-0000-0000-0000-%1").arg(root->Children().Count() + 1, 12, 10, QLatin1Char('0')));
    AreaPtr room;
    for (const AreaPtr &r : area->Children())
        room = r->Title() == roomTitle ? r : room;
    // The room takes its GUID number from the combination that created it: "Wohnen" of the golden
    // project ends in 0, also for combination 1.
    if (!room)
        room = area->AddNew(roomTitle, -1, QStringLiteral("R0000000-0000-0000-0000-%1").arg(c, 12, 10, QLatin1Char('0')));
    // A caller may pass its own GUID, as hostileTextsStayWellFormed does; otherwise c is padded
    // with zeros to 12 digits.
    AreaPtr comb = room->AddNew(title, -1, guid.isEmpty() ? QStringLiteral("C0000000-0000-0000-0000-%1").arg(c, 12, 10, QLatin1Char('0')) : guid);
    auto record = std::make_shared<CCombination>();
    record->SetArea(comb);
    // Ties the area to the number c, which is also the base of the key slots: key() uses c * 16 +
    // s.
    m_store->Combinations().SetCombination(std::int16_t(c), record);
    return comb;
}

// Sets up one visible key with its options off and returns its input number, address * 4 + k. The
// scope is "0" for the key's own room, "1" for global and "2" for both. Settings that differ must
// be written after this call, since it overwrites them.
int TstWebAppDescriptor::key(int c, int s, int address, int k, const QString &label, const char *scope,
                             const char *scene)
{
    const int slot = c * 16 + s;
    m_data->array_TasterAdresse[slot] = QString::number(address);
    // Keys 4 to 7 lie at the second address and raise the count to 2. A lower key only fills an
    // empty count, so adding one later does not take the second address away again.
    if (m_data->array_AnzahlAdresse[slot].isEmpty() || k >= 4)
        m_data->array_AnzahlAdresse[slot] = k >= 4 ? QStringLiteral("2") : QStringLiteral("1");
    m_data->array_TasterTyp[slot] = 1;
    // Eight labels per slot. An empty label keeps the key out of the document, which some tests
    // use.
    m_data->array_TasterText[slot * 8 + k] = label;
    const int id = address * 4 + k;
    WebAppElement &e = m_data->array_WebAppElement[id];
    e.Visibility = QStringLiteral("3");
    e.KeyScope = QLatin1String(scope);
    e.OwnText = QStringLiteral("0");
    e.ShowIcon = QStringLiteral("0");
    e.ShowAsScene = QLatin1String(scene);
    e.AskConfirmation = QStringLiteral("0");
    e.ShowFeedback = QStringLiteral("0");
    e.Invert = QStringLiteral("0");
    // Made from the input number, so a test can compute it again: address 10, key 2 ends in 42.
    e.ElementGuid = QStringLiteral("B0000000-0000-0000-0000-%1").arg(id, 12, 10, QLatin1Char('0'));
    return id;
}

// The smallest document: byte order mark, XML declaration, a home view with only its title and the
// weather view. Each line ends in CR LF except the last, which has no line end.
void TstWebAppDescriptor::emptyProject()
{
    const QByteArray expected = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                "<webappDescriptor xmlns=\"urn:teravin-lan:webappDescriptor-1-0\" setupVersion=\"" +
                                GetFactory().AppVersion().toString().toLatin1() + "\" configurationId=\"" +
                                m_store->ConfigurationId().toLatin1() +
                                "\" version=\"17.12.2026 20:05:09\">\r\n"
                                "  <view type=\"home\">\r\n"
                                "    <title>Haus</title>\r\n"
                                "  </view>\r\n"
                                "  <view type=\"weather\" id=\"AD8819BF-0BB3-B14F-9768-259B0DAE872E\" />\r\n"
                                "</webappDescriptor>";
    QCOMPARE(document(), expected);
    // The expected text above takes the version from the factory and would follow any change, so
    // the number itself is compared here.
    QCOMPARE(GetFactory().AppVersion().toString(), QStringLiteral("14.001"));
}

void TstWebAppDescriptor::noWeatherStation()
{
    m_data->WeatherStationType = 2;
    const QByteArray doc = document();
    QVERIFY(!doc.contains("type=\"weather\""));
    // Without the weather view the root element closes right after the home view, with no empty
    // line left behind.
    QVERIFY(doc.endsWith("  </view>\r\n</webappDescriptor>"));
}

// The one active clock is index 2, shown as S3 and addressed as moduleIndex 2. The global section
// consists of the clock block alone, since there are no thermostats or global keys.
void TstWebAppDescriptor::clockOfManualMode()
{
    m_data->array_SequencerMode[2] = 3;
    m_data->array_ClockName[2] = QStringLiteral("Ferien");
    // In a clock button the confirmations come before the subtitle and the icon, unlike in a key's
    // button. The assignment stands at the same indentation as its list. The outer icon has the
    // single state 4 and the button's icon has both states.
    const QByteArray expected =
        "    <section type=\"global\">\r\n"
        "      <title>Global</title>\r\n"
        "      <!-- Schaltuhrauswahltasten  ab hier +++++++++++++++++++++++++++++ -->\r\n"
        "      <control type=\"navigation\" subtype=\"timers\">\r\n"
        "        <title>Schaltuhren</title>\r\n"
        "        <subtitle>Manuelle Auswahl</subtitle>\r\n"
        "        <icon source=\"icon_feedback_10002_#.png\" states=\"4\" >\r\n"
        "          <style mode=\"light\" state=\"active\" filename=\"1001w-0a4297.svg\" text=\"An\" textcolor=\"#0a4297\" />\r\n"
        "          <style mode=\"light\" state=\"inactive\" filename=\"1001w-7d7d7d.svg\" text=\"Aus\" textcolor=\"#7d7d7d\" />\r\n"
        "          <style mode=\"dark\" state=\"active\" filename=\"1001w-0a84fe.svg\" text=\"An\" textcolor=\"#0a84fe\" />\r\n"
        "          <style mode=\"dark\" state=\"inactive\" filename=\"1001w-ffffff.svg\" text=\"Aus\" textcolor=\"#ffffff\" />\r\n"
        "        </icon>\r\n"
        "        <subview>\r\n"
        "          <section>\r\n"
        "            <title>Global</title>\r\n"
        "            <control type=\"button\" id=\"75BF6F23-0DEC-5D44-89A4-0B56AEA9691A\">\r\n"
        "              <title>Ferien</title>\r\n"
        "              <confirmationList>\r\n"
        "                <confirmation keyOk=\"OK\" keyAbort=\"Abbrechen\" message=\"Tagesschaltuhr S3 wirklich einschalten?\" transition=\"off:on\" />\r\n"
        "                <confirmation keyOk=\"OK\" keyAbort=\"Abbrechen\" message=\"Tagesschaltuhr S3 wirklich ausschalten?\" transition=\"on:off\" />\r\n"
        "              </confirmationList>\r\n"
        "              <subtitle>Tagesschaltuhr S3 - nur manuell</subtitle>\r\n"
        "              <icon source=\"icon_feedback_10002_#.png\" states=\"0;4\" >\r\n"
        "                <style mode=\"light\" state=\"active\" filename=\"1001w-0a4297.svg\" text=\"An\" textcolor=\"#0a4297\" />\r\n"
        "                <style mode=\"light\" state=\"inactive\" filename=\"1001w-7d7d7d.svg\" text=\"Aus\" textcolor=\"#7d7d7d\" />\r\n"
        "                <style mode=\"dark\" state=\"active\" filename=\"1001w-0a84fe.svg\" text=\"An\" textcolor=\"#0a84fe\" />\r\n"
        "                <style mode=\"dark\" state=\"inactive\" filename=\"1001w-ffffff.svg\" text=\"Aus\" textcolor=\"#ffffff\" />\r\n"
        "              </icon>\r\n"
        "              <assignmentList>\r\n"
        "              <assignment moduleClass=\"masterTimeSwitchModule\" moduleIndex=\"2\" perform=\"toggle\" direction=\"rx;tx\" />\r\n"
        "              </assignmentList>\r\n"
        "            </control>\r\n"
        "          </section>\r\n"
        "        </subview>\r\n"
        "      </control>\r\n"
        "      <!-- Schaltuhrauswahltasten bis hier +++++++++++++++++++++++++++++ -->\r\n"
        "\r\n"
        "    </section>\r\n"
        "  </view>\r\n";
    const QByteArray doc = document();
    // Joined with the title line, the check also proves that the section follows the title
    // directly.
    QVERIFY2(doc.contains("    <title>Haus</title>\r\n" + expected), doc.constData());
}

// Modes 1 and 2 cannot be operated by hand, so they get a single message for all transitions.
// Modes 3 and 4 ask once for on and once for off. Clocks S1 and S2 are called weekly, S3 and S4
// daily.
void TstWebAppDescriptor::clockModes_data()
{
    QTest::addColumn<int>("clock");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("subtitle");
    QTest::addColumn<QByteArray>("confirmations");
    QTest::newRow("off") << 0 << 0 << QByteArray() << QByteArray();
    QTest::newRow("S1 on") << 0 << 1 << QByteArray("<subtitle>Wochenschaltuhr S1 - dauernd ein</subtitle>")
                           << QByteArray("message=\"Wochenschaltuhr S1 ist nicht manuell bedienbar!\" transition=\"all\" />\r\n");
    QTest::newRow("S2 by date") << 1 << 2 << QByteArray("<subtitle>Wochenschaltuhr S2 - nur nach Datum</subtitle>")
                                << QByteArray("message=\"Wochenschaltuhr S2 ist nicht manuell bedienbar!\" transition=\"all\" />\r\n");
    QTest::newRow("S4 date and manual")
        << 3 << 4 << QByteArray("<subtitle>Tagesschaltuhr S4 - nach Datum und manuell</subtitle>")
        << QByteArray("message=\"Tagesschaltuhr S4 wirklich einschalten (nur m\xC3\xB6glich, wenn Datum im Sequenzer heute "
                      "oder in der Vergangenheit liegt)?\" transition=\"off:on\" />\r\n"
                      "                <confirmation keyOk=\"OK\" keyAbort=\"Abbrechen\" message=\"Tagesschaltuhr S4 "
                      "wirklich ausschalten (nur m\xC3\xB6glich, wenn Datum im Sequenzer heute oder in der Vergangenheit "
                      "liegt)?\" transition=\"on:off\" />\r\n");
}

void TstWebAppDescriptor::clockModes()
{
    QFETCH(int, clock);
    QFETCH(int, mode);
    QFETCH(QByteArray, subtitle);
    QFETCH(QByteArray, confirmations);
    m_data->array_SequencerMode[clock] = std::int16_t(mode);
    const QByteArray doc = document();
    // With all clocks off and nothing else global, the whole section is left out and not just the
    // clock block.
    if (subtitle.isEmpty()) {
        QVERIFY(!doc.contains("<section type=\"global\">"));
        return;
    }
    // The other clocks have mode 0, so exactly one button may appear.
    QCOMPARE(doc.count("<control type=\"button\""), 1);
    QVERIFY(doc.contains("              " + subtitle + "\r\n"));
    QVERIFY(doc.contains("<confirmation keyOk=\"OK\" keyAbort=\"Abbrechen\" " + confirmations +
                         "              </confirmationList>\r\n"));
}

// Four keys of one device show where scope and scene flag put a key. A global key stands in the
// home view and again in the area; scope "2" adds a third place in its own combination. The labels
// decide too, as the fourth key has none.
void TstWebAppDescriptor::globalAndSceneKeys()
{
    combination(QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Tür"), 4);
    const int both = key(4, 0, 10, 0, QStringLiteral("Alles aus"), "2");
    const int global = key(4, 0, 10, 1, QStringLiteral("Zentral"), "1");
    const int scene = key(4, 0, 10, 2, QStringLiteral("Kino"), "1", "1");
    key(4, 0, 10, 3, QString(), "1");  // no label: never shown
    m_data->array_WebAppElement[10 * 4 + 3].Visibility = QStringLiteral("3");
    const QByteArray doc = document();

    const qsizetype scenes = doc.indexOf("<!-- Globale Szenen ab hier");
    const qsizetype functions = doc.indexOf("<!-- Globale Tasten ab hier");
    const qsizetype areas = doc.indexOf("<!-- Bereiche ab hier");
    QVERIFY(scenes > 0 && functions > scenes && areas > functions);
    // Computes the GUID just as key() does, from the input number padded to 12 digits.
    const auto guid = [](int id) { return "B0000000-0000-0000-0000-" + QByteArray::number(id).rightJustified(12, '0'); };
    // The scene only among the scenes; the global keys among the functions;
    // the key of both scopes also in its combination. The area repeats the
    // global section.
    const QByteArray home = doc.left(areas);
    QCOMPARE(home.count(guid(scene)), 1);
    QVERIFY(home.indexOf(guid(scene)) < functions);
    QCOMPARE(home.count(guid(global)), 1);
    QVERIFY(home.indexOf(guid(global)) > functions);
    QCOMPARE(home.count(guid(both)), 1);
    QCOMPARE(doc.count(guid(scene)), 2);
    QCOMPARE(doc.count(guid(global)), 2);
    QCOMPARE(doc.count(guid(both)), 3);
    // Two global keys in two places each. The scene has no such subtitle, and the copy of the
    // first key in its combination has none either.
    QCOMPARE(doc.count("<subtitle>Globale Taste</subtitle>"), 2 * 2);  // in the home view and in the area
    // The scene icon appears although ShowIcon is "0", and it follows the title directly.
    const QByteArray sceneButton =
        "            <control type=\"button\" id=\"" + guid(scene) + "\">\r\n"
        "              <title>Kino</title>\r\n"
        "              <icon source=\"icon_feedback_00001_#.png\" states=\"4\" >\r\n";
    QVERIFY(doc.contains(sceneButton));
    // Input 42 is address 10, channel 2. The key only sends, hence tx and no feedback line.
    QVERIFY(doc.contains("              <assignmentList>\r\n"
                         "                <assignment moduleClass=\"masterInModule\" moduleIndex=\"10\" "
                         "channelClass=\"masterInModuleChannel\" channelIndex=\"2\" direction=\"tx\" />\r\n"
                         "              </assignmentList>\r\n"
                         "            </control>\r\n"));
}

// As with the buttons of a room, an unknown mode leaves an empty list. The subtitle comes before
// the list, so a global key differs from a clock button here.
void TstWebAppDescriptor::globalKeyWithUnknownConfirmMode()
{
    combination(QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Tür"), 4);
    const int id = key(4, 0, 10, 1, QStringLiteral("Zentral"), "1");
    m_data->array_WebAppElement[id].AskConfirmation = QStringLiteral("1");
    m_data->array_WebAppElement[id].ConfirmMode = QStringLiteral("7");
    QVERIFY(document().contains("              <subtitle>Globale Taste</subtitle>\r\n"
                                "              <confirmationList>\r\n"
                                "              </confirmationList>\r\n"
                                "              <assignmentList>\r\n"));
}

// Thermostats with an address open the block even when none of them may be shown; the inner
// section then holds only its title.
void TstWebAppDescriptor::hiddenThermostatsStillGiveTheirBlock()
{
    m_data->array_ThermoAddress[4] = QStringLiteral("33");
    m_data->array_ThermoShowWebApp[4] = QStringLiteral("0");
    m_data->array_ThermoAddress[9] = QStringLiteral("34");
    // A text that is no number counts as not shown, the same as "0".
    m_data->array_ThermoShowWebApp[9] = QStringLiteral("kein");
    // An active clock supplies the block that must follow the thermostats.
    m_data->array_SequencerMode[0] = 1;
    const QByteArray doc = document();
    QVERIFY(doc.contains("        <subtitle>\xC3\x9C" "bersicht</subtitle>\r\n"));
    QVERIFY(doc.contains("            <title>Global</title>\r\n"
                         "          </section>\r\n"));
    // No empty line between the thermostats and the clocks.
    QVERIFY(doc.contains("      <!-- Thermostaten bis hier +++++++++++++++++++++++++++++ -->\r\n"
                         "      <!-- Schaltuhrauswahltasten  ab hier"));
    // The block exists, but neither thermostat has a control in it.
    QVERIFY(!doc.contains("roomClimateControl"));

    // The used flag does not matter here; the Web-App flag does, as a number.
    m_data->array_ThermoUsed[4] = QStringLiteral("0");
    // Read as a number, "1.0" is a yes; a comparison with the text "1" would miss it.
    m_data->array_ThermoShowWebApp[4] = QStringLiteral("1.0");
    m_data->array_ThermoTitle[4] = QStringLiteral("Keller");
    QVERIFY(document().contains("              <title>TH4: Keller</title>\r\n"));
}

// Letters such as the umlauts go out as UTF-8, the ampersand as an entity and the degree sign as a
// numeric reference.
void TstWebAppDescriptor::textsAreEncoded()
{
    m_data->WebAppTitle = QStringLiteral("Müller & Söhne ß°");
    QVERIFY(document().contains("    <title>M\xC3\xBCller &amp; S\xC3\xB6hne \xC3\x9F&#176;</title>\r\n"));
}

// Puts markup characters into the texts, GUIDs and names of each level and parses the result. None
// of them may end an attribute or open an element.
void TstWebAppDescriptor::hostileTextsStayWellFormed()
{
    // The character 1 is not allowed in XML 1.0 even as a reference, so the parser would report it
    // if it reached the document.
    m_data->WebAppTitle = QStringLiteral("</title><view type=\"evil\"/><title>\x01");
    combination(QStringLiteral("EG\"><x>"), QStringLiteral("Flur"), QStringLiteral("Tür"), 4,
                QStringLiteral("\"/><script>alert(1)</script>"));
    const int id = key(4, 0, 10, 0, QStringLiteral("<b>Licht</b>"), "2");
    WebAppElement &e = m_data->array_WebAppElement[id];
    e.ElementGuid = QStringLiteral("x\" isReadOnly=\"yes\"><evil/><y a=\"");
    e.ShowIcon = QStringLiteral("1");
    e.IconName = QStringLiteral("a'\"<>&");
    // Gives the key a slider, so that the dimmer's name reaches the document as a title. The
    // sequence ]]> may not stand unescaped in character data.
    m_data->array_matrix_Tasten_Dimmer.at(id, 0, 0) = 1;
    m_data->array_DimmerOutputName[0] = QStringLiteral("]]>&");
    const QByteArray doc = document();
    QXmlStreamReader reader(doc);
    int views = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            QVERIFY(reader.name() != QLatin1String("evil") && reader.name() != QLatin1String("script") &&
                    reader.name() != QLatin1String("x"));
            if (reader.name() == QLatin1String("view"))
                ++views;
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // The home and the weather view, as in emptyProject; the view written in the title would be a
    // third.
    QCOMPARE(views, 2);
}

// The project has two areas, three combinations, two running clocks and three thermostats with an
// address. The recorded string fixes the order of the steps and the number of ticks in each; steps
// 0 and 5 have none.
void TstWebAppDescriptor::progressSteps()
{
    combination(QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Tür"), 4);
    combination(QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("Fenster"), 5);
    combination(QStringLiteral("OG"), QStringLiteral("Bad"), QStringLiteral("Tür"), 6);
    m_data->array_SequencerMode[1] = 2;
    m_data->array_SequencerMode[3] = 4;
    for (int t : {3, 7, 8}) {
        m_data->array_ThermoAddress[t] = QString::number(40 + t);
        // Thermostat 8 has an address but is not shown in the Web-App.
        m_data->array_ThermoShowWebApp[t] = t == 8 ? QStringLiteral("0") : QStringLiteral("1");
    }
    RecordingProgress progress;
    document(&progress);
    QCOMPARE(progress.log, QStringLiteral("|0:|1:xx|2:xxx|3:xx|4:xxx|5:"));
}

// This entry point takes no store; it uses the one of the factory. The id is therefore compared
// with the factory's and not with m_store, and the result is found in the project data.
void TstWebAppDescriptor::generateStoresTheBytes()
{
    m_data->WebAppTitle = QStringLiteral("Villa");
    GenerateWebAppDescriptor(*m_data);
    QVERIFY(m_data->DescriptorXmlText.startsWith("\xEF\xBB\xBF<?xml"));
    QVERIFY(m_data->DescriptorXmlText.contains(
        "configurationId=\"" + GetFactory().DataStore().ConfigurationId().toLatin1() + '"'));
    QVERIFY(m_data->DescriptorXmlText.contains("<title>Villa</title>"));
}

// A small installation reaching every element kind: both key scopes,
// scenes, confirmations, feedback, icons, a camera, a virtual thermostat,
// sliders and a blind, two areas, a room left empty, two clocks and a
// thermostat hidden from the Web-App.
void TstWebAppDescriptor::buildGoldenFixture()
{
    m_data->WebAppTitle = QStringLiteral("Haus Süd & Co");
    m_data->WeatherStationType = 0;
    // The first two calls share area and room, so the second finds both and adds only its
    // combination.
    combination(QStringLiteral("EG--Erdgeschoss"), QStringLiteral("Wohnen"), QStringLiteral("Eingang--innen"), 0);
    combination(QStringLiteral("EG--Erdgeschoss"), QStringLiteral("Wohnen"), QStringLiteral("Fenster"), 1);
    // No key is put into this combination, which leaves its room empty.
    combination(QStringLiteral("EG--Erdgeschoss"), QStringLiteral("Leer"), QStringLiteral("Nichts"), 2);
    combination(QStringLiteral("OG"), QStringLiteral("Bad--oben"), QStringLiteral("Tür"), 3);

    // Combination 0, slot 0: an eight-key device at address 10.
    const int light = key(0, 0, 10, 0, QStringLiteral("Licht"), "0");
    // Pointed at one key after the other below, so each block must set it before it writes.
    WebAppElement *e = &m_data->array_WebAppElement[light];
    e->ShowIcon = QStringLiteral("1");
    e->IconName = QStringLiteral("icon_feedback_20000");
    e->ShowFeedback = QStringLiteral("1");
    // Feedback code 3 is switch output 3, the same one the key's action drives.
    e->FeedbackCode = QStringLiteral("3");
    m_data->array_matrix_Tasten_Switch.at(light, 3, 0) = 1;

    const int blind = key(0, 0, 10, 1, QStringLiteral("Rollo"), "2");
    e = &m_data->array_WebAppElement[blind];
    e->AskConfirmation = QStringLiteral("1");
    e->ConfirmMode = QStringLiteral("3");
    e->Confirm1Text = QStringLiteral("Rollo öffnen?");
    e->Confirm1Ok = QStringLiteral("Ja");
    e->Confirm1Cancel = QStringLiteral("Nein");
    e->Confirm2Text = QStringLiteral("Rollo schließen?");
    e->Confirm2Ok = QStringLiteral("Ja");
    e->Confirm2Cancel = QStringLiteral("Nein");
    e->ShowIcon = QStringLiteral("1");
    e->IconName = QStringLiteral("icon_feedback_02001");
    e->Invert = QStringLiteral("1");
    // Command 11 lies in the range of blind commands, 11 to 20, and in plane 0, so output 21
    // becomes a blind control.
    m_data->array_matrix_Tasten_Switch.at(blind, 21, 0) = 11;
    m_data->array_Mot_Typ[21] = QStringLiteral("02Rolladen");
    m_data->array_SwitchOutputName[21] = QStringLiteral("Rollo Süd");

    key(0, 0, 10, 2, QString(), "0");
    const int hidden = key(0, 0, 10, 3, QStringLiteral("Versteckt"), "0");
    // Has to follow key(), which makes each key visible.
    m_data->array_WebAppElement[hidden].Visibility = QStringLiteral("0");
    // Key 4 is the first at address 11 and raises the device's count to two addresses.
    key(0, 0, 10, 4, QStringLiteral("Alles aus"), "1", "1");

    const int dimmer = key(0, 0, 10, 5, QStringLiteral("Dimmer"), "0");
    e = &m_data->array_WebAppElement[dimmer];
    e->OwnText = QStringLiteral("1");
    e->ElementText = QStringLiteral("Deckenlicht");
    // ShowIcon remains "0", but the slider takes its icon from this name regardless.
    e->IconName = QStringLiteral("icon_feedback_20001");
    e->ShowFeedback = QStringLiteral("1");
    // 1030 - 1024 = 6, the dimmer this key drives: module 1, channel 2.
    e->FeedbackCode = QStringLiteral("1030");
    m_data->array_matrix_Tasten_Dimmer.at(dimmer, 6, 0) = 50;
    m_data->array_DimmerOutputName[6] = QStringLiteral("Decke");

    // Combination 0, slot 1: camera 1 without an address.
    m_data->array_TasterTyp[1] = 106 + 1;
    m_data->array_CamActive[1] = QStringLiteral("1");
    m_data->array_CamName[1] = QStringLiteral("Haustür");

    // Combination 1, slot 0: a virtual thermostat at address 20.
    key(1, 0, 20, 0, QStringLiteral("Temperatur"), "0");
    // Set after key(), which writes type 1 into the slot; slot 16 is combination 1, slot 0.
    m_data->array_TasterTyp[16] = 95;
    // The same address as that of the slot, which joins thermostat 2 to it.
    m_data->array_ThermoAddress[2] = QStringLiteral("20");
    m_data->array_ThermoUsed[2] = QStringLiteral("1");
    m_data->array_ThermoShowWebApp[2] = QStringLiteral("1");
    m_data->array_ThermoTitle[2] = QStringLiteral("Wohnen");
    m_data->array_ThermoAddress[5] = QStringLiteral("45");
    m_data->array_ThermoShowWebApp[5] = QStringLiteral("0");

    // Combination 3, slot 2: a scene key of normal scope driving the same
    // dimmer in another room.
    const int mirror = key(3, 2, 30, 0, QStringLiteral("Spiegel"), "0", "1");
    m_data->array_WebAppElement[mirror].IconName = QStringLiteral("icon_feedback_11001");
    // The listed dimmers are remembered per room, so dimmer 6 appears here again with this key's
    // icon. Plane 1 counts like plane 0.
    m_data->array_matrix_Tasten_Dimmer.at(mirror, 6, 1) = 1;

    m_data->array_SequencerMode[0] = 1;
    m_data->array_ClockName[0] = QStringLiteral("Garten");
    m_data->array_SequencerMode[3] = 4;
    m_data->array_ClockName[3] = QStringLiteral("Weihnacht");
}

// Compares a full document with the stored one. Parser and line ends are checked first, and as a
// failed check leaves the slot, a document that fails them is not written to the file either.
void TstWebAppDescriptor::goldenDocument()
{
    // Must exist before the new store, whose GUIDs would otherwise differ in each run; the store
    // made by init came too early for that.
    test::FixedRandom random(53);
    m_store = std::make_unique<CDataStore>();
    buildGoldenFixture();
    const QByteArray doc = document();

    QXmlStreamReader reader(doc);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // CR LF on every line but the last.
    const QList<QByteArray> lines = linesOf(doc);
    for (int i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(lines[i].endsWith('\r'), lines[i].constData());
    QCOMPARE(lines.last(), QByteArray("</webappDescriptor>"));

    // With this variable set the file is replaced by the present document, and the comparison
    // below then reads back what was just written.
    if (qEnvironmentVariableIsSet("QOV_WRITE_WEBAPP_GOLDEN")) {
        // Closed at the end of this block, so the bytes are on file before the golden file is
        // opened for reading.
        QFile out(goldenFile());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(doc);
    }
    QFile golden(goldenFile());
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(goldenFile()));
    const QList<QByteArray> expected = linesOf(golden.readAll());
    // Lines are compared before the counts, so a failure names the first differing line and not
    // just a different length.
    for (int i = 0; i < std::min(lines.size(), expected.size()); ++i)
        QCOMPARE(lines[i], expected[i]);
    QCOMPARE(lines.size(), expected.size());
}

QTEST_GUILESS_MAIN(TstWebAppDescriptor)
#include "tst_webapp_descriptor.moc"
