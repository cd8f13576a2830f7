// The motor test exchange: the request bodies of the single actuator and
// the blind module, the commands of the buttons, which drive types have
// slats, odd values in a reply, and one opening against the simulated
// Master.

#include "core/projectdata.h"
#include "outputs/motortest.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::outputs;
using platform::MsgAnswer;
using test::SimMaster;

// The tables below carry both types in columns, and a QVariant can hold them only once they are
// declared to Qt. An empty optional stands for a drive type that cannot be read.
Q_DECLARE_METATYPE(MotorButton)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Selects the module class whose channels and answers the tests set in the simulated Master.
const QString kBlind = QStringLiteral("masterBlindModule");

}  // namespace

// Checks the motor test from the bytes of a request to the texts on display. The fixture supplies
// the project data, the simulated Master and the scripted message boxes, and init and cleanup
// renew them around each row, so no row sees the state of another. The tests then either compare a
// request body or let a MotorTestRun refresh or send a command and read its display. QObject has
// to stay the first base class, as moc requires.
class TestMotorTest : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandLines_data();
    void commandLines();
    void readingBodies_data();
    void readingBodies();
    void slats_data();
    void slats();
    void oddValues_data();
    void oddValues();
    void commandMovesAndShows_data();
    void commandMovesAndShows();
    void onlyTheReportedMotorChanges();
    void statesStartEmptyAtEachOpening();
    void verdicts_data();
    void verdicts();
};

void TestMotorTest::init()
{
    // A failed check in init makes Qt Test skip the test itself, so no row runs without a started
    // Master.
    QVERIFY(startSimMasterTest());
}

void TestMotorTest::cleanup()
{
    // Qt Test calls cleanup after a failed row too, so the simulated Master is shut down in that
    // case as well.
    endSimMasterTest();
}

// Positions go out as tenths of the shown percentage, but tilt is reversed: slats 70 % is sent as
// (100 - 70) * 10 = 300. A -1 stands for a value that the command does not set.
void TestMotorTest::commandLines_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("motor");
    QTest::addColumn<MotorButton>("button");
    QTest::addColumn<QByteArray>("line");
    // Up means position 0 and slats 0 %, which the reversed scale sends as 1000. The single
    // actuator also names the channel class, which the blind module leaves out.
    QTest::newRow("single, up") << true << 0 << MotorButton::Up
                                << QByteArray("<u:channel index=\"0\" class=\"masterBlindModuleChannel\" "
                                              "command=\"autoPositionAndTilt\" relativePosition=\"0\" "
                                              "relativeTilt=\"1000\"  />");
    // The tilt commands end in one blank before the slash and the others in two. The comparison is
    // byte for byte, so the difference matters.
    QTest::newRow("single, slats 70 %") << true << 1 << MotorButton::Tilt70
                                        << QByteArray("<u:channel index=\"1\" class=\"masterBlindModuleChannel\" "
                                                      "command=\"autoTilt\" relativePosition=\"-1\" "
                                                      "relativeTilt=\"300\" />");
    // Stop sets neither position nor tilt, so both are -1.
    QTest::newRow("module, stop") << false << 2 << MotorButton::Stop
                                  << QByteArray("<u:channel index=\"2\" command=\"halt\" relativePosition=\"-1\" "
                                                "relativeTilt=\"-1\"  />");
    QTest::newRow("module, slats 30 %") << false << 0 << MotorButton::Tilt30
                                        << QByteArray("<u:channel index=\"0\" command=\"autoTilt\" "
                                                      "relativePosition=\"-1\" relativeTilt=\"700\" />");
    // Down is the counterpart of up: position 1000 and tilt 0, which the display shows as 100 %
    // for both.
    QTest::newRow("module, down") << false << 3 << MotorButton::Down
                                  << QByteArray("<u:channel index=\"3\" command=\"autoPositionAndTilt\" "
                                                "relativePosition=\"1000\" relativeTilt=\"0\"  />");
    QTest::newRow("module, position 30 %") << false << 1 << MotorButton::Position30
                                           << QByteArray("<u:channel index=\"1\" command=\"autoPosition\" "
                                                         "relativePosition=\"300\" relativeTilt=\"-1\"  />");
    QTest::newRow("module, position 70 %") << false << 1 << MotorButton::Position70
                                           << QByteArray("<u:channel index=\"1\" command=\"autoPosition\" "
                                                         "relativePosition=\"700\" relativeTilt=\"-1\"  />");
}

void TestMotorTest::commandLines()
{
    QFETCH(bool, single);
    QFETCH(int, motor);
    QFETCH(MotorButton, button);
    QFETCH(QByteArray, line);
    const TestModule module = single ? singleMotorTestModule(70, true) : regBlindTestModule(5);
    // The motor is passed as both first and last, so the body holds one channel line only.
    const QByteArray body = blindStateBody(module, QStringLiteral("setState"), motor, motor,
                                           motorButtonAttributes(button));
    const QByteArray moduleLine = single ? "<u:module class=\"masterBlindModule\" index=\"70\">\r\n"
                                         : "<u:module class=\"masterBlindModule\" index=\"5\">\r\n";
    // The closing tag right after the line is part of the match, so a second channel in the module
    // would fail the test. The whole body is printed on failure.
    QVERIFY2(body.contains(moduleLine + line + "\r\n</u:module>\r\n"), body.constData());
}

// The flag decides how the same motors are asked for. A push button is a masterInModule with its
// channels inside a physicalOutputChannelList, while a bus coupler is a masterBlindModule that
// holds them directly.
void TestMotorTest::readingBodies_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QByteArray>("lines");
    QTest::newRow("push button 5, motor 1")
        << false << 1 << 1
        << QByteArray("<u:module class=\"masterInModule\" index=\"5\">\r\n<u:physicalOutputChannelList>\r\n"
                      "<u:channel index=\"1\" class=\"masterBlindModuleChannel\" />\r\n"
                      "</u:physicalOutputChannelList>\r\n</u:module>\r\n");
    // First and last are both included, so 0 to 1 gives two channel lines in rising order.
    QTest::newRow("bus coupler 70, motors 0 and 1")
        << true << 0 << 1
        << QByteArray("<u:module class=\"masterBlindModule\" index=\"70\">\r\n"
                      "<u:channel index=\"0\" class=\"masterBlindModuleChannel\" />\r\n"
                      "<u:channel index=\"1\" class=\"masterBlindModuleChannel\" />\r\n</u:module>\r\n");
}

void TestMotorTest::readingBodies()
{
    QFETCH(bool, output);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QByteArray, lines);
    const int address = output ? 70 : 5;
    MotorTestRun run(*m_data, singleMotorTestModule(address, output), first, last);
    QCOMPARE(run.refresh(), TestRun::Result::Done);
    // The body is taken from the first request that reached the simulated Master, so it is what
    // was really sent.
    const QByteArray body = m_sim->requests().first().body;
    QVERIFY2(body.contains("<u:moduleList>\r\n" + lines + "</u:moduleList>\r\n"), body.constData());
    // Display places go by motor number and not by distance from the first motor: a run over motor
    // 1 alone fills place 1.
    QCOMPARE(run.display().position[std::size_t(first)], QStringLiteral("0 %"));
    QCOMPARE(run.display().tilt[std::size_t(last)], QStringLiteral("0 %"));
}

// The number in front decides and not the name. 00 and 01 have slats, 02 and 10 have none.
void TestMotorTest::slats_data()
{
    QTest::addColumn<QString>("driveType");
    QTest::addColumn<std::optional<bool>>("slats");
    QTest::newRow("00") << "00Jalousie" << std::optional<bool>(true);
    QTest::newRow("01") << "01Raffstore" << std::optional<bool>(true);
    QTest::newRow("02") << "02Rollladen" << std::optional<bool>(false);
    QTest::newRow("10") << "10Markise" << std::optional<bool>(false);
    // Without a leading number the answer is "unknown" and not "no", even though the name alone
    // would suggest slats.
    QTest::newRow("not a number") << "Jalousie" << std::optional<bool>();
    QTest::newRow("empty") << "" << std::optional<bool>();
}

void TestMotorTest::slats()
{
    QFETCH(QString, driveType);
    QFETCH(std::optional<bool>, slats);
    QCOMPARE(driveTypeHasSlats(driveType), slats);
}

// A value that cannot be used empties its box, whereas an action that cannot be used leaves the
// earlier word. An attribute missing from the reply acts in the same way.
void TestMotorTest::oddValues_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("tilt");
    QTest::addColumn<QString>("action");  // row 6, "steht" from the reading before
    QTest::newRow("empty position") << QByteArray("relativePosition=\"\" relativeTilt=\"300\"") << "" << "70 %"
                                    << "steht";
    // 99999 is beyond the accepted range and gives an empty box instead of a clamped 100 %. The
    // tilt beside it is still read, and its raw 0 shows as 100 %.
    QTest::newRow("position above 32767") << QByteArray("relativePosition=\"99999\" relativeTilt=\"0\"") << ""
                                          << "100 %" << "steht";
    // Tenths are cut off and not rounded, so 999 shows as 99 %. For tilt, -1 is a value with a
    // word of its own.
    QTest::newRow("undefined tilt") << QByteArray("relativePosition=\"999\" relativeTilt=\"-1\"") << "99 %"
                                    << "Undefiniert" << "steht";
    // The unclosed quote spoils only the action. The position in front of it is still read.
    QTest::newRow("action without closing quote") << QByteArray("relativePosition=\"0\" currentAction=\"movingUp")
                                                  << "0 %" << "" << "steht";
    // Action words are compared with their letter case, so "MovingUp" is unknown and changes
    // nothing.
    QTest::newRow("action in other letter case") << QByteArray("currentAction=\"MovingUp\"") << "" << ""
                                                 << "steht";
    QTest::newRow("action") << QByteArray("currentAction=\"movingDownAndTilting\"") << "" << "" << "ab+L";
}

void TestMotorTest::oddValues()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, position);
    QFETCH(QString, tilt);
    QFETCH(QString, action);
    MotorTestRun run(*m_data, regBlindTestModule(1), 0, 3);
    // This reading gets the normal answer of the simulated Master and puts "steht" in row 6.
    // Without it a kept word could not be told from one never set.
    run.refresh();
    QCOMPARE(run.display().status[0][6], QStringLiteral("steht"));
    const QByteArray body = "<u:channel index=\"0\" " + attributes + " />\r\n";
    // The length is computed from the body because the attributes differ per row. The body is a
    // bare channel line, so the reader must find it without any enclosing elements.
    m_sim->setNextRawReply("HTTP/1.1 200 OK\r\nCONTENT-LENGTH: " + QByteArray::number(body.size()) +
                           "\r\nCONNECTION: close\r\n\r\n" + body);
    // Odd values do not make the reading fail. They only affect what is shown.
    QCOMPARE(run.refresh(), TestRun::Result::Done);
    QCOMPARE(run.display().position[0], position);
    QCOMPARE(run.display().tilt[0], tilt);
    QCOMPARE(run.display().status[0][6], action);
}

// The expected texts come from a Master that starts at 0 % for both values. A slat command leaves
// the position there, and a position command leaves the tilt.
void TestMotorTest::commandMovesAndShows_data()
{
    QTest::addColumn<MotorButton>("button");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("tilt");
    QTest::newRow("down") << MotorButton::Down << "100 %" << "100 %";
    QTest::newRow("slats 30 %") << MotorButton::Tilt30 << "0 %" << "30 %";
    QTest::newRow("slats 70 %") << MotorButton::Tilt70 << "0 %" << "70 %";
    QTest::newRow("position 70 %") << MotorButton::Position70 << "70 %" << "0 %";
}

void TestMotorTest::commandMovesAndShows()
{
    QFETCH(MotorButton, button);
    QFETCH(QString, position);
    QFETCH(QString, tilt);
    MotorTestRun run(*m_data, regBlindTestModule(5), 0, 3);
    // No refresh is needed afterwards: the command itself reads the motor back and fills the
    // display.
    QCOMPARE(run.command(0, button), TestRun::Result::Done);
    QCOMPARE(run.display().position[0], position);
    QCOMPARE(run.display().tilt[0], tilt);
    QVERIFY(run.display().position[1].isEmpty());  // only the commanded motor is read
}

void TestMotorTest::onlyTheReportedMotorChanges()
{
    SimMaster::BlindChannel moving;
    moving.relativePosition = "500";
    moving.weatherLock = "enabled";
    moving.currentAction = "movingDown";
    // The channel must be set before the first refresh, since the run shows what the Master
    // reports at that moment.
    m_sim->setBlindChannel(kBlind, 5, 1, moving);
    MotorTestRun run(*m_data, regBlindTestModule(5), 0, 3);
    run.refresh();
    QCOMPARE(run.display().position[1], QStringLiteral("50 %"));
    // The status is indexed by motor and then by row: row 2 holds the weather lock and row 6 the
    // current action.
    QCOMPARE(run.display().status[1][2], QStringLiteral("aktiv"));
    QCOMPARE(run.display().status[1][6], QStringLiteral("ab"));

    // A reply that reports motor 1 alone: the others lose their boxes,
    // keep their state words.
    const QByteArray body = "<u:channel index=\"1\" relativePosition=\"1000\" currentAction=\"halted\" />\r\n";
    m_sim->setNextRawReply("HTTP/1.1 200 OK\r\nCONTENT-LENGTH: " + QByteArray::number(body.size()) +
                           "\r\nCONNECTION: close\r\n\r\n" + body);
    run.refresh();
    QCOMPARE(run.display().position[1], QStringLiteral("100 %"));
    // The second reply says nothing about the weather lock, so the word from the first reading
    // stays even for the motor that was reported.
    QCOMPARE(run.display().status[1][2], QStringLiteral("aktiv"));
    QCOMPARE(run.display().status[1][6], QStringLiteral("steht"));
    for (const int motor : {0, 2, 3}) {
        QVERIFY(run.display().position[std::size_t(motor)].isEmpty());
        // "aus" was set by the first refresh. Its presence shows that a motor left out of the
        // reply keeps its words while its position box is emptied.
        QCOMPARE(run.display().status[std::size_t(motor)][0], QStringLiteral("aus"));
    }
}

void TestMotorTest::statesStartEmptyAtEachOpening()
{
    MotorTestRun earlier(*m_data, regBlindTestModule(5), 0, 3);
    earlier.refresh();
    // Proves that the first run did fill this word, so that the empty one at the end can only come
    // from the new run.
    QCOMPARE(earlier.display().status[2][4], QStringLiteral("nein"));
    // The reply has no body, so the second refresh brings no words of its own. A normal answer
    // would fill the row again and hide anything carried over.
    m_sim->setNextRawReply(QByteArrayLiteral("HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 0\r\nCONNECTION: close\r\n\r\n"));
    MotorTestRun run(*m_data, regBlindTestModule(5), 0, 3);
    run.refresh();
    QVERIFY(run.display().status[2][4].isEmpty());
}

// Both answers show a message, but only the unknown module makes the request fail. An unreachable
// one still counts as done.
void TestMotorTest::verdicts_data()
{
    QTest::addColumn<SimMaster::ModuleAnswer>("answer");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown") << SimMaster::ModuleAnswer::Undefined << true
                             << "Diese Baugruppe ist im Master nicht bekannt. Abhilfe: aktuelle Konfiguration zum "
                                "Master senden.";
    QTest::newRow("not reachable") << SimMaster::ModuleAnswer::NotConnected << false
                                   << "Diese Baugruppe ist im Master bekannt, aber auf dem Bus nicht erreichbar.";
}

void TestMotorTest::verdicts()
{
    QFETCH(SimMaster::ModuleAnswer, answer);
    QFETCH(bool, failed);
    QFETCH(QString, message);
    MotorTestRun run(*m_data, regBlindTestModule(6), 0, 3);
    run.refresh();
    // The first refresh must fill the boxes, otherwise finding them empty later would prove
    // nothing.
    QCOMPARE(run.display().position[3], QStringLiteral("0 %"));
    m_sim->setModuleAnswer(kBlind, 6, answer);
    // The answer is queued in advance because the message appears while refresh is still running.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(run.refresh(), failed ? TestRun::Result::Failed : TestRun::Result::Done);
    QCOMPARE(run.requestFailed(), failed);
    // A count of one also shows that the first, normal reading raised no message.
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, message);
    for (int motor = 0; motor < 4; ++motor) {
        QVERIFY(run.display().position[std::size_t(motor)].isEmpty());
        QVERIFY(run.display().tilt[std::size_t(motor)].isEmpty());
    }
    QCOMPARE(run.display().status[3][0], QStringLiteral("aus"));  // the words stay
}

// Creates a QCoreApplication, which provides an event loop for the exchange with the simulated
// Master but needs no display.
QTEST_GUILESS_MAIN(TestMotorTest)
#include "tst_motortest.moc"
