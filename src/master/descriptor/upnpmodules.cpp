// The 32 audio slots as masterUpnpModule: a slot linked to a device becomes
// a module; its state channels list the key LEDs that show those states.

#include "master/descriptor/assignments.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {
constexpr const char *StateChannelNames[6] = {
    "Connection state", "Transport state", "Mute state", "Has previous track", "Has following track",
    "Loading Favorite",
};
// LED feedback codes 1152 to 1343 show the audio states, six per slot.
constexpr int FirstAudioStateCode = 1152;
}  // namespace

SectionText generateUpnpModules(DescriptorRun &run)
{
    const ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::Upnp);
    for (int slot = 0; slot < model::AudioSlots; ++slot) {
        if (d.array_UpnpUuid[slot].isEmpty() || d.array_UpnpName[slot].isEmpty())
            continue;
        appendModuleStart(out, "masterUpnpModule", slot, "D0000");
        appendTextElement(out, 3, "moduleName", {}, d.array_UpnpName[slot]);
        put(out, indent(3));
        put(out, "<assignedDevice");
        appendTextAttribute(out, "uuid", d.array_UpnpUuid[slot]);
        put(out, " />\r\n");
        put(out, indent(3));
        put(out, "<volume");
        appendTextAttribute(out, "step", d.array_UpnpVolumeStep[slot]);
        put(out, " />\r\n");
        run.moduleWritten();
        for (int state = 0; state < 6; ++state) {
            bool opened = false;
            // A state channel appears only where some key LED shows it.
            appendKeyLedFollowers(out, run, FirstAudioStateCode + 6 * slot + state, [&] {
                put(out, indent(3));
                put(out, "<channel");
                appendAttribute(out, "index", state);
                put(out, ">\r\n");
                put(out, indent(4));
                put(out, "<channelName>");
                put(out, StateChannelNames[state]);
                put(out, "</channelName>\r\n");
                appendLine(out, 4, "<assignmentList>");
                opened = true;
            });
            if (opened) {
                appendLine(out, 4, "</assignmentList>");
                appendLine(out, 3, "</channel>");
            }
        }
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
