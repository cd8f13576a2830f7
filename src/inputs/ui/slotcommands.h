#pragma once
// The device commands of the input window: the palette and the placement
// of a type by click, double click or drop, the drag of a slot picture onto
// another slot, the slot pop-up menu, cut, copy, paste and delete with the
// device clipboard, the address choice, and the warning when the window
// closes with a device still on the clipboard. Works on the window's
// controls by their names.

#include "inputs/slots/deviceclipboard.h"

#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace qov {
class ProjectData;
}

namespace qov::inputs::ui {

class Einmask8;
class KeyPanel;

class SlotCommands : public QObject {
    Q_OBJECT
public:
    SlotCommands(ProjectData &pd, Einmask8 &window, KeyPanel &panel);

    const DeviceClipboard &clipboard() const { return m_clipboard; }

    // "Apparat auswählen" (Command18) and the palette itself.
    void ChooseDevice();
    void OpenPalette();
    // Places type k into the current slot and shows it.
    void PlaceType(int type);
    // A drop on slot picture t: of the pressed palette type or of the
    // current slot's device.
    void DropOnSlot(int slot);

    void Cut() { cutOrCopy(DeviceClipboard::Cut); }
    void Copy() { cutOrCopy(DeviceClipboard::Copy); }
    void Paste();
    void Delete();
    void Readdress();
    // "Zephyr zuordnen" (Command20): the sender dialog of the current slot,
    // which refuses itself for a slot without an address.
    void AssignRadioSender();
    // The close warning; true when the window may close.
    bool ConfirmClose();

    QMenu *slotMenu() const { return m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class DragKind { None, Palette, Slot };
    void cutOrCopy(DeviceClipboard::Mode mode);
    void emptyClipboard();
    void showClipboardState();
    void afterSlotChange();
    void showReferences(const QString &text);
    void setTreeIcon(int combination, const QString &keyword);
    void openSlotMenu(int slot, const QPoint &at);
    int slotOf(QObject *object) const;
    int paletteTypeOf(QObject *object) const;
    // The type a palette picture places: the code in its tag.
    int taggedType(QObject *picture) const;
    QWidget *dropTargetAt(const QPoint &globalPos) const;
    QAbstractButton *button(const char *name) const;

    ProjectData &m_pd;
    Einmask8 &m_window;
    KeyPanel &m_panel;
    DeviceClipboard m_clipboard;
    DragKind m_dragKind = DragKind::None;
    int m_pressedType = 0;
    bool m_afterDoubleClick = false;
    QMenu *m_menu = nullptr;  // mnuImage3
    QAction *m_mnuPaste = nullptr;
};

}  // namespace qov::inputs::ui
