#pragma once
// The logic behind the service dialog: its access code and its reset of
// every key's Web-App properties.
//
// The access code lives in the settings store (key ServiceCode of the
// program's settings), so an installation can change it without a new
// build. It is read only to compare an entry with it, never written to the
// log or shown, and a wrong entry is answered only after a pause, so
// trying codes one after another is slow.

#include <QString>
#include <chrono>

namespace qov {

class ProjectData;

// The settings key of the access code and the code an installation has
// when the key is not set.
QString serviceCodeSettingKey();
QString defaultServiceCode();

// True when the entry is the access code exactly, or the code followed by
// CR LF (Enter in the entry box). An empty code in the settings admits no
// one.
bool IsServiceCodeEntry(const QString &entry);

// How long the dialog waits before it answers a wrong entry. Tests set 0.
std::chrono::milliseconds wrongServiceCodePause();
void setWrongServiceCodePause(std::chrono::milliseconds pause);

// Every key's Web-App record (input ids 0 to 1023) to its defaults. The
// installer asked for it, so the project is marked modified.
void ResetAllWebAppElements(ProjectData &pd);

}  // namespace qov
