// The blocks of a version-10 file after its reserve lines: key LEDs, clock
// selection, weather matrices, clock names, audio slots, key colours,
// thermostats, weather lower limits, clock selections of every source,
// tree codes and names, weather enabling, station type and the audio
// matrices. Item lines are read with one moving cursor; a line that breaks
// off leaves the later items their defaults.

#include "core/conversions.h"
#include "core/errors.h"
#include "core/matrix.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "projectfile/reader_10_blocks.h"
#include "projectfile/walk.h"

namespace qov::projectfile {

namespace {

constexpr int kCombinations = 256;
constexpr int kSlots = 16;
constexpr int kKeysPerSlot = 8;
constexpr int kEmptySlotType = 80;
constexpr int kRgbGeneration = 1;
constexpr int kThermostats = 128;
constexpr int kInputIds = 1024;
constexpr int kClockEntries = 256;
constexpr int kClockSelections = 4;
constexpr int kDroppedLimitItems = 8;

// One line of the file as an item line. The text stays alive for the
// cursor.
class ItemLine {
public:
    ItemLine(OldLines &lines, const QString &label) : m_r(lines.reader())
    {
        m_r.setBlock(label);
        m_text = lines.wholeLine();
    }
    bool isEmpty() const { return m_text.isEmpty(); }
    walk::ItemReader items() { return walk::ItemReader(m_r.listOf(m_text), m_r, true); }

private:
    ProjectFileReader &m_r;
    QString m_text;
};

// One text item; false when the line had none left (noted in skip mode).
bool takeItem(walk::ItemReader &io, QString &text)
{
    bool taken = false;
    io.as(text, [&](const QString &item) {
        taken = true;
        return item;
    });
    return taken;
}

// ---------------------------------------------------------------- LEDs to audio slots

void readClockSelectionAndWeatherMatrices(OldLines &lines, ProjectData &pd)
{
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Uhrenauswahl"));
    lines.number(pd.MsaReserved);
    lines.number(pd.MsaKeyModule1);
    lines.number(pd.MsaKeyModule2);
    lines.number(pd.MsaFeedbackModule);
    lines.number(pd.ClockSyncMode);

    // Every cell has its line; planes 1 and 2 of the switch outputs come
    // from the reserve lines and stay.
    r.setBlock(QStringLiteral("Wetter auf Schaltausgänge"));
    for (int e = 0; e < kEventRows; ++e)
        lines.matrixRow(pd.array_matrix_Wetter_Switch, e, kOldSwitchOutputs, 1);
    lines.steps(10);
    r.setBlock(QStringLiteral("Wetter auf Dimmkanäle"));
    for (int e = 0; e < kEventRows; ++e)
        lines.matrixRow(pd.array_matrix_Wetter_Dimmer, e, kDimmerChannels, kDimmerPlanes);
    lines.steps(10);
    r.setBlock(QStringLiteral("Wetter auf Timer"));
    for (int e = 0; e < kEventRows; ++e)
        lines.matrixRow(pd.array_matrix_Wetter_Timer, e, kTimers, 1);
}

void readNamesAndAudioSlots(OldLines &lines, ProjectData &pd)
{
    lines.reader().setBlock(QStringLiteral("Uhrennamen"));
    lines.wholeLine();
    for (QString &name : pd.array_ClockName)
        lines.text(name);
    for (int i = 0; i < 4; ++i)
        lines.text(pd.array_ReserveText[i]);

    ItemLine line(lines, QStringLiteral("Audiogeräte"));
    walk::ItemReader io = line.items();
    const auto attributes = pd.upnpSlotAttributeColumns();
    for (int slot = 0; slot < kAudioSlots; ++slot) {
        walk::row(io, slot, pd.array_UpnpName, pd.array_UpnpVolumeStep);
        for (auto *column : attributes)
            io((*column)[slot]);
        walk::row(io, slot, pd.array_UpnpReserve1, pd.array_UpnpReserve2, pd.array_UpnpReserve3,
                  pd.array_UpnpReserve4, pd.array_UpnpReserve5);
        lines.steps(1);
    }
    io.finish();
}

// ---------------------------------------------------------------- colours, thermostats, limits

void readPaletteAndKeyColours(OldLines &lines, ProjectData &pd)
{
    ItemLine palette(lines, QStringLiteral("Farbvorlagen"));
    if (!palette.isEmpty()) {
        walk::ItemReader io = palette.items();
        walk::rows(io, pd.array_RgbPalette.size(), pd.array_RgbPalette);
        io.finish();
    }

    ItemLine colours(lines, QStringLiteral("Tastengenerationen und Tastenfarben"));
    if (colours.isEmpty())
        return;
    walk::ItemReader io = colours.items();
    for (int c = 0; c < kCombinations; ++c) {
        if (oldCombinationInUse(pd, c)) {
            const int slot0 = c * kSlots;
            for (int s = slot0; s < slot0 + kSlots; ++s)
                if (pd.array_TasterTyp[s] != kEmptySlotType)
                    io(pd.array_KeyGeneration[s]);
            // Only the RGB push-buttons of the first generation carry
            // colours in this version.
            for (int s = slot0; s < slot0 + kSlots; ++s) {
                if (pd.array_KeyGeneration[s] != kRgbGeneration)
                    continue;
                const int key0 = s * kKeysPerSlot;
                for (int e = key0; e < key0 + kKeysPerSlot; ++e)
                    walk::row(io, e, pd.array_RgbOnColour, pd.array_RgbOffColour, pd.array_RgbOnText,
                              pd.array_RgbOffText, pd.array_RgbOnIndex, pd.array_RgbOffIndex);
            }
        }
        lines.steps(1);
    }
    io.finish();
}

// A thermostat's row: two digits per switch output 0 to 511, valve then
// alarm; an alarm 2 is stored as 1. A character that is missing or no digit
// leaves its cell; in strict mode it is damage. Characters past the last
// output are ignored.
void storeThermostatRow(OldLines &lines, ProjectData &pd, int t, const QString &row)
{
    ProjectFileReader &r = lines.reader();
    int bad = 0;
    qsizetype firstBad = -1;
    for (int k = 0; k < kOldSwitchOutputs; ++k) {
        for (int signal = 0; signal < 2; ++signal) {
            const qsizetype at = 2 * qsizetype(k) + signal;
            const QChar c = at < row.size() ? row.at(at) : QChar();
            if (c < u'0' || c > u'9') {
                if (bad++ == 0)
                    firstBad = at;
                continue;
            }
            std::int16_t value = std::int16_t(c.unicode() - u'0');
            if (signal == 1 && value == 2)
                value = 1;
            pd.array_matrix_Thermo_Switch.at(2 * t + signal, k) = value;
        }
    }
    if (bad == 0)
        return;
    lines.take([&] {
        raiseError(errnum::TypeMismatch, r.readerName(),
                   QStringLiteral("Die Ausgangszeile des Thermostaten %1 hat %2 fehlende oder ungültige Ziffern, "
                                  "die erste bei Zeichen %3.")
                       .arg(t + 1)
                       .arg(bad)
                       .arg(firstBad + 1));
    });
}

void readThermostats(OldLines &lines, ProjectData &pd)
{
    ItemLine line(lines, QStringLiteral("Thermostate"));
    if (line.isEmpty())
        return;
    walk::ItemReader io = line.items();
    for (int t = 0; t < kThermostats; ++t) {
        io(pd.array_ThermoAddress[t]);
        if (!pd.array_ThermoAddress[t].isEmpty()) {
            walk::row(io, t, pd.array_ThermoUsed, pd.array_ThermoShowWebApp, pd.array_ThermoSperr,
                      pd.array_ThermoTitle, pd.array_ThermoSens1, pd.array_ThermoSens2);
            for (auto *source : pd.thermoInputColumns())
                io.as((*source)[t], ConvertOldOutputAddress);
            walk::row(io, t, pd.array_ThermoHyst, pd.array_ThermoTyp, pd.array_ThermoFailState,
                      pd.array_ThermoPeriodicOpen, pd.array_ThermoAbwesTimeout, pd.array_ThermoAufheizTimeout,
                      pd.array_ThermoFactor, pd.array_ThermoAlarmUnten, pd.array_ThermoAlarmOben);
            for (auto *temp : pd.thermoSetTempColumns())
                io((*temp)[t]);
        }
        lines.steps(1);
    }
    // A line that broke off before a row has been noted by the cursor; the
    // row keeps its cells.
    for (int t = 0; t < kThermostats; ++t) {
        if (!pd.array_ThermoAddress[t].isEmpty()) {
            QString row;
            if (takeItem(io, row))
                storeThermostatRow(lines, pd, t, row);
        }
        lines.steps(1);
    }
    io.finish();
}

// A lower limit one below its upper limit, written with "."; an upper
// limit below the threshold or no number leaves the lower one.
void deriveLowerLimit(const QString &upper, QString &lower, double threshold)
{
    const std::optional<double> value = parseNumber(upper);
    if (!value || *value < threshold)
        return;
    lower = doubleText(*value - 1.0);
}

void readLowerLimits(OldLines &lines, ProjectData &pd)
{
    ItemLine line(lines, QStringLiteral("Untere Wettergrenzen"));
    if (line.isEmpty()) {
        for (int f = 0; f < kWeatherFunctions; ++f) {
            deriveLowerLimit(pd.array_WeatherUpperSunEast[f], pd.array_WeatherLowerSunEast[f], 1);
            deriveLowerLimit(pd.array_WeatherUpperSunSouth[f], pd.array_WeatherLowerSunSouth[f], 1);
            deriveLowerLimit(pd.array_WeatherUpperSunWest[f], pd.array_WeatherLowerSunWest[f], 1);
            deriveLowerLimit(pd.array_WeatherUpperDaylight[f], pd.array_WeatherLowerDaylight[f], 1);
            deriveLowerLimit(pd.array_WeatherUpperOutdoorTemp[f], pd.array_WeatherLowerOutdoorTemp[f], -19);
            deriveLowerLimit(pd.array_WeatherUpperWind[f], pd.array_WeatherLowerWind[f], 1);
        }
        return;
    }
    ProjectFileReader &r = lines.reader();
    // Files before 10202 give the wind in m/s; the model keeps km/h.
    const float factor = pd.WindSpeedFactor > 0.0f ? pd.WindSpeedFactor : 1.0f;
    walk::ItemReader io = line.items();
    for (int f = 0; f < kWeatherFunctions; ++f) {
        walk::row(io, f, pd.array_WeatherLowerSunEast, pd.array_WeatherLowerSunSouth, pd.array_WeatherLowerSunWest,
                  pd.array_WeatherLowerDaylight, pd.array_WeatherLowerOutdoorTemp, pd.array_WeatherLowerIndoorTemp);
        QString &wind = pd.array_WeatherLowerWind[f];
        if (takeItem(io, wind))
            lines.take([&] {
                const std::int16_t value = r.toInteger(wind);
                wind = QString::number(toInt32(double(float(value) * factor)));
            });
        io(pd.array_WeatherIndoorSensor[f]);
        for (int i = 0; i < kDroppedLimitItems; ++i) {
            QString dropped;
            io(dropped);
        }
    }
    io.finish();
}

// ---------------------------------------------------------------- clock selections to audio matrices

void readClockSelectionsAndCodes(OldLines &lines, ProjectData &pd)
{
    // A line that ran out in skip mode has nothing more for any source.
    auto selections = [](walk::ItemReader &io, ActionMatrix &matrix, int sources) {
        for (int s = 0; s < sources && !io.ranOut(); ++s)
            for (int m = 0; m < kClockSelections; ++m)
                io(matrix.at(s, m));
    };

    ItemLine keys(lines, QStringLiteral("Uhrenauswahl der Tasten"));
    if (!keys.isEmpty()) {
        walk::ItemReader io = keys.items();
        selections(io, pd.array_matrix_Tasten_MSA, kInputIds);
        io.finish();
    }

    ItemLine codes(lines, QStringLiteral("Baumschlüssel und Kombinationsnamen"));
    if (!codes.isEmpty()) {
        walk::ItemReader io = codes.items();
        walk::rows(io, kCombinations, pd.array_Code);
        walk::rows(io, kCombinations, pd.array_Kombination);
        io.finish();
    }

    ItemLine others(lines, QStringLiteral("Uhrenauswahl von Wetter, Logik, Timern und Funktionsmodulen"));
    if (!others.isEmpty()) {
        walk::ItemReader io = others.items();
        selections(io, pd.array_matrix_Wetter_MSA, kEventRows);
        selections(io, pd.array_matrix_Logic_MSA, kEventRows);
        selections(io, pd.array_matrix_Timer_MSA, kTimerEvents);
        // Functions 5 and 6 have no items.
        for (int m = 0; m < kFunctionModules && !io.ranOut(); ++m)
            for (int f = 0; f < kFunctionsInFile; ++f)
                for (int s = 0; s < kClockSelections; ++s)
                    io(pd.array_matrix_Template_MSA.at(kFunctionsPerModule * m + f, s));
        io.finish();
    }

    lines.reader().setBlock(QStringLiteral("Reservetexte"));
    lines.text(pd.array_ReserveText[12]);
    lines.text(pd.array_ReserveText[13]);
}

// The enabling outputs: "@" then per weather function "A@B@link@". A
// function without a whole record of its own takes the old single output
// of its spare word, as in a file that has no records at all.
void readWeatherEnabling(OldLines &lines, ProjectData &pd)
{
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Freigabe der Wetterfunktionen"));
    const QString line = lines.wholeLine();
    QStringView rest(line);
    auto code = [&](QStringView field) { return r.toInteger(ConvertOldOutputAddress(field.toString())); };
    for (int f = 0; f < kWeatherFunctions; ++f) {
        qsizetype marks[4];
        qsizetype from = 0;
        int found = 0;
        for (; found < 4; ++found) {
            marks[found] = rest.indexOf(u'@', from);
            if (marks[found] < 0)
                break;
            from = marks[found] + 1;
        }
        if (found < 4) {
            const std::int16_t single = code(QString::number(pd.array_WeatherSpareWord[f]));
            pd.array_WeatherEnableOutputA[f] = single;
            pd.array_WeatherEnableOutputB[f] = single;
            pd.array_WeatherEnableLink[f] = 1;
            continue;
        }
        auto field = [&](int i) { return rest.mid(marks[i] + 1, marks[i + 1] - marks[i] - 1); };
        pd.array_WeatherEnableOutputA[f] = code(field(0));
        pd.array_WeatherEnableOutputB[f] = code(field(1));
        lines.take([&] { pd.array_WeatherEnableLink[f] = r.toInteger(field(2)); });
        rest = rest.mid(marks[3]);
    }
}

void readStationAndAudioMatrices(OldLines &lines, ProjectData &pd)
{
    ProjectFileReader &r = lines.reader();
    r.setBlock(QStringLiteral("Wetterstation"));
    lines.number(pd.WeatherStationType);

    auto audioRows = [&](const QString &label, auto &&taken, int sources, ActionMatrix &command,
                         ActionMatrix &volume) {
        r.setBlock(label);
        for (int x = 0; x < sources; ++x) {
            if (!taken(x))
                continue;
            for (int a = 0; a < kAudioSlots; ++a) {
                lines.numberOr(command.at(x, a), 0);
                lines.numberOr(volume.at(x, a), 0);
            }
        }
    };
    audioRows(QStringLiteral("Tasten auf Audiogeräte"), [&](int i) { return pd.array_LegacyByte1024[i] == 1; },
              kInputIds, pd.array_matrix_Tasten_Upnp, pd.array_volume_Tasten_Upnp);
    audioRows(QStringLiteral("Timer auf Audiogeräte"), [&](int e) { return pd.array_LegacyTimerWord[e] == 1; },
              kTimerEvents, pd.array_matrix_Timer_Upnp, pd.array_volume_Timer_Upnp);
    audioRows(QStringLiteral("Schaltuhren auf Audiogeräte"), [&](int e) { return pd.array_LegacyByte256[e] == 1; },
              kClockEntries, pd.array_matrix_Schaltuhren_Upnp, pd.array_volume_Schaltuhren_Upnp);
    audioRows(QStringLiteral("Wetter auf Audiogeräte"), [](int) { return true; }, kEventRows,
              pd.array_matrix_Wetter_Upnp, pd.array_volume_Wetter_Upnp);
}

}  // namespace

void readLedsToAudioSlots10(OldLines &lines, ProjectData &pd)
{
    readOldKeyLeds(lines, pd);
    readClockSelectionAndWeatherMatrices(lines, pd);
    readNamesAndAudioSlots(lines, pd);
}

void readColoursThermostatsLimits10(OldLines &lines, ProjectData &pd)
{
    readPaletteAndKeyColours(lines, pd);
    readThermostats(lines, pd);
    readLowerLimits(lines, pd);
}

void readSelectionsToAudioMatrices10(OldLines &lines, ProjectData &pd)
{
    readClockSelectionsAndCodes(lines, pd);
    readWeatherEnabling(lines, pd);
    readStationAndAudioMatrices(lines, pd);
}

}  // namespace qov::projectfile
