#pragma once
// How the Master keeps its clock in time: the values of the project's
// ClockSyncMode and the weather stations that can deliver the time. The
// clock frame offers the choice; the send road refuses a choice the
// project cannot keep before anything goes to the Master.

#include <cstdint>

namespace qov::master {

// ClockSyncMode values.
constexpr std::int16_t ClockSyncFree = 0;
constexpr std::int16_t ClockSyncWeatherStation = 1;
constexpr std::int16_t ClockSyncTimeServer = 2;

// Weather station types 0, 1 and 3 deliver the time; 2 is "none".
constexpr bool weatherStationDeliversTime(std::int16_t weatherStationType)
{
    return weatherStationType == 0 || weatherStationType == 1 || weatherStationType == 3;
}

}  // namespace qov::master
