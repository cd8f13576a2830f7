/*
 * Reads and writes the settings of decentral actuator outputs, which live in two sets of
 * ProjectData tables picked by the kind. The table accessors test the address with inRange and
 * turn actuator and channel into a flat index with dezOutputIndex; an address outside the tables
 * reads as a neutral value and is ignored on writing. A technology change runs through
 * affectedDezOutputs, dezLinkReport, dezTechnologyQuestion, deleteDezOutputLinks and
 * setDezTechnology. The affected outputs depend on the old code, so they must be worked out before
 * the new technology is stored. No state is kept here.
 */
#include "outputs/decentralpage.h"

#include "backrefs/dezreferences.h"
#include "backrefs/reports.h"
#include "core/textroutines.h"

namespace qov::outputs {

namespace {
// Guards every table access below. Functions that concern the whole actuator pass channel 0.
bool inRange(DezKind kind, int n, int channel)
{
    if (channel < 0 || channel > 1 || n < 0)
        return false;
    // A push-button actuator is bounded by its number, a bus coupler by the flat output index,
    // because its tables are shared with the REG switch outputs.
    return kind == DezKind::PushButton ? n < model::DezActuators : n * 8 + channel < model::RegOutputs;
}
}  // namespace

// Actuator i017, channel 1 gives 17 * 2 + 1 = 35; o064, channel 1 gives 64 * 8 + 1 = 513. A bus
// coupler thus uses the first two of the eight places of its slot. Nothing is checked here, so
// test inRange before indexing a table with the result.
int dezOutputIndex(DezKind kind, int n, int channel)
{
    return kind == DezKind::PushButton ? n * 2 + channel : n * 8 + channel;
}

QString dezPrefix(DezKind kind) { return kind == DezKind::PushButton ? QStringLiteral("i") : QStringLiteral("o"); }

// A switch output is labelled with one digit, a motor output with a pair. The second motor is
// "-2/3" even in the mixed technology 42, where the first output is a switch. An unknown code has
// both motor flags false just like 40, so callers must look at valid to tell them apart.
DezLayout dezLayout(int code)
{
    const QString sw0 = QStringLiteral("-0"), sw1 = QStringLiteral("-1");
    const QString mo0 = QStringLiteral("-0/1"), mo1 = QStringLiteral("-2/3");
    switch (code) {
    case 40: return {true, {false, false}, {sw0, sw1}};
    case 41: return {true, {true, true}, {mo0, mo1}};
    case 42: return {true, {false, true}, {sw0, mo1}};
    default: return {};
    }
}

// Actuator 17 with code 42 gives "i017-0" for channel 0 and "i017-2/3" for channel 1. An unknown
// code or channel leaves just "i017".
QString dezOutputLabel(DezKind kind, int n, int code, int channel)
{
    const DezLayout layout = dezLayout(code);
    // The channel is tested before the cast: a negative one would become a huge index into the
    // two-element array.
    const QString suffix = layout.valid && channel >= 0 && channel < 2 ? layout.suffix[size_t(channel)] : QString();
    return dezPrefix(kind) + PadToThreeDigits(std::int16_t(n)) + suffix;
}

QString dezLocation(const ProjectData &data, DezKind kind, int n)
{
    if (!inRange(kind, n, 0))
        return {};
    return kind == DezKind::PushButton ? data.array_DezModuleLocation[n] : data.array_SwitchModuleLocation[n];
}

// An actuator outside the tables still gets a caption, with nothing after "Standort: ".
QString dezCaption(const ProjectData &data, DezKind kind, int n)
{
    return QStringLiteral("Baugruppe ") + dezPrefix(kind) + PadToThreeDigits(std::int16_t(n)) +
           QStringLiteral(", Standort: ") + dezLocation(data, kind, n);
}

// Only 40 is told apart; 41, 42 and any unknown code get the second wording.
QString relayReductionTooltip(int code)
{
    if (code == 40)
        return QStringLiteral("Wenn aktiviert, wird das Relais mit kleinerem Strom betrieben. Nur sinnvoll bei grossen "
                              "Anlagen oder langen Bus-Leitungen. Das Relais kann evtl. leicht summen.");
    return QStringLiteral("Wenn aktiviert, wir das Relais mit kleinerem Strom betrieben. Nur sinnvoll bei sehr grossen "
                          "Anlagen mit langen Bus-Leitungen. Das Relais kann evtl. leicht summen.");
}

// The text comes back as stored, with the two-digit code still in front of the name.
QString dezTechnologyText(const ProjectData &data, DezKind kind, int n)
{
    if (!inRange(kind, n, 0))
        return {};
    return kind == DezKind::PushButton ? data.array_DezModuleTechnology[n] : data.array_SwitchModuleTechnology[n];
}

// The pictures follow the codes in order: 40 gives 13 and 42 gives 15.
int dezPictureIndex(int code) { return code >= 40 && code <= 42 ? code - 27 : -1; }

QString dezOutputName(const ProjectData &data, DezKind kind, int n, int channel)
{
    if (!inRange(kind, n, channel))
        return {};
    const int i = dezOutputIndex(kind, n, channel);
    return kind == DezKind::PushButton ? data.array_DezOutputName[i] : data.array_SwitchOutputName[i];
}

// The conditional yields a reference to the chosen table entry, so one assignment serves both
// kinds. The other setters use the same form.
void setDezOutputName(ProjectData &data, DezKind kind, int n, int channel, const QString &name)
{
    if (!inRange(kind, n, channel))
        return;
    const int i = dezOutputIndex(kind, n, channel);
    (kind == DezKind::PushButton ? data.array_DezOutputName[i] : data.array_SwitchOutputName[i]) = name;
}

// Outside the tables the answer is 0, the same value clearDezMotorRestart stores.
std::int16_t dezOutputRestart(const ProjectData &data, DezKind kind, int n, int channel)
{
    if (!inRange(kind, n, channel))
        return 0;
    const int i = dezOutputIndex(kind, n, channel);
    return kind == DezKind::PushButton ? data.array_DezOutputRestart[i] : data.array_SwitchOutputRestart[i];
}

void setDezOutputRestart(ProjectData &data, DezKind kind, int n, int channel, std::int16_t value)
{
    if (!inRange(kind, n, channel))
        return;
    const int i = dezOutputIndex(kind, n, channel);
    (kind == DezKind::PushButton ? data.array_DezOutputRestart[i] : data.array_SwitchOutputRestart[i]) = value;
}

bool dezRelayReduction(const ProjectData &data, DezKind kind, int n, int channel)
{
    if (!inRange(kind, n, channel))
        return false;
    const int i = dezOutputIndex(kind, n, channel);
    const QString &text = kind == DezKind::PushButton ? data.array_DezOutputRelayEco[i] : data.array_SwitchOutputRelayEco[i];
    // The flag is stored as text. Empty or non-numeric text converts to 0 and so reads as off; any
    // other whole number reads as on.
    return text.trimmed().toInt() != 0;
}

void setDezRelayReduction(ProjectData &data, DezKind kind, int n, int channel, bool on)
{
    if (!inRange(kind, n, channel))
        return;
    const int i = dezOutputIndex(kind, n, channel);
    (kind == DezKind::PushButton ? data.array_DezOutputRelayEco[i] : data.array_SwitchOutputRelayEco[i]) =
        on ? QStringLiteral("1") : QStringLiteral("0");
}

// The window background and the tag "-" from dezOutputTag are the answers for an output outside
// the tables.
Colour dezOutputColour(const ProjectData &data, DezKind kind, int n, int channel)
{
    if (!inRange(kind, n, channel))
        return SystemColourWindowBackground;
    const int i = dezOutputIndex(kind, n, channel);
    return kind == DezKind::PushButton ? data.array_DezOutputColour[i] : data.array_SwitchOutputColour[i];
}

QString dezOutputTag(const ProjectData &data, DezKind kind, int n, int channel)
{
    if (!inRange(kind, n, channel))
        return QStringLiteral("-");
    const int i = dezOutputIndex(kind, n, channel);
    return kind == DezKind::PushButton ? data.array_DezOutputTag[i] : data.array_SwitchOutputTag[i];
}

// Colour and tag form one marker and are written together, so that they cannot drift apart.
void setDezMarker(ProjectData &data, DezKind kind, int n, int channel, Colour colour, const QString &tag)
{
    if (!inRange(kind, n, channel))
        return;
    const int i = dezOutputIndex(kind, n, channel);
    if (kind == DezKind::PushButton) {
        data.array_DezOutputColour[i] = colour;
        data.array_DezOutputTag[i] = tag;
    } else {
        data.array_SwitchOutputColour[i] = colour;
        data.array_SwitchOutputTag[i] = tag;
    }
}

QString dezDriveType(const ProjectData &data, DezKind kind, int n, int channel)
{
    if (!inRange(kind, n, channel))
        return {};
    const int i = dezOutputIndex(kind, n, channel);
    // Drops the first two characters of the stored type; a text of two characters or fewer gives
    // an empty result.
    return (kind == DezKind::PushButton ? data.array_MotDez_Typ[i] : data.array_Mot_Typ[i]).mid(2);
}

// With 41 both channels are reset, with 42 only channel 1. Code 40 and unknown codes change
// nothing.
void clearDezMotorRestart(ProjectData &data, DezKind kind, int n, int code)
{
    const DezLayout layout = dezLayout(code);
    for (int c = 0; c < 2; ++c)
        if (layout.valid && layout.motor[size_t(c)])
            setDezOutputRestart(data, kind, n, c, 0);
}

// From 40 to 42 only output 1 is affected, from 40 to 41 both are, and from 41 to 41 none.
QList<int> affectedDezOutputs(int oldCode, int newCode)
{
    const DezLayout before = dezLayout(oldCode);
    const DezLayout after = dezLayout(newCode);
    QList<int> affected;
    // The valid flags must be tested as well: an unknown technology has no motor flags set, so a
    // change from it to 40 would otherwise look like no change.
    for (int c = 0; c < 2; ++c)
        if (!before.valid || !after.valid || before.motor[size_t(c)] != after.motor[size_t(c)])
            affected.append(c);
    return affected;
}

// Indexes are passed on in the order of channels and without a range check, so n and the channels
// must be valid.
QString dezLinkReport(ProjectData &data, DezKind kind, int n, const QList<int> &channels)
{
    QList<std::int16_t> outputs;
    for (int c : channels)
        outputs.append(std::int16_t(dezOutputIndex(kind, n, c)));
    return kind == DezKind::PushButton ? backrefs::joinedDezOutputReferences(data, outputs)
                                       : backrefs::joinedSwitchOutputReferences(data, outputs);
}

platform::MessageRequest dezTechnologyQuestion()
{
    platform::MessageRequest request;
    request.title = QStringLiteral("Technologie ändern");
    request.text = QStringLiteral("ACHTUNG: Eine Änderung der Technologie löscht sämtliche Verknüpfungen mit den "
                                  "Ausgängen (siehe eingeblendete Liste)!\r\n\r\nDer Vorgang kann nicht rückgängig "
                                  "gemacht werden!\r\n\r\nWenn Sie die Änderung ausführen möchten, wählen Sie \"Ja\".");
    request.icon = platform::MsgIcon::Exclamation;
    request.buttons = platform::MsgButtons::YesNoCancel;
    // The third of the three buttons is Cancel, so confirming the box without choosing deletes
    // nothing.
    request.defaultButton = 3;
    return request;
}

// Channels outside the tables are skipped and the rest are still handled. The links go for good,
// so the user's consent must come first.
void deleteDezOutputLinks(ProjectData &data, DezKind kind, int n, const QList<int> &channels)
{
    for (int c : channels) {
        if (!inRange(kind, n, c))
            continue;
        const auto output = std::int16_t(dezOutputIndex(kind, n, c));
        if (kind == DezKind::PushButton) {
            backrefs::backrefSchaltaktorDEZ(data, output, 0, QStringLiteral("Clear"), QStringLiteral("i"));
            continue;
        }
        // The question promises that every listed link goes, readers of the
        // output included; the output itself stays as the installer named
        // and marked it.
        const QString name = data.array_SwitchOutputName[output];
        // These are copies, not references, so they survive whatever the two calls below do to the
        // table entries.
        const Colour colour = data.array_SwitchOutputColour[output];
        const QString tag = data.array_SwitchOutputTag[output];
        const QString relay = data.array_SwitchOutputRelayEco[output];
        backrefs::backrefSchaltaktorDEZ(data, output, 0, QStringLiteral("Clear"), QStringLiteral("o"));
        backrefs::removeSwitchOutputReferences(data, output);
        // Must follow both calls, or they could overwrite the restored values. Only these four
        // settings are carried over.
        data.array_SwitchOutputName[output] = name;
        data.array_SwitchOutputColour[output] = colour;
        data.array_SwitchOutputTag[output] = tag;
        data.array_SwitchOutputRelayEco[output] = relay;
    }
}

// Code 41 is stored as "41" followed by the name. Links and output settings are not touched here,
// so the links of affected outputs have to be deleted separately.
void setDezTechnology(ProjectData &data, DezKind kind, int n, int code, const QString &name)
{
    if (!inRange(kind, n, 0))
        return;
    const QString text = PadToTwoDigits(std::int16_t(code)) + name;
    (kind == DezKind::PushButton ? data.array_DezModuleTechnology[n] : data.array_SwitchModuleTechnology[n]) = text;
}

}  // namespace qov::outputs
