#include "core/switchoutputlist.h"

#include "core/textroutines.h"

namespace qov {

QString switchOutputListText(int module, int channel, const QString &name)
{
    return QStringLiteral("o") + PadToTwoDigits(std::int16_t(module)) + QLatin1Char('-') + QString::number(channel) +
           QStringLiteral(": ") + name;
}

QList<CodedEntry> switchOutputEntries(const ProjectData &pd, bool includeUnnamed)
{
    QList<CodedEntry> entries;
    for (int module = 0; module < model::RegModules; ++module) {
        const std::int16_t technology = GetLeadingCode(pd.array_SwitchModuleTechnology[module]);
        int channels = model::RegChannelsPerModule;
        switch (technology) {
        case 1:
        case 2:
        case 5:
        case 6:
        case 41: channels = 0; break;
        case 40: channels = 2; break;
        case 42: channels = 1; break;
        default: break;
        }
        for (int channel = 0; channel < channels; ++channel) {
            const int output = module * model::RegChannelsPerModule + channel;
            const QString &name = pd.array_SwitchOutputName[output];
            if (includeUnnamed || !name.isEmpty())
                entries.append({switchOutputListText(module, channel, name), std::int16_t(output)});
        }
    }
    return entries;
}

}  // namespace qov
