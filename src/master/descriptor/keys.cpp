// What a key press does, as the assignment list of an input channel, and
// the test whether a key acts on anything at all.

#include "core/outputlookups.h"
#include "core/projectdata.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/inputs.h"
#include "master/descriptor/run.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {

// The element word and attributes of a key's action on a decentral channel.
// The word follows the action code alone, whatever the actuator's
// technology; the up and down codes follow the channel's push-button mode.
bool appendDezKeyCommand(QByteArray &out, int channel, int code, int keyFunction, int position, int tilt)
{
    QByteArrayView word;
    QByteArrayView attributes;
    QByteArray positioned;  // the attributes of the codes that carry position and tilt
    switch (code) {
    case 1: word = "switch"; attributes = "command=\"off\" "; break;
    case 2: word = "switch"; attributes = "command=\"on\" "; break;
    case 3:
    case 5:
    case 6: word = "switch"; attributes = "command=\"manualImpulse\" "; break;
    case 4: word = "switch"; attributes = "command=\"toggle\" "; break;
    case 11: word = "blind"; attributes = "command=\"halt\" "; break;
    case 14:
    case 15:
    case 16:
        word = "blind";
        positioned = blindCommandAttributes(code, position, tilt);
        attributes = positioned;
        break;
    case 12:
    case 13: {
        const bool up = code == 12;
        word = "blind";
        if (keyFunction == 0 || keyFunction == 2)
            attributes = up ? "command=\"manualMoveUp\" " : "command=\"manualMoveDown\" ";
        else if (keyFunction == 1)
            attributes = up ? "command=\"manualStepUp\" " : "command=\"manualStepDown\" ";
        break;
    }
    default: break;
    }
    if (attributes.isEmpty())
        return false;
    put(out, indent(5));
    put(out, '<');
    put(out, word);
    put(out, " channelIndex=\"");
    appendNumber(out, channel);
    put(out, "\" ");
    put(out, attributes);
    put(out, "/>\r\n");
    return true;
}

// The key's actions on the decentral actuators: one masterInModule
// assignment per actuator address with a command on one of its channels.
void appendDezKeyAssignments(AssignmentList &list, DescriptorRun &run, int inputId)
{
    const ActionMatrix &matrix = run.data().array_matrix_Tasten_TASwitch;
    if (!rowHasValue(matrix, inputId))
        return;
    list.open();
    QByteArray &out = list.out();
    const std::int16_t *row = matrix.row(inputId);
    const std::size_t planes = std::size_t(matrix.planes());
    const std::size_t actuatorCells = std::size_t(model::DezChannelsPerActuator) * planes;
    for (int m = 0; m < model::DezActuators; ++m) {
        const std::int16_t *cells = row + std::size_t(m) * actuatorCells;
        // A key reaches few of the actuators: one without an action code
        // writes nothing and is passed over before any text is built.
        bool coded = false;
        for (int h = 0; h < model::DezChannelsPerActuator && !coded; ++h)
            coded = cells[std::size_t(h) * planes] != 0;
        if (!coded)
            continue;
        const qsizetype start = out.size();
        appendAssignmentStart(out, 4, "masterInModule", m);
        bool any = false;
        for (int h = 0; h < model::DezChannelsPerActuator; ++h) {
            const int o = m * model::DezChannelsPerActuator + h;
            const std::int16_t *cell = cells + std::size_t(h) * planes;
            if (cell[0] == 0)
                continue;
            const int keyFunction = cell[0] == 12 || cell[0] == 13 ? run.keyFunction(0, o) : 0;
            any = appendDezKeyCommand(out, h, cell[0], keyFunction, cell[1], 1000 - cell[2]) || any;
        }
        if (any)
            appendLine(out, 4, "</assignment>");
        else
            out.truncate(start);
    }
}

}  // namespace

bool keyHasAction(const ProjectData &d, int inputId)
{
    return rowHasValue(d.array_matrix_Tasten_Switch, inputId) ||
           rowHasValue(d.array_matrix_Tasten_TASwitch, inputId) ||
           rowHasValue(d.array_matrix_Tasten_Dimmer, inputId, 0, 2) ||
           rowHasValue(d.array_matrix_Tasten_Timer, inputId) ||
           rowHasValue(d.array_matrix_Tasten_Template, inputId) ||
           rowHasValue(d.array_matrix_Tasten_Upnp, inputId) ||
           rowHasValue(d.array_matrix_Tasten_MSA, inputId);
}

void appendKeyAssignmentList(QByteArray &out, DescriptorRun &run, int address, int key, bool msaKeyModule)
{
    const ProjectData &d = run.data();
    const int i = inputId(address, key);
    AssignmentList list(out, 3);
    appendOutModuleAssignments(list, run, sourcekind::Keys, d.array_matrix_Tasten_Switch, i, moduleclass::Reg, 5);
    appendDezKeyAssignments(list, run, i);
    appendDimmerCommands(list, d.array_matrix_Tasten_Dimmer, i, DimForm::Full, 4);
    appendMaskAssignments(list, d.array_matrix_Tasten_Timer, i, MaskTarget::Timer, 4);
    appendMaskAssignments(list, d.array_matrix_Tasten_Template, i, MaskTarget::Template, 4);
    appendAudioAssignments(list, d.array_matrix_Tasten_Upnp, d.array_volume_Tasten_Upnp, i, 0, 3);
    appendMaskAssignments(list, d.array_matrix_Tasten_MSA, i, MaskTarget::ClockSelection, 4);
    if (msaKeyModule) {
        list.open();
        appendMaskAssignment(out, 4, "masterTimeSwitchModule", key, "00000003");
    }
    list.close();
}

}  // namespace qov::descriptor
