// The Weather section: the weather station as masterWeatherModule, and the
// 32 weather functions as the Master logic modules 0 to 31, each with the
// lookup table that combines its tested values, its thresholds, its
// scheduler and its two result signals.

#include "core/errors.h"
#include "core/numbers.h"
#include "core/outputlookups.h"
#include "core/projectdata.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/logicsections.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

#include <array>
#include <cmath>

namespace qov::descriptor {

namespace {

constexpr int Functions = model::WeatherFunctions;
using Words = FixedTable<std::int16_t, Functions>;
using Texts = FixedTable<QString, Functions>;

// A weather value as a logic module input: its test field and, for inputs 3
// to 9, its ">=" and "<=" thresholds.
struct WeatherValue {
    int input;
    Words ProjectData::*test;
    Texts ProjectData::*upper;
    Texts ProjectData::*lower;
};

constexpr int PrecipitationInput = 10;

constexpr WeatherValue Values[] = {
    {3, &ProjectData::array_WeatherTestSunEast, &ProjectData::array_WeatherUpperSunEast,
     &ProjectData::array_WeatherLowerSunEast},
    {4, &ProjectData::array_WeatherTestSunSouth, &ProjectData::array_WeatherUpperSunSouth,
     &ProjectData::array_WeatherLowerSunSouth},
    {5, &ProjectData::array_WeatherTestSunWest, &ProjectData::array_WeatherUpperSunWest,
     &ProjectData::array_WeatherLowerSunWest},
    {6, &ProjectData::array_WeatherTestDaylight, &ProjectData::array_WeatherUpperDaylight,
     &ProjectData::array_WeatherLowerDaylight},
    {7, &ProjectData::array_WeatherTestOutdoorTemp, &ProjectData::array_WeatherUpperOutdoorTemp,
     &ProjectData::array_WeatherLowerOutdoorTemp},
    {8, &ProjectData::array_WeatherTestIndoorTemp, &ProjectData::array_WeatherUpperIndoorTemp,
     &ProjectData::array_WeatherLowerIndoorTemp},
    {9, &ProjectData::array_WeatherTestWind, &ProjectData::array_WeatherUpperWind,
     &ProjectData::array_WeatherLowerWind},
    {PrecipitationInput, &ProjectData::array_WeatherTestPrecipitation, nullptr, nullptr},
};

// The station's signals in the order they are written: the Master signal,
// its name, the 11-digit mask of the input it feeds and the bit of that
// input in the lookup-table mask byte. "Fail" feeds input 0 of every
// function that handles defective data; the others feed a value input of
// every function that tests the value.
struct StationSignal {
    int signal;
    const char *name;
    const char *mask;
    int input;  // 0 for "Fail"
};

constexpr StationSignal StationSignals[] = {
    {0, "Fail", "00000000007", 0},
    {11, "Sonne Ost", "00000008000", 3},
    {12, "Sonne Sued", "00000080000", 4},
    {13, "Sonne West", "00000800000", 5},
    {14, "Tageslicht", "00008000000", 6},
    {1, "Aussentemperatur", "00080000000", 7},
    // The indoor temperature (input 8) comes from a room sensor, which the
    // input section wires; it only enters the mask byte here.
    {7, "Windgeschwindigkeit", "08000000000", 9},
    {15, "Niederschlag", "70000000000", PrecipitationInput},
};
constexpr int IndoorInput = 8;
constexpr int FirstValueInput = 3;

std::uint8_t inputBit(int input) { return std::uint8_t(1u << (input - FirstValueInput)); }

const WeatherValue &valueOf(int input) { return Values[input - FirstValueInput]; }

bool tests(const ProjectData &d, int input, int j) { return (d.*(valueOf(input).test))[j] > 0; }

QByteArrayView stationTypeCode(std::int16_t type)
{
    switch (type) {
    case 0: return "E4001";  // P03/3 at the Master
    case 1: return "E4201";  // P03/3 at a bus coupler
    case 3: return "E4010";  // WSC11 at the Master
    default: return {};
    }
}

// The editor stores whole numbers; a text with decimals counts as the
// nearest whole number. A text that is no number at all came in damaged:
// it is reported and read as far as it goes.
double wholeThreshold(DescriptorRun &run, const Texts &table, int j)
{
    const QString &text = table[j];
    std::optional<double> value = parseNumber(text);
    if (!value) {
        run.reportDamage(QStringLiteral("weather threshold"),
                         QovError(errnum::TypeMismatch, QStringLiteral("generateWeatherModules"),
                                  QStringLiteral("generateWeatherModules: %1(%2) is not a number (\"%3\"), %4 is used")
                                      .arg(QLatin1String(table.name()))
                                      .arg(j)
                                      .arg(text)
                                      .arg(leadingNumber(text))));
        value = leadingNumber(text);
    }
    return roundHalfEven(*value);
}

const char *failMode(std::int16_t onDataError)
{
    switch (onDataError) {
    case 1: return "on";
    case 2: return "off";
    case 3: return "neutral";
    default: return "unused";
    }
}

const char *enableMode(std::int16_t enableLink)
{
    switch (enableLink) {
    case 0: return "unused";
    case 1:
    case 3: return "or";
    case 2: return "and";
    default: return nullptr;
    }
}

// Inputs 3 to 9: "Erfüllt, wenn" (1) inverts, "Nicht erfüllt, wenn" (2)
// does not; precipitation "Ja" (1) is normal, "Nein" (2) inverse.
const char *polarity(int input, std::int16_t test)
{
    if (test != 1 && test != 2)
        return nullptr;
    const bool inverse = (input == PrecipitationInput) == (test == 2);
    return inverse ? " polarity=\"inverse\"" : " polarity=\"normal\"";
}

void appendStationSignals(QByteArray &out, const ProjectData &d, const std::array<bool, Functions> &inUse,
                          std::array<std::uint8_t, Functions> &maskBytes)
{
    maskBytes.fill(0);
    for (const StationSignal &row : StationSignals) {
        if (row.input == 9) {
            appendLine(out, -1, "<!-- Innentemperatur nur logicMask -->");
            for (int j = 0; j < Functions; ++j)
                if (inUse[std::size_t(j)] && tests(d, IndoorInput, j))
                    maskBytes[std::size_t(j)] |= inputBit(IndoorInput);
        }
        out.append(indent(3));
        out.append("<signal");
        appendAttribute(out, "index", row.signal);
        out.append(">\r\n");
        out.append(indent(4));
        out.append("<signalName>");
        out.append(row.name);
        out.append("</signalName>\r\n");
        appendLine(out, 4, "<assignmentList>");
        for (int j = 0; j < Functions; ++j) {
            if (!inUse[std::size_t(j)])
                continue;
            bool feeds = false;
            if (row.input == 0) {
                feeds = d.array_WeatherOnDataError[j] != 0;
            } else if (tests(d, row.input, j)) {
                feeds = true;
                maskBytes[std::size_t(j)] |= inputBit(row.input);
            }
            appendMaskAssignment(out, 5, "masterLogicModule", j, feeds ? row.mask : "00000000000");
        }
        appendLine(out, 4, "</assignmentList>");
        appendLine(out, 3, "</signal>");
    }
}

void appendFunctionModule(QByteArray &out, DescriptorRun &run, int j, std::uint8_t maskByte)
{
    ProjectData &d = run.data();
    BuildMaskLookupTables(d, maskByte);
    appendLogicModuleStart(out, run, j, "Wetterfunktion", j, d.array_WeatherText[j]);

    const std::int16_t link = d.array_WeatherLink[j];
    if (link == 0 || link == 1) {
        appendLookupTable(out, (link == 0 ? d.LutOrTerms : d.LutAndTerms).toLatin1());
    }

    appendFilter(out, timeTextMs(d.array_WeatherWaitFulfilled[j]), timeTextMs(d.array_WeatherWaitNotFulfilled[j]));

    const std::int16_t enableLink = d.array_WeatherEnableLink[j];
    out.append(indent(3));
    out.append("<scheduler failMode=\"");
    out.append(failMode(d.array_WeatherOnDataError[j]));
    out.append("\" failRefresh=\"immediate\"");
    if (const char *mode = enableMode(enableLink)) {
        out.append(" enableMode=\"");
        out.append(mode);
        out.append('"');
    }
    out.append(d.array_WeatherStartMode[j] == 0 ? " enableRefresh=\"onNextChange\"" : " enableRefresh=\"immediate\"");
    out.append(" />\r\n");

    if (enableLink >= 1 && enableLink <= 3)
        appendLine(out, 3, "<input index=\"1\" polarity=\"normal\" />");
    if (enableLink == 2 || enableLink == 3)
        appendLine(out, 3, "<input index=\"2\" polarity=\"normal\" />");

    for (const WeatherValue &value : Values) {
        const std::int16_t test = (d.*value.test)[j];
        if (test <= 0)
            continue;
        out.append(indent(3));
        out.append("<input");
        appendAttribute(out, "index", value.input);
        if (value.upper) {
            const double upper = wholeThreshold(run, d.*value.upper, j);
            const double lower = wholeThreshold(run, d.*value.lower, j);
            const WeatherThreshold t = weatherThreshold(value.input, upper, lower);
            out.append(" threshold=\"");
            out.append(t.threshold);
            out.append("\" hysteresis=\"");
            out.append(t.hysteresis);
            out.append('"');
        }
        if (const char *p = polarity(value.input, test))
            out.append(p);
        out.append(" />\r\n");
    }

    // Each signal repeats at the interval of its own state.
    appendResultSignals(out, run, ResultFamily::Weather, j, timeTextMs(d.array_WeatherRepeatNotFulfilled[j]),
                        timeTextMs(d.array_WeatherRepeatFulfilled[j]));
    appendModuleEnd(out);
}

}  // namespace

WeatherThreshold weatherThreshold(int input, double upper, double lower)
{
    float u = 0;
    float l = 0;
    if (input >= 3 && input <= 5) {
        // Kilolux to lux.
        u = float(upper * 1000.0);
        l = float(lower * 1000.0);
    } else if (input == 9) {
        // km/h to m/s.
        u = float(upper / 3.6);
        l = float(lower / 3.6);
    } else {
        u = float(upper);
        l = float(lower);
    }
    // Adding 0 turns a negative zero into zero, so no "-0" reaches the
    // document.
    const float threshold = (u + l) / 2.0f + 0.0f;
    float hysteresis = (u - l) / 2.0f + 0.0f;
    if (input == 7)
        hysteresis = std::fabs(hysteresis);
    return {singleText(threshold).toLatin1(), singleText(hysteresis).toLatin1()};
}

SectionText generateWeatherModules(DescriptorRun &run)
{
    ProjectData &d = run.data();
    const std::int16_t stationType = d.WeatherStationType;
    if (stationType == 2)
        return std::nullopt;
    const QByteArrayView stationCode = stationTypeCode(stationType);
    if (stationCode.isEmpty()) {
        // No station the Master knows: written as if there were none.
        run.reportDamage(QStringLiteral("WeatherStationType"),
                         QovError(errnum::BadArgument, QStringLiteral("generateWeatherModules"),
                                  QStringLiteral("generateWeatherModules: unknown weather station type %1; the "
                                                 "weather section is left out")
                                      .arg(stationType)));
        return std::nullopt;
    }

    std::array<bool, Functions> inUse{};
    bool anyInUse = false;
    const StateFollowSources &sources = run.stateFollowSources();
    for (int j = 0; j < Functions; ++j) {
        inUse[std::size_t(j)] = sources.weather[std::size_t(j)].inUse;
        anyInUse = anyInUse || inUse[std::size_t(j)];
    }

    QByteArray out;
    appendBanner(out, Section::Weather);
    appendModuleListStart(out, "masterWeatherModule");
    appendModuleStart(out, "masterWeatherModule", 0, stationCode);
    appendLine(out, 3,
               d.ClockSyncMode == 1 ? QByteArrayView("<setup rtcSync=\"yes\" disableBasicTelegram=\"no\"/>")
                                    : QByteArrayView("<setup rtcSync=\"no\" disableBasicTelegram=\"no\"/>"));
    if (!anyInUse) {
        appendModuleEnd(out);
        appendModuleListEnd(out);
        return out;
    }

    std::array<std::uint8_t, Functions> maskBytes{};
    appendStationSignals(out, d, inUse, maskBytes);
    appendModuleEnd(out);
    appendModuleListEnd(out);

    appendBanner(out, "masterLogicModule WETTER", 19, 44);
    appendModuleListStart(out, "masterLogicModule");
    for (int j = 0; j < Functions; ++j)
        if (inUse[std::size_t(j)])
            appendFunctionModule(out, run, j, maskBytes[std::size_t(j)]);
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
