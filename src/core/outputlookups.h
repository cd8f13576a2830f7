#pragma once
// Lookups about output modules shared by the editors, the output test
// windows and the Master descriptor: module technologies, the push-button
// behaviour of motor channels, blind command attributes, the defaults of
// the motor parameters and the look-up tables of logic elements.

#include "core/projectdata.h"

#include <QByteArray>
#include <cstdint>

namespace qov {

// Module classes: 0 decentral actuators (input address 0 to 255, channel
// 2 × address + channel); 1 and 3 modules on the REG bus (module 0 to 127,
// channel 8 × module + channel).
namespace moduleclass {
constexpr int Dez = 0;
constexpr int Reg = 1;
constexpr int RegAlt = 3;
}  // namespace moduleclass

// The two-digit technology code of a module, -1 for a module without
// technology. Raises error 42 for an address above the table or an unknown
// class, error 9 for a negative address.
std::int16_t GetTechnologieFromActor(const ProjectData &data, int moduleClass, int moduleAddress);

// True for the decentral actuator technologies 40, 41 and 42.
bool IsDezTechnology(int code);

// The push-button behaviour index of a motor channel. Never fails: any
// error (bad class, index out of range, a stored text that is not a number)
// is logged, reported as a warning and gives 0. Only the first damage of a
// run is shown to the installer; the later ones are logged only.
std::int16_t GetMotorTastenfunktion(const ProjectData &data, int moduleClass, int channelIndex);

// Marks the start of one run of work (a descriptor generation, filling a
// window) for GetMotorTastenfunktion: the first damage found inside the
// outermost guard is shown again, later ones of the same run only logged.
class MotorFunctionReportGuard {
public:
    MotorFunctionReportGuard();
    ~MotorFunctionReportGuard();
    MotorFunctionReportGuard(const MotorFunctionReportGuard &) = delete;
    MotorFunctionReportGuard &operator=(const MotorFunctionReportGuard &) = delete;
};
// Lets the next damage be shown again (the start of a run without a guard).
void resetMotorFunctionReports();

// The attributes of a blind command element: command="..."
// relativePosition="..." relativeTilt="...", ASCII bytes. Codes 11 to 14 end
// with one blank; 15 and 16 with the closing quotation mark; any other code
// gives the empty text.
QByteArray blindCommandAttributes(int code, int relativePosition, int relativeTilt);

// The 23 motor parameters of the channels first to last (REG 0 to 1023,
// DEZ 0 to 511) to their defaults; the drive type is row 0 of
// array_BlindDriveTypeNames as it stands at the call. Error 9 for a channel
// outside the table, before anything is changed.
void setDefaultMotorMk2ParamsReg(ProjectData &data, int first, int last);
void setDefaultMotorMk2ParamsDez(ProjectData &data, int first, int last);
// Moves the parameters of DEZ channel source to target; source gets the
// defaults.
void copyMotorMk2ParamsDez(ProjectData &data, int source, int target);

// Fills array_LutOrTerms / array_LutAndTerms (entry v: OR / AND of the
// inputs of v that the mask selects) and their 64-digit hexadecimal texts
// LutOrTerms / LutAndTerms, highest byte (entries 248 to 255) first.
void BuildMaskLookupTables(ProjectData &data, std::uint8_t mask);

}  // namespace qov
