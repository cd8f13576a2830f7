#pragma once
// The clock sequencer: per clock S1 to S4 a mode, a code for each of the
// twelve dated rows the clocks share, the behaviour at midnight and at a
// restart of the Master, and which missed commands are caught up. The
// window edits working copies; OK checks everything first and writes the
// tables and the manual clock selection only when all checks pass.

#include "timeprograms/msa.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::timeprograms {

constexpr int kSequencerRows = 12;
constexpr int kSequencerClocks = 4;

enum SequencerMode : int { AlwaysOff = 0, AlwaysOn = 1, DatesOnly = 2, ManualOnly = 3, DatesAndManual = 4 };

struct SequencerWork {
    std::array<std::int16_t, kSequencerClocks> mode{};
    std::array<QString, kSequencerRows> date;
    std::array<std::int16_t, kSequencerRows> everyYear{};
    std::array<std::array<std::int16_t, kSequencerClocks>, kSequencerRows> rowState{};
    std::array<std::int16_t, kSequencerClocks> atMidnight{};
    std::array<std::int16_t, kSequencerClocks> atRestart{};
    std::array<std::int16_t, kSequencerClocks> catchUpSwitch{};
    std::array<std::int16_t, kSequencerClocks> catchUpDimmer{};
    std::array<std::int16_t, kSequencerClocks> catchUpTimer{};
    friend bool operator==(const SequencerWork &, const SequencerWork &) = default;
};

// The opening of the sequencer window: the project counts as modified and
// no clock catches up timer commands (timer commands cannot be caught up),
// whether the window is confirmed or not. Returns the working copies.
SequencerWork openSequencer(ProjectData &data);
void writeSequencerWork(ProjectData &data, const SequencerWork &work);

// The entries of the boxes.
QStringList sequencerModeEntries();          // "Dauernd aus" .. "Datum + manuell"
QStringList sequencerRowEntries();           // "---", "Aus", "Ein"
// The midnight and restart entries of a mode (empty for modes without).
QStringList sequencerMidnightEntries(int mode);

// Which boxes of a clock a mode shows.
struct SequencerModeView {
    bool rows = false;
    bool midnightRestart = false;
    bool catchUp = false;
};
SequencerModeView sequencerModeView(int mode);

// A mode picked by the installer (after a Yes): the new mode, and code 0
// in every working value whose box the mode shows afresh. Values the mode
// hides keep their former working values.
void applySequencerModeChange(SequencerWork &work, int clock, int mode);

// The date of a row, when its text reads as day, month and year
// ("dd.mm.yyyy", or "dd.mm.yy" for 20yy); an invalid date otherwise.
QDate sequencerDate(const QString &text);
// Rows in date order (four-digit years; equal dates keep their order),
// then rows whose date does not read, then the empty rows; each row takes
// its every-year flag and the codes of all four clocks along.
void sortSequencerRows(SequencerWork &work);

// The warning of a midnight (m) and restart (n) choice in "Nur manuell"
// (positions in their boxes, -1 for none); empty when there is none.
QString midnightRestartWarning(int m, int n);

// The OK of the window on its sorted working copies: the check of the
// "Datum + manuell" clocks (an information box, or a question whose Yes
// and Cancel keep the window open), then the checks of the manual clock
// selection; only when all pass are the sequencer tables, the clock
// selection and the feedback names written and the status bar refreshed.
// True when the window may close.
bool confirmSequencer(ProjectData &data, const SequencerWork &work, const MsaWork &msa, const QDate &today);

}  // namespace qov::timeprograms
