// The Zephyr section: one masterZephyrModule per enabled radio receiver 0 to
// 7, with the allocation of the radio senders taught to it.

#include "core/projectdata.h"
#include "master/descriptor/climatevalues.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

#include <QByteArray>

namespace qov::descriptor {

namespace {
// The receiver dialog offers the first eight of the sixteen receivers.
constexpr int OfferedReceivers = 8;
constexpr int RadioIdLength = 8;
}  // namespace

// Upper-case hexadecimal without padding: 300 becomes "12C". The unsigned cast keeps a negative
// cell within 16 bits, so -1 becomes "FFFF".
QByteArray radioThresholdText(std::int16_t threshold)
{
    return QByteArray::number(std::uint16_t(threshold), 16).toUpper();
}

// Scans all sender slots once per enabled receiver, so allocations follow slot order. With no
// receiver enabled the list is still opened and closed.
SectionText generateZephyrModules(DescriptorRun &run)
{
    const ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::Zephyr);
    for (int r = 0; r < OfferedReceivers; ++r) {
        if (d.array_RadioReceiverEnabled[r] != 1)
            continue;
        // The receiver number is the module index, so a disabled receiver leaves a gap instead of
        // shifting those after it.
        appendModuleStart(out, moduleClassOf(Section::Zephyr), r, "60000");
        out.append(indent(3));
        out.append("<moduleName>");
        // Goes through the encoder because of the umlaut; a plain append would bypass the
        // descriptor's text encoding.
        appendXmlText(out, QStringLiteral("TERAVIN Zephyr Empfänger "));
        appendNumber(out, r);
        out.append(": ");
        appendXmlText(out, d.array_RadioReceiverName[r]);
        out.append("</moduleName>\r\n");
        appendLine(out, 3, "<allocationTable type=\"enoceanRx\">");
        run.moduleWritten();
        for (int slot = 0; slot < model::DeviceSlots; ++slot) {
            const QString &id = d.array_RadioSenderId[slot];
            // The length test also drops slots with an empty id, which could otherwise match a
            // receiver by number alone.
            if (id.size() != RadioIdLength || d.array_RadioReceiver[slot] != r)
                continue;
            out.append(indent(4));
            out.append("<allocation");
            appendTextAttribute(out, "enoceanRxId", id);
            // The index written is the slot's array_TasterAdresse text, not the loop's slot
            // number.
            appendTextAttribute(out, "moduleIndex", d.array_TasterAdresse[slot]);
            out.append(" thresholdBrightness=\"");
            out.append(radioThresholdText(d.array_RadioLuxThreshold[slot]));
            out.append("\" />\r\n");
        }
        appendLine(out, 3, "</allocationTable>");
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
