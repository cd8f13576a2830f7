#pragma once
// The drive parameters of a second-generation motor channel: the record of
// 23 texts in the REG or DEZ tables, how its parts read and write, the
// contacts a lock may follow, the checks before the motor frame closes, the
// limits of its time entry, and the five global timings of the older motor
// modules.

#include "core/projectdata.h"
#include "core/switchoutputlist.h"
#include "outputs/technologychange.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qov::outputs {

// The fields in table order.
enum MotorField : int {
    MotTyp,
    MotGesamt,
    MotLamverstell,
    MotWippen,
    MotWippenAuf,
    MotWippenAb,
    MotWippenPause,
    MotUmkehrPause,
    MotReaktionAuf,
    MotReaktionAb,
    MotTuchstraffung,
    MotSoftEndAuf,
    MotSoftEndAb,
    MotSoftOben,
    MotSoftUnten,
    MotReinigung,
    MotAussperr,
    MotWetter,
    MotTastenfunktion,
    MotReinigungOption,
    MotWetterOption,
    MotReserve3,
    MotReserve4,
    MotorFieldCount
};
using MotorRecord = std::array<QString, MotorFieldCount>;

// The record tables (MotorFamily of technologychange.h): REG module or
// bus-coupler slot * 8 + channel, 0 to 1023; DEZ input address of a push
// button with built-in actuator * 2 + channel, 0 to 511. None counts as REG.
QString &motorField(ProjectData &data, MotorFamily family, int index, int field);
const QString &motorField(const ProjectData &data, MotorFamily family, int index, int field);
MotorRecord readMotorRecord(const ProjectData &data, MotorFamily family, int index);
// All 23 fields, the reserved ones included (a copy between channels).
void writeMotorRecord(ProjectData &data, MotorFamily family, int index, const MotorRecord &record);

// The five locks in the order of their fields: soft end at the top, travel
// limit, cleaning lock, lock-out protection, weather lock.
enum MotorLock : int { LockSoftEnd, LockTravelLimit, LockCleaning, LockLockout, LockWeather, MotorLockCount };
constexpr int lockField(int lock) { return MotSoftOben + lock; }

// The drive type list: the table's rows without their code, item code the
// two-digit code.
QList<CodedEntry> driveTypeEntries(const ProjectData &data);
// The list position of a stored drive type; the first entry when its code is
// no number or carried by no entry.
int driveTypePosition(const QList<CodedEntry> &entries, const QString &typ);
// "07Kuppel" from the entry.
QString driveTypeText(const CodedEntry &entry);

QStringList buttonFunctionEntries();   // "Kurz fährt, lang wippt", ...
QStringList cleaningOptionEntries();   // "-", "Sperren", ...
QStringList weatherOptionEntries();    // "-", "Sperren", "Sperren, dann vorherige Position"
// Position 1 of the push-button functions is not offered yet.
constexpr int RefusedButtonFunction = 1;
QString refusedButtonFunctionText();

// A list position stored as text: 0 when it is no number or outside 0 to count - 1.
int storedListPosition(const QString &text, int count);
// The jog count 0 to 16; 0 when the text is no number or outside.
int storedJogCount(const QString &text);
constexpr int MaxJogCount = 16;
// A position 0 to 1000 as slider percent: /10, halves to the even
// neighbour; 0 for a text that is no number, kept within 0 to 100.
int positionToPercent(const QString &text);
QString percentToPosition(int percent);

// A lock field: flag character and contact code. No contact when the code
// is no number, and for the unbound default "00", so that ticking such a
// lock asks for a contact instead of binding output o00-0 unseen.
struct LockBinding {
    bool ticked = false;
    std::optional<int> code;
    friend bool operator==(const LockBinding &, const LockBinding &) = default;
};
LockBinding readLockField(const QString &text);
QString lockFieldText(const LockBinding &binding);  // code "0" without contact

// The contacts of the lock lists: named REG switch outputs, the named
// outputs of push-button actuators (generation 3, technology 40 both
// channels, 42 channel 0; an address held by several slots once), then the
// named dimmer channels.
QList<CodedEntry> motorLockContactEntries(const ProjectData &data);

// The closing checks of the motor frame. The lists a check names.
enum MotorList : int {
    ListSoftEnd,
    ListTravelLimit,
    ListCleaning,
    ListLockout,
    ListWeather,
    ListCleaningOption,
    ListWeatherOption
};
struct MotorLockState {
    std::array<bool, MotorLockCount> ticked{};
    std::array<std::optional<int>, MotorLockCount> code{};  // the selected contact
    int cleaningOption = 0;
    int weatherOption = 0;
};
struct MotorCloseVerdict {
    bool passed = false;
    // The contact checks passed: lists 3 to 5 and both option lists lose
    // their warning colour.
    bool contactsChecked = false;
    QList<int> warned;   // MotorList values
    QString message;
    bool informationBox = false;  // "Information" with its icon, else plain
};
MotorCloseVerdict checkMotorClose(const MotorLockState &state);

// The time entry: minutes, seconds and milliseconds of a duration text.
struct TimeParts {
    int minutes = 0;
    int seconds = 0;
    int millis = 0;
    friend bool operator==(const TimeParts &, const TimeParts &) = default;
};
// Zero when the text does not read or a part lies outside its arrows
// (0 to 59, 0 to 59, 0 to 990).
TimeParts readTimeEntry(const QString &text);
QString timeEntryText(const TimeParts &parts);
int timeEntryMs(const TimeParts &parts);
// The message that refuses ms for value box 0, 1 or 3 to 9, the upper limit
// tested first; nullopt when the value is accepted.
std::optional<QString> timeEntryRefusal(int box, int ms);
// The record field of value box 0 to 9.
int timeBoxField(int box);

// The five global timings of the older motor modules.
struct BlindTimingRange {
    int low;
    int high;
    int pageStep;
    int tick;
    int standard;
};
const std::array<BlindTimingRange, 5> &blindTimingRanges();
std::array<int, 5> blindTimings(const ProjectData &data);
void setBlindTimings(ProjectData &data, const std::array<int, 5> &values);
// "1  Minuten, 59  Sekunden", "120  Millisekunden", "Kein Wippen", "6  Wippungen".
QString blindTimingCaption(int slider, int value);

}  // namespace qov::outputs
