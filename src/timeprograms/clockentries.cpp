/*
 * Maps clocks and weekdays to pages of entries and reads, writes, clears, swaps and sorts those
 * entries. An entry's project data has two parts, its actions and its switching-time parameters,
 * and clearing or swapping must treat both. Its text, time and box are handled apart: they travel
 * in ClockRowValues or ClockWork and are written to the project by storeClockWork.
 */
#include "timeprograms/clockentries.h"

#include "core/actionsummary.h"
#include "core/numbers.h"
#include "core/projectdata.h"

#include <algorithm>
#include <utility>

namespace qov::timeprograms {

QString clockCaption(int clock)
{
    switch (clock) {
    case 0: return QStringLiteral("S1: Wochenschaltuhr");
    case 1: return QStringLiteral("S2: Wochenschaltuhr");
    case 2: return QStringLiteral("S3: Tagesschaltuhr");
    case 3: return QStringLiteral("S4: Tagesschaltuhr");
    default: return {};
    }
}

// Clocks 0 and 2 share bank 0, clocks 1 and 3 share bank 1. They do not collide, because the
// weekly clocks use days 0 to 6 and the daily ones day 7.
int clockBank(int clock) { return clock % 2; }

bool clockHasWeekdays(int clock) { return clock < 2; }

// A weekday out of range is pulled to the nearest one, so 9 becomes 6. The daily clocks ignore the
// weekday.
int clockPageDay(int clock, int weekday) { return clockHasWeekdays(clock) ? std::clamp(weekday, 0, 6) : 7; }

QString weekdayName(int weekday)
{
    static const std::array<const char *, 7> names = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                                      "Freitag", "Samstag",  "Sonntag"};
    // The range test must come before the cast, which would turn a negative day into a huge index.
    return weekday >= 0 && weekday < 7 ? QString::fromLatin1(names[std::size_t(weekday)]) : QString();
}

int clockPageBase(int bank, int day) { return clockEntryIndex(0, day, bank); }

ClockTimeParameters clockTimeParameters(const ProjectData &data, int entry)
{
    ClockTimeParameters p;
    p.astroMode = data.array_ClockEntryAstroMode[entry];
    p.offsetKind = data.array_ClockEntryOffsetKind[entry];
    p.offset = data.array_ClockEntryOffset[entry];
    p.earliest = data.array_ClockEntryEarliest[entry];
    p.latest = data.array_ClockEntryLatest[entry];
    p.earlyAction = data.array_ClockEntryEarlyAction[entry];
    p.lateAction = data.array_ClockEntryLateAction[entry];
    p.randomEarlier = data.array_ClockEntryRandomEarlier[entry];
    p.randomLater = data.array_ClockEntryRandomLater[entry];
    return p;
}

// Must cover the same fields as clockTimeParameters. A field missing from either one would be lost
// when an entry is copied or swapped.
void setClockTimeParameters(ProjectData &data, int entry, const ClockTimeParameters &p)
{
    data.array_ClockEntryAstroMode[entry] = p.astroMode;
    data.array_ClockEntryOffsetKind[entry] = p.offsetKind;
    data.array_ClockEntryOffset[entry] = p.offset;
    data.array_ClockEntryEarliest[entry] = p.earliest;
    data.array_ClockEntryLatest[entry] = p.latest;
    data.array_ClockEntryEarlyAction[entry] = p.earlyAction;
    data.array_ClockEntryLateAction[entry] = p.lateAction;
    data.array_ClockEntryRandomEarlier[entry] = p.randomEarlier;
    data.array_ClockEntryRandomLater[entry] = p.randomLater;
}

ClockActions clockActions(const ProjectData &data, int entry)
{
    return sourceActions(data, ActionFamily::Clock, entry);
}

void setClockActions(ProjectData &data, int entry, const ClockActions &actions)
{
    setSourceActions(data, ActionFamily::Clock, entry, actions);
}

void clearClockEntry(ProjectData &data, int entry)
{
    clearSourceActions(data, ActionFamily::Clock, entry);
    // Default parameters overwrite the old ones. The entry's text, time and enabled value are left
    // alone.
    setClockTimeParameters(data, entry, ClockTimeParameters{});
}

void swapClockEntries(ProjectData &data, int a, int b)
{
    swapSourceActions(data, ActionFamily::Clock, a, b);
    // Entry a is saved before it is overwritten; otherwise both entries would end up with the
    // values of b.
    const ClockTimeParameters pa = clockTimeParameters(data, a);
    setClockTimeParameters(data, a, clockTimeParameters(data, b));
    setClockTimeParameters(data, b, pa);
}

QString clockEntrySummary(const ProjectData &data, int entry)
{
    return actionSummary(data, u"Schaltuhren", entry, u"ODTFA");
}

// Puts rows without a time at the end. Two empty times or two equal ones give false, so such rows
// are not swapped. Times are compared as text, which matches the order of the clock because
// hh.mm.ss has fixed places; a text starting with a letter sorts after the digits.
bool clockTimeGoesAfter(const QString &upper, const QString &lower)
{
    if (lower.isEmpty())
        return false;
    if (upper.isEmpty())
        return true;
    return QString::compare(upper, lower, Qt::CaseSensitive) > 0;
}

void sortClockPage(ProjectData &data, int base, std::array<ClockRowValues, kClockRows> &rows,
                   const std::function<void(int)> &swapped)
{
    // A bubble sort of neighbouring rows; as many passes as rows are always enough. Empty,
    // 08.00.00, 07.00.00 becomes 08, 07, empty after the first pass and 07, 08, empty after the
    // second. Rows with equal times keep their order.
    for (int pass = 0; pass < kClockRows; ++pass) {
        for (int r = 0; r + 1 < kClockRows; ++r) {
            if (!clockTimeGoesAfter(rows[std::size_t(r)].time, rows[std::size_t(r + 1)].time))
                continue;
            // The shown row and its project entry must move together, or a row would end up with
            // the actions of another. base + r is the entry of row r.
            std::swap(rows[std::size_t(r)], rows[std::size_t(r + 1)]);
            swapClockEntries(data, base + r, base + r + 1);
            // The callback is optional. It gets the upper row of the pair, after both swaps are
            // done.
            if (swapped)
                swapped(r);
        }
    }
}

// Copies only texts, times, enabled values and clock names. Actions and parameters stay in the
// project, so changes to them do not wait for storeClockWork.
ClockWork loadClockWork(const ProjectData &data)
{
    ClockWork work;
    for (int e = 0; e < model::ClockEntries; ++e) {
        work.text[std::size_t(e)] = data.array_ClockEntryText[e];
        work.time[std::size_t(e)] = data.array_ClockEntryTime[e];
        work.enabled[std::size_t(e)] = data.array_ClockEntryEnabled[e];
    }
    for (int c = 0; c < model::Clocks; ++c)
        work.names[std::size_t(c)] = data.array_ClockName[c];
    return work;
}

void storeClockWork(ProjectData &data, const ClockWork &work)
{
    for (int e = 0; e < model::ClockEntries; ++e) {
        data.array_ClockEntryText[e] = work.text[std::size_t(e)];
        data.array_ClockEntryTime[e] = work.time[std::size_t(e)];
        data.array_ClockEntryEnabled[e] = work.enabled[std::size_t(e)];
    }
    for (int c = 0; c < model::Clocks; ++c)
        data.array_ClockName[c] = work.names[std::size_t(c)];
}

// Not only 1 counts as enabled: a leading number of -1 does as well.
bool enabledFromText(const QString &text) { return leadingNumber(text) != 0.0; }

}  // namespace qov::timeprograms
