// Assignment lists: what a source row does to switch, blind, decentral and
// dimmer outputs, timers, function modules and clock selections, and which
// inputs follow an output's state.

#include "core/errors.h"
#include "core/projectreset.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/run.h"
#include "support/scriptedprompts.h"

#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::descriptor;

namespace {
// Indentation for expected texts. The lists in these tests put a line of level n behind 2 * n + 2
// blanks: level 4 gives blanks(10), level 5 blanks(12). The comparisons are byte for byte, so one
// blank too many fails a test.
QByteArray blanks(int n) { return QByteArray(n, ' '); }
}  // namespace

// Works on an in-memory project: a test sets single cells or texts after a reset, calls one
// generator and compares the returned bytes, including attribute order, indentation and the \r\n
// line ends. Qt Test calls init and cleanup around each test function and around each row of a
// _data table, so no cell set by one case reaches the next. A slot with the suffix _data supplies
// the rows that the slot of the same name fetches.
class TstDescriptorAssignments : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void switchCommand_data();
    void switchCommand();
    void blindCommand_data();
    void blindCommand();
    void maskDigit_data();
    void maskDigit();

    void outModuleMask();
    void keyAndTimerImpulseDigits();
    void thermostatFollowsOnSwitchAndDecentral();
    void motorModuleKeyFunction_data();
    void motorModuleKeyFunction();
    void motorModulePositionAndTilt();
    void ignoredChannels();
    void decentralMixedActuator();
    void wrongTargetsGiveNothing();
    void eightSevens();
    void emptySourceAndOtherClass();
    void wrongMatrixRaises();
    void damagedKeyFunctionReportedOnce();

    void dimmerForms_data();
    void dimmerForms();
    void dimmerGroupsChannelsOfAModule();
    void masks_data();
    void masks();
    void cellsWithoutMaskOpenAnEmptyList();
    void audioActions();

    void stateFollowAllFamilies();
    void stateFollowNothing();
    void stateFollowSkipsUnusedSources();
    void stateFollowLogicInputCounts_data();
    void stateFollowLogicInputCounts();

private:
    // Builds a new DescriptorRun for each call, so whatever a run remembers is gone at the next
    // call. A test that depends on one run serving several sources has to create it itself, as
    // damagedKeyFunctionReportedOnce does. The source kind, the matrix and the module class must
    // fit together; wrongMatrixRaises shows what a mismatch does.
    QByteArray outList(int sourceKind, const ActionMatrix &matrix, int source, int moduleClass)
    {
        DescriptorRun run(*m_data, m_progress);
        return getAssignmentOutModule(run, sourceKind, matrix, std::int16_t(source), moduleClass);
    }

    // Held by pointer so that init can replace the whole project. References such as d in the
    // tests are valid until cleanup resets it.
    std::unique_ptr<ProjectData> m_data;
    // Handed to every run created here. Unlike the two pointers, it is not rebuilt by init and
    // lives as long as the test object.
    DescriptorProgress m_progress;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

void TstDescriptorAssignments::init()
{
    // The scripted prompts exist before the project data is created and reset, and cleanup
    // releases the two in the opposite order, so they are in place for the whole life of the data.
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_data = std::make_unique<ProjectData>();
    // The tests build on the state this reset leaves and set nothing but what differs from it. The
    // relay technology of module 3, the decentral technology of module 64 and empty matrix rows
    // all come from here, so a changed default shows up as failures in tests that never mention
    // it.
    ResetProjectData(*m_data);
}

void TstDescriptorAssignments::cleanup()
{
    m_data.reset();
    m_prompts.reset();
}

// The kind column is the kind of source. It matters for code 1, which switches off from kind 0 but
// becomes followState from a thermostat, kind 7. Codes 3, 5 and 6 give the same manualImpulse for
// the kinds tried here, whereas getMaskDigit does tell kinds apart for impulses.
void TstDescriptorAssignments::switchCommand_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("1 off") << 0 << 1 << 0 << QByteArray("<switch channelIndex=\"0\" command=\"off\" />\r\n");
    QTest::newRow("1 from a thermostat follows")
        << 1 << 1 << 7 << QByteArray("<switch channelIndex=\"1\" command=\"followState\" />\r\n");
    QTest::newRow("2 on") << 1 << 2 << 11 << QByteArray("<switch channelIndex=\"1\" command=\"on\" />\r\n");
    QTest::newRow("3 impulse") << 0 << 3 << 0 << QByteArray("<switch channelIndex=\"0\" command=\"manualImpulse\" />\r\n");
    QTest::newRow("5 impulse") << 0 << 5 << 9 << QByteArray("<switch channelIndex=\"0\" command=\"manualImpulse\" />\r\n");
    QTest::newRow("6 impulse") << 0 << 6 << 7 << QByteArray("<switch channelIndex=\"0\" command=\"manualImpulse\" />\r\n");
    QTest::newRow("4 toggle") << 0 << 4 << 10 << QByteArray("<switch channelIndex=\"0\" command=\"toggle\" />\r\n");
    // The last three rows pin down that a code without a switch command gives an empty array, not
    // an element with an empty command. Callers can therefore append the result unchecked.
    QTest::newRow("7 nothing") << 0 << 7 << 0 << QByteArray();
    QTest::newRow("blind code nothing") << 0 << 11 << 0 << QByteArray();
    QTest::newRow("0 nothing") << 0 << 0 << 0 << QByteArray();
}

void TstDescriptorAssignments::switchCommand()
{
    QFETCH(int, channel);
    QFETCH(int, code);
    QFETCH(int, kind);
    QFETCH(QByteArray, expected);
    QCOMPARE(getSwitchCommand(std::int16_t(channel), std::int16_t(code), kind), expected);
}

// Codes 12 and 13 depend on the source. From a key, kind 0, the channel's key function picks step
// (1) or move (0 and 2), and 3 gives nothing. From a clock entry or timer the key function is
// ignored and an end position is written. Codes 17 and 18 are the manual commands for other
// sources and do obey the key function.
void TstDescriptorAssignments::blindCommand_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("keyFunction");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray b = "<blind channelIndex=\"2\" ";
    QTest::newRow("11 halt") << 11 << 0 << 0 << b + "command=\"halt\" />\r\n";
    QTest::newRow("12 key step") << 12 << 1 << 0 << b + "command=\"manualStepUp\" />\r\n";
    QTest::newRow("12 key move") << 12 << 0 << 0 << b + "command=\"manualMoveUp\" />\r\n";
    QTest::newRow("12 key press mode") << 12 << 2 << 0 << b + "command=\"manualMoveUp\" />\r\n";
    QTest::newRow("12 key function 3") << 12 << 3 << 0 << QByteArray();
    QTest::newRow("13 key step") << 13 << 1 << 0 << b + "command=\"manualStepDown\" />\r\n";
    QTest::newRow("13 key move") << 13 << 2 << 0 << b + "command=\"manualMoveDown\" />\r\n";
    // Key function 1 would mean a step for a key, but kind 10 turns the same code into a full run:
    // up is position 0 with tilt 1000, and down in the next row is position 1000 with tilt 0.
    QTest::newRow("12 clock entry")
        << 12 << 1 << 10
        << b + "command=\"autoPositionAndTilt\" relativePosition=\"0\" relativeTilt=\"1000\" />\r\n";
    QTest::newRow("13 timer")
        << 13 << 1 << 11
        << b + "command=\"autoPositionAndTilt\" relativePosition=\"1000\" relativeTilt=\"0\" />\r\n";
    // Code 14 uses the position alone and code 15 the tilt alone. The unused value is written as
    // -1, so the 700 or 250 passed in must not appear.
    QTest::newRow("14 position")
        << 14 << 0 << 11 << b + "command=\"autoPosition\" relativePosition=\"250\" relativeTilt=\"-1\" />\r\n";
    // Codes 15 and 16 end in "/>" without a blank before it, while the other commands have one.
    // The expected text keeps this difference because the comparison is exact.
    QTest::newRow("15 tilt, no blank")
        << 15 << 0 << 11 << b + "command=\"autoTilt\" relativePosition=\"-1\" relativeTilt=\"700\"/>\r\n";
    QTest::newRow("16 both, no blank")
        << 16 << 0 << 9 << b + "command=\"autoPositionAndTilt\" relativePosition=\"250\" relativeTilt=\"700\"/>\r\n";
    QTest::newRow("17 from a timer") << 17 << 1 << 11 << b + "command=\"manualStepUp\" />\r\n";
    QTest::newRow("18 from a timer") << 18 << 0 << 11 << b + "command=\"manualMoveDown\" />\r\n";
    QTest::newRow("switch code nothing") << 2 << 0 << 0 << QByteArray();
    QTest::newRow("19 nothing") << 19 << 0 << 0 << QByteArray();
}

void TstDescriptorAssignments::blindCommand()
{
    QFETCH(int, code);
    QFETCH(int, keyFunction);
    QFETCH(int, kind);
    QFETCH(QByteArray, expected);
    // Channel 2, position 250 and tilt 700 are fixed for all rows, two different numbers so that a
    // swap would show. The tilt is written as passed; turning a stored tilt into this value
    // happens before this call, see motorModulePositionAndTilt.
    QCOMPARE(getBlindCommand(2, std::int16_t(code), std::int16_t(keyFunction), 250, 700, kind), expected);
}

// The part is the digit times ten to the power of the channel, so channel 0 is the rightmost
// decimal digit of a mask. Toggle on channel 2 has digit 3 and part 3 * 100 = 300; on for channel
// 7 gives 2 * 10000000 = 20000000.
void TstDescriptorAssignments::maskDigit_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("part");
    QTest::newRow("1 off") << 0 << 1 << 11 << 1 << 1;
    QTest::newRow("1 thermostat") << 3 << 1 << 7 << 7 << 7000;
    QTest::newRow("2 on") << 7 << 2 << 0 << 2 << 20000000;
    QTest::newRow("4 toggle") << 2 << 4 << 0 << 3 << 300;
    // Impulse codes depend on the source: a key gives digit 4, a timer or a thermostat digit 5.
    // The two outcomes are kept apart here because the plain switch command does not show the
    // difference.
    QTest::newRow("3 key") << 1 << 3 << 0 << 4 << 40;
    QTest::newRow("5 key") << 1 << 5 << 0 << 4 << 40;
    QTest::newRow("6 timer") << 1 << 6 << 11 << 5 << 50;
    QTest::newRow("3 thermostat") << 1 << 3 << 7 << 5 << 50;
    QTest::newRow("7") << 0 << 7 << 0 << 7 << 7;
    // Codes outside the mask range, including a negative one, must give digit 0 and part 0, so
    // that adding the part leaves the other channels of the mask untouched.
    QTest::newRow("blind code") << 0 << 12 << 0 << 0 << 0;
    QTest::newRow("negative") << 0 << -2 << 0 << 0 << 0;
    QTest::newRow("8") << 0 << 8 << 0 << 0 << 0;
}

void TstDescriptorAssignments::maskDigit()
{
    QFETCH(int, channel);
    QFETCH(int, code);
    QFETCH(int, kind);
    QFETCH(int, digit);
    QFETCH(int, part);
    std::int16_t value = std::int16_t(code);
    // Starts at -1, a value no row expects, so a call that failed to write the part would be
    // noticed. The code itself is passed by reference and replaced by the digit, hence the copy
    // into value.
    std::int32_t maskPart = -1;
    getMaskDigit(std::int16_t(channel), value, kind, maskPart);
    QCOMPARE(int(value), digit);
    QCOMPARE(int(maskPart), part);
}

void TstDescriptorAssignments::outModuleMask()
{
    ProjectData &d = *m_data;
    // Timer step 7: module 3 (relay, technology 00) channel 0 on, channel 2 toggle.
    d.array_matrix_Timer_Switch.at(7, 3 * 8 + 0, 0) = 2;
    // A matrix column is module * 8 + channel, so these are columns 24 and 26 and belong to one
    // module. Their parts, 2 for on and 3 * 100 for toggle, are added up to 302 and padded to
    // eight digits in one assignment.
    d.array_matrix_Timer_Switch.at(7, 3 * 8 + 2, 0) = 4;
    QCOMPARE(outList(sourcekind::TimerEvents, d.array_matrix_Timer_Switch, 7, 1),
             QByteArray("<assignment moduleClass=\"masterOutModule\" moduleIndex=\"3\" mask=\"00000302\" />\r\n"));
}

void TstDescriptorAssignments::keyAndTimerImpulseDigits()
{
    ProjectData &d = *m_data;
    // The same code 3 is stored at the same row and column of two matrices, so the source kind
    // alone explains the different digit. Column 17 is module 2, channel 1, which puts the digit
    // in the tens: 40 for the key and 50 for the timer.
    d.array_matrix_Tasten_Switch.at(4, 2 * 8 + 1, 0) = 3;
    d.array_matrix_Timer_Switch.at(4, 2 * 8 + 1, 0) = 3;
    QCOMPARE(outList(sourcekind::Keys, d.array_matrix_Tasten_Switch, 4, 1),
             QByteArray("<assignment moduleClass=\"masterOutModule\" moduleIndex=\"2\" mask=\"00000040\" />\r\n"));
    QCOMPARE(outList(sourcekind::TimerEvents, d.array_matrix_Timer_Switch, 4, 1),
             QByteArray("<assignment moduleClass=\"masterOutModule\" moduleIndex=\"2\" mask=\"00000050\" />\r\n"));
}

void TstDescriptorAssignments::thermostatFollowsOnSwitchAndDecentral()
{
    ProjectData &d = *m_data;
    // The thermostat matrices have no planes.
    d.array_matrix_Thermo_Switch.at(5, 9, 0) = 1;     // module 1 channel 1
    // Decentral actuators take two columns each, not eight, so actuator 6 starts at column 12.
    d.array_matrix_Thermo_TASwitch.at(5, 2 * 6, 0) = 1;  // actuator 6 channel 0 (technology 40)
    QCOMPARE(outList(sourcekind::Thermostats, d.array_matrix_Thermo_Switch, 5, 1),
             QByteArray("<assignment moduleClass=\"masterOutModule\" moduleIndex=\"1\" mask=\"00000070\" />\r\n"));
    // Module class 0 selects the decentral outputs. They are listed as child elements per channel,
    // whereas the relay module above packs the same follow action into a mask as digit 7.
    QCOMPARE(outList(sourcekind::Thermostats, d.array_matrix_Thermo_TASwitch, 5, 0),
             QByteArray("<assignment moduleClass=\"masterInModule\" moduleIndex=\"6\">\r\n"
                        "  <switch channelIndex=\"0\" command=\"followState\" />\r\n"
                        "</assignment>\r\n"));
}

void TstDescriptorAssignments::motorModuleKeyFunction_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("keyFunction");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray open = "<assignment moduleClass=\"masterBlindModule\" moduleIndex=\"12\">\r\n";
    const QByteArray close = "</assignment>\r\n";
    QTest::newRow("key, step mode")
        << 0 << "1" << open + "  <blind channelIndex=\"0\" command=\"manualStepUp\" />\r\n" + close;
    // When no channel yields a command the enclosing assignment must be missing too. An element
    // with no content would be wrong here, so the module element may be written only once a
    // command exists.
    QTest::newRow("key, function 3: nothing at all") << 0 << "3" << QByteArray();
    QTest::newRow("clock entry")
        << 10 << "1"
        << open + "  <blind channelIndex=\"0\" command=\"autoPositionAndTilt\" relativePosition=\"0\" "
                  "relativeTilt=\"1000\" />\r\n" +
               close;
}

void TstDescriptorAssignments::motorModuleKeyFunction()
{
    QFETCH(int, kind);
    QFETCH(QString, keyFunction);
    QFETCH(QByteArray, expected);
    ProjectData &d = *m_data;
    // The leading two characters of the technology text select the kind of module; 05 makes module
    // 12 a motor module. Its key functions are stored per channel at module * 8 + channel, so
    // index 96 is channel 0.
    d.array_SwitchModuleTechnology[12] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    d.array_Mot_Tastenfunktion[12 * 8] = keyFunction;
    const ActionMatrix &matrix = kind == 0 ? d.array_matrix_Tasten_Switch : d.array_matrix_Schaltuhren_Switch;
    // The cast is allowed because both matrices are non-const members of the project; the
    // reference is const merely to suit the conditional expression and outList. Code 12 goes into
    // the matrix that belongs to the source kind under test.
    const_cast<ActionMatrix &>(matrix).at(3, 12 * 8, 0) = 12;
    QCOMPARE(outList(kind, matrix, 3, 1), expected);
}

void TstDescriptorAssignments::motorModulePositionAndTilt()
{
    ProjectData &d = *m_data;
    d.array_SwitchModuleTechnology[9] = QStringLiteral("06Antrieb 4 x 24 VDC Mk2");
    // Plane 0 holds the code, plane 1 the position and plane 2 the tilt. The tilt is stored the
    // other way round from the output: 300 here is written as 1000 - 300 = 700, while the position
    // 500 goes out unchanged.
    d.array_matrix_Wetter_Switch.at(1, 9 * 8 + 1, 0) = 16;
    d.array_matrix_Wetter_Switch.at(1, 9 * 8 + 1, 1) = 500;
    d.array_matrix_Wetter_Switch.at(1, 9 * 8 + 1, 2) = 300;
    // Code 14 needs the position alone, so plane 2 of this channel is left as reset and the output
    // shows -1 for the tilt, not a converted value.
    d.array_matrix_Wetter_Switch.at(1, 9 * 8 + 3, 0) = 14;
    d.array_matrix_Wetter_Switch.at(1, 9 * 8 + 3, 1) = 250;
    QCOMPARE(outList(sourcekind::ResultSignals, d.array_matrix_Wetter_Switch, 1, 1),
             QByteArray("<assignment moduleClass=\"masterBlindModule\" moduleIndex=\"9\">\r\n"
                        "  <blind channelIndex=\"1\" command=\"autoPositionAndTilt\" relativePosition=\"500\" "
                        "relativeTilt=\"700\"/>\r\n"
                        "  <blind channelIndex=\"3\" command=\"autoPosition\" relativePosition=\"250\" "
                        "relativeTilt=\"-1\" />\r\n"
                        "</assignment>\r\n"));
}

void TstDescriptorAssignments::ignoredChannels()
{
    ProjectData &d = *m_data;
    // Channels 4 to 7 of a Mk2 motor module, channels 2 to 7 of a REG module
    // with a decentral technology (module 64 starts with technology 40).
    d.array_SwitchModuleTechnology[12] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    // Code 11 would give a halt on channels 0 to 3. A motor module still occupies eight columns in
    // the matrix, so the upper four exist but have no output and must be passed over.
    for (int c = 4; c < 8; ++c)
        d.array_matrix_Tasten_Switch.at(0, 12 * 8 + c, 0) = 11;
    // A decentral actuator listed among the REG modules also occupies eight columns but has two
    // channels. Columns 514 to 519 are therefore filled with a valid code that must not appear in
    // the result.
    for (int c = 2; c < 8; ++c)
        d.array_matrix_Tasten_Switch.at(0, 64 * 8 + c, 0) = 2;
    QCOMPARE(outList(sourcekind::Keys, d.array_matrix_Tasten_Switch, 0, 1), QByteArray());
}

void TstDescriptorAssignments::decentralMixedActuator()
{
    ProjectData &d = *m_data;
    // Technology 42 is mixed: channel 0 takes switch codes and channel 1 blind codes. Columns 18
    // and 19 are the two channels of actuator 9, and both commands share one assignment in channel
    // order.
    d.array_DezModuleTechnology[9] = QStringLiteral("42Schaltaktor DEZ S/M");
    d.array_matrix_Tasten_TASwitch.at(1, 18, 0) = 2;
    d.array_matrix_Tasten_TASwitch.at(1, 19, 0) = 11;
    QCOMPARE(outList(sourcekind::Keys, d.array_matrix_Tasten_TASwitch, 1, 0),
             QByteArray("<assignment moduleClass=\"masterInModule\" moduleIndex=\"9\">\r\n"
                        "  <switch channelIndex=\"0\" command=\"on\" />\r\n"
                        "  <blind channelIndex=\"1\" command=\"halt\" />\r\n"
                        "</assignment>\r\n"));
    // The same actuator as a REG module on a bus coupler.
    d.array_SwitchModuleTechnology[70] = QStringLiteral("42Schaltaktor DEZ S/M");
    // Here the channels are found at 70 * 8, with eight columns per module instead of two. The
    // child elements are the same as for the decentral list, but the module class becomes
    // masterBlindModule and the index is the REG module number.
    d.array_matrix_Tasten_Switch.at(1, 70 * 8, 0) = 2;
    d.array_matrix_Tasten_Switch.at(1, 70 * 8 + 1, 0) = 11;
    QCOMPARE(outList(sourcekind::Keys, d.array_matrix_Tasten_Switch, 1, 1),
             QByteArray("<assignment moduleClass=\"masterBlindModule\" moduleIndex=\"70\">\r\n"
                        "  <switch channelIndex=\"0\" command=\"on\" />\r\n"
                        "  <blind channelIndex=\"1\" command=\"halt\" />\r\n"
                        "</assignment>\r\n"));
}

void TstDescriptorAssignments::wrongTargetsGiveNothing()
{
    ProjectData &d = *m_data;
    d.array_SwitchModuleTechnology[12] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    // Code and output type have to match. Code 11 on a relay has mask digit 0 and code 2 on a
    // motor channel gives no blind command, so neither module gets an assignment although both
    // cells are filled.
    d.array_matrix_Tasten_Switch.at(2, 0, 0) = 11;       // blind code on a relay module
    d.array_matrix_Tasten_Switch.at(2, 12 * 8, 0) = 2;   // switch code on a motor channel
    QCOMPARE(outList(sourcekind::Keys, d.array_matrix_Tasten_Switch, 2, 1), QByteArray());
}

void TstDescriptorAssignments::eightSevens()
{
    ProjectData &d = *m_data;
    // Eight sevens are the largest mask that the codes can produce. The sum 77777777 still fits
    // the 32-bit part that getMaskDigit works with and must come out with all eight digits.
    for (int c = 0; c < 8; ++c)
        d.array_matrix_Tasten_Switch.at(1023, 63 * 8 + c, 0) = 7;
    // A relay module among the bus couplers, near the end of the row.
    d.array_SwitchModuleTechnology[121] = QStringLiteral("00Relais 8");
    // Module 121 lies among the indexes used for bus couplers, yet its technology 00 makes it a
    // masked relay module. The technology text decides the form of the output, not the index.
    // Channel 7 puts the 2 in the leftmost digit.
    d.array_matrix_Tasten_Switch.at(1023, 121 * 8 + 7, 0) = 2;
    QCOMPARE(outList(sourcekind::Keys, d.array_matrix_Tasten_Switch, 1023, 1),
             QByteArray("<assignment moduleClass=\"masterOutModule\" moduleIndex=\"63\" mask=\"77777777\" />\r\n"
                        "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"121\" mask=\"20000000\" />\r\n"));
}

void TstDescriptorAssignments::emptySourceAndOtherClass()
{
    ProjectData &d = *m_data;
    QCOMPARE(outList(sourcekind::Keys, d.array_matrix_Tasten_Switch, 5, 1), QByteArray());
    d.array_matrix_Tasten_Switch.at(5, 0, 0) = 2;
    // The row now has a filled cell, so the empty result comes from module class 2 alone. Class 3
    // gives the same relay assignment as class 1, which the next check holds fast.
    QCOMPARE(outList(sourcekind::Keys, d.array_matrix_Tasten_Switch, 5, 2), QByteArray());
    QCOMPARE(outList(sourcekind::Keys, d.array_matrix_Tasten_Switch, 5, 3),
             QByteArray("<assignment moduleClass=\"masterOutModule\" moduleIndex=\"0\" mask=\"00000002\" />\r\n"));
}

void TstDescriptorAssignments::wrongMatrixRaises()
{
    ProjectData &d = *m_data;
    // The decentral key matrix belongs to module class 0 and is passed with class 1 here. The
    // mismatch has to be raised as an error rather than read with the wrong number of columns per
    // module, which would give plausible but false assignments.
    try {
        outList(sourcekind::Keys, d.array_matrix_Tasten_TASwitch, 0, 1);
        // Reached when outList returns normally. QFAIL records the failure and leaves the
        // function, so the test cannot pass without the error.
        QFAIL("no error raised");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), 42);
        QCOMPARE(e.source(), QStringLiteral("Init_flash.getAssignmentOutModule"));
        QCOMPARE(e.description(), QStringLiteral("Init_flash.getAssignmentOutModule failed"));
    }
}

void TstDescriptorAssignments::damagedKeyFunctionReportedOnce()
{
    ProjectData &d = *m_data;
    d.array_SwitchModuleTechnology[12] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    d.array_Mot_Tastenfunktion[12 * 8] = QStringLiteral("x");
    d.array_Mot_Tastenfunktion[12 * 8 + 1] = QString();
    // Index 500 is module 62, channel 4, which no source in this test addresses. It adds another
    // unreadable text, and the number of messages must stay at one all the same.
    d.array_Mot_Tastenfunktion[500] = QStringLiteral("?");
    for (int source = 0; source < 3; ++source) {
        d.array_matrix_Tasten_Switch.at(source, 12 * 8, 0) = 12;
        d.array_matrix_Tasten_Switch.at(source, 12 * 8 + 1, 0) = 13;
    }
    // Exactly one answer is queued for the one message expected. The checks at the end need both
    // counts: one message shown and no answer left over.
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    // One run serves all three sources on purpose. With outList each source would get a new run,
    // and the test could not show that repeated reads of the same damaged texts within a run stay
    // quiet.
    DescriptorRun run(d, m_progress);
    for (int source = 0; source < 3; ++source) {
        // The damaged texts count as 0: move up and down.
        QCOMPARE(getAssignmentOutModule(run, sourcekind::Keys, d.array_matrix_Tasten_Switch, std::int16_t(source), 1),
                 QByteArray("<assignment moduleClass=\"masterBlindModule\" moduleIndex=\"12\">\r\n"
                            "  <blind channelIndex=\"0\" command=\"manualMoveUp\" />\r\n"
                            "  <blind channelIndex=\"1\" command=\"manualMoveDown\" />\r\n"
                            "</assignment>\r\n"));
    }
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->pendingAnswers(), 0);
}

// The four planes of a cell are two flag planes, the value and the speed. In the full form flag 1
// means up in plane 0 and down in plane 1, and 16 means alternateValueZero in plane 0 and
// callStoredValue in plane 1. Thus 17 is 16 + 1 and sets both. Up and down together give
// alternateUpDown, neither gives hold.
void TstDescriptorAssignments::dimmerForms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QList<int>>("planes");
    QTest::addColumn<QByteArray>("dim");  // empty: no element at all

    // Builds the expected full element for channel 1, the channel that dimmerForms fills. The
    // fixed form shares these attributes, with hold, no and no at the end.
    const auto full = [](const char *value, const char *speed, const char *direction, const char *stored,
                         const char *alternate) {
        return QByteArray("<dim channelIndex=\"1\" value=\"") + value + "\" speed=\"" + speed + "\" direction=\"" +
               direction + "\" callStoredValue=\"" + stored + "\" alternateValueZero=\"" + alternate + "\" />";
    };
    const int Full = int(DimForm::Full), Fixed = int(DimForm::Fixed), ValueOnly = int(DimForm::ValueOnly);
    QTest::newRow("full up") << Full << QList<int>{1, 0, 0, 0} << full("1", "0", "up", "no", "no");
    QTest::newRow("full 17 16 1 3") << Full << QList<int>{17, 16, 1, 3} << full("0", "3", "up", "yes", "yes");
    QTest::newRow("full both directions") << Full << QList<int>{1, 1, 0, 0}
                                          << full("1", "0", "alternateUpDown", "no", "no");
    QTest::newRow("full down") << Full << QList<int>{0, 17, 40, 2} << full("40", "2", "down", "yes", "no");
    QTest::newRow("full 16 alone") << Full << QList<int>{16, 0, 0, 0} << full("1", "0", "hold", "no", "yes");
    QTest::newRow("full plane 1 16 alone") << Full << QList<int>{0, 16, 0, 0} << full("1", "0", "hold", "yes", "no");
    // Flags 2 and 3 are neither 1, 16 nor 17 and count as no action. A speed on its own, as in the
    // next row, does not make a command either.
    QTest::newRow("full other flags") << Full << QList<int>{2, 3, 0, 9} << QByteArray();
    QTest::newRow("full speed alone") << Full << QList<int>{0, 0, 0, 5} << QByteArray();
    // The value plane needs a way to tell 0 from unset. A stored 1 therefore means value 0, and a
    // stored 0 means not set, which the full form writes as 1 when a flag is present. Larger
    // values such as 40 go out unchanged.
    QTest::newRow("full value 0 is 1") << Full << QList<int>{0, 0, 1, 0} << full("0", "0", "hold", "no", "no");
    // The fixed form ignores the two flag planes and writes hold, no and no whatever they contain.
    // It depends on the value plane: without a value there is no element, even if a speed is
    // given.
    QTest::newRow("fixed") << Fixed << QList<int>{1, 17, 50, 2} << full("50", "2", "hold", "no", "no");
    QTest::newRow("fixed without value") << Fixed << QList<int>{1, 1, 0, 5} << QByteArray();
    // The shortest form ignores the flags as well and leaves out their attributes. The stored
    // value 1 is again written as 0.
    QTest::newRow("value only") << ValueOnly << QList<int>{17, 1, 1, 4}
                                << QByteArray("<dim channelIndex=\"1\" value=\"0\" speed=\"4\" />");
    QTest::newRow("value only without value") << ValueOnly << QList<int>{17, 1, 0, 4} << QByteArray();
}

void TstDescriptorAssignments::dimmerForms()
{
    QFETCH(int, form);
    QFETCH(QList<int>, planes);
    QFETCH(QByteArray, dim);
    ProjectData &d = *m_data;
    // Dimmer modules have four channels, so column 9 is module 2, channel 1. The loop fills all
    // four planes of this one cell.
    for (int p = 0; p < 4; ++p)
        d.array_matrix_Tasten_Dimmer.at(30, 2 * 4 + 1, p) = std::int16_t(planes[p]);  // module 2, channel 1
    QByteArray out;
    AssignmentList list(out, 4);
    // The list is never opened explicitly. The first real command opens it, and close writes the
    // end tag just for an opened list, which is why a cell without a command leaves the output
    // completely empty. Level 5 is the level of the assignments inside the list of level 4.
    appendDimmerCommands(list, d.array_matrix_Tasten_Dimmer, 30, DimForm(form), 5);
    list.close();
    const QByteArray expected =
        dim.isEmpty() ? QByteArray()
                      : blanks(10) + "<assignmentList>\r\n" + blanks(12) +
                            "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"2\">\r\n" + blanks(14) + dim +
                            "\r\n" + blanks(12) + "</assignment>\r\n" + blanks(10) + "</assignmentList>\r\n";
    QCOMPARE(out, expected);
}

void TstDescriptorAssignments::dimmerGroupsChannelsOfAModule()
{
    ProjectData &d = *m_data;
    d.array_matrix_Timer_Dimmer.at(0, 2 * 4 + 0, 2) = 60;
    // The gap at channels 1 and 2 must not split the module: channels 0 and 3 appear under one
    // assignment, in ascending order. The value 1 stored here is written as 0.
    d.array_matrix_Timer_Dimmer.at(0, 2 * 4 + 3, 2) = 1;
    d.array_matrix_Timer_Dimmer.at(0, 2 * 4 + 3, 3) = 5;
    d.array_matrix_Timer_Dimmer.at(0, 31 * 4 + 2, 2) = 100;
    QByteArray out;
    AssignmentList list(out, 3);
    // The list is opened beforehand this time. The append call must notice this and not write a
    // second start tag.
    list.open();
    appendDimmerCommands(list, d.array_matrix_Timer_Dimmer, 0, DimForm::Fixed, 4);
    list.close();
    const QByteArray fixed = "\" direction=\"hold\" callStoredValue=\"no\" alternateValueZero=\"no\" />\r\n";
    QCOMPARE(out, blanks(8) + "<assignmentList>\r\n" +                                             //
                      blanks(10) + "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"2\">\r\n" +  //
                      blanks(12) + "<dim channelIndex=\"0\" value=\"60\" speed=\"0" + fixed +         //
                      blanks(12) + "<dim channelIndex=\"3\" value=\"0\" speed=\"5" + fixed +          //
                      blanks(10) + "</assignment>\r\n" +                                              //
                      blanks(10) + "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"31\">\r\n" +  //
                      blanks(12) + "<dim channelIndex=\"2\" value=\"100\" speed=\"0" + fixed +        //
                      blanks(10) + "</assignment>\r\n" +                                              //
                      blanks(8) + "</assignmentList>\r\n");
}

// The stored number is a choice, not the mask. For a timer, 1 to 3 set the digits 20, 2000 and
// 3000, and 4 to 6 set 2, 200 and 300. Function modules shift a 4 to the fifth or sixth digit from
// the right. For clock selections the number is itself the last digit.
void TstDescriptorAssignments::masks_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("mask");
    const int T = int(MaskTarget::Timer), F = int(MaskTarget::Template), C = int(MaskTarget::ClockSelection);
    QTest::newRow("timer 1") << T << 1 << QByteArray("00000020");
    QTest::newRow("timer 2") << T << 2 << QByteArray("00002000");
    QTest::newRow("timer 3") << T << 3 << QByteArray("00003000");
    QTest::newRow("timer 4") << T << 4 << QByteArray("00000002");
    QTest::newRow("timer 5") << T << 5 << QByteArray("00000200");
    QTest::newRow("timer 6") << T << 6 << QByteArray("00000300");
    QTest::newRow("function module 1") << F << 1 << QByteArray("00040000");
    QTest::newRow("function module 2") << F << 2 << QByteArray("00400000");
    QTest::newRow("clock selection 1") << C << 1 << QByteArray("00000001");
    QTest::newRow("clock selection 2") << C << 2 << QByteArray("00000002");
    QTest::newRow("clock selection 3") << C << 3 << QByteArray("00000003");
}

void TstDescriptorAssignments::masks()
{
    QFETCH(int, target);
    QFETCH(int, value);
    QFETCH(QByteArray, mask);
    ProjectData &d = *m_data;
    const char *className = nullptr;
    ActionMatrix *matrix = nullptr;
    int index = 0;
    // Each target kind has its own matrix and module class, and the index differs per case so that
    // a fixed or mixed-up module index would be noticed.
    switch (MaskTarget(target)) {
    case MaskTarget::Timer:
        matrix = &d.array_matrix_Logic_Timer;
        className = "masterTimerModule";
        index = 10;
        break;
    case MaskTarget::Template:
        matrix = &d.array_matrix_Logic_Template;
        className = "masterTemplateModule";
        index = 63;
        break;
    case MaskTarget::ClockSelection:
        matrix = &d.array_matrix_Logic_MSA;
        className = "masterTimeSwitchModule";
        index = 3;
        break;
    }
    // These matrices have one column per target module, so the column is the module index itself,
    // with no channel part.
    matrix->at(6, index) = std::int16_t(value);
    QByteArray out;
    AssignmentList list(out, 4);
    appendMaskAssignments(list, *matrix, 6, MaskTarget(target), 5);
    list.close();
    QCOMPARE(out, blanks(10) + "<assignmentList>\r\n" + blanks(12) + "<assignment moduleClass=\"" + className +
                      "\" moduleIndex=\"" + QByteArray::number(index) + "\" mask=\"" + mask + "\" />\r\n" +
                      blanks(10) + "</assignmentList>\r\n");
}

void TstDescriptorAssignments::cellsWithoutMaskOpenAnEmptyList()
{
    ProjectData &d = *m_data;
    // Each value is one above the largest that has a mask in masks_data: 6 for timers, 2 for
    // function modules and 3 for clock selections. Such a cell writes no assignment, but being
    // non-zero it still opens the list, unlike a dimmer cell without a command.
    d.array_matrix_Tasten_Timer.at(8, 0) = 7;
    d.array_matrix_Tasten_Template.at(8, 0) = 3;
    d.array_matrix_Tasten_MSA.at(8, 0) = 4;
    const QByteArray emptyList = blanks(10) + "<assignmentList>\r\n" + blanks(10) + "</assignmentList>\r\n";
    for (auto [matrix, target] : {std::pair{&d.array_matrix_Tasten_Timer, MaskTarget::Timer},
                                  std::pair{&d.array_matrix_Tasten_Template, MaskTarget::Template},
                                  std::pair{&d.array_matrix_Tasten_MSA, MaskTarget::ClockSelection}}) {
        QByteArray out;
        AssignmentList list(out, 4);
        appendMaskAssignments(list, *matrix, 8, target, 5);
        list.close();
        QCOMPARE(out, emptyList);
    }
    // A row without any cell writes no list at all.
    QByteArray out;
    // Row 9 is untouched since the reset, so nothing opens the list and close has nothing to end.
    // Together with the loop above this separates an empty row from a row with unusable cells.
    AssignmentList list(out, 4);
    appendMaskAssignments(list, d.array_matrix_Tasten_Timer, 9, MaskTarget::Timer, 5);
    list.close();
    QCOMPARE(out, QByteArray());
}

void TstDescriptorAssignments::audioActions()
{
    ProjectData &d = *m_data;
    d.array_matrix_Logic_Upnp.at(3, 4) = 2;
    d.array_matrix_Logic_Upnp.at(3, 9) = 24;  // no audio action, still opens the list
    d.array_matrix_Logic_Upnp.at(3, 30) = 10;
    // The volume comes from a second matrix at the same row and column. The stored 300 is expected
    // as 44, which is 300 - 256, so just the low byte reaches the output.
    d.array_volume_Logic_Upnp.at(3, 30) = 300;
    QByteArray out;
    AssignmentList list(out, 4);
    // The last argument is the level of the list itself, with the assignments one level deeper.
    // appendDimmerCommands and appendMaskAssignments are given the level of the assignments
    // instead, so the same layout takes 4 here and 5 there.
    appendAudioAssignments(list, d.array_matrix_Logic_Upnp, d.array_volume_Logic_Upnp, 3, 1, 4);
    list.close();
    QCOMPARE(out, blanks(10) + "<assignmentList>\r\n" +                                                    //
                      blanks(12) + "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"4\" action=\"play\">\r\n" +
                      blanks(12) + "</assignment>\r\n" +                                                       //
                      blanks(12) +
                      "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"30\" action=\"volume\">\r\n" +
                      blanks(14) + "<volume rel=\"true\">44</volume>\r\n" +                                  //
                      blanks(12) + "</assignment>\r\n" +                                                       //
                      blanks(10) + "</assignmentList>\r\n");
    // Opened at another level, closed at the list's own.
    QByteArray weather;
    AssignmentList weatherList(weather, 4);
    d.array_matrix_Wetter_Upnp.at(0, 0) = 4;
    // Level 3 opens the list behind 8 blanks and puts the assignment behind 10, but weatherList
    // was created with level 4 and closes behind 10. The start and end tags are therefore expected
    // at different depths.
    appendAudioAssignments(weatherList, d.array_matrix_Wetter_Upnp, d.array_volume_Wetter_Upnp, 0, 0, 3);
    weatherList.close();
    QCOMPARE(weather, blanks(8) + "<assignmentList>\r\n" + blanks(10) +
                          "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"0\" action=\"stop\">\r\n" +
                          blanks(10) + "</assignment>\r\n" + blanks(10) + "</assignmentList>\r\n");
}

// Sets one or more followers of the same output in each family of sources and checks them all in
// one list. The output order is fixed by family, and the numbers in the comments below follow it.
// A follower is marked by digit 7 at the position of its input.
void TstDescriptorAssignments::stateFollowAllFamilies()
{
    ProjectData &d = *m_data;
    const int s = 1344 + 17;  // decentral output 17
    const QString code = QString::number(s);
    // 1. keys 0 and 2 of address 5.
    d.array_InputLedFeedback[5 * 4 + 0] = std::int16_t(s);
    d.array_InputLedFeedback[5 * 4 + 2] = std::int16_t(s);
    // 2. weather 4 single link on A, weather 6 OR link on B.
    d.array_WeatherActive[4] = QStringLiteral("1");
    // The link type decides which digit is used: link 1 on output A gives 70, and link 3 on output
    // B gives 700. The module index is the number of the weather function; the logic modules share
    // this class and start at 32.
    d.array_WeatherEnableLink[4] = 1;
    d.array_WeatherEnableOutputA[4] = std::int16_t(s);
    d.array_WeatherActive[6] = QStringLiteral("1");
    d.array_WeatherEnableLink[6] = 3;
    d.array_WeatherEnableOutputB[6] = std::int16_t(s);
    // 3. module 3 channel 1: travel limit and weather lock; the cleaning lock
    // points to s but is not enabled.
    d.array_Mot_virtSoftUnten[3 * 8 + 1] = QStringLiteral("1") + code;
    d.array_Mot_virtWettersperre[3 * 8 + 1] = QStringLiteral("1") + code;
    d.array_Mot_virtReinigungssperre[3 * 8 + 1] = QStringLiteral("0") + code;
    // 4. decentral address 7 channel 1: lock-out protection and cleaning lock.
    d.array_MotDez_virtAussperrsperre[7 * 2 + 1] = QStringLiteral("1") + code;
    d.array_MotDez_virtReinigungssperre[7 * 2 + 1] = QStringLiteral("1") + code;
    // 5. function module 2 of type 15, enable mode 1: Enable 0 and Select 0.
    d.array_TemplateActive[2] = QStringLiteral("1");
    d.array_TemplateText[2] = QStringLiteral("Licht");
    d.array_TemplateType[2] = QStringLiteral("15");
    // The enable mode decides whether the Enable input is looked at; stateFollowSkipsUnusedSources
    // uses mode 4 to show the opposite. Enable 0 and Select 0 follow the same output but give two
    // assignments for module 2, not one combined mask.
    d.array_TemplateEnableMode[2] = QStringLiteral("1");
    d.array_TemplateEnable0[2] = code;
    d.array_TemplateSelect0[2] = code;
    // 6. logic module 0, three inputs, input 2.
    d.array_LogicActive[0] = QStringLiteral("1");
    d.array_LogicText[0] = QStringLiteral("L");
    // The stored count is one less than the number of inputs, so "2" stands for three and makes
    // input 2 valid. Logic module 0 is written as index 32, behind the weather functions.
    d.array_LogicInputCount[0] = QStringLiteral("2");
    d.array_LogicInput2[0] = code;
    // 7. thermostat 9: window contact.
    d.array_ThermoAddress[9] = QStringLiteral("12");
    d.array_ThermoFenster[9] = code;

    // Kept apart from the thermostat line so that both calls below can share it. The adjacent
    // literals join into single elements, and the order of the lines is part of what is checked.
    const QByteArray expectedHead =
        blanks(10) + "<assignmentList>\r\n" +
        blanks(12) + "<assignment moduleClass=\"masterInModule\" moduleIndex=\"5\" mask=\"00000707\" />\r\n" +
        blanks(12) + "<assignment moduleClass=\"masterLogicModule\" moduleIndex=\"4\" mask=\"00000000070\" />\r\n" +
        blanks(12) + "<assignment moduleClass=\"masterLogicModule\" moduleIndex=\"6\" mask=\"00000000700\" />\r\n" +
        blanks(12) + "<assignment moduleClass=\"masterBlindModule\" moduleIndex=\"3\">\r\n" +
        blanks(14) + "<blind channelIndex=\"1\" command=\"enableLowerLimit\" action=\"followState\" />\r\n" +
        blanks(14) +
        "<blind channelIndex=\"1\" command=\"enableWeatherLock\" relativePosition=\"-1\" relativeTilt=\"-1\" "
        "action=\"followState\" />\r\n" +
        blanks(12) + "</assignment>\r\n" +
        blanks(12) + "<assignment moduleClass=\"masterInModule\" moduleIndex=\"7\">\r\n" +
        blanks(14) +
        "<blind channelIndex=\"1\" command=\"enableCleaningLock\" relativePosition=\"-1\" relativeTilt=\"-1\" "
        "action=\"followState\" />\r\n" +
        blanks(14) +
        "<blind channelIndex=\"1\" command=\"enableLockoutProtection\" relativePosition=\"-1\" relativeTilt=\"-1\" "
        "action=\"followState\" />\r\n" +
        blanks(12) + "</assignment>\r\n" +
        blanks(12) + "<assignment moduleClass=\"masterTemplateModule\" moduleIndex=\"2\" mask=\"0000007\" />\r\n" +
        blanks(12) + "<assignment moduleClass=\"masterTemplateModule\" moduleIndex=\"2\" mask=\"0000700\" />\r\n" +
        blanks(12) + "<assignment moduleClass=\"masterLogicModule\" moduleIndex=\"32\" mask=\"00000700000\" />\r\n";
    const QByteArray thermostat =
        blanks(12) +
        "<assignment moduleClass=\"masterRoomClimateModule\" moduleIndex=\"9\" mask=\"0000000070000000\" />\r\n";
    const QByteArray tail = blanks(10) + "</assignmentList>\r\n";

    DescriptorRun run(d, m_progress);
    QByteArray out;
    appendStateFollowList(out, run, s, true);
    QCOMPARE(out, expectedHead + thermostat + tail);
    // A dimmer channel's list has no thermostat row.
    out.clear();
    // The same run is used a second time with the flag off. The rest of the list must be
    // identical, which also shows that the first call left nothing behind that alters the second.
    appendStateFollowList(out, run, s, false);
    QCOMPARE(out, expectedHead + tail);
}

void TstDescriptorAssignments::stateFollowNothing()
{
    DescriptorRun run(*m_data, m_progress);
    QByteArray out;
    // After the reset nothing refers to output 10, so not even the list element may be written.
    appendStateFollowList(out, run, 10, true);
    QCOMPARE(out, QByteArray());
}

// Every source here names output 20 but fails one condition for being in use. A single check at
// the end covers them all, so any condition that stopped working would produce a list. When adding
// a case, leave everything else about that source valid, or it proves nothing.
void TstDescriptorAssignments::stateFollowSkipsUnusedSources()
{
    ProjectData &d = *m_data;
    const int s = 20;
    // Weather function with link 0; an unused one; function and logic
    // modules not in use or without a text; a thermostat without address.
    d.array_WeatherActive[0] = QStringLiteral("1");
    d.array_WeatherEnableLink[0] = 0;
    d.array_WeatherEnableOutputA[0] = s;
    d.array_WeatherActive[1] = QStringLiteral("0");
    d.array_WeatherEnableLink[1] = 1;
    d.array_WeatherEnableOutputA[1] = s;
    d.array_TemplateActive[0] = QStringLiteral("0");
    d.array_TemplateText[0] = QStringLiteral("F");
    d.array_TemplateEnableMode[0] = QStringLiteral("1");
    d.array_TemplateEnable0[0] = QStringLiteral("20");
    d.array_TemplateActive[1] = QStringLiteral("1");
    // Function module 1 is active and has a matching mode and input, but no text was set for it.
    // The missing text alone has to exclude it.
    d.array_TemplateEnableMode[1] = QStringLiteral("1");
    d.array_TemplateEnable0[1] = QStringLiteral("20");
    d.array_TemplateActive[2] = QStringLiteral("1");
    d.array_TemplateText[2] = QStringLiteral("F");
    d.array_TemplateEnableMode[2] = QStringLiteral("4");
    d.array_TemplateEnable0[2] = QStringLiteral("20");
    d.array_LogicActive[1] = QStringLiteral("1");
    d.array_LogicText[1] = QStringLiteral("L");
    d.array_LogicInputCount[1] = QStringLiteral("0");
    d.array_LogicInput1[1] = QStringLiteral("20");  // only input 0 counts
    d.array_LogicActive[2] = QStringLiteral("1");
    d.array_LogicText[2] = QStringLiteral("L");
    // Valid counts run from "0" to "2" for one to three inputs. With "3" the module is passed over
    // entirely, so even input 0 is not looked at.
    d.array_LogicInputCount[2] = QStringLiteral("3");
    d.array_LogicInput0[2] = QStringLiteral("20");
    d.array_ThermoFenster[0] = QStringLiteral("20");
    d.array_Mot_virtSoftUnten[2] = QStringLiteral("020");  // not enabled
    // The flag is 1 and the rest, 020, is the number 20, so the text alone would match. Entry 5 is
    // module 0, channel 5, and motor channels end at 3 within each group of eight.
    d.array_Mot_virtSoftUnten[5] = QStringLiteral("1020");  // channel 5 is no motor channel
    d.array_ThermoAddress[1] = QStringLiteral("3");
    // Thermostat 1 has an address and is in use, so the unreadable text is what decides. It must
    // neither match an output nor raise an error.
    d.array_ThermoBoost[1] = QStringLiteral("kaputt");  // no number follows nothing
    DescriptorRun run(d, m_progress);
    QByteArray out;
    appendStateFollowList(out, run, s, true);
    QCOMPARE(out, QByteArray());
}

// Inputs 0 to 2 use the fourth to sixth digit from the right of an eleven-digit mask: 7000, 70000
// and 700000. The digit depends on the input alone; input 0 gives 7000 with one input as well as
// with two.
void TstDescriptorAssignments::stateFollowLogicInputCounts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("input");
    QTest::addColumn<QByteArray>("mask");
    QTest::newRow("one input") << "0" << 0 << QByteArray("00000007000");
    QTest::newRow("two inputs, input 1") << "1" << 1 << QByteArray("00000070000");
    QTest::newRow("two inputs, input 0") << "1" << 0 << QByteArray("00000007000");
    QTest::newRow("three inputs, input 2") << "2" << 2 << QByteArray("00000700000");
    // Input 1 holds the matching number, but a stored count of "0" makes input 0 the only one in
    // use, so no list is expected.
    QTest::newRow("one input, input 1 unused") << "0" << 1 << QByteArray();
}

void TstDescriptorAssignments::stateFollowLogicInputCounts()
{
    QFETCH(QString, count);
    QFETCH(int, input);
    QFETCH(QByteArray, mask);
    ProjectData &d = *m_data;
    d.array_LogicActive[31] = QStringLiteral("1");
    d.array_LogicText[31] = QStringLiteral("L");
    d.array_LogicInputCount[31] = count;
    // Pointers to the three tables let the row's input number pick the one to fill. The other two
    // stay as reset, so a mask can come from the chosen input alone.
    FixedTable<QString, model::LogicModules> *inputs[] = {&d.array_LogicInput0, &d.array_LogicInput1,
                                                          &d.array_LogicInput2};
    (*inputs[input])[31] = QStringLiteral("1030");
    DescriptorRun run(d, m_progress);
    QByteArray out;
    appendStateFollowList(out, run, 1030, true);
    // Logic module 31 appears as index 63, which is 32 + 31. An empty mask in the row stands for
    // no output at all, not for an assignment with an empty mask.
    QCOMPARE(out, mask.isEmpty() ? QByteArray()
                                 : blanks(10) + "<assignmentList>\r\n" + blanks(12) +
                                       "<assignment moduleClass=\"masterLogicModule\" moduleIndex=\"63\" mask=\"" +
                                       mask + "\" />\r\n" + blanks(10) + "</assignmentList>\r\n");
}

// Creates a main function with a QCoreApplication, so the tests run without a display. The moc
// file has to be included below because the Q_OBJECT class is declared in this source file rather
// than in a header.
QTEST_GUILESS_MAIN(TstDescriptorAssignments)
#include "tst_descriptor_assignments.moc"
