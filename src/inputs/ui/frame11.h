#pragma once
// The app-properties frame "Eigenschaften" of the input window: it edits the
// app record of one key in place. The input window hosts it hidden, opens
// it from the key popup's "App-Eigenschaften" (mnuEigenschaften_Click) and
// re-targets it when another key is clicked while it is shown.
//
// Control names: Combo2 visibility, Combo3 key scope, Combo1 feedback list,
// Check1 "Anderer Tastentext", Check5 "Icon", Check6 "Rückmeldung",
// Check7 "Bestätigung", Check8 "Als Szene zeigen", Check9 "Invertieren (nur
// Web-App)", Text12 own text, Text15/Text16/Text17 question 1 with its OK
// and cancel text, Text18/Text19/Text22 question 2 likewise, Option1_0..3
// the question modes, Image5_0..25 the icons, Command21..26 the buttons;
// FrameIcons, FrameConfirm, FrameWarning, PreviewOff, PreviewOn,
// LabelQuestion1, LabelQuestion2, LabelWarning are this frame's own names.

#include "core/projectdata.h"
#include "inputs/appproperties.h"

#include <QGroupBox>
#include <QPoint>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qov::inputs {

// What the frame needs of the input window around it. Unset hooks do
// nothing; without appFeedbackEntries the list holds the two fixed entries.
struct Frame11Hooks {
    // FillAppFeedbackList: the entries of Combo1 (text, LED feedback code).
    std::function<QList<AppFeedbackEntry>()> appFeedbackEntries;
    // Opening locks the area tree, "Bereich", "Raum", "Kombination", the
    // combination pictures, the key texts, the LED lists, the invert
    // buttons and the key clipboard entries; closing unlocks them again
    // (paste and swap stay locked until the clipboard enables them).
    std::function<void()> lockInputWindow;
    std::function<void()> unlockInputWindow;
    // HighlightSelectedKey of the key panel, and its selectedKey.
    std::function<void(int key)> highlightSelectedKey;
    std::function<int()> selectedKey;
};

class Frame11 : public QGroupBox {
    Q_OBJECT

public:
    explicit Frame11(ProjectData &pd, QWidget *parent = nullptr);

    void setHooks(Frame11Hooks hooks) { m_hooks = std::move(hooks); }

    // The record the frame edits; the key clipboard sets it too.
    int appRecordIndex() const { return m_record; }
    void setAppRecordIndex(int inputId) { m_record = inputId; }
    int popupKey() const { return m_popupKey; }

    // Opens (or re-targets) the frame for popupKey of the current slot.
    // False when refused (old file version, no address, id outside).
    bool mnuEigenschaften_Click(int popupKey);
    // Fills every control from record appRecordIndex and applies the rules.
    void ShowAppProperties();
    // Esc: never closes the frame, cancels the warning frame.
    void SetPropertiesCancelButton();
    // Esc, in the frame or anywhere in its window while it is shown: cancels
    // the warning frame when that is shown, and never closes the frame.
    void EscapePressed();
    // The button Esc presses, nullptr when none.
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Buttons.
    void Command21_Click();  // "DIESE Taste automatisch erzeugen"
    void Command22_Click();  // "ALLE Tasten ..." in the warning frame
    void Command23_Click();  // "Übernehmen und schliessen"
    void Command24_Click();  // "Abbrechen" of the warning frame
    void Command25_Click();  // "ALLE Tasten ..." of the frame: the warning
    void Command26_Click();  // "Eigenschaften dieser Taste zurücksetzen"
    // Leaving the feedback list: false when the typed text matches no entry.
    bool Combo1_Validate();

    // The frame's position in twips, as placed and moved.
    QPoint positionTwips() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void fillLists();
    void placeTwips(int left, int top);
    void setPreviews(int number);
    void markIcon(int number);
    void paintEnabled(QWidget *widget, bool enabled);
    void Image5_Click(int number);
    void answerEdited(AppAnswer which, const QString &text);

    ProjectData &m_pd;
    Frame11Hooks m_hooks;
    int m_record = 0;
    int m_popupKey = 0;
    bool m_filling = false;  // ledListFilling while the answers are filled
    QPoint m_dragFrom;       // twips
    QList<AppFeedbackEntry> m_feedback;

    QComboBox *m_visibility = nullptr;  // Combo2
    QComboBox *m_scope = nullptr;       // Combo3
    QComboBox *m_feedbackList = nullptr;  // Combo1
    QCheckBox *m_ownText = nullptr;     // Check1
    QCheckBox *m_icon = nullptr;        // Check5
    QCheckBox *m_feedbackCheck = nullptr;  // Check6
    QCheckBox *m_confirm = nullptr;     // Check7
    QCheckBox *m_scene = nullptr;       // Check8
    QCheckBox *m_invert = nullptr;      // Check9
    QLineEdit *m_text = nullptr;        // Text12
    QLineEdit *m_q1 = nullptr, *m_ok1 = nullptr, *m_cancel1 = nullptr;  // Text15, 16, 17
    QLineEdit *m_q2 = nullptr, *m_ok2 = nullptr, *m_cancel2 = nullptr;  // Text18, 19, 22
    std::array<QRadioButton *, 4> m_modes{};
    std::array<QLabel *, AppIconCount> m_icons{};
    QWidget *m_iconFrame = nullptr;
    QWidget *m_confirmFrame = nullptr;
    QLabel *m_previewOff = nullptr;
    QLabel *m_previewOn = nullptr;
    QLabel *m_caption1 = nullptr;
    QLabel *m_caption2 = nullptr;
    QFrame *m_warning = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

}  // namespace qov::inputs
