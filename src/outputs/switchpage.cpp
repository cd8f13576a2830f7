/*
 * Supplies the switch page with its display texts, its technology lists and the bulk edits of a
 * module's rows. The functions keep no state of their own: a page asks them for a layout, picture
 * index, label or caption, and hands in the project data where stored values are read or changed.
 * Outputs are addressed as module * 8 + row, and neither module nor count is checked here, so the
 * caller passes indexes that lie inside the tables.
 */
#include "outputs/switchpage.h"

#include "core/textroutines.h"

namespace qov::outputs {

namespace {
constexpr int kPerModule = model::RegChannelsPerModule;
}

bool showsMotorChannels(int technologyCode) { return technologyCode == 5 || technologyCode == 6; }

std::int16_t switchModulePictureIndex(int technologyCode)
{
    switch (technologyCode) {
    case 0:
    case 7:
        return 1;
    case 1:
    case 5:
        return 2;
    case 2:
    case 6:
        return 8;
    case 3:
        return 12;
    default:
        return -1;
    }
}

QString switchOutputLabel(int module, int output)
{
    return QStringLiteral("o") + PadToTwoDigits(std::int16_t(module)) + QLatin1Char('-') + QString::number(output);
}

QString motorChannelLabel(int module, int channel)
{
    // Channel c stands for the output pair 2c and 2c + 1, so module 12, channel 3 reads o12-6/7.
    return QStringLiteral("o") + PadToTwoDigits(std::int16_t(module)) + QLatin1Char('-') +
           QString::number(2 * channel) + QLatin1Char('/') + QString::number(2 * channel + 1);
}

QString switchModuleCaption(const ProjectData &data, int module)
{
    return QStringLiteral("Baugruppe o") + PadToTwoDigits(std::int16_t(module)) + QStringLiteral(", Standort: ") +
           data.array_SwitchModuleLocation[module];
}

QStringList switchRestartEntries()
{
    return {QStringLiteral("Ausschalten"), QStringLiteral("Einschalten"), QStringLiteral("Zustand wie vorher")};
}

QString motorRestartEntry() { return QStringLiteral("Nichts machen"); }

QList<TechnologyEntry> technologyEntries(const ProjectData &data, const QList<int> &codes)
{
    QList<TechnologyEntry> entries;
    // The code indexes the name table directly; mid(2) cuts off the two digits in front of the
    // name, and the code travels beside it instead.
    for (int code : codes)
        entries.append({data.array_ModuleTechnologyNames[code].mid(2), code});
    return entries;
}

QList<int> switchTechnologyOrder() { return {0, 7, 1, 5, 2, 6, 3, 4}; }
QList<int> decentralTechnologyOrder() { return {40, 41, 42}; }
QList<int> dimmerTechnologyOrder() { return {20, 21, 22, 23, 24, 25, 26}; }

void clearMotorChannelRestart(ProjectData &data, int module)
{
    // Only rows 0 to 3 are motor channels; the values of rows 4 to 7 stay as they are.
    for (int c = 0; c < 4; ++c)
        data.array_SwitchOutputRestart[module * kPerModule + c] = 0;
}

void setAllRestartStates(ProjectData &data, int module, std::int16_t value)
{
    for (int k = 0; k < kPerModule; ++k)
        data.array_SwitchOutputRestart[module * kPerModule + k] = value;
}

void copyNamesForTest(ProjectData &data, int module, int count)
{
    for (int k = 0; k < count; ++k)
        data.array_SwitchOutputNameEdit[module * kPerModule + k] = data.array_SwitchOutputName[module * kPerModule + k];
}

}  // namespace qov::outputs
