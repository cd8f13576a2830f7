/*
 * Works out what the output setup window lists and marks, reading the project data without
 * changing it. A module's state comes from its slice of a restart table, and anyNonZero is the
 * shared test behind the row filter, the row marks and the tab bars. The page mode picks the table
 * and the stride; an unknown mode is treated as the switch REG page. Push-button actuators are
 * indexed by input address, while bus-coupler actuators sit in the upper slots of the REG switch
 * tables. That is why the decentral page is fed by two separate row builders.
 */
#include "outputs/modulelists.h"

#include "core/numbers.h"
#include "core/textroutines.h"

#include <bitset>

namespace qov::outputs {

namespace {

constexpr int kRegPerModule = model::RegChannelsPerModule;
constexpr int kDimPerModule = model::DimmerChannelsPerModule;
constexpr int kDezPerActuator = model::DezChannelsPerActuator;
constexpr int kBusCouplerChannels = 2;

// A technology text starts with a two-character code; a text of two characters or fewer gives an
// empty column.
QString withoutCode(const QString &technology) { return technology.mid(2); }

// Looks at table[first] up to table[first + count - 1] without a bounds check, so the caller must
// pass a range that lies within the table. A count of 0 gives false.
template <typename Table>
bool anyNonZero(const Table &table, int first, int count)
{
    for (int i = first; i < first + count; ++i) {
        if (table[i] != 0)
            return true;
    }
    return false;
}

// kLastSwitchModule is an index, so the count is one more: 63 + 1 = 64 modules.
int moduleCountOfPage(int pageMode) { return pageMode == page::DimmerReg ? model::DimmerModules : kLastSwitchModule + 1; }

ModuleRow makeRow(int number, const QString &text, const QString &key, const QString &location,
                  const QString &technology, RowMark mark)
{
    ModuleRow row;
    row.number = number;
    row.text = text;
    row.key = key;
    row.location = location;
    row.technology = withoutCode(technology);
    row.mark = mark;
    return row;
}

}  // namespace

ListHeads moduleListHeads(int pageMode)
{
    switch (pageMode) {
    case page::DimmerReg:
        return {QStringLiteral("Dimmeraktoren REG, Adressen: dxx"),
                {QStringLiteral("dxx"), QStringLiteral("Standort"), QStringLiteral("Technologie")}};
    case page::SwitchDez:
        return {QStringLiteral("Schaltaktoren DEZ, Adressen: ixxx"),
                {QStringLiteral("ixxx"), QStringLiteral("Standort (Aktor an Taster)"), QStringLiteral("Technologie")}};
    default:
        return {QStringLiteral("Schaltaktoren REG, Adressen: oxx"),
                {QStringLiteral("oxx"), QStringLiteral("Standort"), QStringLiteral("Technologie")}};
    }
}

ListHeads busCouplerListHeads()
{
    return {QString(),
            {QStringLiteral("oxxx"), QStringLiteral("Standort (Aktor an Buskoppler)"), QStringLiteral("Technologie")}};
}

// The outputs of a module lie side by side, so its slice starts at module times the channels per
// module. The stride has to match the table: each page has its own constant.
bool moduleHasState(const ProjectData &data, int pageMode, int module)
{
    switch (pageMode) {
    case page::DimmerReg:
        return anyNonZero(data.array_DimmerRestartLevel, module * kDimPerModule, kDimPerModule);
    case page::SwitchDez:
        return anyNonZero(data.array_DezOutputRestart, module * kDezPerActuator, kDezPerActuator);
    default:
        return anyNonZero(data.array_SwitchOutputRestart, module * kRegPerModule, kRegPerModule);
    }
}

bool busCouplerHasState(const ProjectData &data, int module)
{
    // A bus-coupler slot takes as much room in the table as a REG module, but just its first two
    // channels are tested here.
    return anyNonZero(data.array_SwitchOutputRestart, module * kRegPerModule, kBusCouplerChannels);
}

QList<int> pushButtonActuatorAddresses(const ProjectData &data)
{
    // The bit set removes duplicates and sorts in one go: slots with addresses 12, 5 and 12 give
    // the list 5, 12.
    std::bitset<model::InputAddresses> held;
    for (int slot = 0; slot < model::DeviceSlots; ++slot) {
        if (data.array_KeyGeneration[slot] != 3)
            continue;
        const std::optional<std::int16_t> address = tryInt16(data.array_TasterAdresse[slot]);
        // The range test must come before the cast and the set: a negative address would become a
        // huge index, and bitset::set throws for a position outside the set.
        if (address && *address >= 0 && *address < model::InputAddresses)
            held.set(std::size_t(*address));
    }
    QList<int> addresses;
    for (int a = 0; a < model::InputAddresses; ++a) {
        if (held.test(std::size_t(a)))
            addresses.append(a);
    }
    return addresses;
}

bool listedModulesHaveState(const ProjectData &data, int pageMode)
{
    const int count = moduleCountOfPage(pageMode);
    for (int m = 0; m < count; ++m) {
        if (moduleHasState(data, pageMode, m))
            return true;
    }
    return false;
}

bool pageHasAnyState(const ProjectData &data, int pageMode)
{
    switch (pageMode) {
    case page::DimmerReg:
        return anyNonZero(data.array_DimmerRestartLevel, 0, model::DimmerChannels);
    case page::SwitchDez:
        if (anyNonZero(data.array_DezOutputRestart, 0, model::DezOutputs))
            return true;
        // Decentral outputs live in two tables, so a page without push-button states still needs
        // the bus-coupler slots searched before it counts as empty.
        for (int m = kLastBusCouplerModule; m >= kFirstBusCouplerModule; --m) {
            if (busCouplerHasState(data, m))
                return true;
        }
        return false;
    default:
        return anyNonZero(data.array_SwitchOutputRestart, 0, model::RegOutputs);
    }
}

bool isMsaModule(const ProjectData &data, int module)
{
    // A stored value outside 0 to 63 stands for no module, so with 70 stored no row is marked, not
    // even bus-coupler slot 70.
    return data.MsaFeedbackModule >= 0 && data.MsaFeedbackModule <= kLastSwitchModule &&
           module == data.MsaFeedbackModule;
}

RowMark moduleRowMark(const ProjectData &data, int pageMode, int module)
{
    // The MSA test comes first and wins: the feedback module keeps its own mark whether or not its
    // outputs have a state.
    if (pageMode == page::SwitchReg && isMsaModule(data, module))
        return RowMark::Msa;
    return moduleHasState(data, pageMode, module) ? RowMark::State : RowMark::NoState;
}

QString moduleRowText(int pageMode, int module)
{
    return pageMode == page::SwitchDez ? PadToThreeDigits(std::int16_t(module)) : PadToTwoDigits(std::int16_t(module));
}

QList<ModuleRow> moduleListRows(const ProjectData &data, int pageMode, bool filter)
{
    QList<ModuleRow> rows;
    if (pageMode == page::SwitchDez) {
        // Here the module number is an input address and indexes the DEZ tables directly.
        // Addresses without a push-button actuator get no row, even if their tables still hold
        // values.
        for (int a : pushButtonActuatorAddresses(data)) {
            if (filter && !moduleHasState(data, pageMode, a))
                continue;
            const QString text = PadToThreeDigits(std::int16_t(a));
            rows.append(makeRow(a, text, QStringLiteral("i") + text, data.array_DezModuleLocation[a],
                                data.array_DezModuleTechnology[a], moduleRowMark(data, pageMode, a)));
        }
        return rows;
    }
    const int count = moduleCountOfPage(pageMode);
    for (int m = 0; m < count; ++m) {
        if (filter && !moduleHasState(data, pageMode, m))
            continue;
        const QString text = PadToTwoDigits(std::int16_t(m));
        const bool dimmer = pageMode == page::DimmerReg;
        rows.append(makeRow(m, text, QStringLiteral("Z ") + text,
                            dimmer ? data.array_DimmerModuleLocation[m] : data.array_SwitchModuleLocation[m],
                            dimmer ? data.array_DimmerModuleTechnology[m] : data.array_SwitchModuleTechnology[m],
                            moduleRowMark(data, pageMode, m)));
    }
    return rows;
}

QList<ModuleRow> busCouplerRows(const ProjectData &data, bool filter)
{
    QList<ModuleRow> rows;
    // Runs downwards, so slot 127 heads the list and slot 64 ends it. Code that maps a list
    // position back to a slot has to use the row's number, not its place.
    for (int m = kLastBusCouplerModule; m >= kFirstBusCouplerModule; --m) {
        const bool state = busCouplerHasState(data, m);
        if (filter && !state)
            continue;
        // Three digits make the key for slot 64 read "o064"; the REG module list pads to two and
        // puts "Z " in front.
        const QString text = PadToThreeDigits(std::int16_t(m));
        rows.append(makeRow(m, text, QStringLiteral("o") + text, data.array_SwitchModuleLocation[m],
                            data.array_SwitchModuleTechnology[m], state ? RowMark::State : RowMark::NoState));
    }
    return rows;
}

QString moduleRowInfoLine(const QString &key)
{
    return QStringLiteral("Dieser Aktor ist auf einen Taster aufgeschnappt und teilt sich mit dem Taster die "
                          "Eingangs-Adresse ") +
           key + QLatin1Char('\n') + QStringLiteral("Er belegt keine separate Ausgangs-Adresse");
}

QString busCouplerRowInfoLine(const QString &key)
{
    return QStringLiteral("Dieser Aktor ist auf einen Buskoppler ohne Tastenfunktion aufgeschnappt und belegt die "
                          "Ausgangs-Adresse ") +
           key;
}

QString noPushButtonActuatorInfo()
{
    return QStringLiteral("Bei keinem Taster wurde der Schaltaktor aktiviert\n\n"
                          "Dies kann direkt in der Tasterkonfiguration des entsprechenden Tasters gemacht werden\n\n"
                          "Dezentrale Schaltaktoren ohne Tasterfunktion können unten direkt konfiguriert werden, es "
                          "wird kein Element benötigt in der Tasterkonfiguration");
}

QString msaLineText(std::int32_t msaModule)
{
    return QStringLiteral("Der TERAVIN Relais mit der Adresse ") + QString::number(msaModule) +
           QStringLiteral(" ist für Rückmeldung MSA besetzt");
}

// Gathers the three bars from the restart tables alone, without regard to the page shown or to a
// filter.
std::array<bool, 3> tabMarks(const ProjectData &data)
{
    std::array<bool, 3> marks{};
    for (int o = 0; o < model::RegOutputs; ++o) {
        // One pass over the REG table serves two tabs, split by slot. With eight channels per
        // slot, output 511 belongs to slot 63 and marks the REG tab, while output 512 belongs to
        // slot 64 and marks the DEZ tab.
        if (data.array_SwitchOutputRestart[o] != 0)
            marks[o / kRegPerModule < kFirstBusCouplerModule ? 0 : 1] = true;
    }
    marks[2] = anyNonZero(data.array_DimmerRestartLevel, 0, model::DimmerChannels);
    // The DEZ table is searched only if the bus couplers have not already lit the bar and at least
    // one slot holds a generation 3 push button. Restart values left in that table without such a
    // push button therefore do not light it.
    if (!marks[1]) {
        bool pushButtonActuator = false;
        for (int slot = 0; slot < model::DeviceSlots && !pushButtonActuator; ++slot)
            pushButtonActuator = data.array_KeyGeneration[slot] == 3;
        if (pushButtonActuator)
            marks[1] = anyNonZero(data.array_DezOutputRestart, 0, model::DezOutputs);
    }
    return marks;
}

}  // namespace qov::outputs
