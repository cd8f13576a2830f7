#pragma once
// What one generation run of the descriptor shares between its section
// writers: the model, the progress text of the send window, the module
// count, and the values that would otherwise be read again from their texts
// for every channel of every source (technology codes, key functions, the
// codes the state-follow lists compare).

#include "core/outputlookups.h"
#include "core/projectdata.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qov {
class QovError;
}

namespace qov::descriptor {

// The sections of the document, in the order the driver runs them.
enum class Section {
    Settings,
    In,
    Out,
    Dim,
    Timer,
    TimeSwitch,
    Weather,
    Upnp,
    RoomClimate,
    Zephyr,
    Cgi,
    Logic,
    Template,
    Blind,
};
constexpr int SectionCount = 14;

// The progress of a run as the send window shows it: a bar from 0 to 100
// and a text of step labels and module marks. Every change is passed on to
// the prompt service, so the window repaints without the logic touching a
// widget.
class DescriptorProgress {
public:
    void clear();
    void setValue(int value);
    // Appends to the text; the prompt service gets the text's last line.
    void append(const QString &text);
    const QString &text() const { return m_text; }
    int value() const { return m_value; }

private:
    void report();

    QString m_text;
    qsizetype m_lineStart = 0;  // where the text's last line begins
    int m_value = 0;
};

// The entries (input addresses, modules) that name a code, ascending, so a
// state code finds its followers without a scan over every table.
class CodeIndex {
public:
    using Entry = std::pair<std::int32_t, std::uint16_t>;  // code, entry
    // Takes every (code, entry) pair; duplicates collapse.
    void build(std::vector<Entry> pairs);
    // The entries naming `code`, ascending.
    template <typename Visit>
    void forEach(std::int32_t code, Visit visit) const
    {
        auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), Entry{code, 0});
        for (; it != m_pairs.end() && it->first == code; ++it)
            visit(int(it->second));
    }

private:
    std::vector<Entry> m_pairs;
};

// Codes of the sources that can follow an output's state, read once per run
// from their tables. A code that is not in use, not enabled or not a number
// is NoCode, so it never equals a state code.
struct StateFollowSources {
    static constexpr std::int32_t NoCode = INT32_MIN;

    struct Weather {
        bool inUse = false;
        std::int16_t link = 0;
        std::int32_t outputA = NoCode;
        std::int32_t outputB = NoCode;
    };
    // The four virtual contacts of a motor channel, in the order travel
    // limit, cleaning lock, weather lock, lock-out protection.
    using Contacts = std::array<std::int32_t, 4>;
    struct Template {
        bool described = false;  // in use and named
        QString enableMode;
        bool selectsByTrigger = false;  // type 15 or 16
        std::int32_t enable0 = NoCode;
        std::int32_t enable1 = NoCode;
        std::int32_t select0 = NoCode;
        std::int32_t select1 = NoCode;
    };
    struct Logic {
        bool described = false;
        QString inputCount;
        std::array<std::int32_t, 3> inputs{NoCode, NoCode, NoCode};
    };
    struct Thermostat {
        bool hasAddress = false;
        // Heating/cooling changeover, night setback, absence setback,
        // comfort heat-up, boost, window contact, valve test.
        std::array<std::int32_t, 7> inputs{};
    };

    // The families that name a state code at all, one bit each (see
    // Family), for the codes below IndexedCodes: most outputs are followed
    // by nothing, and this spares them every scan.
    enum Family : std::uint8_t {
        KeyLeds = 1,
        WeatherInputs = 2,
        RegContacts = 4,
        DezContacts = 8,
        TemplateInputs = 16,
        LogicInputs = 32,
        ThermostatInputs = 64,
    };
    static constexpr int IndexedCodes = 4096;
    std::array<std::uint8_t, IndexedCodes> families{};
    std::uint8_t familiesNaming(int code) const { return code >= 0 && code < IndexedCodes ? families[code] : 0xFF; }

    // Input addresses by the codes their key LEDs show; REG modules and
    // decentral addresses by the codes of their enabled motor contacts.
    CodeIndex ledAddresses;
    CodeIndex regContactModules;
    CodeIndex dezContactAddresses;

    std::array<Weather, model::WeatherFunctions> weather;
    std::array<Contacts, model::RegModules * 4> regContacts;     // module × 4 + channel
    std::array<Contacts, model::DezOutputs> dezContacts;         // address × 2 + channel
    std::array<Template, model::FunctionModules> templates;
    std::array<Logic, model::LogicModules> logic;
    std::array<Thermostat, model::Thermostats> thermostats;
};

class DescriptorRun {
public:
    DescriptorRun(ProjectData &data, DescriptorProgress &progress);
    ~DescriptorRun();
    DescriptorRun(const DescriptorRun &) = delete;
    DescriptorRun &operator=(const DescriptorRun &) = delete;

    ProjectData &data() { return m_data; }
    const ProjectData &data() const { return m_data; }
    DescriptorProgress &progress() { return m_progress; }

    // A module mark in the progress text and one more module in
    // DescriptorModuleCounter.
    void moduleWritten();
    // A module mark alone, for the sections that do not count.
    void markModule();
    // One more module in DescriptorModuleCounter without a mark.
    void countModule();

    // The technology code of a module of class 0 (decentral actuator at an
    // input address) or 1 and 3 (REG module): -1 for none.
    std::int16_t technology(int moduleClass, int module);
    // The key function of a motor channel (class 0: decentral output, 1 and
    // 3: REG output); a damaged text counts as 0 and is reported once.
    std::int16_t keyFunction(int moduleClass, int channel);
    const StateFollowSources &stateFollowSources();

    // Damaged project data met while generating: every place goes to the
    // log, the installer is told once per kind and run.
    void reportDamage(const QString &kind, const QovError &error);

private:
    void loadTechnologies();
    void loadKeyFunctions(int moduleClass);

    ProjectData &m_data;
    DescriptorProgress &m_progress;
    MotorFunctionReportGuard m_keyFunctionReports;
    bool m_technologiesLoaded = false;
    std::array<std::int16_t, model::RegModules> m_regTechnology{};
    std::array<std::int16_t, model::DezActuators> m_dezTechnology{};
    std::optional<std::array<std::int16_t, model::RegOutputs>> m_regKeyFunction;
    std::optional<std::array<std::int16_t, model::DezOutputs>> m_dezKeyFunction;
    std::unique_ptr<StateFollowSources> m_followers;
    QSet<QString> m_reportedKinds;
};

// Section writers build their whole section, banner lines included, and
// return it; no value leaves the section text and the last generated text
// as they were (the weather section while the project has no station).
using SectionText = std::optional<QByteArray>;
using SectionWriter = SectionText (*)(DescriptorRun &run);

}  // namespace qov::descriptor
