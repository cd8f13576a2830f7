// One block of the files older than version 11 read alone: the blocks that
// the readers of version 10 and of 8.00 to 9.20 share (oldblocks.h) and the
// blocks of version 10 after its reserve lines (reader_10_blocks.h), on a
// model that holds a small version-10 file (two combinations in use, flags
// on a key, a clock entry and a timer event), so that the blocks whose
// length follows from flags and combinations find some. The first byte
// picks the block, the second sets skip mode (bit 0) and the block's
// variant (bits 1 to 3: the forms of the older versions), the rest are its
// lines.

#include "fuzzsupport.h"
#include "projectfile/oldblocks.h"
#include "projectfile/reader_10_blocks.h"
#include "support/oldfilebuilder.h"
#include "support/oldfilebuilder10.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

using namespace qov;
using namespace qov::projectfile;

// The file the model holds before every block: the version-10 seed of
// seed_files.cpp.
QString modelFile()
{
    test::OldFile10::Options o;
    o.version = 10520;
    o.used = {0, 1};
    o.keys = {5};
    o.clocks = {2};
    o.timerEvents = {7};
    test::OldFile10 file(o);
    file.fillAdditions();
    return file.text();
}

enum Block {
    ProjectIdAndCatchUp,
    WeatherFunction,
    Combinations,
    TextsAndClockParameters,
    KeyAndClockTimerRows,
    RestartToDimmerLevels,
    GeneralToWebApp,
    KeyLeds,
    ReserveAdditions,
    LedsToAudioSlots,
    ColoursThermostatsLimits,
    SelectionsToAudioMatrices,
    BlockCount
};

// What each block's reader stores into: the members that it and the
// functions it calls name, the model's own column lists included (a few,
// such as WindSpeedFactor, are only read, and cost nothing). Only these are
// compared with the saved model after the block; every 1024th input
// compares the whole model, so a member missing here stops the run with its
// name.
const std::array<std::vector<std::string_view>, BlockCount> kBlockMembers = {{
    // ProjectIdAndCatchUp
    {"LegacyCatchUpDimmer", "LegacyCatchUpSwitch", "LegacyCatchUpTimer", "ProjectId"},
    // WeatherFunction
    {"WindSpeedFactor", "array_WeatherActive", "array_WeatherLink", "array_WeatherOnDataError",
     "array_WeatherPrecipitationText", "array_WeatherRepeatFulfilled", "array_WeatherRepeatNotFulfilled",
     "array_WeatherSpareText", "array_WeatherSpareWord", "array_WeatherStartMode", "array_WeatherTestDaylight",
     "array_WeatherTestIndoorTemp", "array_WeatherTestOutdoorTemp", "array_WeatherTestPrecipitation",
     "array_WeatherTestSunEast", "array_WeatherTestSunSouth", "array_WeatherTestSunWest", "array_WeatherTestWind",
     "array_WeatherTestWindDirection", "array_WeatherText", "array_WeatherUpperDaylight",
     "array_WeatherUpperIndoorTemp", "array_WeatherUpperOutdoorTemp", "array_WeatherUpperSunEast",
     "array_WeatherUpperSunSouth", "array_WeatherUpperSunWest", "array_WeatherUpperWind",
     "array_WeatherWaitFulfilled", "array_WeatherWaitNotFulfilled", "array_WeatherWindDirectionText"},
    // Combinations
    {"array_AnzahlAdresse", "array_EGOGText", "array_KombiArt", "array_KombiNummer", "array_LedFeedback",
     "array_TasterAdresse", "array_TasterText", "array_TasterTyp", "array_ZimmerText"},
    // TextsAndClockParameters
    {"array_ClockEntryAstroMode", "array_ClockEntryEarliest", "array_ClockEntryEarlyAction",
     "array_ClockEntryLateAction", "array_ClockEntryLatest", "array_ClockEntryOffset", "array_ClockEntryOffsetKind",
     "array_ClockEntryRandomEarlier", "array_ClockEntryRandomLater", "array_LegacyText1024", "array_LegacyText256"},
    // KeyAndClockTimerRows
    {"array_LegacyByte1024", "array_LegacyByte256", "array_matrix_Schaltuhren_Timer", "array_matrix_Tasten_Dimmer",
     "array_matrix_Tasten_Switch", "array_matrix_Tasten_Timer"},
    // RestartToDimmerLevels
    {"array_DimmerRestartLevel", "array_InputAddressKind", "array_InputLedFeedback", "array_LegacyByte256",
     "array_LegacySequencerRowFlagA", "array_LegacySequencerRowFlagB", "array_LegacySequencerRowKind",
     "array_LegacyTable8x3", "array_LegacyWord1024", "array_SwitchOutputRestart", "array_iniDim_Betriebsart",
     "array_matrix_Schaltuhren_Dimmer", "array_matrix_Schaltuhren_Switch"},
    // GeneralToWebApp
    {"BlindRunTime", "BlindTipCount", "BlindTipDownTime", "BlindTipPause", "BlindTipUpTime",
     "LegacySequencerAtMidnight", "LegacySequencerAtRestart", "LegacySequencerMode", "WebAppSpare1", "WebAppSpare2",
     "WebAppSpare3", "WebAppSpare4", "WebAppSpare5", "WebAppSpare6", "WebAppSpare7", "WebAppSpare8", "WebAppSpare9",
     "WebAppTitle", "array_EGOGText", "array_LegacyWord256", "array_RadioKind", "array_RadioLuxThreshold",
     "array_RadioParam1", "array_RadioParam2", "array_RadioReceiver", "array_RadioReceiverChanged",
     "array_RadioReceiverEnabled", "array_RadioReceiverName", "array_RadioSenderExtra", "array_RadioSenderId",
     "array_RadioSenderKey", "array_WebAppElement"},
    // KeyLeds
    {"array_EGOGText", "array_LedBlinkOff", "array_LedBlinkOffTime", "array_LedBlinkOn", "array_LedBlinkOnTime",
     "array_LedBrightOff", "array_LedBrightOn", "array_LedInvert"},
    // ReserveAdditions
    {"FileVersionNumber", "LegacyReserveLines", "array_DimmerModuleLocation", "array_DimmerModuleTechnology",
     "array_LegacyByte1024", "array_LegacyByte256", "array_LegacyTimerWord", "array_ModuleTechnologyNames",
     "array_Mot_ReinigungOption", "array_Mot_Reserve3", "array_Mot_Reserve4", "array_Mot_Tastenfunktion",
     "array_Mot_Typ", "array_Mot_WetterOption", "array_Mot_nWippen", "array_Mot_tGesamt", "array_Mot_tLamverstell",
     "array_Mot_tReaktionAb", "array_Mot_tReaktionAuf", "array_Mot_tSoftEndAb", "array_Mot_tSoftEndAuf",
     "array_Mot_tTuchstraffung", "array_Mot_tUmkehrPause", "array_Mot_tWippenAb", "array_Mot_tWippenAuf",
     "array_Mot_tWippenPause", "array_Mot_virtAussperrsperre", "array_Mot_virtReinigungssperre",
     "array_Mot_virtSoftOben", "array_Mot_virtSoftUnten", "array_Mot_virtWettersperre", "array_SwitchModuleLocation",
     "array_SwitchModuleTechnology", "array_TemplateActive", "array_TemplateEnable0", "array_TemplateEnable1",
     "array_TemplateEnableMode", "array_TemplateLongPressTime", "array_TemplateSelect0", "array_TemplateSelect1",
     "array_TemplateSpare1", "array_TemplateSpare2", "array_TemplateSpare3", "array_TemplateText",
     "array_TemplateType", "array_iniDim_Kurve", "array_iniDim_dimSpeed", "array_iniDim_maxWert",
     "array_iniDim_minWert", "array_matrix_Logic_Switch", "array_matrix_Logic_Template",
     "array_matrix_Schaltuhren_Switch", "array_matrix_Schaltuhren_Template", "array_matrix_Tasten_Switch",
     "array_matrix_Tasten_Template", "array_matrix_Template_Dimmer", "array_matrix_Template_Switch",
     "array_matrix_Template_Timer", "array_matrix_Template_Upnp", "array_matrix_Timer_Switch",
     "array_matrix_Timer_Template", "array_matrix_WebCam_Switch", "array_matrix_WebCam_Template",
     "array_matrix_Wetter_Switch", "array_matrix_Wetter_Template", "array_volume_Template_Upnp"},
    // LedsToAudioSlots
    {"ClockSyncMode", "LegacyReserveLines", "MsaFeedbackModule", "MsaKeyModule1", "MsaKeyModule2", "MsaReserved",
     "array_ClockName", "array_EGOGText", "array_LedBlinkOff", "array_LedBlinkOffTime", "array_LedBlinkOn",
     "array_LedBlinkOnTime", "array_LedBrightOff", "array_LedBrightOn", "array_LedInvert", "array_ReserveText",
     "array_UpnpFriendlyName", "array_UpnpHasFavorite", "array_UpnpHasFavoriteNext", "array_UpnpHasFavoritePrevious",
     "array_UpnpHasMute", "array_UpnpHasMuteToggle", "array_UpnpHasPause", "array_UpnpHasPlay",
     "array_UpnpHasPlayToggle", "array_UpnpHasStop", "array_UpnpHasTrackNext", "array_UpnpHasTrackPrevious",
     "array_UpnpHasVolume", "array_UpnpHasVolumeDown", "array_UpnpHasVolumeUp", "array_UpnpHost",
     "array_UpnpIconURL", "array_UpnpLocationName", "array_UpnpManufacturer", "array_UpnpManufacturerURL",
     "array_UpnpModelDescription", "array_UpnpModelName", "array_UpnpModelNumber", "array_UpnpModelURL",
     "array_UpnpName", "array_UpnpReserve1", "array_UpnpReserve2", "array_UpnpReserve3", "array_UpnpReserve4",
     "array_UpnpReserve5", "array_UpnpSerialNumber", "array_UpnpUrn", "array_UpnpUsableServices", "array_UpnpUuid",
     "array_UpnpVolumeStep", "array_matrix_Wetter_Dimmer", "array_matrix_Wetter_Switch", "array_matrix_Wetter_Timer"},
    // ColoursThermostatsLimits
    {"LegacyReserveLines", "WindSpeedFactor", "array_EGOGText", "array_KeyGeneration", "array_RgbOffColour",
     "array_RgbOffIndex", "array_RgbOffText", "array_RgbOnColour", "array_RgbOnIndex", "array_RgbOnText",
     "array_RgbPalette", "array_TasterTyp", "array_ThermoAbsenkAbwes", "array_ThermoAbsenkNacht",
     "array_ThermoAbwesTimeout", "array_ThermoAddress", "array_ThermoAlarmOben", "array_ThermoAlarmUnten",
     "array_ThermoAufheizTimeout", "array_ThermoBoost", "array_ThermoFactor", "array_ThermoFailState",
     "array_ThermoFenster", "array_ThermoHeizKuehl", "array_ThermoHyst", "array_ThermoKomfortHeiz",
     "array_ThermoPeriodicOpen", "array_ThermoSens1", "array_ThermoSens2", "array_ThermoSetTemp0",
     "array_ThermoSetTemp1", "array_ThermoSetTemp2", "array_ThermoSetTemp3", "array_ThermoSetTemp4",
     "array_ThermoSetTemp5", "array_ThermoSetTemp6", "array_ThermoSetTemp7", "array_ThermoSetTemp8",
     "array_ThermoSetTemp9", "array_ThermoShowWebApp", "array_ThermoSperr", "array_ThermoTitle", "array_ThermoTyp",
     "array_ThermoUsed", "array_ThermoVentiltest", "array_WeatherIndoorSensor", "array_WeatherLowerDaylight",
     "array_WeatherLowerIndoorTemp", "array_WeatherLowerOutdoorTemp", "array_WeatherLowerSunEast",
     "array_WeatherLowerSunSouth", "array_WeatherLowerSunWest", "array_WeatherLowerWind",
     "array_WeatherUpperDaylight", "array_WeatherUpperOutdoorTemp", "array_WeatherUpperSunEast",
     "array_WeatherUpperSunSouth", "array_WeatherUpperSunWest", "array_WeatherUpperWind",
     "array_matrix_Thermo_Switch"},
    // SelectionsToAudioMatrices
    {"LegacyReserveLines", "array_Code", "array_Kombination", "array_LegacyByte1024", "array_LegacyByte256",
     "array_LegacyTimerWord", "array_ReserveText", "array_WeatherEnableLink", "array_WeatherEnableOutputA",
     "array_WeatherEnableOutputB", "array_WeatherSpareWord", "array_matrix_Logic_MSA",
     "array_matrix_Schaltuhren_Upnp", "array_matrix_Tasten_MSA", "array_matrix_Tasten_Upnp",
     "array_matrix_Template_MSA", "array_matrix_Timer_MSA", "array_matrix_Timer_Upnp", "array_matrix_Wetter_MSA",
     "array_matrix_Wetter_Upnp", "array_volume_Schaltuhren_Upnp", "array_volume_Tasten_Upnp",
     "array_volume_Timer_Upnp", "array_volume_Wetter_Upnp"},
}};

// The rows whose flag is 1.
template <class Flags>
std::vector<int> flaggedRows(const Flags &flags, int count)
{
    std::vector<int> rows;
    for (int s = 0; s < count; ++s)
        if (flags[s] == 1)
            rows.push_back(s);
    return rows;
}

std::vector<int> firstRows(int count)
{
    std::vector<int> rows;
    for (int s = 0; s < count; ++s)
        rows.push_back(s);
    return rows;
}

// The rows of the functions that version 10 stores, five of each module's
// seven.
std::vector<int> functionRows()
{
    std::vector<int> rows;
    for (int m = 0; m < kFunctionModules; ++m)
        for (int f = 0; f < kFunctionsInFile; ++f)
            rows.push_back(kFunctionsPerModule * m + f);
    return rows;
}

// The key entries of the combinations in use (their area text is not
// empty in the saved model).
std::vector<int> keysOfCombinationsInUse(const ProjectData &pd)
{
    constexpr int keysPerCombination = model::SlotsPerCombination * model::KeysPerSlot;
    std::vector<int> rows;
    for (int c = 0; c < model::Combinations; ++c)
        if (oldCombinationInUse(pd, c))
            for (int e = c * keysPerCombination; e < (c + 1) * keysPerCombination; ++e)
                rows.push_back(e);
    return rows;
}

constexpr int kFirstAddition = 16;
constexpr int kLastAddition = 26;
constexpr int kFunctionMatrixLine = 23;

// What the reserve lines fill: motor planes (17 to 22), the function
// modules' matrices (23) and the actions on function modules (25).
struct LineMembers {
    int line;
    std::vector<std::string_view> members;
};
const std::vector<LineMembers> kLineMembers = {
    {17, {"array_matrix_Tasten_Switch"}},
    {18, {"array_matrix_Schaltuhren_Switch"}},
    {19, {"array_matrix_Timer_Switch"}},
    {20, {"array_matrix_Wetter_Switch"}},
    {21, {"array_matrix_WebCam_Switch"}},
    {22, {"array_matrix_Logic_Switch"}},
    {kFunctionMatrixLine,
     {"array_matrix_Template_Switch", "array_matrix_Template_Dimmer", "array_matrix_Template_Timer",
      "array_matrix_Template_Upnp", "array_volume_Template_Upnp"}},
    {25,
     {"array_matrix_Tasten_Template", "array_matrix_Timer_Template", "array_matrix_Schaltuhren_Template",
      "array_matrix_WebCam_Template", "array_matrix_Wetter_Template", "array_matrix_Logic_Template"}},
};

// Where the blocks that fill large members reach into them, as their
// readers walk: the rows of the keys and clock entries flagged in the
// saved model (the blocks only read the flags), of the timer events
// flagged there, of all weather, camera and logic events, of the stored
// functions or of all thermostat signals, in each row the targets of the
// old layout; and the colours of the keys of the combinations in use.
// Several megabytes would otherwise be compared after every input of these
// blocks. A reach drawn too narrow shows at the next whole comparison like
// a missing member.
fuzz::ReachSet reachOf(int block, const ProjectData &pd)
{
    const std::vector<int> keys = flaggedRows(pd.array_LegacyByte1024, model::InputIds);
    const std::vector<int> clocks = flaggedRows(pd.array_LegacyByte256, model::ClockEntries);
    const std::vector<int> timerEvents = flaggedRows(pd.array_LegacyTimerWord, kTimerEvents);
    const std::vector<int> events = firstRows(kEventRows);
    const std::vector<int> functions = functionRows();
    const std::vector<int> thermostatSignals = firstRows(model::ThermoEvents);
    const std::vector<int> colouredKeys = keysOfCombinationsInUse(pd);
    struct Entry {
        std::string_view member;
        const std::vector<int> *rows;
        int targets;
    };
    std::vector<Entry> reach;
    switch (block) {
    case KeyAndClockTimerRows:
        reach = {{"array_matrix_Tasten_Switch", &keys, kOldSwitchOutputs},
                 {"array_matrix_Tasten_Dimmer", &keys, kDimmerChannels},
                 {"array_matrix_Tasten_Timer", &keys, kTimers},
                 {"array_matrix_Schaltuhren_Timer", &clocks, kTimers}};
        break;
    case RestartToDimmerLevels:
        reach = {{"array_matrix_Schaltuhren_Switch", &clocks, kOldSwitchOutputs},
                 {"array_matrix_Schaltuhren_Dimmer", &clocks, kDimmerChannels}};
        break;
    case ReserveAdditions:
        reach = {{"array_matrix_Tasten_Switch", &keys, kOldSwitchOutputs},
                 {"array_matrix_Schaltuhren_Switch", &clocks, kOldSwitchOutputs},
                 {"array_matrix_Timer_Switch", &timerEvents, kOldSwitchOutputs},
                 {"array_matrix_Wetter_Switch", &events, kOldSwitchOutputs},
                 {"array_matrix_WebCam_Switch", &events, kOldSwitchOutputs},
                 {"array_matrix_Logic_Switch", &events, kOldSwitchOutputs},
                 {"array_matrix_Template_Switch", &functions, kOldSwitchOutputs},
                 {"array_matrix_Template_Dimmer", &functions, kDimmerChannels},
                 {"array_matrix_Template_Timer", &functions, kTimers},
                 {"array_matrix_Template_Upnp", &functions, kAudioSlots},
                 {"array_volume_Template_Upnp", &functions, kAudioSlots},
                 {"array_matrix_Tasten_Template", &keys, kFunctionModules},
                 {"array_matrix_Timer_Template", &timerEvents, kFunctionModules},
                 {"array_matrix_Schaltuhren_Template", &clocks, kFunctionModules},
                 {"array_matrix_WebCam_Template", &events, kFunctionModules},
                 {"array_matrix_Wetter_Template", &events, kFunctionModules},
                 {"array_matrix_Logic_Template", &events, kFunctionModules}};
        break;
    case ColoursThermostatsLimits:
        reach = {{"array_matrix_Thermo_Switch", &thermostatSignals, kOldSwitchOutputs},
                 {"array_RgbOnColour", &colouredKeys, 0},
                 {"array_RgbOffColour", &colouredKeys, 0},
                 {"array_RgbOnText", &colouredKeys, 0},
                 {"array_RgbOffText", &colouredKeys, 0},
                 {"array_RgbOnIndex", &colouredKeys, 0},
                 {"array_RgbOffIndex", &colouredKeys, 0}};
        break;
    default:
        break;
    }
    fuzz::ReachSet set(fuzz::memberNames().size());
    for (const Entry &e : reach)
        set[fuzz::memberIndex(e.member)] = fuzz::Reach{*e.rows, e.targets};
    return set;
}

// What the reserve lines of one input can reach: a line that is "X" fills
// nothing. Line 23 is read function by function, each function's row of
// switch outputs (512 outputs, three planes) before any dimmer cell, so its
// items fill no more switch rows than they cover and reach the other
// matrices only past every switch row.
void limitToLines(fuzz::ReachSet &reach, const ProjectData &pd)
{
    static const std::vector<std::pair<int, std::size_t>> lineMembers = [] {
        std::vector<std::pair<int, std::size_t>> m;
        for (const LineMembers &l : kLineMembers)
            for (std::string_view member : l.members)
                m.emplace_back(l.line, fuzz::memberIndex(member));
        return m;
    }();
    static const std::size_t templateSwitch = fuzz::memberIndex("array_matrix_Template_Switch");
    constexpr std::size_t itemsPerSwitchRow = std::size_t(kOldSwitchOutputs) * 3;
    for (const auto &[line, member] : lineMembers) {
        std::size_t &limit = reach[member]->limit;
        limit = reserveLinePresent(pd, line) ? SIZE_MAX : 0;
        if (line != kFunctionMatrixLine || limit == 0)
            continue;
        const std::size_t items = std::size_t(pd.LegacyReserveLines[line].count(u'\r'));
        const std::size_t switchRows = (items + itemsPerSwitchRow - 1) / itemsPerSwitchRow;
        if (member == templateSwitch)
            limit = switchRows;
        else if (switchRows <= reach[templateSwitch]->rows.size())
            limit = 0;
    }
}

// Back to the saved state after the block.
void restoreAfter(fuzz::Models &models, int block)
{
    struct Restore {
        fuzz::MemberSet members;
        fuzz::ReachSet reach;
    };
    static std::array<Restore, BlockCount> restores = [&models] {
        std::array<Restore, BlockCount> r;
        for (int b = 0; b < BlockCount; ++b)
            r[b] = {fuzz::memberSet(kBlockMembers[b]), reachOf(b, models.savedModel())};
        return r;
    }();
    if (block == ReserveAdditions)
        limitToLines(restores[block].reach, models.pd());
    models.restoreOnly(restores[block].members, &restores[block].reach);
}

}  // namespace

qov::fuzz::Models &qov::fuzz::targetModels()
{
    static Models models(modelFile(), &readerParts_10_00);
    return models;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Models &models = fuzz::targetModels();
    if (size < 2)
        return -1;
    const int block = data[0] % BlockCount;
    const int options = data[1];
    ProjectData &pd = models.pd();
    const QString reader = QStringLiteral("open_10_00");
    ProjectFileReader r(fuzz::fileText(data + 2, size - 2), false,
                        ReadPlan::ofSections(reader, 1800, {}));
    r.setSkipMode(options & 1);
    OldLines lines(r);
    fuzz::guarded([&] {
        switch (block) {
        case ProjectIdAndCatchUp:
            readOldProjectIdAndCatchUp(lines, pd);
            break;
        case WeatherFunction:
            readOldWeatherFunction(lines, pd, (options >> 1) & 31);
            break;
        case Combinations:
            readOldCombinations(lines, pd, (options & 2) ? OldDeviceTypes::Skippable : OldDeviceTypes::Required);
            break;
        case TextsAndClockParameters:
            readOldTextsAndClockParameters(lines, pd);
            break;
        case KeyAndClockTimerRows:
            // Files before version 10 have 16 timers.
            readOldKeyAndClockTimerRows(lines, pd, (options & 2) ? 16 : 64);
            break;
        case RestartToDimmerLevels:
            readOldRestartToDimmerLevels(lines, pd);
            break;
        case GeneralToWebApp: {
            OldGeneralBlocks blocks;
            blocks.radio = !(options & 2);
            blocks.webApp = !(options & 4);
            readOldGeneralToWebApp(lines, pd, blocks);
            break;
        }
        case KeyLeds: {
            OldKeyLedBlocks blocks;
            blocks.invert = !(options & 2);
            blocks.brightness = !(options & 4);
            readOldKeyLeds(lines, pd, blocks);
            break;
        }
        case ReserveAdditions:
            // These lines stand in the reserve table, which the reader has
            // taken before. A line the input does not give carries nothing:
            // the model's own lines run to a million items, and reading them
            // would make every short input as slow as a whole file.
            for (int line = kFirstAddition; line <= kLastAddition; ++line)
                pd.LegacyReserveLines[line] = r.atEnd() ? QStringLiteral("X") : r.rawLine();
            readReserveAdditions10(lines, pd, 1);
            break;
        case LedsToAudioSlots:
            readLedsToAudioSlots10(lines, pd);
            break;
        case ColoursThermostatsLimits:
            readColoursThermostatsLimits10(lines, pd);
            break;
        default:
            readSelectionsToAudioMatrices10(lines, pd);
            break;
        }
    });
    restoreAfter(models, block);
    return 0;
}
