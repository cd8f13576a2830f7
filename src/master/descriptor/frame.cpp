// The frame every section shares, and the settings section.

#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {
// The texts and plus sign counts for one section's banner and module list. The module class is
// empty for the settings, which have no module list.
struct SectionFrame {
    const char *title;
    int titlePlusSigns;
    int rulePlusSigns;
    const char *moduleClass;
};

// Indexed by Section. The runs of plus signs are the Master's own banner
// lines; most title lines come out as long as the rule line, a few do not.
constexpr SectionFrame Frames[SectionCount] = {
    {"settings", 35, 44, ""},
    {"masterInModule", 29, 44, "masterInModule"},
    {"masterOutModule", 28, 44, "masterOutModule"},
    {"masterDimModule", 28, 44, "masterDimModule"},
    {"masterTimerModule", 26, 44, "masterTimerModule"},
    {"masterTimeSwitchModule", 21, 44, "masterTimeSwitchModule"},
    {"masterWeatherModule", 24, 44, "masterWeatherModule"},
    {"masterUpnpModule", 27, 44, "masterUpnpModule"},
    {"masterRoomClimateModule", 20, 44, "masterRoomClimateModule"},
    {"masterZephyrModule", 28, 44, "masterZephyrModule"},
    {"masterCgiModule", 28, 44, "masterCgiModule"},
    {"masterLogicModule LOGIC", 20, 44, "masterLogicModule"},
    {"masterTemplateModule", 26, 47, "masterTemplateModule"},
    {"masterBlindModule", 28, 46, "masterBlindModule"},
};

// The enum value is used directly as the index, so the rows of Frames must stand in the order of
// Section. A missing row would still compile and leave null texts at the end of the table.
const SectionFrame &frameOf(Section section) { return Frames[int(section)]; }
}  // namespace

// Writes the title line between two equal rule lines. For "masterInModule" the title line holds 14
// characters, a space and 29 plus signs, which makes 44, the length of the rule.
void appendBanner(QByteArray &out, QByteArrayView title, int titlePlusSigns, int rulePlusSigns)
{
    QByteArray rule("<!-- ");
    rule.append(QByteArray(rulePlusSigns, '+'));
    rule.append(" -->\r\n");
    put(out, rule);
    put(out, "<!-- ");
    put(out, title);
    put(out, ' ');
    put(out, QByteArray(titlePlusSigns, '+'));
    put(out, " -->\r\n");
    put(out, rule);
}

void appendBanner(QByteArray &out, Section section)
{
    const SectionFrame &f = frameOf(section);
    appendBanner(out, f.title, f.titlePlusSigns, f.rulePlusSigns);
}

// Writers take the class from here for the list and for its modules, so both always carry the same
// name.
QByteArrayView moduleClassOf(Section section) { return frameOf(section).moduleClass; }

// Whoever opens a list must close it with appendModuleListEnd at the same level; nothing here
// keeps track of open elements.
void appendModuleListStart(QByteArray &out, QByteArrayView moduleClass, int level)
{
    put(out, indent(level));
    put(out, "<moduleList class=\"");
    put(out, moduleClass);
    put(out, "\">\r\n");
}

void appendModuleListEnd(QByteArray &out, int level) { appendLine(out, level, "</moduleList>"); }

// For sections that hold modules. The settings call appendBanner alone, because their empty class
// would give a list without a name.
void appendSectionStart(QByteArray &out, Section section)
{
    appendBanner(out, section);
    appendModuleListStart(out, moduleClassOf(section));
}

// The type code becomes part of the urn: "42000" gives "urn:teravin-lan:qovnet:42000:X". The
// element stays open until appendModuleEnd.
void appendModuleStart(QByteArray &out, QByteArrayView moduleClass, int index, QByteArrayView typeCode, int level)
{
    put(out, indent(level));
    put(out, "<module class=\"");
    put(out, moduleClass);
    put(out, "\" index=\"");
    appendNumber(out, index);
    put(out, "\" urn=\"urn:teravin-lan:qovnet:");
    put(out, typeCode);
    put(out, ":X\">\r\n");
}

void appendModuleEnd(QByteArray &out, int level) { appendLine(out, level, "</module>"); }

SectionText generateSettings(DescriptorRun &run)
{
    const ProjectData &d = run.data();
    // "off" stays in force for every clock mode other than 1 and 2, and for mode 1 when the
    // weather station type is not 0, 1 or 3.
    QByteArrayView source = "off";
    if (d.ClockSyncMode == 1) {
        // In mode 1 the station type chooses the source: types 0 and 3 give "gps", type 1 gives
        // "can".
        if (d.WeatherStationType == 0 || d.WeatherStationType == 3)
            source = "gps";
        else if (d.WeatherStationType == 1)
            source = "can";
    } else if (d.ClockSyncMode == 2) {
        source = "ntp";
    }
    QByteArray out;
    appendBanner(out, Section::Settings);
    appendLine(out, 0, "<settings>");
    put(out, indent(1));
    put(out, "<timeSynchronization source=\"");
    put(out, source);
    put(out, "\" />\r\n");
    appendLine(out, 0, "</settings>");
    return out;
}

// The switch has no default, so a compiler with that warning enabled reports a section without a
// case. The caller in the generator uses the result without a null test, so a new section needs
// its line here.
SectionWriter sectionWriter(Section section)
{
    switch (section) {
    case Section::Settings: return generateSettings;
    case Section::In: return generateInModules;
    case Section::Out: return generateOutModules;
    case Section::Dim: return generateDimModules;
    case Section::Timer: return generateTimerModules;
    case Section::TimeSwitch: return generateTimeSwitchModules;
    case Section::Weather: return generateWeatherModules;
    case Section::Upnp: return generateUpnpModules;
    case Section::RoomClimate: return generateRoomClimateModules;
    case Section::Zephyr: return generateZephyrModules;
    case Section::Cgi: return generateCgiModules;
    case Section::Logic: return generateLogicModules;
    case Section::Template: return generateTemplateModules;
    case Section::Blind: return generateBlindModules;
    }
    return nullptr;
}

}  // namespace qov::descriptor
