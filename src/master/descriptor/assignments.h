#pragma once
// Assignment lists of the descriptor: what an event source does to the
// switch, blind and decentral outputs (per module a mask of one digit per
// channel, or nested per-channel commands), to dimmer channels, timers,
// function modules, manual clock selections and audio slots, and which
// inputs follow an output's state.

#include "core/matrix.h"
#include "core/projectdata.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <functional>

namespace qov::descriptor {

class DescriptorRun;

// The source families as the assignment lists tell them apart. Only keys
// and thermostat signals change what a cell becomes.
namespace sourcekind {
constexpr int Keys = 0;
constexpr int FunctionModules = 4;
constexpr int CameraEvents = 5;
constexpr int Thermostats = 7;
constexpr int ResultSignals = 9;  // weather function states and logic results
constexpr int ClockEntries = 10;
constexpr int TimerEvents = 11;
}  // namespace sourcekind

// Whether `count` contiguous cells of a matrix are all 0.
bool cellsAllZero(const std::int16_t *cells, std::size_t count);
// Whether any target of a source row holds a non-zero value in one of the
// planes firstPlane to lastPlane, or in `plane` alone.
bool rowHasValue(const ActionMatrix &matrix, int source, int firstPlane, int lastPlane);
inline bool rowHasValue(const ActionMatrix &matrix, int source, int plane = 0)
{
    return rowHasValue(matrix, source, plane, plane);
}

// The assignment list of one source row against one target set: moduleClass
// 0 the decentral actuators (2 channels each), 1 or 3 the REG modules (8
// channels each); lines ended by CR LF, without indentation on the
// assignment lines; empty when the source acts on nothing in the set or for
// any other class. A matrix whose targets do not fit the set raises error 42.
QByteArray getAssignmentOutModule(DescriptorRun &run, std::int32_t sourceKind, const ActionMatrix &matrix,
                                  std::int16_t sourceIndex, std::int32_t moduleClass);
// The same list appended to out, every line `extraLevels` levels deeper.
void appendAssignmentOutModule(QByteArray &out, DescriptorRun &run, std::int32_t sourceKind,
                               const ActionMatrix &matrix, std::int16_t sourceIndex, std::int32_t moduleClass,
                               int extraLevels);

// One `<switch .../>` line of a decentral switch channel, or empty.
QByteArray getSwitchCommand(std::int16_t channelIndex, std::int16_t actionValue, std::int32_t sourceKind);
// One `<blind .../>` line of a blind channel, or empty. positionValue is the
// plane-1 value, tiltValue 1000 minus the plane-2 value.
QByteArray getBlindCommand(std::int16_t channelIndex, std::int16_t actionValue, std::int16_t keyFunction,
                           std::int16_t positionValue, std::int16_t tiltValue, std::int32_t sourceKind);
// Replaces actionValue by the channel's mask digit and sets maskPart to
// digit × 10^channelIndex.
void getMaskDigit(std::int16_t channelIndex, std::int16_t &actionValue, std::int32_t sourceKind,
                  std::int32_t &maskPart);

// One assignment that carries a mask and nothing inside, as a whole line
// at `level`: `<assignment moduleClass="..." moduleIndex="n" mask="..." />`.
void appendMaskAssignment(QByteArray &out, int level, QByteArrayView moduleClass, int index, QByteArrayView mask);
// The start tag of an assignment that holds commands, as a whole line at
// `level`: `<assignment moduleClass="..." moduleIndex="n">`.
void appendAssignmentStart(QByteArray &out, int level, QByteArrayView moduleClass, int index);

// The masks of the assignments to timers, function modules and manual clock
// selections; the empty view for a value that writes no element.
QByteArrayView timerMask(int value);
QByteArrayView templateMask(int value);
QByteArrayView clockSelectionMask(int value);

// The `<assignmentList>` element of one source: opened at most once, by the
// first target family that asks for it, closed after the last family when
// it was opened.
class AssignmentList {
public:
    AssignmentList(QByteArray &out, int level) : m_out(out), m_level(level) {}
    void open() { openAt(m_level); }
    // Opens with the start tag at another level (the end tag keeps the
    // list's level).
    void openAt(int level);
    void close();
    bool isOpen() const { return m_open; }
    QByteArray &out() { return m_out; }
    int level() const { return m_level; }

private:
    QByteArray &m_out;
    int m_level;
    bool m_open = false;
};

// The list of getAssignmentOutModule, `extraLevels` deeper; a non-empty list
// opens the assignment list.
void appendOutModuleAssignments(AssignmentList &list, DescriptorRun &run, std::int32_t sourceKind,
                                const ActionMatrix &matrix, int sourceIndex, std::int32_t moduleClass,
                                int extraLevels);

// How a dimmer matrix cell becomes a `dim` element: the full form reads the
// flags of planes 0 and 1, the fixed form always holds, the value-only form
// carries value and speed alone.
enum class DimForm { Full, Fixed, ValueOnly };
// The dimmer commands of one source row, grouped by dimmer module: the
// masterDimModule assignment at assignmentLevel, its dim elements one level
// deeper. The first commanded channel opens the list.
void appendDimmerCommands(AssignmentList &list, const ActionMatrix &matrix, int sourceIndex, DimForm form,
                          int assignmentLevel);

// The targets with a mask: timers, function modules, manual clock
// selections. Any non-zero cell of the row opens the list; each cell with a
// mask writes one empty assignment at `level`.
enum class MaskTarget { Timer, Template, ClockSelection };
void appendMaskAssignments(AssignmentList &list, const ActionMatrix &matrix, int sourceIndex, MaskTarget target,
                           int level);

// The audio actions of one source row over the 32 slots: any non-zero
// command opens the list (its start tag at openLevel); each slot's element
// is appended `extraLevels` deeper than its own levels 4 and 5.
void appendAudioAssignments(AssignmentList &list, const ActionMatrix &commands, const ActionMatrix &volumes,
                            int sourceIndex, int extraLevels, int openLevel);

// The input modules whose key LEDs show `code`: per input address with such
// a key one empty masterInModule assignment at level 5, its mask "0000" and a
// digit per key from key 3 down to key 0 (7 where the key shows the code).
// beforeFirst runs before the first of them.
void appendKeyLedFollowers(QByteArray &out, DescriptorRun &run, int code, const std::function<void()> &beforeFirst);

// The state-follow assignment list of an output whose state code is
// stateCode: the list at level 4, assignments at 5, nested commands at 6;
// nothing when no source follows it. Dimmer channels leave the thermostats
// out.
void appendStateFollowList(QByteArray &out, DescriptorRun &run, int stateCode, bool withThermostats);

}  // namespace qov::descriptor
