#pragma once
// What the key panel shows outside its own frames: the slot pictures and
// the slot marker of the combination drawing, the device palette, the
// address boxes, the radio fields, the brightness threshold, the type
// label and the window's close button. The input window implements it;
// tests use a recording fake.

#include <QString>
#include <QStringList>

namespace qov::inputs {

class KeyPanelHost {
public:
    virtual ~KeyPanelHost() = default;

    // The device palette (TabStrip1) and its four pages.
    virtual bool paletteVisible() const = 0;
    virtual void setPaletteCaptions(const QStringList &captions) = 0;
    // Selects the page whose frame holds the type's palette picture and
    // frames that picture with the page's marker; only while the palette is
    // shown.
    virtual void markPaletteDevice(int type) = 0;

    // The combination drawing: the 16 slot pictures to their plain size,
    // the current-slot marker Shape1 (twips), and a redraw of the pictures.
    virtual void resetSlotPictures() = 0;
    virtual void placeSlotMarker(int left, int top) = 0;
    virtual void redrawSlotPictures() = 0;
    // The tool tip of a slot picture: the device name (for the Web-App
    // cameras followed by the camera's name).
    virtual QString slotPictureToolTip(int slot) const = 0;

    // Text4 (address range) and Text5 (address count).
    virtual void setAddressRange(const QString &text) = 0;
    virtual void setAddressCount(const QString &text) = 0;
    virtual QString addressCount() const = 0;

    // The radio fields: Command20, Text8, Text9, Label21 and Label22.
    virtual void setRadioFieldsVisible(bool visible) = 0;
    virtual void setRadioSenderId(const QString &text) = 0;
    virtual void setRadioReceiverText(const QString &text) = 0;

    // The brightness threshold: Text20 (lux) and Slider20 (raw, 0 to 255).
    virtual void setThresholdVisible(bool visible) = 0;
    virtual void placeThreshold(int sliderLeft, int sliderTop, int textLeft, int textTop) = 0;
    virtual void setThresholdText(const QString &text) = 0;
    virtual void setThresholdSlider(int value) = 0;

    // Label3, the type caption beside the panel.
    virtual void setTypeLabel(const QString &text) = 0;

    // The app-properties frame (Frame11) and the close button (Command5).
    virtual bool appPropertiesVisible() const = 0;
    virtual bool closeButtonEnabled() const = 0;
    virtual void focusCloseButton() = 0;
};

}  // namespace qov::inputs
