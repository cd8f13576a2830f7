#pragma once
// The 256 entries of the four switching clocks: which page of which clock
// an entry sits on, what of an entry lives in the project tables (its
// switching-time parameters and its rows of the seven clock action tables),
// the working copies the clock window edits, the letters of its function
// button and the sort of one page by switching time.

#include "timeprograms/sourceactions.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace qov {
class ProjectData;
}

namespace qov::timeprograms {

constexpr int kClockRows = 16;
constexpr int kClockWeekdays = 7;

// "S1: Wochenschaltuhr" .. "S4: Tagesschaltuhr" for clock 0 to 3 (the
// clock tabs in their order, and the feedback outputs' names).
QString clockCaption(int clock);
// The bank of clock 0 to 3: S1 and S3 bank 0, S2 and S4 bank 1.
int clockBank(int clock);
// S1 and S2 have a page per weekday; S3 and S4 one page, day 7.
bool clockHasWeekdays(int clock);
// The day a clock's page shows when `weekday` (0 Monday .. 6 Sunday) is
// chosen on the day tabs.
int clockPageDay(int clock, int weekday);
// The German weekday names "Montag" .. "Sonntag".
QString weekdayName(int weekday);

// The first entry of a page: 16 × day + 128 × bank.
int clockPageBase(int bank, int day);

// The nine switching-time parameters of an entry.
struct ClockTimeParameters {
    std::int16_t astroMode = 0;
    std::int16_t offsetKind = 0;
    QString offset;
    QString earliest;
    QString latest;
    std::int16_t earlyAction = 0;
    std::int16_t lateAction = 0;
    QString randomEarlier;
    QString randomLater;
    friend bool operator==(const ClockTimeParameters &, const ClockTimeParameters &) = default;
};
ClockTimeParameters clockTimeParameters(const ProjectData &data, int entry);
void setClockTimeParameters(ProjectData &data, int entry, const ClockTimeParameters &parameters);

// An entry's rows of the seven clock action tables (switch, decentral,
// dimmer, timer, function module, audio command, audio volume).
using ClockActions = SourceActions;
ClockActions clockActions(const ProjectData &data, int entry);
// Every value of the entry's seven rows becomes the set's (zeros included).
void setClockActions(ProjectData &data, int entry, const ClockActions &actions);
// The entry's actions and switching-time parameters as in a new project.
void clearClockEntry(ProjectData &data, int entry);
// Exchanges the actions and switching-time parameters of two entries.
void swapClockEntries(ProjectData &data, int a, int b);

// The letters of the entry's function button: O, D, T, F, A.
QString clockEntrySummary(const ProjectData &data, int entry);

// What the clock window shows in a row: description, time text and box.
struct ClockRowValues {
    QString text;
    QString time;
    bool enabled = true;
    friend bool operator==(const ClockRowValues &, const ClockRowValues &) = default;
};

// Whether the row with time text `upper` moves below the next row with
// `lower`: by character code, an empty upper time always moves down, an
// empty lower time never lets the upper one pass (two empty rows stay).
bool clockTimeGoesAfter(const QString &upper, const QString &lower);

// Sorts the 16 rows of the page starting at entry `base` by their time
// texts (16 passes of neighbour swaps; equal times keep their order),
// moving each entry's actions and switching-time parameters along.
// `swapped(r)` runs after rows r and r + 1 changed places in `rows`.
void sortClockPage(ProjectData &data, int base, std::array<ClockRowValues, kClockRows> &rows,
                   const std::function<void(int)> &swapped = {});

// The clock window's working copies of the descriptions, times, enabled
// flags and clock names.
struct ClockWork {
    std::array<QString, 256> text;
    std::array<QString, 256> time;
    std::array<QString, 256> enabled;
    std::array<QString, 4> names;
};
ClockWork loadClockWork(const ProjectData &data);
void storeClockWork(ProjectData &data, const ClockWork &work);

// The enabled text of a row: "1" ticked, "0" not.
inline QString enabledText(bool ticked) { return ticked ? QStringLiteral("1") : QStringLiteral("0"); }
// The box of an enabled text: its leading number not 0.
bool enabledFromText(const QString &text);

}  // namespace qov::timeprograms
