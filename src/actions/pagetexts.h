#pragma once
// The texts of the timer, function-module, audio and clock-selection pages
// and of the decentral actuator rows: help boxes, list entries, labels and
// the motor info text. Kept apart from the windows so they can be checked
// without one.

#include "core/projectdata.h"

#include <QString>
#include <QStringList>

namespace qov::actions {

// ---- Timers and function modules -------------------------------------------

// The help box of a timer action: its lines, each followed by CR LF;
// "Keine Funktion" (no line break) for 0 and any code without an entry.
QString timerHelpText(int code);

// The help box of a function-module action for a module whose type text is
// typeText: the action's lines and an empty line ("Keine Steuerung
// ausgewählt" for 0 and any code without an entry), then the type line
// "Funktionsmodul-Typ 03: <name>". A type text that is not one of "0" to
// "16" leaves the type line out.
QString templateHelpText(int code, const QString &typeText, const ProjectData &data);

// "Timer 05", "Funktionsmodul 05".
QString timerTitle(int timer);
QString templateTitle(int module);

// ---- Audio devices -----------------------------------------------------------

constexpr int AudioCodes = 24;  // "-" and the commands 1 to 23
constexpr int AudioVolumeCode = 10;
constexpr int AudioFirstFavourite = 15;
constexpr int AudioLastFavourite = 23;
constexpr int AudioResetVolume = 10;

// The 24 entries of a slot's function list, by code: a command is plain
// when the slot's capability flag is exactly "true", else in "[[" "]]".
QStringList audioFunctionTexts(const ProjectData &data, int slot);

// What a row shows for its command (the display states of the page).
bool audioShowsVolume(int code);
bool audioShowsPlay(int code);
// A stored volume as the spinner can hold it (0 to 100).
int audioSpinnerVolume(int stored);

// ---- Clock selections --------------------------------------------------------

// "-", "Aus", "Ein", "Um", by code.
const QStringList &msaTexts();
// "S1: Wochenschaltuhr «name»" ... "S4: Tagesschaltuhr «name»".
QString clockSelectionLabel(int clock, const QString &name);

// ---- Decentral actuator rows --------------------------------------------------

// A lock of a motor channel is linked when its enable digit (the text's
// first character) is "1"; a text that is no whole number is not linked.
bool lockLinked(const QString &lockText);

// The info field of a decentral motor row: the drive-type name, then a line
// per linked lock (cleaning lock, weather lock, lock-out protection).
QString GetMotorInfoText(const QString &driveTypeText, bool cleaningLock, bool weatherLock, bool lockOut);

// The channel labels of a decentral actuator's two rows by technology code.
QString decentralRowLabel(int technology, int row);

}  // namespace qov::actions
