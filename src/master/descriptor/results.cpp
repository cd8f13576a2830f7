// The assignment block inside the two result signals of a Master logic
// module, for the weather functions and the logic editor's modules alike.

#include "core/errors.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/logicsections.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {
// References only: the project passed to matricesOf has to stay alive while these are in use. The
// order of the members is part of the contract, since the initialisers there are positional and a
// mix-up between equal types goes unnoticed.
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

// The two families differ only in the tables chosen here, which lets a single writer serve both. A
// new member needs an entry in both lists, at the same position.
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

// Widens to 64 bits before multiplying, so long delays do not overflow: 90 seconds give 90000.
long long timeTextMs(const QString &text) { return static_cast<long long>(TimeTextToSeconds(text)) * 1000; }

// Returns the value unchanged if it lies within lowest to highest, both included, otherwise the
// nearer limit. With limits 0 and 5, a stored 9 becomes 5 and a stored -2 becomes 0. The project
// data keeps its damaged value; only the returned one is corrected.
std::int16_t offeredValue(DescriptorRun &run, const char *writer, const char *table, int index, std::int16_t value,
                          std::int16_t lowest, std::int16_t highest)
{
    if (value >= lowest && value <= highest)
        return value;
    const std::int16_t nearest = value < lowest ? lowest : highest;
    // The table name is the damage kind, so the installer sees one message per table and run,
    // while further bad entries of that table only reach the log. The chained arg calls fill the
    // lowest marker left, so index, value and nearest must keep this order.
    run.reportDamage(QLatin1String(table),
                     QovError(errnum::BadArgument, QLatin1String(writer),
                              QStringLiteral("%1: %2(%3) holds %4, which the editor does not offer; %5 is used")
                                  .arg(QLatin1String(writer), QLatin1String(table))
                                  .arg(index)
                                  .arg(value)
                                  .arg(nearest)));
    return nearest;
}

// Expects sourceIndex to be the matrix row of one signal, not the module number;
// appendResultSignals derives it from the number. The literals 1 and 0 in the first two calls are
// the module class: REG outputs, then decentral ones.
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

// Starts from an empty buffer, so the result holds the assignment block alone, without the signal
// element around it.
QByteArray buildResultAssignmentList(DescriptorRun &run, ResultFamily family, int sourceIndex)
{
    QByteArray out;
    appendResultAssignmentList(out, run, family, sourceIndex);
    return out;
}

// Leaves the module element open for the caller to fill and end. The name reads prefix, blank,
// number, colon, description. Only the description passes through appendXmlText; the prefix is
// appended as it stands and must already be valid XML text. The module gets its progress mark here
// but is not counted in DescriptorModuleCounter.
void appendLogicModuleStart(QByteArray &out, DescriptorRun &run, int index, QByteArrayView namePrefix, int number,
                            const QString &description)
{
    appendModuleStart(out, "masterLogicModule", index, "E3000");
    out.append(indent(3));
    out.append("<moduleName>");
    out.append(namePrefix);
    out.append(' ');
    appendNumber(out, number);
    out.append(": ");
    appendXmlText(out, description);
    out.append("</moduleName>\r\n");
    run.markModule();
}

// The table goes into a quoted attribute unchanged, so it must not contain quotes or other
// characters that XML reserves.
void appendLookupTable(QByteArray &out, QByteArrayView table)
{
    out.append(indent(3));
    out.append("<logic lut=\"");
    out.append(table);
    out.append("\" />\r\n");
}

// Both delays are written as given, in milliseconds; texts from the project have to be converted
// first, for example with timeTextMs.
void appendFilter(QByteArray &out, long long riseMs, long long fallMs)
{
    out.append(indent(3));
    out.append("<filter");
    appendAttribute(out, "riseDelay", riseMs);
    appendAttribute(out, "fallDelay", fallMs);
    out.append(" />\r\n");
}

// Each module owns two neighbouring matrix rows, 2 × number and 2 × number + 1. For number 3,
// signal 0 is written first from row 7 and signal 1 follows from row 6. repeatMs0 belongs to
// signal 0 and repeatMs1 to signal 1, so the times follow the signal index and not the source
// code.
void appendResultSignals(QByteArray &out, DescriptorRun &run, ResultFamily family, int number, long long repeatMs0,
                         long long repeatMs1)
{
    // Signal 1 carries the fulfilled condition or result 1, source code 0;
    // signal 0 the other, source code 1, and is written first.
    for (int code = 1; code >= 0; --code) {
        const int signal = 1 - code;
        out.append(indent(3));
        out.append("<signal");
        appendAttribute(out, "index", signal);
        appendAttribute(out, "time", signal == 0 ? repeatMs0 : repeatMs1);
        out.append(">\r\n");
        appendResultAssignmentList(out, run, family, 2 * number + code);
        appendLine(out, 3, "</signal>");
    }
}

}  // namespace qov::descriptor
