#pragma once
// Names and codes that several areas share: the untitled project, the
// project file extensions and the input device types that rules single out.

#include <QLatin1String>
#include <QtGlobal>
#include <cstdint>

namespace qov {

// The name of a project that was never saved.
inline constexpr QLatin1String kUntitledProjectName{"Namenlos"};
// The extension of project files of this version, of the oldest versions,
// and of the backup an older file gets before it is converted.
inline constexpr QLatin1String kProjectExtension{".qovnet"};
inline constexpr QLatin1String kOldProjectExtension{".qov"};
inline constexpr QLatin1String kBackupExtension{".qovxxx"};

// The longest text a field of the program holds, a line edit's limit: a
// longer one in a project file is damage.
inline constexpr qsizetype kLongestText = 32767;

// Input device types (array_TasterTyp) that rules treat apart.
namespace devicetype {
constexpr std::int16_t ThermoRad = 39;             // room sensor, thermostat input at its address
constexpr std::int16_t ThermoAnzeige = 40;         // room sensor, thermostat input at address + 2
constexpr std::int16_t WeatherStation = 75;
constexpr std::int16_t TouchpanelThermostat = 78;  // thermostat input at address + 2
constexpr std::int16_t EmptySlot = 80;
}  // namespace devicetype

}  // namespace qov
