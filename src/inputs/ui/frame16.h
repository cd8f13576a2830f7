#pragma once
// The key-LED property frame "Eigenschaften der Tasten-LED" of the input
// window with its colour picker. One set of controls serves the row the
// frame was opened for; every control stores at once through KeyLedFrame.
//
// Control names: Frame17 with C_Invert; Frame18 with Slider_Bon,
// Slider_Boff, Text_Bon, Text_Boff (brightness numbers), CB_Blink_On,
// CB_Blink_Off, UpDown1 and UpDown2 (blink on and off time), Button_on and
// Button_off ("RGB"); Command34 "&Schliessen"; the picker Frame_ledPicker
// with Frame_ledColor_0..11, its marker Shape_ledMarker, UpDown_Red,
// UpDown_Green, UpDown_Blue with their value boxes Text32, Text33, Text34,
// and Command29 "X".

#include "inputs/leds/keyledframe.h"

#include <QFrame>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace qov::inputs::ui {

class Frame16 : public QFrame {
    Q_OBJECT
public:
    // changed runs after every stored change, so the key panel redraws.
    Frame16(ProjectData &pd, KeyLedFrame &logic, std::function<void()> changed, QWidget *parent = nullptr);

    // Shows the frame's controls from the stored values of its row.
    void sync();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Dragging the frame by its caption area moves it within the window.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void build();
    void buildPicker();
    void syncPicker();
    void spinnerChanged(int component, int value);

    ProjectData &m_pd;
    KeyLedFrame &m_logic;
    std::function<void()> m_changed;
    bool m_syncing = false;
    QGroupBox *m_box = nullptr;  // the caption around the controls
    QPoint m_dragFrom;
    QGroupBox *m_frame17 = nullptr;
    QGroupBox *m_frame18 = nullptr;
    QCheckBox *m_invert = nullptr;
    QSlider *m_brightOn = nullptr;
    QSlider *m_brightOff = nullptr;
    QLineEdit *m_brightOnText = nullptr;
    QLineEdit *m_brightOffText = nullptr;
    QCheckBox *m_blinkOn = nullptr;
    QCheckBox *m_blinkOff = nullptr;
    QSpinBox *m_blinkOnTime = nullptr;
    QSpinBox *m_blinkOffTime = nullptr;
    QPushButton *m_rgbOn = nullptr;
    QPushButton *m_rgbOff = nullptr;
    QPushButton *m_close = nullptr;
    QFrame *m_picker = nullptr;
    QFrame *m_marker = nullptr;
    std::array<QFrame *, 12> m_swatches{};
    std::array<QSpinBox *, 3> m_spinners{};
    std::array<QLineEdit *, 3> m_values{};
};

}  // namespace qov::inputs::ui
