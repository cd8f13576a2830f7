/*
 * Turns the coordinates of project items into positions in flat tables, and gives numbered or
 * named access to the many separate members of the model. The index functions check each
 * coordinate before they add them up, so a bad one raises an error instead of landing on a
 * neighbour's entry. The column lists hand out pointers to members in a fixed order, on which code
 * that walks them by position relies; one template serves both the mutable and the read-only
 * model. The matrix lookup searches such a list by name, and projectData() supplies the shared
 * instance.
 */
#include "core/projectdata.h"

#include <memory>

namespace qov {

// ---- Index helpers ----------------------------------------------------------

int slotIndex(int combination, int slot)
{
    // Each coordinate is checked by itself because the sum cannot show the error: slot
    // SlotsPerCombination of combination 0 would give the same number as slot 0 of combination 1.
    checkedIndex("slotIndex", combination, 0, model::Combinations - 1);
    checkedIndex("slotIndex", slot, 0, model::SlotsPerCombination - 1);
    return model::SlotsPerCombination * combination + slot;
}

int keyEntryIndex(int combination, int slot, int key)
{
    checkedIndex("keyEntryIndex", combination, 0, model::Combinations - 1);
    checkedIndex("keyEntryIndex", slot, 0, model::SlotsPerCombination - 1);
    checkedIndex("keyEntryIndex", key, 0, model::KeysPerSlot - 1);
    // Counts keys, where slotIndex counts slots, so the two results belong to different tables. A
    // combination owns a block of 128 entries, in which the keys of one slot lie side by side.
    return 128 * combination + model::KeysPerSlot * slot + key;
}

int deviceKeyEntryIndex(int combination, int slot, int deviceKey)
{
    checkedIndex("deviceKeyEntryIndex", combination, 0, model::Combinations - 1);
    checkedIndex("deviceKeyEntryIndex", slot, 0, model::SlotsPerCombination - 1);
    // Unlike the key of keyEntryIndex, deviceKey may run on from its slot into the entries of the
    // following ones, but not out of the combination's 128 entries. The limit therefore shrinks as
    // the slot grows: slot 0 allows 0 to 127, and combination 2, slot 0, deviceKey 127 gives 383,
    // the last entry before combination 3 starts at 384. The slot has to be checked first because
    // the limit is computed from it.
    checkedIndex("deviceKeyEntryIndex", deviceKey, 0, 127 - model::KeysPerSlot * slot);
    return 128 * combination + model::KeysPerSlot * slot + deviceKey;
}

int inputId(int address, int key)
{
    checkedIndex("inputId", address, 0, model::InputAddresses - 1);
    checkedIndex("inputId", key, 0, model::KeysPerAddress - 1);
    // The keys of an address are consecutive, so dividing an id by KeysPerAddress gives the
    // address back and the remainder gives the key.
    return model::KeysPerAddress * address + key;
}

int regOutputIndex(int module, int channel)
{
    checkedIndex("regOutputIndex", module, 0, model::RegModules - 1);
    checkedIndex("regOutputIndex", channel, 0, model::RegChannelsPerModule - 1);
    // The result is the channel index of the REG motor tables: module 127, channel 7 gives 8 × 127
    // + 7 = 1023, the last one.
    return model::RegChannelsPerModule * module + channel;
}

int dezOutputIndex(int address, int channel)
{
    checkedIndex("dezOutputIndex", address, 0, model::DezActuators - 1);
    checkedIndex("dezOutputIndex", channel, 0, model::DezChannelsPerActuator - 1);
    // The result is the channel index of the DEZ motor tables: address 255, channel 1 gives 2 ×
    // 255 + 1 = 511, the last one.
    return model::DezChannelsPerActuator * address + channel;
}

int dimmerChannelIndex(int module, int channel)
{
    checkedIndex("dimmerChannelIndex", module, 0, model::DimmerModules - 1);
    checkedIndex("dimmerChannelIndex", channel, 0, model::DimmerChannelsPerModule - 1);
    return model::DimmerChannelsPerModule * module + channel;
}

int clockEntryIndex(int row, int day, int bank)
{
    checkedIndex("clockEntryIndex", row, 0, model::ClockRows - 1);
    checkedIndex("clockEntryIndex", day, 0, model::ClockDays - 1);
    checkedIndex("clockEntryIndex", bank, 0, model::ClockBanks - 1);
    // Rows run fastest, then days, then banks. With 16 rows a day, row 3 of day 7 in bank 1 is 3 +
    // 112 + 128 = 243. The fixed 128 is eight days of 16 rows, so a change of ClockRows or
    // ClockDays has to reach this factor too.
    return row + model::ClockRows * day + 128 * bank;
}

// Takes an index made by clockEntryIndex apart again, as far as the clock is concerned. The limits
// 112 (start of day 7) and 128 (start of bank 1) are fixed numbers here and must follow any change
// of the layout there.
int clockOfEntry(int entry)
{
    checkedIndex("clockOfEntry", entry, 0, model::ClockEntries - 1);
    // Days 0 to 6 of a bank are the weekly clock, day 7 the second clock.
    const bool secondOfBank = (entry % 128) >= 112;
    const bool secondBank = entry >= 128;
    // The weekly clocks of banks 0 and 1 are 0 and 1, their second clocks 2 and 3. Entry 243 has
    // remainder 115 and lies in bank 1, so it gives 1 + 2 = 3; entry 35 gives 0.
    return (secondBank ? 1 : 0) + (secondOfBank ? 2 : 0);
}

int timerEventIndex(int timer, int step)
{
    checkedIndex("timerEventIndex", timer, 0, model::Timers - 1);
    checkedIndex("timerEventIndex", step, 0, model::TimerSteps - 1);
    return model::TimerSteps * timer + step;
}

int timerTimeIndex(int timer, int k)
{
    checkedIndex("timerTimeIndex", timer, 0, model::Timers - 1);
    // A timer has four consecutive times, counted apart from its TimerSteps events: timer 5 with k
    // = 2 gives 22.
    checkedIndex("timerTimeIndex", k, 0, 3);
    return 4 * timer + k;
}

int camEventIndex(int camera, int event)
{
    checkedIndex("camEventIndex", camera, 0, model::WebAppCameras - 1);
    checkedIndex("camEventIndex", event, 0, model::CameraEventsPerCamera - 1);
    return model::CameraEventsPerCamera * camera + event;
}

int weatherEventIndex(int function, int state)
{
    checkedIndex("weatherEventIndex", function, 0, model::WeatherFunctions - 1);
    checkedIndex("weatherEventIndex", state, 0, 1);
    // State 0 takes the even entry and state 1 the odd one after it: function 3 with state 1 gives
    // 7. logicEventIndex and thermoEventIndex pair their entries the same way.
    return 2 * function + state;
}

int logicEventIndex(int module, int result)
{
    checkedIndex("logicEventIndex", module, 0, model::LogicModules - 1);
    checkedIndex("logicEventIndex", result, 0, 1);
    return 2 * module + result;
}

int templateEventIndex(int module, int function)
{
    checkedIndex("templateEventIndex", module, 0, model::FunctionModules - 1);
    checkedIndex("templateEventIndex", function, 0, model::FunctionsPerModule - 1);
    return model::FunctionsPerModule * module + function;
}

int thermoEventIndex(int thermostat, int signal)
{
    checkedIndex("thermoEventIndex", thermostat, 0, model::Thermostats - 1);
    checkedIndex("thermoEventIndex", signal, 0, 1);
    return 2 * thermostat + signal;
}

// ---- WebAppElement ------------------------------------------------------------

namespace {
using WebAppField = QString WebAppElement::*;
// The position in this table is the field number that field() takes, from Visibility at 0 to
// SpareText2 at 21; moving a line renumbers the fields for every caller. An entry beyond
// FieldCount does not compile, but a missing one does and leaves a null member pointer at the end,
// so FieldCount and the table must change together.
constexpr WebAppField webAppFields[WebAppElement::FieldCount] = {
    &WebAppElement::Visibility,     &WebAppElement::KeyScope,        &WebAppElement::OwnText,
    &WebAppElement::ShowIcon,       &WebAppElement::ShowFeedback,    &WebAppElement::AskConfirmation,
    &WebAppElement::ShowAsScene,    &WebAppElement::ElementText,     &WebAppElement::IconNumber,
    &WebAppElement::IconName,       &WebAppElement::FeedbackText,    &WebAppElement::FeedbackCode,
    &WebAppElement::ConfirmMode,    &WebAppElement::Confirm1Text,    &WebAppElement::Confirm1Ok,
    &WebAppElement::Confirm1Cancel, &WebAppElement::Confirm2Text,    &WebAppElement::Confirm2Ok,
    &WebAppElement::Confirm2Cancel, &WebAppElement::Invert,          &WebAppElement::ElementGuid,
    &WebAppElement::SpareText2,
};
}  // namespace

QString &WebAppElement::field(int i)
{
    // checkedIndex hands the tested number back, so the table is not read with a number out of
    // range. The result refers to the element's own member, and assigning to it changes the
    // element.
    return this->*webAppFields[checkedIndex("WebAppElement", i, 0, FieldCount - 1)];
}

const QString &WebAppElement::field(int i) const
{
    return this->*webAppFields[checkedIndex("WebAppElement", i, 0, FieldCount - 1)];
}

// ---- ProjectData -----------------------------------------------------------------

ProjectData::ProjectData() = default;
ProjectData::~ProjectData() = default;

namespace {

// One list of columns for the mutable and the read-only model.
template <class Self>
auto motorColumnsRegOf(Self &s)
{
    // Deducing the array type needs pointers of one type, so a column of another table type does
    // not compile here. With a const model Self is const as well and the pointers become
    // read-only. The order is a contract with setMotorDefaults in outputlookups.cpp, which fills
    // column i with its default i; a new column goes in at the same place in both.
    return std::array{&s.array_Mot_Typ,           &s.array_Mot_tGesamt,         &s.array_Mot_tLamverstell,
                      &s.array_Mot_nWippen,       &s.array_Mot_tWippenAuf,      &s.array_Mot_tWippenAb,
                      &s.array_Mot_tWippenPause,  &s.array_Mot_tUmkehrPause,    &s.array_Mot_tReaktionAuf,
                      &s.array_Mot_tReaktionAb,   &s.array_Mot_tTuchstraffung,  &s.array_Mot_tSoftEndAuf,
                      &s.array_Mot_tSoftEndAb,    &s.array_Mot_virtSoftOben,    &s.array_Mot_virtSoftUnten,
                      &s.array_Mot_virtReinigungssperre, &s.array_Mot_virtAussperrsperre, &s.array_Mot_virtWettersperre,
                      &s.array_Mot_Tastenfunktion, &s.array_Mot_ReinigungOption, &s.array_Mot_WetterOption,
                      &s.array_Mot_Reserve3,      &s.array_Mot_Reserve4};
}

template <class Self>
auto motorColumnsDezOf(Self &s)
{
    // Has the same parameter at each position as the REG list, because setMotorDefaults uses one
    // list of defaults for both. Tastenfunktion, for example, is at position 18 in each.
    return std::array{&s.array_MotDez_Typ,           &s.array_MotDez_tGesamt,         &s.array_MotDez_tLamverstell,
                      &s.array_MotDez_nWippen,       &s.array_MotDez_tWippenAuf,      &s.array_MotDez_tWippenAb,
                      &s.array_MotDez_tWippenPause,  &s.array_MotDez_tUmkehrPause,    &s.array_MotDez_tReaktionAuf,
                      &s.array_MotDez_tReaktionAb,   &s.array_MotDez_tTuchstraffung,  &s.array_MotDez_tSoftEndAuf,
                      &s.array_MotDez_tSoftEndAb,    &s.array_MotDez_virtSoftOben,    &s.array_MotDez_virtSoftUnten,
                      &s.array_MotDez_virtReinigungssperre, &s.array_MotDez_virtAussperrsperre, &s.array_MotDez_virtWettersperre,
                      &s.array_MotDez_Tastenfunktion, &s.array_MotDez_ReinigungOption, &s.array_MotDez_WetterOption,
                      &s.array_MotDez_Reserve3,      &s.array_MotDez_Reserve4};
}

template <class Self>
auto thermoColumnsOf(Self &s)
{
    // All 34 columns of a thermostat. The shorter lists below repeat parts of this one, so a
    // column added to those groups belongs in both places.
    return std::array{&s.array_ThermoAddress,      &s.array_ThermoUsed,          &s.array_ThermoTitle,
                      &s.array_ThermoShowWebApp,   &s.array_ThermoSens1,         &s.array_ThermoSens2,
                      &s.array_ThermoFactor,       &s.array_ThermoSelfHeatingCompensation, &s.array_ThermoHeizKuehl,
                      &s.array_ThermoAbsenkNacht,  &s.array_ThermoAbsenkAbwes,   &s.array_ThermoKomfortHeiz,
                      &s.array_ThermoBoost,        &s.array_ThermoFenster,       &s.array_ThermoVentiltest,
                      &s.array_ThermoHyst,         &s.array_ThermoTyp,           &s.array_ThermoFailState,
                      &s.array_ThermoPeriodicOpen, &s.array_ThermoAbwesTimeout,  &s.array_ThermoAufheizTimeout,
                      &s.array_ThermoAlarmUnten,   &s.array_ThermoAlarmOben,     &s.array_ThermoSperr,
                      &s.array_ThermoSetTemp0,     &s.array_ThermoSetTemp1,      &s.array_ThermoSetTemp2,
                      &s.array_ThermoSetTemp3,     &s.array_ThermoSetTemp4,      &s.array_ThermoSetTemp5,
                      &s.array_ThermoSetTemp6,     &s.array_ThermoSetTemp7,      &s.array_ThermoSetTemp8,
                      &s.array_ThermoSetTemp9};
}

template <class Self>
auto thermoInputColumnsOf(Self &s)
{
    // Positions 0 to 6 are positions 8 to 14 of thermoColumnsOf, in the same order.
    return std::array{&s.array_ThermoHeizKuehl, &s.array_ThermoAbsenkNacht, &s.array_ThermoAbsenkAbwes, &s.array_ThermoKomfortHeiz,
                      &s.array_ThermoBoost,     &s.array_ThermoFenster,     &s.array_ThermoVentiltest};
}

template <class Self>
auto thermoSetTempColumnsOf(Self &s)
{
    // Position n is SetTemp n, which is position 24 + n of thermoColumnsOf.
    return std::array{&s.array_ThermoSetTemp0, &s.array_ThermoSetTemp1, &s.array_ThermoSetTemp2, &s.array_ThermoSetTemp3,
                      &s.array_ThermoSetTemp4, &s.array_ThermoSetTemp5, &s.array_ThermoSetTemp6, &s.array_ThermoSetTemp7,
                      &s.array_ThermoSetTemp8, &s.array_ThermoSetTemp9};
}

template <class Self>
auto upnpSlotAttributeColumnsOf(Self &s)
{
    // The 28 attributes of the configured slots, kept apart from the scan columns below; both
    // lists hold pointers into the model and copy no texts.
    return std::array{&s.array_UpnpHost,           &s.array_UpnpUrn,              &s.array_UpnpUuid,
                      &s.array_UpnpFriendlyName,   &s.array_UpnpManufacturer,     &s.array_UpnpManufacturerURL,
                      &s.array_UpnpModelName,      &s.array_UpnpModelNumber,      &s.array_UpnpModelDescription,
                      &s.array_UpnpModelURL,       &s.array_UpnpSerialNumber,     &s.array_UpnpLocationName,
                      &s.array_UpnpIconURL,        &s.array_UpnpUsableServices,   &s.array_UpnpHasFavorite,
                      &s.array_UpnpHasFavoriteNext, &s.array_UpnpHasFavoritePrevious, &s.array_UpnpHasPause,
                      &s.array_UpnpHasPlay,        &s.array_UpnpHasPlayToggle,    &s.array_UpnpHasStop,
                      &s.array_UpnpHasTrackNext,   &s.array_UpnpHasTrackPrevious, &s.array_UpnpHasMute,
                      &s.array_UpnpHasMuteToggle,  &s.array_UpnpHasVolume,        &s.array_UpnpHasVolumeUp,
                      &s.array_UpnpHasVolumeDown};
}

template <class Self>
auto upnpScanColumnsOf(Self &s)
{
    return std::array{&s.array_UpnpScanHost,           &s.array_UpnpScanUrn,              &s.array_UpnpScanUuid,
                      &s.array_UpnpScanFriendlyName,   &s.array_UpnpScanManufacturer,     &s.array_UpnpScanManufacturerURL,
                      &s.array_UpnpScanModelName,      &s.array_UpnpScanModelNumber,      &s.array_UpnpScanModelDescription,
                      &s.array_UpnpScanModelURL,       &s.array_UpnpScanSerialNumber,     &s.array_UpnpScanLocationName,
                      &s.array_UpnpScanIconURL,        &s.array_UpnpScanUsableServices,   &s.array_UpnpScanHasFavorite,
                      &s.array_UpnpScanHasFavoriteNext, &s.array_UpnpScanHasFavoritePrevious, &s.array_UpnpScanHasPause,
                      &s.array_UpnpScanHasPlay,        &s.array_UpnpScanHasPlayToggle,    &s.array_UpnpScanHasStop,
                      &s.array_UpnpScanHasTrackNext,   &s.array_UpnpScanHasTrackPrevious, &s.array_UpnpScanHasMute,
                      &s.array_UpnpScanHasMuteToggle,  &s.array_UpnpScanHasVolume,        &s.array_UpnpScanHasVolumeDown,
                      &s.array_UpnpScanHasVolumeUp};
}

template <class Self>
auto allMatricesOf(Self &s)
{
    // Not every source has every target: Timer has no Timer matrix, Template no Template matrix,
    // Schaltuhren and WebCam have no MSA matrix, and Thermo has just Switch and TASwitch. matrix()
    // gives null for such a pair. A matrix left out of this list cannot be found by name either.
    return std::array{&s.array_matrix_Tasten_Switch,      &s.array_matrix_Tasten_TASwitch,      &s.array_matrix_Tasten_Dimmer,
            &s.array_matrix_Tasten_Timer,       &s.array_matrix_Tasten_Template,      &s.array_matrix_Tasten_Upnp,
            &s.array_volume_Tasten_Upnp,        &s.array_matrix_Tasten_MSA,
            &s.array_matrix_Timer_Switch,       &s.array_matrix_Timer_TASwitch,       &s.array_matrix_Timer_Dimmer,
            &s.array_matrix_Timer_Template,     &s.array_matrix_Timer_Upnp,           &s.array_volume_Timer_Upnp,
            &s.array_matrix_Timer_MSA,
            &s.array_matrix_Schaltuhren_Switch, &s.array_matrix_Schaltuhren_TASwitch, &s.array_matrix_Schaltuhren_Dimmer,
            &s.array_matrix_Schaltuhren_Timer,  &s.array_matrix_Schaltuhren_Template, &s.array_matrix_Schaltuhren_Upnp,
            &s.array_volume_Schaltuhren_Upnp,
            &s.array_matrix_WebCam_Switch,      &s.array_matrix_WebCam_TASwitch,      &s.array_matrix_WebCam_Dimmer,
            &s.array_matrix_WebCam_Timer,       &s.array_matrix_WebCam_Template,      &s.array_matrix_WebCam_Upnp,
            &s.array_volume_WebCam_Upnp,
            &s.array_matrix_Wetter_Switch,      &s.array_matrix_Wetter_TASwitch,      &s.array_matrix_Wetter_Dimmer,
            &s.array_matrix_Wetter_Timer,       &s.array_matrix_Wetter_Template,      &s.array_matrix_Wetter_Upnp,
            &s.array_volume_Wetter_Upnp,        &s.array_matrix_Wetter_MSA,
            &s.array_matrix_Logic_Switch,       &s.array_matrix_Logic_TASwitch,       &s.array_matrix_Logic_Dimmer,
            &s.array_matrix_Logic_Timer,        &s.array_matrix_Logic_Template,       &s.array_matrix_Logic_Upnp,
            &s.array_volume_Logic_Upnp,         &s.array_matrix_Logic_MSA,
            &s.array_matrix_Template_Switch,    &s.array_matrix_Template_TASwitch,    &s.array_matrix_Template_Dimmer,
            &s.array_matrix_Template_Timer,     &s.array_matrix_Template_Upnp,        &s.array_volume_Template_Upnp,
            &s.array_matrix_Template_MSA,
            &s.array_matrix_Thermo_Switch,      &s.array_matrix_Thermo_TASwitch};
}

}  // namespace

// The non-const and const overloads differ in the type that Self is deduced to, so a read-only
// model gives out no pointer that could change a column. The pointers stay valid as long as the
// ProjectData object lives.
ProjectData::MotorColumnsReg ProjectData::motorColumnsReg() { return motorColumnsRegOf(*this); }
ProjectData::ConstMotorColumnsReg ProjectData::motorColumnsReg() const { return motorColumnsRegOf(*this); }

ProjectData::MotorColumnsDez ProjectData::motorColumnsDez() { return motorColumnsDezOf(*this); }
ProjectData::ConstMotorColumnsDez ProjectData::motorColumnsDez() const { return motorColumnsDezOf(*this); }

ProjectData::ThermoColumns ProjectData::thermoColumns() { return thermoColumnsOf(*this); }
ProjectData::ConstThermoColumns ProjectData::thermoColumns() const { return thermoColumnsOf(*this); }

// The 7 in the return type must equal the length of the list in thermoInputColumnsOf; a column
// added in one place alone does not compile. The 10 of the set temperatures works alike.
std::array<FixedTable<QString, model::Thermostats> *, 7> ProjectData::thermoInputColumns() { return thermoInputColumnsOf(*this); }
std::array<const FixedTable<QString, model::Thermostats> *, 7> ProjectData::thermoInputColumns() const { return thermoInputColumnsOf(*this); }

std::array<FixedTable<QString, model::Thermostats> *, 10> ProjectData::thermoSetTempColumns() { return thermoSetTempColumnsOf(*this); }
std::array<const FixedTable<QString, model::Thermostats> *, 10> ProjectData::thermoSetTempColumns() const { return thermoSetTempColumnsOf(*this); }

QString &ProjectData::webAppSpare(int n)
{
    QString *spares[] = {&WebAppSpare1, &WebAppSpare2, &WebAppSpare3, &WebAppSpare4, &WebAppSpare5,
                         &WebAppSpare6, &WebAppSpare7, &WebAppSpare8, &WebAppSpare9};
    // Counts from 1 as the member names do, hence the minus 1: n = 9 reads spares[8], which is
    // WebAppSpare9, and n = 0 raises an error.
    return *spares[checkedIndex("webAppSpare", n, 1, 9) - 1];
}

// Slot and scan lists share the type AudioColumns, so both must keep the same length and column
// type; adding an attribute means adding it to both.
ProjectData::AudioColumns ProjectData::upnpSlotAttributeColumns() { return upnpSlotAttributeColumnsOf(*this); }
ProjectData::ConstAudioColumns ProjectData::upnpSlotAttributeColumns() const { return upnpSlotAttributeColumnsOf(*this); }

ProjectData::AudioColumns ProjectData::upnpScanColumns() { return upnpScanColumnsOf(*this); }
ProjectData::ConstAudioColumns ProjectData::upnpScanColumns() const { return upnpScanColumnsOf(*this); }

// The 54 is the number of matrices listed in allMatricesOf and has to be raised here, and in the
// declaration, with each new one.
std::array<ActionMatrix *, 54> ProjectData::allMatrices() { return allMatricesOf(*this); }
std::array<const ActionMatrix *, 54> ProjectData::allMatrices() const { return allMatricesOf(*this); }

namespace {

// Every matrix is named after its words, so the lookup follows the names.
template <class Matrices>
auto matrixNamed(const Matrices &matrices, QStringView sourceWord, QStringView targetWord)
{
    // The target word volume is a special case, since those matrices carry the word in front and
    // end in Upnp: Timer with volume asks for array_volume_Timer_Upnp, Timer with Switch for
    // array_matrix_Timer_Switch.
    const QString wanted = targetWord == u"volume"
                               ? QStringLiteral("array_volume_%1_Upnp").arg(sourceWord)
                               : QStringLiteral("array_matrix_%1_%2").arg(sourceWord, targetWord);
    for (auto *m : matrices) {
        // The match is exact, upper and lower case included, and compares with the name each
        // matrix reports of itself. That name must follow the pattern above, or the matrix is not
        // found.
        if (QLatin1StringView(m->name()) == wanted)
            return m;
    }
    // No match gives a null pointer. Its type is spelled out because both returns of an auto
    // function must have the same type, which a plain nullptr would not.
    return std::remove_cvref_t<decltype(matrices[0])>{};
}

}  // namespace

// Null for a pair of words without a matrix, so the result needs a test before use. Each call
// builds the list and compares the names one after the other.
ActionMatrix *ProjectData::matrix(QStringView sourceWord, QStringView targetWord)
{
    return matrixNamed(allMatrices(), sourceWord, targetWord);
}

const ActionMatrix *ProjectData::matrix(QStringView sourceWord, QStringView targetWord) const
{
    // The list is a temporary, but the pointer found in it refers to a member of this object and
    // outlives the call.
    return matrixNamed(allMatrices(), sourceWord, targetWord);
}

ProjectData &projectData()
{
    // Created on the heap at the first call and destroyed at the end of the program. The const
    // applies to the pointer alone: callers share one changeable model, and a change made through
    // one reference is seen through all the others.
    static const std::unique_ptr<ProjectData> instance = std::make_unique<ProjectData>();
    return *instance;
}

}  // namespace qov
