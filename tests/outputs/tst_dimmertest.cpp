// The dimmer module test exchange: the request bodies, the reading of the
// levels out of a reply, what a row shows for a level, and one opening
// against the simulated Master (levels kept for the restore, blinking,
// failures).

#include "core/projectdata.h"
#include "outputs/dimmertest.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::outputs;
using platform::MsgAnswer;
using test::SimMaster;

// Checks the dimmer module test from the request text up to a whole opening. The table-driven
// tests call free functions: one compares request bodies byte by byte, one the row for a level,
// one the levels read from a reply. The other tests drive a DimmerTestRun against the simulated
// Master, where a first sendAktualisieren saves levels that restore later sends back. Simulator,
// project data and prompts come from the fixture and are started anew by init, so a run must be
// made inside a test. DimmerBar is declared as a metatype because rowForLevel uses it as a data
// column.
Q_DECLARE_METATYPE(DimmerBar)

namespace {

// The module class under which verdictsMarkAllRows sets the simulated answer. bodies_data spells
// the same word out in its expected text, so that the request is compared with literal bytes.
const QString kDim = QStringLiteral("masterDimModule");

// Builds the whole expected body around the given lines. The action names both the opening and the
// closing element, and the lines go in unaltered, so the caller must end each with CR LF or the
// byte comparison in bodies fails.
QByteArray frame(const QByteArray &action, const QByteArray &lines)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n"
           "<s:Body>\r\n<u:" + action + " xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\" >\r\n"
           "<u:moduleList>\r\n" + lines + "</u:moduleList>\r\n</u:" + action + ">\r\n</s:Body>\r\n</s:Envelope>\r\n";
}

}  // namespace

// QObject has to stay the first base, since moc demands it under multiple inheritance. The
// fixture, inherited privately, supplies m_sim, m_data and m_prompts.
class TestDimmerTest : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bodies_data();
    void bodies();
    void rowForLevel_data();
    void rowForLevel();
    void readingLevels_data();
    void readingLevels();
    void openingKeepsReportedLevelsForTheRestore();
    void restoreWithoutLevelsSendsNothing();
    void blinkAlternates();
    void verdictsMarkAllRows_data();
    void verdictsMarkAllRows();
};

// Runs before each test function and each data row. If the simulator does not start, the failed
// QVERIFY makes QtTest skip that test, so no test body works with a missing m_sim.
void TestDimmerTest::init()
{
    QVERIFY(startSimMasterTest());
}

void TestDimmerTest::cleanup()
{
    endSimMasterTest();
}

void TestDimmerTest::bodies_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QByteArray>("expected");
    // Index 3 here must agree with the module number that bodies passes to dimmerStateBody.
    const QByteArray module = "<u:module class=\"masterDimModule\" index=\"3\">\r\n";
    // An empty value makes a reading: the channels then carry neither dimValue nor dimSpeed.
    QTest::newRow("reading") << "getState" << QByteArray() << false
                             << frame("getState", module +
                                                      "<u:channel index=\"0\" />\r\n<u:channel index=\"1\" />\r\n"
                                                      "<u:channel index=\"2\" />\r\n<u:channel index=\"3\" />\r\n"
                                                      "</u:module>\r\n");
    QTest::newRow("Alle ein") << "setState" << QByteArray("100") << false
                              << frame("setState", module +
                                                       "<u:channel index=\"0\" dimValue=\"100\" dimSpeed=\"0\" />\r\n"
                                                       "<u:channel index=\"1\" dimValue=\"100\" dimSpeed=\"0\" />\r\n"
                                                       "<u:channel index=\"2\" dimValue=\"100\" dimSpeed=\"0\" />\r\n"
                                                       "<u:channel index=\"3\" dimValue=\"100\" dimSpeed=\"0\" />\r\n"
                                                       "</u:module>\r\n");
    // The restore lines have two blanks before the closing slash, the "Alle ein" lines only one.
    // The comparison is byte for byte, so tidying the second blank away breaks this row.
    QTest::newRow("restore") << "setState" << QByteArray("55") << true
                             << frame("setState", module +
                                                      "<u:channel index=\"0\" dimValue=\"55\" dimSpeed=\"0\"  />\r\n"
                                                      "<u:channel index=\"1\" dimValue=\"55\" dimSpeed=\"0\"  />\r\n"
                                                      "<u:channel index=\"2\" dimValue=\"55\" dimSpeed=\"0\"  />\r\n"
                                                      "<u:channel index=\"3\" dimValue=\"55\" dimSpeed=\"0\"  />\r\n"
                                                      "</u:module>\r\n");
}

void TestDimmerTest::bodies()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, value);
    QFETCH(bool, restore);
    QFETCH(QByteArray, expected);
    // channelRange takes both ends, so 0 to 3 gives four channel lines, each with the same value.
    QCOMPARE(dimmerStateBody(3, action, channelRange(0, 3, value), restore), expected);
}

void TestDimmerTest::rowForLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<DimmerBar>("bar");
    QTest::addColumn<double>("twips");
    // The full width is 735 twips at 100 %, so 55 % gives 735 * 55 / 100 = 404.25.
    QTest::newRow("55") << 55 << true << "55 %" << DimmerBar::Green << 404.25;
    // By proportion 5 % would be 36.75 twips; the bar is raised to the least width of 50.
    QTest::newRow("5 raised to the least width") << 5 << true << "5 %" << DimmerBar::Green << 50.0;
    // 7 % gives 51.45 twips, just above the least width, so the proportional value stands.
    QTest::newRow("7") << 7 << true << "7 %" << DimmerBar::Green << 51.45;
    QTest::newRow("100") << 100 << true << "100 %" << DimmerBar::Green << 735.0;
    // Level 0 is not a green bar of least width but a black one over the full width.
    QTest::newRow("0 black") << 0 << true << "0 %" << DimmerBar::Black << 735.0;
    // 200 stands for "no level", the value readDimmerLevels gives for a channel without outState.
    // The row goes orange and its text is emptied.
    QTest::newRow("no level") << 200 << true << "" << DimmerBar::Orange << 735.0;
    // Above 100 only 200 has a meaning. For other such levels no row comes back; the text, bar and
    // width given here are fillers that rowForLevel does not reach.
    QTest::newRow("150 leaves the row") << 150 << false << "" << DimmerBar::Background << 0.0;
    QTest::newRow("101 leaves the row") << 101 << false << "" << DimmerBar::Background << 0.0;
}

void TestDimmerTest::rowForLevel()
{
    QFETCH(int, level);
    QFETCH(bool, changes);
    QFETCH(QString, text);
    QFETCH(DimmerBar, bar);
    QFETCH(double, twips);
    const std::optional<DimmerRow> row = dimmerRowFor(level);
    QCOMPARE(row.has_value(), changes);
    // Needed before the comparisons below, because an empty optional must not be dereferenced. The
    // check above has already settled whether empty was right.
    if (!row)
        return;
    QCOMPARE(row->text, text);
    QCOMPARE(row->bar, bar);
    QCOMPARE(row->widthTwips, twips);
}

void TestDimmerTest::readingLevels_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<int>>("levels");  // of channels 0 and 1, as far as read
    QTest::addColumn<QString>("error");
    // Channel 0 is good in every reply, so a failure comes at channel 1 and the expected list
    // shows that the level read before it is kept.
    const QByteArray zero = QByteArrayLiteral("<u:channel index=\"0\" outState=\"0\" />");
    QTest::newRow("two levels") << zero + "<u:channel index=\"1\" outState=\"55\" />" << QList<int>{0, 55}
                                << QString();
    QTest::newRow("without outState") << zero + "<u:channel index=\"1\" />" << QList<int>{0, 200} << QString();
    // Characters that are not digits are dropped, not taken as the end of the number: 1x2 reads as
    // 12, not as 1.
    QTest::newRow("digits only of the five characters")
        << zero + "<u:channel index=\"1\" outState=\"1x2\" />" << QList<int>{0, 12} << QString();
    QTest::newRow("no digit") << zero + "<u:channel index=\"1\" outState=\"abc\" />" << QList<int>{0}
                              << "Fehler in der Funktion «sendAktualisieren»";
    // 99999 fits in no 16-bit integer, signed or unsigned, and ends the reading with the same
    // error as a value without digits.
    QTest::newRow("beyond 16 bits") << zero + "<u:channel index=\"1\" outState=99999 />" << QList<int>{0}
                                    << "Fehler in der Funktion «sendAktualisieren»";
    // Index 10 begins with the same digit as index 1. A search that left out the closing quote
    // would take this element for channel 1.
    QTest::newRow("channel 10 is not 1") << zero + "<u:channel index=\"10\" outState=\"5\" />" << QList<int>{0}
                                         << "«Channel index» nicht gefunden";
    QTest::newRow("element without end") << zero + "<u:channel index=\"1\" outState=\"5\"" << QList<int>{0}
                                         << "«>» nicht gefunden";
}

void TestDimmerTest::readingLevels()
{
    QFETCH(QByteArray, reply);
    QFETCH(QList<int>, levels);
    QFETCH(QString, error);
    // The third argument is the function name that turns up in the error text of the rows "no
    // digit" and "beyond 16 bits".
    const DimmerReading reading = readDimmerLevels(reply, {0, 1}, QStringLiteral("sendAktualisieren"));
    QList<int> read;
    for (const auto &level : reading.levels)
        read.append(level.second);
    QCOMPARE(read, levels);
    QCOMPARE(reading.error, error);
    // A reading is complete exactly when it carries no error, even if some of its levels are the
    // 200 for "no level".
    QCOMPARE(reading.complete, error.isEmpty());
}

void TestDimmerTest::openingKeepsReportedLevelsForTheRestore()
{
    m_sim->setDimmerLevel(3, 0, "55");
    m_sim->setDimmerLevel(3, 1, "");     // no level: not put back
    m_sim->setDimmerLevel(3, 2, "150");  // not a level: not put back
    m_sim->setDimmerLevel(3, 3, "0");
    DimmerTestRun run(*m_data, 3);
    QCOMPARE(run.sendAktualisieren(0, 3), TestRun::Result::Done);
    QCOMPARE(run.row(0).text, QStringLiteral("55 %"));
    QCOMPARE(run.row(1).bar, DimmerBar::Orange);
    QCOMPARE(run.row(2).text, QStringLiteral("%"));  // 150 leaves the row as it was
    QCOMPARE(run.row(3).bar, DimmerBar::Black);

    // The command changes the simulated module and the rows shown, but must leave the saved levels
    // alone.
    QCOMPARE(run.sendCommand(0, 3, "100"), TestRun::Result::Done);
    QCOMPARE(m_sim->dimmerLevel(3, 3), QByteArray("100"));
    QCOMPARE(run.row(3).text, QStringLiteral("100 %"));
    // A later reading neither replaces nor adds to the levels of the opening.
    QCOMPARE(run.sendAktualisieren(0, 3), TestRun::Result::Done);
    // Channel 0 was sent 100 by the command, so the second reading meets 100; the saved level must
    // still be the 55 of the opening.
    QCOMPARE(run.savedLevel(0), QByteArray("55"));
    // Channel 1 had no level at the opening. It must not gain one from the second reading, or
    // restore would send a level the module never reported at the start.
    QVERIFY(run.savedLevel(1).isEmpty());

    // Drops the requests of the readings and the command, so that the count and first() below
    // concern the restore alone.
    m_sim->clearRequests();
    QCOMPARE(run.restore(), TestRun::Result::Done);
    QCOMPARE(m_sim->requestCount(), 1);
    const QByteArray body = m_sim->requests().first().body;
    // Both channels go out in one request, in ascending order. The closing module tag belongs to
    // the searched text to show that no channel follows channel 3.
    QVERIFY(body.contains("<u:channel index=\"0\" dimValue=\"55\" dimSpeed=\"0\"  />\r\n"
                          "<u:channel index=\"3\" dimValue=\"0\" dimSpeed=\"0\"  />\r\n</u:module>"));
    QVERIFY(!body.contains("index=\"1\""));
    QVERIFY(!body.contains("index=\"2\""));
    QCOMPARE(m_sim->dimmerLevel(3, 0), QByteArray("55"));
}

void TestDimmerTest::restoreWithoutLevelsSendsNothing()
{
    // The levels of an earlier opening are not this opening's.
    DimmerTestRun earlier(*m_data, 2);
    earlier.sendAktualisieren(0, 3);
    // Empties the levels only after the earlier run has read them, so a run that shared saved
    // levels with another would have something to send here.
    for (int channel = 0; channel < 4; ++channel)
        m_sim->setDimmerLevel(2, channel, "");
    DimmerTestRun run(*m_data, 2);
    run.sendAktualisieren(0, 3);
    m_sim->clearRequests();
    QCOMPARE(run.restore(), TestRun::Result::Nothing);
    QCOMPARE(m_sim->requestCount(), 0);
}

void TestDimmerTest::blinkAlternates()
{
    DimmerTestRun run(*m_data, 1);
    // The phase starts at 0, and the first tick sends 100. The ticks after it change between 30
    // and 100, starting with 30.
    QCOMPARE(run.blinkPhase(), 0);
    run.blinkTick(2);
    QCOMPARE(m_sim->dimmerLevel(1, 2), QByteArray("100"));
    run.blinkTick(2);
    QCOMPARE(m_sim->dimmerLevel(1, 2), QByteArray("30"));
    QCOMPARE(run.row(2).text, QStringLiteral("30 %"));
    run.blinkTick(2);
    QCOMPARE(m_sim->dimmerLevel(1, 2), QByteArray("100"));
    // A blink request uses the ordinary channel line with one blank before the slash, not the
    // restore form.
    QVERIFY(m_sim->requests().last().body.contains("<u:channel index=\"2\" dimValue=\"100\" dimSpeed=\"0\" />"));
}

void TestDimmerTest::verdictsMarkAllRows_data()
{
    QTest::addColumn<SimMaster::ModuleAnswer>("answer");
    // Tells the two verdicts apart: an undefined module counts as a failed request, an unreachable
    // one does not. The rows look the same after both.
    QTest::addColumn<bool>("failed");
    QTest::newRow("unknown module") << SimMaster::ModuleAnswer::Undefined << true;
    QTest::newRow("not reachable") << SimMaster::ModuleAnswer::NotConnected << false;
}

void TestDimmerTest::verdictsMarkAllRows()
{
    QFETCH(SimMaster::ModuleAnswer, answer);
    QFETCH(bool, failed);
    m_sim->setModuleAnswer(kDim, 4, answer);
    // The answer has to be queued before the reading, because the message is shown while
    // sendAktualisieren runs.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    DimmerTestRun run(*m_data, 4);
    run.sendAktualisieren(0, 3);
    QCOMPARE(run.requestFailed(), failed);
    QCOMPARE(m_prompts->shown().size(), 1);
    for (int channel = 0; channel < 4; ++channel) {
        QCOMPARE(run.row(channel).bar, DimmerBar::Orange);
        QVERIFY(run.row(channel).text.isEmpty());
    }
    // Without a reported level nothing is saved, so a later restore has nothing to send for this
    // channel.
    QVERIFY(run.savedLevel(0).isEmpty());
}

// A main without GUI is enough, as no widget is made here. The moc include below must stay, since
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDimmerTest)
#include "tst_dimmertest.moc"
