// The two output channels of a push-button's built-in decentral actuator,
// written inside the input module of the push-button.

#include "core/numbers.h"
#include "core/projectdata.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/inputs.h"
#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {

// The state code of decentral output n, as key LEDs and contacts name it.
constexpr int DezStateCodeBase = 1344;

// The start tag up to its class; the caller adds its attributes and ">".
void appendChannelStart(QByteArray &out, int channel, QByteArrayView channelClass)
{
    put(out, indent(3));
    put(out, "<channel");
    appendAttribute(out, "index", channel);
    put(out, " channelClass=\"");
    put(out, channelClass);
    put(out, '"');
}

// Both numbers name the same output: channel is its index within the push-button and goes into the
// XML, n is its row in the project tables. Mixing them up would read another push-button's output.
void appendSwitchChannel(QByteArray &out, DescriptorRun &run, int channel, int n)
{
    const ProjectData &d = run.data();
    appendChannelStart(out, channel, "masterOutModule");
    // Restart values other than 1 and 2 all end as "off", so the preset attribute is always
    // present.
    switch (d.array_DezOutputRestart[n]) {
    case 1: put(out, " preset=\"on\""); break;
    case 2: put(out, " preset=\"asBefore\""); break;
    default: put(out, " preset=\"off\""); break;
    }
    // The relay setting is stored as text. Only a value of exactly 0 or 1 writes the attribute;
    // anything else leaves it out and the start tag stays well formed.
    const double eco = leadingNumber(d.array_DezOutputRelayEco[n]);
    if (eco == 0.0)
        put(out, " relayDriveEco=\"off\"");
    else if (eco == 1.0)
        put(out, " relayDriveEco=\"on\"");
    // Closes the start tag that appendChannelStart left open, so every attribute has to be written
    // before this point.
    put(out, ">\r\n");
    appendTextElement(out, 4, "channelName", {}, d.array_DezOutputName[n]);
    appendTextElement(out, 4, "channelDescription", {}, QStringLiteral("Schaltaktor DEZ: Switch"));
    // Output row 3, for example, is followed under state code 1344 + 3 = 1347.
    appendStateFollowList(out, run, DezStateCodeBase + n, true);
    appendLine(out, 3, "</channel>");
}

void appendBlindChannel(QByteArray &out, DescriptorRun &run, int channel, int n)
{
    const ProjectData &d = run.data();
    appendChannelStart(out, channel, "masterBlindModule");
    put(out, ">\r\n");
    appendTextElement(out, 4, "channelName", {}, d.array_DezOutputName[n]);
    // The first two characters of the stored motor type are dropped for the description, while
    // appendMotorSetup below gets the whole text.
    appendTextElement(out, 4, "channelDescription", "Schaltaktor DEZ, Motor Mk2: ", d.array_MotDez_Typ[n].mid(2));

    // The motor values are passed by position. Several neighbours are alike in kind, so a swapped
    // pair could compile and still give wrong travel or pause times.
    appendMotorSetup(out, run, moduleclass::Dez, n,
                     {d.array_MotDez_Typ[n], d.array_MotDez_tGesamt[n], d.array_MotDez_tLamverstell[n],
                      d.array_MotDez_tWippenAuf[n], d.array_MotDez_tWippenAb[n], d.array_MotDez_tWippenPause[n],
                      d.array_MotDez_nWippen[n], d.array_MotDez_tUmkehrPause[n], d.array_MotDez_tReaktionAuf[n],
                      d.array_MotDez_tReaktionAb[n], d.array_MotDez_virtSoftUnten[n], d.array_MotDez_tSoftEndAb[n],
                      d.array_MotDez_ReinigungOption[n], d.array_MotDez_WetterOption[n]});
    appendLine(out, 3, "</channel>");
}

}  // namespace

// Gives an empty text for an output without a name and for a kind other than "switch" or "blind".
// The caller can therefore join the results of both channels without testing them.
QByteArray generateDezActorChannels(DescriptorRun &run, int address, int channel, QByteArrayView kind)
{
    const int n = dezOutputIndex(address, channel);
    if (run.data().array_DezOutputName[n].isEmpty())
        return QByteArray();
    QByteArray out;
    if (kind == "switch")
        appendSwitchChannel(out, run, channel, n);
    else if (kind == "blind")
        appendBlindChannel(out, run, channel, n);
    return out;
}

}  // namespace qov::descriptor
