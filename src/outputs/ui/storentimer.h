#pragma once
// "Storenparameter (global)": the five timings that every motor module of
// the older technology shares, edited with sliders. "Schliessen" stores
// them; Esc closes only while nothing was changed.

#include "core/projectdata.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QSlider;

namespace qov::outputs::ui {

class Storentimer final : public QDialog {
    Q_OBJECT
public:
    explicit Storentimer(ProjectData &data, QWidget *parent = nullptr);

    void ShowBlindTimingCaption(int slider);
    void Command1_Click();  // "Schliessen"
    void Command2_Click();  // "Standardwerte einsetzen"
    void Command3_Click();  // "Abbrechen", Esc
    bool changed() const { return m_changed; }

    void reject() override;

private:
    void Form_Load();
    void sliderMoved(int slider);

    ProjectData &m_d;
    std::array<QSlider *, 5> m_sliders{};
    std::array<QLineEdit *, 5> m_captions{};
    bool m_changed = false;
    bool m_filling = false;
};

}  // namespace qov::outputs::ui
