#pragma once
// The key-LED rows of the input window's key panel brought to life: the
// eight LED lists on one shared entry model, their choice, typed text and
// focus, the LED buttons with the LED-list popup (mnuCombo_LED) and the
// property frame, the LED bars, the list of further feedbacks (Combo4)
// with its note (Text36), and the key popup's LED entries as functions.
// installKeyLedHooks points the input window's hooks FillLedFeedbackLists
// and FillAppFeedbackList, the key popup's LED entries and the app
// properties' feedback list at the rows of the open input window.

#include "inputs/leds/keyledframe.h"
#include "inputs/leds/keyleds.h"

#include <QObject>
#include <array>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QStandardItemModel;
class QToolButton;

namespace qov::inputs::ui {

class Frame16;
class KeyPanel;

class KeyLedRows : public QObject {
    Q_OBJECT
public:
    // window: the input window, parent of the property frame.
    KeyLedRows(ProjectData &pd, KeyPanel &panel, QWidget *window);
    ~KeyLedRows() override;

    // The rows of the input window open now, nullptr when none.
    static KeyLedRows *current() { return s_current; }

    KeyLeds &leds() { return m_leds; }
    KeyLedFrame &frameLogic() { return m_frameLogic; }
    Frame16 *frame16() const { return m_frame16; }
    QMenu *ledListMenu() const { return m_menu; }
    QStandardItemModel *entryModel() const { return m_model; }

    void FillLedFeedbackLists();
    // The app feedback list's entries as last built.
    void FillAppFeedbackList();
    const QList<AppFeedbackEntry> &appFeedbackList() const { return m_appEntries; }

    // The key popup's entries for key (popupKey).
    void findLedFeedbackOfKey(int key);
    void setKeyLedAlwaysOff(int key);
    void setKeyLedAlwaysOn(int key);

    // The LED-list popup's "Eigenschaften Tasten-LED" (also the right mouse
    // button on an LED button): opens the property frame for popupLedRow.
    void openLedProperties();
    // The LED button of row released with button (Qt::LeftButton opens the
    // LED-list popup at pos, Qt::RightButton the property frame).
    void ledButtonReleased(int row, Qt::MouseButton button, const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void refresh();  // panel render: lists, bars, extra list, frame
    void afterRender();
    void placeFrame16();

    ProjectData &m_pd;
    KeyPanel &m_panel;
    QWidget *m_window;
    KeyLeds m_leds;
    KeyLedFrame m_frameLogic;
    Frame16 *m_frame16 = nullptr;
    QStandardItemModel *m_model = nullptr;
    int m_modelRevision = -1;
    QList<AppFeedbackEntry> m_appEntries;
    std::array<QComboBox *, 8> m_lists{};
    std::array<QToolButton *, 8> m_buttons{};
    std::array<QFrame *, 8> m_barsOn{};
    std::array<QFrame *, 8> m_barsOff{};
    QComboBox *m_extra = nullptr;
    QLabel *m_note = nullptr;
    QList<QWidget *> m_closingFrames;
    QMenu *m_menu = nullptr;
    QAction *m_onlyNamed = nullptr;
    static KeyLedRows *s_current;
};

// Fills the input window's key-LED hooks (once, at program start).
void installKeyLedHooks();

}  // namespace qov::inputs::ui
