/*
 * Writes control elements as indented text lines, joining what the project data says about a key
 * with the records of the app data store. The free functions translate codes and texts into
 * attributes and small lists; the ControlBuilder methods assemble whole controls and nest finished
 * blocks with indentBlock. A number outside the tables gives an empty block, and a missing store
 * record leaves that control out. Slider and blind building also depends on call order, since two
 * sets of GUIDs remember what was written until a call passes reset.
 */
#include "webapp/controls.h"

#include "core/datastore.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/outputlookups.h"
#include "core/projectdata.h"
#include "webapp/buttonstyles.h"
#include "webapp/xmlblocks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace qov::webapp {

namespace {

// A nonzero word proves that one of its four cells is nonzero in either byte order, so the cells
// need no separate look.
bool anyNonZero(const ActionMatrix &m, int id)
{
    // Most rows are all zero: compare them as whole words.
    const std::int16_t *row = m.row(id);
    const std::size_t n = m.rowSize();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t word;
        // memcpy reads the eight bytes without demanding 8-byte alignment or breaking the aliasing
        // rules, which a cast of the int16 pointer would.
        std::memcpy(&word, row + i, sizeof word);
        if (word != 0)
            return true;
    }
    // Up to three cells remain when the row size is no multiple of 4: for 10 cells the words cover
    // 0 to 7 and this loop 8 and 9.
    for (; i < n; ++i) {
        if (row[i] != 0)
            return true;
    }
    return false;
}

void logMissing(const char *what, int index)
{
    GetLogger().LogWarning(QStringLiteral("Web-App: no %1 record %2 in the app data store, control left out")
                               .arg(QLatin1String(what))
                               .arg(index));
}

QByteArray confirmationLine(const ConfirmationSet &set, const char *transition)
{
    QByteArray line("<confirmation");
    appendTextAttr(line, "keyOk", set.ok);
    appendTextAttr(line, "keyAbort", set.cancel);
    appendTextAttr(line, "message", set.message);
    appendAttr(line, "transition", transition);
    line.append(" />");
    return line;
}

}  // namespace

// Goes through the action tables in turn and stops at the first that holds a nonzero cell for the
// key. A key whose actions lie only in a table not listed here would read as read-only, so a new
// kind of action has to be added to the list.
QByteArray GetReadOnlyFlag(const ProjectData &data, int id)
{
    const std::array<const ActionMatrix *, 8> tables = {
        &data.array_matrix_Tasten_Switch, &data.array_matrix_Tasten_TASwitch, &data.array_matrix_Tasten_Dimmer,
        &data.array_matrix_Tasten_Timer,  &data.array_matrix_Tasten_Template, &data.array_matrix_Tasten_Upnp,
        &data.array_volume_Tasten_Upnp,   &data.array_matrix_Tasten_MSA,
    };
    for (const ActionMatrix *m : tables) {
        if (anyNonZero(*m, id))
            return QByteArrayLiteral("no");
    }
    return QByteArrayLiteral("yes");
}

// Splits a code by the range it falls in, each range having its own start and channels per module.
// Code 27 is module 3, channel 3; 1030 is 6 past 1024, so module 1, channel 2; 1347 is 3 past
// 1344, so module 1, channel 1. The gap 1152 to 1343, negative codes and codes above 1855 return
// an empty array, which KeyAssignmentList takes as no feedback line.
QByteArray GetAssignmentAttributes(const ProjectData &data, int code)
{
    QByteArray moduleClass;
    QByteArray channelClass;
    int module = 0;
    int channel = 0;
    if (code >= 0 && code <= 1023) {
        module = code / 8;
        channel = code % 8;
        moduleClass = IsDezTechnology(GetTechnologieFromActor(data, moduleclass::Reg, module))
                          ? QByteArrayLiteral("masterBlindModule")
                          : QByteArrayLiteral("masterOutModule");
        channelClass = QByteArrayLiteral("masterOutModuleChannel");
    } else if (code >= 1024 && code <= 1151) {
        module = (code - 1024) / 4;
        channel = (code - 1024) % 4;
        moduleClass = QByteArrayLiteral("masterDimModule");
        channelClass = QByteArrayLiteral("masterDimModuleChannel");
    } else if (code >= 1344 && code <= 1855) {
        module = (code - 1344) / 2;
        channel = (code - 1344) % 2;
        moduleClass = QByteArrayLiteral("masterInModule");
        channelClass = QByteArrayLiteral("masterOutModuleChannel");
    } else {
        return QByteArray();
    }
    // No space stands in front of the first attribute, because KeyAssignmentList writes one after
    // the tag name.
    QByteArray out("moduleClass=\"" + moduleClass + '"');
    appendNumberAttr(out, "moduleIndex", module);
    appendAttr(out, "channelClass", channelClass);
    appendNumberAttr(out, "channelIndex", channel);
    appendAttr(out, "direction", "rx");
    return out;
}

// The position in the table is the code, so the order is fixed: 2 gives RollerBlind. The -1 that
// DriveTypeCode returns for unreadable text ends in the Unknown branch.
QByteArray GetTypeOfDrive(int code)
{
    static const std::array<const char *, 12> kDrives = {
        "SlatBlind_90_0",  "SlatBlind_45_0", "RollerBlind", "AwningsHorizontal", "AwningsVertical",
        "Canvas",          "Window",         "Cupola",      "VentilationFlap",   "Gate_SlidingDoor",
        "Shutter",         "PoolCover",
    };
    if (code < 0 || code >= int(kDrives.size()))
        return QByteArrayLiteral("Unknown");
    return QByteArray(kDrives[std::size_t(code)]);
}

int DriveTypeCode(const QString &driveType)
{
    const auto digit = [&](int i) {
        return driveType.size() > i && driveType.at(i) >= QLatin1Char('0') && driveType.at(i) <= QLatin1Char('9');
    };
    // Both digits are required: 02 followed by other text gives 2, a lone 7 gives -1. A two-digit
    // value above 11 is returned as it is and becomes Unknown in GetTypeOfDrive.
    if (!digit(0) || !digit(1))
        return -1;
    return (driveType.at(0).unicode() - '0') * 10 + (driveType.at(1).unicode() - '0');
}

// The mode picks which question goes with which switching direction: 0 uses the first for all, 1
// the first for off to on, 2 the second for on to off, 3 both. The comparison is on the exact
// text, so another value gives no line.
QByteArray BuildConfirmations(const QString &mode, const ConfirmationSet &first, const ConfirmationSet &second)
{
    QByteArray out;
    if (mode == QLatin1String("0")) {
        appendLine(out, 0, confirmationLine(first, "all"));
    } else if (mode == QLatin1String("1")) {
        appendLine(out, 0, confirmationLine(first, "off:on"));
    } else if (mode == QLatin1String("2")) {
        appendLine(out, 0, confirmationLine(second, "on:off"));
    } else if (mode == QLatin1String("3")) {
        appendLine(out, 0, confirmationLine(first, "off:on"));
        appendLine(out, 0, confirmationLine(second, "on:off"));
    }
    return out;
}

// A module has four input channels, so keys from 4 on run over into the next address: address 10,
// key 6 gives module 11, channel 2.
QByteArray InputAssignment(int address, int k)
{
    QByteArray line("<assignment");
    appendAttr(line, "moduleClass", "masterInModule");
    appendNumberAttr(line, "moduleIndex", address + k / 4);
    appendAttr(line, "channelClass", "masterInModuleChannel");
    appendNumberAttr(line, "channelIndex", k % 4);
    appendAttr(line, "direction", "tx");
    line.append(" />");
    return line;
}

QByteArray KeyConfirmationList(const WebAppElement &e)
{
    QByteArray out;
    if (numberOr(e.AskConfirmation, 0) == 0)
        return out;
    // From here the list element is written even when ConfirmMode yields no lines.
    appendLine(out, 0, "<confirmationList>");
    out.append(indentBlock(BuildConfirmations(e.ConfirmMode, {e.Confirm1Ok, e.Confirm1Cancel, e.Confirm1Text},
                                              {e.Confirm2Ok, e.Confirm2Cancel, e.Confirm2Text}),
                           1));
    appendLine(out, 0, "</confirmationList>");
    return out;
}

QByteArray KeyAssignmentList(const ProjectData &data, const WebAppElement &e, int address, int k)
{
    QByteArray out;
    appendLine(out, 0, "<assignmentList>");
    appendLine(out, 1, InputAssignment(address, k));
    // Feedback needs the flag to be exactly 1, a code that parses, and a range that
    // GetAssignmentAttributes knows. If one fails, the list keeps just the input line; code 1200,
    // for example, parses but adds nothing.
    if (e.ShowFeedback == QLatin1String("1")) {
        if (const std::optional<std::int32_t> code = tryInt32(e.FeedbackCode)) {
            const QByteArray attributes = GetAssignmentAttributes(data, *code);
            if (!attributes.isEmpty())
                appendLine(out, 1, "<assignment " + attributes + " />");
        }
    }
    appendLine(out, 0, "</assignmentList>");
    return out;
}

// Keeps references only, so the project data and the store must outlive the builder.
ControlBuilder::ControlBuilder(const ProjectData &data, CDataStore &store) : m_data(data), m_store(store) {}

QByteArray ControlBuilder::BuildButtonControl(int id, int slot, int k) const
{
    if (id < 0 || id >= model::InputIds || slot < 0 || slot >= model::DeviceSlots || k < 0 ||
        k >= model::KeysPerSlot)
        return QByteArray();
    const std::optional<std::int32_t> address = tryInt32(m_data.array_TasterAdresse[slot]);
    if (!address)
        return QByteArray();
    const WebAppElement &e = m_data.array_WebAppElement[id];

    QByteArray out;
    QByteArray open("<control type=\"button\"");
    appendTextAttr(open, "id", e.ElementGuid);
    appendAttr(open, "isReadOnly", GetReadOnlyFlag(m_data, id));
    open.append('>');
    appendLine(out, 0, open);
    // Key texts lie slot by slot, KeysPerSlot apart. An OwnText other than 0 or 1 writes no title
    // line.
    if (e.OwnText == QLatin1String("0"))
        appendTextLine(out, 1, "title", m_data.array_TasterText[slot * model::KeysPerSlot + k]);
    else if (e.OwnText == QLatin1String("1"))
        appendTextLine(out, 1, "title", e.ElementText);
    out.append(indentBlock(BuildGlobalButtonIcon(m_data, id), 1));
    out.append(indentBlock(KeyConfirmationList(e), 1));
    out.append(indentBlock(KeyAssignmentList(m_data, e, *address, k), 1));
    appendLine(out, 0, "</control>");
    return out;
}

QByteArray ControlBuilder::BuildIpcamControl(int camera) const
{
    if (camera < 0 || camera >= model::WebAppCameras)
        return QByteArray();
    // The GUID comes from the store and the title from the project data, so a camera without a
    // store record has no id to write and is left out with a warning.
    const CIpCam *cam = m_store.IpCamManager().IpCam(std::int16_t(camera));
    if (!cam) {
        logMissing("camera", camera);
        return QByteArray();
    }
    QByteArray out;
    QByteArray open("<control type=\"ipcamControl\"");
    appendTextAttr(open, "id", cam->Guid());
    open.append('>');
    appendLine(out, 0, open);
    appendTextLine(out, 1, "title", m_data.array_CamName[camera]);
    appendTextLine(out, 1, "subtitle", QStringLiteral("Kamera"));
    appendLine(out, 1, "<media type=\"livevideo\" lifetime=\"0\" />");
    appendLine(out, 1, "<assignmentList>");
    QByteArray assignment("<assignment moduleClass=\"masterCgiModule\"");
    appendNumberAttr(assignment, "moduleIndex", camera);
    assignment.append(" direction=\"rx;tx\"/>");
    appendLine(out, 2, assignment);
    appendLine(out, 1, "</assignmentList>");
    appendLine(out, 0, "</control>");
    return out;
}

QByteArray ControlBuilder::BuildRoomClimateControl(int thermostat) const
{
    if (thermostat < 0 || thermostat >= model::Thermostats)
        return QByteArray();
    const CThermo *thermo = m_store.ThermoManager().Thermo(std::int16_t(thermostat));
    if (!thermo) {
        logMissing("thermostat", thermostat);
        return QByteArray();
    }
    QByteArray out;
    QByteArray open("<control type=\"roomClimateControl\"");
    appendTextAttr(open, "id", thermo->Guid());
    open.append('>');
    appendLine(out, 0, open);
    // The number is filled in before the stored title is appended, so a percent sign in the title
    // is not taken for a placeholder. Thermostats count from 0: the first is TH0.
    appendTextLine(out, 1, "title",
                   QStringLiteral("TH%1: ").arg(thermostat) + m_data.array_ThermoTitle[thermostat]);
    appendTextLine(out, 1, "subtitle", QStringLiteral("Aktuelle Temperatur"));
    appendLine(out, 1, "<assignmentList>");
    QByteArray assignment("<assignment moduleClass=\"masterRoomClimateModule\"");
    appendNumberAttr(assignment, "moduleIndex", thermostat);
    assignment.append(" direction=\"rx;tx\" />");
    appendLine(out, 2, assignment);
    appendLine(out, 1, "</assignmentList>");
    appendLine(out, 0, "</control>");
    return out;
}

// Lists a slider for a channel the key acts on unless its GUID was already written. Pass reset
// with the first key of a list and not with the rest, so that a dimmer driven by several keys
// shows once.
QByteArray ControlBuilder::BuildSliderControls(int id, const QString &subtitle, bool reset)
{
    // Comes before the id test, so a call with an invalid id still empties the memory. The blinds
    // have a set of their own, which this leaves alone.
    if (reset)
        m_emittedDimmers.clear();
    if (id < 0 || id >= model::InputIds)
        return QByteArray();
    const ActionMatrix &m = m_data.array_matrix_Tasten_Dimmer;
    const std::int16_t *row = m.row(id);
    QByteArray out;
    for (int d = 0; d < model::DimmerChannels; ++d) {
        // The four planes of a channel as one word.
        static_assert(model::DimmerPlanes * sizeof(std::int16_t) == sizeof(std::uint64_t));
        std::uint64_t planes;
        // Channel 5 occupies cells 20 to 23 of the row; a zero word means that the key leaves the
        // channel alone.
        std::memcpy(&planes, row + std::size_t(d) * model::DimmerPlanes, sizeof planes);
        if (planes == 0)
            continue;
        const CDimmer *dimmer = m_store.DimmerManager().Dimmer(std::int16_t(d));
        if (!dimmer) {
            // A missing record is not remembered, so a further key that drives the channel logs it
            // again.
            logMissing("dimmer", d);
            continue;
        }
        if (m_emittedDimmers.contains(dimmer->Guid()))
            continue;
        m_emittedDimmers.insert(dimmer->Guid());
        QByteArray open("<control type=\"slider\"");
        appendTextAttr(open, "id", dimmer->Guid());
        open.append('>');
        appendLine(out, 0, open);
        appendTextLine(out, 1, "title", m_data.array_DimmerOutputName[d]);
        appendTextLine(out, 1, "subtitle", subtitle);
        QByteArray icon("<icon");
        // Unlike the button icon, this one has no style lines, and its name comes from the key,
        // not from the dimmer.
        appendTextAttr(icon, "source", m_data.array_WebAppElement[id].IconName + QStringLiteral("_#.png"));
        appendAttr(icon, "states", "0;4");
        icon.append(" />");
        appendLine(out, 1, icon);
        appendLine(out, 1, "<assignmentList>");
        QByteArray assignment("<assignment moduleClass=\"masterDimModule\"");
        appendNumberAttr(assignment, "moduleIndex", d / 4);
        appendAttr(assignment, "channelClass", "masterDimModuleChannel");
        appendNumberAttr(assignment, "channelIndex", d % 4);
        assignment.append(" direction=\"rx;tx\" />");
        appendLine(out, 2, assignment);
        appendLine(out, 1, "</assignmentList>");
        appendLine(out, 0, "</control>");
    }
    return out;
}

// Shared by both output loops of BuildBlindControls, which pass the module class and the split
// into module and channel; the channel class is the same for both.
QByteArray ControlBuilder::blindBlock(const QString &guid, int driveCode, const QString &title,
                                      const QString &subtitle, QByteArrayView moduleClass, int module,
                                      int channel) const
{
    QByteArray out;
    QByteArray open("<control type=\"blind\"");
    appendTextAttr(open, "id", guid);
    appendAttr(open, "typeOfDrive", GetTypeOfDrive(driveCode));
    open.append('>');
    appendLine(out, 0, open);
    appendTextLine(out, 1, "title", title);
    appendTextLine(out, 1, "subtitle", subtitle);
    appendLine(out, 1, "<assignmentList>");
    QByteArray assignment("<assignment");
    appendAttr(assignment, "moduleClass", moduleClass);
    appendNumberAttr(assignment, "moduleIndex", module);
    appendAttr(assignment, "channelClass", "masterBlindModuleChannel");
    appendNumberAttr(assignment, "channelIndex", channel);
    assignment.append(" direction=\"rx;tx\" />");
    appendLine(out, 2, assignment);
    appendLine(out, 1, "</assignmentList>");
    appendLine(out, 0, "</control>");
    return out;
}

// Runs over two output tables with one shared set, first the switch outputs and then the decentral
// ones. When outputs resolve to the same blind GUID, one control appears, with the name, drive
// type and position of the output met first.
QByteArray ControlBuilder::BuildBlindControls(int id, const QString &subtitle, bool reset)
{
    if (reset)
        m_emittedBlinds.clear();
    if (id < 0 || id >= model::InputIds)
        return QByteArray();
    QByteArray out;
    // Blind commands are the plane-0 codes 11 to 20.
    const auto isBlindCommand = [](std::int16_t v) { return v >= 11 && v <= 20; };
    // Plane 0 of output o is cell o × planes of the key's row.
    const std::int16_t *reg = m_data.array_matrix_Tasten_Switch.row(id);
    for (int o = 0; o < model::RegOutputs; ++o) {
        if (!isBlindCommand(reg[std::size_t(o) * model::SwitchPlanes]))
            continue;
        const CBlind *blind = m_store.BlindManager().Blind(std::int16_t(o), 0);
        if (!blind) {
            logMissing("switch output blind", o);
            continue;
        }
        if (m_emittedBlinds.contains(blind->Guid()))
            continue;
        m_emittedBlinds.insert(blind->Guid());
        // Eight outputs per module: output 13 is module 1, channel 5.
        out.append(blindBlock(blind->Guid(), DriveTypeCode(m_data.array_Mot_Typ[o]), m_data.array_SwitchOutputName[o],
                              subtitle, "masterBlindModule", o / 8, o % 8));
    }
    const std::int16_t *dez = m_data.array_matrix_Tasten_TASwitch.row(id);
    for (int o = 0; o < model::DezOutputs; ++o) {
        if (!isBlindCommand(dez[std::size_t(o) * model::SwitchPlanes]))
            continue;
        const CBlind *blind = m_store.BlindManager().Blind(std::int16_t(o), 1);
        if (!blind) {
            logMissing("decentral output blind", o);
            continue;
        }
        if (m_emittedBlinds.contains(blind->Guid()))
            continue;
        m_emittedBlinds.insert(blind->Guid());
        // Two outputs per module here: output 13 is module 6, channel 1.
        out.append(blindBlock(blind->Guid(), DriveTypeCode(m_data.array_MotDez_Typ[o]), m_data.array_DezOutputName[o],
                              subtitle, "masterInModule", o / 2, o % 2));
    }
    return out;
}

}  // namespace qov::webapp
