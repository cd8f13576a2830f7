#pragma once
// Reading the project files older than version 11: one value per line,
// without titles or counts, every block's length known from the version,
// from flags read earlier in the same file and from the combinations in
// use. The version-10 reader and the reader of versions 8 and 9 share the
// line forms here, the run of blocks from the restart states of the switch
// outputs to the Web-App element line, and the blocks of the first stretch
// that both files hold in the same form (notes, project id and catch-up
// values, a weather function's lines, combinations, old texts and clock
// parameters, key and clock-entry rows, key LEDs).
//
// In skip mode a value that does not convert keeps what it held and is
// noted; in strict mode it ends the reading as damage. A file that ends
// early is damage in both modes.

#include "core/errors.h"
#include "projectfile/frame.h"

#include <QString>
#include <cstdint>

namespace qov {
class ProjectData;
class ActionMatrix;
}

namespace qov::projectfile {

class OldLines {
public:
    explicit OldLines(ProjectFileReader &r) : m_r(r) {}

    ProjectFileReader &reader() { return m_r; }

    // A line whole, as read, for the reader to take apart: an item line,
    // a code to convert, the notes, a reserve line. Nothing is cut.
    QString wholeLine() { return m_r.rawLine(); }
    // A text line into a field, cut to the longest text a field holds.
    void text(QString &v) { v = m_r.fieldText(m_r.rawLine()); }
    // Number lines; a line that does not convert keeps v in skip mode.
    void number(std::int16_t &v);
    void number(std::int32_t &v);
    void byte(std::uint8_t &v);
    // An empty line gives emptyValue, any other line is a number line.
    void numberOr(std::int16_t &v, std::int16_t emptyValue);
    void numberOr(std::int32_t &v, std::int32_t emptyValue);
    // 1 only for the exact text "1".
    void flag(std::int16_t &v) { v = m_r.lineView() == u"1" ? 1 : 0; }
    // One row of an action matrix: every target and plane one line, plane
    // inner; an empty line is no action.
    void matrixRow(ActionMatrix &m, int source, int targets, int planes);

    // A failing step: damage in strict mode, noted and passed over in skip
    // mode.
    template <class Take>
    void take(Take &&f)
    {
        if (!m_r.skipMode()) {
            f();
            return;
        }
        try {
            f();
        } catch (const QovError &e) {
            m_r.noteSkipped(e.description());
        }
    }

    // A progress step of n.
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            m_r.step();
    }

private:
    ProjectFileReader &m_r;
};

// Whether combination c has lines in the blocks stored per combination:
// its area text as read is not empty.
bool oldCombinationInUse(const ProjectData &pd, int combination);

// How a clock entry's switch value of the file becomes the model's value.
using ClockSwitchRecode = std::int16_t (*)(std::int16_t);

// From the restart states of the switch outputs to the restart levels of
// the dimmer channels: ten blocks, with a progress step of 10 after the
// input address kinds and after each clock matrix. Clock entries have rows
// only where array_LegacyByte256 is 1; their switch values pass through
// recode when one is given.
void readOldRestartToDimmerLevels(OldLines &lines, ProjectData &pd, ClockSwitchRecode recode = nullptr);

// The blocks of that stretch that a file holds: the oldest files lack the
// radio (version 8.00) and the Web-App (before 9.10).
struct OldGeneralBlocks {
    bool radio = true;
    bool webApp = true;
};

// From the old 256 values to the Web-App element line: general values,
// radio senders of the combinations in use, radio receivers, Web-App
// settings and elements, with progress steps of 10 after the general values
// and after the receivers (or where they would stand), and one per element.
void readOldGeneralToWebApp(OldLines &lines, ProjectData &pd, OldGeneralBlocks blocks = {});

// The project id and the three catch-up values, under "Allgemeine Werte".
void readOldProjectIdAndCatchUp(OldLines &lines, ProjectData &pd);

// The notes line, whose line breaks are the characters 250 (LF) and 253
// (CR).
QString decodeOldNotes(const QString &line);

// The 29 lines of one weather function. A wind threshold that is a number
// is taken by WindSpeedFactor (m/s of the older files to km/h); one that is
// not stays as read, in either mode, since nothing depends on it.
void readOldWeatherFunction(OldLines &lines, ProjectData &pd, int function);

// The matrix rows of the sources whose flag is 1, then a progress step of
// 10.
template <class Flags>
void readOldFlaggedRows(OldLines &lines, const Flags &flags, int sources, ActionMatrix &m, int targets, int planes)
{
    for (int s = 0; s < sources; ++s)
        if (flags[s] == 1)
            lines.matrixRow(m, s, targets, planes);
    lines.steps(10);
}

// The rows of the flagged keys to the switch outputs of the 64 old modules
// (plane 0), to the dimmer channels and to the timers, then the rows of the
// flagged clock entries to the timers; a progress step of 10 after each
// block. Version-10 files have 64 timers, the older ones 16.
void readOldKeyAndClockTimerRows(OldLines &lines, ProjectData &pd, int timers);

// How a device type that does not convert is taken: damage in both modes
// where later blocks hold items per device type, else like any value.
enum class OldDeviceTypes { Required, Skippable };

// The 256 area texts, then 307 lines for each combination in use: number,
// room text, kind, three lines per device slot and two per key (label and
// LED feedback code, converted), with a progress step of 10 after them.
void readOldCombinations(OldLines &lines, ProjectData &pd, OldDeviceTypes types);

// The old text tables (256 and 1024 lines) and the clock-entry parameters:
// four numbers per entry, then five texts per entry.
void readOldTextsAndClockParameters(OldLines &lines, ProjectData &pd);

// The 100 reserve lines, kept whole: later readers take their items apart.
// Lines 0 to 3 give the cameras of the old app, with webAppCameras lines 4
// to 11 the Web-App cameras; a camera text no field holds is cut and noted
// under its reserve line. Returns the file line of reserve line 0.
int readOldReserveLines(OldLines &lines, ProjectData &pd, bool webAppCameras);

// The label messages give a reserve line: its number and its file line.
QString reserveLineLabel(int line, int firstReserveLine);

// The key LED blocks that a file holds: the oldest files lack the inversion
// (before 9.11) and the brightness and blinking (before 9.20).
struct OldKeyLedBlocks {
    bool invert = true;
    bool brightness = true;
};

// The inversion of each key of the combinations in use, a progress step of
// 10 (also where the block would stand), then per combination in use the
// brightness and blinking of its keys and the blink times of its slots.
void readOldKeyLeds(OldLines &lines, ProjectData &pd, OldKeyLedBlocks blocks = {});

}  // namespace qov::projectfile
