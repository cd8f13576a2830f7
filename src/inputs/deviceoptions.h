#pragma once
// The device options of the input window's key panel: the push-button
// generation list (up to a built-in decentral actuator), the actuator's
// properties, the conversion of a room thermostat to a virtual one, the
// temperature-sensor button with its heating coefficient, and the
// operating parameters of the second-generation 4-input module. Also the
// routines that a conversion and the removal of a device share: detaching
// the temperature sensor, resetting the RGB key LEDs and removing the
// built-in actuator.

#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

class KeyPanelEngine;

// Unties the current slot's device from its thermostat: names the weather
// functions that read the thermostat's sensor (and sets their indoor sensor
// to "---"), resets every thermostat set bound to the slot's address, and
// marks the 4-input module's temperature sensor as not needed.
void DetachTemperatureSensor(ProjectData &pd);
// The 8 key entries of the current slot get palette colour 2, "0&0&0&" and
// palette number 2, on and off.
void ResetKeyRgbColours(ProjectData &pd);
// The actuator built into the current slot's push button goes: no location,
// technology "40Schaltaktor DEZ S/S", every reference to its two outputs
// removed and their records cleared.
void ClearBuiltInActuator(ProjectData &pd);

// The settings-store keys of the maker's support articles; empty (the
// default) disables the information button.
inline const QString HeatingCoefficientArticleKey = QStringLiteral("SupportArticleHeatingCoefficient");
inline const QString InputModuleArticleKey = QStringLiteral("SupportArticleInputModule");
QString supportArticleAddress(const QString &key);
// Opens the article in the browser; false for an empty or non-web address.
bool openSupportArticle(const QString &key);

// What the options need of the window around the key panel.
class DeviceOptionsView {
public:
    virtual ~DeviceOptionsView() = default;
    // Text14: the references of the built-in actuator while the question
    // is open; hideReferences gives it the window colour and hides it.
    virtual void showReferences(const QString &text) = 0;
    virtual void hideReferences() = 0;
    virtual void fillLedFeedbackLists() = 0;
    virtual void drawCombination() = 0;
    // Shows the panel's state after the engine changed it.
    virtual void render() = 0;
    // Opens a registered window modally ("Actmask_init", "Thermologik").
    virtual void openWindow(const QString &name) = 0;
    // BetriebsparameterEin04KsMk2 on a parameter row and the module's
    // thermostat row (-1 = none).
    virtual void openInputModuleParameters(int row, int thermostat) = 0;
};

class DeviceOptions {
public:
    DeviceOptions(ProjectData &pd, KeyPanelEngine &panel, DeviceOptionsView &view);

    // Combo5: focus, and an entry chosen by the installer (its item data).
    void Combo5GotFocus();
    void Combo5Click(int chosenGeneration);
    // "Eigenschaften" of the built-in actuator.
    void Command27Click();
    // "Konvertieren nach virtuellem Thermostaten".
    void Command36Click();
    // "Tempsensor".
    void TempsensorClick();
    // "Betriebsparameter".
    void BetriebsparameterClick();
    // The heating-coefficient control reported a new value.
    void StoreHeatingCoefficient(double value);

private:
    int slotIndex() const;
    bool refuseWithoutAddress();
    void resetSelection(int flag);
    void showSlot();
    int firstFreeThermostat() const;

    ProjectData &m_pd;
    KeyPanelEngine &m_panel;
    DeviceOptionsView &m_view;
};

}  // namespace qov::inputs
