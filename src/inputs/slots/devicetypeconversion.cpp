/*
 * Undoes what the project still holds for the device in the current slot before it goes: the
 * thermostats and module parameters tied to its address, and the actuator kept under that same
 * address. Both routines find the slot through CurrentCombination and CurrentSlot and take the
 * address from its text, so they have to run while the slot still holds that text.
 */
#include "inputs/slots/devicetypeconversion.h"

#include "backrefs/dezreferences.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/catalogue/inputmodulerows.h"
#include "inputs/slots/slotrecords.h"
#include "platform/prompts.h"

namespace qov::inputs {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

int currentSlotIndex(const ProjectData &pd)
{
    return pd.CurrentCombination * model::SlotsPerCombination + pd.CurrentSlot;
}
}  // namespace

QString sensorTextHead(const QString &text)
{
    // Keeps the colon, so "i012: Bad" becomes "i012:" and two sensor texts with the same start
    // count as one sensor even when the names behind it differ.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon + 1);
}

void DetachTemperatureSensor(ProjectData &pd)
{
    const QString address = pd.array_TasterAdresse[currentSlotIndex(pd)];
    const int t = pd.CurrentThermostat;
    if (t >= 0 && t < model::Thermostats && pd.array_ThermoUsed[t] == QLatin1String("1")) {
        const QString head = sensorTextHead(pd.array_ThermoSens1[t]);
        QString list;
        // The loop is skipped for an empty head, since an empty indoor sensor text also has an
        // empty head and would be listed as a match.
        for (int w = 0; w < model::WeatherFunctions && !head.isEmpty(); ++w) {
            const QString &indoor = pd.array_WeatherIndoorSensor[w];
            if (indoor != QLatin1String("---") && sensorTextHead(indoor) == head)
                list += QStringLiteral("Wetterfunktion %1: ").arg(w) + pd.array_WeatherText[w] + kCrLf;
        }
        if (!list.isEmpty())
            platform::showMessage(QStringLiteral("Der Temperatursensor \"") + pd.array_ThermoSens1[t] +
                                      QStringLiteral(" (") + pd.array_ThermoTitle[t] +
                                      QStringLiteral(")\" wird jetzt von folgenden Wetterfunktionen getrennt:") +
                                      kCrLf + kCrLf + list,
                                  platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Löschen"));
    }
    // A device without an address would match every free set.
    if (address.isEmpty())
        return;
    for (int i = 0; i < model::Thermostats; ++i) {
        if (pd.array_ThermoAddress[i] != address)
            continue;
        ResetThermostat(pd, i, 0);
        const int row = FindInputModuleParameterRow(pd, address);
        if (row >= 0) {
            pd.array_InModuleSensorType[row] = QStringLiteral("Wird nicht benötigt");
            return;
        }
    }
}

void ClearBuiltInActuator(ProjectData &pd)
{
    // The result is -1 unless the text is a number from 0 to 255, which keeps an unusable address
    // from indexing the tables below.
    const int a = slotAddressOf(pd, currentSlotIndex(pd));
    if (a < 0)
        return;
    pd.array_DezModuleLocation[a].clear();
    pd.array_DezModuleTechnology[a] = pd.array_ModuleTechnologyNames[40];
    // An actuator has two outputs, numbered from twice its address: address 12 gives 24 and 25.
    backrefs::backrefSchaltaktorDEZ(pd, std::int16_t(a * 2), 0, QStringLiteral("Clear"), QStringLiteral("i"));
    backrefs::backrefSchaltaktorDEZ(pd, std::int16_t(a * 2 + 1), 0, QStringLiteral("Clear"), QStringLiteral("i"));
}

}  // namespace qov::inputs
