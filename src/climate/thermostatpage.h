#pragma once
// What the thermostat window shows and stores of one set, without its
// widgets: the caption, the sensor texts built from the input window's
// selected device, the sensor-2 list, the list of thermostats, the texts a
// virtual thermostat takes from its device's keys, the delete question and
// the help texts.

#include "core/projectdata.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qov::climate {

// How the window was opened: from the input window's "Tempsensor", from the
// main menu on every set, or from the conversion into a virtual thermostat.
enum class ThermoMode { Sensor = 0, AllSets = 1, Converted = 2 };
ThermoMode thermoMode(const ProjectData &pd);

// "Thermostatenmodul TH005, Adresse i012"; "i???" for a free set.
QString thermostatCaption(const ProjectData &pd, int t);

// The input window's selected device: area, room and combination name of
// CurrentCombination joined by " // "; empty when the combination is not
// one of the project's.
QString selectedDeviceText(const ProjectData &pd);
// "Thermo-Adresse i" + the selected slot's address text + ": " + the
// device text.
QString selectedSensorText(const ProjectData &pd);
// The device text, " // " and the label of the selected slot's key 0.
QString convertedTitle(const ProjectData &pd);
// The LED feedback code of the selected slot's key as an input code;
// "9999" for always off and always on.
QString keyFeedbackInput(const ProjectData &pd, int key);

// The sensor-2 list: one entry per slot with an address while the set is in
// use, then "Nicht verwendet ------", which is selected when no entry names
// the stored sensor 2 (the last naming entry wins).
struct SensorTwoList {
    QStringList entries;
    int selected = 0;
};
SensorTwoList sensorTwoList(const ProjectData &pd, int t);
inline const QString NoSensorTwo = QStringLiteral("Nicht verwendet ------");
// What an entry stores: its text up to and including the first ":"; empty
// for "Nicht verwendet ------".
QString sensorTwoStoredText(const QString &entry);

// The list of thermostats: "TH" n ": " title from 0 up to the highest set in
// use (0 when none is).
int lastListedThermostat(const ProjectData &pd);
QString thermostatListText(const ProjectData &pd, int t);

// The weather functions that read a used set's sensor 1 (none for a set not
// in use) and the question naming them.
QList<int> weatherFunctionsOfThermostat(const ProjectData &pd, int t);
QString deleteWeatherQuestion(const ProjectData &pd, int t, const QList<int> &functions);
// Deletes the set: all its fields and both action rows back to their
// defaults, and the named weather functions no longer read its sensor.
void deleteThermostat(ProjectData &pd, int t, const QList<int> &functions);

// Spinner positions of stored numbers (value × 10), kept within the
// spinner's range; `fallback` for a text that is not a number.
int spinnerPosition(const QString &stored, int minimum, int maximum, int fallback);
// A hysteresis below 0.4 is shown and kept as "0.4"; true when it changed.
bool raiseLowHysteresis(ProjectData &pd, int t);

// The 17 help panels beside the sensors, inputs and parameters.
constexpr int HelpPanels = 17;
QString helpCaption(int i);
QString helpText(int i);  // empty outside 0..16

}  // namespace qov::climate
