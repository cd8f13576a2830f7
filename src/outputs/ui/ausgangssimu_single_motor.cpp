/*
 * Turns the handed-over Test fields of the project data into one Setup for a two-motor actuator
 * and passes it to the base window. TestIsOutputAddress picks the device family, and with it the
 * address limit, the label letter and the tables that are read. load comes last because it
 * receives the finished Setup.
 */
#include "outputs/ui/ausgangssimu_single_motor.h"

#include "core/projectdata.h"
#include "core/textroutines.h"

namespace qov::outputs::ui {

Ausgangssimu_Single_Motor::Ausgangssimu_Single_Motor(ProjectData &data, QWidget *parent)
    : MotorTestWindow(data, parent)
{
    setObjectName(QStringLiteral("Ausgangssimu_Single_Motor"));
    const bool output = data.TestIsOutputAddress != 0;
    const int address = qBound(0, int(data.TestAddress), output ? 127 : 255);
    const QString moduleLabel = (output ? QStringLiteral("o") : QStringLiteral("i")) +
                                PadToThreeDigits(std::int16_t(address));
    Setup setup;
    setup.module = singleMotorTestModule(address, output);
    // An actuator has two motors.
    setup.first = qBound(0, int(data.TestChannelFirst), 1);
    // The lower bound is setup.first, so a reversed range shrinks to one motor: first 1 and last 0
    // give 1 to 1.
    setup.last = qBound(setup.first, int(data.TestChannelLast), 1);
    setup.caption = QStringLiteral("Baugruppe ") + moduleLabel + QStringLiteral(", Standort: ") +
                    (output ? data.array_SwitchModuleLocation[address] : data.array_DezModuleLocation[address]);
    for (int motor = 0; motor < MotorCount; ++motor) {
        setup.labels[std::size_t(motor)] =
            moduleLabel + QStringLiteral("-%1/%2").arg(2 * motor).arg(2 * motor + 1);
        if (output) {
            setup.names[std::size_t(motor)] = data.array_SwitchOutputNameEdit[address * 8 + motor];
            setup.driveTypes[std::size_t(motor)] = data.array_Mot_Typ[address * 8 + motor];
        } else if (motor < 2) {
            // These tables hold two entries per address: address 10, motor 1 reads index 21. Motor
            // 2 would read 22, which belongs to address 11, so the labels of motors 2 and 3 get no
            // name here.
            setup.names[std::size_t(motor)] = data.array_DezOutputNameEdit[address * 2 + motor];
            setup.driveTypes[std::size_t(motor)] = data.array_MotDez_Typ[address * 2 + motor];
        }
    }
    setup.slatMotors = 2;
    setup.source = QStringLiteral("Ausgangssimu_Single_Motor.buttonsOnOff");
    setup.closeBox = true;
    load(setup);
}

}  // namespace qov::outputs::ui
