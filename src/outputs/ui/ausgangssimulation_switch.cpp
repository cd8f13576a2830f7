/*
 * Describes the eight outputs of the current switch module in one Setup and passes it to load,
 * after bounding the module number that indexes the location and name tables.
 */
#include "outputs/ui/ausgangssimulation_switch.h"

#include "core/projectdata.h"
#include "core/textroutines.h"

namespace qov::outputs::ui {

Ausgangssimulation_Switch::Ausgangssimulation_Switch(ProjectData &data, QWidget *parent)
    : SwitchTestWindow(data, parent)
{
    setObjectName(QStringLiteral("Ausgangssimulation_Switch"));
    const int module = qBound(0, int(data.CurrentSwitchModule), 127);
    const QString digits = PadToTwoDigits(std::int16_t(module));
    Setup setup;
    setup.module = regSwitchTestModule(module);
    setup.first = 0;
    setup.last = 7;
    setup.caption = QStringLiteral("Baugruppe o") + digits + QStringLiteral(", Standort: ") +
                    data.array_SwitchModuleLocation[module];
    setup.labelPrefix = QStringLiteral("o") + digits + QStringLiteral("-");
    // Appending in channel order makes the list position equal the channel number; module 5 takes
    // indexes 40 to 47.
    for (int channel = 0; channel < 8; ++channel)
        setup.names.append(data.array_SwitchOutputNameEdit[module * 8 + channel]);
    load(setup);
}

}  // namespace qov::outputs::ui
