#pragma once
// "Betriebsparameter Ein 04 KS Mk2": the five operating parameters of one
// row of the 4-input module's table, each a read-only text moved by its
// up-down control, with an information frame per parameter and the
// maker's support article. The row changes only when "&Schliessen" gets
// past its checks; Escape and the close box take the same road.

#include "inputs/inputmoduleparameters.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace qov {
class ProjectData;
}

namespace qov::inputs::ui {

class BetriebsparameterEin04KsMk2 : public QDialog {
    Q_OBJECT
public:
    BetriebsparameterEin04KsMk2(ProjectData &pd, QWidget *parent = nullptr);

    // Before the dialog is shown: the row and the module's thermostat row.
    void SetIndexOfBetriebsparameter(int row);
    void SetIndexOfThermo(int thermostat);
    // Shows the row (the window's load).
    void load();

    // Information frame i (0 to 4) and its "Schliessen".
    void showInformation(int field);
    void hideInformation();
    // "&Schliessen".
    void closeClicked();

    const InputModuleParameterEditor &editor() const { return m_editor; }

    void reject() override;

private:
    void render();

    ProjectData &m_pd;
    InputModuleParameterEditor m_editor;
    std::array<QLineEdit *, InModuleFieldCount> m_texts{};
    std::array<QSpinBox *, InModuleFieldCount> m_upDowns{};
    std::array<QPushButton *, InModuleFieldCount> m_infoButtons{};
    QGroupBox *m_frame2 = nullptr;
    QLabel *m_label6 = nullptr;
    QScrollArea *m_textArea = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_commandInfo = nullptr;
    bool m_rendering = false;
};

}  // namespace qov::inputs::ui
