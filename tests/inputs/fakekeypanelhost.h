/*
 * Stands in for the window around the key panel: the panel's calls store their last value in
 * public fields or raise a counter, and its questions are answered from fields a test fills in
 * beforehand. Nothing is drawn, so a test sets the answers, drives the panel and then reads the
 * fields. The address count goes both ways, as the panel reads back what it wrote.
 */
#pragma once
// A key panel host that records what the panel shows outside its frames.

#include "inputs/catalogue/devicecatalogue.h"
#include "inputs/keypanel/keypanelhost.h"

#include <QList>
#include <QPoint>

namespace qov::test {

class FakeKeyPanelHost final : public inputs::KeyPanelHost {
public:
    // An answer for the panel, set by the test; no call of the panel changes it.
    bool palette = false;
    QStringList paletteCaptions;
    int markedPaletteType = -1;
    int slotPictureResets = 0;
    int slotPictureRedraws = 0;
    // Stays at (-1, -1) until the panel places the marker.
    QPoint slotMarker{-1, -1};
    // Tells a text never written from one set to empty.
    QString Text4 = QStringLiteral("(untouched)");
    QString Text5;
    // Starts true, so only a call that hides the fields leaves a trace.
    bool radioFieldsVisible = true;
    QString Text8;
    QString Text9 = QStringLiteral("(untouched)");
    bool thresholdVisible = true;
    QPoint sliderAt{-1, -1};
    QPoint thresholdTextAt{-1, -1};
    QString Text20 = QStringLiteral("(untouched)");
    int Slider20 = -1;
    QString Label3;
    bool appProperties = false;
    bool closeEnabled = true;
    int closeFocusRequests = 0;

    bool paletteVisible() const override { return palette; }
    void setPaletteCaptions(const QStringList &captions) override { paletteCaptions = captions; }
    void markPaletteDevice(int type) override { markedPaletteType = type; }
    void resetSlotPictures() override { ++slotPictureResets; }
    void placeSlotMarker(int left, int top) override { slotMarker = QPoint(left, top); }
    void redrawSlotPictures() override { ++slotPictureRedraws; }
    // Gives the same tip for any slot, so the slot asked for isn't recorded.
    QString slotPictureToolTip(int) const override { return toolTip; }
    void setAddressRange(const QString &text) override { Text4 = text; }
    void setAddressCount(const QString &text) override { Text5 = text; }
    QString addressCount() const override { return Text5; }
    void setRadioFieldsVisible(bool visible) override { radioFieldsVisible = visible; }
    void setRadioSenderId(const QString &text) override { Text8 = text; }
    void setRadioReceiverText(const QString &text) override { Text9 = text; }
    void setThresholdVisible(bool visible) override { thresholdVisible = visible; }
    void placeThreshold(int sliderLeft, int sliderTop, int textLeft, int textTop) override
    {
        sliderAt = QPoint(sliderLeft, sliderTop);
        thresholdTextAt = QPoint(textLeft, textTop);
    }
    void setThresholdText(const QString &text) override { Text20 = text; }
    void setThresholdSlider(int value) override { Slider20 = value; }
    void setTypeLabel(const QString &text) override { Label3 = text; }
    bool appPropertiesVisible() const override { return appProperties; }
    bool closeButtonEnabled() const override { return closeEnabled; }
    void focusCloseButton() override { ++closeFocusRequests; }

    QString toolTip = QStringLiteral("slot picture tip");
};

}  // namespace qov::test
