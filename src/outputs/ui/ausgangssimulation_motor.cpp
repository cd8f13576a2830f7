/*
 * Describes all four motors of the current blind module in one Setup and passes it to load. The
 * module number is bounded first because it indexes the location, name and drive type tables.
 */
#include "outputs/ui/ausgangssimulation_motor.h"

#include "core/projectdata.h"
#include "core/textroutines.h"

namespace qov::outputs::ui {

Ausgangssimulation_Motor::Ausgangssimulation_Motor(ProjectData &data, QWidget *parent)
    : MotorTestWindow(data, parent)
{
    setObjectName(QStringLiteral("Ausgangssimulation_Motor"));
    const int module = qBound(0, int(data.CurrentSwitchModule), 127);
    const QString moduleLabel = QStringLiteral("o") + PadToTwoDigits(std::int16_t(module));
    Setup setup;
    setup.module = regBlindTestModule(module);
    setup.first = 0;
    setup.last = MotorCount - 1;
    setup.caption = QStringLiteral("Baugruppe ") + moduleLabel + QStringLiteral(", Standort: ") +
                    data.array_SwitchModuleLocation[module];
    for (int motor = 0; motor < MotorCount; ++motor) {
        setup.labels[std::size_t(motor)] = moduleLabel + QStringLiteral("-%1/%2").arg(2 * motor).arg(2 * motor + 1);
        // Names and drive types go by motor number, not by output channel: module 5, motor 3 is
        // labelled o05-6/7 but reads index 43. Entries 4 to 7 of the module's eight are not read
        // here.
        setup.names[std::size_t(motor)] = data.array_SwitchOutputNameEdit[module * 8 + motor];
        setup.driveTypes[std::size_t(motor)] = data.array_Mot_Typ[module * 8 + motor];
    }
    setup.slatMotors = MotorCount;
    setup.source = QStringLiteral("Ausgangssimulation_Motor.buttonsOnOff");
    setup.closeBox = false;
    load(setup);
}

}  // namespace qov::outputs::ui
