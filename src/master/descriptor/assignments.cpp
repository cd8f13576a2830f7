/*
 * Writes the assignment elements of the Master's XML descriptor, which say what a source such as a
 * key or a thermostat does to which module. The matrix functions read the row of one source, where
 * each target has its planes side by side, and write either nested commands or a mask with one
 * digit per channel. An empty row writes nothing, and AssignmentList holds back its opening line
 * until the first assignment needs it. appendStateFollowList works from the other end: for one
 * state code it searches the project's inputs, through the tables kept by DescriptorRun, for those
 * that follow this state.
 */
#include "master/descriptor/assignments.h"

#include "core/errors.h"
#include "core/outputlookups.h"
#include "master/descriptor/run.h"
#include "master/descriptor/upnpassignment.h"
#include "master/descriptor/xmlbytes.h"

#include <algorithm>
#include <functional>

namespace qov::descriptor {

namespace {

// Codes without a word, 0 among them, give an empty view, which appendSwitchCommand takes as
// "write nothing". Code 1 switches off, except for thermostats, whose outputs follow the state
// instead.
QByteArrayView switchWord(std::int16_t actionValue, std::int32_t sourceKind)
{
    switch (actionValue) {
    case 1: return sourceKind == sourcekind::Thermostats ? "followState" : "off";
    case 2: return "on";
    case 3:
    case 5:
    case 6: return "manualImpulse";
    case 4: return "toggle";
    default: return {};
    }
}

// Returns whether a command was written. Without one, out stays untouched, prefix included;
// appendAssignmentOutModule relies on this when it compares sizes.
bool appendSwitchCommand(QByteArray &out, const QByteArray &prefix, std::int16_t channelIndex,
                         std::int16_t actionValue, std::int32_t sourceKind)
{
    const QByteArrayView word = switchWord(actionValue, sourceKind);
    if (word.isEmpty())
        return false;
    put(out, prefix);
    put(out, "<switch channelIndex=\"");
    appendNumber(out, channelIndex);
    put(out, "\" command=\"");
    put(out, word);
    put(out, "\" />\r\n");
    return true;
}

// The attribute text of a blind command, put in directly before "/>"; empty
// when the code commands nothing. The codes with position and tilt build
// their text in `positioned`, which the view then refers to.
QByteArrayView blindAttributes(std::int16_t actionValue, std::int16_t keyFunction, std::int16_t positionValue,
                               std::int16_t tiltValue, std::int32_t sourceKind, QByteArray &positioned)
{
    // For keys the up and down codes follow the channel's push-button mode.
    if (sourceKind == sourcekind::Keys && actionValue == 12)
        actionValue = 17;
    else if (sourceKind == sourcekind::Keys && actionValue == 13)
        actionValue = 18;
    // Key functions 0 and 2 move the blind, 1 steps it, and any other leaves codes 17 and 18
    // without a command. A key with code 12 and key function 1 thus becomes 17 and then
    // "manualStepUp".
    const bool moves = keyFunction == 0 || keyFunction == 2;
    const bool steps = keyFunction == 1;
    switch (actionValue) {
    case 11: return "command=\"halt\" ";
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        // Kept in the caller's array, because a view of a temporary would point to freed memory
        // after the return.
        positioned = blindCommandAttributes(actionValue, positionValue, tiltValue);
        return positioned;
    case 17:
        if (moves)
            return "command=\"manualMoveUp\" ";
        if (steps)
            return "command=\"manualStepUp\" ";
        return {};
    case 18:
        if (moves)
            return "command=\"manualMoveDown\" ";
        if (steps)
            return "command=\"manualStepDown\" ";
        return {};
    default: return {};
    }
}

bool appendBlindCommand(QByteArray &out, const QByteArray &prefix, std::int16_t channelIndex,
                        std::int16_t actionValue, std::int16_t keyFunction, std::int16_t positionValue,
                        std::int16_t tiltValue, std::int32_t sourceKind)
{
    // Must live until the attributes are written, since the view below may refer to it.
    QByteArray positioned;
    const QByteArrayView attributes =
        blindAttributes(actionValue, keyFunction, positionValue, tiltValue, sourceKind, positioned);
    if (attributes.isEmpty())
        return false;
    put(out, prefix);
    put(out, "<blind channelIndex=\"");
    appendNumber(out, channelIndex);
    put(out, "\" ");
    put(out, attributes);
    put(out, "/>\r\n");
    return true;
}

// The digit is not the action code: 4 becomes 3, while 3, 5 and 6 become 4 for keys and 5 for
// other sources. 0 means that the channel is left out. Code 7 has a digit here but no word in
// switchWord, so it acts through masks only.
int maskDigit(std::int16_t actionValue, std::int32_t sourceKind)
{
    switch (actionValue) {
    case 1: return sourceKind == sourcekind::Thermostats ? 7 : 1;
    case 2: return 2;
    case 4: return 3;
    case 3:
    case 5:
    case 6: return sourceKind == sourcekind::Keys ? 4 : 5;
    case 7: return 7;
    default: return 0;
    }
}

// The decimal place of each of eight channels; the largest part, 7 * 10000000, still fits into 32
// bits.
constexpr std::int32_t PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

}  // namespace

bool cellsAllZero(const std::int16_t *cells, std::size_t count)
{
    // Most rows of most matrices are empty, so this runs over whole rows:
    // an OR without an early exit, which the compiler turns into vector
    // code.
    std::int16_t any = 0;
    for (std::size_t i = 0; i < count; ++i)
        any |= cells[i];
    // An OR keeps each bit that was set, so negative cells count too; in a sum, 5 and -5 would
    // cancel out.
    return any == 0;
}

// Both plane bounds are included and must be below planes(). Asking for planes 0 to 0 looks at the
// first cell of each target alone.
bool rowHasValue(const ActionMatrix &matrix, int source, int firstPlane, int lastPlane)
{
    const std::int16_t *row = matrix.row(source);
    if (cellsAllZero(row, matrix.rowSize()))
        return false;  // the common case, told without looking at each plane
    const int planes = matrix.planes();
    for (int t = 0; t < matrix.targets(); ++t)
        for (int p = firstPlane; p <= lastPlane; ++p)
            if (row[t * planes + p] != 0)
                return true;
    // Reached when the row holds values, but only in planes outside the range asked for.
    return false;
}

// The command alone, without indentation; empty when the code has no word.
QByteArray getSwitchCommand(std::int16_t channelIndex, std::int16_t actionValue, std::int32_t sourceKind)
{
    QByteArray out;
    appendSwitchCommand(out, QByteArray(), channelIndex, actionValue, sourceKind);
    return out;
}

QByteArray getBlindCommand(std::int16_t channelIndex, std::int16_t actionValue, std::int16_t keyFunction,
                           std::int16_t positionValue, std::int16_t tiltValue, std::int32_t sourceKind)
{
    QByteArray out;
    appendBlindCommand(out, QByteArray(), channelIndex, actionValue, keyFunction, positionValue, tiltValue,
                       sourceKind);
    return out;
}

// Replaces the action code by its digit and gives that digit's share of a decimal mask: channel 2
// with code 2 gives 2 * 100 = 200. Shares of different channels can be added up. A channel outside
// 0 to 7 has the share 0, but its action code is converted all the same.
void getMaskDigit(std::int16_t channelIndex, std::int16_t &actionValue, std::int32_t sourceKind,
                  std::int32_t &maskPart)
{
    actionValue = std::int16_t(maskDigit(actionValue, sourceKind));
    maskPart = channelIndex >= 0 && channelIndex < 8 ? actionValue * PowersOfTen[channelIndex] : 0;
}

// Each module with an action code takes one of three roads, chosen by its technology: 5 and 6
// write nested blind commands, 40 to 42 nested commands for two decentral channels, and all others
// a single mask. Class 0 has 256 modules of two channels, classes 1 and 3 have 128 of eight; any
// other class writes nothing.
void appendAssignmentOutModule(QByteArray &out, DescriptorRun &run, std::int32_t sourceKind,
                               const ActionMatrix &matrix, std::int16_t sourceIndex, std::int32_t moduleClass,
                               int extraLevels)
{
    int lastModule = 0;
    int channels = 0;
    if (moduleClass == 0) {
        lastModule = 255;
        channels = 2;
    } else if (moduleClass == 1 || moduleClass == 3) {
        lastModule = 127;
        channels = 8;
    } else {
        return;
    }
    // The matrix must have 256 * 2 = 512 or 128 * 8 = 1024 targets. The pointer steps below rest
    // on this and would otherwise leave the row.
    if (matrix.targets() != (lastModule + 1) * channels)
        raiseError(errnum::BadArgument, QStringLiteral("Init_flash.getAssignmentOutModule"),
                   QStringLiteral("Init_flash.getAssignmentOutModule failed"));
    // Matrices with planes carry position and tilt; the thermostat matrices
    // hold the action code alone, and position, tilt and key function count
    // as 0 there.
    const bool withPlanes = matrix.planes() >= 3;
    const int planes = matrix.planes();
    const std::int16_t *row = matrix.row(sourceIndex);
    if (cellsAllZero(row, matrix.rowSize()))
        return;
    // Assignment lines stand at level extraLevels - 1, their commands one
    // level deeper.
    const QByteArray &inner = indent(extraLevels);
    // Only for nested commands; a mask goes out as "masterOutModule" whatever the class.
    const QByteArrayView className = moduleClass == 0 ? "masterInModule" : "masterBlindModule";

    // Rows of central keys reach many modules but most modules of a row
    // are still empty: groups of eight modules are passed over at once.
    constexpr int Group = 8;
    // With eight channels and three planes a module takes 24 cells.
    const std::size_t moduleCells = std::size_t(channels) * std::size_t(planes);
    for (int m = 0; m <= lastModule; ++m) {
        const std::int16_t *cells = row + std::size_t(m) * moduleCells;
        if (m % Group == 0 && cellsAllZero(cells, moduleCells * std::size_t(std::min(Group, lastModule + 1 - m)))) {
            // The loop's own ++m adds the eighth step: from 16 to 23 here, then on to 24.
            m += Group - 1;
            continue;
        }
        bool any = false;
        // Only the first plane decides; a position or tilt left behind without an action code does
        // not count.
        for (int c = 0; c < channels && !any; ++c)
            any = cells[c * planes] != 0;
        if (!any)
            continue;  // no action code on the module: neither commands nor a mask
        const std::int16_t technology = run.technology(moduleClass, m);
        const bool blindModule = technology == 5 || technology == 6;
        const bool decentral = technology == 40 || technology == 41 || technology == 42;
        // Modules with commands write them nested in their assignment, which
        // is taken back when no channel commands anything.
        const qsizetype start = out.size();
        if (blindModule || decentral)
            appendAssignmentStart(out, extraLevels - 1, className, m);
        // Taken after the opening line, so an unchanged size later means that no command followed
        // it.
        const qsizetype commands = out.size();
        // One digit per channel, channel 0 last.
        char mask[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
        bool masked = false;
        for (int c = 0; c < channels; ++c) {
            // The channel's number counted over all modules: module 3 with eight channels, channel
            // 2, gives 26.
            const int o = m * channels + c;
            std::int16_t code = cells[c * planes];
            std::int16_t position = 0;
            std::int16_t tilt = 0;
            std::int16_t keyFunction = 0;
            if (withPlanes) {
                position = cells[c * planes + 1];
                // The matrix holds the tilt counted from the other end: a stored 300 is written as
                // 700, a stored 0 as 1000.
                tilt = std::int16_t(1000 - cells[c * planes + 2]);
                keyFunction = run.keyFunction(moduleClass, o);
            }
            if (blindModule) {
                appendBlindCommand(out, inner, std::int16_t(c), code, keyFunction, position, tilt, sourceKind);
                // A blind module writes four channels at most, even where its matrix row has cells
                // for eight.
                if (c == 3)
                    break;
            } else if (decentral) {
                // Technology 40 switches on both channels and 41 moves blinds on both; 42 is
                // mixed, with a switch on channel 0 and a blind on channel 1.
                if (technology == 40 || (technology == 42 && c == 0))
                    appendSwitchCommand(out, inner, std::int16_t(c), code, sourceKind);
                else
                    appendBlindCommand(out, inner, std::int16_t(c), code, keyFunction, position, tilt,
                                       sourceKind);
                if (c == 1)
                    break;
            } else {
                const int digit = maskDigit(code, sourceKind);
                // Code 4 on channel 2 sets place 5 and gives "00000300".
                mask[7 - c] = char('0' + digit);
                masked = masked || digit != 0;
            }
        }
        if (blindModule || decentral) {
            // Possible although the module has an action code: code 7, for one, is neither a
            // switch word nor a blind command. Cutting back to start removes the opening line
            // again.
            if (out.size() == commands) {
                out.truncate(start);
                continue;
            }
            appendLine(out, extraLevels - 1, "</assignment>");
        } else if (masked) {
            // The length is passed along because the array has no terminating zero.
            appendMaskAssignment(out, extraLevels - 1, "masterOutModule", m, QByteArrayView(mask, 8));
        }
    }
}

QByteArray getAssignmentOutModule(DescriptorRun &run, std::int32_t sourceKind, const ActionMatrix &matrix,
                                  std::int16_t sourceIndex, std::int32_t moduleClass)
{
    QByteArray out;
    appendAssignmentOutModule(out, run, sourceKind, matrix, sourceIndex, moduleClass, 0);
    return out;
}

// The mask is written as given, so the caller fixes its length; 7, 8, 11 and 16 digits all occur
// here.
void appendMaskAssignment(QByteArray &out, int level, QByteArrayView moduleClass, int index, QByteArrayView mask)
{
    put(out, indent(level));
    put(out, "<assignment moduleClass=\"");
    put(out, moduleClass);
    put(out, "\" moduleIndex=\"");
    appendNumber(out, index);
    put(out, "\" mask=\"");
    put(out, mask);
    put(out, "\" />\r\n");
}

// Leaves the element open: the caller must add the closing line at the same level, or cut the text
// back to where it began.
void appendAssignmentStart(QByteArray &out, int level, QByteArrayView moduleClass, int index)
{
    put(out, indent(level));
    put(out, "<assignment moduleClass=\"");
    put(out, moduleClass);
    put(out, "\" moduleIndex=\"");
    appendNumber(out, index);
    put(out, "\">\r\n");
}

// Values 4 to 6 give the masks of 1 to 3 moved one place to the right. Any other value gives an
// empty view, which appendMaskAssignments skips.
QByteArrayView timerMask(int value)
{
    switch (value) {
    case 1: return "00000020";
    case 2: return "00002000";
    case 3: return "00003000";
    case 4: return "00000002";
    case 5: return "00000200";
    case 6: return "00000300";
    default: return {};
    }
}

// Here the value picks the place and not the digit: the 4 stands fifth from the right for 1 and
// sixth for 2.
QByteArrayView templateMask(int value)
{
    switch (value) {
    case 1: return "00040000";
    case 2: return "00400000";
    default: return {};
    }
}

QByteArrayView clockSelectionMask(int value)
{
    switch (value) {
    case 1: return "00000001";
    case 2: return "00000002";
    case 3: return "00000003";
    default: return {};
    }
}

// Only the first call writes; the level of later calls has no effect.
void AssignmentList::openAt(int level)
{
    if (m_open)
        return;
    appendLine(m_out, level, "<assignmentList>");
    m_open = true;
}

// A list that was never opened writes nothing, so a source without assignments leaves no trace. To
// be called once, after the last assignment: the list still counts as open afterwards, and a
// second call would write the closing line again.
void AssignmentList::close()
{
    if (m_open)
        appendLine(m_out, m_level, "</assignmentList>");
}

void appendOutModuleAssignments(AssignmentList &list, DescriptorRun &run, std::int32_t sourceKind,
                                const ActionMatrix &matrix, int sourceIndex, std::int32_t moduleClass,
                                int extraLevels)
{
    // Collected apart from the list, because only the finished text tells whether the row commands
    // anything; opening the list first could leave it empty.
    QByteArray text;
    appendAssignmentOutModule(text, run, sourceKind, matrix, std::int16_t(sourceIndex), moduleClass, extraLevels);
    if (text.isEmpty())
        return;
    list.open();
    put(list.out(), text);
}

// The form decides how much of the four planes is used. Full derives direction, stored value and
// alternating zero from planes 0 and 1, and these alone can cause a command. The other forms need
// a value in plane 2; Fixed adds the three attributes as constants.
void appendDimmerCommands(AssignmentList &list, const ActionMatrix &matrix, int sourceIndex, DimForm form,
                          int assignmentLevel)
{
    constexpr int Modules = 32;
    constexpr int Channels = 4;
    // The offsets below count on 32 modules of four channels with four planes each, so any other
    // shape is refused before a cell is read.
    if (matrix.targets() != Modules * Channels || matrix.planes() != 4)
        raiseError(errnum::BadArgument, QStringLiteral("appendDimmerCommands"),
                   QStringLiteral("appendDimmerCommands failed. Not a dimmer matrix: %1")
                       .arg(QLatin1String(matrix.name())));
    const std::int16_t *row = matrix.row(sourceIndex);
    if (cellsAllZero(row, matrix.rowSize()))
        return;
    QByteArray &out = list.out();
    for (int m = 0; m < Modules; ++m) {
        bool opened = false;
        for (int c = 0; c < Channels; ++c) {
            // Module 2, channel 3 starts at cell (2 * 4 + 3) * 4 = 44.
            const std::int16_t *p = row + std::size_t(m * Channels + c) * 4;
            const int p0 = p[0], p1 = p[1], p2 = p[2], p3 = p[3];
            // One number carries two marks: 1 is the first, 16 the second, 17 both, and any other
            // value neither. In plane 0 they mean up and alternating zero, in plane 1 down and
            // calling the stored value.
            const bool flag0 = p0 == 1 || p0 == 16 || p0 == 17;
            const bool flag1 = p1 == 1 || p1 == 16 || p1 == 17;
            const bool commanded = form == DimForm::Full ? (flag0 || flag1 || p2 != 0) : p2 != 0;
            if (!commanded)
                continue;
            // Opened by the first channel with a command, so a module without any gets no element.
            if (!opened) {
                list.open();
                appendAssignmentStart(out, assignmentLevel, "masterDimModule", m);
                opened = true;
            }
            // 0 in plane 2 stands for no value, so a real value of 0 is stored as 1. Going out, 1
            // becomes 0, a missing value becomes 1, and 50 stays 50. A missing value gets this far
            // only in the Full form, through one of the flags.
            const int value = p2 == 0 ? 1 : (p2 == 1 ? 0 : p2);
            put(out, indent(assignmentLevel + 1));
            put(out, "<dim");
            appendAttribute(out, "channelIndex", c);
            appendAttribute(out, "value", value);
            appendAttribute(out, "speed", p3);
            if (form == DimForm::Full) {
                const bool up = p0 == 1 || p0 == 17;
                const bool alternateValueZero = p0 == 16 || p0 == 17;
                const bool down = p1 == 1 || p1 == 17;
                const bool callStoredValue = p1 == 16 || p1 == 17;
                // "hold" is left when neither direction is marked, for example when plane 0 is 16
                // and plane 1 is 0.
                const char *direction = up ? (down ? "alternateUpDown" : "up") : (down ? "down" : "hold");
                put(out, " direction=\"");
                put(out, direction);
                // Both texts begin with the quote that ends the direction, so they must follow it
                // directly.
                put(out, callStoredValue ? "\" callStoredValue=\"yes\"" : "\" callStoredValue=\"no\"");
                put(out, alternateValueZero ? " alternateValueZero=\"yes\"" : " alternateValueZero=\"no\"");
            } else if (form == DimForm::Fixed) {
                put(out, " direction=\"hold\" callStoredValue=\"no\" alternateValueZero=\"no\"");
            }
            put(out, " />\r\n");
        }
        if (opened)
            appendLine(out, assignmentLevel, "</assignment>");
    }
}

void appendMaskAssignments(AssignmentList &list, const ActionMatrix &matrix, int sourceIndex, MaskTarget target,
                           int level)
{
    const std::int16_t *row = matrix.row(sourceIndex);
    if (cellsAllZero(row, matrix.rowSize()))
        return;
    const int targets = matrix.targets();
    const int planes = matrix.planes();
    // Asked again for the first plane alone, since the test above also sees values in the other
    // planes, which command nothing here.
    bool any = false;
    for (int t = 0; t < targets && !any; ++t)
        any = row[t * planes] != 0;
    if (!any)
        return;
    list.open();
    QByteArrayView className;
    // The three mask functions share one signature, so the loop below needs no switch. A new
    // MaskTarget needs its own case, or the pointer stays null when it is called.
    QByteArrayView (*maskOf)(int) = nullptr;
    switch (target) {
    case MaskTarget::Timer:
        className = "masterTimerModule";
        maskOf = timerMask;
        break;
    case MaskTarget::Template:
        className = "masterTemplateModule";
        maskOf = templateMask;
        break;
    case MaskTarget::ClockSelection:
        className = "masterTimeSwitchModule";
        maskOf = clockSelectionMask;
        break;
    }
    QByteArray &out = list.out();
    for (int t = 0; t < targets; ++t) {
        const QByteArrayView mask = maskOf(row[t * planes]);
        if (!mask.isEmpty())
            appendMaskAssignment(out, level, className, t, mask);
    }
}

// The two matrices run in parallel: the command of slot 5 goes out with the volume of slot 5.
// Volumes alone do not open the list; at least one slot must have a command.
void appendAudioAssignments(AssignmentList &list, const ActionMatrix &commands, const ActionMatrix &volumes,
                            int sourceIndex, int extraLevels, int openLevel)
{
    constexpr int Slots = 32;
    const std::int16_t *command = commands.row(sourceIndex);
    const std::int16_t *volume = volumes.row(sourceIndex);
    if (commands.targets() < Slots || volumes.targets() < Slots)
        raiseError(errnum::BadArgument, QStringLiteral("appendAudioAssignments"),
                   QStringLiteral("appendAudioAssignments failed. Not an audio matrix"));
    bool any = false;
    for (int u = 0; u < Slots && !any; ++u)
        any = command[u] != 0;
    if (!any)
        return;
    list.openAt(openLevel);
    for (int u = 0; u < Slots; ++u)
        appendUpnpAssignment(list.out(), command[u], std::int16_t(u), volume[u], extraLevels);
}

namespace {

// 7 is also the digit that maskDigit gives for code 1 of a thermostat, the case for which
// switchWord says "followState".
char follows(std::int32_t code, int stateCode) { return code == stateCode ? '7' : '0'; }

// The blind channels whose virtual contacts follow the state: one
// assignment per module holding a blind element per matching contact.
void appendContactFollowers(QByteArray &out, const std::function<void()> &openList, QByteArrayView className,
                            const CodeIndex &modules, const StateFollowSources::Contacts *contacts, int channels,
                            int stateCode)
{
    // Indexed by the contact's place in Contacts, so the order of these texts must match the order
    // in which the four contacts are stored. Each begins with the quote that ends the channel
    // index.
    static constexpr QByteArrayView Commands[4] = {
        "\" command=\"enableLowerLimit\" action=\"followState\" />\r\n",
        "\" command=\"enableCleaningLock\" relativePosition=\"-1\" relativeTilt=\"-1\" action=\"followState\" />\r\n",
        "\" command=\"enableWeatherLock\" relativePosition=\"-1\" relativeTilt=\"-1\" action=\"followState\" />\r\n",
        "\" command=\"enableLockoutProtection\" relativePosition=\"-1\" relativeTilt=\"-1\" action=\"followState\" "
        "/>\r\n",
    };
    // Visits only the modules listed under this state. The element is opened before any contact is
    // compared, so the index must agree with the contacts, or an element without commands would be
    // written.
    modules.forEach(stateCode, [&](int m) {
        openList();
        appendAssignmentStart(out, 5, className, m);
        for (int c = 0; c < channels; ++c) {
            // The contacts of all modules lie in one flat array: module 3 with four channels,
            // channel 1, is entry 13.
            const StateFollowSources::Contacts &channel = contacts[m * channels + c];
            for (int j = 0; j < 4; ++j) {
                // Each contact is compared by itself, so a channel with two contacts on the same
                // state gets two commands.
                if (channel[std::size_t(j)] != stateCode)
                    continue;
                put(out, indent(6));
                put(out, "<blind channelIndex=\"");
                appendNumber(out, c);
                put(out, Commands[j]);
            }
        }
        appendLine(out, 5, "</assignment>");
    });
}

}  // namespace

// beforeFirst runs once, right before the first line, and not at all when no LED follows the code.
// This lets appendStateFollowList open its list only when needed.
void appendKeyLedFollowers(QByteArray &out, DescriptorRun &run, int code, const std::function<void()> &beforeFirst)
{
    const std::int16_t *leds = run.data().array_InputLedFeedback.data();
    bool first = true;
    run.stateFollowSources().ledAddresses.forEach(code, [&](int a) {
        // Four LEDs per address: address 10 starts at cell 40.
        const std::int16_t *k = leds + a * 4;
        if (first) {
            beforeFirst();
            first = false;
        }
        // LED 0 stands last: if only k[1] holds the code, the mask is "00000070".
        const char mask[] = {'0', '0', '0', '0', follows(k[3], code), follows(k[2], code), follows(k[1], code),
                             follows(k[0], code)};
        appendMaskAssignment(out, 5, "masterInModule", a, QByteArrayView(mask, 8));
    });
}

// familiesNaming tells in one lookup which kinds of input name the state, so a state that nobody
// follows ends here, and the loops over unconcerned families stop at their first test.
void appendStateFollowList(QByteArray &out, DescriptorRun &run, int s, bool withThermostats)
{
    const StateFollowSources &f = run.stateFollowSources();
    const std::uint8_t families = f.familiesNaming(s);
    if (families == 0)
        return;
    bool listOpen = false;
    // Called before each assignment, as any of the sections may be the first to write; the flag
    // keeps the list from being opened twice.
    const std::function<void()> openList = [&] {
        if (!listOpen) {
            appendLine(out, 4, "<assignmentList>");
            listOpen = true;
        }
    };

    // 1. Key LEDs.
    appendKeyLedFollowers(out, run, s, openList);

    // 2. Enabling inputs of the weather functions in use.
    for (int w = 0; w < model::WeatherFunctions && (families & StateFollowSources::WeatherInputs); ++w) {
        const StateFollowSources::Weather &e = f.weather[std::size_t(w)];
        if (!e.inUse)
            continue;
        // Link 1 has a single input, so its mask is fixed; links 2 and 3 have two, and either may
        // follow the state.
        if (e.link == 1 && e.outputA == s) {
            openList();
            appendMaskAssignment(out, 5, "masterLogicModule", w, "00000000070");
        } else if ((e.link == 2 || e.link == 3) && (e.outputA == s || e.outputB == s)) {
            openList();
            // Output A stands second to last and B before it: a match of B alone gives
            // "00000000700".
            const char mask[] = {'0', '0', '0', '0', '0', '0', '0', '0', follows(e.outputB, s), follows(e.outputA, s),
                                 '0'};
            appendMaskAssignment(out, 5, "masterLogicModule", w, QByteArrayView(mask, 11));
        }
    }

    // 3. and 4. Virtual contacts of the motor channels of switch modules and
    // of the decentral blind channels.
    appendContactFollowers(out, openList, "masterBlindModule", f.regContactModules, f.regContacts.data(), 4, s);
    appendContactFollowers(out, openList, "masterInModule", f.dezContactAddresses, f.dezContacts.data(), 2, s);

    // 5. Enable and select inputs of the function modules in use.
    for (int t = 0; t < model::FunctionModules && (families & StateFollowSources::TemplateInputs); ++t) {
        const StateFollowSources::Template &e = f.templates[std::size_t(t)];
        if (!e.described)
            continue;
        // Mode 1 looks at the first enable input alone, modes 2 and 3 at both; other modes write
        // no enable mask.
        if (e.enableMode == QLatin1String("1")) {
            if (e.enable0 == s) {
                openList();
                appendMaskAssignment(out, 5, "masterTemplateModule", t, "0000007");
            }
        } else if (e.enableMode == QLatin1String("2") || e.enableMode == QLatin1String("3")) {
            if (e.enable0 == s || e.enable1 == s) {
                openList();
                const char mask[] = {'0', '0', '0', '0', '0', follows(e.enable1, s), follows(e.enable0, s)};
                appendMaskAssignment(out, 5, "masterTemplateModule", t, QByteArrayView(mask, 7));
            }
        }
        // Not an else branch: a module whose enable and select inputs follow the same state gets
        // two assignments. A match of select0 alone gives "0000700".
        if (e.selectsByTrigger && (e.select0 == s || e.select1 == s)) {
            openList();
            const char mask[] = {'0', '0', '0', follows(e.select1, s), follows(e.select0, s), '0', '0'};
            appendMaskAssignment(out, 5, "masterTemplateModule", t, QByteArrayView(mask, 7));
        }
    }

    // 6. Inputs of the logic modules in use (masterLogicModule 32 to 63).
    for (int l = 0; l < model::LogicModules && (families & StateFollowSources::LogicInputs); ++l) {
        const StateFollowSources::Logic &e = f.logic[std::size_t(l)];
        if (!e.described)
            continue;
        // The stored text is one less than the number of inputs, "2" meaning three. An unknown
        // text leaves 0 inputs, which can never match.
        int inputs = 0;
        if (e.inputCount == QLatin1String("0"))
            inputs = 1;
        else if (e.inputCount == QLatin1String("1"))
            inputs = 2;
        else if (e.inputCount == QLatin1String("2"))
            inputs = 3;
        bool match = false;
        for (int i = 0; i < inputs; ++i)
            match = match || e.inputs[std::size_t(i)] == s;
        if (!match)
            continue;
        openList();
        char mask[] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
        // Input 0 stands at place 7, the next ones to its left: a match of inputs 0 and 2 gives
        // "00000707000".
        for (int i = 0; i < inputs; ++i)
            mask[7 - i] = follows(e.inputs[std::size_t(i)], s);
        appendMaskAssignment(out, 5, "masterLogicModule", 32 + l, QByteArrayView(mask, 11));
    }

    // 7. Thermostat inputs, from the valve test down to the changeover.
    if (withThermostats && (families & StateFollowSources::ThermostatInputs)) {
        for (int h = 0; h < model::Thermostats; ++h) {
            const StateFollowSources::Thermostat &e = f.thermostats[std::size_t(h)];
            if (!e.hasAddress)
                continue;
            bool match = false;
            for (std::int32_t code : e.inputs)
                match = match || code == s;
            if (!match)
                continue;
            openList();
            char mask[16];
            std::fill(mask, mask + 16, '0');
            // The seven inputs fill places 13 down to 7, and the last two places stay 0. A match
            // of input 6 alone gives "0000000700000000".
            for (int i = 0; i < 7; ++i)
                mask[13 - i] = follows(e.inputs[std::size_t(i)], s);
            appendMaskAssignment(out, 5, "masterRoomClimateModule", h, QByteArrayView(mask, 16));
        }
    }

    if (listOpen)
        appendLine(out, 4, "</assignmentList>");
}

}  // namespace qov::descriptor
