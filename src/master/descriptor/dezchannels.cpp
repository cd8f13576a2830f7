// The two output channels of a push-button's built-in decentral actuator,
// written inside the input module of the push-button.

#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/inputs.h"
#include "master/descriptor/run.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {

// The state code of decentral output n, as key LEDs and contacts name it.
constexpr int DezStateCodeBase = 1344;

QChar firstCharacter(const QString &text) { return text.isEmpty() ? QChar() : text.at(0); }

void appendDuration(QByteArray &out, QByteArrayView name, const QString &text)
{
    put(out, ' ');
    put(out, name);
    put(out, "=\"");
    appendNumber(out, durationTextToMs(text));
    put(out, '"');
}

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

void appendSwitchChannel(QByteArray &out, DescriptorRun &run, int channel, int n)
{
    const ProjectData &d = run.data();
    appendChannelStart(out, channel, "masterOutModule");
    switch (d.array_DezOutputRestart[n]) {
    case 1: put(out, " preset=\"on\""); break;
    case 2: put(out, " preset=\"asBefore\""); break;
    default: put(out, " preset=\"off\""); break;
    }
    const double eco = leadingNumber(d.array_DezOutputRelayEco[n]);
    if (eco == 0.0)
        put(out, " relayDriveEco=\"off\"");
    else if (eco == 1.0)
        put(out, " relayDriveEco=\"on\"");
    put(out, ">\r\n");
    appendTextElement(out, 4, "channelName", {}, d.array_DezOutputName[n]);
    appendTextElement(out, 4, "channelDescription", {}, QStringLiteral("Schaltaktor DEZ: Switch"));
    appendStateFollowList(out, run, DezStateCodeBase + n, true);
    appendLine(out, 3, "</channel>");
}

void appendBlindChannel(QByteArray &out, DescriptorRun &run, int channel, int n)
{
    const ProjectData &d = run.data();
    appendChannelStart(out, channel, "masterBlindModule");
    put(out, ">\r\n");
    appendTextElement(out, 4, "channelName", {}, d.array_DezOutputName[n]);
    appendTextElement(out, 4, "channelDescription", "Schaltaktor DEZ, Motor Mk2: ", d.array_MotDez_Typ[n].mid(2));

    const int driveType = GetLeadingCode(d.array_MotDez_Typ[n]);
    put(out, indent(4));
    put(out, "<blind type=\"0\"");
    appendDuration(out, "length", d.array_MotDez_tGesamt[n]);
    if (driveType == 0 || driveType == 1)
        appendDuration(out, "tiltRange", d.array_MotDez_tLamverstell[n]);
    else
        put(out, " tiltRange=\"0\"");
    appendDuration(out, "stepTimeUp", d.array_MotDez_tWippenAuf[n]);
    appendDuration(out, "stepTimeDown", d.array_MotDez_tWippenAb[n]);
    appendDuration(out, "stepPause", d.array_MotDez_tWippenPause[n]);
    appendTextAttribute(out, "stepCount", d.array_MotDez_nWippen[n]);
    appendDuration(out, "directionChangePause", d.array_MotDez_tUmkehrPause[n]);
    appendDuration(out, "responseTimeUp", d.array_MotDez_tReaktionAuf[n]);
    appendDuration(out, "responseTimeDown", d.array_MotDez_tReaktionAb[n]);
    const QChar limitFlag = firstCharacter(d.array_MotDez_virtSoftUnten[n]);
    if (limitFlag == QLatin1Char('0'))
        put(out, " lowerLimit=\"-1\"");
    else if (limitFlag == QLatin1Char('1'))
        appendTextAttribute(out, "lowerLimit", d.array_MotDez_tSoftEndAb[n]);
    put(out, " />\r\n");

    // The motor setup offers the key functions 0 to 2 only; for any other
    // value the Master keeps its own default manual control.
    put(out, indent(4));
    put(out, "<behavior");
    const std::int16_t keyFunction = run.keyFunction(0, n);
    if (keyFunction == 0 || keyFunction == 1)
        put(out, " manualControl=\"tactileMode\"");
    else if (keyFunction == 2)
        put(out, " manualControl=\"pressMode\"");
    switch (firstCharacter(d.array_MotDez_ReinigungOption[n]).unicode()) {
    case '1': put(out, " cleaningLock=\"lock\""); break;
    case '2': put(out, " cleaningLock=\"lockOverridable\""); break;
    case '3': put(out, " cleaningLock=\"lockOverridableAndRestore\""); break;
    default: break;
    }
    switch (firstCharacter(d.array_MotDez_WetterOption[n]).unicode()) {
    case '1': put(out, " weatherLock=\"lock\""); break;
    case '2': put(out, " weatherLock=\"lockAndRestore\""); break;
    default: break;
    }
    put(out, " />\r\n");
    appendLine(out, 3, "</channel>");
}

}  // namespace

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
