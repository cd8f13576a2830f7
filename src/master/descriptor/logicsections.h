#pragma once
// Building blocks of the weather, logic, time switch and camera sections
// that are worth reaching on their own: the assignment block of a result
// signal, the values worked out from stored texts, and the clock
// sequencer's time events.

#include "master/descriptor/run.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace qov::descriptor {

// ---- Shared by these sections ------------------------------------------------
// A wait or repeat time "HH.MM.SS" in milliseconds; "nicht warten", "nicht
// wiederholen" and any text that is no time give 0.
long long timeTextMs(const QString &text);
// A value the editors offer from `lowest` to `highest` only. One outside
// came in with the file: it is reported once per run and table, naming the
// writer, and the nearest offered value is used.
std::int16_t offeredValue(DescriptorRun &run, const char *writer, const char *table, int index, std::int16_t value,
                          std::int16_t lowest, std::int16_t highest);

// ---- Result signals of the Master logic modules ------------------------------
// Weather functions (logic modules 0 to 31) and the logic editor's modules
// (32 to 63) share the shape of their result blocks; they differ in the
// matrices read and in how deep the audio actions stand.
enum class ResultFamily { Weather, Logic };

// The assignment block of one result source (2 × function or module +
// code; code 0 is written under signal 1, code 1 under signal 0): the
// `<assignmentList>` at level 4 with everything the source does, or the
// empty text when the source acts on nothing.
QByteArray buildResultAssignmentList(DescriptorRun &run, ResultFamily family, int sourceIndex);
void appendResultAssignmentList(QByteArray &out, DescriptorRun &run, ResultFamily family, int sourceIndex);
// The start of a Master logic module (type code E3000): its module line,
// its name "<namePrefix> <number>: <description>" and its progress mark.
void appendLogicModuleStart(QByteArray &out, DescriptorRun &run, int index, QByteArrayView namePrefix, int number,
                            const QString &description);
// The module's lookup table, `<logic lut="<64 hexadecimal digits>" />`.
void appendLookupTable(QByteArray &out, QByteArrayView table);
// The module's delays, `<filter riseDelay="ms" fallDelay="ms" />`.
void appendFilter(QByteArray &out, long long riseMs, long long fallMs);
// Both result signals of weather function or logic module `number`, signal
// 0 (source 2 × number + 1) first: each its `<signal index time>` line at
// level 3, its block and its end tag. repeatMs0 and repeatMs1 are the
// repeat intervals of signals 0 and 1.
void appendResultSignals(QByteArray &out, DescriptorRun &run, ResultFamily family, int number, long long repeatMs0,
                         long long repeatMs1);

// ---- Weather functions -------------------------------------------------------
// A weather value input: 3 to 5 sun east, south, west, 6 daylight, 7 outdoor
// and 8 indoor temperature, 9 wind. upper and lower are the ">=" and "<="
// threshold texts, taken as whole numbers; the result is the threshold and
// hysteresis the Master compares with, in single precision.
struct WeatherThreshold {
    QByteArray threshold;
    QByteArray hysteresis;
};
WeatherThreshold weatherThreshold(int input, double upper, double lower);

// ---- Logic modules -----------------------------------------------------------
// The 64-digit lookup table of a truth table text ("10001000": the first
// character is input combination 7, the last combination 0).
QByteArray logicTableText(const QString &truthTable);

// ---- Clock sequencer ---------------------------------------------------------
// The day of a leap year (1 January 0, 29 February 59, 31 December 365)
// named by the first six characters of a sequencer date, "dd.mm."; nothing
// when they name no day.
std::optional<int> dayOfLeapYear(const QString &dateText);
// The 368-bit annual day mask of a day as 92 upper-case hexadecimal digits,
// most significant first; no day gives 92 zeros.
QByteArray annualDayMask(std::optional<int> day);

// The sequencer time events of clock module `clockIndex` (0 S1, 1 S2, 2 S3,
// 3 S4), appended as complete lines at level 3 and 4.
void generateTimeEvents(QByteArray &out, DescriptorRun &run, int clockIndex);

}  // namespace qov::descriptor
