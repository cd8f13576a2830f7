/*
 * Carries the state that the section writers share during one descriptor run: progress display,
 * module count, cached lookups and the record of damage already shown. Technology codes, key
 * functions and state-follow codes are read from the project at their first request and then
 * served from memory, so changes to those tables during a run go unnoticed. The state-follow data
 * is first gathered into typed records, then indexed by code, and finally condensed into one bit
 * mask per code. Each progress change is passed straight to the prompt service.
 */
#include "master/descriptor/run.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/outputlookups.h"
#include "platform/prompts.h"

#include <cmath>

namespace qov::descriptor {

// Resets all three fields before reporting, because a line start left over from the old text would
// point beyond the emptied one.
void DescriptorProgress::clear()
{
    m_text.clear();
    m_lineStart = 0;
    m_value = 0;
    report();
}

void DescriptorProgress::setValue(int value)
{
    m_value = value;
    report();
}

// Only the new text is searched for a line break, so "\r\n" must arrive whole within one call.
// Appending "xx\r\nB" to "A\r\n" gives a text of 8 characters and a line start of 8 - 5 + 2 + 2 =
// 7, the position of "B". Text without a break extends the current line.
void DescriptorProgress::append(const QString &text)
{
    m_text += text;
    const qsizetype lineEnd = text.lastIndexOf(QLatin1String("\r\n"));
    if (lineEnd >= 0)
        m_lineStart = m_text.size() - text.size() + lineEnd + 2;
    report();
}

void DescriptorProgress::report()
{
    platform::prompts().progress(m_text.mid(m_lineStart), m_value, 100);
}

// Keeps references to both arguments, so project and progress must outlive the run.
DescriptorRun::DescriptorRun(ProjectData &data, DescriptorProgress &progress) : m_data(data), m_progress(progress) {}

DescriptorRun::~DescriptorRun() = default;

void DescriptorRun::moduleWritten()
{
    markModule();
    countModule();
}

void DescriptorRun::markModule() { m_progress.append(QStringLiteral("x")); }

// The counter lives in the project data and is only ever raised here; the run does not reset it
// when it starts.
void DescriptorRun::countModule() { ++m_data.DescriptorModuleCounter; }

void DescriptorRun::loadTechnologies()
{
    for (int m = 0; m < model::RegModules; ++m)
        m_regTechnology[std::size_t(m)] = GetTechnologieFromActor(m_data, 1, std::int16_t(m));
    for (int a = 0; a < model::DezActuators; ++a)
        m_dezTechnology[std::size_t(a)] = GetTechnologieFromActor(m_data, 0, std::int16_t(a));
    // Set only after both tables are complete, so a lookup that throws leaves the cache unloaded
    // and the next request reads everything again.
    m_technologiesLoaded = true;
}

// The first call loads both tables, later ones are plain array reads. Classes 1 and 3 name the
// same REG modules and share one table.
std::int16_t DescriptorRun::technology(int moduleClass, int module)
{
    if (!m_technologiesLoaded)
        loadTechnologies();
    if (moduleClass == 0 && module >= 0 && module < model::DezActuators)
        return m_dezTechnology[std::size_t(module)];
    if ((moduleClass == 1 || moduleClass == 3) && module >= 0 && module < model::RegModules)
        return m_regTechnology[std::size_t(module)];
    // Outside the cached range: let the shared lookup raise its own error.
    return GetTechnologieFromActor(m_data, moduleClass, std::int16_t(module));
}

// Fills the table of one class only, so a run that never asks for decentral outputs does not read
// their texts. Any class other than 0 loads the REG table.
void DescriptorRun::loadKeyFunctions(int moduleClass)
{
    // Each channel is read once per run; the report guard the run holds lets
    // the installer see the first damaged text only, every one is logged.
    if (moduleClass == 0) {
        m_dezKeyFunction.emplace();
        for (int n = 0; n < model::DezOutputs; ++n)
            (*m_dezKeyFunction)[std::size_t(n)] = GetMotorTastenfunktion(m_data, 0, n);
    } else {
        m_regKeyFunction.emplace();
        for (int o = 0; o < model::RegOutputs; ++o)
            (*m_regKeyFunction)[std::size_t(o)] = GetMotorTastenfunktion(m_data, 1, o);
    }
}

// The cache is used only for a known class and a channel within its table; other requests go to
// the shared lookup uncached.
std::int16_t DescriptorRun::keyFunction(int moduleClass, int channel)
{
    if (moduleClass == 0 && channel >= 0 && channel < model::DezOutputs) {
        if (!m_dezKeyFunction)
            loadKeyFunctions(0);
        return (*m_dezKeyFunction)[std::size_t(channel)];
    }
    if ((moduleClass == 1 || moduleClass == 3) && channel >= 0 && channel < model::RegOutputs) {
        if (!m_regKeyFunction)
            loadKeyFunctions(1);
        return (*m_regKeyFunction)[std::size_t(channel)];
    }
    return GetMotorTastenfunktion(m_data, moduleClass, std::int16_t(channel));
}

namespace {
using Sources = StateFollowSources;

// A follower entry holds a decimal code; anything that is not a whole
// number follows nothing.
std::int32_t codeOf(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    // Besides fractions such as 2.5, this refuses values whose cast to 32 bits would be undefined.
    // The limit also excludes -2147483648, which is the value of NoCode, so no stored number can
    // be mistaken for it.
    if (!value || *value != std::floor(*value) || std::abs(*value) > 2147483647.0)
        return Sources::NoCode;
    return std::int32_t(*value);
}

// A virtual contact: enable flag "1", then the code of the output whose
// state acts as the contact.
std::int32_t contactCode(const QString &text)
{
    // The flag is cut off before the code is read: "1205" yields 205, while "0205" is a contact
    // that is switched off and yields NoCode.
    if (!text.startsWith(QLatin1Char('1')))
        return Sources::NoCode;
    return codeOf(text.mid(1));
}
}  // namespace

// forEach finds its start by binary search, so the pairs have to be sorted; sorting also brings
// equal pairs together, which std::unique needs to remove them. (7,2), (5,1), (7,2) is stored as
// (5,1), (7,2).
void CodeIndex::build(std::vector<Entry> pairs)
{
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    m_pairs = std::move(pairs);
}

// Built at the first call and kept until the run ends, so the returned reference stays valid for
// the life of the run.
const StateFollowSources &DescriptorRun::stateFollowSources()
{
    if (m_followers)
        return *m_followers;
    // Filled as a local object and handed to m_followers only when complete, so an exception on
    // the way leaves no half-built tables behind.
    auto s = std::make_unique<StateFollowSources>();
    const ProjectData &d = m_data;

    for (int w = 0; w < model::WeatherFunctions; ++w) {
        Sources::Weather &e = s->weather[std::size_t(w)];
        e.inUse = leadingNumber(d.array_WeatherActive[w]) == 1.0;
        e.link = d.array_WeatherEnableLink[w];
        e.outputA = d.array_WeatherEnableOutputA[w];
        e.outputB = d.array_WeatherEnableOutputB[w];
    }
    auto contacts = [](const auto &lower, const auto &cleaning, const auto &weather, const auto &lockout, int i) {
        return Sources::Contacts{contactCode(lower[i]), contactCode(cleaning[i]), contactCode(weather[i]),
                                 contactCode(lockout[i])};
    };
    // The project tables reserve 8 places per REG module, of which the first 4 are read, while
    // regContacts is packed at 4 per module. Channel 3 of module 2 is read at 19 and stored at 11.
    for (int m = 0; m < model::RegModules; ++m)
        for (int c = 0; c < 4; ++c)
            s->regContacts[std::size_t(m * 4 + c)] =
                contacts(d.array_Mot_virtSoftUnten, d.array_Mot_virtReinigungssperre, d.array_Mot_virtWettersperre,
                         d.array_Mot_virtAussperrsperre, m * 8 + c);
    for (int n = 0; n < model::DezOutputs; ++n)
        s->dezContacts[std::size_t(n)] =
            contacts(d.array_MotDez_virtSoftUnten, d.array_MotDez_virtReinigungssperre,
                     d.array_MotDez_virtWettersperre, d.array_MotDez_virtAussperrsperre, n);
    for (int t = 0; t < model::FunctionModules; ++t) {
        Sources::Template &e = s->templates[std::size_t(t)];
        // Requires both the flag "1" and a name; the codes below are read either way, so users of
        // these records have to check described themselves.
        e.described = d.array_TemplateActive[t] == QLatin1String("1") && !d.array_TemplateText[t].isEmpty();
        e.enableMode = d.array_TemplateEnableMode[t];
        const QString &type = d.array_TemplateType[t];
        e.selectsByTrigger = type == QLatin1String("15") || type == QLatin1String("16");
        e.enable0 = codeOf(d.array_TemplateEnable0[t]);
        e.enable1 = codeOf(d.array_TemplateEnable1[t]);
        e.select0 = codeOf(d.array_TemplateSelect0[t]);
        e.select1 = codeOf(d.array_TemplateSelect1[t]);
    }
    for (int l = 0; l < model::LogicModules; ++l) {
        Sources::Logic &e = s->logic[std::size_t(l)];
        e.described = d.array_LogicActive[l] == QLatin1String("1") && !d.array_LogicText[l].isEmpty();
        e.inputCount = d.array_LogicInputCount[l];
        e.inputs = {codeOf(d.array_LogicInput0[l]), codeOf(d.array_LogicInput1[l]), codeOf(d.array_LogicInput2[l])};
    }
    for (int h = 0; h < model::Thermostats; ++h) {
        Sources::Thermostat &e = s->thermostats[std::size_t(h)];
        e.hasAddress = !d.array_ThermoAddress[h].isEmpty();
        // The order must match the list of inputs given at StateFollowSources::Thermostat, since
        // the array positions carry no names.
        e.inputs = {codeOf(d.array_ThermoHeizKuehl[h]),   codeOf(d.array_ThermoAbsenkNacht[h]),
                    codeOf(d.array_ThermoAbsenkAbwes[h]), codeOf(d.array_ThermoKomfortHeiz[h]),
                    codeOf(d.array_ThermoBoost[h]),       codeOf(d.array_ThermoFenster[h]),
                    codeOf(d.array_ThermoVentiltest[h])};
    }
    std::vector<CodeIndex::Entry> pairs;
    // Four consecutive input ids belong to one address, so ids 8 to 11 all give address 2. Several
    // LEDs of one address showing the same code collapse into one entry in build.
    for (int i = 0; i < model::InputIds; ++i)
        pairs.emplace_back(d.array_InputLedFeedback.data()[i], std::uint16_t(i / 4));
    s->ledAddresses.build(std::move(pairs));
    // Turns a channel position into its owner by integer division: position 11 at 4 channels per
    // module is module 2. Contacts without a code are left out, and a module naming a code in
    // several contacts is listed once for it.
    auto indexContacts = [](CodeIndex &index, const auto &channels, int channelsPerModule) {
        std::vector<CodeIndex::Entry> contactPairs;
        for (int i = 0; i < int(channels.size()); ++i)
            for (std::int32_t code : channels[std::size_t(i)])
                if (code != Sources::NoCode)
                    contactPairs.emplace_back(code, std::uint16_t(i / channelsPerModule));
        index.build(std::move(contactPairs));
    };
    indexContacts(s->regContactModules, s->regContacts, 4);
    indexContacts(s->dezContactAddresses, s->dezContacts, 2);

    // Adds the family's bit to those already set for the code. Codes outside the table, NoCode
    // among them, are passed over; familiesNaming answers 0xFF for them, so they count as possibly
    // named by every family and are not lost.
    auto name = [&s](std::int32_t code, StateFollowSources::Family family) {
        if (code >= 0 && code < StateFollowSources::IndexedCodes)
            s->families[std::size_t(code)] |= family;
    };
    for (int i = 0; i < model::InputIds; ++i)
        name(d.array_InputLedFeedback.data()[i], Sources::KeyLeds);
    // Entries are taken in without looking at inUse, described or hasAddress. A set bit therefore
    // means that a family may follow the code, while a clear bit rules it out.
    for (const Sources::Weather &e : s->weather) {
        name(e.outputA, Sources::WeatherInputs);
        name(e.outputB, Sources::WeatherInputs);
    }
    for (const Sources::Contacts &contacts : s->regContacts)
        for (std::int32_t code : contacts)
            name(code, Sources::RegContacts);
    for (const Sources::Contacts &contacts : s->dezContacts)
        for (std::int32_t code : contacts)
            name(code, Sources::DezContacts);
    for (const Sources::Template &e : s->templates)
        for (std::int32_t code : {e.enable0, e.enable1, e.select0, e.select1})
            name(code, Sources::TemplateInputs);
    for (const Sources::Logic &e : s->logic)
        for (std::int32_t code : e.inputs)
            name(code, Sources::LogicInputs);
    for (const Sources::Thermostat &e : s->thermostats)
        for (std::int32_t code : e.inputs)
            name(code, Sources::ThermostatInputs);
    m_followers = std::move(s);
    return *m_followers;
}

// The kind decides what counts as a repeat, not the error: a second error of the same kind is only
// logged, even if its text differs. The record belongs to the run, so a new run shows each kind
// again.
void DescriptorRun::reportDamage(const QString &kind, const QovError &error)
{
    if (m_reportedKinds.contains(kind)) {
        GetLogger().LogWarning(QString::number(error.number()) + QStringLiteral(" - ") + error.source() +
                               QStringLiteral(" - ") + error.description());
        return;
    }
    // Entered before the message is shown, so damage of the same kind reported in the meantime
    // already goes to the log alone.
    m_reportedKinds.insert(kind);
    GetLogger().ShowAndLogError(2, error);
}

}  // namespace qov::descriptor
