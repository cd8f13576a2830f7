#pragma once
// The 128 thermostat sets as the thermostat window works on them:
// exchanging two sets, the lock mask of the six set temperatures, the
// fixed-position time texts, the entries of the seven input lists, the
// typed-input check, the captions of the valve and alarm buttons and the
// spinners' texts.

#include "core/projectdata.h"
#include "core/switchoutputlist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace qov::climate {

// Exchanges the set at CurrentThermostat with the one at CurrentThermostat
// + offset: all 34 fields and rows 2t, 2t + 1 of both thermostat action
// matrices. The caller keeps both in 0..127 and moves CurrentThermostat.
void MoveThermostat(ProjectData &pd, int offset);

// Lock boxes 0..5 ("Heizen normal" .. "Kühlen abwesend") and the mask.
constexpr int LockBoxes = 6;
int composeLockMask(const std::array<bool, LockBoxes> &ticked);
// A mask of 64 and above ticks nothing.
std::array<bool, LockBoxes> decomposeLockMask(int mask);

// The time entry's kinds: 0 the anti-calcification timer
// ("So 20:00:00 Uhr"), 1 and 2 the two timeouts ("0 Tag, 00 Std, 00 Min,
// 00 Sek").
struct TimeEntry {
    int day = 0;  // weekday 0 "Mo" .. 6 "So", 7 "--"; or days 0..6
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
constexpr int WeekdayOff = 7;
QString weekdayName(int day);  // "Mo" .. "So", "--"
// The spinners a stored text opens with; all 0 when a part cannot be read
// or lies outside its spinner's range.
TimeEntry readTimeEntry(int kind, const QString &text);
QString timeEntryText(int kind, const TimeEntry &time);

// The seven input lists: "Nicht verwendet ------" (9999), then the named
// outputs of core/switchoutputlist.h.
constexpr int NoInput = 9999;
QList<CodedEntry> thermostatInputEntries(const ProjectData &pd);
// The entry a stored input selects: the first carrying its code, the first
// entry for a text that is not a number, -1 for a code no entry carries.
int inputEntryIndex(const QList<CodedEntry> &entries, const QString &stored);

// The typed-input check of the input lists: the first entry whose text
// equals the typed text exactly (case-sensitive, not trimmed), or -1.
int validateInputText(const QStringList &entries, const QString &typed);

// The caption of the valve (row 2t) or alarm (row 2t + 1) button: "---",
// the one linked output ("o05-3", "i012-1"), or "Mehrere ...".
QString thermostatLinkText(const ProjectData &pd, int row);

// A spinner value v as v / 10 in its shortest form ("21.5", "0.6", "2"),
// and the weight's complement 1 - v / 10 ("0.3").
QString spinnerText(int value);
QString complementText(int value);

}  // namespace qov::climate
