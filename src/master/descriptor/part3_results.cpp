// The assignment block inside the two result signals of a Master logic
// module, for the weather functions and the logic editor's modules alike.

#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/part3_sections.h"

namespace qov::descriptor {

namespace {
// Holds references into ProjectData, so nothing is copied and an instance must not outlive the
// project it was taken from. Its members share one type and matricesOf fills them by position, so
// a swapped pair would still compile and send actions to the wrong writer.
struct ResultMatrices {
    const ActionMatrix &switches;
    const ActionMatrix &decentral;
    const ActionMatrix &dimmers;
    const ActionMatrix &timers;
    const ActionMatrix &templates;
    const ActionMatrix &clockSelections;
    const ActionMatrix &audioCommands;
    const ActionMatrix &audioVolumes;
};

// Weather is tested for by name; any other family gets the logic tables. Both lists must follow
// the member order of ResultMatrices.
ResultMatrices matricesOf(const ProjectData &d, ResultFamily family)
{
    if (family == ResultFamily::Weather)
        return {d.array_matrix_Wetter_Switch, d.array_matrix_Wetter_TASwitch, d.array_matrix_Wetter_Dimmer,
                d.array_matrix_Wetter_Timer,  d.array_matrix_Wetter_Template, d.array_matrix_Wetter_MSA,
                d.array_matrix_Wetter_Upnp,   d.array_volume_Wetter_Upnp};
    return {d.array_matrix_Logic_Switch, d.array_matrix_Logic_TASwitch, d.array_matrix_Logic_Dimmer,
            d.array_matrix_Logic_Timer,  d.array_matrix_Logic_Template, d.array_matrix_Logic_MSA,
            d.array_matrix_Logic_Upnp,   d.array_volume_Logic_Upnp};
}
}  // namespace

// The cast stands before the multiplication so that the product is formed in 64 bits: 3,000,000
// seconds become 3,000,000,000 ms, which 32 bits could not hold.
long long timeTextMs(const QString &text) { return static_cast<long long>(TimeTextToSeconds(text)) * 1000; }

// A row stores all planes of target 0, then all of target 1, and so on. With 3 planes, plane 1 is
// read at positions 1, 4 and 7. The plane must be below planes(), or the values of a neighbouring
// target are tested. A matrix without targets gives false.
bool rowHasValue(const ActionMatrix &matrix, int source, int plane)
{
    const std::int16_t *row = matrix.row(source);
    const int planes = matrix.planes();
    for (int t = 0; t < matrix.targets(); ++t)
        if (row[t * planes + plane] != 0)
            return true;
    return false;
}

// The order of the calls is the order of the assignments in the document. One AssignmentList
// serves them all and is closed only after the audio lines.
void appendResultAssignmentList(QByteArray &out, DescriptorRun &run, ResultFamily family, int sourceIndex)
{
    const ResultMatrices m = matricesOf(run.data(), family);
    AssignmentList list(out, 4);
    appendOutModuleAssignments(list, run, sourcekind::ResultSignals, m.switches, sourceIndex, 1, 6);
    appendOutModuleAssignments(list, run, sourcekind::ResultSignals, m.decentral, sourceIndex, 0, 6);
    appendDimmerCommands(list, m.dimmers, sourceIndex, DimForm::Full, 5);
    appendMaskAssignments(list, m.timers, sourceIndex, MaskTarget::Timer, 5);
    appendMaskAssignments(list, m.templates, sourceIndex, MaskTarget::Template, 5);
    appendMaskAssignments(list, m.clockSelections, sourceIndex, MaskTarget::ClockSelection, 5);
    // The weather functions' audio lines stand one level less deep than the
    // logic modules', and their list start, when audio opens it, too.
    if (family == ResultFamily::Weather)
        appendAudioAssignments(list, m.audioCommands, m.audioVolumes, sourceIndex, 0, 3);
    else
        appendAudioAssignments(list, m.audioCommands, m.audioVolumes, sourceIndex, 1, 4);
    list.close();
}

QByteArray buildResultAssignmentList(DescriptorRun &run, ResultFamily family, int sourceIndex)
{
    QByteArray out;
    appendResultAssignmentList(out, run, family, sourceIndex);
    return out;
}

}  // namespace qov::descriptor
