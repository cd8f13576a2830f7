// The REG switch modules as masterOutModule: relay modules, the older motor
// modules driven as relay pairs, the in/out module and virtual modules.

#include "core/numbers.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {
// Mk2 motor modules, decentral technologies and modules without a
// technology have no type code here; the blind section writes the former.
QByteArrayView outTypeCode(int technology)
{
    // Several technologies share a type code. An empty result makes generateOutModules pass over
    // the whole module, so a new technology stays out of the section until it has a case here.
    switch (technology) {
    case 0:
    case 3:
    case 4: return "40000";
    case 1: return "41000";
    case 2: return "41010";
    case 7: return "40001";
    default: return {};
    }
}
}  // namespace

// Outputs are numbered straight through all modules, eight to a module, so channel 3 of module 2
// is entry 19. A `channels` above 8 would read the names of the next module.
bool hasNamedSwitchOutput(const ProjectData &d, int module, int channels)
{
    for (int c = 0; c < channels; ++c)
        if (!d.array_SwitchOutputName[module * 8 + c].isEmpty())
            return true;
    return false;
}

// Builds one complete channel element at level 3. It does not check for a name itself;
// generateOutModules calls it for named outputs only.
QByteArray generateOutChannels(DescriptorRun &run, std::int16_t module, std::int16_t channel)
{
    const ProjectData &d = run.data();
    const int o = module * 8 + channel;
    QByteArray out;
    put(out, indent(3));
    put(out, "<channel");
    appendAttribute(out, "index", channel);
    put(out, " channelClass=\"masterOutModule\"");
    const int technology = run.technology(1, module);
    // For these two technologies a stored number other than 1 or 0 leaves the attribute out
    // altogether.
    if (technology == 40 || technology == 42) {
        const double eco = leadingNumber(d.array_SwitchOutputRelayEco[o]);
        if (eco == 1.0)
            put(out, " relayDriveEco=\"on\"");
        else if (eco == 0.0)
            put(out, " relayDriveEco=\"off\"");
    }
    // Each case also closes the start tag, so further attributes of the channel must be written
    // before this point.
    switch (d.array_SwitchOutputRestart[o]) {
    case 1: put(out, " preset=\"on\">\r\n"); break;
    case 2: put(out, " preset=\"asBefore\">\r\n"); break;
    default: put(out, " preset=\"off\">\r\n"); break;
    }
    appendTextElement(out, 4, "channelName", {}, d.array_SwitchOutputName[o]);
    appendStateFollowList(out, run, o, true);
    appendLine(out, 3, "</channel>");
    return out;
}

SectionText generateOutModules(DescriptorRun &run)
{
    ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::Out);
    for (int m = 0; m < model::RegModules; ++m) {
        if (!hasNamedSwitchOutput(d, m, 8))
            continue;
        // Tested before anything is written for the module, so skipping it leaves no element open.
        const QByteArrayView typeCode = outTypeCode(run.technology(1, m));
        if (typeCode.isEmpty())
            continue;
        appendModuleStart(out, "masterOutModule", m, typeCode);
        appendTextElement(out, 3, "moduleName", "Standort: ", d.array_SwitchModuleLocation[m]);
        // The first two characters of the stored technology text are dropped.
        appendTextElement(out, 3, "moduleDescription", "Baugruppe: ", d.array_SwitchModuleTechnology[m].mid(2));
        // The global blind timings go on every module, relay modules too.
        put(out, indent(3));
        put(out, "<blind");
        // The cast comes before the multiplication, so the product is formed in long long: 120 is
        // written as 120000.
        appendAttribute(out, "holdTime", static_cast<long long>(d.BlindRunTime) * 1000);
        appendAttribute(out, "stepTimeOpen", d.BlindTipUpTime);
        appendAttribute(out, "stepTimeClose", d.BlindTipDownTime);
        appendAttribute(out, "stepTimePause", d.BlindTipPause);
        appendAttribute(out, "stepCount", d.BlindTipCount);
        put(out, " />\r\n");
        run.moduleWritten();
        // Unnamed outputs leave gaps: with only outputs 0 and 5 named, the channels keep index 0
        // and 5.
        for (int c = 0; c < 8; ++c)
            if (!d.array_SwitchOutputName[m * 8 + c].isEmpty())
                put(out, generateOutChannels(run, std::int16_t(m), std::int16_t(c)));
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
