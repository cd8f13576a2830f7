/*
 * Works out what the dimmer module page offers, shows and stores for the technologies 20 to 26.
 * Limits, speed and curve are kept as text in ProjectData; the limits and the speed are read back
 * through leadingInt, which supplies a default when there is no usable number. Limits requested by
 * the user pass through acceptedLowerLimit or acceptedUpperLimit, which keep the two apart.
 * Channels are numbered across all modules, four to a module, and module or channel numbers
 * outside the tables are refused.
 */
#include "outputs/dimmerpage.h"

#include "core/numbers.h"
#include "core/textroutines.h"

#include <algorithm>
#include <cmath>

namespace qov::outputs {

namespace {
constexpr Colour kLevelRed = rgbColour(255, 128, 128);
constexpr Colour kLevelGrey = rgbColour(224, 224, 224);

bool validChannel(int channel) { return channel >= 0 && channel < model::DimmerChannels; }
bool validModule(int module) { return module >= 0 && module < model::DimmerModules; }

int leadingInt(const QString &text, int fallback)
{
    const double value = leadingNumber(text);
    if (!std::isfinite(value))
        return fallback;
    // The fraction is cut off, so 12.9 becomes 12. The clamp comes before the cast because
    // converting a double beyond the range of int is undefined.
    return int(std::clamp(std::trunc(value), -1.0e6, 1.0e6));
}
}  // namespace

QStringList dimmerModes(int code)
{
    switch (code) {
    case 20:
    case 21:
    case 26: return {QStringLiteral("Anschnitt"), QStringLiteral("Abschnitt")};
    case 22: return {QStringLiteral("Broadcast")};
    case 23: return {QStringLiteral("Gateway")};
    case 24: return {QStringLiteral("1-10 Volt")};
    case 25: return {QStringLiteral("PWM")};
    default: return {};
    }
}

QStringList dimmerCurves(int code)
{
    if (code == 22)
        return {QStringLiteral("Normal"), QStringLiteral("Linear")};
    if (code >= 20 && code <= 26)
        return {QStringLiteral("Normal")};
    return {};
}

int dimmerPictureIndex(int code)
{
    static constexpr int pictures[] = {3, 3, 5, 5, 4, 10, 6};
    // The table is indexed by code - 20, so 25 reads entry 5 and gives 10. The range test keeps
    // other codes out of it.
    return code >= 20 && code <= 26 ? pictures[code - 20] : -1;
}

// Level 1 is taken by "Wie vorher", so the lowest percentage shown is 2 %.
QString restartLevelText(int level)
{
    if (level <= 0)
        return QStringLiteral("Aus");
    if (level == 1)
        return QStringLiteral("Wie vorher");
    return QString::number(std::min(level, 100)) + QStringLiteral(" %");
}

int restartLevelBoxWidth(int level) { return level == 1 ? 73 : 41; }

// Both limits count as inside: with 20 and 80, levels 19 and 81 are outside. "Aus" and "Wie
// vorher" are no percentages and never count as outside.
bool restartLevelOutsideLimits(int level, int lower, int upper)
{
    level = std::min(level, 100);
    if (level < 2)
        return false;
    return level <= lower - 1 || level >= upper + 1;
}

Colour restartLevelBoxColour(int level, int lower, int upper)
{
    return restartLevelOutsideLimits(level, lower, upper) ? kLevelRed : kLevelGrey;
}

// The defaults of the three readers, 2, 100 and 1, equal what resetDimmerChannel stores.
int dimmerLowerLimit(const ProjectData &data, int channel)
{
    return validChannel(channel) ? leadingInt(data.array_iniDim_minWert[channel], 2) : 2;
}

int dimmerUpperLimit(const ProjectData &data, int channel)
{
    return validChannel(channel) ? leadingInt(data.array_iniDim_maxWert[channel], 100) : 100;
}

int dimmerSpeed(const ProjectData &data, int channel)
{
    return validChannel(channel) ? leadingInt(data.array_iniDim_dimSpeed[channel], 1) : 1;
}

// A request of 50 against an upper limit of 40 ends at 38, the first value with 39 < 40. The
// search stops at kLowerLimitMin even if the upper limit leaves no room.
int acceptedLowerLimit(int requested, int upper)
{
    int value = std::clamp(requested, kLowerLimitMin, kLowerLimitMax);
    while (value > kLowerLimitMin && !(value + 1 < upper))
        --value;
    return value;
}

// The mirror case moves upwards: a request of 30 against a lower limit of 40 ends at 42.
int acceptedUpperLimit(int requested, int lower)
{
    int value = std::clamp(requested, kUpperLimitMin, kUpperLimitMax);
    while (value < kUpperLimitMax && !(lower < value - 1))
        ++value;
    return value;
}

int dimmerTechnologyCode(const ProjectData &data, int module)
{
    return validModule(module) ? GetLeadingCode(data.array_DimmerModuleTechnology[module]) : -1;
}

// Mode and curve go back to the first entry because the new technology may offer fewer: 22 has two
// curves, 24 only one. Limits, speed and restart levels stay.
void changeDimmerTechnology(ProjectData &data, int module, int code, const QString &name)
{
    if (!validModule(module))
        return;
    data.array_DimmerModuleTechnology[module] = PadToTwoDigits(std::int16_t(code)) + name;
    for (int i = 0; i < model::DimmerChannelsPerModule; ++i) {
        data.array_iniDim_Betriebsart[module * 4 + i] = 0;
        data.array_iniDim_Kurve[module * 4 + i] = QStringLiteral("0");
    }
}

void resetDimmerChannel(ProjectData &data, int channel)
{
    if (!validChannel(channel))
        return;
    data.array_iniDim_Betriebsart[channel] = 0;
    data.array_iniDim_Kurve[channel] = QStringLiteral("0");
    data.array_iniDim_minWert[channel] = QStringLiteral("2");
    data.array_iniDim_maxWert[channel] = QStringLiteral("100");
    data.array_iniDim_dimSpeed[channel] = QStringLiteral("1");
}

void setDimmerModuleRestart(ProjectData &data, int module, std::int16_t level)
{
    if (!validModule(module))
        return;
    for (int i = 0; i < model::DimmerChannelsPerModule; ++i)
        data.array_DimmerRestartLevel[module * 4 + i] = level;
}

void copyDimmerNamesForTest(ProjectData &data, int module)
{
    if (!validModule(module))
        return;
    for (int i = 0; i < model::DimmerChannelsPerModule; ++i)
        data.array_DimmerOutputNameEdit[module * 4 + i] = data.array_DimmerOutputName[module * 4 + i];
}

// Level 1 names no brightness, so there is nothing to send. Other positions are held to 0 to 100:
// 150 sends "100".
std::optional<QString> dimmerSendValue(int sliderValue)
{
    if (sliderValue == 1)
        return std::nullopt;
    return QString::number(std::clamp(sliderValue, 0, 100));
}

}  // namespace qov::outputs
