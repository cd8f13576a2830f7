/*
 * Carries out what the user picks in the options of the current slot's device: the push-button
 * generation, the built-in actuator, the thermostat and the input module parameters. The slot is
 * given by CurrentCombination and CurrentSlot in the project data, which the handlers and the
 * shared routines read afresh. A handler checks the address first, asks before it deletes links or
 * settings, then writes the project data, and at the end has the panel engine rebuild its state
 * and the view render it. Settings that a dialog needs are stored before its window opens.
 */
#include "inputs/deviceoptions.h"

#include "backrefs/dezreferences.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/sensorlinks.h"
#include "inputs/areatree.h"
#include "inputs/catalogue/inputmodulerows.h"
#include "inputs/inputmoduleparameters.h"
#include "inputs/keypanel/keypanelengine.h"
#include "inputs/keypanel/keyselection.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "platform/settings.h"

#include <QList>
#include <QUrl>
#include <algorithm>

namespace qov::inputs {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString BlankLine = CrLf + CrLf;
const QString Information = QStringLiteral("Information");
const QString NoWeatherSensor = QStringLiteral("---");
constexpr int VirtualThermostatType = 95;
constexpr int BuiltInActuatorTechnology = 40;
// "Thermo (alte Thermostaten)": a key's action that the virtual thermostat
// takes over as its valve signal.
constexpr std::int16_t OldThermostatAction = 7;

void inform(const QString &text)
{
    platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, Information);
}

int currentSlotIndex(const ProjectData &pd) { return qov::slotIndex(pd.CurrentCombination, pd.CurrentSlot); }

// Any answer but Yes, including closing with Cancel, counts as a refusal.
bool askConversion(const QString &text)
{
    return platform::showMessage(text, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Exclamation,
                                 QStringLiteral("Tastertyp konvertieren"), 3) == platform::MsgAnswer::Yes;
}

// Must stay below BlankLine, from which it is built: the constants of one file are initialised in
// the order they are written.
const QString IrreversibleAndConfirm = QStringLiteral("Der Vorgang kann nicht rückgängig gemacht werden!") +
                                       BlankLine +
                                       QStringLiteral("Wenn Sie die Konvertierung ausführen möchten, wählen Sie "
                                                      "\"Ja\".");

// Runs one step of a sequence whose failures must not stop the rest.
template <typename Step>
void skipOnError(const char *what, Step step)
{
    // What the step changed before it failed stays changed. Exceptions not derived from
    // std::exception still pass through to the caller.
    try {
        step();
    } catch (const std::exception &e) {
        GetLogger().LogError(QLatin1String(what) + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace

// ---- Shared routines ------------------------------------------------------------

void DetachTemperatureSensor(ProjectData &pd)
{
    // Works in two parts that find the set in different ways: the weather functions are separated
    // by CurrentThermostat, the sets are reset by the slot's address. CurrentThermostat therefore
    // has to name the slot's thermostat before the call.
    const QString address = pd.array_TasterAdresse[currentSlotIndex(pd)];
    const int t = pd.CurrentThermostat;
    if (t >= 0 && t < model::Thermostats && pd.array_ThermoUsed[t] == QLatin1String("1")) {
        // Collected before the reset, while the set's sensor name and title are still there for
        // the search and the message.
        const QList<int> readers = weatherFunctionsReadingSensor(pd, pd.array_ThermoSens1[t]);
        QString list;
        for (int w : readers)
            list += QStringLiteral("Wetterfunktion %1: ").arg(w) + pd.array_WeatherText[w] + CrLf;
        // The message only informs and offers no way back; the confirmation has to be obtained by
        // the caller.
        if (!list.isEmpty()) {
            platform::showMessage(QStringLiteral("Der Temperatursensor \"") + pd.array_ThermoSens1[t] +
                                      QStringLiteral(" (") + pd.array_ThermoTitle[t] +
                                      QStringLiteral(")\" wird jetzt von folgenden Wetterfunktionen getrennt:") +
                                      BlankLine + list,
                                  platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Löschen"));
            // The set is reset below; the weather functions must not go on
            // naming a sensor that no longer exists.
            for (int w : readers)
                pd.array_WeatherIndoorSensor[w] = NoWeatherSensor;
        }
    }
    // An empty address would match every free set.
    if (address.isEmpty())
        return;
    bool reset = false;
    // The loop goes on after a hit, so that every set with this address is reset, not just the
    // first.
    for (int i = 0; i < model::Thermostats; ++i) {
        if (pd.array_ThermoAddress[i] == address) {
            ResetThermostat(pd, i, 0);
            reset = true;
        }
    }
    // An address may have a thermostat without belonging to an input module; then there is no
    // parameter row to correct. If no set was reset, the row keeps its sensor type.
    const int row = FindInputModuleParameterRow(pd, address);
    if (reset && row >= 0)
        pd.array_InModuleSensorType[row] = InModuleSensorNotNeeded;
}

void ResetKeyRgbColours(ProjectData &pd)
{
    // The keys of a slot lie next to each other in the colour arrays, so the first key's index
    // plus k reaches the others.
    const int base = keyEntryIndex(pd.CurrentCombination, pd.CurrentSlot, 0);
    const Colour colour = pd.array_RgbPalette[2];
    for (int k = 0; k < model::KeysPerSlot; ++k) {
        const int e = base + k;
        pd.array_RgbOnColour[e] = colour;
        pd.array_RgbOffColour[e] = colour;
        pd.array_RgbOnText[e] = QStringLiteral("0&0&0&");
        pd.array_RgbOffText[e] = QStringLiteral("0&0&0&");
        // The index has to name the same palette entry from which the colour above was taken.
        pd.array_RgbOnIndex[e] = 2;
        pd.array_RgbOffIndex[e] = 2;
    }
}

void ClearBuiltInActuator(ProjectData &pd)
{
    // A slot without a usable address has no actuator entry, so there is nothing to clear.
    const auto address = slotAddress(pd, currentSlotIndex(pd));
    if (!address)
        return;
    pd.array_DezModuleLocation[*address].clear();
    pd.array_DezModuleTechnology[*address] = pd.array_ModuleTechnologyNames[BuiltInActuatorTechnology];
    // Channels are numbered two to an address, so the actuator at address 5 starts at channel 10.
    // The references are removed channel by channel.
    for (int channel = 0; channel < model::DezChannelsPerActuator; ++channel)
        backrefs::backrefSchaltaktorDEZ(pd, std::int16_t(*address * 2 + channel), 0, QStringLiteral("Clear"),
                                        QStringLiteral("i"));
}

// A missing setting gives an empty text, which openSupportArticle() then turns down.
QString supportArticleAddress(const QString &key) { return platform::settings().value(key, QString()).trimmed(); }

bool openSupportArticle(const QString &key)
{
    const QUrl url(supportArticleAddress(key), QUrl::StrictMode);
    // The address comes from the settings and goes to the desktop, which could start other
    // programs for other schemes; hence only http and https with a host are passed on.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    return platform::desktop().openUrl(url.toString(QUrl::FullyEncoded));
}

// ---- The options ----------------------------------------------------------------

DeviceOptions::DeviceOptions(ProjectData &pd, KeyPanelEngine &panel, DeviceOptionsView &view)
    : m_pd(pd), m_panel(panel), m_view(view)
{
}

int DeviceOptions::slotIndex() const { return currentSlotIndex(m_pd); }

// Gives true when the caller has to stop, after the user has been told to choose an address. After
// false the slot's address can be read without a further test, as long as the slot does not
// change.
bool DeviceOptions::refuseWithoutAddress()
{
    if (slotAddress(m_pd, slotIndex()))
        return false;
    inform(QStringLiteral("Bitte Adresse auswählen"));
    return true;
}

// The engine changes the state and the view then draws it; without render() the change would not
// be visible.
void DeviceOptions::resetSelection(int flag)
{
    m_panel.ResetKeyPanelSelection(flag);
    m_view.render();
}

void DeviceOptions::showSlot()
{
    m_panel.ShowDeviceKeyPanel(m_pd.CurrentSlot);
    m_view.render();
}

// Free means that the address is empty, so a set is taken from the moment an address is stored in
// it, even before the editor has marked it as used.
int DeviceOptions::firstFreeThermostat() const
{
    for (int t = 0; t < model::Thermostats; ++t)
        if (m_pd.array_ThermoAddress[t].isEmpty())
            return t;
    return -1;
}

// Warns about a missing address as soon as the list is entered, before a generation is chosen;
// Combo5Click() checks again because it relies on the address.
void DeviceOptions::Combo5GotFocus()
{
    resetSelection(0);
    if (refuseWithoutAddress())
        resetSelection(-1);
}

// Takes the code of the chosen generation as d and compares it with the stored one, b. The pair
// decides what would be lost and so which question is asked. The old parts are cleaned up first,
// then the new generation is stored and the displays are refreshed.
void DeviceOptions::Combo5Click(int d)
{
    m_pd.ProjectModified = 1;
    if (refuseWithoutAddress()) {
        resetSelection(-1);
        return;
    }
    const int index = slotIndex();
    // The optional is known to hold a value here, since refuseWithoutAddress() has just tested the
    // same slot.
    const int address = *slotAddress(m_pd, index);
    const int b = m_pd.array_KeyGeneration[index];
    KeyPanelState &state = m_panel.state();

    // Changes that lose nothing need no question: from 0 to 2 or from 1 to 2, for example, neither
    // branch applies and the choice stands.
    bool accepted = true;
    if (d == 0 && (b == 1 || b == 2)) {
        accepted = askConversion(
            QStringLiteral("ACHTUNG: Ihre Auswahl löscht die RGB-LEDs und einen allenfalls verwendeten Thermostaten!") +
            BlankLine + IrreversibleAndConfirm + BlankLine);
        if (accepted) {
            // A failure while detaching is logged, and the colours are still reset and the
            // generation still changed.
            skipOnError("DetachTemperatureSensor", [this] { DetachTemperatureSensor(m_pd); });
            ResetKeyRgbColours(m_pd);
        }
    } else if (b == 3 && d >= 0 && d <= 2) {
        // Collected before the question, so that the user can see what will be lost, and before
        // ClearBuiltInActuator() removes the references. The copy on the clipboard remains after
        // the list is hidden.
        const QString references = backrefs::pushButtonActuatorReferences(m_pd, std::int16_t(address));
        m_view.showReferences(references);
        platform::desktop().setClipboardText(references);
        accepted = askConversion(
            QStringLiteral("ACHTUNG: Ihre Auswahl entfernt den Aktor des Tasters und löscht sämtliche Verknüpfungen "
                           "mit diesem (siehe eingeblendete Liste)!") +
            BlankLine +
            (d == 0 ? QStringLiteral("Die LED-Rückmeldungen und ein allenfalls verwendeter Thermostat werden "
                                     "ebenfalls gelöscht!")
                    : QStringLiteral("Die LED-Rückmeldungen werden ebenfalls gelöscht!")) +
            BlankLine + IrreversibleAndConfirm);
        // Comes before the answer is evaluated, so the list disappears after a refusal as well.
        m_view.hideReferences();
        if (accepted) {
            // Only generation 0 loses the thermostat and the RGB colours here; going from 3 to 1
            // or 2 gives up the actuator and keeps both.
            if (d == 0) {
                skipOnError("DetachTemperatureSensor", [this] { DetachTemperatureSensor(m_pd); });
                ResetKeyRgbColours(m_pd);
            }
            // Has to run on the way out of generation 3 because the actuator's location,
            // technology and links are stored under the address, not in the slot, and would
            // otherwise remain.
            ClearBuiltInActuator(m_pd);
            state.Command27Visible = false;
        }
    }
    if (!accepted) {
        // The list goes back to the generation the slot keeps.
        state.SuppressPanelEvents = 1;
        state.Combo5Index = -1;
        // The entry is found by its code, not by its position in the list. If no entry has the
        // code b, the list is left without a selection.
        for (int i = 0; i < state.Combo5Items.size(); ++i)
            if (state.Combo5Items[i].code == b)
                state.Combo5Index = i;
        state.SuppressPanelEvents = 0;
        resetSelection(-1);
        return;
    }
    if (d == 3) {
        const int c = m_pd.CurrentCombination;
        // The actuator's location is indexed by the slot's address, the same index that
        // ClearBuiltInActuator() empties. The texts are taken as they are now; a later renaming
        // does not reach this copy by itself.
        m_pd.array_DezModuleLocation[address] = m_pd.array_EGOGText[c] + QStringLiteral(" // ") +
                                                m_pd.array_ZimmerText[c] + QStringLiteral(" // ") +
                                                m_pd.array_Kombination[c];
        state.Command27Visible = true;
    }
    // A refused choice has returned before this point, so the old generation survives it. The
    // refreshes follow the assignment so that they work with the new value.
    m_pd.array_KeyGeneration[index] = std::int16_t(d);
    m_view.fillLedFeedbackLists();
    m_view.drawCombination();
    showSlot();
}

void DeviceOptions::Command27Click()
{
    // Remembered before the selection is reset and the window opened, so the panel at the end
    // shows the slot on which the click was made.
    const int slot = m_pd.CurrentSlot;
    resetSelection(-1);
    m_pd.ProjectModified = 1;
    // Run before the window opens, so that it starts from updated locations; if this step fails
    // the window opens all the same.
    skipOnError("SetBuiltInActuatorLocations", [this] { SetAllBuiltInActuatorLocations(m_pd); });
    skipOnError("Actmask_init", [this] {
        // Handed to the window through the project data, so it must be set before openWindow().
        m_pd.PreselectedDezAddress = m_pd.array_TasterAdresse[slotIndex()];
        m_view.openWindow(QStringLiteral("Actmask_init"));
    });
    m_view.fillLedFeedbackLists();
    m_panel.ShowDeviceKeyPanel(slot);
    m_view.render();
}

// Turns the slot's device into a virtual thermostat. The confirmation, the address and a free set
// are all settled before the first write, so each early return leaves the project as it was.
void DeviceOptions::Command36Click()
{
    if (platform::showMessage(QStringLiteral("Beim Konvertieren werden alle bestehenden Einstellungen übernommen. "
                                             "Der Vorgang kann nicht rückgängig gemacht werden!"),
                              platform::MsgButtons::OkCancel, platform::MsgIcon::Information,
                              Information) != platform::MsgAnswer::Ok)
        return;
    const int index = slotIndex();
    const auto address = slotAddress(m_pd, index);
    if (!address) {
        inform(QStringLiteral("Ohne Zuweisung einer Adresse kann der Thermostat nicht konvertiert werden. Bitte "
                              "weisen Sie eine Adresse zu."));
        return;
    }
    // Checked before the type is changed; otherwise the slot could become a virtual thermostat
    // without a set behind it.
    const int t = firstFreeThermostat();
    if (t < 0) {
        inform(QStringLiteral("Es ist kein freier Thermostat mehr vorhanden."));
        return;
    }
    m_pd.ProjectModified = 1;
    m_pd.array_TasterTyp[index] = VirtualThermostatType;
    m_pd.CurrentThermostat = std::int16_t(t);
    // Links the set to the slot and at the same time takes it out of the free ones.
    m_pd.array_ThermoAddress[t] = m_pd.array_TasterAdresse[index];
    const int key0 = inputId(*address, 0);
    ActionMatrix &keys = m_pd.array_matrix_Tasten_Switch;
    for (int o = 0; o < model::RegOutputs; ++o) {
        // Moves the old thermostat action from the slot's first key to event 0 of the new set. If
        // output 12 had action 7, its entry in the thermostat matrix becomes 1 and the key's entry
        // 0; outputs with another action stay with the key.
        if (keys.at(key0, o, 0) == OldThermostatAction) {
            m_pd.array_matrix_Thermo_Switch.at(thermoEventIndex(t, 0), o) = 1;
            // Cleared so that the output does not remain assigned to both the key and the
            // thermostat.
            keys.at(key0, o, 0) = 0;
        }
    }
    // Has to be set before the window opens; TempsensorClick() opens the same window with mode 0.
    m_pd.ThermoOpenMode = 2;
    m_view.openWindow(QStringLiteral("Thermologik"));
    // Read after the window call, because the editor may have put the set into use.
    if (m_pd.array_ThermoUsed[t] == QLatin1String("1")) {
        m_panel.ShowTemperatureSensorState();
        m_view.render();
    }
    m_view.drawCombination();
    showSlot();
}

// Opens the thermostat editor for the slot: on its existing set if there is one, otherwise on a
// free set that is claimed after a confirmation.
void DeviceOptions::TempsensorClick()
{
    const int index = slotIndex();
    const QString address = m_pd.array_TasterAdresse[index];
    resetSelection(-1);
    m_pd.ProjectModified = 1;
    if (refuseWithoutAddress())
        return;
    m_panel.FindThermostatOfSlot();
    const int found = m_pd.CurrentThermostat;
    // CurrentThermostat has just been set by FindThermostatOfSlot(); a value outside the range of
    // sets means that the slot has none.
    if (found >= 0 && found < model::Thermostats) {
        m_pd.ThermoOpenMode = 0;
        m_view.openWindow(QStringLiteral("Thermologik"));
        m_panel.ShowTemperatureSensorState();
        m_view.render();
    } else {
        const int t = firstFreeThermostat();
        // The editor must never open on a row that is not there.
        if (t < 0) {
            inform(QStringLiteral("Es ist kein freier Thermostat mehr vorhanden."));
            return;
        }
        // Asked before the set is claimed, so Cancel leaves it free.
        if (platform::showMessage(QStringLiteral("Beim ersten Verwenden werden Standardwerte eingesetzt!"),
                                  platform::MsgButtons::OkCancel, platform::MsgIcon::Information,
                                  Information) != platform::MsgAnswer::Ok)
            return;
        m_pd.CurrentThermostat = std::int16_t(t);
        // The address is stored before the editor opens, so the set already belongs to the slot
        // while it is being edited.
        m_pd.array_ThermoAddress[t] = address;
        m_pd.ThermoOpenMode = 0;
        m_view.openWindow(QStringLiteral("Thermologik"));
        if (m_pd.array_ThermoUsed[t] == QLatin1String("1")) {
            m_panel.ShowTemperatureSensorState();
            m_view.render();
        }
    }
    // Reached after both an existing and a newly claimed set, but not after the early returns,
    // where no thermostat was edited. The second-generation input module also keeps the sensor
    // type in its parameter row, which has to follow the thermostat.
    if (m_pd.array_TasterTyp[index] == 139)
        UpdateInputModuleSensorType(m_pd, address);
}

void DeviceOptions::BetriebsparameterClick()
{
    if (refuseWithoutAddress())
        return;
    const QString address = m_pd.array_TasterAdresse[slotIndex()];
    // The search must come first: adding does not look for an existing row and would create a
    // second one for the same address.
    int row = FindInputModuleParameterRow(m_pd, address);
    if (row < 0)
        row = AddInputModuleParameterRow(m_pd, address);
    // Without a row of its own the dialog would edit another module's.
    if (row < 0) {
        inform(QStringLiteral("Es ist kein freier Parametersatz mehr vorhanden."));
        return;
    }
    // Matters for rows that already existed and may have gaps; a row added just now has its
    // defaults.
    FillEmptyInputModuleParameters(m_pd, row);
    m_view.openInputModuleParameters(row, FindThermostatByAddress(m_pd, address));
    // The input mode may have changed in the dialog, and with it the choice between the static and
    // the edge layout, so the panel is built again.
    showSlot();
}

void DeviceOptions::StoreHeatingCoefficient(double value)
{
    const int t = m_pd.CurrentThermostat;
    // Without a selected thermostat there is no entry to write to, and the project is not marked
    // as changed.
    if (t < 0 || t >= model::Thermostats)
        return;
    m_pd.ProjectModified = 1;
    // QString::number writes a decimal point whatever the locale.
    m_pd.array_ThermoSelfHeatingCompensation[t] = QString::number(value, 'f', 3);
    // The panel counts in thousandths: 0.25 is stored as "0.250" and gives 250 here. The clamp
    // applies to the panel's value alone and keeps it between 0 and 1200.
    m_panel.state().coefficientValue = int(roundHalfEven(std::clamp(value, 0.0, 1.2) * 1000.0));
}

}  // namespace qov::inputs
