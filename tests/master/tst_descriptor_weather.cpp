// The Weather section: the station module, its signals feeding the weather
// functions in use, and each function as a Master logic module with its
// lookup table, thresholds, scheduler and result signals.

#include "master/descriptor/assignments.h"
#include "master/descriptor/generator.h"
#include "master/descriptor/logicsections.h"
#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "descriptor_test_support.h"

#include <QtTest>

using namespace qov;
using namespace qov::descriptor;
using qov::test::line;

namespace {

// Builds one station signal: the signal at level 3, its name and list at level 4, the assignments
// at level 5 in the order given. An empty list would still leave the assignmentList pair.
QByteArray stationSignal(int signal, const QByteArray &name, const QList<QByteArray> &assignments)
{
    QByteArray s = line(3, "<signal index=\"" + QByteArray::number(signal) + "\">") +
                   line(4, "<signalName>" + name + "</signalName>") + line(4, "<assignmentList>");
    for (const QByteArray &a : assignments)
        s += line(5, a);
    return s + line(4, "</assignmentList>") + line(3, "</signal>");
}

// Names logic module j with an 11-digit mask. Counted from the right and from 0, a digit's
// position is the input that the signal feeds: 00000008000 feeds input 3. In the masks expected
// below, inputs with a threshold get an 8 and the yes/no inputs a 7.
QByteArray assignment(int j, const QByteArray &mask)
{
    return "<assignment moduleClass=\"masterLogicModule\" moduleIndex=\"" + QByteArray::number(j) + "\" mask=\"" +
           mask + "\" />";
}
}  // namespace

// QObject has to stay the first base class, as moc demands. The fixture supplies the project data,
// the progress text and the queue of prompt answers that the tests share with the generator.
class TstDescriptorWeather : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row too, so a row never sees the project
    // values set by the one before.
    void init();
    void cleanup();

    void noStationLeavesTheSectionAlone();
    void stationWithoutFunctionInUse_data();
    void stationWithoutFunctionInUse();
    void inUseMeansTheNumberOne_data();
    void inUseMeansTheNumberOne();
    void completeFunctionModule();
    void lookupTables_data();
    void lookupTables();
    void thresholds_data();
    void thresholds();
    void indoorTemperatureOnlyEntersTheMaskByte();
    void twoFunctionsInUse();
    void schedulerAndPolarityEdges();
    void damagedThresholdIsReportedOnce();
    void unknownStationTypeIsReportedAndLeftOut();

private:
    // Makes a new run for each call, so a test may change the project and generate again. The
    // project data and the progress text live outside the run and carry over between calls. The
    // result has no value when there is no section, so tests that dereference it directly must
    // first set a station type that yields one.
    SectionText section()
    {
        DescriptorRun run(*m_data, m_progress);
        return generateWeatherModules(run);
    }
    // The first level-3 line that starts with `start`, without indentation.
    QByteArray moduleLine(const QByteArray &text, const QByteArray &start)
    {
        // The line break and exactly eight blanks are part of the search, so the same element at
        // another level does not match.
        const QByteArray prefix = "\r\n        " + start;  // level 3
        const qsizetype at = text.indexOf(prefix);
        // An empty result makes the caller's comparison fail with a readable difference.
        if (at < 0)
            return {};
        // Steps over the line break and the blanks only. With "<logic" the prefix has 16
        // characters, so the text starts at + 16 - 6 = at + 10.
        const qsizetype from = at + prefix.size() - start.size();
        return text.mid(from, text.indexOf("\r\n", from) - from);
    }
    // Also sets the station type to 0, since no function is written without a station. A test that
    // needs another type must set it after this call.
    void useFunction(int j)
    {
        m_data->WeatherStationType = 0;
        m_data->array_WeatherActive[j] = QStringLiteral("1");
    }
};

void TstDescriptorWeather::init() { setUpProject(); }

void TstDescriptorWeather::cleanup()
{
    // Every box a test expects is answered; none is left over.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    tearDownProject();
}

// Type 2 is the fixture's starting value and stands for no station. It wins over a function that
// is marked as in use.
void TstDescriptorWeather::noStationLeavesTheSectionAlone()
{
    QCOMPARE(m_data->WeatherStationType, std::int16_t(2));
    m_data->array_WeatherActive[0] = QStringLiteral("1");
    QVERIFY(!section().has_value());

    // The button alone changes neither the section text nor the last
    // generated text; the complete document has no weather section at all.
    DescriptorGenerator generator(*m_data);
    // A marker text: if the section call wrote anything, even an empty text, the comparison below
    // would notice.
    m_data->DescriptorXmlText = "before";
    QVERIFY(generator.generateSection(Section::Weather));
    QCOMPARE(m_data->DescriptorXmlText, QByteArray("before"));
    QVERIFY(generator.sectionText(Section::Weather).isEmpty());
    QVERIFY(generator.generateControlDescriptor());
    QVERIFY(!m_data->DescriptorXmlText.contains("masterWeatherModule"));
    // The ordinary logic section is still there, so the weather part is absent by itself and not
    // because the document came out empty.
    QVERIFY(m_data->DescriptorXmlText.contains("masterLogicModule LOGIC"));
}

// The station type picks the code in the urn, and rtcSync is yes only in the row with clock mode
// 1; modes 0 and 2 both give no.
void TstDescriptorWeather::stationWithoutFunctionInUse_data()
{
    QTest::addColumn<int>("stationType");
    QTest::addColumn<int>("clockSync");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("rtcSync");
    QTest::newRow("P03/3 at the Master, clock from the station") << 0 << 1 << QByteArray("E4001") << QByteArray("yes");
    QTest::newRow("P03/3 at a bus coupler") << 1 << 0 << QByteArray("E4201") << QByteArray("no");
    QTest::newRow("WSC11, time server") << 3 << 2 << QByteArray("E4010") << QByteArray("no");
}

void TstDescriptorWeather::stationWithoutFunctionInUse()
{
    QFETCH(int, stationType);
    QFETCH(int, clockSync);
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, rtcSync);
    m_data->WeatherStationType = std::int16_t(stationType);
    m_data->ClockSyncMode = std::int16_t(clockSync);
    const SectionText text = section();
    QVERIFY(text.has_value());
    // The whole section is compared, which also proves that no logic module list, not even an
    // empty one, follows when no function is in use.
    QCOMPARE(*text, test::banner("<!-- masterWeatherModule ++++++++++++++++++++++++ -->\r\n") +
                        line(1, "<moduleList class=\"masterWeatherModule\">") +
                        line(2, "<module class=\"masterWeatherModule\" index=\"0\" urn=\"urn:teravin-lan:qovnet:" +
                                    code + ":X\">") +
                        line(3, "<setup rtcSync=\"" + rtcSync + "\" disableBasicTelegram=\"no\"/>") +
                        line(2, "</module>") + line(1, "</moduleList>"));
    // The progress text grows by one x per function written, so here it stays empty.
    QCOMPARE(m_progress.text(), QString());
    QCOMPARE(m_data->DescriptorModuleCounter, 0);
}

// The field is text but is judged as a number: "1.0" counts as in use, while "2" and "-1" do not,
// although they are not zero.
void TstDescriptorWeather::inUseMeansTheNumberOne_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("inUse");
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("1.0") << QStringLiteral("1.0") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("2") << QStringLiteral("2") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("-1") << QStringLiteral("-1") << false;
}

void TstDescriptorWeather::inUseMeansTheNumberOne()
{
    QFETCH(QString, active);
    QFETCH(bool, inUse);
    m_data->WeatherStationType = 0;
    m_data->array_WeatherActive[5] = active;
    // Output 12 is made the enabling output of function 5, which the second half of the test looks
    // up from the output's side.
    m_data->array_WeatherEnableLink[5] = 1;
    m_data->array_WeatherEnableOutputA[5] = 12;
    const QByteArray text = *section();
    QCOMPARE(text.contains("masterLogicModule WETTER"), inUse);
    QCOMPARE(text.contains("<moduleName>Wetterfunktion 5: </moduleName>"), inUse);

    // The output whose state enables the function follows the same rule.
    DescriptorRun run(*m_data, m_progress);
    QByteArray follow;
    appendStateFollowList(follow, run, 12, true);
    // The 7 stands at position 1 from the right: the output's state feeds input 1, the first
    // enabling input of the function.
    QCOMPARE(follow.contains("moduleIndex=\"5\" mask=\"00000000070\""), inUse);
}

// Sets nearly all kinds of setting on one function and compares the complete section, so order,
// indentation and line ends are pinned as well. A change to the layout shows up here first.
void TstDescriptorWeather::completeFunctionModule()
{
    ProjectData &d = *m_data;
    d.WeatherStationType = 0;
    d.ClockSyncMode = 1;
    const int j = 3;
    d.array_WeatherActive[j] = QStringLiteral("1");
    // Has a non-ASCII letter and an ampersand on purpose: the name must come out as UTF-8 and with
    // the ampersand escaped.
    d.array_WeatherText[j] = QStringLiteral("Süd & Ost");
    d.array_WeatherTestSunEast[j] = 1;
    d.array_WeatherUpperSunEast[j] = QStringLiteral("30");
    d.array_WeatherLowerSunEast[j] = QStringLiteral("20");
    // For inputs with a threshold, test value 1 gives polarity inverse and 2 gives normal.
    // Precipitation is the other way round: 1 gives normal and 2 inverse.
    d.array_WeatherTestWind[j] = 2;
    d.array_WeatherUpperWind[j] = QStringLiteral("36");
    d.array_WeatherLowerWind[j] = QStringLiteral("18");
    d.array_WeatherTestPrecipitation[j] = 2;
    d.array_WeatherTestWindDirection[j] = 1;  // never reaches the descriptor
    // Data error value 1 becomes failMode on and is also what puts the 7 for input 0 into the mask
    // of the Fail signal.
    d.array_WeatherOnDataError[j] = 1;
    d.array_WeatherLink[j] = 1;
    // Value 2 means enable mode "and" and writes both enabling inputs, 1 and 2.
    d.array_WeatherEnableLink[j] = 2;
    d.array_WeatherStartMode[j] = 0;
    // Times are hours, minutes and seconds and come out in milliseconds: 00.01.30 gives 90000, and
    // 00.00.10 below gives 10000. The two German phrases stand for no waiting and no repeating and
    // give 0.
    d.array_WeatherWaitFulfilled[j] = QStringLiteral("00.01.30");
    d.array_WeatherWaitNotFulfilled[j] = QStringLiteral("nicht warten");
    d.array_WeatherRepeatFulfilled[j] = QStringLiteral("00.00.10");
    d.array_WeatherRepeatNotFulfilled[j] = QStringLiteral("nicht wiederholen");
    // Fulfilled (source 6): dimmer module 3 channel 1 and timer 10.
    d.array_matrix_Wetter_Dimmer.at(6, 13, 0) = 17;
    // Column 13 is module 3, channel 1, as 13 = 3 * 4 + 1. The last index selects the field: 2
    // holds the value and 3 the speed.
    d.array_matrix_Wetter_Dimmer.at(6, 13, 2) = 60;
    d.array_matrix_Wetter_Dimmer.at(6, 13, 3) = 5;
    d.array_matrix_Wetter_Timer.at(6, 10) = 1;
    // Not fulfilled (source 7): audio slot 2 "play" alone, whose list start
    // stands a level higher.
    d.array_matrix_Wetter_Upnp.at(7, 2) = 2;

    // Eleven digits, one for each of the inputs 0 to 10. Signals that a function does not test
    // still name it, with this mask.
    const QByteArray zeros = "00000000000";
    // Signal 0 holds the actions for not fulfilled and comes before signal 1 for fulfilled. The
    // table is the AND of bits 0, 6 and 7, so only odd entries from 192 to 255 are set: 16 digits
    // A, then 48 zeros. The audio element brings its own ten blanks and so stands at level 4,
    // while the others stand at level 5. The name literal is split after \xBC because the d that
    // follows would be read as a further hex digit.
    const QByteArray expected =
        test::banner("<!-- masterWeatherModule ++++++++++++++++++++++++ -->\r\n") +
        line(1, "<moduleList class=\"masterWeatherModule\">") +
        line(2, "<module class=\"masterWeatherModule\" index=\"0\" urn=\"urn:teravin-lan:qovnet:E4001:X\">") +
        line(3, "<setup rtcSync=\"yes\" disableBasicTelegram=\"no\"/>") +
        stationSignal(0, "Fail", {assignment(3, "00000000007")}) +
        stationSignal(11, "Sonne Ost", {assignment(3, "00000008000")}) +
        stationSignal(12, "Sonne Sued", {assignment(3, zeros)}) +
        stationSignal(13, "Sonne West", {assignment(3, zeros)}) +
        stationSignal(14, "Tageslicht", {assignment(3, zeros)}) +
        stationSignal(1, "Aussentemperatur", {assignment(3, zeros)}) +
        "<!-- Innentemperatur nur logicMask -->\r\n" +
        stationSignal(7, "Windgeschwindigkeit", {assignment(3, "08000000000")}) +
        stationSignal(15, "Niederschlag", {assignment(3, "70000000000")}) + line(2, "</module>") +
        line(1, "</moduleList>") + test::banner("<!-- masterLogicModule WETTER +++++++++++++++++++ -->\r\n") +
        line(1, "<moduleList class=\"masterLogicModule\">") +
        line(2, "<module class=\"masterLogicModule\" index=\"3\" urn=\"urn:teravin-lan:qovnet:E3000:X\">") +
        line(3, "<moduleName>Wetterfunktion 3: S\xC3\xBC" "d &amp; Ost</moduleName>") +
        line(3, "<logic lut=\"AAAAAAAAAAAAAAAA000000000000000000000000000000000000000000000000\" />") +
        line(3, "<filter riseDelay=\"90000\" fallDelay=\"0\" />") +
        line(3, "<scheduler failMode=\"on\" failRefresh=\"immediate\" enableMode=\"and\" "
                "enableRefresh=\"onNextChange\" />") +
        line(3, "<input index=\"1\" polarity=\"normal\" />") + line(3, "<input index=\"2\" polarity=\"normal\" />") +
        line(3, "<input index=\"3\" threshold=\"25000\" hysteresis=\"5000\" polarity=\"inverse\" />") +
        line(3, "<input index=\"9\" threshold=\"7.5\" hysteresis=\"2.5\" polarity=\"normal\" />") +
        line(3, "<input index=\"10\" polarity=\"inverse\" />") + line(3, "<signal index=\"0\" time=\"0\">") +
        line(3, "<assignmentList>") +
        line(4, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"2\" action=\"play\">") +
        line(4, "</assignment>") + line(4, "</assignmentList>") + line(3, "</signal>") +
        line(3, "<signal index=\"1\" time=\"10000\">") + line(4, "<assignmentList>") +
        line(5, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"3\">") +
        line(6, "<dim channelIndex=\"1\" value=\"60\" speed=\"5\" direction=\"up\" callStoredValue=\"no\" "
                "alternateValueZero=\"yes\" />") +
        line(5, "</assignment>") +
        line(5, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"10\" mask=\"00000020\" />") +
        line(4, "</assignmentList>") + line(3, "</signal>") + line(2, "</module>") + line(1, "</moduleList>");
    const SectionText text = section();
    QVERIFY(text.has_value());
    QCOMPARE(*text, expected);
    QVERIFY(test::wellFormed(*text));
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
    QCOMPARE(m_data->LutAndTerms, QStringLiteral("AAAAAAAAAAAAAAAA000000000000000000000000000000000000000000000000"));
    // The module counter is 0 afterwards although a logic module was written: weather functions do
    // not count there.
    QCOMPARE(m_data->DescriptorModuleCounter, 0);
}

// The table has 256 entries, one per combination of inputs 3 to 10, written as 64 hex digits with
// the highest entries first. Input n is bit n - 3 of the entry number: sun east is bit 0,
// precipitation bit 7.
void TstDescriptorWeather::lookupTables_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QByteArray>("orTable");
    QTest::addColumn<QByteArray>("andTable");
    // With nothing tested, OR can never be fulfilled and AND always is.
    QTest::newRow("none") << 0 << QByteArray(64, '0') << QByteArray(64, 'F');
    QTest::newRow("sun east") << 1 << QByteArray("AA").repeated(32) << QByteArray("AA").repeated(32);
    // In a group of four entries, OR holds for 1, 2 and 3 (binary 1110, E) and AND only for 3
    // (binary 1000, 8).
    QTest::newRow("sun east and south") << 3 << QByteArray("EE").repeated(32) << QByteArray("88").repeated(32);
    // Bit 7 is set in entries 128 to 255, which are the first 32 digits. With a single test, OR
    // and AND give the same table.
    QTest::newRow("precipitation") << 128 << QByteArray("FF").repeated(16) + QByteArray("00").repeated(16)
                                   << QByteArray("FF").repeated(16) + QByteArray("00").repeated(16);
}

void TstDescriptorWeather::lookupTables()
{
    QFETCH(int, mask);
    QFETCH(QByteArray, orTable);
    QFETCH(QByteArray, andTable);
    // Functions 0 and 1 get the same tests and differ only in the link, 0 for OR and 1 for AND, so
    // one generated text shows both tables.
    useFunction(0);
    useFunction(1);
    m_data->array_WeatherLink[0] = 0;
    m_data->array_WeatherLink[1] = 1;
    for (int j : {0, 1}) {
        m_data->array_WeatherTestSunEast[j] = (mask & 1) ? 1 : 0;
        m_data->array_WeatherTestSunSouth[j] = (mask & 2) ? 1 : 0;
        m_data->array_WeatherTestPrecipitation[j] = (mask & 128) ? 1 : 0;
    }
    const QByteArray text = *section();
    // moduleLine returns the first match only, so the text is cut at the head of the second module
    // and each half is searched on its own.
    const qsizetype second = text.indexOf("index=\"1\" urn=\"urn:teravin-lan:qovnet:E3000:X\"");
    QVERIFY(second > 0);
    QCOMPARE(moduleLine(text.left(second), "<logic"), "<logic lut=\"" + orTable + "\" />");
    QCOMPARE(moduleLine(text.mid(second), "<logic"), "<logic lut=\"" + andTable + "\" />");
    // The generator also leaves the tables in the project data, where they can be compared without
    // the XML around them.
    QCOMPARE(m_data->LutOrTerms.toLatin1(), orTable);
    QCOMPARE(m_data->LutAndTerms.toLatin1(), andTable);
}

// The threshold is the middle of the two limits and the hysteresis half their distance. For 500
// and 300 that is 400 and 100.
void TstDescriptorWeather::thresholds_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QByteArray>("values");
    // Sun values are multiplied by 1000: the middle 25 becomes 25000 and the half distance 5
    // becomes 5000.
    QTest::newRow("sun east 30/20") << 3 << "30" << "20" << QByteArray("threshold=\"25000\" hysteresis=\"5000\"");
    // Swapped limits are kept as they are, so the hysteresis turns negative: (10 - 20) / 2 * 1000
    // = -5000.
    QTest::newRow("sun west 10/20") << 5 << "10" << "20" << QByteArray("threshold=\"15000\" hysteresis=\"-5000\"");
    QTest::newRow("daylight 500/300") << 6 << "500" << "300" << QByteArray("threshold=\"400\" hysteresis=\"100\"");
    // Wind is divided by 3.6: 36 and 18 become 10 and 5, which gives 7.5 and 2.5.
    QTest::newRow("wind 36/18") << 9 << "36" << "18" << QByteArray("threshold=\"7.5\" hysteresis=\"2.5\"");
    QTest::newRow("wind 50/40") << 9 << "50" << "40"
                                << QByteArray("threshold=\"12.5\" hysteresis=\"1.388889\"");
    // Of the two temperatures only the outdoor one drops the sign of the hysteresis; the indoor
    // one below keeps it for the same limits.
    QTest::newRow("outdoor 5/10, hysteresis positive") << 7 << "5" << "10"
                                                       << QByteArray("threshold=\"7.5\" hysteresis=\"2.5\"");
    QTest::newRow("indoor 5/10, hysteresis negative") << 8 << "5" << "10"
                                                      << QByteArray("threshold=\"7.5\" hysteresis=\"-2.5\"");
    // Limits are rounded to whole numbers before the calculation, with halves going to the even
    // neighbour: 21.5 and 22.5 both become 22, and 22 / 2 = 11.
    QTest::newRow("21.5 counts as 22") << 6 << "21.5" << "0" << QByteArray("threshold=\"11\" hysteresis=\"11\"");
    QTest::newRow("22.5 counts as 22") << 6 << "22.5" << "0" << QByteArray("threshold=\"11\" hysteresis=\"11\"");
    QTest::newRow("outdoor below zero") << 7 << "-3" << "-3" << QByteArray("threshold=\"-3\" hysteresis=\"0\"");
    // -0.4 rounds to zero, which must be written without a minus sign.
    QTest::newRow("no negative zero") << 8 << "-0.4" << "0" << QByteArray("threshold=\"0\" hysteresis=\"0\"");
}

void TstDescriptorWeather::thresholds()
{
    QFETCH(int, input);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(QByteArray, values);
    useFunction(0);
    ProjectData &d = *m_data;
    struct Fields {
        FixedTable<std::int16_t, 32> *test;
        FixedTable<QString, 32> *upper;
        FixedTable<QString, 32> *lower;
    };
    // One entry per input with a threshold, in the order of the input numbers 3 to 9, because the
    // row is found by input - 3. Precipitation, input 10, has no limits and so no entry.
    const Fields fields[] = {
        {&d.array_WeatherTestSunEast, &d.array_WeatherUpperSunEast, &d.array_WeatherLowerSunEast},
        {&d.array_WeatherTestSunSouth, &d.array_WeatherUpperSunSouth, &d.array_WeatherLowerSunSouth},
        {&d.array_WeatherTestSunWest, &d.array_WeatherUpperSunWest, &d.array_WeatherLowerSunWest},
        {&d.array_WeatherTestDaylight, &d.array_WeatherUpperDaylight, &d.array_WeatherLowerDaylight},
        {&d.array_WeatherTestOutdoorTemp, &d.array_WeatherUpperOutdoorTemp, &d.array_WeatherLowerOutdoorTemp},
        {&d.array_WeatherTestIndoorTemp, &d.array_WeatherUpperIndoorTemp, &d.array_WeatherLowerIndoorTemp},
        {&d.array_WeatherTestWind, &d.array_WeatherUpperWind, &d.array_WeatherLowerWind},
    };
    const Fields &f = fields[input - 3];
    (*f.test)[0] = 1;
    (*f.upper)[0] = upper;
    (*f.lower)[0] = lower;
    // The test value is 1 for all rows, hence the fixed polarity inverse.
    QCOMPARE(moduleLine(*section(), "<input index=\"" + QByteArray::number(input)),
             "<input index=\"" + QByteArray::number(input) + "\" " + values + " polarity=\"inverse\" />");
}

// No station signal carries the indoor temperature, so all eight keep a zero mask for this
// function. The test still takes part in the lookup table and gets its own input line.
void TstDescriptorWeather::indoorTemperatureOnlyEntersTheMaskByte()
{
    useFunction(4);
    m_data->array_WeatherTestIndoorTemp[4] = 2;
    m_data->array_WeatherUpperIndoorTemp[4] = QStringLiteral("22");
    m_data->array_WeatherLowerIndoorTemp[4] = QStringLiteral("20");
    const QByteArray text = *section();
    // Every station signal names the function with a zero mask.
    QCOMPARE(text.count(assignment(4, "00000000000")), 8);
    // Input 8 is bit 5 of the entry number, so the table alternates every 32 entries, that is
    // every 8 digits.
    QCOMPARE(moduleLine(text, "<logic"),
             "<logic lut=\"FFFFFFFF00000000FFFFFFFF00000000FFFFFFFF00000000FFFFFFFF00000000\" />");
    QCOMPARE(text.count("<input index=\""), 1);
    QCOMPARE(moduleLine(text, "<input"), "<input index=\"8\" threshold=\"21\" hysteresis=\"1\" polarity=\"normal\" />");
}

// The signal lists cover all functions in use, while the modules follow one after the other in
// ascending order of their index.
void TstDescriptorWeather::twoFunctionsInUse()
{
    useFunction(3);
    useFunction(7);
    m_data->array_WeatherText[7] = QStringLiteral("Wind");
    const QByteArray text = *section();
    // Eight station signals times two functions.
    QCOMPARE(text.count("<assignment moduleClass=\"masterLogicModule\""), 16);
    QCOMPARE(text.count(assignment(3, "00000000000")), 8);
    QCOMPARE(text.count(assignment(7, "00000000000")), 8);
    QCOMPARE(text.count("<module class=\"masterLogicModule\""), 2);
    QVERIFY(text.indexOf("<module class=\"masterLogicModule\" index=\"3\"") <
            text.indexOf("<module class=\"masterLogicModule\" index=\"7\""));
    QVERIFY(text.contains(line(3, "<moduleName>Wetterfunktion 3: </moduleName>")));
    QVERIFY(text.contains(line(3, "<moduleName>Wetterfunktion 7: Wind</moduleName>")));
    QCOMPARE(m_progress.text(), QStringLiteral("xx"));
    // Tests nothing: OR table of zeros, no value inputs, empty result signals.
    QVERIFY(text.contains(line(3, "<logic lut=\"" + QByteArray(64, '0') + "\" />") +
                          line(3, "<filter riseDelay=\"0\" fallDelay=\"0\" />") +
                          line(3, "<scheduler failMode=\"unused\" failRefresh=\"immediate\" enableMode=\"unused\" "
                                  "enableRefresh=\"immediate\" />") +
                          line(3, "<signal index=\"0\" time=\"0\">") + line(3, "</signal>") +
                          line(3, "<signal index=\"1\" time=\"0\">") + line(3, "</signal>")));
}

// Covers values outside the usual choices. They drop the attribute or line concerned instead of
// falling back to a default.
void TstDescriptorWeather::schedulerAndPolarityEdges()
{
    useFunction(0);
    ProjectData &d = *m_data;
    d.array_WeatherOnDataError[0] = 3;
    // An unknown link leaves out enableMode altogether, which differs from the "unused" written
    // for a function without enabling.
    d.array_WeatherEnableLink[0] = 7;  // no enable mode, no enabling inputs
    d.array_WeatherLink[0] = 2;         // no logic line
    // Value 3 still counts as tested: the mask digit and the threshold line appear, and only the
    // polarity attribute is missing.
    d.array_WeatherTestDaylight[0] = 3; // tested, but no polarity
    d.array_WeatherUpperDaylight[0] = QStringLiteral("100");
    d.array_WeatherLowerDaylight[0] = QStringLiteral("100");
    d.array_WeatherTestPrecipitation[0] = 1;
    const QByteArray text = *section();
    QCOMPARE(moduleLine(text, "<scheduler"),
             QByteArray("<scheduler failMode=\"neutral\" failRefresh=\"immediate\" enableRefresh=\"immediate\" />"));
    QVERIFY(!text.contains("<logic"));
    QVERIFY(!text.contains("<input index=\"1\""));
    QCOMPARE(moduleLine(text, "<input index=\"6\""),
             QByteArray("<input index=\"6\" threshold=\"100\" hysteresis=\"0\" />"));
    QCOMPARE(moduleLine(text, "<input index=\"10\""), QByteArray("<input index=\"10\" polarity=\"normal\" />"));
    QVERIFY(text.contains(assignment(0, "00008000000")));

    // Generates again from the same project with only two settings changed; the link is now 1,
    // which means "or".
    d.array_WeatherEnableLink[0] = 1;
    d.array_WeatherOnDataError[0] = 2;
    const QByteArray single = *section();
    QCOMPARE(moduleLine(single, "<scheduler"),
             QByteArray("<scheduler failMode=\"off\" failRefresh=\"immediate\" enableMode=\"or\" "
                        "enableRefresh=\"immediate\" />"));
    // Joining the two lines proves that input 6 follows input 1 directly. With link 1 there is no
    // input 2, unlike link 2 in the complete module.
    QVERIFY(single.contains(line(3, "<input index=\"1\" polarity=\"normal\" />") + "        <input index=\"6\""));
}

// Four damaged wind limits in two functions must lead to a single message box, not to four.
void TstDescriptorWeather::damagedThresholdIsReportedOnce()
{
    useFunction(0);
    useFunction(1);
    for (int j : {0, 1}) {
        m_data->array_WeatherTestWind[j] = 1;
        m_data->array_WeatherUpperWind[j] = QStringLiteral("36 km/h");
        m_data->array_WeatherLowerWind[j] = QStringLiteral("x");
    }
    // The answer has to be queued before generating, because the box is asked for during the run.
    // Cleanup then checks that it was used up.
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    const QByteArray text = *section();
    // The one box names the first damaged field, the upper limit of function 0.
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY2(m_prompts->shown().first().text.contains(QStringLiteral("array_WeatherUpperWind(0)")),
             qPrintable(m_prompts->shown().first().text));
    // Read as far as it goes: 36 and 0.
    QCOMPARE(moduleLine(text, "<input index=\"9\""),
             QByteArray("<input index=\"9\" threshold=\"5\" hysteresis=\"5\" polarity=\"inverse\" />"));
}

// Type 5 gives one message and no section at all, even with a function in use. This differs from
// type 2, which is silent.
void TstDescriptorWeather::unknownStationTypeIsReportedAndLeftOut()
{
    m_data->WeatherStationType = 5;
    useFunction(0);
    // Needed again here because useFunction has set the type back to 0.
    m_data->WeatherStationType = 5;
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    QVERIFY(!section().has_value());
    QCOMPARE(m_prompts->shown().size(), 1);
}

// The tests run without a GUI, since prompts are answered from the queue. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstDescriptorWeather)
#include "tst_descriptor_weather.moc"
