#pragma once
// "Motoren testen" of one decentral motor actuator: the motors
// TestChannelFirst to TestChannelLast of the actuator handed over with
// prepareSingleTest, on a bus coupler ("o" + three-digit slot) or in a
// push-button device ("i" + three-digit input address).

#include "outputs/ui/motortestwindow.h"

namespace qov::outputs::ui {

class Ausgangssimu_Single_Motor final : public MotorTestWindow {
    Q_OBJECT
public:
    explicit Ausgangssimu_Single_Motor(ProjectData &data, QWidget *parent = nullptr);
};

}  // namespace qov::outputs::ui
