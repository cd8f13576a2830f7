#pragma once
// The live test of motor drives: a decentral motor actuator (on a bus
// coupler or in a push-button device) or the four motors of a REG blind
// module. The setState and getState bodies, the commands of the seven
// buttons of a motor row, which drive types have slats, and one opening of
// a motor test window with the states it shows.

#include "outputs/outputtest.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace qov::outputs {

// A decentral motor actuator: "masterBlindModule" on a bus coupler,
// "masterInModule" with the channel list in a push-button device; each
// channel names its class.
TestModule singleMotorTestModule(int address, bool isOutputModule);
// A REG blind module: "masterBlindModule", channel lines without a class.
TestModule regBlindTestModule(int module);

// The channels first to last, each with the same attribute text
// (blindCommandAttributes) for setState; index (and class) for getState.
QByteArray blindStateBody(const TestModule &module, const QString &action, int first, int last,
                          const QByteArray &attributes = {});

// The seven buttons of a motor row.
enum class MotorButton { Up, Down, Stop, Position30, Position70, Tilt30, Tilt70 };
QByteArray motorButtonAttributes(MotorButton button);

// Whether a motor's slat buttons may be enabled: drive-type codes 00 and 01
// have slats. nullopt when the first two characters are not a number.
std::optional<bool> driveTypeHasSlats(const QString &driveType);

// One opening of a motor test window: motors first to last are shown and
// read. The states start empty at each opening.
class MotorTestRun : public TestRun {
public:
    MotorTestRun(ProjectData &data, TestModule module, int first, int last);

    // A button of a motor row. Busy while another request runs.
    Result command(int motor, MotorButton button);
    // "Status aktualisieren", the periodic reading and the reading at opening.
    Result refresh();

    int first() const { return m_first; }
    int last() const { return m_last; }
    const MotorDisplay &display() const { return m_display; }

private:
    Result exchangeMotors(const QString &action, int first, int last, const QByteArray &attributes);

    TestModule m_module;
    int m_first;
    int m_last;
    MotorDisplay m_display;
};

}  // namespace qov::outputs
