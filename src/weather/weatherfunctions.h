#pragma once
// The 32 weather functions as the weather editor sees them: the sensor
// scales, the texts of its lists, the enabling outputs on offer, the
// indoor sensors, the close check, the wait and repeat times of the time
// entry, and the actions of a weather event for the clipboard and for
// deleting a function.

#include "core/projectdata.h"
#include "core/switchoutputlist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace qov::weather {

// Sensors 0 to 6: sun east, south, west, daylight, outdoor and indoor
// temperature, wind speed.
constexpr int SensorCount = 7;
constexpr int SensorSunEast = 0;
constexpr int SensorDaylight = 3;
constexpr int SensorOutdoor = 4;
constexpr int SensorIndoor = 5;
constexpr int SensorWind = 6;
// Station type 3 (WSC11) widens the daylight scale to 999 Lux.
constexpr int StationWsc11 = 3;
constexpr int StationNone = 2;

// The scale of a sensor's threshold sliders: values from bottom to
// bottom + span, shown with unit.
struct SensorScale {
    int bottom = 0;
    int span = 1;
    const char *unit = "";  // " kLux", " Lux", " °C", " km/h" (UTF-8)
};
SensorScale sensorScale(int sensor, int stationType);

// The threshold and test-mode tables of a sensor.
FixedTable<QString, model::WeatherFunctions> &upperThresholds(ProjectData &pd, int sensor);
FixedTable<QString, model::WeatherFunctions> &lowerThresholds(ProjectData &pd, int sensor);
FixedTable<std::int16_t, model::WeatherFunctions> &testModes(ProjectData &pd, int sensor);

// The entries of the editor's lists, in the order of their codes.
QStringList testModeEntries();        // "Nicht prüfen", "Erfüllt, wenn", "Nicht erfüllt, wenn"
QStringList windDirectionEntries();   // "nicht prüfen", "Ost", ... "Nordwest"
QStringList precipitationEntries();   // "Nicht prüfen", "Ja", "Nein"
QStringList dataErrorEntries();
QStringList linkEntries();
QStringList startModeEntries();
// The sensor names of the test panel's rows and of the summary boxes.
QString sensorName(int sensor);

// The summary box of the wind direction and the precipitation: "---" for
// code 0, else the direction's name or "ja"/"nein". Codes outside the
// lists show "---".
QString windDirectionSummary(std::int16_t code);
QString precipitationSummary(std::int16_t code);
// The caption of the button that opens the test panel, by link; empty for
// a link outside 0 and 1 (the caption then stays as it was).
QString testButtonCaption(std::int16_t link);
// The list line of a function: "07: " + description.
QString functionLine(int function, const QString &description);
// "Wetterfunktion W07".
QString pageCaption(int function);

// What a daylight threshold is stored as: its scale's end (249, 999 for
// station type 3) as one below it; every other text unchanged.
QString storedDaylightThreshold(const QString &text, int stationType);

// The enabling outputs the lists offer (FillEnableOutputCombos): the named
// outputs of core/switchoutputlist.h.
QList<CodedEntry> enableOutputEntries(const ProjectData &pd);

// The indoor sensors the list offers: the sensor texts of thermostats 0 to
// the highest one used (0 when none is), then "---".
QStringList indoorSensorEntries(const ProjectData &pd);
// The entry a stored sensor selects: the last whose text up to its first
// ":" (not empty) equals the stored text up to its first ":"; else the
// last entry ("---").
int indoorSensorIndex(const QStringList &entries, const QString &stored);

// The first active function without a description, or -1.
int firstActiveWithoutDescription(const ProjectData &pd);
// "Wetterfunktion W03: Das Feld «Beschreibung:» darf nicht leer sein!"
QString missingDescriptionText(int function);

// The caption of a state's action button and whether it is bold.
struct SummaryCaption {
    QString text;
    bool bold = false;
};
SummaryCaption eventSummary(const ProjectData &pd, int function, int state);

// "Funktionen für Wetterfunktion «…»: Prüfbedingungen = «erfüllt»" (state
// 0) or "«nicht erfüllt»" (state 1).
QString actionEditorCaption(const QString &description, int state);

// ---- Wait and repeat times -----------------------------------------------

struct Hms {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
// The spinners a time box opens with: the parts before "h", between "h" and
// "m", and the two characters after "m" of a text that starts with a
// digit; all 0 for the texts of no time or a part that cannot be read.
// Parts beyond the spinners' ranges (hours 0 to 1, minutes and seconds 0
// to 59) open at the range's end.
Hms timeEntryStart(const QString &shown);
// The box text "01h30m00s"; zero is "nicht warten" for a wait box (0, 2),
// "nicht wiederholen" for a repeat box (1, 3).
QString timeEntryText(const Hms &time, int box);

// ---- The actions of a weather event ------------------------------------

// Every action value of one event in the eight weather action tables.
struct WeatherActions {
    std::array<std::vector<std::int16_t>, 8> rows;
};
WeatherActions readWeatherActions(const ProjectData &pd, int event);
// Replaces every value, zeros included.
void writeWeatherActions(ProjectData &pd, int event, const WeatherActions &actions);
void clearWeatherActions(ProjectData &pd, int event);

// Deletes a function: both events' actions and every table of the
// function back to its defaults.
void deleteWeatherFunction(ProjectData &pd, int function);

}  // namespace qov::weather
