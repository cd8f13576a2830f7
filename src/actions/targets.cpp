/*
 * Works out, from the working copy, which target families and which of their entries hold an
 * action, and turns that into tab captions, markers and list entries. Small link tests answer for
 * one output, module or address; summariseLinks() runs them over the whole copy and also notes the
 * lowest linked entry where a family has a list to start in. The choice of the first tab and of
 * the filter rests on that summary, and buildTargetList() uses it to decide whether filtering
 * makes sense. The results are snapshots, so they have to be computed again after an edit.
 */
#include "actions/targets.h"

#include "core/numbers.h"
#include "core/textroutines.h"

namespace qov::actions {

namespace {

constexpr int kListedRegModules = 64;  // 64 to 127 are decentral actuators on bus couplers

QString familyCaption(Family family)
{
    switch (family) {
    case Family::RegSwitch: return QStringLiteral("Schaltaktoren REG O");
    case Family::Dez: return QStringLiteral("Schaltaktoren DEZ O");
    case Family::Dimmer: return QStringLiteral("Dimmaktoren REG D");
    case Family::Timer: return QStringLiteral("Timer T");
    case Family::Template: return QStringLiteral("Funktionsmodule F");
    case Family::Audio: return QStringLiteral("Audiogeräte A");
    case Family::ClockSelection: return QStringLiteral("Schaltuhrauswahl U");
    case Family::None: break;
    }
    return {};
}

// RegSwitch and None both end in the default branch; familyAllowed() answers None itself before it
// asks here.
Target targetOfFamily(Family family)
{
    switch (family) {
    case Family::Dez: return Target::DezSwitch;
    case Family::Dimmer: return Target::Dimmer;
    case Family::Timer: return Target::Timer;
    case Family::Template: return Target::Template;
    case Family::Audio: return Target::AudioCommand;
    case Family::ClockSelection: return Target::ClockSelection;
    default: return Target::RegSwitch;
    }
}

// A text from its third character on: the name behind a two-digit code.
QString withoutCode(const QString &text) { return text.mid(2); }

EntryMark linkMark(bool linked) { return linked ? EntryMark::Linked : EntryMark::Unlinked; }

}  // namespace

// A tab's position differs from its family code: Dez has code 7 but stands second, so the search
// gives 1.
int tabOfFamily(Family family)
{
    for (int i = 0; i < int(tabOrder.size()); ++i)
        if (tabOrder[std::size_t(i)] == family)
            return i;
    return -1;
}

bool familyAllowed(SourceKind kind, Family family)
{
    // An unknown kind is let through, so the captions carry no brackets before a source has been
    // loaded.
    if (kind == SourceKind::Unknown || family == Family::None)
        return true;
    return hasMatrix(kind, targetOfFamily(family));
}

// The brackets are more than decoration: tabChange() in the editor window refuses a tab whose
// caption starts with "[".
QString tabCaption(Family family, SourceKind kind)
{
    const QString caption = familyCaption(family);
    return familyAllowed(kind, family) ? caption : QLatin1Char('[') + caption + QLatin1Char(']');
}

bool regOutputLinked(const WorkingCopy &copy, int output) { return copy.reg(output, 0).value != 0; }

// Outputs are numbered through all modules, so channel c of module m is output m *
// RegChannelsPerModule + c. One linked output is enough.
bool regModuleLinked(const WorkingCopy &copy, int module)
{
    for (int channel = 0; channel < model::RegChannelsPerModule; ++channel)
        if (regOutputLinked(copy, module * model::RegChannelsPerModule + channel))
            return true;
    return false;
}

bool dimmerModuleLinked(const WorkingCopy &copy, int module)
{
    for (int channel = 0; channel < model::DimmerChannelsPerModule; ++channel)
        for (int plane = 0; plane < model::DimmerPlanes; ++plane)
            if (copy.dimmer(module * model::DimmerChannelsPerModule + channel, plane) != 0)
                return true;
    return false;
}

// Looks at the first two channels only, unlike regModuleLinked(), which takes the whole module.
bool busCouplerLinked(const WorkingCopy &copy, int module)
{
    return regOutputLinked(copy, module * model::RegChannelsPerModule) ||
           regOutputLinked(copy, module * model::RegChannelsPerModule + 1);
}

// An address owns two consecutive entries: address 5 reads 10 and 11.
bool dezActuatorLinked(const WorkingCopy &copy, int address)
{
    return copy.dez(address * 2, 0).value != 0 || copy.dez(address * 2 + 1, 0).value != 0;
}

// The decentral family draws on two stores, the REG modules from 64 up and the push-button
// actuators, and one link in either is enough.
bool HasDecentralLinks(const WorkingCopy &copy)
{
    for (int module = model::RegModules - 1; module >= kListedRegModules; --module)
        if (busCouplerLinked(copy, module))
            return true;
    for (int address = model::DezActuators - 1; address >= 0; --address)
        if (dezActuatorLinked(copy, address))
            return true;
    return false;
}

bool LinkSummary::marked(Family family) const
{
    // Dez, with code 7, has its own flag and must be answered before the range test below, which
    // would return false for it.
    if (family == Family::Dez)
        return hasDecentral;
    const int code = int(family);
    return code >= 1 && code <= 6 && familyHasLinks[std::size_t(code)];
}

LinkSummary summariseLinks(const WorkingCopy &copy)
{
    LinkSummary links;
    // Keeps the first entry it is given, because only then is the flag still clear; the entry has
    // to be taken before the flag is set. The loops that use it count upwards, so that entry is
    // the lowest.
    auto note = [&](Family family, int &first, int entry) {
        if (!links.familyHasLinks[std::size_t(family)])
            first = entry;
        links.familyHasLinks[std::size_t(family)] = true;
    };
    // Counting down and overwriting leaves the lowest module: with 3 and 10 linked, 10 is stored
    // first and then replaced by 3. Modules from 64 up are left to HasDecentralLinks().
    for (int module = kListedRegModules - 1; module >= 0; --module)
        if (regModuleLinked(copy, module)) {
            links.familyHasLinks[std::size_t(Family::RegSwitch)] = true;
            links.firstRegModule = module;
        }
    for (int module = model::DimmerModules - 1; module >= 0; --module)
        if (dimmerModuleLinked(copy, module)) {
            links.familyHasLinks[std::size_t(Family::Dimmer)] = true;
            links.firstDimmerModule = module;
        }
    for (int timer = 0; timer < model::Timers; ++timer)
        if (copy.TimerRowEdit[std::size_t(timer)] != 0)
            note(Family::Timer, links.firstTimer, timer);
    for (int module = 0; module < model::FunctionModules; ++module)
        if (copy.TemplateRowEdit[std::size_t(module)] != 0)
            note(Family::Template, links.firstFunctionModule, module);
    for (int slot = 0; slot < model::AudioSlots; ++slot) {
        links.audioLinked[std::size_t(slot)] = copy.AudioRowEdit[std::size_t(slot)] != 0;
        if (links.audioLinked[std::size_t(slot)])
            links.familyHasLinks[std::size_t(Family::Audio)] = true;
    }
    for (std::int16_t value : copy.MsaRowEdit)
        if (value != 0)
            links.familyHasLinks[std::size_t(Family::ClockSelection)] = true;
    links.hasDecentral = HasDecentralLinks(copy);
    return links;
}

Family firstTabFamily(const LinkSummary &links)
{
    for (Family family : tabOrder)
        if (links.marked(family))
            return family;
    return Family::RegSwitch;
}

// firstTabFamily() falls back to RegSwitch when nothing is linked; the marked() test tells that
// fallback from a real hit and keeps the filter off.
bool filterForFirstTab(const LinkSummary &links)
{
    const Family family = firstTabFamily(links);
    if (!links.marked(family))
        return false;
    return family != Family::Audio && family != Family::ClockSelection;
}

const QList<QString> &timerFunctionTexts()
{
    // The list index is the value held in TimerRowEdit, with 0 for no action, so an entry can't
    // move without changing stored data.
    static const QList<QString> texts{
        QStringLiteral("-"),
        QStringLiteral("Start mit Restart"),
        QStringLiteral("Stop mit Reset"),
        QStringLiteral("Start <-> Reset (Ökoswitch)"),
        QStringLiteral("Start ohne Restart"),
        QStringLiteral("Stop ohne Reset"),
        QStringLiteral("Start <-> Stop abwechselnd"),
    };
    return texts;
}

const QList<QString> &templateFunctionTexts()
{
    static const QList<QString> texts{QStringLiteral("-"), QStringLiteral("Trigger"), QStringLiteral("Clear")};
    return texts;
}

TargetListLayout targetListLayout(Family family)
{
    // Widths are in twips; the window divides them by its twips per pixel when it sets the
    // columns.
    const std::array<int, 3> moduleWidths{500, 3000, 2300};
    const std::array<int, 3> entryWidths{500, 3400, 2800};
    switch (family) {
    case Family::RegSwitch:
        return {QStringLiteral("Schaltaktoren REG, Adressen: oxx"),
                {QStringLiteral("oxx"), QStringLiteral("Standort"), QStringLiteral("Technologie")}, moduleWidths};
    case Family::Dimmer:
        return {QStringLiteral("Dimmeraktoren REG, Adressen: dxx"),
                {QStringLiteral("dxx"), QStringLiteral("Standort"), QStringLiteral("Technologie")}, moduleWidths};
    case Family::Timer:
        return {QStringLiteral("Timer 00...63"),
                {QStringLiteral("xx"), QStringLiteral("Bezeichnung, Verwendung"), QStringLiteral("Funktion")},
                entryWidths};
    case Family::Template:
        return {QStringLiteral("Funktionsmodule 00...63"),
                {QStringLiteral("xx"), QStringLiteral("Bezeichnung, Verwendung"), QStringLiteral("Funktion")},
                entryWidths};
    case Family::Dez:
        return {QStringLiteral("Schaltaktoren DEZ, Adressen: ixxx"),
                {QStringLiteral("ixxx"), QStringLiteral("Standort"), QStringLiteral("Technologie")}, moduleWidths};
    default: return {};
    }
}

QList<int> pushButtonActuatorAddresses(const ProjectData &data)
{
    // Marking addresses in a table and reading it upwards both removes duplicates and sorts: slots
    // with 12, 3 and 12 give 3, 12.
    std::array<bool, model::DezActuators> present{};
    for (int slot = 0; slot < model::DeviceSlots; ++slot) {
        if (data.array_KeyGeneration[slot] != 3)
            continue;
        const auto address = parseNumber(data.array_TasterAdresse[slot]);
        // The comparison with the truncated value turns away fractions such as 12.5; the range
        // test keeps the index inside the table.
        if (!address || *address != double(int(*address)) || *address < 0 || *address >= model::DezActuators)
            continue;
        present[std::size_t(*address)] = true;
    }
    QList<int> addresses;
    for (int address = 0; address < model::DezActuators; ++address)
        if (present[std::size_t(address)])
            addresses.append(address);
    return addresses;
}

TargetList buildTargetList(const ProjectData &data, const WorkingCopy &copy, Family family, bool filter)
{
    TargetList list;
    // Reads untickFilter through the list at each call, so a case has to set that flag before its
    // first add(). With it set, unlinked entries pass although the filter is on.
    auto add = [&](int number, bool linked, QString sub1, QString sub2, EntryMark mark) {
        if (filter && !linked && !list.untickFilter)
            return;
        TargetEntry entry;
        entry.number = number;
        entry.key = QStringLiteral("Z ") + PadToTwoDigits(std::int16_t(number));
        entry.text = PadToTwoDigits(std::int16_t(number));
        entry.sub1 = std::move(sub1);
        entry.sub2 = std::move(sub2);
        entry.mark = mark;
        list.entries.append(entry);
    };
    const LinkSummary links = summariseLinks(copy);
    switch (family) {
    case Family::RegSwitch:
        list.untickFilter = !links.marked(Family::RegSwitch);
        for (int module = 0; module < kListedRegModules; ++module) {
            const bool linked = regModuleLinked(copy, module);
            // The feedback module's mark wins over its link state, so a linked feedback module is
            // still listed as MsaFeedback; the filter goes by the link alone.
            add(module, linked, data.array_SwitchModuleLocation[module],
                withoutCode(data.array_SwitchModuleTechnology[module]),
                module == data.MsaFeedbackModule ? EntryMark::MsaFeedback : linkMark(linked));
        }
        break;
    case Family::Dimmer:
        list.untickFilter = !links.marked(Family::Dimmer);
        for (int module = 0; module < model::DimmerModules; ++module) {
            const bool linked = dimmerModuleLinked(copy, module);
            add(module, linked, data.array_DimmerModuleLocation[module],
                withoutCode(data.array_DimmerModuleTechnology[module]), linkMark(linked));
        }
        break;
    case Family::Timer:
        list.untickFilter = !links.marked(Family::Timer);
        for (int timer = 0; timer < model::Timers; ++timer) {
            const int code = copy.TimerRowEdit[std::size_t(timer)];
            // value() gives an empty text for a code outside the list, where an index access would
            // be out of range.
            add(timer, code != 0, copy.TimerTextEdit[std::size_t(timer)],
                timerFunctionTexts().value(code), linkMark(code != 0));
        }
        break;
    case Family::Template:
        list.untickFilter = !links.marked(Family::Template);
        for (int module = 0; module < model::FunctionModules; ++module) {
            const int code = copy.TemplateRowEdit[std::size_t(module)];
            add(module, code != 0, copy.TemplateTextEdit[std::size_t(module)],
                templateFunctionTexts().value(code), linkMark(code != 0));
        }
        break;
    case Family::Dez:
        // These entries bypass add(): they need three digits, and untickFilter stays false even
        // when nothing is linked. The filter can therefore leave this list empty, and the window
        // clears the box itself when its second list is empty too.
        for (int address : pushButtonActuatorAddresses(data)) {
            if (filter && !dezActuatorLinked(copy, address))
                continue;
            TargetEntry entry;
            entry.number = address;
            entry.key = QStringLiteral("i") + PadToThreeDigits(std::int16_t(address));
            entry.text = PadToThreeDigits(std::int16_t(address));
            entry.sub1 = data.array_DezModuleLocation[address];
            entry.sub2 = withoutCode(data.array_DezModuleTechnology[address]);
            entry.mark = EntryMark::Plain;
            list.entries.append(entry);
        }
        break;
    default: break;
    }
    return list;
}

QString msaLockText(int module)
{
    return QStringLiteral("Der TERAVIN Switch mit der Adresse ") + QString::number(module) +
           QStringLiteral(" ist für Rückmeldung MSA besetzt");
}

int regTechnologyCode(const ProjectData &data, int module)
{
    return GetLeadingCode(data.array_SwitchModuleTechnology[module]);
}

QString mk2RefusalText()
{
    return QStringLiteral(
        "Die Verknüpfung mit einer Motorbaugruppe mit der neuen Technologie (Mk2) ist nicht möglich. Verwenden Sie "
        "bitte einen virtuellen Kontakt und verknüpfen Sie diesen auf einen Eingang eines Logikmoduls.");
}

}  // namespace qov::actions
