/*
 * Puts back the tables that reading a single section may have changed, so that the next input
 * starts from the saved model without a comparison of the whole model. A switch on the section
 * number leads to a fixed list of members, and each goes through restoreMember of modelrestore.h,
 * which picks the way to copy by the member's type. Models::restoreSection calls this for sections
 * up to 45 and then runs its finish step, which resets the data store and the message text and
 * makes the periodic check. The action matrices of later sections are restored by that caller
 * instead.
 */
#pragma once
// What the reader of one section of sections 1 to 45 can change in the
// model: the members its walk (projectfile/sections_01_24.cpp and
// sections_25_45.cpp) names, and the column groups it reaches through the
// model's accessors. Kept beside the walks by hand; the harness compares
// the whole model with the saved one every 1024th input (every input with
// QOV_FUZZ_VERIFY=1) and stops on a member missing here.

#include "modelrestore.h"

namespace qov::fuzz {

// Expects `to` to equal `from` everywhere except where the given section's reader stored, since
// nothing outside the chosen list is looked at. The whole list is restored however far the reader
// came, so a read that an exception cut short needs no special handling. A member missing from a
// list keeps the input's values and passes them on to later inputs until the check in
// Models::finish stops the run. A superfluous name changes no result and costs only time.
inline void restoreSection(int section, ProjectData &to, const ProjectData &from)
{
// The empty braces are a default Parts: tables and matrices are both covered, with no zero blocks
// and no reach, so the member is compared with the saved one over its full length. A FixedTable is
// compared in blocks of 512 elements: in a table of 2000, a change at element 700 is found in
// block 1, and elements 512 to 1023 are copied if the type is trivially copyable, otherwise only
// those that differ. A type without an overload of its own is simply assigned. A name the model
// lacks does not compile.
#define QOV_SECTION_MEMBER(name) restoreMember(to.name, from.name, {});
// The argument is the name of an accessor, called on both models, that returns pointers to a group
// of columns. Columns are paired by position, so the accessor must give both models the same
// columns in the same order; the loop takes its length from the target alone. A column added to
// the accessor is covered here without a new line. The inner braces keep target and source local,
// which also lets the switch jump to later case labels, as C++ forbids jumping past an initialised
// variable into its scope.
#define QOV_SECTION_COLUMNS(columns)                                                                                   \
    {                                                                                                                  \
        const auto target = to.columns();                                                                              \
        const auto source = from.columns();                                                                            \
        for (std::size_t c = 0; c < target.size(); ++c)                                                                \
            restoreMember(*target[c], *source[c], {});                                                                 \
    }
    // The numbers are those sectionInput computes as 1 + byte % kDataStoreSection: with 107
    // sections, byte 10 leads to case 11 and byte 120 to case 14. Each case must end in break, or
    // the next section's members would be restored as well and hide a gap in this one's list.
    switch (section) {
    case 1:
        QOV_SECTION_MEMBER(MasterAddress)
        QOV_SECTION_MEMBER(MasterIp)
        QOV_SECTION_MEMBER(MasterPort)
        break;
    case 2:
        QOV_SECTION_MEMBER(ProjectNotes)
        break;
    // The LegacySequencer and LegacyCatchUp members here are single members of their own, not the
    // array_Sequencer tables of case 23, so neither list can stand in for the other.
    case 3:
        QOV_SECTION_MEMBER(ProjectId)
        QOV_SECTION_MEMBER(LegacyCatchUpSwitch)
        QOV_SECTION_MEMBER(LegacyCatchUpDimmer)
        QOV_SECTION_MEMBER(LegacyCatchUpTimer)
        QOV_SECTION_MEMBER(LegacySequencerMode)
        QOV_SECTION_MEMBER(LegacySequencerAtMidnight)
        QOV_SECTION_MEMBER(LegacySequencerAtRestart)
        QOV_SECTION_MEMBER(BlindRunTime)
        QOV_SECTION_MEMBER(BlindTipUpTime)
        QOV_SECTION_MEMBER(BlindTipDownTime)
        QOV_SECTION_MEMBER(BlindTipPause)
        QOV_SECTION_MEMBER(BlindTipCount)
        break;
    // Holds the upper limits and the test choices; the matching lower limits belong to case 6 and
    // the output enables to case 5. A new weather column goes into the case of the section whose
    // reader stores it.
    case 4:
        QOV_SECTION_MEMBER(array_WeatherActive)
        QOV_SECTION_MEMBER(array_WeatherText)
        QOV_SECTION_MEMBER(array_WeatherUpperSunEast)
        QOV_SECTION_MEMBER(array_WeatherUpperSunSouth)
        QOV_SECTION_MEMBER(array_WeatherUpperSunWest)
        QOV_SECTION_MEMBER(array_WeatherUpperDaylight)
        QOV_SECTION_MEMBER(array_WeatherUpperOutdoorTemp)
        QOV_SECTION_MEMBER(array_WeatherUpperIndoorTemp)
        QOV_SECTION_MEMBER(array_WeatherUpperWind)
        QOV_SECTION_MEMBER(array_WeatherWindDirectionText)
        QOV_SECTION_MEMBER(array_WeatherPrecipitationText)
        QOV_SECTION_MEMBER(array_WeatherSpareText)
        QOV_SECTION_MEMBER(array_WeatherWaitFulfilled)
        QOV_SECTION_MEMBER(array_WeatherRepeatFulfilled)
        QOV_SECTION_MEMBER(array_WeatherWaitNotFulfilled)
        QOV_SECTION_MEMBER(array_WeatherRepeatNotFulfilled)
        QOV_SECTION_MEMBER(array_WeatherLink)
        QOV_SECTION_MEMBER(array_WeatherTestSunEast)
        QOV_SECTION_MEMBER(array_WeatherTestSunSouth)
        QOV_SECTION_MEMBER(array_WeatherTestSunWest)
        QOV_SECTION_MEMBER(array_WeatherTestDaylight)
        QOV_SECTION_MEMBER(array_WeatherTestOutdoorTemp)
        QOV_SECTION_MEMBER(array_WeatherTestIndoorTemp)
        QOV_SECTION_MEMBER(array_WeatherTestWind)
        QOV_SECTION_MEMBER(array_WeatherTestWindDirection)
        QOV_SECTION_MEMBER(array_WeatherTestPrecipitation)
        QOV_SECTION_MEMBER(array_WeatherOnDataError)
        QOV_SECTION_MEMBER(array_WeatherSpareWord)
        QOV_SECTION_MEMBER(array_WeatherStartMode)
        break;
    case 5:
        QOV_SECTION_MEMBER(array_WeatherEnableOutputA)
        QOV_SECTION_MEMBER(array_WeatherEnableOutputB)
        QOV_SECTION_MEMBER(array_WeatherEnableLink)
        QOV_SECTION_MEMBER(WeatherStationType)
        break;
    case 6:
        QOV_SECTION_MEMBER(array_WeatherLowerSunEast)
        QOV_SECTION_MEMBER(array_WeatherLowerSunSouth)
        QOV_SECTION_MEMBER(array_WeatherLowerSunWest)
        QOV_SECTION_MEMBER(array_WeatherLowerDaylight)
        QOV_SECTION_MEMBER(array_WeatherLowerOutdoorTemp)
        QOV_SECTION_MEMBER(array_WeatherLowerIndoorTemp)
        QOV_SECTION_MEMBER(array_WeatherLowerWind)
        QOV_SECTION_MEMBER(array_WeatherIndoorSensor)
        break;
    // array_LedFeedback is a different member from array_InputLedFeedback, which case 26 restores.
    case 7:
        QOV_SECTION_MEMBER(array_EGOGText)
        QOV_SECTION_MEMBER(array_KombiNummer)
        QOV_SECTION_MEMBER(array_ZimmerText)
        QOV_SECTION_MEMBER(array_KombiArt)
        QOV_SECTION_MEMBER(array_TasterTyp)
        QOV_SECTION_MEMBER(array_TasterAdresse)
        QOV_SECTION_MEMBER(array_AnzahlAdresse)
        QOV_SECTION_MEMBER(array_TasterText)
        QOV_SECTION_MEMBER(array_LedFeedback)
        break;
    // Cases 9 to 12 have counterparts in cases 40 to 43, with the same split into output names,
    // restart state, motor columns and module data, so a change to one group is worth checking
    // against the other.
    case 8:
        QOV_SECTION_MEMBER(array_Code)
        QOV_SECTION_MEMBER(array_Kombination)
        break;
    case 9:
        QOV_SECTION_MEMBER(array_SwitchOutputName)
        QOV_SECTION_MEMBER(array_SwitchOutputColour)
        QOV_SECTION_MEMBER(array_SwitchOutputTag)
        QOV_SECTION_MEMBER(array_SwitchOutputRelayEco)
        break;
    case 10:
        QOV_SECTION_MEMBER(array_SwitchOutputRestart)
        break;
    // The motor settings are reached through an accessor, so their column names do not appear
    // here; case 42 does the same with motorColumnsDez.
    case 11:
        QOV_SECTION_COLUMNS(motorColumnsReg)
        break;
    case 12:
        QOV_SECTION_MEMBER(array_SwitchModuleLocation)
        QOV_SECTION_MEMBER(array_SwitchModuleTechnology)
        break;
    case 13:
        QOV_SECTION_MEMBER(array_DimmerOutputName)
        QOV_SECTION_MEMBER(array_DimmerOutputColour)
        QOV_SECTION_MEMBER(array_DimmerOutputTag)
        break;
    case 14:
        QOV_SECTION_MEMBER(array_DimmerRestartLevel)
        break;
    // These names follow another pattern than the other dimmer members, so a search for
    // array_Dimmer does not find them.
    case 15:
        QOV_SECTION_MEMBER(array_iniDim_Betriebsart)
        QOV_SECTION_MEMBER(array_iniDim_Kurve)
        QOV_SECTION_MEMBER(array_iniDim_minWert)
        QOV_SECTION_MEMBER(array_iniDim_maxWert)
        QOV_SECTION_MEMBER(array_iniDim_dimSpeed)
        break;
    case 16:
        QOV_SECTION_MEMBER(array_DimmerModuleLocation)
        QOV_SECTION_MEMBER(array_DimmerModuleTechnology)
        break;
    case 17:
        QOV_SECTION_MEMBER(array_ClockName)
        break;
    case 18:
        QOV_SECTION_MEMBER(array_ReserveText)
        break;
    // The clock entries are spread over three sections: text and time here, the enabled flag in
    // case 21, and the astro, offset, limit and random columns in case 22.
    case 19:
        QOV_SECTION_MEMBER(array_ClockEntryText)
        QOV_SECTION_MEMBER(array_ClockEntryTime)
        break;
    // ClockSyncMode is listed here among the Msa members, not with the clock tables of the
    // neighbouring cases, because the list follows the section and not the name.
    case 20:
        QOV_SECTION_MEMBER(MsaReserved)
        QOV_SECTION_MEMBER(MsaKeyModule1)
        QOV_SECTION_MEMBER(MsaKeyModule2)
        QOV_SECTION_MEMBER(MsaFeedbackModule)
        QOV_SECTION_MEMBER(ClockSyncMode)
        break;
    case 21:
        QOV_SECTION_MEMBER(array_ClockEntryEnabled)
        break;
    case 22:
        QOV_SECTION_MEMBER(array_ClockEntryAstroMode)
        QOV_SECTION_MEMBER(array_ClockEntryOffsetKind)
        QOV_SECTION_MEMBER(array_ClockEntryEarlyAction)
        QOV_SECTION_MEMBER(array_ClockEntryLateAction)
        QOV_SECTION_MEMBER(array_ClockEntryOffset)
        QOV_SECTION_MEMBER(array_ClockEntryEarliest)
        QOV_SECTION_MEMBER(array_ClockEntryLatest)
        QOV_SECTION_MEMBER(array_ClockEntryRandomEarlier)
        QOV_SECTION_MEMBER(array_ClockEntryRandomLater)
        break;
    case 23:
        QOV_SECTION_MEMBER(array_SequencerDate)
        QOV_SECTION_MEMBER(array_SequencerEveryYear)
        QOV_SECTION_MEMBER(array_SequencerRowState)
        QOV_SECTION_MEMBER(array_SequencerMode)
        QOV_SECTION_MEMBER(array_SequencerAtMidnight)
        QOV_SECTION_MEMBER(array_SequencerAtRestart)
        QOV_SECTION_MEMBER(array_SequencerCatchUpSwitch)
        QOV_SECTION_MEMBER(array_SequencerCatchUpDimmer)
        QOV_SECTION_MEMBER(array_SequencerCatchUpTimer)
        break;
    case 24:
        QOV_SECTION_MEMBER(array_LegacySequencerRowKind)
        QOV_SECTION_MEMBER(array_LegacySequencerRowFlagA)
        QOV_SECTION_MEMBER(array_LegacySequencerRowFlagB)
        break;
    case 25:
        QOV_SECTION_MEMBER(array_InputAddressKind)
        break;
    case 26:
        QOV_SECTION_MEMBER(array_InputLedFeedback)
        break;
    case 27:
        QOV_SECTION_MEMBER(array_LedInvert)
        break;
    case 28:
        QOV_SECTION_MEMBER(array_LedBrightOn)
        QOV_SECTION_MEMBER(array_LedBrightOff)
        QOV_SECTION_MEMBER(array_LedBlinkOn)
        QOV_SECTION_MEMBER(array_LedBlinkOff)
        QOV_SECTION_MEMBER(array_LedBlinkOnTime)
        QOV_SECTION_MEMBER(array_LedBlinkOffTime)
        break;
    case 29:
        QOV_SECTION_MEMBER(array_RgbPalette)
        break;
    // The on and off colours are held as colour, text and index, and all three forms are put back
    // together so that they agree again. The palette itself is case 29.
    case 30:
        QOV_SECTION_MEMBER(array_KeyGeneration)
        QOV_SECTION_MEMBER(array_RgbOnColour)
        QOV_SECTION_MEMBER(array_RgbOffColour)
        QOV_SECTION_MEMBER(array_RgbOnText)
        QOV_SECTION_MEMBER(array_RgbOffText)
        QOV_SECTION_MEMBER(array_RgbOnIndex)
        QOV_SECTION_MEMBER(array_RgbOffIndex)
        break;
    case 31:
        QOV_SECTION_MEMBER(array_TimerText)
        break;
    case 32:
        QOV_SECTION_MEMBER(array_TimerTimes)
        break;
    case 33:
        QOV_SECTION_MEMBER(array_RadioSenderId)
        QOV_SECTION_MEMBER(array_RadioSenderKey)
        QOV_SECTION_MEMBER(array_RadioSenderExtra)
        QOV_SECTION_MEMBER(array_RadioReceiver)
        QOV_SECTION_MEMBER(array_RadioKind)
        QOV_SECTION_MEMBER(array_RadioLuxThreshold)
        QOV_SECTION_MEMBER(array_RadioParam1)
        QOV_SECTION_MEMBER(array_RadioParam2)
        QOV_SECTION_MEMBER(array_RadioReceiverEnabled)
        QOV_SECTION_MEMBER(array_RadioReceiverChanged)
        QOV_SECTION_MEMBER(array_RadioReceiverName)
        break;
    // The spare fields are separate members and not one table, so each needs its own line.
    case 34:
        QOV_SECTION_MEMBER(WebAppTitle)
        QOV_SECTION_MEMBER(array_WebAppElement)
        QOV_SECTION_MEMBER(WebAppSpare1)
        QOV_SECTION_MEMBER(WebAppSpare2)
        QOV_SECTION_MEMBER(WebAppSpare3)
        QOV_SECTION_MEMBER(WebAppSpare4)
        QOV_SECTION_MEMBER(WebAppSpare5)
        QOV_SECTION_MEMBER(WebAppSpare6)
        QOV_SECTION_MEMBER(WebAppSpare7)
        QOV_SECTION_MEMBER(WebAppSpare8)
        QOV_SECTION_MEMBER(WebAppSpare9)
        break;
    // The OldCam tables are separate from the Cam tables of case 36; restoring one set leaves the
    // other untouched.
    case 35:
        QOV_SECTION_MEMBER(array_OldCamTitle)
        QOV_SECTION_MEMBER(array_OldCamSubtitle)
        QOV_SECTION_MEMBER(array_OldCamIpAddress)
        QOV_SECTION_MEMBER(array_OldCamHttpPort)
        QOV_SECTION_MEMBER(array_OldCamControlPort)
        QOV_SECTION_MEMBER(array_OldCamStreamPool)
        QOV_SECTION_MEMBER(array_OldCamDeviceModel)
        QOV_SECTION_MEMBER(array_OldCamReserve)
        QOV_SECTION_MEMBER(array_OldCamActive)
        QOV_SECTION_MEMBER(array_OldCamUseCase)
        QOV_SECTION_MEMBER(array_OldCamButton1Address)
        QOV_SECTION_MEMBER(array_OldCamButton2Address)
        QOV_SECTION_MEMBER(array_OldCamButton1Title)
        QOV_SECTION_MEMBER(array_OldCamButton2Title)
        break;
    case 36:
        QOV_SECTION_MEMBER(array_CamActive)
        QOV_SECTION_MEMBER(array_CamName)
        QOV_SECTION_MEMBER(array_CamType)
        QOV_SECTION_MEMBER(array_CamIpAddress)
        QOV_SECTION_MEMBER(array_CamPort)
        QOV_SECTION_MEMBER(array_CamUser)
        QOV_SECTION_MEMBER(array_CamPassword)
        QOV_SECTION_MEMBER(array_CamLifetime)
        break;
    case 37:
        QOV_SECTION_MEMBER(array_LogicActive)
        QOV_SECTION_MEMBER(array_LogicText)
        QOV_SECTION_MEMBER(array_LogicInputCount)
        QOV_SECTION_MEMBER(array_LogicInput0)
        QOV_SECTION_MEMBER(array_LogicInput1)
        QOV_SECTION_MEMBER(array_LogicInput2)
        QOV_SECTION_MEMBER(array_LogicTruthTable)
        QOV_SECTION_MEMBER(array_LogicRiseDelay)
        QOV_SECTION_MEMBER(array_LogicFallDelay)
        QOV_SECTION_MEMBER(array_LogicRepeat1)
        QOV_SECTION_MEMBER(array_LogicRepeat0)
        break;
    case 38:
        QOV_SECTION_MEMBER(array_TemplateActive)
        QOV_SECTION_MEMBER(array_TemplateText)
        QOV_SECTION_MEMBER(array_TemplateSelect0)
        QOV_SECTION_MEMBER(array_TemplateSelect1)
        QOV_SECTION_MEMBER(array_TemplateEnable0)
        QOV_SECTION_MEMBER(array_TemplateEnable1)
        QOV_SECTION_MEMBER(array_TemplateEnableMode)
        QOV_SECTION_MEMBER(array_TemplateType)
        QOV_SECTION_MEMBER(array_TemplateLongPressTime)
        QOV_SECTION_MEMBER(array_TemplateSpare1)
        QOV_SECTION_MEMBER(array_TemplateSpare2)
        QOV_SECTION_MEMBER(array_TemplateSpare3)
        break;
    // Mixes both macros: the named tables are listed one by one, while the attributes of the slots
    // come as a group from the accessor.
    case 39:
        QOV_SECTION_MEMBER(array_UpnpReserve1)
        QOV_SECTION_MEMBER(array_UpnpReserve2)
        QOV_SECTION_MEMBER(array_UpnpReserve3)
        QOV_SECTION_MEMBER(array_UpnpReserve4)
        QOV_SECTION_MEMBER(array_UpnpReserve5)
        QOV_SECTION_MEMBER(array_UpnpName)
        QOV_SECTION_MEMBER(array_UpnpVolumeStep)
        QOV_SECTION_COLUMNS(upnpSlotAttributeColumns)
        break;
    case 40:
        QOV_SECTION_MEMBER(array_DezOutputName)
        QOV_SECTION_MEMBER(array_DezOutputColour)
        QOV_SECTION_MEMBER(array_DezOutputTag)
        QOV_SECTION_MEMBER(array_DezOutputRelayEco)
        break;
    case 41:
        QOV_SECTION_MEMBER(array_DezOutputRestart)
        break;
    case 42:
        QOV_SECTION_COLUMNS(motorColumnsDez)
        break;
    case 43:
        QOV_SECTION_MEMBER(array_DezModuleLocation)
        QOV_SECTION_MEMBER(array_DezModuleTechnology)
        break;
    case 44:
        QOV_SECTION_MEMBER(array_InModuleAddress)
        QOV_SECTION_MEMBER(array_InModuleInputMode)
        QOV_SECTION_MEMBER(array_InModuleFilter)
        QOV_SECTION_MEMBER(array_InModuleRepeat)
        QOV_SECTION_MEMBER(array_InModuleSensorType)
        QOV_SECTION_MEMBER(array_InModuleLedTest)
        break;
    // The ten set temperatures are ten members, numbered 0 to 9, and each has to be named. The two
    // thermostat matrices are not part of this list; they are sections 46 and 47, which
    // Models::restoreSection handles through matrixOfSection.
    case 45:
        QOV_SECTION_MEMBER(array_ThermoAddress)
        QOV_SECTION_MEMBER(array_ThermoUsed)
        QOV_SECTION_MEMBER(array_ThermoSelfHeatingCompensation)
        QOV_SECTION_MEMBER(array_ThermoShowWebApp)
        QOV_SECTION_MEMBER(array_ThermoSperr)
        QOV_SECTION_MEMBER(array_ThermoTitle)
        QOV_SECTION_MEMBER(array_ThermoSens1)
        QOV_SECTION_MEMBER(array_ThermoSens2)
        QOV_SECTION_MEMBER(array_ThermoHeizKuehl)
        QOV_SECTION_MEMBER(array_ThermoAbsenkNacht)
        QOV_SECTION_MEMBER(array_ThermoAbsenkAbwes)
        QOV_SECTION_MEMBER(array_ThermoKomfortHeiz)
        QOV_SECTION_MEMBER(array_ThermoBoost)
        QOV_SECTION_MEMBER(array_ThermoFenster)
        QOV_SECTION_MEMBER(array_ThermoVentiltest)
        QOV_SECTION_MEMBER(array_ThermoHyst)
        QOV_SECTION_MEMBER(array_ThermoTyp)
        QOV_SECTION_MEMBER(array_ThermoFailState)
        QOV_SECTION_MEMBER(array_ThermoPeriodicOpen)
        QOV_SECTION_MEMBER(array_ThermoAbwesTimeout)
        QOV_SECTION_MEMBER(array_ThermoAufheizTimeout)
        QOV_SECTION_MEMBER(array_ThermoFactor)
        QOV_SECTION_MEMBER(array_ThermoAlarmUnten)
        QOV_SECTION_MEMBER(array_ThermoAlarmOben)
        QOV_SECTION_MEMBER(array_ThermoSetTemp0)
        QOV_SECTION_MEMBER(array_ThermoSetTemp1)
        QOV_SECTION_MEMBER(array_ThermoSetTemp2)
        QOV_SECTION_MEMBER(array_ThermoSetTemp3)
        QOV_SECTION_MEMBER(array_ThermoSetTemp4)
        QOV_SECTION_MEMBER(array_ThermoSetTemp5)
        QOV_SECTION_MEMBER(array_ThermoSetTemp6)
        QOV_SECTION_MEMBER(array_ThermoSetTemp7)
        QOV_SECTION_MEMBER(array_ThermoSetTemp8)
        QOV_SECTION_MEMBER(array_ThermoSetTemp9)
        break;
    // Sections 1 to 45 all have a case, so only another number, such as 0, arrives here.
    default:
        // With no list to go by, every member other than the matrices is restored: the flags are
        // tables on, matrices off. This is slower than a list but leaves no table out.
        restoreModel(to, from, {true, false});
        break;
    }
#undef QOV_SECTION_COLUMNS
#undef QOV_SECTION_MEMBER
}

}  // namespace qov::fuzz
