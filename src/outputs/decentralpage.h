#pragma once
// The decentral actuator page: the two kinds of decentral switch actuator
// (built into a push button at its input address, or on a bus coupler in a
// REG module slot 64 to 127), where each keeps its outputs' settings, how a
// technology lays out the two outputs, and the technology change that
// clears the links of every output whose kind changes.

#include "core/projectdata.h"
#include "platform/prompts.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace qov::outputs {

enum class DezKind { PushButton, BusCoupler };

// Output c of actuator n: n * 2 + c in the decentral tables, n * 8 + c in
// the REG switch tables.
int dezOutputIndex(DezKind kind, int n, int channel);
QString dezPrefix(DezKind kind);  // "i", "o"

// How a technology (40 to 42) lays out the two outputs; valid is false for
// every other code.
struct DezLayout {
    bool valid = false;
    std::array<bool, 2> motor{};
    std::array<QString, 2> suffix;  // "-0", "-2/3"
};
DezLayout dezLayout(int code);

QString dezOutputLabel(DezKind kind, int n, int code, int channel);  // "i017-0", "o064-2/3"
QString dezCaption(const ProjectData &data, DezKind kind, int n);    // "Baugruppe i017, Standort: ..."
QString relayReductionTooltip(int code);
QString dezTechnologyText(const ProjectData &data, DezKind kind, int n);
QString dezLocation(const ProjectData &data, DezKind kind, int n);
int dezPictureIndex(int code);  // 13, 14, 15, else -1

// The tables of one output of either kind.
QString dezOutputName(const ProjectData &data, DezKind kind, int n, int channel);
void setDezOutputName(ProjectData &data, DezKind kind, int n, int channel, const QString &name);
std::int16_t dezOutputRestart(const ProjectData &data, DezKind kind, int n, int channel);
void setDezOutputRestart(ProjectData &data, DezKind kind, int n, int channel, std::int16_t value);
bool dezRelayReduction(const ProjectData &data, DezKind kind, int n, int channel);
void setDezRelayReduction(ProjectData &data, DezKind kind, int n, int channel, bool on);
Colour dezOutputColour(const ProjectData &data, DezKind kind, int n, int channel);
QString dezOutputTag(const ProjectData &data, DezKind kind, int n, int channel);
void setDezMarker(ProjectData &data, DezKind kind, int n, int channel, Colour colour, const QString &tag);
QString dezDriveType(const ProjectData &data, DezKind kind, int n, int channel);

// A motor channel knows only "Nichts machen": showing the actuator stores
// 0 as the restart state of its motor channels.
void clearDezMotorRestart(ProjectData &data, DezKind kind, int n, int code);

// The outputs (0 before 1) whose kind differs between the two technologies;
// both when the old one is not a decentral technology.
QList<int> affectedDezOutputs(int oldCode, int newCode);

// The links of the affected outputs as the installer sees and copies them:
// each output's report followed by a blank line.
QString dezLinkReport(ProjectData &data, DezKind kind, int n, const QList<int> &channels);
platform::MessageRequest dezTechnologyQuestion();
// Deletes every link the report lists. A push-button output also loses its
// own settings; a bus-coupler output keeps its name, marker and relay flag.
void deleteDezOutputLinks(ProjectData &data, DezKind kind, int n, const QList<int> &channels);

// The stored text of technology code with its shown name ("41Schaltaktor DEZ M/M").
void setDezTechnology(ProjectData &data, DezKind kind, int n, int code, const QString &name);

}  // namespace qov::outputs
