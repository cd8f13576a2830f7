/*
 * Fills one Setup for a two-channel switch actuator from the Test fields and passes it to load as
 * the last step. TestIsOutputAddress decides the address limit, the label letter and the tables,
 * while TestTechnology only goes into the choice of the module.
 */
#include "outputs/ui/ausgangssimu_single_switch.h"

#include "core/projectdata.h"
#include "core/textroutines.h"

namespace qov::outputs::ui {

Ausgangssimu_Single_Switch::Ausgangssimu_Single_Switch(ProjectData &data, QWidget *parent)
    : SwitchTestWindow(data, parent)
{
    setObjectName(QStringLiteral("Ausgangssimu_Single_Switch"));
    const bool output = data.TestIsOutputAddress != 0;
    const int address = qBound(0, int(data.TestAddress), output ? 127 : 255);
    const QString digits = PadToThreeDigits(std::int16_t(address));
    const QString family = output ? QStringLiteral("o") : QStringLiteral("i");
    Setup setup;
    setup.module = singleTestModule(address, output, data.TestTechnology);
    // An actuator has two channels.
    setup.first = qBound(0, int(data.TestChannelFirst), 1);
    setup.last = qBound(setup.first, int(data.TestChannelLast), 1);
    setup.caption = QStringLiteral("Baugruppe ") + family + digits + QStringLiteral(", Standort: ") +
                    (output ? data.array_SwitchModuleLocation[address] : data.array_DezModuleLocation[address]);
    setup.labelPrefix = family + digits + QStringLiteral("-");
    // The list gets eight names in either case, so its position equals the channel. For an i
    // device channels 2 to 7 get empty names, since address 10, channel 2 would read index 22, the
    // first entry of address 11.
    for (int channel = 0; channel < 8; ++channel) {
        if (output)
            setup.names.append(data.array_SwitchOutputNameEdit[address * 8 + channel]);
        else
            setup.names.append(channel < 2 ? data.array_DezOutputNameEdit[address * 2 + channel] : QString());
    }
    load(setup);
}

}  // namespace qov::outputs::ui
