/*
 * Decides what choosing another technology does to a switch or motor module, asks where data would
 * be lost, and converts the tables. changeSwitchModuleTechnology drives the whole: the old code,
 * the new code and the presence of names select a TechChange, a refusal or Cancel returns before
 * anything is written, and an accepted question leads to upgradeToMk2 or downgradeToOldMotor. Both
 * conversions move names, reset restart states, store the technology text and run one row
 * converter over the action matrices. The order of copies inside a module matters, because pairs
 * and channels share the same eight places.
 */
#include "outputs/technologychange.h"

#include "core/numbers.h"
#include "core/outputlookups.h"
#include "core/textroutines.h"

#include <algorithm>

namespace qov::outputs {

namespace {

constexpr int kOutputsPerModule = model::RegChannelsPerModule;

QString crlf() { return QStringLiteral("\r\n"); }

// defaultButton counts from 1: the refusals have a single OK, while both questions pass 2 and so
// start on Cancel.
platform::MessageRequest box(const QString &text, const QString &title, platform::MsgIcon icon,
                             platform::MsgButtons buttons, int defaultButton)
{
    platform::MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return request;
}

bool moduleHasOutputNames(const ProjectData &data, int module)
{
    // One non-empty name among the eight is enough, and a name made of spaces counts too.
    for (int k = 0; k < kOutputsPerModule; ++k) {
        if (!data.array_SwitchOutputName[module * kOutputsPerModule + k].isEmpty())
            return true;
    }
    return false;
}

void setRestartStatesOff(ProjectData &data, int module)
{
    for (int k = 0; k < kOutputsPerModule; ++k)
        data.array_SwitchOutputRestart[module * kOutputsPerModule + k] = 0;
}

}  // namespace

TechFamily technologyFamily(int code)
{
    switch (code) {
    case 1:
    case 2:
        return TechFamily::OldMotor;
    case 5:
    case 6:
        return TechFamily::Mk2Motor;
    default:
        return TechFamily::Switch;
    }
}

TechChange technologyChangeKind(int oldCode, int newCode, bool moduleHasNames)
{
    const TechFamily from = technologyFamily(oldCode);
    const TechFamily to = technologyFamily(newCode);
    // A change within a family, such as 1 to 2 or 5 to 6, just stores the text. From a switch
    // module to Mk2 the names decide: 0 to 5 is stored when the eight outputs are unnamed and
    // refused as soon as one has a name.
    switch (from) {
    case TechFamily::Switch:
        if (to == TechFamily::Mk2Motor && moduleHasNames)
            return TechChange::RefuseNamedToMk2;
        return TechChange::StoreOnly;
    case TechFamily::OldMotor:
        return to == TechFamily::Mk2Motor ? TechChange::AskUpgrade : TechChange::StoreOnly;
    case TechFamily::Mk2Motor:
        if (to == TechFamily::Switch)
            return TechChange::RefuseMk2ToSwitch;
        return to == TechFamily::OldMotor ? TechChange::AskDowngrade : TechChange::StoreOnly;
    }
    return TechChange::StoreOnly;
}

platform::MessageRequest namedToMk2Refusal()
{
    return box(QStringLiteral("Diese Baugruppe enthält schon Ausgangsbezeichnungen und kann deshalb nicht direkt in "
                              "eine Motorenbaugruppe mit der neuen Mk2-Technologie konvertiert werden.") +
                   crlf() + crlf() +
                   QStringLiteral("Tipp: Zuerst die alte Motoren-Technologie auswählen und anschliessend gleich die "
                                  "neue.") +
                   crlf() + crlf(),
               QStringLiteral("Information"), platform::MsgIcon::Information, platform::MsgButtons::Ok, 1);
}

platform::MessageRequest upgradeQuestion()
{
    return box(QStringLiteral("Diese Baugruppe wird in die neue Mk2-Technologie konvertiert, bitte "
                              "Ausgangsbezeichnungen falls nötig anpassen (auf/ab entfernen).") +
                   crlf() + crlf() +
                   QStringLiteral("Die Konvertierung kann nicht verlustfrei rückgängig gemacht werden!") + crlf() +
                   crlf(),
               QStringLiteral("Achtung"), platform::MsgIcon::Critical, platform::MsgButtons::OkCancel, 2);
}

platform::MessageRequest mk2ToSwitchRefusal()
{
    return box(QStringLiteral("Diese Motorenbaugruppe mit der neuen Mk2-Technologie kann nicht in diese Baugruppe "
                              "konvertiert werden."),
               QStringLiteral("Information"), platform::MsgIcon::Information, platform::MsgButtons::Ok, 1);
}

platform::MessageRequest downgradeQuestion()
{
    return box(QStringLiteral("Bei der Rückkonvertierung in die alte Technologie werden nur Auf-/Ab-Befehle "
                              "übernommen, alle anderen Funktionen gehen verloren!"),
               QStringLiteral("Achtung"), platform::MsgIcon::Critical, platform::MsgButtons::OkCancel, 2);
}

// Every channel starts from 0, channel 0 included: a code the old output 0
// held that no test replaces (1 to 4, 6, 7) has no meaning on a Mk2
// channel, and the Master would ignore it there.
void UpgradeMotorActionCodes(ActionCodeRow &row)
{
    // The result starts with eight zeros and the loop fills its first four places, which is how
    // outputs 4 to 7 come out as 0.
    ActionCodeRow result{};
    for (int c = 0; c < 4; ++c) {
        const std::int16_t up = row[2 * c];
        const std::int16_t down = row[2 * c + 1];
        std::int16_t code = 0;
        // The three tests run in rising priority and the last match wins: up 5 with down 5 gives
        // 13, up 5 with down 6 gives 11. The row 5 0 0 5 5 6 0 0 becomes 12 13 11 0 0 0 0 0.
        if (up == 5)
            code = 12;
        if (down == 5)
            code = 13;
        if (down == 6)
            code = 11;
        result[c] = code;
    }
    row = result;
}

void DowngradeMotorActionCodes(ActionCodeRow &row)
{
    // From channel 3 down, so that no channel code is overwritten before it
    // is read.
    for (int c = 3; c >= 0; --c) {
        // The row 12 13 11 0 becomes 5 0 0 5 6 6 0 0: pass 2 fills places 4 and 5, pass 1 fills 2
        // and 3, and place 1 keeps channel 1's code until pass 0 writes there.
        const std::int16_t code = row[c];
        std::int16_t up = 0;
        std::int16_t down = 0;
        // UpgradeMotorActionCodes makes 11, 12 and 13 from these pairs again, so 17 and 18 come
        // back as 12 and 13 after a round trip.
        switch (code) {
        case 11:
            up = 6;
            down = 6;
            break;
        case 12:
        case 17:
            up = 5;
            break;
        case 13:
        case 18:
            down = 5;
            break;
        default:
            break;
        }
        row[2 * c] = up;
        row[2 * c + 1] = down;
    }
}

void convertModuleActionCodes(ProjectData &data, int module, void (*convert)(ActionCodeRow &))
{
    // The list has to name each matrix that holds codes for switch outputs; one left out would
    // keep codes of the former layout.
    ActionMatrix *const matrices[] = {
        &data.array_matrix_Tasten_Switch,  &data.array_matrix_Schaltuhren_Switch, &data.array_matrix_Timer_Switch,
        &data.array_matrix_Wetter_Switch,  &data.array_matrix_WebCam_Switch,      &data.array_matrix_Logic_Switch,
        &data.array_matrix_Template_Switch,
    };
    const int first = module * kOutputsPerModule;
    for (ActionMatrix *matrix : matrices) {
        // Checked once for the whole column range; the loop below stays inside it.
        matrix->at(matrix->sources() - 1, first + kOutputsPerModule - 1, 0);
        for (int source = 0; source < matrix->sources(); ++source) {
            // The whole row is copied out before convert runs and written back afterwards, so a
            // converter works on eight plain values and needs to know nothing of the matrix.
            ActionCodeRow row;
            for (int k = 0; k < kOutputsPerModule; ++k)
                row[k] = matrix->cell(source, first + k, 0);
            convert(row);
            for (int k = 0; k < kOutputsPerModule; ++k)
                matrix->cell(source, first + k, 0) = row[k];
        }
    }
}

// 15 gives 20, and 25 gives 20 as well, because a half goes to the even neighbour: both 1.5 and
// 2.5 become 2.
std::int32_t roundToTenMs(std::int32_t ms) { return std::int32_t(roundHalfEven(double(ms) / 10.0)) * 10; }

namespace {
// The run time is kept in seconds; a damaged value beyond a
// duration in ms stops at the largest one.
std::int32_t runTimeMs(std::int32_t seconds)
{
    // The product needs 64 bits: from 2147484 s on it no longer fits into 32. The limit is a
    // multiple of 10, so roundToTenMs returns it unchanged, while 2147483647 would round up to
    // 2147483650 and leave the 32-bit range.
    const std::int64_t ms = std::int64_t(seconds) * 1000;
    return std::int32_t(std::clamp<std::int64_t>(ms, -2147483640, 2147483640));
}
}  // namespace

void upgradeToMk2(ProjectData &data, int module, const QString &technology)
{
    const int first = module * kOutputsPerModule;
    auto &names = data.array_SwitchOutputName;
    // Channel c carries the name of its former up output 2c.
    names[first + 1] = names[first + 2];
    // The copies must run upwards: output 2 has just given its old name to channel 1 and may be
    // overwritten now, and output 4 gives its name before the loop clears it. The names of the
    // down outputs 1, 3, 5 and 7 are dropped.
    names[first + 2] = names[first + 4];
    names[first + 3] = names[first + 6];
    for (int k = 4; k < kOutputsPerModule; ++k)
        names[first + k].clear();
    setRestartStatesOff(data, module);
    data.array_SwitchModuleTechnology[module] = technology;

    // The run time is kept in seconds and goes through runTimeMs first; the three tip durations
    // are taken as ms already.
    const QString runTime = msToDurationText(roundToTenMs(runTimeMs(data.BlindRunTime)));
    const QString tipCount = QString::number(data.BlindTipCount);
    const QString tipUp = msToDurationText(roundToTenMs(data.BlindTipUpTime));
    const QString tipDown = msToDurationText(roundToTenMs(data.BlindTipDownTime));
    const QString tipPause = msToDurationText(roundToTenMs(data.BlindTipPause));
    for (int o = first; o < first + kOutputsPerModule; ++o) {
        data.array_Mot_tGesamt[o] = runTime;
        data.array_Mot_nWippen[o] = tipCount;
        data.array_Mot_tWippenAuf[o] = tipUp;
        data.array_Mot_tWippenAb[o] = tipDown;
        data.array_Mot_tWippenPause[o] = tipPause;
    }
    convertModuleActionCodes(data, module, UpgradeMotorActionCodes);
}

void downgradeToOldMotor(ProjectData &data, int module, const QString &technology)
{
    const int first = module * kOutputsPerModule;
    auto &names = data.array_SwitchOutputName;
    const QString ab = QStringLiteral(" ab");
    // From channel 3 down: output 2c is written only after channel c was read.
    for (int c = 3; c >= 0; --c) {
        // Channel 2 with the name Bad gives output 4 the name Bad and output 5 the name Bad ab.
        // The name is held as a copy because both targets are written from it, and for channel 0
        // the second target is its own source.
        const QString channelName = names[first + c];
        names[first + 2 * c + 1] = channelName + ab;
        names[first + 2 * c] = channelName;
    }
    // The range is inclusive and covers the four channel records, first to first + 3.
    SetMotorDefaults(data, MotorFamily::Reg, first, first + 3);
    setRestartStatesOff(data, module);
    data.array_SwitchModuleTechnology[module] = technology;
    convertModuleActionCodes(data, module, DowngradeMotorActionCodes);
}

void SetMotorDefaults(ProjectData &data, MotorFamily family, int first, int last)
{
    switch (family) {
    case MotorFamily::Reg:
        setDefaultMotorMk2ParamsReg(data, first, last);
        break;
    case MotorFamily::Dez:
        setDefaultMotorMk2ParamsDez(data, first, last);
        break;
    case MotorFamily::None:
        break;
    }
}

TechChangeOutcome changeSwitchModuleTechnology(ProjectData &data, int module, int newCode, const QString &newName)
{
    // The old code is read first, since the conversions replace the text that it comes from.
    const int oldCode = GetLeadingCode(data.array_SwitchModuleTechnology[module]);
    // Code 5 becomes the prefix 05 in front of the shown name, the form that GetLeadingCode and
    // mid(2) take apart again.
    const QString technology = PadToTwoDigits(std::int16_t(newCode)) + newName;
    switch (technologyChangeKind(oldCode, newCode, moduleHasOutputNames(data, module))) {
    case TechChange::StoreOnly:
        data.array_SwitchModuleTechnology[module] = technology;
        return TechChangeOutcome::Stored;
    case TechChange::RefuseNamedToMk2:
        platform::prompts().message(namedToMk2Refusal());
        return TechChangeOutcome::Refused;
    case TechChange::RefuseMk2ToSwitch:
        platform::prompts().message(mk2ToSwitchRefusal());
        return TechChangeOutcome::Refused;
    case TechChange::AskUpgrade:
        // An answer other than OK leaves the module exactly as it was; the conversion starts
        // behind this line.
        if (platform::prompts().message(upgradeQuestion()) != platform::MsgAnswer::Ok)
            return TechChangeOutcome::Cancelled;
        upgradeToMk2(data, module, technology);
        return TechChangeOutcome::Upgraded;
    case TechChange::AskDowngrade:
        if (platform::prompts().message(downgradeQuestion()) != platform::MsgAnswer::Ok)
            return TechChangeOutcome::Cancelled;
        downgradeToOldMotor(data, module, technology);
        return TechChangeOutcome::Downgraded;
    }
    return TechChangeOutcome::Stored;
}

}  // namespace qov::outputs
