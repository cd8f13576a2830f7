// Sections 1 to 24 of the project file: Master connection, notes, general
// values, weather functions, combinations and their tree, REG switch and
// dimmer outputs with the motor parameters, clocks and sequencer.
//
// Every section is walked once for both directions (projectfile/walk.h).

#include "core/conversions.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "projectfile/frame.h"
#include "projectfile/sections.h"
#include "projectfile/walk.h"

namespace qov::projectfile {

namespace {

using namespace walk;

// ---------------------------------------------------------------- 1 to 3

template <class Pass>
void generalSections(Pass &p)
{
    auto &pd = p.pd;

    // Everything for a section hangs on begin(n). When the reader's plan leaves the section out,
    // none of its lines are taken and its fields keep what the reset model held.
    if (p.begin(1)) {
        p.line(pd.MasterAddress);
        p.line(pd.MasterIp);
        p.line(pd.MasterPort);
    }

    if (p.begin(2)) {
        p.notesLine(pd.ProjectNotes);
    }

    if (p.begin(3)) {
        p.line(pd.ProjectId);
        p.line(pd.LegacyCatchUpSwitch);
        p.line(pd.LegacyCatchUpDimmer);
        p.line(pd.LegacyCatchUpTimer);
        p.flagLine(pd.LegacySequencerMode);
        p.flagLine(pd.LegacySequencerAtMidnight);
        p.flagLine(pd.LegacySequencerAtRestart);
        // The second arguments are cast to an explicit width: 32 bits for the run time, 16 bits
        // for the four tip values. A bare literal would be a plain int.
        p.lineOr(pd.BlindRunTime, std::int32_t(120));
        p.lineOr(pd.BlindTipUpTime, std::int16_t(110));
        p.lineOr(pd.BlindTipDownTime, std::int16_t(110));
        p.lineOr(pd.BlindTipPause, std::int16_t(300));
        p.lineOr(pd.BlindTipCount, std::int16_t(6));
    }
}

// ---------------------------------------------------------------- 4 to 6

constexpr int kWeather = model::WeatherFunctions;
constexpr int kWeatherPlaceholders = 8;

// The reader's normalisation of a wind threshold: a whole number, scaled by
// the factor of the file's version, as plain decimal text.
QString windThreshold(const QString &item, float factor)
{
    // The item passes through a 16-bit integer, but the product is brought to 32 bits, so scaling
    // may leave the 16-bit range: "20000" with factor 2 gives "40000". With factor 1, "12" stays
    // "12".
    const std::int16_t value = convertInteger(item);
    return QString::number(toInt32(double(float(value) * factor)));
}

template <class Pass>
void weatherSections(Pass &p)
{
    auto &pd = p.pd;
    // A factor the dispatcher never set would wipe every threshold; the
    // versions read here all use 1.
    const float factor = pd.WindSpeedFactor > 0.0f ? pd.WindSpeedFactor : 1.0f;
    // The upper thresholds of section 4 and the lower ones of section 6 both go through this
    // conversion. Treating only one of them would put the two limits of a weather function on
    // different scales.
    const auto wind = [factor](const QString &item) { return windThreshold(item, factor); };

    if (p.begin(4)) {
        p.list([&](auto &io) {
            for (int i = 0; i < kWeather; ++i) {
                // Element i of each column is taken in argument order, and an item is known only
                // by its position in the line. The order of these arguments is therefore the file
                // format: swapping two of them exchanges their values in existing files.
                row(io, i, pd.array_WeatherActive, pd.array_WeatherText, pd.array_WeatherUpperSunEast,
                    pd.array_WeatherUpperSunSouth, pd.array_WeatherUpperSunWest, pd.array_WeatherUpperDaylight,
                    pd.array_WeatherUpperOutdoorTemp, pd.array_WeatherUpperIndoorTemp);
                // The wind threshold stands between the indoor temperature and the wind direction.
                // The row is split around it because this item alone needs a conversion.
                io.as(pd.array_WeatherUpperWind[i], wind);
                row(io, i, pd.array_WeatherWindDirectionText, pd.array_WeatherPrecipitationText,
                    pd.array_WeatherSpareText, pd.array_WeatherWaitFulfilled, pd.array_WeatherRepeatFulfilled,
                    pd.array_WeatherWaitNotFulfilled, pd.array_WeatherRepeatNotFulfilled, pd.array_WeatherLink,
                    pd.array_WeatherTestSunEast, pd.array_WeatherTestSunSouth, pd.array_WeatherTestSunWest,
                    pd.array_WeatherTestDaylight, pd.array_WeatherTestOutdoorTemp, pd.array_WeatherTestIndoorTemp,
                    pd.array_WeatherTestWind, pd.array_WeatherTestWindDirection, pd.array_WeatherTestPrecipitation,
                    pd.array_WeatherOnDataError, pd.array_WeatherSpareWord, pd.array_WeatherStartMode);
            }
        });
    }

    if (p.begin(5)) {
        p.list([&](auto &io) {
            for (int i = 0; i < kWeather; ++i) {
                // Enabling outputs are targets, so targetItem needs the layout: a file with
                // oldTargetAddresses holds them in the older code space. Plain io would store the
                // old code as if it were a current one.
                targetItem(io, p.layout, pd.array_WeatherEnableOutputA[i]);
                targetItem(io, p.layout, pd.array_WeatherEnableOutputB[i]);
                io(pd.array_WeatherEnableLink[i]);
            }
        });
        p.line(pd.WeatherStationType);
    }

    if (p.begin(6)) {
        p.list([&](auto &io) {
            for (int i = 0; i < kWeather; ++i) {
                row(io, i, pd.array_WeatherLowerSunEast, pd.array_WeatherLowerSunSouth, pd.array_WeatherLowerSunWest,
                    pd.array_WeatherLowerDaylight, pd.array_WeatherLowerOutdoorTemp, pd.array_WeatherLowerIndoorTemp);
                io.as(pd.array_WeatherLowerWind[i], wind);
                io(pd.array_WeatherIndoorSensor[i]);
                // The fillers close each row, not the whole line. A weather function thus takes 6
                // limits, the wind, the sensor and 8 fillers, 16 items in all, and another filler
                // count would shift every row after the first.
                for (int k = 0; k < kWeatherPlaceholders; ++k)
                    io.placeholder(u"dummy");
            }
        });
    }
}

// ---------------------------------------------------------------- 7 and 8

constexpr int kCombinations = model::Combinations;
constexpr int kSlots = model::SlotsPerCombination;
// Counts the keys of one combination, not of the project. Key k of slot s in combination c lies at
// c * kKeys + s * model::KeysPerSlot + k.
constexpr int kKeys = model::SlotsPerCombination * model::KeysPerSlot;

template <class Pass>
void combinationSections(Pass &p)
{
    auto &pd = p.pd;

    // Later sections lean on this one: the area texts decide the rows of sections 27, 28, 30 and
    // 33, and the slot types decide what section 30 holds. It has to be taken before them.
    if (p.begin(7)) {
        p.list([&](auto &io) { rows(io, kCombinations, pd.array_EGOGText); });
        // Line 1 and line 2 are two steps when saving, one when opening.
        p.writerStep();
        // The area texts just taken decide which combinations bring a record.
        p.list([&](auto &io) {
            // Records are packed without gaps. If combinations 3 and 4 have no area text, the
            // record of 5 directly follows that of 2, and only the loop index tells where it
            // belongs.
            for (int c = 0; c < kCombinations; ++c) {
                if (!rowPresent(p.layout, pd.array_EGOGText[c]))
                    continue;
                row(io, c, pd.array_KombiNummer, pd.array_ZimmerText, pd.array_KombiArt);
                const int slot0 = c * kSlots;
                for (int s = slot0; s < slot0 + kSlots; ++s) {
                    // This type is tested again in section 30, where an empty slot brings no
                    // generation and no RGB rows. A wrong value here would misalign that line.
                    io.decisive(pd.array_TasterTyp[s]);
                    row(io, s, pd.array_TasterAdresse, pd.array_AnzahlAdresse);
                }
                // The combination's slots all come before its first key. Moving the key loop into
                // the slot loop would change the order of the items.
                const int key0 = c * kKeys;
                for (int k = key0; k < key0 + kKeys; ++k) {
                    io(pd.array_TasterText[k]);
                    targetItem(io, p.layout, pd.array_LedFeedback[k]);
                }
            }
        });
    }

    if (p.begin(8)) {
        // Unlike the second line of section 7, this list covers all combinations, in use or not,
        // so no test of the area text belongs here.
        p.list([&](auto &io) { rows(io, kCombinations, pd.array_Code, pd.array_Kombination); });
    }
}

// ---------------------------------------------------------------- 9 to 16

// The motor parameters live on channels 0 to 3 of each REG module.
constexpr int kMotorChannels = 4;

template <class Pass>
void regOutputSections(Pass &p)
{
    auto &pd = p.pd;
    // The row count follows the file and not the model's capacity: 128 modules of 8 outputs give
    // 1024 rows. Outputs beyond a smaller file's count keep the reset's values.
    const int outputs = p.layout.regModules * model::RegChannelsPerModule;

    // Section 9 carries the REG relay current reduction behind its three
    // columns; files of other writers end after the three columns, and the
    // flags then keep the reset's "0".
    if (p.begin(9)) {
        p.list([&](auto &io) {
            rows(io, outputs, pd.array_SwitchOutputName, pd.array_SwitchOutputColour, pd.array_SwitchOutputTag);
            // The end of the line is tested before each flag, so a line that stops part way
            // through the flags is accepted as well, and the remaining flags stay as reset.
            for (int i = 0; i < outputs && !io.lineEnded(); ++i)
                io(pd.array_SwitchOutputRelayEco[i]);
        });
    }

    if (p.begin(10)) {
        p.list([&](auto &io) { rows(io, outputs, pd.array_SwitchOutputRestart); });
    }

    if (p.begin(11)) {
        const auto motor = pd.motorColumnsReg();
        p.list([&](auto &io) {
            for (int m = 0; m < p.layout.regModules; ++m)
                for (int k = 0; k < kMotorChannels; ++k)
                    motorRecord(io, p.layout, motor, m * p.layout.motorStride + k);
        });
    }

    if (p.begin(12)) {
        p.list([&](auto &io) {
            rows(io, p.layout.regModules, pd.array_SwitchModuleLocation, pd.array_SwitchModuleTechnology);
        });
    }

    if (p.begin(13)) {
        p.list([&](auto &io) {
            // Dimmer sections use the model's own counts; the layout varies only the number of REG
            // switch modules.
            rows(io, model::DimmerChannels, pd.array_DimmerOutputName, pd.array_DimmerOutputColour,
                 pd.array_DimmerOutputTag);
        });
    }

    if (p.begin(14)) {
        p.list([&](auto &io) { rows(io, model::DimmerChannels, pd.array_DimmerRestartLevel); });
    }

    if (p.begin(15)) {
        p.list([&](auto &io) {
            rows(io, model::DimmerChannels, pd.array_iniDim_Betriebsart, pd.array_iniDim_Kurve,
                 pd.array_iniDim_minWert, pd.array_iniDim_maxWert, pd.array_iniDim_dimSpeed);
        });
    }

    if (p.begin(16)) {
        p.list([&](auto &io) {
            rows(io, model::DimmerModules, pd.array_DimmerModuleLocation, pd.array_DimmerModuleTechnology);
        });
    }
}

// ---------------------------------------------------------------- 17 to 24

constexpr int kReserveTexts = 4;  // only the first four reserve texts are stored
constexpr int kEntries = model::ClockEntries;

template <class Pass>
void clockSections(Pass &p)
{
    auto &pd = p.pd;

    if (p.begin(17)) {
        // The fixed line stands before the first name. Without it, each clock would get the name
        // of its neighbour.
        p.fixedLine(u"Dummy");
        for (int k = 0; k < model::Clocks; ++k)
            p.line(pd.array_ClockName[k]);
    }

    if (p.begin(18)) {
        // The limit is not the size of the array: raising it would add lines here and move every
        // following section of the file.
        for (int i = 0; i < kReserveTexts; ++i)
            p.line(pd.array_ReserveText[i]);
    }

    if (p.begin(19)) {
        // A clock entry is spread over sections 19, 21 and 22 and joined only by its index, so the
        // three must keep the same count and order.
        p.list([&](auto &io) { rows(io, kEntries, pd.array_ClockEntryText, pd.array_ClockEntryTime); });
    }

    if (p.begin(20)) {
        p.line(pd.MsaReserved);
        p.line(pd.MsaKeyModule1);
        p.line(pd.MsaKeyModule2);
        p.line(pd.MsaFeedbackModule);
        p.line(pd.ClockSyncMode);
    }

    if (p.begin(21)) {
        p.list([&](auto &io) { rows(io, kEntries, pd.array_ClockEntryEnabled); });
    }

    if (p.begin(22)) {
        p.list([&](auto &io) {
            rows(io, kEntries, pd.array_ClockEntryAstroMode, pd.array_ClockEntryOffsetKind,
                 pd.array_ClockEntryEarlyAction, pd.array_ClockEntryLateAction);
        });
        // This step counts in both directions, unlike the writerStep of section 7.
        p.step();
        p.list([&](auto &io) {
            rows(io, kEntries, pd.array_ClockEntryOffset, pd.array_ClockEntryEarliest, pd.array_ClockEntryLatest,
                 pd.array_ClockEntryRandomEarlier, pd.array_ClockEntryRandomLater);
        });
    }

    if (p.begin(23)) {
        p.list([&](auto &io) {
            for (int r = 0; r < model::SequencerRows; ++r) {
                row(io, r, pd.array_SequencerDate, pd.array_SequencerEveryYear);
                // The row's states follow its date and yearly flag, one for each clock, so the
                // number of clocks fixes the row's length.
                for (int k = 0; k < model::Clocks; ++k)
                    io(pd.array_SequencerRowState(r, k));
            }
        });
        p.step();
        // The second line is indexed by clock, where the first is indexed by sequencer row.
        p.list([&](auto &io) {
            rows(io, model::Clocks, pd.array_SequencerMode, pd.array_SequencerAtMidnight, pd.array_SequencerAtRestart,
                 pd.array_SequencerCatchUpSwitch, pd.array_SequencerCatchUpDimmer, pd.array_SequencerCatchUpTimer);
        });
    }

    if (p.begin(24)) {
        p.list([&](auto &io) {
            rows(io, model::LegacySequencerRows, pd.array_LegacySequencerRowKind, pd.array_LegacySequencerRowFlagA,
                 pd.array_LegacySequencerRowFlagB);
        });
    }
}

template <class Pass>
void sections01to24(Pass &p)
{
    // The calls follow the section numbers, which is the order of the text. Reordering them would
    // look for sections in the wrong place.
    generalSections(p);
    weatherSections(p);
    combinationSections(p);
    regOutputSections(p);
    clockSections(p);
}

}  // namespace

// Gives the same answer as rowPresent with a default FileLayout, which is the rule for files in
// the current layout.
bool combinationInUse(const ProjectData &pd, int combination)
{
    return !isEmptyItem(pd.array_EGOGText[combination]);
}

bool rowPresent(const FileLayout &layout, const QString &text)
{
    // A text holding just a tab brings a row when textsAsRead is set and none otherwise. The rule
    // must be the one the file was written by, or the items after that row are assigned to the
    // wrong fields.
    return layout.textsAsRead ? !text.isEmpty() : !isEmptyItem(text);
}

void writeSections01to24(ProjectFileWriter &w, const ProjectData &pd)
{
    // No layout is handed over: older layouts matter for reading alone.
    WritePass pass(w, pd);
    sections01to24(pass);
}

void readSections01to24(ProjectFileReader &r, ProjectData &pd, const FileLayout &layout)
{
    // The pass changes the caller's model directly. What the plan or the layout leaves out stays
    // as it was, so the model must be reset beforehand, and an error midway leaves it partly
    // filled.
    ReadPass pass(r, pd, layout);
    sections01to24(pass);
}

}  // namespace qov::projectfile
