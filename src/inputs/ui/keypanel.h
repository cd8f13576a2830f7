#pragma once
// The key panel of the input window: Frame1 with the device picture, the
// key texts, key buttons, lines, labels and LED rows, and Frame15 with the
// device options. It shows what the key panel engine decided; positions
// are the engine's twips, 15 to a pixel. The LED rows are read-only here
// and offer the two fixed entries only.

#include "inputs/keypanel/keypanelaccess.h"
#include "inputs/keypanel/keypanelengine.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qov {
class ProjectData;
}

namespace qov::inputs::ui {

class KeyPanel : public QWidget, public KeyPanelAccess {
    Q_OBJECT
public:
    KeyPanel(ProjectData &pd, KeyPanelHost &host, QWidget *parent = nullptr);
    ~KeyPanel() override;

    KeyPanelEngine &engine() { return m_engine; }
    const KeyPanelState &state() const { return m_engine.state(); }

    // The engine's operations, each followed by showing the new state.
    void ShowDeviceKeyPanel(int slot);
    void MarkKeysWithActions();
    void HighlightSelectedKey(int key) override;
    void ResetKeyPanelSelection(int flag);
    void EnableDeviceOptions() override;
    void LoadLedRows();

    // KeyPanelAccess
    int combination() const override { return m_engine.combination(); }
    int slot() const override { return m_engine.slot(); }
    int deviceType() const override { return m_engine.deviceType(); }
    int ledRowEntry(int row) const override { return m_engine.ledRowEntry(row); }

    // Shows the engine's state in the controls.
    void render();
    // Runs at the end of every render (the key-LED rows draw their part).
    std::function<void()> afterRender;

private:
    class LineOverlay;
    void build();
    void renderKeys();
    void renderLedRows();
    void renderOptions();

    KeyPanelEngine m_engine;
    QFrame *m_frame1 = nullptr;
    QFrame *m_frame15 = nullptr;
    QLabel *m_picture = nullptr;  // Image2
    LineOverlay *m_lines = nullptr;
    QPushButton *m_photo = nullptr;  // Command28(0)
    std::array<QLineEdit *, KeyTextCount> m_texts{};
    std::array<QPushButton *, KeyButtonCount> m_buttons{};
    std::array<QLabel *, LabelCount> m_labels{};
    std::array<QComboBox *, LedRowCount> m_leds{};
    std::array<QToolButton *, LedRowCount> m_inverts{};
    std::array<QFrame *, LedRowCount> m_barsOn{};
    std::array<QFrame *, LedRowCount> m_barsOff{};
    QComboBox *m_generation = nullptr;        // Combo5
    QPushButton *m_compare = nullptr;         // Command28(1)
    QPushButton *m_actuator = nullptr;        // Command27
    QPushButton *m_tempsensor = nullptr;      // buttonTempsensor
    QPushButton *m_convert = nullptr;         // Command36
    QPushButton *m_parameters = nullptr;      // buttonBetriebsparameter
    class UserControlThermo *m_coefficient = nullptr;  // UserControlThermoCoeffizient
    QComboBox *m_moreFeedback = nullptr;      // Combo4
    QLabel *m_moreFeedbackNote = nullptr;     // Text36
};

// A stored colour (0x00BBGGRR, or a system colour) as a Qt colour.
QColor toQColor(Colour colour, const QPalette &palette);

}  // namespace qov::inputs::ui
