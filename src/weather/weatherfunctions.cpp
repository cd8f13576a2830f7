/*
 * Turns the weather tables of a ProjectData into the texts, list entries and start values an
 * editor shows, and turns edited values back into what is stored. The functions keep no state of
 * their own: callers pass the project, a function number, a sensor number or an event index, and
 * the tables are reached through that reference. List positions double as stored codes, so the
 * entry lists and the summaries must agree on their order. A function's actions lie in two events,
 * one per state, which weatherEventIndex locates; the read, write and clear functions for actions
 * take that event index, not the function number.
 */
#include "weather/weatherfunctions.h"

#include "core/actionsummary.h"
#include "core/numbers.h"
#include "core/projectreset.h"
#include "core/sensorlinks.h"
#include "core/textroutines.h"

#include <algorithm>
#include <type_traits>

namespace qov::weather {

namespace {

// The literals hold umlauts and guillemets, so they are decoded explicitly as UTF-8 instead of
// relying on a default conversion.
QStringList utf8List(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// The action tables of a weather event, in the clipboard's order.
template <typename Data>
auto actionTables(Data &pd)
{
    using Matrix = std::conditional_t<std::is_const_v<Data>, const ActionMatrix, ActionMatrix>;
    // The position in this array is also the index into WeatherActions::rows. Reading and writing
    // both take the order from here, so a row always returns to the table it came from. A const
    // project yields pointers to const tables, which lets readWeatherActions share this list with
    // the writers.
    return std::array<Matrix *, 8>{&pd.array_matrix_Wetter_Switch, &pd.array_matrix_Wetter_TASwitch, &pd.array_matrix_Wetter_Dimmer,
            &pd.array_matrix_Wetter_Timer,  &pd.array_matrix_Wetter_Template, &pd.array_matrix_Wetter_Upnp,
            &pd.array_volume_Wetter_Upnp,   &pd.array_matrix_Wetter_MSA};
}

}  // namespace

SensorScale sensorScale(int sensor, int stationType)
{
    // The second number is a span, not an upper limit: outdoor runs from -20 to -20 + 70 = 50 °C.
    // For daylight the bottom is 0, so span and top coincide, which storedDaylightThreshold relies
    // on. The three sun sensors share the default case.
    switch (sensor) {
    case SensorDaylight: return {0, stationType == StationWsc11 ? 999 : 249, " Lux"};
    case SensorOutdoor: return {-20, 70, " °C"};
    case SensorIndoor: return {0, 70, " °C"};
    case SensorWind: return {0, 100, " km/h"};
    default: return {0, 95, " kLux"};
    }
}

// Returns a reference into the project, so assigning through it changes the project at once. The
// default case serves wind (6) and also takes every number outside 0 to 5, so a wrong sensor
// number ends up in the wind table. The lower thresholds and the test modes follow the same
// mapping, and the three switches must stay in step.
FixedTable<QString, model::WeatherFunctions> &upperThresholds(ProjectData &pd, int sensor)
{
    switch (sensor) {
    case 0: return pd.array_WeatherUpperSunEast;
    case 1: return pd.array_WeatherUpperSunSouth;
    case 2: return pd.array_WeatherUpperSunWest;
    case 3: return pd.array_WeatherUpperDaylight;
    case 4: return pd.array_WeatherUpperOutdoorTemp;
    case 5: return pd.array_WeatherUpperIndoorTemp;
    default: return pd.array_WeatherUpperWind;
    }
}

FixedTable<QString, model::WeatherFunctions> &lowerThresholds(ProjectData &pd, int sensor)
{
    switch (sensor) {
    case 0: return pd.array_WeatherLowerSunEast;
    case 1: return pd.array_WeatherLowerSunSouth;
    case 2: return pd.array_WeatherLowerSunWest;
    case 3: return pd.array_WeatherLowerDaylight;
    case 4: return pd.array_WeatherLowerOutdoorTemp;
    case 5: return pd.array_WeatherLowerIndoorTemp;
    default: return pd.array_WeatherLowerWind;
    }
}

FixedTable<std::int16_t, model::WeatherFunctions> &testModes(ProjectData &pd, int sensor)
{
    switch (sensor) {
    case 0: return pd.array_WeatherTestSunEast;
    case 1: return pd.array_WeatherTestSunSouth;
    case 2: return pd.array_WeatherTestSunWest;
    case 3: return pd.array_WeatherTestDaylight;
    case 4: return pd.array_WeatherTestOutdoorTemp;
    case 5: return pd.array_WeatherTestIndoorTemp;
    default: return pd.array_WeatherTestWind;
    }
}

QStringList testModeEntries() { return utf8List({"Nicht prüfen", "Erfüllt, wenn", "Nicht erfüllt, wenn"}); }

QStringList windDirectionEntries()
{
    // windDirectionSummary indexes this list with the stored code, so moving an entry would change
    // what existing projects show: code 5 reads "Südost".
    return utf8List({"nicht prüfen", "Ost", "Süd", "West", "Nord", "Südost", "Südwest", "Nordost", "Nordwest"});
}

QStringList precipitationEntries() { return utf8List({"Nicht prüfen", "Ja", "Nein"}); }

QStringList dataErrorEntries()
{
    return utf8List({"Keine Auswertung, aktuelle Prüfbedingung weiter ausführen",
                     "Prüfbedingung «erfüllt» sofort erzwingen", "Prüfbedingung «nicht erfüllt» sofort erzwingen",
                     "Prüfbedingungen sofort sperren"});
}

QStringList linkEntries()
{
    return utf8List({"ODER: Prüfbedingung ist erfüllt, wenn 1 Vergleich erfüllt ist",
                     "UND: Prüfbedingung ist erfüllt, wenn alle Vergleiche erfüllt sind"});
}

QStringList startModeEntries()
{
    return utf8List({"Bei Aktivierung nächste Zustandsänderung ABWARTEN",
                     "Bei Aktivierung aktuellen Zustand SOFORT AUSWERTEN"});
}

QString sensorName(int sensor)
{
    static const char *const names[] = {"Sonne Ost",        "Sonne Süd",       "Sonne West",         "Tageslicht",
                                        "Aussentemperatur", "Innentemperatur", "Windgeschwindigkeit"};
    // The range check comes before the array access; a number outside 0 to 6 gives a null string.
    return sensor >= 0 && sensor < SensorCount ? QString::fromUtf8(names[sensor]) : QString();
}

QString windDirectionSummary(std::int16_t code)
{
    const QStringList entries = windDirectionEntries();
    // Code 0 is a valid entry, "nicht prüfen", but the summary shows it as dashes, just like codes
    // beyond the list.
    if (code <= 0 || code >= entries.size())
        return QStringLiteral("---");
    return entries[code];
}

QString precipitationSummary(std::int16_t code)
{
    switch (code) {
    case 1: return QStringLiteral("ja");
    case 2: return QStringLiteral("nein");
    default: return QStringLiteral("---");
    }
}

QString testButtonCaption(std::int16_t link)
{
    const QString head = QString::fromUtf8("Prüfbedingung\r\ndefinieren\r\n\r\n");
    if (link == 0)
        return head + QString::fromUtf8("«ODER»");
    if (link == 1)
        return head + QString::fromUtf8("«UND»");
    return QString();
}

QString functionLine(int function, const QString &description)
{
    return PadToTwoDigits(std::int16_t(function)) + QStringLiteral(": ") + description;
}

QString pageCaption(int function) { return QStringLiteral("Wetterfunktion W") + PadToTwoDigits(std::int16_t(function)); }

QString storedDaylightThreshold(const QString &text, int stationType)
{
    // Using the span as the end value works because the daylight scale starts at 0. With the
    // ordinary scale "249" becomes "248", with station type 3 "999" becomes "998".
    const int end = sensorScale(SensorDaylight, stationType).span;
    const std::optional<double> value = parseNumber(text);
    // Only an exact match is replaced; text that is no number, or a number above the end, passes
    // through as typed.
    if (value && *value == end)
        return QString::number(end - 1);
    return text;
}

QList<CodedEntry> enableOutputEntries(const ProjectData &pd) { return namedOutputEntries(pd); }

QStringList indoorSensorEntries(const ProjectData &pd)
{
    int last = 0;
    // Searching from the top finds the highest used thermostat first. If none is used, last stays
    // 0 and thermostat 0 is still offered.
    for (int t = model::Thermostats - 1; t >= 0; --t) {
        if (pd.array_ThermoUsed[t] == QLatin1String("1")) {
            last = t;
            break;
        }
    }
    QStringList entries;
    // Unused thermostats below the highest used one stay in the list, so an entry's position
    // equals its thermostat number. With 0 and 3 used, the list has four sensor texts and then the
    // dashes, five entries in all.
    for (int t = 0; t <= last; ++t)
        entries << pd.array_ThermoSens1[t];
    entries << QStringLiteral("---");
    return entries;
}

int indoorSensorIndex(const QStringList &entries, const QString &stored)
{
    // Starts at the closing "---" entry, which remains the answer when the stored text has no key
    // or nothing matches. An empty list would give -1.
    int chosen = int(entries.size()) - 1;
    const QString storedKey = sensorKey(stored);
    if (storedKey.isEmpty())
        return chosen;
    for (int i = 0; i < entries.size(); ++i) {
        const QString key = sensorKey(entries[i]);
        // The loop runs on after a match, so of several entries with the same key the last one
        // wins.
        if (!key.isEmpty() && key == storedKey)
            chosen = i;
    }
    return chosen;
}

int firstActiveWithoutDescription(const ProjectData &pd)
{
    for (int f = 0; f < model::WeatherFunctions; ++f) {
        if (pd.array_WeatherActive[f] == QLatin1String("1") && pd.array_WeatherText[f].isEmpty())
            return f;
    }
    return -1;
}

QString missingDescriptionText(int function)
{
    return QStringLiteral("Wetterfunktion W") + PadToTwoDigits(std::int16_t(function)) +
           QString::fromUtf8(": Das Feld «Beschreibung:» darf nicht leer sein!");
}

SummaryCaption eventSummary(const ProjectData &pd, int function, int state)
{
    const QString letters = actionSummary(pd, u"Wetter", weatherEventIndex(function, state), u"ODTFAU");
    // No letters means the event has no action to report, and the caption then stays in normal
    // weight.
    if (letters.isEmpty())
        return {QStringLiteral("Funktion leer"), false};
    return {QStringLiteral("Verwendet: ") + letters, true};
}

QString actionEditorCaption(const QString &description, int state)
{
    return QString::fromUtf8("Funktionen für Wetterfunktion «") + description +
           (state == 0 ? QString::fromUtf8("»: Prüfbedingungen = «erfüllt»")
                       : QString::fromUtf8("»: Prüfbedingungen = «nicht erfüllt»"));
}

Hms timeEntryStart(const QString &shown)
{
    // The texts for zero, such as "nicht warten", start with a letter and end here with all parts
    // 0, so timeEntryText's output for zero reads back as zero.
    if (shown.isEmpty() || !shown.front().isDigit())
        return {};
    const qsizetype h = shown.indexOf(QLatin1Char('h'));
    // The search for "m" starts behind the "h", so the minutes part cannot get a negative length.
    // In "01h30m15s" h is 2 and m is 5, which gives "01", "30" and "15".
    const qsizetype m = h < 0 ? -1 : shown.indexOf(QLatin1Char('m'), h + 1);
    if (h < 0 || m < 0)
        return {};
    const std::optional<std::int16_t> hours = tryInt16(shown.left(h));
    const std::optional<std::int16_t> minutes = tryInt16(shown.mid(h + 1, m - h - 1));
    const std::optional<std::int16_t> seconds = tryInt16(shown.mid(m + 1, 2));
    // One unreadable part discards the whole time instead of keeping the other two.
    if (!hours || !minutes || !seconds)
        return {};
    // "02h75m10s" opens as 1, 59 and 10.
    return {std::clamp(int(*hours), 0, 1), std::clamp(int(*minutes), 0, 59), std::clamp(int(*seconds), 0, 59)};
}

QString timeEntryText(const Hms &time, int box)
{
    if (time.hours == 0 && time.minutes == 0 && time.seconds == 0)
        return box % 2 == 0 ? QStringLiteral("nicht warten") : QStringLiteral("nicht wiederholen");
    // Two digits per part keep the form timeEntryStart takes apart, where the seconds are exactly
    // the two characters after "m".
    return PadToTwoDigits(std::int16_t(time.hours)) + QLatin1Char('h') + PadToTwoDigits(std::int16_t(time.minutes)) +
           QLatin1Char('m') + PadToTwoDigits(std::int16_t(time.seconds)) + QLatin1Char('s');
}

WeatherActions readWeatherActions(const ProjectData &pd, int event)
{
    WeatherActions actions;
    const auto tables = actionTables(pd);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const ActionMatrix &m = *tables[i];
        const std::int16_t *row = m.row(event);
        // Copies the values, so the result stays unchanged when the project is edited or the event
        // is cleared afterwards. Each vector takes the row length of its own table.
        actions.rows[i].assign(row, row + m.rowSize());
    }
    return actions;
}

void writeWeatherActions(ProjectData &pd, int event, const WeatherActions &actions)
{
    const auto tables = actionTables(pd);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        ActionMatrix &m = *tables[i];
        std::int16_t *row = m.row(event);
        const std::vector<std::int16_t> &values = actions.rows[i];
        // The table's row length governs the loop: missing values become 0 and surplus ones are
        // ignored. A default WeatherActions with its eight empty vectors therefore empties the
        // event.
        for (std::size_t c = 0; c < m.rowSize(); ++c)
            row[c] = c < values.size() ? values[c] : 0;
    }
}

void clearWeatherActions(ProjectData &pd, int event)
{
    for (ActionMatrix *m : actionTables(pd))
        m->clearRow(event);
}

void deleteWeatherFunction(ProjectData &pd, int function)
{
    // Both states have their own event row, so each must be cleared; the reset that follows is
    // called with the function as both first and last entry, limiting it to this one.
    clearWeatherActions(pd, weatherEventIndex(function, 0));
    clearWeatherActions(pd, weatherEventIndex(function, 1));
    ResetWeatherEntries(pd, function, function);
}

}  // namespace qov::weather
