/*
 * Takes the blocks of the older project files off the reader in file order and stores each value
 * in ProjectData. Nothing in the file marks where a block begins, so position alone gives a line
 * its meaning: a loop that takes one line too many or too few shifts every value after it. What is
 * read early steers what follows. The area texts decide which combinations have lines, and the
 * flag tables array_LegacyByte256 and array_LegacyByte1024 decide which matrix rows exist, so they
 * must be filled before the functions that test them run. The setBlock calls only keep the current
 * block's name up to date for messages.
 */
#include "projectfile/oldblocks.h"

#include "core/conversions.h"
#include "core/errors.h"
#include "core/matrix.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "projectfile/walk.h"

namespace qov::projectfile {

namespace {

// These counts describe the old file layout. Changing one changes how many lines a block takes,
// and so moves everything read after it.
constexpr int kOldSwitchOutputs = 512;
constexpr int kDimmerChannels = 128;
constexpr int kDimmerPlanes = 4;
constexpr int kClockEntries = 256;
constexpr int kCombinations = 256;
// Slots and keys lie in flat tables, combination after combination: combination 3 owns slots 48 to
// 63 and keys 384 to 511.
constexpr int kSlots = 16;
constexpr int kReceivers = 16;
constexpr int kInputIds = 1024;
constexpr int kKeysPerCombination = 128;

}  // namespace

// Number lines are read as views into the file's text: a file before
// version 11 has a line per value, two million of them.
void OldLines::number(std::int16_t &v) { m_r.takeNumber(m_r.lineView(), v); }

void OldLines::number(std::int32_t &v) { m_r.takeNumber(m_r.lineView(), v); }

void OldLines::byte(std::uint8_t &v) { m_r.takeByte(m_r.lineView(), v); }

void OldLines::numberOr(std::int16_t &v, std::int16_t emptyValue)
{
    // The view is kept because each lineView call takes a line; asking again after the test would
    // read the next value. An empty line therefore still counts as one line of its block.
    const QStringView line = m_r.lineView();
    if (line.isEmpty())
        v = emptyValue;
    else
        m_r.takeNumber(line, v);
}

void OldLines::numberOr(std::int32_t &v, std::int32_t emptyValue)
{
    const QStringView line = m_r.lineView();
    if (line.isEmpty())
        v = emptyValue;
    else
        m_r.takeNumber(line, v);
}

void OldLines::matrixRow(ActionMatrix &m, int source, int targets, int planes)
{
    for (int t = 0; t < targets; ++t)
        for (int p = 0; p < planes; ++p)
            numberOr(m.at(source, t, p), 0);
}

// Relies on the area texts stored by readOldCombinations. They must stay unchanged until the last
// block per combination is read, or the later blocks would expect lines for other combinations
// than the file holds.
bool oldCombinationInUse(const ProjectData &pd, int combination) { return !pd.array_EGOGText[combination].isEmpty(); }

// The table sizes and the clock flags fix the number of lines here. Both clock matrices test the
// same flag, so a flagged entry has 512 lines in the first and 128 x 4 = 512 in the second.
void readOldRestartToDimmerLevels(OldLines &lines, ProjectData &pd, ClockSwitchRecode recode)
{
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Einschaltzustände der Schaltausgänge"));
    for (int o = 0; o < kOldSwitchOutputs; ++o)
        lines.numberOr(pd.array_SwitchOutputRestart[o], 0);
    r.setBlock(QStringLiteral("Alte Werte (512)"));
    for (int i = 0; i < kOldSwitchOutputs; ++i)
        lines.numberOr(pd.array_LegacyWord1024[i], 0);
    r.setBlock(QStringLiteral("LED-Rückmeldungen der Eingänge"));
    for (int i = 0; i < kInputIds; ++i) {
        // The line is read outside take, so only a failing conversion can be passed over in skip
        // mode. A file that ends here must stay damage in both modes.
        const QString line = lines.wholeLine();
        // The conversion gives every text a code, an empty one "always off".
        lines.take([&] { pd.array_InputLedFeedback[i] = r.toInteger(ConvertOldOutputAddress(line)); });
    }
    r.setBlock(QStringLiteral("Alte Tabelle 8 x 3"));
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j)
            lines.numberOr(pd.array_LegacyTable8x3(i, j), 0);
    r.setBlock(QStringLiteral("Betriebsarten der Dimmkanäle"));
    for (int c = 0; c < kDimmerChannels; ++c)
        lines.numberOr(pd.array_iniDim_Betriebsart[c], 0);
    r.setBlock(QStringLiteral("Art der Eingangsadressen"));
    for (std::int16_t &kind : pd.array_InputAddressKind)
        lines.numberOr(kind, 0);
    lines.steps(10);

    r.setBlock(QStringLiteral("Schaltuhren auf Schaltausgänge"));
    for (int e = 0; e < kClockEntries; ++e) {
        // An entry without the flag has no lines at all, so nothing may be read for it; its cells
        // keep what they held.
        if (pd.array_LegacyByte256[e] != 1)
            continue;
        for (int o = 0; o < kOldSwitchOutputs; ++o) {
            // This row is read by hand, not through matrixRow, because each value goes through
            // recode as soon as it is stored. Recode also receives the 0 of an empty line and must
            // accept it.
            std::int16_t &cell = pd.array_matrix_Schaltuhren_Switch.at(e, o, 0);
            lines.numberOr(cell, 0);
            if (recode)
                cell = recode(cell);
        }
    }
    lines.steps(10);
    r.setBlock(QStringLiteral("Schaltuhren auf Dimmkanäle"));
    for (int e = 0; e < kClockEntries; ++e)
        if (pd.array_LegacyByte256[e] == 1)
            lines.matrixRow(pd.array_matrix_Schaltuhren_Dimmer, e, kDimmerChannels, kDimmerPlanes);
    lines.steps(10);

    r.setBlock(QStringLiteral("Alte Sequenzerzeilen"));
    // The three tables stand one after the other, each complete before the next begins, unlike the
    // clock parameters, which change table with every line.
    for (auto *table : {&pd.array_LegacySequencerRowKind, &pd.array_LegacySequencerRowFlagA,
                        &pd.array_LegacySequencerRowFlagB})
        for (std::int16_t &v : *table)
            lines.numberOr(v, 0);
    r.setBlock(QStringLiteral("Einschaltwerte der Dimmkanäle"));
    for (int c = 0; c < kDimmerChannels; ++c)
        lines.numberOr(pd.array_DimmerRestartLevel[c], 0);
}

// A missing radio block ends both radio loops at their first test, so no line is taken while the
// progress steps still run. A missing Web-App returns before its first line is read.
void readOldGeneralToWebApp(OldLines &lines, ProjectData &pd, OldGeneralBlocks blocks)
{
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Alte Werte (256)"));
    // An empty line is 0 here, not the value the reset leaves.
    for (std::int16_t &v : pd.array_LegacyWord256)
        lines.numberOr(v, 0);

    r.setBlock(QStringLiteral("Allgemeine Werte"));
    lines.flag(pd.LegacySequencerMode);
    lines.flag(pd.LegacySequencerAtMidnight);
    lines.flag(pd.LegacySequencerAtRestart);
    // An empty line gives the blind values these defaults instead of 0. In skip mode a line that
    // does not convert keeps the value already held.
    lines.numberOr(pd.BlindRunTime, 120);
    lines.numberOr(pd.BlindTipUpTime, 110);
    lines.numberOr(pd.BlindTipDownTime, 110);
    lines.numberOr(pd.BlindTipPause, 300);
    lines.numberOr(pd.BlindTipCount, 6);
    lines.steps(10);

    r.setBlock(QStringLiteral("Funksender"));
    for (int c = 0; c < kCombinations && blocks.radio; ++c) {
        if (!oldCombinationInUse(pd, c))
            continue;
        // Eight lines per slot make 128 per combination in use; combination 2 fills slots 32 to
        // 47.
        for (int s = c * kSlots; s < (c + 1) * kSlots; ++s) {
            lines.text(pd.array_RadioSenderId[s]);
            lines.text(pd.array_RadioSenderKey[s]);
            lines.text(pd.array_RadioSenderExtra[s]);
            lines.number(pd.array_RadioReceiver[s]);
            lines.number(pd.array_RadioKind[s]);
            lines.number(pd.array_RadioLuxThreshold[s]);
            lines.number(pd.array_RadioParam1[s]);
            lines.number(pd.array_RadioParam2[s]);
        }
    }
    r.setBlock(QStringLiteral("Funkempfänger"));
    // The receivers do not depend on the combinations: 16 times three lines, present whenever the
    // radio block is.
    for (int i = 0; i < kReceivers && blocks.radio; ++i) {
        lines.byte(pd.array_RadioReceiverEnabled[i]);
        lines.byte(pd.array_RadioReceiverChanged[i]);
        lines.text(pd.array_RadioReceiverName[i]);
    }
    lines.steps(10);
    if (!blocks.webApp)
        return;

    r.setBlock(QStringLiteral("Web-App"));
    lines.text(pd.WebAppTitle);
    for (int i = 1; i <= 9; ++i)
        lines.text(pd.webAppSpare(i));

    r.setBlock(QStringLiteral("Web-App-Elemente"));
    // One item reader serves all elements, so the items run on from one element to the next, and
    // each element must take exactly FieldCount of them.
    walk::ItemReader io(r.list(), r, true);
    for (WebAppElement &e : pd.array_WebAppElement) {
        for (int f = 0; f < WebAppElement::FieldCount; ++f) {
            // Comparing addresses picks out the feedback code without a fixed index, so the choice
            // holds if the field order changes. This field alone holds an old address code and
            // needs converting.
            if (&e.field(f) == &e.FeedbackCode)
                io.as(e.FeedbackCode, ConvertOldOutputAddress);
            else
                io(e.field(f));
        }
        r.step();
    }
    io.finish();
}

void readOldProjectIdAndCatchUp(OldLines &lines, ProjectData &pd)
{
    lines.reader().setBlock(QStringLiteral("Allgemeine Werte"));
    lines.text(pd.ProjectId);
    lines.number(pd.LegacyCatchUpSwitch);
    lines.number(pd.LegacyCatchUpDimmer);
    lines.number(pd.LegacyCatchUpTimer);
}

// Replaces character for character, so the length stays the same: "A", 253, 250, "B" becomes "A",
// CR, LF, "B". The caller's line is not changed.
QString decodeOldNotes(const QString &line)
{
    QString notes = line;
    for (QChar &c : notes) {
        if (c == QChar(250))
            c = QChar(u'\n');
        else if (c == QChar(253))
            c = QChar(u'\r');
    }
    return notes;
}

// The 29 lines are 8 texts, the wind threshold, 7 texts and 13 numbers. The order within the table
// lists is the file's order, so an entry must not be moved. WindSpeedFactor has to be set before
// the call.
void readOldWeatherFunction(OldLines &lines, ProjectData &pd, int f)
{
    for (auto *table : {&pd.array_WeatherActive, &pd.array_WeatherText, &pd.array_WeatherUpperSunEast,
                        &pd.array_WeatherUpperSunSouth, &pd.array_WeatherUpperSunWest, &pd.array_WeatherUpperDaylight,
                        &pd.array_WeatherUpperOutdoorTemp, &pd.array_WeatherUpperIndoorTemp})
        lines.text((*table)[f]);
    QString &wind = pd.array_WeatherUpperWind[f];
    lines.text(wind);
    // A factor that is not positive counts as 1; multiplying by an unset 0 would wipe out the
    // threshold.
    const float factor = pd.WindSpeedFactor > 0.0f ? pd.WindSpeedFactor : 1.0f;
    if (const std::optional<std::int16_t> value = tryInt16(wind))
        wind = QString::number(toInt32(double(float(*value) * factor)));
    for (auto *table : {&pd.array_WeatherWindDirectionText, &pd.array_WeatherPrecipitationText,
                        &pd.array_WeatherSpareText, &pd.array_WeatherWaitFulfilled, &pd.array_WeatherRepeatFulfilled,
                        &pd.array_WeatherWaitNotFulfilled, &pd.array_WeatherRepeatNotFulfilled})
        lines.text((*table)[f]);
    for (auto *table : {&pd.array_WeatherLink, &pd.array_WeatherTestSunEast, &pd.array_WeatherTestSunSouth,
                        &pd.array_WeatherTestSunWest, &pd.array_WeatherTestDaylight, &pd.array_WeatherTestOutdoorTemp,
                        &pd.array_WeatherTestIndoorTemp, &pd.array_WeatherTestWind,
                        &pd.array_WeatherTestWindDirection, &pd.array_WeatherTestPrecipitation,
                        &pd.array_WeatherOnDataError, &pd.array_WeatherSpareWord, &pd.array_WeatherStartMode})
        lines.number((*table)[f]);
}

// One key flag governs three blocks: a flagged key has 512 lines, then 128 x 4 = 512, then one per
// timer, 1088 in all with 64 timers. A wrong timer count would put every later block out of step.
void readOldKeyAndClockTimerRows(OldLines &lines, ProjectData &pd, int timers)
{
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Tasten auf Schaltausgänge"));
    readOldFlaggedRows(lines, pd.array_LegacyByte1024, kInputIds, pd.array_matrix_Tasten_Switch, kOldSwitchOutputs,
                       1);
    r.setBlock(QStringLiteral("Tasten auf Dimmkanäle"));
    readOldFlaggedRows(lines, pd.array_LegacyByte1024, kInputIds, pd.array_matrix_Tasten_Dimmer, kDimmerChannels,
                       kDimmerPlanes);
    r.setBlock(QStringLiteral("Tasten auf Timer"));
    readOldFlaggedRows(lines, pd.array_LegacyByte1024, kInputIds, pd.array_matrix_Tasten_Timer, timers, 1);
    r.setBlock(QStringLiteral("Schaltuhren auf Timer"));
    readOldFlaggedRows(lines, pd.array_LegacyByte256, kClockEntries, pd.array_matrix_Schaltuhren_Timer, timers,
                       1);
}

// Works in two passes, because all area texts come first in the file and tell which combinations
// have lines in the second pass.
void readOldCombinations(OldLines &lines, ProjectData &pd, OldDeviceTypes types)
{
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Bereichstexte"));
    for (int c = 0; c < kCombinations; ++c)
        lines.text(pd.array_EGOGText[c]);

    r.setBlock(QStringLiteral("Kombinationen"));
    for (int c = 0; c < kCombinations; ++c) {
        if (!oldCombinationInUse(pd, c))
            continue;
        // The 307 lines of a combination are 3 here, 16 x 3 = 48 for the slots and 128 x 2 = 256
        // for the keys.
        lines.number(pd.array_KombiNummer[c]);
        lines.text(pd.array_ZimmerText[c]);
        lines.number(pd.array_KombiArt[c]);
        for (int s = c * kSlots; s < (c + 1) * kSlots; ++s) {
            // This conversion is not wrapped in take, so a failure leaves the function even in
            // skip mode. The other branch keeps the type held before and goes on.
            if (types == OldDeviceTypes::Required)
                pd.array_TasterTyp[s] = r.toInteger(lines.wholeLine());
            else
                lines.number(pd.array_TasterTyp[s]);
            lines.text(pd.array_TasterAdresse[s]);
            lines.text(pd.array_AnzahlAdresse[s]);
        }
        for (int k = c * kKeysPerCombination; k < (c + 1) * kKeysPerCombination; ++k) {
            lines.text(pd.array_TasterText[k]);
            const QString led = lines.wholeLine();
            lines.take([&] { pd.array_LedFeedback[k] = r.toInteger(ConvertOldOutputAddress(led)); });
        }
    }
    lines.steps(10);
}

void readOldTextsAndClockParameters(OldLines &lines, ProjectData &pd)
{
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Alte Texte"));
    for (QString &t : pd.array_LegacyText256)
        lines.text(t);
    for (QString &t : pd.array_LegacyText1024)
        lines.text(t);

    r.setBlock(QStringLiteral("Schaltuhrparameter"));
    for (int e = 0; e < kClockEntries; ++e)
        for (auto *table : {&pd.array_ClockEntryAstroMode, &pd.array_ClockEntryOffsetKind,
                            &pd.array_ClockEntryEarlyAction, &pd.array_ClockEntryLateAction})
            lines.number((*table)[e]);
    for (int e = 0; e < kClockEntries; ++e)
        for (auto *table : {&pd.array_ClockEntryOffset, &pd.array_ClockEntryEarliest, &pd.array_ClockEntryLatest,
                            &pd.array_ClockEntryRandomEarlier, &pd.array_ClockEntryRandomLater})
            lines.text((*table)[e]);
}

// Stores all reserve lines before any camera is taken from them, since the camera readers work on
// the model and not on the file.
int readOldReserveLines(OldLines &lines, ProjectData &pd, bool webAppCameras)
{
    ProjectFileReader &r = lines.reader();
    const QString label = QStringLiteral("Reservezeilen");
    r.setBlock(label);
    // Must be taken before the loop, while lineNumber still gives the last line ahead of the
    // block.
    const int firstLine = r.lineNumber() + 1;
    // The lines are data, not fields: an event table fills one with far
    // more characters than any field holds.
    for (QString &line : pd.LegacyReserveLines)
        line = lines.wholeLine();
    // The camera readers pass each text through here with its reserve line number. The label
    // changes only for a text that is too long, so that the note about the cut names the line it
    // came from.
    const ReserveFieldText fieldText = [&r, firstLine](int line, QString text) {
        if (text.size() > kLongestText)
            r.setBlock(reserveLineLabel(line, firstLine));
        return r.fieldText(std::move(text), firstLine + line);
    };
    ReadOldAppCamerasFromReserve(pd, fieldText);
    if (webAppCameras)
        ReadWebAppCamerasFromReserve(pd, fieldText);
    // The function above may have left the label of a single reserve line, which would otherwise
    // stand in later messages.
    r.setBlock(label);
    return firstLine;
}

QString reserveLineLabel(int line, int firstReserveLine)
{
    return QStringLiteral("Reservezeile %1 (Dateizeile %2)").arg(line).arg(firstReserveLine + line);
}

// Without the inversion block no line is taken but the progress steps still run; without the
// brightness block the function ends after them.
void readOldKeyLeds(OldLines &lines, ProjectData &pd, OldKeyLedBlocks blocks)
{
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("LED-Invertierung"));
    for (int c = 0; c < kCombinations && blocks.invert; ++c)
        if (oldCombinationInUse(pd, c))
            for (int k = c * kKeysPerCombination; k < (c + 1) * kKeysPerCombination; ++k)
                lines.number(pd.array_LedInvert[k]);
    lines.steps(10);
    if (!blocks.brightness)
        return;

    r.setBlock(QStringLiteral("LED-Helligkeit und Blinken"));
    for (int c = 0; c < kCombinations; ++c) {
        if (!oldCombinationInUse(pd, c))
            continue;
        // Each combination in use has 128 x 4 = 512 key lines, the four values of a key together,
        // followed by 16 x 2 = 32 blink times before the next combination begins.
        for (int k = c * kKeysPerCombination; k < (c + 1) * kKeysPerCombination; ++k)
            for (auto *table : {&pd.array_LedBrightOn, &pd.array_LedBrightOff, &pd.array_LedBlinkOn,
                                &pd.array_LedBlinkOff})
                lines.number((*table)[k]);
        for (int s = c * kSlots; s < (c + 1) * kSlots; ++s) {
            lines.number(pd.array_LedBlinkOnTime[s]);
            lines.number(pd.array_LedBlinkOffTime[s]);
        }
    }
}

}  // namespace qov::projectfile
