#pragma once
// "Ausgänge testen" of one decentral switch actuator: the channels
// TestChannelFirst to TestChannelLast of the actuator handed over with
// prepareSingleTest, on a bus coupler ("o" + three-digit slot) or in a
// push-button device ("i" + three-digit input address).

#include "outputs/ui/switchtestwindow.h"

namespace qov::outputs::ui {

class Ausgangssimu_Single_Switch final : public SwitchTestWindow {
    Q_OBJECT
public:
    explicit Ausgangssimu_Single_Switch(ProjectData &data, QWidget *parent = nullptr);
};

}  // namespace qov::outputs::ui
