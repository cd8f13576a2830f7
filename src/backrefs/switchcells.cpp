/*
 * Gives the action matrices aimed at switch outputs one access path, and moves or resets an
 * output's own settings. Reads and writes pass through switchMatrix, which checks the arguments
 * and picks the matrix, then through the matrix's at(); underRoutine puts the public routine's
 * name on errors from either. Moving and clearing a cell are built from these single reads and
 * writes, so their errors carry the reader's or writer's name. Cells and settings move separately:
 * a caller that relocates a whole output needs moveSwitchMatrixColumns for each kind and source as
 * well as moveDezChannelRecord.
 */
#include "backrefs/switchcells.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/outputlookups.h"
#include "core/projectdata.h"
#include "core/textroutines.h"

namespace qov::backrefs {

namespace {

const QString LetterO = QStringLiteral("o");
const QString LetterI = QStringLiteral("i");

// The matrix of a kind and letter, after the checks that come before any
// cell is touched; nullptr for a letter other than "o" and "i".
template <typename Data>
auto *switchMatrix(Data &pd, int kind, int output, const QString &letter, const QString &routine)
{
    // Just the upper bound is tested here; a negative output passes and is left to the matrix's
    // at(). The bound depends on the letter, so another letter skips both range checks but still
    // has its kind checked below.
    if (letter == LetterO && output > model::RegOutputs - 1)
        raiseError(errnum::BadArgument, routine, QStringLiteral("SwitchChannelIndex out of bounds"));
    if (letter == LetterI && output > model::DezOutputs - 1)
        raiseError(errnum::BadArgument, routine, QStringLiteral("TA SwitchChannelIndex out of bounds"));
    if (kind < 0 || kind >= sourcekind::Count)
        raiseError(errnum::BadArgument, routine, routine + QStringLiteral(" unsupported array type"));
    const bool o = letter == LetterO;
    // The cast gives nullptr the matrix pointer type: with a deduced return type all return
    // statements must agree, and the type is const or not as Data is.
    if (!o && letter != LetterI)
        return static_cast<decltype(&pd.array_matrix_Tasten_Switch)>(nullptr);
    switch (kind) {
    case sourcekind::Keys:
        return o ? &pd.array_matrix_Tasten_Switch : &pd.array_matrix_Tasten_TASwitch;
    case sourcekind::Timers:
        return o ? &pd.array_matrix_Timer_Switch : &pd.array_matrix_Timer_TASwitch;
    case sourcekind::Clocks:
        return o ? &pd.array_matrix_Schaltuhren_Switch : &pd.array_matrix_Schaltuhren_TASwitch;
    case sourcekind::Cameras:
        return o ? &pd.array_matrix_WebCam_Switch : &pd.array_matrix_WebCam_TASwitch;
    case sourcekind::Weather:
        return o ? &pd.array_matrix_Wetter_Switch : &pd.array_matrix_Wetter_TASwitch;
    case sourcekind::Logic:
        return o ? &pd.array_matrix_Logic_Switch : &pd.array_matrix_Logic_TASwitch;
    case sourcekind::Thermostats:
        return o ? &pd.array_matrix_Thermo_Switch : &pd.array_matrix_Thermo_TASwitch;
    // After the range check the one kind left is FunctionModules. A new kind needs its own case,
    // or raising Count would send it to these matrices.
    default:
        return o ? &pd.array_matrix_Template_Switch : &pd.array_matrix_Template_TASwitch;
    }
}

// The thermostat matrices have one value: every plane names it.
int planeOf(int kind, int plane) { return kind == sourcekind::Thermostats ? 0 : plane; }

// Raises an error of the checks below again under the routine's own name.
template <typename Work>
auto underRoutine(const QString &routine, Work work)
{
    // The error is caught by reference and thrown on with a bare throw, so the same object keeps
    // its number and text and only its source changes. Exceptions of other types pass through
    // untouched.
    try {
        return work();
    } catch (QovError &e) {
        e.setSource(routine);
        throw;
    }
}

}  // namespace

std::int16_t getSwitchMatrixParameter(const ProjectData &pd, int kind, int source, int output, const QString &letter,
                                      int plane)
{
    static const QString routine = QStringLiteral("getSwitchMatrixParameter");
    return underRoutine(routine, [&]() -> std::int16_t {
        const auto *m = switchMatrix(pd, kind, output, letter, routine);
        // Without a matrix, as for an unknown letter, the cell reads as 0 and source and plane go
        // unchecked.
        return m ? m->at(source, output, planeOf(kind, plane)) : std::int16_t(0);
    });
}

void setSwitchMatrixParameter(ProjectData &pd, int kind, int source, int output, const QString &letter, int plane,
                              std::int16_t value)
{
    static const QString routine = QStringLiteral("setSwitchMatrixParameter");
    underRoutine(routine, [&] {
        if (auto *m = switchMatrix(pd, kind, output, letter, routine))
            m->at(source, output, planeOf(kind, plane)) = value;
    });
}

void moveSwitchMatrixColumns(ProjectData &pd, int kind, int source, int origin, const QString &letter, int destination)
{
    // The origin is cleared after the loop, not plane by plane. For thermostats planes 0, 1 and 2
    // all mean plane 0, so an early clear would make the second pass copy 0 over the value just
    // moved. Origin and destination must differ, since the closing clear would wipe the moved
    // cell.
    for (int plane = 0; plane < model::SwitchPlanes; ++plane)
        setSwitchMatrixParameter(pd, kind, source, destination, letter, plane,
                                 getSwitchMatrixParameter(pd, kind, source, origin, letter, plane));
    clearSwitchMatrixColumns(pd, kind, source, origin, letter);
}

void clearSwitchMatrixColumns(ProjectData &pd, int kind, int source, int output, const QString &letter)
{
    // For a thermostat this writes the same single value three times, which does no harm.
    for (int plane = 0; plane < model::SwitchPlanes; ++plane)
        setSwitchMatrixParameter(pd, kind, source, output, letter, plane, 0);
}

QString getChannelNumberFromArrayNbr(const ProjectData &pd, const QString &letter, int output)
{
    // An unknown letter leaves the code at -1, which falls to the default below and gives the
    // empty text after the warning.
    int code = -1;
    int channel = 0;
    if (letter == LetterI) {
        // Technology is stored per device, not per output: with two channels each, output 13 is
        // channel 1 of device 6. Switch modules have eight channels, so there output 13 is channel
        // 5 of module 1.
        code = GetLeadingCode(pd.array_DezModuleTechnology[output / 2]);
        channel = output % 2;
    } else if (letter == LetterO) {
        code = GetLeadingCode(pd.array_SwitchModuleTechnology[output / 8]);
        channel = output % 8;
    } else {
        GetLogger().LogWarning(QStringLiteral("getChannelNumberFromArrayNbr addressRange not valid: ") + letter);
    }
    // Each channel covers two numbers: channel 1 gives "2/3" and channel 3 gives "6/7".
    const QString pair = QString::number(2 * channel) + QLatin1Char('/') + QString::number(2 * channel + 1);
    switch (code) {
    case 40:
        return QString::number(channel);
    case 41:
        return pair;
    case 42:
        return channel == 0 ? QStringLiteral("0") : pair;
    default:
        return {};
    }
}

namespace {

// These are the same five settings that moveDezChannelRecord copies. A setting added in one place
// belongs in the other too: reset but not copied it would be lost in a move, copied but not reset
// it would stay behind at the origin.
void resetSettings(ProjectData &pd, int output, bool dez)
{
    if (dez) {
        pd.array_DezOutputName[output] = QString();
        pd.array_DezOutputRestart[output] = 0;
        pd.array_DezOutputColour[output] = SystemColourWindowBackground;
        pd.array_DezOutputTag[output] = QStringLiteral("-");
        pd.array_DezOutputRelayEco[output] = QStringLiteral("0");
    } else {
        pd.array_SwitchOutputName[output] = QString();
        pd.array_SwitchOutputRestart[output] = 0;
        pd.array_SwitchOutputColour[output] = SystemColourWindowBackground;
        pd.array_SwitchOutputTag[output] = QStringLiteral("-");
        pd.array_SwitchOutputRelayEco[output] = QStringLiteral("0");
    }
}

}  // namespace

void moveDezChannelRecord(ProjectData &pd, int origin, int destination, const QString &letter)
{
    // Any letter but "i" means the switch outputs here, unlike the matrix access above, which
    // ignores an unknown letter. Whatever the destination held is overwritten, and origin and
    // destination must differ because the origin is reset at the end.
    const bool dez = letter == LetterI;
    if (dez) {
        pd.array_DezOutputName[destination] = pd.array_DezOutputName[origin];
        pd.array_DezOutputRestart[destination] = pd.array_DezOutputRestart[origin];
        pd.array_DezOutputColour[destination] = pd.array_DezOutputColour[origin];
        pd.array_DezOutputTag[destination] = pd.array_DezOutputTag[origin];
        pd.array_DezOutputRelayEco[destination] = pd.array_DezOutputRelayEco[origin];
    } else {
        pd.array_SwitchOutputName[destination] = pd.array_SwitchOutputName[origin];
        pd.array_SwitchOutputRestart[destination] = pd.array_SwitchOutputRestart[origin];
        pd.array_SwitchOutputColour[destination] = pd.array_SwitchOutputColour[origin];
        pd.array_SwitchOutputTag[destination] = pd.array_SwitchOutputTag[origin];
        pd.array_SwitchOutputRelayEco[destination] = pd.array_SwitchOutputRelayEco[origin];
    }
    // The drive parameters stay: the input window copies them to the new
    // address after the move.
    resetSettings(pd, origin, dez);
}

void clearDezChannelRecord(ProjectData &pd, int output, const QString &letter)
{
    const bool dez = letter == LetterI;
    resetSettings(pd, output, dez);
    if (dez)
        setDefaultMotorMk2ParamsDez(pd, output, output);
}

}  // namespace qov::backrefs
