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

#include <algorithm>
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

// The largest tables, some two thirds of the bytes of all tables, and the
// blocks that store into them; after any other block they are not compared.
struct LargeTable {
    std::string_view name;
    std::initializer_list<Block> blocks;
};
const LargeTable kLargeTables[] = {
    {"array_TasterText", {Combinations}},
    {"array_TasterAdresse", {Combinations}},
    {"array_AnzahlAdresse", {Combinations}},
    {"array_LedFeedback", {Combinations}},
    {"array_TasterAdresseSnapshot", {}},
    {"array_RadioSenderKey", {GeneralToWebApp}},
    {"array_RadioSenderId", {GeneralToWebApp}},
    {"array_RadioSenderExtra", {GeneralToWebApp}},
    {"array_RadioSenderKeySnapshot", {}},
    {"array_RadioSenderIdSnapshot", {}},
    {"array_RadioSenderExtraSnapshot", {}},
    {"array_WebAppElement", {GeneralToWebApp}},
    {"array_LedInvert", {KeyLeds, LedsToAudioSlots}},
    {"array_LedBrightOn", {KeyLeds, LedsToAudioSlots}},
    {"array_RgbOnText", {ColoursThermostatsLimits}},
    {"array_RgbOffText", {ColoursThermostatsLimits}},
    {"array_RgbOnColour", {ColoursThermostatsLimits}},
    {"array_RgbOffColour", {ColoursThermostatsLimits}},
    {"array_RgbOnIndex", {ColoursThermostatsLimits}},
    {"array_RgbOffIndex", {ColoursThermostatsLimits}},
};

// The large tables that the block does not store into.
const fuzz::MemberSet *tablesLeftOut(int block)
{
    static const std::array<fuzz::MemberSet, BlockCount> leftOut = [] {
        std::array<fuzz::MemberSet, BlockCount> l;
        for (int b = 0; b < BlockCount; ++b) {
            std::vector<std::string_view> names;
            for (const LargeTable &t : kLargeTables)
                if (std::find(t.blocks.begin(), t.blocks.end(), b) == t.blocks.end())
                    names.push_back(t.name);
            l[b] = fuzz::memberSet(names);
        }
        return l;
    }();
    return &leftOut[block];
}

// Restores what the block can have changed: the tables less the large ones
// it does not store into, and the matrices it stores into (every 1024th
// input checks the whole model, so a matrix or table missing here stops
// the run).
void restoreAfter(fuzz::Models &models, int block)
{
    using P = ProjectData;
    const fuzz::MemberSet *leftOut = tablesLeftOut(block);
    switch (block) {
    case KeyAndClockTimerRows:
        models.restoreTablesAnd({&P::array_matrix_Tasten_Switch, &P::array_matrix_Tasten_Dimmer,
                                 &P::array_matrix_Tasten_Timer, &P::array_matrix_Schaltuhren_Timer}, leftOut);
        break;
    case RestartToDimmerLevels:
        models.restoreTablesAnd({&P::array_matrix_Schaltuhren_Switch, &P::array_matrix_Schaltuhren_Dimmer}, leftOut);
        break;
    case ReserveAdditions:
        models.restoreTablesAnd(
            {&P::array_matrix_Tasten_Switch, &P::array_matrix_Schaltuhren_Switch, &P::array_matrix_Timer_Switch,
             &P::array_matrix_Wetter_Switch, &P::array_matrix_WebCam_Switch, &P::array_matrix_Logic_Switch,
             &P::array_matrix_Template_Switch, &P::array_matrix_Template_Dimmer, &P::array_matrix_Template_Timer,
             &P::array_matrix_Template_Upnp, &P::array_volume_Template_Upnp, &P::array_matrix_Tasten_Template,
             &P::array_matrix_Timer_Template, &P::array_matrix_Schaltuhren_Template,
             &P::array_matrix_WebCam_Template, &P::array_matrix_Wetter_Template, &P::array_matrix_Logic_Template}, leftOut);
        break;
    case LedsToAudioSlots:
        models.restoreTablesAnd(
            {&P::array_matrix_Wetter_Switch, &P::array_matrix_Wetter_Dimmer, &P::array_matrix_Wetter_Timer}, leftOut);
        break;
    case ColoursThermostatsLimits:
        models.restoreTablesAnd({&P::array_matrix_Thermo_Switch}, leftOut);
        break;
    case SelectionsToAudioMatrices:
        models.restoreTablesAnd(
            {&P::array_matrix_Tasten_MSA, &P::array_matrix_Wetter_MSA, &P::array_matrix_Logic_MSA,
             &P::array_matrix_Timer_MSA, &P::array_matrix_Template_MSA, &P::array_matrix_Tasten_Upnp,
             &P::array_volume_Tasten_Upnp, &P::array_matrix_Timer_Upnp, &P::array_volume_Timer_Upnp,
             &P::array_matrix_Schaltuhren_Upnp, &P::array_volume_Schaltuhren_Upnp, &P::array_matrix_Wetter_Upnp,
             &P::array_volume_Wetter_Upnp}, leftOut);
        break;
    default:
        models.restoreTablesAnd({}, leftOut);
        break;
    }
}

constexpr int kFirstAddition = 16;
constexpr int kLastAddition = 26;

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
