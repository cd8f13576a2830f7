#pragma once
// The motor frame of the output setup window: the drive parameters of one
// second-generation motor channel, opened from "Bearbeiten ..." on the REG
// or the decentral page, with its time entry "Zeiteingabe", the position
// sliders, the live travel-limit command, and the "Kopieren" buttons that
// copy whole records between channels through a clipboard shared by both
// pages. Records are edited in the family and at the index fixed when the
// frame opens.

#include "outputs/motorparams.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QStandardItemModel;
class QWidget;

namespace qov::outputs::ui {

class Actmask_init;

class MotorFrame final : public QObject {
    Q_OBJECT
public:
    explicit MotorFrame(Actmask_init &window);
    ~MotorFrame() override;

    // When the window loads: the contact and behaviour lists, an empty
    // clipboard, frame and time entry closed.
    void load();

    bool isOpen() const { return m_open; }
    MotorFamily family() const { return m_family; }
    int recordIndex() const { return m_index; }
    int channel() const { return m_channel; }

    // Opening.
    void Command20_Click(int channel);  // REG page
    void Command11_Click(int channel);  // decentral page
    void ShowMotorParameters();
    void StoreMotorParameters();
    void ShowMotorLockRows();

    // The frame's controls.
    void Combo6_Click();
    void Combo7_Click();
    void ContactChosen(int lock);
    void OptionChosen(QComboBox *list);
    void Command17_Click();
    void Command18_Click();  // "Schliessen"
    void Command19_Click();  // "Standardwerte einsetzen"

    // Time entry and sliders.
    void Text20_MouseDown(int box, Qt::MouseButton button);
    void Command21_Click();  // "Auf 0 setzen"
    void Command22_Click();  // "Abbrechen"
    void Command23_Click();  // "OK"
    void LockMotorFrame(bool enable);
    void ShowMotorSliderTexts(int slider);
    void ShowSliderDirectionHint(int slider);
    void HideSliderDirectionHint();

    // "Schiebereglerposition senden".
    void mnuSendMotor_Click();

    // Copy buttons: REG index 0 to 3 the channels, 4 the clipboard; decentral
    // 0 and 1 the channels, 2 the clipboard.
    void Command24_MouseDown(int index);
    void Command24_DragDrop(int index);
    void Command13_MouseDown(int index);
    void Command13_DragDrop(int index);
    QString clipboardCaption() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildValueBoxes(QGroupBox *frame);
    void buildLockRows(QGroupBox *frame);
    void buildSliderRow(QGroupBox *frame, int slider, int y);
    void buildTimeEntry();
    void buildCopyButtons();
    void placeSoftEndRow(bool visible);
    void showSlatBox(int code);
    void finishOpening();
    void closeFrame();
    int driveTypeCode() const;
    std::optional<int> selectedContact(int lock) const;
    void paintList(QComboBox *list, bool warn);
    QComboBox *listOf(int motorList) const;

    // Copying.
    struct CopyPage;
    void copyPress(bool dez, int index);
    void copyDrop(bool dez, int index);
    bool channelRecord(bool dez, int channel, MotorFamily &family, int &index) const;

    Actmask_init &m_w;
    ProjectData &m_d;

    // Fixed while the frame is open.
    bool m_open = false;
    bool m_fromDez = false;
    MotorFamily m_family = MotorFamily::Reg;
    int m_index = 0;
    int m_channel = 0;
    int m_number = 0;  // REG module, bus-coupler slot or push-button address
    bool m_loading = false;
    int m_timeBox = -1;

    QList<CodedEntry> m_driveTypes;

    QComboBox *m_driveType = nullptr;       // Combo6
    QComboBox *m_buttonFunction = nullptr;  // Combo7
    std::array<QLineEdit *, 12> m_boxes{};  // Text20
    std::array<QLabel *, 12> m_boxLabels{};
    QSpinBox *m_jogArrows = nullptr;        // UpDown1
    std::array<QCheckBox *, MotorLockCount> m_lockBoxes{};   // Check3
    std::array<QComboBox *, MotorLockCount> m_contacts{};    // Combo8, Combo9, ...
    QStandardItemModel *m_contactModel = nullptr;            // shared by the five
    QComboBox *m_cleaningOption = nullptr;
    QComboBox *m_weatherOption = nullptr;
    std::array<QSlider *, 2> m_sliders{};
    std::array<QLabel *, 2> m_sliderTexts{};
    std::array<QWidget *, 2> m_pictures{};
    std::array<std::array<QFrame *, 3>, 2> m_shapes{};
    std::array<QPushButton *, 2> m_sliderMore{};
    QWidget *m_softEndRow = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_standard = nullptr;
    QMenu *m_sendMenu = nullptr;
    // Guarded: a slider losing the focus while the window is torn down
    // may ask to hide it after it is gone.
    QPointer<QLabel> m_hint;

    QGroupBox *m_timeEntry = nullptr;
    QSpinBox *m_minutes = nullptr;
    QSpinBox *m_seconds = nullptr;
    QSpinBox *m_millis = nullptr;

    // Copy buttons of both pages and the clipboard they share.
    std::array<QPushButton *, 5> m_regCopy{};
    std::array<QPushButton *, 3> m_dezCopy{};
    std::optional<MotorRecord> m_clipboard;
    QString m_clipboardCaption;
    MotorRecord m_dragBuffer;
    bool m_dragging = false;
    bool m_dragFromDez = false;
    int m_dragSource = -1;
};

}  // namespace qov::outputs::ui
