/*
 * Moves the actions of one source between the matrices of the project and the flat arrays of a
 * WorkingCopy that the editor changes. A source kind and a target together name a matrix, and the
 * source index picks the row in it; thermostats go their own way, because their matrices have no
 * planes and two signals are edited together. LoadWorkingCopy has to run before StoreWorkingCopy,
 * since storing also writes back the names, colours and tags whose edit tables the load fills.
 * Some values carry a flag on top of a number; loading splits the two and storing joins them
 * again.
 */
#include "actions/workingcopy.h"

#include "core/errors.h"

#include <algorithm>

namespace qov::actions {

namespace {

// Ties a source kind to the word that selects it as a mode, the word used to find its matrices,
// and the number of its sources, which limits the valid indices.
struct KindRow {
    SourceKind kind;
    const char *modeWord;
    const char *sourceWord;
    int count;
};

// Unknown has no row on purpose: the lookups then give an empty word and a count of 0, so no index
// is valid for it. A new kind needs a row here as well as cases in sourceIndexFromModel and, where
// it lacks a target, in hasMatrix.
constexpr std::array<KindRow, 8> kKinds{{
    {SourceKind::Keys, "tasten", "Tasten", model::InputIds},
    {SourceKind::Clock, "uhr", "Schaltuhren", model::ClockEntries},
    {SourceKind::Timer, "timer", "Timer", model::TimerEvents},
    {SourceKind::Template, "template", "Template", model::TemplateEvents},
    {SourceKind::Weather, "wetter", "Wetter", model::WeatherEvents},
    {SourceKind::Logic, "logic", "Logic", model::LogicEvents},
    {SourceKind::WebCam, "webcam", "WebCam", model::CamEvents},
    {SourceKind::Thermo, "thermo", "Thermo", model::ThermoEvents},
}};

// Returns nullptr for a kind without a row, which callers turn into an empty word or a count of 0.
const KindRow *rowOf(SourceKind kind)
{
    for (const KindRow &row : kKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// These words are the second half of the key that matrixOf passes to ProjectData::matrix. Spelling
// and case count as they stand, for example "Upnp" for the audio command but "volume" for its
// volume.
QString targetWordOf(Target target)
{
    switch (target) {
    case Target::RegSwitch: return QStringLiteral("Switch");
    case Target::DezSwitch: return QStringLiteral("TASwitch");
    case Target::Dimmer: return QStringLiteral("Dimmer");
    case Target::Timer: return QStringLiteral("Timer");
    case Target::Template: return QStringLiteral("Template");
    case Target::AudioCommand: return QStringLiteral("Upnp");
    case Target::AudioVolume: return QStringLiteral("volume");
    case Target::ClockSelection: return QStringLiteral("MSA");
    }
    return {};
}

// Must leave by way of raiseError and not return: the accessors below go straight on to index
// their arrays, relying on this call to have stopped a bad index.
[[noreturn]] void outOfRange(const char *what) { raiseError(errnum::SubscriptOutOfRange, QString::fromLatin1(what), QStringLiteral("Index außerhalb des gültigen Bereichs")); }

// Copies as many values as both sides hold. If the matrix row is shorter, the remaining cells keep
// what they had, which is 0 after the clear in LoadWorkingCopy. The source index is not tested
// here, so it has to be valid already.
template <typename Cells>
void loadValues(const ActionMatrix &matrix, int source, Cells &cells)
{
    const std::int16_t *row = matrix.row(source);
    const std::size_t n = std::min<std::size_t>(matrix.rowSize(), cells.size());
    for (std::size_t i = 0; i < n; ++i)
        cells[i] = row[i];
}

// The counterpart of loadValues: matrix entries beyond the end of the cells stay as they are.
template <typename Cells>
void storeValues(ActionMatrix &matrix, int source, const Cells &cells)
{
    std::int16_t *row = matrix.row(source);
    const std::size_t n = std::min<std::size_t>(matrix.rowSize(), cells.size());
    for (std::size_t i = 0; i < n; ++i)
        row[i] = cells[i];
}

// Position i means the same on both sides, so a matrix row has to be laid out as reg and dez
// compute it, with the planes of one output side by side. Only the value member is filled; the
// partner belongs to thermostats.
template <std::size_t N>
void loadSwitchValues(const ActionMatrix &matrix, int source, std::array<SwitchCell, N> &cells)
{
    const std::int16_t *row = matrix.row(source);
    const std::size_t n = std::min<std::size_t>(matrix.rowSize(), N);
    for (std::size_t i = 0; i < n; ++i)
        cells[i].value = row[i];
}

// Writes back the values alone; a partner left in a cell has no effect for sources that are not
// thermostats.
template <std::size_t N>
void storeSwitchValues(ActionMatrix &matrix, int source, const std::array<SwitchCell, N> &cells)
{
    std::int16_t *row = matrix.row(source);
    const std::size_t n = std::min<std::size_t>(matrix.rowSize(), N);
    for (std::size_t i = 0; i < n; ++i)
        row[i] = cells[i].value;
}

// The key options of a dimmer plane: 16 and 17 carry the option beside the
// flag 0 or 1; any other value is kept as it is.
void takeKeyOption(std::int16_t &value, std::uint8_t &option)
{
    option = 0;
    // So 17 becomes value 1 with the option set and 16 becomes value 0 with the option set, while
    // 1, 15 or 18 stay unchanged with the option off. StoreWorkingCopy adds the 16 back.
    if (value == 16 || value == 17) {
        option = 1;
        value = std::int16_t(value - 16);
    }
}

// The thermostat matrices have one value per output and no planes: plane 0
// of the copy holds the edited signal, its partner member the other signal.
template <std::size_t N>
void loadThermo(const ActionMatrix &matrix, int source, std::array<SwitchCell, N> &cells, int outputs)
{
    // Each output takes the first cell of its group: output 3 goes to index 3 * SwitchPlanes. The
    // cells of the other planes are not written and stay as clear left them.
    const int partner = thermoPartner(source);
    for (int o = 0; o < outputs; ++o) {
        cells[std::size_t(o) * model::SwitchPlanes].value = matrix.at(source, o);
        cells[std::size_t(o) * model::SwitchPlanes].partner = matrix.at(partner, o);
    }
}

// Writes the rows of both signals, not just the edited one. The partner members therefore have to
// come from a load of the same source, or the row of the other signal would be overwritten with
// foreign values.
template <std::size_t N>
void storeThermo(ActionMatrix &matrix, int source, const std::array<SwitchCell, N> &cells, int outputs)
{
    const int partner = thermoPartner(source);
    for (int o = 0; o < outputs; ++o) {
        matrix.at(source, o) = cells[std::size_t(o) * model::SwitchPlanes].value;
        matrix.at(partner, o) = cells[std::size_t(o) * model::SwitchPlanes].partner;
    }
}

// std::copy does not enlarge its target, so the receiving table must already be at least as long
// as the source table.
template <typename Table>
void copyTable(const Table &from, Table &to)
{
    std::copy(from.begin(), from.end(), to.begin());
}

}  // namespace

// The comparison is exact, including case: "tasten" gives Keys, while "Tasten", which is the
// source word, gives Unknown.
SourceKind sourceKindOf(const QString &modeWord)
{
    for (const KindRow &row : kKinds)
        if (modeWord == QLatin1StringView(row.modeWord))
            return row.kind;
    return SourceKind::Unknown;
}

QString sourceWordOf(SourceKind kind)
{
    const KindRow *row = rowOf(kind);
    return row ? QString::fromLatin1(row->sourceWord) : QString();
}

int sourceCount(SourceKind kind)
{
    const KindRow *row = rowOf(kind);
    return row ? row->count : 0;
}

// The gate in front of the matrix accesses below. For Unknown the count is 0, so even index 0 is
// refused.
bool sourceIndexValid(SourceKind kind, int index) { return index >= 0 && index < sourceCount(kind); }

// Returns the current selection unchecked. The 0 for Unknown does not stand for a usable source,
// as sourceIndexValid rejects it.
int sourceIndexFromModel(const ProjectData &data, SourceKind kind)
{
    switch (kind) {
    case SourceKind::Keys: return data.CurrentInputId;
    case SourceKind::Clock: return data.CurrentClockEntry;
    case SourceKind::Timer: return data.CurrentTimerEvent;
    case SourceKind::Template: return data.CurrentTemplateEvent;
    case SourceKind::Weather: return data.CurrentWeatherEvent;
    case SourceKind::Logic: return data.CurrentLogicEvent;
    case SourceKind::WebCam: return data.CurrentCamEvent;
    case SourceKind::Thermo: return data.CurrentThermoEvent;
    case SourceKind::Unknown: break;
    }
    return 0;
}

// Says which combinations exist. Timer sources have no timer target and template sources no
// template target, clocks and webcams lack the clock selection, and thermostats reach just the two
// switch targets. Keys, weather and logic take the default and have all of them.
bool hasMatrix(SourceKind kind, Target target)
{
    switch (kind) {
    case SourceKind::Unknown: return false;
    case SourceKind::Thermo: return target == Target::RegSwitch || target == Target::DezSwitch;
    case SourceKind::Clock:
    case SourceKind::WebCam: return target != Target::ClockSelection;
    case SourceKind::Timer: return target != Target::Timer;
    case SourceKind::Template: return target != Target::Template;
    default: return true;
    }
}

// A nullptr is the normal answer for a combination that does not exist, and the load and store
// loops skip it. Otherwise the matrix is looked up by words: Keys with DezSwitch asks for "Tasten"
// and "TASwitch".
ActionMatrix *matrixOf(ProjectData &data, SourceKind kind, Target target)
{
    if (!hasMatrix(kind, target))
        return nullptr;
    return data.matrix(sourceWordOf(kind), targetWordOf(target));
}

// The planes of an output lie side by side, so output 2, plane 1 is at 2 * SwitchPlanes + 1. Both
// numbers are tested separately, because a plane that is too large would often still hit a cell
// inside the array, that of the next output.
SwitchCell &WorkingCopy::reg(int output, int plane)
{
    if (output < 0 || output >= model::RegOutputs || plane < 0 || plane >= SwitchPlanes)
        outOfRange("SwitchRowEdit");
    return SwitchRowEdit[std::size_t(output) * SwitchPlanes + std::size_t(plane)];
}

// Removing const is permitted here because the other overload writes nothing, and the result is
// handed out as const again. The range test thus stays in one place.
const SwitchCell &WorkingCopy::reg(int output, int plane) const { return const_cast<WorkingCopy *>(this)->reg(output, plane); }

SwitchCell &WorkingCopy::dez(int output, int plane)
{
    if (output < 0 || output >= model::DezOutputs || plane < 0 || plane >= SwitchPlanes)
        outOfRange("DezRowEdit");
    return DezRowEdit[std::size_t(output) * SwitchPlanes + std::size_t(plane)];
}

const SwitchCell &WorkingCopy::dez(int output, int plane) const { return const_cast<WorkingCopy *>(this)->dez(output, plane); }

// Same layout and checks as for the switch cells, but with DimmerPlanes as the group size and a
// bare number in each cell.
std::int16_t &WorkingCopy::dimmer(int channel, int plane)
{
    if (channel < 0 || channel >= model::DimmerChannels || plane < 0 || plane >= DimmerPlanes)
        outOfRange("DimmerRowEdit");
    return DimmerRowEdit[std::size_t(channel) * DimmerPlanes + std::size_t(plane)];
}

std::int16_t WorkingCopy::dimmer(int channel, int plane) const { return const_cast<WorkingCopy *>(this)->dimmer(channel, plane); }

// Resets values, partners, flags and texts alike. A new member of WorkingCopy has to be added
// here, or it would carry over from the previously loaded source.
void WorkingCopy::clear()
{
    SwitchRowEdit.fill({});
    DezRowEdit.fill({});
    DimmerRowEdit.fill(0);
    TimerRowEdit.fill(0);
    TemplateRowEdit.fill(0);
    AudioRowEdit.fill(0);
    VolumeRowEdit.fill(0);
    PlayAtOnceEdit.fill(0);
    MsaRowEdit.fill(0);
    DimmerUmEdit.fill(0);
    DimmerMemEdit.fill(0);
    TimerTextEdit.fill(QString());
    TemplateTextEdit.fill(QString());
}

// These thin functions give arrays of different types and sizes one common signature, so that
// loaderOf and writerOf can return any of them as a plain function pointer.
void LoadSwitchRegRow(const ActionMatrix &matrix, int source, WorkingCopy &copy) { loadSwitchValues(matrix, source, copy.SwitchRowEdit); }
void StoreSwitchRegRow(ActionMatrix &matrix, int source, const WorkingCopy &copy) { storeSwitchValues(matrix, source, copy.SwitchRowEdit); }
void LoadSwitchDezRow(const ActionMatrix &matrix, int source, WorkingCopy &copy) { loadSwitchValues(matrix, source, copy.DezRowEdit); }
void StoreSwitchDezRow(ActionMatrix &matrix, int source, const WorkingCopy &copy) { storeSwitchValues(matrix, source, copy.DezRowEdit); }
void LoadDimmerRow(const ActionMatrix &matrix, int source, WorkingCopy &copy) { loadValues(matrix, source, copy.DimmerRowEdit); }
void StoreDimmerRow(ActionMatrix &matrix, int source, const WorkingCopy &copy) { storeValues(matrix, source, copy.DimmerRowEdit); }
void LoadTimerRow(const ActionMatrix &matrix, int source, WorkingCopy &copy) { loadValues(matrix, source, copy.TimerRowEdit); }
void StoreTimerRow(ActionMatrix &matrix, int source, const WorkingCopy &copy) { storeValues(matrix, source, copy.TimerRowEdit); }
void LoadTemplateRow(const ActionMatrix &matrix, int source, WorkingCopy &copy) { loadValues(matrix, source, copy.TemplateRowEdit); }
void StoreTemplateRow(ActionMatrix &matrix, int source, const WorkingCopy &copy) { storeValues(matrix, source, copy.TemplateRowEdit); }
void LoadAudioRow(const ActionMatrix &matrix, int source, WorkingCopy &copy) { loadValues(matrix, source, copy.AudioRowEdit); }
void StoreAudioRow(ActionMatrix &matrix, int source, const WorkingCopy &copy) { storeValues(matrix, source, copy.AudioRowEdit); }
void LoadMsaRow(const ActionMatrix &matrix, int source, WorkingCopy &copy) { loadValues(matrix, source, copy.MsaRowEdit); }
void StoreMsaRow(ActionMatrix &matrix, int source, const WorkingCopy &copy) { storeValues(matrix, source, copy.MsaRowEdit); }

// A stored volume carries the play flag as an added 256: 306 becomes volume 50 with the flag set,
// and 100 stays 100 with the flag off. Just one 256 is taken off, so an odd value such as 600
// becomes 344 and returns to 600 when stored.
void LoadVolumeRow(const ActionMatrix &matrix, int source, WorkingCopy &copy)
{
    loadValues(matrix, source, copy.VolumeRowEdit);
    for (std::size_t i = 0; i < copy.VolumeRowEdit.size(); ++i) {
        copy.PlayAtOnceEdit[i] = copy.VolumeRowEdit[i] >= 256 ? 1 : 0;
        if (copy.PlayAtOnceEdit[i])
            copy.VolumeRowEdit[i] = std::int16_t(copy.VolumeRowEdit[i] - 256);
    }
}

void StoreVolumeRow(ActionMatrix &matrix, int source, const WorkingCopy &copy)
{
    // The sum is formed in a local array, because the copy is const and must keep the volume and
    // the flag apart for further editing.
    std::array<std::int16_t, model::AudioSlots> volumes = copy.VolumeRowEdit;
    for (std::size_t i = 0; i < volumes.size(); ++i)
        if (copy.PlayAtOnceEdit[i] == 1)
            volumes[i] = std::int16_t(volumes[i] + 256);
    storeValues(matrix, source, volumes);
}

namespace {

using Loader = void (*)(const ActionMatrix &, int, WorkingCopy &);
using Writer = void (*)(ActionMatrix &, int, const WorkingCopy &);

// The result is called without a test for nullptr, so every target listed in allTargets needs a
// case here and in writerOf.
Loader loaderOf(Target target)
{
    switch (target) {
    case Target::RegSwitch: return LoadSwitchRegRow;
    case Target::DezSwitch: return LoadSwitchDezRow;
    case Target::Dimmer: return LoadDimmerRow;
    case Target::Timer: return LoadTimerRow;
    case Target::Template: return LoadTemplateRow;
    case Target::AudioCommand: return LoadAudioRow;
    case Target::AudioVolume: return LoadVolumeRow;
    case Target::ClockSelection: return LoadMsaRow;
    }
    return nullptr;
}

// Must pair each target with the counterpart of its loader; for the volume in particular, the
// plain store would lose the play flag.
Writer writerOf(Target target)
{
    switch (target) {
    case Target::RegSwitch: return StoreSwitchRegRow;
    case Target::DezSwitch: return StoreSwitchDezRow;
    case Target::Dimmer: return StoreDimmerRow;
    case Target::Timer: return StoreTimerRow;
    case Target::Template: return StoreTemplateRow;
    case Target::AudioCommand: return StoreAudioRow;
    case Target::AudioVolume: return StoreVolumeRow;
    case Target::ClockSelection: return StoreMsaRow;
    }
    return nullptr;
}

}  // namespace

void LoadWorkingCopy(ProjectData &data, SourceKind kind, int source, WorkingCopy &copy)
{
    // Comes first so that nothing of the previous source remains: targets without a matrix, and
    // all of them when the index is invalid, show up as 0.
    copy.clear();
    if (sourceIndexValid(kind, source)) {
        // The general path would read just the signal being edited and treat the row as if it had
        // planes, so thermostats are loaded by loadThermo for both switch targets and nothing
        // else.
        if (kind == SourceKind::Thermo) {
            loadThermo(data.array_matrix_Thermo_Switch, source, copy.SwitchRowEdit, model::RegOutputs);
            loadThermo(data.array_matrix_Thermo_TASwitch, source, copy.DezRowEdit, model::DezOutputs);
        } else {
            for (Target target : allTargets)
                if (ActionMatrix *m = matrixOf(data, kind, target))
                    loaderOf(target)(*m, source, copy);
            // Runs after the loop, as it splits values already loaded into the copy. Plane 0 gives
            // up its option to DimmerUmEdit and plane 1 to DimmerMemEdit; other planes and other
            // source kinds are not changed.
            if (kind == SourceKind::Keys) {
                for (int channel = 0; channel < model::DimmerChannels; ++channel) {
                    takeKeyOption(copy.dimmer(channel, 0), copy.DimmerUmEdit[std::size_t(channel)]);
                    takeKeyOption(copy.dimmer(channel, 1), copy.DimmerMemEdit[std::size_t(channel)]);
                }
            }
        }
    }
    // Names, colours and the like belong to the outputs and not to the source, so they are copied
    // even when the index is invalid. Their edit tables lie in the project data itself; the timer
    // and template texts below go into the copy instead.
    copyTable(data.array_SwitchOutputName, data.array_SwitchOutputNameEdit);
    copyTable(data.array_SwitchOutputColour, data.array_SwitchOutputColourEdit);
    copyTable(data.array_SwitchOutputTag, data.array_SwitchOutputTagEdit);
    copyTable(data.array_SwitchOutputRelayEco, data.array_SwitchOutputRelayEcoEdit);
    copyTable(data.array_DezOutputName, data.array_DezOutputNameEdit);
    copyTable(data.array_DezOutputColour, data.array_DezOutputColourEdit);
    copyTable(data.array_DezOutputTag, data.array_DezOutputTagEdit);
    copyTable(data.array_DezOutputRelayEco, data.array_DezOutputRelayEcoEdit);
    copyTable(data.array_DimmerOutputName, data.array_DimmerOutputNameEdit);
    copyTable(data.array_DimmerOutputColour, data.array_DimmerOutputColourEdit);
    copyTable(data.array_DimmerOutputTag, data.array_DimmerOutputTagEdit);
    std::copy(data.array_TimerText.begin(), data.array_TimerText.end(), copy.TimerTextEdit.begin());
    std::copy(data.array_TemplateText.begin(), data.array_TemplateText.end(), copy.TemplateTextEdit.begin());
}

void StoreWorkingCopy(ProjectData &data, SourceKind kind, int source, const WorkingCopy &copy)
{
    // An invalid index leaves the matrices alone, but the output tables and texts further down are
    // still written back.
    if (sourceIndexValid(kind, source)) {
        if (kind == SourceKind::Thermo) {
            storeThermo(data.array_matrix_Thermo_Switch, source, copy.SwitchRowEdit, model::RegOutputs);
            storeThermo(data.array_matrix_Thermo_TASwitch, source, copy.DezRowEdit, model::DezOutputs);
        } else {
            // The copy passed in is const and must keep flags and options apart, so the joined
            // dimmer values are built in a second one. Nothing but its dimmer row is filled, and
            // that only for keys.
            WorkingCopy withOptions;
            const WorkingCopy *rows = &copy;
            if (kind == SourceKind::Keys) {
                // The key options go back into the dimmer planes they came from.
                withOptions.DimmerRowEdit = copy.DimmerRowEdit;
                // Reverses takeKeyOption: flag 1 with the option set is stored as 17, flag 0 with
                // the option as 16. An option that is off leaves the value as it is.
                for (int channel = 0; channel < model::DimmerChannels; ++channel) {
                    if (copy.DimmerUmEdit[std::size_t(channel)] == 1)
                        withOptions.dimmer(channel, 0) = std::int16_t(withOptions.dimmer(channel, 0) + 16);
                    if (copy.DimmerMemEdit[std::size_t(channel)] == 1)
                        withOptions.dimmer(channel, 1) = std::int16_t(withOptions.dimmer(channel, 1) + 16);
                }
            }
            for (Target target : allTargets) {
                ActionMatrix *m = matrixOf(data, kind, target);
                if (!m)
                    continue;
                // Only the dimmer row may come from withOptions, since its other rows were never
                // taken from the copy. All remaining targets are written from the copy that was
                // passed in.
                if (kind == SourceKind::Keys && target == Target::Dimmer)
                    StoreDimmerRow(*m, source, withOptions);
                else
                    writerOf(target)(*m, source, *rows);
            }
        }
    }
    // Mirrors the end of LoadWorkingCopy. The tables are replaced as a whole, so edit tables that
    // were not loaded beforehand would overwrite the real names. A table added to the load needs
    // its line here too.
    copyTable(data.array_SwitchOutputNameEdit, data.array_SwitchOutputName);
    copyTable(data.array_SwitchOutputColourEdit, data.array_SwitchOutputColour);
    copyTable(data.array_SwitchOutputTagEdit, data.array_SwitchOutputTag);
    copyTable(data.array_SwitchOutputRelayEcoEdit, data.array_SwitchOutputRelayEco);
    copyTable(data.array_DezOutputNameEdit, data.array_DezOutputName);
    copyTable(data.array_DezOutputColourEdit, data.array_DezOutputColour);
    copyTable(data.array_DezOutputTagEdit, data.array_DezOutputTag);
    copyTable(data.array_DezOutputRelayEcoEdit, data.array_DezOutputRelayEco);
    copyTable(data.array_DimmerOutputNameEdit, data.array_DimmerOutputName);
    copyTable(data.array_DimmerOutputColourEdit, data.array_DimmerOutputColour);
    copyTable(data.array_DimmerOutputTagEdit, data.array_DimmerOutputTag);
    std::copy(copy.TimerTextEdit.begin(), copy.TimerTextEdit.end(), data.array_TimerText.begin());
    std::copy(copy.TemplateTextEdit.begin(), copy.TemplateTextEdit.end(), data.array_TemplateText.begin());
}

// Looks for another signal that already uses an output with the same value, and returns its column
// or -1. If the copy has 1 at output 3 and column 5 also has 1 there, the result is 5; a 2 there
// would be no conflict. The first hit ends the search.
int thermoConflictColumn(const ProjectData &data, int source, const WorkingCopy &copy)
{
    const ActionMatrix &reg = data.array_matrix_Thermo_Switch;
    const ActionMatrix &dez = data.array_matrix_Thermo_TASwitch;
    for (int column = 0; column < reg.sources(); ++column) {
        // Skips just the edited signal, whose stored row may still hold the old state. The partner
        // signal of the same thermostat is compared like any other column.
        if (column == source)
            continue;
        const std::int16_t *row = reg.row(column);
        // Zero and negative values do not count as an assignment. The row has one entry per
        // output, while the copy is read at the first plane of each output, where loadThermo put
        // the value.
        for (int o = 0; o < model::RegOutputs; ++o)
            if (row[o] > 0 && row[o] == copy.SwitchRowEdit[std::size_t(o) * model::SwitchPlanes].value)
                return column;
    }
    // Reached when the first matrix has no conflict, so a hit there is reported in preference to
    // one in this matrix.
    for (int column = 0; column < dez.sources(); ++column) {
        if (column == source)
            continue;
        const std::int16_t *row = dez.row(column);
        for (int d = 0; d < model::DezOutputs; ++d)
            if (row[d] > 0 && row[d] == copy.DezRowEdit[std::size_t(d) * model::SwitchPlanes].value)
                return column;
    }
    return -1;
}

QString thermoConflictText(const ProjectData &data, int column)
{
    // Two neighbouring columns belong to one thermostat: 4 and 5 both give 2. The caller has to
    // rule out -1 first, because -1 / 2 is 0 in C++ and the text would name thermostat 0.
    const int thermostat = column / 2;
    return QStringLiteral("Dieser Ausgang wurde schon zugewiesen an Thermostat: ") + QString::number(thermostat) +
           QStringLiteral(" (") + data.array_ThermoTitle[thermostat] + QLatin1Char(')');
}

}  // namespace qov::actions
