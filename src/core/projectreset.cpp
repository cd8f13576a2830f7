/*
 * Brings a ProjectData to the state of a new, empty project. ResetProjectData does the whole run:
 * it fills the constant name tables, issues a project identifier, calls the smaller reset
 * functions for their full ranges and sets the remaining fields itself. The smaller functions can
 * also put back a single entry or a range without touching the others. Order matters in places:
 * the name tables must be filled before module technologies are copied from them, and the REG
 * output names are cleared before the weather flags are written into them. The results go into the
 * ProjectData passed in; besides that, NewProjectId remembers the identifier it issued last.
 */
#include "core/projectreset.h"

#include "core/factory.h"
#include "core/outputlookups.h"
#include "core/textroutines.h"
#include "core/version.h"
#include "platform/clock.h"

#include <algorithm>
#include <iterator>

namespace qov {

// Fills the name tables for module technologies, blind drives, trigger modes and key generations.
// Each text begins with its own index as two digits, so tech[20] starts with "20"; when an entry
// moves, its prefix must move with it.
void FillConstantTables(ProjectData &data)
{
    auto &tech = data.array_ModuleTechnologyNames;
    // The technology numbers have gaps: 8 to 19, 27 to 39 and everything above 42 get no name.
    // Emptying the table first makes sure that a refill leaves no older text in a gap.
    tech.fill(QString());
    tech[0] = QStringLiteral("00Relais 8");
    tech[1] = QStringLiteral("01Antrieb 4 x 230 VAC");
    tech[2] = QStringLiteral("02Antrieb 4 x 24 VDC");
    tech[3] = QStringLiteral("03Ein 8 / Aus 8");
    tech[4] = QStringLiteral("04Virtuell");
    tech[5] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    tech[6] = QStringLiteral("06Antrieb 4 x 24 VDC Mk2");
    tech[7] = QStringLiteral("07Relais 8 Mk2");
    tech[20] = QStringLiteral("20Licht 4 x 300 VA");
    tech[21] = QStringLiteral("21Licht 4 x 600 VA");
    tech[22] = QStringLiteral("22Licht 4 x DALI Broadcast");
    tech[23] = QStringLiteral("23Licht 4 x DALI Gateway");
    tech[24] = QStringLiteral("24Licht 4 x 1-10 Volt");
    tech[25] = QStringLiteral("25Licht 4 x PWM");
    tech[26] = QStringLiteral("26Licht 0207.3 (alt)");
    tech[40] = QStringLiteral("40Schaltaktor DEZ S/S");
    tech[41] = QStringLiteral("41Schaltaktor DEZ M/M");
    tech[42] = QStringLiteral("42Schaltaktor DEZ S/M");

    const QString drives[] = {
        QStringLiteral("00Lamellenstore 90°/0°"), QStringLiteral("01Lamellenstore 45°/0°"),
        QStringLiteral("02Rolladen"),             QStringLiteral("03Markise waagrecht"),
        QStringLiteral("04Markise senkrecht"),    QStringLiteral("05Leinwand"),
        QStringLiteral("06Fenster"),              QStringLiteral("07Kuppel"),
        QStringLiteral("08Lüftungsklappe"),       QStringLiteral("09Tor/Schiebetür"),
        QStringLiteral("10Fensterladen"),         QStringLiteral("11Poolabdeckung"),
    };
    // Copies twelve texts to the indexes 0 to 11 without checking the size of the destination,
    // which must hold at least that many. Places beyond them are left as they are. The order of
    // the list decides the index, so a new drive goes at the end.
    std::copy(std::begin(drives), std::end(drives), data.array_BlindDriveTypeNames.begin());

    const QString triggerModes[] = {
        QStringLiteral("00Trigger = F0, Clear = F4, Langdruck nicht verwendet"),
        QStringLiteral("01Trigger = --, Clear = F4, Langdruck = F0"),
        QStringLiteral("02Trigger = F0, Clear = F4, Langdruck = Speichern F0"),
        QStringLiteral("03Trigger = abwechselnd F0/F4, Prio F0, Clear = F4, Langdruck nicht verwendet"),
        QStringLiteral("04Trigger = abwechselnd F0/F1, Prio F0, Clear = F4, Langdruck = F4"),
        QStringLiteral("05Trigger = abwechselnd F0/F4, Prio F0, Clear = F4, Langdruck = Speichern F0"),
        QStringLiteral("06Trigger = abwechselnd F0/F4, Prio F4, Clear = F4, Langdruck nicht verwendet"),
        QStringLiteral("07Trigger = abwechselnd F0/F1, Prio F1, Clear = F4, Langdruck = F4"),
        QStringLiteral("08Trigger = abwechselnd F0/F4, Prio F4, Clear = F4, Langdruck = Speichern F0"),
        QStringLiteral("09Trigger = Schrittschaltung F0...F3, Clear = F4, Langdruck nicht verwendet"),
        QStringLiteral("10Trigger = Schrittschaltung F0...F3, Clear = F4, Langdruck = F4"),
        QStringLiteral("11Trigger = Schrittschaltung F0...F3, Clear = F4, Langdruck = Speichern F0...F3"),
        QStringLiteral("12Trigger = Schrittschaltung F0...F4, Clear = F4, Langdruck nicht verwendet"),
        QStringLiteral("13Trigger = Schrittschaltung F0...F4, Clear = F4, Langdruck = F4"),
        QStringLiteral("14Trigger = Schrittschaltung F0...F4, Clear = F4, Langdruck = Speichern F0...F3"),
        QStringLiteral("15Trigger = Selektiert F0...F3, Clear = F4, Langdruck nicht verwendet"),
        QStringLiteral("16Trigger = Selektiert F0...F3, Clear = F4, Langdruck = F4"),
    };
    // Seventeen texts go to the indexes 0 to 16, under the same conditions as the drive names
    // above.
    std::copy(std::begin(triggerModes), std::end(triggerModes), data.array_TemplateTriggerModeNames.begin());

    auto &generations = data.array_KeyGenerationNames;
    // Only the first four places get a name below; the rest must read as empty.
    generations.fill(QString());
    generations[0] = QStringLiteral("00Taster-Generation Mk1 mit blauen LED");
    generations[1] = QStringLiteral("01Taster-Generation Mk1 mit RGB-LED");
    generations[2] = QStringLiteral("02Taster-Generation Mk2 mit RGB-LED");
    generations[3] = QStringLiteral("03Taster-Generation Mk2 mit RGB-LED und eingebautem Schaltaktor");
}

// Draws four different numbers, stores each as text in array_ProjectIdParts and joins the four
// texts to ProjectId. The comparison with lastIssued covers only the identifier issued directly
// before in this run, not all earlier ones.
void NewProjectId(ProjectData &data)
{
    // Every part comes from the run's one generator, seeded once and never
    // from the clock, so projects made within one clock tick still differ.
    // A part equal to an earlier one, or an identifier equal to the last one
    // issued, is stepped on to the next free value instead of drawn again,
    // so even a stuck generator cannot hold the reset in a loop.
    static QString lastIssued;
    int values[4];
    // Searches only the first count values. The limit matters during the drawing loop, where the
    // later places of the array are not set yet.
    auto isTaken = [&](int n, int count) { return std::find(values, values + count, n) != values + count; };
    for (int i = 0; i < 4; ++i) {
        // The cast cuts off the fraction, so a unit value below 1 gives 0 to 29999: 0.5 becomes
        // 15000 and 0.99999 becomes 29999.
        int n = int(platform::random().nextUnit() * 30000.0);
        // At most three numbers are taken at this point, so three steps are enough to find a free
        // one. The modulo wraps at the top: if 29999 is drawn twice, the second becomes 30000 %
        // 30000 = 0.
        while (isTaken(n, i))
            n = (n + 1) % 30000;
        values[i] = n;
    }
    // Writes all four parts again on each call, so array_ProjectIdParts still matches the returned
    // text after the last part has been stepped on.
    auto join = [&] {
        QString id;
        for (int i = 0; i < 4; ++i) {
            data.array_ProjectIdParts[i] = ToHex4(values[i]);
            id += data.array_ProjectIdParts[i];
        }
        return id;
    };
    QString id = join();
    // Only the fourth part moves, and it skips the values of the first three. If it is 7 while 8
    // is one of the others and 9 is free, it goes to 8, finds it taken and stops at 9.
    while (id == lastIssued) {
        do
            values[3] = (values[3] + 1) % 30000;
        while (isTaken(values[3], 3));
        id = join();
    }
    lastIssued = id;
    data.ProjectId = id;
}

// Puts the weather functions first to last, both included, back to their defaults. When
// checkedRange rejects the range, nothing is changed. Only columns are set here; the action
// matrices of the weather functions are cleared by ResetProjectData.
void ResetWeatherEntries(ProjectData &d, int first, int last)
{
    if (!checkedRange("ResetWeatherEntries", first, last, 0, model::WeatherFunctions - 1))
        return;
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    const QString noWait = QStringLiteral("nicht warten");
    const QString noRepeat = QStringLiteral("nicht wiederholen");
    for (int f = first; f <= last; ++f) {
        d.array_WeatherActive[f] = zero;
        d.array_WeatherText[f] = QString();
        // The upper limits get "1" and the lower ones "0". Each list names the columns that share
        // a default, so a column added to ProjectData must also be added to a list, or it keeps
        // its old value.
        for (auto *column : {&d.array_WeatherUpperSunEast, &d.array_WeatherUpperSunSouth, &d.array_WeatherUpperSunWest,
                             &d.array_WeatherUpperDaylight, &d.array_WeatherUpperOutdoorTemp,
                             &d.array_WeatherUpperIndoorTemp, &d.array_WeatherUpperWind})
            (*column)[f] = one;
        for (auto *column : {&d.array_WeatherLowerSunEast, &d.array_WeatherLowerSunSouth, &d.array_WeatherLowerSunWest,
                             &d.array_WeatherLowerDaylight, &d.array_WeatherLowerOutdoorTemp,
                             &d.array_WeatherLowerIndoorTemp, &d.array_WeatherLowerWind})
            (*column)[f] = zero;
        d.array_WeatherIndoorSensor[f] = QStringLiteral("---");
        d.array_WeatherWindDirectionText[f] = one;
        d.array_WeatherPrecipitationText[f] = zero;
        d.array_WeatherSpareText[f] = zero;
        d.array_WeatherWaitFulfilled[f] = noWait;
        d.array_WeatherWaitNotFulfilled[f] = noWait;
        d.array_WeatherRepeatFulfilled[f] = noRepeat;
        d.array_WeatherRepeatNotFulfilled[f] = noRepeat;
        // These columns take numbers, not text. The braces deduce a single pointer type, so only
        // columns of the same array type can stand together in one list.
        for (auto *column : {&d.array_WeatherLink, &d.array_WeatherTestSunEast, &d.array_WeatherTestSunSouth,
                             &d.array_WeatherTestSunWest, &d.array_WeatherTestDaylight,
                             &d.array_WeatherTestOutdoorTemp, &d.array_WeatherTestIndoorTemp,
                             &d.array_WeatherTestWind, &d.array_WeatherTestWindDirection,
                             &d.array_WeatherTestPrecipitation, &d.array_WeatherOnDataError,
                             &d.array_WeatherSpareWord})
            (*column)[f] = 0;
        // Both enabling outputs point at the function's own REG output, counted from 328: function
        // 2 gets 330. ResetProjectData gives the same outputs their flag names, so the 328 has to
        // stay equal in both places.
        d.array_WeatherEnableOutputA[f] = std::int16_t(328 + f);
        d.array_WeatherEnableOutputB[f] = std::int16_t(328 + f);
        d.array_WeatherEnableLink[f] = 0;
        d.array_WeatherStartMode[f] = 1;
    }
}

// The argument part selects what is reset: 1 for the switch rows, address, title, sensors and
// inputs, 2 for the operating and alarm settings, 3 for array_ThermoSperr and the set
// temperatures, and 0 for all of these. Other values change nothing.
void ResetThermostat(ProjectData &d, int t, int part)
{
    checkedIndex("ResetThermostat", t, 0, model::Thermostats - 1);
    if (part == 0 || part == 1) {
        // Each thermostat owns two neighbouring source rows, the same in the REG and the DEZ
        // matrix: t = 3 clears rows 6 and 7.
        d.array_matrix_Thermo_Switch.clearRows(2 * t, 2 * t + 1);
        d.array_matrix_Thermo_TASwitch.clearRows(2 * t, 2 * t + 1);
        d.array_ThermoAddress[t] = QString();
        d.array_ThermoUsed[t] = QStringLiteral("0");
        d.array_ThermoSelfHeatingCompensation[t] = QStringLiteral("1.000");
        d.array_ThermoShowWebApp[t] = QStringLiteral("1");
        d.array_ThermoTitle[t] = QString();
        d.array_ThermoSens1[t] = QString();
        d.array_ThermoSens2[t] = QStringLiteral("0");
        // The columns come from ProjectData's own list, so an input column added to that list is
        // reset here without a change.
        for (auto *column : d.thermoInputColumns())
            (*column)[t] = QStringLiteral("9999");
    }
    if (part == 0 || part == 2) {
        d.array_ThermoHyst[t] = QStringLiteral("0.6");
        d.array_ThermoTyp[t] = QStringLiteral("Stromlos geschlossen");
        d.array_ThermoFailState[t] = QStringLiteral("Offen");
        d.array_ThermoPeriodicOpen[t] = QStringLiteral("So 20:00:00 Uhr");
        d.array_ThermoAbwesTimeout[t] = QStringLiteral("0 Tag, 00 Std, 00 Min, 00 Sek");
        d.array_ThermoAufheizTimeout[t] = QStringLiteral("1 Tag, 00 Std, 00 Min, 00 Sek");
        d.array_ThermoFactor[t] = QStringLiteral("1");
        d.array_ThermoAlarmUnten[t] = QStringLiteral("6.0");
        d.array_ThermoAlarmOben[t] = QStringLiteral("45.0");
    }
    if (part == 0 || part == 3) {
        d.array_ThermoSperr[t] = QStringLiteral("0");
        // Values and columns are paired by position, so this list must keep the order of
        // thermoSetTempColumns. The loop below runs over the columns, and the list has ten values;
        // a further column needs a further value here.
        const QString setTemps[] = {QStringLiteral("21.0"), QStringLiteral("24.0"), QStringLiteral("18.0"),
                                    QStringLiteral("22.0"), QStringLiteral("16.0"), QStringLiteral("24.0"),
                                    QStringLiteral("16.0"), QStringLiteral("28.0"), QStringLiteral("6.0"),
                                    QStringLiteral("28.0")};
        const auto columns = d.thermoSetTempColumns();
        for (std::size_t i = 0; i < columns.size(); ++i)
            (*columns[i])[t] = setTemps[i];
    }
}

// Resets the cameras first to last, both included, together with the actions their events trigger.
// Name, user and password become three dashes rather than empty text. A rejected range leaves the
// project unchanged.
void ResetWebAppCameras(ProjectData &d, int first, int last)
{
    if (!checkedRange("ResetWebAppCameras", first, last, 0, model::WebAppCameras - 1))
        return;
    for (int c = first; c <= last; ++c) {
        d.array_CamActive[c] = QStringLiteral("0");
        d.array_CamName[c] = QStringLiteral("---");
        d.array_CamType[c] = QStringLiteral("0");
        d.array_CamIpAddress[c] = QStringLiteral("192.168.000.000");
        d.array_CamPort[c] = QStringLiteral("80");
        d.array_CamUser[c] = QStringLiteral("---");
        d.array_CamPassword[c] = QStringLiteral("---");
        d.array_CamLifetime[c] = QStringLiteral("120");
        // The events of a camera lie in one block of rows in each matrix. With 4 events per
        // camera, camera 2 would own rows 8 to 11; the - 1 is needed because clearRows takes the
        // last row itself, not a count.
        const int firstSource = model::CameraEventsPerCamera * c;
        const int lastSource = firstSource + model::CameraEventsPerCamera - 1;
        for (ActionMatrix *m : {&d.array_matrix_WebCam_Switch, &d.array_matrix_WebCam_TASwitch,
                                &d.array_matrix_WebCam_Dimmer, &d.array_matrix_WebCam_Timer,
                                &d.array_matrix_WebCam_Template, &d.array_matrix_WebCam_Upnp,
                                &d.array_volume_WebCam_Upnp})
            m->clearRows(firstSource, lastSource);
    }
}

// Resets the logic modules first to last, both included, with their texts, inputs, delays and
// actions. A rejected range leaves the project unchanged.
void ResetLogicModules(ProjectData &d, int first, int last)
{
    if (!checkedRange("ResetLogicModules", first, last, 0, model::LogicModules - 1))
        return;
    const QString zero = QStringLiteral("0");
    for (int m = first; m <= last; ++m) {
        d.array_LogicActive[m] = zero;
        d.array_LogicText[m] = QString();
        d.array_LogicInputCount[m] = zero;
        d.array_LogicInput0[m] = zero;
        d.array_LogicInput1[m] = zero;
        d.array_LogicInput2[m] = zero;
        d.array_LogicTruthTable[m] = QStringLiteral("00000100");
        d.array_LogicRiseDelay[m] = QStringLiteral("nicht warten");
        d.array_LogicFallDelay[m] = QStringLiteral("nicht warten");
        d.array_LogicRepeat1[m] = QStringLiteral("nicht wiederholen");
        d.array_LogicRepeat0[m] = QStringLiteral("nicht wiederholen");
        // Each module owns the source rows 2 * m and 2 * m + 1 in all these matrices, so module 4
        // clears rows 8 and 9 and leaves its neighbours alone.
        for (ActionMatrix *matrix : {&d.array_matrix_Logic_Switch, &d.array_matrix_Logic_TASwitch,
                                     &d.array_matrix_Logic_Dimmer, &d.array_matrix_Logic_Timer,
                                     &d.array_matrix_Logic_Template, &d.array_matrix_Logic_Upnp,
                                     &d.array_volume_Logic_Upnp, &d.array_matrix_Logic_MSA})
            matrix->clearRows(2 * m, 2 * m + 1);
    }
}

// Sets four parameter columns for a range of channels. The fill calls take the last index as
// included, like the range check. Name, phase mode and restart level of a channel are not touched
// here; ResetProjectData sets them itself.
void ResetDimmerParams(ProjectData &d, int first, int last)
{
    if (!checkedRange("ResetDimmerParams", first, last, 0, model::DimmerChannels - 1))
        return;
    d.array_iniDim_Kurve.fill(first, last, QStringLiteral("0"));
    d.array_iniDim_minWert.fill(first, last, QStringLiteral("2"));
    d.array_iniDim_maxWert.fill(first, last, QStringLiteral("100"));
    d.array_iniDim_dimSpeed.fill(first, last, QStringLiteral("1"));
}

// Resets the function modules first to last and the actions that start from them. Entries that
// lead to a function module from elsewhere, such as those in array_matrix_Tasten_Template, stay as
// they are and are cleared by ResetProjectData.
void ResetFunctionModules(ProjectData &d, int first, int last)
{
    if (!checkedRange("ResetFunctionModules", first, last, 0, model::FunctionModules - 1))
        return;
    const QString zero = QStringLiteral("0");
    for (int m = first; m <= last; ++m) {
        d.array_TemplateActive[m] = zero;
        d.array_TemplateText[m] = QString();
        for (auto *column : {&d.array_TemplateSelect0, &d.array_TemplateSelect1, &d.array_TemplateEnable0,
                             &d.array_TemplateEnable1, &d.array_TemplateEnableMode, &d.array_TemplateType})
            (*column)[m] = zero;
        d.array_TemplateLongPressTime[m] = QStringLiteral("3");
        d.array_TemplateSpare1[m] = zero;
        d.array_TemplateSpare2[m] = QString();
        d.array_TemplateSpare3[m] = QString();
        // The functions of a module lie in one block of rows, as the camera events do: with 5
        // functions per module, module 3 would own rows 15 to 19.
        const int firstSource = model::FunctionsPerModule * m;
        const int lastSource = firstSource + model::FunctionsPerModule - 1;
        for (ActionMatrix *matrix : {&d.array_matrix_Template_Switch, &d.array_matrix_Template_TASwitch,
                                     &d.array_matrix_Template_Dimmer, &d.array_matrix_Template_Timer,
                                     &d.array_matrix_Template_Upnp, &d.array_volume_Template_Upnp,
                                     &d.array_matrix_Template_MSA})
            matrix->clearRows(firstSource, lastSource);
    }
}

// Resets one audio slot, not a range. The volume step becomes "5" and the other columns empty;
// commands and volumes that refer to the slot are kept in matrices and are not touched.
void ResetUpnpDevices(ProjectData &d, int slot)
{
    checkedIndex("ResetUpnpDevices", slot, 0, model::AudioSlots - 1);
    d.array_UpnpName[slot] = QString();
    d.array_UpnpVolumeStep[slot] = QStringLiteral("5");
    // The attribute columns come from ProjectData's own list and follow it; the reserve columns
    // further down are listed by hand and need an edit when one is added.
    for (auto *column : d.upnpSlotAttributeColumns())
        (*column)[slot] = QString();
    for (auto *column : {&d.array_UpnpReserve1, &d.array_UpnpReserve2, &d.array_UpnpReserve3,
                         &d.array_UpnpReserve4, &d.array_UpnpReserve5})
        (*column)[slot] = QString();
}

// Sets a record back in place. The switches are text fields and get "0", not empty text, and both
// confirmation stages get their button captions even though confirmation itself is off.
void ResetWebAppElement(WebAppElement &e)
{
    const QString zero = QStringLiteral("0");
    const QString ok = QStringLiteral("OK");
    const QString cancel = QStringLiteral("Abbrechen");
    e.Visibility = zero;
    e.KeyScope = zero;
    e.OwnText = zero;
    e.ShowIcon = zero;
    e.ShowFeedback = zero;
    e.AskConfirmation = zero;
    e.ShowAsScene = zero;
    e.ElementText = QString();
    e.IconNumber = zero;
    e.IconName = zero;
    e.FeedbackText = QString();
    // The same default that ResetProjectData gives the LED feedback of keys and inputs, here as
    // text because the field holds text.
    e.FeedbackCode = QStringLiteral("1856");
    e.ConfirmMode = zero;
    e.Confirm1Text = QString();
    e.Confirm1Ok = ok;
    e.Confirm1Cancel = cancel;
    e.Confirm2Text = QString();
    e.Confirm2Ok = ok;
    e.Confirm2Cancel = cancel;
    e.Invert = zero;
    e.ElementGuid = QString();
    e.SpareText2 = QString();
}

// Looks up the record and hands it to the overload above. The index is used directly, so inputId
// must be a valid position in array_WebAppElement.
void ResetWebAppElement(ProjectData &data, int inputId)
{
    ResetWebAppElement(data.array_WebAppElement[inputId]);
}

// Overwrites the given project in place. The fields are set one by one, here or in the functions
// called, so a new field in ProjectData needs its own line in one of them, or it carries its value
// into the next project.
void ResetProjectData(ProjectData &d)
{
    const QString empty;
    const QString zero = QStringLiteral("0");

    // Version and Master connection.
    d.FileVersionText = GetFactory().AppVersion().toString();
    d.MasterAddress = QStringLiteral("192.168.000.000");
    d.MasterIp = QStringLiteral("192.168.000.000");
    d.MasterPort = 5001;

    // The constant tables come first; the motor defaults and module
    // technologies below read them.
    FillConstantTables(d);

    // Radio columns of the slots and the receivers.
    d.array_RadioSenderId.fill(empty);
    d.array_RadioSenderKey.fill(empty);
    d.array_RadioSenderExtra.fill(empty);
    d.array_RadioReceiver.fill(255);
    d.array_RadioKind.fill(0);
    d.array_RadioLuxThreshold.fill(0);
    d.array_RadioParam1.fill(0);
    d.array_RadioParam2.fill(0);
    d.array_RadioReceiverEnabled.fill(0);
    d.array_RadioReceiverChanged.fill(0);
    d.array_RadioReceiverName.fill(empty);

    // Every parameter set of the 4-input modules becomes free, all six
    // columns, so nothing of the previous project stays behind.
    d.array_InModuleAddress.fill(empty);
    d.array_InModuleInputMode.fill(empty);
    d.array_InModuleFilter.fill(empty);
    d.array_InModuleRepeat.fill(empty);
    d.array_InModuleSensorType.fill(empty);
    d.array_InModuleLedTest.fill(empty);

    d.PictureIndex = 1;
    // Unlike the fixed defaults around it, this value changes with each reset, so two resets in a
    // row give two different identifiers.
    NewProjectId(d);
    d.LegacyCatchUpSwitch = 1;
    d.LegacyCatchUpDimmer = 1;
    d.LegacyCatchUpTimer = 1;

    // The range functions take the last index as included, hence the - 1 on each count. The full
    // range is passed so that no entry keeps a value of the previous project.
    ResetWeatherEntries(d, 0, model::WeatherFunctions - 1);
    ResetWebAppCameras(d, 0, model::WebAppCameras - 1);
    ResetLogicModules(d, 0, model::LogicModules - 1);
    setDefaultMotorMk2ParamsReg(d, 0, model::RegOutputs - 1);
    ResetFunctionModules(d, 0, model::FunctionModules - 1);
    setDefaultMotorMk2ParamsDez(d, 0, model::DezOutputs - 1);

    // Module technologies, whole rows of the constant table.
    d.array_SwitchModuleLocation.fill(empty);
    // The modules 0 to 63 get the relay text from index 0, those from 64 on the DEZ text from
    // index 40. Both limits are included, so the two ranges meet without gap or overlap. The whole
    // text is stored, with its two-digit prefix, not just the number.
    d.array_SwitchModuleTechnology.fill(0, 63, d.array_ModuleTechnologyNames[0]);
    d.array_SwitchModuleTechnology.fill(64, model::RegModules - 1, d.array_ModuleTechnologyNames[40]);
    d.array_DimmerModuleLocation.fill(empty);
    d.array_DimmerModuleTechnology.fill(d.array_ModuleTechnologyNames[20]);

    ResetDimmerParams(d, 0, model::DimmerChannels - 1);
    d.AddressDialogOldAddress.clear();
    d.AddressDialogNewAddress.clear();
    d.AddressDialogCount.clear();
    d.CurrentSlot = 0;

    // Combinations.
    d.array_KombiNummer.fill(0);
    d.array_Code.fill(empty);
    d.array_EGOGText.fill(empty);
    d.array_ZimmerText.fill(empty);
    d.array_Kombination.fill(empty);
    d.array_KombiArt.fill(0);

    // Device slots.
    d.array_TasterTyp.fill(80);
    d.array_TasterAdresse.fill(empty);
    d.array_AnzahlAdresse.fill(empty);
    d.array_LedBlinkOnTime.fill(250);
    d.array_LedBlinkOffTime.fill(250);

    // Key entries.
    d.array_TasterText.fill(empty);
    d.array_LedFeedback.fill(1856);
    d.array_LedInvert.fill(0);
    d.array_LedBrightOn.fill(15);
    d.array_LedBrightOff.fill(0);
    d.array_LedBlinkOn.fill(0);
    d.array_LedBlinkOff.fill(0);

    // Astro settings of the clock entries.
    d.array_ClockEntryAstroMode.fill(0);
    d.array_ClockEntryOffsetKind.fill(0);
    d.array_ClockEntryOffset.fill(empty);
    d.array_ClockEntryEarliest.fill(empty);
    d.array_ClockEntryLatest.fill(empty);
    d.array_ClockEntryRandomEarlier.fill(empty);
    d.array_ClockEntryRandomLater.fill(empty);
    d.array_ClockEntryEarlyAction.fill(0);
    d.array_ClockEntryLateAction.fill(0);

    // Work tables of the older-file readers.
    d.array_LegacyText256.fill(empty);
    d.array_LegacyText1024.fill(empty);
    d.array_LegacyByte1024.fill(0);
    d.array_LegacyByte256.fill(0);
    d.array_LegacyTimerWord.fill(0);

    // Timers.
    d.array_matrix_Tasten_Timer.clear();
    d.array_matrix_Schaltuhren_Timer.clear();
    d.array_TimerText.fill(empty);
    d.array_TimerTimes.fill(empty);
    d.array_matrix_Timer_Dimmer.clear();

    // Input feedback and the REG output names with the enabling
    // flags of the weather functions.
    d.array_InputLedFeedback.fill(1856);
    // Empties all names before the loop below writes the flag names over their places. In the
    // opposite order this line would wipe them.
    d.array_SwitchOutputName.fill(empty);
    d.array_SwitchOutputRelayEco.fill(zero);
    // Function 0 names output 328, function 2 names output 330. These are the outputs
    // ResetWeatherEntries enters as enabling outputs, so 328 + WeatherFunctions must not exceed
    // the number of REG outputs.
    for (int n = 0; n < model::WeatherFunctions; ++n)
        d.array_SwitchOutputName[328 + n] = QStringLiteral("Flag Wetterfunktion ") + QString::number(n);

    // The weather matrices have to be cleared here and further below, because ResetWeatherEntries
    // sets only columns.
    d.array_matrix_Wetter_Dimmer.clear();
    d.array_matrix_Wetter_Timer.clear();
    d.array_LegacyWord1024.fill(0);
    // Code 0 is the one the project documentation prints as "aus".
    d.array_SwitchOutputRestart.fill(0);
    d.array_DimmerOutputName.fill(empty);
    d.array_matrix_Tasten_Dimmer.clear();
    d.array_matrix_Schaltuhren_Dimmer.clear();

    for (int row = 0; row < 8; ++row) {
        d.array_LegacyTable8x3(row, 0) = 1;
        d.array_LegacyTable8x3(row, 1) = 0;
        d.array_LegacyTable8x3(row, 2) = 0;
    }
    // Code 0 appears in the project documentation as "anschnitt".
    d.array_iniDim_Betriebsart.fill(0);
    d.array_InputAddressKind.fill(0);

    // Clock entries.
    d.array_ClockEntryText.fill(empty);
    d.array_ClockEntryTime.fill(empty);
    // The column holds text, so the flag is "1" and not a number. Entries start enabled although
    // their name and time are still empty.
    d.array_ClockEntryEnabled.fill(QStringLiteral("1"));

    // Sequencer, old and current.
    d.array_LegacySequencerRowKind.fill(0);
    d.array_LegacySequencerRowFlagA.fill(0);
    d.array_LegacySequencerRowFlagB.fill(0);
    d.array_SequencerDate.fill(empty);
    d.array_SequencerEveryYear.fill(0);
    d.array_SequencerMode.fill(0);
    d.array_SequencerRowState.fill(0);
    d.array_SequencerAtMidnight.fill(0);
    d.array_SequencerAtRestart.fill(0);
    d.array_SequencerCatchUpSwitch.fill(0);
    d.array_SequencerCatchUpDimmer.fill(0);
    d.array_SequencerCatchUpTimer.fill(0);

    d.ProjectNotes.clear();
    // Level 0 is printed as "aus" in the project documentation, not as 0 %.
    d.array_DimmerRestartLevel.fill(0);
    d.array_LegacyWord256.fill(5);
    d.BlindTipUpTime = 110;
    d.BlindTipDownTime = 110;
    d.LegacySequencerMode = 0;
    d.LegacySequencerAtMidnight = 0;
    d.LegacySequencerAtRestart = 0;
    d.BlindRunTime = 120;
    d.BlindTipPause = 300;
    d.BlindTipCount = 6;

    // Web-App records and settings, reserve lines.
    for (WebAppElement &element : d.array_WebAppElement)
        ResetWebAppElement(element);
    d.WebAppTitle.clear();
    // The spare fields are numbered from 1 to 9, not from 0. The call to clear works on what
    // webAppSpare returns, so that has to be the project's own field and not a copy.
    for (int n = 1; n <= 9; ++n)
        d.webAppSpare(n).clear();
    d.LegacyReserveLines.fill(QStringLiteral("X"));

    // Cameras of the old app.
    for (auto *column : {&d.array_OldCamTitle, &d.array_OldCamSubtitle, &d.array_OldCamIpAddress,
                         &d.array_OldCamHttpPort, &d.array_OldCamControlPort, &d.array_OldCamStreamPool,
                         &d.array_OldCamDeviceModel, &d.array_OldCamReserve})
        column->fill(empty);
    for (auto *column : {&d.array_OldCamActive, &d.array_OldCamUseCase, &d.array_OldCamButton1Address,
                         &d.array_OldCamButton2Address, &d.array_OldCamButton1Title, &d.array_OldCamButton2Title})
        column->fill(zero);

    // Manual clock selection, clock names, weather station.
    d.MsaKeyModule1 = -1;
    d.MsaKeyModule2 = -1;
    d.MsaFeedbackModule = -1;
    d.MsaReserved = 0;
    d.array_ClockName.fill(QStringLiteral("Zweck..."));
    d.ClockSyncMode = 0;
    d.array_ReserveText.fill(empty);
    d.WeatherStationType = 2;
    d.HelpTopic = 0;

    // The Master login of the run is forgotten.
    for (QString *value : {&d.DigestRealm, &d.DigestQop, &d.DigestNonce, &d.DigestA1, &d.DigestA2,
                           &d.DigestResponseInput, &d.DigestHa1, &d.DigestHa2, &d.DigestResponse, &d.MasterUser,
                           &d.MasterPassword, &d.DigestCnonce})
        value->clear();
    // Counter and switch stand apart from the list above because they do not become empty text:
    // one goes to 0, the other to "no".
    d.DigestRetryCount = 0;
    d.DigestEnabled = QStringLiteral("no");

    // Audio commands and volumes, audio slots.
    for (ActionMatrix *m : {&d.array_matrix_Tasten_Upnp, &d.array_volume_Tasten_Upnp, &d.array_matrix_Timer_Upnp,
                            &d.array_volume_Timer_Upnp, &d.array_matrix_Schaltuhren_Upnp,
                            &d.array_volume_Schaltuhren_Upnp, &d.array_matrix_Wetter_Upnp,
                            &d.array_volume_Wetter_Upnp})
        m->clear();
    // The matrices cleared above leave out the audio commands of cameras, logic modules and
    // function modules, since their own reset functions have already cleared those over the full
    // range.
    for (int slot = 0; slot < model::AudioSlots; ++slot)
        ResetUpnpDevices(d, slot);

    // RGB palette and the key colours.
    const Colour palette[] = {rgbColour(204, 0, 0),   rgbColour(0, 196, 0),   rgbColour(0, 0, 255),
                              rgbColour(255, 255, 255), rgbColour(255, 220, 0), rgbColour(178, 0, 255)};
    // Fills the whole palette with blue and then overwrites the first six places with the fixed
    // colours, so places from index 6 on stay blue. The array must hold at least six entries, as
    // the copy checks no size.
    d.array_RgbPalette.fill(rgbColour(0, 0, 255));
    std::copy(std::begin(palette), std::end(palette), d.array_RgbPalette.begin());
    d.array_KeyGeneration.fill(0);
    // Index 2 of the palette is the blue entry, 0, 0, 255. The colour is read from the palette,
    // which must therefore be filled before. The index columns set to 2 below describe the same
    // choice, so colour and index have to be changed together.
    d.array_RgbOnColour.fill(d.array_RgbPalette[2]);
    d.array_RgbOffColour.fill(d.array_RgbPalette[2]);
    d.array_RgbOnText.fill(QStringLiteral("0&0&0&"));
    d.array_RgbOffText.fill(QStringLiteral("0&0&0&"));
    d.array_RgbOnIndex.fill(2);
    d.array_RgbOffIndex.fill(2);

    // Marking of REG outputs and dimmer channels.
    d.array_SwitchOutputColour.fill(SystemColourWindowBackground);
    d.array_SwitchOutputTag.fill(QStringLiteral("-"));
    d.array_DimmerOutputColour.fill(SystemColourWindowBackground);
    d.array_DimmerOutputTag.fill(QStringLiteral("-"));

    // Part 0 covers all groups of settings, so no thermostat keeps an address, a limit or a set
    // temperature.
    for (int t = 0; t < model::Thermostats; ++t)
        ResetThermostat(d, t, 0);
    d.MasterVersionState = 0;

    // Function-module and clock-selection targets. The clock-selection
    // matrices of the weather states and logic results declare more rows
    // than are used; they are cleared whole so no row can carry anything
    // into the next project.
    d.array_matrix_Tasten_Template.clear();
    d.array_matrix_Tasten_MSA.clear();
    d.array_matrix_Wetter_Template.clear();
    d.array_matrix_Wetter_MSA.clear();
    // Not a repetition of ResetLogicModules, which clears two rows for each module: this call also
    // reaches the declared rows behind them.
    d.array_matrix_Logic_MSA.clear();
    d.array_matrix_Timer_Template.clear();
    d.array_matrix_Timer_MSA.clear();
    d.array_matrix_Schaltuhren_Template.clear();

    // DEZ actuators and outputs.
    d.array_DezModuleLocation.fill(empty);
    // The text comes from the constant table filled at the start and is the one the REG modules
    // from 64 on receive.
    d.array_DezModuleTechnology.fill(d.array_ModuleTechnologyNames[40]);
    d.array_DezOutputName.fill(empty);
    d.array_DezOutputRestart.fill(0);
    d.array_DezOutputColour.fill(SystemColourWindowBackground);
    d.array_DezOutputTag.fill(QStringLiteral("-"));
    d.array_DezOutputRelayEco.fill(zero);

    // The 14 switch matrices.
    struct SwitchPair {
        // The REG and the DEZ matrix for one kind of source. Both are cleared over the same source
        // rows, so one lastSource serves the two; it is the last row itself, not a count.
        ActionMatrix *reg;
        ActionMatrix *dez;
        std::int16_t lastSource;
    };
    // The cameras, logic and function modules appear here again although their rows were cleared
    // before; the thermostat switch matrices do not, as ResetThermostat clears them. The braces
    // allow no narrowing, so a last row above 32767 would not compile.
    const SwitchPair pairs[] = {
        {&d.array_matrix_Tasten_Switch, &d.array_matrix_Tasten_TASwitch, model::InputIds - 1},
        {&d.array_matrix_Timer_Switch, &d.array_matrix_Timer_TASwitch, model::TimerEvents - 1},
        {&d.array_matrix_Schaltuhren_Switch, &d.array_matrix_Schaltuhren_TASwitch, model::ClockEntries - 1},
        {&d.array_matrix_WebCam_Switch, &d.array_matrix_WebCam_TASwitch, model::CamEvents - 1},
        {&d.array_matrix_Wetter_Switch, &d.array_matrix_Wetter_TASwitch, model::WeatherEvents - 1},
        {&d.array_matrix_Logic_Switch, &d.array_matrix_Logic_TASwitch, model::LogicEvents - 1},
        {&d.array_matrix_Template_Switch, &d.array_matrix_Template_TASwitch, model::TemplateEvents - 1},
    };
    for (const SwitchPair &pair : pairs) {
        // The first two arguments are last indexes and carry the - 1, while the fourth is a count
        // of channels and does not. The DEZ call differs only in the target side, with actuators
        // in place of modules.
        clearSwitchMatrix(pair.lastSource, model::RegModules - 1, *pair.reg, model::RegChannelsPerModule);
        clearSwitchMatrix(pair.lastSource, model::DezActuators - 1, *pair.dez, model::DezChannelsPerActuator);
    }

    d.RadioListChanged = 0;
    resetLinkedStores(d);
}

}  // namespace qov
