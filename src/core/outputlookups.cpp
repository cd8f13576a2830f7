/*
 * Answers questions about output modules from the project's tables, and writes motor defaults and
 * logic look-up tables back into them. Both reads by module class go through one template that
 * picks the table and tests the upper bound. Its errors reach the caller of the technology lookup,
 * while the push-button lookup turns them into 0 and a report. Whether that report is a box or a
 * log line depends on one program-wide state, which the guard and the reset function rearm. The
 * motor defaults rely on the column order that ProjectData gives.
 */
#include "core/outputlookups.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/textroutines.h"

#include <type_traits>

namespace qov {

namespace {

// Both lookups pick a table by module class: the DEZ table for class 0,
// the REG table for classes 1 and 3. routine names the caller in the
// errors, what the index ("ModuleAddress", "ChannelIndex").
template <typename DezTable, typename RegTable>
const QString &textByModuleClass(const DezTable &dez, const RegTable &reg, int moduleClass, int index,
                                 const QString &routine, const QString &what)
{
    // Only the upper bound is tested here; a negative index goes on to the table's own operator.
    // The result is a reference into the table, so a caller sees the stored text itself and not a
    // copy.
    switch (moduleClass) {
    case moduleclass::Dez:
        if (index > dez.upperBound())
            raiseError(errnum::BadArgument, routine,
                       routine + QStringLiteral(" failed. TA ") + what + QStringLiteral(" out of Bounds"));
        return dez[index];
    case moduleclass::Reg:
    case moduleclass::RegAlt:
        if (index > reg.upperBound())
            raiseError(errnum::BadArgument, routine,
                       routine + QStringLiteral(" failed. ") + what + QStringLiteral(" out of Bounds"));
        return reg[index];
    default:
        raiseError(errnum::BadArgument, routine, routine + QStringLiteral(" failed. Unsupported ModuleClass"));
    }
}

struct MotorReportState {
    int guardDepth = 0;
    bool shown = false;
};

MotorReportState &motorReportState()
{
    // One state for the whole program, made at the first call; the guards, the reset function and
    // the lookup all work on it.
    static MotorReportState state;
    return state;
}

}  // namespace

std::int16_t GetTechnologieFromActor(const ProjectData &data, int moduleClass, int moduleAddress)
{
    return GetLeadingCode(textByModuleClass(data.array_DezModuleTechnology, data.array_SwitchModuleTechnology,
                                            moduleClass, moduleAddress, QStringLiteral("GetTechnologieFromActor"),
                                            QStringLiteral("ModuleAddress")));
}

bool IsDezTechnology(int code) { return code == 40 || code == 41 || code == 42; }

MotorFunctionReportGuard::MotorFunctionReportGuard()
{
    // The depth before the increment decides: the outermost guard finds 0 and clears shown, a
    // nested one finds 1 or more and leaves it, so inner steps of a run cannot bring up a second
    // box.
    if (motorReportState().guardDepth++ == 0)
        motorReportState().shown = false;
}

// Leaves shown as it is: after a run with damage, lookups outside a guard are still only logged
// until a reset or the next outermost guard.
MotorFunctionReportGuard::~MotorFunctionReportGuard() { --motorReportState().guardDepth; }

void resetMotorFunctionReports() { motorReportState().shown = false; }

std::int16_t GetMotorTastenfunktion(const ProjectData &data, int moduleClass, int channelIndex)
{
    try {
        // The conversion belongs inside the try: a stored text that is no number (error 13) or
        // does not fit 16 bits (error 6) must end in the same handler as a bad index.
        return toInt16(textByModuleClass(data.array_MotDez_Tastenfunktion, data.array_Mot_Tastenfunktion,
                                         moduleClass, channelIndex, QStringLiteral("GetMotorTastenfunktion"),
                                         QStringLiteral("ChannelIndex")));
    } catch (QovError &error) {
        error.setSource(QStringLiteral("GetMotorTastenfunktion"));
        // A damaged project gives the same damage for every channel a run
        // asks about; one box per run is enough, the log keeps every one.
        MotorReportState &state = motorReportState();
        if (!state.shown) {
            // Set before the box opens, so another damage met while the box is up goes to the log.
            state.shown = true;
            GetLogger().ShowAndLogError(2, error);
        } else {
            GetLogger().LogWarning(QString::number(error.number()) + QStringLiteral(" - ") + error.source() +
                                   QStringLiteral(" - ") + error.description());
        }
        return 0;
    }
}

QByteArray blindCommandAttributes(int code, int relativePosition, int relativeTilt)
{
    // A -1 fills the attribute that a command does not use: code 14 with position 500 gives
    // autoPosition, 500 and -1. Codes 11 to 13 ignore both arguments.
    int position;
    int tilt;
    const char *command;
    bool trailingBlank = true;
    switch (code) {
    case 11: command = "halt"; position = -1; tilt = -1; break;
    case 12: command = "autoPositionAndTilt"; position = 0; tilt = 1000; break;
    case 13: command = "autoPositionAndTilt"; position = 1000; tilt = 0; break;
    case 14: command = "autoPosition"; position = relativePosition; tilt = -1; break;
    case 15: command = "autoTilt"; position = -1; tilt = relativeTilt; trailingBlank = false; break;
    case 16:
        command = "autoPositionAndTilt";
        position = relativePosition;
        tilt = relativeTilt;
        trailingBlank = false;
        break;
    default: return QByteArray();
    }
    QByteArray text = QByteArrayLiteral("command=\"") + command + QByteArrayLiteral("\" relativePosition=\"") +
                      QByteArray::number(position) + QByteArrayLiteral("\" relativeTilt=\"") +
                      QByteArray::number(tilt) + '"';
    if (trailingBlank)
        text += ' ';
    return text;
}

namespace {

template <typename Columns>
void setMotorDefaults(ProjectData &data, Columns columns, const char *source, int first, int last)
{
    // The channel count comes from the column type, so one body keeps to the bounds of the REG or
    // the DEZ tables.
    constexpr int count = std::remove_pointer_t<typename Columns::value_type>::size();
    if (!checkedRange(source, first, last, 0, count - 1))
        return;
    // Entry i is the default of column i, so this list and the column lists of ProjectData must
    // change together: entry 1 goes to tGesamt, entry 18 to Tastenfunktion. A missing entry would
    // still compile and fill its column with empty texts.
    const QString defaults[model::MotorParameterCount] = {
        data.array_BlindDriveTypeNames[0],
        QStringLiteral("02m00s.000"), QStringLiteral("00m02s.000"), QStringLiteral("6"),
        QStringLiteral("00m00s.300"), QStringLiteral("00m00s.300"), QStringLiteral("00m00s.300"),
        QStringLiteral("00m00s.500"), QStringLiteral("00m00s.100"), QStringLiteral("00m00s.100"),
        QStringLiteral("00m02s.000"), QStringLiteral("0"),          QStringLiteral("1000"),
        QStringLiteral("00"),         QStringLiteral("00"),         QStringLiteral("00"),
        QStringLiteral("00"),         QStringLiteral("00"),         QStringLiteral("0"),
        QStringLiteral("0"),          QStringLiteral("0"),          QStringLiteral("0"),
        QStringLiteral("0"),
    };
    for (int i = 0; i < model::MotorParameterCount; ++i)
        columns[std::size_t(i)]->fill(first, last, defaults[i]);
}

}  // namespace

void setDefaultMotorMk2ParamsReg(ProjectData &data, int first, int last)
{
    setMotorDefaults(data, data.motorColumnsReg(), "setDefaultMotorMk2ParamsReg", first, last);
}

void setDefaultMotorMk2ParamsDez(ProjectData &data, int first, int last)
{
    setMotorDefaults(data, data.motorColumnsDez(), "setDefaultMotorMk2ParamsDez", first, last);
}

void copyMotorMk2ParamsDez(ProjectData &data, int source, int target)
{
    // Both channels are checked before the first write, so a bad target leaves the source as it
    // was. The source is reset last, after the copy; the two must differ, or the channel ends with
    // the defaults.
    checkedIndex("copyMotorMk2ParamsDez", source, 0, model::DezOutputs - 1);
    checkedIndex("copyMotorMk2ParamsDez", target, 0, model::DezOutputs - 1);
    for (auto *column : data.motorColumnsDez())
        (*column)[target] = (*column)[source];
    setDefaultMotorMk2ParamsDez(data, source, source);
}

void BuildMaskLookupTables(ProjectData &data, std::uint8_t mask)
{
    for (int v = 0; v < 256; ++v) {
        // With mask 5, v = 4 leaves r = 4, so OR is 1 and AND is 0; v = 7 leaves r = 5, so both
        // are 1. Mask 0 selects no input and gives OR 0 and AND 1 for every v.
        const int r = v & mask;
        data.array_LutOrTerms[v] = r != 0 ? 1 : 0;
        data.array_LutAndTerms[v] = r == mask ? 1 : 0;
    }
    // The texts grow by appending, so without this a second build would add to the first.
    data.LutOrTerms.clear();
    data.LutAndTerms.clear();
    // Entry 8 × i + b becomes bit b of byte i. With mask 1 the odd entries are 1, so every byte
    // has bits 1, 3, 5 and 7 set, which is AA.
    for (int i = 31; i >= 0; --i) {
        int orByte = 0;
        int andByte = 0;
        for (int b = 0; b < 8; ++b) {
            orByte |= data.array_LutOrTerms[8 * i + b].toInt() << b;
            andByte |= data.array_LutAndTerms[8 * i + b].toInt() << b;
        }
        data.LutOrTerms += ToHex2(orByte);
        data.LutAndTerms += ToHex2(andByte);
    }
}

}  // namespace qov
