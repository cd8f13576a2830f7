#pragma once
// The switch page of the output setup window: how a REG module is shown
// by its technology, and the edits of its rows that go straight into the
// project tables.

#include "core/projectdata.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace qov::outputs {

// Eight output rows, or four Mk2 motor channel rows (codes 5 and 6).
// A damaged technology (no code) shows eight output rows.
bool showsMotorChannels(int technologyCode);
// The photo of a technology: 1, 2, 8, 12; -1 for "Virtuell" and codes
// outside the switch technologies.
std::int16_t switchModulePictureIndex(int technologyCode);

// "o05-3" and "o05-2/3".
QString switchOutputLabel(int module, int output);
QString motorChannelLabel(int module, int channel);
// "Baugruppe o05, Standort: <location>".
QString switchModuleCaption(const ProjectData &data, int module);

QStringList switchRestartEntries();  // "Ausschalten", "Einschalten", "Zustand wie vorher"
QString motorRestartEntry();         // "Nichts machen"

// A technology list entry: its shown name and its code.
struct TechnologyEntry {
    QString name;
    int code = 0;
};
// The entries of a technology list from the technology table, in the given
// code order, each shown without its code.
QList<TechnologyEntry> technologyEntries(const ProjectData &data, const QList<int> &codes);
QList<int> switchTechnologyOrder();     // 00, 07, 01, 05, 02, 06, 03, 04
QList<int> decentralTechnologyOrder();  // 40, 41, 42
QList<int> dimmerTechnologyOrder();     // 20 to 26

// Showing a Mk2 motor module stores "Nichts machen" (0) as the restart
// state of its four channels.
void clearMotorChannelRestart(ProjectData &data, int module);
// "Alle 8 Ausgänge ...": value for the module's eight outputs.
void setAllRestartStates(ProjectData &data, int module, std::int16_t value);
// The names handed to the test windows: count outputs from module * 8.
void copyNamesForTest(ProjectData &data, int module, int count);

}  // namespace qov::outputs
