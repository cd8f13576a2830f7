#pragma once
// The switch outputs that the lists of contacts and LED feedbacks offer: REG
// modules 0 to 127, channels 0 to 7, as "o05-3: name" with the output number
// module × 8 + channel. Motor modules (technologies 1, 2, 5, 6) and the
// decentral M/M actuator (41) offer nothing, technology 40 its channels 0
// and 1, technology 42 its channel 0; any other technology, none included,
// all eight.

#include "core/projectdata.h"

#include <QList>
#include <QString>
#include <array>

namespace qov {

// A list entry and the code it stands for.
struct CodedEntry {
    QString text;
    int code = 0;
    friend bool operator==(const CodedEntry &, const CodedEntry &) = default;
};

// The entries of FillSwitchOutputComboBox in their order; an unnamed channel
// only when includeUnnamed is set.
QList<CodedEntry> switchOutputEntries(const ProjectData &pd, bool includeUnnamed);

// "o" + two-digit module + "-" + channel + ": " + name.
QString switchOutputListText(int module, int channel, const QString &name);
// "d" + two-digit module + "-" + channel + ": " + name.
QString dimmerListText(int module, int channel, const QString &name);
// "i" + three-digit input address + "-" + channel + ": " + name.
QString dezListText(int address, int channel, const QString &name);

// Addresses held by at least one device slot of generation 3 (a push button
// with a built-in actuator), found in one pass over the slots. A slot whose
// address text is not a number holds none.
std::array<bool, model::InputAddresses> builtInActuatorAddresses(const ProjectData &pd);

// The named outputs whose state can feed a weather function's enabling or
// a thermostat's input, with their LED feedback codes: switch outputs of
// every module but the motor modules (technologies 1, 2, 5, 6), all eight
// channels; switch channels of push buttons with a built-in actuator (40
// both channels, 42 channel 0), each address once; dimmer channels. A
// module or actuator whose technology text does not begin with a number
// offers nothing.
QList<CodedEntry> namedOutputEntries(const ProjectData &pd);
// The tail of that list, which the logic modules' inputs share: the named
// switch channels of push buttons with a built-in actuator, then the named
// dimmer channels.
QList<CodedEntry> builtInActuatorAndDimmerEntries(const ProjectData &pd);
constexpr int FirstDimmerFeedbackCode = 1024;
constexpr int FirstDezFeedbackCode = 1344;

}  // namespace qov
