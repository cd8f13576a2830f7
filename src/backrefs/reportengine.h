#pragma once
// The one builder of back-reference reports: what controls a target (the
// events of every source family whose action cell for it is set) and, for
// outputs, which active modules take its state as an input. Each report
// passes the target's label, name, matrices and reference code; the line
// forms, loops and filters are the same for every kind of target.

#include <QString>
#include <cstdint>
#include <optional>

namespace qov {
class ActionMatrix;
class ProjectData;
}  // namespace qov

namespace qov::backrefs {

// Which planes of a cell say that a source acts on the target.
enum class CellTest {
    PlaneZero,  // plane 0 alone (the action code of switch matrices)
    AnyPlane,   // any plane (dimmer matrices)
};

// How the clock lines are ordered.
enum class ClockOrder {
    WeekClocksFirst,  // S1 and S2 with their weekdays, then S3 and S4 "Täglich"
    ByBank,           // bank 0 days 0 to 7 (S1 then S3), then bank 1 (S2 then S4)
};

struct ReportPlan {
    QString label;
    QString name;
    int target = 0;  // the target's column in every matrix below
    CellTest cellTest = CellTest::PlaneZero;

    // One matrix per event family; nullptr where the target has none.
    const ActionMatrix *keys = nullptr;
    const ActionMatrix *weather = nullptr;
    const ActionMatrix *clocks = nullptr;
    const ActionMatrix *timers = nullptr;
    const ActionMatrix *thermostats = nullptr;
    const ActionMatrix *functionModules = nullptr;
    const ActionMatrix *cameras = nullptr;
    const ActionMatrix *logic = nullptr;

    // The restart line without its line end; empty for none.
    QString restartLine;
    // Timer steps are shown from 1 (steps 1 to 5) or from 0 (0 to 4).
    int firstTimerStep = 1;
    // Key inputs of a weather station name the weather function they report.
    bool weatherStationSuffix = true;
    ClockOrder clockOrder = ClockOrder::WeekClocksFirst;

    // The code under which LEDs, enabling, logic, function-module and
    // thermostat inputs and motor locks name the target; with it the report
    // gets its acts-on section.
    std::optional<int> referenceCode;
};

inline const QString CrLf = QStringLiteral("\r\n");

// The event matrices of a target family (the target word of the matrix
// names: "Switch", "TASwitch", "Dimmer", "Timer", "Template", "Upnp"), one
// per source family that has one.
void useTargetMatrices(ReportPlan &plan, const ProjectData &pd, QStringView targetWord);

// The restart line of a switch output by its state (0 off, 1 on, 2 as
// before), without its line end; empty for any other state.
QString switchRestartLine(std::int16_t state);

// The header line, without its line end.
QString headerLine(const QString &label, const QString &name);
// The heading of what an output acts on, without its line end.
QString actsOnHeading(const QString &label, const QString &name);
// "-------- Listenende " followed by 76 dashes.
QString endLine();

// Appends every line of the report but its end (the caller adds it): the
// header, the restart line, the event sections and the acts-on section.
// Returns whether any event or acts-on line was written.
bool appendReportBody(const ProjectData &pd, const ReportPlan &plan, QString &text);

// The whole report: its body, a blank line and the end line.
QString buildReport(const ProjectData &pd, const ReportPlan &plan);

}  // namespace qov::backrefs
