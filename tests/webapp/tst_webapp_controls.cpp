// The control elements of the Web-App descriptor: key buttons with their
// confirmations and feedback, cameras, room thermostats, dimmer sliders and
// blinds with the per-room memory of what was listed.

#include "core/datastore.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "webapp/controls.h"

#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::webapp;

namespace {
// Combination 3, slot 2: a device with eight keys at address 12.
constexpr int Slot = 3 * 16 + 2;
// Four keys belong to one address, so key 5 of this device is input 12 * 4 + 5 = 53, which is key
// 1 of address 13.
constexpr int Address = 12;
int inputId(int k) { return Address * 4 + k; }
}  // namespace

// Checks the builders of single control elements against exact bytes. The settings and titles come
// from the project data and the GUIDs from the data store, so a test sets the first and reads the
// second before it compares. Before each test and each data row, init resets the data, makes a new
// store and prepares key 5 of one device with all its options off; a test then switches on what it
// examines. A ControlBuilder remembers the dimmers and blinds listed in a room, which is why the
// tests of that memory keep one builder over several calls.
class TstWebAppControls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void readOnlyFlag_data();
    void readOnlyFlag();
    void assignmentAttributes_data();
    void assignmentAttributes();
    void typeOfDrive_data();
    void typeOfDrive();
    void buttonOfSecondAddress();
    void buttonTitle_data();
    void buttonTitle();
    void confirmationModes_data();
    void confirmationModes();
    void feedbackLine_data();
    void feedbackLine();
    void buttonOfUnreadableAddressIsLeftOut();
    void cameraControl();
    void roomClimateControl();
    void missingRecordsLeaveTheControlOut();
    void sliderOncePerRoom();
    void blindCommands_data();
    void blindCommands();
    void blindOfSwitchAndDecentralOutput();

private:
    // Takes a new builder for each call, so nothing listed earlier can affect the result. Only key
    // 5 is prepared by init; another key needs its own settings first.
    QByteArray button(int k = 5) { return ControlBuilder(*m_data, *m_store).BuildButtonControl(inputId(k), Slot, k); }

    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<CDataStore> m_store;
};

void TstWebAppControls::initTestCase()
{
    m_data = std::make_unique<ProjectData>();
}

// Runs before each data row too, so the actions and settings of one row cannot leak into the next.
void TstWebAppControls::init()
{
    ResetProjectData(*m_data);
    // Made anew because tests may empty its managers, as missingRecordsLeaveTheControlOut does.
    m_store = std::make_unique<CDataStore>();
    m_data->array_TasterAdresse[Slot] = QString::number(Address);
    // With two addresses the device covers keys 0 to 7, and keys 4 to 7 lie at address 13.
    m_data->array_AnzahlAdresse[Slot] = QStringLiteral("2");
    WebAppElement &e = m_data->array_WebAppElement[inputId(5)];
    e.Visibility = QStringLiteral("3");
    // With "0" the title comes from the key label set below; the other flags leave icon,
    // confirmations and feedback out. The plain button then has only its title and its own
    // assignment.
    e.OwnText = QStringLiteral("0");
    e.ShowIcon = QStringLiteral("0");
    e.ShowAsScene = QStringLiteral("0");
    e.AskConfirmation = QStringLiteral("0");
    e.ShowFeedback = QStringLiteral("0");
    // A fixed value lets buttonOfSecondAddress write the id into its expected text.
    e.ElementGuid = QStringLiteral("11111111-2222-3333-4444-555555555555");
    // Eight labels per slot: slot 50 and key 5 give index 405.
    m_data->array_TasterText[Slot * 8 + 5] = QStringLiteral("Licht");
}

// One row per action table, at differing targets and planes, so that a table or plane missed by
// the search shows up as "yes" where "no" is expected.
void TstWebAppControls::readOnlyFlag_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("plane");
    QTest::addColumn<QByteArray>("flag");
    // An empty table name matches none of the tables, so no action is set and the key only
    // displays.
    QTest::newRow("no action") << "" << 0 << 0 << QByteArray("yes");
    QTest::newRow("switch plane 2") << "array_matrix_Tasten_Switch" << 1023 << 2 << QByteArray("no");
    QTest::newRow("decentral") << "array_matrix_Tasten_TASwitch" << 511 << 0 << QByteArray("no");
    QTest::newRow("dimmer plane 3") << "array_matrix_Tasten_Dimmer" << 127 << 3 << QByteArray("no");
    QTest::newRow("timer") << "array_matrix_Tasten_Timer" << 63 << 0 << QByteArray("no");
    QTest::newRow("function module") << "array_matrix_Tasten_Template" << 5 << 0 << QByteArray("no");
    QTest::newRow("audio command") << "array_matrix_Tasten_Upnp" << 31 << 0 << QByteArray("no");
    QTest::newRow("audio volume only") << "array_volume_Tasten_Upnp" << 3 << 0 << QByteArray("no");
    QTest::newRow("clock selection only") << "array_matrix_Tasten_MSA" << 3 << 0 << QByteArray("no");
}

void TstWebAppControls::readOnlyFlag()
{
    QFETCH(QString, table);
    QFETCH(int, target);
    QFETCH(int, plane);
    const std::array<ActionMatrix *, 8> tables = {
        &m_data->array_matrix_Tasten_Switch, &m_data->array_matrix_Tasten_TASwitch,
        &m_data->array_matrix_Tasten_Dimmer, &m_data->array_matrix_Tasten_Timer,
        &m_data->array_matrix_Tasten_Template, &m_data->array_matrix_Tasten_Upnp,
        &m_data->array_volume_Tasten_Upnp,   &m_data->array_matrix_Tasten_MSA,
    };
    // Finds the table by its own name. A row whose name matched nothing would leave the key
    // without action, so its expected "no" would fail and not pass unnoticed.
    for (ActionMatrix *m : tables) {
        if (QLatin1String(m->name()) == table)
            m->at(inputId(5), target, plane) = 1;
    }
    // A neighbouring key's action never counts.
    m_data->array_matrix_Tasten_Switch.at(inputId(4), 0, 0) = 1;
    QTEST(GetReadOnlyFlag(*m_data, inputId(5)), "flag");
}

// A feedback code selects a module by its range and then splits into module and channel. Dimmers
// count from 1024 with four channels: 1151 - 1024 = 127 gives module 31, channel 3. Switch outputs
// have eight: 521 gives module 65, channel 1. The decentral code 1345 gives module 0, channel 1.
void TstWebAppControls::assignmentAttributes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("technology");
    QTest::addColumn<QByteArray>("attributes");
    QTest::newRow("dimmer 1027") << 1027 << ""
                                 << QByteArray("moduleClass=\"masterDimModule\" moduleIndex=\"0\" channelClass=\"masterDimModuleChannel\" channelIndex=\"3\" direction=\"rx\"");
    QTest::newRow("last dimmer 1151") << 1151 << ""
                                      << QByteArray("moduleClass=\"masterDimModule\" moduleIndex=\"31\" channelClass=\"masterDimModuleChannel\" channelIndex=\"3\" direction=\"rx\"");
    QTest::newRow("decentral 1345") << 1345 << ""
                                    << QByteArray("moduleClass=\"masterInModule\" moduleIndex=\"0\" channelClass=\"masterOutModuleChannel\" channelIndex=\"1\" direction=\"rx\"");
    // Only the two leading digits of the technology differ in effect: 41 turns the module class
    // into a blind module, while the channel class remains that of a switch output. An empty
    // technology counts like 00.
    QTest::newRow("521 on technology 41") << 521 << "41Taster mit Aktor"
                                          << QByteArray("moduleClass=\"masterBlindModule\" moduleIndex=\"65\" channelClass=\"masterOutModuleChannel\" channelIndex=\"1\" direction=\"rx\"");
    QTest::newRow("521 on technology 00") << 521 << "00Schaltmodul"
                                          << QByteArray("moduleClass=\"masterOutModule\" moduleIndex=\"65\" channelClass=\"masterOutModuleChannel\" channelIndex=\"1\" direction=\"rx\"");
    QTest::newRow("521 without technology") << 521 << ""
                                            << QByteArray("moduleClass=\"masterOutModule\" moduleIndex=\"65\" channelClass=\"masterOutModuleChannel\" channelIndex=\"1\" direction=\"rx\"");
    // Audio codes, the two constant codes and a negative number have no module to listen to and
    // give empty attributes. A caller must treat that as no assignment; feedbackLine checks that
    // the button does.
    QTest::newRow("audio 1152") << 1152 << "" << QByteArray();
    QTest::newRow("audio 1343") << 1343 << "" << QByteArray();
    QTest::newRow("always off 1856") << 1856 << "" << QByteArray();
    QTest::newRow("always on 1857") << 1857 << "" << QByteArray();
    QTest::newRow("negative") << -1 << "" << QByteArray();
}

void TstWebAppControls::assignmentAttributes()
{
    QFETCH(int, code);
    QFETCH(QString, technology);
    // Entry 65 belongs to the module of code 521; the rows with other codes do not depend on it.
    m_data->array_SwitchModuleTechnology[65] = technology;
    QTEST(GetAssignmentAttributes(*m_data, code), "attributes");
}

// The text starts with a two-digit code and the rest is ignored. A single digit, no digits, an
// empty text or a number above the known ones gives "Unknown", so the attribute has a value in
// each case.
void TstWebAppControls::typeOfDrive_data()
{
    QTest::addColumn<QString>("driveType");
    QTest::addColumn<QByteArray>("typeOfDrive");
    QTest::newRow("00") << "00Lamellenstore 90°/0°" << QByteArray("SlatBlind_90_0");
    QTest::newRow("02") << "02Rolladen" << QByteArray("RollerBlind");
    QTest::newRow("08") << "08Lüftungsklappe" << QByteArray("VentilationFlap");
    QTest::newRow("09") << "09Tor/Schiebetür" << QByteArray("Gate_SlidingDoor");
    QTest::newRow("11") << "11Poolabdeckung" << QByteArray("PoolCover");
    QTest::newRow("12") << "12Neu" << QByteArray("Unknown");
    QTest::newRow("no number") << "Rolladen" << QByteArray("Unknown");
    QTest::newRow("one digit") << "2" << QByteArray("Unknown");
    QTest::newRow("empty") << "" << QByteArray("Unknown");
}

void TstWebAppControls::typeOfDrive()
{
    QFETCH(QString, driveType);
    QTEST(GetTypeOfDrive(DriveTypeCode(driveType)), "typeOfDrive");
}

// Switches on every part of a button and so fixes their order: title, icon, confirmations,
// assignments. The key's own assignment comes first with direction tx, the feedback follows with
// rx.
void TstWebAppControls::buttonOfSecondAddress()
{
    WebAppElement &e = m_data->array_WebAppElement[inputId(5)];
    e.AskConfirmation = QStringLiteral("1");
    e.ConfirmMode = QStringLiteral("3");
    e.Confirm1Text = QStringLiteral("Wirklich ein?");
    e.Confirm1Ok = QStringLiteral("Ja");
    e.Confirm1Cancel = QStringLiteral("Nein");
    e.Confirm2Text = QStringLiteral("Wirklich aus?");
    e.Confirm2Ok = QStringLiteral("Ja, aus");
    e.Confirm2Cancel = QStringLiteral("Zurück");
    e.ShowFeedback = QStringLiteral("1");
    // Dimmer code 1027 is offset 3 from 1024, hence module 0 and channel 3 in the last assignment.
    e.FeedbackCode = QStringLiteral("1027");
    e.ShowIcon = QStringLiteral("1");
    e.IconName = QStringLiteral("icon_feedback_20000");
    m_data->array_TasterText[Slot * 8 + 5] = QStringLiteral("Licht & Küche");
    // One action is enough to turn isReadOnly into "no".
    m_data->array_matrix_Tasten_Dimmer.at(inputId(5), 3, 0) = 1;
    // The literals are split after \xBC because the next letter, c, is a hex digit and would be
    // taken into the escape. The input 53 appears as moduleIndex 13 and channelIndex 1, that is 53
    // / 4 and its remainder.
    const QByteArray expected =
        "<control type=\"button\" id=\"11111111-2222-3333-4444-555555555555\" isReadOnly=\"no\">\r\n"
        "  <title>Licht &amp; K\xC3\xBC" "che</title>\r\n"
        "  <icon source=\"icon_feedback_20000_#.png\" states=\"0;4\" >\r\n"
        "    <style mode=\"light\" state=\"active\" filename=\"0101w-ffb500.svg\" text=\"An\" textcolor=\"#ffb500\" />\r\n"
        "    <style mode=\"light\" state=\"inactive\" filename=\"0102w-7d7d7d.svg\" text=\"Aus\" textcolor=\"#7d7d7d\" />\r\n"
        "    <style mode=\"dark\" state=\"active\" filename=\"0101w-ffb500.svg\" text=\"An\" textcolor=\"#ffb500\" />\r\n"
        "    <style mode=\"dark\" state=\"inactive\" filename=\"0102w-ffffff.svg\" text=\"Aus\" textcolor=\"#ffffff\" />\r\n"
        "  </icon>\r\n"
        "  <confirmationList>\r\n"
        "    <confirmation keyOk=\"Ja\" keyAbort=\"Nein\" message=\"Wirklich ein?\" transition=\"off:on\" />\r\n"
        "    <confirmation keyOk=\"Ja, aus\" keyAbort=\"Zur\xC3\xBC" "ck\" message=\"Wirklich aus?\" transition=\"on:off\" />\r\n"
        "  </confirmationList>\r\n"
        "  <assignmentList>\r\n"
        "    <assignment moduleClass=\"masterInModule\" moduleIndex=\"13\" channelClass=\"masterInModuleChannel\" channelIndex=\"1\" direction=\"tx\" />\r\n"
        "    <assignment moduleClass=\"masterDimModule\" moduleIndex=\"0\" channelClass=\"masterDimModuleChannel\" channelIndex=\"3\" direction=\"rx\" />\r\n"
        "  </assignmentList>\r\n"
        "</control>\r\n";
    QCOMPARE(button(), expected);
}

// Only "0" and "1" select a text: the key label or the element's own text. For an empty or other
// value the title line is missing, not empty.
void TstWebAppControls::buttonTitle_data()
{
    QTest::addColumn<QString>("ownText");
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("key label") << "0" << QByteArray("  <title>Licht</title>\r\n");
    QTest::newRow("own text") << "1" << QByteArray("  <title>Mein &lt;Text&gt;</title>\r\n");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("other") << "2" << QByteArray();
}

void TstWebAppControls::buttonTitle()
{
    QFETCH(QString, ownText);
    QFETCH(QByteArray, title);
    m_data->array_WebAppElement[inputId(5)].OwnText = ownText;
    m_data->array_WebAppElement[inputId(5)].ElementText = QStringLiteral("Mein <Text>");
    const QList<QByteArray> lines = button().split('\n');
    // Icon and confirmations are off, so without a title the second line is already the opening of
    // the assignment list.
    QCOMPARE(lines.at(1) + '\n', title.isEmpty() ? QByteArray("  <assignmentList>\r\n") : title);
}

// The mode picks the text set and the transition: 0 is set 1 for all, 1 is set 1 for off:on, 2 is
// set 2 for on:off, and 3 is both in that order. The question flag is read as a number, so "-1"
// asks like "1", and "ja" does not ask.
void TstWebAppControls::confirmationModes_data()
{
    QTest::addColumn<QString>("ask");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("list");
    const QByteArray set1 = "    <confirmation keyOk=\"O1\" keyAbort=\"C1\" message=\"T1\" transition=\"";
    const QByteArray set2 = "    <confirmation keyOk=\"O2\" keyAbort=\"C2\" message=\"T2\" transition=\"";
    const QByteArray open = "  <confirmationList>\r\n";
    const QByteArray close = "  </confirmationList>\r\n";
    QTest::newRow("not asked") << "0" << "3" << QByteArray();
    QTest::newRow("not a number") << "ja" << "3" << QByteArray();
    QTest::newRow("all") << "1" << "0" << open + set1 + "all\" />\r\n" + close;
    QTest::newRow("off:on") << "1" << "1" << open + set1 + "off:on\" />\r\n" + close;
    QTest::newRow("on:off, set 2") << "1" << "2" << open + set2 + "on:off\" />\r\n" + close;
    QTest::newRow("both") << "-1" << "3" << open + set1 + "off:on\" />\r\n" + set2 + "on:off\" />\r\n" + close;
    // An unknown mode still writes the opening and closing tags, with nothing between them.
    QTest::newRow("mode 7, empty list") << "1" << "7" << open + close;
}

void TstWebAppControls::confirmationModes()
{
    QFETCH(QString, ask);
    QFETCH(QString, mode);
    QFETCH(QByteArray, list);
    WebAppElement &e = m_data->array_WebAppElement[inputId(5)];
    e.AskConfirmation = ask;
    e.ConfirmMode = mode;
    e.Confirm1Text = QStringLiteral("T1");
    e.Confirm1Ok = QStringLiteral("O1");
    e.Confirm1Cancel = QStringLiteral("C1");
    e.Confirm2Text = QStringLiteral("T2");
    e.Confirm2Ok = QStringLiteral("O2");
    e.Confirm2Cancel = QStringLiteral("C2");
    const QByteArray b = button();
    // The list is cut out from its opening tag up to the assignment list, which follows directly
    // because the icon is off and comes earlier in any case. A missing list gives an index below 0
    // and is compared as empty.
    const qsizetype from = b.indexOf("  <confirmationList>");
    const qsizetype to = b.indexOf("  <assignmentList>");
    QCOMPARE(from < 0 ? QByteArray() : b.mid(from, to - from), list);
}

// The code is read as a number and turned into attributes; the line is dropped when either step
// yields nothing. Code "0" is a real output and must not be mistaken for an empty one.
void TstWebAppControls::feedbackLine_data()
{
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("switch output 0") << "1" << "0"
                                     << QByteArray("    <assignment moduleClass=\"masterOutModule\" moduleIndex=\"0\" channelClass=\"masterOutModuleChannel\" channelIndex=\"0\" direction=\"rx\" />\r\n");
    QTest::newRow("not shown") << "0" << "0" << QByteArray();
    QTest::newRow("always off") << "1" << "1856" << QByteArray();
    QTest::newRow("audio") << "1" << "1200" << QByteArray();
    QTest::newRow("not a number") << "1" << "x12" << QByteArray();
    QTest::newRow("empty") << "1" << "" << QByteArray();
}

void TstWebAppControls::feedbackLine()
{
    QFETCH(QString, show);
    QFETCH(QString, code);
    QFETCH(QByteArray, line);
    m_data->array_WebAppElement[inputId(5)].ShowFeedback = show;
    m_data->array_WebAppElement[inputId(5)].FeedbackCode = code;
    const QByteArray b = button();
    // The searched text is 19 bytes long including CR LF, so this is the start of the line after
    // the key's own assignment. Without feedback the closing tag follows there and the cut is
    // empty.
    const qsizetype from = b.indexOf("direction=\"tx\" />\r\n") + 19;
    QCOMPARE(b.mid(from, b.indexOf("  </assignmentList>") - from), line);
}

// An address that is no number leaves out the whole control; it is not read as address 0, which
// would point to another device's keys.
void TstWebAppControls::buttonOfUnreadableAddressIsLeftOut()
{
    m_data->array_TasterAdresse[Slot] = QStringLiteral("zwölf");
    QCOMPARE(button(), QByteArray());
}

void TstWebAppControls::cameraControl()
{
    m_data->array_CamName[2] = QStringLiteral("Einfahrt <Nord>");
    // The GUID comes from the store's camera record and the title from the project data, both
    // under the same index.
    const QByteArray guid = m_store->IpCamManager().IpCam(2)->Guid().toLatin1();
    // The camera's assignment ends in "/> without a blank before the slash, unlike that of the
    // thermostat; the comparison is byte for byte.
    const QByteArray expected = "<control type=\"ipcamControl\" id=\"" + guid + "\">\r\n"
                                "  <title>Einfahrt &lt;Nord&gt;</title>\r\n"
                                "  <subtitle>Kamera</subtitle>\r\n"
                                "  <media type=\"livevideo\" lifetime=\"0\" />\r\n"
                                "  <assignmentList>\r\n"
                                "    <assignment moduleClass=\"masterCgiModule\" moduleIndex=\"2\" direction=\"rx;tx\"/>\r\n"
                                "  </assignmentList>\r\n"
                                "</control>\r\n";
    QCOMPARE(ControlBuilder(*m_data, *m_store).BuildIpcamControl(2), expected);
}

// The title is made of "TH", the index and the project's title, so thermostat 5 reads "TH5: Bad".
// The same index is the moduleIndex.
void TstWebAppControls::roomClimateControl()
{
    m_data->array_ThermoTitle[5] = QStringLiteral("Bad");
    const QByteArray guid = m_store->ThermoManager().Thermo(5)->Guid().toLatin1();
    const QByteArray expected = "<control type=\"roomClimateControl\" id=\"" + guid + "\">\r\n"
                                "  <title>TH5: Bad</title>\r\n"
                                "  <subtitle>Aktuelle Temperatur</subtitle>\r\n"
                                "  <assignmentList>\r\n"
                                "    <assignment moduleClass=\"masterRoomClimateModule\" moduleIndex=\"5\" direction=\"rx;tx\" />\r\n"
                                "  </assignmentList>\r\n"
                                "</control>\r\n";
    QCOMPARE(ControlBuilder(*m_data, *m_store).BuildRoomClimateControl(5), expected);
}

// An entry without its store record has no GUID to use as id, so the builders return nothing for
// it.
void TstWebAppControls::missingRecordsLeaveTheControlOut()
{
    m_store->IpCamManager().Clear();
    m_store->ThermoManager().Clear();
    m_store->DimmerManager().Clear();
    m_store->BlindManager().Clear();
    // These two actions would otherwise give a slider for dimmer 7 and a blind for output 7.
    // Without them the last two results would be empty for want of an action and prove nothing
    // about the records.
    m_data->array_matrix_Tasten_Dimmer.at(inputId(5), 7, 0) = 50;
    m_data->array_matrix_Tasten_Switch.at(inputId(5), 7, 0) = 11;
    ControlBuilder controls(*m_data, *m_store);
    QCOMPARE(controls.BuildIpcamControl(0), QByteArray());
    QCOMPARE(controls.BuildRoomClimateControl(0), QByteArray());
    QCOMPARE(controls.BuildSliderControls(inputId(5), QStringLiteral("EG -Bad"), true), QByteArray());
    QCOMPARE(controls.BuildBlindControls(inputId(5), QStringLiteral("EG -Bad"), true), QByteArray());
}

// Two keys drive dimmer 6. The first key in a room supplies the slider's icon, the second adds
// nothing, and a new room lists the dimmer again with the icon of its own key.
void TstWebAppControls::sliderOncePerRoom()
{
    m_data->array_DimmerOutputName[6] = QStringLiteral("Decke");
    // An action in any plane counts; this one lies in plane 2 and the other key's in plane 0.
    m_data->array_matrix_Tasten_Dimmer.at(inputId(5), 6, 2) = 30;
    m_data->array_matrix_Tasten_Dimmer.at(inputId(6), 6, 0) = 1;
    m_data->array_WebAppElement[inputId(5)].IconName = QStringLiteral("icon_feedback_20001");
    m_data->array_WebAppElement[inputId(6)].IconName = QStringLiteral("icon_feedback_20002");
    const QByteArray guid = m_store->DimmerManager().Dimmer(6)->Guid().toLatin1();
    ControlBuilder controls(*m_data, *m_store);
    // Dimmer 6 is module 6 / 4 = 1, channel 2. The icon element appears although ShowIcon is "0",
    // has no styles inside and takes the key's IconName.
    const QByteArray expected = "<control type=\"slider\" id=\"" + guid + "\">\r\n"
                                "  <title>Decke</title>\r\n"
                                "  <subtitle>EG -K\xC3\xBC" "che</subtitle>\r\n"
                                "  <icon source=\"icon_feedback_20001_#.png\" states=\"0;4\" />\r\n"
                                "  <assignmentList>\r\n"
                                "    <assignment moduleClass=\"masterDimModule\" moduleIndex=\"1\" channelClass=\"masterDimModuleChannel\" channelIndex=\"2\" direction=\"rx;tx\" />\r\n"
                                "  </assignmentList>\r\n"
                                "</control>\r\n";
    QCOMPARE(controls.BuildSliderControls(inputId(5), QStringLiteral("EG -Küche"), true), expected);
    QCOMPARE(controls.BuildSliderControls(inputId(6), QStringLiteral("EG -Küche"), false), QByteArray());
    // The flag true marks a new room and clears the memory of the builder; false in the call above
    // kept it.
    QVERIFY(controls.BuildSliderControls(inputId(6), QStringLiteral("OG -Bad"), true).contains("icon_feedback_20002_#.png"));
    // One entry and not two: the memory holds only what was listed since the last new room.
    QCOMPARE(controls.EmittedDimmers().size(), 1);
}

// Commands 11 to 20 in plane 0 are blind commands. The rows test both edges from either side, and
// a valid command in the wrong plane.
void TstWebAppControls::blindCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("plane");
    QTest::addColumn<bool>("blind");
    QTest::newRow("10") << 10 << 0 << false;
    QTest::newRow("11") << 11 << 0 << true;
    QTest::newRow("20") << 20 << 0 << true;
    QTest::newRow("21") << 21 << 0 << false;
    QTest::newRow("11 in plane 1") << 11 << 1 << false;
}

void TstWebAppControls::blindCommands()
{
    QFETCH(int, command);
    QFETCH(int, plane);
    QFETCH(bool, blind);
    m_data->array_matrix_Tasten_Switch.at(inputId(5), 21, plane) = std::int16_t(command);
    m_data->array_Mot_Typ[21] = QStringLiteral("02Rolladen");
    m_data->array_SwitchOutputName[21] = QStringLiteral("Rollo West");
    const QByteArray blocks =
        ControlBuilder(*m_data, *m_store).BuildBlindControls(inputId(5), QStringLiteral("EG -Wohnen"), true);
    // For a value outside the range the action is an ordinary switch action and the result has no
    // block.
    if (!blind) {
        QCOMPARE(blocks, QByteArray());
        return;
    }
    const QByteArray guid = m_store->BlindManager().Blind(21, 0)->Guid().toLatin1();
    // Output 21 splits into module 21 / 8 = 2 and channel 5. The leading "02" of the motor type
    // becomes RollerBlind.
    const QByteArray expected = "<control type=\"blind\" id=\"" + guid + "\" typeOfDrive=\"RollerBlind\">\r\n"
                                "  <title>Rollo West</title>\r\n"
                                "  <subtitle>EG -Wohnen</subtitle>\r\n"
                                "  <assignmentList>\r\n"
                                "    <assignment moduleClass=\"masterBlindModule\" moduleIndex=\"2\" channelClass=\"masterBlindModuleChannel\" channelIndex=\"5\" direction=\"rx;tx\" />\r\n"
                                "  </assignmentList>\r\n"
                                "</control>\r\n";
    QCOMPARE(blocks, expected);
}

// Regular output 9 and decentral output 9 share a number but are two blinds, with their own
// records, types and assignments. The memory must keep them apart, or the second would be dropped
// as already listed.
void TstWebAppControls::blindOfSwitchAndDecentralOutput()
{
    m_data->array_matrix_Tasten_Switch.at(inputId(5), 9, 0) = 12;
    m_data->array_matrix_Tasten_TASwitch.at(inputId(5), 9, 0) = 13;
    m_data->array_matrix_Tasten_TASwitch.at(inputId(6), 9, 0) = 13;
    m_data->array_MotDez_Typ[9] = QStringLiteral("11Poolabdeckung");
    ControlBuilder controls(*m_data, *m_store);
    const QByteArray blocks = controls.BuildBlindControls(inputId(5), QStringLiteral("a -b"), true);
    // The second argument of Blind tells the kinds apart: 0 for the regular output, 1 for the
    // decentral one.
    const qsizetype reg = blocks.indexOf(m_store->BlindManager().Blind(9, 0)->Guid().toLatin1());
    const qsizetype dez = blocks.indexOf(m_store->BlindManager().Blind(9, 1)->Guid().toLatin1());
    // A missing GUID would give -1, so the first condition also proves that the regular blind is
    // there; the second fixes it as the earlier one.
    QVERIFY(reg > 0 && dez > reg);
    QVERIFY(blocks.contains("typeOfDrive=\"PoolCover\""));
    // Decentral outputs come two to a module: 9 / 2 = 4 with remainder 1.
    QVERIFY(blocks.contains("<assignment moduleClass=\"masterInModule\" moduleIndex=\"4\" "
                            "channelClass=\"masterBlindModuleChannel\" channelIndex=\"1\" direction=\"rx;tx\" />"));
    // Another key of the same room drives decentral output 9, which is already listed, so nothing
    // is added.
    QCOMPARE(controls.BuildBlindControls(inputId(6), QStringLiteral("a -b"), false), QByteArray());
    QCOMPARE(controls.EmittedBlinds().size(), 2);
}

QTEST_GUILESS_MAIN(TstWebAppControls)
#include "tst_webapp_controls.moc"
