/*
 * Works out which LED feedback suits a key by reading the actions stored for its input id in the
 * switch, decentral, dimmer and audio matrices. Each loop adds a list entry for an output or state
 * that counts and remembers the first code of its kind. Those first codes then compete for the
 * proposal, while the entries are joined into the candidate list. The project data is only read.
 */
#include "inputs/leds/ledproposal.h"

#include "core/switchoutputlist.h"
#include "inputs/leds/ledfeedbacklists.h"

namespace qov::inputs {

namespace {

// Shared by the switch and decentral loops: actions 1 to 4 count, so 0, negative values and 5
// upwards give no candidate.
bool switchesPlainly(std::int16_t action) { return action >= 1 && action <= 4; }

}  // namespace

int audioStateOfCommand(int command)
{
    // Several commands share a state and the order crosses over: command 5 gives 4 while 6 gives
    // 3. Command 4, like the others not listed, gives -1, which makes the audio loop skip the
    // slot.
    switch (command) {
    case 2:
    case 3: return 1;
    case 5: return 4;
    case 6: return 3;
    case 7:
    case 8:
    case 9: return 2;
    default: return -1;
    }
}

LedProposal proposeLedFeedback(const ProjectData &pd, int inputId)
{
    LedProposal p;
    const ActionMatrix &switches = pd.array_matrix_Tasten_Switch;
    const ActionMatrix &dez = pd.array_matrix_Tasten_TASwitch;
    const ActionMatrix &dimmers = pd.array_matrix_Tasten_Dimmer;
    const ActionMatrix &audio = pd.array_matrix_Tasten_Upnp;

    // The stored proposal follows the code order: switch, dimmer, audio,
    // decentral; the list shows switch, decentral, dimmer, audio.
    int dimmerCode = -1, audioCode = -1, dezCode = -1;
    QList<AppFeedbackEntry> dezEntries, dimmerEntries, audioEntries;
    int switchCode = -1;
    for (int output = 0; output < model::RegOutputs; ++output) {
        if (!switchesPlainly(switches.at(inputId, output, 0)))
            continue;
        if (switchCode < 0)
            switchCode = output;
        p.candidates.append({switchOutputListText(output / model::RegChannelsPerModule,
                                                  output % model::RegChannelsPerModule,
                                                  pd.array_SwitchOutputName[output]),
                             output});
    }
    for (int output = 0; output < model::DezOutputs; ++output) {
        if (!switchesPlainly(dez.at(inputId, output, 0)))
            continue;
        const int code = ledcode::FirstDez + output;
        if (dezCode < 0)
            dezCode = code;
        dezEntries.append({dezListText(output / model::DezChannelsPerActuator, output % model::DezChannelsPerActuator,
                                       pd.array_DezOutputName[output]),
                           code});
    }
    for (int channel = 0; channel < model::DimmerChannels; ++channel) {
        // Dimmers are judged by field 2, not by field 0 as in the other matrices; zero and
        // negative values are skipped.
        if (dimmers.at(inputId, channel, 2) <= 0)
            continue;
        const int code = ledcode::FirstDimmer + channel;
        if (dimmerCode < 0)
            dimmerCode = code;
        dimmerEntries.append({dimmerListText(channel / model::DimmerChannelsPerModule,
                                             channel % model::DimmerChannelsPerModule,
                                             pd.array_DimmerOutputName[channel]),
                              code});
    }
    for (int slot = 0; slot < model::AudioSlots; ++slot) {
        const int state = audioStateOfCommand(audio.at(inputId, slot, 0));
        if (state < 0)
            continue;
        // A slot owns a block of AudioStates codes: state 4 in slot 2 becomes FirstAudio + 2 *
        // AudioStates + 4.
        const int code = ledcode::FirstAudio + ledcode::AudioStates * slot + state;
        if (audioCode < 0)
            audioCode = code;
        audioEntries.append({audioListText(slot, state, pd.array_UpnpName[slot], true), code});
    }
    // -1 marks a kind without a hit. Code 0 is a valid switch output, hence the test for >= 0.
    // With four misses p.code keeps its default.
    for (int code : {switchCode, dimmerCode, audioCode, dezCode}) {
        if (code >= 0) {
            p.code = code;
            break;
        }
    }
    p.candidates += dezEntries;
    p.candidates += dimmerEntries;
    p.candidates += audioEntries;
    // candidateCount() subtracts 2 for the fixed entries, so both must be added on every call,
    // even when no action gave a candidate.
    p.candidates.append({QStringLiteral("LED dauernd aus"), ledcode::AlwaysOff});
    p.candidates.append({QStringLiteral("LED dauernd ein"), ledcode::AlwaysOn});
    return p;
}

}  // namespace qov::inputs
