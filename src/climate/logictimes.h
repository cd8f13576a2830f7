#pragma once
// The wait and repeat times of a logic module's two results as the logic
// window's four read-only fields show them ("00h01m30s", "nicht warten",
// "nicht wiederholen") and as the time panel sets them: hours 0 to 1,
// minutes and seconds 0 to 59.

#include <QString>

namespace qov::climate {

// Fields 0 and 2 are the waits of result «1» and «0», fields 1 and 3 their
// repeats.
constexpr int LogicTimeFields = 4;
constexpr int MaxLogicHours = 1;
constexpr int MaxLogicMinutes = 59;
constexpr int MaxLogicSeconds = 59;

struct LogicTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    friend bool operator==(const LogicTime &, const LogicTime &) = default;
};

// "nicht warten" for a wait field, "nicht wiederholen" for a repeat field.
QString logicTimeNoneText(int field);

// The panel's start values for a field's text: the number before the first
// "h", the one between it and the next "m", and the two characters after
// that "m". A none text, a part that is missing or no number, or a time
// beyond the spinners (a file written elsewhere) starts at 0, 0, 0.
LogicTime logicTimeStart(const QString &shown);

// What "OK" writes into the field: its none text for 0, 0, 0, else
// "HHhMMmSSs".
QString logicTimeText(const LogicTime &time, int field);

}  // namespace qov::climate
