#pragma once
// "Ausgänge testen" of a REG switch module: the eight channels of
// CurrentSwitchModule, labelled "o" + two-digit module + "-" + channel.

#include "outputs/ui/switchtestwindow.h"

namespace qov::outputs::ui {

class Ausgangssimulation_Switch final : public SwitchTestWindow {
    Q_OBJECT
public:
    explicit Ausgangssimulation_Switch(ProjectData &data, QWidget *parent = nullptr);
};

}  // namespace qov::outputs::ui
