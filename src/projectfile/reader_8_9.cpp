#include "projectfile/reader_8_9.h"

#include "core/areacodes.h"
#include "core/conversions.h"
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "projectfile/frame.h"
#include "projectfile/oldblocks.h"
#include "projectfile/readingroad.h"

#include <array>

namespace qov {

using namespace projectfile;

namespace {

// The five versions in file order; a block present from one is present in
// every later one.
enum OldVersion { V800, V900, V910, V911, V920 };

constexpr int kStartWindowMaximum = 1050;
constexpr int kMainWindowMaximum = 1250;
constexpr int kOldWeatherFunctions = 8;
constexpr int kWeatherFunctions = 32;
constexpr int kOldTimers = 16;
constexpr int kOldTimerEvents = 64;
constexpr int kOldTimerTimes = 48;
constexpr int kOldSwitchOutputs = 512;
constexpr int kDimmerChannels = 128;
constexpr int kDimmerPlanes = 4;
constexpr int kOldSequencerRows = 6;
constexpr int kUnusedLines = 256 + 1024 + 256 + 64 + 1;

const QString kOneWayWarning = QStringLiteral(
    "ACHTUNG: Die konvertierte Datei kann nur für den TERAVIN Zuraza 3 verwendet werden. Ein Zurückführen auf den "
    "TERAVIN Master 2 ist nicht mehr möglich!");

OldVersion oldVersionOf(const QString &line2)
{
    static const QStringList versions = {QStringLiteral("800"), QStringLiteral("900"), QStringLiteral("910"),
                                         QStringLiteral("911"), QStringLiteral("920")};
    const qsizetype index = versions.indexOf(line2);
    return index < 0 ? V800 : OldVersion(index);
}

// The lower thresholds the old functions lacked: one below the upper
// threshold wherever that lies at or above its measure's bound.
void deriveLowerThresholds(ProjectData &pd)
{
    struct Measure {
        FixedTable<QString, model::WeatherFunctions> *upper;
        FixedTable<QString, model::WeatherFunctions> *lower;
        double bound;
    };
    const std::array<Measure, 6> measures = {{
        {&pd.array_WeatherUpperSunEast, &pd.array_WeatherLowerSunEast, 1},
        {&pd.array_WeatherUpperSunSouth, &pd.array_WeatherLowerSunSouth, 1},
        {&pd.array_WeatherUpperSunWest, &pd.array_WeatherLowerSunWest, 1},
        {&pd.array_WeatherUpperDaylight, &pd.array_WeatherLowerDaylight, 1},
        {&pd.array_WeatherUpperOutdoorTemp, &pd.array_WeatherLowerOutdoorTemp, -19},
        {&pd.array_WeatherUpperWind, &pd.array_WeatherLowerWind, 1},
    }};
    for (int f = 0; f < kWeatherFunctions; ++f)
        for (const Measure &m : measures)
            if (const std::optional<double> upper = parseNumber((*m.upper)[f]); upper && *upper >= m.bound)
                (*m.lower)[f] = doubleText(*upper - 1);
}

void readGeneralAndWeather(OldLines &lines, ProjectData &pd)
{
    readOldProjectIdAndCatchUp(lines, pd);
    lines.reader().setBlock(QStringLiteral("Wetterfunktionen"));
    for (int f = 0; f < kOldWeatherFunctions; ++f) {
        readOldWeatherFunction(lines, pd, f);
        // The one enabling output of an old function, an old code kept in
        // the spare word, fills both outputs of the current one.
        const QString enabling = ConvertOldOutputAddress(QString::number(pd.array_WeatherSpareWord[f]));
        lines.take([&] {
            pd.array_WeatherEnableOutputA[f] = lines.reader().toInteger(enabling);
            pd.array_WeatherEnableOutputB[f] = lines.reader().toInteger(enabling);
        });
        pd.array_WeatherEnableLink[f] = 1;
    }
    deriveLowerThresholds(pd);
    lines.steps(10);
}

void readCombinationsAndUnusedLines(OldLines &lines, ProjectData &pd)
{
    // Nothing later in these files depends on a device type: one that does
    // not convert is a value like any other.
    readOldCombinations(lines, pd, OldDeviceTypes::Skippable);
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Nicht verwendete Zeilen"));
    r.skipLines(kUnusedLines);
    lines.steps(10);
}

void readClocksFlagsAndNames(OldLines &lines, ProjectData &pd)
{
    ProjectFileReader &r = lines.reader();
    readOldTextsAndClockParameters(lines, pd);
    r.setBlock(QStringLiteral("Sequenzer jedes Jahr"));
    for (int row = 0; row < kOldSequencerRows; ++row)
        lines.number(pd.array_SequencerEveryYear[row]);
    lines.steps(10);

    r.setBlock(QStringLiteral("Zeilenkennungen"));
    for (std::uint8_t &flag : pd.array_LegacyByte1024)
        lines.byte(flag);
    for (std::uint8_t &flag : pd.array_LegacyByte256)
        lines.byte(flag);
    for (int event = 0; event < kOldTimerEvents; ++event)
        lines.number(pd.array_LegacyTimerWord[event]);

    // Names only for the 64 switch modules of the old layout; the names the
    // reset gives the weather flags make way for the file's.
    r.setBlock(QStringLiteral("Ausgangsnamen"));
    for (int o = 0; o < kOldSwitchOutputs; ++o)
        lines.text(pd.array_SwitchOutputName[o]);
    for (int d = 0; d < kDimmerChannels; ++d)
        lines.text(pd.array_DimmerOutputName[d]);

    r.setBlock(QStringLiteral("Schaltuhrtexte"));
    for (QString &text : pd.array_ClockEntryText)
        lines.text(text);
    for (QString &time : pd.array_ClockEntryTime)
        lines.text(time);
    r.setBlock(QStringLiteral("Sequenzerdaten"));
    for (int row = 0; row < kOldSequencerRows; ++row)
        lines.text(pd.array_SequencerDate[row]);
    lines.steps(10);
}

// Old timer event r (four per timer: start, two steps, end) as the current
// event: the end moves to the current timer's fifth event.
int currentTimerEvent(int r) { return r + (r + 1) / 4; }

// Old timer time q (three per timer) as the index of the current four.
int currentTimerTime(int q) { return q + q / 3; }

void timerRows(OldLines &lines, const ProjectData &pd, ActionMatrix &m, int targets, int planes)
{
    for (int r = 0; r < kOldTimerEvents; ++r)
        if (pd.array_LegacyTimerWord[r] == 1)
            lines.matrixRow(m, currentTimerEvent(r), targets, planes);
    lines.steps(10);
}

// The old dotted time "HH.MM.SS" as the current "HhMmSs.0". A text of one
// character is no time of either form.
void convertTimerTime(OldLines &lines, QString &time)
{
    const QString &reader = lines.reader().readerName();
    lines.take([&] {
        if (time.size() == 1)
            raiseError(errnum::BadArgument, reader,
                       QStringLiteral("Die Zeit \"%1\" ist keine Zeitangabe.").arg(time));
        DottedTimeToHmsText(time);
    });
}

void readMatricesAndTimers(OldLines &lines, ProjectData &pd)
{
    ProjectFileReader &r = lines.reader();
    readOldKeyAndClockTimerRows(lines, pd, kOldTimers);
    r.setBlock(QStringLiteral("Timertexte"));
    for (int t = 0; t < kOldTimers; ++t)
        lines.text(pd.array_TimerText[t]);
    r.setBlock(QStringLiteral("Timerzeiten"));
    for (int q = 0; q < kOldTimerTimes; ++q) {
        QString &time = pd.array_TimerTimes[currentTimerTime(q)];
        lines.text(time);
        convertTimerTime(lines, time);
    }
    lines.steps(10);

    r.setBlock(QStringLiteral("Timer auf Schaltausgänge"));
    timerRows(lines, pd, pd.array_matrix_Timer_Switch, kOldSwitchOutputs, 1);
    r.setBlock(QStringLiteral("Timer auf Dimmkanäle"));
    timerRows(lines, pd, pd.array_matrix_Timer_Dimmer, kDimmerChannels, kDimmerPlanes);
}

// The old clock-to-switch codes 7 to 18 are the six actions twice over;
// 19 and 20 have no counterpart.
std::int16_t recodeOldClockSwitch(std::int16_t value)
{
    if (value >= 7 && value <= 18)
        return std::int16_t((value - 7) % 6 + 1);
    if (value == 19 || value == 20)
        return 0;
    return value;
}

void readReserveAndKeyLeds(OldLines &lines, ProjectData &pd, OldVersion version)
{
    ProjectFileReader &r = lines.reader();
    // Reserve lines may carry camera logins: they are stored, never quoted.
    readOldReserveLines(lines, pd, false);
    lines.steps(10);

    OldKeyLedBlocks leds;
    leds.invert = version >= V911;
    leds.brightness = version >= V920;
    readOldKeyLeds(lines, pd, leds);
    if (version < V920)
        return;

    // 16-bit values in the file, kept sign-extended.
    r.setBlock(QStringLiteral("Uhrenauswahl"));
    for (std::int32_t *value : {&pd.MsaReserved, &pd.MsaKeyModule1, &pd.MsaKeyModule2, &pd.MsaFeedbackModule}) {
        std::int16_t word = std::int16_t(*value);
        lines.number(word);
        *value = word;
    }
}

// The conversions that bring the old shape into the current one, and the
// area tree from the area texts.
void convertAfterReading(ProjectFileReader &r, ProjectData &pd, OldVersion version)
{
    r.setBlock(QStringLiteral("Umwandlung"));
    if (version == V800)
        ConvertDimmerMatrixWithoutEtb(pd);
    ConvertLegacySequencerAndWeatherStation(pd);
    BuildCombinationTreeFromAreas(pd);
    CDataStore &store = GetFactory().DataStore();
    store.SetRootArea(GetAreasFromOldArrays(pd));
    store.SetCombinations(combinationsFromTreeKeys(r, pd, store));
}

ReadEnd readVersion8to9(ProjectFileReader &r, ProjectData &pd, OldVersion version)
{
    OldLines lines(r);
    for (int i = 0; i < 6; ++i)
        r.headerLine();
    r.setBlock(QStringLiteral("Notizen"));
    pd.ProjectNotes = decodeOldNotes(lines.wholeLine());

    readGeneralAndWeather(lines, pd);
    readCombinationsAndUnusedLines(lines, pd);
    readClocksFlagsAndNames(lines, pd);
    readMatricesAndTimers(lines, pd);
    readOldRestartToDimmerLevels(lines, pd, recodeOldClockSwitch);
    OldGeneralBlocks blocks;
    blocks.radio = version >= V900;
    blocks.webApp = version >= V910;
    readOldGeneralToWebApp(lines, pd, blocks);
    readReserveAndKeyLeds(lines, pd, version);
    lines.steps(10);
    convertAfterReading(r, pd, version);
    return ReadEnd::Complete;
}

}  // namespace

ReaderParts projectfile::readerParts_8_00_to_9_20(const ProjectData &pd)
{
    const OldVersion version = oldVersionOf(pd.FileVersionText);
    ReaderParts parts;
    parts.run.plan.reader = QStringLiteral("open_8_00_to_9_20");
    parts.run.plan.progressMaximum = pd.ShowLoadProgress == 1 ? kMainWindowMaximum : kStartWindowMaximum;
    // Every file asks first, whichever way it was opened: the answer puts
    // the reading into the mode that passes over damaged values.
    parts.run.ask = true;
    parts.run.extraParagraph = kOneWayWarning;
    parts.run.skipAfterQuestion = true;
    // The start window's bar shows how far the read came: 200 for files
    // without Web-App, full from the 881st element on for the others.
    parts.run.fillStartBarAtEnd = false;
    parts.body = [version](ProjectFileReader &r, ProjectData &d) { return readVersion8to9(r, d, version); };
    return parts;
}

OpenOutcome open_8_00_to_9_20(ProjectData &pd)
{
    const ReaderParts parts = readerParts_8_00_to_9_20(pd);
    return runReader(pd, parts.run, parts.body);
}

}  // namespace qov
