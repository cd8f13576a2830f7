#pragma once
// The 64 timers: their names, the four times between their five functions
// ("HHhMMmSSs.T"), the letters of each function's button, and deleting a
// whole timer.

#include <QString>
#include <optional>

namespace qov {
class ProjectData;
}

namespace qov::timeprograms {

constexpr int kTimerRowsPerPage = 16;
constexpr int kTimerSteps = 5;
constexpr int kTimerTimesPerTimer = 4;

struct TimerTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int tenths = 0;
    friend bool operator==(const TimerTime &, const TimerTime &) = default;
};

// Reads a stored time: hours before the first "h", minutes up to the
// first "m", seconds up to the first "s", tenths the one character after
// the first "." (older files drop leading zeros: "1h2m3s.0"). Nothing when
// a unit is missing or out of order, a part is not a number, or a part
// lies outside 0-23, 0-59, 0-59, 0-9.
std::optional<TimerTime> ParseTimerTime(const QString &text);
// "HHhMMmSSs.T", 11 characters for values within their ranges.
QString FormatTimerTime(const TimerTime &time);
// The text a time cell shows: a stored time with leading zeros, a text
// that does not read unchanged.
QString shownTimerTime(const QString &stored);
// What the time entry stores: the empty text for a time of all zeros.
QString storedTimerTime(const TimerTime &time);

// "Timer 00...15" .. "Timer 48...63".
QString timerPageCaption(int page);
// "T00" .. "T63".
QString timerLabel(int timer);
// The letters of a timer event's function button: O, D, F, A, U.
QString timerEventSummary(const ProjectData &data, int event);
// "Timer " + the timer number + ": " + its name.
QString timerEditorCaption(const ProjectData &data, int event);
// Empties the timer's name and times and every action of its five events.
void deleteTimer(ProjectData &data, int timer);

}  // namespace qov::timeprograms
