/*
 * Shows who holds each of the 256 input addresses, vets a chosen first address and carries a
 * readdressed device's data along. The functions talk through three texts in the project data: the
 * old address, the new address and the count. PrepareReaddressing fills them, BuildAddressLabels
 * and ChooseAddress work from them, and ApplyReaddressing uses them for the move. The slot index
 * is worked out anew in both PrepareReaddressing and ApplyReaddressing, so the current combination
 * and slot must stay the same between the two.
 */
#include "inputs/slots/addressselection.h"

#include "backrefs/dezreferences.h"
#include "core/outputlookups.h"
#include "core/projectdata.h"
#include "inputs/inputmoduleparameters.h"
#include "inputs/slots/slotrecords.h"
#include "platform/prompts.h"

namespace qov::inputs {

namespace {
// The part of a sensor text up to and including its first colon (the whole
// text when it has none).
QString sensorTextHead(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The colon stays in the head: "Thermo-Adresse i5: Ist" gives "Thermo-Adresse i5:".
    return colon < 0 ? text : text.left(colon + 1);
}

int currentIndex(const ProjectData &pd)
{
    return pd.CurrentCombination * model::SlotsPerCombination + pd.CurrentSlot;
}

void inform(const QString &text)
{
    platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                          QStringLiteral("Information"));
}

// Replaces everything before the first colon by the sensor name of the new
// address (the whole text when it has no colon).
QString renamedSensorText(const QString &text, const QString &newAddress)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // mid(colon) starts at the colon itself, so with new address "12" the text "Thermo-Adresse i5:
    // Ist" becomes "Thermo-Adresse i12: Ist".
    return QStringLiteral("Thermo-Adresse i") + newAddress + (colon < 0 ? QString() : text.mid(colon));
}

// Finds the thermostat by comparing address texts, not numbers, and leaves its row in
// CurrentThermostat, or -1 when none matches. An empty old address returns before that and keeps
// the former value.
void moveThermostat(ProjectData &pd, const QString &oldAddress, const QString &newAddress)
{
    if (oldAddress.isEmpty())
        return;
    int t = -1;
    for (int row = 0; row < model::Thermostats && t < 0; ++row) {
        if (pd.array_ThermoAddress[row] == oldAddress)
            t = row;
    }
    pd.CurrentThermostat = std::int16_t(t);
    if (t < 0 || pd.array_ThermoUsed[t] != QLatin1String("1"))
        return;
    // The old head must be taken before array_ThermoSens1 is renamed below, because the weather
    // rows still carry the old name. An empty head skips the loop; otherwise weather rows without
    // a sensor text would match and be given a name.
    const QString head = sensorTextHead(pd.array_ThermoSens1[t]);
    for (int w = 0; w < model::WeatherFunctions && !head.isEmpty(); ++w) {
        QString &indoor = pd.array_WeatherIndoorSensor[w];
        if (sensorTextHead(indoor) == head)
            indoor = renamedSensorText(indoor, newAddress);
    }
    pd.array_ThermoAddress[t] = newAddress;
    pd.array_ThermoSens1[t] = renamedSensorText(pd.array_ThermoSens1[t], newAddress);
}

// The module rows are indexed by the input address number. The old row is reset after it has been
// copied, so o and m must differ.
void moveBuiltInActuator(ProjectData &pd, int o, int m)
{
    pd.array_DezModuleLocation[m] = pd.array_DezModuleLocation[o];
    pd.array_DezModuleLocation[o].clear();
    pd.array_DezModuleTechnology[m] = pd.array_DezModuleTechnology[o];
    pd.array_DezModuleTechnology[o] = pd.array_ModuleTechnologyNames[40];
    // A module has two outputs, numbered module * 2 and module * 2 + 1: moving address 5 to 12
    // carries outputs 10 and 11 over to 24 and 25.
    for (int output = 0; output < 2; ++output) {
        backrefs::backrefSchaltaktorDEZ(pd, std::int16_t(o * 2 + output), std::int16_t(m * 2 + output),
                                        QStringLiteral("Move"), QStringLiteral("i"));
        copyMotorMk2ParamsDez(pd, o * 2 + output, m * 2 + output);
    }
}

}  // namespace

// Works in passes: plain numbers first, then each slot's device, then tag and colour, and last the
// current run, whose colour has to win over the occupied one.
AddressLabels BuildAddressLabels(const ProjectData &pd)
{
    AddressLabels labels;
    for (int a = 0; a < kAddressCount; ++a)
        labels[a].caption = QString::number(a);
    // Whether some device needs the address for itself (a thermostat
    // display leaves some of its addresses to others).
    std::array<bool, kAddressCount> needed{};
    for (int c = 0; c < model::Combinations; ++c) {
        const QString place = pd.array_EGOGText[c] + QStringLiteral(" - ") + pd.array_ZimmerText[c] +
                              QStringLiteral(" - ") + pd.array_Kombination[c];
        for (int s = 0; s < model::SlotsPerCombination; ++s) {
            const int i = c * model::SlotsPerCombination + s;
            const int first = slotAddressOf(pd, i);
            if (first < 0)
                continue;
            const int n = std::max(slotCountOf(pd, i), 0);
            const int type = pd.array_TasterTyp[i];
            for (int k = 0; k < n && first + k < kAddressCount; ++k) {
                AddressLabel &label = labels[first + k];
                // When two devices cover the same address, the later slot overwrites the caption,
                // so the label names the last one in slot order.
                label.caption = QString::number(first + k) + QStringLiteral("   ") + place;
                label.toolTip = label.caption;
                // With first address 20 and count 4, type 40 leaves 21 to others and type 78
                // leaves 20 and 21. needed is only set and not taken back, so another device's
                // claim on such an address holds whatever the slot order.
                const bool leftFree = (type == 40 && k == 1) || (type == 78 && k <= 1);
                if (!leftFree)
                    needed[first + k] = true;
            }
            if (type == 39)
                labels[first].width = kThermostatLabelWidth;
            if ((type == 40 || type == 78) && first + 2 < kAddressCount)
                labels[first + 2].width = kThermostatLabelWidth;
            for (int k = 0; k < n && first + k < kAddressCount; ++k)
                labels[first + k].occupied = true;
        }
    }
    for (int a = 0; a < kAddressCount; ++a) {
        labels[a].occupied = labels[a].occupied && needed[a];
        labels[a].colour = labels[a].occupied ? AddressLabel::Occupied : AddressLabel::Free;
    }
    // Only the colour changes for the current run. Its occupied flag stays, so ChooseAddress also
    // refuses a run that overlaps the device's own needed addresses.
    const int old = addressFromText(pd.AddressDialogOldAddress);
    const int n = countFromText(pd.AddressDialogCount);
    for (int k = 0; old >= 0 && k < n && old + k < kAddressCount; ++k)
        labels[old + k].colour = AddressLabel::Current;
    return labels;
}

// Occupancy is read from the labels alone, so they must match the present project data.
// AddressDialogNewAddress is written only on success.
bool ChooseAddress(ProjectData &pd, const AddressLabels &labels, int address)
{
    if (address < 0 || address >= kAddressCount)
        return false;
    const int n = std::max(countFromText(pd.AddressDialogCount), 1);
    // address + n - 1 is the last address of the run: 254 with count 2 ends at 255 and passes, 255
    // with count 2 would end at 256 and is refused.
    if (address + n - 1 >= kAddressCount) {
        inform(QStringLiteral("Überschreitet Adressbereich, Vorgang wird nicht ausgeführt"));
        return false;
    }
    for (int k = 0; k < n; ++k) {
        if (labels[address + k].occupied) {
            inform(QStringLiteral("Überschneidet besetzte Adressen, Vorgang wird nicht ausgeführt"));
            return false;
        }
    }
    const QString old = pd.AddressDialogOldAddress;
    // Without an old address nothing existing is changed, so the question is skipped.
    if (!old.isEmpty()) {
        const QString chosen = QString::number(address);
        const bool single = n == 1;
        const QString title = single ? QStringLiteral("Adresse ändern für bestehende oder eingefügte Baugruppe")
                                     : QStringLiteral("Ändern einer Adressengruppe");
        const QString text = (single ? QStringLiteral("Adresse ") : QStringLiteral("Adressengruppe ab ")) + old +
                             QStringLiteral(" wirklich auf ") + chosen + QStringLiteral(" ändern?");
        if (platform::showMessage(text, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question, title, 2) !=
            platform::MsgAnswer::Yes)
            return false;
    }
    pd.AddressDialogNewAddress = QString::number(address);
    return true;
}

bool PrepareReaddressing(ProjectData &pd)
{
    pd.ProjectModified = 1;
    const int i = currentIndex(pd);
    const QString &address = pd.array_TasterAdresse[i];
    // A text that is not an address counts as none.
    pd.AddressDialogOldAddress = addressFromText(address) >= 0 ? address : QString();
    // Starting with the old address means that a dialog left without a choice makes
    // ApplyReaddressing see no change.
    pd.AddressDialogNewAddress = pd.AddressDialogOldAddress;
    pd.AddressDialogCount = pd.array_AnzahlAdresse[i];
    const int n = countFromText(pd.AddressDialogCount);
    // A negative count marks a text that is no valid count, zero a device without addresses. The
    // hand-over texts are already set in both cases.
    if (n < 0) {
        inform(QStringLiteral("Ungültige Adressen-Anzahl"));
        return false;
    }
    if (n == 0) {
        inform(QStringLiteral("Apparat ohne Adresse"));
        return false;
    }
    return true;
}

bool ApplyReaddressing(ProjectData &pd)
{
    const int i = currentIndex(pd);
    const QString oldAddress = pd.AddressDialogOldAddress;
    const QString newAddress = pd.AddressDialogNewAddress;
    const bool changed = newAddress != oldAddress;
    if (changed)
        moveThermostat(pd, oldAddress, newAddress);
    pd.array_TasterAdresse[i] = newAddress;
    const int o = addressFromText(oldAddress);
    const int m = addressFromText(newAddress);
    // Rows are carried over only between two valid addresses; a device getting its first address
    // has none to bring along.
    if (changed && o >= 0 && m >= 0) {
        // Input ids run four to an address, so the target run for address 12 starts at 48.
        const InputRun from = inputRunOf(o, std::max(countFromText(pd.AddressDialogCount), 0));
        transferInputRows(pd, from.first, m * 4, from.count, true);
        // Generation 3 is a push button with a built-in actuator, whose module row follows the
        // address.
        if (pd.array_KeyGeneration[i] == 3)
            moveBuiltInActuator(pd, o, m);
    }
    if (pd.array_TasterTyp[i] == 139)
        MoveInputModuleParameterRow(pd, oldAddress, newAddress);
    return changed;
}

}  // namespace qov::inputs
