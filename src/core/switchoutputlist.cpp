/*
 * Builds lists of outputs from the project's name tables, each entry pairing a display text with a
 * numeric code. The code of a switch module output is its plain index, while built-in actuators
 * and dimmers add their own first feedback code to theirs, so one list can hold all three
 * families. namedOutputEntries walks the switch modules itself and then appends
 * builtInActuatorAndDimmerEntries, which takes its actuators from builtInActuatorAddresses. Within
 * a family, entries are in ascending order of module or address, then channel.
 */
#include "core/switchoutputlist.h"

#include "core/numbers.h"
#include "core/textroutines.h"

namespace qov {

namespace {

// The channel counts from 0 and is not padded: letter o, number "03", channel 2 and name "Lamp"
// give "o03-2: Lamp".
QString familyText(QChar letter, const QString &number, int channel, const QString &name)
{
    return letter + number + QLatin1Char('-') + QString::number(channel) + QStringLiteral(": ") + name;
}

}  // namespace

QString switchOutputListText(int module, int channel, const QString &name)
{
    return familyText(QLatin1Char('o'), PadToTwoDigits(std::int16_t(module)), channel, name);
}

QString dimmerListText(int module, int channel, const QString &name)
{
    return familyText(QLatin1Char('d'), PadToTwoDigits(std::int16_t(module)), channel, name);
}

QString dezListText(int address, int channel, const QString &name)
{
    return familyText(QLatin1Char('i'), PadToThreeDigits(std::int16_t(address)), channel, name);
}

// The result is indexed by address, not by slot: a slot of key generation 3 whose address text is
// "17" sets held[17].
std::array<bool, model::InputAddresses> builtInActuatorAddresses(const ProjectData &pd)
{
    std::array<bool, model::InputAddresses> held{};
    for (int slot = 0; slot < model::DeviceSlots; ++slot) {
        if (pd.array_KeyGeneration[slot] != 3)
            continue;
        const QString &text = pd.array_TasterAdresse[slot];
        if (text.isEmpty())
            continue;
        const std::optional<std::int16_t> address = tryInt16(text);
        // The range is checked before the text's number is used as an index; text that gives no
        // number is passed over as well.
        if (address && *address >= 0 && *address < model::InputAddresses)
            held[std::size_t(*address)] = true;
    }
    return held;
}

QList<CodedEntry> switchOutputEntries(const ProjectData &pd, bool includeUnnamed)
{
    QList<CodedEntry> entries;
    for (int module = 0; module < model::RegModules; ++module) {
        const std::int16_t technology = GetLeadingCode(pd.array_SwitchModuleTechnology[module]);
        int channels = model::RegChannelsPerModule;
        // A count of 0 leaves the module out even when unnamed outputs are wanted. Codes not
        // listed here, negative ones included, keep the full channel count.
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
            // The stride is the full channel count even where fewer channels are offered, because
            // the name table reserves that many places for each module.
            const int output = module * model::RegChannelsPerModule + channel;
            const QString &name = pd.array_SwitchOutputName[output];
            if (includeUnnamed || !name.isEmpty())
                entries.append({switchOutputListText(module, channel, name), std::int16_t(output)});
        }
    }
    return entries;
}

QList<CodedEntry> namedOutputEntries(const ProjectData &pd)
{
    QList<CodedEntry> entries;
    for (int module = 0; module < model::RegModules; ++module) {
        const std::int16_t technology = GetLeadingCode(pd.array_SwitchModuleTechnology[module]);
        // Differs from switchOutputEntries: negative codes are left out, but 40, 41 and 42 keep
        // all channels, so a named channel 1 of a 42 module appears here and not there.
        if (technology < 0 || technology == 1 || technology == 2 || technology == 5 || technology == 6)
            continue;
        for (int channel = 0; channel < model::RegChannelsPerModule; ++channel) {
            const int output = module * model::RegChannelsPerModule + channel;
            const QString &name = pd.array_SwitchOutputName[output];
            if (!name.isEmpty())
                entries.append({switchOutputListText(module, channel, name), output});
        }
    }
    entries.append(builtInActuatorAndDimmerEntries(pd));
    return entries;
}

QList<CodedEntry> builtInActuatorAndDimmerEntries(const ProjectData &pd)
{
    QList<CodedEntry> entries;
    // An address that several slots hold is listed once.
    const auto held = builtInActuatorAddresses(pd);
    for (int address = 0; address < model::InputAddresses; ++address) {
        if (!held[std::size_t(address)])
            continue;
        const std::int16_t technology = GetLeadingCode(pd.array_DezModuleTechnology[address]);
        // For 42 only channel 0 is listed, the one singleTestFor opens in the switch window; 41
        // and unlisted technologies give no entries.
        const int channels = technology == 40 ? 2 : technology == 42 ? 1 : 0;
        for (int channel = 0; channel < channels; ++channel) {
            const int output = address * model::DezChannelsPerActuator + channel;
            const QString &name = pd.array_DezOutputName[output];
            if (!name.isEmpty())
                entries.append({dezListText(address, channel, name), FirstDezFeedbackCode + output});
        }
    }
    // Module and channel are split out for the display text only; the code keeps the running
    // channel index.
    for (int channel = 0; channel < model::DimmerChannels; ++channel) {
        const QString &name = pd.array_DimmerOutputName[channel];
        if (!name.isEmpty())
            entries.append({dimmerListText(channel / model::DimmerChannelsPerModule,
                                           channel % model::DimmerChannelsPerModule, name),
                            FirstDimmerFeedbackCode + channel});
    }
    return entries;
}

}  // namespace qov
