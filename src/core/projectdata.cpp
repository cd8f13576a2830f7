#include "core/projectdata.h"

#include <memory>

namespace qov {

// ---- Index helpers ----------------------------------------------------------

int slotIndex(int combination, int slot)
{
    checkedIndex("slotIndex", combination, 0, model::Combinations - 1);
    checkedIndex("slotIndex", slot, 0, model::SlotsPerCombination - 1);
    return model::SlotsPerCombination * combination + slot;
}

int keyEntryIndex(int combination, int slot, int key)
{
    checkedIndex("keyEntryIndex", combination, 0, model::Combinations - 1);
    checkedIndex("keyEntryIndex", slot, 0, model::SlotsPerCombination - 1);
    checkedIndex("keyEntryIndex", key, 0, model::KeysPerSlot - 1);
    return 128 * combination + model::KeysPerSlot * slot + key;
}

int deviceKeyEntryIndex(int combination, int slot, int deviceKey)
{
    checkedIndex("deviceKeyEntryIndex", combination, 0, model::Combinations - 1);
    checkedIndex("deviceKeyEntryIndex", slot, 0, model::SlotsPerCombination - 1);
    checkedIndex("deviceKeyEntryIndex", deviceKey, 0, 127 - model::KeysPerSlot * slot);
    return 128 * combination + model::KeysPerSlot * slot + deviceKey;
}

int inputId(int address, int key)
{
    checkedIndex("inputId", address, 0, model::InputAddresses - 1);
    checkedIndex("inputId", key, 0, model::KeysPerAddress - 1);
    return model::KeysPerAddress * address + key;
}

int regOutputIndex(int module, int channel)
{
    checkedIndex("regOutputIndex", module, 0, model::RegModules - 1);
    checkedIndex("regOutputIndex", channel, 0, model::RegChannelsPerModule - 1);
    return model::RegChannelsPerModule * module + channel;
}

int dezOutputIndex(int address, int channel)
{
    checkedIndex("dezOutputIndex", address, 0, model::DezActuators - 1);
    checkedIndex("dezOutputIndex", channel, 0, model::DezChannelsPerActuator - 1);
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
    return row + model::ClockRows * day + 128 * bank;
}

int clockOfEntry(int entry)
{
    checkedIndex("clockOfEntry", entry, 0, model::ClockEntries - 1);
    // Days 0 to 6 of a bank are the weekly clock, day 7 the second clock.
    const bool secondOfBank = (entry % 128) >= 112;
    const bool secondBank = entry >= 128;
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
    return this->*webAppFields[checkedIndex("WebAppElement", i, 0, FieldCount - 1)];
}

const QString &WebAppElement::field(int i) const
{
    return this->*webAppFields[checkedIndex("WebAppElement", i, 0, FieldCount - 1)];
}

// ---- ProjectData -----------------------------------------------------------------

ProjectData::ProjectData() = default;
ProjectData::~ProjectData() = default;

ProjectData::MotorColumnsReg ProjectData::motorColumnsReg()
{
    return {&array_Mot_Typ,           &array_Mot_tGesamt,         &array_Mot_tLamverstell,
            &array_Mot_nWippen,       &array_Mot_tWippenAuf,      &array_Mot_tWippenAb,
            &array_Mot_tWippenPause,  &array_Mot_tUmkehrPause,    &array_Mot_tReaktionAuf,
            &array_Mot_tReaktionAb,   &array_Mot_tTuchstraffung,  &array_Mot_tSoftEndAuf,
            &array_Mot_tSoftEndAb,    &array_Mot_virtSoftOben,    &array_Mot_virtSoftUnten,
            &array_Mot_virtReinigungssperre, &array_Mot_virtAussperrsperre, &array_Mot_virtWettersperre,
            &array_Mot_Tastenfunktion, &array_Mot_ReinigungOption, &array_Mot_WetterOption,
            &array_Mot_Reserve3,      &array_Mot_Reserve4};
}

ProjectData::MotorColumnsDez ProjectData::motorColumnsDez()
{
    return {&array_MotDez_Typ,           &array_MotDez_tGesamt,         &array_MotDez_tLamverstell,
            &array_MotDez_nWippen,       &array_MotDez_tWippenAuf,      &array_MotDez_tWippenAb,
            &array_MotDez_tWippenPause,  &array_MotDez_tUmkehrPause,    &array_MotDez_tReaktionAuf,
            &array_MotDez_tReaktionAb,   &array_MotDez_tTuchstraffung,  &array_MotDez_tSoftEndAuf,
            &array_MotDez_tSoftEndAb,    &array_MotDez_virtSoftOben,    &array_MotDez_virtSoftUnten,
            &array_MotDez_virtReinigungssperre, &array_MotDez_virtAussperrsperre, &array_MotDez_virtWettersperre,
            &array_MotDez_Tastenfunktion, &array_MotDez_ReinigungOption, &array_MotDez_WetterOption,
            &array_MotDez_Reserve3,      &array_MotDez_Reserve4};
}

ProjectData::ThermoColumns ProjectData::thermoColumns()
{
    return {&array_ThermoAddress,      &array_ThermoUsed,          &array_ThermoTitle,
            &array_ThermoShowWebApp,   &array_ThermoSens1,         &array_ThermoSens2,
            &array_ThermoFactor,       &array_ThermoSelfHeatingCompensation, &array_ThermoHeizKuehl,
            &array_ThermoAbsenkNacht,  &array_ThermoAbsenkAbwes,   &array_ThermoKomfortHeiz,
            &array_ThermoBoost,        &array_ThermoFenster,       &array_ThermoVentiltest,
            &array_ThermoHyst,         &array_ThermoTyp,           &array_ThermoFailState,
            &array_ThermoPeriodicOpen, &array_ThermoAbwesTimeout,  &array_ThermoAufheizTimeout,
            &array_ThermoAlarmUnten,   &array_ThermoAlarmOben,     &array_ThermoSperr,
            &array_ThermoSetTemp0,     &array_ThermoSetTemp1,      &array_ThermoSetTemp2,
            &array_ThermoSetTemp3,     &array_ThermoSetTemp4,      &array_ThermoSetTemp5,
            &array_ThermoSetTemp6,     &array_ThermoSetTemp7,      &array_ThermoSetTemp8,
            &array_ThermoSetTemp9};
}

std::array<FixedTable<QString, model::Thermostats> *, 7> ProjectData::thermoInputColumns()
{
    return {&array_ThermoHeizKuehl, &array_ThermoAbsenkNacht, &array_ThermoAbsenkAbwes, &array_ThermoKomfortHeiz,
            &array_ThermoBoost,     &array_ThermoFenster,     &array_ThermoVentiltest};
}

std::array<FixedTable<QString, model::Thermostats> *, 10> ProjectData::thermoSetTempColumns()
{
    return {&array_ThermoSetTemp0, &array_ThermoSetTemp1, &array_ThermoSetTemp2, &array_ThermoSetTemp3,
            &array_ThermoSetTemp4, &array_ThermoSetTemp5, &array_ThermoSetTemp6, &array_ThermoSetTemp7,
            &array_ThermoSetTemp8, &array_ThermoSetTemp9};
}

QString &ProjectData::webAppSpare(int n)
{
    QString *spares[] = {&WebAppSpare1, &WebAppSpare2, &WebAppSpare3, &WebAppSpare4, &WebAppSpare5,
                         &WebAppSpare6, &WebAppSpare7, &WebAppSpare8, &WebAppSpare9};
    return *spares[checkedIndex("webAppSpare", n, 1, 9) - 1];
}

ProjectData::AudioColumns ProjectData::upnpSlotAttributeColumns()
{
    return {&array_UpnpHost,           &array_UpnpUrn,              &array_UpnpUuid,
            &array_UpnpFriendlyName,   &array_UpnpManufacturer,     &array_UpnpManufacturerURL,
            &array_UpnpModelName,      &array_UpnpModelNumber,      &array_UpnpModelDescription,
            &array_UpnpModelURL,       &array_UpnpSerialNumber,     &array_UpnpLocationName,
            &array_UpnpIconURL,        &array_UpnpUsableServices,   &array_UpnpHasFavorite,
            &array_UpnpHasFavoriteNext, &array_UpnpHasFavoritePrevious, &array_UpnpHasPause,
            &array_UpnpHasPlay,        &array_UpnpHasPlayToggle,    &array_UpnpHasStop,
            &array_UpnpHasTrackNext,   &array_UpnpHasTrackPrevious, &array_UpnpHasMute,
            &array_UpnpHasMuteToggle,  &array_UpnpHasVolume,        &array_UpnpHasVolumeUp,
            &array_UpnpHasVolumeDown};
}

ProjectData::AudioColumns ProjectData::upnpScanColumns()
{
    return {&array_UpnpScanHost,           &array_UpnpScanUrn,              &array_UpnpScanUuid,
            &array_UpnpScanFriendlyName,   &array_UpnpScanManufacturer,     &array_UpnpScanManufacturerURL,
            &array_UpnpScanModelName,      &array_UpnpScanModelNumber,      &array_UpnpScanModelDescription,
            &array_UpnpScanModelURL,       &array_UpnpScanSerialNumber,     &array_UpnpScanLocationName,
            &array_UpnpScanIconURL,        &array_UpnpScanUsableServices,   &array_UpnpScanHasFavorite,
            &array_UpnpScanHasFavoriteNext, &array_UpnpScanHasFavoritePrevious, &array_UpnpScanHasPause,
            &array_UpnpScanHasPlay,        &array_UpnpScanHasPlayToggle,    &array_UpnpScanHasStop,
            &array_UpnpScanHasTrackNext,   &array_UpnpScanHasTrackPrevious, &array_UpnpScanHasMute,
            &array_UpnpScanHasMuteToggle,  &array_UpnpScanHasVolume,        &array_UpnpScanHasVolumeDown,
            &array_UpnpScanHasVolumeUp};
}

std::array<ActionMatrix *, 54> ProjectData::allMatrices()
{
    return {&array_matrix_Tasten_Switch,      &array_matrix_Tasten_TASwitch,      &array_matrix_Tasten_Dimmer,
            &array_matrix_Tasten_Timer,       &array_matrix_Tasten_Template,      &array_matrix_Tasten_Upnp,
            &array_volume_Tasten_Upnp,        &array_matrix_Tasten_MSA,
            &array_matrix_Timer_Switch,       &array_matrix_Timer_TASwitch,       &array_matrix_Timer_Dimmer,
            &array_matrix_Timer_Template,     &array_matrix_Timer_Upnp,           &array_volume_Timer_Upnp,
            &array_matrix_Timer_MSA,
            &array_matrix_Schaltuhren_Switch, &array_matrix_Schaltuhren_TASwitch, &array_matrix_Schaltuhren_Dimmer,
            &array_matrix_Schaltuhren_Timer,  &array_matrix_Schaltuhren_Template, &array_matrix_Schaltuhren_Upnp,
            &array_volume_Schaltuhren_Upnp,
            &array_matrix_WebCam_Switch,      &array_matrix_WebCam_TASwitch,      &array_matrix_WebCam_Dimmer,
            &array_matrix_WebCam_Timer,       &array_matrix_WebCam_Template,      &array_matrix_WebCam_Upnp,
            &array_volume_WebCam_Upnp,
            &array_matrix_Wetter_Switch,      &array_matrix_Wetter_TASwitch,      &array_matrix_Wetter_Dimmer,
            &array_matrix_Wetter_Timer,       &array_matrix_Wetter_Template,      &array_matrix_Wetter_Upnp,
            &array_volume_Wetter_Upnp,        &array_matrix_Wetter_MSA,
            &array_matrix_Logic_Switch,       &array_matrix_Logic_TASwitch,       &array_matrix_Logic_Dimmer,
            &array_matrix_Logic_Timer,        &array_matrix_Logic_Template,       &array_matrix_Logic_Upnp,
            &array_volume_Logic_Upnp,         &array_matrix_Logic_MSA,
            &array_matrix_Template_Switch,    &array_matrix_Template_TASwitch,    &array_matrix_Template_Dimmer,
            &array_matrix_Template_Timer,     &array_matrix_Template_Upnp,        &array_volume_Template_Upnp,
            &array_matrix_Template_MSA,
            &array_matrix_Thermo_Switch,      &array_matrix_Thermo_TASwitch};
}

ActionMatrix *ProjectData::matrix(QStringView sourceWord, QStringView targetWord)
{
    // Every matrix is named after its words, so the lookup follows the names.
    const QString wanted = targetWord == u"volume"
                               ? QStringLiteral("array_volume_%1_Upnp").arg(sourceWord)
                               : QStringLiteral("array_matrix_%1_%2").arg(sourceWord, targetWord);
    for (ActionMatrix *m : allMatrices()) {
        if (QLatin1StringView(m->name()) == wanted)
            return m;
    }
    return nullptr;
}

ProjectData &projectData()
{
    static const std::unique_ptr<ProjectData> instance = std::make_unique<ProjectData>();
    return *instance;
}

}  // namespace qov
