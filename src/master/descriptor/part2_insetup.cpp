// Operating parameters and temperature sensor of the second-generation
// 4-input module, from the parameter set stored under its address.

#include "master/descriptor/part2_inputs.h"

#include "core/numbers.h"
#include "core/projectdata.h"

#include <QString>

namespace qov::descriptor {

namespace {

// The first set stored under exactly `address`, or -1.
int setOfAddress(const ProjectData &data, int address)
{
    for (int set = 0; set < model::InModuleSets; ++set) {
        const QString &stored = data.array_InModuleAddress[set];
        if (!stored.isEmpty() && leadingNumber(stored) == address)
            return set;
    }
    return -1;
}

// The set of the address, else of the nearest lower address of the same
// device. The fallback lets the further addresses of a device share the
// set stored under its first address; it must never reach below that, or
// a module without a set of its own would take over a neighbour's.
int findSet(const ProjectData &data, int address, int firstAddress)
{
    const int lowest = qMax(0, qMin(firstAddress, address));
    for (int a = address; a >= lowest; --a) {
        const int set = setOfAddress(data, a);
        if (set >= 0)
            return set;
    }
    return -1;
}

bool sensorConnected(const QString &sensorType)
{
    return sensorType == u"Generisch" || sensorType == u"NTC 5kOhm" || sensorType == u"NTC 10kOhm";
}

const char *inputModeWord(const QString &text)
{
    if (text == u"Statisch")
        return "normal";
    if (text == u"Flanke")
        return "edge";
    return "unknown";
}

const char *debounceWord(const QString &text)
{
    if (text == u"Minimal = 2ms")
        return "2ms";
    if (text == u"Kurz = 4ms")
        return "4ms";
    if (text == u"Lang = 8ms")
        return "8ms";
    return "unknown";
}

const char *repetitionWord(const QString &text)
{
    if (text == u"Aus")
        return "off";
    if (text == u"10s")
        return "10s";
    if (text == u"100s")
        return "100s";
    return "unknown";
}

const char *ledTestWord(const QString &text)
{
    if (text == u"Ein")
        return "on";
    if (text == u"Aus")
        return "off";
    return "unknown";
}

}  // namespace

QByteArray getInModuleSetup(const ProjectData &data, int address, int firstAddress)
{
    const int set = findSet(data, address, firstAddress);
    if (set < 0)
        return QByteArray();
    QByteArray line("<moduleSetup autoSendRoomClimateData=\"");
    line.append(sensorConnected(data.array_InModuleSensorType[set]) ? "yes" : "no");
    line.append("\" mode=\"");
    line.append(inputModeWord(data.array_InModuleInputMode[set]));
    line.append("\" inputDebounce=\"");
    line.append(debounceWord(data.array_InModuleFilter[set]));
    line.append("\" inputStateRepetition=\"");
    line.append(repetitionWord(data.array_InModuleRepeat[set]));
    line.append("\" ledTest=\"");
    line.append(ledTestWord(data.array_InModuleLedTest[set]));
    line.append("\" />\r\n");
    return line;
}

QByteArray getTemperatureInput(const ProjectData &data, int address, int firstAddress)
{
    const int set = findSet(data, address, firstAddress);
    if (set < 0)
        return QByteArray();
    const QString &sensor = data.array_InModuleSensorType[set];
    QByteArray line("<tSensorSetup ");
    if (sensor == u"Generisch")
        line.append("enabled=\"yes\" type=\"generic\" ");
    else if (sensor == u"NTC 5kOhm")
        line.append("enabled=\"yes\" type=\"ntc5kOhm\" ");
    else if (sensor == u"NTC 10kOhm")
        line.append("enabled=\"yes\" type=\"ntc10kOhm\" ");
    else
        line.append("enabled=\"no\" ");
    line.append("/>\r\n");
    return line;
}

}  // namespace qov::descriptor
