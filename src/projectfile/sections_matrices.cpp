// Sections 46 to 106: the two thermostat matrices, then the action matrices
// grouped by source family, each as one sparse matrix line. The fourth
// section of every family ("Dimmer-Matrix (DEZ)") has no matrix behind it:
// it carries the constant "Reserviert" and is passed over on reading.

#include "core/errors.h"
#include "core/projectdata.h"
#include "projectfile/frame.h"
#include "projectfile/matrixcodec.h"
#include "projectfile/sections.h"

#include <array>

namespace qov::projectfile {

namespace {

constexpr int ThermoRegSection = 46;
constexpr int ThermoDezSection = 47;
constexpr int FirstActionSection = 48;
constexpr int LastActionSection = 106;

enum class Form { Switch, Dimmer, Target, Reserved };

// One column of the family table: the form and the range the writer puts
// down (last module for the module forms, last target for the target form).
struct TargetKind {
    Form form;
    int lastIndex;
    int channels;
};

constexpr std::array<TargetKind, 9> kTargets = {{
    {Form::Switch, model::RegModules - 1, model::RegChannelsPerModule},     // Switch-Matrix (REG)
    {Form::Switch, model::DezActuators - 1, model::DezChannelsPerActuator},   // Switch-Matrix (DEZ)
    {Form::Dimmer, model::DimmerModules - 1, model::DimmerChannelsPerModule},  // Dimmer-Matrix (REG)
    {Form::Reserved, 0, 0},                                           // Dimmer-Matrix (DEZ)
    {Form::Target, model::Timers - 1, 0},                             // Timer-Matrix
    {Form::Target, model::FunctionModules - 1, 0},                    // Template-Matrix
    {Form::Target, model::AudioSlots - 1, 0},                         // UPnP-Matrix
    {Form::Target, model::AudioSlots - 1, 0},                         // UPnP-Volume
    {Form::Target, model::ClockSelections - 1, 0},                    // MSA-Matrix
}};
constexpr int ReservedColumn = 3;

using Member = ActionMatrix ProjectData::*;

// A source family: the last source the writer puts down, and its matrix per
// column of kTargets (nullptr where the pair has no section at all; the
// reserved column has a section but no matrix).
struct Family {
    int lastSource;
    std::array<Member, 9> matrices;
};

const std::array<Family, 7> &families()
{
    static const std::array<Family, 7> list = {{
        {model::InputIds - 1,
         {&ProjectData::array_matrix_Tasten_Switch, &ProjectData::array_matrix_Tasten_TASwitch,
          &ProjectData::array_matrix_Tasten_Dimmer, nullptr, &ProjectData::array_matrix_Tasten_Timer,
          &ProjectData::array_matrix_Tasten_Template, &ProjectData::array_matrix_Tasten_Upnp,
          &ProjectData::array_volume_Tasten_Upnp, &ProjectData::array_matrix_Tasten_MSA}},
        {model::TimerEvents - 1,
         {&ProjectData::array_matrix_Timer_Switch, &ProjectData::array_matrix_Timer_TASwitch,
          &ProjectData::array_matrix_Timer_Dimmer, nullptr, nullptr, &ProjectData::array_matrix_Timer_Template,
          &ProjectData::array_matrix_Timer_Upnp, &ProjectData::array_volume_Timer_Upnp,
          &ProjectData::array_matrix_Timer_MSA}},
        {model::ClockEntries - 1,
         {&ProjectData::array_matrix_Schaltuhren_Switch, &ProjectData::array_matrix_Schaltuhren_TASwitch,
          &ProjectData::array_matrix_Schaltuhren_Dimmer, nullptr, &ProjectData::array_matrix_Schaltuhren_Timer,
          &ProjectData::array_matrix_Schaltuhren_Template, &ProjectData::array_matrix_Schaltuhren_Upnp,
          &ProjectData::array_volume_Schaltuhren_Upnp, nullptr}},
        {model::CamEvents - 1,
         {&ProjectData::array_matrix_WebCam_Switch, &ProjectData::array_matrix_WebCam_TASwitch,
          &ProjectData::array_matrix_WebCam_Dimmer, nullptr, &ProjectData::array_matrix_WebCam_Timer,
          &ProjectData::array_matrix_WebCam_Template, &ProjectData::array_matrix_WebCam_Upnp,
          &ProjectData::array_volume_WebCam_Upnp, nullptr}},
        // The clock-selection matrices of Wetter and Logic declare more rows
        // than the family has sources; only the family's rows are written.
        {model::WeatherEvents - 1,
         {&ProjectData::array_matrix_Wetter_Switch, &ProjectData::array_matrix_Wetter_TASwitch,
          &ProjectData::array_matrix_Wetter_Dimmer, nullptr, &ProjectData::array_matrix_Wetter_Timer,
          &ProjectData::array_matrix_Wetter_Template, &ProjectData::array_matrix_Wetter_Upnp,
          &ProjectData::array_volume_Wetter_Upnp, &ProjectData::array_matrix_Wetter_MSA}},
        {model::LogicEvents - 1,
         {&ProjectData::array_matrix_Logic_Switch, &ProjectData::array_matrix_Logic_TASwitch,
          &ProjectData::array_matrix_Logic_Dimmer, nullptr, &ProjectData::array_matrix_Logic_Timer,
          &ProjectData::array_matrix_Logic_Template, &ProjectData::array_matrix_Logic_Upnp,
          &ProjectData::array_volume_Logic_Upnp, &ProjectData::array_matrix_Logic_MSA}},
        {model::TemplateEvents - 1,
         {&ProjectData::array_matrix_Template_Switch, &ProjectData::array_matrix_Template_TASwitch,
          &ProjectData::array_matrix_Template_Dimmer, nullptr, &ProjectData::array_matrix_Template_Timer,
          nullptr, &ProjectData::array_matrix_Template_Upnp, &ProjectData::array_volume_Template_Upnp,
          &ProjectData::array_matrix_Template_MSA}},
    }};
    return list;
}

// Calls visit(section number, family, column) for sections 48 to 106 in
// file order.
template <typename Visit>
void forEachActionSection(Visit &&visit)
{
    int section = FirstActionSection;
    for (const Family &family : families())
        for (int column = 0; column < int(kTargets.size()); ++column)
            if (column == ReservedColumn || family.matrices[column] != nullptr)
                visit(section++, family, column);
    Q_ASSERT(section == LastActionSection + 1);
}

// The thermostats whose rows the thermostat sections carry: those with an
// address, in ascending order. The test is the one of the written item, so
// writer and reader pair the rows with the same thermostats.
QList<int> thermostatsInUse(const ProjectData &pd, const FileLayout &layout = {})
{
    QList<int> used;
    for (int t = 0; t < pd.array_ThermoAddress.size(); ++t)
        if (rowPresent(layout, pd.array_ThermoAddress.data()[t]))
            used.append(t);
    return used;
}

// A damaged line is reported under the title of the section it belongs to;
// in skip mode the cells stored before the fault stay and reading goes on.
template <typename Read>
void readSection(ProjectFileReader &r, int section, Read &&read)
{
    r.beginSection(section);
    const QString line = r.rawLine();
    try {
        read(QStringView(line));
    } catch (QovError &e) {
        if (r.skipMode()) {
            r.noteSkipped(e.description());
            return;
        }
        e.setSource(sectionTitle(section));
        throw;
    }
}

}  // namespace

void writeSections46to106(ProjectFileWriter &w, const ProjectData &pd)
{
    const QList<int> thermostats = thermostatsInUse(pd);
    w.beginSection(ThermoRegSection);
    w.appendRawLine(encodeThermoMatrix(pd.array_matrix_Thermo_Switch, thermostats));
    w.beginSection(ThermoDezSection);
    w.appendRawLine(encodeThermoMatrix(pd.array_matrix_Thermo_TASwitch, thermostats));

    forEachActionSection([&](int section, const Family &family, int column) {
        w.beginSection(section);
        const TargetKind &kind = kTargets[column];
        if (kind.form == Form::Reserved) {
            w.appendRawLine(u"Reserviert");
            return;
        }
        const ActionMatrix &matrix = pd.*family.matrices[column];
        switch (kind.form) {
        case Form::Switch:
            w.appendRawLine(encodeSwitchMatrix(family.lastSource, kind.lastIndex, matrix, kind.channels));
            break;
        case Form::Dimmer:
            w.appendRawLine(encodeDimmerMatrix(family.lastSource, kind.lastIndex, matrix));
            break;
        default:
            w.appendRawLine(encodeTargetMatrix(family.lastSource, kind.lastIndex, matrix));
            break;
        }
    });
}

void readSections46to106(ProjectFileReader &r, ProjectData &pd, const FileLayout &layout)
{
    // Section 45 has filled the addresses: the rows belong to the
    // thermostats that have one, in order.
    const QList<int> thermostats = thermostatsInUse(pd, layout);
    // A plan that leaves a section out (a fuzz target reading one section)
    // reads none of its lines.
    if (r.plans(ThermoRegSection)) {
        readSection(r, ThermoRegSection, [&](QStringView line) {
            decodeThermoMatrix(line, pd.array_matrix_Thermo_Switch, thermostats, true,
                               layout.regModules * model::RegChannelsPerModule);
        });
    }
    if (r.plans(ThermoDezSection)) {
        readSection(r, ThermoDezSection, [&](QStringView line) {
            decodeThermoMatrix(line, pd.array_matrix_Thermo_TASwitch, thermostats, false);
        });
    }

    forEachActionSection([&](int section, const Family &family, int column) {
        if (!r.plans(section))
            return;
        const TargetKind &kind = kTargets[column];
        if (kind.form == Form::Reserved) {
            r.beginSection(section);
            r.rawLine();
            return;
        }
        ActionMatrix &matrix = pd.*family.matrices[column];
        readSection(r, section, [&](QStringView line) {
            switch (kind.form) {
            case Form::Switch:
                decodeSwitchMatrix(line, matrix, kind.channels);
                break;
            case Form::Dimmer:
                decodeDimmerMatrix(line, matrix);
                break;
            default:
                decodeTargetMatrix(line, matrix);
                break;
            }
        });
    });
}

}  // namespace qov::projectfile
