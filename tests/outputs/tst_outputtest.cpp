// The live output test exchange: the setState and getState bodies byte for
// byte, the SOAP log bound, the judging of replies, the reading of switch
// and motor states, and whole test runs against the simulated Master
// (opening reading, commands, blinking, the restore).

#include "core/projectdata.h"
#include "outputs/outputtest.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using namespace qov::outputs;
using platform::MsgAnswer;
using test::SimMaster;

// Qt Test keeps each data row's values as QVariants, so the enums used as column types must be
// known to the meta-type system. The macro has to stand at global scope with the full names.
// QList<LampState>, used as Lamps below, then works as a column type without a declaration of its
// own.
Q_DECLARE_METATYPE(qov::outputs::TestVerdict)
Q_DECLARE_METATYPE(qov::outputs::LampState)
Q_DECLARE_METATYPE(qov::outputs::SwitchTestRun::Result)

namespace {

// Builds the expected SOAP body around the lines a row supplies. It writes the closing module tag
// itself, so moduleLines must open the module element, because the class and index differ by row,
// and must leave it open.
QByteArray envelope(const QByteArray &action, const QByteArray &moduleLines)
{
    // The blank before the closing bracket of the action tag and the CRLF after each line belong
    // to the expected bytes. Tidying either would make every row of bodies() fail.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n"
           "<s:Body>\r\n"
           "<u:" + action + " xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\" >\r\n"
           "<u:moduleList>\r\n" +
           moduleLines +
           "</u:module>\r\n"
           "</u:moduleList>\r\n"
           "</u:" + action + ">\r\n"
           "</s:Body>\r\n"
           "</s:Envelope>\r\n";
}

// Wraps a fragment in a 200 answer with a header block and a blank line. The rows pass unclosed
// module tags through it, so the result need not be well-formed XML.
QByteArray okReply(const QByteArray &content)
{
    return "HTTP/1.1 200 OK\r\nCONTENT-TYPE: text/xml\r\n\r\n<u:getStateResponse>" + content +
           "</u:getStateResponse>";
}

// Both German sentences are compared whole in judging(), while openingVerdicts() checks them only
// as the beginning of the box text.
const QString kUnknown =
    QStringLiteral("Diese Baugruppe ist im Master nicht bekannt. Abhilfe: aktuelle Konfiguration zum Master senden.");
const QString kNotConnected = QStringLiteral(
    "Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar (evtl. virtuell verwendet).");

using Lamps = QList<LampState>;
// In the expected lamps, U stands for a channel that no reading has settled. N stands for an
// answer that gave no usable on or off, such as a missing outState or the value "maybe".
constexpr LampState U = LampState::Unknown;
constexpr LampState On = LampState::On;
constexpr LampState Off = LampState::Off;
constexpr LampState N = LampState::NotReported;

}  // namespace

// Qt Test calls init() and cleanup() around each data row, not once per function, so each row gets
// a simulated Master that was started for it alone. The m_ members used in the tests come from the
// privately inherited fixture.
class TestOutputTest : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot with its rows by name: bodies_data() feeds bodies(). Renaming one of
    // the two alone would leave the test without its columns, and QFETCH would then abort.
    void bodies_data();
    void bodies();
    void logBound_data();
    void logBound();
    void judging_data();
    void judging();
    void switchReading_data();
    void switchReading();
    void motorReading_data();
    void motorReading();
    void motorStatusKeptAndBold();

    void openingVerdicts_data();
    void openingVerdicts();
    void hostileReplyAfterGoodOpening_data();
    void hostileReplyAfterGoodOpening();
    void restoreAfterAllOn();
    void restoreWithNothingRead();
    void commandEchoFillsNoSavedState();
    void blinkingAlternates();
    void requestWhileBusyIsRefused();
};

void TestOutputTest::init()
{
    // A failed QVERIFY in init() makes Qt Test leave out the test body, so no test goes on to use
    // a Master that did not start.
    QVERIFY(startSimMasterTest());
}

void TestOutputTest::cleanup()
{
    // The teardown stands here rather than at the end of each test because a failing QCOMPARE or
    // QVERIFY returns from the test function at once and would jump over it.
    endSimMasterTest();
}

// The bodies under test are built while the rows are set up, so bodies() has only finished bytes
// to compare. The rows cover the three module classes, and both kinds of request.
void TestOutputTest::bodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");
    // Only the masterInModule body puts its channels inside a physicalOutputChannelList. The other
    // two classes hang them directly under the module element.
    QTest::newRow("push-button actuator 5, opening reading")
        << switchStateBody(singleTestModule(5, false, 40), "getState", channelRange(0, 1))
        << envelope("getState", "<u:module class=\"masterInModule\" index=\"5\">\r\n"
                                "<u:physicalOutputChannelList>\r\n"
                                "<u:channel index=\"0\" class=\"masterOutModuleChannel\" />\r\n"
                                "<u:channel index=\"1\" class=\"masterOutModuleChannel\" />\r\n"
                                "</u:physicalOutputChannelList>\r\n");
    // With true as second argument the same helper yields masterBlindModule: the list wrapper
    // goes, but each channel keeps its class attribute.
    QTest::newRow("bus coupler 64, technology 40")
        << switchStateBody(singleTestModule(64, true, 40), "getState", channelRange(0, 1))
        << envelope("getState", "<u:module class=\"masterBlindModule\" index=\"64\">\r\n"
                                "<u:channel index=\"0\" class=\"masterOutModuleChannel\" />\r\n"
                                "<u:channel index=\"1\" class=\"masterOutModuleChannel\" />\r\n");
    // Equal bounds give exactly one channel. The third argument of channelRange becomes the
    // perform attribute, which the reading bodies above, built without it, do not carry.
    QTest::newRow("single actuator, technology 42 channel 0 on")
        << switchStateBody(singleTestModule(70, true, 42), "setState", channelRange(0, 0, "set"))
        << envelope("setState", "<u:module class=\"masterBlindModule\" index=\"70\">\r\n"
                                "<u:channel index=\"0\" class=\"masterOutModuleChannel\" perform=\"set\" />\r\n");
    // Channels of a masterOutModule carry no class attribute, unlike those of the other two
    // classes.
    QTest::newRow("REG module 5, Ein on channel 3")
        << switchStateBody(regSwitchTestModule(5), "setState", channelRange(3, 3, "set"))
        << envelope("setState", "<u:module class=\"masterOutModule\" index=\"5\">\r\n"
                                "<u:channel index=\"3\" perform=\"set\" />\r\n");
    // Index 0 is an ordinary module number. The explicit pairs give each channel its own action,
    // and the gap between 2 and 6 is not filled, which is the form a restore needs.
    QTest::newRow("REG module 0, restore of two channels")
        << switchStateBody(regSwitchTestModule(0), "setState", {{2, "clear"}, {6, "set"}})
        << envelope("setState", "<u:module class=\"masterOutModule\" index=\"0\">\r\n"
                                "<u:channel index=\"2\" perform=\"clear\" />\r\n"
                                "<u:channel index=\"6\" perform=\"set\" />\r\n");
}

void TestOutputTest::bodies()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    QCOMPARE(body, expected);
}

void TestOutputTest::logBound_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // 59999 letters plus "xy" make 60001 characters, one over the bound. The first 59999 go and
    // only "xy" stays, so the log falls back to its tail instead of sliding along at 60000.
    const QString head(59999, QLatin1Char('a'));
    QTest::newRow("60001 keeps its last 2") << head + QStringLiteral("xy") << QStringLiteral("xyNEU\r\n\r\n");
    // The bound is checked against the log before the new entry is added: 60000 characters stay
    // whole and the result is 60007 long, with three letters and two CRLF pairs appended.
    QTest::newRow("60000 kept whole") << QString(60000, QLatin1Char('b'))
                                      << QString(60000, QLatin1Char('b')) + QStringLiteral("NEU\r\n\r\n");
    QTest::newRow("empty") << QString() << QStringLiteral("NEU\r\n\r\n");
}

void TestOutputTest::logBound()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // appendTestLog changes its first argument in place, so the fetched copy of "before" is what
    // gets compared afterwards.
    appendTestLog(before, QStringLiteral("NEU"));
    QCOMPARE(before, after);
}

// The rows also fix which sign wins when a reply carries several: a cut-off beats good content,
// and the HTTP status beats the text of the body. Bare literals fit the QString column because Qt
// Test stores a const char pointer as a QString.
void TestOutputTest::judging_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("cutOff");
    QTest::addColumn<TestVerdict>("verdict");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << false << TestVerdict::NoAnswer << "Keine Antwort erhalten";
    // The channel element is complete and would be Readable by itself; only the cutOff flag turns
    // the verdict into NoAnswer.
    QTest::newRow("cut off after a good start")
        << okReply("<u:channel index=\"0\" outState=\"on\" />") << true << TestVerdict::NoAnswer
        << "Keine Antwort erhalten";
    // This refusal is a bare word with no HTTP status line, so it has to be recognised without
    // one.
    QTest::newRow("firmware refused") << QByteArray("inkompatibel") << false << TestVerdict::Incompatible
                                      << "Inkompatibler Befehl";
    QTest::newRow("401") << QByteArray("HTTP/1.1 401 Unauthorized\r\n\r\n") << false << TestVerdict::LoginRefused
                         << "Benutzername oder Passwort ist falsch";
    // The body contains state="undefined", yet the verdict is NotExecuted and not ModuleUnknown,
    // so the status must be judged first. The message ends with the status line taken from the
    // reply.
    QTest::newRow("500") << QByteArray("HTTP/1.1 500 Internal Server Error\r\n\r\nstate=\"undefined\"") << false
                         << TestVerdict::NotExecuted
                         << "Der Master hat den Befehl nicht ausgeführt.\r\n\r\nHTTP/1.1 500 Internal Server Error";
    // Here letter case does not count, neither in the attribute name nor in its value. The channel
    // search tested in switchReading() is strict about it.
    QTest::newRow("undefined in capitals") << okReply("<u:module STATE=\"UNDEFINED\">") << false
                                           << TestVerdict::ModuleUnknown << kUnknown;
    QTest::newRow("not connected") << okReply("<u:module state=\"NOTCONNECTED\">") << false
                                   << TestVerdict::NotConnected << kNotConnected;
    QTest::newRow("good") << okReply("<u:channel index=\"0\" outState=\"on\" />") << false << TestVerdict::Readable
                          << QString();
}

void TestOutputTest::judging()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, cutOff);
    QFETCH(TestVerdict, verdict);
    QFETCH(QString, message);
    QCOMPARE(judgeTestReply(reply, cutOff), verdict);
    // The text is made from the row's expected verdict, not from the one just computed, so each of
    // the two functions is checked on its own input.
    QCOMPARE(testVerdictText(verdict, reply), message);
}

// The rows separate two outcomes: a channel that is found without a usable state gives NotReported
// and no error, while a channel that cannot be found ends the reading with an error text.
void TestOutputTest::switchReading_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<Lamps>("lamps");
    QTest::addColumn<QString>("error");
    QTest::newRow("on and off")
        << QByteArray("<u:channel index=\"0\" outState=\"on\" /><u:channel index=\"1\" outState=\"off\" />") << 0
        << 1 << Lamps{On, Off} << QString();
    QTest::newRow("no outState") << QByteArray("<u:channel index=\"0\" /><u:channel index=\"1\" outState=\"off\" />")
                                 << 0 << 1 << Lamps{N, Off} << QString();
    QTest::newRow("maybe") << QByteArray("<u:channel index=\"0\" outState=\"maybe\" />") << 0 << 0 << Lamps{N}
                           << QString();
    QTest::newRow("no channels") << QByteArray("<u:moduleList></u:moduleList>") << 0 << 1 << Lamps{}
                                 << "«Channel index» nicht gefunden";
    // The capitals in "Channel" and "Index" are enough for the element not to be found.
    QTest::newRow("letter case counts") << QByteArray("<u:Channel Index=\"0\" outState=\"on\" />") << 0 << 0
                                        << Lamps{} << "«Channel index» nicht gefunden";
    // The element's start is found but its end is not, so the error names the missing bracket, and
    // the "on" already in the text is not used.
    QTest::newRow("no >") << QByteArray("<u:channel index=\"0\" outState=\"on\" ") << 0 << 0 << Lamps{}
                          << "«>» nicht gefunden";
    // A search for index="1 without the closing quote would match index="10" and show the wrong
    // channel's state.
    QTest::newRow("10 is not 1") << QByteArray("<u:channel index=\"10\" outState=\"on\" />") << 1 << 1 << Lamps{}
                                 << "«Channel index» nicht gefunden";
    // Channels are read in rising order up to the first one missing. Channel 3 keeps its On
    // although channel 4 then sets the error, so a caller may get a partial list.
    QTest::newRow("second missing keeps the first") << QByteArray("<u:channel index=\"3\" outState=\"on\" />") << 3
                                                    << 4 << Lamps{On} << "«Channel index» nicht gefunden";
    // Channel 0 has no outState, and the "on" behind it belongs to channel 1. The search must stop
    // at the element's own closing bracket, or channel 0 would light up wrongly.
    QTest::newRow("state only inside the element")
        << QByteArray("<u:channel index=\"0\" /><u:channel index=\"1\" outState=\"on\" />") << 0 << 0 << Lamps{N}
        << QString();
}

void TestOutputTest::switchReading()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(Lamps, lamps);
    QFETCH(QString, error);
    const SwitchReading reading = readSwitchStates(reply, first, last);
    // Each entry in channels is a pair whose second part is the lamp state. The states are
    // collected in reading order for a comparison with the plain list in the row.
    Lamps read;
    for (const auto &channel : reading.channels)
        read.append(channel.second);
    QCOMPARE(read, lamps);
    QCOMPARE(reading.error, error);
    // A reading counts as complete exactly when it has no error text, even if some of its lamps
    // are NotReported.
    QCOMPARE(reading.complete, error.isEmpty());
}

void TestOutputTest::motorReading_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("tilt");
    QTest::addColumn<QString>("action");
    // Raw values run to 1000. Position is divided by ten, so 500 gives 50 %, but tilt is counted
    // from the other end: 1000 gives 0 % and 0 gives 100 %.
    QTest::newRow("500 / 1000") << QByteArray("relativePosition=\"500\" relativeTilt=\"1000\"") << "50 %" << "0 %"
                                << QString();
    // A position of -1 is shown as a word instead of a percentage. The tilt beside it is still
    // worked out: 1000 - 700 = 300, which gives 30 %.
    QTest::newRow("-1 / 700") << QByteArray("relativePosition=\"-1\" relativeTilt=\"700\"") << "Undefiniert"
                              << "30 %" << QString();
    // The division cuts and does not round: 999 gives 99 %, so 100 % appears only at the full
    // value.
    QTest::newRow("999 / 0") << QByteArray("relativePosition=\"999\" relativeTilt=\"0\"") << "99 %" << "100 %"
                             << QString();
    // An empty or non-numeric value yields an empty text, not 0 %, which would look like a real
    // position.
    QTest::newRow("no digits") << QByteArray("relativePosition=\"\" relativeTilt=\"x\"") << QString() << QString()
                               << QString();
    QTest::newRow("halted") << QByteArray("currentAction=\"halted\"") << QString() << QString() << "steht";
    // The value is matched as a whole, so this longer action gets its own text and is not taken
    // for a plain downward move.
    QTest::newRow("movingDownAndTilting") << QByteArray("currentAction=\"movingDownAndTilting\"") << QString()
                                          << QString() << "ab+L";
    QTest::newRow("movingUp whole") << QByteArray("currentAction=\"movingUp\"") << QString() << QString() << "auf";
    QTest::newRow("other case") << QByteArray("currentAction=\"Halted\"") << QString() << QString() << QString();
}

void TestOutputTest::motorReading()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, position);
    QFETCH(QString, tilt);
    QFETCH(QString, action);
    MotorDisplay display;
    // The old text makes sure that position is rewritten on each reading. Rows without
    // relativePosition expect it to be empty afterwards, not "alt".
    display.position[1] = QStringLiteral("alt");
    readMotorStates("<u:channel index=\"1\" " + element + " />", 1, 1, display);
    QCOMPARE(display.position[1], position);
    QCOMPARE(display.tilt[1], tilt);
    // Row 6 of a channel's status column holds the text for currentAction.
    QCOMPARE(display.status[1][6], action);
}

void TestOutputTest::motorStatusKeptAndBold()
{
    MotorDisplay display;
    // Channel 1 is not channel 10, and channel 0's values are its own even
    // when the element of channel 1 follows with others.
    const QByteArray first(
        "<u:channel index=\"10\" relativePosition=\"100\" lowerLimit=\"enabled\" />"
        "<u:channel index=\"0\" />"
        "<u:channel index=\"1\" relativePosition=\"300\" lowerLimit=\"enabled\" cleaningLock=\"disabled\" "
        "weatherLock=\"enabled\" lockoutProtection=\"xx\" manualyOverridden=\"yes\" positionUnreliable=\"no\" "
        "currentAction=\"halted\" />");
    // The elements stand in the order 10, 0, 1, so the reading of 0 to 1 must find each one by its
    // index and not by its place in the reply.
    readMotorStates(first, 0, 1, display);
    QCOMPARE(display.position[0], QString());
    QCOMPARE(display.status[0][0], QString());
    QCOMPARE(display.position[1], QStringLiteral("30 %"));
    // One word per status row, in the order of the attributes in channel 1's element. The unknown
    // value "xx" in row 3 gives an empty text. Both loops index these lists up to MotorStatusRows,
    // so a new row needs an entry in each.
    const QStringList words{"aktiv", "aus", "aktiv", "", "ja", "sicher", "steht"};
    for (int row = 0; row < MotorStatusRows; ++row)
        QCOMPARE(display.status[1][row], words[row]);
    // Whether a text is bold depends on the row as well as the word. In row 5 "sicher" is bold and
    // "unsicher" is not; in row 6 "steht" is bold and a movement is not.
    const QList<bool> bold{true, false, true, false, true, true, true};
    for (int row = 0; row < MotorStatusRows; ++row)
        QCOMPARE(isBoldMotorStatus(row, words[row]), bold[row]);
    QVERIFY(!isBoldMotorStatus(5, QStringLiteral("unsicher")));
    QVERIFY(!isBoldMotorStatus(6, QStringLiteral("ab+L")));

    // A later reply without weatherLock keeps the earlier text.
    readMotorStates("<u:channel index=\"1\" lowerLimit=\"disabled\" positionUnreliable=\"yes\" />", 1, 1, display);
    // lowerLimit was "aktiv" after the first reply and is replaced because the second one carries
    // it. Only attributes that are absent keep their old text.
    QCOMPARE(display.status[1][0], QStringLiteral("aus"));
    QCOMPARE(display.status[1][2], QStringLiteral("aktiv"));
    QCOMPARE(display.status[1][5], QStringLiteral("unsicher"));
    // Position does not follow that rule: the second reply has no relativePosition, so the earlier
    // "30 %" is cleared.
    QCOMPARE(display.position[1], QString());
}

// The reading at opening of a REG module against each bad answer: the
// boxes shown, the lamps, and whether the window must close itself.
void TestOutputTest::openingVerdicts_data()
{
    // The setup word picks the branch in openingVerdicts() that prepares the Master. "good"
    // matches none of them and runs against the channel states set for all rows.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<Lamps>("lamps");
    QTest::addColumn<bool>("failed");
    const Lamps unknown{U, U, U, U, U, U, U, U};
    const Lamps orange{N, N, N, N, N, N, N, N};
    // Channel 0 is switched on and channel 7 reports no state, both set at the start of the test;
    // the six between them are off.
    QTest::newRow("good") << "good" << QStringList() << Lamps{On, Off, Off, Off, Off, Off, Off, N} << false;
    // A failure on the connection shows two boxes in this order: first the TCP error, then the
    // verdict that no answer came. The lamps stay Unknown because nothing was read.
    QTest::newRow("refused port") << "refuse" << QStringList{"TCP-Fehler", "Keine Antwort erhalten"} << unknown << true;
    QTest::newRow("silent") << "silent" << QStringList{"TCP-Fehler", "Keine Antwort erhalten"} << unknown << true;
    QTest::newRow("cut reply") << "cut" << QStringList{"TCP-Fehler", "Keine Antwort erhalten"} << unknown << true;
    QTest::newRow("401 after the login") << "401" << QStringList{"Benutzername oder Passwort ist falsch"} << unknown
                                         << true;
    QTest::newRow("status 500") << "500" << QStringList{"Der Master hat den Befehl nicht ausgeführt."} << unknown
                                << true;
    // Both module states turn all eight lamps to NotReported, but only the unknown module counts
    // as a failed request. One that is merely not connected leaves requestFailed() false.
    QTest::newRow("undefined") << "undefined" << QStringList{kUnknown} << orange << true;
    QTest::newRow("not connected") << "notConnected" << QStringList{kNotConnected} << orange << false;
    // A reply that can be judged but holds no channels gives a message without counting as failed.
    // The 1 MiB reply ends the same way, so its size alone is no error.
    QTest::newRow("no channels") << "noChannels" << QStringList{"«Channel index» nicht gefunden"} << unknown << false;
    QTest::newRow("1 MiB reply") << "huge" << QStringList{"«Channel index» nicht gefunden"} << unknown << false;
}

void TestOutputTest::openingVerdicts()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, messages);
    QFETCH(Lamps, lamps);
    QFETCH(bool, failed);
    const QString cls = QStringLiteral("masterOutModule");
    // Declared outside the branches so that the shortened wait lasts through the reading below. An
    // object local to the "silent" branch would be destroyed before the request is sent.
    std::unique_ptr<test::FastMasterLink> silence;
    m_sim->setSwitchChannel(cls, 9, 0, true);
    m_sim->setSwitchChannelStateless(cls, 9, 7);
    if (setup == "refuse") {
        m_sim->setFailure(SimMaster::Failure::Refuse);
    } else if (setup == "silent") {
        silence = std::make_unique<test::FastMasterLink>(test::SilenceWaitMs);
        m_sim->setFailure(SimMaster::Failure::Silent);
    } else if (setup == "cut") {
        m_sim->setFailure(SimMaster::Failure::ResetMidReply);
    } else if (setup == "401") {
        m_sim->setLogin("admin", "geheim");
        m_sim->setFailure(SimMaster::Failure::Always401);
        // The login prompt gets its answer in advance, so the refusal under test is the one that
        // comes after the credentials were given.
        m_login->queueLogin("admin", "geheim");
    } else if (setup == "500") {
        m_sim->setErrorStatus(500, "Internal Server Error");
        m_sim->setFailure(SimMaster::Failure::ErrorStatus);
    } else if (setup == "undefined") {
        m_sim->setModuleAnswer(cls, 9, SimMaster::ModuleAnswer::UndefinedOtherCase);
    } else if (setup == "notConnected") {
        m_sim->setModuleAnswer(cls, 9, SimMaster::ModuleAnswer::NotConnected);
    } else if (setup == "noChannels") {
        m_sim->setNextRawReply("HTTP/1.1 200 OK\r\n\r\n<u:moduleList></u:moduleList>");
    } else if (setup == "huge") {
        m_sim->setNextRawReply("HTTP/1.1 200 OK\r\n\r\n" + QByteArray(1024 * 1024, 'x'));
    }
    // One Ok is queued for each expected box, before the run starts, because the boxes come up
    // inside sendAktualisieren().
    for (int i = 0; i < messages.size(); ++i)
        m_prompts->queueAnswer(MsgAnswer::Ok);

    SwitchTestRun run(*m_data, regSwitchTestModule(9), 0, 7);
    run.sendAktualisieren(0, 7);

    // The count is compared first: a mismatch returns from the test, so at(i) in the loop cannot
    // run past the boxes shown.
    QCOMPARE(m_prompts->shown().size(), messages.size());
    // Only the beginning is compared because the box for status 500 goes on with the status line,
    // which its row leaves out.
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(m_prompts->shown().at(i).text.startsWith(messages.at(i)), qPrintable(m_prompts->shown().at(i).text));
    Lamps shown;
    for (int channel = 0; channel < 8; ++channel)
        shown.append(run.lamp(channel));
    QCOMPARE(shown, lamps);
    QCOMPARE(run.requestFailed(), failed);
    // The request must be in the log for the failing rows too, including those where no reply ever
    // came.
    QVERIFY(run.log().contains(QStringLiteral("<u:getState ")));
    // A failed opening must save nothing, or a later restore would send states that were never
    // read.
    if (failed)
        QVERIFY(run.savedState(0).isEmpty());
}

// "Ein" on channel 1 after a good opening, answered with a bad reply: its
// message, the lamp it leaves, and the saved state kept from the opening.
void TestOutputTest::hostileReplyAfterGoodOpening_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<LampState>("lamp");
    QTest::addColumn<SwitchTestRun::Result>("result");
    // After a 500 the lamp keeps the Off from the opening, since the reply says nothing about the
    // channel.
    QTest::newRow("status 500") << QByteArray("HTTP/1.1 500 Internal Server Error\r\n\r\n")
                                << "Der Master hat den Befehl nicht ausgeführt.\r\n\r\nHTTP/1.1 500 Internal Server Error"
                                << Off << SwitchTestRun::Result::Failed;
    QTest::newRow("outState maybe") << QByteArray("HTTP/1.1 200 OK\r\n\r\n<u:channel index=\"1\" outState=\"maybe\" />")
                                    << QString() << N << SwitchTestRun::Result::Done;
    // The message appears and the lamp stays Off, yet the result is Done: a reply that lacks the
    // wanted channel is not a failed request.
    QTest::newRow("channel 10 for 1") << QByteArray("HTTP/1.1 200 OK\r\n\r\n<u:channel index=\"10\" outState=\"on\" />")
                                      << "«Channel index» nicht gefunden" << Off << SwitchTestRun::Result::Done;
    // The only row with both effects: the lamp drops to NotReported and the request counts as
    // failed.
    QTest::newRow("state undefined") << QByteArray("HTTP/1.1 200 OK\r\n\r\n<u:module state=\"UNDEFINED\">") << kUnknown
                                     << N << SwitchTestRun::Result::Failed;
    QTest::newRow("no >") << QByteArray("HTTP/1.1 200 OK\r\n\r\n<u:channel index=\"1\" outState=\"on\"")
                          << "«>» nicht gefunden" << Off << SwitchTestRun::Result::Done;
}

void TestOutputTest::hostileReplyAfterGoodOpening()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(LampState, lamp);
    QFETCH(SwitchTestRun::Result, result);
    SwitchTestRun run(*m_data, regSwitchTestModule(6), 0, 7);
    QCOMPARE(run.sendAktualisieren(0, 7), SwitchTestRun::Result::Done);
    QCOMPARE(run.lamp(1), Off);
    // Set after the opening reading, so that the raw reply answers the command and not the reading
    // that saved the states.
    m_sim->setNextRawReply(reply);
    if (!message.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(run.sendCommand(1, 1, "set"), result);
    // The opening shows no box, so the last one belongs to the command. With no box at all, the
    // empty text matches a row without a message.
    QCOMPARE(m_prompts->shown().isEmpty() ? QString() : m_prompts->shown().last().text, message);
    QCOMPARE(run.lamp(1), lamp);
    // The saved state must still be the "clear" from the opening whatever the bad reply said,
    // because restore() sends it back.
    QCOMPARE(run.savedState(1), QByteArray("clear"));
    QCOMPARE(run.requestFailed(), result == SwitchTestRun::Result::Failed);
}

void TestOutputTest::restoreAfterAllOn()
{
    const QString cls = QStringLiteral("masterOutModule");
    // Channel 2 starts on and channel 5 gives no state. The opening therefore saves "set" for 2,
    // nothing for 5 and "clear" for the other six.
    m_sim->setSwitchChannel(cls, 3, 2, true);
    m_sim->setSwitchChannelStateless(cls, 3, 5);
    SwitchTestRun run(*m_data, regSwitchTestModule(3), 0, 7);
    QCOMPARE(run.sendAktualisieren(0, 7), SwitchTestRun::Result::Done);
    QCOMPARE(run.sendCommand(0, 7, "set"), SwitchTestRun::Result::Done);
    QCOMPARE(run.lamp(0), LampState::On);
    QVERIFY(m_sim->switchChannelOn(cls, 3, 0));
    // Drops the opening and the command from the record, so that the count below covers the
    // restore alone.
    m_sim->clearRequests();

    QCOMPARE(run.restore(), SwitchTestRun::Result::Done);
    // All saved channels go back in a single setState, each with its own perform value, not in one
    // request per channel.
    QCOMPARE(m_sim->requestCount(), 1);
    const SimMaster::Request request = m_sim->requests().first();
    QCOMPARE(request.soapAction(), QByteArray("setState"));
    QVERIFY(request.body.contains("<u:channel index=\"2\" perform=\"set\" />"));
    QVERIFY(request.body.contains("<u:channel index=\"0\" perform=\"clear\" />"));
    // Channel 5 has no saved state, so the restore must leave it out instead of guessing one.
    QVERIFY(!request.body.contains("index=\"5\""));
    QVERIFY(m_sim->switchChannelOn(cls, 3, 2));
    QVERIFY(!m_sim->switchChannelOn(cls, 3, 0));
    QVERIFY(m_sim->switchChannelOn(cls, 3, 5));  // never read, left as the test set it
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestOutputTest::restoreWithNothingRead()
{
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_sim->setModuleAnswer(QStringLiteral("masterInModule"), 5, SimMaster::ModuleAnswer::Undefined);
    SwitchTestRun run(*m_data, singleTestModule(5, false, 40), 0, 1);
    QCOMPARE(run.sendAktualisieren(0, 1), SwitchTestRun::Result::Failed);
    m_sim->clearRequests();
    // With no saved state there is nothing to put back: restore() answers Nothing and sends no
    // request, not even one with an empty channel list.
    QCOMPARE(run.restore(), SwitchTestRun::Result::Nothing);
    QCOMPARE(m_sim->requestCount(), 0);
}

// A reading that stopped early leaves the saved states open; a command's
// echo must not fill them with the installer's own command.
void TestOutputTest::commandEchoFillsNoSavedState()
{
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // The reply holds channel 0 only, so the reading stops at channel 1 with a message. It still
    // returns Done and leaves the states of channels 1 to 7 unsaved.
    m_sim->setNextRawReply("HTTP/1.1 200 OK\r\n\r\n<u:channel index=\"0\" outState=\"off\" />");
    SwitchTestRun run(*m_data, regSwitchTestModule(4), 0, 7);
    QCOMPARE(run.sendAktualisieren(0, 7), SwitchTestRun::Result::Done);
    QCOMPARE(run.savedState(0), QByteArray("clear"));
    QCOMPARE(run.sendCommand(5, 5, "set"), SwitchTestRun::Result::Done);
    QCOMPARE(run.lamp(5), LampState::On);
    QVERIFY(run.savedState(5).isEmpty());
    // A later reading fills the channels not yet read, with their state then.
    QCOMPARE(run.sendAktualisieren(0, 7), SwitchTestRun::Result::Done);
    // The command above switched channel 5 on in the simulated Master, so the first reading that
    // reaches it saves "set".
    QCOMPARE(run.savedState(5), QByteArray("set"));
    QCOMPARE(run.savedState(0), QByteArray("clear"));
}

void TestOutputTest::blinkingAlternates()
{
    const QString cls = QStringLiteral("masterOutModule");
    SwitchTestRun run(*m_data, regSwitchTestModule(1), 0, 7);
    // Blinking needs no opening reading. The first tick switches on, and each tick that succeeds
    // turns the phase round.
    QCOMPARE(run.blinkTick(2), SwitchTestRun::Result::Done);
    QVERIFY(m_sim->switchChannelOn(cls, 1, 2));
    QCOMPARE(run.blinkTick(2), SwitchTestRun::Result::Done);
    QVERIFY(!m_sim->switchChannelOn(cls, 1, 2));
    QCOMPARE(run.blinkTick(2), SwitchTestRun::Result::Done);
    // "5 Blinken" continues the alternation: the next tick switches off.
    QCOMPARE(run.blinkTick(5), SwitchTestRun::Result::Done);
    // The fourth tick sent "clear" to channel 5, not to channel 2, which stays on from the third.
    // The phase belongs to the run and not to a channel.
    QVERIFY(m_sim->switchChannelOn(cls, 1, 2));
    const QList<SimMaster::Request> requests = m_sim->requests();
    QCOMPARE(requests.size(), 4);
    QVERIFY(requests[0].body.contains("<u:channel index=\"2\" perform=\"set\" />"));
    QVERIFY(requests[1].body.contains("<u:channel index=\"2\" perform=\"clear\" />"));
    QVERIFY(requests[3].body.contains("<u:channel index=\"5\" perform=\"clear\" />"));
    // A failed tick reports failure, so the window stops blinking.
    m_sim->setModuleAnswer(cls, 1, SimMaster::ModuleAnswer::Undefined);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(run.blinkTick(5), SwitchTestRun::Result::Failed);
}

void TestOutputTest::requestWhileBusyIsRefused()
{
    test::FastMasterLink silence(test::SilenceWaitMs);
    m_sim->setFailure(SimMaster::Failure::Silent);
    SwitchTestRun run(*m_data, regSwitchTestModule(1), 0, 7);
    // Starts as Done, so the check for Busy can pass only if the timer really fired and the inner
    // call was refused.
    SwitchTestRun::Result inner = SwitchTestRun::Result::Done;
    int phaseBefore = -1;
    // The timer fires once an event loop runs, and that happens while sendAktualisieren() waits
    // for the silent Master. The tick thus arrives in the middle of an open request.
    QTimer::singleShot(0, [&] {
        phaseBefore = run.blinkPhase();
        inner = run.blinkTick(3);
    });
    m_prompts->queueAnswer(MsgAnswer::Ok);  // the road's time-out
    m_prompts->queueAnswer(MsgAnswer::Ok);  // no answer
    QCOMPARE(run.sendAktualisieren(0, 7), SwitchTestRun::Result::Failed);
    QCOMPARE(inner, SwitchTestRun::Result::Busy);
    // A refused tick must not turn the phase, or the next one would repeat the last command
    // instead of alternating.
    QCOMPARE(run.blinkPhase(), phaseBefore);
    // Only the reading reached the Master; the refused tick sent nothing.
    QCOMPARE(m_sim->requestCount(), 1);
}

// Runs the tests under a QCoreApplication, which gives the event loop that timers and sockets need
// without a display. The .moc include after it is required because the Q_OBJECT class is defined
// in this .cpp.
QTEST_GUILESS_MAIN(TestOutputTest)
#include "tst_outputtest.moc"
