/*
 * Sends motor commands and status queries to the Master and turns the replies into display texts.
 * A button press and a status query take the same path: exchangeMotors builds the envelope, hands
 * it to TestRun::exchange and passes a usable reply to readMotorStates. A command's reply
 * therefore refreshes the display just as a query does. The display lasts from one exchange to the
 * next.
 */
#include "outputs/motortest.h"

#include "core/outputlookups.h"
#include "core/numbers.h"
#include "master/endpoints.h"
#include "master/requestbodies.h"

namespace qov::outputs {

TestModule singleMotorTestModule(int address, bool isOutputModule)
{
    if (!isOutputModule)
        return {master::endpoints::ClassInModule, address, true, true};
    // A bus-coupler actuator is a blind module whatever its technology.
    return {master::endpoints::ClassBlindModule, address, false, true};
}

TestModule regBlindTestModule(int module) { return {master::endpoints::ClassBlindModule, module, false, false}; }

QByteArray blindStateBody(const TestModule &module, const QString &action, int first, int last,
                          const QByteArray &attributes)
{
    const bool set = action == master::endpoints::ActionSetState;
    master::SoapModule element;
    element.moduleClass = module.moduleClass;
    element.index = module.index;
    if (module.channelList)
        element.childLines.append(QByteArrayLiteral("<u:physicalOutputChannelList>"));
    // Both ends are included: first equal to last gives one line, last below first gives none.
    for (int channel = first; channel <= last; ++channel) {
        QByteArray line = "<u:channel index=\"" + QByteArray::number(channel) + '"';
        if (module.channelClass)
            line += " class=\"masterBlindModuleChannel\"";
        if (set)
            line += ' ' + attributes;
        line += " />";
        element.childLines.append(line);
    }
    if (module.channelList)
        element.childLines.append(QByteArrayLiteral("</u:physicalOutputChannelList>"));
    return master::SoapRequestFrame(action, master::SoapModuleListLines({element}));
}

QByteArray motorButtonAttributes(MotorButton button)
{
    switch (button) {
    case MotorButton::Up: return blindCommandAttributes(12, -1, -1);
    case MotorButton::Down: return blindCommandAttributes(13, -1, -1);
    case MotorButton::Stop: return blindCommandAttributes(11, -1, -1);
    // Positions go out in per mille; percentText shows 300 as 30 %.
    case MotorButton::Position30: return blindCommandAttributes(14, 300, -1);
    case MotorButton::Position70: return blindCommandAttributes(14, 700, -1);
    // The slat box counts from the upper end: 30 % is tilt 700.
    case MotorButton::Tilt30: return blindCommandAttributes(15, -1, 700);
    case MotorButton::Tilt70: return blindCommandAttributes(15, -1, 300);
    }
    return {};
}

std::optional<bool> driveTypeHasSlats(const QString &driveType)
{
    // Only the first two characters count: "01" gives true, "02" gives false.
    const std::optional<std::int16_t> code = tryInt16(driveType.left(2));
    if (!code)
        return std::nullopt;
    return *code == 0 || *code == 1;
}

// m_last is bounded by m_first, which is declared before it and so already set: 2 and 9 become 2
// to 3, 2 and 0 become 2 to 2.
MotorTestRun::MotorTestRun(ProjectData &data, TestModule module, int first, int last)
    : TestRun(data), m_module(std::move(module)), m_first(qBound(0, first, MotorCount - 1)),
      m_last(qBound(m_first, last, MotorCount - 1))
{
}

TestRun::Result MotorTestRun::exchangeMotors(const QString &action, int first, int last, const QByteArray &attributes)
{
    const std::optional<TestVerdict> verdict =
        exchange(action, blindStateBody(m_module, action, first, last, attributes), true);
    if (!verdict)
        return Result::Busy;
    // Clears all four motors, not just those asked for, and leaves the status rows. This has to
    // precede the failure test, where ModuleUnknown returns; NotConnected goes on to read.
    if (*verdict == TestVerdict::ModuleUnknown || *verdict == TestVerdict::NotConnected) {
        m_display.position.fill(QString());
        m_display.tilt.fill(QString());
    }
    if (isFailedVerdict(*verdict))
        return Result::Failed;
    readMotorStates(replyBytes(), first, last, m_display);
    return Result::Done;
}

TestRun::Result MotorTestRun::command(int motor, MotorButton button)
{
    // For a motor outside the shown range nothing is sent or logged.
    if (motor < m_first || motor > m_last)
        return Result::Nothing;
    return exchangeMotors(master::endpoints::ActionSetState, motor, motor, motorButtonAttributes(button));
}

TestRun::Result MotorTestRun::refresh()
{
    return exchangeMotors(master::endpoints::ActionGetState, m_first, m_last, {});
}

}  // namespace qov::outputs
