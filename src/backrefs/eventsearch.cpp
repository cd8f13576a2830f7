/*
 * Turns the project data into the choices of the event search, and a chosen entry back into its
 * report. targetKinds gives the kind codes, fineEntries fills the list for one code,
 * preselectedPosition finds the starting row in it, and targetReport passes the chosen row to the
 * listing routine of that kind. Where the row does not tell the target, the entry carries the
 * target's number in data; otherwise the row itself is the number, so such a list must stay
 * complete and in order. No state is kept between calls.
 */
#include "backrefs/eventsearch.h"

#include "backrefs/dezreferences.h"
#include "backrefs/reports.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"

#include <array>

namespace qov::backrefs {

namespace {

QString pad2(int n) { return PadToTwoDigits(std::int16_t(n)); }
QString pad3(int n) { return PadToThreeDigits(std::int16_t(n)); }

const QString MotorFirst = QStringLiteral(" (Klemmen «Auf/Ab»)");
const QString Motor = QStringLiteral(" (Klemmen «Auf/Ab)");

// The technology code decides how a module's outputs are listed: codes 0 to 4 and 7 give eight
// single channels, 5 and 6 give four motors, and a module with another code is left out.
void switchOutputs(const ProjectData &pd, QList<FineEntry> &list)
{
    for (int m = 0; m < model::RegModules; ++m) {
        const int code = GetLeadingCode(pd.array_SwitchModuleTechnology.data()[m]);
        const QString head = QStringLiteral("o") + pad2(m);
        if ((code >= 0 && code <= 4) || code == 7) {
            for (int ch = 0; ch < 8; ++ch)
                list.append({head + QLatin1Char('-') + QString::number(ch) + QStringLiteral(": ") +
                                 pd.array_SwitchOutputName.data()[m * 8 + ch],
                             m * 8 + ch});
        } else if (code == 5 || code == 6) {
            // A motor takes two terminals in the text but one number in data. Motor 2 of module 3
            // reads "o03-4/5" and carries 3 * 8 + 2 = 26, which is also where its name is stored.
            for (int motor = 0; motor < 4; ++motor)
                list.append({head + QLatin1Char('-') + QString::number(2 * motor) + QLatin1Char('/') +
                                 QString::number(2 * motor + 1) + QStringLiteral(": ") +
                                 pd.array_SwitchOutputName.data()[m * 8 + motor] + (motor == 0 ? MotorFirst : Motor),
                             m * 8 + motor});
        }
    }
}

// The two entries of a decentral actuator by its technology code.
void actuatorEntries(QList<FineEntry> &list, const QString &head, int code, const QString &name0,
                     const QString &name1, int first, const QString &firstMotorSuffix)
{
    // Data counts outputs, not terminals: the second entry carries first + 1 even where its text
    // says "-2/3". Code 40 is two single outputs, 41 two motors, 42 a single output and a motor;
    // other codes add nothing.
    switch (code) {
    case 40:
        list.append({head + QStringLiteral("-0: ") + name0, first});
        list.append({head + QStringLiteral("-1: ") + name1, first + 1});
        break;
    case 41:
        list.append({head + QStringLiteral("-0/1: ") + name0 + firstMotorSuffix, first});
        list.append({head + QStringLiteral("-2/3: ") + name1 + Motor, first + 1});
        break;
    case 42:
        list.append({head + QStringLiteral("-0: ") + name0, first});
        list.append({head + QStringLiteral("-2/3: ") + name1 + Motor, first + 1});
        break;
    default:
        break;
    }
}

void dezOutputs(const ProjectData &pd, QList<FineEntry> &list)
{
    // How many slots hold a push button with built-in actuator at each
    // address: one pass over the slots; an address in two slots is listed
    // twice.
    std::array<int, model::InputAddresses> holders{};
    for (int s = 0; s < model::DeviceSlots; ++s) {
        const QString &address = pd.array_TasterAdresse.data()[s];
        // Only generation 3 counts as a push button with built-in actuator here; an empty address
        // marks a slot to pass over.
        if (address.isEmpty() || pd.array_KeyGeneration.data()[s] != 3)
            continue;
        // The range test must come before the count, since the number from the project text is
        // used as an array index.
        const auto a = tryInt32(address);
        if (a && *a >= 0 && *a < model::InputAddresses)
            ++holders[std::size_t(*a)];
    }
    for (int a = 0; a < model::InputAddresses; ++a)
        for (int n = 0; n < holders[std::size_t(a)]; ++n)
            actuatorEntries(list, QStringLiteral("i") + pad3(a), GetLeadingCode(pd.array_DezModuleTechnology.data()[a]),
                            pd.array_DezOutputName.data()[a * 2], pd.array_DezOutputName.data()[a * 2 + 1], a * 2,
                            MotorFirst);
    // The numbers of both groups overlap: address 8 and module 2 both give 16 and 17. Only the
    // leading "i" or "o" tells them apart, and preselectedPosition and targetReport rely on that
    // letter.
    for (int m = 0; m < model::RegModules; ++m)
        actuatorEntries(list, QStringLiteral("o") + pad3(m), GetLeadingCode(pd.array_SwitchModuleTechnology.data()[m]),
                        pd.array_SwitchOutputName.data()[m * 8], pd.array_SwitchOutputName.data()[m * 8 + 1], m * 8,
                        Motor);
}

template <typename Table>
void numbered(QList<FineEntry> &list, const QString &letter, const Table &names)
{
    // No entry is skipped, even with an empty name, because targetReport uses the row as the
    // target number.
    for (int i = 0; i < Table::size(); ++i)
        list.append({letter + pad2(i) + QStringLiteral(": ") + names.data()[i], std::nullopt});
}

}  // namespace

QList<KindEntry> targetKinds()
{
    using namespace targetkind;
    // The order shown differs from the codes: DezOutputs stands second but has code 8. Callers
    // must take the kind from the entry, not from its row.
    return {{QStringLiteral("Schaltausgänge REG"), SwitchOutputs}, {QStringLiteral("Schaltausgänge DEZ"), DezOutputs},
            {QStringLiteral("Dimmerausgänge REG"), DimmerOutputs}, {QStringLiteral("Timer"), Timers},
            {QStringLiteral("Funktionsmodule"), FunctionModules},  {QStringLiteral("Audiogeräte"), AudioDevices},
            {QStringLiteral("Temperatursensoren"), TemperatureSensors},
            {QStringLiteral("Schaltuhren"), ClockSelections}};
}

QList<FineEntry> fineEntries(const ProjectData &pd, int kind)
{
    QList<FineEntry> list;
    switch (kind) {
    case targetkind::SwitchOutputs:
        switchOutputs(pd, list);
        break;
    case targetkind::DimmerOutputs:
        // Data stays empty because the row is already the output number: module 2, channel 3
        // stands in row 11.
        for (int m = 0; m < model::DimmerModules; ++m)
            for (int ch = 0; ch < 4; ++ch)
                list.append({QStringLiteral("d") + pad2(m) + QLatin1Char('-') + QString::number(ch) +
                                 QStringLiteral(": ") + pd.array_DimmerOutputName.data()[m * 4 + ch],
                             std::nullopt});
        break;
    case targetkind::Timers:
        numbered(list, QStringLiteral("T"), pd.array_TimerText);
        break;
    case targetkind::FunctionModules:
        numbered(list, QStringLiteral("F"), pd.array_TemplateText);
        break;
    case targetkind::AudioDevices:
        numbered(list, QStringLiteral("A"), pd.array_UpnpName);
        break;
    case targetkind::TemperatureSensors:
        // Sensors without a text are skipped, so rows and thermostat numbers drift apart and data
        // has to carry the number.
        for (int t = 0; t < model::Thermostats; ++t)
            if (!pd.array_ThermoSens1.data()[t].isEmpty())
                list.append({pd.array_ThermoSens1.data()[t], t});
        break;
    case targetkind::ClockSelections: {
        const QString heads[] = {QStringLiteral("S1 Wochenschaltuhr: "), QStringLiteral("S2 Wochenschaltuhr: "),
                                 QStringLiteral("S3 Tagesschaltuhr: "), QStringLiteral("S4 Tagesschaltuhr: ")};
        for (int k = 0; k < model::Clocks; ++k)
            list.append({heads[k] + pd.array_ClockName.data()[k], std::nullopt});
        break;
    }
    case targetkind::DezOutputs:
        dezOutputs(pd, list);
        break;
    default:
        break;
    }
    return list;
}

int preselectedPosition(int kind, int item, const QString &prefix, const QList<FineEntry> &entries)
{
    if (entries.isEmpty() || kind < targetkind::SwitchOutputs || kind > targetkind::DezOutputs)
        return -1;
    if (kind == targetkind::SwitchOutputs || kind == targetkind::DezOutputs) {
        // An entry without data equals no item. The prefix counts for the decentral kind only,
        // where the same number can occur under "i" and "o".
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries[i].data == item && (kind == targetkind::SwitchOutputs || entries[i].text.startsWith(prefix)))
                return int(i);
        return 0;
    }
    return item >= 0 && item < entries.size() ? item : 0;
}

QString targetReport(ProjectData &pd, int kind, int position, const FineEntry &entry)
{
    // Used only by the kinds whose row is the target number; the others read entry.data.
    const auto number = std::int16_t(position);
    switch (kind) {
    case targetkind::SwitchOutputs:
        return listSwitchOutputReferences(pd, std::int16_t(entry.data.value_or(0)));
    case targetkind::DimmerOutputs:
        return listDimmerOutputReferences(pd, number);
    case targetkind::Timers:
        return listTimerReferences(pd, number);
    case targetkind::FunctionModules:
        return listFunctionModuleReferences(pd, number);
    case targetkind::AudioDevices:
        return listAudioDeviceReferences(pd, number);
    case targetkind::TemperatureSensors:
        return listTemperatureSensorReferences(pd, std::int16_t(entry.data.value_or(0)));
    case targetkind::ClockSelections:
        return listClockSelectionReferences(pd, number);
    case targetkind::DezOutputs:
        // The first letter of the entry's text selects the actuator group. The destination 0 is
        // only a filler, as "Show" moves nothing.
        return backrefSchaltaktorDEZ(pd, std::int16_t(entry.data.value_or(0)), 0, QStringLiteral("Show"),
                                     entry.text.left(1));
    default:
        return {};
    }
}

}  // namespace qov::backrefs
