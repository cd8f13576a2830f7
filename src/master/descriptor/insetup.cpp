// Operating parameters and temperature sensor of the second-generation
// 4-input module, from the parameter set stored under its address.

#include "master/descriptor/inputs.h"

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

struct Choice {
    const char16_t *stored;
    const char *word;
};

// The attribute word of a stored choice; texts the dialog never offers
// give "unknown".
template <std::size_t N>
const char *wordOf(const QString &text, const Choice (&choices)[N])
{
    for (const Choice &c : choices)
        if (text == QStringView(c.stored))
            return c.word;
    return "unknown";
}

constexpr Choice InputModes[] = {{u"Statisch", "normal"}, {u"Flanke", "edge"}};
constexpr Choice Debounce[] = {{u"Minimal = 2ms", "2ms"}, {u"Kurz = 4ms", "4ms"}, {u"Lang = 8ms", "8ms"}};
constexpr Choice Repetition[] = {{u"Aus", "off"}, {u"10s", "10s"}, {u"100s", "100s"}};
constexpr Choice LedTest[] = {{u"Ein", "on"}, {u"Aus", "off"}};

}  // namespace

QByteArray getInModuleSetup(const ProjectData &data, int address, int firstAddress)
{
    const int set = findSet(data, address, firstAddress);
    if (set < 0)
        return QByteArray();
    QByteArray line("<moduleSetup autoSendRoomClimateData=\"");
    line.append(sensorConnected(data.array_InModuleSensorType[set]) ? "yes" : "no");
    line.append("\" mode=\"");
    line.append(wordOf(data.array_InModuleInputMode[set], InputModes));
    line.append("\" inputDebounce=\"");
    line.append(wordOf(data.array_InModuleFilter[set], Debounce));
    line.append("\" inputStateRepetition=\"");
    line.append(wordOf(data.array_InModuleRepeat[set], Repetition));
    line.append("\" ledTest=\"");
    line.append(wordOf(data.array_InModuleLedTest[set], LedTest));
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
