// The REG modules that drive blinds channel by channel, as
// masterBlindModule: the Mk2 motor modules and the decentral actuators on
// bus couplers (REG modules 64 to 127).

#include "core/textroutines.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {
// An empty result marks a technology that has no blind type code; generateBlindModules skips such
// a module before it writes anything for it.
QByteArrayView blindTypeCode(int technology)
{
    switch (technology) {
    case 5: return "41001";
    case 6: return "41011";
    case 40: return "43000";
    case 41: return "43010";
    case 42: return "43020";
    default: return {};
    }
}

// Writes one attribute with a leading space, so calls can be chained inside an open start tag. The
// project text goes through durationTextToMs, so the attribute carries a plain number.
void appendDuration(QByteArray &out, QByteArrayView name, const QString &text)
{
    put(out, ' ');
    put(out, name);
    put(out, "=\"");
    appendNumber(out, durationTextToMs(text));
    put(out, '"');
}

// Empty text gives the null character, which matches none of the digits compared in
// appendMotorSetup, so an unset option writes no attribute.
QChar firstCharacter(const QString &text) { return text.isEmpty() ? QChar() : text.at(0); }
}  // namespace

// Appends two sibling elements at level 4, blind and then behavior, so the caller must already
// have opened the channel and must close it afterwards.
void appendMotorSetup(QByteArray &out, DescriptorRun &run, int moduleClass, int output, const MotorTexts &motor)
{
    // The leading code of the type text decides on the tilt: 0 and 1 take the configured duration,
    // any other code writes a tilt range of 0.
    const int driveType = GetLeadingCode(motor.type);
    put(out, indent(4));
    put(out, "<blind type=\"0\"");
    appendDuration(out, "length", motor.length);
    if (driveType == 0 || driveType == 1)
        appendDuration(out, "tiltRange", motor.tiltRange);
    else
        put(out, " tiltRange=\"0\"");
    appendDuration(out, "stepTimeUp", motor.stepTimeUp);
    appendDuration(out, "stepTimeDown", motor.stepTimeDown);
    appendDuration(out, "stepPause", motor.stepPause);
    appendTextAttribute(out, "stepCount", motor.stepCount);
    appendDuration(out, "directionChangePause", motor.directionChangePause);
    appendDuration(out, "responseTimeUp", motor.responseTimeUp);
    appendDuration(out, "responseTimeDown", motor.responseTimeDown);
    // Three outcomes: '0' writes the fixed value -1, '1' writes the text of motor.lowerLimit, and
    // anything else, including empty text, leaves the attribute out.
    const QChar limitFlag = firstCharacter(motor.lowerLimitContact);
    if (limitFlag == QLatin1Char('0'))
        put(out, " lowerLimit=\"-1\"");
    else if (limitFlag == QLatin1Char('1'))
        appendTextAttribute(out, "lowerLimit", motor.lowerLimit);
    put(out, " />\r\n");

    // The motor editor offers the key functions 0 to 2 only; any other
    // value leaves the manual control to the Master's default rather than
    // inventing one.
    put(out, indent(4));
    put(out, "<behavior");
    const std::int16_t keyFunction = run.keyFunction(moduleClass, output);
    if (keyFunction == 0 || keyFunction == 1)
        put(out, " manualControl=\"tactileMode\"");
    else if (keyFunction == 2)
        put(out, " manualControl=\"pressMode\"");
    switch (firstCharacter(motor.cleaningOption).unicode()) {
    case '1': put(out, " cleaningLock=\"lock\""); break;
    case '2': put(out, " cleaningLock=\"lockOverridable\""); break;
    case '3': put(out, " cleaningLock=\"lockOverridableAndRestore\""); break;
    default: break;
    }
    switch (firstCharacter(motor.weatherOption).unicode()) {
    case '1': put(out, " weatherLock=\"lock\""); break;
    case '2': put(out, " weatherLock=\"lockAndRestore\""); break;
    default: break;
    }
    put(out, " />\r\n");
}

// Returns an empty array for an output without a name, so the caller can append the result
// unconditionally.
QByteArray generateBlindChannel(DescriptorRun &run, std::int16_t module, std::int16_t channel)
{
    const ProjectData &d = run.data();
    // Outputs are stored in one flat array with eight places per module: module 64, channel 1 is
    // output 513.
    const int o = module * 8 + channel;
    if (d.array_SwitchOutputName[o].isEmpty())
        return {};
    QByteArray out;
    put(out, indent(3));
    put(out, "<channel");
    appendAttribute(out, "index", channel);
    put(out, " channelClass=\"masterBlindModule\">\r\n");
    appendTextElement(out, 4, "channelName", {}, d.array_SwitchOutputName[o]);
    appendTextElement(out, 4, "channelDescription", {}, d.array_Mot_Typ[o].mid(2));

    // The initializer is positional, so its order must follow the members of MotorTexts; two
    // swapped texts would still compile and end up in the wrong attributes.
    appendMotorSetup(out, run, moduleclass::Reg, o,
                     {d.array_Mot_Typ[o], d.array_Mot_tGesamt[o], d.array_Mot_tLamverstell[o],
                      d.array_Mot_tWippenAuf[o], d.array_Mot_tWippenAb[o], d.array_Mot_tWippenPause[o],
                      d.array_Mot_nWippen[o], d.array_Mot_tUmkehrPause[o], d.array_Mot_tReaktionAuf[o],
                      d.array_Mot_tReaktionAb[o], d.array_Mot_virtSoftUnten[o], d.array_Mot_tSoftEndAb[o],
                      d.array_Mot_ReinigungOption[o], d.array_Mot_WetterOption[o]});
    appendLine(out, 3, "</channel>");
    return out;
}

SectionText generateBlindModules(DescriptorRun &run)
{
    ProjectData &d = run.data();
    QByteArray out;
    // The section start and the list end are written even when no module qualifies, which leaves
    // an empty list.
    appendSectionStart(out, Section::Blind);
    for (int m = 0; m < model::RegModules; ++m) {
        if (!hasNamedSwitchOutput(d, m, 4))
            continue;
        const int technology = run.technology(1, m);
        const QByteArrayView typeCode = blindTypeCode(technology);
        if (typeCode.isEmpty())
            continue;
        appendModuleStart(out, "masterBlindModule", m, typeCode);
        appendTextElement(out, 3, "moduleName", "Standort: ", d.array_SwitchModuleLocation[m]);
        appendTextElement(out, 3, "moduleDescription", "Baugruppe: ", d.array_SwitchModuleTechnology[m].mid(2));
        run.moduleWritten();
        const bool decentral = technology == 40 || technology == 41 || technology == 42;
        // Only the loop bound shrinks for the decentral technologies; the stride stays 8, so
        // module 64 uses outputs 512 and 513.
        const int channels = decentral ? 2 : 4;
        for (int c = 0; c < channels; ++c) {
            if (d.array_SwitchOutputName[m * 8 + c].isEmpty())
                continue;
            // Technology 40 sends both channels to generateOutChannels, 41 sends both to
            // generateBlindChannel, and 42 is mixed: channel 0 goes to the former, channel 1 to
            // the latter.
            if (technology == 40 || (technology == 42 && c == 0))
                put(out, generateOutChannels(run, std::int16_t(m), std::int16_t(c)));
            else
                put(out, generateBlindChannel(run, std::int16_t(m), std::int16_t(c)));
        }
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
