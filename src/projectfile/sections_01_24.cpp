// Sections 1 to 24 of the project file: Master connection, notes, general
// values, weather functions, combinations and their tree, REG switch and
// dimmer outputs with the motor parameters, clocks and sequencer.
//
// Each section's reader follows its writer and names a row's tables in the
// same order, so the two can be checked against each other at a glance.

#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "projectfile/frame.h"
#include "projectfile/sections.h"

namespace qov::projectfile {

namespace {

// One item per value, by the value's type: texts unchanged, 16-bit and
// 32-bit integers (colours among them) as decimal text.
void put(ProjectFileWriter &w, const QString &v) { w.item(v); }
void put(ProjectFileWriter &w, std::int16_t v) { w.item(v); }
void put(ProjectFileWriter &w, std::int32_t v) { w.item(v); }
void take(ListCursor &c, QString &v) { v = c.text(); }
void take(ListCursor &c, std::int16_t &v) { v = c.integer(); }
void take(ListCursor &c, std::int32_t &v) { v = c.longValue(); }

// Rows first..last of tables that share one index, each row the tables'
// items in the order given.
template <class... Tables>
void putRows(ProjectFileWriter &w, int count, const Tables &...tables)
{
    for (int i = 0; i < count; ++i)
        (put(w, tables[i]), ...);
}

template <class... Tables>
void takeRows(ListCursor &c, int count, Tables &&...tables)
{
    for (int i = 0; i < count; ++i)
        (take(c, tables[i]), ...);
}

// A list line of whole rows.
template <class... Tables>
void writeTable(ProjectFileWriter &w, int count, const Tables &...tables)
{
    putRows(w, count, tables...);
    w.endList();
}

template <class... Tables>
void readTable(ProjectFileReader &r, int count, Tables &...tables)
{
    ListCursor c = r.list();
    takeRows(c, count, tables...);
}

// The motor parameters live on channels 0 to 3 of each REG module.
constexpr int kMotorChannels = 4;

// The reader's normalisation of a wind threshold: a whole number, scaled by
// the factor of the file's version, as plain decimal text.
QString windThreshold(QStringView item, float factor)
{
    const std::int16_t value = convertInteger(item);
    return QString::number(toInt32(double(float(value) * factor)));
}

// ---------------------------------------------------------------- 1 to 8

void writeGeneral(ProjectFileWriter &w, const ProjectData &pd)
{
    w.beginSection(1);
    w.appendLine(pd.MasterAddress);
    w.appendLine(pd.MasterIp);
    w.appendLine(pd.MasterPort);

    // The notes keep their line breaks as the characters 253 and 250; no
    // other control character can break the file, so the rest stays.
    w.beginSection(2);
    w.appendRawLine(EncodeStoredLineBreaks(pd.ProjectNotes));

    w.beginSection(3);
    w.appendLine(pd.ProjectId);
    w.appendLine(pd.LegacyCatchUpSwitch);
    w.appendLine(pd.LegacyCatchUpDimmer);
    w.appendLine(pd.LegacyCatchUpTimer);
    w.appendLine(pd.LegacySequencerMode);
    w.appendLine(pd.LegacySequencerAtMidnight);
    w.appendLine(pd.LegacySequencerAtRestart);
    w.appendLine(pd.BlindRunTime);
    w.appendLine(pd.BlindTipUpTime);
    w.appendLine(pd.BlindTipDownTime);
    w.appendLine(pd.BlindTipPause);
    w.appendLine(pd.BlindTipCount);
}

void readGeneral(ProjectFileReader &r, ProjectData &pd)
{
    r.beginSection(1);
    pd.MasterAddress = r.textLine();
    pd.MasterIp = r.textLine();
    pd.MasterPort = r.longLine();

    r.beginSection(2);
    pd.ProjectNotes = DecodeStoredLineBreaks(r.rawLine());

    r.beginSection(3);
    pd.ProjectId = r.textLine();
    pd.LegacyCatchUpSwitch = r.integerLine();
    pd.LegacyCatchUpDimmer = r.integerLine();
    pd.LegacyCatchUpTimer = r.integerLine();
    pd.LegacySequencerMode = r.flagLine();
    pd.LegacySequencerAtMidnight = r.flagLine();
    pd.LegacySequencerAtRestart = r.flagLine();
    pd.BlindRunTime = r.longLineOr(120);
    pd.BlindTipUpTime = r.integerLineOr(110);
    pd.BlindTipDownTime = r.integerLineOr(110);
    pd.BlindTipPause = r.integerLineOr(300);
    pd.BlindTipCount = r.integerLineOr(6);
}

constexpr int kWeather = model::WeatherFunctions;
constexpr int kWeatherPlaceholders = 8;

void writeWeather(ProjectFileWriter &w, const ProjectData &pd)
{
    w.beginSection(4);
    putRows(w, kWeather, pd.array_WeatherActive, pd.array_WeatherText, pd.array_WeatherUpperSunEast,
            pd.array_WeatherUpperSunSouth, pd.array_WeatherUpperSunWest, pd.array_WeatherUpperDaylight,
            pd.array_WeatherUpperOutdoorTemp, pd.array_WeatherUpperIndoorTemp, pd.array_WeatherUpperWind,
            pd.array_WeatherWindDirectionText, pd.array_WeatherPrecipitationText, pd.array_WeatherSpareText,
            pd.array_WeatherWaitFulfilled, pd.array_WeatherRepeatFulfilled, pd.array_WeatherWaitNotFulfilled,
            pd.array_WeatherRepeatNotFulfilled, pd.array_WeatherLink, pd.array_WeatherTestSunEast,
            pd.array_WeatherTestSunSouth, pd.array_WeatherTestSunWest, pd.array_WeatherTestDaylight,
            pd.array_WeatherTestOutdoorTemp, pd.array_WeatherTestIndoorTemp, pd.array_WeatherTestWind,
            pd.array_WeatherTestWindDirection, pd.array_WeatherTestPrecipitation, pd.array_WeatherOnDataError,
            pd.array_WeatherSpareWord, pd.array_WeatherStartMode);
    w.endList();

    w.beginSection(5);
    writeTable(w, kWeather, pd.array_WeatherEnableOutputA, pd.array_WeatherEnableOutputB,
               pd.array_WeatherEnableLink);
    w.appendLine(pd.WeatherStationType);

    w.beginSection(6);
    for (int i = 0; i < kWeather; ++i) {
        putRows(w, 1, pd.array_WeatherLowerSunEast.data() + i, pd.array_WeatherLowerSunSouth.data() + i,
                pd.array_WeatherLowerSunWest.data() + i, pd.array_WeatherLowerDaylight.data() + i,
                pd.array_WeatherLowerOutdoorTemp.data() + i, pd.array_WeatherLowerIndoorTemp.data() + i,
                pd.array_WeatherLowerWind.data() + i, pd.array_WeatherIndoorSensor.data() + i);
        for (int k = 0; k < kWeatherPlaceholders; ++k)
            w.rawItem(u"dummy");
    }
    w.endList();
}

void readWeather(ProjectFileReader &r, ProjectData &pd)
{
    // A factor the dispatcher never set would wipe every threshold; the
    // versions read here all use 1.
    const float factor = pd.WindSpeedFactor > 0.0f ? pd.WindSpeedFactor : 1.0f;

    r.beginSection(4);
    ListCursor c = r.list();
    for (int i = 0; i < kWeather; ++i) {
        takeRows(c, 1, pd.array_WeatherActive.data() + i, pd.array_WeatherText.data() + i,
                 pd.array_WeatherUpperSunEast.data() + i, pd.array_WeatherUpperSunSouth.data() + i,
                 pd.array_WeatherUpperSunWest.data() + i, pd.array_WeatherUpperDaylight.data() + i,
                 pd.array_WeatherUpperOutdoorTemp.data() + i, pd.array_WeatherUpperIndoorTemp.data() + i);
        pd.array_WeatherUpperWind[i] = windThreshold(c.text(), factor);
        takeRows(c, 1, pd.array_WeatherWindDirectionText.data() + i, pd.array_WeatherPrecipitationText.data() + i,
                 pd.array_WeatherSpareText.data() + i, pd.array_WeatherWaitFulfilled.data() + i,
                 pd.array_WeatherRepeatFulfilled.data() + i, pd.array_WeatherWaitNotFulfilled.data() + i,
                 pd.array_WeatherRepeatNotFulfilled.data() + i, pd.array_WeatherLink.data() + i,
                 pd.array_WeatherTestSunEast.data() + i, pd.array_WeatherTestSunSouth.data() + i,
                 pd.array_WeatherTestSunWest.data() + i, pd.array_WeatherTestDaylight.data() + i,
                 pd.array_WeatherTestOutdoorTemp.data() + i, pd.array_WeatherTestIndoorTemp.data() + i,
                 pd.array_WeatherTestWind.data() + i, pd.array_WeatherTestWindDirection.data() + i,
                 pd.array_WeatherTestPrecipitation.data() + i, pd.array_WeatherOnDataError.data() + i,
                 pd.array_WeatherSpareWord.data() + i, pd.array_WeatherStartMode.data() + i);
    }

    r.beginSection(5);
    readTable(r, kWeather, pd.array_WeatherEnableOutputA, pd.array_WeatherEnableOutputB, pd.array_WeatherEnableLink);
    pd.WeatherStationType = r.integerLine();

    r.beginSection(6);
    c = r.list();
    for (int i = 0; i < kWeather; ++i) {
        takeRows(c, 1, pd.array_WeatherLowerSunEast.data() + i, pd.array_WeatherLowerSunSouth.data() + i,
                 pd.array_WeatherLowerSunWest.data() + i, pd.array_WeatherLowerDaylight.data() + i,
                 pd.array_WeatherLowerOutdoorTemp.data() + i, pd.array_WeatherLowerIndoorTemp.data() + i);
        pd.array_WeatherLowerWind[i] = windThreshold(c.text(), factor);
        pd.array_WeatherIndoorSensor[i] = c.text();
        for (int k = 0; k < kWeatherPlaceholders; ++k)
            c.skip();
    }
}

constexpr int kCombinations = model::Combinations;
constexpr int kSlots = model::SlotsPerCombination;
constexpr int kKeys = model::SlotsPerCombination * model::KeysPerSlot;

void writeCombinations(ProjectFileWriter &w, const ProjectData &pd)
{
    w.beginSection(7);
    writeTable(w, kCombinations, pd.array_EGOGText);
    // Line 1 and line 2 are two steps when saving, one when opening.
    w.step();
    for (int c = 0; c < kCombinations; ++c) {
        if (!combinationInUse(pd, c))
            continue;
        putRows(w, 1, pd.array_KombiNummer.data() + c, pd.array_ZimmerText.data() + c,
                pd.array_KombiArt.data() + c);
        const int slot0 = c * kSlots;
        for (int s = slot0; s < slot0 + kSlots; ++s)
            putRows(w, 1, pd.array_TasterTyp.data() + s, pd.array_TasterAdresse.data() + s,
                    pd.array_AnzahlAdresse.data() + s);
        const int key0 = c * kKeys;
        for (int k = key0; k < key0 + kKeys; ++k)
            putRows(w, 1, pd.array_TasterText.data() + k, pd.array_LedFeedback.data() + k);
    }
    w.endList();

    w.beginSection(8);
    writeTable(w, kCombinations, pd.array_Code, pd.array_Kombination);
}

void readCombinations(ProjectFileReader &r, ProjectData &pd)
{
    r.beginSection(7);
    readTable(r, kCombinations, pd.array_EGOGText);
    ListCursor cur = r.list();
    for (int c = 0; c < kCombinations; ++c) {
        if (!combinationInUse(pd, c))
            continue;
        takeRows(cur, 1, pd.array_KombiNummer.data() + c, pd.array_ZimmerText.data() + c,
                 pd.array_KombiArt.data() + c);
        const int slot0 = c * kSlots;
        for (int s = slot0; s < slot0 + kSlots; ++s)
            takeRows(cur, 1, pd.array_TasterTyp.data() + s, pd.array_TasterAdresse.data() + s,
                     pd.array_AnzahlAdresse.data() + s);
        const int key0 = c * kKeys;
        for (int k = key0; k < key0 + kKeys; ++k)
            takeRows(cur, 1, pd.array_TasterText.data() + k, pd.array_LedFeedback.data() + k);
    }

    r.beginSection(8);
    readTable(r, kCombinations, pd.array_Code, pd.array_Kombination);
}

// ---------------------------------------------------------------- 9 to 16

constexpr int kRegOutputs = model::RegOutputs;
constexpr int kRegModules = model::RegModules;
constexpr int kDimmerChannels = model::DimmerChannels;
constexpr int kDimmerModules = model::DimmerModules;

void writeOutputs(ProjectFileWriter &w, const ProjectData &pd)
{
    // Section 9 carries the REG relay current reduction behind its three
    // columns; readers of the plain layout never look past them.
    w.beginSection(9);
    putRows(w, kRegOutputs, pd.array_SwitchOutputName, pd.array_SwitchOutputColour, pd.array_SwitchOutputTag);
    writeTable(w, kRegOutputs, pd.array_SwitchOutputRelayEco);

    w.beginSection(10);
    writeTable(w, kRegOutputs, pd.array_SwitchOutputRestart);

    w.beginSection(11);
    const auto motor = const_cast<ProjectData &>(pd).motorColumnsReg();
    for (int m = 0; m < kRegModules; ++m)
        for (int k = 0; k < kMotorChannels; ++k)
            for (const auto *column : motor)
                w.item((*column)[regOutputIndex(m, k)]);
    w.endList();

    w.beginSection(12);
    writeTable(w, kRegModules, pd.array_SwitchModuleLocation, pd.array_SwitchModuleTechnology);

    w.beginSection(13);
    writeTable(w, kDimmerChannels, pd.array_DimmerOutputName, pd.array_DimmerOutputColour, pd.array_DimmerOutputTag);

    w.beginSection(14);
    writeTable(w, kDimmerChannels, pd.array_DimmerRestartLevel);

    w.beginSection(15);
    writeTable(w, kDimmerChannels, pd.array_iniDim_Betriebsart, pd.array_iniDim_Kurve, pd.array_iniDim_minWert,
               pd.array_iniDim_maxWert, pd.array_iniDim_dimSpeed);

    w.beginSection(16);
    writeTable(w, kDimmerModules, pd.array_DimmerModuleLocation, pd.array_DimmerModuleTechnology);
}

void readOutputs(ProjectFileReader &r, ProjectData &pd)
{
    r.beginSection(9);
    ListCursor c = r.list();
    takeRows(c, kRegOutputs, pd.array_SwitchOutputName, pd.array_SwitchOutputColour, pd.array_SwitchOutputTag);
    // Files of other writers end after the three columns: the flags then
    // keep the reset's "0".
    for (int i = 0; i < kRegOutputs && c.hasItem(); ++i)
        pd.array_SwitchOutputRelayEco[i] = c.text();

    r.beginSection(10);
    readTable(r, kRegOutputs, pd.array_SwitchOutputRestart);

    r.beginSection(11);
    c = r.list();
    const auto motor = pd.motorColumnsReg();
    for (int m = 0; m < kRegModules; ++m)
        for (int k = 0; k < kMotorChannels; ++k)
            for (auto *column : motor)
                (*column)[regOutputIndex(m, k)] = c.text();

    r.beginSection(12);
    readTable(r, kRegModules, pd.array_SwitchModuleLocation, pd.array_SwitchModuleTechnology);

    r.beginSection(13);
    readTable(r, kDimmerChannels, pd.array_DimmerOutputName, pd.array_DimmerOutputColour, pd.array_DimmerOutputTag);

    r.beginSection(14);
    readTable(r, kDimmerChannels, pd.array_DimmerRestartLevel);

    r.beginSection(15);
    readTable(r, kDimmerChannels, pd.array_iniDim_Betriebsart, pd.array_iniDim_Kurve, pd.array_iniDim_minWert,
              pd.array_iniDim_maxWert, pd.array_iniDim_dimSpeed);

    r.beginSection(16);
    readTable(r, kDimmerModules, pd.array_DimmerModuleLocation, pd.array_DimmerModuleTechnology);
}

// ---------------------------------------------------------------- 17 to 24

constexpr int kClocks = model::Clocks;
constexpr int kReserveTexts = 4;  // only the first four reserve texts are stored
constexpr int kEntries = model::ClockEntries;
constexpr int kSequencerRows = model::SequencerRows;
constexpr int kLegacyRows = model::LegacySequencerRows;

void writeClocks(ProjectFileWriter &w, const ProjectData &pd)
{
    w.beginSection(17);
    w.appendRawLine(u"Dummy");
    for (int k = 0; k < kClocks; ++k)
        w.appendLine(pd.array_ClockName[k]);

    w.beginSection(18);
    for (int i = 0; i < kReserveTexts; ++i)
        w.appendLine(pd.array_ReserveText[i]);

    w.beginSection(19);
    writeTable(w, kEntries, pd.array_ClockEntryText, pd.array_ClockEntryTime);

    w.beginSection(20);
    w.appendLine(pd.MsaReserved);
    w.appendLine(pd.MsaKeyModule1);
    w.appendLine(pd.MsaKeyModule2);
    w.appendLine(pd.MsaFeedbackModule);
    w.appendLine(pd.ClockSyncMode);

    w.beginSection(21);
    writeTable(w, kEntries, pd.array_ClockEntryEnabled);

    w.beginSection(22);
    writeTable(w, kEntries, pd.array_ClockEntryAstroMode, pd.array_ClockEntryOffsetKind,
               pd.array_ClockEntryEarlyAction, pd.array_ClockEntryLateAction);
    w.step();
    writeTable(w, kEntries, pd.array_ClockEntryOffset, pd.array_ClockEntryEarliest, pd.array_ClockEntryLatest,
               pd.array_ClockEntryRandomEarlier, pd.array_ClockEntryRandomLater);

    w.beginSection(23);
    for (int row = 0; row < kSequencerRows; ++row) {
        putRows(w, 1, pd.array_SequencerDate.data() + row, pd.array_SequencerEveryYear.data() + row);
        for (int k = 0; k < kClocks; ++k)
            w.item(pd.array_SequencerRowState(row, k));
    }
    w.endList();
    w.step();
    writeTable(w, kClocks, pd.array_SequencerMode, pd.array_SequencerAtMidnight, pd.array_SequencerAtRestart,
               pd.array_SequencerCatchUpSwitch, pd.array_SequencerCatchUpDimmer, pd.array_SequencerCatchUpTimer);

    w.beginSection(24);
    writeTable(w, kLegacyRows, pd.array_LegacySequencerRowKind, pd.array_LegacySequencerRowFlagA,
               pd.array_LegacySequencerRowFlagB);
}

void readClocks(ProjectFileReader &r, ProjectData &pd)
{
    r.beginSection(17);
    r.rawLine();  // "Dummy"
    for (int k = 0; k < kClocks; ++k)
        pd.array_ClockName[k] = r.textLine();

    r.beginSection(18);
    for (int i = 0; i < kReserveTexts; ++i)
        pd.array_ReserveText[i] = r.textLine();

    r.beginSection(19);
    readTable(r, kEntries, pd.array_ClockEntryText, pd.array_ClockEntryTime);

    r.beginSection(20);
    pd.MsaReserved = r.longLine();
    pd.MsaKeyModule1 = r.longLine();
    pd.MsaKeyModule2 = r.longLine();
    pd.MsaFeedbackModule = r.longLine();
    pd.ClockSyncMode = r.integerLine();

    r.beginSection(21);
    readTable(r, kEntries, pd.array_ClockEntryEnabled);

    r.beginSection(22);
    readTable(r, kEntries, pd.array_ClockEntryAstroMode, pd.array_ClockEntryOffsetKind,
              pd.array_ClockEntryEarlyAction, pd.array_ClockEntryLateAction);
    r.step();
    readTable(r, kEntries, pd.array_ClockEntryOffset, pd.array_ClockEntryEarliest, pd.array_ClockEntryLatest,
              pd.array_ClockEntryRandomEarlier, pd.array_ClockEntryRandomLater);

    r.beginSection(23);
    ListCursor c = r.list();
    for (int row = 0; row < kSequencerRows; ++row) {
        takeRows(c, 1, pd.array_SequencerDate.data() + row, pd.array_SequencerEveryYear.data() + row);
        for (int k = 0; k < kClocks; ++k)
            pd.array_SequencerRowState(row, k) = c.integer();
    }
    r.step();
    readTable(r, kClocks, pd.array_SequencerMode, pd.array_SequencerAtMidnight, pd.array_SequencerAtRestart,
              pd.array_SequencerCatchUpSwitch, pd.array_SequencerCatchUpDimmer, pd.array_SequencerCatchUpTimer);

    r.beginSection(24);
    readTable(r, kLegacyRows, pd.array_LegacySequencerRowKind, pd.array_LegacySequencerRowFlagA,
              pd.array_LegacySequencerRowFlagB);
}

}  // namespace

bool combinationInUse(const ProjectData &pd, int combination)
{
    return !isEmptyItem(pd.array_EGOGText[combination]);
}

void writeSections01to24(ProjectFileWriter &w, const ProjectData &pd)
{
    writeGeneral(w, pd);
    writeWeather(w, pd);
    writeCombinations(w, pd);
    writeOutputs(w, pd);
    writeClocks(w, pd);
}

void readSections01to24(ProjectFileReader &r, ProjectData &pd)
{
    readGeneral(r, pd);
    readWeather(r, pd);
    readCombinations(r, pd);
    readOutputs(r, pd);
    readClocks(r, pd);
}

}  // namespace qov::projectfile
