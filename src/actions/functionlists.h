#pragma once
// What an event source can make an output do: the function lists of the
// switch rows, of second-generation motor channels and of decentral
// actuator channels. Every entry carries its action code; the working copy
// stores the code, never the entry's position.

#include "actions/workingcopy.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qov::actions {

struct FunctionEntry {
    QString text;
    int code = 0;
    friend bool operator==(const FunctionEntry &, const FunctionEntry &) = default;
};
using FunctionList = QList<FunctionEntry>;

// The position of the first entry with code, -1 when the list lacks it.
int entryOfCode(const FunctionList &list, int code);

// ---- Switch rows -----------------------------------------------------------

// The function-module type of a function-module source (module = source / 7);
// a type text that is no whole number counts as 0.
int templateTypeOfSource(const ProjectData &data, int source);

// The list of switch row 0 to 7: "-", "Aus", "Ein", "Impuls", the toggle
// entry, "Auf/Stop" (even rows) or "Ab/Stop" (odd rows), "Stop", plus
// "Thermo (alte Thermostaten)" for keys; for thermostat sources "-" and
// "Thermo" (valve, even source) or "Alarm" (odd). The toggle entry reads
// "Um NICHT UNTERSTÜZT" for a function-module source of type 3 to 8.
FunctionList switchFunctionList(SourceKind kind, int source, int row, int templateType);

// The pair rule of an old motor drive (rows 2k and 2k + 1) when code is
// chosen on row: writes plane 0 of the row and, where the rule says so, of
// the other row of the pair. message is the information to show (empty for
// none); tickPartner asks the caller to tick the other row's box.
struct SwitchChoice {
    QString message;
    bool tickPartner = false;
};
SwitchChoice chooseSwitchFunction(WorkingCopy &copy, int module, int row, int code);

// The quick buttons of the switch page.
enum class QuickButton { AllNeutral, AllOff, AllOn, BlindsUp, BlindsDown, BlindsStop };
// The row codes a quick button leaves; clearFirst: the rows are first all
// cleared and unticked before the codes are set.
struct QuickResult {
    std::array<int, 8> codes{};
    bool clearFirst = false;
};
QuickResult quickButtonCodes(QuickButton button);
// "Alle 512 Ausgänge neutral": plane 0 of every output of modules 0 to 63.
void clearAllSwitchFunctions(WorkingCopy &copy);

// A name the prompt may replace: empty, one to three blanks, or the prompt.
bool isEmptyName(const QString &name);
QString namePrompt();

// ---- Dimmer channels ---------------------------------------------------------

// The 16 tempo entries ("Sehr hoch" ... "23 Sek."), by DimmerTempoCode.
const QStringList &dimmerTempoTexts();

// ---- Motor channels ----------------------------------------------------------

// The drive type of a motor channel: its first two characters as a number,
// -1 when they are not one (GetLeadingCode).
int driveTypeOf(const QString &driveTypeText);
// The key function of a motor channel, nullopt for a text that is no whole
// number.
std::optional<int> keyFunctionOf(const QString &text);
bool isSlatDrive(int driveType);

// The REG list of a second-generation motor channel for the source kind,
// the drive type (0 to 11) and the key function; empty for thermostat
// sources and drive types outside 0 to 11 (such a row has no list).
FunctionList regBlindFunctionList(SourceKind kind, int driveType, int keyFunction);

// Sliders a motor code shows: position for 14 and 16, slats for 15 and 16 on
// slat drives only.
bool codeShowsPosition(int code);
bool codeShowsSlats(int code, int driveType);
// A stored position or slat value (0 to 1000) as slider percent: divided by
// 10, half to the even neighbour.
int sliderFromStored(int stored);

// ---- Decentral channels ------------------------------------------------------

// 1 switch, 2 motor, 0 none, by technology (40, 41, 42) and channel 0 or 1.
int GetDecentralChannelKind(int technology, int channel);
// The entry text of a text id for a drive type and key function, with the
// fallbacks to drive type 0 and key function 0, "-" for an unknown id.
QString GetDecentralFunctionText(int textId, int driveType, int keyFunction);
FunctionList decentralSwitchFunctions(SourceKind kind);
FunctionList decentralBlindFunctions(SourceKind kind, int driveType, int keyFunction);
// The whole list of a decentral channel of the given kind (empty for kind 0).
FunctionList decentralFunctionList(SourceKind kind, int channelKind, int driveType, int keyFunction);

}  // namespace qov::actions
