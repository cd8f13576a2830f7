// The TimeSwitch section: the four clocks in the order S1, S3, S2, S4, their
// clock-selection feedback, the clock entries with fixed and astronomical
// times, and the sequencer's time events with the annual day mask.

#include "master/descriptor/logicsections.h"
#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "descriptor_test_support.h"

#include <QtTest>

using namespace qov;
using namespace qov::descriptor;
using qov::test::line;

namespace {
// The comment lines in front of the time events end in this run of 36 asterisks.
const QByteArray Stars = QByteArray(36, '*');

// Builds the four lines of a sequencer event. The clock is the number in the label, from 1 to 4,
// while the index given to events counts from 0. Comment and name have separate tails because they
// can differ: for "Dauernd ein" only the name has the hyphen.
QByteArray sequencerEvent(int clock, const QByteArray &commentTail, const QByteArray &attributes,
                          const QByteArray &nameTail)
{
    const QByteArray s = "S" + QByteArray::number(clock);
    return line(3, "<!-- *** SEQUENZER: Schaltuhr " + s + commentTail + " " + Stars + " -->") +
           line(3, "<timeEvent affect=\"module\" " + attributes + ">") +
           line(4, "<timeEventName>Schaltuhr " + s + nameTail + "</timeEventName>") + line(3, "</timeEvent>");
}

// The attributes for sequencer mode 0. A clock left as reset gets them too, so weeklyEntryOfS2
// expects the same event.
QByteArray offAttributes()
{
    return "periodicity=\"no\" date=\"reset\" state=\"disabled\" stateChange=\"notAllowed\" "
           "fallbackAtMidnight=\"unused\" fallbackAtStartup=\"unused\" catchUp=\"0\"";
}
}  // namespace

// Combines the shared fixture, which holds project, progress and prompts, with the Qt test object;
// moc requires QObject to be the first base. Some tests read the whole section, others only the
// sequencer events of one clock or a single helper function.
class TstDescriptorTimeSwitch : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyProjectWritesTheFrame();
    void inactiveEntriesWriteNothing_data();
    void inactiveEntriesWriteNothing();
    void weeklyEntryOfS2();
    void clocksInEntryOrder();
    void clockSelectionFeedback();
    void entryTimes_data();
    void entryTimes();
    void randomDoesNotCarryOver();
    void weekdays_data();
    void weekdays();
    void entryAssignments();
    void functionModulesAndAudioOpenTheListHigher_data();
    void functionModulesAndAudioOpenTheListHigher();
    void damagedKindsAreReportedOnce();

    void dayOfLeapYear_data();
    void dayOfLeapYear();
    void annualMasks_data();
    void annualMasks();
    void sequencerPermanentModes();
    void sequencerManualMode();
    void sequencerDatesOnly();
    void sequencerEveryYear();
    void sequencerDatesAndManual();
    void sequencerWithoutDatedRows();
    void damagedSequencerValues();

private:
    // Dereferences the result without a check, which relies on the section being present even for
    // an empty project, as emptyProjectWritesTheFrame shows. A new run per call lets a test change
    // the project and write again.
    QByteArray section()
    {
        DescriptorRun run(*m_data, m_progress);
        return *generateTimeSwitchModules(run);
    }
    // Runs the sequencer part alone, so the expected text needs no module frame. The clock counts
    // from 0: events(2) describes S3.
    QByteArray events(int clock)
    {
        DescriptorRun run(*m_data, m_progress);
        QByteArray out;
        generateTimeEvents(out, run, clock);
        return out;
    }
    // Sets just text and time and relies on the entry being enabled after setup. timeEventLine
    // searches for the name given here, so the two must agree.
    void useEntry(int e, const QString &time = QStringLiteral("07.30.00"))
    {
        m_data->array_ClockEntryText[e] = QStringLiteral("Eintrag ") + QString::number(e);
        m_data->array_ClockEntryTime[e] = time;
    }
    // The timeEvent line of entry e, without indentation and CR LF.
    QByteArray timeEventLine(const QByteArray &text, int e)
    {
        // The "<" after the number keeps entry 1 from matching entry 10 or 100.
        const qsizetype name = text.indexOf("<timeEventName>Eintrag " + QByteArray::number(e) + "<");
        // An entry that was not written gives an empty result, which then fails the caller's
        // comparison.
        if (name < 0)
            return {};
        // The attributes stand on the line above the name. The first backward search finds the
        // line end just before the name's line, the second the line end before that; adding 2
        // skips the CR LF.
        const qsizetype end = text.lastIndexOf("\r\n", name);
        const qsizetype start = text.lastIndexOf("\r\n", end - 1) + 2;
        return text.mid(start, end - start).trimmed();
    }
};

void TstDescriptorTimeSwitch::init() { setUpProject(); }

void TstDescriptorTimeSwitch::cleanup()
{
    // Every box a test expects is answered; none is left over.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    // Teardown follows the check because the check still reads the prompts.
    tearDownProject();
}

// Without an active entry there is no clock module, but banner and list element are still written
// and the progress text stays empty.
void TstDescriptorTimeSwitch::emptyProjectWritesTheFrame()
{
    QCOMPARE(section(), test::banner("<!-- masterTimeSwitchModule +++++++++++++++++++++ -->\r\n") +
                            line(1, "<moduleList class=\"masterTimeSwitchModule\">") + line(1, "</moduleList>"));
    QCOMPARE(m_progress.text(), QString());
}

// Each row spoils one of the three conditions for an active entry: enabled, text present, time
// present.
void TstDescriptorTimeSwitch::inactiveEntriesWriteNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("switched off") << "Licht" << "07.00.00" << "0";
    QTest::newRow("no text") << "" << "07.00.00" << "1";
    QTest::newRow("no time") << "Licht" << "" << "1";
    // An enabled field that is not a number counts as switched off, with no message box expected.
    QTest::newRow("enabled not a number") << "Licht" << "07.00.00" << "ja";
}

// Entry 20 belongs to S1. If it is inactive, no entry is left to open a module.
void TstDescriptorTimeSwitch::inactiveEntriesWriteNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, time);
    QFETCH(QString, enabled);
    m_data->array_ClockEntryText[20] = text;
    m_data->array_ClockEntryTime[20] = time;
    m_data->array_ClockEntryEnabled[20] = enabled;
    QVERIFY(!section().contains("<module class"));
    QCOMPARE(m_progress.text(), QString());
}

// Traces one entry through a complete clock module. Entry 130 is the third of S2, whose entries
// run from 128 to 239 with 16 to a weekday, so it falls on Monday.
void TstDescriptorTimeSwitch::weeklyEntryOfS2()
{
    m_data->array_ClockEntryText[130] = QStringLiteral("Rollläden & Licht");
    m_data->array_ClockEntryTime[130] = QStringLiteral("21.05.30");
    // Clock names are indexed from 0, so index 1 is S2, the same number as in the module's index
    // attribute. The name becomes the moduleDescription.
    m_data->array_ClockName[1] = QStringLiteral("Büro");
    // The order inside a clock is fixed: name, description, feedback signal, sequencer event, then
    // the entries. The assignmentList of the signal is written even when empty. Dots in the stored
    // time become colons.
    const QByteArray expected =
        line(1, "<moduleList class=\"masterTimeSwitchModule\">") + "<!-- " + QByteArray(111, '+') + " -->\r\n" +
        line(2, "<module class=\"masterTimeSwitchModule\" index=\"1\" urn=\"urn:teravin-lan:qovnet:E1000:X\">") +
        line(3, "<moduleName>S2: Wochenschaltuhr</moduleName>") +
        line(3, "<moduleDescription>B\xC3\xBCro</moduleDescription>") + line(3, "<signal index=\"0\">") +
        line(4, "<assignmentList>") + line(4, "</assignmentList>") + line(3, "</signal>") +
        sequencerEvent(2, " - Dauernd aus", offAttributes(), " - Dauernd aus") +
        line(3, "<!-- *** S2: Wochenschaltuhr, Montag " + Stars + " -->") +
        line(3, "<timeEvent affect=\"system\" periodicity=\"weekly;01\" time=\"21:05:30\">") +
        line(4, "<timeEventName>Rolll\xC3\xA4" "den &amp; Licht</timeEventName>") + line(3, "</timeEvent>") +
        line(2, "</module>") + line(1, "</moduleList>");
    const QByteArray text = section();
    QVERIFY2(text.endsWith(expected), text.constData());
    // Progress counts entries, not clocks: three entries in two clocks give "xxx" in
    // clocksInEntryOrder.
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
    QCOMPARE(m_data->DescriptorModuleCounter, 0);
}

// Entries are written in index order, so the clocks follow their entry blocks: S1 has 0 to 111, S3
// 112 to 127, S2 128 to 239 and S4 240 to 255. S3 therefore precedes S2 although its module index
// is higher.
void TstDescriptorTimeSwitch::clocksInEntryOrder()
{
    useEntry(129);
    // The closing line must not depend on the last entry of a block being active.
    useEntry(112);  // S3, whose last entry 127 is not active
    useEntry(113);
    const QByteArray text = section();
    // The urn is part of the search text because signals have an index attribute as well.
    const qsizetype s3 = text.indexOf("index=\"2\" urn=\"urn:teravin-lan:qovnet:E1000:X\"");
    const qsizetype s2 = text.indexOf("index=\"1\" urn=\"urn:teravin-lan:qovnet:E1000:X\"");
    QVERIFY(s3 > 0 && s2 > s3);
    // S1 and S4 have no active entry and must not open a module.
    QVERIFY(!text.contains("index=\"0\" urn"));
    QVERIFY(!text.contains("index=\"3\" urn"));
    QCOMPARE(text.count("<module class"), 2);
    QCOMPARE(text.count(line(2, "</module>")), 2);
    // The sequencer event belongs to the clock, so two entries in S3 still give one event there.
    QCOMPARE(text.count("SEQUENZER"), 2);
    // S3 is closed before S2 opens.
    QVERIFY(text.lastIndexOf(line(2, "</module>"), s2) > s3);
    QVERIFY(text.contains(line(3, "<!-- *** S3: Tagesschaltuhr " + Stars + " -->") +
                          line(3, "<timeEvent affect=\"system\" periodicity=\"daily\" time=\"07:30:00\">")));
    QCOMPARE(m_progress.text(), QStringLiteral("xxx"));
}

// Checks which modules learn of the selected clock. The mask is 7 shifted left by four bits per
// clock index: S2 has index 1 and gives 00000070, S4 has index 3 and gives 00007000.
void TstDescriptorTimeSwitch::clockSelectionFeedback()
{
    useEntry(128);
    m_data->MsaKeyModule1 = 5;
    // -1 means no module, so only one key module appears in the first result.
    m_data->MsaKeyModule2 = -1;
    m_data->MsaFeedbackModule = 12;
    QVERIFY(section().contains(
        line(3, "<signal index=\"0\">") + line(4, "<assignmentList>") +
        line(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"5\" mask=\"00000070\" />") +
        line(5, "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"12\" mask=\"00000070\" />") +
        line(4, "</assignmentList>") + line(3, "</signal>")));

    // Module number 0 is valid and must not be mistaken for an unused one.
    m_data->MsaKeyModule2 = 0;
    useEntry(250);
    const QByteArray text = section();
    QVERIFY(text.contains(line(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"0\" mask=\"00007000\" />")));
    // Entry 250 adds S4, whose signal names both key modules and the feedback module. S2 keeps its
    // own mask and adds nothing to this count.
    QCOMPARE(text.count("mask=\"00007000\""), 3);
}

// Kinds 0 and 1 are a fixed time, 2 and 3 sunrise, 4 and 5 sundown; the odd ones add a random
// shift. The rows also fill fields that their kind does not use, to show that those stay out of
// the line.
void TstDescriptorTimeSwitch::entryTimes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("offsetKind");
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<int>("earlyAction");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<int>("lateAction");
    QTest::addColumn<QByteArray>("attributes");
    // A fixed time ignores offset, random shift and limits, all of which have values here.
    QTest::newRow("fixed") << 0 << 2 << "00.10.00" << "" << "05.00.00" << 0 << "" << 0
                           << QByteArray(" time=\"07:30:00\"");
    // Empty shifts are written as zero times, and the earlier one keeps its minus sign.
    QTest::newRow("fixed, random, both empty") << 1 << 0 << "" << "" << "" << 0 << "" << 0
                                               << QByteArray(" time=\"07:30:00\" random=\"-00:00:00;00:00:00\"");
    QTest::newRow("fixed, random") << 1 << 0 << "00.10.00" << "00.05.00" << "" << 0 << "" << 0
                                   << QByteArray(" time=\"07:30:00\" random=\"-00:10:00;00:05:00\"");
    // Offset kind 1 makes the 15 minutes negative. In the limit, action 0 means observe and 1
    // means ignore, and a side without a time is written as "no".
    QTest::newRow("sunrise earlier, observe before")
        << 2 << 1 << "" << "" << "06.00.00" << 0 << "" << 0
        << QByteArray(" time=\"sunrise\" offset=\"-00:15:00\" limit=\"observe/before/06:00:00;no\"");
    QTest::newRow("sunrise later, random, both limits")
        << 3 << 2 << "" << "00.02.00" << "06.00.00" << 1 << "08.30.00" << 0
        << QByteArray(" time=\"sunrise\" offset=\"00:15:00\" random=\"-00:00:00;00:02:00\" "
                      "limit=\"ignore/before/06:00:00;observe/after/08:30:00\"");
    // Offset kind 0 writes a zero offset although 15 minutes are stored. The early action is set
    // but has no time, so that side is "no".
    QTest::newRow("sundown, ignore after") << 4 << 0 << "00.10.00" << "" << "" << 1 << "22.00.00" << 1
                                           << QByteArray(" time=\"sundown\" offset=\"00:00:00\" "
                                                         "limit=\"no;ignore/after/22:00:00\"");
    // Both limits have times, yet actions other than 0 and 1 turn either side into "no".
    QTest::newRow("sundown, random, unknown actions")
        << 5 << 0 << "" << "" << "18.00.00" << 2 << "22.00.00" << -1
        << QByteArray(" time=\"sundown\" offset=\"00:00:00\" random=\"-00:00:00;00:00:00\" limit=\"no;no\"");
}

// Sets the fields of one entry and compares only the attribute line. Entry 240 is the first of S4,
// a daily clock, which makes the periodicity the same in all rows.
void TstDescriptorTimeSwitch::entryTimes()
{
    QFETCH(int, kind);
    QFETCH(int, offsetKind);
    QFETCH(QString, earlier);
    QFETCH(QString, later);
    QFETCH(QString, earliest);
    QFETCH(int, earlyAction);
    QFETCH(QString, latest);
    QFETCH(int, lateAction);
    QFETCH(QByteArray, attributes);
    ProjectData &d = *m_data;
    const int e = 240;
    useEntry(e);
    d.array_ClockEntryAstroMode[e] = std::int16_t(kind);
    d.array_ClockEntryOffsetKind[e] = std::int16_t(offsetKind);
    // The stored offset is the same in all rows, so differences in the offset attribute come from
    // kind and offset kind alone.
    d.array_ClockEntryOffset[e] = QStringLiteral("00.15.00");
    d.array_ClockEntryRandomEarlier[e] = earlier;
    d.array_ClockEntryRandomLater[e] = later;
    d.array_ClockEntryEarliest[e] = earliest;
    d.array_ClockEntryEarlyAction[e] = std::int16_t(earlyAction);
    d.array_ClockEntryLatest[e] = latest;
    d.array_ClockEntryLateAction[e] = std::int16_t(lateAction);
    QCOMPARE(timeEventLine(section(), e), "<timeEvent affect=\"system\" periodicity=\"daily\"" + attributes + ">");
}

// Entry 0 has a random shift, the entry after it a kind without one. If the shift text of one
// entry were kept for the next, the second line would gain a random attribute.
void TstDescriptorTimeSwitch::randomDoesNotCarryOver()
{
    ProjectData &d = *m_data;
    useEntry(0);
    d.array_ClockEntryAstroMode[0] = 5;
    d.array_ClockEntryRandomEarlier[0] = QStringLiteral("00.30.00");
    useEntry(1);
    d.array_ClockEntryAstroMode[1] = 4;
    // A limit on the second entry also fixes the place where a leftover shift would show, between
    // offset and limit.
    d.array_ClockEntryLatest[1] = QStringLiteral("22.00.00");
    d.array_ClockEntryLateAction[1] = 1;
    const QByteArray text = section();
    QVERIFY(timeEventLine(text, 0).contains("random=\"-00:30:00;00:00:00\""));
    QCOMPARE(timeEventLine(text, 1),
             QByteArray("<timeEvent affect=\"system\" periodicity=\"weekly;01\" time=\"sundown\" offset=\"00:00:00\" "
                        "limit=\"no;ignore/after/22:00:00\">"));
}

// The weekday is the position in the weekly block divided by 16: entry 50 gives 3, Thursday. The
// periodicity is a hex bit for that day, 1 shifted left by 3, so 08. Rows at block edges such as
// 31, 32, 79 and 80 catch a boundary that is off by one.
void TstDescriptorTimeSwitch::weekdays_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QByteArray>("periodicity");
    QTest::newRow("S1 Monday, first") << 0 << QByteArray("S1: Wochenschaltuhr, Montag") << QByteArray("weekly;01");
    QTest::newRow("S1 Tuesday") << 31 << QByteArray("S1: Wochenschaltuhr, Dienstag") << QByteArray("weekly;02");
    QTest::newRow("S1 Wednesday") << 32 << QByteArray("S1: Wochenschaltuhr, Mittwoch") << QByteArray("weekly;04");
    QTest::newRow("S1 Thursday") << 50 << QByteArray("S1: Wochenschaltuhr, Donnerstag") << QByteArray("weekly;08");
    QTest::newRow("S1 Friday") << 79 << QByteArray("S1: Wochenschaltuhr, Freitag") << QByteArray("weekly;10");
    QTest::newRow("S1 Saturday") << 80 << QByteArray("S1: Wochenschaltuhr, Samstag") << QByteArray("weekly;20");
    QTest::newRow("S1 Sunday, last") << 111 << QByteArray("S1: Wochenschaltuhr, Sonntag") << QByteArray("weekly;40");
    // S3 and S4 have 16 entries in all and no weekday in comment or periodicity.
    QTest::newRow("S3 last") << 127 << QByteArray("S3: Tagesschaltuhr") << QByteArray("daily");
    QTest::newRow("S2 Monday") << 130 << QByteArray("S2: Wochenschaltuhr, Montag") << QByteArray("weekly;01");
    QTest::newRow("S2 Sunday") << 239 << QByteArray("S2: Wochenschaltuhr, Sonntag") << QByteArray("weekly;40");
    QTest::newRow("S4 last") << 255 << QByteArray("S4: Tagesschaltuhr") << QByteArray("daily");
}

// With one entry in the project, its event must be the last thing before the module closes,
// wherever the entry lies in its block.
void TstDescriptorTimeSwitch::weekdays()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, comment);
    QFETCH(QByteArray, periodicity);
    useEntry(entry, QStringLiteral("21.05.30"));
    QVERIFY(section().contains(
        line(3, "<!-- *** " + comment + " " + Stars + " -->") +
        line(3, "<timeEvent affect=\"system\" periodicity=\"" + periodicity + "\" time=\"21:05:30\">") +
        line(4, "<timeEventName>Eintrag " + QByteArray::number(entry) + "</timeEventName>") + line(3, "</timeEvent>") +
        line(2, "</module>")));
}

// Covers the targets of a clock entry and their order: drive, key input, dimmer, timer. All
// assignments here stand at level 5, below a list at level 4.
void TstDescriptorTimeSwitch::entryAssignments()
{
    ProjectData &d = *m_data;
    const int e = 3;
    useEntry(e);
    // This technology makes module 2 a drive, so the value in the switch matrix becomes a blind
    // command rather than a bit mask.
    d.array_SwitchModuleTechnology[2] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    // Column 17 is module 2, channel 1. The value 12 gives autoPositionAndTilt with position 0 and
    // tilt 1000.
    d.array_matrix_Schaltuhren_Switch.at(e, 2 * 8 + 1, 0) = 12;  // from a clock: no key function
    // A 3 becomes manualImpulse, for module 0, channel 0.
    d.array_matrix_Schaltuhren_TASwitch.at(e, 0, 0) = 3;
    d.array_matrix_Schaltuhren_Dimmer.at(e, 0, 0) = 1;  // flags are not read here
    // A stored 1 is written as value 0, since 0 stands for no value. Unlike the dim element of a
    // timer step, this one has only value and speed.
    d.array_matrix_Schaltuhren_Dimmer.at(e, 0, 2) = 1;
    d.array_matrix_Schaltuhren_Dimmer.at(e, 0, 3) = 4;
    d.array_matrix_Schaltuhren_Dimmer.at(e, 6, 0) = 17;  // no value: no element
    d.array_matrix_Schaltuhren_Dimmer.at(e, 6, 3) = 9;
    // For timers a 3 gives mask 00003000, while the 7 on the next line has no mask and adds no
    // assignment.
    d.array_matrix_Schaltuhren_Timer.at(e, 5) = 3;
    d.array_matrix_Schaltuhren_Timer.at(e, 6) = 7;
    const QByteArray text = section();
    QVERIFY2(text.contains(
                 line(4, "<timeEventName>Eintrag 3</timeEventName>") + line(4, "<assignmentList>") +
                 line(5, "<assignment moduleClass=\"masterBlindModule\" moduleIndex=\"2\">") +
                 line(6, "<blind channelIndex=\"1\" command=\"autoPositionAndTilt\" relativePosition=\"0\" "
                         "relativeTilt=\"1000\" />") +
                 line(5, "</assignment>") +
                 line(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"0\">") +
                 line(6, "<switch channelIndex=\"0\" command=\"manualImpulse\" />") + line(5, "</assignment>") +
                 line(5, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"0\">") +
                 line(6, "<dim channelIndex=\"0\" value=\"0\" speed=\"4\" />") + line(5, "</assignment>") +
                 line(5, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"5\" mask=\"00003000\" />") +
                 line(4, "</assignmentList>") + line(3, "</timeEvent>")),
             text.constData());
}

// For these two targets the list opens at level 3 but its assignments and its closing line stand
// at level 4. The rows record this uneven indentation byte for byte.
void TstDescriptorTimeSwitch::functionModulesAndAudioOpenTheListHigher_data()
{
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("function module") << false
                                     << line(3, "<assignmentList>") +
                                            line(4, "<assignment moduleClass=\"masterTemplateModule\" "
                                                    "moduleIndex=\"9\" mask=\"00040000\" />") +
                                            line(4, "</assignmentList>");
    QTest::newRow("audio") << true
                           << line(3, "<assignmentList>") +
                                  line(4, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"9\" "
                                          "action=\"pause\">") +
                                  line(4, "</assignment>") + line(4, "</assignmentList>");
}

// Entry 100 has just one target, so that target alone decides at which level the list opens.
void TstDescriptorTimeSwitch::functionModulesAndAudioOpenTheListHigher()
{
    QFETCH(bool, audio);
    QFETCH(QByteArray, body);
    useEntry(100);
    (audio ? m_data->array_matrix_Schaltuhren_Upnp : m_data->array_matrix_Schaltuhren_Template).at(100, 9) = 1;
    // The body must follow the name line directly and end right before the closing timeEvent.
    QVERIFY(section().contains(line(4, "<timeEventName>Eintrag 100</timeEventName>") + body +
                               line(3, "</timeEvent>")));
}

// Values out of range are brought to the nearest valid one: a mode above 5 becomes 5, one below 0
// becomes 0, an offset kind above 2 becomes 2. Three entries have a bad mode and one a bad offset
// kind, but each field is reported only once.
void TstDescriptorTimeSwitch::damagedKindsAreReportedOnce()
{
    ProjectData &d = *m_data;
    useEntry(0);
    d.array_ClockEntryAstroMode[0] = 9;  // taken as 5, sundown with random shift
    useEntry(1);
    d.array_ClockEntryAstroMode[1] = 12;
    useEntry(2);
    d.array_ClockEntryAstroMode[2] = -1;  // taken as 0, fixed time
    // Dots become colons and special characters become entities, even in a time that makes no
    // sense, so the section stays readable XML.
    d.array_ClockEntryTime[2] = QStringLiteral("1<.3&.\"0");
    useEntry(3);
    d.array_ClockEntryAstroMode[3] = 2;
    d.array_ClockEntryOffsetKind[3] = 7;  // taken as 2, later
    d.array_ClockEntryOffset[3] = QStringLiteral("00.20.00");
    // Two boxes are expected, one per field, and cleanup would notice an unused answer.
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    const QByteArray text = section();
    QCOMPARE(m_prompts->shown().size(), 2);
    // The box names the first entry affected; the bad modes of entries 1 and 2 are not mentioned
    // again.
    QVERIFY(m_prompts->shown().at(0).text.contains(QStringLiteral("array_ClockEntryAstroMode(0)")));
    QVERIFY(m_prompts->shown().at(1).text.contains(QStringLiteral("array_ClockEntryOffsetKind(3)")));
    QCOMPARE(timeEventLine(text, 0), QByteArray("<timeEvent affect=\"system\" periodicity=\"weekly;01\" "
                                                "time=\"sundown\" offset=\"00:00:00\" "
                                                "random=\"-00:00:00;00:00:00\" limit=\"no;no\">"));
    QCOMPARE(timeEventLine(text, 2), QByteArray("<timeEvent affect=\"system\" periodicity=\"weekly;01\" "
                                                "time=\"1&lt;:3&amp;:&quot;0\">"));
    // The offset carries no minus sign, which shows that 7 was taken as "later".
    QVERIFY(timeEventLine(text, 3).contains(" offset=\"00:20:00\" "));
    QString error;
    QVERIFY2(test::wellFormed(text, &error), qPrintable(error));
}

void TstDescriptorTimeSwitch::dayOfLeapYear_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("day");  // -1: no day
    QTest::newRow("01.01.") << "01.01.2025" << 0;
    QTest::newRow("31.01.") << "31.01.2025" << 30;
    QTest::newRow("29.02.") << "29.02.2024" << 59;
    QTest::newRow("01.03.") << "01.03.2025" << 60;
    QTest::newRow("31.12.") << "31.12.2025" << 365;
    // Day and month with both dots are enough: 335 days before December plus 23 give 358. One
    // character less, as in the last row, gives no day.
    QTest::newRow("only six characters") << "24.12." << 358;
    QTest::newRow("30.02.") << "30.02.2024" << -1;
    QTest::newRow("31.04.") << "31.04.2024" << -1;
    QTest::newRow("00.05.") << "00.05.2024" << -1;
    QTest::newRow("month 13") << "01.13.2024" << -1;
    QTest::newRow("one digit") << "1.1.2025" << -1;
    QTest::newRow("dashes") << "01-01-2025" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("five characters") << "01.01" << -1;
}

void TstDescriptorTimeSwitch::dayOfLeapYear()
{
    QFETCH(QString, date);
    QFETCH(int, day);
    // The full qualification is needed because the test slot has the same name and would hide the
    // function.
    const std::optional<int> got = qov::descriptor::dayOfLeapYear(date);
    QCOMPARE(got.value_or(-1), day);
}

// The mask has 92 hex digits, that is 46 bytes or 368 bits, with the lowest day in the last byte.
// Day 59 is bit 3 of byte 7: 59 = 7 × 8 + 3, so "08" is followed by seven zero bytes.
void TstDescriptorTimeSwitch::annualMasks_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("mask");
    QTest::newRow("01.01.") << 0 << QByteArray(90, '0') + "01";
    QTest::newRow("29.02.") << 59 << QByteArray(76, '0') + "08" + QByteArray(14, '0');
    QTest::newRow("31.12.") << 365 << "20" + QByteArray(90, '0');
    QTest::newRow("no day") << -1 << QByteArray(92, '0');
    // 368 is the first number without a bit, and it gives an empty mask rather than a longer one.
    QTest::newRow("beyond the mask") << 368 << QByteArray(92, '0');
}

void TstDescriptorTimeSwitch::annualMasks()
{
    QFETCH(int, day);
    QFETCH(QByteArray, mask);
    // The -1 of the table becomes an empty optional, the form in which dayOfLeapYear reports that
    // there is no day.
    QCOMPARE(annualDayMask(day < 0 ? std::nullopt : std::optional<int>(day)), mask);
}

// Modes 0 and 1 write one event without a date. Catch-up adds 2 for switches and 4 for dimmers,
// but only when the clock is on.
void TstDescriptorTimeSwitch::sequencerPermanentModes()
{
    ProjectData &d = *m_data;
    // Both flags are set here, yet offAttributes expects catchUp 0.
    d.array_SequencerCatchUpSwitch[0] = 1;
    d.array_SequencerCatchUpDimmer[0] = 1;
    QCOMPARE(events(0), sequencerEvent(1, " - Dauernd aus", offAttributes(), " - Dauernd aus"));

    d.array_SequencerMode[2] = 1;
    d.array_SequencerCatchUpSwitch[2] = 1;
    const QByteArray on = "periodicity=\"no\" date=\"reset\" state=\"enabled\" stateChange=\"notAllowed\" "
                          "fallbackAtMidnight=\"unused\" fallbackAtStartup=\"unused\" catchUp=\"";
    QCOMPARE(events(2), sequencerEvent(3, " Dauernd ein", on + "2\"", " - Dauernd ein"));
    d.array_SequencerCatchUpDimmer[2] = 1;
    QCOMPARE(events(2), sequencerEvent(3, " Dauernd ein", on + "6\"", " - Dauernd ein"));
    d.array_SequencerCatchUpSwitch[2] = 0;
    QCOMPARE(events(2), sequencerEvent(3, " Dauernd ein", on + "4\"", " - Dauernd ein"));
}

// Mode 3 leaves the state as it was and allows changes. The two fallback settings use the same
// numbers: 0 is asBefore, 1 disabled, 2 enabled.
void TstDescriptorTimeSwitch::sequencerManualMode()
{
    ProjectData &d = *m_data;
    d.array_SequencerMode[1] = 3;
    d.array_SequencerAtMidnight[1] = 2;
    d.array_SequencerAtRestart[1] = 0;
    QCOMPARE(events(1), sequencerEvent(2, " - Nur manuell",
                                       "periodicity=\"no\" date=\"reset\" state=\"asBefore\" stateChange=\"allowed\" "
                                       "fallbackAtMidnight=\"enabled\" fallbackAtStartup=\"asBefore\" catchUp=\"0\"",
                                       " - Nur manuell"));
    d.array_SequencerAtMidnight[1] = 1;
    d.array_SequencerAtRestart[1] = 2;
    QVERIFY(events(1).contains("fallbackAtMidnight=\"disabled\" fallbackAtStartup=\"enabled\""));
}

// Dates are shared by the four clocks; the state is stored per row and clock. In mode 2 a row
// gives an event only if it has a date and a state for this clock, so rows 0 and 2 remain.
void TstDescriptorTimeSwitch::sequencerDatesOnly()
{
    ProjectData &d = *m_data;
    d.array_SequencerMode[3] = 2;
    d.array_SequencerDate[0] = QStringLiteral("24.12.2024");
    d.array_SequencerRowState(0, 3) = 2;
    d.array_SequencerDate[2] = QStringLiteral("31.12.2024");
    d.array_SequencerRowState(2, 3) = 1;
    d.array_SequencerDate[3] = QStringLiteral("01.01.2025");  // "---" for this clock
    // The state belongs to clock index 2, that is S3, and must not create an event for S4.
    d.array_SequencerRowState(3, 2) = 2;
    d.array_SequencerRowState(5, 3) = 2;  // no date
    const QByteArray tail = "stateChange=\"notAllowed\" fallbackAtMidnight=\"unused\" fallbackAtStartup=\"unused\" "
                            "catchUp=\"0\"";
    // The events follow row order. The name contains the literal text dd.mm.yyyy, so the actual
    // date appears in the attribute only.
    QCOMPARE(events(3),
             sequencerEvent(4, " - Nur Datum",
                            "periodicity=\"no\" date=\"24.12.2024\" state=\"enabled\" " + tail,
                            " ab Datum dd.mm.yyyy") +
                 sequencerEvent(4, " - Nur Datum",
                                "periodicity=\"no\" date=\"31.12.2024\" state=\"disabled\" " + tail,
                                " ab Datum dd.mm.yyyy"));
}

// A yearly row replaces the date with a day mask and leaves the date attribute empty. The three
// dates cover the first day, the leap day and the last day, the same bits as in annualMasks_data.
void TstDescriptorTimeSwitch::sequencerEveryYear()
{
    ProjectData &d = *m_data;
    d.array_SequencerMode[0] = 2;
    d.array_SequencerDate[4] = QStringLiteral("01.01.2025");
    d.array_SequencerEveryYear[4] = 1;
    d.array_SequencerRowState(4, 0) = 2;
    QVERIFY(events(0).contains("<timeEvent affect=\"module\" periodicity=\"annually;" + QByteArray(90, '0') +
                               "01\" date=\"\" state=\"enabled\" "));
    d.array_SequencerDate[4] = QStringLiteral("29.02.2024");
    QVERIFY(events(0).contains("periodicity=\"annually;" + QByteArray(76, '0') + "08" + QByteArray(14, '0') +
                               "\" date=\"\""));
    d.array_SequencerDate[4] = QStringLiteral("31.12.2024");
    QVERIFY(events(0).contains("periodicity=\"annually;20" + QByteArray(90, '0') + "\" date=\"\""));
}

// Mode 4 combines dated rows with manual changes. The midnight setting stays at 1 throughout, but
// fallbackAtMidnight moves with the row: state 0 gives asBefore, state 1 gives disabled. The
// restart fallback keeps its own setting.
void TstDescriptorTimeSwitch::sequencerDatesAndManual()
{
    ProjectData &d = *m_data;
    d.array_SequencerMode[2] = 4;
    d.array_SequencerAtMidnight[2] = 1;
    d.array_SequencerAtRestart[2] = 0;
    d.array_SequencerDate[1] = QStringLiteral("01.05.2025");
    d.array_SequencerRowState(1, 2) = 0;
    QCOMPARE(events(2), sequencerEvent(3, " - Datum und manuell",
                                       "periodicity=\"no\" date=\"01.05.2025\" state=\"asBefore\" "
                                       "stateChange=\"allowed\" fallbackAtMidnight=\"asBefore\" "
                                       "fallbackAtStartup=\"asBefore\" catchUp=\"0\"",
                                       " - Datum und manuell"));
    d.array_SequencerRowState(1, 2) = 1;
    QVERIFY(events(2).contains("state=\"disabled\" stateChange=\"allowed\" fallbackAtMidnight=\"disabled\" "
                               "fallbackAtStartup=\"asBefore\""));
}

// In modes 2 and 4 the events come from dated rows only, so a state without a date writes nothing,
// not even the comment line.
void TstDescriptorTimeSwitch::sequencerWithoutDatedRows()
{
    ProjectData &d = *m_data;
    useEntry(0);
    d.array_SequencerMode[0] = 2;
    d.array_SequencerRowState(0, 0) = 2;
    QCOMPARE(events(0), QByteArray());
    d.array_SequencerMode[0] = 4;
    QCOMPARE(events(0), QByteArray());
    const QByteArray text = section();
    QVERIFY(!text.contains("SEQUENZER"));
    // With no sequencer event, the first entry follows the feedback signal directly.
    QVERIFY(text.contains(line(3, "</signal>") + line(3, "<!-- *** S1: Wochenschaltuhr, Montag " + Stars + " -->")));
}

// Damaged rows are still written, with substitutes, whereas an unknown mode writes no event at
// all. Row 0 has an impossible day, row 1 an unknown flag and state, row 2 a date made of special
// characters.
void TstDescriptorTimeSwitch::damagedSequencerValues()
{
    ProjectData &d = *m_data;
    d.array_SequencerMode[0] = 2;
    d.array_SequencerDate[0] = QStringLiteral("30.02.2024");  // names no day
    d.array_SequencerEveryYear[0] = 1;
    d.array_SequencerRowState(0, 0) = 1;
    // This text names no day either, but it adds no further box after the one for row 0.
    d.array_SequencerDate[1] = QStringLiteral("<24.12>");
    d.array_SequencerEveryYear[1] = 3;  // taken as every year
    d.array_SequencerRowState(1, 0) = 5;  // taken as "Ein"
    d.array_SequencerDate[2] = QStringLiteral("\"&");
    d.array_SequencerRowState(2, 0) = 2;
    d.array_SequencerMode[1] = 9;
    // Four boxes over two runs: three from clock 0 and one from clock 1.
    for (int i = 0; i < 4; ++i)
        m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    // The text is kept because the second run, for clock 1, is expected to be empty.
    const QByteArray first = events(0);
    QCOMPARE(events(1), QByteArray());
    QCOMPARE(m_prompts->shown().size(), 4);  // the day, the flag, the state, and in the second run the mode
    // A yearly row without a valid day keeps its event but has no bit set in the mask. State 1
    // marks this one as row 0, while the next check, with "enabled", matches row 1.
    QVERIFY(first.contains("periodicity=\"annually;" + QByteArray(92, '0') + "\" date=\"\" state=\"disabled\""));
    QVERIFY(first.contains("periodicity=\"annually;" + QByteArray(92, '0') + "\" date=\"\" state=\"enabled\""));
    // A row that is not yearly passes its date text on unchanged except for the escaping.
    QVERIFY(first.contains("periodicity=\"no\" date=\"&quot;&amp;\" state=\"enabled\""));
    QVERIFY(test::wellFormed(first));
}

QTEST_GUILESS_MAIN(TstDescriptorTimeSwitch)
#include "tst_descriptor_timeswitch.moc"
