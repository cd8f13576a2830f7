/*
 * Builds the lists of feedback texts and codes offered for key LEDs and for the app. Both builders
 * run the same helpers in the same order, and the key LEDs get the audio states on top. The filter
 * leaves out unnamed outputs, but the codes of actuators, dimmers and audio slots are computed
 * from the output's number and not from its place in the list, so they stay the same with the
 * filter on or off.
 */
#include "inputs/leds/ledfeedbacklists.h"

#include "core/switchoutputlist.h"
#include "core/textroutines.h"

namespace qov::inputs {

namespace {

QString family(QChar letter, const QString &number, int channel)
{
    return letter + number + QLatin1Char('-') + QString::number(channel) + QStringLiteral(": ");
}

void addFixed(QList<AppFeedbackEntry> &entries)
{
    // These two have to come first and in this order: KeyLeds selects entry 0 for a code that is
    // not listed, and that must be the permanently off entry.
    entries.append({QStringLiteral("LED dauernd aus"), ledcode::AlwaysOff});
    entries.append({QStringLiteral("LED dauernd ein"), ledcode::AlwaysOn});
}

void addSwitchOutputs(QList<AppFeedbackEntry> &entries, const ProjectData &pd, bool onlyNamed)
{
    // The flag is passed negated, because the callee is told whether to include unnamed outputs.
    for (const CodedEntry &e : switchOutputEntries(pd, !onlyNamed))
        entries.append({e.text, e.code});
}

void addBuiltInActuators(QList<AppFeedbackEntry> &entries, const ProjectData &pd, bool onlyNamed)
{
    const QString unusable = QStringLiteral("Nicht verwendbar!");
    const auto held = builtInActuatorAddresses(pd);
    for (int address = 0; address < model::InputAddresses; ++address) {
        if (!held[std::size_t(address)])
            continue;
        const std::int16_t technology = GetLeadingCode(pd.array_DezModuleTechnology[address]);
        for (int channel = 0; channel < model::DezChannelsPerActuator; ++channel) {
            const int output = address * model::DezChannelsPerActuator + channel;
            // Technology 40 makes every channel a switch output and 41 every channel a motor
            // output. 42 mixes them: channel 0 switches and channel 1 is the motor. Other
            // combinations add no entry.
            const bool switchChannel = technology == 40 || (technology == 42 && channel == 0);
            const bool motorChannel = technology == 41 || (technology == 42 && channel == 1);
            QString name;
            if (switchChannel) {
                name = pd.array_DezOutputName[output];
                if (onlyNamed && name.isEmpty())
                    continue;
            } else if (motorChannel) {
                // Motor channels are listed just with the filter off, and then under a fixed text
                // in place of their name.
                if (onlyNamed)
                    continue;
                name = unusable;
            } else {
                continue;
            }
            entries.append({dezListText(address, channel, name), ledcode::FirstDez + output});
        }
    }
}

void addDimmers(QList<AppFeedbackEntry> &entries, const ProjectData &pd, bool onlyNamed)
{
    for (int channel = 0; channel < model::DimmerChannels; ++channel) {
        const QString &name = pd.array_DimmerOutputName[channel];
        if (onlyNamed && name.isEmpty())
            continue;
        // Channel 5 gets code 1024 + 5 = 1029; the split into module and channel serves the text
        // alone.
        entries.append({dimmerListText(channel / model::DimmerChannelsPerModule,
                                       channel % model::DimmerChannelsPerModule, name),
                        ledcode::FirstDimmer + channel});
    }
}

void addAudio(QList<AppFeedbackEntry> &entries, const ProjectData &pd, bool onlyNamed)
{
    for (int slot = 0; slot < model::AudioSlots; ++slot) {
        const QString &name = pd.array_UpnpName[slot];
        if (onlyNamed && name.isEmpty())
            continue;
        // One name decides over all six states of a slot. Slot 3, state 1 gives 1152 + 6 * 3 + 1 =
        // 1171, and slot 31, state 0 gives 1338, which is LastAudioOnline.
        for (int state = 0; state < ledcode::AudioStates; ++state)
            entries.append({audioListText(slot, state, name, !name.isEmpty()),
                            ledcode::FirstAudio + ledcode::AudioStates * slot + state});
    }
}

}  // namespace

QString audioStateWord(int state)
{
    static const char *const words[] = {" = Online",         " = Transport",        " = Mute",
                                        " = Hat Vorgänger", " = Hat Nachfolger", " = Lädt Favorit"};
    // This check is the sole bound on the index, so the word table must hold as many items as
    // AudioStates says.
    if (state < 0 || state >= ledcode::AudioStates)
        return QString();
    return QString::fromUtf8(words[state]);
}

QString audioListText(int slot, int state, const QString &name, bool withName)
{
    QString text = family(QLatin1Char('A'), PadToTwoDigits(std::int16_t(slot)), state);
    if (withName)
        text += name + audioStateWord(state);
    return text;
}

QList<AppFeedbackEntry> ledFeedbackEntries(const ProjectData &pd, bool onlyNamedEntries)
{
    QList<AppFeedbackEntry> entries;
    entries.reserve(1100);
    addFixed(entries);
    addSwitchOutputs(entries, pd, onlyNamedEntries);
    addBuiltInActuators(entries, pd, onlyNamedEntries);
    addDimmers(entries, pd, onlyNamedEntries);
    addAudio(entries, pd, onlyNamedEntries);
    return entries;
}

QList<AppFeedbackEntry> appFeedbackEntries(const ProjectData &pd, bool onlyNamedEntries)
{
    QList<AppFeedbackEntry> entries;
    entries.reserve(900);
    addFixed(entries);
    addSwitchOutputs(entries, pd, onlyNamedEntries);
    addBuiltInActuators(entries, pd, onlyNamedEntries);
    addDimmers(entries, pd, onlyNamedEntries);
    return entries;
}

}  // namespace qov::inputs
