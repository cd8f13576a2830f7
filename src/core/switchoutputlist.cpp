#include "core/switchoutputlist.h"

#include "core/textroutines.h"

namespace qov {

namespace {

// How many channels from 0 on a module of this technology offers.
int offeredChannels(int code)
{
    switch (code) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 41:
        return 0;
    case 40:
        return 2;
    case 42:
        return 1;
    default:
        return 8;
    }
}

}  // namespace

QList<CodedEntry> switchOutputEntries(const ProjectData &data, bool includeUnnamed)
{
    QList<CodedEntry> entries;
    for (int module = 0; module < model::RegModules; ++module) {
        const int channels = offeredChannels(GetLeadingCode(data.array_SwitchModuleTechnology[module]));
        for (int channel = 0; channel < channels; ++channel) {
            const int code = module * 8 + channel;
            const QString &name = data.array_SwitchOutputName[code];
            if (!includeUnnamed && name.isEmpty())
                continue;
            entries.append({QLatin1Char('o') + PadToTwoDigits(std::int16_t(module)) + QLatin1Char('-') +
                                QString::number(channel) + QStringLiteral(": ") + name,
                            code});
        }
    }
    return entries;
}

}  // namespace qov
