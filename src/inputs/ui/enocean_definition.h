#pragma once
// "Definition und Zuordnung für TERAVIN Zephyr": the radio assignment of
// the input window's current slot (sender ID, key, receiver) and the
// teach-in that learns a sender's ID over the air. Three views by window
// size: the assignment alone, with the teach-in frame, and with the
// exchange log.

#include "inputs/radio/receivers.h"
#include "inputs/radio/senderassignment.h"
#include "inputs/radio/teachin.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace qov {
class ProjectData;
}

namespace qov::inputs::ui {

class Enocean_Definition : public QDialog {
    Q_OBJECT
public:
    enum class View { Assignment, TeachIn, ExchangeLog };
    static constexpr int AssignmentWidth = 4470;
    static constexpr int TeachInWidth = 15855;
    static constexpr int ExchangeLogWidth = 15840;
    static constexpr int NormalHeight = 7590;
    static constexpr int ExchangeLogHeight = 14505;
    static constexpr int FirstDuration = 8;  // seconds
    static constexpr int MinDuration = 4;
    static constexpr int MaxDuration = 60;

    explicit Enocean_Definition(ProjectData &data, QWidget *parent = nullptr);
    ~Enocean_Definition() override;

    void Combo_Empfaenger_Click();
    void Command10_Click();  // Sender empfangen ...
    void Command4_Click();   // Weiter ...
    void Check1_Click();     // Diese Meldung nicht mehr anzeigen
    void UpDown1_Change();
    void Command5_Click();   // Empfang starten
    void Command9_Click();   // Empfang abbrechen
    void Command8_Click(int receiver);  // Übernehmen
    void Command1_Click();   // &OK
    void Command2_Click();   // &Abbrechen
    void Command3_Click();   // Clear
    void Image2_Click();
    void ID_Text_Change();
    void ID_Text_LostFocus();
    void Key_Text_Change();

    View view() const { return m_view; }
    const SenderEdit &edit() const { return m_edit; }
    RadioTeachIn &teachIn() { return m_teachIn; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildAssignmentFrame();
    void buildTeachInFrame();
    void buildHintFrame();
    void Form_Load();
    void setView(View view);
    void resetRows();
    void showResults();
    void showPoll(int value);
    void teachInFinished();
    void appendLog(const QString &text);
    void setEditingButtonsEnabled(bool enabled);

    ProjectData &m_data;
    SenderEdit m_edit;
    master::ReceiverFlags m_pollFlags{};
    RadioTeachIn m_teachIn;
    View m_view = View::Assignment;

    QGroupBox *Frame1;
    QLineEdit *ID_Text;
    QLineEdit *Key_Text;
    QComboBox *Combo_Empfaenger;
    QPlainTextEdit *Text1;
    QPushButton *Command10;
    QPushButton *Command1;
    QPushButton *Command2;

    QGroupBox *Frame2;
    QLineEdit *RC_Ort_Text[UsedRadioReceivers];
    QLabel *Label_ID[UsedRadioReceivers];
    QLabel *Label_Qual[UsedRadioReceivers];
    QLabel *Label_Info[UsedRadioReceivers];
    QProgressBar *ProgressBar1[UsedRadioReceivers];
    QPushButton *Command8[UsedRadioReceivers];
    QSpinBox *UpDown1;
    QLineEdit *Text8;
    QPushButton *Command5;
    QPushButton *Command9;
    QLabel *Image2;

    QFrame *Frame3;
    QProgressBar *ProgressBar2;
    QLabel *Label9;

    QFrame *Frame4;
    QCheckBox *Check1;
    QPushButton *Command4;

    QPlainTextEdit *Text7;
    QPushButton *Command3;
};

// The input window's "Zephyr zuordnen": after its checks, opens the sender
// dialog for the current slot modally. True when the dialog was shown, so
// the caller redraws the combination and the device frame.
bool openSenderDialog(ProjectData &data, QWidget *owner);

}  // namespace qov::inputs::ui
