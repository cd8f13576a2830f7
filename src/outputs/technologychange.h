#pragma once
// Changing the technology of a REG switch or motor module (modules 0 to
// 63). Most changes only store the new technology; a change between an old
// motor technology (four up/down output pairs) and a Mk2 motor technology
// (four channels on outputs 0 to 3) rewrites what depends on the output
// layout: names, restart states, motor parameters and the action codes of
// every event source.

#include "core/projectdata.h"
#include "platform/prompts.h"

#include <QString>
#include <array>
#include <cstdint>

namespace qov::outputs {

enum class TechFamily { Switch, OldMotor, Mk2Motor };

// 1 and 2 old motor, 5 and 6 Mk2 motor, every other code (a damaged
// technology text included) a switch module.
TechFamily technologyFamily(int code);

// What choosing technology newCode for a module of technology oldCode does.
enum class TechChange {
    StoreOnly,
    RefuseNamedToMk2,   // message A: the switch module has output names
    AskUpgrade,         // question B
    RefuseMk2ToSwitch,  // message C
    AskDowngrade,       // question D
};
// moduleHasNames: one of the module's eight outputs has a name.
TechChange technologyChangeKind(int oldCode, int newCode, bool moduleHasNames);

// The boxes of a technology change.
platform::MessageRequest namedToMk2Refusal();
platform::MessageRequest upgradeQuestion();
platform::MessageRequest mk2ToSwitchRefusal();
platform::MessageRequest downgradeQuestion();

// The action codes one source has on a module's eight outputs.
using ActionCodeRow = std::array<std::int16_t, 8>;

// Old motor pairs to Mk2 channels: channel c takes 11 when the down output
// 2c + 1 held 6 (Stop), 13 when it held 5, else 12 when the up output 2c
// held 5, else 0. Outputs 4 to 7 end at 0.
void UpgradeMotorActionCodes(ActionCodeRow &row);
// Mk2 channels back to pairs: 11 gives 6 / 6, 12 and 17 give 5 / 0, 13 and
// 18 give 0 / 5, anything else 0 / 0.
void DowngradeMotorActionCodes(ActionCodeRow &row);

// Plane 0 of the module's eight columns of the seven switch matrices of
// the event sources, each source's row converted by convert.
void convertModuleActionCodes(ProjectData &data, int module, void (*convert)(ActionCodeRow &));

// A duration in ms brought to the nearest multiple of 10 ms (half to even).
std::int32_t roundToTenMs(std::int32_t ms);

// The upgrade after question B was answered OK: names of the up outputs
// move to channels 1 to 3, restart states 0, the technology stored, every
// matrix converted and the five timings of the eight output numbers taken
// from the global blind timings.
void upgradeToMk2(ProjectData &data, int module, const QString &technology);
// The downgrade after question D was answered OK: channel c's name goes to
// outputs 2c and 2c + 1 (+ " ab"), the channels' motor parameters to their
// defaults, restart states 0, the technology stored, every matrix
// converted.
void downgradeToOldMotor(ProjectData &data, int module, const QString &technology);

// Which motor records the pages reset: REG records (switch page, and
// bus-coupler actuators on the decentral page), decentral records
// (push-button actuators), or none (dimmer page).
enum class MotorFamily { None, Reg, Dez };
void SetMotorDefaults(ProjectData &data, MotorFamily family, int first, int last);

// The whole choice of the technology list for the module: decides, asks
// through the prompts, converts. newName is the shown name of the chosen
// entry. Returns what was done.
enum class TechChangeOutcome { Stored, Refused, Cancelled, Upgraded, Downgraded };
TechChangeOutcome changeSwitchModuleTechnology(ProjectData &data, int module, int newCode, const QString &newName);

}  // namespace qov::outputs
