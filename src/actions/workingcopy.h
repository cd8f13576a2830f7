#pragma once
// The action editor's working copy: the edited source's row of every action
// matrix of its kind, copied out when the editor opens and written back whole
// on OK. The pages edit only this copy and the output name copies (the
// ...Edit tables of the model), so Cancel leaves the project as it was.

#include "core/projectdata.h"

#include <QString>
#include <array>
#include <cstdint>

namespace qov::actions {

// The edited source, by the mode word the opener hands over.
enum class SourceKind { Unknown, Keys, Clock, Timer, Template, Weather, Logic, WebCam, Thermo };

// "tasten", "uhr", "timer", "template", "wetter", "logic", "webcam",
// "thermo", compared exactly (letter case included); Unknown otherwise.
SourceKind sourceKindOf(const QString &modeWord);
// The middle word of the kind's matrix names ("Tasten", "Schaltuhren", ...).
QString sourceWordOf(SourceKind kind);
// How many sources the kind has (keys 1024, clock entries 256, ...); 0 for
// Unknown.
int sourceCount(SourceKind kind);
// The index the opener put into the kind's index variable (CurrentInputId,
// CurrentClockEntry, ...); 0 for Unknown.
int sourceIndexFromModel(const ProjectData &data, SourceKind kind);

// The target tables of one source row, in the order the rows are copied.
enum class Target { RegSwitch, DezSwitch, Dimmer, Timer, Template, AudioCommand, AudioVolume, ClockSelection };
constexpr std::array<Target, 8> allTargets{Target::RegSwitch,    Target::DezSwitch,    Target::Dimmer,
                                           Target::Timer,        Target::Template,     Target::AudioCommand,
                                           Target::AudioVolume,  Target::ClockSelection};
// True when the kind has a matrix for the target. A thermostat source has
// only its own one-plane switch matrices, handled apart.
bool hasMatrix(SourceKind kind, Target target);
// The kind's matrix of the target, nullptr when there is none.
ActionMatrix *matrixOf(ProjectData &data, SourceKind kind, Target target);

// A cell of the switch rows: the action value, and for thermostat sources
// the partner signal's value (valve and alarm of one thermostat).
struct SwitchCell {
    std::int16_t value = 0;
    std::int16_t partner = 0;
};

struct WorkingCopy {
    static constexpr int SwitchPlanes = model::SwitchPlanes;
    static constexpr int DimmerPlanes = model::DimmerPlanes;

    std::array<SwitchCell, model::RegOutputs * SwitchPlanes> SwitchRowEdit{};
    std::array<SwitchCell, model::DezOutputs * SwitchPlanes> DezRowEdit{};
    std::array<std::int16_t, model::DimmerChannels * DimmerPlanes> DimmerRowEdit{};
    std::array<std::int16_t, model::Timers> TimerRowEdit{};
    std::array<std::int16_t, model::FunctionModules> TemplateRowEdit{};
    std::array<std::int16_t, model::AudioSlots> AudioRowEdit{};
    std::array<std::int16_t, model::AudioSlots> VolumeRowEdit{};
    std::array<std::uint8_t, model::AudioSlots> PlayAtOnceEdit{};
    std::array<std::int16_t, model::ClockSelections> MsaRowEdit{};
    std::array<std::uint8_t, model::DimmerChannels> DimmerUmEdit{};
    std::array<std::uint8_t, model::DimmerChannels> DimmerMemEdit{};
    std::array<QString, model::Timers> TimerTextEdit{};
    std::array<QString, model::FunctionModules> TemplateTextEdit{};

    // Checked access (error 9 outside the tables).
    SwitchCell &reg(int output, int plane = 0);
    const SwitchCell &reg(int output, int plane = 0) const;
    SwitchCell &dez(int output, int plane = 0);
    const SwitchCell &dez(int output, int plane = 0) const;
    std::int16_t &dimmer(int channel, int plane);
    std::int16_t dimmer(int channel, int plane) const;

    // Every value 0, every text empty.
    void clear();
};

// Row loaders and writers, one pair per target; each takes any matrix of
// its target and copies the whole row of source.
void LoadSwitchRegRow(const ActionMatrix &matrix, int source, WorkingCopy &copy);
void StoreSwitchRegRow(ActionMatrix &matrix, int source, const WorkingCopy &copy);
void LoadSwitchDezRow(const ActionMatrix &matrix, int source, WorkingCopy &copy);
void StoreSwitchDezRow(ActionMatrix &matrix, int source, const WorkingCopy &copy);
void LoadDimmerRow(const ActionMatrix &matrix, int source, WorkingCopy &copy);
void StoreDimmerRow(ActionMatrix &matrix, int source, const WorkingCopy &copy);
void LoadTimerRow(const ActionMatrix &matrix, int source, WorkingCopy &copy);
void StoreTimerRow(ActionMatrix &matrix, int source, const WorkingCopy &copy);
void LoadTemplateRow(const ActionMatrix &matrix, int source, WorkingCopy &copy);
void StoreTemplateRow(ActionMatrix &matrix, int source, const WorkingCopy &copy);
void LoadAudioRow(const ActionMatrix &matrix, int source, WorkingCopy &copy);
void StoreAudioRow(ActionMatrix &matrix, int source, const WorkingCopy &copy);
// A stored volume of 256 or more carries the play-at-once flag: 256 is taken
// off once and put back on store.
void LoadVolumeRow(const ActionMatrix &matrix, int source, WorkingCopy &copy);
void StoreVolumeRow(ActionMatrix &matrix, int source, const WorkingCopy &copy);
void LoadMsaRow(const ActionMatrix &matrix, int source, WorkingCopy &copy);
void StoreMsaRow(ActionMatrix &matrix, int source, const WorkingCopy &copy);

// True when index is a source of the kind (0 to sourceCount - 1).
bool sourceIndexValid(SourceKind kind, int index);

// Clears the copy, loads the rows of the kind for source (an Unknown kind
// or an index outside the kind's range loads no rows), then copies the
// output names, colours, tags and relay flags into the model's ...Edit
// tables and the timer and function-module names into the copy.
void LoadWorkingCopy(ProjectData &data, SourceKind kind, int source, WorkingCopy &copy);
// Writes the rows back (none for Unknown or an index outside the range),
// then the output names, colours, tags, relay flags and the timer and
// function-module names.
void StoreWorkingCopy(ProjectData &data, SourceKind kind, int source, const WorkingCopy &copy);

// The partner signal of a thermostat signal: valve (even) and alarm (odd)
// of one thermostat.
constexpr int thermoPartner(int signal) { return signal % 2 == 0 ? signal + 1 : signal - 1; }

// The thermostat signal column (other than source) that already holds the
// value the copy gives an output: the first REG output, then the first DEZ
// output, whose cell in that column is above 0 and equal to the copy's
// action value; -1 when none does.
int thermoConflictColumn(const ProjectData &data, int source, const WorkingCopy &copy);
// The refusal shown for that column.
QString thermoConflictText(const ProjectData &data, int column);

}  // namespace qov::actions
