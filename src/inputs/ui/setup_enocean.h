#pragma once
// "Funkempfänger TERAVIN Zephyr": the installer names and enables the radio
// receivers 0 to 7. Edits work on copies; "&OK" stores them only when
// something changed and then shows why the configuration must be sent.

#include "inputs/radio/receivers.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace qov {
class ProjectData;
}

namespace qov::inputs::ui {

class Setup_Enocean : public QDialog {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 5385;
    static constexpr int HeightTwips = 4980;
    static constexpr int HelpTopicReceivers = 7;

    explicit Setup_Enocean(ProjectData &data, QWidget *parent = nullptr);

    void RC_Ort_Text_Change(int receiver);
    void Check1_Click(int receiver);
    void Schliessen_Click();  // &OK
    void Command1_Click();    // &Abbrechen
    void Command4_Click();    // Weiter ...
    void Command20_Click();   // help

    const ReceiverEdits &edits() const { return m_edits; }

protected:
    void reject() override;

private:
    void Form_Load();

    ProjectData &m_data;
    ReceiverEdits m_edits;
    bool m_stored = false;
    QLineEdit *RC_Ort_Text[UsedRadioReceivers];
    QCheckBox *Check1[UsedRadioReceivers];
    QPushButton *Schliessen;
    QPushButton *Command1;
    QPushButton *Command20;
    QFrame *Frame4;
    QPushButton *Command4;
};

}  // namespace qov::inputs::ui
