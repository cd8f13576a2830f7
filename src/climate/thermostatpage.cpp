/*
 * Builds the texts, lists and positions that a thermostat page shows, and applies its few changes
 * straight to ProjectData. Texts about the selected device start from CurrentCombination and
 * CurrentSlot, which are checked first, while the set number t is used as an index unchecked and
 * must be in range. Sensors are tied together by text: the part of an entry that sensorKey returns
 * is what a set stores and what later finds the entry again. A delete needs a fixed order: collect
 * the weather functions, build the question, then call deleteThermostat, because the first two
 * read fields that the last one resets.
 */
#include "climate/thermostatpage.h"

#include "core/numbers.h"
#include "core/projectreset.h"
#include "core/sensorlinks.h"
#include "core/textroutines.h"

#include <algorithm>
#include <cmath>

namespace qov::climate {

namespace {

const QString Separator = QStringLiteral(" // ");
const QString SensorPrefix = QStringLiteral("Thermo-Adresse i");
constexpr int AlwaysOff = 1856;
constexpr int AlwaysOn = 1857;

bool validCombination(int c) { return c >= 0 && c < model::Combinations; }

// Both selections must be in range before slotIndex or keyEntryIndex turns them into a table
// position. Callers put an empty text or "9999" in place of the value when this fails.
bool validSlot(const ProjectData &pd)
{
    return validCombination(pd.CurrentCombination) && pd.CurrentSlot >= 0 &&
           pd.CurrentSlot < model::SlotsPerCombination;
}

// Indexes three tables with c unchecked, so callers pass a loop index or test validCombination
// first.
QString combinationText(const ProjectData &pd, int c)
{
    return pd.array_EGOGText[c] + Separator + pd.array_ZimmerText[c] + Separator + pd.array_Kombination[c];
}

}  // namespace

// Only 0 and 2 have a mode of their own; 1 and every unexpected value open the page on all sets.
ThermoMode thermoMode(const ProjectData &pd)
{
    switch (pd.ThermoOpenMode) {
    case 0: return ThermoMode::Sensor;
    case 2: return ThermoMode::Converted;
    default: return ThermoMode::AllSets;
    }
}

QString thermostatCaption(const ProjectData &pd, int t)
{
    const QString head = QStringLiteral("Thermostatenmodul TH") + PadToThreeDigits(std::int16_t(t));
    const QString &address = pd.array_ThermoAddress[t];
    if (address.isEmpty())
        return head + QStringLiteral(", Adresse i???");
    // An address that is no whole number is shown as it stands rather than
    // as a made-up one.
    const std::optional<std::int16_t> number = tryInt16(address);
    // Address "12" on set 5 gives "TH005, Adresse i012", while "12a" is no number and appears as
    // "i12a".
    return head + QStringLiteral(", Adresse i") + (number ? PadToThreeDigits(*number) : address);
}

QString selectedDeviceText(const ProjectData &pd)
{
    return validCombination(pd.CurrentCombination) ? combinationText(pd, pd.CurrentCombination) : QString();
}

// The wording matches the entries of sensorTwoList: same prefix, the address as stored without
// padding, then a colon. Change both together, or the key taken from one will no longer equal the
// key taken from the other. Without a valid slot the address is empty but the prefix and colon
// remain.
QString selectedSensorText(const ProjectData &pd)
{
    const QString address =
        validSlot(pd) ? pd.array_TasterAdresse[slotIndex(pd.CurrentCombination, pd.CurrentSlot)] : QString();
    return SensorPrefix + address + QStringLiteral(": ") + selectedDeviceText(pd);
}

// An invalid slot leaves the label empty but keeps the separator. An invalid combination empties
// both sides, so the title is then the bare separator.
QString convertedTitle(const ProjectData &pd)
{
    const QString label =
        validSlot(pd) ? pd.array_TasterText[keyEntryIndex(pd.CurrentCombination, pd.CurrentSlot, 0)] : QString();
    return selectedDeviceText(pd) + Separator + label;
}

// Gives a text in the form in which thermostat inputs are stored. "9999" is the code of the entry
// "Nicht verwendet ------", so a key whose feedback never changes, or a selection out of range,
// ends up as an unused input.
QString keyFeedbackInput(const ProjectData &pd, int key)
{
    if (!validSlot(pd))
        return QStringLiteral("9999");
    const int code = pd.array_LedFeedback[keyEntryIndex(pd.CurrentCombination, pd.CurrentSlot, key)];
    return code == AlwaysOff || code == AlwaysOn ? QStringLiteral("9999") : QString::number(code);
}

SensorTwoList sensorTwoList(const ProjectData &pd, int t)
{
    SensorTwoList list;
    // Here -1 means that no entry has matched yet. It is replaced before the return, so the caller
    // gets a valid index in each case.
    list.selected = -1;
    // A set that is not in use skips the search and gets the "Nicht verwendet ------" entry alone,
    // at index 0.
    if (pd.array_ThermoUsed[t] == QLatin1String("1")) {
        const QString &stored = pd.array_ThermoSens2[t];
        for (int c = 0; c < model::Combinations; ++c) {
            QString device;  // built once per combination that has a slot to list
            for (int s = 0; s < model::SlotsPerCombination; ++s) {
                const QString &address = pd.array_TasterAdresse[slotIndex(c, s)];
                if (address.isEmpty())
                    continue;
                // The text is never null once built because it contains the separators, so this
                // test runs combinationText once per combination, however many slots have an
                // address.
                if (device.isNull())
                    device = combinationText(pd, c);
                const QString entry = SensorPrefix + address + QStringLiteral(": ") + device;
                // Only the key is compared, so renaming an area or room does not lose the stored
                // sensor. The size is read before the append and is therefore the index this entry
                // is about to get. There is no break, so a later slot with the same address
                // replaces an earlier match.
                if (sensorKey(entry) == stored)
                    list.selected = int(list.entries.size());
                list.entries.append(entry);
            }
        }
    }
    list.entries.append(NoSensorTwo);
    // The closing entry was appended just before, so it is the last one: with three sensors listed
    // it has index 3. It has to be appended before this line for the index to be right.
    if (list.selected < 0)
        list.selected = int(list.entries.size()) - 1;
    return list;
}

QString sensorTwoStoredText(const QString &entry) { return sensorKey(entry); }

// Searches from the top so that gaps stay in the list: with sets 2 and 7 in use the result is 7,
// and the free sets between are listed too. A result of 0 can mean that set 0 is in use or that
// none is.
int lastListedThermostat(const ProjectData &pd)
{
    for (int t = model::Thermostats - 1; t >= 0; --t)
        if (pd.array_ThermoUsed[t] == QLatin1String("1"))
            return t;
    return 0;
}

QString thermostatListText(const ProjectData &pd, int t)
{
    return QStringLiteral("TH") + QString::number(t) + QStringLiteral(": ") + pd.array_ThermoTitle[t];
}

// The check for use comes first so that a sensor text left in a free set cannot bring up weather
// functions. The result is the list that deleteWeatherQuestion and deleteThermostat expect.
QList<int> weatherFunctionsOfThermostat(const ProjectData &pd, int t)
{
    if (pd.array_ThermoUsed[t] != QLatin1String("1"))
        return {};
    return weatherFunctionsReadingSensor(pd, pd.array_ThermoSens1[t]);
}

// Adds one line per function with its number and text. It quotes sensor 1 and the title of the
// set, so it must run while the set still holds them.
QString deleteWeatherQuestion(const ProjectData &pd, int t, const QList<int> &functions)
{
    QString lines;
    for (int w : functions)
        lines += QStringLiteral("Wetterfunktion ") + QString::number(w) + QStringLiteral(": ") +
                 pd.array_WeatherText[w] + QStringLiteral("\r\n");
    return QStringLiteral("Der Temperatursensor \"") + pd.array_ThermoSens1[t] + QStringLiteral(" (") +
           pd.array_ThermoTitle[t] + QStringLiteral(")\" ist mit folgenden Wetterfunktionen verknüpft.\r\n") +
           QStringLiteral("Diese Verknüpfungen werden getrennt. Trotzdem löschen?\r\n\r\n") + lines;
}

// The function list has to be collected before this call, since the reset clears the sensor text
// it is found by. An empty list is fine and just resets the set. Each number in it is used as a
// table index unchecked.
void deleteThermostat(ProjectData &pd, int t, const QList<int> &functions)
{
    ResetThermostat(pd, t, 0);
    // The question promised to untie them; left alone they would follow any
    // later sensor on the same address without being asked.
    for (int w : functions)
        pd.array_WeatherIndoorSensor[w] = QStringLiteral("---");
    pd.ProjectModified = 1;
}

// A stored "21.5" gives position 215; "99" with a maximum of 300 gives 990 and is cut to 300. The
// minimum must not exceed the maximum, as std::clamp requires.
int spinnerPosition(const QString &stored, int minimum, int maximum, int fallback)
{
    const std::optional<double> value = parseNumber(stored);
    // Infinity counts as unreadable too and gives the fallback rather than an end of the range.
    // NaN has to stop here because clamping would let it through to the conversion to int, which
    // is undefined for it.
    if (!value || !std::isfinite(*value))
        return fallback;
    const double scaled = roundHalfEven(*value * 10.0);
    // Clamping happens while the value is still a double: a huge stored number would not fit an
    // int, and converting it first would be undefined.
    return int(std::clamp(scaled, double(minimum), double(maximum)));
}

// "0.3" becomes "0.4", while "0.4" and above stay as written. A text that is no number is left
// alone and gives false. ProjectModified is not touched here, so the return value is how a caller
// learns of the change.
bool raiseLowHysteresis(ProjectData &pd, int t)
{
    const std::optional<double> value = parseNumber(pd.array_ThermoHyst[t]);
    if (!value || *value >= 0.4)
        return false;
    pd.array_ThermoHyst[t] = QStringLiteral("0.4");
    return true;
}

QString helpCaption(int i)
{
    // The position is the panel number and must match the order in helpText: position 9 is the
    // hysteresis in both. The texts hold umlauts and guillemets, hence the fromUtf8 on return.
    static const char *const captions[HelpPanels] = {
        "Temperatursensor 1",
        "Temperatursensor 2",
        "Eingang «Heizen/Kühlen»",
        "Eingang «Nachtabsenkung»",
        "Eingang «Abwesenheitsabsenkung»",
        "Eingang «Komfortaufheizen»",
        "Eingang «Boost»",
        "Eingang «Fensterkontakt»",
        "Eingang «Ventiltest»",
        "Hysterese",
        "Ventiltyp",
        "Ventilstellung bei Fehler",
        "Interne Zeitschaltuhr «Verkalkungsschutz»",
        "Timeout «Abwesenheitsabsenkung»",
        "Timeout «Komfortaufheizen»",
        "Gewichtung Sensor 1 / Sensor 2",
        "Sperren",
    };
    return i >= 0 && i < HelpPanels ? QString::fromUtf8(captions[i]) : QString();
}

QString helpText(int i)
{
    // Shared by panels 1 and 15, sensor 2 and the weighting, so an edit here changes both.
    static const char *const sensorTwo =
        "Der «Temperatursensor 2» wirkt als zusätzlicher Messpunkt und kann mit der «Gewichtung» in ein Verhältnis "
        "zum ersten gesetzt werden.";
    // Neighbouring literals join into one text and only a comma ends a panel. A comma lost between
    // two panels would merge them, move all later texts up by one and leave the last pointer null,
    // without a compile error.
    static const char *const texts[HelpPanels] = {
        "Dieser Temperatursensor ist fest diesem Thermostaten zugewiesen.",
        sensorTwo,
        "Aktiviert den Kühlbetrieb, wenn der Eingang «Ein» ist. Dieser bleibt solange aktiviert, "
        "wie der Eingang aktiviert ist (zustandsgetriggert). Die Information kommt meistens von einer "
        "Wärmepumpe über eine TERAVIN Ein-Baugruppe.",
        "Aktiviert die Nachtabsenkung, wenn der Eingang «Ein» ist. Diese bleibt solange aktiviert, "
        "wie der Eingang aktiviert ist (zustandsgetriggert).",
        "Eine positive Signalflanke startet das Abwesenheitstimeout. Wenn dieses abgelaufen ist und der Eingang "
        "«Abwesenheitsabsenkung» dann immer noch aktiv ist, schaltet der Thermostat in die Abwesenheitsabsenkung. "
        "Der Thermostat bleibt in diesem Zustand bis das Eingangssignal abfällt oder die Komfortaufeizung "
        "aktiviert wird.",
        "Wenn die Abwesenheitsabsenkung aktiv ist, dann schaltet eine positive Signalflanke den Thermostat auf den "
        "Sollwert «Tag/Normal» (Heizen/Kühlen) und startet das «Timeout Komfortaufheizen» Wenn dieses abgelaufen "
        "ist und der Eingang «Abwesenheitsabsenkung» dann immer noch aktiv ist, schaltet der Thermostat in die "
        "Abwesenheitsabsenkung zurück. Wenn das Eingangssignal «Abwesenheitsabsenkung» vor Ablauf des Timeouts "
        "abfällt, schaltet der Thermostat in den Normalbetrieb zurück (Heizen/Kühlen, Tag/Nachtabsenkung). Wenn die "
        "Abwesenheitsabsenkung nicht aktiv ist, hat der Eingang «Komfortaufheizen» keine Wirkung.",
        "Erzwingt das Öffnen des Heizventils (zustandsgetriggert) und startet ein Überwachungstimeout von 180 "
        "Minuten (flankengetriggert). Wenn das Timeout abläuft wird das Alarmsignal aktiviert. Sobald das "
        "Eingangssignal inaktiv wird fällt das Heizventil wieder auf den Thermostatzustand zurück. In den "
        "Zuständen Abwesenheitsabsenkung und Komfortaufheizung hat dieser Eingang keine Wirkung. Das "
        "Überwachungstimeout ist nicht einstellbar.",
        "Erzwingt das Schliessen des Heizventils (zustandsgetriggert) und startet ein Überwachungstimeout von 180 "
        "Minuten (flankengetriggert). Wenn das Timeout abläuft wird das Alarmsignal aktiviert. Sobald das "
        "Eingangssignal inaktiv wird, fällt das Heizventil wieder auf den Thermostatzustand zurück. Der Eingang "
        "«Fensterkontakt» hat höhere Priorität als der Eingang «Boost». In den Zuständen Abwesenheitsabsenkung und "
        "Komfortaufheizung hat dieser Eingang keine Wirkung. Das Überwachungstimeout ist nicht einstellbar.",
        "Positive Signalflanke am Eingang löst den Ventiltest aus. Das Ventil wird für 10 Minuten geöffnet "
        "(übersteuert) und fällt anschliessend auf den Zustand des Thermostaten zurück. Dieser Eingang hat "
        "höchste Priorität. Die Zeitdauer ist nicht einstellbar.",
        "Die Hysterese definiert die Schaltpunkte unter- und oberhalb der gewünschten Temperatur. Bei einer "
        "Solltemperatur von 20°C mit 0,6°C Hysterese pendelt die Raumtemperatur zwischen 19,7°C und 20,3°C."
        "\n\n"
        "Äussere Einflüsse wie starke Sonneneinstrahlung oder offene Fenster können ein Einhalten der "
        "Solltemperaur verunmöglichen.",
        "Es gibt zwei Arten von Ventilantrieben: NC = stromlos geschlossen, NO = stromlos offen.",
        "Definiert die Ventilstellung bei einem Fehler.",
        "Bewirkt das gleiche wie der Eingang «Ventiltest». Falls der Verkalkungsschutz aktiv wird während Eingang "
        "«Ventiltest» bereits aktiv ist wird die Testzeit neu gestartet (gilt auch umgekehrt)."
        "\n\n"
        "Wenn als Wochentag -- steht, ist diese Funktion ausgeschaltet.",
        "Eine positive Signalflanke am Eingang «Abwesenheitsabsenkung» startet diesen Timer. Wenn dieser "
        "abgelaufen ist und der Eingang «Abwesenheitsabsenkung» dann immer noch aktiv ist, schaltet der Thermostat "
        "in die Abwesenheitsabsenkung. Der Thermostat bleibt in diesem Zustand bis das Eingangssignal abfällt oder "
        "die Komfortaufeizung aktiviert wird.",
        "Wenn die Abwesenheitsabsenkung aktiv ist, dann schaltet eine positive Signalflanke den Thermostat auf den "
        "Sollwert «Tag/Normal» (Heizen/Kühlen) und startet das «Timeout Komfortaufheizen». Wenn dieses abgelaufen "
        "ist und der Eingang «Abwesenheitsabsenkung» dann immer noch aktiv ist, schaltet der Thermostat in die "
        "Abwesenheitsabsenkung zurück. Wenn das Eingangssignal «Abwesenheitsabsenkung» vor Ablauf des Timeouts "
        "abfällt, schaltet der Thermostat in den Normalbetrieb zurück (Heizen/Kühlen, Tag/Nachtabsenkung). Wenn die "
        "Abwesenheitsabsenkung nicht aktiv ist hat der Eingang «Komfortaufheizen» keine Wirkung.",
        sensorTwo,
        "Ein Häkchen bewirkt, dass der angegebene Temperaturwert in der Web-App nicht verstellt werden kann (wird "
        "dort mit «Schloss-Symbol» angezeigt). Ohne Häkchen hat der Temperaturwert keine Bedeutung.",
    };
    return i >= 0 && i < HelpPanels ? QString::fromUtf8(texts[i]) : QString();
}

}  // namespace qov::climate
