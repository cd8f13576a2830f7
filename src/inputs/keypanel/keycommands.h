#pragma once
// What the key panel does with one key of the shown device: where the key
// stands in the tables (its input id, its text entry), the caption of its
// action editor, the key texts typed beside the picture, the brightness
// threshold of the radio motion sensors, and the output name copied onto a
// key.

#include <QString>
#include <optional>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// Key k (0 to 23) of the device in one slot of a combination.
struct PanelKey {
    int slotIndex = 0;  // combination × 16 + slot
    int address = 0;    // the slot's first input address
    int type = 0;       // the device type
    int key = 0;
    int inputId = 0;    // address × 4 + key, 0 to 1023
    int base = 0;       // key entry base: combination × 128 + slot × 8
    int textIndex = 0;  // the text box that names the key
    int entry = -1;     // base + textIndex; -1 beyond the last key entry
};

// The key, or nullopt when the slot has no address or the key's input id
// lies beyond the key tables (a device whose addresses run past 255).
std::optional<PanelKey> panelKey(const ProjectData &pd, int combination, int slot, int key);
// The same; a refused key shows "Bitte Adresse auswählen" first.
std::optional<PanelKey> panelKeyOrRefuse(const ProjectData &pd, int combination, int slot, int key);
// The box every key command shows for a slot without address.
void informSelectAddress();

// Area // room // key text: the caption of the key's action editor.
QString actionEditorCaption(const ProjectData &pd, int combination, const PanelKey &key);

// A key text box changed: the project is modified and the box's whole text
// goes to key entry base + index; an entry beyond the table stores nothing.
void storeKeyText(ProjectData &pd, int combination, int slot, int index, const QString &text);

// The name of the first target the input id acts on: switch outputs and
// decentral outputs in value plane 0, dimmer channels in value plane 2,
// timers, function modules, audio devices, manual clock selections, in
// this order, the lowest target first. Empty when the key acts on nothing.
QString firstTargetName(const ProjectData &pd, int inputId);

// The brightness threshold slider (raw 0 to 255) of the device in the slot:
// stored raw, without marking the project modified. The lux value shown
// for it, or nullopt for a device without a lux threshold.
std::optional<int> storeThreshold(ProjectData &pd, int slotIndex, int value);

}  // namespace qov::inputs
