#pragma once
// The key panel of the input window as logic: ShowDeviceKeyPanel rebuilds
// the panel state for one slot of the current combination (a preamble that
// hides and loads what every device has, the catalogue row of the slot's
// device type, and a tail that shows the options and loads the LED rows),
// writing the slot's address count and default generation on the way.
// What lies outside the panel goes through the host.

#include "inputs/keypanel/keypanelaccess.h"
#include "inputs/keypanel/keypanelstate.h"

#include <functional>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

class KeyPanelHost;

class KeyPanelEngine final : public KeyPanelAccess {
public:
    KeyPanelEngine(ProjectData &pd, KeyPanelHost &host);

    const KeyPanelState &state() const { return m_state; }
    KeyPanelState &state() { return m_state; }

    // Shows the device of the slot (0 to 15) of CurrentCombination and
    // makes the slot current.
    void ShowDeviceKeyPanel(int slot);
    // Text4 and Text5 from the slot (combination × 16 + slot).
    void ShowSlotAddress(int slotIndex);

    void MarkKeysWithActions();
    void HighlightSelectedKey(int key) override;
    // flag -1 moves the focus to the close button.
    void ResetKeyPanelSelection(int flag);
    void EnableDeviceOptions() override;
    void FillPushButtonGenerationList(int count);
    void ShowRadioFields();
    void HideRadioFields();
    void FindThermostatOfSlot();
    void ShowTemperatureSensorState();
    void ShowInputModuleKeysByMode(const QString &address);
    // Loads the eight LED rows from their entries and colours their invert
    // buttons and bars (also after the action editor returns).
    void LoadLedRows();
    // The LED lists' index of a stored feedback code (combo_led_Setzen);
    // unset, a row offers only the two fixed entries.
    std::function<int(int code)> ledListIndexOfCode;

    // KeyPanelAccess
    int combination() const override;
    int slot() const override;
    int deviceType() const override;
    int ledRowEntry(int row) const override;

    int slotIndex() const;
    int keyEntryBase() const;
    // The text box that names key k of the shown device.
    int textBoxOfKey(int key) const;

private:
    void runCatalogueRow(int type);
    void applyLayout(const PanelLayout &layout);
    void loadKeyText(int index);
    void showOptionsOfLetters(int type);
    void setAddressCount(const QString &count);
    bool hasLetter(QChar letter) const;
    void setTempsensorUnused();

    ProjectData &m_pd;
    KeyPanelHost &m_host;
    KeyPanelState m_state;
};

}  // namespace qov::inputs
