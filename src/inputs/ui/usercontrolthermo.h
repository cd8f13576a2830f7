#pragma once
// The heating-coefficient control "Erwärmungskoeffizient": a slider of the
// coefficient × 1000 (0 to 1200) with its value label, the presets
// "Sichtbeton" (0.236) and "Leichtbau" (1.000) and the information button.
// Every change of the slider, by the installer or through setValue, raises
// valueChanged once.

#include <QGroupBox>

class QLabel;
class QPushButton;
class QSlider;

namespace qov::inputs::ui {

class UserControlThermo : public QGroupBox {
    Q_OBJECT
public:
    explicit UserControlThermo(QWidget *parent = nullptr);

    double value() const;
    // The slider := value × 1000 to the nearest integer (halves to even),
    // within its range.
    void setValue(double value);
    // The slider without the value event (the panel showing a stored value).
    void showSliderValue(int slider);

signals:
    void valueChanged(double value);
    void infoRequested();

private:
    void showLabel(int slider);

    QSlider *m_slider = nullptr;      // SliderValue
    QLabel *m_label = nullptr;        // LabelValue
    QPushButton *m_concrete = nullptr;  // Sichtbeton
    QPushButton *m_light = nullptr;     // Leichtbau
    QPushButton *m_info = nullptr;      // CommandInfo
};

}  // namespace qov::inputs::ui
