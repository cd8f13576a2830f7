/*
 * Reads a version-10 project file front to back into ProjectData, then builds the area tree and
 * the combinations from what was read. readerParts_10_00 chooses the run settings from the version
 * number and names readVersion10 as the body, and open_10_00 hands both to runReader. The body
 * passes one OldLines through the block readers in file order, so a block that takes one line too
 * many or too few shifts everything behind it. The blocks also depend on each other through pd:
 * row flags and reserve lines stored early decide what later blocks expect.
 */
#include "projectfile/reader_10.h"

#include "core/areacodes.h"
#include "core/conversions.h"
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "projectfile/frame.h"
#include "projectfile/oldblocks.h"
#include "projectfile/reader_10_blocks.h"
#include "projectfile/readingroad.h"
#include "projectfile/walk.h"

namespace qov {

using namespace projectfile;

namespace {

constexpr int kVersion10Maximum = 1800;
constexpr int kLogicModules = 32;
// The last version that still gets the conversion question; the comparison includes it.
constexpr std::int16_t kLastAsked = 10532;

// The header has no labels, so position alone gives a line its meaning. The first, fifth and sixth
// header lines are read and dropped just to keep the count right.
void readHeaderAndNotes(OldLines &lines, ProjectData &pd)
{
    ProjectFileReader &r = lines.reader();
    r.headerLine();
    pd.FileVersionText = r.headerLine();
    pd.EtbMarker = r.headerLine();
    pd.FileVersionNumber = r.headerLine();
    r.headerLine();
    r.headerLine();
    r.setBlock(QStringLiteral("Notizen"));
    pd.ProjectNotes = decodeOldNotes(lines.wholeLine());
}

void readGeneralAndWeather(OldLines &lines, ProjectData &pd)
{
    readOldProjectIdAndCatchUp(lines, pd);
    lines.reader().setBlock(QStringLiteral("Wetterfunktionen"));
    // Thresholds of files before 10202 are in m/s; the model keeps km/h.
    const float factor = pd.WindSpeedFactor > 0.0f ? pd.WindSpeedFactor : 1.0f;
    // The file keeps all values of one weather function together, while the model has one table
    // per value. Each pass therefore takes 29 lines, one from each table: 8 texts, the wind, 7
    // more texts and 13 numbers. The order inside the lists is the file order and must not be
    // changed.
    for (int f = 0; f < kWeatherFunctions; ++f) {
        for (auto *table : {&pd.array_WeatherActive, &pd.array_WeatherText, &pd.array_WeatherUpperSunEast,
                            &pd.array_WeatherUpperSunSouth, &pd.array_WeatherUpperSunWest,
                            &pd.array_WeatherUpperDaylight, &pd.array_WeatherUpperOutdoorTemp,
                            &pd.array_WeatherUpperIndoorTemp})
            lines.text((*table)[f]);
        QString &wind = pd.array_WeatherUpperWind[f];
        lines.text(wind);
        // The wind text is stored first and scaled in a second step. If it does not convert in
        // skip mode, the text stays as read. With a factor of 3.6, "10" becomes "36"; with the
        // fallback factor 1 the number is unchanged.
        lines.take([&] {
            const std::int16_t value = lines.reader().toInteger(wind);
            wind = QString::number(toInt32(double(float(value) * factor)));
        });
        for (auto *table : {&pd.array_WeatherWindDirectionText, &pd.array_WeatherPrecipitationText,
                            &pd.array_WeatherSpareText, &pd.array_WeatherWaitFulfilled,
                            &pd.array_WeatherRepeatFulfilled, &pd.array_WeatherWaitNotFulfilled,
                            &pd.array_WeatherRepeatNotFulfilled})
            lines.text((*table)[f]);
        for (auto *table : {&pd.array_WeatherLink, &pd.array_WeatherTestSunEast, &pd.array_WeatherTestSunSouth,
                            &pd.array_WeatherTestSunWest, &pd.array_WeatherTestDaylight,
                            &pd.array_WeatherTestOutdoorTemp, &pd.array_WeatherTestIndoorTemp,
                            &pd.array_WeatherTestWind, &pd.array_WeatherTestWindDirection,
                            &pd.array_WeatherTestPrecipitation, &pd.array_WeatherOnDataError,
                            &pd.array_WeatherSpareWord, &pd.array_WeatherStartMode})
            lines.number((*table)[f]);
    }
    lines.steps(10);
}

// Later blocks hold items per device type: a type that does not convert
// leaves them without a place, in either mode. Version-10 files count ten
// more progress steps here than the older ones.
void readCombinations(OldLines &lines, ProjectData &pd)
{
    readOldCombinations(lines, pd, OldDeviceTypes::Required);
    lines.steps(10);
}

void readTextsClocksAndSequencer(OldLines &lines, ProjectData &pd)
{
    readOldTextsAndClockParameters(lines, pd);
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Sequenzer"));
    for (QString &date : pd.array_SequencerDate)
        lines.text(date);
    for (std::int16_t &everyYear : pd.array_SequencerEveryYear)
        lines.number(everyYear);
    // The row states come row by row, all clocks of one row before the next row.
    for (int row = 0; row < pd.array_SequencerRowState.rows(); ++row)
        for (int clock = 0; clock < pd.array_SequencerRowState.columns(); ++clock)
            lines.number(pd.array_SequencerRowState(row, clock));
    // Here the grouping turns round: the six settings of one clock follow each other. The size of
    // the mode table sets the count for all six tables.
    for (int clock = 0; clock < pd.array_SequencerMode.size(); ++clock)
        for (auto *table : {&pd.array_SequencerMode, &pd.array_SequencerAtMidnight, &pd.array_SequencerAtRestart,
                            &pd.array_SequencerCatchUpSwitch, &pd.array_SequencerCatchUpDimmer,
                            &pd.array_SequencerCatchUpTimer})
            lines.number((*table)[clock]);
    lines.steps(10);
}

// A name line: the whole line, or name CR colour CR tag CR. Name, colour
// and tag are stored one by one, so a line that breaks off keeps what
// follows.
void readNameLine(OldLines &lines, QString &name, Colour &colour, QString &tag)
{
    ProjectFileReader &r = lines.reader();
    const QString line = lines.wholeLine();
    // For "Lamp CR 255 CR A1 CR" without the blanks, p1 is 4, p2 is 8 and p3 is 11, which gives
    // the name "Lamp", the colour 255 and the tag "A1".
    const qsizetype p1 = line.indexOf(u'\r');
    // A line without CR is a plain name; colour and tag keep the values they had.
    if (p1 < 0) {
        name = r.fieldText(line);
        return;
    }
    name = r.fieldText(line.left(p1));
    const qsizetype p2 = line.indexOf(u'\r', p1 + 1);
    // Without the test on p2, a missing second CR would start this search at 0 and find the first
    // CR again, so p3 would look valid.
    const qsizetype p3 = p2 < 0 ? -1 : line.indexOf(u'\r', p2 + 1);
    const QString &reader = r.readerName();
    // Colour and tag each have their own take, so in skip mode a bad colour does not stop the tag
    // from being read. A line with a single CR fails in both.
    lines.take([&] {
        if (p2 < 0)
            raiseError(errnum::BadArgument, reader, QStringLiteral("Der Name hat keine Farbe."));
        colour = r.toLong(QStringView(line).mid(p1 + 1, p2 - p1 - 1));
    });
    lines.take([&] {
        if (p3 < 0)
            raiseError(errnum::BadArgument, reader, QStringLiteral("Der Name hat keine Kennung."));
        tag = r.fieldText(line.mid(p2 + 1, p3 - p2 - 1));
    });
    // Text behind the third CR belongs to no field; it is passed on for noting together with the
    // current line number.
    if (p3 >= 0)
        r.noteItemsAfter(QStringView(line).mid(p3 + 1), r.lineNumber());
}

void readFlagsNamesAndMatrices(OldLines &lines, ProjectData &pd)
{
    ProjectFileReader &r = lines.reader();
    // These flags must be read before the matrices. A source has rows in the later blocks when its
    // flag is 1, so a wrong flag changes how many lines or items those blocks take.
    r.setBlock(QStringLiteral("Zeilenkennungen"));
    for (std::uint8_t &flag : pd.array_LegacyByte1024)
        lines.byte(flag);
    for (std::uint8_t &flag : pd.array_LegacyByte256)
        lines.byte(flag);
    for (std::int16_t &flag : pd.array_LegacyTimerWord)
        lines.number(flag);

    r.setBlock(QStringLiteral("Ausgangsnamen"));
    for (int o = 0; o < kOldSwitchOutputs; ++o)
        readNameLine(lines, pd.array_SwitchOutputName[o], pd.array_SwitchOutputColour[o], pd.array_SwitchOutputTag[o]);
    for (int d = 0; d < kDimmerChannels; ++d)
        readNameLine(lines, pd.array_DimmerOutputName[d], pd.array_DimmerOutputColour[d], pd.array_DimmerOutputTag[d]);

    r.setBlock(QStringLiteral("Schaltuhrtexte"));
    for (QString &text : pd.array_ClockEntryText)
        lines.text(text);
    for (QString &time : pd.array_ClockEntryTime)
        lines.text(time);
    lines.steps(10);

    readOldKeyAndClockTimerRows(lines, pd, kTimers);

    r.setBlock(QStringLiteral("Timertexte"));
    for (QString &text : pd.array_TimerText)
        lines.text(text);
    for (QString &times : pd.array_TimerTimes)
        lines.text(times);
    lines.steps(10);

    r.setBlock(QStringLiteral("Timer auf Schaltausgänge"));
    readOldFlaggedRows(lines, pd.array_LegacyTimerWord, kTimerEvents, pd.array_matrix_Timer_Switch,
                       kOldSwitchOutputs, 1);
    r.setBlock(QStringLiteral("Timer auf Dimmkanäle"));
    readOldFlaggedRows(lines, pd.array_LegacyTimerWord, kTimerEvents, pd.array_matrix_Timer_Dimmer, kDimmerChannels,
                       kDimmerPlanes);
}

// The four tables of one event family in a reserve line: switch outputs
// (plane 0), dimmer channels with their planes, timers, and per audio slot
// the command and its volume.
void eventTables(walk::ItemReader &io, ActionMatrix &toSwitch, ActionMatrix &toDimmer, ActionMatrix &toTimer,
                 ActionMatrix &audio, ActionMatrix &volume)
{
    // The items carry no index, so the nesting of the loops is the format. The switch table takes
    // 64 x 512 = 32768 items, the dimmer table 64 x 128 x 4 = 32768, the timer table 64 x 64 =
    // 4096, and the audio pairs 64 x 32 x 2 = 4096.
    for (int e = 0; e < kEventRows; ++e)
        for (int o = 0; o < kOldSwitchOutputs; ++o)
            io(toSwitch.at(e, o, 0));
    for (int e = 0; e < kEventRows; ++e)
        for (int c = 0; c < kDimmerChannels; ++c)
            for (int q = 0; q < kDimmerPlanes; ++q)
                io(toDimmer.at(e, c, q));
    for (int e = 0; e < kEventRows; ++e)
        for (int t = 0; t < kTimers; ++t)
            io(toTimer.at(e, t));
    for (int e = 0; e < kEventRows; ++e)
        for (int s = 0; s < kAudioSlots; ++s) {
            io(audio.at(e, s));
            io(volume.at(e, s));
        }
}

// Returns the file line of reserve line 0.
int readReserveTable(OldLines &lines, ProjectData &pd)
{
    ProjectFileReader &r = lines.reader();
    // This stores the reserve lines in pd first. The code below then works on the stored texts and
    // takes no further line from the file.
    const int firstLine = readOldReserveLines(lines, pd, true);

    // Labels the block before the cursor is made, so that messages name the reserve line at hand.
    auto itemsOf = [&](int line) {
        r.setBlock(reserveLineLabel(line, firstLine));
        return walk::ItemReader(r.listOf(pd.LegacyReserveLines[line]), r, true);
    };
    if (reserveLinePresent(pd, 12)) {
        walk::ItemReader io = itemsOf(12);
        eventTables(io, pd.array_matrix_WebCam_Switch, pd.array_matrix_WebCam_Dimmer, pd.array_matrix_WebCam_Timer,
                    pd.array_matrix_WebCam_Upnp, pd.array_volume_WebCam_Upnp);
    }
    lines.steps(5);
    if (reserveLinePresent(pd, 13)) {
        walk::ItemReader io = itemsOf(13);
        eventTables(io, pd.array_matrix_Logic_Switch, pd.array_matrix_Logic_Dimmer, pd.array_matrix_Logic_Timer,
                    pd.array_matrix_Logic_Upnp, pd.array_volume_Logic_Upnp);
    }
    // Eleven items per logic module, 352 in all. The three inputs pass through the address
    // conversion before they are stored; the other items are taken as they are.
    if (reserveLinePresent(pd, 14)) {
        walk::ItemReader io = itemsOf(14);
        for (int m = 0; m < kLogicModules; ++m) {
            io(pd.array_LogicActive[m]);
            io(pd.array_LogicText[m]);
            io(pd.array_LogicInputCount[m]);
            io.as(pd.array_LogicInput0[m], ConvertOldOutputAddress);
            io.as(pd.array_LogicInput1[m], ConvertOldOutputAddress);
            io.as(pd.array_LogicInput2[m], ConvertOldOutputAddress);
            io(pd.array_LogicTruthTable[m]);
            io(pd.array_LogicRiseDelay[m]);
            io(pd.array_LogicFallDelay[m]);
            io(pd.array_LogicRepeat1[m]);
            io(pd.array_LogicRepeat0[m]);
        }
    }
    if (reserveLinePresent(pd, 15)) {
        walk::ItemReader io = itemsOf(15);
        for (QString &enabled : pd.array_ClockEntryEnabled)
            io(enabled);
    }
    return firstLine;
}

// The area tree from the tree codes of the combination tables; a file
// that gives no combination a code gets them from its area texts first.
void buildAreaTree(ProjectFileReader &r, ProjectData &pd)
{
    // One code that is not empty is enough to keep the codes of the file. They are rebuilt from
    // the areas when all of them are empty.
    bool anyCode = false;
    for (const QString &code : pd.array_Code)
        anyCode = anyCode || !code.isEmpty();
    if (!anyCode)
        BuildCombinationTreeFromAreas(pd);
    CDataStore &store = GetFactory().DataStore();
    // The root area goes into the store before combinationsFromTreeKeys receives that store, so it
    // sees the new tree.
    store.SetRootArea(GetAreasFromOldArrays(pd));
    store.SetCombinations(combinationsFromTreeKeys(r, pd, store));
}

// The calls follow the file and cannot be reordered. The reserve table must also come before
// readReserveAdditions10, which works on the stored lines and needs the first line number for its
// messages.
ReadEnd readVersion10(ProjectFileReader &r, ProjectData &pd)
{
    OldLines lines(r);
    readHeaderAndNotes(lines, pd);
    readGeneralAndWeather(lines, pd);
    readCombinations(lines, pd);
    readTextsClocksAndSequencer(lines, pd);
    readFlagsNamesAndMatrices(lines, pd);
    readOldRestartToDimmerLevels(lines, pd);
    readOldGeneralToWebApp(lines, pd);
    const int firstReserveLine = readReserveTable(lines, pd);
    readReserveAdditions10(lines, pd, firstReserveLine);
    readLedsToAudioSlots10(lines, pd);
    readColoursThermostatsLimits10(lines, pd);
    readSelectionsToAudioMatrices10(lines, pd);
    lines.steps(10);
    // Must stay behind readSelectionsToAudioMatrices10, which reads the tree codes and the
    // combination names.
    buildAreaTree(r, pd);
    return ReadEnd::Complete;
}

}  // namespace

// Runs before the body reads the file, so the choice rests on the version number already in pd,
// not on the one readHeaderAndNotes stores later.
ReaderParts projectfile::readerParts_10_00(const ProjectData &pd)
{
    // A version text that is no number counts as 0, which lies outside the asked range. 10520
    // leads to the question, 10533 does not.
    const std::int16_t version = tryInt16(pd.FileVersionNumber).value_or(0);
    ReaderParts parts;
    parts.run.plan.reader = QStringLiteral("open_10_00");
    parts.run.plan.progressMaximum = kVersion10Maximum;
    // The start window's bar keeps the state its steps gave it.
    parts.run.fillStartBarAtEnd = false;
    // The later files are read at once and their first damaged value stops
    // the reading; the others ask first, whichever way they were opened.
    parts.run.ask = version >= 10000 && version <= kLastAsked;
    parts.run.skipAfterQuestion = true;
    parts.body = readVersion10;
    return parts;
}

OpenOutcome open_10_00(ProjectData &pd)
{
    const ReaderParts parts = readerParts_10_00(pd);
    return runReader(pd, parts.run, parts.body);
}

}  // namespace qov
