#pragma once
// "Motoren testen" of a REG blind module: the four motors of
// CurrentSwitchModule, labelled "o" + two-digit module + "-" + the two
// output channels of the motor.

#include "outputs/ui/motortestwindow.h"

namespace qov::outputs::ui {

class Ausgangssimulation_Motor final : public MotorTestWindow {
    Q_OBJECT
public:
    explicit Ausgangssimulation_Motor(ProjectData &data, QWidget *parent = nullptr);
};

}  // namespace qov::outputs::ui
