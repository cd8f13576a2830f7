// The sections of switch, blind, timer, audio and function modules, byte
// for byte on small projects.

#include "core/projectreset.h"
#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "support/scriptedprompts.h"

#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::descriptor;

namespace {
// One descriptor line at a level: 2 × (level + 1) blanks, text, CR LF.
QByteArray L(int level, const QByteArray &text) { return QByteArray(2 * (level + 1), ' ') + text + "\r\n"; }

// The banners use three rule lengths: switch, timer and audio sections share this one, while the
// blind and function-module sections have longer ones. The rules must stay above the heads built
// from them, because constants of one source file are initialised in the order in which they are
// defined.
const QByteArray Rule44 = "<!-- ++++++++++++++++++++++++++++++++++++++++++++ -->\r\n";
const QByteArray Rule46 = "<!-- ++++++++++++++++++++++++++++++++++++++++++++++ -->\r\n";
const QByteArray Rule47 = "<!-- +++++++++++++++++++++++++++++++++++++++++++++++ -->\r\n";
// A rule already ends with CR LF, so only the title gets one added here. The result is three
// complete lines without indentation.
QByteArray banner(const QByteArray &rule, const char *title) { return rule + title + "\r\n" + rule; }

// The head ends with the list element at level 1, which L turns into four blanks. A section's
// expected text is its head, its modules and ListEnd, joined without separators because the pieces
// bring their own line ends.
const QByteArray OutHead = banner(Rule44, "<!-- masterOutModule ++++++++++++++++++++++++++++ -->") +
                           L(1, "<moduleList class=\"masterOutModule\">");
const QByteArray BlindHead = banner(Rule46, "<!-- masterBlindModule ++++++++++++++++++++++++++++ -->") +
                             L(1, "<moduleList class=\"masterBlindModule\">");
const QByteArray TimerHead = banner(Rule44, "<!-- masterTimerModule ++++++++++++++++++++++++++ -->") +
                             L(1, "<moduleList class=\"masterTimerModule\">");
const QByteArray UpnpHead = banner(Rule44, "<!-- masterUpnpModule +++++++++++++++++++++++++++ -->") +
                            L(1, "<moduleList class=\"masterUpnpModule\">");
const QByteArray TemplateHead = banner(Rule47, "<!-- masterTemplateModule ++++++++++++++++++++++++++ -->") +
                                L(1, "<moduleList class=\"masterTemplateModule\">");
// One constant serves all five sections, since their heads open the same element and differ only
// in the class value.
const QByteArray ListEnd = L(1, "</moduleList>");
// Level 2, so six blanks, the same indentation as the line that opens a module.
const QByteArray ModuleEnd = L(2, "</module>");

// The switch section writes this line between a module's description and its first channel. No
// test sets these times, so the numbers are those of a freshly reset project.
const QByteArray TimingLine =
    L(3, "<blind holdTime=\"120000\" stepTimeOpen=\"110\" stepTimeClose=\"110\" stepTimePause=\"300\" stepCount=\"6\" />");
}  // namespace

// Each test fills a few fields of a reset project, runs one section writer and compares the text
// with an expectation assembled from L lines. The same run also shows in two side channels, the
// project's module counter and the progress text. A change in indentation, attribute order or line
// ends breaks a comparison just as a wrong value does.
class TstDescriptorSections : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so no test sees the fields another has set.
    void init();
    void cleanup();

    void outModules();
    // The _data suffix ties this slot to outChannelRelayEco: Qt Test runs it first and then calls
    // the test once for each row.
    void outChannelRelayEco_data();
    void outChannelRelayEco();
    void blindModules();
    void timerModules();
    void damagedTimerTimeReportedOnce();
    void upnpModules();
    void templateModules();
    void damagedTemplateTypeStaysWellFormed();

private:
    // A new DescriptorRun per call means that state kept in the run starts afresh, while project
    // and progress are shared with the test and can be inspected afterwards. If the writer returns
    // no section, the marker text makes the comparison fail with a readable message instead of
    // reading an empty optional.
    QByteArray write(SectionWriter writer)
    {
        DescriptorRun run(*m_data, m_progress);
        const SectionText text = writer(run);
        return text.value_or(QByteArray("<no section>"));
    }

    // Built anew by init for each test. DescriptorRun takes it by reference, so it must outlive
    // the run made in write.
    std::unique_ptr<ProjectData> m_data;
    // A plain member that lives as long as the test object, so its text would pile up from test to
    // test if init did not clear it.
    DescriptorProgress m_progress;
    // Supplies queued answers to message boxes and records the boxes shown, so the tests with
    // damaged values can count them without a user.
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

// The prompts are created before the project is built and reset, and cleanup releases the two in
// the opposite order.
void TstDescriptorSections::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    // The tests compare absolute counts, such as 6 after the switch section, so counting has to
    // begin at zero.
    m_data->DescriptorModuleCounter = 0;
    m_progress.clear();
}

void TstDescriptorSections::cleanup()
{
    m_data.reset();
    m_prompts.reset();
}

// Covers which modules the switch section takes and how it writes them. Outputs are numbered
// module × 8 + channel, so output 31 is channel 7 of module 3. Expected are modules 0 and 3 to 7;
// module 1 is left out for its technology, module 2 because it has none.
void TstDescriptorSections::outModules()
{
    ProjectData &d = *m_data;
    // Outputs 328 to 359 belong to modules 41 to 44. With their names cleared, none of these
    // modules can add itself to the expected text.
    for (int o = 328; o < 360; ++o)
        d.array_SwitchOutputName[o].clear();
    // The umlaut must come out as two UTF-8 bytes and the three special characters as entities,
    // which the first moduleName of the expected text checks.
    d.array_SwitchModuleLocation[0] = QStringLiteral("Küche <&>");
    d.array_SwitchOutputName[0] = QStringLiteral("Licht \"Tisch\"");
    // The restart value selects the preset attribute: 1 gives "on", 2 gives "asBefore", and
    // channels left as reset give "off".
    d.array_SwitchOutputRestart[0] = 1;
    d.array_SwitchOutputName[2] = QStringLiteral("Spot's");
    d.array_SwitchOutputRestart[2] = 2;
    // The index is address × 4 + key, the value is the output shown. Key 1 owns the second hex
    // digit of the mask, 7 shifted left by 4 × 1 bits, hence 00000070 in output 2's assignment.
    d.array_InputLedFeedback[0 * 4 + 1] = 2;  // address 0, key 1 shows output 2
    // The two leading digits are the technology code, the rest is the description text. Code 05
    // marks a drive module, which blindModules expects in the blind section, so the name on output
    // 8 must not bring module 1 in here.
    d.array_SwitchModuleTechnology[1] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    d.array_SwitchOutputName[8] = QStringLiteral("Motor");
    // A named output alone is not enough: without a technology, module 2 has to stay out.
    d.array_SwitchModuleTechnology[2].clear();
    d.array_SwitchOutputName[16] = QStringLiteral("ohne Technik");
    // Code 07 leads to 40001 in the urn. The codes below give 41000 for 01, 41010 for 02, and
    // 40000 for both 03 and 04.
    d.array_SwitchModuleTechnology[3] = QStringLiteral("07Relais 8 Mk2");
    d.array_SwitchOutputName[31] = QStringLiteral("R7");
    d.array_SwitchModuleTechnology[4] = QStringLiteral("01Antrieb 4 x 230 VAC");
    d.array_SwitchOutputName[32] = QStringLiteral("A");
    d.array_SwitchModuleTechnology[5] = QStringLiteral("02Antrieb 4 x 24 VDC");
    d.array_SwitchOutputName[40] = QStringLiteral("B");
    d.array_SwitchModuleTechnology[6] = QStringLiteral("03Ein 8 / Aus 8");
    d.array_SwitchOutputName[48] = QStringLiteral("C");
    d.array_SwitchModuleTechnology[7] = QStringLiteral("04Virtuell");
    d.array_SwitchOutputName[56] = QStringLiteral("D");
    d.array_SwitchOutputName[64 * 8] = QStringLiteral("DEZ");  // technology 40: the blind section's

    // Builds the expected text for a module with an empty location and a single named channel that
    // has neither restart value nor key feedback. Name and description go in unescaped, so callers
    // may pass only text free of special characters.
    auto simpleModule = [](int m, const char *code, const char *description, int channel, const char *name) {
        return L(2, QByteArray("<module class=\"masterOutModule\" index=\"") + QByteArray::number(m) +
                        "\" urn=\"urn:teravin-lan:qovnet:" + code + ":X\">") +
               L(3, "<moduleName>Standort: </moduleName>") +
               L(3, QByteArray("<moduleDescription>Baugruppe: ") + description + "</moduleDescription>") + TimingLine +
               L(3, QByteArray("<channel index=\"") + QByteArray::number(channel) +
                        "\" channelClass=\"masterOutModule\" preset=\"off\">") +
               L(4, QByteArray("<channelName>") + name + "</channelName>") + L(3, "</channel>") + ModuleEnd;
    };
    // Unnamed channels are skipped but keep their numbers, so channel 2 directly follows channel
    // 0. The assignmentList appears only in the channel that a key shows. The literal is split
    // after \xBC because the c of "che" is itself a hex digit and would be read as part of the
    // escape.
    const QByteArray expected =
        OutHead +
        L(2, "<module class=\"masterOutModule\" index=\"0\" urn=\"urn:teravin-lan:qovnet:40000:X\">") +
        L(3, "<moduleName>Standort: K\xC3\xBC" "che &lt;&amp;&gt;</moduleName>") +
        L(3, "<moduleDescription>Baugruppe: Relais 8</moduleDescription>") + TimingLine +
        L(3, "<channel index=\"0\" channelClass=\"masterOutModule\" preset=\"on\">") +
        L(4, "<channelName>Licht &quot;Tisch&quot;</channelName>") + L(3, "</channel>") +
        L(3, "<channel index=\"2\" channelClass=\"masterOutModule\" preset=\"asBefore\">") +
        L(4, "<channelName>Spot&apos;s</channelName>") + L(4, "<assignmentList>") +
        L(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"0\" mask=\"00000070\" />") +
        L(4, "</assignmentList>") + L(3, "</channel>") + ModuleEnd +
        simpleModule(3, "40001", "Relais 8 Mk2", 7, "R7") +
        simpleModule(4, "41000", "Antrieb 4 x 230 VAC", 0, "A") +
        simpleModule(5, "41010", "Antrieb 4 x 24 VDC", 0, "B") +
        simpleModule(6, "40000", "Ein 8 / Aus 8", 0, "C") + simpleModule(7, "40000", "Virtuell", 0, "D") + ListEnd;
    QCOMPARE(write(generateOutModules), expected);
    // Modules 0, 3, 4, 5, 6 and 7 were written; those left out are not counted.
    QCOMPARE(int(d.DescriptorModuleCounter), 6);
    // The progress text grows by one x per written module, in step with the counter.
    QCOMPARE(m_progress.text(), QStringLiteral("xxxxxx"));
}

// The rows separate the two conditions for relayDriveEco: the technology must be 40 or 42, and the
// value must be exactly "0" or "1".
void TstDescriptorSections::outChannelRelayEco_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("technology");
    QTest::addColumn<QString>("eco");
    QTest::addColumn<QByteArray>("attribute");
    QTest::newRow("40 on") << 64 << "40Schaltaktor DEZ S/S" << "1" << QByteArray(" relayDriveEco=\"on\"");
    QTest::newRow("40 off") << 64 << "40Schaltaktor DEZ S/S" << "0" << QByteArray(" relayDriveEco=\"off\"");
    QTest::newRow("42 on") << 90 << "42Schaltaktor DEZ S/M" << "1" << QByteArray(" relayDriveEco=\"on\"");
    // With a permitted technology, a value other than "0" and "1" drops the attribute altogether
    // instead of falling back to "off".
    QTest::newRow("40 other value") << 64 << "40Schaltaktor DEZ S/S" << "2" << QByteArray();
    // From here the value would be acceptable, so the missing attribute is due to the technology
    // alone.
    QTest::newRow("41 never") << 64 << "41Schaltaktor DEZ M/M" << "1" << QByteArray();
    QTest::newRow("relay module never") << 3 << "00Relais 8" << "1" << QByteArray();
}

// Calls generateOutChannels directly, so the result holds channel lines only, without banner or
// module element. This lets one test treat modules of the switch section and of the blind section
// alike.
void TstDescriptorSections::outChannelRelayEco()
{
    QFETCH(int, module);
    QFETCH(QString, technology);
    QFETCH(QString, eco);
    QFETCH(QByteArray, attribute);
    ProjectData &d = *m_data;
    d.array_SwitchModuleTechnology[module] = technology;
    // Only channel 1 gets a name, for example output 64 × 8 + 1 = 513, so exactly one channel
    // element is expected.
    d.array_SwitchOutputName[module * 8 + 1] = QStringLiteral("Steckdose");
    d.array_SwitchOutputRelayEco[module * 8 + 1] = eco;
    DescriptorRun run(d, m_progress);
    // The attribute carries its own leading blank and sits between channelClass and preset. An
    // empty one therefore leaves no double blank behind.
    QCOMPARE(generateOutChannels(run, std::int16_t(module), 1),
             L(3, "<channel index=\"1\" channelClass=\"masterOutModule\"" + attribute + " preset=\"off\">") +
                 L(4, "<channelName>Steckdose</channelName>") + L(3, "</channel>"));
}

// Covers drive modules and bus-coupler actuators, which share this section. Module 10 has one
// channel with reset values and one with nearly all fields changed, so the expected text shows
// defaults and overrides side by side. Modules 70 to 72 go through the three bus-coupler
// technologies.
void TstDescriptorSections::blindModules()
{
    ProjectData &d = *m_data;
    d.array_SwitchModuleTechnology[10] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    d.array_SwitchModuleLocation[10] = QStringLiteral("OG");
    d.array_SwitchOutputName[80] = QStringLiteral("Süd");
    d.array_SwitchOutputName[81] = QStringLiteral("West");
    // The description drops the two-digit code and keeps "Rolladen". Channel 0 retains the reset
    // type and yields the slat description instead.
    d.array_Mot_Typ[81] = QStringLiteral("02Rolladen");
    // An empty total time gives length 1000, not the 120000 seen on the channels left as reset.
    d.array_Mot_tGesamt[81].clear();
    // This slat time does not show up in the result: the expected tiltRange of the channel is 0.
    d.array_Mot_tLamverstell[81] = QStringLiteral("00m05s.000");
    d.array_Mot_nWippen[81] = QStringLiteral("4");
    // This value lets the soft end time through as lowerLimit, here 350. Channels left as reset
    // write -1, and the value 2 on output 560 removes the attribute.
    d.array_Mot_virtSoftUnten[81] = QStringLiteral("1");
    d.array_Mot_tSoftEndAb[81] = QStringLiteral("350");
    // 2 gives pressMode; 1, like the reset state, gives tactileMode.
    d.array_Mot_Tastenfunktion[81] = QStringLiteral("2");
    // The two lock attributes are written only when their options are set. Cleaning option 3 gives
    // lockOverridableAndRestore, weather option 2 gives lockAndRestore, and 1 gives plain "lock"
    // for either, as output 560 shows.
    d.array_Mot_ReinigungOption[81] = QStringLiteral("3");
    d.array_Mot_WetterOption[81] = QStringLiteral("2");
    // Only output 4 named: the module is left out.
    d.array_SwitchModuleTechnology[11] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    // Output 92 is 11 × 8 + 4.
    d.array_SwitchOutputName[92] = QStringLiteral("nicht");
    // Named, but no technology.
    d.array_SwitchModuleTechnology[12].clear();
    d.array_SwitchOutputName[96] = QStringLiteral("nicht");
    // A bus-coupler actuator with two motor channels; output 2 does not count.
    d.array_SwitchModuleTechnology[70] = QStringLiteral("41Schaltaktor DEZ M/M");
    // Outputs 560 to 562 are 70 × 8 + 0 to 2, so M1 and M2 become channels 0 and 1.
    d.array_SwitchOutputName[560] = QStringLiteral("M1");
    d.array_Mot_Tastenfunktion[560] = QStringLiteral("1");
    d.array_Mot_ReinigungOption[560] = QStringLiteral("1");
    d.array_Mot_WetterOption[560] = QStringLiteral("1");
    d.array_Mot_virtSoftUnten[560] = QStringLiteral("2");
    d.array_SwitchOutputName[561] = QStringLiteral("M2");
    d.array_SwitchOutputName[562] = QStringLiteral("nicht");
    // A name on output 2 alone: the module, without a channel.
    d.array_SwitchOutputName[71 * 8 + 2] = QStringLiteral("leer");
    // Switch channel 0 and motor channel 1.
    d.array_SwitchModuleTechnology[72] = QStringLiteral("42Schaltaktor DEZ S/M");
    // Outputs 576 and 577 are channels 0 and 1 of module 72. The first comes out in the form of a
    // switch channel with relayDriveEco, the second as a motor channel, both inside one
    // masterBlindModule.
    d.array_SwitchOutputName[576] = QStringLiteral("S");
    d.array_SwitchOutputName[577] = QStringLiteral("M");

    // Both fragments end in a blank so that the next attribute, or the closing "/>" of channel M1,
    // can follow directly.
    const QByteArray defaultTimes = "stepTimeUp=\"300\" stepTimeDown=\"300\" stepPause=\"300\" ";
    const QByteArray defaultReaction = "directionChangePause=\"500\" responseTimeUp=\"100\" responseTimeDown=\"100\" ";
    // Name and description must be passed already encoded and escaped, because the lambda only
    // wraps them. Drive and behaviour are whole elements, so one channel can differ from the next
    // in any attribute.
    auto motorChannel = [&](int index, const QByteArray &name, const QByteArray &description,
                            const QByteArray &drive, const QByteArray &behaviour) {
        return L(3, "<channel index=\"" + QByteArray::number(index) + "\" channelClass=\"masterBlindModule\">") +
               L(4, "<channelName>" + name + "</channelName>") +
               L(4, "<channelDescription>" + description + "</channelDescription>") + L(4, drive) +
               L(4, behaviour) + L(3, "</channel>");
    };
    // The degree sign is written as a numeric entity, unlike umlauts, which appear as raw UTF-8
    // bytes.
    const QByteArray slats = "Lamellenstore 90&#176;/0&#176;";
    // What a channel yields whose motor fields were left as reset; three of the five motor
    // channels use it.
    const QByteArray defaultDrive = "<blind type=\"0\" length=\"120000\" tiltRange=\"2000\" " + defaultTimes +
                                    "stepCount=\"6\" " + defaultReaction + "lowerLimit=\"-1\" />";
    // The technology code again selects the urn: 05 gives 41001, 40 gives 43000, 41 gives 43010
    // and 42 gives 43020. Module 71 appears with location and description but no channel.
    const QByteArray expected =
        BlindHead +
        L(2, "<module class=\"masterBlindModule\" index=\"10\" urn=\"urn:teravin-lan:qovnet:41001:X\">") +
        L(3, "<moduleName>Standort: OG</moduleName>") +
        L(3, "<moduleDescription>Baugruppe: Antrieb 4 x 230 VAC Mk2</moduleDescription>") +
        motorChannel(0, "S\xC3\xBC" "d", slats, defaultDrive, "<behavior manualControl=\"tactileMode\" />") +
        motorChannel(1, "West", "Rolladen",
                     "<blind type=\"0\" length=\"1000\" tiltRange=\"0\" " + defaultTimes + "stepCount=\"4\" " +
                         defaultReaction + "lowerLimit=\"350\" />",
                     "<behavior manualControl=\"pressMode\" cleaningLock=\"lockOverridableAndRestore\" "
                     "weatherLock=\"lockAndRestore\" />") +
        ModuleEnd +
        L(2, "<module class=\"masterBlindModule\" index=\"70\" urn=\"urn:teravin-lan:qovnet:43010:X\">") +
        L(3, "<moduleName>Standort: </moduleName>") +
        L(3, "<moduleDescription>Baugruppe: Schaltaktor DEZ M/M</moduleDescription>") +
        motorChannel(0, "M1", slats,
                     "<blind type=\"0\" length=\"120000\" tiltRange=\"2000\" " + defaultTimes + "stepCount=\"6\" " +
                         defaultReaction + "/>",
                     "<behavior manualControl=\"tactileMode\" cleaningLock=\"lock\" weatherLock=\"lock\" />") +
        motorChannel(1, "M2", slats, defaultDrive, "<behavior manualControl=\"tactileMode\" />") + ModuleEnd +
        L(2, "<module class=\"masterBlindModule\" index=\"71\" urn=\"urn:teravin-lan:qovnet:43000:X\">") +
        L(3, "<moduleName>Standort: </moduleName>") +
        L(3, "<moduleDescription>Baugruppe: Schaltaktor DEZ S/S</moduleDescription>") + ModuleEnd +
        L(2, "<module class=\"masterBlindModule\" index=\"72\" urn=\"urn:teravin-lan:qovnet:43020:X\">") +
        L(3, "<moduleName>Standort: </moduleName>") +
        L(3, "<moduleDescription>Baugruppe: Schaltaktor DEZ S/M</moduleDescription>") +
        L(3, "<channel index=\"0\" channelClass=\"masterOutModule\" relayDriveEco=\"off\" preset=\"off\">") +
        L(4, "<channelName>S</channelName>") + L(3, "</channel>") +
        motorChannel(1, "M", slats, defaultDrive, "<behavior manualControl=\"tactileMode\" />") + ModuleEnd + ListEnd;
    QCOMPARE(write(generateBlindModules), expected);
    // Modules 10, 70, 71 and 72. Module 71 counts although it has no channel.
    QCOMPARE(int(d.DescriptorModuleCounter), 4);
}

// Covers time conversion, the step lists and the choice of timers. A timer has five steps but only
// four stored times: times are found at timer × 4 + step, matrix rows at timer × 5 + step. The
// fifth step comes out with time 0.
void TstDescriptorSections::timerModules()
{
    ProjectData &d = *m_data;
    d.array_TimerText[0] = QStringLiteral("Tür <1>");
    // Times are written in milliseconds: 1 min 30 s is 90000, and 5 tenths add 500, giving 90500.
    d.array_TimerTimes[0] = QStringLiteral("00h01m30s.5");
    d.array_TimerTimes[1] = QStringLiteral("00h00m00s.0");
    // An empty time counts as 0 and raises no box, unlike the malformed ones in
    // damagedTimerTimeReportedOnce.
    d.array_TimerTimes[2].clear();
    // Capital unit letters are accepted too: 3600 s and 9 tenths become 3600900.
    d.array_TimerTimes[3] = QStringLiteral("01H00M00S.9");
    // Step 0: every kind of target.
    d.array_matrix_Timer_Switch.at(0, 3 * 8 + 0, 0) = 2;
    // Each channel has one hex digit in the mask. Channel 0 holds 2, which gives digit 2, and
    // channel 2 holds 4, which gives digit 3 in the third place, together 00000302.
    d.array_matrix_Timer_Switch.at(0, 3 * 8 + 2, 0) = 4;
    // This matrix has two columns per module, so column 13 is module 6, channel 1.
    d.array_matrix_Timer_TASwitch.at(0, 6 * 2 + 1, 0) = 4;
    d.array_matrix_Timer_Dimmer.at(0, 1 * 4 + 1, 0) = 17;  // not read by timers
    // The column is module × 4 + channel, here module 1, channel 1. Field 2 holds the value and
    // field 3 the speed; a stored 1 comes out as value 0.
    d.array_matrix_Timer_Dimmer.at(0, 1 * 4 + 1, 2) = 1;
    d.array_matrix_Timer_Dimmer.at(0, 1 * 4 + 1, 3) = 5;
    d.array_matrix_Timer_Dimmer.at(0, 2 * 4 + 0, 3) = 5;  // speed alone: nothing
    d.array_matrix_Timer_Template.at(0, 2) = 1;
    // Module 3 must not appear in the step's list, since a stored 3 has no mask. The 1 for module
    // 2 gives 00040000.
    d.array_matrix_Timer_Template.at(0, 3) = 3;
    d.array_matrix_Timer_MSA.at(0, 1) = 2;
    d.array_matrix_Timer_Upnp.at(0, 4) = 2;
    // Step 1: a function-module value without mask; step 4: a clock
    // selection value without mask.
    d.array_matrix_Timer_Template.at(1, 5) = 3;
    // A nonzero value opens the list even if it yields no assignment, which leaves steps 1 and 4
    // with an empty assignmentList. Steps 2 and 3 have no values and get no list at all.
    d.array_matrix_Timer_MSA.at(4, 0) = 9;
    // An unnamed timer with actions, a named one without.
    d.array_matrix_Timer_Switch.at(5, 0, 0) = 2;
    // Row 5 above is step 0 of timer 1, which has no name and is dropped despite its action. The
    // name alone brings timer 2 in, with five bare signals.
    d.array_TimerText[2] = QStringLiteral("Leer");
    // Index 8 is 2 × 4 + 0, step 0 of timer 2.
    d.array_TimerTimes[8] = QStringLiteral("00h00m10s.0");

    // An empty list leaves just the opening and closing lines of the signal.
    auto step = [](int index, const char *time, const QByteArray &list) {
        return L(3, "<signal index=\"" + QByteArray::number(index) + "\" time=\"" + time + "\">") + list +
               L(3, "</signal>");
    };
    const QByteArray emptyList = L(4, "<assignmentList>") + L(4, "</assignmentList>");
    // Fixes the order of the target kinds: switch, key input, dimmer, function module, clock
    // selection, audio. The audio assignment stands one level higher than the others, at the level
    // of the list itself.
    const QByteArray step0 =
        L(4, "<assignmentList>") +
        L(5, "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"3\" mask=\"00000302\" />") +
        L(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"6\">") +
        L(6, "<switch channelIndex=\"1\" command=\"toggle\" />") + L(5, "</assignment>") +
        L(5, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"1\">") +
        L(6, "<dim channelIndex=\"1\" value=\"0\" speed=\"5\" direction=\"hold\" callStoredValue=\"no\" "
             "alternateValueZero=\"no\" />") +
        L(5, "</assignment>") +
        L(5, "<assignment moduleClass=\"masterTemplateModule\" moduleIndex=\"2\" mask=\"00040000\" />") +
        L(5, "<assignment moduleClass=\"masterTimeSwitchModule\" moduleIndex=\"1\" mask=\"00000002\" />") +
        L(4, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"4\" action=\"play\">") +
        L(4, "</assignment>") + L(4, "</assignmentList>");
    const QByteArray expected =
        TimerHead + L(2, "<module class=\"masterTimerModule\" index=\"0\" urn=\"urn:teravin-lan:qovnet:E0000:X\">") +
        L(3, "<moduleName>T\xC3\xBCr &lt;1&gt;</moduleName>") + step(0, "90500", step0) +
        step(1, "0", emptyList) + step(2, "0", {}) + step(3, "3600900", {}) + step(4, "0", emptyList) +
        ModuleEnd + L(2, "<module class=\"masterTimerModule\" index=\"2\" urn=\"urn:teravin-lan:qovnet:E0000:X\">") +
        L(3, "<moduleName>Leer</moduleName>") + step(0, "10000", {}) + step(1, "0", {}) + step(2, "0", {}) +
        step(3, "0", {}) + step(4, "0", {}) + ModuleEnd + ListEnd;
    QCOMPARE(write(generateTimerModules), expected);
    // Timers are not counted.
    QCOMPARE(int(d.DescriptorModuleCounter), 0);
    // One x for each of the two named timers, although the module counter stays untouched.
    QCOMPARE(m_progress.text(), QStringLiteral("xx"));
}

// Two malformed times in one timer both become 0, but only one message box may appear.
void TstDescriptorSections::damagedTimerTimeReportedOnce()
{
    ProjectData &d = *m_data;
    d.array_TimerText[3] = QStringLiteral("Kaputt");
    // Indexes 12 and 13 are steps 0 and 1 of timer 3, at four times per timer.
    d.array_TimerTimes[12] = QStringLiteral("12:00");
    d.array_TimerTimes[13] = QStringLiteral("00h00m05s");  // no tenths point
    // A single answer is queued because the second bad time must not ask again.
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    const QByteArray text = write(generateTimerModules);
    QVERIFY(text.contains(L(3, "<signal index=\"0\" time=\"0\">")));
    QVERIFY(text.contains(L(3, "<signal index=\"1\" time=\"0\">")));
    QCOMPARE(m_prompts->shown().size(), 1);
}

// A slot is written only if it has both a name and a device id, so slots 0 and 1, with one each,
// are left out.
void TstDescriptorSections::upnpModules()
{
    ProjectData &d = *m_data;
    d.array_UpnpName[0] = QStringLiteral("ohne Gerät");
    d.array_UpnpUuid[1] = QStringLiteral("uuid:ohne-name");
    d.array_UpnpName[2] = QStringLiteral("Wohnzimmer \"Süd\"");
    d.array_UpnpUuid[2] = QStringLiteral("uuid:ab&c");
    // The feedback numbers of a slot run in channel order: 1164 is channel 0 of slot 2 and 1166 is
    // channel 2. Address 12 shows the mute state on keys 1 and 3, which merge into a single
    // assignment with mask 00007070.
    d.array_InputLedFeedback[12 * 4 + 1] = 1166;  // mute state of slot 2
    d.array_InputLedFeedback[12 * 4 + 3] = 1166;
    d.array_InputLedFeedback[3 * 4 + 0] = 1164;   // connection state of slot 2
    d.array_UpnpName[3] = QStringLiteral("K");
    d.array_UpnpUuid[3] = QStringLiteral("u3");
    // Slot 2 keeps its reset step and comes out with 5.
    d.array_UpnpVolumeStep[3] = QStringLiteral("10");

    // A channel exists only where a key shows it, so slot 2 skips channel 1 and slot 3 has no
    // channels at all.
    const QByteArray expected =
        UpnpHead + L(2, "<module class=\"masterUpnpModule\" index=\"2\" urn=\"urn:teravin-lan:qovnet:D0000:X\">") +
        L(3, "<moduleName>Wohnzimmer &quot;S\xC3\xBC" "d&quot;</moduleName>") +
        L(3, "<assignedDevice uuid=\"uuid:ab&amp;c\" />") + L(3, "<volume step=\"5\" />") +
        L(3, "<channel index=\"0\">") + L(4, "<channelName>Connection state</channelName>") +
        L(4, "<assignmentList>") +
        L(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"3\" mask=\"00000007\" />") +
        L(4, "</assignmentList>") + L(3, "</channel>") + L(3, "<channel index=\"2\">") +
        L(4, "<channelName>Mute state</channelName>") + L(4, "<assignmentList>") +
        L(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"12\" mask=\"00007070\" />") +
        L(4, "</assignmentList>") + L(3, "</channel>") + ModuleEnd +
        L(2, "<module class=\"masterUpnpModule\" index=\"3\" urn=\"urn:teravin-lan:qovnet:D0000:X\">") +
        L(3, "<moduleName>K</moduleName>") + L(3, "<assignedDevice uuid=\"u3\" />") +
        L(3, "<volume step=\"10\" />") + ModuleEnd + ListEnd;
    QCOMPARE(write(generateUpnpModules), expected);
    QCOMPARE(int(d.DescriptorModuleCounter), 2);
}

// A function module is written if it has a text, whatever its other fields say. Matrix rows are
// module × 7 + function, so row 447 is function 6 of module 63, the last signal of the last module
// used here.
void TstDescriptorSections::templateModules()
{
    ProjectData &d = *m_data;
    d.array_TemplateText[0] = QStringLiteral("Szene");
    // Module 0 still gets its seven signals; with this setting its behavior line shows mode
    // "basic" and unused enable and long-press modes.
    d.array_TemplateActive[0] = QStringLiteral("0");
    d.array_TemplateText[1] = QStringLiteral("Toggle & Co");
    // Type 4 becomes mode "toggle" and is the one case here that adds a toggleMode attribute. Type
    // 16 on module 63 becomes "select".
    d.array_TemplateType[1] = QStringLiteral("4");
    // Enable mode 2 is written as "and", the 3 of module 63 as "or".
    d.array_TemplateEnableMode[1] = QStringLiteral("2");
    d.array_TemplateLongPressTime[1] = QStringLiteral("5");
    d.array_TemplateType[2] = QStringLiteral("3");  // no text: absent
    d.array_TemplateText[63] = QStringLiteral("Auswahl");
    d.array_TemplateType[63] = QStringLiteral("16");
    d.array_TemplateEnableMode[63] = QStringLiteral("3");
    // Module 1 function 0: a switch and a timer; function 3: a timer value
    // without mask. Module 63 function 6: audio.
    d.array_matrix_Template_Switch.at(7, 0, 0) = 2;
    d.array_matrix_Template_Timer.at(7, 10, 0) = 4;
    // A 7 has no mask for timers, so timer 11 is missing next to timer 10. In row 10, function 3
    // of module 1, the same value stands alone and leaves an empty list.
    d.array_matrix_Template_Timer.at(7, 11, 0) = 7;
    d.array_matrix_Template_Timer.at(10, 0, 0) = 7;
    d.array_matrix_Template_Upnp.at(447, 0, 0) = 7;

    // All seven signals are written even without targets. QMap::value returns an empty array for a
    // missing key, so callers list only the functions that have assignments.
    auto eventSignals = [](const QMap<int, QByteArray> &lists) {
        QByteArray text;
        for (int e = 0; e < 7; ++e)
            text += L(3, "<signal index=\"" + QByteArray::number(e) + "\">") +
                    L(4, "<signalName>Event " + QByteArray::number(e) + "</signalName>") + lists.value(e) +
                    L(3, "</signal>");
        return text;
    };
    // The number in front of the text is the module index. The mute action is the one audio target
    // in these tests with a child element, and its lines again begin at level 4.
    const QByteArray expected =
        TemplateHead +
        L(2, "<module class=\"masterTemplateModule\" index=\"0\" urn=\"urn:teravin-lan:qovnet:E6000:X\">") +
        L(3, "<moduleName>Funktionsmodul 0: Szene</moduleName>") +
        L(3, "<behavior mode=\"basic\" enableMode=\"unused\" storeMode=\"disabled\" longPressMode=\"unused\" "
             "longPressTimeout=\"3\" />") +
        eventSignals({}) + ModuleEnd +
        L(2, "<module class=\"masterTemplateModule\" index=\"1\" urn=\"urn:teravin-lan:qovnet:E6000:X\">") +
        L(3, "<moduleName>Funktionsmodul 1: Toggle &amp; Co</moduleName>") +
        L(3, "<behavior mode=\"toggle\" enableMode=\"and\" storeMode=\"disabled\" longPressMode=\"clear\" "
             "longPressTimeout=\"5\" toggleMode=\"threeStateWithPrioFirst\" />") +
        eventSignals({{0, L(4, "<assignmentList>") +
                         L(5, "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"0\" mask=\"00000002\" />") +
                         L(5, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"10\" mask=\"00000002\" />") +
                         L(4, "</assignmentList>")},
                 {3, L(4, "<assignmentList>") + L(4, "</assignmentList>")}}) +
        ModuleEnd +
        L(2, "<module class=\"masterTemplateModule\" index=\"63\" urn=\"urn:teravin-lan:qovnet:E6000:X\">") +
        L(3, "<moduleName>Funktionsmodul 63: Auswahl</moduleName>") +
        L(3, "<behavior mode=\"select\" enableMode=\"or\" storeMode=\"disabled\" longPressMode=\"clear\" "
             "longPressTimeout=\"3\" />") +
        eventSignals({{6, L(4, "<assignmentList>") +
                         L(4, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"0\" action=\"mute\">") +
                         L(5, "<mute>on</mute>") + L(4, "</assignment>") + L(4, "</assignmentList>")}}) +
        ModuleEnd + ListEnd;
    QCOMPARE(write(generateTemplateModules), expected);
    // Function modules advance the progress text but not the module counter, as with timers.
    QCOMPARE(int(d.DescriptorModuleCounter), 0);
    QCOMPARE(m_progress.text(), QStringLiteral("xxx"));
}

// An unknown type on module 5 and an unknown enable mode on module 6 both fall back to the
// behavior line of a plain module. One box covers the two.
void TstDescriptorSections::damagedTemplateTypeStaysWellFormed()
{
    ProjectData &d = *m_data;
    d.array_TemplateText[5] = QStringLiteral("X");
    d.array_TemplateType[5] = QStringLiteral("20");
    d.array_TemplateText[6] = QStringLiteral("Y");
    d.array_TemplateEnableMode[6] = QStringLiteral("7");
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    const QByteArray text = write(generateTemplateModules);
    const QByteArray plain = L(3, "<behavior mode=\"basic\" enableMode=\"unused\" storeMode=\"disabled\" "
                                  "longPressMode=\"unused\" longPressTimeout=\"3\" />");
    // The count of two proves the fallback for both modules, since no other function module has a
    // text.
    QCOMPARE(text.count(plain), 2);
    QCOMPARE(m_prompts->shown().size(), 1);
}

// Supplies main() with a core application only, so the tests run without a display.
QTEST_GUILESS_MAIN(TstDescriptorSections)
#include "tst_descriptor_sections.moc"
