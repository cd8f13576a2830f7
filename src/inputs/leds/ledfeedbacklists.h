#pragma once
// The entries of the key-LED lists and of the app feedback list: the two
// fixed entries, then switch outputs, outputs of push buttons with a
// built-in actuator, dimmer channels and (LED lists only) the six states of
// every audio slot. Each entry carries its LED feedback code.

#include "core/projectdata.h"
#include "core/switchoutputlist.h"
#include "inputs/appproperties.h"

#include <QList>

namespace qov::inputs {

// LED feedback code families.
namespace ledcode {
constexpr int FirstSwitch = 0;
constexpr int LastSwitch = 1023;
constexpr int FirstDimmer = 1024;
constexpr int LastDimmer = 1151;
constexpr int FirstAudio = 1152;
constexpr int LastAudio = 1343;
constexpr int LastAudioOnline = 1338;  // state 0 of slot 31
constexpr int FirstDez = 1344;
constexpr int LastDez = 1855;
constexpr int AlwaysOff = 1856;
constexpr int AlwaysOn = 1857;
constexpr int AudioStates = 6;
}  // namespace ledcode

// " = Online" to " = Lädt Favorit" for states 0 to 5.
QString audioStateWord(int state);

// "A03-1: " and, only when withName, the name and the state word.
QString audioListText(int slot, int state, const QString &name, bool withName);

// The LED lists' entries (FillLedFeedbackLists) with the filter
// "Nur Einträge mit Bezeichnung anzeigen" on or off.
QList<AppFeedbackEntry> ledFeedbackEntries(const ProjectData &pd, bool onlyNamedEntries);
// The app feedback list's entries (FillAppFeedbackList): the same without
// the audio states.
QList<AppFeedbackEntry> appFeedbackEntries(const ProjectData &pd, bool onlyNamedEntries);

}  // namespace qov::inputs
