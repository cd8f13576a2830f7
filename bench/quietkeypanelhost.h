#pragma once
// A key-panel host without a window around it, for the benchmarks that time
// the key panel alone: it remembers the address count, the one value the
// panel reads back, and ignores everything else.

#include "inputs/keypanel/keypanelhost.h"

#include <QString>
#include <QStringList>

namespace qov::bench {

class QuietKeyPanelHost final : public inputs::KeyPanelHost {
public:
    bool paletteVisible() const override { return false; }
    void setPaletteCaptions(const QStringList &) override {}
    void markPaletteDevice(int) override {}
    void resetSlotPictures() override {}
    void placeSlotMarker(int, int) override {}
    void redrawSlotPictures() override {}
    QString slotPictureToolTip(int) const override { return QString(); }
    void setAddressRange(const QString &) override {}
    void setAddressCount(const QString &text) override { m_count = text; }
    QString addressCount() const override { return m_count; }
    void setRadioFieldsVisible(bool) override {}
    void setRadioSenderId(const QString &) override {}
    void setRadioReceiverText(const QString &) override {}
    void setThresholdVisible(bool) override {}
    void placeThreshold(int, int, int, int) override {}
    void setThresholdText(const QString &) override {}
    void setThresholdSlider(int) override {}
    void setTypeLabel(const QString &) override {}
    bool appPropertiesVisible() const override { return false; }
    bool closeButtonEnabled() const override { return true; }
    void focusCloseButton() override {}

private:
    QString m_count;
};

}  // namespace qov::bench
