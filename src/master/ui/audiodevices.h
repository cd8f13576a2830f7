#pragma once
// The audio device window "UPnP-Konfiguration": step 1 asks the Master for
// the audio devices it sees, step 2 links them to the 32 audio slots
// "A00" to "A31".

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qov {
class ProjectData;
}

namespace qov::master::ui {

class UPnP_Fenster : public QDialog {
    Q_OBJECT
public:
    static constexpr int Slots = 32;

    explicit UPnP_Fenster(ProjectData &data, QWidget *parent = nullptr);

    void Command3_Click();  // scan
    void Check1_Click();    // filter
    void Command5_Click(int slot);  // Edit
    void Command4_Click();  // apply the link
    void Command7_Click();  // delete the link
    void Command6_Click();  // close the frame
    void Text2_Change(int slot);
    void Text4_Change();
    void UpDown1_Change();
    void Command20_Click();  // help
    void Command2_Click();   // close

    int editedAudioSlot() const { return m_editedSlot; }

private:
    void Form_Load();
    void ListScannedDevice(int row);
    void ShowSlotDetails(int slot);
    void MarkLinkedSlots();
    void setText1(const QString &text);

    ProjectData &m_data;
    QPushButton *Command3;
    QLabel *TextVerbind;
    QCheckBox *Check1;
    QPlainTextEdit *Text1;
    QLabel *Label2[Slots];
    QLineEdit *Text2[Slots];
    QPushButton *Command5[Slots];
    QGroupBox *Frame2;
    QLineEdit *Text6;
    QLineEdit *Text3;
    QPlainTextEdit *Text5;
    QLineEdit *Text4;
    QLineEdit *Text7;
    QSpinBox *UpDown1;
    QPushButton *Command4;
    QPushButton *Command6;
    QPushButton *Command7;
    QPushButton *Command20;
    QPushButton *Command2;
    QString m_scanList;
    bool m_isLoading = false;
    int m_editedSlot = 0;
};

// Opens the audio device window modally over parent (the main window's
// "Audiogeräte").
void showAudioDevices(QWidget *parent);
void showAudioDevices(ProjectData &data, QWidget *parent);

}  // namespace qov::master::ui
