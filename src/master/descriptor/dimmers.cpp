// The Dim section: one masterDimModule per dimmer module with a named
// channel, with each named channel's restart preset, dimming setup and the
// inputs that follow its state.

#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {

// The state code of dimmer channel t, as key LEDs and contacts name it.
constexpr int DimmerStateCodeBase = 1024;

// An empty view means the technology has no type code, and generateDimModules then leaves the
// module out. Codes 22, 23 and 26 share one type code, so the technology cannot be worked out
// backwards from it.
QByteArrayView dimmerTypeCode(int technology)
{
    switch (technology) {
    case 20: return "42000";
    case 21: return "42010";
    case 22:
    case 23:
    case 26: return "42200";
    case 24: return "42100";
    case 25: return "42300";
    default: return {};
    }
}

// One named channel is enough, and the search stops at the first. A module without any gets
// neither a module element nor a warning.
bool hasNamedChannel(const ProjectData &d, int module)
{
    for (int c = 0; c < model::DimmerChannelsPerModule; ++c)
        if (!d.array_DimmerOutputName[dimmerChannelIndex(module, c)].isEmpty())
            return true;
    return false;
}

// Here c is the channel's index within its module, written to the XML, and t is its row in the
// project tables that run across all modules.
void appendChannel(QByteArray &out, DescriptorRun &run, int c, int t)
{
    const ProjectData &d = run.data();
    out.append(indent(3));
    out.append("<channel");
    appendAttribute(out, "index", c);
    // Stored 0 and 1 are special cases and other values are written as the number itself: 50 gives
    // preset="50". A stored 1 means "asBefore" and never a level of 1.
    switch (d.array_DimmerRestartLevel[t]) {
    case 0: out.append(" preset=\"0\""); break;
    case 1: out.append(" preset=\"asBefore\""); break;
    default: appendAttribute(out, "preset", d.array_DimmerRestartLevel[t]); break;
    }
    appendTextAttribute(out, "manualDimSpeed", d.array_iniDim_dimSpeed[t]);
    out.append(">\r\n");
    appendTextElement(out, 4, "channelName", {}, d.array_DimmerOutputName[t]);
    out.append(indent(4));
    out.append("<powerLimiting method=\"");
    // Only operating mode 0 gives "cutFront"; any other stored number gives "cutBack".
    out.append(d.array_iniDim_Betriebsart[t] == 0 ? "cutFront" : "cutBack");
    out.append("\" curve=\"");
    // The curve is stored as text and compared exactly, so an empty text or "01" gives "basic".
    out.append(d.array_iniDim_Kurve[t] == u"1" ? "linear" : "basic");
    out.append('"');
    appendTextAttribute(out, "manualDimSpeed", d.array_iniDim_dimSpeed[t]);
    appendTextAttribute(out, "valueRangeMinimum", d.array_iniDim_minWert[t]);
    appendTextAttribute(out, "valueRangeMaximum", d.array_iniDim_maxWert[t]);
    out.append(" />\r\n");
    // Table row 5, for example, is followed under state code 1024 + 5 = 1029.
    appendStateFollowList(out, run, DimmerStateCodeBase + t, false);
    appendLine(out, 3, "</channel>");
}

}  // namespace

SectionText generateDimModules(DescriptorRun &run)
{
    const ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::Dim);
    for (int m = 0; m < model::DimmerModules; ++m) {
        // Modules are skipped without renumbering: if only modules 0 and 2 have named channels,
        // they are written with the indexes 0 and 2.
        if (!hasNamedChannel(d, m))
            continue;
        const QString &technology = d.array_DimmerModuleTechnology[m];
        // Only the leading code of the technology text decides. The test has to come before
        // appendModuleStart, so that a rejected module leaves no open element behind.
        const QByteArrayView typeCode = dimmerTypeCode(GetLeadingCode(technology));
        if (typeCode.isEmpty()) {
            // The setup offers the technologies 20 to 26 only; the Master
            // cannot drive a module whose type it is not told.
            GetLogger().LogWarning(
                QStringLiteral("generateDimModules: dimmer module %1 with unknown technology \"%2\" left out")
                    .arg(m)
                    .arg(technology));
            continue;
        }
        appendModuleStart(out, moduleClassOf(Section::Dim), m, typeCode);
        appendTextElement(out, 3, "moduleName", "Standort: ", d.array_DimmerModuleLocation[m]);
        // The first two characters of the technology text, where its two-digit code stands, are
        // cut off for the description.
        appendTextElement(out, 3, "moduleDescription", "Baugruppe: ", technology.mid(2));
        // Reached only for modules that are really written; unnamed modules and those of unknown
        // technology are not reported to the run.
        run.moduleWritten();
        for (int c = 0; c < model::DimmerChannelsPerModule; ++c) {
            const int t = dimmerChannelIndex(m, c);
            // A skipped channel leaves a gap, and the others keep their own index c.
            if (!d.array_DimmerOutputName[t].isEmpty())
                appendChannel(out, run, c, t);
        }
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
